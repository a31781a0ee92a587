#pragma once
// A text typed for a stored field of a fixed width (Windows-1252 bytes, one
// a character): taken whole, or refused in one box, never cut. The model's
// setters check it (TexteAccepte) and keep the old value when it is refused;
// the screens show nothing more.
#include <cstddef>
#include <string>

#include "LibKOVA/core/Messages.h"

// The box's text for a field that holds Longueur characters.
inline std::string MessageTexteTropLong(size_t Longueur) {
  return " Vous devez saisir au plus " + std::to_string(Longueur) + " caractères.";
}

// True when Texte fits in Longueur characters; else the box says so and the
// answer is false.
inline bool TexteAdmis(const std::string& Texte, size_t Longueur) {
  if (Texte.size() <= Longueur) return true;
  AfficherErreur(MessageTexteTropLong(Longueur));
  return false;
}

// The model's rule, called by every setter that stores a typed text: the
// same check, the field's width first.
inline bool TexteAccepte(size_t Longueur, const std::string& Texte) { return TexteAdmis(Texte, Longueur); }

// What a write of a typed text answers when it has a refusal of its own
// besides the width (a name another record holds): taken, or refused;
// RefusDit when the refusal has been told already (the width's box), so
// that the caller tells only its own.
struct TEcritureTexte {
  bool Prise = false;
  bool RefusDit = false;
  explicit operator bool() const { return Prise; }
  static TEcritureTexte Selon(bool Prise) { return {Prise, false}; }
  static TEcritureTexte TropLong() { return {false, true}; }
};
