#pragma once
// A text typed for a stored field of a fixed width (Windows-1252 bytes, one
// a character): taken whole, or refused in one box, never cut. The caller
// keeps the old value when it is refused.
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
