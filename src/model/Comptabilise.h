#pragma once
// The records booked in the bank and VAT statements: payments
// (TTablePaiement), gift-box vouchers (TTableRelationFactureCoffret) and
// partner-sale relations (TTableRelationVentePartenaire). Each of those
// tables answers what the statements ask of its records:
//   - reconciliation (TTableReleveBancaire::BasculerPointage) sets the
//     reconciled byte of every record booked in the statement;
//   - the balance carried into a statement (SoldeDebutReleve) adds
//     MontantBanque of each of them;
//   - a bank statement is in use while any of them is booked in it; a VAT
//     statement while a payment or a voucher is; a bank account while a
//     payment is booked in one of its statements or a partner has it;
//   - the VAT of a VAT statement (TReleveTVA::CalculerGroupesTVA) reads the
//     sales of the payments, vouchers and paid relations booked in it.

#include <array>
#include <cstdint>

#include "LibKOVA/core/Article.h"

class TKOVABase;

class TTableComptabilisee {
public:
  virtual ~TTableComptabilisee() = default;

  // The records booked in the statement (by its Id): Fonction(Contexte,
  // record, Param) in the order of the table's index by that statement,
  // until it answers True; answers the last result.
  virtual bool PourChaqueDeReleveBancaire(int32_t IdReleve, void* Param, TFonctionParcours Fonction,
                                          void* Contexte = nullptr) const = 0;
  virtual bool PourChaqueDeReleveTVA(int32_t IdReleve, void* Param, TFonctionParcours Fonction,
                                     void* Contexte = nullptr) const = 0;
  // Sets the record's reconciled byte.
  virtual void FixerPointe(TKOVAArticle& Enregistrement, uint8_t Pointe) const = 0;
  // What the record brings to the balance of its bank account, in
  // hundredths (signed).
  virtual int64_t MontantBanque(const TKOVAArticle& Enregistrement) const = 0;
  // The Id of the sale the record belongs to; 0 when none.
  virtual int32_t VenteEnregistrement(const TKOVAArticle& Enregistrement) const = 0;
};

// The three tables of the base, for the steps that treat them alike:
// payments, gift-box vouchers, partner-sale relations.
std::array<const TTableComptabilisee*, 3> TablesComptabilisees(const TKOVABase& Base);
