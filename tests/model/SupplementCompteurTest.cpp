// Meter readings of stays with their bill, and the links of invoices to
// extra supplements.
#include "OutilsLignes.h"
#include "model/Compteur.h"
#include "model/Hebergement.h"
#include "model/RelationFactureSuppEx.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"

class SupplementCompteurTest : public TestLignes {
protected:
  void SetUp() override {
    TestLignes::SetUp();
    Chambre = B->Hebergement("Chambre");
    Sejour = B->Sejour(Vente, Chambre, J(20), 3);
    ASSERT_NE(Sejour, nullptr);
    Eau = Base().TableCompteur->NouveauCompteur();
    ASSERT_NE(Eau, nullptr);
    Base().TableCompteur->Renommer(Eau, "Eau");
    // 0,15 per unit from the base's first day.
    Prix(Eau->Tarif(J(0)), 15);
  }
  TTableSupplementCompteur& Releves() { return *Base().TableSupplementCompteur; }
  THebergement* Chambre = nullptr;
  TSejour* Sejour = nullptr;
  TCompteur* Eau = nullptr;
};

TEST_F(SupplementCompteurTest, LaFactureDUnCompteur) {
  const struct {
    int32_t Fin, Debut, Consommation, Montant;
  } cas[] = {
      {1200, 1150, 50, 750}, {1100, 1150, 0, 0}, {1150, 1150, 0, 0}, {INT32_MAX, INT32_MIN, INT32_MAX, INT32_MAX}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Fin);
    TSupplementCompteur* r = Releves().FixerReleves(Sejour->Id, Eau->Id, c.Fin, c.Debut);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(Releves().Nombre(), 1) << "one reading per stay and counter";
    EXPECT_EQ(r->Consommation(), c.Consommation);
    EXPECT_EQ(r->MontantTTC(), c.Montant);
  }
  TSupplementCompteur* r = Releves().FixerReleves(Sejour->Id, Eau->Id, 1200, 1150);
  // Inactive: nothing billed; active again, the readings give it back.
  r->SetActif(0);
  EXPECT_EQ(std::tuple(r->MontantTTC(), r->MontantHT(), r->MontantTVA()), std::tuple(0, 0, 0));
  r->SetActif(1);
  EXPECT_EQ(r->MontantTTC(), 750);
  EXPECT_EQ(r->MontantHT() + r->MontantTVA(), 750);
  // The price of the stay's first night, even when it changes later.
  TTarifCompose* plusTard = Base().TableTarifCompteur->AjouterTarif(J(21), Eau->Id, 0, 0);
  Prix(plusTard, 20);
  EXPECT_EQ(r->MontantTTC(), 750);
  // A counter read on a stay stays.
  TCompteur* eau = Eau;
  EXPECT_FALSE(eau->Supprimable());
  EXPECT_FALSE(Base().TableCompteur->SupprimerCompteur(eau));
}

TEST_F(SupplementCompteurTest, LesRelevesSuiventLeSejour) {
  TCompteur* gaz = Base().TableCompteur->NouveauCompteur();
  Base().TableCompteur->Renommer(gaz, "Gaz");
  Releves().FixerReleves(Sejour->Id, Eau->Id, 1200, 1150);
  Releves().FixerReleves(Sejour->Id, gaz->Id, 30, 10)->SetActif(0);
  int n = 0;
  Sejour->PourChaqueCompteur(&n, CompterArticles);
  EXPECT_EQ(n, 2);
  // A copied stay takes its readings and their active flags.
  TFacture* g = NouvelleFacture();
  TSejour* copie = Base().TableSejour->CopierSejour(g->Id, Sejour);
  ASSERT_NE(copie, nullptr);
  const TSupplementCompteur* c = Releves().ChercherReleve(copie->Id, gaz->Id);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::tuple(c->ReleveFin(), c->ReleveDebut(), c->Actif()), std::tuple(30, 10, uint8_t{0}));
  std::vector<TKOVAArticle*> duGaz;
  Releves().PourChaqueDuCompteur(gaz->Id, &duGaz, AjouterArticleListe);
  EXPECT_EQ(duGaz.size(), 2u);
  // A deleted stay takes its readings with it.
  TSejour* s = Sejour;
  const int32_t id = s->Id;
  ASSERT_TRUE(Base().TableSejour->SupprimerSejour(s, false, false));
  EXPECT_EQ(Releves().Nombre(), 2);
  EXPECT_EQ(Releves().ChercherReleve(id, Eau->Id), nullptr);
}

TEST_F(SupplementCompteurTest, LesLiensDesFacturesAuxSupplementsEtendus) {
  TTableRelationFactureSuppEx& liens = *Base().TableRelationFactureSuppEx;
  TSupplementEx* bois = Base().TableSupplementEx->Creer("Bois", J(20));
  TSupplementEx* linge = Base().TableSupplementEx->Creer("Linge", J(20));
  TFacture* g = NouvelleFacture();
  ASSERT_NE(liens.AjouterLien(Facture->Id, bois->Id), nullptr);
  EXPECT_EQ(liens.AjouterLien(Facture->Id, bois->Id), nullptr) << "the same pair twice";
  liens.AjouterLien(Facture->Id, linge->Id);
  liens.AjouterLien(g->Id, bois->Id);
  std::vector<TKOVAArticle*> v;
  liens.PourChaqueSupplementFacture(Facture->Id, &v, AjouterArticleListe);
  EXPECT_EQ(v, (std::vector<TKOVAArticle*>{bois, linge}));
  v.clear();
  Facture->PourChaqueSupplementEx(&v, AjouterArticleListe);
  EXPECT_EQ(v.size(), 2u);
  v.clear();
  liens.PourChaqueFactureSupplement(bois->Id, &v, AjouterArticleListe);
  EXPECT_EQ(v, (std::vector<TKOVAArticle*>{Facture, g}));
  // Deleting an invoice deletes its links; the items stay, used while
  // another invoice bills them.
  TFacture* f = Facture;
  ASSERT_TRUE(Base().TableFacture->SupprimerFacture(f));
  EXPECT_EQ(liens.Nombre(), 1);
  EXPECT_TRUE(liens.SupplementUtilise(bois->Id));
  EXPECT_FALSE(liens.SupplementUtilise(linge->Id));
  EXPECT_EQ(Base().TableSupplementEx->Nombre(), 2);
  // Deleting an item deletes its links.
  ASSERT_TRUE(Base().TableSupplementEx->Supprimer(bois));
  EXPECT_EQ(liens.Nombre(), 0);
  // An invoice's items that no other invoice bills go with its relations.
  liens.AjouterLien(g->Id, linge->Id);
  Base().TableSupplementEx->SupprimerDeFacture(g->Id);
  EXPECT_EQ(Base().TableSupplementEx->Nombre(), 0);
  EXPECT_EQ(liens.LienPosition(0), nullptr);
}
