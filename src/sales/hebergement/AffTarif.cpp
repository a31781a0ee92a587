/*
 * Lists the accommodation tariffs of one unit on one day as display rows, with the extra-bed price
 * beside them. SetHebergement and SetJour may come in either order: each refills on a change, and
 * the table stays empty until both a unit and a day are set. Remplir has the tariff table call
 * AjouterLigneAffTarif for the day's tariffs, and the index then sorts the rows so that those with
 * the same number of persons are neighbours.
 */
#include "sales/hebergement/AffTarif.h"

#include <memory>

#include "model/KOVABase.h"
#include "model/Saison.h"
#include "model/TarifCompose.h"

namespace {

const TAffTarif& LigneAffTarif(const TKOVAArticle* A) { return *static_cast<const TAffTarif*>(A); }

int ComparerPersonnesAffTarif(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int32_t a = LigneAffTarif(A).NbPersonnes, b = LigneAffTarif(B).NbPersonnes;
  return a < b ? -1 : a > b ? 1 : 0;
}
// Byte order of the names, case included.
int ComparerSaisonAffTarif(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int c = LigneAffTarif(A).Saison.compare(LigneAffTarif(B).Saison);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

// Carries the table being filled and the tariffs' selection through the untyped Sender pointer of
// the callback.
struct TContexteAffTarif {
  TTableAffTarif* Table;
  const TTableTarifCompose* Tarifs;
};

bool AjouterLigneAffTarif(void* Sender, TKOVAArticle* Article, void*) {
  auto* c = static_cast<TContexteAffTarif*>(Sender);
  const auto* t = static_cast<const TTarifCompose*>(Article);
  auto l = std::make_unique<TAffTarif>(c->Table);
  l->IdTarif = t->Id;
  l->Actif = t->Actif();
  l->NbPersonnes = t->PersonnesNiveau();
  l->Montant = t->Montant();
  if (const TSaison* s = t->Saison()) l->Saison = s->Nom;
  // The row is moved away here, so the code goes on with the returned pointer, which is tested
  // before use. The selection is read with the tariff's Id but set with the row's own Id.
  TAffTarif* garde = c->Table->Ajouter(true, std::move(l));
  if (garde && c->Tarifs->EstSelectionne(t->Id)) c->Table->Selectionner(garde->Id);
  return true;
}

}  // namespace

// --- TAffTarif -------------------------------------------------------------------------------------------

const TTableAffTarif* TAffTarif::TableAff() const { return dynamic_cast<const TTableAffTarif*>(Owner); }

TTarifCompose* TAffTarif::Tarif() const {
  const TTableAffTarif* t = TableAff();
  if (!t || !t->BaseTarifs || !t->BaseTarifs->TableTarifHebergement || IdTarif <= 0) return nullptr;
  return t->BaseTarifs->TableTarifHebergement->ChercherParId(IdTarif);
}

// --- TTableAffTarif --------------------------------------------------------------------------------------

TTableAffTarif::TTableAffTarif() : TTableArticle(nullptr, true) {
  // One index with two keys: persons first, then season. DebutGroupePersonnes depends on this
  // order.
  AjouterIndex(true, {ComparerPersonnesAffTarif, ComparerSaisonAffTarif});
}

void TTableAffTarif::SetHebergement(TKOVABase* ABase, int32_t IdHebergement) {
  // The same unit again does nothing, so after a change to the tariffs themselves Remplir must be
  // called directly.
  if (ABase == BaseTarifs && IdHebergement == Hebergement) return;
  BaseTarifs = ABase;
  Hebergement = IdHebergement;
  Remplir();
}

void TTableAffTarif::SetJour(TJour AJour) {
  if (AJour == Jour) return;
  Jour = AJour;
  Remplir();
}

void TTableAffTarif::Remplir() {
  Vider();
  // Cleared before the checks, so that an early return leaves no price of the previous unit.
  LitSuppActif = 0;
  PrixLitSupp = 0;
  if (Jour <= 0 || Hebergement <= 0 || !BaseTarifs || !BaseTarifs->TableTarifHebergement) return;
  const TTableTarifCompose& Tarifs = *BaseTarifs->TableTarifHebergement;
  TContexteAffTarif c{this, &Tarifs};
  Tarifs.PourChaqueTarifDuJour(Jour, Hebergement, nullptr, AjouterLigneAffTarif, &c);
  LireLitSupp();
}

TTarifCompose* TTableAffTarif::TarifLitSupp() const {
  if (Jour <= 0 || Hebergement <= 0 || !BaseTarifs || !BaseTarifs->TableTarifLitSupp) return nullptr;
  return BaseTarifs->TableTarifLitSupp->TarifDuJour(Jour, Hebergement, 0, 0);
}

void TTableAffTarif::LireLitSupp() {
  // Reads the extra bed without touching the rows, so it can also be called alone to refresh these
  // two values.
  const TTarifCompose* t = TarifLitSupp();
  LitSuppActif = t ? t->Actif() : 0;
  PrixLitSupp = t ? t->Montant() : 0;
}

bool TTableAffTarif::DebutGroupePersonnes(int Position) const {
  const TAffTarif* l = Ligne(Position);
  if (!l) return false;
  const TAffTarif* p = Position > 0 ? Ligne(Position - 1) : nullptr;
  // Rows for 1, 1 and 2 persons give true, false, true.
  return !p || p->NbPersonnes != l->NbPersonnes;
}

std::string TTableAffTarif::TextePersonnes(int32_t N) {
  return std::to_string(N) + (N < 2 ? " personne" : " personnes");
}

std::string TTableAffTarif::TitreTarif(int32_t N) { return "Tarif " + TextePersonnes(N) + " : "; }
