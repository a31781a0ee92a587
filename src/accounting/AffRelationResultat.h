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
class TRubriqueResultat;
class TTableResultatCompte;

class TAffRelationResultat : public TAffRelationEtat {
public:
  using TAffRelationEtat::TAffRelationEtat;

  int32_t Montant = 0;  // hundredths

  // The stored link and its account; nullptr when gone.
  TRelationCompteResultat* Lien() const;
  TRelationCompteRubrique* LienRubrique() const override;
  // Takes the link's Id and, for an account of class 6, 7 or 8, the amount
  // of the account and its sub-accounts in the statement's totals.
  void SetLien(const TRelationCompteResultat& ALien);
};

class TTableAffRelationResultat : public TTableAffRelationEtat {
public:
  TRubriqueResultat* Rubrique = nullptr;  // not owned
  int32_t Total = 0;
  // The per-account totals of the statement shown (not owned).
  const TTableResultatCompte* Comptes = nullptr;

  TAffRelationResultat* Ligne(int I) const { return static_cast<TAffRelationResultat*>(Article(I, 0, false)); }
  TAffRelationResultat* LigneSelectionnee(int I) const {
    return static_cast<TAffRelationResultat*>(ArticleSelectionne(I));
  }

  // The heading's rows (none for nullptr).
  void SetRubrique(TRubriqueResultat* ARubrique) {
    Rubrique = ARubrique;
    Remplir();
  }
  TAffRelationResultat* AjouterLigne(const TRelationCompteResultat& Lien);
  // Deletes the row's link from the base, then the row; False when the
  // link is gone.
  bool SupprimerLien(TAffRelationResultat* Ligne) { return SupprimerLienEtat(Ligne); }

protected:
  const TRubrique* RubriqueEtat() const override;
  TTableRelationCompteRubrique& TableLiens(const TKOVABase& Base) const override;
  std::unique_ptr<TAffRelationEtat> NouvelleLigne() override;
  void LireLien(TAffRelationEtat& Ligne, const TRelationCompteRubrique& Lien) override;
  void RemettreTotaux() override;
  void Compter(const TAffRelationEtat& Ligne, int Signe) override;
};
