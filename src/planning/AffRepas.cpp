/*
 * Builds the meal rows of a sale and rates a day's meals against their defaults. Each Actualiser
 * starts with Preparer, which empties the table and lists the days of Vente, so Vente must be set
 * beforehand. Quantites is filled from that list: its element i belongs to day i of Jours, and
 * both are remade together.
 */
#include "planning/AffRepas.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/Repas.h"
#include "model/Vente.h"
#include "planning/JoursVente.h"

namespace {

int ComparerIdLigne(const TKOVAArticle* A, const TKOVAArticle* B) {
  return A->Id < B->Id ? -1 : (A->Id > B->Id ? 1 : 0);
}

int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int c = ComparerSansCasse(static_cast<const TLigneSupplementRepas*>(A)->Nom,
                                  static_cast<const TLigneSupplementRepas*>(B)->Nom);
  // Meals of the same name are told apart by row Id, which keeps their order fixed.
  return c < 0 ? -1 : (c > 0 ? 1 : ComparerIdLigne(A, B));
}

}  // namespace

TTableLigneSupplementRepas::TTableLigneSupplementRepas(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(false, {ComparerIdLigne});
}

TTableLigneSupplementAutreRepas::TTableLigneSupplementAutreRepas(TComposant* AOwner)
    : TTableLigneSupplementRepas(AOwner) {
  AjouterIndex(true, {ComparerNom});
  // Ligne reads through this index: 0 is the Id order added by the base class, 1 the name order
  // added just above.
  IndexCourant = 1;
}

bool TTableLigneSupplementRepas::Preparer() {
  // Rows and days are emptied before the sale is tested, so that nothing of the previous sale
  // remains without one.
  Vider();
  Jours.Vider();
  if (!Vente) return false;
  ListerJoursRepas(*Vente, Jours);
  return true;
}

TLigneSupplementRepas* TTableLigneSupplementRepas::AjouterLigne(int32_t IdRepas, const std::string& Nom, bool Statut) {
  auto l = std::make_unique<TLigneSupplementRepas>(this);
  l->IdRepas = IdRepas;
  l->Statut = Statut;
  l->Nom = Nom.substr(0, 50);
  l->Quantites.assign(size_t(Jours.Nombre()), 0);
  // The status row keeps its zeros, as no meal is counted for it.
  if (!Statut)
    for (int i = 0; i < Jours.Nombre(); ++i)
      l->Quantites[size_t(i)] = Vente->QuantiteRepasJour(IdRepas, Jours.Element(i));
  return Ajouter(true, std::move(l));
}

void TTableLigneSupplementRepasDefaut::Actualiser() {
  if (!Preparer()) return;
  const TKOVABase* b = Vente->BaseVente();
  for (int32_t Id : {1, 2})
    if (const TRepas* r = b ? b->TableRepas->RepasParId(Id) : nullptr) AjouterLigne(Id, r->Nom, false);
  AjouterLigne(0, CP("Repas offert"), false);
  AjouterLigne(0, "+/-", true);
}

void TTableLigneSupplementAutreRepas::Actualiser() {
  if (!Preparer()) return;
  const TKOVABase* b = Vente->BaseVente();
  if (!b) return;
  for (const TKOVAArticle* a : b->TableRepas->Articles)
    if (a->Id > 2) AjouterLigne(a->Id, static_cast<const TRepas*>(a)->Nom, false);
}

TEtatRepasJour EtatRepasJour(const TVente& Vente, int32_t Jour) {
  const TFacture* f = Vente.Facture();
  if (!f || Vente.JourHorsSejour(Jour)) return TEtatRepasJour::HorsSejour;
  // The day's default meals: adults (meal 1), children (meal 2) and offered
  // persons (meal 0) present that night over the invoice's stays.
  const struct {
    int32_t IdRepas, Defaut;
  } Repas[] = {{1, f->AdultesJour(Jour)}, {2, f->EnfantsJour(Jour)}, {0, f->OffertsJour(Jour)}};
  bool Defaut = true, Vide = true;
  for (const auto& r : Repas) {
    const int32_t q = Vente.QuantiteRepasJour(r.IdRepas, Jour);
    if (q != r.Defaut) Defaut = false;
    if (q != 0) Vide = false;
  }
  // With defaults 2, 1, 0, booking 2, 1, 0 is Complet, 0, 0, 0 is Aucun and 2, 0, 0 is Partiel.
  // When the defaults are all 0 and nothing is booked, both flags hold and Complet wins by being
  // tested first.
  if (Defaut) return TEtatRepasJour::Complet;
  if (Vide) return TEtatRepasJour::Aucun;
  return TEtatRepasJour::Partiel;
}
