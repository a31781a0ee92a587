#include "support/qt/SupportQt.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

#include "LibKOVA/controls/EditionGrille.h"

namespace {

// The parent of the scripts still waiting: the end of a test stops them,
// so that none acts in a later test.
QObject& Scripts() {
  static auto* Parent = new QObject();
  return *Parent;
}

// At the end of the program, the sources whose grid edits its tests
// opened are added to its note in KOVA_SAISIES_DOSSIER (the program's name,
// ".txt"): the rule Regles.SaisiesParcourues reads the notes.
class TNoteSaisies : public ::testing::Environment {
public:
  void TearDown() override {
    namespace fs = std::filesystem;
    std::error_code Erreur;
    const fs::path Programme = fs::read_symlink("/proc/self/exe", Erreur);
    if (Erreur) return;
    fs::create_directories(KOVA_SAISIES_DOSSIER, Erreur);
    std::ofstream F(fs::path(KOVA_SAISIES_DOSSIER) / (Programme.filename().string() + ".txt"), std::ios::app);
    for (const std::string& S : SourcesSaisiesOuvertes()) F << S << '\n';
  }
};
[[maybe_unused]] ::testing::Environment* const NoteSaisies = ::testing::AddGlobalTestEnvironment(new TNoteSaisies);

}  // namespace

void AssurerApplicationQt() {
  if (QApplication::instance()) return;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  static int Argc = 1;
  static char Nom[] = "test_controls";
  static char* Argv[] = {Nom, nullptr};
  // Never destroyed: at the process's end Qt's own globals may already be
  // gone, and a static application object would crash on its way out.
  new QApplication(Argc, Argv);
  QApplication::setApplicationDisplayName(QStringLiteral("KOVA"));
}

namespace {

// Set when a file dialog showed during the test: it moved the folder the
// next file dialog opens in by default (Qt keeps the last one visited for
// the process), which may then be the test's folder, gone, or its parent:
// the temporary folder, whose many entries a dialog made by a later test
// would keep reading.
bool gDialogueFichierVu = false;

class TGuetteurDialoguesFichiers : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject* Objet, QEvent* E) override {
    if (E->type() == QEvent::Show && qobject_cast<QFileDialog*>(Objet)) gDialogueFichierVu = true;
    return false;
  }
};

// Qt's settings of the current user kept in that folder.
void DossierReglagesQt(const QString& Dossier) {
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, Dossier);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, Dossier);
}

}  // namespace

void TestQt::SetUp() {
  TestKova::SetUp();
  AssurerApplicationQt();
  QCoreApplication* A = QCoreApplication::instance();
  static TGuetteurDialoguesFichiers* const Guetteur = [A] {
    auto* G = new TGuetteurDialoguesFichiers(A);
    A->installEventFilter(G);
    return G;
  }();
  (void)Guetteur;
  gDialogueFichierVu = false;
  // Qt reads the user's settings folder once per process: it is given each
  // test's own.
  DossierReglagesQt(QString::fromStdString(Dossier + "config"));
  LangueAvant = QLocale();
  OrganisationAvant = QCoreApplication::organizationName();
  NomAvant = QCoreApplication::applicationName();
  IconeAvant = QApplication::windowIcon();
  EnfantsAvant.clear();
  for (QObject* O : A->children()) EnfantsAvant.append(O);
}

namespace {

// An end of the application asked outside its loop (QCoreApplication::exit
// while no exec runs) stays pending: every local loop after it, a modal
// window's or a QEventLoop, returns at once. True when one is pending.
bool FinApplicationEnAttente() {
  QEventLoop Sonde;
  QTimer::singleShot(0, &Sonde, [&Sonde] { Sonde.exit(0); });
  return Sonde.exec() == -1;
}

}  // namespace

void TestQt::TearDown() {
  if (FinApplicationEnAttente()) {
    ADD_FAILURE() << "the test asked the application to end outside its loop: the later tests' loops would not run";
    // The application's loop clears it as it starts and as it ends.
    QTimer::singleShot(0, QCoreApplication::instance(), [] { QCoreApplication::exit(0); });
    QApplication::exec();
  }
  qDeleteAll(Scripts().children());
  for (QWidget* W : QApplication::topLevelWidgets()) W->close();
  QCoreApplication::processEvents();
  if (gDialogueFichierVu) {
    // An empty folder set forgets the last one visited: the next dialog
    // opens in the current folder again.
    QFileDialog Oubli;
    Oubli.setOption(QFileDialog::DontUseNativeDialog);
    Oubli.setDirectory(QString());
  }
  // What PreparerApplication installs on the application: the translators,
  // the file dialogs' filter and the windows' one.
  QCoreApplication* A = QCoreApplication::instance();
  for (QObject* O : A->children())
    if (!EnfantsAvant.contains(O) &&
        (qobject_cast<QTranslator*>(O) || O->objectName() == QStringLiteral("LargeurDialoguesFichiers") ||
         O->objectName() == QStringLiteral("FenetresDansLEcran")))
      delete O;
  QLocale::setDefault(LangueAvant);
  QCoreApplication::setOrganizationName(OrganisationAvant);
  QCoreApplication::setApplicationName(NomAvant);
  QApplication::setWindowIcon(IconeAvant);
  TestKova::TearDown();
  DossierReglagesQt(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

QWidget* ModalPret() {
  QWidget* M = QApplication::activeModalWidget();
  if (!M || !M->isVisible() || QApplication::activeWindow() != M) return nullptr;
  QWidget* Focus = M->focusWidget();
  if (Focus && QApplication::focusWidget() != Focus) return nullptr;
  return M;
}

namespace {

class TScriptModal : public QObject {
public:
  TScriptModal(std::vector<TEtapeModale> E, int DelaiMs)
      : QObject(&Scripts()),
        Etapes(std::make_move_iterator(E.begin()), std::make_move_iterator(E.end())),
        Delai(DelaiMs) {
    // The modal windows up now belong to the action under way (the one
    // that sets this script), never to the script's next window.
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible() && W->isModal()) Ecarter(W);
    Debut.start();
    connect(&Sonde, &QTimer::timeout, this, &TScriptModal::Sonder);
    Sonde.start(5);
  }

protected:
  // A window left alone is so while it shows: shown again (a dialog run
  // a second time), it is a new window for the script.
  bool eventFilter(QObject* Objet, QEvent* E) override {
    if (E->type() == QEvent::Hide) {
      std::erase_if(Ecartees, [Objet](const QPointer<QWidget>& W) { return !W || W == Objet; });
      Objet->removeEventFilter(this);
    }
    return false;
  }

private:
  std::deque<TEtapeModale> Etapes;
  std::vector<QPointer<QWidget>> Ecartees;
  QElapsedTimer Debut;
  QTimer Sonde;
  int Delai;

  void Ecarter(QWidget* W) {
    Ecartees.emplace_back(W);
    W->installEventFilter(this);
  }

  void Sonder() {
    if (Etapes.empty() || Debut.hasExpired(Delai)) {
      Sonde.stop();
      deleteLater();
      // A window the script waited in vain to act on is closed, so that a
      // failing test does not hang on it.
      if (!Etapes.empty()) {
        QWidget* M = QApplication::activeModalWidget();
        if (M && std::find(Ecartees.begin(), Ecartees.end(), M) == Ecartees.end()) {
          if (auto* D = qobject_cast<QDialog*>(M))
            D->reject();
          else
            M->close();
        }
      }
      return;
    }
    QWidget* M = ModalPret();
    if (!M || std::find(Ecartees.begin(), Ecartees.end(), M) != Ecartees.end()) return;
    if (!Etapes.front().Attendue(M)) return;
    // Handled once: a dialog may stay visible for a moment after the key
    // that closes it.
    Ecarter(M);
    TEtapeModale Etape = std::move(Etapes.front());
    Etapes.pop_front();
    Etape.Action(M);
  }
};

}  // namespace

void ScripterModaux(std::vector<TEtapeModale> Etapes, int DelaiMs) { new TScriptModal(std::move(Etapes), DelaiMs); }

namespace {

class TRepondeurModal : public QObject {
public:
  explicit TRepondeurModal(const std::string& C) : QObject(&Scripts()) {
    setObjectName(QString::fromStdString(C));
    connect(&Sonde, &QTimer::timeout, this, &TRepondeurModal::Sonder);
    Sonde.start(5);
  }
  std::function<bool(QWidget*)> Attendue;
  std::function<void(QWidget*)> Action;

protected:
  // Hidden, the window may be shown again (a dialog run a second time):
  // it is then answered again.
  bool eventFilter(QObject* Objet, QEvent* E) override {
    if (E->type() == QEvent::Hide && Objet == Traitee) {
      Objet->removeEventFilter(this);
      Traitee = nullptr;
    }
    return false;
  }

private:
  QTimer Sonde;
  QPointer<QWidget> Traitee;
  bool EnCours = false;

  void Sonder() {
    QWidget* M = ModalPret();
    if (EnCours || !M || M == Traitee || !Action || !Attendue(M)) return;
    if (Traitee) Traitee->removeEventFilter(this);
    Traitee = M;
    M->installEventFilter(this);
    EnCours = true;
    const auto A = Action;
    A(M);
    EnCours = false;
  }
};

}  // namespace

void RepondreAuxModaux(const std::string& Cle, std::function<bool(QWidget*)> Attendue,
                       std::function<void(QWidget*)> Action) {
  TRepondeurModal* R = nullptr;
  for (QObject* O : Scripts().children())
    if (auto* E = dynamic_cast<TRepondeurModal*>(O); E && E->objectName() == QString::fromStdString(Cle)) R = E;
  if (!R) R = new TRepondeurModal(Cle);
  R->Attendue = std::move(Attendue);
  R->Action = std::move(Action);
}

void QuandModal(std::function<void(QWidget*)> Action, int DelaiMs) {
  ScripterModaux({[Action, DelaiMs](QWidget* M) {
                   QPointer<QWidget> Garde(M);
                   Action(M);
                   // Whatever the action did, never leave the test waiting.
                   QTimer::singleShot(DelaiMs, [Garde] {
                     if (Garde && Garde->isVisible())
                       if (auto* D = qobject_cast<QDialog*>(Garde.data())) D->reject();
                   });
                 }},
                 std::max(DelaiMs, 30000));
}

void ToucheModal(QWidget* Modal, Qt::Key Touche, Qt::KeyboardModifiers Mod) {
  QWidget* Cible = Modal->focusWidget() ? Modal->focusWidget() : Modal;
  QTest::keyClick(Cible, Touche, Mod);
}

void ChoisirFichier(QWidget* Modal, const std::string& Chemin) {
  auto* D = qobject_cast<QFileDialog*>(Modal);
  if (!D) return;
  if (Chemin.empty()) {
    D->reject();
    return;
  }
  const QFileInfo Fichier(QString::fromStdString(Chemin));
  D->setDirectory(Fichier.absolutePath());
  D->selectFile(Fichier.fileName());
  if (auto* Nom = D->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) Nom->setText(Fichier.fileName());
  QMetaObject::invokeMethod(D, "accept", Qt::DirectConnection);
}

QImage Rendu(QWidget& W) {
  QImage Image(W.size(), QImage::Format_ARGB32);
  Image.fill(Qt::transparent);
  W.render(&Image);
  return Image;
}

QImage Montre(QWidget& W) {
  const QPoint P = W.mapTo(W.window(), QPoint(0, 0));
  return QGuiApplication::primaryScreen()
      ->grabWindow(W.window()->winId(), P.x(), P.y(), W.width(), W.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QImage Neuve(QWidget& W) { return W.grab().toImage().convertToFormat(QImage::Format_RGB32); }
