#include "model/livres/DataResultat.h"

#include <algorithm>
#include <unordered_map>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Patience.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "model/livres/EcritureGeneree.h"
#include "model/livres/PostesExercice.h"

// --- per-account totals -----------------------------------------------------------------------------------

TCompte* TResultatCompte::Compte() const {
  const auto* t = dynamic_cast<const TTableResultatCompte*>(TableProprietaire());
  const TKOVABase* b = t ? t->BaseDesComptes() : BaseCourante();
  return b ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

TTableResultatCompte::TTableResultatCompte(TKOVABase* Base) : TTableArticle(nullptr, true), BaseComptes(Base) {
  AjouterIndex(true, {ComparateurCles(&TResultatCompte::IdCompte, &TResultatCompte::IdExercice)});
}

TKOVABase* TTableResultatCompte::BaseDesComptes() const { return BaseComptes ? BaseComptes : BaseCourante(); }

TResultatCompte* TTableResultatCompte::Chercher(int32_t IdCompte, int32_t IdExercice) const {
  return ChercherParCles(*this, &TResultatCompte::IdCompte, &TResultatCompte::IdExercice, IdCompte, IdExercice);
}

TResultatCompte* TTableResultatCompte::AjouterCompte(int32_t IdCompte, int32_t IdExercice) {
  auto e = std::make_unique<TResultatCompte>(this);
  e->IdCompte = IdCompte;
  e->IdExercice = IdExercice;
  return TTableArticle::Ajouter(true, std::move(e));
}

void TTableResultatCompte::AjouterMontant(int32_t IdCompte, int32_t IdExercice, int32_t Montant) {
  TResultatCompte* e = Chercher(IdCompte, IdExercice);
  if (!e) e = AjouterCompte(IdCompte, IdExercice);
  if (e) e->Total = BornerMontant(int64_t{e->Total} + Montant);
}

// --- headings' cache -----------------------------------------------------------------------------------

TTableResultatRubrique::TTableResultatRubrique() : TTableArticle(nullptr, true) {
  AjouterIndex(true, {ComparateurCles(&TResultatRubrique::IdRubrique, &TResultatRubrique::IdExercice)});
}

TResultatRubrique* TTableResultatRubrique::Chercher(int32_t IdRubrique, int32_t IdExercice) const {
  return ChercherParCles(*this, &TResultatRubrique::IdRubrique, &TResultatRubrique::IdExercice, IdRubrique,
                         IdExercice);
}

TResultatRubrique* TTableResultatRubrique::Memoriser(int32_t IdRubrique, int32_t IdExercice, int32_t Montant) {
  auto e = std::make_unique<TResultatRubrique>(this);
  e->IdRubrique = IdRubrique;
  e->IdExercice = IdExercice;
  e->Montant = Montant;
  return TTableArticle::Ajouter(true, std::move(e));
}

// --- rows --------------------------------------------------------------------------------------------------

namespace {
TRubriqueResultat* RubriqueDeLigne(const TDataResultat& Ligne, int32_t Id) {
  if (Id == 0) return nullptr;
  const auto* t = dynamic_cast<const TTableDataEtat*>(Ligne.TableProprietaire());
  const TKOVABase* b = t ? t->BaseDesDonnees() : BaseCourante();
  return b ? b->TableRubriqueResultat->ChercherParId(Id) : nullptr;
}
}  // namespace

TRubriqueResultat* TDataResultat::RubriqueCharge() const { return RubriqueDeLigne(*this, IdRubriqueCharge); }
TRubriqueResultat* TDataResultat::RubriqueProduit() const { return RubriqueDeLigne(*this, IdRubriqueProduit); }

// --- the statement -----------------------------------------------------------------------------------------

TTableDataResultat::TTableDataResultat(TKOVABase* Base)
    : TTableDataEtat(Base),
      Comptes(std::make_unique<TTableResultatCompte>(Base)),
      Rubriques(std::make_unique<TTableResultatRubrique>()) {}

void TTableDataResultat::Vider() {
  TTableDataEtat::Vider();
  Comptes->Vider();
  Rubriques->Vider();
  FIdResultat[0] = FIdResultat[1] = 0;
  FResultat[0] = FResultat[1] = 0;
}

TDataResultat* TTableDataResultat::PremiereLigneSelectionnee() const {
  for (int i = 0; i < Nombre(); ++i)
    if (TDataResultat* l = LigneTriee(i); l->ChargeSelectionnee || l->ProduitSelectionne) return l;
  return nullptr;
}

void TTableDataResultat::DeselectionnerLignes() {
  for (TKOVAArticle* a : Articles) {
    auto* l = static_cast<TDataResultat*>(a);
    l->ChargeSelectionnee = 0;
    l->ProduitSelectionne = 0;
  }
}

void TTableDataResultat::Rassembler(const TExercice& E, int Rang) {
  TKOVABase& b = *BaseDesDonnees();
  // Each charge and product account's amount, summed apart and then
  // appended once, and the year's result, as the balance sheet counts it.
  std::unordered_map<int32_t, int64_t> montants;
  int64_t resultat = 0;
  ParcourirPostesExercice(b, &E, [&](const TPosteExercice& P) {
    if (P.EnCloture()) return;
    const TCompte* c = P.Compte;
    if (c && !c->EstCompteCharge() && !c->EstCompteProduit()) return;
    const int64_t net = P.Credit() - P.Debit();
    resultat += net;
    if (c) montants[c->Id] += c->EstCompteProduit() ? net : -net;
  });
  Comptes->DebutChargement();
  for (const auto& [id, montant] : montants)
    if (TResultatCompte* e = Comptes->AjouterCompte(id, E.Id)) e->Total = BornerMontant(montant);
  Comptes->FinChargement();
  if (const TCompte* c = b.TableCompte->ChercherParNumero(resultat >= 0 ? "120" : "129"); c && resultat != 0)
    Comptes->AjouterMontant(c->Id, E.Id, BornerMontant(resultat >= 0 ? resultat : -resultat));
  FIdResultat[Rang] = E.Id;
  FResultat[Rang] = BornerMontant(resultat);
}

int32_t TTableDataResultat::Resultat(int32_t Y) const {
  for (int i = 0; i < 2; ++i)
    if (Y != 0 && FIdResultat[i] == Y) return FResultat[i];
  return 0;
}

int64_t TTableDataResultat::CumulerLien(const TRelationCompteRubrique& Lien, int32_t Y) const {
  const TKOVABase* b = BaseDesDonnees();
  if (!b) return 0;
  int64_t somme = 0;
  // A link whose account is gone brings nothing.
  for (const TCompte* c : CompteEtSousComptes(*b->TableCompte, Lien.Compte()))
    if (const TResultatCompte* e = Comptes->Chercher(c->Id, Y)) somme += e->Montant();
  return somme;
}

int32_t TTableDataResultat::MontantRubrique(const TRubriqueResultat& Rubrique, int32_t Y) {
  TKOVABase* b = BaseDesDonnees();
  if (!b) return 0;
  auto chercher = [this](int32_t IdRubrique, int32_t IdExercice, TMontantRubrique& M) {
    const TResultatRubrique* e = Rubriques->Chercher(IdRubrique, IdExercice);
    if (e) M = {e->Montant, 0};
    return e != nullptr;
  };
  auto memoriser = [this](int32_t IdRubrique, int32_t IdExercice, const TMontantRubrique& M) {
    Rubriques->Memoriser(IdRubrique, IdExercice, M.Valeur);
  };
  auto liee = [this, b](const TRubrique& R, int32_t IdExercice) {
    std::vector<TKOVAArticle*> liens;
    b->TableRelationCompteResultat->ParcourirRubrique(R.Id, &liens, AjouterArticleListe, nullptr);
    int64_t somme = 0;
    for (TKOVAArticle* l : liens) somme += CumulerLien(*static_cast<TRelationCompteRubrique*>(l), IdExercice);
    return TMontantRubrique{BornerMontant(somme), 0};
  };
  return MontantSelonRubriques(*b->TableRubriqueResultat, Rubrique, Y, chercher, memoriser, liee).Valeur;
}

void TTableDataResultat::Calculer() {
  Vider();
  TKOVABase* b = BaseDesDonnees();
  const TExercice* n = Exercice();
  if (!b || !n) return;
  const TExercice* p = ExercicePrecedent();
  const TTableRubriqueResultat& rubriques = *b->TableRubriqueResultat;
  const int c0 = rubriques.NombreRubriques(0), c1 = rubriques.NombreRubriques(1);
  TPatienceGuard patience("Traitement en cours", MaximumPatience(*b, *n, p, c0 + c1));
  Rassembler(*n, 0);
  if (p) Rassembler(*p, 1);
  for (int i = 0; i < std::max(c0, c1); ++i) {
    auto* charge = static_cast<TRubriqueResultat*>(rubriques.RubriqueDuCote(i, 0));
    auto* produit = static_cast<TRubriqueResultat*>(rubriques.RubriqueDuCote(i, 1));
    if (!charge && !produit) continue;
    auto l = std::make_unique<TDataResultat>(this);
    // One side of the row: its label, flags and, for a heading with
    // amounts, the texts of years n and n-1.
    auto remplir = [&](TRubriqueResultat& R, bool Produit, std::string& Libelle, std::string& Montant,
                       std::string& Precedent, int32_t& Id, uint8_t& Gras, uint8_t& Avec, uint8_t& Selection,
                       uint8_t& Marge) {
      AvancerPatience();
      const int32_t a = MontantRubrique(R, n->Id);
      const int32_t ap = p ? MontantRubrique(R, p->Id) : 0;
      Libelle = LibelleAvecMarge(R);
      Id = R.Id;
      Avec = (R.LieeAuxComptes || R.TotalPartiel || R.TotalGeneral) ? 1 : 0;
      if (Avec) {
        Montant = TexteUnites(a);
        Precedent = TexteUnites(ap);
        // The charges side shows no sign.
        if (!Produit) {
          if (!Montant.empty() && Montant[0] == '-') Montant.erase(0, 1);
          if (!Precedent.empty() && Precedent[0] == '-') Precedent.erase(0, 1);
        }
      }
      Gras = R.Gras;
      Marge = R.Marge;
      Selection = rubriques.EstSelectionne(R.Id) ? 1 : 0;
    };
    if (charge)
      remplir(*charge, false, l->LibelleCharge, l->MontantCharge, l->MontantChargePrecedent, l->IdRubriqueCharge,
              l->GrasCharge, l->AvecMontantCharge, l->ChargeSelectionnee, l->MargeCharge);
    if (produit)
      remplir(*produit, true, l->LibelleProduit, l->MontantProduit, l->MontantProduitPrecedent, l->IdRubriqueProduit,
              l->GrasProduit, l->AvecMontantProduit, l->ProduitSelectionne, l->MargeProduit);
    TTableArticle::Ajouter(true, std::move(l));
  }
}
