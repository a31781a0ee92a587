// The general planning on the offscreen platform, driven as the user drives
// it: the view in the display form, the year navigation, the zoom, the kind
// filter, the tabs and the meals grid's scrolling, the selection label and
// the bottom bar, the entry points of the sale editor and of the closures
// window.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "EditeurVenteEssai.h"
#include "SupportPlanningQt.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "planning/FicheFermeture.h"
#include "LibKOVA/core/Messages.h"
#include "shell/Vues.h"

namespace {

class FichePlanning : public TestFichePlanning {
protected:
  void Cliquer(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton);
    Traiter();
  }
  // The planning of a small establishment: two rooms and a cottage.
  TFichePlanningGeneral* Petit() {
    Chambre1 = Unite("Chambre 1", 0x00FFFF);
    Chambre2 = Unite("Chambre 2", 0xFFFF00);
    Gite = Base()->TableGenreHebergement->AjouterGenre("Gite");
    Gite1 = Unite("Gite 1", 0xFF00FF, Gite->Id);
    return Afficher();
  }
  THebergement *Chambre1 = nullptr, *Chambre2 = nullptr, *Gite1 = nullptr;
  TGenreHebergement* Gite = nullptr;
};

TEST_F(FichePlanning, LaVueEstCelleDuPlanning) {
  Unite("Chambre 1", 0x00FFFF);
  TFichePlanningGeneral* F = Afficher();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->isVisible());
  // It opens on the planning of the current year.
  EXPECT_EQ(F->Table.DateCourante, Aujourdhui());
  EXPECT_EQ(F->LabelAn->text(), QStringLiteral("2026"));
  EXPECT_EQ(F->ListePlanning->NombreColonnes(), 1 + F->Table.GetNombreJours());
  EXPECT_EQ(F->ListePlanning->NombreLignes(), 2 + 1);
  EXPECT_EQ(F->TabControlPlanning->count(), 12);
  EXPECT_EQ(F->TabControlPlanning->currentIndex(), 11);
  // The grid starts at today, or shows the last 31 days of the range.
  EXPECT_EQ(F->ListePlanning->ColonneGauche,
            std::min(F->Table.ColonneJour(Aujourdhui()), F->ListePlanning->NombreColonnes() - 31));
  EXPECT_EQ(F->ListeRepas->ColonneGauche, F->ListePlanning->ColonneGauche);
  // Leaving hands the date back to the main window.
  F->SetDateCourante(D(3, 5, 2027));
  Affichage->AfficherSommaire();
  Traiter();
  EXPECT_EQ(FichePlanningGeneral(), nullptr);
  EXPECT_EQ(Mere->DatePlanning, D(3, 5, 2027));
  // The next display opens there.
  TFichePlanningGeneral* G = Afficher();
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->Table.DateCourante, D(3, 5, 2027));
  EXPECT_EQ(G->LabelAn->text(), QStringLiteral("2027"));
}

TEST_F(FichePlanning, NavigationEntreLesAnnees) {
  TFichePlanningGeneral* F = Petit();
  ASSERT_NE(F, nullptr);
  Cliquer(F->BtnSuivant);
  EXPECT_EQ(F->Table.DateCourante, D(12, 12, 2027));
  EXPECT_EQ(F->LabelAn->text(), QStringLiteral("2027"));
  EXPECT_EQ(F->Table.Lignes->PremierJour, D(28, 12, 2026));
  EXPECT_EQ(F->ListePlanning->NombreColonnes(), 1 + F->Table.GetNombreJours());
  Cliquer(F->BtnPrecedent);
  EXPECT_EQ(F->Table.DateCourante, D(12, 12, 2026));
  // The base's first year: nothing before it.
  Cliquer(F->BtnPrecedent);
  EXPECT_EQ(F->Table.DateCourante, D(12, 12, 2026));
  F->SetDateCourante(D(29, 2, 2028));
  Cliquer(F->BtnSuivant);
  EXPECT_EQ(F->Table.DateCourante, D(28, 2, 2029));
  Cliquer(F->BtnCourant);
  EXPECT_EQ(F->Table.DateCourante, Aujourdhui());
  F->SetDateCourante(D(1, 7, 2030));
  Cliquer(F->BtnAtteindreJourCourant);
  EXPECT_EQ(F->Table.DateCourante, Aujourdhui());
}

TEST_F(FichePlanning, ZoomEtOnglets) {
  TFichePlanningGeneral* F = Petit();
  ASSERT_NE(F, nullptr);
  const int LargeurMois = F->ListePlanning->LargeurColonneDefaut();
  EXPECT_FALSE(F->BtnZoomPlus->isEnabled());
  Cliquer(F->BtnZoomMoins);
  EXPECT_EQ(Mere->ZoomReduit, 1);
  EXPECT_EQ(F->TabControlPlanning->count(), F->Table.GetNombreSemaines());
  EXPECT_EQ(F->TabControlPlanning->tabText(0), QStringLiteral("1"));
  EXPECT_EQ(F->TabControlPlanning->currentIndex(), (Aujourdhui() - F->Table.GetPremierJour()) / 7);
  EXPECT_TRUE(F->BtnZoomPlus->isEnabled());
  EXPECT_FALSE(F->BtnZoomMoins->isEnabled());
  // Seven day columns share the width.
  const int LargeurSemaine = F->ListePlanning->LargeurColonneDefaut();
  EXPECT_GT(LargeurSemaine, 4 * LargeurMois);
  EXPECT_EQ(F->ListePlanning->NombreColonnesAffichees() - 1, 7);
  // A week's tab: the screen moves to its Monday.
  QTest::mouseClick(F->TabControlPlanning, Qt::LeftButton, {}, F->TabControlPlanning->tabRect(10).center());
  Traiter();
  EXPECT_EQ(F->Table.DateCourante, F->Table.GetPremierJour() + 70);
  EXPECT_EQ(F->ListePlanning->ColonneGauche, 71);
  EXPECT_EQ(F->ListeRepas->ColonneGauche, 71);
  // Its hint: the week's dates.
  QTest::mouseMove(F->TabControlPlanning, F->TabControlPlanning->tabRect(10).center());
  Traiter();
  EXPECT_EQ(F->TabControlPlanning->toolTip(), QStringLiteral("Semaine 11 du : 09/03/2026 au 15/03/2026"));
  // A two-digit week number is written in its narrow tab.
  {
    const QImage Onglets = F->TabControlPlanning->grab().toImage();
    const QRect R = F->TabControlPlanning->tabRect(10).adjusted(3, 3, -3, -3);
    ASSERT_LE(R.width(), 40);
    int Encre = 0;
    for (int y = R.top(); y <= R.bottom(); ++y)
      for (int x = R.left(); x <= R.right(); ++x) Encre += qGray(Onglets.pixel(x, y)) < 110;
    EXPECT_GT(Encre, 10);
  }

  Cliquer(F->BtnZoomPlus);
  EXPECT_EQ(Mere->ZoomReduit, 0);
  EXPECT_EQ(F->TabControlPlanning->count(), 12);
  EXPECT_EQ(F->ListePlanning->LargeurColonneDefaut(), LargeurMois);
  QTest::mouseClick(F->TabControlPlanning, Qt::LeftButton, {}, F->TabControlPlanning->tabRect(6).center());
  Traiter();
  EXPECT_EQ(F->Table.DateCourante, D(1, 7, 2026));
  EXPECT_EQ(F->ListePlanning->ColonneGauche, F->Table.ColonneJour(D(1, 7, 2026)));
  EXPECT_EQ(F->TabControlPlanning->currentIndex(), 6);
}

TEST_F(FichePlanning, DefilementDeLaGrilleDesRepas) {
  TFichePlanningGeneral* F = Petit();
  ASSERT_NE(F, nullptr);
  F->SetDateCourante(D(2, 2, 2026));
  ASSERT_NE(F->ListeRepas->BarreHorizontale, nullptr);
  // One step right with the meals grid's scroll bar: the screen follows.
  F->ListeRepas->BarreHorizontale->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  Traiter();
  EXPECT_EQ(F->Table.DateCourante, D(3, 2, 2026));
  EXPECT_EQ(F->ListePlanning->ColonneGauche, F->ListeRepas->ColonneGauche);
  EXPECT_EQ(F->TabControlPlanning->currentIndex(), 1);
  // To the far left: 1 January.
  F->ListeRepas->BarreHorizontale->triggerAction(QAbstractSlider::SliderToMinimum);
  Traiter();
  EXPECT_EQ(F->Table.DateCourante, D(1, 1, 2026));
  EXPECT_EQ(F->TabControlPlanning->currentIndex(), 0);
}

TEST_F(FichePlanning, FiltreDesGenres) {
  TFichePlanningGeneral* F = Petit();
  ASSERT_NE(F, nullptr);
  EXPECT_FALSE(F->PanelGenre->isHidden());
  ASSERT_EQ(F->ComboGenre->count(), 3);
  EXPECT_EQ(F->ComboGenre->itemText(0), QStringLiteral("Tous les genres"));
  EXPECT_EQ(F->ComboGenre->currentIndex(), 0);
  const int Hauteur = F->ListePlanning->HauteurLigneDefaut();
  // "Gite" comes after "Chambre" in name order.
  ASSERT_EQ(F->ComboGenre->itemText(2), QStringLiteral("Gite"));
  F->ComboGenre->setFocus();
  QTest::keyClick(F->ComboGenre, Qt::Key_Down);
  Traiter();
  EXPECT_EQ(F->Table.Lignes->NombreVisibles, 2);
  QTest::keyClick(F->ComboGenre, Qt::Key_Down);
  Traiter();
  EXPECT_EQ(Mere->GenreHebergementPlanning, Gite);
  EXPECT_EQ(F->Table.Lignes->NombreVisibles, 1);
  EXPECT_EQ(F->ListePlanning->NombreLignes(), 2 + 1);
  EXPECT_EQ(F->Table.Lignes->LigneSelonIndex(0)->Hebergement, Gite1);
  // Laid out again: the single row is as high as the room allows.
  EXPECT_GE(F->ListePlanning->HauteurLigneDefaut(), Hauteur);
  // The filter holds through a change of year.
  Cliquer(F->BtnSuivant);
  EXPECT_EQ(F->Table.Lignes->NombreVisibles, 1);
  QTest::keyClick(F->ComboGenre, Qt::Key_Home);
  Traiter();
  EXPECT_EQ(Mere->GenreHebergementPlanning, nullptr);
  EXPECT_EQ(F->ListePlanning->NombreLignes(), 2 + 3);
}

TEST_F(FichePlanning, UnSeulGenreSansFiltre) {
  Unite("Chambre 1", 0x00FFFF);
  Unite("Chambre 2", 0x00FFFF);
  TFichePlanningGeneral* F = Afficher();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->PanelGenre->isHidden());
}

TEST_F(FichePlanning, SelectionEtBarreDuBas) {
  TFichePlanningGeneral* F = Petit();
  ASSERT_NE(F, nullptr);
  TVente* v1 = Essai->Vente("DUPONT", "Jean");
  TVente* v2 = Essai->Vente("MARTIN", "Paul");
  Reserver(Chambre1, v1, D(14, 12, 2026), D(16, 12, 2026));
  Reserver(Chambre2, v1, D(14, 12, 2026), D(16, 12, 2026));
  Reserver(Gite1, v2, D(20, 12, 2026), D(22, 12, 2026));
  EXPECT_FALSE(F->BtnModifier->isEnabled());
  EXPECT_TRUE(F->LabelSelection->isHidden());

  // Two sales holding three stays.
  Base()->TableVente->AjouterALaSelection(v1);
  Base()->TableVente->AjouterALaSelection(v2);
  TableVues().Actualiser(20100000);
  Traiter();
  EXPECT_FALSE(F->LabelSelection->isHidden());
  EXPECT_EQ(F->LabelSelection->text(), QStringLiteral("3 séjours sélectionnés"));
  EXPECT_TRUE(F->BtnModifier->isEnabled());
  EXPECT_TRUE(F->BtnSupprimer->isEnabled());
  EXPECT_TRUE(F->EditCommentaire->isHidden());
  EXPECT_TRUE(F->ComboObservation->isHidden());

  // One sale: its guest, comment and observations.
  Base()->TableVente->ViderSelections();
  Base()->TableVente->AjouterALaSelection(v2);
  v2->Commentaire = "Chien";
  v2->AjouterObservation(3);
  TableVues().Actualiser(20100000);
  Traiter();
  EXPECT_EQ(F->LabelSelection->text(), QStringLiteral("M. MARTIN P."));
  EXPECT_FALSE(F->EditCommentaire->isHidden());
  EXPECT_EQ(F->EditCommentaire->text(), QStringLiteral("Chien"));
  EXPECT_FALSE(F->ComboObservation->isHidden());
  EXPECT_EQ(F->ComboObservation->count(), Base()->TableObservation->Nombre());
  EXPECT_EQ(F->ComboObservation->currentIndex(), 0);
  F->ComboObservation->grab();  // its items draw

  // Typed: the comment follows each key and the base is modified.
  Base()->Modifie = 0;
  F->EditCommentaire->setFocus();
  F->EditCommentaire->end(false);
  QTest::keyClicks(F->EditCommentaire, QStringLiteral(" noir"));
  EXPECT_EQ(v2->Commentaire, "Chien noir");
  EXPECT_EQ(Base()->Modifie, 1);
  // Pasted, without a key: the same.
  Base()->Modifie = 0;
  QApplication::clipboard()->setText(QStringLiteral(" et chat"));
  F->EditCommentaire->paste();
  EXPECT_EQ(v2->Commentaire, "Chien noir et chat");
  EXPECT_EQ(Base()->Modifie, 1);

  // An observation picked in the combo is ticked or unticked.
  Base()->Modifie = 0;
  F->ComboObservation->setFocus();
  QTest::keyClick(F->ComboObservation, Qt::Key_Down);
  Traiter();
  EXPECT_EQ(v2->NombreObservations(), 2);
  EXPECT_EQ(Base()->Modifie, 1);
  EXPECT_EQ(F->ComboObservation->currentIndex(), 0);

  // "Atteindre la sélection": the year of the selected stays.
  F->SetDateCourante(D(5, 5, 2028));
  Cliquer(F->BtnAtteindreSelection);
  EXPECT_EQ(F->Table.DateCourante, D(20, 12, 2026));
}

TEST_F(FichePlanning, EditeurDeVenteEtFermetures) {
  TFichePlanningGeneral* F = Petit();
  ASSERT_NE(F, nullptr);
  TVente* v = Essai->Vente("DUPONT", "Jean");
  Reserver(Chambre1, v, D(14, 12, 2026), D(16, 12, 2026));
  Base()->TableVente->AjouterALaSelection(v);
  TableVues().Actualiser(20100000);
  Traiter();
  // The sale editor left with "Annuler", the closures window closed
  // untouched: nothing moves.
  int Editions = 0;
  TVente* Editee = nullptr;
  bool Changer = false;
  RepondreEditeurVente([&](TFicheSelectionSejour& E) {
    ++Editions;
    Editee = E.VenteCourante;
    return Changer;
  });
  bool Fermer = false;
  RepondreAuxModaux<TFicheFermeture>([&](TFicheFermeture* Fiche) {
    if (Fermer) {
      Essai->Fermer(D(15, 12, 2026), D(17, 12, 2026));
      Fiche->Modifie = 1;
    }
    Fiche->done(mrOK);
  });
  Base()->Modifie = 0;
  Cliquer(F->BtnModifier);
  Cliquer(F->BtnFermeture);
  EXPECT_EQ(Editions, 1);
  EXPECT_EQ(Editee, v);
  EXPECT_EQ(Base()->Modifie, 0);
  // When they report a change, the rows are rebuilt and the base modified.
  Changer = Fermer = true;
  Cliquer(F->BtnModifier);
  EXPECT_EQ(Editions, 2);
  EXPECT_EQ(Base()->Modifie, 1);
  Base()->Modifie = 0;
  Cliquer(F->BtnFermeture);
  EXPECT_EQ(Base()->Modifie, 1);
  const TLignePlanning* l = F->Table.Lignes->LigneParHebergement(Gite1);
  EXPECT_TRUE(l->EstFermeture(F->Table.ColonneJour(D(16, 12, 2026)) - 1));
  // The menu's command reaches the same.
  const TProceduresVue* P = TableVues().Chercher(20100000);
  ASSERT_TRUE(P && P->ModifierSelection);
  EXPECT_TRUE(P->ModifierSelection());
  EXPECT_EQ(Editions, 3);
}

TEST_F(FichePlanning, DemiCelluleEtModeIndisponibilite) {
  TFichePlanningGeneral* F = Petit();
  ASSERT_NE(F, nullptr);
  const uint8_t Avant = F->Table.DemiCellule;
  Cliquer(F->BtnDecalage);
  EXPECT_EQ(F->Table.DemiCellule, Avant ? 0 : 1);
  EXPECT_EQ(Mere->GetParametreCFG()->DecalagePlanning, F->Table.DemiCellule);
  Cliquer(F->BtnIndisponibilite);
  EXPECT_EQ(F->Table.ModeIndisponibilite, 1);
  EXPECT_TRUE(F->BtnIndisponibilite->Down());
  F->ActualiserInterface();
  EXPECT_EQ(F->Table.ModeIndisponibilite, 0);
  EXPECT_FALSE(F->BtnIndisponibilite->Down());
}

TEST_F(FichePlanning, SansUniteLaMiseEnPageTient) {
  TFichePlanningGeneral F(Base());
  F.resize(1000, 600);
  F.show();
  F.SetDateCourante(D(1, 6, 2027));
  Traiter();
  EXPECT_EQ(F.ListePlanning->NombreLignes(), 2);
  EXPECT_FALSE(F.grab().isNull());
}

TEST_F(FichePlanning, ImageDuPlanning) {
  Etablissement(2026);
  Mere->resize(1600, 1200);
  TFichePlanningGeneral* F = Afficher();
  ASSERT_NE(F, nullptr);
  Traiter();
  const QImage Image = Capturer(Mere, "planning.png");
  EXPECT_FALSE(Image.isNull());
}

}  // namespace
