#pragma once
// The stored text fields that the user types or pastes, each with its width
// and the model's call that writes it. Every such call takes the text whole
// or refuses it in one box (" Vous devez saisir au plus N caractères."),
// the old value kept and nothing reported changed (TexteAccepte); a screen
// writes these fields through these calls only. The readers of stored files
// and the imports have their own rules and are not listed.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class TBase;

struct TChampSaisi {
  const char* Genre = "";  // the record's class ("TSaison")
  const char* Champ = "";  // its stored field ("Nom")
  size_t Largeur = 0;      // the field's width: a string[Largeur]
  const char* Appel = "";  // the call a screen makes ("TTableSaison::Renommer")
  // The characters the field takes (a piece number keeps its digits only);
  // nullptr: any.
  const char* Caracteres = nullptr;
  // A text of that many characters the field keeps (the backup's code must
  // decipher); null: one made of Caracteres.
  std::function<std::string(size_t)> Exemple;
  // The document holding the table: the data base, or the configuration
  // (the form rules).
  bool Configuration = false;
  // The field of the first record of its table in that document (the last
  // one for a call that adds a record; nullopt: the table is empty), and the
  // call writing it there (true: taken).
  std::function<std::optional<std::string>(TBase&)> Valeur;
  std::function<bool(TBase&, const std::string&)> Ecrire;
};

const std::vector<TChampSaisi>& ChampsSaisis();
