#include <QElapsedTimer>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "support/qt/SupportQt.h"
#include "LibKOVA/core/Dossiers.h"
#include "upgrade/EssaiUpgrade.h"
#include "upgrade/FicheUpgrade.h"
#include "upgrade/Processus.h"

namespace {

struct TestFicheUpgrade : TestUpgrade {
  void SetUp() override {
    TestUpgrade::SetUp();
    AssurerApplicationQt();
  }
};

}  // namespace

// The window as laid out, then its showing runs the update (here refused:
// no installer given) and ends the utility.
TEST_F(TestFicheUpgrade, FenetreEtDeroulement) {
  TFicheUpgrade f({});
  EXPECT_EQ(f.windowTitle(), "KOVAUpgrade");
  EXPECT_EQ(f.size(), QSize(226, 52));
  EXPECT_EQ(f.minimumSize(), f.maximumSize());
  const Qt::WindowFlags icones = Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                                 Qt::WindowMaximizeButtonHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowContextHelpButtonHint;
  EXPECT_FALSE(f.windowFlags() & icones);
  EXPECT_EQ(f.Image->geometry(), QRect(0, 0, 50, 52));
  ASSERT_FALSE(f.Image->pixmap().isNull());
  EXPECT_EQ(f.Image->pixmap().size(), QSize(50, 52));
  EXPECT_EQ(f.LabelPatientez->text(), "Installation en cours");
  EXPECT_EQ(f.LabelPatientez->geometry(), QRect(50, 0, 176, 52));
  EXPECT_EQ(f.LabelPatientez->alignment(), Qt::AlignCenter);

  f.show();
  EXPECT_TRUE(Messages.Boites.empty()) << "the update runs once the window has painted";
  ASSERT_TRUE(QTest::qWaitFor([&] { return !Messages.Boites.empty(); }, 5000));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageEchecMiseAJour});
  EXPECT_EQ(Messages.Boites.front().Type, mtErreur);
  EXPECT_EQ(f.Issue, TIssueMiseAJour::Echec);
  EXPECT_FALSE(f.isVisible());
  EXPECT_FALSE(f.EnCours);
  EXPECT_TRUE(FichierExiste(Ancien));
}

// While the update waits the window keeps painting: the loop turns, but
// the user's input is left aside.
TEST_F(TestFicheUpgrade, AttentePeinte) {
  bool tourne = false;
  QObject Portee;
  QTimer::singleShot(0, &Portee, [&] { tourne = true; });
  QElapsedTimer t;
  t.start();
  AttenteFicheUpgrade(30);
  EXPECT_GE(t.elapsed(), 30);
  EXPECT_TRUE(tourne);
}
