// Services in 5-minute slots: their defaults and planning columns, free
// slots against the bookings, unavailability, and the service packages.
#include <utility>

#include "OutilsLignes.h"
#include "model/ForfaitPrestation.h"

class PrestationTest : public TestLignes {
protected:
  TTablePrestation& Services() { return *Base().TablePrestation; }
  TTableForfaitPrestation& Forfaits() { return *Base().TableForfaitPrestation; }
  // The unavailability periods in first-slot order.
  static std::vector<std::pair<int, int>> Periodes(const TPrestation& P) {
    std::vector<std::pair<int, int>> v;
    for (int i = 0; i < P.Indisponibilites->Nombre(); ++i) {
      const TIndisponibilitePrestation* d = P.Indisponibilites->IndisponibiliteSelonIndex(i);
      v.emplace_back(d->PremierCreneau, d->DernierCreneau);
    }
    return v;
  }
  using P = std::vector<std::pair<int, int>>;
};

TEST_F(PrestationTest, UnNouveauServiceEtLesColonnesDuPlanning) {
  EXPECT_EQ(Services().PremierCreneau(), 287);
  EXPECT_EQ(Services().DernierCreneau(), 0);
  EXPECT_EQ(Services().PasLePlusFin(), TPrestation::Pas30);
  EXPECT_EQ(Services().NombreCreneauxJour(), 0);
  TPrestation* p = Services().NouvellePrestation();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(std::tuple(p->PremierCreneau, p->DernierCreneau, p->Pas, p->Couleur),
            std::tuple(96, 203, TPrestation::Pas30, 0x000080FF));
  EXPECT_TRUE(p->AuMoinsUnJour());
  ASSERT_NE(p->Tarif(J(0)), nullptr) << "a tariff from the base's first day";
  EXPECT_EQ(p->PrixTTC(J(400)), 0);
  // (203 - 96 + 1) x 5 / 30 = 18 columns.
  EXPECT_EQ(Services().NombreCreneauxJour(), 18);
  EXPECT_EQ(Services().NouvellePrestation(), nullptr) << "a second unnamed service";
  p->Drapeaux = {0, 0, 0, 0, 0, 0, 1};
  EXPECT_FALSE(p->AuMoinsUnJour());
}

TEST_F(PrestationTest, LePasLePlusFin) {
  const struct {
    std::vector<uint8_t> Pas;
    uint8_t Resultat;
  } cas[] = {{{3}, 3}, {{3, 1}, 1}, {{3, 2}, 2}, {{2, 1}, 0}, {{1, 2, 3}, 0}, {{2, 2}, 2}, {{1, 0}, 0}, {{2}, 2}};
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::PrintToString(c.Pas));
    TTablePrestation t(nullptr);
    for (uint8_t pas : c.Pas) {
      TPrestation* p = t.Ajouter(true, std::make_unique<TPrestation>(&t));
      p->Renommer("S" + std::to_string(p->Id));
      t.ChangerCle(p, &TPrestation::Pas, pas);
    }
    EXPECT_EQ(t.PasLePlusFin(), c.Resultat);
  }
}

TEST_F(PrestationTest, LesCreneauxLibres) {
  TPrestation* massage = Prestation("Massage", 6000);
  TPrestation* visite = Prestation("Visite", 1500);
  // Day 1 from 01h00 to 02h30 (slots 300 to 317), booked on the massage.
  ASSERT_NE(LignesPrestation().AjouterReservation(Facture->Id, massage->Id, 300, 18), nullptr);
  const struct {
    int32_t De, A;
    bool Libre;
  } cas[] = {{299, 299, true},  {300, 300, false}, {317, 317, false}, {318, 330, true},
             {250, 310, false}, {12, 299, true},   {400, 300, true}};
  for (const auto& c : cas) {
    SCOPED_TRACE(testing::Message() << c.De << ".." << c.A);
    EXPECT_EQ(visite->CreneauxLibres(c.De, c.A), c.Libre) << "the bookings of every service count";
    if (c.De == c.A) {
      EXPECT_EQ(massage->CreneauLibre(c.De), c.Libre);
    }
  }
  // The same slots one day earlier or later.
  EXPECT_FALSE(visite->CreneauxLibresVeille(300 + 288, 2));
  EXPECT_TRUE(visite->CreneauxLibresVeille(318 + 288, 2));
  EXPECT_FALSE(visite->CreneauxLibresLendemain(300 - 288, 18));
  EXPECT_TRUE(visite->CreneauxLibresLendemain(200 - 288, 18));
  // A start on the base's first day has no day before it.
  EXPECT_FALSE(visite->CreneauxLibresVeille(10, 2));
  // A booking that runs past midnight counts on its own day only.
  ASSERT_NE(LignesPrestation().AjouterReservation(Facture->Id, massage->Id, 2 * 288 - 6, 12), nullptr);
  EXPECT_FALSE(visite->CreneauLibre(2 * 288 - 1));
  EXPECT_TRUE(visite->CreneauLibre(2 * 288 + 2));
}

TEST_F(PrestationTest, LIndisponibiliteBloqueToutEtSeRejoint) {
  TPrestation* p = Prestation("Massage", 6000);
  // 10..20 then 21..30: one period; toggling 15..25 from an unavailable
  // slot frees it.
  p->BasculerIndisponibilite(10, 20);
  p->BasculerIndisponibilite(21, 30);
  EXPECT_EQ(Periodes(*p), (P{{10, 30}}));
  p->BasculerIndisponibilite(15, 25);
  EXPECT_EQ(Periodes(*p), (P{{10, 14}, {26, 30}}));
  // A request over a period and the gaps on either side blocks every slot
  // of it, and joins what it touches.
  p->BasculerIndisponibilite(40, 45);
  p->BasculerIndisponibilite(5, 50);
  EXPECT_EQ(Periodes(*p), (P{{5, 50}}));
  p->BasculerIndisponibilite(60, 70);
  p->BasculerIndisponibilite(51, 59);
  EXPECT_EQ(Periodes(*p), (P{{5, 70}}));
  // A request given backwards.
  p->BasculerIndisponibilite(80, 75);
  EXPECT_EQ(Periodes(*p), (P{{5, 70}, {75, 80}}));
  // The periods that meet a day: day 0 holds both.
  std::vector<TKOVAArticle*> duJour;
  p->PourChaqueIndisponibilite(J(0), &duJour, AjouterArticleListe);
  EXPECT_EQ(duJour.size(), 2u);
  duJour.clear();
  p->PourChaqueIndisponibilite(J(1), &duJour, AjouterArticleListe);
  EXPECT_TRUE(duJour.empty());
  // Toggling from an unavailable slot frees the rest of the request.
  p->BasculerIndisponibilite(6, 287);
  EXPECT_EQ(Periodes(*p), (P{{5, 5}}));
}

TEST_F(PrestationTest, RenommerEtSupprimer) {
  TPrestation* a = Prestation("Massage", 6000);
  TPrestation* b = Prestation("Visite", 1500);
  EXPECT_FALSE(b->Renommer("MASSAGE"));
  EXPECT_EQ(b->Nom, "Visite");
  EXPECT_FALSE(b->Renommer(std::string(60, 'x'))) << "over 50 characters: refused, never cut";
  EXPECT_EQ(b->Nom, "Visite");
  EXPECT_TRUE(b->Renommer(std::string(50, 'x')));
  TListeCombo combo;
  Services().RemplirCombo(combo);
  EXPECT_EQ(combo.Elements, (std::vector<std::string>{"Massage", std::string(50, 'x')}));
  EXPECT_EQ(Services().PositionNom(b), 1);
  // A service billed on a line stays; unbilled, it goes with its tariffs.
  LignesPrestation().AjouterReservation(Facture->Id, a->Id, 300, 6);
  EXPECT_FALSE(Services().SupprimerPrestation(a));
  const int32_t id = b->Id;
  ASSERT_TRUE(Services().SupprimerPrestation(b));
  EXPECT_EQ(b, nullptr);
  EXPECT_EQ(Base().TableTarifPrestation->TarifDeRang(id, 0), nullptr);
}

TEST_F(PrestationTest, LesForfaitsDeServices) {
  TPrestation* a = Prestation("Massage", 6000);
  TPrestation* b = Prestation("Visite", 1500);
  TForfaitPrestation* f = Forfaits().NouveauForfait();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->PrixTexte(J(5)), "0,00");
  EXPECT_TRUE(a->OffreForfait(f));
  EXPECT_TRUE(b->OffreForfait(f));
  std::vector<TKOVAArticle*> offerts;
  a->PourChaqueForfait(&offerts, AjouterArticleListe);
  EXPECT_EQ(offerts, (std::vector<TKOVAArticle*>{f}));
  EXPECT_TRUE(Forfaits().Renommer(f, "Detente"));
  TForfaitPrestation* g = Forfaits().NouveauForfait();
  EXPECT_FALSE(Forfaits().Renommer(g, "DETENTE"));
  EXPECT_EQ(g->Nom, "");
  EXPECT_TRUE(Forfaits().Renommer(g, "Balade"));
  // Deleted while unused: out of every list, its tariffs gone.
  const int32_t id = g->Id;
  ASSERT_TRUE(Forfaits().Supprimer(g));
  EXPECT_FALSE(a->Forfaits.Contient(id));
  EXPECT_FALSE(b->Forfaits.Contient(id));
  EXPECT_EQ(Base().TableTarifForfaitPrestation->TarifDeRang(id, 0), nullptr);
  // Without tariff the price text is "0".
  TTableForfaitPrestation seule(nullptr);
  EXPECT_EQ(seule.NouveauForfait()->PrixTexte(J(0)), "0");
}
