/*
 * Turns the sales in alert into list rows: Remplir copies each sale's line into a row, Texte makes
 * the cells from that copy on demand, and the two Id lists lead back to the sales.
 */
#include "shell/AffAlerte.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"

std::string TAffAlerte::Texte(int Colonne) const {
  switch (Colonne) {
    case 0: return Cp1252VersUtf8(Ligne.NomHote);
    case 1: return Ligne.DateReservation ? DateCourte(Ligne.DateReservation) : std::string();
    case 2: return Ligne.DateArrivee ? DateCourte(Ligne.DateArrivee) : std::string();
    case 3: return Cp1252VersUtf8(Ligne.DescriptionSejours);
    default: return std::string();
  }
}

void TTableAffAlerte::Remplir(const std::vector<TLigneAlerte>& Lignes) {
  Vider();
  for (const TLigneAlerte& L : Lignes) {
    auto A = std::make_unique<TAffAlerte>(this);
    A->Ligne = L;
    Ajouter(true, std::move(A));
  }
}

std::vector<int32_t> TTableAffAlerte::VentesSelectionnees() const {
  std::vector<int32_t> Ids;
  // The selection is kept by the row's own Id, not the sale's; walking by position gives the
  // list's order whatever order the rows were selected in.
  for (int p = 0; p < Nombre(); ++p)
    if (const TAffAlerte* A = Ligne(p); A && EstSelectionne(A->Id)) Ids.push_back(A->Ligne.IdVente);
  return Ids;
}

std::vector<int32_t> TTableAffAlerte::Ventes() const {
  std::vector<int32_t> Ids;
  for (int p = 0; p < Nombre(); ++p) Ids.push_back(Ligne(p)->Ligne.IdVente);
  return Ids;
}
