#pragma once
// What the settlement page does to a sale, without a display: the changes
// asked from the payments list and the deposit typed. Each action checks
// what the page's messages say, shows them, changes the model and answers
// True when it did. The payment dialog's storing and the credit notes are
// the model's (model/VentePaiement.h).

#include <cstdint>
#include <string>

#include "LibKOVA/core/Dates.h"
#include "model/Paiement.h"
#include "model/VentePaiement.h"

class TAffPaiement;
class THote;
class TReleveBancaire;
class TReleveTVA;
class TTableAffPaiement;
class TVente;

inline constexpr const char* MessageModificationImpossible = "Modification impossible.";
inline constexpr const char* MessagePaiementSurFactureValidee =
    "Suppression impossible. \r\nCet encaissement est mentionné sur une facture validée.";
inline constexpr const char* MessageCoffretSolde = "Suppression impossible. \r\nCe coffret est déjà soldé.";
inline constexpr const char* MessageCoffretSurFactureValidee =
    "Suppression impossible. \r\nCe coffret est mentionné sur une facture validée.";
inline constexpr const char* MessageSupprimerSelection = "Souhaitez vous supprimer la sélection ?";
inline constexpr const char* MessageSaisirNombre = " Vous devez saisir un nombre.";

// --- the payments list ---------------------------------------------------------------------

// The amount typed in a row's cell: a row that is no payment and a payment
// on a validated invoice are refused before the cell's editor opens (True
// when refused, the message shown). The store records the amount through
// EnregistrerPaiement, which decides, and answers what the amount did
// (MontantRefuse for a row without payment), to be told once the page
// shows the new amounts.
bool RefuserMontantLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne);
TTablePaiement::TResultatMontant ModifierMontantLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne,
                                                      int32_t Montant);
// The piece number typed, as FixerNumeroPiece takes it.
bool ModifierPieceLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const std::string& Texte);
// A new date for a payment row (re-sorted); vouchers and credit notes keep
// theirs.
bool ModifierDateLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, TJour Jour);
// A payment row's payer (vouchers and credit notes keep theirs).
bool ModifierEmetteurLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const THote* Hote);
// A row's bank or VAT statement: a payment's or a voucher's (credit notes
// take none).
bool ModifierReleveBancaireLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne,
                                 const TReleveBancaire* Releve);
bool ModifierReleveTVALigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne, const TReleveTVA* Releve);
// Whether the "relevé BQ" cell of the row may be chosen: a payment's or a
// voucher's as the model's rules say (ReleveBancairePaiementModifiable,
// ReleveBancaireCoffretModifiable); a credit note's never.
bool ReleveBancaireModifiable(const TTableAffPaiement& Table, const TAffPaiement& Ligne);
// Deletes the row's payment or voucher after the model's refusals
// (RefusSuppressionPaiement, RefusSuppressionCoffret), told, and the
// question of the list (credit notes are not deleted from here).
bool SupprimerLigne(const TTableAffPaiement& Table, const TAffPaiement& Ligne);

// --- deposit -------------------------------------------------------------------------------

enum class TSaisieAcompte : uint8_t { Vide, Enregistre, Invalide };
// A deposit text typed (hundredths of the currency, or of a percent): spaces
// removed, read exactly ("0,29" is 29, "12.5" is 1250, a third decimal cut);
// stored by TVente.FixerMontantAcompte / FixerTauxAcompte. An empty text
// (or the mask's lone comma) passes 0 (which the setters ignore); a text that is no number shows the
// number message and stores nothing.
TSaisieAcompte SaisirAcompte(TVente& Vente, const std::string& Texte, bool Pourcentage);
