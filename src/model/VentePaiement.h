#pragma once
// Payments and credit notes of a sale, as the settlement page and the
// payment dialog ask for them: a payment stored from what was typed (its
// amount's refusals and the open credit note's changes told), the means of
// payment with the bank statement it implies, the credit note of an
// over-payment and the validated credit notes set against the sale. The
// sale's own operations (TVente::AjouterNouveauPaiement, SituationAvoirs,
// CreerAvoirTropPercu, SolderAvoirs) are defined in VentePaiement.cpp.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Dates.h"
#include "model/Paiement.h"

class TCompte;
class TCompteBancaire;
class TKOVABase;
class TNaturePaiement;
class TRelationFactureCoffret;
class TReleveBancaire;
class TReleveTVA;

inline constexpr const char* MessageFactureValidee =
    "Modification impossible.\r\nLe(s) factures validées ne peuvent être modifiées.";
inline constexpr const char* MessageVenteVerrouillee = "Modification impossible.\r\nLa vente est verrouillée.";
inline constexpr const char* MessageAvoirsValides =
    "Modification impossible.\r\nLe(s) factures d'avoirs de la vente ne peuvent être modifiées.";
inline constexpr const char* MessageTropPercuActualise = "Le montant trop perçu a été actualisé.";
inline constexpr const char* MessageAvoirActifActualise = "Le montant de l'avoir actif a été actualisé.";

// What a new amount did, told: FactureValidee, VenteVerrouillee and
// MontantRefuse their refusal, AvoirRedimensionne and AvoirSupprime what
// became of the open credit note. True when the amount was taken.
bool DireResultatMontant(TTablePaiement::TResultatMontant Resultat);

// What the payment dialog stores into a payment.
struct TSaisiePaiement {
  int32_t Montant = 0;
  TJour Date = 0;
  std::string NumeroPiece;  // Windows-1252
  const TNaturePaiement* Nature = nullptr;
  const TReleveBancaire* ReleveBancaire = nullptr;  // nullptr: none
  const TReleveTVA* ReleveTVA = nullptr;
  // A new payment whose day has no statement yet: the statements of its
  // day are made when it is recorded, never before. Without bank
  // statement, a payment to the bank goes into this bank account's
  // statement of its day; without VAT statement, ReleveTVADuJour files it
  // in the VAT statement of its day.
  const TCompteBancaire* CompteBancaire = nullptr;
  bool ReleveTVADuJour = false;
};

// A piece number over its width is refused in the box, nothing stored.
// The amount first (its refusals told); when refused nothing else is
// stored; else the date, the statements, the piece number and the means of
// payment. A payment recorded on a validated invoice keeps its amount: a
// different one is refused (MessageFactureValidee) and nothing is stored.
// The payment as it is (every field the same) is taken and nothing is
// written. Change, when given, tells whether anything was written. The only
// writer of a recorded payment's amount. Resultat, when given, receives
// what the amount did (MontantAccepte when it stays, MontantRefuse when
// nothing could be stored) and nothing of it is told: the caller tells it
// (DireResultatMontant) once it shows the new amounts.
bool EnregistrerPaiement(TPaiement& Paiement, const TSaisiePaiement& Saisie, bool* Change = nullptr,
                         TTablePaiement::TResultatMontant* Resultat = nullptr);
// What the payment dialog shows of a payment: its fields as they stand.
TSaisiePaiement SaisiePaiement(const TPaiement& Paiement);
// What the payment would credit with that means at that day: the amount
// less the means' commission (TPaiement.MontantEncaisse).
int32_t MontantNetPaiement(TKOVABase& Base, const TNaturePaiement* Nature, TJour Date, int32_t Montant);
// A payment's means of payment: a cash means clears its bank statement, a
// bank means gives a payment without statement the current one. False
// without means.
bool ModifierNaturePaiement(TKOVABase& Base, TPaiement& Paiement, const TNaturePaiement* Nature);

// Over-payment, active (open) credit note, passive (validated) ones, and
// the validated ones of the guest's other sales (TVente::SituationAvoirs).
struct TSituationAvoirs {
  int64_t TropPercu = 0;  // summed in 64 bits
  int32_t AvoirActif = 0;
  int32_t AvoirsPassifs = 0;
  int64_t NonSoldes = 0;  // the guest's other sales: summed in 64 bits
  bool CreationPossible() const { return int64_t{AvoirActif} + AvoirsPassifs < TropPercu; }
  bool SoldePossible() const { return NonSoldes > 0; }
};

// --- the rules of the payments list ----------------------------------------------------------------

// Whether a payment's bank statement may be changed: not when its money
// goes to the cash account (TPaiement::CompteTresorerie).
bool ReleveBancairePaiementModifiable(const TPaiement& Paiement);
// Whether a voucher's may: only once the partner has reimbursed it, and not
// when the reimbursement goes to the cash account.
bool ReleveBancaireCoffretModifiable(const TRelationFactureCoffret& Coffret);

// Why a payment or a voucher may not be deleted (Aucune: it may).
enum class TRefusSuppression : uint8_t { Aucune, PaiementSurFactureValidee, CoffretSolde, CoffretSurFactureValidee };
// A payment recorded on a validated invoice stays.
TRefusSuppression RefusSuppressionPaiement(const TPaiement& Paiement);
// A voucher reimbursed by its partner stays, then one on a validated invoice.
TRefusSuppression RefusSuppressionCoffret(const TKOVABase& Base, const TRelationFactureCoffret& Coffret);

// A piece number typed for a payment: its digits only, taken whole; more
// than TPaiement::LongueurReference of them are refused in the box, the old
// number kept. A text without digits changes nothing. True when the number
// changed.
bool FixerNumeroPiece(TPaiement& Paiement, const std::string& Texte);
