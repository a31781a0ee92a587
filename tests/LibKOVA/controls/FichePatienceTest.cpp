#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>

#include "LibKOVA/controls/FichePatience.h"
#include "LibKOVA/controls/InterfacesQt.h"
#include "support/qt/SupportQt.h"

namespace {

// The window itself: shown at once.
class FenetrePatience : public TestQt {
protected:
  void SetUp() override {
    TestQt::SetUp();
    InstallerInterfacesQt();
    TPatienceQt::SetDureeMinimale(0);
  }
  void TearDown() override {
    TerminerPatience();
    RetirerInterfacesQt();
    TPatienceQt::SetDureeMinimale(400);
    TestQt::TearDown();
  }
};

// When it shows: the program's minimum duration, or a short one the test
// can outlast.
class AttentePatience : public FenetrePatience {
protected:
  void SetUp() override {
    FenetrePatience::SetUp();
    TPatienceQt::SetDureeMinimale(400);
  }
};

// Every window of the progress kind that was ever shown.
struct TFenetresMontrees : QObject {
  int N = 0;
  TFenetresMontrees() { qApp->installEventFilter(this); }
  ~TFenetresMontrees() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* O, QEvent* E) override {
    if (E->type() == QEvent::Show && qobject_cast<TFichePatience*>(O)) ++N;
    return false;
  }
};

// The paints of one widget.
struct TPeintures : QObject {
  int N = 0;
  explicit TPeintures(QWidget* W) { W->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* E) override {
    if (E->type() == QEvent::Paint) ++N;
    return false;
  }
};

}  // namespace

TEST_F(FenetrePatience, JaugesEtFenetreUnique) {
  DemarrerPatience("Lecture en cours.", 10);
  TFichePatience* F = FichePatienceQt();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->isVisible());
  EXPECT_EQ(F->windowTitle(), "Lecture en cours.");
  EXPECT_TRUE(F->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(F->size(), QSize(377, 89));
  EXPECT_TRUE(F->PanelJauge1->isVisible());
  EXPECT_FALSE(F->PanelJauge2->isVisible());
  EXPECT_EQ(F->PanelBleu->width(), 0);
  EXPECT_NE(FichePatience(), nullptr);

  const int Piste = F->PanelJauge1->width();
  ASSERT_GT(Piste, 0);
  FichePatience()->Avancer(1);
  FichePatience()->Avancer(2);
  EXPECT_EQ(F->Position, 3);
  EXPECT_EQ(F->PanelBleu->width(), Piste * 3 / 10);
  FichePatience()->SetPosition(10);
  EXPECT_EQ(F->PanelBleu->width(), Piste);

  // The second gauge: a maximum of at least 1, integer widths.
  FichePatience()->DemarrerJauge2(0);
  EXPECT_TRUE(F->PanelJauge2->isVisible());
  EXPECT_EQ(F->Maximum2, 1);
  FichePatience()->DemarrerJauge2(7);
  FichePatience()->AvancerJauge2(1);
  FichePatience()->AvancerJauge2(1);
  EXPECT_EQ(F->Position2, 2);
  EXPECT_EQ(F->PanelVert->width(), F->PanelJauge2->width() * 2 / 7);

  // Starting again reuses the window: new caption and maximum, same positions.
  DemarrerPatience("Ecriture en cours", 20);
  EXPECT_EQ(FichePatienceQt(), F);
  EXPECT_EQ(F->windowTitle(), "Ecriture en cours");
  EXPECT_EQ(F->Maximum, 20);
  EXPECT_EQ(F->Position, 10);

  TerminerPatience();
  EXPECT_EQ(FichePatienceQt(), nullptr);
  EXPECT_EQ(FichePatience(), nullptr);
  // Ending again, or stepping without a window, does nothing.
  TerminerPatience();
  if (auto* P = FichePatience()) P->Avancer(1);
}

TEST_F(FenetrePatience, SansLongueurSeulLeChronoTourne) {
  DemarrerPatience("Préparation en cours", 0);
  TFichePatience* F = FichePatienceQt();
  ASSERT_NE(F, nullptr);
  EXPECT_EQ(F->height(), 80);
  EXPECT_FALSE(F->PanelJauge1->isVisible());
  EXPECT_EQ(F->PanelLogo->y(), 0);
  EXPECT_TRUE(F->Timer1->isActive());
  EXPECT_EQ(F->Timer1->interval(), 100);
  // Steps of an unknown length are ignored.
  FichePatience()->Avancer(5);
  EXPECT_EQ(F->Position, 0);
  EXPECT_TRUE(QTest::qWaitFor([F] { return F->Compteur >= 2; }, 2000));
  ASSERT_FALSE(F->ImageList1.empty());
  EXPECT_EQ(F->ImageList1.size(), 4u);
  EXPECT_EQ(F->ImageList1[0].size(), QSize(24, 24));
}

TEST_F(FenetrePatience, LesAutresFenetresSontDesactiveesPendantLAffichage) {
  QWidget Principale;
  auto* Bouton = new QPushButton("Ouvrir", &Principale);
  Bouton->setGeometry(10, 10, 80, 30);
  Principale.resize(200, 100);
  Principale.show();
  QWidget Cachee;  // a hidden window stays as it is
  QSignalSpy Clics(Bouton, &QPushButton::clicked);

  DemarrerPatience("Vérification en cours", 3);
  EXPECT_FALSE(Principale.isEnabled());
  EXPECT_TRUE(Cachee.isEnabled());
  EXPECT_TRUE(FichePatienceQt()->isEnabled());
  QTest::mouseClick(Bouton, Qt::LeftButton);
  EXPECT_EQ(Clics.count(), 0);

  TerminerPatience();
  EXPECT_TRUE(Principale.isEnabled());
  QTest::mouseClick(Bouton, Qt::LeftButton);
  EXPECT_EQ(Clics.count(), 1);

  // A window that was disabled before stays disabled after.
  QWidget Desactivee;
  Desactivee.setEnabled(false);
  Desactivee.show();
  DemarrerPatience("x", 1);
  TerminerPatience();
  EXPECT_FALSE(Desactivee.isEnabled());
  EXPECT_TRUE(Principale.isEnabled());
}

TEST_F(FenetrePatience, UneFenetreFermeePendantLAffichageNeGenePas) {
  auto* Autre = new QWidget;
  Autre->show();
  DemarrerPatience("x", 2);
  delete Autre;  // gone while the progress window showed
  TerminerPatience();
  SUCCEED();
}

TEST_F(FenetrePatience, LesPistesEtLeChronoSeVoient) {
  // The white tracks on the white window: their outline shows where the bar
  // will end; the chrono shows from the start, also beside the gauges.
  DemarrerPatience("Enregistrement en cours", 10);
  TFichePatience* F = FichePatienceQt();
  ASSERT_NE(F, nullptr);
  FichePatience()->SetPosition(4);
  FichePatience()->DemarrerJauge2(3);
  FichePatience()->SetPositionJauge2(1);
  const QImage I = Rendu(*F);
  const QColor Blanc(Qt::white);
  for (QWidget* Piste : {F->PanelJauge1, F->PanelJauge2}) {
    const QRect R = Piste->geometry();
    // The right end of the track, past the bar.
    EXPECT_NE(I.pixelColor(R.right(), R.center().y()), Blanc);
    EXPECT_NE(I.pixelColor(R.center().x() + R.width() / 4, R.top()), Blanc);
    // Inside the track, past the bar: white.
    EXPECT_EQ(I.pixelColor(R.right() - 3, R.center().y()), Blanc);
  }
  const QRect Chrono(F->ImageChrono->mapTo(F, QPoint(0, 0)), F->ImageChrono->size());
  int Encre = 0;
  for (int y = Chrono.top(); y <= Chrono.bottom(); ++y)
    for (int x = Chrono.left(); x <= Chrono.right(); ++x) Encre += I.pixelColor(x, y) != Blanc;
  EXPECT_GT(Encre, 20);
}

TEST_F(AttentePatience, UnTravailCourtNeMontreRienNeDesactiveRienNeTraiteAucunEvenement) {
  EXPECT_EQ(TPatienceQt::DureeMinimale(), 400);
  QWidget Principale;
  Principale.show();
  TFenetresMontrees Montrees;
  bool Traite = false;
  QTimer::singleShot(0, &Principale, [&Traite] { Traite = true; });
  // A computation that reports its steps, its items and a caption, as a
  // screen's table does, well within the minimum duration.
  DemarrerPatience("Traitement en cours", 1000);
  for (int i = 0; i < 1000; ++i) FichePatience()->Avancer(1);
  FichePatience()->DemarrerJauge2(5000);
  for (int i = 0; i < 5000; ++i) FichePatience()->AvancerJauge2(1);
  DemarrerPatience("Ecriture en cours", 10);
  EXPECT_EQ(FichePatienceQt(), nullptr);
  EXPECT_NE(FichePatience(), nullptr);
  EXPECT_TRUE(Principale.isEnabled());
  EXPECT_FALSE(Traite);
  TerminerPatience();
  EXPECT_EQ(FichePatience(), nullptr);
  // Nothing shows later either, once the events run.
  QTest::qWait(450);
  EXPECT_TRUE(Traite);
  EXPECT_EQ(Montrees.N, 0);
  EXPECT_EQ(FichePatienceQt(), nullptr);
}

TEST_F(AttentePatience, UnTravailQuiDureSeMontreASonPasSuivantOuQuandLesEvenementsPassent) {
  TPatienceQt::SetDureeMinimale(30);
  QWidget Principale;
  auto* Bouton = new QPushButton("Ouvrir", &Principale);
  Bouton->setGeometry(10, 10, 80, 30);
  Principale.show();
  QSignalSpy Clics(Bouton, &QPushButton::clicked);

  // At its next step past the duration, with what it noted meanwhile.
  DemarrerPatience("Lecture en cours.", 10);
  FichePatience()->Avancer(3);
  FichePatience()->DemarrerJauge2(4);
  FichePatience()->AvancerJauge2(2);
  EXPECT_EQ(FichePatienceQt(), nullptr);
  QTest::qSleep(40);
  FichePatience()->Avancer(1);
  TFichePatience* F = FichePatienceQt();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->isVisible());
  EXPECT_EQ(F->windowTitle(), "Lecture en cours.");
  EXPECT_EQ(F->Position, 4);
  EXPECT_EQ(F->PanelBleu->width(), F->PanelJauge1->width() * 4 / 10);
  EXPECT_TRUE(F->PanelJauge2->isVisible());
  EXPECT_EQ(F->Position2, 2);
  EXPECT_FALSE(Principale.isEnabled());
  TerminerPatience();
  EXPECT_TRUE(Principale.isEnabled());

  // Work that waits on events (a transfer): the window shows once they
  // have run for the duration, and until then the user's clicks on the
  // windows already open do nothing.
  DemarrerPatience("Téléchargement en cours", 0);
  QTest::mouseClick(Bouton, Qt::LeftButton);
  EXPECT_EQ(Clics.count(), 0);
  EXPECT_EQ(FichePatienceQt(), nullptr);
  EXPECT_TRUE(QTest::qWaitFor([] { return FichePatienceQt() != nullptr; }, 2000));
  EXPECT_FALSE(Principale.isEnabled());
  TerminerPatience();
  QTest::mouseClick(Bouton, Qt::LeftButton);
  EXPECT_EQ(Clics.count(), 1);
}

TEST_F(FenetrePatience, UneJaugeNEstRepeinteQueQuandSaBarreChangeEtPasPlusDeDeuxFoisParCentMs) {
  DemarrerPatience("Traitement en cours", 10);
  TFichePatience* F = FichePatienceQt();
  ASSERT_NE(F, nullptr);
  FichePatience()->DemarrerJauge2(200000);
  TPeintures Peintures(F->PanelJauge2);
  QTest::qSleep(TFichePatience::IntervallePeinture + 10);
  // Steps that leave the bar's width as it is paint nothing.
  FichePatience()->AvancerJauge2(1);
  EXPECT_EQ(Peintures.N, 0);
  // One step per row of a large table.
  QElapsedTimer Duree;
  Duree.start();
  for (int i = 1; i < 200000; ++i) FichePatience()->AvancerJauge2(1);
  const qint64 Ms = Duree.elapsed();
  EXPECT_LE(Peintures.N, 1 + Ms / TFichePatience::IntervallePeinture);
  // The bar stands where the work is; what is left is painted with the
  // next pass of events.
  EXPECT_EQ(F->PanelVert->width(), F->PanelJauge2->width());
}
