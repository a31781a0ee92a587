// The closures screen on show: a week closed by a drag on the calendar and
// opened again, a drag over a stay refused, the cells' date dialogs kept in
// order, Esc closing the form but not while a date dialog is open.
#include <QCalendarWidget>
#include <QMouseEvent>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVACalendrier.h"
#include "SupportPlanning.h"
#include "model/Facture.h"
#include "model/Fermeture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "planning/FicheFermeture.h"
#include "shell/SaisieDate.h"
#include "support/BaseEssai.h"

namespace {

const char* const Refus = "Fermeture impossible. Au moins un séjour est présent sur la période.";

}  // namespace

class FicheFermetureTest : public TestEcransPlanning {
protected:
  std::unique_ptr<TFicheFermeture> Fiche() {
    auto F = std::make_unique<TFicheFermeture>(Mere);
    F->Actualiser();
    F->show();
    F->activateWindow();
    Traiter();
    Messages.Vider();
    return F;
  }
  TTableFermeture& Fermetures() { return *Base()->TableFermeture; }
  // The centre of a day's cell in the month shown.
  static QPoint Centre(TKOVACalendrier* C, TJour J) {
    const int d = J - C->PremierJour();
    return QPoint(TKOVACalendrier::GrilleX + (d % 7) * C->LargeurCellule() + C->LargeurCellule() / 2,
                  TKOVACalendrier::GrilleY + (d / 7) * C->HauteurCellule() + C->HauteurCellule() / 2);
  }
  // A drag from one day to another as the mouse does it.
  static void Glisser(TKOVACalendrier* C, TJour De, TJour A) {
    QTest::mousePress(C, Qt::LeftButton, Qt::NoModifier, Centre(C, De));
    QMouseEvent Move(QEvent::MouseMove, Centre(C, A), C->mapToGlobal(Centre(C, A)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(C, &Move);
    QTest::mouseRelease(C, Qt::LeftButton, Qt::NoModifier, Centre(C, A));
    Traiter();
  }
  std::vector<std::pair<TJour, TJour>> Plages() {
    std::vector<std::pair<TJour, TJour>> v;
    for (int i = 0; i < Fermetures().Nombre(); ++i)
      v.emplace_back(Fermetures().FermetureSelonIndex(i)->PremierJour,
                     Fermetures().FermetureSelonIndex(i)->DernierJour);
    return v;
  }
  void Sejour(TJour PremiereNuit, int Nuits) {
    THebergement* H = Base()->TableHebergement->CreerHebergement("Chambre 1", TVente::SansCouleur, 0, 2, 0);
    THote* Hote = Base()->TableHote->CreerHote("Dupont", "", 0);
    TVente* V = Base()->TableVente->CreerVente(Hote->Id, PremiereNuit, 0);
    ASSERT_NE(Base()->TableSejour->CreerSejour(V->Facture()->Id, PremiereNuit, PremiereNuit + Nuits - 1, H), nullptr);
  }
};

TEST_F(FicheFermetureTest, UneSemaineFermeeParUnGlisserPuisRouverte) {
  auto F = Fiche();
  // The calendar opens on today: December 2026.
  EXPECT_EQ(F->KOVACalendrier1->DateCourante(), Jour(2026, 12, 12));
  Glisser(F->KOVACalendrier1, Jour(2026, 12, 14), Jour(2026, 12, 20));
  EXPECT_EQ(Plages(), (std::vector<std::pair<TJour, TJour>>{{Jour(2026, 12, 14), Jour(2026, 12, 20)}}));
  EXPECT_TRUE(F->Modifie);
  EXPECT_TRUE(Base()->Modifie);
  EXPECT_EQ(F->ListeFermeture->NombreLignes(), 2);
  EXPECT_TRUE(Messages.Textes().empty());
  F->resize(450, 596);
  Traiter();
  Photo(*F, "fermetures");

  // Backwards from a closed day: its part of the range opens, the open days
  // stay open.
  Glisser(F->KOVACalendrier1, Jour(2026, 12, 17), Jour(2026, 12, 10));
  EXPECT_EQ(Plages(), (std::vector<std::pair<TJour, TJour>>{{Jour(2026, 12, 18), Jour(2026, 12, 20)}}));
}

TEST_F(FicheFermetureTest, UnGlisserSurUnSejourEstRefuse) {
  Sejour(Jour(2026, 12, 16), 2);
  Base()->Modifie = 0;
  auto F = Fiche();
  Glisser(F->KOVACalendrier1, Jour(2026, 12, 14), Jour(2026, 12, 20));
  EXPECT_TRUE(Plages().empty());
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Refus});
  EXPECT_FALSE(F->Modifie);
  EXPECT_FALSE(Base()->Modifie);
}

// The cell's dialog keeps the first day no later than the last; a change
// refused because of a stay says so and keeps the old days.
TEST_F(FicheFermetureTest, LesDatesDUneCelluleRestentDansLOrdre) {
  ASSERT_TRUE(Fermetures().AjouterFermeture(Jour(2026, 12, 20), Jour(2026, 12, 22)));
  Sejour(Jour(2026, 12, 16), 2);
  auto F = Fiche();
  F->resize(450, 596);
  Traiter();
  QuandFenetre<TFicheSaisieDate>([](TFicheSaisieDate* M) {
    EXPECT_EQ(M->windowTitle(), QString::fromUtf8("Modifier date début"));
    EXPECT_EQ(M->Maximum, Jour(2026, 12, 22));
    M->MonthCalendar->setSelectedDate(VersQDate(Jour(2026, 12, 15)));
    M->BtnValider->click();
  });
  DoubleClic(F->ListeFermeture, 0, 0);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Refus});
  EXPECT_EQ(Plages(), (std::vector<std::pair<TJour, TJour>>{{Jour(2026, 12, 20), Jour(2026, 12, 22)}}));
  Messages.Vider();
  QuandFenetre<TFicheSaisieDate>([](TFicheSaisieDate* M) {
    EXPECT_EQ(M->windowTitle(), QString::fromUtf8("Modifier date fin"));
    EXPECT_EQ(M->Minimum, Jour(2026, 12, 20));
    M->MonthCalendar->setSelectedDate(VersQDate(Jour(2026, 12, 24)));
    M->BtnValider->click();
  });
  DoubleClic(F->ListeFermeture, 1, 0);
  EXPECT_TRUE(Messages.Textes().empty());
  EXPECT_EQ(Plages(), (std::vector<std::pair<TJour, TJour>>{{Jour(2026, 12, 20), Jour(2026, 12, 24)}}));
  EXPECT_TRUE(F->Modifie);
}

// Each cell's dialog validated on the day it opened with writes nothing:
// no box, nothing marked modified, even beside a stay that would refuse a
// change.
TEST_F(FicheFermetureTest, UneDateValideeCommeElleSOuvreNeChangeRien) {
  ASSERT_TRUE(Fermetures().AjouterFermeture(Jour(2026, 12, 20), Jour(2026, 12, 22)));
  Sejour(Jour(2026, 12, 18), 2);
  auto F = Fiche();
  F->resize(450, 596);
  Traiter();
  for (const int Colonne : {0, 1}) {
    SCOPED_TRACE(Colonne);
    Base()->Modifie = 0;
    QuandFenetre<TFicheSaisieDate>([](TFicheSaisieDate* M) { M->BtnValider->click(); });
    DoubleClic(F->ListeFermeture, Colonne, 0);
    EXPECT_TRUE(Messages.Textes().empty());
    EXPECT_EQ(Plages(), (std::vector<std::pair<TJour, TJour>>{{Jour(2026, 12, 20), Jour(2026, 12, 22)}}));
    EXPECT_FALSE(F->Modifie);
    EXPECT_FALSE(Base()->Modifie);
  }
}

TEST_F(FicheFermetureTest, EchapFermeLaFicheSaufPendantUneDate) {
  ASSERT_TRUE(Fermetures().AjouterFermeture(Jour(2026, 12, 20), Jour(2026, 12, 22)));
  auto F = Fiche();
  F->resize(450, 596);
  Traiter();
  bool FicheOuvertePendant = false, EchapRetire = true;
  QuandFenetre<TFicheSaisieDate>([&](TFicheSaisieDate* M) {
    EchapRetire = !F->AvecEchap();
    ToucheModal(M, Qt::Key_Escape);
    Traiter();
    FicheOuvertePendant = F->isVisible();
  });
  DoubleClic(F->ListeFermeture, 0, 0);
  EXPECT_TRUE(EchapRetire);
  EXPECT_TRUE(FicheOuvertePendant);
  EXPECT_TRUE(F->isVisible());
  EXPECT_TRUE(F->AvecEchap());
  // Esc with the focus on the calendar closes the form.
  F->KOVACalendrier1->setFocus();
  QTest::keyClick(F->KOVACalendrier1, Qt::Key_Escape);
  Traiter();
  EXPECT_FALSE(F->isVisible());
}
