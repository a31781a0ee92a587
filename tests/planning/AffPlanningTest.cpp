// The general planning's display table without a display: the range of a
// year, the layout, the navigation between years, weeks and months, and
// what the commands and the bottom bar show.
#include <gtest/gtest.h>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "OutilsPlanning.h"
#include "model/Observation.h"
#include "planning/AffPlanning.h"

namespace {

TEST(PlageAnnee, BornesDesAnnees) {
  struct TCas {
    int Annee;
    TJour Premier, Dernier;
    int Jours, Semaines, Decalage;
  };
  const TCas Cas[] = {
      // 1 January a Thursday.
      {2015, EncoderDate(2014, 12, 29), EncoderDate(2016, 1, 10), 378, 54, 3},
      // 1 January a Monday.
      {2018, EncoderDate(2018, 1, 1), EncoderDate(2019, 1, 13), 378, 54, 0},
      // The next 15 January a Sunday: the range ends on it.
      {2022, EncoderDate(2021, 12, 27), EncoderDate(2023, 1, 15), 385, 55, 5},
      // 1 January a Sunday.
      {2023, EncoderDate(2022, 12, 26), EncoderDate(2024, 1, 14), 385, 55, 6},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Annee);
    const TPlageAnnee P = PlageAnnee(c.Annee);
    EXPECT_EQ(DateCourte(P.PremierJour), DateCourte(c.Premier));
    EXPECT_EQ(DateCourte(P.DernierJour), DateCourte(c.Dernier));
    EXPECT_EQ(P.NombreJours, c.Jours);
    EXPECT_EQ(P.NombreSemaines, c.Semaines);
    EXPECT_EQ(P.DecalageDebut, c.Decalage);
  }
}

TEST(PlageAnnee, MemeJourEtSemaines) {
  EXPECT_EQ(MemeJourAnnee(EncoderDate(2028, 2, 29), 2029), EncoderDate(2029, 2, 28));
  EXPECT_EQ(MemeJourAnnee(EncoderDate(2028, 2, 29), 2032), EncoderDate(2032, 2, 29));
  EXPECT_EQ(MemeJourAnnee(EncoderDate(2027, 3, 15), 2026), EncoderDate(2026, 3, 15));
  struct TCas {
    TJour Jour;
    int Semaine;
  };
  const TCas Cas[] = {{EncoderDate(2014, 12, 29), 1},
                      {EncoderDate(2015, 12, 28), 53},
                      {EncoderDate(2016, 1, 4), 1},
                      {EncoderDate(2021, 1, 3), 53},
                      {EncoderDate(2026, 12, 12), 50}};
  for (const TCas& c : Cas) {
    SCOPED_TRACE(DateCourte(c.Jour));
    EXPECT_EQ(NumeroSemaineISO(c.Jour), c.Semaine);
  }
}

TEST(Disposition, HauteursEtLargeurs) {
  struct TCas {
    const char* Nom;
    int Hauteur, Largeur, Lignes;
    bool Repas, Semaine;
    int HauteurLigne, Affichees, Barre, Colonnes, LargeurJour;
  };
  // Our grids: a frame of 6 (bevels and outer line), a meals grid of 82.
  const TCas Cas[] = {
      {"40 unités dans 600 pixels", 600, 1000, 40, true, false, 50, 7, 16, 31, 26},
      {"peu d'unités: au plus 200", 1000, 1000, 2, true, false, 200, 2, 0, 31, 26},
      {"vue semaine", 1000, 1000, 2, true, true, 200, 2, 0, 7, 118},
      {"sans table d'hôtes", 600, 1000, 40, false, false, 50, 9, 16, 31, 26},
      {"sans unité", 600, 1000, 0, true, false, 200, 0, 0, 31, 26},
      {"trop étroit", 200, 150, 10, true, false, 50, 0, 16, 31, 5},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    TParametresDisposition P;
    P.Hauteur = c.Hauteur;
    P.Largeur = c.Largeur;
    P.NombreLignes = c.Lignes;
    P.AvecRepas = c.Repas;
    P.VueSemaine = c.Semaine;
    P.Cadre = 6;
    P.HauteurRepas = 82;
    P.NombreSemaines = 54;
    const TDispositionPlanning D = Disposer(P);
    EXPECT_EQ(D.HauteurLigne, c.HauteurLigne);
    EXPECT_EQ(D.LignesAffichees, c.Affichees);
    EXPECT_EQ(D.BarreVerticale, c.Barre);
    EXPECT_EQ(D.NombreColonnes, c.Colonnes);
    EXPECT_EQ(D.LargeurJour, c.LargeurJour);
    // The grid holds the unit column, the day columns, the bar and the frame.
    EXPECT_EQ(D.Planning.Largeur(), 6 + 160 + c.Colonnes * c.LargeurJour + c.Barre);
    EXPECT_EQ(D.Planning.Hauteur(), c.Affichees * c.HauteurLigne + 40 + (c.Repas ? 0 : 16) + 6);
    EXPECT_EQ(D.Planning.Gauche, 2);
    EXPECT_EQ(D.Planning.Haut, 64);
    EXPECT_EQ(D.Repas.Haut, D.Planning.Bas);
    EXPECT_EQ(D.Repas.Hauteur(), c.Repas ? 82 : 0);
    // The tabs under the grids, the navigation right of them.
    EXPECT_EQ(D.Onglets.Haut, D.Repas.Bas);
    EXPECT_EQ(D.Onglets.Hauteur(), 25);
    EXPECT_EQ(D.NombreOnglets, c.Semaine ? 54 : 12);
    EXPECT_GE(D.LargeurOnglet, 18);
    EXPECT_GE(D.Navigation.Largeur(), 114);
    EXPECT_EQ(D.Navigation.Gauche, D.Onglets.Largeur() + 4);
    EXPECT_EQ(D.Onglets.Largeur() + D.Navigation.Largeur(), D.Planning.Largeur());
  }
}

class AffPlanningTest : public TestPlanning {
protected:
  void SetUp() override {
    TestPlanning::SetUp();
    Table = std::make_unique<TAffPlanning>(Base.get());
  }
  std::unique_ptr<TAffPlanning> Table;
};

TEST_F(AffPlanningTest, DateEtNavigation) {
  Unite("A");
  // The base's span: 2026 (the pinned clock's year) to 2065.
  EXPECT_EQ(Table->SetDateCourante(D(12, 12, 2026)), TChangementDate::NouvelleAnnee);
  EXPECT_EQ(Table->Lignes->Nombre(), 1);
  EXPECT_EQ(Table->Lignes->PremierJour, D(29, 12, 2025));
  EXPECT_EQ(Table->SetDateCourante(D(12, 12, 2026)), TChangementDate::Aucun);
  EXPECT_EQ(Table->SetDateCourante(D(3, 3, 2026)), TChangementDate::MemeAnnee);
  // Held to the base's span.
  Table->SetDateCourante(D(1, 6, 2020));
  EXPECT_EQ(Table->DateCourante, Base->PremierJour());
  // "Année précédente" in the first year, "Année suivante" in the last do
  // nothing.
  EXPECT_EQ(Table->DateAnneePrecedente(), Table->DateCourante);
  Table->SetDateCourante(D(29, 2, 2064));
  EXPECT_EQ(Table->DateAnneeSuivante(), D(28, 2, 2065));
  Table->SetDateCourante(D(10, 5, 2065));
  EXPECT_EQ(Table->DateAnneeSuivante(), D(10, 5, 2065));
  EXPECT_EQ(Table->DateAnneePrecedente(), D(10, 5, 2064));
  EXPECT_EQ(Table->DateAnnee(2030), D(10, 5, 2030));
  EXPECT_EQ(Table->DateAnnee(2065), D(10, 5, 2065));
}

TEST_F(AffPlanningTest, OngletsEtCalage) {
  Table->SetDateCourante(D(12, 12, 2027));  // 2027: from Monday 28 December 2026, 3 days before 1 January
  const auto Mois = Table->Onglets(false);
  ASSERT_EQ(Mois.size(), 12u);
  EXPECT_EQ(Mois.front(), "Janvier");
  EXPECT_EQ(Mois[7], "Août");
  EXPECT_EQ(Mois.back(), "Décembre");
  const auto Semaines = Table->Onglets(true);
  ASSERT_EQ(static_cast<int>(Semaines.size()), Table->GetNombreSemaines());
  EXPECT_EQ(Semaines.front(), "53");  // Monday 28 December 2026
  EXPECT_EQ(Semaines[1], "1");
  EXPECT_EQ(Table->OngletSelectionne(false), 11);
  EXPECT_EQ(Table->OngletSelectionne(true), (D(12, 12, 2027) - D(28, 12, 2026)) / 7);
  EXPECT_EQ(Table->DateOnglet(2, false), D(1, 3, 2027));
  EXPECT_EQ(Table->DateOnglet(2, true), D(11, 1, 2027));
  EXPECT_EQ(Table->ConseilOnglet(1), "Semaine 1 du : 04/01/2027 au 10/01/2027");
  // The left column: DateCourante's, at most the columns - 31.
  const int Colonnes = 1 + Table->GetNombreJours();
  Table->SetDateCourante(D(2, 2, 2027));
  EXPECT_EQ(Table->ColonneCalage(Colonnes), Table->ColonneJour(D(2, 2, 2027)));
  Table->SetDateCourante(D(31, 12, 2027));
  EXPECT_EQ(Table->ColonneCalage(Colonnes), Colonnes - 31);
  // A scroll of the meals grid to its leftmost columns lands on 1 January.
  EXPECT_EQ(Table->GetDecalageDebut(), 4);
  for (int L : {1, 2, 4}) EXPECT_EQ(Table->JourColonneRepas(L), D(1, 1, 2027) + L - 1) << L;
  EXPECT_EQ(Table->JourColonneRepas(5), D(1, 1, 2027));
  EXPECT_EQ(Table->JourColonneRepas(40), Table->JourColonne(40));
}

TEST_F(AffPlanningTest, InterfaceSelonLaSelection) {
  THebergement* A = Unite("A");
  THebergement* B = Unite("B");
  TVente* v1 = Vente("DUPONT", "Jean");
  TVente* v2 = Vente("MARTIN", "Paul");
  Reserver(A, v1, D(3, 3, 2027), D(5, 3, 2027));
  Reserver(B, v1, D(3, 3, 2027), D(5, 3, 2027));
  Reserver(A, v2, D(10, 3, 2027), D(12, 3, 2027));
  Table->SetDateCourante(D(1, 3, 2027));

  TEtatInterface E = Table->Interface(false);
  EXPECT_FALSE(E.SelectionVisible);
  EXPECT_FALSE(E.BtnModifier);
  EXPECT_FALSE(E.LabelSelectionVisible);
  EXPECT_FALSE(E.BarreBasVisible);
  EXPECT_TRUE(E.BtnZoomMoins);
  EXPECT_FALSE(E.BtnZoomPlus);
  EXPECT_EQ(E.An, "2027");

  // Two sales holding three stays: the label counts the stays.
  Base->TableVente->AjouterALaSelection(v1);
  Base->TableVente->AjouterALaSelection(v2);
  E = Table->Interface(true);
  EXPECT_TRUE(E.BtnModifier && E.BtnSupprimer && E.BtnAtteindreSelection);
  EXPECT_TRUE(E.BtnZoomPlus);
  EXPECT_TRUE(E.LabelSelectionVisible);
  EXPECT_EQ(E.TexteSelection, "3 séjours sélectionnés");
  EXPECT_FALSE(E.BarreBasVisible);
  EXPECT_EQ(Table->VenteBarre(), nullptr);

  // One sale: its guest, its comment, its observations ticked first.
  Base->TableVente->ViderSelections();
  Base->TableVente->AjouterALaSelection(v2);
  v2->Commentaire =
      "Arriv\xE9"
      "e tardive";  // Windows-1252, as stored
  const int32_t IdObservation = Base->TableObservation->ObservationSelonIndex(5)->Id;
  v2->AjouterObservation(IdObservation);
  Table->ModeIndisponibilite = 1;
  E = Table->Interface(false);
  EXPECT_EQ(Table->ModeIndisponibilite, 0);
  // The guest with civility and first-name initial.
  EXPECT_EQ(E.TexteSelection, "M. MARTIN P.");
  EXPECT_TRUE(E.BarreBasVisible);
  EXPECT_EQ(E.Commentaire, "Arrivée tardive");
  EXPECT_EQ(E.IndexObservation, 0);
  ASSERT_EQ(Table->Observations->Nombre(), Base->TableObservation->Nombre());
  EXPECT_EQ(Table->Observations->LigneTriee(0)->IdObservation, IdObservation);
  EXPECT_EQ(Table->VenteBarre(), v2);

  // The combo's item 0 (the ticked one) is unticked; another is ticked.
  EXPECT_TRUE(Table->BasculerObservation(0));
  EXPECT_FALSE(v2->AObservation(IdObservation));
  EXPECT_TRUE(Table->BasculerObservation(3));
  EXPECT_TRUE(v2->AObservation(Table->Observations->LigneTriee(3)->IdObservation));
  EXPECT_FALSE(Table->BasculerObservation(10000));

  // Over 255 characters the comment is refused in one box, never cut.
  const std::string Avant = v2->Commentaire;
  EXPECT_FALSE(Table->ModifierCommentaire("Chien accepté " + std::string(242, 'x')));
  EXPECT_EQ(v2->Commentaire, Avant);
  EXPECT_TRUE(Messages.AMontre(MessageTexteTropLong(255)));
  EXPECT_TRUE(Table->ModifierCommentaire("Chien accepté " + std::string(241, 'x')));
  EXPECT_EQ(v2->Commentaire.size(), 255u);
  EXPECT_EQ(v2->Commentaire.substr(0, 14), "Chien accept\xE9 ");

  // No selected stay on a shown row: nothing to show.
  Base->TableVente->ViderSelections();
  EXPECT_FALSE(Table->ModifierCommentaire("x"));
  EXPECT_FALSE(Table->BasculerObservation(0));
}

TEST_F(AffPlanningTest, GenresEnUsage) {
  Unite("A");
  Table = std::make_unique<TAffPlanning>(Base.get());
  EXPECT_EQ(Table->ElementsGenre().size(), 2u);
  TGenreHebergement* Gite = Base->TableGenreHebergement->GenreParNom(CP("Gîte"));
  TGenreHebergement* Vide = Base->TableGenreHebergement->AjouterGenre("Tente");
  Unite("B", 0x00FF00, Gite->Id);
  Table = std::make_unique<TAffPlanning>(Base.get());
  const auto Elements = Table->ElementsGenre();
  // A kind no unit has is not offered.
  ASSERT_EQ(Elements.size(), 3u);
  EXPECT_EQ(Elements[0], "Tous les genres");
  EXPECT_EQ(Elements[2], "Gîte");
  EXPECT_EQ(Table->GenreElement(0), nullptr);
  EXPECT_EQ(Table->GenreElement(2), Gite);
  EXPECT_EQ(Table->IndexGenre(Gite), 2);
  EXPECT_EQ(Table->IndexGenre(nullptr), 0);
  EXPECT_EQ(Table->IndexGenre(Vide), 0);
}

}  // namespace
