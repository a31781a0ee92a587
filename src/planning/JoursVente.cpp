/*
 * Builds the day lists behind a sale's day grids and works out how wide their columns are. Nights
 * come from the stays of the invoice, and the meal or supplement days are merged into the same
 * table by a walk over the base's day records. The walks hand their destination to a callback as
 * an untyped pointer, so each callback must be paired with the container it casts to.
 */
#include "planning/JoursVente.h"

#include <algorithm>

#include "LibKOVA/core/TableInt.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"

namespace {

bool NoterJour(void*, TKOVAArticle* Article, void* Param) {
  const auto* r = dynamic_cast<const TSupplementRessource*>(Article);
  if (r) static_cast<TTableInt*>(Param)->Ajouter(r->Jour());
  return false;
}

void ListerJoursLignes(const TVente& Vente, bool Repas, TTableInt& Jours) {
  // This call must stay first: it empties Jours, and would drop any record days added before it.
  ListerNuitsVente(Vente, Jours);
  const TFacture* f = Vente.Facture();
  const TKOVABase* b = Vente.BaseVente();
  if (!f || !b) return;
  const TTableRelationFactureRessource* t =
      Repas ? static_cast<const TTableRelationFactureRessource*>(b->TableRelationFactureRepas.get())
            : static_cast<const TTableRelationFactureRessource*>(b->TableRelationFactureSupplement.get());
  if (t) t->PourChaqueJourFacture(f->Id, &Jours, NoterJour);
}

bool NoterSejour(void*, TKOVAArticle* Article, void* Param) {
  static_cast<std::vector<TSejour*>*>(Param)->push_back(static_cast<TSejour*>(Article));
  return false;
}

}  // namespace

std::vector<TSejour*> SejoursVente(const TVente& Vente) {
  std::vector<TSejour*> Sejours;
  if (const TFacture* f = Vente.Facture()) f->PourChaqueSejour(&Sejours, NoterSejour);
  return Sejours;
}

void ListerNuitsVente(const TVente& Vente, TTableInt& Jours) {
  Jours.Vider();
  TTableInt Nuits(true, nullptr);
  if (const TFacture* f = Vente.Facture()) f->ListerNuits(Nuits);
  for (int i = 0; i < Nuits.Nombre(); ++i) Jours.Ajouter(Nuits.Element(i));
}

void ListerJoursRepas(const TVente& Vente, TTableInt& Jours) { ListerJoursLignes(Vente, true, Jours); }

void ListerJoursSupplement(const TVente& Vente, TTableInt& Jours) { ListerJoursLignes(Vente, false, Jours); }

int32_t LargeurColonneJour(int32_t Largeur, int32_t Biseau, int32_t NombreJours, int32_t Reserve, int32_t SansJour) {
  if (NombreJours <= 0) return SansJour;
  const int64_t Reste = int64_t(Largeur) - 2 * int64_t(Biseau) - NombreJours - Reserve;
  // div truncates toward zero.
  const int64_t L = Reste / NombreJours;
  // Example: 1000 wide, bevel 2, reserve 100. For 7 days, 889 / 7 gives 127; for 31 days, 865 / 31
  // gives 27, raised to 30, so the columns can then exceed the parent's width.
  return static_cast<int32_t>(std::max<int64_t>(30, std::min<int64_t>(200, L)));
}
