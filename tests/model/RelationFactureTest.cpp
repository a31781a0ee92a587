// Invoice lines: amounts from the day records, discounts, partner shares,
// settled parts, quantities day by day, settlement over an invoice, copies,
// the check pass, and the operations on lines that are gone.
#include <tuple>

#include "OutilsLignes.h"
#include "model/ForfaitPrestation.h"
#include "model/Partenaire.h"

class RelationFactureTest : public TestLignes {
protected:
  // A meal line of the invoice with that gross: the meal at that price, one
  // on day 10.
  TRelationFactureRessource* Ligne(int32_t Brut) {
    TRepas* r = Repas("Menu " + std::to_string(++NombreRepas), Brut);
    EXPECT_NE(LignesRepas().AjouterQuantiteLigne(Facture->Id, r->Id, J(10), 1), nullptr);
    return LignesRepas().TrouverLigne(Facture->Id, r->Id);
  }
  int NombreRepas = 0;
};

TEST_F(RelationFactureTest, LesRemisesDUneLigne) {
  TRelationFactureRessource* l = Ligne(12000);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->MontantBrut(), 12000);
  // An amount of 5,00: the equivalent rate is truncated (416.67 -> 416).
  l->FixerMontantRemise(500);
  EXPECT_EQ(l->Remise(), 500);
  EXPECT_EQ(l->MontantNet(), 11500);
  EXPECT_EQ(l->TauxRemise(), 416);
  // A rate of 12.5 % instead: the amount goes.
  l->FixerTauxRemise(1250);
  EXPECT_EQ(l->MontantRemise(), 0);
  EXPECT_EQ(l->Remise(), 1500);
  EXPECT_EQ(l->MontantNet(), 10500);
  EXPECT_EQ(l->TauxRemise(), 1250);
  l->FixerMontantRemise(500);
  EXPECT_EQ(l->TauxRemiseSaisi(), 0);
  EXPECT_EQ(l->MontantBrutHorsPartenaire(), 12000);

  // Half of a gross whose half ends in exactly one half rounds to even.
  const struct { int32_t Brut, Remise; } cas[] = {{3, 2}, {5, 2}, {1, 0}, {7, 4}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Brut);
    TRelationFactureRessource* m = Ligne(c.Brut);
    m->FixerTauxRemise(5000);
    EXPECT_EQ(m->Remise(), c.Remise);
    EXPECT_EQ(m->MontantNet(), c.Brut - c.Remise);
  }
}

TEST_F(RelationFactureTest, LeRegleSuitLeNet) {
  TRelationFactureRessource* l = Ligne(10000);
  ASSERT_TRUE(l->FixerMontantRegle(8000));
  EXPECT_EQ(l->Regle(), 8000);
  // Above the net: refused, settled unchanged.
  EXPECT_FALSE(l->FixerMontantRegle(10001));
  EXPECT_EQ(l->Regle(), 8000);
  // A discount that brings the net below it brings it down.
  l->FixerMontantRemise(3000);
  EXPECT_EQ(l->Regle(), 7000);
  l->FixerTauxRemise(5000);
  EXPECT_EQ(l->Regle(), 5000);
  // Lowering the discount does not raise it again.
  l->FixerTauxRemise(0);
  EXPECT_EQ(l->Regle(), 5000);
  EXPECT_EQ(l->AjusterRegle(), 10000);
  EXPECT_EQ(l->Regle(), 5000);
  // Switched off: settled, discounts and partner rate cleared; switched on
  // again, they stay cleared.
  l->FixerMontantRemise(100);
  l->SetTauxPartenaire(1500);
  l->FixerActif(false);
  EXPECT_EQ(l->MontantBrut(), 0);
  EXPECT_EQ(l->MontantNet(), 0);
  EXPECT_EQ(std::tuple(l->Regle(), l->MontantRemise(), l->TauxRemiseSaisi(), l->TauxPartenaire()), std::tuple(0, 0, 0, -1));
  l->FixerActif(true);
  EXPECT_EQ(std::tuple(l->Regle(), l->MontantRemise(), l->TauxRemiseSaisi(), l->TauxPartenaire()), std::tuple(0, 0, 0, -1));
  EXPECT_EQ(l->MontantNet(), 10000);
}

TEST_F(RelationFactureTest, UneLigneDePartenaire) {
  TRelationFactureRessource* l = Ligne(10000);
  l->FixerMontantRemise(1000);
  l->FixerMontantRegle(2000);
  // A partner rate of 0 makes a partner line: no net, no share, all the
  // gross to the partner.
  l->Initialiser(0);
  EXPECT_EQ(std::tuple(l->Regle(), l->MontantRemise()), std::tuple(0, 0));
  EXPECT_TRUE(l->AvecTauxPartenaire());
  EXPECT_EQ(l->MontantNet(), 0);
  EXPECT_EQ(l->MontantBrutHorsPartenaire(), 0);
  EXPECT_EQ(l->PartPartenaire(), 0);
  EXPECT_EQ(l->NetPartenaire(), 10000);
  l->Initialiser(1550);
  EXPECT_EQ(l->PartPartenaire(), 1550);
  EXPECT_EQ(l->NetPartenaire(), 8450);
  EXPECT_EQ(LignesRepas().TotalNetPartenaire(Facture->Id), 8450);
  EXPECT_EQ(LignesRepas().TotalBrutHorsPartenaire(Facture->Id), 0);
}

TEST_F(RelationFactureTest, LeProduitPartenaireDeLaVente) {
  TRelationFactureRessource* l = Ligne(10000);
  l->FixerMontantRemise(500);
  l->FixerMontantRegle(3000);
  // Without a partner product on the sale, asking for the partner's rate
  // leaves the line alone.
  LignesRepas().AppliquerPartenaire(Facture->Id, l->IdArticle(), true);
  EXPECT_EQ(std::tuple(l->TauxPartenaire(), l->MontantRemise(), l->Regle()), std::tuple(-1, 500, 3000));
  // Sold through a partner whose product keeps 20 % on meals and nothing on
  // supplements.
  TRelationVentePartenaire* relation = B->Partenaire(Vente, "Agence", -1, -1, false);
  ASSERT_NE(relation, nullptr);
  TProduitPartenaire& produit = *relation->Produit();
  produit.SetTauxParGenre(gpRepas, 2000);
  ASSERT_EQ(l->TauxPartenaire(), -1);
  LignesRepas().AppliquerPartenaire(Facture->Id, l->IdArticle(), true);
  EXPECT_EQ(std::tuple(l->TauxPartenaire(), l->MontantRemise(), l->Regle()), std::tuple(2000, 0, 3000));
  LignesRepas().AppliquerPartenaire(Facture->Id, l->IdArticle(), false);
  EXPECT_EQ(l->TauxPartenaire(), -1);
  // A product given by hand: the kind's rate clears the settled part; a
  // kind without rate, or no product, leaves no partner rate.
  LignesRepas().AppliquerProduitPartenaireFacture(Facture->Id, &produit);
  EXPECT_EQ(std::tuple(l->TauxPartenaire(), l->Regle()), std::tuple(2000, 0));
  LignesRepas().AppliquerProduitPartenaireFacture(Facture->Id, nullptr);
  EXPECT_EQ(l->TauxPartenaire(), -1);
  TSupplement* s = Supplement("Draps", 800);
  LignesSupplement().AjouterQuantiteLigne(Facture->Id, s->Id, J(10), 1);
  TRelationFactureRessource* ls = LignesSupplement().TrouverLigne(Facture->Id, s->Id);
  ls->Initialiser(1000);
  LignesSupplement().AppliquerProduitPartenaireFacture(Facture->Id, &produit);
  EXPECT_EQ(ls->TauxPartenaire(), -1);
}

TEST_F(RelationFactureTest, LesQuantitesJourParJour) {
  TRepas* r = Repas("Dîner", 2500);
  TTableRelationFactureRepas& t = LignesRepas();
  // Below 1 nothing is added, not even a line.
  EXPECT_EQ(t.AjouterQuantiteLigne(Facture->Id, r->Id, J(10), 0), nullptr);
  EXPECT_EQ(t.Nombre(), 0);
  t.AjouterQuantiteLigne(Facture->Id, r->Id, J(10), 2);
  t.AjouterQuantiteLigne(Facture->Id, r->Id, J(10), 3);
  t.AjouterQuantiteLigne(Facture->Id, r->Id, J(11), 1);
  EXPECT_EQ(t.Nombre(), 1);
  EXPECT_EQ(JoursRepas().Nombre(), 2);
  EXPECT_EQ(t.LigneQuantite(Facture->Id, r->Id), 6);
  EXPECT_EQ(t.LigneQuantiteJour(Facture->Id, r->Id, J(10)), 5);
  EXPECT_EQ(t.LigneMontantBrut(Facture->Id, r->Id), 15000);
  EXPECT_EQ(t.QuantiteRepasJour(Facture->Id, J(10), TRepas::Adulte), 5);
  EXPECT_EQ(t.QuantiteRepasJour(Facture->Id, J(10), TRepas::Enfant), 0);
  EXPECT_EQ(t.QuantiteRepasJour(Facture->Id, J(10), 2), 0);
  // Taking part of a day off lowers settled to the new net.
  TRelationFactureRessource* l = t.TrouverLigne(Facture->Id, r->Id);
  ASSERT_TRUE(l->FixerMontantRegle(15000));
  EXPECT_TRUE(t.RetirerQuantiteLigne(Facture->Id, r->Id, J(10), 2));
  EXPECT_EQ(t.LigneQuantiteJour(Facture->Id, r->Id, J(10)), 3);
  EXPECT_EQ(l->Regle(), 10000);
  // Taking off more than a day holds deletes its record; no record of the
  // day: False.
  EXPECT_TRUE(t.RetirerQuantiteLigne(Facture->Id, r->Id, J(10), 7));
  EXPECT_FALSE(t.RetirerQuantiteLigne(Facture->Id, r->Id, J(10), 1));
  EXPECT_EQ(JoursRepas().Nombre(), 1);
  // Fixing a day's quantity to 0 keeps a record of 0; taking the whole of
  // the last day off deletes the line.
  t.FixerQuantiteLigne(Facture->Id, r->Id, J(12), 0);
  EXPECT_EQ(JoursRepas().Nombre(), 2);
  t.SupprimerJourLigne(Facture->Id, r->Id, J(12));
  EXPECT_TRUE(t.RetirerQuantiteLigne(Facture->Id, r->Id, J(11), 1));
  EXPECT_EQ(t.Nombre(), 0);
  EXPECT_EQ(JoursRepas().Nombre(), 0);
}

TEST_F(RelationFactureTest, UnJourRetireDeToutesLesLignes) {
  TRepas* a = Repas("A", 100);
  TRepas* b = Repas("B", 100);
  LignesRepas().AjouterQuantiteLigne(Facture->Id, a->Id, J(10), 1);
  LignesRepas().AjouterQuantiteLigne(Facture->Id, b->Id, J(10), 1);
  LignesRepas().AjouterQuantiteLigne(Facture->Id, b->Id, J(11), 1);
  LignesRepas().SupprimerJourFacture(Facture->Id, J(10));
  EXPECT_EQ(LignesRepas().TrouverLigne(Facture->Id, a->Id), nullptr);
  ASSERT_NE(LignesRepas().TrouverLigne(Facture->Id, b->Id), nullptr);
  EXPECT_EQ(LignesRepas().LigneQuantite(Facture->Id, b->Id), 1);
}

TEST_F(RelationFactureTest, LeReglementReparti) {
  Ligne(10000);
  Ligne(8000);
  const struct {
    int32_t Montant, Regle1, Regle2, Reste;
  } cas[] = {{15000, 10000, 5000, 0}, {20000, 10000, 8000, 2000}, {0, 0, 0, 0}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Montant);
    for (TKOVAArticle* a : LignesRepas().Articles) static_cast<TRelationFactureRessource*>(a)->SetRegle(0);
    int32_t m = c.Montant;
    LignesRepas().RepartirReglement(Facture->Id, m);
    EXPECT_EQ(LignesRepas().LigneSelonIndex(0)->Regle(), c.Regle1);
    EXPECT_EQ(LignesRepas().LigneSelonIndex(1)->Regle(), c.Regle2);
    EXPECT_EQ(m, c.Reste);
  }
  // Taken back: 12000 off 10000 + 8000 leaves 0 and 6000.
  LignesRepas().LigneSelonIndex(0)->SetRegle(10000);
  LignesRepas().LigneSelonIndex(1)->SetRegle(8000);
  int32_t m = 12000;
  LignesRepas().RetirerReglement(Facture->Id, m);
  EXPECT_EQ(m, 0);
  EXPECT_EQ(LignesRepas().TotalRegle(Facture->Id), 6000);
  EXPECT_EQ(LignesRepas().LigneSelonIndex(0)->Regle(), 0);
}

TEST_F(RelationFactureTest, UneLigneParFactureEtArticle) {
  TRepas* r = Repas("Menu", 100);
  ASSERT_NE(LignesRepas().NouvelleLigne(Facture->Id, r->Id), nullptr);
  EXPECT_EQ(LignesRepas().NouvelleLigne(Facture->Id, r->Id), nullptr);
  EXPECT_EQ(LignesRepas().Nombre(), 1);
  // A line without any record does not survive the check pass.
  Base().VerifierTables();
  EXPECT_EQ(LignesRepas().Nombre(), 0);
}

TEST_F(RelationFactureTest, UneLigneCopieeSurUneAutreFacture) {
  TRepas* r = Repas("Menu", 2000);
  LignesRepas().AjouterQuantiteLigne(Facture->Id, r->Id, J(10), 2);
  LignesRepas().AjouterQuantiteLigne(Facture->Id, r->Id, J(11), 1);
  TRelationFactureRessource* l = LignesRepas().TrouverLigne(Facture->Id, r->Id);
  l->FixerTauxRemise(1000);
  l->FixerMontantRegle(1200);
  TFacture* g = NouvelleFacture();
  TRelationFactureRessource* c = LignesRepas().CopierLigne(g->Id, l);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(std::tuple(c->IdArticle(), c->TauxRemiseSaisi(), c->Regle(), c->Quantite(), c->MontantNet()),
            std::tuple(r->Id, 1000, 1200, 3, 5400));
  // The copy has records of its own.
  LignesRepas().SupprimerLignesFacture(Facture->Id);
  EXPECT_EQ(LignesRepas().Nombre(), 1);
  EXPECT_EQ(c->Quantite(), 3);

  // A service line keeps its package and its bookings' entry day and mark.
  TPrestation* p = Prestation("Massage", 6000);
  TForfaitPrestation* f = Base().TableForfaitPrestation->NouveauForfait();
  TSupplementPrestation* b = LignesPrestation().AjouterReservation(Facture->Id, p->Id, 300, 12);
  b->JourSaisie = J(5);
  b->Coche = 1;
  LignesPrestation().TrouverLigne(Facture->Id, p->Id)->FixerForfait(f);
  auto* cp = static_cast<TRelationFacturePrestation*>(
      LignesPrestation().CopierLigne(g->Id, LignesPrestation().TrouverLigne(Facture->Id, p->Id)));
  ASSERT_NE(cp, nullptr);
  EXPECT_EQ(cp->IdForfait(), f->Id);
  const TSupplementPrestation* rb = cp->Reservation(300);
  ASSERT_NE(rb, nullptr);
  EXPECT_EQ(std::tuple(rb->Duree, rb->JourSaisie, rb->Coche), std::tuple(12, J(5), uint8_t{1}));
  EXPECT_TRUE(Base().TableForfaitPrestation->ForfaitUtilise(f));
}

TEST_F(RelationFactureTest, LesLignesDeServicesEtLeursForfaits) {
  TPrestation* p = Prestation("Massage", 6000);
  TTableRelationFacturePrestation& t = LignesPrestation();
  ASSERT_NE(t.AjouterReservation(Facture->Id, p->Id, 300, 12), nullptr);
  ASSERT_NE(t.AjouterReservation(Facture->Id, p->Id, 600, 6), nullptr);
  // The same line cannot book the same start twice (no line is left by the
  // refusal either).
  EXPECT_EQ(t.AjouterReservation(Facture->Id, p->Id, 600, 3), nullptr);
  auto* l = static_cast<TRelationFacturePrestation*>(t.TrouverLigne(Facture->Id, p->Id));
  EXPECT_EQ(l->Quantite(), 2);
  // Slot 300 lies on day 1, slot 600 on day 2.
  EXPECT_EQ(l->QuantiteJour(J(1)), 1);
  EXPECT_EQ(l->QuantiteJour(J(2)), 1);
  EXPECT_EQ(l->MontantBrut(), 12000);
  EXPECT_EQ(t.ReservationLigne(Facture->Id, p->Id, 600)->Duree, 6);
  // Sold through a package: the package's price, once.
  TForfaitPrestation* f = Base().TableForfaitPrestation->NouveauForfait();
  Prix(f->Tarif(J(0)), 9000);
  EXPECT_EQ(f->PrixTexte(J(2)), "90,00");
  EXPECT_TRUE(l->FixerForfait(f));
  EXPECT_EQ(l->MontantBrut(), 9000);
  std::vector<TKOVAArticle*> duForfait;
  t.PourChaqueLigneForfait(f->Id, &duForfait, AjouterArticleListe);
  EXPECT_EQ(duForfait.size(), 1u);
  EXPECT_FALSE(Base().TableForfaitPrestation->Supprimer(f)) << "a package in use stays";
  // Switching the line off clears its package.
  t.FixerActif(Facture->Id, p->Id, false);
  EXPECT_EQ(l->IdForfait(), 0);
  EXPECT_FALSE(Base().TableForfaitPrestation->ForfaitUtilise(f));
  t.FixerActif(Facture->Id, p->Id, true);
  // Deleting the bookings one by one: the line goes with the last one.
  TSupplementPrestation* b = t.ReservationLigne(Facture->Id, p->Id, 300);
  t.SupprimerReservation(Facture->Id, b);
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(l->Quantite(), 1);
  b = t.ReservationLigne(Facture->Id, p->Id, 600);
  t.SupprimerReservation(Facture->Id, b);
  EXPECT_EQ(t.Nombre(), 0);
  EXPECT_EQ(Reservations().Nombre(), 0);
}

TEST_F(RelationFactureTest, LesOperationsSurUneLigneDisparueNeFontRien) {
  TRepas* r = Repas("Menu", 100);
  TTableRelationFactureRepas& t = LignesRepas();
  // No line for the pair: every operation does nothing, every answer is 0.
  t.InitialiserLigne(Facture->Id, r->Id, 1000);
  t.AppliquerPartenaire(Facture->Id, r->Id, true);
  t.FixerActif(Facture->Id, r->Id, false);
  t.SupprimerJourLigne(Facture->Id, r->Id, J(10));
  EXPECT_FALSE(t.RetirerQuantiteLigne(Facture->Id, r->Id, J(10), 1));
  EXPECT_FALSE(t.RetirerQuantite(999, J(10), 1));
  EXPECT_EQ(t.Article(999), nullptr);
  EXPECT_EQ(t.IdArticleLigne(999), -1);
  EXPECT_EQ(t.LigneMontantNet(Facture->Id, r->Id), 0);
  EXPECT_EQ(t.LigneActive(Facture->Id, r->Id), 0);
  TRelationFactureRessource* aucune = nullptr;
  EXPECT_FALSE(t.SupprimerLigne(aucune));
  EXPECT_EQ(t.CopierLigne(Facture->Id, nullptr), nullptr);
  TSupplementPrestation* aucuneReservation = nullptr;
  LignesPrestation().SupprimerReservation(Facture->Id, aucuneReservation);
  EXPECT_EQ(t.Nombre(), 0);
  // A line whose meal, invoice and sale are gone answers 0 and nullptr.
  TRelationFactureRessource* l = Ligne(500);
  int32_t id = l->IdArticle();
  TRepas* m = Base().TableRepas->RepasParId(id);
  EXPECT_FALSE(Base().TableRepas->SupprimerRepas(m)) << "a meal billed on a line stays";
  l->SetIdFacture(999);
  EXPECT_EQ(l->Facture(), nullptr);
  EXPECT_EQ(l->IdVente(), 0);
  EXPECT_FALSE(l->SurFactureCourante());
  EXPECT_FALSE(l->FactureValidee());
  l->AppliquerPartenaire(true);
  EXPECT_EQ(l->TauxPartenaire(), -1);
  l->SetIdArticle(999);
  EXPECT_EQ(l->MontantBrut(), 0);
  EXPECT_EQ(static_cast<TRelationFactureRepas*>(l)->TypeRepas(), 2);
}

TEST_F(RelationFactureTest, LaFactureEtSesLignes) {
  TRepas* r = Repas("Menu", 100);
  TSupplement* s = Supplement("Draps", 800);
  TPrestation* p = Prestation("Massage", 6000);
  LignesRepas().AjouterQuantiteLigne(Facture->Id, r->Id, J(10), 1);
  LignesSupplement().AjouterQuantiteLigne(Facture->Id, s->Id, J(10), 1);
  LignesPrestation().AjouterReservation(Facture->Id, p->Id, 300, 6);
  // What the invoice and the sale read of their lines.
  EXPECT_TRUE(Facture->AvecRepas());
  EXPECT_TRUE(Facture->AvecSupplementFacturable());
  EXPECT_TRUE(Facture->AvecPrestation());
  LignesRepas().InitialiserLigne(Facture->Id, r->Id, 0);
  EXPECT_FALSE(Facture->AvecRepasFacturable()) << "a partner line";
  LignesSupplement().FixerActif(Facture->Id, s->Id, false);
  EXPECT_FALSE(Facture->AvecSupplementFacturable()) << "an inactive line";
  const TSupplementPrestation* b = Reservations().ReservationPosition(0);
  EXPECT_TRUE(b->SurFactureCourante());
  EXPECT_EQ(b->IdVente(), Vente->Id);
  EXPECT_EQ(NomHoteSupplement(b), Vente->NomHote(4));
  // A later invoice takes over: the booking stays on the old one.
  NouvelleFacture();
  EXPECT_FALSE(b->SurFactureCourante());
  // Deleting the invoice deletes its lines and their records.
  TFacture* f = Facture;
  ASSERT_TRUE(Base().TableFacture->SupprimerFacture(f));
  EXPECT_EQ(LignesRepas().Nombre() + LignesSupplement().Nombre() + LignesPrestation().Nombre(), 0);
  EXPECT_EQ(JoursRepas().Nombre() + Base().TableSupplementFacture->Nombre() + Reservations().Nombre(), 0);
}
