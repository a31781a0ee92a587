#pragma once
// The accounts linked to one heading of the balance sheet, as its editor
// lists them: one row per link, in account-number order, with the debit
// and credit of the account and its sub-accounts in the base's current
// fiscal year (the year n the statements screen shows), the link's
// depreciation of that year, the value and net that follow, and their
// totals. Plain C++.
#include <cstdint>
#include <string>

#include "accounting/AffRelationEtat.h"

class TCompte;
class TRelationCompteBilan;
class TTableBilanCompte;

class TAffRelationBilan : public TAffRelationEtat {
public:
  using TAffRelationEtat::TAffRelationEtat;

  int32_t Amortissement = 0;  // hundredths, of the current fiscal year (the link's own)
  int64_t Debit = 0;          // the sums of the account and its sub-accounts
  int64_t Credit = 0;

  // Credit - debit for a liabilities heading, debit - credit for assets.
  int64_t Valeur() const;
  // Value - depreciation.
  int64_t Net() const;
  // The stored link and its account; nullptr when gone.
  TRelationCompteBilan* Lien() const;
  TRelationCompteRubrique* LienRubrique() const override;
  void Vider();
  // Takes the link's Id and, for an account of class 1 to 5 or 8, the sums
  // of the account and its sub-accounts in the statement and the link's
  // depreciation of the current fiscal year.
  void SetLien(const TRelationCompteBilan* ALien);
  // The depreciation of the row, stored on the link for the current
  // fiscal year when the link still exists.
  void SetAmortissement(int32_t Montant);
};

class TTableAffRelationBilan : public TTableAffRelationDe<TAffRelationBilan, TRubriqueBilan> {
public:
  int64_t TotalValeur = 0;
  int64_t TotalNet = 0;
  int64_t TotalAmortissement = 0;
  // The per-account sums of the statement shown (not owned).
  const TTableBilanCompte* Comptes = nullptr;

  TAffRelationBilan* AjouterLigne(const TRelationCompteBilan& Lien);
  // SupprimerLien deletes the link with its depreciation amounts.

protected:
  TTableRelationCompteRubrique& TableLiens(const TKOVABase& Base) const override;
  void LireLien(TAffRelationEtat& Ligne, const TRelationCompteRubrique& Lien) override;
  void RemettreTotaux() override;
  void Compter(const TAffRelationEtat& Ligne, int Signe) override;
};

// The amounts of a row or of the totals, in whole currency units (ties to
// even): 0 gross, 1 depreciation, 2 net.
std::string TexteColonneRelationBilan(const TAffRelationBilan& Ligne, int Colonne);
std::string TexteTotalRelationBilan(const TTableAffRelationBilan& Table, int Colonne);
