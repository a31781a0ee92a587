// The split of invoice lines by VAT rate, tariff and revenue account, the
// discount or the partner's share carried into it.
#include "OutilsLignes.h"
#include "model/Groupes.h"
#include "model/TVA.h"

class RelationFactureTVATest : public TestLignes {
protected:
  void SetUp() override {
    TestLignes::SetUp();
    // A meal of 99,99: 33,33 at 20 % and 66,66 at 10 %.
    Menu = Repas("Menu", 3333);
    Prix(Menu->TarifDuJour(J(0)), 3333, "70132");
    Composant(Menu->TarifDuJour(J(0)), 6666, "70133");
    LignesRepas().AjouterQuantiteLigne(Facture->Id, Menu->Id, J(10), 1);
    L = LignesRepas().TrouverLigne(Facture->Id, Menu->Id);
    ASSERT_NE(L, nullptr);
  }
  int32_t IdTVA(int32_t Taux) {
    for (TKOVAArticle* a : Base().TableTVA->Articles)
      if (static_cast<TTVA*>(a)->Taux() == Taux && static_cast<TTVA*>(a)->Sens() == 0) return a->Id;
    return 0;
  }
  TRepas* Menu = nullptr;
  TRelationFactureRessource* L = nullptr;
};

TEST_F(RelationFactureTVATest, LaTVADeLaLigneApresSaRemise) {
  EXPECT_EQ(L->MontantBrut(), 9999);
  // 555.5 rounds to 556, 6666 / 11 is 606.
  EXPECT_EQ(L->MontantTVA(), 1162);
  EXPECT_EQ(LignesRepas().TotalTVA(Facture->Id), 1162);
  // 50,00 spread over the two rates in proportion: 1666 and 3333 left.
  L->FixerMontantRemise(5000);
  EXPECT_EQ(L->MontantTVA(), 278 + 303);
  L->FixerTauxRemise(2000);
  EXPECT_EQ(L->MontantTVA(), 444 + 485);
  EXPECT_EQ(L->MontantTVAPartenaire(), 0);
  // A partner line: no guest VAT; the partner's part is what its share
  // leaves.
  L->Initialiser(2000);
  EXPECT_EQ(L->MontantTVA(), 0);
  EXPECT_EQ(L->MontantTVAPartenaire(), 444 + 485);
  // An inactive line: nothing.
  L->Initialiser(-1);
  L->FixerActif(false);
  EXPECT_EQ(L->MontantTVA(), 0);
  TTableGroupeTarif tarifs(&Base());
  L->AjouterAuxGroupesTarif(tarifs);
  EXPECT_EQ(tarifs.Nombre(), 0);
}

TEST_F(RelationFactureTVATest, LesGroupesTVADuClientEtDuPartenaire) {
  // A discount amount over two rates goes as its truncated equivalent rate
  // (Trunc(10000 / 9999 x 5000) = 5000) on each: 1666 (1666.5 to even) and
  // 3333, one hundredth short of the amount.
  L->FixerMontantRemise(5000);
  TTableGroupeTVA client(&Base());
  LignesRepas().AjouterGroupesTVAFacture(Facture->Id, client);
  ASSERT_EQ(client.Nombre(), 2);
  const TGroupeTVA* g20 = client.ChercherParTVA(IdTVA(2000));
  const TGroupeTVA* g10 = client.ChercherParTVA(IdTVA(1000));
  ASSERT_TRUE(g20 && g10);
  EXPECT_EQ(g20->Montant, 3333);
  EXPECT_EQ(g20->Deduit, 1666);
  EXPECT_EQ(g10->Deduit, 3333);
  EXPECT_EQ(g20->IdElement, 0) << "the target merges by VAT rate alone, without the item";
  TTableGroupeTVA partenaire(&Base());
  LignesRepas().AjouterGroupesTVAPartenaireFacture(Facture->Id, partenaire);
  EXPECT_EQ(partenaire.Nombre(), 0) << "no partner rate";

  // With one rate the single group takes the discount itself.
  TRepas* simple = Repas("Simple", 9999);
  Prix(simple->TarifDuJour(J(0)), 9999, "70132");
  LignesRepas().AjouterQuantiteLigne(Facture->Id, simple->Id, J(10), 1);
  LignesRepas().TrouverLigne(Facture->Id, simple->Id)->FixerMontantRemise(5000);
  TTableGroupeTVA un(&Base());
  LignesRepas().TrouverLigne(Facture->Id, simple->Id)->AjouterGroupesTVA(un);
  ASSERT_EQ(un.Nombre(), 1);
  EXPECT_EQ(un.Groupe(0)->Deduit, 5000);

  // A partner line adds nothing on the guest's side, and its groups less
  // the partner's rate on the partner's.
  L->Initialiser(2000);
  TTableGroupeTVA client2(&Base()), partenaire2(&Base());
  L->AjouterGroupesTVA(client2);
  L->AjouterGroupesTVAPartenaire(partenaire2);
  EXPECT_EQ(client2.Nombre(), 0);
  ASSERT_EQ(partenaire2.Nombre(), 2);
  EXPECT_EQ(partenaire2.ChercherParTVA(IdTVA(2000))->Deduit, 667);
  EXPECT_EQ(partenaire2.ChercherParTVA(IdTVA(1000))->Deduit, 1333);
  TTableAffichageTVA lignes(&Base());
  L->AjouterAffichageTVA(lignes);
  EXPECT_EQ(lignes.Nombre(), 0);
}

TEST_F(RelationFactureTVATest, LesComptesEtLesLignesDeTVAImprimees) {
  LignesRepas().AjouterQuantiteLigne(Facture->Id, Menu->Id, J(11), 1);
  L->FixerTauxRemise(1000);
  TTableGroupeCompte comptes(&Base());
  LignesRepas().RepartirParCompteFacture(Facture->Id, comptes);
  ASSERT_EQ(comptes.Nombre(), 2);
  const TGroupeCompte* c20 = comptes.ChercherParCompte(Base().TableCompte->ChercherParNumero("70132")->Id);
  ASSERT_NE(c20, nullptr);
  EXPECT_EQ(c20->Montant, 6666);
  EXPECT_EQ(c20->Quantite, 2);
  EXPECT_EQ(c20->Remise, 667);
  // The printed VAT rows take the rate off each record's rows: 3333 -
  // Round(333.3) twice, 6666 - Round(666.6) twice.
  TTableAffichageTVA lignes(&Base());
  LignesRepas().AjouterAffichageTVA(Facture->Id, Menu->Id, lignes);
  ASSERT_EQ(lignes.Nombre(), 2);
  EXPECT_EQ(lignes.ChercherTVA(IdTVA(2000))->Montant, 2 * (3333 - 333));
  EXPECT_EQ(lignes.ChercherTVA(IdTVA(1000))->Montant, 2 * (6666 - 667));
  // An inactive line is left out of the accounts.
  L->FixerActif(false);
  TTableGroupeCompte aucun(&Base());
  LignesRepas().RepartirParCompteFacture(Facture->Id, aucun);
  EXPECT_EQ(aucun.Nombre(), 0);
}

TEST_F(RelationFactureTVATest, UnTarifQuiChangeEntreDeuxJours) {
  // From day 11 the meal costs 50,00 (on the meals' account).
  TTarifCompose* nouveau = Base().TableTarifRepas->AjouterTarif(J(11), Menu->Id, 0, 0);
  ASSERT_NE(nouveau, nullptr);
  Prix(nouveau, 5000);
  LignesRepas().AjouterQuantiteLigne(Facture->Id, Menu->Id, J(11), 2);
  EXPECT_EQ(L->MontantBrut(), 9999 + 2 * 5000);
  TTableGroupeTarif tarifs(&Base());
  tarifs.TableTarif = Base().TableTarifRepas.get();
  L->AjouterAuxGroupesTarif(tarifs);
  ASSERT_EQ(tarifs.Nombre(), 2);
  EXPECT_EQ(tarifs.ChercherParTarif(nouveau->Id)->Quantite, 2);
  EXPECT_EQ(tarifs.ChercherParTarif(Menu->TarifDuJour(J(10))->Id)->MontantBrut(), 9999);
}
