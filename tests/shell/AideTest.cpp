// Help by context id in the browser, the help menu, and the about box.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Messages.h"
#include "SupportReglages.h"
#include "shell/APropos.h"
#include "shell/BoutonAffichage.h"
#include "shell/FicheOptions.h"
#include "shell/FicheParametres.h"

namespace {

// Sends F1 or a menu command to the program and compares the page that Navigateur recorded with
// the expected one, so no real page has to be read. The help pages themselves are checked apart,
// straight from their source folder. Modal windows are handled by steps given to ScripterModaux
// before the call that opens them, and those steps must also close the window.
class Aide : public TestReglages {
protected:
  // F1 in a window, and the page the browser was asked to open.
  QString F1(QWidget* Fenetre) {
    // Emptied first so that a page from an earlier key cannot pass for this one: when F1 opens
    // nothing, the result is an empty string.
    Navigateur->Ouvertes.clear();
    // The key goes to the control that has the focus, which passes it on.
    QWidget* Cible = Fenetre->focusWidget() ? Fenetre->focusWidget() : Fenetre;
    QTest::keyClick(Cible, Qt::Key_F1);
    return Navigateur->DernierePage();
  }
};

// Every topic that a window or a view opens.
const int Contextes[] = {10000, 10020, 10050, 10060, 11000, 11010, 11040, 12000, 12030, 13000, 14000};

}  // namespace

TEST(PagesAide, UnePageParContexteEtDesLiensQuiMenentQuelquePart) {
  const QDir Aide(QStringLiteral(KOVA_AIDE_SOURCE));
  for (int Id : Contextes) {
    SCOPED_TRACE(Id);
    EXPECT_TRUE(QFileInfo(Aide.filePath(QString::number(Id) + QStringLiteral(".html"))).isFile());
  }
  for (const char* Page : {PageSommaireAide, PageIndexAide, PageRechercheAide})
    EXPECT_TRUE(QFileInfo(Aide.filePath(QString::fromLatin1(Page))).isFile()) << Page;
  const QRegularExpression Lien(QStringLiteral("href=\"([^\"]+)\""));
  for (const QString& Nom : Aide.entryList({QStringLiteral("*.html")})) {
    const QString Texte = QString::fromStdString(LireTout(Aide.filePath(Nom).toStdString()));
    EXPECT_TRUE(Texte.contains(QStringLiteral("<meta charset=\"utf-8\">"))) << Nom.toStdString();
    // Each target is looked up as a file of the help folder: "10000.html" passes if that page
    // exists, while "10000.html#suite" would be sought under that full name and fail.
    for (auto M = Lien.globalMatch(Texte); M.hasNext();) {
      const QString Cible = M.next().captured(1);
      EXPECT_TRUE(QFileInfo(Aide.filePath(Cible)).isFile()) << Nom.toStdString() << " -> " << Cible.toStdString();
    }
  }
}

TEST_F(Aide, F1OuvreLeSujetDeCeQuiEstAffiche) {
  CreerFichier();
  TFicheBoutonAffichage* Barre = FicheBoutonAffichage();
  // The same page can serve several views: "coffrets cadeaux" and "ventes" both expect 10020.html.
  const struct {
    const char* Vue;
    std::function<void()> Afficher;
    const char* Page;
  } Cas[] = {
      {"accueil", [this] { Affichage->AfficherSommaire(); }, "10000.html"},
      {"planning", [Barre] { Barre->CmdPlanningClick(0); }, "11000.html"},
      {"hébergements", [Barre] { Barre->CmdRessourceClic(0); }, "10050.html"},
      {"forfaits de séjour", [Barre] { Barre->CmdRessourceClic(5); }, "12030.html"},
      {"modèles de courrier", [Barre] { Barre->CmdRessourceClic(8); }, "10060.html"},
      {"coffrets cadeaux", [Barre] { Barre->CmdRessourceClic(9); }, "10020.html"},
      {"dépenses", [Barre] { Barre->CmdFinanceClick(3); }, "13000.html"},
      {"ventes", [Barre] { Barre->CmdFinanceClick(1); }, "10020.html"},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Vue);
    C.Afficher();
    Traiter();
    EXPECT_EQ(F1(Mere), QString::fromLatin1(C.Page));
  }
}

TEST_F(Aide, F1DansLesParametresSuitLaPage) {
  ScripterModaux({[this](QWidget* M) {
    auto* F = qobject_cast<TFicheParametres*>(M);
    const struct {
      int Onglet;
      const char* Page;
    } Cas[] = {{0, "10000.html"}, {2, "14000.html"}, {3, "14000.html"}, {1, "10000.html"}};
    // Tab 1 comes last, after two tabs on 14000.html, to show that the topic also goes back to
    // 10000.html and does not stay on the last special one.
    for (const auto& C : Cas) {
      SCOPED_TRACE(C.Onglet);
      CliquerOnglet(F->PageControl1, C.Onglet);
      EXPECT_EQ(F1(F), QString::fromLatin1(C.Page));
    }
    // Ends the modal loop; without it AfficherParametres would not return.
    F->done(mrOK);
  }});
  AfficherParametres(31, 1);
  // The options window: always the general topic.
  CreerFichier();
  ScripterModaux({[this](QWidget* M) {
    EXPECT_EQ(F1(M), QStringLiteral("10000.html"));
    qobject_cast<QDialog*>(M)->done(mrOK);
  }});
  OuvrirOptions();
}

TEST_F(Aide, LeMenuAideOuvreSommaireIndexEtRecherche) {
  for (QMenu* M : {Menu->MenuAide, Menu->MenuDebutAide}) {
    const QList<QAction*> Items = M->actions();
    // Must stop the test here on a wrong count, since the loop below indexes Items up to 2.
    ASSERT_EQ(Items.size(), 3);
    const char* Pages[] = {"index.html", "motscles.html", "recherche.html"};
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(Items[i]->text().toStdString());
      Items[i]->trigger();
      // The record is not emptied between items, but each expected page differs from the one
      // before, even from one menu to the next, so a command that opens nothing is still caught.
      EXPECT_EQ(Navigateur->DernierePage(), QString::fromLatin1(Pages[i]));
    }
  }
}

TEST_F(Aide, SansAideLeMessageEtRienDOuvert) {
  // KOVA.chm is removed as a folder, despite its extension, and before the window opens, so that
  // F1 finds no help.
  QDir(QString::fromStdString(Dossier) + QStringLiteral("KOVA.chm")).removeRecursively();
  ScripterModaux({[this](QWidget* M) {
    EXPECT_TRUE(F1(M).isEmpty());
    qobject_cast<QDialog*>(M)->done(mrOK);
  }});
  AfficherParametres(31, 1);
  EXPECT_TRUE(Messages.AMontre("Le fichier d'aide n'existe pas."));
  EXPECT_TRUE(Navigateur->Ouvertes.isEmpty());
}

TEST_F(Aide, LaBoiteAProposSaVersionEtSesLiens) {
  ScripterModaux({[this](QWidget* M) {
    auto* F = qobject_cast<TFicheAPropos*>(M);
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->windowTitle(), QStringLiteral("A propos..."));
    EXPECT_EQ(F->LabelVersion->text(), QStringLiteral("Version 5.1.4.1"));
    EXPECT_EQ(F->LabelSite->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(F->LabelSite, Qt::LeftButton);
    // Checked before Ouvertes[0] is read; the size also shows that one click opens one address.
    ASSERT_EQ(Navigateur->Ouvertes.size(), 1);
    EXPECT_EQ(Navigateur->Ouvertes[0], QUrl(QString::fromLatin1(SiteEditeur)));
    QTest::mouseClick(F->LabelMail, Qt::LeftButton);
    ASSERT_EQ(Navigateur->Ouvertes.size(), 2);
    EXPECT_EQ(Navigateur->Ouvertes[1].scheme(), QStringLiteral("mailto"));
    // QUrl splits the address at the colon, so the path is compared without its "mailto" scheme.
    EXPECT_EQ(Navigateur->Ouvertes[1].path(), QString::fromLatin1(MailEditeur));
    QTest::mouseClick(F->BtnFermer, Qt::LeftButton);
  }});
  Menu->ItemDebutAPropos->trigger();
  // Still two after closing: the button opened nothing more, and the scripted clicks did run.
  EXPECT_EQ(Navigateur->Ouvertes.size(), 2);
}
