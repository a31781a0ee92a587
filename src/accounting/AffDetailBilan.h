#pragma once
// What one account of the balance sheet is made of in the current fiscal
// year: every debit and credit posting on the account and its
// sub-accounts, as the general ledger books them (one row per VAT rate on
// an account that several rates share, with its rate), grouped by piece
// (date and lettering code) under a heading row, with a sub-total and balance per
// piece and grand totals, so that the rows add up to the accounts' ledger
// balances. Never stored; the rows point to the stored records and own none
// of them. Plain C++; texts are Windows-1252.
#include <cstdint>
#include <string>

#include "accounting/AffDetailEtat.h"

class TDetailCompte : public TLigneDetailEtat {
public:
  using TLigneDetailEtat::TLigneDetailEtat;

  int64_t Debit = 0;  // a sub-total: its piece's debit sum
  int64_t Credit = 0;
  int64_t Solde = 0;  // a sub-total only: its piece's credit - debit
};

class TTableDetailCompte : public TTableDetailEtatDe<TDetailCompte> {
public:
  TTableDetailCompte();

  int64_t TotalPieceDebit = 0;
  int64_t TotalPieceCredit = 0;
  int64_t SoldePiece = 0;  // credit - debit
  int64_t TotalDebit = 0;
  int64_t TotalCredit = 0;
  int64_t Solde = 0;  // credit - debit

protected:
  std::unique_ptr<TTableDetailEtat> TableVide() const override;
  std::string TexteMontants(const TLigneDetailEtat* Ligne) const override;
  void RemettreTotaux() override;
  void PorterSousTotal(TLigneDetailEtat& SousTotal) override;
  void TotaliserLignes() override;
  // A movement makes a new row for each posting; another piece adds to the
  // row of its piece, account, piece number and VAT rate.
  void Poster(TPiece& Piece, const TPosteExercice& Poste) override;
  void Terminer(TPiece& Piece) override;
};

// The columns of the detail grid.
enum TColonneDetailBilan : int {
  cdbCodeCompte,
  cdbLibelleCompte,
  cdbJournal,
  cdbPiece,
  cdbLettrage,
  cdbTVA,
  cdbDebit,
  cdbCredit,
  cdbSolde,
  NombreColonnesDetailBilan
};
// A balance: the amount followed by "(c)" from 1, "(d)" below 0, nothing
// for 0.
std::string TexteSoldeDetailBilan(int64_t Solde);
// The text of a posting or sub-total row's column; the rate a posting row
// shows ("10,00%"), empty without.
std::string TexteColonneDetailBilan(const TDetailCompte& Ligne, int Colonne);
// A heading row's text: the date, "-", the heading.
inline std::string TexteEnteteDetailBilan(const TDetailCompte& Ligne) { return TexteEnteteDetailEtat(Ligne); }
// "Modifier..." with a selected row; "Supprimer..." when the first one
// comes from a movement.
using TBoutonsDetailBilan = TBoutonsDetailEtat;
inline TBoutonsDetailBilan BoutonsDetailBilan(const TTableDetailCompte& Table) { return BoutonsDetailEtat(Table); }
