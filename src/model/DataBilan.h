#pragma once
// The balance sheet ("Bilan") of a fiscal year n and the year before it,
// computed from the open base and never stored: per account, the debits and
// credits that the year's expenses, sales (payments, gift-box vouchers,
// partner) and movements imply; then the headings of TableRubriqueBilan
// (side 0 assets, side 1 liabilities) by the rules of CalculRubriques.h. A
// linked heading takes debit - credit of its accounts on the assets side,
// credit - debit on the liabilities side, and the depreciation typed for
// each of its links and the year. Rows show whole currency units, signed.

#include <cstdint>
#include <memory>
#include <string>

#include "model/CalculRubriques.h"

class TCompte;
class TDepense;
class TMouvementCompte;
class TRelationCompteBilan;
class TRubriqueBilan;
class TVente;

// The sums of one account in one fiscal year.
class TBilanCompte : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdCompte = 0;
  int32_t IdExercice = 0;
  int32_t Debit = 0;
  int32_t Credit = 0;
};

// The entries, by account then fiscal year (equal keys refused).
class TTableBilanCompte : public TTableArticle {
public:
  TTableBilanCompte();

  TBilanCompte* Chercher(int32_t IdCompte, int32_t IdExercice) const;
  // A new entry with sums of 0; nullptr when the pair has one already.
  TBilanCompte* AjouterCompte(int32_t IdCompte, int32_t IdExercice);
  // The sum grows by the amount, the entry made when missing; nothing for
  // a missing account.
  void AjouterDebit(const TCompte* Compte, int32_t IdExercice, int32_t Montant);
  void AjouterCredit(const TCompte* Compte, int32_t IdExercice, int32_t Montant);

private:
  TBilanCompte* Entree(const TCompte* Compte, int32_t IdExercice);
};

// The cached value and depreciation of one heading in one fiscal year.
class TBilanRubrique : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRubrique = 0;
  int32_t IdExercice = 0;
  int32_t Valeur = 0;
  int32_t Amortissement = 0;
};

class TTableBilanRubrique : public TTableArticle {
public:
  TTableBilanRubrique();

  TBilanRubrique* Chercher(int32_t IdRubrique, int32_t IdExercice) const;
  TBilanRubrique* Memoriser(int32_t IdRubrique, int32_t IdExercice, int32_t Valeur, int32_t Amortissement);
};

// One row: an assets heading (gross, depreciation, net of n, net of n-1)
// and a liabilities heading (n, n-1).
class TDataBilan : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRubriqueActif = 0;  // 0: no assets heading at this row
  int32_t IdRubriquePassif = 0;
  std::string LibelleActif;
  std::string BrutActif;
  std::string AmortissementActif;
  std::string NetActif;
  std::string NetActifPrecedent;
  std::string LibellePassif;
  std::string MontantPassif;
  std::string MontantPassifPrecedent;
  uint8_t GrasActif = 0;
  uint8_t GrasPassif = 0;
  uint8_t AvecMontantActif = 0;  // linked, partial or grand total
  uint8_t AvecMontantPassif = 0;
  uint8_t ActifSelectionne = 0;
  uint8_t PassifSelectionne = 0;
  uint8_t MargeActif = 2;  // 2 for an empty side
  uint8_t MargePassif = 2;

  // The headings by Id in the statement's base; nullptr for 0 or gone.
  TRubriqueBilan* RubriqueActif() const;
  TRubriqueBilan* RubriquePassif() const;
};

class TTableDataBilan : public TTableDataEtat {
public:
  explicit TTableDataBilan(TKOVABase* Base = nullptr);

  // The per-account sums (read by the heading editor) and the headings'
  // cache.
  std::unique_ptr<TTableBilanCompte> Comptes;
  std::unique_ptr<TTableBilanRubrique> Rubriques;

  void Vider() override;
  // Rebuilds the rows, the sums and the cache for the fiscal year n; an
  // empty table, without progress window, when there is none.
  void Calculer() override;

  TDataBilan* Ligne(int I) const { return static_cast<TDataBilan*>(ArticleParPosition(I)); }
  TDataBilan* LigneTriee(int I) const { return static_cast<TDataBilan*>(Article(I, 0, false)); }
  TDataBilan* PremiereLigneSelectionnee() const;
  void DeselectionnerLignes();

  // The postings of one record of the fiscal year Y. Every step that needs
  // an account the base no longer has is skipped.
  void AjouterDepense(const TDepense& Depense, int32_t IdExercice) override;
  void AjouterDepenseFournisseur(const TDepense& Depense, int32_t IdExercice);
  void AjouterDepenseReglement(const TDepense& Depense, int32_t IdExercice);
  void AjouterDepenseComptes(const TDepense& Depense, int32_t IdExercice);
  void AjouterDepenseTVA(const TDepense& Depense, int32_t IdExercice);
  // May attach a statement to a bank payment that had none (its treasury
  // account is looked up).
  void AjouterVente(const TVente& Vente, int32_t IdExercice) override;
  void AjouterVenteClient(const TVente& Vente, int32_t IdExercice);
  void AjouterVentePaiements(const TVente& Vente, int32_t IdExercice);
  void AjouterVenteSolde(const TVente& Vente, int32_t IdExercice);
  void AjouterVenteComptes(const TVente& Vente, int32_t IdExercice);
  void AjouterVenteTVA(const TVente& Vente, int32_t IdExercice);
  void AjouterVenteCoffrets(const TVente& Vente, int32_t IdExercice);
  void AjouterVentePartenaire(const TVente& Vente, int32_t IdExercice);
  void AjouterMouvement(const TMouvementCompte& Mouvement, int32_t IdExercice) override;

  // The value and depreciation of a heading in a fiscal year (cached).
  TMontantRubrique MontantRubrique(const TRubriqueBilan& Rubrique, int32_t IdExercice);
  // What one link brings: the balance of its account and its sub-accounts
  // (debit - credit on the assets side, credit - debit on the liabilities
  // side) and, once, its depreciation of the year.
  void CumulerLien(const TRelationCompteBilan& Lien, int32_t IdExercice, int64_t& Valeur,
                   int64_t& Amortissement) const;

};
