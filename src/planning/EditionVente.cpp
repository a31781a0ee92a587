#include "planning/EditionVente.h"

#include <algorithm>

#include "LibKOVA/core/TableInt.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/OccupationSejour.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"

namespace edition {

namespace {

TTableRelationFactureRessource* Lignes(const TVente& Vente, bool Repas) {
  TKOVABase* b = Vente.BaseVente();
  if (!b) return nullptr;
  if (Repas) return b->TableRelationFactureRepas.get();
  return b->TableRelationFactureSupplement.get();
}

int32_t Quantite(const TVente& Vente, bool Repas, int32_t IdArticle, TJour Jour) {
  const TFacture* f = Vente.Facture();
  TTableRelationFactureRessource* t = Lignes(Vente, Repas);
  return f && t ? t->LigneQuantiteJour(f->Id, IdArticle, Jour) : 0;
}

// The line table and the invoice an edit goes to, both or neither.
bool Cible(TVente& Vente, bool Repas, TTableRelationFactureRessource*& Table, TFacture*& Facture) {
  Table = Lignes(Vente, Repas);
  Facture = Table ? FactureAModifier(Vente) : nullptr;
  return Facture != nullptr;
}

constexpr int32_t IdRepasDefaut[3] = {1, 2, 0};

}  // namespace

TFacture* FactureAModifier(TVente& Vente) {
  TFacture* f = Vente.Facture();
  if (f && f->NonValidee()) return f;
  return Vente.FactureModifiable();
}

TSejour* SejourSurFacture(const TFacture& Facture, const TSejour& Sejour) {
  if (Sejour.IdFacture == Facture.Id) return const_cast<TSejour*>(&Sejour);
  return Facture.SejourDe(Sejour.IdHebergement, Sejour.PremiereNuit);
}

bool SetNombreJour(TVente& Vente, const TSejour& Sejour, int Genre, int32_t N, TJour Nuit) {
  TKOVABase* b = Vente.BaseVente();
  TFacture* f = b ? FactureAModifier(Vente) : nullptr;
  TSejour* s = f ? SejourSurFacture(*f, Sejour) : nullptr;
  if (!s || N < 0 || Nuit < s->PremiereNuit || Nuit > s->DerniereNuit) return false;
  b->TableSejour->SetNombreJour(s, Genre, N, Nuit);
  return true;
}

int32_t QuantiteRepasJour(const TVente& Vente, int32_t IdRepas, TJour Jour) {
  return Quantite(Vente, true, IdRepas, Jour);
}

int32_t QuantiteSupplementJour(const TVente& Vente, int32_t IdSupplement, TJour Jour) {
  return Quantite(Vente, false, IdSupplement, Jour);
}

namespace {

bool Ajouter(TVente& Vente, bool Repas, int32_t Id, TJour Jour, int32_t Q) {
  TTableRelationFactureRessource* t;
  TFacture* f;
  if (Q < 1 || !Cible(Vente, Repas, t, f)) return false;
  return t->AjouterQuantiteLigne(f->Id, Id, Jour, Q) != nullptr;
}

bool Retirer(TVente& Vente, bool Repas, int32_t Id, TJour Jour, int32_t Q) {
  TTableRelationFactureRessource* t;
  TFacture* f;
  if (Q < 1 || !Cible(Vente, Repas, t, f)) return false;
  return t->RetirerQuantiteLigne(f->Id, Id, Jour, Q);
}

bool Fixer(TVente& Vente, bool Repas, int32_t Id, TJour Jour, int32_t Q) {
  TTableRelationFactureRessource* t;
  TFacture* f;
  if (Q < 0 || !Cible(Vente, Repas, t, f)) return false;
  if (Q == 0) {
    t->SupprimerJourLigne(f->Id, Id, Jour);
    return true;
  }
  return t->FixerQuantiteLigne(f->Id, Id, Jour, Q) != nullptr;
}

}  // namespace

bool AjouterRepasJour(TVente& V, int32_t Id, TJour J, int32_t Q) { return Ajouter(V, true, Id, J, Q); }
bool RetirerRepasJour(TVente& V, int32_t Id, TJour J, int32_t Q) { return Retirer(V, true, Id, J, Q); }
bool FixerQuantiteRepasJour(TVente& V, int32_t Id, TJour J, int32_t Q) { return Fixer(V, true, Id, J, Q); }
bool AjouterSupplementJour(TVente& V, int32_t Id, TJour J, int32_t Q) { return Ajouter(V, false, Id, J, Q); }
bool RetirerSupplementJour(TVente& V, int32_t Id, TJour J, int32_t Q) { return Retirer(V, false, Id, J, Q); }
bool FixerQuantiteSupplementJour(TVente& V, int32_t Id, TJour J, int32_t Q) { return Fixer(V, false, Id, J, Q); }

int32_t RepasParDefautJour(const TVente& Vente, int IdRepas, TJour Jour) {
  const TFacture* f = Vente.Facture();
  if (!f) return 0;
  if (IdRepas == 1) return f->AdultesJour(Jour);
  if (IdRepas == 2) return f->EnfantsJour(Jour);
  if (IdRepas == 0) return f->OffertsJour(Jour);
  return 0;
}

bool SupprimerRepasDuJour(TVente& Vente, TJour Jour) {
  TTableRelationFactureRessource* t;
  TFacture* f;
  if (!Cible(Vente, true, t, f)) return false;
  for (int32_t Id : IdRepasDefaut) t->SupprimerJourLigne(f->Id, Id, Jour);
  return true;
}

bool RepasSelonPersonnesJour(TVente& Vente, TJour Jour) {
  if (!SupprimerRepasDuJour(Vente, Jour)) return false;
  TTableRelationFactureRessource* t;
  TFacture* f;
  if (!Cible(Vente, true, t, f)) return false;
  const int32_t Nombres[3] = {f->AdultesJour(Jour), f->EnfantsJour(Jour), f->OffertsJour(Jour)};
  for (int i = 0; i < 3; ++i)
    if (Nombres[i] > 0) t->AjouterQuantiteLigne(f->Id, IdRepasDefaut[i], Jour, Nombres[i]);
  return true;
}

bool RepasSelonPersonnesSejours(TVente& Vente) {
  TFacture* f = FactureAModifier(Vente);
  if (!f) return false;
  TTableInt Nuits(false, ComparerEntiers);
  f->ListerNuits(Nuits);
  for (int i = 0; i < Nuits.Nombre(); ++i) RepasSelonPersonnesJour(Vente, Nuits.Element(i));
  return true;
}

bool SupprimerTousRepas(TVente& Vente) {
  TTableRelationFactureRessource* t;
  TFacture* f;
  if (!Cible(Vente, true, t, f)) return false;
  t->SupprimerLignesFacture(f->Id);
  return true;
}

int32_t PersonnesTaxe(const TSejour& Sejour, const TTaxeSejour& Taxe, TJour Nuit) {
  const TTableTaxeSejour* tt = Taxe.Table();
  const TTableSupplementTaxe* l = tt ? tt->TableLignes() : nullptr;
  return l ? l->PersonnesLigne(Sejour.Id, Taxe.Id, Nuit) : 0;
}

bool ChangerPersonnesTaxe(TVente& Vente, const TSejour& Sejour, const TTaxeSejour& Taxe, TJour Nuit, int Sens) {
  const TTableTaxeSejour* tt = Taxe.Table();
  TTableSupplementTaxe* l = tt ? tt->TableLignes() : nullptr;
  TFacture* f = l ? FactureAModifier(Vente) : nullptr;
  TSejour* s = f ? SejourSurFacture(*f, Sejour) : nullptr;
  if (!s || Nuit < s->PremiereNuit || Nuit > s->DerniereNuit) return false;
  if (Sens > 0) return l->AjouterPersonnes(s->Id, Taxe.Id, 1, Nuit) != nullptr;
  if (l->PersonnesLigne(s->Id, Taxe.Id, Nuit) < 1) return false;
  l->RetirerPersonnes(s->Id, Taxe.Id, 1, Nuit);
  return true;
}

bool FixerReleve(TVente& Vente, const TSejour& Sejour, int32_t IdCompteur, bool Depart, int32_t Valeur) {
  TKOVABase* b = Vente.BaseVente();
  TFacture* f = b ? FactureAModifier(Vente) : nullptr;
  TSejour* s = f ? SejourSurFacture(*f, Sejour) : nullptr;
  if (!s || Valeur < 0) return false;
  TTableSupplementCompteur* t = b->TableSupplementCompteur.get();
  const TSupplementCompteur* r = t->ChercherReleve(s->Id, IdCompteur);
  const int32_t Fin = Depart ? Valeur : (r ? r->ReleveFin : 0);
  const int32_t Debut = Depart ? (r ? r->ReleveDebut : 0) : Valeur;
  return t->FixerReleves(s->Id, IdCompteur, Fin, Debut) != nullptr;
}

}  // namespace edition
