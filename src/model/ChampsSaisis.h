#pragma once
// The stored text fields that the user types or pastes, each with its width
// and the model's call that writes it. Every such call takes the text whole
// or refuses it in one box (" Vous devez saisir au plus N caractères."),
// the old value kept and nothing reported changed (TexteAccepte); a screen
// writes these fields through these calls only. The readers of stored files
// and the imports have their own rules and are not listed.
//
// The stored text fields themselves are listed from the records' own
// declarations (ChampsStockes): each is typed through the calls below, or
// named among those that nobody types (ChampsNonSaisis), with the reason.

#include <cstddef>
#include <cstdint>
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
  // The stored field itself in that record; unset for a secret, which is
  // stored masked, as another text.
  std::function<const std::string*(TBase&)> Adresse;
};

const std::vector<TChampSaisi>& ChampsSaisis();

// A stored text field that no screen nor import writes from what the user
// types: a key or number the program makes, a copy of another record's
// text, a text read from a file of an older version.
struct TChampNonSaisi {
  const char* Genre = "";
  const char* Champ = "";
  const char* Raison = "";
  // Of the configuration rather than the data base.
  bool Configuration = false;
  // The field in the first record of its table in that document (nullptr:
  // the table is empty).
  std::function<const std::string*(TBase&)> Adresse;
};

const std::vector<TChampNonSaisi>& ChampsNonSaisis();

// A string[N] that a document writes: the table holding it, the record
// (nullptr for a field of the document itself), the record's class, the
// field and its width, as the record's declaration of its fields gives
// them.
struct TChampStocke {
  std::string Table;
  const void* Enregistrement = nullptr;
  std::string Classe;
  // The field's place in its record (its address less the record's).
  std::ptrdiff_t Decalage = 0;
  const std::string* Texte = nullptr;
  size_t Largeur = 0;
};

// Every string[N] of the data base's stored tables, record by record (in
// the nested tables and the letters' files too), in the order written.
std::vector<TChampStocke> ChampsStockes(class TKOVABase& Base);
// Those of the configuration: its form rules, its letterhead and settings.
std::vector<TChampStocke> ChampsStockes(class TParametreCFG& Configuration);
