#pragma once
// What one account of the income statement is made of in the current fiscal
// year: every posting on the account and its sub-accounts, grouped by piece
// (date and lettering code) under a heading row, with the amounts including
// and excluding VAT, a sub-total per record and grand totals. Built from the
// expenses, sales and manual movements of the year, never stored; the rows
// point to the stored records and own none of them. Plain C++; texts are
// Windows-1252.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TCompte;
class TDepense;
class TJournal;
class TKOVABase;
class TMouvementCompte;
class TTVA;
class TVente;

class TEcritureResultat : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr uint8_t GenreEntete = 0;
  static constexpr uint8_t GenreEcriture = 1;
  static constexpr uint8_t GenreSousTotal = 2;
  static constexpr size_t LongueurLibelle = 120;
  static constexpr size_t LongueurNumeroPiece = 16;
  static constexpr size_t LongueurLettrage = 4;

  int32_t MontantTTC = 0;  // a sub-total: the sum of its record's postings
  int32_t MontantHT = 0;
  TJour Date = 0;
  uint8_t Genre = GenreEcriture;
  std::string Libelle;  // a heading row's text
  std::string NumeroPiece;
  std::string Lettrage;
  // The record behind a posting or a sub-total (at most one; none on a
  // heading), the posting's journal, VAT rate and account. Not owned.
  TVente* Vente = nullptr;
  TDepense* Depense = nullptr;
  TMouvementCompte* Mouvement = nullptr;
  TJournal* Journal = nullptr;
  TTVA* TVA = nullptr;
  TCompte* Compte = nullptr;
};

class TTableEcritureResultat : public TTableArticle {
public:
  TTableEcritureResultat();

  // The base the listing reads: the open base when nullptr.
  TKOVABase* BaseEcritures = nullptr;
  TKOVABase* BaseDesEcritures() const;

  // The account shown, and it followed by its sub-accounts (not owned).
  TCompte* Compte = nullptr;
  std::vector<TCompte*> Comptes;
  int32_t TotalPieceTTC = 0;
  int32_t TotalPieceHT = 0;
  int32_t TotalTTC = 0;
  int32_t TotalHT = 0;

  // Nothing for nullptr or the account shown; else the accounts and the
  // rows again.
  void SetCompte(TCompte* ACompte);
  // The rows of the base's current fiscal year.
  void Remplir();
  void Vider() override;

  // The i-th row in display order; the row of the i-th selected Id.
  TEcritureResultat* Ligne(int I) const { return static_cast<TEcritureResultat*>(Article(I, 0, false)); }
  TEcritureResultat* LigneSelectionnee(int I) const { return static_cast<TEcritureResultat*>(ArticleSelectionne(I)); }

  // One record's postings on the listed accounts, under its piece's heading,
  // then its sub-total. An expense report not yet paid back brings nothing.
  void AjouterDepense(TDepense& Depense);
  void AjouterVente(TVente& Vente);
  void AjouterMouvement(TMouvementCompte& Mouvement);
  // A heading row unless the piece has one already.
  void AjouterEntete(TJour Date, const std::string& Lettrage, const std::string& Libelle);
  // The posting row of the piece on that account with that piece number;
  // nullptr when none.
  TEcritureResultat* ChercherEcriture(TJour Date, const std::string& Lettrage, const TCompte* ACompte,
                                      const std::string& NumeroPiece) const;
  bool CompteListe(const TCompte* ACompte) const;

  // The heading texts of an expense and a sale.
  static std::string LibelleDepense(const TDepense& Depense);
  static std::string LibelleVente(const TVente& Vente);

private:
  // The record a posting or a sub-total comes from.
  struct TSource {
    TVente* Vente = nullptr;
    TDepense* Depense = nullptr;
    TMouvementCompte* Mouvement = nullptr;
    bool Selectionne = false;
  };
  void Poster(const TSource& Source, TJour Date, const std::string& Lettrage, TCompte* ACompte, TJournal* Journal,
              const std::string& NumeroPiece, int32_t TTC, int32_t HT);
  void AjouterSousTotal(const TSource& Source, TJour Date, const std::string& Lettrage);

  using TClePiece = std::pair<TJour, std::string>;
  using TCleEcriture = std::tuple<TJour, std::string, int32_t, std::string>;
  std::set<TClePiece> Entetes;
  std::map<TCleEcriture, TEcritureResultat*> Ecritures;
};

// The texts of the detail grid's columns for a posting or a sub-total row:
// account number, account label, journal code, piece number, lettering,
// amount including VAT, amount without VAT ("-" below one hundredth).
enum TColonneDetailResultat : int {
  cdrCodeCompte,
  cdrLibelleCompte,
  cdrJournal,
  cdrPiece,
  cdrLettrage,
  cdrTTC,
  cdrHT,
  NombreColonnesDetailResultat
};
std::string TexteColonneDetailResultat(const TEcritureResultat& Ligne, int Colonne);
// A heading row's text: the date, "-", the heading.
std::string TexteEnteteDetailResultat(const TEcritureResultat& Ligne);
// "Modifier..." with a selected row; "Supprimer..." when the first one
// comes from a movement.
struct TBoutonsDetailResultat {
  bool Modifier = false;
  bool Supprimer = false;
};
TBoutonsDetailResultat BoutonsDetailResultat(const TTableEcritureResultat& Table);
