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
#include <string>

#include "accounting/AffDetailEtat.h"

class TDetailCompte : public TLigneDetailEtat {
public:
  using TLigneDetailEtat::TLigneDetailEtat;

  int32_t Debit = 0;  // a sub-total: its piece's debit sum
  int32_t Credit = 0;
  int32_t Solde = 0;  // a sub-total only: its piece's credit - debit
};

class TTableDetailCompte : public TTableDetailEtatDe<TDetailCompte> {
public:
  TTableDetailCompte();

  int32_t TotalPieceDebit = 0;
  int32_t TotalPieceCredit = 0;
  int32_t SoldePiece = 0;  // credit - debit
  int32_t TotalDebit = 0;
  int32_t TotalCredit = 0;
  int32_t Solde = 0;  // credit - debit

  // One record's postings on the listed accounts, then its piece's heading
  // (unless the piece has one) and its sub-total. An expense report not yet
  // paid back brings nothing.
  void AjouterDepense(TDepense& Depense) override;
  void AjouterVente(TVente& Vente) override;
  void AjouterMouvement(TMouvementCompte& Mouvement) override;

protected:
  void RemettreTotaux() override;
  void PorterSousTotal(TLigneDetailEtat& SousTotal) override;

private:
  // The record a posting comes from and where its piece stands.
  struct TPiece : TSource {
    TJour Date = 0;
    std::string Lettrage;
    std::string Libelle;
    int Postees = 0;
  };
  // A debit (Debit true) or credit posting of the amount, when the account
  // is listed. A movement makes a new row for each posting; an expense or
  // a sale adds to the row of its piece, account and piece number.
  void Poster(TPiece& Source, bool Debit, TCompte* ACompte, TJournal* Journal, TTVA* TVA,
              const std::string& NumeroPiece, int32_t Montant);
  // The heading and the sub-total of the record when it posted something;
  // the piece sums back to 0.
  void Terminer(const TPiece& Source);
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
inline std::string TexteEnteteDetailBilan(const TDetailCompte& Ligne) { return TexteEnteteDetailEtat(Ligne); }
// "Modifier..." with a selected row; "Supprimer..." when the first one
// comes from a movement.
using TBoutonsDetailBilan = TBoutonsDetailEtat;
inline TBoutonsDetailBilan BoutonsDetailBilan(const TTableDetailCompte& Table) { return BoutonsDetailEtat(Table); }
