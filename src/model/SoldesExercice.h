#pragma once
// What each fiscal year leaves at its end, as the books carry it into the
// next one: the debit and credit sums of every account of classes 1 to 5
// but the result accounts (12...) since the first year; the equity the
// years have made (what the charges, products, special accounts, result
// accounts and the amounts booked without account hold, credit less
// debit); and the year's own result (its charges, products and amounts
// without account, outside the closing journal). The balance sheet shows
// them (DataBilan.h); the year after opens with them in its reopening
// journal (Passation.h).
//
// A year's end is the end of the year before (in order of first day) and
// the year's own postings: its pieces as the books post them, without its
// reopening, and its manual movements (by their fiscal year).
//
// KEPT FIGURES
// Each year's end is computed once, from the kept end of the year before
// and one walk of the year's own postings, and kept in memory (never in
// the file) with the base's books stamp (TKOVABase::EstampilleLivres) and
// the VAT-statements option it was computed under. The stamp moves with
// every change the invoices' kept figures see (PrixFacture.h: every record
// added to, taken out of or re-keyed in a stored table, every priced field
// changed in place) and with every change reported to the base; once it
// or the option has moved, every year is computed again at the next
// question. In the checking mode of the invoices' figures (VerificationPrix),
// a kept year asked for is computed again from the kept year before it and
// compared; a difference stops the program with the year's Id on stderr.

#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

class TCompte;
class TExercice;
class TKOVABase;

struct TSommesCompte {
  int64_t Debit = 0;
  int64_t Credit = 0;
  bool operator==(const TSommesCompte&) const = default;
};

struct TSoldesExercice {
  int32_t IdExercice = 0;
  // By account Id: the accounts of classes 1 to 5 but 12... that a posting
  // has reached since the first year.
  std::vector<std::pair<int32_t, TSommesCompte>> Comptes;
  // Credit less debit.
  int64_t Capitaux = 0;
  // Credit less debit: positive for a profit.
  int64_t Resultat = 0;

  // The sums of an account, nullptr when none reached it.
  const TSommesCompte* Sommes(int32_t IdCompte) const;
  bool operator==(const TSoldesExercice&) const = default;
};

// The accounts the equity stands on: the year's result on 120 for a profit
// or 129 for a loss, the rest on 110 or 119 ("report à nouveau"); of the
// numbers that can stand for each, one a balance-sheet heading takes
// first (an older base links 119 only). nullptr when the chart has none.
struct TComptesCapitaux {
  TCompte* Benefice = nullptr;
  TCompte* Perte = nullptr;
  TCompte* ReportCrediteur = nullptr;
  TCompte* ReportDebiteur = nullptr;
};
TComptesCapitaux ComptesCapitaux(const TKOVABase& Base);

class TSoldesExercices {
public:
  explicit TSoldesExercices(TKOVABase& Base) : B(Base) {}

  // The end of the fiscal year, with every year before it computed when not
  // kept; nullptr for nullptr or a year of another base.
  const TSoldesExercice* Soldes(const TExercice* Exercice);
  // The end of the year before it; nullptr for the first year.
  const TSoldesExercice* SoldesPrecedents(const TExercice& Exercice);
  // The expenses, sales and movements of the years that a question about
  // the fiscal year would walk now (0 when every one is kept): what a
  // progress window counts.
  int64_t DocumentsAParcourir(const TExercice* Exercice);
  // True when the end of the fiscal year is kept.
  bool EstGarde(const TExercice* Exercice);
  // Every kept year forgotten.
  void Oublier() { FSoldes.clear(); }

private:
  TKOVABase& B;
  uint64_t FEstampille = 0;
  uint8_t FReleveTVA = 0;
  std::unordered_map<int32_t, TSoldesExercice> FSoldes;
  // Forgets what another stamp or option kept.
  void Valider();
  // Onto Soldes (the year before's end, or nothing for the first year),
  // what the year's own postings and movements bring.
  void AjouterExercice(const TExercice& Exercice, TSoldesExercice& Soldes);
};
