#pragma once
// The changes the day pages of the sale editor (occupants, meals,
// supplements, meters) make to a sale. Each goes to the invoice an edit may
// change: the sale's current invoice, or, when that one is validated, the
// copy the sale issues in its place (TVente.FactureModifiable); a validated
// invoice is never changed. A stay, tax line or reading named from the
// current invoice is found again on the copy by its unit and first night.
// Each answers False when the sale could not take the change.
//
// The quantities read back (QuantiteRepasJour, QuantiteSupplementJour) are
// those of the current invoice, 0 without invoice.

#include <cstdint>

#include "LibKOVA/core/Dates.h"

class TFacture;
class TSejour;
class TVente;
class TTableInt;
class TTaxeSejour;

namespace edition {

// The invoice an edit of the sale goes to; nullptr when none can be had.
TFacture* FactureAModifier(TVente& Vente);
// The stay of that invoice that stands for the given stay (itself when it
// is on it); nullptr when the invoice has none.
TSejour* SejourSurFacture(const TFacture& Facture, const TSejour& Sejour);

// One night's count of persons of a kind (0 adults, 1 children, 2 offered).
bool SetNombreJour(TVente& Vente, const TSejour& Sejour, int Genre, int32_t N, TJour Nuit);

// Meals (Id 0 for the offered meal) and supplements of one day.
int32_t QuantiteRepasJour(const TVente& Vente, int32_t IdRepas, TJour Jour);
int32_t QuantiteSupplementJour(const TVente& Vente, int32_t IdSupplement, TJour Jour);
bool AjouterRepasJour(TVente& Vente, int32_t IdRepas, TJour Jour, int32_t Quantite);
bool RetirerRepasJour(TVente& Vente, int32_t IdRepas, TJour Jour, int32_t Quantite);
bool FixerQuantiteRepasJour(TVente& Vente, int32_t IdRepas, TJour Jour, int32_t Quantite);
bool AjouterSupplementJour(TVente& Vente, int32_t IdSupplement, TJour Jour, int32_t Quantite);
bool RetirerSupplementJour(TVente& Vente, int32_t IdSupplement, TJour Jour, int32_t Quantite);
bool FixerQuantiteSupplementJour(TVente& Vente, int32_t IdSupplement, TJour Jour, int32_t Quantite);
// The day's default meals: adults (meal 1), children (meal 2) and offered
// persons (meal 0) present that night over the invoice's stays.
int32_t RepasParDefautJour(const TVente& Vente, int IdRepas, TJour Jour);
// The day's meals 1, 2 and 0 taken off (SupprimerRepasDuJour), then the
// default ones booked (RepasSelonPersonnesJour).
bool SupprimerRepasDuJour(TVente& Vente, TJour Jour);
bool RepasSelonPersonnesJour(TVente& Vente, TJour Jour);
// RepasSelonPersonnesJour on every night of every stay.
bool RepasSelonPersonnesSejours(TVente& Vente);
// Every meal line of the invoice deleted.
bool SupprimerTousRepas(TVente& Vente);

// The persons of the stay's line of that tax on that night, one more or
// one less (the line made when missing, deleted when it falls to 0).
int32_t PersonnesTaxe(const TSejour& Sejour, const TTaxeSejour& Taxe, TJour Nuit);
bool ChangerPersonnesTaxe(TVente& Vente, const TSejour& Sejour, const TTaxeSejour& Taxe, TJour Nuit, int Sens);

// The stay's meter reading at departure (Depart) or at arrival, made when
// missing.
bool FixerReleve(TVente& Vente, const TSejour& Sejour, int32_t IdCompteur, bool Depart, int32_t Valeur);

}  // namespace edition
