#pragma once
// What one account of the income statement is made of in the current fiscal
// year: every posting on the account and its sub-accounts, as the general
// ledger books them, grouped by piece (date and lettering code) under a
// heading row, with a sub-total per piece and grand totals. The amount
// without VAT is what the posting books, a charge's debit or a product's
// credit counted positive, so that the rows add up to the accounts' ledger
// balances and to the statement's amounts; the amount including VAT is what
// the sale's invoice or the expense bills for the account when the sales or
// purchases journal books it, the posted amount otherwise. Never stored;
// the rows point to the stored records and own none of them. Plain C++;
// texts are Windows-1252.
#include <cstdint>
#include <map>
#include <string>

#include "accounting/AffDetailEtat.h"

class TEcritureResultat : public TLigneDetailEtat {
public:
  using TLigneDetailEtat::TLigneDetailEtat;

  int64_t MontantTTC = 0;  // a sub-total: the sum of its piece's postings
  int64_t MontantHT = 0;
};

class TTableEcritureResultat : public TTableDetailEtatDe<TEcritureResultat> {
public:
  TTableEcritureResultat();

  int64_t TotalPieceTTC = 0;
  int64_t TotalPieceHT = 0;
  int64_t TotalTTC = 0;
  int64_t TotalHT = 0;

protected:
  std::unique_ptr<TTableDetailEtat> TableVide() const override;
  std::string TexteMontants(const TLigneDetailEtat* Ligne) const override;
  void RemettreTotaux() override;
  void PorterSousTotal(TLigneDetailEtat& SousTotal) override;
  void TotaliserLignes() override;
  // The posting on the row of its piece, account and piece number.
  void Poster(TPiece& Piece, const TPosteExercice& Poste) override;
  void Terminer(TPiece& Piece) override;

private:
  // What the piece being read brings to each of its rows: the amounts
  // posted by its document's own journal and the others'.
  struct TPart {
    int64_t Document = 0;
    int64_t Autre = 0;
    bool ParDocument = false;
  };
  std::map<TEcritureResultat*, TPart> FParts;
  // The amount including VAT the piece's sale or expense bills for the
  // account, in the sense of the row's amounts; false when it bills none.
  bool MontantDocument(const TPiece& Piece, const TCompte* ACompte, int64_t& Montant) const;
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
inline std::string TexteEnteteDetailResultat(const TEcritureResultat& Ligne) { return TexteEnteteDetailEtat(Ligne); }
// "Modifier..." with a selected row; "Supprimer..." when the first one
// comes from a movement.
using TBoutonsDetailResultat = TBoutonsDetailEtat;
inline TBoutonsDetailResultat BoutonsDetailResultat(const TTableEcritureResultat& Table) {
  return BoutonsDetailEtat(Table);
}
