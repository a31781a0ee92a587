#pragma once
// What the bank accounts, the bank statements and the VAT statements ask of
// the tables around them: payments, gift-box vouchers, partner-sale
// relations and partners, and the VAT groups of a sale's current invoice.
// Each question is one member of TLiensBanqueAVenir; the answers in force
// (LiensBanque()) are those of the tables (LiensBanqueNeutres(), in
// LiensBanqueAVenir.cpp). The callers (CompteBancaire.cpp,
// ReleveBancaire.cpp, ReleveTVA.cpp, Compte.cpp) ask through these members.
// A test may install answers of its own for its duration
// (TLiensBanqueAVenirTemporaires).
//
// What the statements do with these answers:
//   - reconciliation (TTableReleveBancaire::BasculerPointage) sets the
//     reconciled byte of every payment, voucher and relation booked in the
//     statement (ParcourirReleveBancaire, FixerPointe);
//   - the balance carried into a statement (SoldeDebutReleve) adds
//     MontantBanque of each of them;
//   - a bank statement is in use while any of them is booked in it; a VAT
//     statement while a payment or a voucher is; a bank account while a
//     payment is booked in one of its statements or a partner has it;
//   - the VAT of a VAT statement (TReleveTVA::CalculerGroupesTVA) reads the
//     sales of the payments, vouchers and paid relations booked in it.

#include <array>
#include <cstdint>
#include <functional>

#include "LibKOVA/core/Article.h"

class TKOVABase;
class TCompte;
class TTableGroupeTVA;

namespace avenir {

// Walk of the records of one kind booked in a statement (by the statement's
// Id): Fonction(Contexte, record, Param) in the order of the table's index
// by that statement, until it answers True; answers the last result.
using TParcoursReleve =
    std::function<bool(TKOVABase&, int32_t IdReleve, void* Param, TFonctionParcours Fonction, void* Contexte)>;

// One kind of record booked in the bank and VAT statements.
struct TGenreComptabilise {
  TParcoursReleve ParcourirReleveBancaire;
  TParcoursReleve ParcourirReleveTVA;
  // Sets the record's reconciled byte.
  std::function<void(TKOVAArticle&, uint8_t Pointe)> FixerPointe;
  // What the record brings to the balance of its bank account, in
  // hundredths (signed).
  std::function<int64_t(const TKOVAArticle&)> MontantBanque;
  // The Id of the sale the record belongs to; 0 when none.
  std::function<int32_t(const TKOVAArticle&)> IdVente;
};

struct TLiensBanqueAVenir {
  // Payments (TTablePaiement): booked by their bank statement (index 4) and
  // VAT statement (index 3); MontantBanque is TPaiement.MontantEncaisse.
  TGenreComptabilise Paiements;
  // Gift-box vouchers (TTableRelationFactureCoffret): the reimbursed ones
  // are booked in a bank statement; MontantBanque is the value of the
  // voucher's gift box less its commission.
  TGenreComptabilise Coffrets;
  // Partner-sale relations (TTableRelationVentePartenaire): MontantBanque
  // is the partner net total of the relation's sale (TVente.TotalNetPartenaire)
  // when its product Id is not 0 and the partner has paid, else 0.
  TGenreComptabilise RelationsPartenaire;
  // TRelationVentePartenaire.EstRegle: the relation is paid.
  std::function<bool(const TKOVAArticle& Relation)> RelationPartenaireReglee;

  // True when a partner of either partner table has that bank account.
  std::function<bool(TKOVABase&, int32_t IdCompteBancaire)> PartenaireAvecCompteBancaire;

  // The VAT groups of the sale's current invoice, guest side
  // (TVente.AjouterGroupesTVAClient) and partner side
  // (TVente.AjouterGroupesTVAPartenaire); nothing for a sale that is gone.
  // The payments and vouchers of a statement carry the guest side only:
  // the partner side is the paid partner relation's, and counting it with
  // the guest's payments as well would declare that VAT twice.
  std::function<void(TKOVABase&, int32_t IdVente, TTableGroupeTVA& Groupes)> GroupesTVAClient;
  std::function<void(TKOVABase&, int32_t IdVente, TTableGroupeTVA& Groupes)> GroupesTVAPartenaire;

  // Another account became the chart's bank account: the payments move to
  // the statements of the bank account bound to it
  // (TTablePaiement.ReporterSurCompteBanque).
  std::function<void(TKOVABase&, TCompte* Compte)> ReporterPaiementsSurCompteBanque;

  // The three kinds, for the steps that treat them alike.
  std::array<const TGenreComptabilise*, 3> Genres() const { return {&Paiements, &Coffrets, &RelationsPartenaire}; }
};

// The answers in force.
TLiensBanqueAVenir& LiensBanque();
// The answers of the tables.
TLiensBanqueAVenir LiensBanqueNeutres();

// Installs answers for the life of a scope (tests): the answers in force at
// its start come back at its end.
class TLiensBanqueAVenirTemporaires {
public:
  TLiensBanqueAVenirTemporaires() : Avant(LiensBanque()) {}
  ~TLiensBanqueAVenirTemporaires() { LiensBanque() = Avant; }
  TLiensBanqueAVenirTemporaires(const TLiensBanqueAVenirTemporaires&) = delete;
  TLiensBanqueAVenirTemporaires& operator=(const TLiensBanqueAVenirTemporaires&) = delete;

private:
  TLiensBanqueAVenir Avant;
};

}  // namespace avenir
