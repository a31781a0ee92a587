#pragma once
// The income statement ("Compte de résultat") of a fiscal year n and the
// year before it, computed from the open base and never stored. Each year's
// postings, as its books post them (PostesExercice.h: the one posting rule
// and the year's manual movements), give each charge account its debits
// less its credits and each product account its credits less its debits,
// whatever document posted them. The closing journal is left out: it
// carries a year's result to the balance sheet, and the statement finds the
// result itself. The year's result (what the charges and products hold,
// with what was posted on no account, as the balance sheet counts it)
// stands on 120 when a profit and on 129 when a loss, as the balance sheet
// stands it; the default result headings are linked to them. Then the
// headings of TableRubriqueResultat (side 0 charges, side 1 products) by the
// rules of CalculRubriques.h, one row per position of the longer side. The
// rows show whole currency units: the charges side without sign, the
// products side with it.
//
// Calculer walks the postings of the two years, but when it is asked again
// for the same base and years with only documents noted as changed since
// (TSoldesExercices::NotesDepuis; the pricing stamp, the VAT option and the
// fiscal years as they were): then what each noted document brought to
// the accounts of the two years (kept from the walk) is taken out, its
// postings of the two years are read again and what they bring now put
// in, and the headings are computed again.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/livres/CalculRubriques.h"
#include "model/livres/SourceLivres.h"

class TCompte;
class TExercice;
struct TPosteExercice;
class TRelationCompteRubrique;
class TRubriqueResultat;

// The amount of one account in one fiscal year: a charge's debits less its
// credits, a product's credits less its debits, the year's result on the
// result account that takes it.
class TResultatCompte : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdCompte = 0;
  int32_t IdExercice = 0;
  int64_t Total = 0;

  // The account, in the base of the entry's table; nullptr when gone.
  TCompte* Compte() const;
  // What the headings take: the total.
  int64_t Montant() const { return Total; }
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
  void AjouterMontant(int32_t IdCompte, int32_t IdExercice, int64_t Montant);
};

// The cached amount of one heading in one fiscal year.
class TResultatRubrique : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdRubrique = 0;
  int32_t IdExercice = 0;
  int64_t Montant = 0;
};

class TTableResultatRubrique : public TTableArticle {
public:
  TTableResultatRubrique();

  TResultatRubrique* Chercher(int32_t IdRubrique, int32_t IdExercice) const;
  TResultatRubrique* Memoriser(int32_t IdRubrique, int32_t IdExercice, int64_t Montant);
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
  // The rows in display order, one text each, then the accounts' totals
  // and the years' results: what the checking mode compares with a
  // statement computed afresh.
  std::vector<std::string> TextesLignes() const;
  // The first row, in row order, with a side selected; nullptr when none.
  TDataResultat* PremiereLigneSelectionnee() const;
  // Clears the rows' selected flags (the headings' selection stays).
  void DeselectionnerLignes();

  // The amount of a heading in a fiscal year (cached).
  int64_t MontantRubrique(const TRubriqueResultat& Rubrique, int32_t IdExercice);
  // What one link brings: its account's entry and its sub-accounts'.
  int64_t CumulerLien(const TRelationCompteRubrique& Lien, int32_t IdExercice) const;
  // The result of year n or n-1 as the last computation found it (0 for
  // another year): its products less its charges, positive for a profit.
  int64_t Resultat(int32_t IdExercice) const;

private:
  // The accounts' amounts and the result of one fiscal year, its rank 0
  // for n and 1 for n-1, summed from its postings (and what each document
  // brought kept).
  void Rassembler(const TExercice& Exercice, int Rang);
  // The sums of the year of that rank into the entries.
  void Composer(TKOVABase& Base, const TExercice& Exercice, int Rang);
  // The rows and the entries emptied, the sums kept.
  void ViderLignes();
  int32_t FIdResultat[2] = {0, 0};
  int64_t FResultat[2] = {0, 0};
  // By year's rank: each charge and product account's amount and count of
  // postings, and the year's result (credit less debit of its charges,
  // products and postings without account).
  struct TMontantCompte {
    int64_t Montant = 0;
    int64_t Postes = 0;
  };
  std::unordered_map<int32_t, TMontantCompte> FMontants[2];
  int64_t FBrut[2] = {0, 0};
  // What each document (TGenreDocument << 32 | Id) brought: the year's
  // rank, the account (0 without), credit less debit.
  struct TPart {
    int32_t Rang;
    int32_t IdCompte;
    int64_t Net;
  };
  std::unordered_map<int64_t, std::vector<TPart>> FParts;
  void Prendre(int Rang, const TPosteExercice& P, std::vector<TPart>* Part);
  // What the sums were made from; Base nullptr when they are not the last
  // Calculer's.
  using TSource = TSourceLivres;
  TSource FSource;
  static TSource Source(TKOVABase& Base, const TExercice& N, const TExercice* P);
  // The sums brought up to date from the documents noted since the last
  // Calculer; False (nothing done) when they are to be walked afresh.
  bool MettreAJour(TKOVABase& Base, const TExercice& N, const TExercice* P);
};
