#pragma once
// What an invoice prints line by line, priced by the model: its stays by
// package, a stay's nights (or its extra beds) grouped by price, and the
// charged tourist-tax lines
// grouped by tax and amount per person, each group with its quantity and
// its amounts; the printed invoice (reports/LignesFacture) labels and
// formats them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TFacture;
class TRelationSejourForfait;
class TSejour;
class TTableAffichageTVA;

// A group of a stay's nights of one price and VAT (or of its extra beds):
// one unit's price with VAT, without it and its VAT, the count of units,
// and the VAT summary of the group (its rates, as the invoice's VAT box
// lists them). The amounts are the unit's times the count.
struct TGroupeNuits {
  int32_t Prix = 0, PrixHT = 0, TVA = 0;
  int32_t Quantite = 0;
  std::unique_ptr<TTableAffichageTVA> AffichageTVA;

  TGroupeNuits();
  TGroupeNuits(TGroupeNuits&&) noexcept;
  TGroupeNuits& operator=(TGroupeNuits&&) noexcept;
  ~TGroupeNuits();
  int64_t Montant() const { return int64_t{Prix} * Quantite; }
  int64_t MontantHT() const { return int64_t{PrixHT} * Quantite; }
  int64_t MontantTVA() const { return int64_t{TVA} * Quantite; }
};

// The stay's nights (LitsSupp: its extra beds, each night's count of them)
// grouped by price and VAT at each night's tariff day, in the order of the
// price, then the VAT; empty for a stay without a unit (or without extra
// beds).
std::vector<TGroupeNuits> GroupesNuits(const TSejour& S, bool LitsSupp);

// A group of the invoice's charged tourist-tax lines of one tax and one
// amount per person: the label of its first line's night, the amount per
// person, the persons, and what they come to.
struct TGroupeTaxeImprime {
  int32_t IdTaxe = 0;
  std::string Libelle;
  int32_t MontantUnitaire = 0;
  int32_t Quantite = 0;
  int64_t Montant() const { return int64_t{MontantUnitaire} * Quantite; }
};

// In the order of the tax's Id, then the amount per person.
std::vector<TGroupeTaxeImprime> GroupesTaxes(const TFacture& F);

// A row of the invoice's stays by package: the stays outside any package
// (IdForfait 0, nothing priced: each prints its own nights), or the booked
// packages of one package at one unit price and VAT, printed as one line
// under the titles of its stays. The guest's rows are counted as the guest
// owes them (each booking's discount, and the VAT once it is taken off);
// a row the partner collects (a prepaid sale's package at the partner's
// rate) is counted whole, without discount.
struct TGroupeForfait {
  int32_t IdForfait = 0;
  int32_t Prix = 0, TVAUnitaire = 0;  // one unit of the package's tariff
  bool Partenaire = false;
  int32_t RemiseReservation = 0;  // each of its bookings' discount
  int32_t Quantite = 0;
  int32_t Remise = 0;  // the bookings' discounts
  int32_t MontantTVA = 0;
  std::vector<int32_t> Sejours;  // the stays' Ids, in the invoice's order
  // The row's first booking: the package's name and VAT summary.
  const TRelationSejourForfait* Premiere = nullptr;
  int64_t Montant() const { return int64_t{Prix} * Quantite - Remise; }
  int64_t MontantHT() const { return Montant() - MontantTVA; }
};

// The rows in the order the stays meet them (each stay's packages in
// package order); the partner's rows only when AvecPartenaire (the
// partner's lines are billable on the invoice). A guest's row takes the
// bookings of one package, price and VAT that have the same discount.
std::vector<TGroupeForfait> GroupesForfaits(const TFacture& F, bool AvecPartenaire);
