#pragma once
// A synthetic establishment, made through the model as the screens make it:
// units with their tariffs (revenue on one account per VAT rate), guests,
// meals, supplements, services, partners and their gift boxes, the owner's
// capital, then year after year the sales with their stays, meal,
// supplement and service lines, deposits and balances paid in cash, by card
// (whose bank keeps 2 %), cheque, transfer or holiday vouchers, validated and re-issued invoices,
// credit notes, partner sales prepaid or not and paid by the partner,
// vouchers reimbursed, expenses with their VAT (the small ones from the
// till), the till taken to the bank, and each closed year's result carried
// to the balance sheet. The same size and seed always give the same base
// (the clock is pinned to each operation's day while it is made, and put
// back at the end).

#include <cstdint>
#include <memory>
#include <string>

class TKOVABase;

namespace generation {

struct TTaille {
  int Unites = 200;
  int Annees = 10;  // the last one is the year of the clock
  int Hotes = 20000;
  int Noms = 2000;  // surnames shared by the guests ("Famille N")
  uint32_t Graine = 2026;
  // VAT management (the VAT statements kept), set before anything is made.
  uint8_t ReleveTVA = 1;
};

// A small one, quick to make, for what measures one sale in a base that
// holds a little of everything.
inline TTaille Petite() {
  TTaille t;
  t.Unites = 10;
  t.Annees = 1;
  t.Hotes = 300;
  t.Noms = 30;
  return t;
}

// What was made, for the tool's summary and the benchmarks' counters.
struct TResume {
  int Ventes = 0;
  int Sejours = 0;
  int64_t Nuits = 0;
  int64_t NuitsOffertes = 0;  // units x days of the years
  int Paiements = 0;
  int FacturesValidees = 0;
  int Reemissions = 0;
  int Avoirs = 0;
  int Coffrets = 0;
  int VentesPartenaires = 0;
  int LignesRepas = 0;
  int LignesSupplements = 0;
  int Reservations = 0;
  int Depenses = 0;
  int Mouvements = 0;
};

// A new base filled as described; the base has no file name.
std::unique_ptr<TKOVABase> Generer(const TTaille& Taille, TResume* Resume = nullptr);

// The file of the establishment of that size in Dossier
// ("etablissement-200u-10a-20000h-2026.kov" for the default size), made and
// saved first when it is missing; empty when it could not be saved. What
// was made is told in Resume when it was made now.
std::string FichierEtablissement(const TTaille& Taille, const std::string& Dossier, TResume* Resume = nullptr);

}  // namespace generation
