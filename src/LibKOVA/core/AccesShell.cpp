/*
 * Keeps one unowned global pointer to the main window; installing another replaces it without
 * deleting the first.
 */
#include "LibKOVA/core/AccesShell.h"

namespace {
TAccesFicheMere* gFicheMere = nullptr;
}

void InstallerFicheMere(TAccesFicheMere* F) { gFicheMere = F; }
TAccesFicheMere* FicheMere() { return gFicheMere; }
TKOVABase* BaseCourante() { return gFicheMere ? gFicheMere->GetBaseCourante() : nullptr; }
