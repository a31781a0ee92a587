#pragma once
// What one account of the income statement is made of in the current fiscal
// year: every posting on the account and its sub-accounts, grouped by piece
// (date and lettering code) under a heading row, with the amounts including
// and excluding VAT, a sub-total per record and grand totals. Built from the
// expenses, sales and manual movements of the year, never stored; the rows
// point to the stored records and own none of them. Plain C++; texts are
// Windows-1252.
#include <cstdint>
#include <string>

#include "accounting/AffDetailEtat.h"

class TEcritureResultat : public TLigneDetailEtat {
public:
  using TLigneDetailEtat::TLigneDetailEtat;

  int32_t MontantTTC = 0;  // a sub-total: the sum of its record's postings
  int32_t MontantHT = 0;
};

class TTableEcritureResultat : public TTableDetailEtatDe<TEcritureResultat> {
public:
  TTableEcritureResultat();

  int32_t TotalPieceTTC = 0;
  int32_t TotalPieceHT = 0;
  int32_t TotalTTC = 0;
  int32_t TotalHT = 0;

  // One record's postings on the listed accounts, under its piece's heading,
  // then its sub-total. An expense report not yet paid back brings nothing.
  void AjouterDepense(TDepense& Depense) override;
  void AjouterVente(TVente& Vente) override;
  void AjouterMouvement(TMouvementCompte& Mouvement) override;
  // A heading row unless the piece has one already.
  using TTableDetailEtat::AjouterEntete;

  // The heading texts of an expense and a sale.
  static std::string LibelleDepense(const TDepense& Depense);
  static std::string LibelleVente(const TVente& Vente);

protected:
  void RemettreTotaux() override;
  void PorterSousTotal(TLigneDetailEtat& SousTotal) override;

private:
  void Poster(const TSource& Source, TJour Date, const std::string& Lettrage, TCompte* ACompte, TJournal* Journal,
              const std::string& NumeroPiece, int32_t TTC, int32_t HT);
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
