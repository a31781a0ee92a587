#pragma once
// What the "Facturation" page does to a sale, without a display: each
// action checks the row as the page's messages say, then changes the model
// and answers True when it did.
//
// A SEALED INVOICE NEVER CHANGES
// Every action acts on the invoice the sale may change: its current
// invoice, or, when that one is validated, the new invoice that re-issues
// it (TVente.FactureModifiable); there it finds the counterpart of the
// row's stay (same unit, same first night), package relation (that stay,
// same package) or line (same item). When the sale cannot be changed the
// action does nothing.

#include <cstdint>
#include <functional>

#include "model/Vente.h"
#include "sales/facturation/AffFacturation.h"

class TFacture;

// Where a discount or a gift-box part was asked: in the grid's cell or
// through the page's button (the refusals differ).
enum class TOrigineSaisie : uint8_t { Cellule, Bouton };

inline constexpr const char* MessagePasDeRemise = "Pas de remise possible.";
inline constexpr const char* MessageCoffretGenre =
    "Affectation impossible.\r\nCe type de prestation n'accepte pas les coffrets-cadeaux.";
inline constexpr const char* MessageNonFacturee = "Modification impossible. Cette prestation n'est pas facturée.";
inline constexpr const char* MessageNonFactureeForfait = "Modification impossible. Cette prestation n'est pas facturée";
inline constexpr const char* MessageSansPartenaire = "Modification impossible. Aucun partenaire affecté à la facture.";
inline constexpr const char* MessagePartenaireGenre = "Pas de partenariat possible sur ce type de prestation.";
inline constexpr const char* MessagePartenaireValide =
    "Modification impossible.\r\nLa facture du partenaire est validée.";

// The invoice an action changes: the current invoice when it is not
// validated, else its re-issued copy; nullptr when none may change.
TFacture* FactureAModifier(TVente& Vente);

// The "facturée" cell: the row's thing billed or not (meter readings and
// extra supplements do nothing; a tax row only for a flat-rate tax).
bool BasculerFacturation(TVente& Vente, const TAffFacturation& Ligne);

// A fixed discount or a rate: refused on a row that takes none (the
// message of its origin); else the sale's operation on the row's thing,
// which refuses a locked sale, a negative value and one above its limit
// (the gross less the partner share, 100,00 % for a rate: 10000).
bool FixerMontantRemise(TVente& Vente, const TAffFacturation& Ligne, int32_t Montant, TOrigineSaisie Origine);
bool FixerTauxRemise(TVente& Vente, const TAffFacturation& Ligne, int32_t Taux, TOrigineSaisie Origine);
// What the discount dialog answered: an amount below 1 means the rate.
bool AppliquerRemiseSaisie(TVente& Vente, const TAffFacturation& Ligne, int32_t Taux, int32_t Montant);
// The refusal of the discount button before its dialog opens (True when
// refused, the message shown).
bool RefuserRemise(const TAffFacturation& Ligne, TOrigineSaisie Origine);

// The gift-box part of a row: refused for the kinds without gift box and
// on a sale without voucher (the message of its origin); else the sale's
// operation on the row's thing, which refuses a part above its limit.
bool RefuserCoffret(const TVente& Vente, const TAffFacturation& Ligne, TOrigineSaisie Origine);
bool FixerMontantRegle(TVente& Vente, const TAffFacturation& Ligne, int32_t Montant, TOrigineSaisie Origine);

// The partner rate of a row. Demander(active, rate) is the partner discount
// dialog, asked only when the row has a rate already (False: cancelled).
// Without rate the partner product's rate of the row's kind applies (its
// default rate when it keeps none for the kind).
using TDemandeRemisePartenaire = std::function<bool(bool& Actif, int32_t& Taux)>;
bool ModifierPartenaire(TVente& Vente, const TAffFacturation& Ligne, const TDemandeRemisePartenaire& Demander);

// The quantity arrows: whether one is active, and its step.
bool FlecheQuantiteActive(const TVente& Vente, const TAffFacturation& Ligne, bool Haut, bool ModeSimplifie);
bool ChangerQuantite(TVente& Vente, const TAffFacturation& Ligne, bool Haut, bool ModeSimplifie);

// Packages of a row. ChoisirForfaitSejour(unit id, Id) / ChoisirForfaitPrestation
// (service id, Id) are the pickers (False: cancelled; Id 0: none chosen).
using TChoixForfait = std::function<bool(int32_t IdRessource, int32_t& IdForfait)>;
bool AjouterForfait(TVente& Vente, const TAffFacturation& Ligne, const TChoixForfait& ChoisirForfaitSejour,
                    const TChoixForfait& ChoisirForfaitPrestation);
bool ChangerForfait(TVente& Vente, const TAffFacturation& Ligne, const TChoixForfait& ChoisirForfaitSejour,
                    const TChoixForfait& ChoisirForfaitPrestation);
bool EnleverForfait(TVente& Vente, const TAffFacturation& Ligne);

// Extra supplements: the row's one leaves the invoice (deleted when no
// invoice bills it any more); replaced by another one.
bool SupprimerSupplementEx(TVente& Vente, const TAffFacturation& Ligne);
bool RemplacerSupplementEx(TVente& Vente, int32_t IdAncien, int32_t IdNouveau);
