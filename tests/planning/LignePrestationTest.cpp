// The service planning's rows and rules without a display: the day's window
// and its rows, the bookings and unavailability written into the columns,
// the day's bookings list, the reach of a drag and its slots, the cell
// rules, and the arrows of the sale's bookings with their moves.
#include <gtest/gtest.h>

#include "OutilsPlanning.h"
#include "model/Facture.h"
#include "model/Prestation.h"
#include "model/SupplementRessource.h"
#include "planning/LignePrestation.h"
#include "planning/PrestationVente.h"

namespace {

class LignePrestationTest : public TestPlanning {
protected:
  void SetUp() override {
    TestPlanning::SetUp();
    Jour = D(15, 6, 2026);
    Lignes = std::make_unique<TTableLignePrestation>(Base.get());
  }
  // A service open from one hour to another (whole hours) with a step.
  TPrestation* Service(const std::string& Nom, int De, int A, uint8_t Pas) {
    TPrestation* p = Base->TablePrestation->NouvellePrestation();
    EXPECT_TRUE(p && p->Renommer(Nom));
    p->PremierCreneau = De * 12;
    p->DernierCreneau = A * 12;
    Base->TablePrestation->ChangerCle(p, &TPrestation::Pas, Pas);
    return p;
  }
  // The slot of the day at that time.
  int32_t Creneau(TJour J, int Heure, int Minutes = 0) const {
    return Base->TableSupplementPrestation->CreneauDuJour(J) + Heure * 12 + Minutes / 5;
  }
  TSupplementPrestation* Reserver(TVente* V, TPrestation* P, TJour J, int Heure, int Minutes, int DureeMinutes) {
    TSupplementPrestation* s = V->AjouterReservation(P, Creneau(J, Heure, Minutes), DureeMinutes / 5);
    EXPECT_NE(s, nullptr);
    return s;
  }
  std::vector<int32_t> Colonne(int c) const {
    std::vector<int32_t> v;
    for (int r = 0; r < Lignes->Nombre(); ++r) v.push_back(Lignes->LigneSelonIndex(r)->Entree(c));
    return v;
  }

  TJour Jour = 0;
  std::unique_ptr<TTableLignePrestation> Lignes;
};

TEST_F(LignePrestationTest, FenetreDuJourEtFondHorsHeures) {
  // Without any service: no row, the window empty.
  Lignes->Jour = Jour;
  Lignes->Remplir(true);
  EXPECT_EQ(Lignes->Nombre(), 0);
  EXPECT_EQ(Lignes->NombreColonnes(), 0);

  TPrestation* Massage = Service("Massage", 8, 12, TPrestation::Pas15);
  TPrestation* Salle = Service("Salle", 14, 18, TPrestation::Pas30);
  Lignes->Remplir(true);
  EXPECT_EQ(Lignes->PremierCreneau, 96);
  EXPECT_EQ(Lignes->Pas, TPrestation::Pas15);
  // From 8h00 to the last slot 18h00 included, in quarter hours.
  EXPECT_EQ(Lignes->Nombre(), (216 - 96 + 1) * 5 / 15);
  // The columns in name order.
  EXPECT_EQ(Lignes->IdsColonnes, (std::vector<int32_t>{Massage->Id, Salle->Id}));
  const struct {
    int Ligne;
    const char* Heure;
    uint32_t FondMassage, FondSalle;
  } Cas[] = {
      {0, "08h00", 0xFFFFFF, 0xE6E6E6},  {15, "11h45", 0xFFFFFF, 0xE6E6E6}, {16, "12h00", 0xE6E6E6, 0xE6E6E6},
      {24, "14h00", 0xE6E6E6, 0xFFFFFF}, {39, "17h45", 0xE6E6E6, 0xFFFFFF},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Heure);
    EXPECT_EQ(Lignes->HeureLigne(c.Ligne), c.Heure);
    EXPECT_EQ(FondCellulePrestation(*Massage, Lignes->CreneauDeLigne(c.Ligne)), c.FondMassage);
    EXPECT_EQ(FondCellulePrestation(*Salle, Lignes->CreneauDeLigne(c.Ligne)), c.FondSalle);
  }
}

TEST_F(LignePrestationTest, ReservationsEtIndisponibilitesDansLesColonnes) {
  TPrestation* Massage = Service("Massage", 9, 12, TPrestation::Pas15);
  TPrestation* Sauna = Service("Sauna", 9, 12, TPrestation::Pas30);
  TVente* Dupont = Vente("DUPONT", "Jean");
  TVente* Martin = Vente("MARTIN");
  TSupplementPrestation* a = Reserver(Dupont, Massage, Jour, 9, 0, 60);
  TSupplementPrestation* b = Reserver(Martin, Sauna, Jour, 10, 30, 30);
  // Another day, and a booking of an invoice that a newer one replaced.
  Reserver(Martin, Massage, Jour + 1, 9, 0, 30);
  TVente* Ancien = Vente("ANCIEN");
  Reserver(Ancien, Sauna, Jour, 9, 0, 30);
  Essai->NouvelleFacture(Ancien);
  Massage->BasculerIndisponibilite(Creneau(Jour, 11, 0), Creneau(Jour, 11, 30) - 1);

  Lignes->SetJour(Jour);
  ASSERT_EQ(Lignes->Nombre(), 12);  // 9h00 to 11h45
  const int32_t A = a->Id, B = b->Id;
  EXPECT_EQ(Colonne(0), (std::vector<int32_t>{A, A, A, A, 0, 0, 0, 0, -1, -1, 0, 0}));
  EXPECT_EQ(Colonne(1), (std::vector<int32_t>{0, 0, 0, 0, 0, 0, B, B, 0, 0, 0, 0}));
  EXPECT_EQ(Lignes->LigneSelonIndex(0)->ReservationColonne(0), a);
  EXPECT_EQ(Lignes->LigneSelonIndex(0)->ReservationColonne(2), nullptr);
  EXPECT_TRUE(Lignes->LigneSelonIndex(8)->EstIndisponible(0));

  // The one-service rows of the booking dialog: the first selected service.
  TTableLignePrestation Une(Base.get());
  Une.Jour = Jour;
  Base->TablePrestation->SelectionnerSeul(Sauna->Id);
  Une.Remplir(false);
  EXPECT_EQ(Une.IdsColonnes, std::vector<int32_t>{Sauna->Id});
  EXPECT_EQ(Une.LigneSelonIndex(6)->Entree(0), B);

  // The day's list: start order, the guest's name, the service's colour,
  // selected with its booking.
  Base->TableSupplementPrestation->SelectionnerSeul(B);
  TTableAffSupplementPrestation Liste(Base.get());
  Liste.SetJour(Jour);
  ASSERT_EQ(Liste.Nombre(), 2);
  EXPECT_EQ(Liste.LigneTriee(0)->Heure, "09h00");
  EXPECT_EQ(Liste.LigneTriee(0)->IdReservation, A);
  EXPECT_NE(Liste.LigneTriee(0)->Client.find("DUPONT"), std::string::npos);
  EXPECT_EQ(Liste.LigneTriee(1)->Heure, "10h30");
  EXPECT_EQ(Liste.LigneTriee(1)->Couleur, Sauna->Couleur);
  EXPECT_EQ(Liste.NombreSelectionnes(), 1);
  EXPECT_EQ(Liste.VenteLigne(Liste.LigneTriee(1)), Martin);
  // The rows follow the sales' selection.
  Base->TableVente->ViderSelections();
  Base->TableVente->SelectionnerVente(Dupont);
  Liste.SynchroniserSelection();
  ASSERT_EQ(Liste.NombreSelectionnes(), 1);
  EXPECT_EQ(static_cast<TAffSupplementPrestation*>(Liste.ArticleSelectionne(0))->IdReservation, A);
  EXPECT_NE(TexteReservationPrestation(*a).find(" de 09h00 à 10h00"), std::string::npos);
}

TEST_F(LignePrestationTest, PorteeDuDragEtCreneaux) {
  TPrestation* Massage = Service("Massage", 9, 12, TPrestation::Pas15);
  TVente* V = Vente("DUPONT");
  Reserver(V, Massage, Jour, 10, 0, 30);                                              // rows 4, 5
  Massage->BasculerIndisponibilite(Creneau(Jour, 11, 0), Creneau(Jour, 11, 30) - 1);  // rows 8, 9
  Lignes->SetJour(Jour);
  const struct {
    const char* Nom;
    int Depart;
    bool Mode, Ajout;
    int Fin;
  } Cas[] = {
      {"free rows stop above the booking", 0, false, false, 3},
      {"after the booking, above the unavailable rows", 6, false, false, 7},
      {"adding unavailability stops at the same places", 6, true, true, 7},
      {"removing keeps to the unavailable rows", 8, true, false, 9},
      {"the last free rows reach the grid's end", 10, false, false, 11},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(LigneFinDrag(*Lignes, 0, c.Depart, c.Mode, c.Ajout), c.Fin);
  }
  // 9h00 to the 9h45 row with a 15-minute step: 9h00 to 10h00.
  const int32_t DebutJour = Base->TableSupplementPrestation->CreneauDuJour(Jour);
  EXPECT_EQ(CreneauxDrag(*Lignes, DebutJour, 0, 3), (TCreneauxDrag{Creneau(Jour, 9), Creneau(Jour, 10)}));
}

TEST_F(LignePrestationTest, DessinEtTaillesDesCellules) {
  const struct {
    int32_t Avant, Ici, Apres;
    TBordsReservation Attendu;
  } Cas[] = {
      {0, 5, 0, {false, false, true, true}},    // a one-row booking
      {5, 5, 5, {false, false, false, false}},  // inside a booking
      {7, 5, 5, {true, false, true, false}},    // right after another booking
      {-1, 5, 8, {false, true, true, true}},    // after an unavailable row, before another booking
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(std::to_string(c.Avant) + " " + std::to_string(c.Apres));
    EXPECT_EQ(BordsReservation(c.Avant, c.Ici, c.Apres), c.Attendu);
  }
  // Column width (180..400) and row height (20..40).
  EXPECT_EQ(LargeurColonnePrestation(700, 2, 3, 2), (700 - 4 - 3 - 60) / 2);
  EXPECT_EQ(LargeurColonnePrestation(300, 2, 3, 2), 180);
  EXPECT_EQ(LargeurColonnePrestation(3000, 2, 2, 1), 400);
  EXPECT_EQ(HauteurLignePrestation(600, 2, 21, 20), (600 - 4 - 21) / 20);
  EXPECT_EQ(HauteurLignePrestation(200, 2, 41, 40), 20);
  EXPECT_EQ(HauteurLignePrestation(2000, 2, 5, 4), 40);
}

TEST_F(LignePrestationTest, FlechesDesReservationsDeLaVente) {
  TPrestation* Massage = Service("Massage", 9, 12, TPrestation::Pas15);
  TPrestation* Sauna = Service("Sauna", 9, 12, TPrestation::Pas15);
  TVente* V = Vente("DUPONT");
  TVente* W = Vente("MARTIN");
  const TJour Premier = Base->PremierJour();
  TSupplementPrestation* PremierJour = Reserver(V, Massage, Premier, 9, 0, 30);
  TSupplementPrestation* UnPas = Reserver(V, Massage, Jour, 9, 0, 15);
  TSupplementPrestation* Suivie = Reserver(V, Massage, Jour, 10, 0, 30);
  Reserver(W, Massage, Jour, 10, 30, 30);  // right after Suivie, same service
  TSupplementPrestation* Voisine = Reserver(V, Massage, Jour, 11, 0, 30);
  Reserver(W, Sauna, Jour, 11, 30, 30);       // right after Voisine, another service
  Reserver(W, Massage, Jour + 1, 11, 0, 15);  // the next day, under Voisine's start
  using F = TFlechesReservation;
  const struct {
    const char* Nom;
    TSupplementPrestation* R;
    bool Verrou;
    F Attendu;  // day down/up, start down/up, end down/up
  } Cas[] = {
      {"first day of the base: not a day earlier", PremierJour, false, {true, false, true, true, true, true}},
      {"one step: start not later, end not earlier", UnPas, false, {true, true, false, true, true, false}},
      {"followed by a booking of the same service", Suivie, false, {true, true, true, true, false, true}},
      {"another service's booking does not count", Voisine, false, {false, true, true, false, true, true}},
      {"locked sale: no arrow", Suivie, true, {}},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(FlechesReservation(*c.R, c.Verrou), c.Attendu);
  }
  // Moves: a day later, then the end one step on; the indexes follow.
  const int32_t Debut = Suivie->Debut();
  ASSERT_TRUE(DeplacerReservation(*Suivie, TColonneFleche::Jour, true));
  EXPECT_EQ(Suivie->Debut(), Debut + CreneauxParJour);
  EXPECT_EQ(Base->TableSupplementPrestation->ReservationDeLigne(Suivie->IdLigne(), Debut + CreneauxParJour), Suivie);
  ASSERT_TRUE(DeplacerReservation(*Suivie, TColonneFleche::Fin, true));
  EXPECT_EQ(Suivie->Duree, 9);
  ASSERT_TRUE(DeplacerReservation(*Suivie, TColonneFleche::Debut, true));
  EXPECT_EQ(Suivie->Debut(), Debut + CreneauxParJour + 3);
  EXPECT_EQ(Suivie->Duree, 6);
  // An arrow that does not act changes nothing.
  EXPECT_FALSE(DeplacerReservation(*UnPas, TColonneFleche::Debut, true));
  EXPECT_EQ(UnPas->Duree, 3);

  // A validated invoice is never changed: no arrow, no deletion.
  V->Facture()->Validee = 1;
  EXPECT_EQ(FlechesReservation(*UnPas, false), F{});
  TSupplementPrestation* r = UnPas;
  EXPECT_FALSE(SupprimerReservationVente(r));
  EXPECT_NE(Base->TableSupplementPrestation->ReservationParId(UnPas->Id), nullptr);
  V->Facture()->Validee = 0;
  const int32_t Id = UnPas->Id;
  EXPECT_TRUE(SupprimerReservationVente(r));
  EXPECT_EQ(r, nullptr);
  EXPECT_EQ(Base->TableSupplementPrestation->ReservationParId(Id), nullptr);

  // The sale's table: the bookings of its current invoice, in start order.
  TTablePrestationVente T(Base.get());
  T.SetVente(V);
  ASSERT_EQ(T.Nombre(), 3);
  EXPECT_EQ(T.ReservationTriee(0), PremierJour);
  EXPECT_EQ(T.ReservationTriee(1), Voisine);
  EXPECT_EQ(T.ReservationTriee(2), Suivie);
}

}  // namespace
