#pragma once
// The income statement ("Compte de résultat") of a fiscal year n and the
// year before it, computed from the open base and never stored: per account,
// the year's class-6 expense groups, class-7 sale groups and every movement
// on both its accounts; then the headings of TableRubriqueResultat (side 0
// charges, side 1 products) by the rules of CalculRubriques.h, one row per
// position of the longer side. The rows show whole currency units: the
// charges side without sign, the products side with it.

#include <cstdint>
#include <memory>
#include <string>

#include "model/CalculRubriques.h"

class TCompte;
class TDepense;
class TMouvementCompte;
class TRelationCompteRubrique;
class TRubriqueResultat;
class TVente;

// The total of one account in one fiscal year, VAT included as the
// sources give it.
class TResultatCompte : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdCompte = 0;
  int32_t IdExercice = 0;
  int32_t Total = 0;

  // The account, in the base of the entry's table; nullptr when gone.
  TCompte* Compte() const;
  // What the headings take: the total without VAT at the account's rate,
  // rounded to the hundredth (ties to even); the total itself when the
  // account is gone, has no rate or its rate is gone.
  int32_t Montant() const;
};

// The entries, by account then fiscal year (equal keys allowed).
class TTableResultatCompte : public TTableArticle {
public:
  explicit TTableResultatCompte(TKOVABase* Base = nullptr);

  TKOVABase* BaseComptes = nullptr;  // the open base when nullptr
  TKOVABase* BaseDesComptes() const;

  TResultatCompte* Chercher(int32_t IdCompte, int32_t IdExercice) const;
  // A new entry with a total of 0.
  TResultatCompte* AjouterCompte(int32_t IdCompte, int32_t IdExercice);
  // The entry's total grows by the amount (made when missing).
  void AjouterMontant(int32_t IdCompte, int32_t IdExercice, int32_t Montant);
};

// The cached amount of one heading in one fiscal year.
class TResultatRubrique : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRubrique = 0;
  int32_t IdExercice = 0;
  int32_t Montant = 0;
};

class TTableResultatRubrique : public TTableArticle {
public:
  TTableResultatRubrique();

  TResultatRubrique* Chercher(int32_t IdRubrique, int32_t IdExercice) const;
  TResultatRubrique* Memoriser(int32_t IdRubrique, int32_t IdExercice, int32_t Montant);
};

// One row: a charges heading and a products heading with their amounts.
class TDataResultat : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRubriqueCharge = 0;  // 0: no charges heading at this row
  int32_t IdRubriqueProduit = 0;
  std::string LibelleCharge;
  std::string MontantCharge;  // year n
  std::string MontantChargePrecedent;  // year n-1
  std::string LibelleProduit;
  std::string MontantProduit;
  std::string MontantProduitPrecedent;
  uint8_t GrasCharge = 0;
  uint8_t GrasProduit = 0;
  uint8_t AvecMontantCharge = 0;  // linked, partial or grand total
  uint8_t AvecMontantProduit = 0;
  uint8_t ChargeSelectionnee = 0;
  uint8_t ProduitSelectionne = 0;
  uint8_t MargeCharge = 2;  // 2 for an empty side
  uint8_t MargeProduit = 2;

  // The headings by Id in the statement's base; nullptr for 0 or gone.
  TRubriqueResultat* RubriqueCharge() const;
  TRubriqueResultat* RubriqueProduit() const;
};

class TTableDataResultat : public TTableDataEtat {
public:
  explicit TTableDataResultat(TKOVABase* Base = nullptr);

  // The per-account totals (the heading editor reads them between two
  // computations) and the headings' cache.
  std::unique_ptr<TTableResultatCompte> Comptes;
  std::unique_ptr<TTableResultatRubrique> Rubriques;

  void Vider() override;
  // Rebuilds the rows, the totals and the cache for the fiscal year n; an
  // empty table, without progress window, when there is none.
  void Calculer() override;

  TDataResultat* Ligne(int I) const { return static_cast<TDataResultat*>(ArticleParPosition(I)); }
  TDataResultat* LigneTriee(int I) const { return static_cast<TDataResultat*>(Article(I, 0, false)); }
  // The first row, in row order, with a side selected; nullptr when none.
  TDataResultat* PremiereLigneSelectionnee() const;
  // Clears the rows' selected flags (the headings' selection stays).
  void DeselectionnerLignes();

  // The gathering of one record of the fiscal year Y.
  void AjouterDepense(const TDepense& Depense, int32_t IdExercice) override;
  void AjouterVente(const TVente& Vente, int32_t IdExercice) override;
  void AjouterMouvement(const TMouvementCompte& Mouvement, int32_t IdExercice) override;
  // The amount of a heading in a fiscal year (cached).
  int32_t MontantRubrique(const TRubriqueResultat& Rubrique, int32_t IdExercice);
  // What one link brings: its account's entry and its sub-accounts'.
  int64_t CumulerLien(const TRelationCompteRubrique& Lien, int32_t IdExercice) const;

};
