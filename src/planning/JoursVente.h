#pragma once
// The days of the sale editor's day grids and the width of their columns.
//
// Plain C++: tested without a display.

#include <cstdint>
#include <vector>

class TSejour;
class TTableInt;
class TVente;

// The stays of the sale's current invoice, in the invoice's order (none
// without invoice).
std::vector<TSejour*> SejoursVente(const TVente& Vente);

// Every night of the stays of the sale's current invoice, sorted, each once
// (empty without invoice).
void ListerNuitsVente(const TVente& Vente, TTableInt& Jours);
// The nights, plus every day holding a meal (or supplement) day record of
// the current invoice.
void ListerJoursRepas(const TVente& Vente, TTableInt& Jours);
void ListerJoursSupplement(const TVente& Vente, TTableInt& Jours);

// The default width of the day columns of a grid whose parent is Largeur
// wide, with a bevel of Biseau, for NombreJours days and Reserve pixels
// kept for the label columns: max(30, min(200, (Largeur - 2 x Biseau -
// NombreJours - Reserve) div NombreJours)); SansJour when there is no day.
int32_t LargeurColonneJour(int32_t Largeur, int32_t Biseau, int32_t NombreJours, int32_t Reserve, int32_t SansJour);
