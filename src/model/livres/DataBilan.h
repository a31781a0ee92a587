#pragma once
// The balance sheet ("Bilan") of a fiscal year n and the year before it,
// computed from the open base and never stored. The accounts are read from
// what each year leaves at its end (SoldesExercice.h): the postings the
// journals and the ledger make (Passation.h), each piece in the year of
// its own day (a payment in its year, whatever its sale's), and each
// manual movement of its year, carried forward from the first year; the
// ends of the years are kept behind the base's books stamp, so that a
// computation walks no year whose end is kept. The reopening pieces, which
// carry those ends into each year's books, are not counted again. An
// account of classes 1 to 5 shows its balance at the end of the year,
// everything before it carried forward. The equity the years have made
// (what the charges, products, special accounts and result accounts 12...
// hold, and amounts booked without account) is shown as if each year's
// result were carried forward at its end: the year's own result (its
// charges and products outside the closing journal, the income statement's
// result, before any closing entry too) on 120 for a profit or 129 for a
// loss, the rest on 110 or 119 ("report à nouveau"), as the year after
// opens with them. So assets = liabilities + result when every account
// with a balance is linked to one heading. Then the headings
// of TableRubriqueBilan (side 0 assets, side 1 liabilities) by the rules of
// CalculRubriques.h: a linked heading takes debit - credit of its accounts
// on the assets side, credit - debit on the liabilities side, and the
// depreciation typed for each of its links and the year. Rows show whole
// currency units, signed.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "model/livres/CalculRubriques.h"
#include "model/livres/EcritureGeneree.h"

class TCompte;
class TRelationCompteBilan;
class TRubriqueBilan;
struct TSoldesExercice;

// The sums of one account at the end of one fiscal year (everything from
// the first year up to that year's end).
class TBilanCompte : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdCompte = 0;
  int32_t IdExercice = 0;
  int64_t Debit = 0;
  int64_t Credit = 0;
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
  void AjouterDebit(const TCompte* Compte, int32_t IdExercice, int64_t Montant);
  void AjouterCredit(const TCompte* Compte, int32_t IdExercice, int64_t Montant);

private:
  TBilanCompte* Entree(const TCompte* Compte, int32_t IdExercice);
};

// The cached value and depreciation of one heading in one fiscal year.
class TBilanRubrique : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRubrique = 0;
  int32_t IdExercice = 0;
  int64_t Valeur = 0;
  int64_t Amortissement = 0;
};

class TTableBilanRubrique : public TTableArticle {
public:
  TTableBilanRubrique();

  TBilanRubrique* Chercher(int32_t IdRubrique, int32_t IdExercice) const;
  TBilanRubrique* Memoriser(int32_t IdRubrique, int32_t IdExercice, int64_t Valeur, int64_t Amortissement);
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

  // The result of year n or n-1 as the last computation found it (0 for
  // another year): what its charges and products hold outside the closing
  // journal; positive for a profit.
  int64_t Resultat(int32_t IdExercice) const;
  // The accounts of classes 1 to 5 with a balance at the end of year n or
  // n-1 that no heading takes in (by their links, sub-accounts included),
  // in number order; and whether the year's result found no result account
  // in the chart.
  std::vector<int32_t> ComptesNonLies;
  bool ResultatSansCompte = false;
  // What the screen says of them (Windows-1252); empty when every balance
  // has its heading.
  std::string MessageComptesNonLies() const;

  // The value and depreciation of a heading in a fiscal year (cached).
  TMontantRubrique MontantRubrique(const TRubriqueBilan& Rubrique, int32_t IdExercice);
  // What one link brings: the balance of its account and its sub-accounts
  // (debit - credit on the assets side, credit - debit on the liabilities
  // side) and, once, its depreciation of the year.
  void CumulerLien(const TRelationCompteBilan& Lien, int32_t IdExercice, int64_t& Valeur,
                   int64_t& Amortissement) const;

private:
  int32_t FIdResultat[2] = {0, 0};  // years n and n-1
  int64_t FResultat[2] = {0, 0};
  // The ends of years n and n-1 into Comptes, the equity put on its
  // accounts.
  void Reporter(const TSoldesExercice& N, const TSoldesExercice* P);
  // The accounts the links take in, sub-accounts included.
  std::unordered_set<int32_t> FPris;
  void ChercherComptesPris();
  void ChercherComptesNonLies();
};
