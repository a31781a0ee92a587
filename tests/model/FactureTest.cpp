// Invoices: the per-sale order and the current invoice, labels, creation,
// marks, walks and the deletion with what hangs on an invoice.
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/LiensVenteAVenir.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// An invoice of the sale with those marks, as validation or a re-issue
// leaves it.
TFacture* Facture(TKOVABase& B, const TVente* V, uint8_t Definitive, uint8_t Validee, TDateHeure Date) {
  TFacture* f = B.TableFacture->CreerFacture(V->Id, Date);
  EXPECT_NE(f, nullptr);
  B.TableFacture->ChangerCle(
      f,
      [&] {
        f->Definitive = Definitive;
        f->Validee = Validee;
      },
      [] {});
  return f;
}

std::string Libelle(TKOVABase& B, const TFacture* F) {
  std::string t;
  B.TableFacture->Libelle(F, t);
  return t;
}

// A gift-box voucher for the hooks: its code, its invoice, its value.
struct TBonEssai : TKOVAArticle {
  using TKOVAArticle::TKOVAArticle;
  std::string Code;
  int32_t IdFacture = 0;
  int32_t Valeur = 0;
  bool Propre = false;
};

// A line for the hooks: its settled amount.
struct TLigneEssai : TKOVAArticle {
  using TKOVAArticle::TKOVAArticle;
  int32_t Regle = 0;
  bool Actif = true;
  bool Partenaire = false;
};

}  // namespace

class FactureTest : public TestKova {};

TEST_F(FactureTest, LaFactureCouranteEstLaDerniereDeLOrdreDeLaVente) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TFacture* premiere = v->Facture();
  // A validated definitive invoice D, then a newer unvalidated re-issue R.
  b->TableFacture->MarquerDefinitive(premiere);
  premiere->Validee = 1;
  b->TableFacture->Replacer(premiere);
  TFacture* r = Facture(*b, v, 1, 0, Jour(2027, 3, 5));
  EXPECT_EQ(v->Facture(), r);
  EXPECT_EQ(b->TableFacture->DerniereFactureDeVente(v->Id), r);
  EXPECT_EQ(b->TableFacture->PremiereDeVente(v->Id), premiere);
  // Once R is validated too, the later of the two by date.
  b->TableFacture->ChangerCle(
      r, [&] { r->Validee = 1; }, [] {});
  EXPECT_EQ(v->Facture(), r);  // the first was made on 12/12/2026, R on 05/03/2027
  EXPECT_EQ(v->DerniereFacture(), v->Facture());
  // A validated pre-invoice and a newer unvalidated definitive invoice: the
  // unvalidated one.
  TVente* w = b.Vente(Jour(2027, 3, 1));
  TFacture* pre = w->Facture();
  b->TableFacture->ChangerCle(
      pre, [&] { pre->Validee = 1; }, [] {});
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
  b->TableFacture->ChangerCle(
      pre1, [&] { pre1->Validee = 1; }, [] {});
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
  horsTable.IdVente = v->Id;
  EXPECT_EQ(Libelle(*b, &horsTable), "");
  EXPECT_EQ(Libelle(*b, nullptr), "");
}

TEST_F(FactureTest, UneNouvelleFactureEstDefinitiveAvecUnPaiementOuUnBon) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 3, 1));
  EXPECT_EQ(v->Facture()->Definitive, 0);
  avenir::TLiensVenteAVenirTemporaires liens;
  TKOVAArticle paiement(nullptr);
  avenir::LiensVente().PourChaquePaiementVente = [&](const TVente&, void* P, TFonctionParcours F, void* C) {
    return F(C, &paiement, P);
  };
  EXPECT_EQ(v->NombrePaiements(), 1);
  EXPECT_EQ(v->Paiement(0), &paiement);
  EXPECT_EQ(v->Paiement(1), nullptr);
  EXPECT_EQ(b->TableFacture->CreerFacture(v->Id, Jour(2027, 3, 2))->Definitive, 1);
  avenir::LiensVente().PourChaquePaiementVente = avenir::LiensVenteNeutres().PourChaquePaiementVente;
  avenir::LiensVente().PourChaqueCoffretFacture = [&](const TFacture&, void* P, TFonctionParcours F, void* C) {
    return F(C, &paiement, P);
  };
  TVente* w = b.Vente(Jour(2027, 3, 1));
  EXPECT_TRUE(w->AvecCoffret());
  EXPECT_EQ(b->TableFacture->CreerFacture(w->Id, Jour(2027, 3, 2))->Definitive, 1);
  avenir::LiensVente().PourChaqueCoffretFacture = avenir::LiensVenteNeutres().PourChaqueCoffretFacture;
  // A sale with a validated definitive invoice always gets definitive ones.
  TVente* x = b.Vente(Jour(2027, 3, 1));
  TFacture* f = x->Facture();
  b->TableFacture->MarquerDefinitive(f);
  b->TableFacture->ChangerCle(
      f, [&] { f->Validee = 1; }, [] {});
  EXPECT_EQ(b->TableFacture->CreerFacture(x->Id, Jour(2027, 3, 2))->Definitive, 1);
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
  // A validated pre-invoice keeps its pre-invoice number: never transformed.
  TVente* w = b.Vente(Jour(2027, 4, 1));
  TFacture* validee = w->Facture();
  ASSERT_TRUE(b->TableFacture->ValiderPreFacture(validee));
  EXPECT_FALSE(b->TableFacture->PeutTransformer(validee));
  // Marked definitive, the pre-invoice moves after the other pre-invoice.
  b->TableFacture->MarquerDefinitive(pre2);
  EXPECT_EQ(pre2->Definitive, 1);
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
  b->TableFacture->ChangerCle(
      pre, [&] { pre->Validee = 1; }, [] {});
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
  avenir::TLiensVenteAVenirTemporaires liens;
  TLigneEssai ligne(nullptr);
  avenir::LiensVente().PourChaqueLigne = [&](const TFacture&, avenir::TGenreLigne G, void* P, TFonctionParcours F,
                                             void* C) { return G == avenir::TGenreLigne::Repas && F(C, &ligne, P); };
  avenir::LiensVente().LigneActive = [](const TKOVAArticle& L) { return static_cast<const TLigneEssai&>(L).Actif; };
  avenir::LiensVente().LigneAvecTauxPartenaire = [](const TKOVAArticle& L) {
    return static_cast<const TLigneEssai&>(L).Partenaire;
  };
  EXPECT_TRUE(f->AvecRepas());
  EXPECT_TRUE(f->AvecRepasFacturable());
  EXPECT_FALSE(f->AvecSupplement());
  ligne.Partenaire = true;
  EXPECT_FALSE(f->AvecRepasFacturable());
  v->MontantPartenaireAffiche = 1;
  EXPECT_TRUE(f->AvecRepasFacturable());
  ligne.Actif = false;
  EXPECT_FALSE(f->AvecRepasFacturable());
  EXPECT_TRUE(f->AvecRepas());
}

TEST_F(FactureTest, SupprimerUneFactureEmporteCeQuiEnDepend) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 3));
  Facture(*b, v, 0, 0, Jour(2027, 2, 4));
  avenir::TLiensVenteAVenirTemporaires liens;
  std::vector<std::string> etapes;
  avenir::LiensVente().SupprimerLignesFacture = [&](TFacture& F) {
    etapes.push_back("lignes " + std::to_string(F.Id));
  };
  avenir::LiensVente().SupprimerLiensSupplementExFacture = [&](TFacture&) { etapes.push_back("supplements"); };
  avenir::LiensVente().SupprimerCoffretsFacture = [&](TFacture&) { etapes.push_back("bons"); };
  avenir::LiensVente().SupprimerPaiementsFacture = [&](TFacture&) { etapes.push_back("paiements"); };
  TFacture* f = v->Facture();
  const int32_t id = f->Id;
  ASSERT_TRUE(b->TableFacture->SupprimerFacture(f));
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(etapes, (std::vector<std::string>{"lignes " + std::to_string(id), "supplements", "bons", "paiements"}));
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
  TVente* v = b.Vente(Jour(2027, 2, 3));
  TFacture* f1 = v->Facture();
  TFacture* f2 = Facture(*b, v, 0, 0, Jour(2027, 2, 4));
  TBonEssai a(nullptr), c(nullptr), copieDeC(nullptr);
  a.Code = "A";
  c.Code = "C";
  copieDeC.Code = "C";
  avenir::TLiensVenteAVenirTemporaires liens;
  avenir::LiensVente().PourChaqueCoffretFacture = [&](const TFacture& F, void* P, TFonctionParcours Fn, void* Ctx) {
    if (&F == f1) return Fn(Ctx, &a, P) || Fn(Ctx, &c, P);
    return Fn(Ctx, &copieDeC, P);
  };
  avenir::LiensVente().CodeCoffret = [](const TKOVAArticle& B) { return static_cast<const TBonEssai&>(B).Code; };
  std::vector<std::pair<std::string, int32_t>> copies;
  avenir::LiensVente().CopierCoffret = [&](const TKOVAArticle& B, TFacture& F) {
    copies.emplace_back(static_cast<const TBonEssai&>(B).Code, F.Id);
  };
  b->TableFacture->ReporterCoffrets(v->Id);
  EXPECT_EQ(copies, (std::vector<std::pair<std::string, int32_t>>{{"A", f2->Id}}));
  // The check of the sales runs it for every sale.
  copies.clear();
  b->TableVente->Verifier();
  EXPECT_EQ(copies.size(), 1u);
}

TEST_F(FactureTest, AnnulerUnBonReprendSaValeurSurLesLignesReglees) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 3));
  TFacture* f = v->Facture();
  TBonEssai bon(nullptr);
  bon.IdFacture = f->Id;
  bon.Valeur = 5000;
  TLigneEssai repas(nullptr), supplement(nullptr), prestation(nullptr);
  repas.Regle = 2000;
  supplement.Regle = 2500;
  prestation.Regle = 4000;
  avenir::TLiensVenteAVenirTemporaires liens;
  auto& l = avenir::LiensVente();
  l.CoffretPropre = [](const TKOVAArticle& B) { return static_cast<const TBonEssai&>(B).Propre; };
  l.FactureDeCoffret = [](const TKOVAArticle& B) { return static_cast<const TBonEssai&>(B).IdFacture; };
  l.ValeurCoffret = [](const TKOVAArticle& B) { return static_cast<const TBonEssai&>(B).Valeur; };
  l.PourChaqueLigne = [&](const TFacture&, avenir::TGenreLigne G, void* P, TFonctionParcours F, void* C) {
    TLigneEssai* ligne = G == avenir::TGenreLigne::Repas        ? &repas
                         : G == avenir::TGenreLigne::Supplement ? &supplement
                                                                : &prestation;
    return F(C, ligne, P);
  };
  l.RegleLigne = [](const TKOVAArticle& L) { return static_cast<const TLigneEssai&>(L).Regle; };
  l.FixerRegleLigne = [](TKOVAArticle& L, int32_t R) { static_cast<TLigneEssai&>(L).Regle = R; };
  ASSERT_TRUE(b->TableFacture->AnnulerCoffret(&bon));
  EXPECT_EQ(repas.Regle, 0);
  EXPECT_EQ(supplement.Regle, 0);
  EXPECT_EQ(prestation.Regle, 3500);
  // Its own voucher, or a validated invoice: nothing.
  bon.Propre = true;
  EXPECT_FALSE(b->TableFacture->AnnulerCoffret(&bon));
  bon.Propre = false;
  b->TableFacture->ChangerCle(
      f, [&] { f->Validee = 1; }, [] {});
  EXPECT_FALSE(b->TableFacture->AnnulerCoffret(&bon));
  EXPECT_EQ(prestation.Regle, 3500);
  EXPECT_FALSE(b->TableFacture->AnnulerCoffret(nullptr));
}

TEST_F(FactureTest, ImputerUnAvoirRendLaFactureDefinitive) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 2, 3));
  TFacture* f = v->Facture();
  TKOVAArticle avoir(nullptr);
  EXPECT_FALSE(f->ImputerAvoir(&avoir));  // nothing attached it
  EXPECT_EQ(f->Definitive, 0);
  avenir::TLiensVenteAVenirTemporaires liens;
  avenir::LiensVente().ImputerAvoirFacture = [](TKOVAArticle&, TFacture&) { return true; };
  EXPECT_TRUE(f->ImputerAvoir(&avoir));
  EXPECT_EQ(f->Definitive, 1);
}
