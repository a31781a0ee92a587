// Day records of invoice lines: quantities of a day, bookings in 5-minute
// slots, and the walks of the planning by day.
#include "OutilsLignes.h"

class SupplementRessourceTest : public TestLignes {};

TEST_F(SupplementRessourceTest, LesCreneauxDUneReservation) {
  TPrestation* p = Prestation("Massage", 6000);
  TSupplementPrestation* r = LignesPrestation().AjouterReservation(Facture->Id, p->Id, 300, 18);
  ASSERT_NE(r, nullptr);
  // 300 div 288 = 1: the base's second day; (300 mod 288) x 5 = 60 minutes;
  // 318 mod 288 = 30 slots, 150 minutes.
  EXPECT_EQ(r->Jour(), J(1));
  EXPECT_EQ(r->HeureDebutTexte(), "01h00");
  EXPECT_EQ(r->HeureFinTexte(), "02h30");
  EXPECT_EQ(Reservations().JourEtCreneau(300), std::make_pair(J(1), 12));
  EXPECT_TRUE(r->ContientCreneau(300));
  EXPECT_TRUE(r->ContientCreneau(317));
  EXPECT_FALSE(r->ContientCreneau(318));
  EXPECT_FALSE(r->ContientCreneau(299));
  EXPECT_EQ(r->Prestation(), p);
  EXPECT_EQ(r->IdArticle(), p->Id);
  EXPECT_EQ(r->Montant(), 6000);
  EXPECT_EQ(r->PositionPrestation(), 0);
  EXPECT_FALSE(r->AvecForfait());
  // The first slot of a day: 0 for the base's first day and any day
  // before it.
  EXPECT_EQ(Reservations().CreneauDuJour(J(0)), 0);
  EXPECT_EQ(Reservations().CreneauDuJour(J(-5)), 0);
  EXPECT_EQ(Reservations().CreneauDuJour(J(3)), 864);
  // One booking per line and start slot; another line may book it.
  EXPECT_EQ(Reservations().AjouterReservation(r->IdLigne(), 300, 4), nullptr);
  TFacture* g = NouvelleFacture();
  EXPECT_NE(LignesPrestation().AjouterReservation(g->Id, p->Id, 300, 4), nullptr);
}

TEST_F(SupplementRessourceTest, LesQuantitesDUnJour) {
  TTableSupplementRepas& t = JoursRepas();
  TRepas* r = Repas("Menu", 1000);
  const int32_t ligne = LignesRepas().NouvelleLigne(Facture->Id, r->Id)->Id;
  t.AjouterQuantite(ligne, J(10), 2);
  TSupplementRessource* j = t.AjouterQuantite(ligne, J(10), 3);
  EXPECT_EQ(t.Nombre(), 1);
  EXPECT_EQ(j->Quantite(), 5);
  EXPECT_EQ(j->Montant(), 5000);
  EXPECT_TRUE(t.RetirerQuantite(ligne, J(10), 2));
  EXPECT_EQ(j->Quantite(), 3);
  EXPECT_TRUE(t.RetirerQuantite(ligne, J(10), 7));
  EXPECT_EQ(t.ChercherJour(ligne, J(10)), nullptr);
  t.AjouterQuantite(ligne, J(10), 5);
  EXPECT_TRUE(t.RetirerQuantite(ligne, J(10), 5));
  EXPECT_EQ(t.Nombre(), 0);
  EXPECT_FALSE(t.RetirerQuantite(ligne, J(10), 1));
  EXPECT_EQ(t.FixerQuantite(ligne, J(11), 0)->Quantite(), 0);
  EXPECT_EQ(t.Nombre(), 1);
  // A day record whose meal is gone bills nothing.
  TSupplementRessource* orphelin = t.AjouterQuantite(999, J(12), 4);
  EXPECT_EQ(orphelin->Montant(), 0);
  EXPECT_EQ(orphelin->Tarif(), nullptr);
  EXPECT_EQ(orphelin->IdVente(), 0);
}

TEST_F(SupplementRessourceTest, LesEnregistrementsDUnePeriode) {
  TRepas* a = Repas("A", 100);
  TRepas* b = Repas("B", 100);
  for (int j : {12, 10, 11, 10}) LignesRepas().AjouterQuantiteLigne(Facture->Id, j == 10 ? b->Id : a->Id, J(j), 1);
  LignesRepas().AjouterQuantiteLigne(Facture->Id, a->Id, J(10), 1);
  TTableSupplementRepas& t = JoursRepas();
  EXPECT_EQ(t.NombreEntre(J(10), J(10)), 0);
  EXPECT_EQ(t.NombreEntre(J(10), J(11)), 2);
  EXPECT_EQ(t.NombreEntre(J(10), J(13)), 4);
  std::vector<TKOVAArticle*> v;
  t.PourChaqueEntre(J(11), J(12), &v, AjouterArticleListe);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(static_cast<TSupplementRessource*>(v[0])->Jour(), J(11));
  v.clear();
  const int32_t la = LignesRepas().TrouverLigne(Facture->Id, a->Id)->Id;
  t.PourChaqueDeLigneEntre(la, J(0), J(11), &v, AjouterArticleListe);
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(static_cast<TSupplementRessource*>(v[1])->Jour(), J(11));
  // A walk stops at the first True.
  int n = 0;
  EXPECT_TRUE(
      t.PourChaqueDuJour(J(10), &n, [](void*, TKOVAArticle*, void* P) { return ++*static_cast<int*>(P) == 1; }));
  EXPECT_EQ(n, 1);
}

TEST_F(SupplementRessourceTest, LesReservationsCourantesDuPlanning) {
  TPrestation* p = Prestation("Massage", 6000);
  // Nothing booked: the base's first day both ways, the last and first
  // days for the nearest booked days.
  EXPECT_EQ(Reservations().PremiereReservationCourante(), std::make_pair(J(0), 0));
  EXPECT_EQ(Reservations().JourPrecedentReserve(J(10)), Base().DernierJour());
  EXPECT_EQ(Reservations().JourSuivantReserve(J(10)), J(0));
  LignesPrestation().AjouterReservation(Facture->Id, p->Id, 5 * 288 + 100, 6);
  LignesPrestation().AjouterReservation(Facture->Id, p->Id, 9 * 288 + 20, 6);
  EXPECT_EQ(Reservations().PremiereReservationCourante(), std::make_pair(J(5), 100));
  EXPECT_EQ(Reservations().DerniereReservationCourante(), std::make_pair(J(9), 20));
  EXPECT_EQ(Reservations().JourPrecedentReserve(J(9)), J(5));
  EXPECT_EQ(Reservations().JourSuivantReserve(J(5)), J(9));
  EXPECT_EQ(Reservations().JourSuivantReserve(J(4)), J(5));
  std::vector<TKOVAArticle*> v;
  Reservations().PourChaqueDuJour(J(5), &v, AjouterArticleListe);
  EXPECT_EQ(v.size(), 1u);
  v.clear();
  Reservations().PourChaqueEntre(J(6), J(8), &v, AjouterArticleListe);
  EXPECT_TRUE(v.empty());
  // A day before the base's first one holds no booking of the first day.
  Reservations().PourChaqueDuJour(J(-1), &v, AjouterArticleListe);
  EXPECT_TRUE(v.empty());
  // Once the invoice is superseded, its bookings are no longer current.
  NouvelleFacture();
  EXPECT_EQ(Reservations().PremiereReservationCourante(), std::make_pair(J(0), 0));
  EXPECT_EQ(Reservations().JourSuivantReserve(J(4)), J(0));
}
