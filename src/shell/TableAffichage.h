#pragma once
#include <cstdint>
#include <vector>

// The fifty views of the program and what the display form does with each,
// as plain data: tested without a display. A view's Tag has eight digits:
// the first is the section (1 home, 2 plannings, 3 resources and reference
// lists, 4 accounting and lists of money), the next two the sub-view, the
// following ones a detail shown beside a sub-view. The root's Tag is 0.

// The small state that remembers which sub-view each section shows. It
// survives the screens and the data files opened.
struct TEtatAffichage {
  uint8_t Section = 0;                // 1 home, 2 plannings, 3 resources, 4 accounting
  uint8_t SousVueRessource = 0;       // 0 .. 11
  uint8_t SousVueComptabilite = 0;    // 0 .. 11
  uint8_t SousVueResultat = 0;        // page of the results view
  uint8_t SousVueHote = 1;            // beside the guests: 1 guest form, 2 account, 3 mails
  uint8_t SousVueAutreRessource = 0;  // 0 observations, 1 payment natures, 2 origins, 3 companies
  uint8_t SousVuePlanning = 0;        // 0 general, 1 services, 2 agenda
  uint8_t LienForfait = 0;            // beside a packages list: 0 rates, 1 package links
  uint8_t SousVueHebergement = 1;     // beside the units: 1 rates, 2 tourist taxes, other nothing
};

// Which byte a view stores when it is activated.
enum class TStockage : uint8_t { Aucun, Section, SousVuePlanning, SousVueRessource, SousVueComptabilite };

// How a view picks the child attached under it.
enum class TChoixFils : uint8_t {
  Aucun,
  Fixe,                   // always the same child
  SousVuePlanning,        // 0, 1, 2
  SousVueRessource,       // 0 .. 11
  SousVueHebergement,     // 1, 2
  SousVueHote,            // 2, 3, any other
  LienForfait,            // set or not
  SousVueAutreRessource,  // 0 .. 3
  SousVueComptabilite,    // 0 .. 11
};

struct TDescriptionVue {
  int32_t Tag;
  const char* Nom;      // the view's component name
  const char* Caption;  // UTF-8, empty when the form gives none
  TStockage Stocke;
  uint8_t Valeur;       // the value stored on activation
  bool PanneauBlanc;    // the display panel turns white on activation
  bool AvecEvenements;  // the four events are wired (false: root and the package links)
  bool AvecEcran;       // a screen unit shows it (false: the view activates without creating anything)
  bool AvecRetailler;   // its screen is re-laid out
  int32_t LargeurMin;
  TChoixFils Choix;
  int32_t FilsFixe;  // the child of TChoixFils::Fixe
};

// The fifty views, the root first, in the order of the display form.
const std::vector<TDescriptionVue>& DescriptionsVues();
// nullptr when no view has that Tag.
const TDescriptionVue* DescriptionVue(int32_t Tag);

// The Tag of the child that a view attaches under itself by the remembered
// bytes; 0 when none (a value outside the listed ones attaches nothing).
int32_t TagFilsChoisi(int32_t Tag, const TEtatAffichage& Etat);
// What activating the view stores in the state.
void StockerActivation(int32_t Tag, TEtatAffichage& Etat);

// The help topic of what is on show: by section and remembered sub-views.
int32_t ContexteAide(const TEtatAffichage& Etat);

// The views "&Imprimer..." prints: the general planning and six lists.
bool EstVueImprimable(int32_t Tag);
