// The application's settings made before any window: Qt's own texts in
// French.
#include <QAbstractButton>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLibraryInfo>
#include <QListView>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QtTest/QtTest>
#include <QStandardPaths>
#include <QTranslator>
#include <QTreeView>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LibKOVA/core/Dossiers.h"
#include "shell/Application.h"
#include "shell/SaisieDate.h"
#include "support/qt/SupportQt.h"

namespace {

class Application : public TestQt {
protected:
  void SetUp() override {
    TestQt::SetUp();
    LangueAvant = QLocale();
  }
  void TearDown() override {
    QLocale::setDefault(LangueAvant);
    for (QTranslator* T : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(T);
      delete T;
    }
    TestQt::TearDown();
  }

  // The captions of a save dialog's buttons, without their mnemonics, and
  // the caption of its folder list.
  static QStringList TextesDialogue() {
    QFileDialog d(nullptr, QStringLiteral("titre"), QString::fromStdString(std::filesystem::temp_directory_path()));
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    QStringList t;
    if (auto* boite = d.findChild<QDialogButtonBox*>())
      for (QAbstractButton* b : boite->buttons()) t << b->text().remove(QLatin1Char('&'));
    t << d.labelText(QFileDialog::LookIn);
    return t;
  }

  QLocale LangueAvant;
};

TEST_F(Application, LesDialoguesDeQtSontEnFrancais) {
  ASSERT_TRUE(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_fr.qm")))
      << "Qt's translations are not installed (scripts/kova installs them)";
  PreparerApplication();
  const QStringList t = TextesDialogue();
  EXPECT_TRUE(t.contains(QStringLiteral("Enregistrer"))) << t.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Annuler"))) << t.join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(t.contains(QStringLiteral("Cancel")));
  EXPECT_FALSE(t.contains(QStringLiteral("Look in:")));
  // The kind of a folder in the file list, which Qt's translations miss.
  QFileSystemModel Modele;
  const QString Temp = QString::fromStdString(std::filesystem::temp_directory_path());
  EXPECT_EQ(Modele.type(Modele.index(Temp)), QStringLiteral("Dossier"));
}

// Every column of a file dialog's list is whole: its caption fits it, and
// the columns fit the list without scrolling, within the screen.
TEST_F(Application, LesColonnesDesDialoguesDeFichiersSontEntieres) {
  PreparerApplication();
  QFileDialog d(nullptr, QStringLiteral("Ouvrir"), QString::fromStdString(std::filesystem::temp_directory_path()),
                QStringLiteral("Fichiers KOVA (*.kov)"));
  d.setOption(QFileDialog::DontUseNativeDialog);
  d.setViewMode(QFileDialog::Detail);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  QCoreApplication::processEvents();
  auto* Vue = d.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(Vue, nullptr);
  const QHeaderView* Entete = Vue->header();
  const QFontMetrics Mesure(Entete->font());
  int Total = 0;
  for (int c = 0; c < Entete->count(); ++c) {
    if (Entete->isSectionHidden(c)) continue;
    const QString Titre = Vue->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_GE(Entete->sectionSize(c), Mesure.horizontalAdvance(Titre) + 12) << Titre.toStdString();
    Total += Entete->sectionSize(c);
  }
  EXPECT_LE(Total, Vue->viewport()->width());
  EXPECT_LE(d.width(), d.screen()->availableGeometry().width());
}

// The file list writes sizes and dates in French whatever the machine's
// language, and the side panel of places shows its names whole.
TEST_F(Application, LesDialoguesDeFichiersEcriventEnFrancaisEtMontrentLeursLieux) {
  PreparerApplication();
  const std::string d = Dossier + "documents/";
  std::filesystem::create_directories(d);
  EcrireTout(d + "Facture.pdf", std::string(34672, 'x'));
  QFileDialog f(nullptr, QStringLiteral("Enregistrer"), QString::fromStdString(d));
  f.setOption(QFileDialog::DontUseNativeDialog);
  f.setViewMode(QFileDialog::Detail);
  f.resize(900, 500);
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  auto* Vue = f.findChild<QTreeView*>(QStringLiteral("treeView"));
  ASSERT_NE(Vue, nullptr);
  QModelIndex Ligne;
  QTRY_VERIFY((Ligne = [&] {
                 const QModelIndex r = Vue->rootIndex();
                 for (int i = 0; i < Vue->model()->rowCount(r); ++i)
                   if (Vue->model()->index(i, 0, r).data().toString() == QStringLiteral("Facture.pdf"))
                     return Vue->model()->index(i, 0, r);
                 return QModelIndex();
               }())
                  .isValid());
  // What the list draws in a cell.
  struct TOuvert : QStyledItemDelegate {
    using QStyledItemDelegate::initStyleOption;
  };
  const auto Dessine = [&](int Colonne) {
    const QModelIndex i = Ligne.siblingAtColumn(Colonne);
    auto* Delegue = qobject_cast<QStyledItemDelegate*>(Vue->itemDelegateForIndex(i));
    if (!Delegue) return QString();
    QStyleOptionViewItem o;
    (Delegue->*(&TOuvert::initStyleOption))(&o, i);
    return o.text;
  };
  EXPECT_EQ(Dessine(1), QLocale(QLocale::French, QLocale::France).formattedDataSize(34672));
  EXPECT_TRUE(Dessine(1).contains(QLatin1Char(','))) << Dessine(1).toStdString();
  EXPECT_FALSE(Dessine(1).contains(QStringLiteral("KiB")));
  const QDateTime Date = QFileInfo(QString::fromStdString(d + "Facture.pdf")).lastModified();
  EXPECT_EQ(Dessine(3), QLocale(QLocale::French, QLocale::France).toString(Date, QLocale::ShortFormat));

  auto* Panneau = f.findChild<QListView*>(QStringLiteral("sidebar"));
  ASSERT_NE(Panneau, nullptr);
  QTRY_VERIFY(Panneau->model()->rowCount() > 0);
  QCoreApplication::processEvents();
  const QFontMetrics Mesure(Panneau->font());
  for (int r = 0; r < Panneau->model()->rowCount(); ++r) {
    const QModelIndex i = Panneau->model()->index(r, 0);
    SCOPED_TRACE(i.data().toString().toStdString());
    EXPECT_LE(Panneau->visualRect(i).left() + Panneau->iconSize().width() + Mesure.horizontalAdvance(i.data().toString()),
              Panneau->viewport()->width());
  }
}

// Without KOVA_DOSSIER, the data and settings folders are the ones Qt names
// for the program, whether the user's XDG variables are set or not.
TEST_F(Application, LesDossiersDeLUtilisateurSontCeuxQueQtNomme) {
  PreparerApplication();
  const char* const Variables[] = {"KOVA_DOSSIER", "HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
  std::vector<std::optional<std::string>> Avant;
  for (const char* V : Variables)
    Avant.push_back(std::getenv(V) ? std::optional<std::string>(std::getenv(V)) : std::nullopt);
  ::unsetenv("KOVA_DOSSIER");
  ::setenv("HOME", (Dossier + "maison").c_str(), 1);
  for (bool AvecXdg : {false, true}) {
    SCOPED_TRACE(AvecXdg ? "XDG variables set" : "HOME only");
    if (AvecXdg) {
      ::setenv("XDG_DATA_HOME", (Dossier + "donnees").c_str(), 1);
      ::setenv("XDG_CONFIG_HOME", (Dossier + "reglages").c_str(), 1);
    } else {
      ::unsetenv("XDG_DATA_HOME");
      ::unsetenv("XDG_CONFIG_HOME");
    }
    const auto Qt = [](QStandardPaths::StandardLocation L) {
      return QStandardPaths::writableLocation(L).toStdString() + "/";
    };
    EXPECT_EQ(DossierDonnees(), Qt(QStandardPaths::AppDataLocation));
    EXPECT_EQ(DossierReglages(), Qt(QStandardPaths::AppConfigLocation));
    EXPECT_EQ(DossierDonnees().rfind(Dossier, 0), 0u);
  }
  for (size_t i = 0; i < Avant.size(); ++i) {
    if (Avant[i])
      ::setenv(Variables[i], Avant[i]->c_str(), 1);
    else
      ::unsetenv(Variables[i]);
  }
  EXPECT_EQ(DossierDonnees(), Dossier);
  EXPECT_EQ(DossierReglages(), Dossier);
}

// On a machine set to English, the day fields and their calendars still
// name months and days in French: those the screens make through the
// program's day field, and any other Qt control once the application is
// prepared.
TEST_F(Application, LesJoursSontEnFrancaisSurUneMachineEnAnglais) {
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  QWidget Parent;
  QDateEdit* Champ = CreerChampDate(&Parent);
  Champ->setDisplayFormat(QStringLiteral("dd MMMM yyyy"));
  Champ->setDate(QDate(2026, 12, 13));
  EXPECT_EQ(Champ->text(), QStringLiteral("13 décembre 2026"));
  ASSERT_NE(Champ->calendarWidget(), nullptr);
  EXPECT_EQ(Champ->calendarWidget()->locale().language(), QLocale::French);
  EXPECT_EQ(Champ->calendarWidget()->firstDayOfWeek(), Qt::Monday);

  PreparerApplication();
  QDateEdit Autre;
  Autre.setDisplayFormat(QStringLiteral("dddd dd MMMM"));
  Autre.setDate(QDate(2026, 12, 13));
  EXPECT_EQ(Autre.text(), QStringLiteral("dimanche 13 décembre"));
}

TEST_F(Application, SansLesTraductionsDeQtLeProgrammeContinueEnAnglais) {
  const std::string vide = Dossier + "sans-traductions";
  std::filesystem::create_directories(vide);
  EXPECT_FALSE(ChargerTraductionQt(QString::fromStdString(vide)));
  EXPECT_TRUE(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
  EXPECT_TRUE(TextesDialogue().contains(QStringLiteral("Cancel")));
}

}  // namespace

// A window or a dialog shown past its screen's free area comes back onto
// it, title bar included (its frame), and one inside stays where it was
// put; one larger than the area shows its top-left corner, where its title
// bar is.
TEST_F(Application, ChaqueFenetreSAfficheDansLEcran) {
  PreparerApplication();
  const QRect Zone = QGuiApplication::primaryScreen()->availableGeometry();
  // Where the frame ends once shown: where the program put it, or against
  // the edge of the screen it went past.
  enum TBord { Laissee, Bas, Droite, Haut, Coin };
  struct TCas {
    const char* Nom;
    bool Dialogue;
    QRect Place;  // as the program sets it before showing it
    TBord Bord;
  };
  const TCas Cas[] = {
      {"dans l'écran, laissé", true, {Zone.x() + 20, Zone.y() + 60, 300, 200}, Laissee},
      {"7 px sous l'écran", true, {Zone.x() + 10, Zone.y() + 47, 400, Zone.height() - 40}, Bas},
      {"au-delà du bord droit", false, {Zone.right() - 100, Zone.y() + 60, 300, 200}, Droite},
      {"sa barre de titre au-dessus de l'écran", true, {Zone.x() + 10, Zone.y() - 25, 300, 200}, Haut},
      {"plus grand que l'écran", false, {Zone.x() + 30, Zone.y() + 30, Zone.width() + 50, Zone.height() + 50}, Coin},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    std::unique_ptr<QWidget> W = c.Dialogue ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
    W->setWindowTitle(QString::fromUtf8(c.Nom));
    W->setGeometry(c.Place);
    W->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(W.get()));
    // Once a window manager has framed it.
    QTest::qWait(300);
    const QRect Cadre = W->frameGeometry();
    EXPECT_EQ(W->size(), c.Place.size());
    if (c.Bord == Coin) {
      EXPECT_EQ(Cadre.topLeft(), Zone.topLeft());
      continue;
    }
    EXPECT_TRUE(Zone.contains(Cadre)) << Cadre.x() << "," << Cadre.y() << " " << Cadre.width() << "x"
                                      << Cadre.height();
    // Moved only across the edge it went past.
    EXPECT_EQ(W->geometry().x(), c.Bord == Droite ? W->geometry().x() : c.Place.x());
    EXPECT_EQ(W->geometry().y(), c.Bord == Bas || c.Bord == Haut ? W->geometry().y() : c.Place.y());
    if (c.Bord == Bas) {
      EXPECT_EQ(Cadre.bottom(), Zone.bottom());
    }
    if (c.Bord == Droite) {
      EXPECT_EQ(Cadre.right(), Zone.right());
    }
    if (c.Bord == Haut) {
      EXPECT_EQ(Cadre.top(), Zone.top());
    }
  }
}
