#pragma once
// What one account of the balance sheet is made of in the current fiscal
// year: every debit and credit posting on the account and its
// sub-accounts, grouped by piece (date and lettering code) under a heading
// row, with a sub-total and balance per record and grand totals. The
// postings are the balance sheet's own, with two differences kept on
// purpose: a payment shows its own amount (the statement books it after
// the commission of its payment nature), and the expense VAT postings show
// only when the base manages VAT (the statement always counts them). Built
// from the expenses, sales and manual movements of the year, never stored;
// the rows point to the stored records and own none of them. Plain C++;
// texts are Windows-1252.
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

class TDetailCompte : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr uint8_t GenreEntete = 0;
  static constexpr uint8_t GenreEcriture = 1;
  static constexpr uint8_t GenreSousTotal = 2;
  static constexpr size_t LongueurLibelle = 120;
  static constexpr size_t LongueurNumeroPiece = 16;
  static constexpr size_t LongueurLettrage = 4;

  int32_t Debit = 0;  // a sub-total: its piece's debit sum
  int32_t Credit = 0;
  int32_t Solde = 0;  // a sub-total only: its piece's credit - debit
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

class TTableDetailCompte : public TTableArticle {
public:
  TTableDetailCompte();

  // The base the listing reads: the open base when nullptr.
  TKOVABase* BaseEcritures = nullptr;
  TKOVABase* BaseDesEcritures() const;

  // The account shown, and it followed by its sub-accounts (not owned).
  TCompte* Compte = nullptr;
  std::vector<TCompte*> Comptes;
  int32_t TotalPieceDebit = 0;
  int32_t TotalPieceCredit = 0;
  int32_t SoldePiece = 0;  // credit - debit
  int32_t TotalDebit = 0;
  int32_t TotalCredit = 0;
  int32_t Solde = 0;  // credit - debit

  // Nothing for nullptr or the account shown; else the accounts and the
  // rows again.
  void SetCompte(TCompte* ACompte);
  // The rows of the base's current fiscal year.
  void Remplir();
  void Vider() override;

  // The i-th row in display order; the row of the i-th selected Id.
  TDetailCompte* Ligne(int I) const { return static_cast<TDetailCompte*>(Article(I, 0, false)); }
  TDetailCompte* LigneSelectionnee(int I) const { return static_cast<TDetailCompte*>(ArticleSelectionne(I)); }

  // One record's postings on the listed accounts, then its piece's heading
  // (unless the piece has one) and its sub-total. An expense report not yet
  // paid back brings nothing.
  void AjouterDepense(TDepense& Depense);
  void AjouterVente(TVente& Vente);
  void AjouterMouvement(TMouvementCompte& Mouvement);
  // The posting row of the piece on that account with that piece number;
  // nullptr when none.
  TDetailCompte* ChercherEcriture(TJour Date, const std::string& Lettrage, const TCompte* ACompte,
                                  const std::string& NumeroPiece) const;
  bool CompteListe(const TCompte* ACompte) const;

private:
  // The record a posting comes from and where its piece stands.
  struct TSource {
    TVente* Vente = nullptr;
    TDepense* Depense = nullptr;
    TMouvementCompte* Mouvement = nullptr;
    bool Selectionne = false;
    TJour Date = 0;
    std::string Lettrage;
    std::string Libelle;
    int Postees = 0;
  };
  // A debit (Debit true) or credit posting of the amount, when the account
  // is listed. A movement makes a new row for each posting; an expense or
  // a sale adds to the row of its piece, account and piece number.
  void Poster(TSource& Source, bool Debit, TCompte* ACompte, TJournal* Journal, TTVA* TVA,
              const std::string& NumeroPiece, int32_t Montant);
  // The heading and the sub-total of the record when it posted something;
  // the piece sums back to 0.
  void Terminer(const TSource& Source);

  using TClePiece = std::pair<TJour, std::string>;
  using TCleEcriture = std::tuple<TJour, std::string, int32_t, std::string>;
  std::set<TClePiece> Entetes;
  std::map<TCleEcriture, TDetailCompte*> Ecritures;
};

// The columns of the detail grid.
enum TColonneDetailBilan : int {
  cdbCodeCompte,
  cdbLibelleCompte,
  cdbJournal,
  cdbPiece,
  cdbLettrage,
  cdbDebit,
  cdbCredit,
  cdbSolde,
  NombreColonnesDetailBilan
};
// A balance: the amount followed by "(c)" from 1, "(d)" below 0, nothing
// for 0.
std::string TexteSoldeDetailBilan(int32_t Solde);
// The text of a posting or sub-total row's column.
std::string TexteColonneDetailBilan(const TDetailCompte& Ligne, int Colonne);
// A heading row's text: the date, "-", the heading.
std::string TexteEnteteDetailBilan(const TDetailCompte& Ligne);
// "Modifier..." with a selected row; "Supprimer..." when the first one
// comes from a movement.
struct TBoutonsDetailBilan {
  bool Modifier = false;
  bool Supprimer = false;
};
TBoutonsDetailBilan BoutonsDetailBilan(const TTableDetailCompte& Table);
