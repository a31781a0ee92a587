#pragma once
// The letters of the follow-up page of a sale: one row per letter model of
// the base, then one per letter written for the sale; and the texts of the
// sale's follow-up log. Plain C++: tested without a display. Texts are
// Windows-1252.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TCourrier;
class TKOVABase;
class TSuiviSejour;
class TTableCourrier;

class TAffCourrierHote : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdCourrier = 0;
  uint8_t Modele = 0;  // 1 a letter model, 0 a letter written for the sale
  std::string Code;    // the letter's name (sort key)
  std::string Titre;   // a model's short code, a letter's title
  std::string Objet;   // the mail subject
  // Files to attach, kept in the row only (lost when the rows are rebuilt).
  std::vector<std::string> PiecesJointes;

  // What the list shows: a model as "name (code)", a letter as its title.
  std::string Libelle() const;
  // The letter itself in the base; nullptr when it no longer exists.
  TCourrier* Courrier(const TKOVABase& Base) const;
  // The hint over the attachment cell: the paths, one per line.
  std::string TextePiecesJointes() const;
};

// Index 0: the letter's name without regard to case.
class TTableAffCourrierHote : public TTableArticle {
public:
  explicit TTableAffCourrierHote(TComposant* AOwner = nullptr);

  // The rows of the letters written for the sale.
  int NombreCourriersVente = 0;

  // Empties the table; a row per model, then one per letter whose name
  // starts with the sale's Id and "_".
  void Remplir(const TTableCourrier& Modeles, const TTableCourrier& Lettres, int32_t IdVente);
  TAffCourrierHote* Ligne(int Position) const { return static_cast<TAffCourrierHote*>(Article(Position, 0, false)); }
  TAffCourrierHote* LigneSelectionnee() const { return static_cast<TAffCourrierHote*>(ArticleSelectionne(0)); }
  // The row of that letter, nullptr when none.
  TAffCourrierHote* LigneCourrier(int32_t IdCourrier, bool Modele) const;
};

// The name of the sale's n-th letter ("12_3") and its file ("12_3.cgh").
std::string NomCourrierVente(int32_t IdVente, int Numero);
std::string NomFichierCourrierVente(int32_t IdVente, int Numero);
// The title of a personalised letter: the guest's name, the row's code and
// its number, space-separated.
std::string TitreCourrierVente(const std::string& NomHote, const std::string& Code, int Numero);

// --- the follow-up log --------------------------------------------------------------------------------------

// The letter an expedition names: the model when a model Id is set, else
// the base's letter; nullptr when it no longer exists or for a reception.
TCourrier* CourrierDuSuivi(const TSuiviSejour& Suivi, const TKOVABase& Base);
// The reason column of an entry: an expedition's letter subject, or
// "Courrier absent" (Absent set) when that letter is gone; a reception's
// reason.
std::string MotifSuivi(const TSuiviSejour& Suivi, const TKOVABase& Base, bool& Absent);
inline constexpr const char* TexteCourrierAbsent = "Courrier absent";

// The reception time offered: the hour of the moment, its minutes rounded
// down to a multiple of 5.
void HeureReception(TDateHeure Maintenant, int& Heure, int& Minute);
