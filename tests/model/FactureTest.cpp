// Invoices: the per-sale order and the current invoice, labels, creation,
// marks, walks and the deletion with what hangs on an invoice.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "model/AuditPaiement.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/Paiement.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// An invoice of the sale with those marks, as validation or a re-issue
// leaves it.
TFacture* Facture(TKOVABase& B, const TVente* V, uint8_t Definitive, uint8_t Validee, TDateHeure Date) {
  TFacture* f = B.TableFacture->CreerFacture(V->Id, Date);
  EXPECT_NE(f, nullptr);
  f->SetDefinitive(Definitive);
  f->SetValidee(Validee);
  return f;
}

std::string Libelle(TKOVABase& B, const TFacture* F) {
  std::string t;
  B.TableFacture->Libelle(F, t);
  return t;
}

// The codes of the invoice's gift-box vouchers, in the order of its walk.
std::vector<std::string> CodesBons(const TFacture* F) {
  std::vector<TKOVAArticle*> bons;
  F->PourChaqueCoffret(&bons, AjouterArticleListe);
  std::vector<std::string> r;
  for (const TKOVAArticle* a : bons) r.push_back(static_cast<const TRelationFactureCoffret*>(a)->CodeCoffret);
  return r;
}

}  // namespace

class FactureTest : public TestKova {};

TEST_F(FactureTest, LaFactureCouranteEstLaDerniereDeLOrdreDeLaVente) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TFacture* premiere = v->Facture();
  // A validated definitive invoice D, then a newer unvalidated re-issue R.
  b->TableFacture->MarquerDefinitive(premiere);
  premiere->SetValidee(1);
  b->TableFacture->Replacer(premiere);
  TFacture* r = Facture(*b, v, 1, 0, Jour(2027, 3, 5));
  EXPECT_EQ(v->Facture(), r);
  EXPECT_EQ(b->TableFacture->DerniereFactureDeVente(v->Id), r);
  EXPECT_EQ(b->TableFacture->PremiereDeVente(v->Id), premiere);
  // Once R is validated too, the later of the two by date.
  r->SetValidee(1);
  EXPECT_EQ(v->Facture(), r);  // the first was made on 12/12/2026, R on 05/03/2027
  EXPECT_EQ(v->DerniereFacture(), v->Facture());
  // A validated pre-invoice and a newer unvalidated definitive invoice: the
  // unvalidated one.
  TVente* w = b.Vente(Jour(2027, 3, 1));
  TFacture* pre = w->Facture();
  pre->SetValidee(1);
  TFacture* def = Facture(*b, w, 1, 0, Jour(2026, 1, 1));
  EXPECT_EQ(w->Facture(), def);
  EXPECT_EQ(w->NombreFactures(), 2);
  EXPECT_EQ(w->FactureNumero(0), pre);
  EXPECT_EQ(w->FactureNumero(2), nullptr);
  EXPECT_EQ(w->NombrePreFacturesValidees(), 1);
  EXPECT_FALSE(w->AvecFactureValidee());
  EXPECT_TRUE(v->AvecFactureValidee());
  EXPECT_EQ(b->TableFacture->PremiereDeVente(9999), nullptr);
  EXPECT_EQ(b->TableFacture->DerniereDeVente(9999), nullptr);
}

TEST_F(FactureTest, LesLibellesComptentFacturesEtPreFacturesAvant) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TFacture* pre1 = v->Facture();  // a pre-invoice, unvalidated
  pre1->SetValidee(1);
  TFacture* def = Facture(*b, v, 1, 1, Jour(2027, 1, 1) + 1e-3);
  TFacture* pre2 = Facture(*b, v, 0, 0, Jour(2027, 3, 2));
  // In per-sale order: a pre-invoice, a definitive invoice, a pre-invoice.
  EXPECT_EQ(v->FactureNumero(0), pre1);
  EXPECT_EQ(v->FactureNumero(1), def);
  EXPECT_EQ(v->FactureNumero(2), pre2);
  EXPECT_EQ(Libelle(*b, pre1), CP("Pré-facture n°1"));
  EXPECT_EQ(Libelle(*b, def), CP("Facture n°1"));
  EXPECT_EQ(Libelle(*b, pre2), CP("Pré-facture n°2"));
  TFacture horsTable(nullptr);
  horsTable.SetIdVente(v->Id);
  EXPECT_EQ(Libelle(*b, &horsTable), "");
  EXPECT_EQ(Libelle(*b, nullptr), "");
}

TEST_F(FactureTest, UneNouvelleFactureEstDefinitiveAvecUnPaiementOuUnBon) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  EXPECT_EQ(v->Facture()->Definitive(), 0);
  TPaiement* paiement = b.Paiement(v, 1000);
  ASSERT_NE(paiement, nullptr);
  EXPECT_EQ(v->Facture()->Definitive(), 0);
  EXPECT_EQ(v->NombrePaiements(), 1);
  EXPECT_EQ(v->Paiement(0), paiement);
  EXPECT_EQ(v->Paiement(1), nullptr);
  EXPECT_EQ(b->TableFacture->CreerFacture(v->Id, Jour(2027, 3, 2))->Definitive(), 1);
  TVente* w = b.Vente(Jour(2027, 3, 1));
  EXPECT_FALSE(w->AvecCoffret());
  AjouterBonCoffret(*b, w, 5000, 0);
  EXPECT_TRUE(w->AvecCoffret());
  EXPECT_EQ(b->TableFacture->CreerFacture(w->Id, Jour(2027, 3, 2))->Definitive(), 1);
  // A sale with a validated definitive invoice always gets definitive ones.
  TVente* x = b.Vente(Jour(2027, 3, 1));
  TFacture* f = x->Facture();
  b->TableFacture->MarquerDefinitive(f);
  f->SetValidee(1);
  EXPECT_EQ(b->TableFacture->CreerFacture(x->Id, Jour(2027, 3, 2))->Definitive(), 1);
  // The default footer goes into every new invoice.
  b->TableFacture->TexteDefaut = {"Merci"};
  EXPECT_EQ(b->TableFacture->CreerFacture(x->Id, Jour(2027, 3, 3))->Lignes(), std::vector<std::string>{"Merci"});
}

TEST_F(FactureTest, TransformerSeulementUnePreFactureSansFactureApres) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TFacture* pre = v->Facture();
  EXPECT_TRUE(b->TableFacture->PeutTransformer(pre));
  TFacture* pre2 = Facture(*b, v, 0, 0, Jour(2027, 3, 2));
  EXPECT_TRUE(b->TableFacture->PeutTransformer(pre));
  TFacture* def = Facture(*b, v, 1, 0, Jour(2027, 3, 3));
  EXPECT_FALSE(b->TableFacture->PeutTransformer(pre));
  EXPECT_FALSE(b->TableFacture->PeutTransformer(def));
  EXPECT_FALSE(b->TableFacture->PeutTransformer(nullptr));
  // A validated pre-invoice keeps its number and stays as it is: the
  // transformation makes a definitive copy after it, not validated, with
  // its stays, which becomes the sale's invoice; once that one exists the
  // pre-invoice can no longer be transformed.
  TVente* w = b.Vente(Jour(2027, 4, 1));
  ASSERT_NE(b.Sejour(w, b.Hebergement("Gite"), Jour(2027, 4, 1), 3), nullptr);
  TFacture* validee = w->Facture();
  ASSERT_TRUE(b->TableFacture->ValiderPreFacture(validee));
  const auto numero = validee->Numero;
  EXPECT_TRUE(b->TableFacture->PeutTransformer(validee));
  TFacture* copie = b->TableFacture->Transformer(validee);
  ASSERT_NE(copie, nullptr);
  EXPECT_NE(copie, validee);
  EXPECT_EQ(copie->Definitive(), 1);
  EXPECT_FALSE(copie->Validee());
  EXPECT_EQ(validee->Definitive(), 0);
  EXPECT_EQ(validee->Numero, numero);
  EXPECT_EQ(w->Facture(), copie);
  EXPECT_EQ(w->NombreFactures(), 2);
  EXPECT_EQ(copie->NombreSejours(), 1);
  EXPECT_FALSE(b->TableFacture->PeutTransformer(validee));
  EXPECT_EQ(b->TableFacture->Transformer(validee), nullptr);
  ASSERT_TRUE(b->TableFacture->Valider(copie));
  // One not validated is itself made definitive.
  TVente* y = b.Vente(Jour(2027, 5, 1));
  EXPECT_EQ(b->TableFacture->Transformer(y->Facture()), y->Facture());
  EXPECT_EQ(y->Facture()->Definitive(), 1);
  // Marked definitive, the pre-invoice moves after the other pre-invoice.
  b->TableFacture->MarquerDefinitive(pre2);
  EXPECT_EQ(pre2->Definitive(), 1);
  EXPECT_EQ(v->FactureNumero(0), pre);
}

TEST_F(FactureTest, LesFacturesDefinitivesJusquaUneFacture) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));  // a pre-invoice
  TFacture* d1 = Facture(*b, v, 1, 1, Jour(2027, 3, 4));
  TFacture* d2 = Facture(*b, v, 1, 1, Jour(2027, 3, 2));
  TFacture* d3 = Facture(*b, v, 1, 0, Jour(2027, 3, 1));
  Facture(*b, b.Vente(Jour(2027, 3, 1)), 1, 1, Jour(2027, 3, 1));  // another sale's
  std::vector<TKOVAArticle*> l;
  v->PourChaqueFactureJusqua(d1, &l, AjouterArticleListe);
  EXPECT_EQ(l, (std::vector<TKOVAArticle*>{d2, d1}));
  l.clear();
  v->PourChaqueFactureJusqua(nullptr, &l, AjouterArticleListe);
  EXPECT_EQ(l, (std::vector<TKOVAArticle*>{d2, d1, d3}));
}

TEST_F(FactureTest, LesFacturesEntreDeuxJours) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  Facture(*b, v, 0, 0, Jour(2027, 3, 1));
  Facture(*b, v, 0, 0, Jour(2027, 3, 2) + 0.99);
  Facture(*b, v, 0, 0, Jour(2027, 3, 3));
  EXPECT_EQ(b->TableFacture->CompterEntreDates(Jour(2027, 3, 1), Jour(2027, 3, 2)), 2);
  EXPECT_EQ(b->TableFacture->CompterEntreDates(Jour(2027, 3, 2), Jour(2027, 3, 3)), 2);
  EXPECT_EQ(b->TableFacture->CompterEntreDates(Jour(2026, 12, 12), Jour(2026, 12, 12)), 1);
}

TEST_F(FactureTest, UnePreFactureValideeAUnNumeroSur64Bits) {
  // The sale's number followed by the count of its validated pre-invoices:
  // 27034001 01 does not fit an int32.
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 3));
  TFacture* pre = v->Facture();
  EXPECT_EQ(pre->NumeroTexte(), "");
  EXPECT_EQ(pre->DateTexte(), "");
  pre->SetValidee(1);
  TFacture* pre2 = Facture(*b, v, 0, 1, Jour(2027, 2, 5));
  EXPECT_EQ(pre->NumeroComplet(), 2703400101);
  EXPECT_EQ(pre2->NumeroTexte(), "2703400102");
  EXPECT_EQ(pre2->DateTexte(), "05/02/2027");
  TFacture* def = Facture(*b, v, 1, 1, Jour(2027, 2, 6));
  def->Numero = 12;
  EXPECT_EQ(def->NumeroTexte(), "12");
}

TEST_F(FactureTest, LaFactureRepondDeLaVenteEtDeSonHote) {
  TBaseEssai b;
  THote* h = b.Hote("Dupont", "Jean");
  TVente* v = b.Vente(h, Jour(2027, 2, 3));
  TFacture* f = v->Facture();
  EXPECT_EQ(f->Vente(), v);
  EXPECT_EQ(f->Hote(), h);
  EXPECT_EQ(f->NomHote(), "Dupont");
  EXPECT_EQ(f->PrenomHote(), "Jean");
  EXPECT_EQ(f->CodeHote(), h->Code);
  EXPECT_EQ(f->CompteClient(), v->Compte());
  EXPECT_EQ(f->JourFacture(), Jour(2026, 12, 12));
  f->SetAvecParticipants(1);
  EXPECT_EQ(v->AvecParticipants, 1);
  EXPECT_EQ(f->AvecParticipants(), 1);
  EXPECT_FALSE(f->LignesPartenaireFacturables());
  EXPECT_FALSE(f->AvecPartenaire());
  TFacture seule(nullptr);
  EXPECT_EQ(seule.Vente(), nullptr);
  EXPECT_EQ(seule.NomHote(), "");
  EXPECT_EQ(seule.AvecParticipants(), 0);
}

TEST_F(FactureTest, LesLignesFacturablesSontActivesEtSansTauxPartenaire) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 3));
  TFacture* f = v->Facture();
  EXPECT_FALSE(f->AvecRepas());
  TRelationFactureRessource* ligne = b.LigneRepas(v, 2000, Jour(2027, 2, 3));
  ASSERT_NE(ligne, nullptr);
  EXPECT_TRUE(f->AvecRepas());
  EXPECT_TRUE(f->AvecRepasFacturable());
  EXPECT_FALSE(f->AvecSupplement());
  ligne->Initialiser(1000);  // billed to a partner
  EXPECT_FALSE(f->AvecRepasFacturable());
  v->FixerAvecMontantPartenaire(1);
  EXPECT_TRUE(f->AvecRepasFacturable());
  ligne->SetActif(0);
  EXPECT_FALSE(f->AvecRepasFacturable());
  EXPECT_TRUE(f->AvecRepas());
  // The other kinds answer the same way.
  b.LigneSupplement(v, 800, Jour(2027, 2, 3));
  b.LignePrestation(v, 6000, Jour(2027, 2, 3));
  EXPECT_TRUE(f->AvecSupplementFacturable());
  EXPECT_TRUE(f->AvecPrestationFacturable());
}

TEST_F(FactureTest, SupprimerUneFactureEmporteCeQuiEnDepend) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 3));
  TFacture* premiere = v->Facture();
  Facture(*b, v, 0, 0, Jour(2027, 2, 4));
  // On the current invoice: a stay, a line of each kind with its day
  // records, an extra supplement, a gift-box voucher and a payment. The
  // first invoice keeps a meal line of its own.
  TFacture* f = v->Facture();
  ASSERT_NE(f, premiere);
  b.Sejour(v, b.Hebergement("Chambre 1"), Jour(2027, 2, 3), 2);
  const TRelationFactureRessource* repas = b.LigneRepas(v, 2000, Jour(2027, 2, 3));
  ASSERT_NE(repas, nullptr);
  ASSERT_NE(b->TableRelationFactureRepas->AjouterQuantiteLigne(premiere->Id, repas->IdArticle(), Jour(2027, 2, 3), 1),
            nullptr);
  b.LigneSupplement(v, 800, Jour(2027, 2, 3));
  b.LignePrestation(v, 6000, Jour(2027, 2, 3));
  b.SupplementEx(v, "Fleurs", 1500, "70612");
  AjouterBonCoffret(*b, v, 5000, 0);
  b.Paiement(v, 1000);
  ASSERT_TRUE(b->TableFacture->SupprimerFacture(f));
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(b->TableSejour->Nombre(), 0);
  EXPECT_EQ(b->TableRelationFactureRepas->Nombre(), 1);
  EXPECT_EQ(b->TableRelationFactureSupplement->Nombre() + b->TableRelationFacturePrestation->Nombre(), 0);
  EXPECT_EQ(b->TableSupplementRepas->Nombre(), 1);
  EXPECT_EQ(b->TableSupplementFacture->Nombre() + b->TableSupplementPrestation->Nombre(), 0);
  EXPECT_EQ(b->TableRelationFactureSuppEx->Nombre(), 0);
  EXPECT_EQ(b->TableRelationFactureCoffret->Nombre(), 0);
  EXPECT_EQ(b->TablePaiement->Nombre(), 0);
  EXPECT_EQ(b->TableAuditPaiement->Nombre(), 1);  // the payment's deletion
  EXPECT_FALSE(b->TableFacture->SupprimerFacture(f));
  b->TableFacture->SupprimerDeVente(v->Id);
  EXPECT_EQ(v->NombreFactures(), 0);
  EXPECT_EQ(v->Facture(), nullptr);
  // Without invoice the sale's answers are those of nothing.
  EXPECT_EQ(v->PremiereNuit(), v->Date);
  EXPECT_EQ(v->MontantBrut(), 0);
}

TEST_F(FactureTest, LesBonsDUneFactureSontReportesSurLaSuivante) {
  TBaseEssai b;
  // The first invoice holds the vouchers A and C, the second a copy of C.
  auto preparer = [&](TVente* V) {
    TFacture* f1 = V->Facture();
    TRelationFactureCoffret* a = AjouterBonCoffret(*b, V, 5000, 0);
    TRelationFactureCoffret* c = AjouterBonCoffret(*b, V, 3000, 0);
    EXPECT_TRUE(a && c);
    TFacture* f2 = Facture(*b, V, 0, 0, Jour(2027, 2, 4));
    EXPECT_EQ(V->Facture(), f2);
    if (c) b->TableRelationFactureCoffret->CopierCoffret(c, f2->Id);
    EXPECT_EQ(CodesBons(f2).size(), 1u);
    return std::pair(f1, f2);
  };
  TVente* v = b.Vente(Jour(2027, 2, 3));
  const auto [f1, f2] = preparer(v);
  ASSERT_EQ(CodesBons(f1).size(), 2u);
  const std::string a = CodesBons(f1)[0], c = CodesBons(f1)[1];
  ASSERT_NE(a, c);
  ASSERT_EQ(CodesBons(f2), std::vector<std::string>{c});
  b->TableFacture->ReporterCoffrets(v->Id);
  std::vector<std::string> apres = CodesBons(f2);
  std::sort(apres.begin(), apres.end());
  std::vector<std::string> attendu{a, c};
  std::sort(attendu.begin(), attendu.end());
  EXPECT_EQ(apres, attendu);
  EXPECT_EQ(CodesBons(f1).size(), 2u);
  // Run again, nothing more is copied.
  b->TableFacture->ReporterCoffrets(v->Id);
  EXPECT_EQ(CodesBons(f2).size(), 2u);
  // The check of the sales runs it for every sale.
  TVente* w = b.Vente(Jour(2027, 2, 5));
  const TFacture* w2 = preparer(w).second;
  b->TableVente->Verifier();
  EXPECT_EQ(CodesBons(w2).size(), 2u);
}

TEST_F(FactureTest, AnnulerUnBonReprendSaValeurSurLesLignesReglees) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 3));
  TFacture* f = v->Facture();
  TRelationFactureRessource* repas = b.LigneRepas(v, 3000, Jour(2027, 2, 3));
  TRelationFactureRessource* supplement = b.LigneSupplement(v, 3000, Jour(2027, 2, 3));
  TRelationFactureRessource* prestation = b.LignePrestation(v, 6000, Jour(2027, 2, 3));
  ASSERT_TRUE(repas && supplement && prestation);
  TRelationFactureCoffret* bon = AjouterBonCoffret(*b, v, 5000, 0);
  ASSERT_NE(bon, nullptr);
  ASSERT_EQ(bon->ValeurBruteCoffret(), 5000);
  repas->SetRegle(2000);
  supplement->SetRegle(2500);
  prestation->SetRegle(4000);
  ASSERT_TRUE(b->TableFacture->AnnulerCoffret(bon));
  EXPECT_EQ(repas->Regle(), 0);
  EXPECT_EQ(supplement->Regle(), 0);
  EXPECT_EQ(prestation->Regle(), 3500);
  // A reimbursed voucher, or a validated invoice: nothing.
  bon->Rembourse = 1;
  EXPECT_FALSE(b->TableFacture->AnnulerCoffret(bon));
  bon->Rembourse = 0;
  f->SetValidee(1);
  EXPECT_FALSE(b->TableFacture->AnnulerCoffret(bon));
  EXPECT_EQ(prestation->Regle(), 3500);
  EXPECT_FALSE(b->TableFacture->AnnulerCoffret(nullptr));
}

TEST_F(FactureTest, ImputerUnAvoirRendLaFactureDefinitive) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 3));
  TFacture* f = v->Facture();
  // Not a credit note of the base: nothing attached.
  TFactureAvoir horsTable(nullptr);
  EXPECT_FALSE(f->ImputerAvoir(&horsTable));
  EXPECT_FALSE(f->ImputerAvoir(nullptr));
  EXPECT_EQ(f->Definitive(), 0);
  TFactureAvoir* avoir = b.Avoir(v, 1500);
  ASSERT_NE(avoir, nullptr);
  EXPECT_TRUE(f->ImputerAvoir(avoir));
  EXPECT_EQ(f->Definitive(), 1);
  std::vector<TKOVAArticle*> l;
  f->PourChaqueAvoirImpute(&l, AjouterArticleListe);
  EXPECT_EQ(l, std::vector<TKOVAArticle*>{avoir});
}
