// The rows of the general planning, built from a base made through the model
// and the stand-ins of the tables not built yet: the cell codes, the meals,
// the event days, the order and filter of the rows, the meal hint.
#include <gtest/gtest.h>

#include "LibKOVA/core/Cp1252.h"
#include "OutilsPlanning.h"
#include "model/Repas.h"
#include "planning/AffPlanning.h"
#include "planning/LignePlanning.h"

namespace {

// Each test makes units, sales, stays, meals or events in a fresh base, builds the rows for the
// planning range of 2027, and compares cells, totals or row order with hand-worked tables. The
// rows are a snapshot of the base taken by Remplir(), so a test changes the model first, builds,
// and only then reads. Tests that change the kind filter apply it after the build, and one builds
// again to see that the filter holds. The meal hint, the selection by meals and the meal kinds are
// tested straight on the base, without a build.
class LignePlanningTest : public TestPlanning {
protected:
  void SetUp() override {
    TestPlanning::SetUp();
    Plage = PlageAnnee(2027);
    Lignes = std::make_unique<TTableLignePlanning>(Base.get());
  }
  void Remplir() { Lignes->Remplir(Plage.PremierJour, Plage.DernierJour); }
  // Cells are indexed by days since the first day of the range, so a date before it gives a
  // negative index. Jour is a calendar day, never an index already.
  int I(TJour Jour) const { return static_cast<int>(Jour - Plage.PremierJour); }
  // The tests use the result without a null check, so the unit must have been created before the
  // last Remplir().
  TLignePlanning* Ligne(const THebergement* H) const { return Lignes->LigneParHebergement(H); }

  TPlageAnnee Plage;
  std::unique_ptr<TTableLignePlanning> Lignes;
};

TEST_F(LignePlanningTest, CodesDesCellules) {
  THebergement* A = Unite("Chambre A");
  THebergement* B = Unite("Chambre B");
  THebergement* C = Unite("Chambre C");
  TVente* v1 = Vente("Dupont");
  TVente* v2 = Vente("Martin");
  // Both dates are nights spent: 3 to 5 March fills three cells, the 5th included. That is why the
  // next stay can start on the 6th with no overlap.
  TSejour* s1 = Reserver(A, v1, D(3, 3, 2027), D(5, 3, 2027));
  // Leaves the morning the next one arrives: they never share a cell.
  TSejour* s2 = Reserver(A, v2, D(6, 3, 2027), D(7, 3, 2027));
  // The 10th shows the plain unavailability code, while the 11th is also closed further down, so
  // the two days tell the two codes apart.
  ASSERT_TRUE(A->BasculerIndisponibilite(D(10, 3, 2027), D(11, 3, 2027)));
  // Starts before the range, ends after it.
  TSejour* s3 = Reserver(B, v1, D(20, 12, 2026), D(2, 1, 2027));
  TSejour* s4 = Reserver(B, v2, D(5, 1, 2028), D(20, 1, 2028));
  // A stay left on a superseded invoice leaves no cell; its copy on the
  // current one does.
  TVente* v3 = Vente("Durand");
  TSejour* s5 = Reserver(C, v3, D(1, 4, 2027), D(3, 4, 2027));
  TSejour* s6 = Reserver(C, v3, D(20, 4, 2027), D(21, 4, 2027));
  // From here the sale's current invoice is a new one. s5 and s6 stay on the old one, and only s6
  // is copied across.
  ASSERT_NE(Essai->NouvelleFacture(v3), nullptr);
  TSejour* s7 = Base->TableSejour->CopierSejour(v3->Facture()->Id, s6);
  ASSERT_NE(s7, nullptr);
  // Checks the setup: the zero expected for unit C on 2 April proves something only if s5 really
  // is off the current invoice.
  ASSERT_FALSE(s5->EstDansFactureVente());
  // A closure wins in every row, over stays and unavailability.
  Essai->Fermer(D(5, 3, 2027), D(6, 3, 2027));
  // One closure covers the last night of s1 and the first of s2, this one the second unavailable
  // day. The model keeps those stays; only the cell code changes.
  Essai->Fermer(D(11, 3, 2027), D(11, 3, 2027));
  Remplir();

  struct TCas {
    const THebergement* Unite;
    TJour Jour;
    int32_t Code;
  };
  // The code of a cell is 0 when free, the stay's Id when taken, -1 when unavailable and -2 when
  // closed. Unit A on 5 March has a stay and a closure and gives -2; unit C on 6 March has no stay
  // and gives -2 as well.
  const TCas Cas[] = {
      {A, D(2, 3, 2027), 0},   {A, D(3, 3, 2027), s1->Id}, {A, D(4, 3, 2027), s1->Id},     {A, D(5, 3, 2027), -2},
      {A, D(6, 3, 2027), -2},  {A, D(7, 3, 2027), s2->Id}, {A, D(8, 3, 2027), 0},          {A, D(10, 3, 2027), -1},
      {A, D(11, 3, 2027), -2}, {A, D(12, 3, 2027), 0},     {B, Plage.PremierJour, s3->Id}, {B, D(2, 1, 2027), s3->Id},
      {B, D(3, 1, 2027), 0},   {B, D(5, 1, 2028), s4->Id}, {B, Plage.DernierJour, s4->Id}, {B, D(5, 3, 2027), -2},
      {C, D(2, 4, 2027), 0},   {C, D(6, 3, 2027), -2},     {C, D(7, 3, 2027), 0},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Unite->Nom + " " + DateCourte(c.Jour));
    EXPECT_EQ(Ligne(c.Unite)->CodeJour(I(c.Jour)), c.Code);
  }
  EXPECT_EQ(Ligne(A)->SejourDuJour(I(D(3, 3, 2027))), s1);
  // The unavailability code is negative and must not be looked up as a stay Id, so an unavailable
  // day gives no stay.
  EXPECT_EQ(Ligne(A)->SejourDuJour(I(D(10, 3, 2027))), nullptr);
  EXPECT_TRUE(Ligne(A)->EstIndisponible(I(D(10, 3, 2027))));
  EXPECT_TRUE(Ligne(C)->EstFermeture(I(D(6, 3, 2027))));
  // Outside the range: free.
  EXPECT_EQ(Ligne(B)->CodeJour(-1), 0);
  // NombreJours is one past the last valid index, so this and -1 test both edges of the bounds
  // check.
  EXPECT_EQ(Ligne(B)->CodeJour(Plage.NombreJours), 0);
  // 378 days are 54 whole weeks, more than the calendar year, so the range also takes in some days
  // of the neighbouring years.
  EXPECT_EQ(Lignes->NombreJours, 378);
  EXPECT_EQ(Ligne(A)->Nom, "Chambre A");
  EXPECT_EQ(Ligne(A)->Couleur, 0x00FF00);
}

TEST_F(LignePlanningTest, RepasDesSejours) {
  THebergement* A = Unite("A");
  THebergement* B = Unite("B");
  TVente* v1 = Vente("Dupont");
  TVente* v2 = Vente("Martin");
  Reserver(A, v1, D(3, 3, 2027), D(5, 3, 2027));
  Reserver(B, v1, D(10, 3, 2027), D(11, 3, 2027));
  Reserver(B, v2, D(3, 3, 2027), D(4, 3, 2027));
  // Dupont's invoice was re-issued: its stays' copies are on the new one.
  ASSERT_NE(Essai->Reemettre(v1), nullptr);
  // Meals 1 "Repas adulte" and 2 "Repas enfant" are the defaults; 0 or an
  // item that is no meal is offered.
  Essai->AjouterRepas(v1, D(4, 3, 2027), 1, 2);
  Essai->AjouterRepas(v1, D(4, 3, 2027), 2, 1);
  Essai->AjouterRepas(v2, D(4, 3, 2027), 0, 1);
  Essai->AjouterRepas(v2, D(4, 3, 2027), 999, 2);
  // The first stay of the sale whose nights hold the day takes the meal.
  Essai->AjouterRepas(v1, D(10, 3, 2027), 1, 4);
  // A night without a stay of the sale: counted nowhere.
  Essai->AjouterRepas(v1, D(7, 3, 2027), 1, 5);
  // Martin's stay ends with the night of the 4th, so his three meals of the 5th find no stay,
  // although Dupont has one that night in unit A.
  Essai->AjouterRepas(v2, D(5, 3, 2027), 1, 3);
  // A line left on a superseded invoice: counted nowhere.
  Essai->AjouterRepas(v1, D(5, 3, 2027), 1, 6, false);
  Remplir();

  struct TCas {
    const THebergement* Unite;
    TJour Jour;
    int32_t Adultes, Enfants, Offerts;
  };
  // On 4 March unit A gets Dupont's 2 adult and 1 child meals, and unit B gets Martin's 1 + 2
  // offered ones. On the 10th Dupont's 4 meals go to unit B, where he sleeps that night, and not
  // to unit A.
  const TCas Cas[] = {
      {A, D(4, 3, 2027), 2, 1, 0},  {B, D(4, 3, 2027), 0, 0, 3}, {B, D(10, 3, 2027), 4, 0, 0},
      {A, D(10, 3, 2027), 0, 0, 0}, {A, D(7, 3, 2027), 0, 0, 0}, {A, D(5, 3, 2027), 0, 0, 0},
      {B, D(5, 3, 2027), 0, 0, 0},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Unite->Nom + " " + DateCourte(c.Jour));
    const TLignePlanning* l = Ligne(c.Unite);
    EXPECT_EQ(l->RepasAdultesJour(I(c.Jour)), c.Adultes);
    EXPECT_EQ(l->RepasEnfantsJour(I(c.Jour)), c.Enfants);
    EXPECT_EQ(l->RepasOffertsJour(I(c.Jour)), c.Offerts);
  }
  struct TTotal {
    TJour Jour;
    int32_t Adultes, Enfants, Offerts;
  };
  // A total is the sum of the rows for that day: on 4 March (2, 1, 0) from A and (0, 0, 3) from B
  // give (2, 1, 3). A meal that found no row is missing here too.
  const TTotal Totaux[] = {
      {D(4, 3, 2027), 2, 1, 3}, {D(10, 3, 2027), 4, 0, 0}, {D(7, 3, 2027), 0, 0, 0}, {D(5, 3, 2027), 0, 0, 0}};
  for (const TTotal& t : Totaux) {
    SCOPED_TRACE(DateCourte(t.Jour));
    EXPECT_EQ(Lignes->TotalAdultes(I(t.Jour)), t.Adultes);
    EXPECT_EQ(Lignes->TotalEnfants(I(t.Jour)), t.Enfants);
    EXPECT_EQ(Lignes->TotalOfferts(I(t.Jour)), t.Offerts);
  }
  EXPECT_EQ(Lignes->TotalAdultes(-1), 0);
}

TEST_F(LignePlanningTest, JoursDeRendezVous) {
  Unite("A");
  Essai->Evenement(D(1, 12, 2026), TEvenement::Hebdomadaire);  // a Tuesday before the range
  Essai->Evenement(D(14, 7, 2027), TEvenement::Ponctuel);
  // 2 February 2027 is itself a Tuesday, so this event can only fall on days the first weekly one
  // marks already. The expected list has no entry of its own for it.
  Essai->Evenement(D(2, 2, 2027), TEvenement::Hebdomadaire, true);
  // Falls after the last day of the range, so it must leave no mark and is not in the expected
  // days.
  Essai->Evenement(D(1, 2, 2028), TEvenement::Ponctuel);
  Essai->Evenement(D(31, 1, 2027), TEvenement::Mensuelle);
  Remplir();
  std::vector<TJour> Marques;
  for (int i = 0; i < Lignes->NombreJours; ++i)
    if (Lignes->EstJourRendezVous(i)) Marques.push_back(Plage.PremierJour + i);
  std::vector<TJour> Attendus;
  // Every seventh day from the first Tuesday of the range.
  for (TJour j = D(29, 12, 2026); j <= Plage.DernierJour; j += 7) Attendus.push_back(j);
  Attendus.push_back(D(14, 7, 2027));
  // A monthly event on the 31st falls on the last day of a shorter month, such as 28 February or
  // 30 April. It begins on 31 January 2027, so 31 December 2026 is not expected.
  for (int m = 1; m <= 12; ++m) Attendus.push_back(D(std::min(31, JoursDansMois(2027, m)), m, 2027));
  std::sort(Attendus.begin(), Attendus.end());
  // A day with two events is marked once. 31 August and 30 November 2027 are Tuesdays as well as
  // month ends, so without this step the expected list would hold them twice. unique() needs the
  // sort above it.
  Attendus.erase(std::unique(Attendus.begin(), Attendus.end()), Attendus.end());
  EXPECT_EQ(Marques, Attendus);
}

TEST_F(LignePlanningTest, LaJaugeNeDepassePasSonMaximum) {
  THebergement* A = Unite("A");
  TVente* v = Vente("Dupont");
  Reserver(A, v, D(20, 12, 2026), D(3, 1, 2027));  // arrived before the range
  Reserver(A, v, D(3, 3, 2027), D(5, 3, 2027));
  Reserver(A, v, Plage.DernierJour, Plage.DernierJour + 3);  // arrives on the last day
  Essai->AjouterRepas(v, D(4, 3, 2027), 1, 2);
  Essai->AjouterRepas(v, Plage.DernierJour, 1, 2);
  Remplir();
  // Stops the test here if no title was shown, because back() on an empty vector is undefined.
  ASSERT_FALSE(Patience.Titres.empty());
  EXPECT_EQ(Patience.Titres.back(), "Traitement en cours");
  // Two stays arriving in the range and two meal lines make 4. Counting the stay that arrived on
  // 20 December would make 5.
  EXPECT_EQ(Patience.Maximum, 4);
  EXPECT_EQ(Patience.Position, 4);
  EXPECT_FALSE(Patience.Visible);
}

TEST_F(LignePlanningTest, OrdreEtFiltreDesLignes) {
  TGenreHebergement* Gite = Base->TableGenreHebergement->GenreParNom(CP("Gîte"));
  ASSERT_NE(Gite, nullptr);
  THebergement* b = Unite("bleue");
  THebergement* A = Unite("Azur");
  THebergement* c = Unite("Cerise", 0x00FF00, Gite->Id);
  Remplir();
  // Reads the rows afresh at each call, hidden ones included, so it can be used again after every
  // filter or build.
  auto Noms = [&] {
    std::vector<std::string> n;
    for (int i = 0; i < Lignes->Nombre(); ++i) n.push_back(Lignes->LigneSelonIndex(i)->Nom);
    return n;
  };
  // The order ignores case: a plain byte comparison would put "bleue" after "Cerise". It does not
  // follow the order of creation either.
  EXPECT_EQ(Noms(), (std::vector<std::string>{"Azur", "bleue", "Cerise"}));
  EXPECT_EQ(Ligne(c)->Position(), 2);

  // The rows of the other kinds go after the shown ones.
  Lignes->GenreFiltre = Gite;
  Lignes->AppliquerFiltreGenre();
  EXPECT_EQ(Lignes->NombreVisibles, 1);
  // Hidden rows stay in the table and keep their name order behind the visible ones. Code that
  // must show only the filtered rows has to stop at NombreVisibles.
  EXPECT_EQ(Noms(), (std::vector<std::string>{"Cerise", "Azur", "bleue"}));
  EXPECT_FALSE(Ligne(b)->Visible);
  EXPECT_FALSE(Ligne(A)->Visible);
  // The build keeps the filter.
  Remplir();
  EXPECT_EQ(Lignes->NombreVisibles, 1);
  Lignes->GenreFiltre = nullptr;
  Lignes->AppliquerFiltreGenre();
  EXPECT_EQ(Lignes->NombreVisibles, 3);

  // A unit added shows at the next build, in its place.
  Unite("Bambou");
  Remplir();
  EXPECT_EQ(Noms(), (std::vector<std::string>{"Azur", "Bambou", "bleue", "Cerise"}));
}

TEST_F(LignePlanningTest, PlaceLibrePourUnSejour) {
  THebergement* A = Unite("A");
  THebergement* B = Unite("B");
  TVente* v = Vente("Dupont");
  TSejour* s = Reserver(A, v, D(3, 3, 2027), D(5, 3, 2027));
  Reserver(B, v, D(10, 3, 2027), D(11, 3, 2027));
  ASSERT_TRUE(B->BasculerIndisponibilite(D(20, 3, 2027), D(20, 3, 2027)));
  Essai->Fermer(D(1, 4, 2027), D(1, 4, 2027));
  Remplir();
  struct TCas {
    const THebergement* Unite;
    TJour Debut;
    bool Libre;
  };
  // The stay lasts three nights. Unit A from the 4th is accepted because the only taken cells are
  // the stay's own. In unit B a start on 9, 18 or 30 March meets a stay on the 10th, an
  // unavailable day on the 20th and a closure on 1 April. From the last day minus 2 the nights
  // just fit; one day later the third falls outside.
  const TCas Cas[] = {
      {A, D(3, 3, 2027), true},          {A, D(4, 3, 2027), true},         {B, D(3, 3, 2027), true},
      {B, D(9, 3, 2027), false},         {B, D(18, 3, 2027), false},       {B, D(30, 3, 2027), false},
      {A, Plage.DernierJour - 1, false}, {A, Plage.DernierJour - 2, true},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Unite->Nom + " " + DateCourte(c.Debut));
    EXPECT_EQ(Ligne(c.Unite)->EstLibrePour(I(c.Debut), *s), c.Libre);
  }
  EXPECT_FALSE(Ligne(A)->EstLibrePour(-1, *s));
}

TEST_F(LignePlanningTest, SelectionVisible) {
  TGenreHebergement* Gite = Base->TableGenreHebergement->GenreParNom(CP("Gîte"));
  THebergement* A = Unite("A", 0x00FF00, Gite->Id);
  Unite("B");
  TVente* v = Vente("Dupont");
  Reserver(A, v, D(3, 3, 2027), D(5, 3, 2027));
  Remplir();
  EXPECT_FALSE(Lignes->SelectionVisible());
  Base->TableVente->AjouterALaSelection(v);
  EXPECT_TRUE(Lignes->SelectionVisible());
  // The filter moves to a kind other than that of unit A. The sale stays selected, but its only
  // stay is now in a hidden row.
  Lignes->GenreFiltre = Base->TableGenreHebergement->ChercherParId(1);
  Lignes->AppliquerFiltreGenre();
  EXPECT_FALSE(Lignes->SelectionVisible());
}

TEST_F(LignePlanningTest, BulleDesRepasDuJour) {
  THebergement* A = Unite("A");
  TVente* v1 = Vente("DUPONT", "Jean");
  TVente* v2 = Vente("MARTIN", "Paul");
  Reserver(A, v1, D(3, 3, 2027), D(5, 3, 2027));
  // Meals are added in the reverse of the order expected in the text, so the hint has to sort both
  // guests and meals. Martin has no stay, yet is listed: the hint does not need one, unlike the
  // cells of the rows.
  Essai->AjouterRepas(v2, D(4, 3, 2027), 0, 1);
  Essai->AjouterRepas(v1, D(4, 3, 2027), 2, 1);
  Essai->AjouterRepas(v1, D(4, 3, 2027), 1, 2);
  TTableAffichageRepas Bulle(Base.get());
  Bulle.SetJour(D(4, 3, 2027));
  EXPECT_EQ(Bulle.Texte(),
            "Table d'hôtes du 04/03/2027 :\r\n"
            "DUPONT J. : Repas adulte x2 Repas enfant x1 \r\n"
            "MARTIN P. : Offert x1 \r\n");
  Bulle.SetJour(D(5, 3, 2027));
  // A day without meals gives an empty text, without even the title line.
  EXPECT_EQ(Bulle.Texte(), "");
}

TEST_F(LignePlanningTest, SelectionDesRepasDuJour) {
  THebergement* A = Unite("A");
  TVente* v1 = Vente("Dupont");
  TVente* v2 = Vente("Martin");
  TVente* v3 = Vente("Durand");
  Reserver(A, v1, D(3, 3, 2027), D(5, 3, 2027));
  Essai->AjouterRepas(v1, D(4, 3, 2027), 1, 2);
  Essai->AjouterRepas(v1, D(4, 3, 2027), 2, 2);
  Essai->AjouterRepas(v2, D(4, 3, 2027), 1, 1);
  Essai->AjouterRepas(v3, D(5, 3, 2027), 1, 1);
  Lignes->SelectionnerRepasDuJour(D(4, 3, 2027));
  const TTableVente& Ventes = *Base->TableVente;
  // Dupont's two meal lines select his sale once. Martin is selected without having any stay, and
  // Durand, whose meal is on the 5th, is left out.
  ASSERT_EQ(Ventes.NombreSelectionnes(), 2);
  EXPECT_TRUE(Ventes.EstSelectionnee(v1->Id));
  EXPECT_TRUE(Ventes.EstSelectionnee(v2->Id));
  // With their stays.
  EXPECT_EQ(Base->TableSejour->NombreSelectionnes(), 1);
}

TEST_F(LignePlanningTest, GenreDesRepas) {
  TRepas* Enfant = Base->TableRepas->RepasParId(2);
  ASSERT_NE(Enfant, nullptr);
  EXPECT_EQ(GenreRepas(*Base, 1), RepasAdulte);
  EXPECT_EQ(GenreRepas(*Base, 2), RepasEnfant);
  EXPECT_EQ(GenreRepas(*Base, 0), RepasOffert);
  // An Id that matches no meal counts as offered, just like 0, instead of failing.
  EXPECT_EQ(GenreRepas(*Base, 4242), RepasOffert);
}

}  // namespace
