#include <QCoreApplication>
#include <QFile>
#include <QLocalServer>
#include <QLockFile>
#include <QProcess>
#include <QUuid>
#include <cstdlib>
#include <filesystem>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Instance.h"
#include "support/qt/SupportQt.h"

namespace {

class Instance : public TestQt {
protected:
  void TearDown() override {
    LibererInstance();
    // What a second instance that ended without cleaning up left.
    QFile::remove(CheminVerrouInstance(Nom));
    QLocalServer::removeServer(NomServeurInstance(Nom));
    TestQt::TearDown();
  }
  // A name of its own for each test, so that runs in parallel do not meet.
  QString Nom = QStringLiteral("KOVA-test-") + QUuid::createUuid().toString(QUuid::Id128);

  // Starts this test program again as a second instance; answers its exit
  // code: 3 refused, 4 accepted.
  int SecondeInstance() {
    QProcess P;
    QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
    Env.insert("KOVA_INSTANCE_ENFANT", Nom);
    // The child runs its one case whatever share of the cases this process runs.
    Env.remove("GTEST_TOTAL_SHARDS");
    Env.remove("GTEST_SHARD_INDEX");
    P.setProcessEnvironment(Env);
    P.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=Instance.Enfant"});
    if (!P.waitForFinished(30000)) return -1;
    return P.exitCode();
  }
};

class Aide : public TestQt {};

}  // namespace

// The second instance, run by SecondeInstance in a process of its own.
TEST_F(Instance, Enfant) {
  const QString N = qEnvironmentVariable("KOVA_INSTANCE_ENFANT");
  if (N.isEmpty()) GTEST_SKIP() << "run by the other tests";
  // Its end skips the fixture's: its folder goes first.
  std::error_code Erreur;
  std::filesystem::remove_all(Dossier, Erreur);
  std::_Exit(InstanceDejaActive(N) ? 3 : 4);
}

TEST_F(Instance, UneSecondeInstanceEstRefusee) {
  EXPECT_FALSE(InstanceDejaActive(Nom));
  EXPECT_EQ(SecondeInstance(), 3);
  // Within the same process too.
  EXPECT_TRUE(InstanceDejaActive(Nom));
  // Another program's name is not this one.
  EXPECT_FALSE(InstanceDejaActive(Nom + "-autre"));
  LibererInstance();
  // Once the first one has ended, a new start is accepted.
  EXPECT_EQ(SecondeInstance(), 4);
  EXPECT_FALSE(InstanceDejaActive(Nom));
}

TEST_F(Instance, LeVerrouSeulSuffitARefuser) {
  // An instance that holds the lock but has no socket yet.
  QLockFile Verrou(CheminVerrouInstance(Nom));
  ASSERT_TRUE(Verrou.tryLock(0));
  EXPECT_EQ(SecondeInstance(), 3);
  Verrou.unlock();
  EXPECT_EQ(SecondeInstance(), 4);
}

TEST_F(Instance, LesRestesDUneInstanceMorteNeBloquentPas) {
  // The second process becomes the instance and ends without cleaning up:
  // its lock file and its socket file stay behind.
  EXPECT_EQ(SecondeInstance(), 4);
  EXPECT_TRUE(QFile::exists(CheminVerrouInstance(Nom)));
  EXPECT_FALSE(InstanceDejaActive(Nom));
  EXPECT_EQ(SecondeInstance(), 3);
}

TEST_F(Aide, FichierAbsentSignale) {
  InitialiserAide(nullptr);
  EXPECT_EQ(CheminFichierAide, Dossier + "KOVA.chm");
  ASSERT_EQ(Messages.Boites.size(), 1u);
  EXPECT_EQ(Messages.Boites[0].Texte, "Le fichier d'aide n'existe pas.");
  EXPECT_EQ(Messages.Boites[0].Type, mtErreur);
  // Again at each window that offers help.
  InitialiserAide(nullptr);
  EXPECT_EQ(Messages.Boites.size(), 2u);
}

TEST_F(Aide, FichierPresentSansMessage) {
  EcrireTout(Dossier + "KOVA.chm", "<html></html>");
  InitialiserAide(nullptr);
  EXPECT_TRUE(Messages.Boites.empty());
  EXPECT_EQ(CheminFichierAide, Dossier + "KOVA.chm");
}

// Without a program to open the page (the offscreen platform opens none),
// the user is told which page could not be shown.
TEST_F(Aide, SansNavigateurLAideLeDit) {
  std::filesystem::create_directories(Dossier + "KOVA.chm");
  EcrireTout(Dossier + "KOVA.chm/10000.html", "<html></html>");
  InitialiserAide(nullptr);
  ASSERT_TRUE(Messages.Boites.empty());
  EXPECT_FALSE(AfficherAide(10000));
  ASSERT_EQ(Messages.Boites.size(), 1u);
  EXPECT_EQ(Messages.Boites[0].Type, mtErreur);
  EXPECT_EQ(Messages.Boites[0].Texte, "L'aide n'a pas pu être affichée : aucun navigateur n'a pu ouvrir la page\n" +
                                          Dossier + "KOVA.chm/10000.html");
}
