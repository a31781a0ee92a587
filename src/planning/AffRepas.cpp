#include "planning/AffRepas.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/Repas.h"
#include "model/Vente.h"
#include "planning/EditionVente.h"
#include "planning/JoursVente.h"

namespace {

int ComparerIdLigne(const TKOVAArticle* A, const TKOVAArticle* B) {
  return A->Id < B->Id ? -1 : (A->Id > B->Id ? 1 : 0);
}

int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int c = ComparerSansCasse(static_cast<const TLigneSupplementRepas*>(A)->Nom,
                                  static_cast<const TLigneSupplementRepas*>(B)->Nom);
  return c < 0 ? -1 : (c > 0 ? 1 : ComparerIdLigne(A, B));
}

}  // namespace

TTableLigneSupplementRepas::TTableLigneSupplementRepas(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(false, {ComparerIdLigne});
}

TTableLigneSupplementAutreRepas::TTableLigneSupplementAutreRepas(TComposant* AOwner)
    : TTableLigneSupplementRepas(AOwner) {
  AjouterIndex(true, {ComparerNom});
  IndexCourant = 1;
}

bool TTableLigneSupplementRepas::Preparer() {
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
  if (!Statut)
    for (int i = 0; i < Jours.Nombre(); ++i)
      l->Quantites[size_t(i)] = edition::QuantiteRepasJour(*Vente, IdRepas, Jours.Element(i));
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
  if (!f || f->JourHorsSejours(Jour)) return TEtatRepasJour::HorsSejour;
  bool Defaut = true, Vide = true;
  for (int32_t Id : {1, 2, 0}) {
    const int32_t q = edition::QuantiteRepasJour(Vente, Id, Jour);
    if (q != edition::RepasParDefautJour(Vente, Id, Jour)) Defaut = false;
    if (q != 0) Vide = false;
  }
  if (Defaut) return TEtatRepasJour::Complet;
  if (Vide) return TEtatRepasJour::Aucun;
  return TEtatRepasJour::Partiel;
}
