#pragma once
// What the settlement page does to a sale, without a display: the changes
// asked from the payments list, the payment dialog's storing, the credit
// notes of an over-payment and the deposit typed. Each action checks what
// the page's messages say, shows them, changes the model and answers True
// when it did.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "model/Paiement.h"

class TAffPaiement;
class TFactureAvoir;
class THote;
class TKOVABase;
class TNaturePaiement;
class TReleveBancaire;
class TReleveTVA;
class TTableAffPaiement;
class TVente;

inline constexpr const char* MessageModificationImpossible = "Modification impossible.";
inline constexpr const char* MessageFactureValidee =
    "Modification impossible.\r\nLe(s) factures validées ne peuvent être modifiées.";
inline constexpr const char* MessageVenteVerrouillee = "Modification impossible.\r\nLa vente est verrouillée.";
inline constexpr const char* MessageAvoirsValides =
    "Modification impossible.\r\nLe(s) factures d'avoirs de la vente ne peuvent être modifiées.";
inline constexpr const char* MessageTropPercuActualise = "Le montant trop perçu a été actualisé.";
inline constexpr const char* MessageAvoirActifActualise = "Le montant de l'avoir actif a été actualisé.";
inline constexpr const char* MessagePaiementSurFactureValidee =
    "Suppression impossible. \r\nCet encaissement est mentionné sur une facture validée.";
inline constexpr const char* MessageCoffretSolde = "Suppression impossible. \r\nCe coffret est déjà soldé.";
inline constexpr const char* MessageCoffretSurFactureValidee =
    "Suppression impossible. \r\nCe coffret est mentionné sur une facture validée.";
inline constexpr const char* MessageSupprimerSelection = "Souhaitez vous supprimer la sélection ?";
inline constexpr const char* MessageSaisirNombre = " Vous devez saisir un nombre.";

// FixerMontant's answer told: 4 and 3 their refusal, 1 and 2 what became
// of the open credit note.
// True when the amount was taken (0, 1, 2).
bool DireResultatMontant(TTablePaiement::TResultatMontant Resultat);

// --- the payments list ---------------------------------------------------------------------

// The amount typed in a row's cell: a row that is no payment and a payment
// on a validated invoice are refused before anything changes; then
// TTablePaiement.FixerMontant and its answer told.
// (True when refused, the message shown.) The store answers FixerMontant's
// result (MontantRefuse for a row without payment), to be told once the
// page shows the new amounts.
bool RefuserMontantLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne);
TTablePaiement::TResultatMontant ModifierMontantLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne,
                                                      int32_t Montant);
// The piece number typed: its digits only, trimmed; an empty result
// changes nothing; else its first 16 characters.
bool ModifierPieceLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const std::string& Texte);
// A new date for a payment row (re-sorted); vouchers and credit notes keep
// theirs.
bool ModifierDateLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, TJour Jour);
// A payment row's payer (vouchers and credit notes keep theirs).
bool ModifierEmetteurLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const THote* Hote);
// A payment's means of payment: a cash means clears its bank statement, a
// bank means gives a payment without statement the current one.
bool ModifierNaturePaiement(TKOVABase& Base, TPaiement& Paiement, const TNaturePaiement* Nature);
// A row's bank or VAT statement: a payment's or a voucher's (credit notes
// take none).
bool ModifierReleveBancaireLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne,
                                 const TReleveBancaire* Releve);
bool ModifierReleveTVALigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const TReleveTVA* Releve);
// Whether the "relevé BQ" cell of the row may be chosen: not a cash
// treasury account, and no voucher unless reimbursed.
bool ReleveBancaireModifiable(const TTableAffPaiement& Table, const TAffPaiement& Ligne);
// Deletes the row's payment or voucher after the refusals and the question
// of the list (credit notes are not deleted from here).
bool SupprimerLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne);

// --- the payment dialog --------------------------------------------------------------------

// What the dialog stores into a payment.
struct TSaisiePaiement {
  int32_t Montant = 0;
  TJour Date = 0;
  std::string NumeroPiece;  // Windows-1252
  const TNaturePaiement* Nature = nullptr;
  const TReleveBancaire* ReleveBancaire = nullptr;  // nullptr: none
  const TReleveTVA* ReleveTVA = nullptr;
};

// The amount first (its refusals told); when refused nothing else is
// stored; else the date, the statements, the piece number and the means of
// payment. A payment recorded on a validated invoice keeps its amount: a
// different one is refused with the list's message and nothing is stored.
bool EnregistrerPaiement(TPaiement& Paiement, const TSaisiePaiement& Saisie);
// A new payment of the sale stored as above and added to it; nothing is
// added when its amount is refused. The open credit note then follows the
// new over-payment. The payment kept, or nullptr.
TPaiement* AjouterNouveauPaiement(TVente& Vente, const TSaisiePaiement& Saisie);
// What the payment would credit with that means at that day: the amount
// less the means' commission (TPaiement.MontantEncaisse).
int32_t MontantNetPaiement(TKOVABase& Base, const TNaturePaiement* Nature, TJour Date, int32_t Montant);

// --- credit notes --------------------------------------------------------------------------

// Over-payment, active (open) credit note, passive (validated) ones, and
// the validated ones of the guest's other sales.
struct TSituationAvoirs {
  int32_t TropPercu = 0;
  int32_t AvoirActif = 0;
  int32_t AvoirsPassifs = 0;
  int32_t NonSoldes = 0;
  bool CreationPossible() const { return int64_t{AvoirActif} + AvoirsPassifs < TropPercu; }
  bool SoldePossible() const { return NonSoldes > 0; }
};
TSituationAvoirs SituationAvoirs(const TVente* Vente);
// The open credit note sized to the over-payment less the validated ones,
// or a new credit note of that amount; False when there is nothing to do.
bool CreerAvoirTropPercu(TVente& Vente);
// Each credit note of the list that is validated and not attached yet (as
// the table holds it now) is attached to the sale's current invoice; the
// others are skipped. The count attached.
int SolderAvoirs(TVente& Vente, const std::vector<TFactureAvoir*>& Avoirs);

// --- deposit -------------------------------------------------------------------------------

enum class TSaisieAcompte : uint8_t { Vide, Enregistre, Invalide };
// A deposit text typed (hundredths of the currency, or of a percent): spaces
// removed, read exactly ("0,29" is 29, "12.5" is 1250, a third decimal cut);
// stored by TVente.FixerMontantAcompte / FixerTauxAcompte. An empty text
// (or the mask's lone comma) passes 0 (which the setters ignore); a text that is no number shows the
// number message and stores nothing.
TSaisieAcompte SaisirAcompte(TVente& Vente, const std::string& Texte, bool Pourcentage);
