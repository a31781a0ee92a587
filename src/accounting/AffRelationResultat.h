#pragma once
// The accounts linked to one heading of the income statement, as its
// editor lists them: one row per link, in account-number order, with what
// the account and its sub-accounts bring to the statement in the base's
// current fiscal year (the year n the statements screen shows), and their
// total. Plain C++.
#include <cstdint>

#include "accounting/AffRelationEtat.h"

class TCompte;
class TRelationCompteResultat;
class TTableResultatCompte;

class TAffRelationResultat : public TAffRelationEtat {
public:
  using TAffRelationEtat::TAffRelationEtat;

  int64_t Montant = 0;  // hundredths: the sum of the account and its sub-accounts

  // The stored link and its account; nullptr when gone.
  TRelationCompteResultat* Lien() const;
  TRelationCompteRubrique* LienRubrique() const override;
  // Takes the link's Id and, for an account of class 6, 7 or 8, the amount
  // of the account and its sub-accounts in the statement's totals.
  void SetLien(const TRelationCompteResultat& ALien);
};

class TTableAffRelationResultat : public TTableAffRelationDe<TAffRelationResultat, TRubriqueResultat> {
public:
  int64_t Total = 0;
  // The per-account totals of the statement shown (not owned).
  const TTableResultatCompte* Comptes = nullptr;

  TAffRelationResultat* AjouterLigne(const TRelationCompteResultat& Lien);

protected:
  TTableRelationCompteRubrique& TableLiens(const TKOVABase& Base) const override;
  void LireLien(TAffRelationEtat& Ligne, const TRelationCompteRubrique& Lien) override;
  void RemettreTotaux() override;
  void Compter(const TAffRelationEtat& Ligne, int Signe) override;
};
