/*
 * Computes the income statement in two stages whose order matters. Calculer first has the
 * expenses, sales and movements of both years posted to per-account totals through the Ajouter
 * methods, then asks MontantRubrique for each heading, which sums the linked accounts through
 * CumulerLien and keeps the result. A kept heading amount is not recomputed when a total changes
 * afterwards, so totals, kept amounts and rows are emptied together before a new run. Amounts stay
 * in hundredths, VAT included, until a heading reads them.
 */
#include "model/DataResultat.h"

#include <algorithm>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Patience.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/EcritureGeneree.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/TVA.h"
#include "model/Vente.h"

// --- per-account totals -----------------------------------------------------------------------------------

TCompte* TResultatCompte::Compte() const {
  // An entry held by a totals table resolves its account in that table's base; with another owner,
  // or none, the cast gives nullptr and the open base is used.
  const auto* t = dynamic_cast<const TTableResultatCompte*>(TableProprietaire());
  const TKOVABase* b = t ? t->BaseDesComptes() : BaseCourante();
  return b ? b->TableCompte->ChercherParId(IdCompte) : nullptr;
}

// VAT comes off when the total is read, not at each posting, so there is one rounding per account
// and year. At a 20 % rate, a total of 120.00 gives 100.00.
int32_t TResultatCompte::Montant() const {
  const TCompte* c = Compte();
  const int32_t idTVA = c ? c->IdTVA() : 0;
  const TKOVABase* b = KOVABaseProprietaire(c);
  const TTVA* t = b && idTVA > 0 ? b->TableTVA->ChercherParId(idTVA) : nullptr;
  if (!t) return Total;
  return BornerMontant(MontantHT(Total, t->Taux()).Arrondi());
}

TTableResultatCompte::TTableResultatCompte(TKOVABase* Base) : TTableArticle(nullptr, true), BaseComptes(Base) {
  // Chercher passes its keys in this same order, account then year; changing one side means
  // changing the other.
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
  // The sum is made in 64 bits before it is bounded: 2,000,000,000 plus 500,000,000 would already
  // overflow an int32_t.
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

// Adds without looking for an entry of the same heading and year; the lookup is the separate
// Chercher.
TResultatRubrique* TTableResultatRubrique::Memoriser(int32_t IdRubrique, int32_t IdExercice, int32_t Montant) {
  auto e = std::make_unique<TResultatRubrique>(this);
  e->IdRubrique = IdRubrique;
  e->IdExercice = IdExercice;
  e->Montant = Montant;
  return TTableArticle::Ajouter(true, std::move(e));
}

// --- rows --------------------------------------------------------------------------------------------------

namespace {
// Serves both sides of a row. Id 0 marks an empty side and is answered before any table is
// searched.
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

// The kept heading amounts derive from the totals, so emptying one without the other would leave
// amounts that no longer match.
void TTableDataResultat::Vider() {
  TTableDataEtat::Vider();
  Comptes->Vider();
  Rubriques->Vider();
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

void TTableDataResultat::AjouterDepense(const TDepense& Depense, int32_t Y) {
  // An expense report counts once it is paid back.
  if (Depense.NoteDeFrais && Depense.DateRemboursement <= 0) return;
  // A fresh table for each expense, since groups left from the previous one would be posted twice.
  // Groups on accounts that are not charge accounts are dropped.
  TTableGroupeCompte groupes(BaseDesDonnees());
  Depense.AjouterAuxGroupesCompte(groupes);
  for (int i = 0; i < groupes.Nombre(); ++i) {
    const TGroupeCompte& g = *groupes.Groupe(i);
    if (const TCompte* c = g.Compte(); c && c->EstCompteCharge()) Comptes->AjouterMontant(c->Id, Y, g.MontantNet());
  }
}

void TTableDataResultat::AjouterVente(const TVente& Vente, int32_t Y) {
  // The revenue of an item is what is billed for it once its discount is
  // taken off, as the sales journal books it (the invoice's kept groups).
  const TFacture* f = Vente.Facture();
  const TKOVABase* b = BaseDesDonnees();
  // A sale without an invoice brings no revenue to the statement.
  if (!f || !b) return;
  for (const TGroupeCompteFacture& g : f->GroupesCompte())
    if (const TCompte* c = g.Compte(*b); c && c->EstCompteProduit()) Comptes->AjouterMontant(c->Id, Y, g.MontantNet());
}

void TTableDataResultat::AjouterMouvement(const TMouvementCompte& Mouvement, int32_t Y) {
  // Both sides add; a side whose account is gone is left out.
  if (const TCompte* c = Mouvement.CompteCredit()) Comptes->AjouterMontant(c->Id, Y, Mouvement.Montant);
  if (const TCompte* c = Mouvement.CompteDebit()) Comptes->AjouterMontant(c->Id, Y, Mouvement.Montant);
}

// Adds the VAT-free amounts, already rounded account by account, and leaves bounding to the
// caller. An account without an entry for the year counts for nothing.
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
  // The three functions below are all this statement supplies to MontantSelonRubriques: reading a
  // kept amount, keeping one, and valuing a linked heading. The second member, depreciation, is 0
  // throughout because an income statement has none.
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
    // Bounded once all links are summed, so large amounts of opposite sign cancel out first.
    return TMontantRubrique{BornerMontant(somme), 0};
  };
  return MontantSelonRubriques(*b->TableRubriqueResultat, Rubrique, Y, chercher, memoriser, liee).Valeur;
}

void TTableDataResultat::Calculer() {
  Vider();
  TKOVABase* b = BaseDesDonnees();
  const TExercice* n = Exercice();
  if (!b || !n) return;
  // Without a previous year the rows are still made, and their n-1 amounts are those of 0.
  const TExercice* p = ExercicePrecedent();
  const TTableRubriqueResultat& rubriques = *b->TableRubriqueResultat;
  const int c0 = rubriques.NombreRubriques(0), c1 = rubriques.NombreRubriques(1);
  // The maximum counts the headings of both sides because remplir advances the window once for
  // each heading, not once for each row.
  TPatienceGuard patience("Traitement en cours", MaximumPatience(*b, *n, p, c0 + c1));
  // Both years are gathered before the first heading is valued; a heading valued earlier would be
  // kept with incomplete totals.
  Rassembler(n->Id);
  if (p) Rassembler(p->Id);
  // With 12 charges and 9 products there are 12 rows, the last three with an empty products side.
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
      // A heading that is neither linked nor a total is a plain title: its amount texts stay
      // empty, which differs from showing 0.
      Avec = (R.LieeAuxComptes || R.TotalPartiel || R.TotalGeneral) ? 1 : 0;
      if (Avec) {
        Montant = TexteUnites(a);
        Precedent = TexteUnites(ap);
        // The charges side shows no sign.
        if (!Produit) {
          // Only the leading minus goes, so -1234 reads 1234; the kept amount and the totals built
          // on it keep their sign.
          if (!Montant.empty() && Montant[0] == '-') Montant.erase(0, 1);
          if (!Precedent.empty() && Precedent[0] == '-') Precedent.erase(0, 1);
        }
      }
      Gras = R.Gras;
      Marge = R.Marge;
      // Selection is read back from the headings' table, so it survives the rebuilding of the
      // rows.
      Selection = rubriques.EstSelectionne(R.Id) ? 1 : 0;
    };
    // A side without a heading is not filled and keeps the defaults of the row, Id 0 and margin 2.
    if (charge)
      remplir(*charge, false, l->LibelleCharge, l->MontantCharge, l->MontantChargePrecedent, l->IdRubriqueCharge,
              l->GrasCharge, l->AvecMontantCharge, l->ChargeSelectionnee, l->MargeCharge);
    if (produit)
      remplir(*produit, true, l->LibelleProduit, l->MontantProduit, l->MontantProduitPrecedent, l->IdRubriqueProduit,
              l->GrasProduit, l->AvecMontantProduit, l->ProduitSelectionne, l->MargeProduit);
    TTableArticle::Ajouter(true, std::move(l));
  }
}
