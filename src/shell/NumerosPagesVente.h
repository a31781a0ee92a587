#pragma once

// The pages of the sale editor (see shell/PagesVente.h), by number: what the
// display tables need of them, without the widgets.

// The numbers of the pages, in the order of their buttons.
enum TNumeroPageVente : int {
  PageHebergement = 0,
  PageContact = 1,
  PageOccupation = 2,
  PageRepas = 3,
  PageSupplement = 4,
  PagePrestation = 5,
  PageObservation = 6,
  PageSuivi = 7,
  PageFrais = 8,
  PagePartenaire = 9,
  PageFacturation = 10,
  PageCaisse = 11,
  PageFacture = 12,
  PageComptabilite = 13,
};
inline constexpr int NombrePagesVente = 14;
