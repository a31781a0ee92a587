#include "model/DataBilan.h"

#include <algorithm>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Patience.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/EcritureGeneree.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/TVA.h"
#include "model/Vente.h"

// --- per-account sums -----------------------------------------------------------------------------------

TTableBilanCompte::TTableBilanCompte() : TTableArticle(nullptr, true) {
  AjouterIndex(false, {ComparateurCles(&TBilanCompte::IdCompte, &TBilanCompte::IdExercice)});
}

TBilanCompte* TTableBilanCompte::Chercher(int32_t IdCompte, int32_t IdExercice) const {
  return ChercherParCles(*this, &TBilanCompte::IdCompte, &TBilanCompte::IdExercice, IdCompte, IdExercice);
}

TBilanCompte* TTableBilanCompte::AjouterCompte(int32_t IdCompte, int32_t IdExercice) {
  auto e = std::make_unique<TBilanCompte>(this);
  e->IdCompte = IdCompte;
  e->IdExercice = IdExercice;
  return TTableArticle::Ajouter(true, std::move(e));
}

TBilanCompte* TTableBilanCompte::Entree(const TCompte* Compte, int32_t IdExercice) {
  if (!Compte) return nullptr;
  TBilanCompte* e = Chercher(Compte->Id, IdExercice);
  return e ? e : AjouterCompte(Compte->Id, IdExercice);
}

void TTableBilanCompte::AjouterDebit(const TCompte* Compte, int32_t IdExercice, int32_t Montant) {
  if (TBilanCompte* e = Entree(Compte, IdExercice)) e->Debit = BornerMontant(int64_t{e->Debit} + Montant);
}

void TTableBilanCompte::AjouterCredit(const TCompte* Compte, int32_t IdExercice, int32_t Montant) {
  if (TBilanCompte* e = Entree(Compte, IdExercice)) e->Credit = BornerMontant(int64_t{e->Credit} + Montant);
}

// --- headings' cache -----------------------------------------------------------------------------------

TTableBilanRubrique::TTableBilanRubrique() : TTableArticle(nullptr, true) {
  AjouterIndex(true, {ComparateurCles(&TBilanRubrique::IdRubrique, &TBilanRubrique::IdExercice)});
}

TBilanRubrique* TTableBilanRubrique::Chercher(int32_t IdRubrique, int32_t IdExercice) const {
  return ChercherParCles(*this, &TBilanRubrique::IdRubrique, &TBilanRubrique::IdExercice, IdRubrique, IdExercice);
}

TBilanRubrique* TTableBilanRubrique::Memoriser(int32_t IdRubrique, int32_t IdExercice, int32_t Valeur,
                                               int32_t Amortissement) {
  auto e = std::make_unique<TBilanRubrique>(this);
  e->IdRubrique = IdRubrique;
  e->IdExercice = IdExercice;
  e->Valeur = Valeur;
  e->Amortissement = Amortissement;
  return TTableArticle::Ajouter(true, std::move(e));
}

// --- rows --------------------------------------------------------------------------------------------------

namespace {
TRubriqueBilan* RubriqueDeLigne(const TDataBilan& Ligne, int32_t Id) {
  if (Id == 0) return nullptr;
  const auto* t = dynamic_cast<const TTableDataEtat*>(Ligne.TableProprietaire());
  const TKOVABase* b = t ? t->BaseDesDonnees() : BaseCourante();
  return b ? b->TableRubriqueBilan->ChercherParId(Id) : nullptr;
}

bool CompteDuBilan(const TCompte* Compte) {
  return Compte && (Compte->EstCompteBilan() || Compte->EstCompteSpecial());
}
}  // namespace

TRubriqueBilan* TDataBilan::RubriqueActif() const { return RubriqueDeLigne(*this, IdRubriqueActif); }
TRubriqueBilan* TDataBilan::RubriquePassif() const { return RubriqueDeLigne(*this, IdRubriquePassif); }

// --- the statement -----------------------------------------------------------------------------------------

TTableDataBilan::TTableDataBilan(TKOVABase* Base)
    : TTableDataEtat(Base),
      Comptes(std::make_unique<TTableBilanCompte>()),
      Rubriques(std::make_unique<TTableBilanRubrique>()) {}

void TTableDataBilan::Vider() {
  TTableDataEtat::Vider();
  Comptes->Vider();
  Rubriques->Vider();
}

TDataBilan* TTableDataBilan::PremiereLigneSelectionnee() const {
  for (int i = 0; i < Nombre(); ++i)
    if (TDataBilan* l = LigneTriee(i); l->ActifSelectionne || l->PassifSelectionne) return l;
  return nullptr;
}

void TTableDataBilan::DeselectionnerLignes() {
  for (TKOVAArticle* a : Articles) {
    auto* l = static_cast<TDataBilan*>(a);
    l->ActifSelectionne = 0;
    l->PassifSelectionne = 0;
  }
}

// --- expenses ---

void TTableDataBilan::AjouterDepense(const TDepense& Depense, int32_t Y) {
  // An expense report counts once it is paid back.
  if (Depense.NoteDeFrais && Depense.DateRemboursement <= 0) return;
  AjouterDepenseFournisseur(Depense, Y);
  AjouterDepenseReglement(Depense, Y);
  AjouterDepenseComptes(Depense, Y);
  AjouterDepenseTVA(Depense, Y);
}

void TTableDataBilan::AjouterDepenseFournisseur(const TDepense& Depense, int32_t Y) {
  Comptes->AjouterDebit(Depense.Compte(), Y, Depense.MontantTTC());
}

void TTableDataBilan::AjouterDepenseReglement(const TDepense& Depense, int32_t Y) {
  Comptes->AjouterCredit(Depense.CompteReglement(), Y, Depense.MontantTTC());
}

void TTableDataBilan::AjouterDepenseComptes(const TDepense& Depense, int32_t Y) {
  TTableGroupeCompte groupes(BaseDesDonnees());
  Depense.AjouterAuxGroupesCompte(groupes);
  for (int i = 0; i < groupes.Nombre(); ++i)
    if (const TCompte* c = groupes.Groupe(i)->Compte(); CompteDuBilan(c))
      Comptes->AjouterDebit(c, Y, groupes.Groupe(i)->MontantHT());
}

void TTableDataBilan::AjouterDepenseTVA(const TDepense& Depense, int32_t Y) {
  TTableGroupeTVA groupes(BaseDesDonnees());
  Depense.AjouterAuxGroupesTVA(groupes);
  for (int i = 0; i < groupes.Nombre(); ++i)
    if (const TTVA* t = groupes.Groupe(i)->TVA()) {
      const int32_t v = groupes.Groupe(i)->MontantTVA();
      Comptes->AjouterDebit(t->Compte(), Y, v);
      Comptes->AjouterCredit(t->CompteGeneral(), Y, v);
    }
}

// --- sales ---

void TTableDataBilan::AjouterVente(const TVente& Vente, int32_t Y) {
  AjouterVenteClient(Vente, Y);
  AjouterVentePaiements(Vente, Y);
  AjouterVenteSolde(Vente, Y);
  AjouterVenteComptes(Vente, Y);
  AjouterVenteTVA(Vente, Y);
  AjouterVenteCoffrets(Vente, Y);
  AjouterVentePartenaire(Vente, Y);
}

void TTableDataBilan::AjouterVenteClient(const TVente& Vente, int32_t Y) {
  Comptes->AjouterCredit(Vente.Compte(), Y, Vente.TotalDu());
}

void TTableDataBilan::AjouterVentePaiements(const TVente& Vente, int32_t Y) {
  auto paiements = [&Vente](void* P, TFonctionParcours F) { return Vente.PourChaquePaiement(P, F); };
  for (TPaiement* p : ListeParcourue<TPaiement>(paiements))
    Comptes->AjouterDebit(p->CompteTresorerie(), Y, p->MontantEncaisse());
}

void TTableDataBilan::AjouterVenteSolde(const TVente& Vente, int32_t Y) {
  const TKOVABase* b = BaseDesDonnees();
  if (const int32_t solde = Vente.Solde(); solde > 0 && b)
    Comptes->AjouterDebit(b->TableCompte->CompteFacturesAEtablir(), Y, solde);
}

void TTableDataBilan::AjouterVenteComptes(const TVente& Vente, int32_t Y) {
  // The invoice's kept account groups.
  const TFacture* f = Vente.Facture();
  const TKOVABase* b = BaseDesDonnees();
  if (!f || !b) return;
  for (const TGroupeCompteFacture& g : f->GroupesCompte())
    if (const TCompte* c = g.Compte(*b); CompteDuBilan(c)) Comptes->AjouterCredit(c, Y, g.Montant);
}

void TTableDataBilan::AjouterVenteTVA(const TVente& Vente, int32_t Y) {
  // The invoice's kept VAT groups, the partner's merged into the guest's.
  const TFacture* f = Vente.Facture();
  const TKOVABase* b = BaseDesDonnees();
  if (!f || !b) return;
  for (const TGroupeTVAFacture& g : f->GroupesTVA())
    if (const TTVA* t = g.TVA(*b)) {
      const int32_t v = TVAContenue(g.MontantNet(), t->Taux());
      Comptes->AjouterCredit(t->Compte(), Y, v);
      Comptes->AjouterDebit(t->CompteGeneral(), Y, v);
    }
}

void TTableDataBilan::AjouterVenteCoffrets(const TVente& Vente, int32_t Y) {
  // One document per voucher: a copy carried onto a re-issued invoice
  // takes the reimbursement that the original records.
  for (const TRelationFactureCoffret* c : DocumentsCoffrets(Vente)) {
    Comptes->AjouterCredit(c->ComptePartenaire(), Y, c->CommissionCoffret());
    if (c->Rembourse)
      Comptes->AjouterDebit(c->CompteBanque(), Y, c->ValeurCoffret());
    else
      Comptes->AjouterDebit(c->CompteAttenteReglement(), Y, c->ValeurCoffret());
  }
}

void TTableDataBilan::AjouterVentePartenaire(const TVente& Vente, int32_t Y) {
  const auto* r = static_cast<const TRelationVentePartenaire*>(Vente.RelationPartenaire());
  if (!r) return;
  Comptes->AjouterCredit(r->ComptePartenaire(), Y, Vente.TotalPartPartenaire());
  Comptes->AjouterDebit(r->EstRegle() ? r->CompteBanque() : r->CompteAttenteReglement(), Y,
                        Vente.TotalNetPartenaire());
}

// --- movements ---

void TTableDataBilan::AjouterMouvement(const TMouvementCompte& Mouvement, int32_t Y) {
  // A side whose account is gone is left out.
  Comptes->AjouterCredit(Mouvement.CompteCredit(), Y, Mouvement.Montant);
  Comptes->AjouterDebit(Mouvement.CompteDebit(), Y, Mouvement.Montant);
}

// --- headings ---

void TTableDataBilan::CumulerLien(const TRelationCompteBilan& Lien, int32_t Y, int64_t& Valeur,
                                  int64_t& Amortissement) const {
  const TKOVABase* b = BaseDesDonnees();
  if (!b) return;
  const bool passif = Lien.CoteRubrique() == 1;
  // A link whose account is gone brings no balance; its depreciation is
  // the link's own and still counts.
  for (const TCompte* c : CompteEtSousComptes(*b->TableCompte, Lien.Compte()))
    if (const TBilanCompte* e = Comptes->Chercher(c->Id, Y))
      Valeur += passif ? int64_t{e->Credit} - e->Debit : int64_t{e->Debit} - e->Credit;
  Amortissement += Lien.Amortissement(Y);
}

TMontantRubrique TTableDataBilan::MontantRubrique(const TRubriqueBilan& Rubrique, int32_t Y) {
  TKOVABase* b = BaseDesDonnees();
  if (!b) return {};
  auto chercher = [this](int32_t IdRubrique, int32_t IdExercice, TMontantRubrique& M) {
    const TBilanRubrique* e = Rubriques->Chercher(IdRubrique, IdExercice);
    if (e) M = {e->Valeur, e->Amortissement};
    return e != nullptr;
  };
  auto memoriser = [this](int32_t IdRubrique, int32_t IdExercice, const TMontantRubrique& M) {
    Rubriques->Memoriser(IdRubrique, IdExercice, M.Valeur, M.Amortissement);
  };
  auto liee = [this, b](const TRubrique& R, int32_t IdExercice) {
    std::vector<TKOVAArticle*> liens;
    b->TableRelationCompteBilan->ParcourirRubrique(R.Id, &liens, AjouterArticleListe, nullptr);
    int64_t valeur = 0, amortissement = 0;
    for (TKOVAArticle* l : liens)
      CumulerLien(*static_cast<TRelationCompteBilan*>(l), IdExercice, valeur, amortissement);
    return TMontantRubrique{BornerMontant(valeur), BornerMontant(amortissement)};
  };
  return MontantSelonRubriques(*b->TableRubriqueBilan, Rubrique, Y, chercher, memoriser, liee);
}

void TTableDataBilan::Calculer() {
  Vider();
  TKOVABase* b = BaseDesDonnees();
  const TExercice* n = Exercice();
  if (!b || !n) return;
  const TExercice* p = ExercicePrecedent();
  const TTableRubriqueBilan& rubriques = *b->TableRubriqueBilan;
  const int c0 = rubriques.NombreRubriques(0), c1 = rubriques.NombreRubriques(1);
  TPatienceGuard patience("Traitement en cours", MaximumPatience(*b, *n, p, c0 + c1));
  Rassembler(n->Id);
  if (p) Rassembler(p->Id);
  for (int i = 0; i < std::max(c0, c1); ++i) {
    auto* actif = static_cast<TRubriqueBilan*>(rubriques.RubriqueDuCote(i, 0));
    auto* passif = static_cast<TRubriqueBilan*>(rubriques.RubriqueDuCote(i, 1));
    if (!actif && !passif) continue;
    auto l = std::make_unique<TDataBilan>(this);
    if (actif) {
      AvancerPatience();
      const TMontantRubrique a = MontantRubrique(*actif, n->Id);
      const TMontantRubrique ap = p ? MontantRubrique(*actif, p->Id) : TMontantRubrique{};
      l->LibelleActif = LibelleAvecMarge(*actif);
      l->IdRubriqueActif = actif->Id;
      l->AvecMontantActif = (actif->LieeAuxComptes || actif->TotalPartiel || actif->TotalGeneral) ? 1 : 0;
      if (l->AvecMontantActif) {
        // The net is rounded once, from the exact difference.
        l->BrutActif = TexteUnites(a.Valeur);
        l->AmortissementActif = TexteUnites(a.Amortissement);
        l->NetActif = TexteUnites(int64_t{a.Valeur} - a.Amortissement);
        l->NetActifPrecedent = TexteUnites(int64_t{ap.Valeur} - ap.Amortissement);
      }
      l->GrasActif = actif->Gras;
      l->MargeActif = actif->Marge;
      l->ActifSelectionne = rubriques.EstSelectionne(actif->Id) ? 1 : 0;
    }
    if (passif) {
      AvancerPatience();
      const TMontantRubrique a = MontantRubrique(*passif, n->Id);
      const TMontantRubrique ap = p ? MontantRubrique(*passif, p->Id) : TMontantRubrique{};
      l->LibellePassif = LibelleAvecMarge(*passif);
      l->IdRubriquePassif = passif->Id;
      l->AvecMontantPassif = (passif->LieeAuxComptes || passif->TotalPartiel || passif->TotalGeneral) ? 1 : 0;
      if (l->AvecMontantPassif) {
        l->MontantPassif = TexteUnites(a.Valeur);
        l->MontantPassifPrecedent = TexteUnites(ap.Valeur);
      }
      l->GrasPassif = passif->Gras;
      l->MargePassif = passif->Marge;
      l->PassifSelectionne = rubriques.EstSelectionne(passif->Id) ? 1 : 0;
    }
    TTableArticle::Ajouter(true, std::move(l));
  }
}
