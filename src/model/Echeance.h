#pragma once
// A schedule of due dates (unit WinEcheancier): a recurring expense (a loan
// instalment, a direct debit) is entered once and repeated by the due dates
// generated after its own date; when the expense is saved, each due date
// becomes an expense of its own with the same label, account, payment
// nature and composition. Held by the expense editor while it creates an
// expense; never stored.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TDepense;
class TKOVABase;

class TEcheance : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurLibelle = 50;
  static constexpr size_t LongueurLibelleCourt = 10;
  static constexpr size_t LongueurNumero = 16;

  int32_t IdExercice = 0;
  std::string LibelleExercice;
  int32_t IdReleveBancaire = 0;  // 0: none (a model paid in cash)
  std::string LibelleReleveBancaire;
  int32_t IdReleveTVA = 0;
  std::string LibelleReleveTVA;  // the short label
  int32_t Montant = 0;           // the model's amount with VAT when generated
  TJour Date = 0;
  std::string NumeroPiece;
  std::string NumeroFacture;
};

// The due dates in the order of generation, one index by due date.
class TTableEcheance : public TTableArticle {
public:
  explicit TTableEcheance(TComposant* AOwner = nullptr, bool Possede = true);

  static constexpr int IndexDate = 0;

  // The expense being created, which the due dates repeat (not owned).
  TDepense* Depense = nullptr;

  void SetDepense(TDepense* Modele) { Depense = Modele; }
  TEcheance* Ligne(int Position) const { return static_cast<TEcheance*>(Article(Position, IndexDate, false)); }
  TEcheance* EcheanceParRang(int Rang) const { return static_cast<TEcheance*>(ArticleParPosition(Rang)); }

  // Empties the schedule, then one due date after the other from the start
  // (never a due date itself) up to the end (kept when it is a due date),
  // with periodicity 1 weekly ... 5 yearly; any other gives no row. The
  // statements and fiscal years found missing are created in the base, the
  // fiscal years as for a new year. A due date for which no fiscal year can
  // be made ends the schedule before it. When it ends so, or makes no row,
  // the reason is shown (a warning) and kept in Message; answers the number
  // of rows.
  int Generer(TJour Debut, TJour Fin, uint8_t Periodicite);
  // Why the last generation made no row or stopped early (UTF-8); empty
  // when it went to the end.
  std::string Message;
  // Every due date becomes an expense copying the model's label, account,
  // payment nature and components; then the schedule is emptied, so that a
  // later save makes none of them again. Paid in cash (the model's nature),
  // an expense gets no bank statement. Answers the number made.
  int CreerDepenses();

private:
  TKOVABase* BaseModele() const;
};
