#pragma once
#include <QApplication>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/controls/Affichage.h"
#include "model/FichierKOV.h"
#include "model/KOVABase.h"
#include "model/ListeBase.h"
#include "shell/Application.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"
#include "support/qt/SupportQt.h"

// Runs each action on the next modal window that shows, in order; a window
// already handled is never handled twice (a dialog may stay visible for a
// moment after the key that closes it). Gives up after 10 s.
inline void ScripterModaux(std::vector<std::function<void(QWidget*)>> Actions) {
  auto Restantes = std::make_shared<std::deque<std::function<void(QWidget*)>>>(Actions.begin(), Actions.end());
  auto Vues = std::make_shared<std::vector<QPointer<QWidget>>>();
  auto Ecoule = std::make_shared<int>(0);
  auto* Sonde = new QTimer();
  Sonde->setInterval(5);
  QObject::connect(Sonde, &QTimer::timeout, Sonde, [=] {
    *Ecoule += 5;
    if (Restantes->empty() || *Ecoule > 10000) {
      Sonde->stop();
      Sonde->deleteLater();
      return;
    }
    QWidget* M = QApplication::activeModalWidget();
    // Acted on once shown and active: a dialog that sets its edit and its
    // focus as it is shown would otherwise undo what was typed.
    if (!M || !M->isVisible() || QApplication::activeWindow() != M) return;
    for (const auto& V : *Vues)
      if (V == M) return;
    Vues->push_back(M);
    auto Action = Restantes->front();
    Restantes->pop_front();
    Action(M);
  });
  Sonde->start();
}

// The program's three forms on the offscreen platform, shown as the program
// shows them, with the shell's views registered and the empty views for
// the others; scripted messages (TestKova).
class TestShell : public TestQt {
protected:
  TFicheMere* Mere = nullptr;
  TFicheAffichage* Affichage = nullptr;
  TFicheMenu* Menu = nullptr;

  void SetUp() override {
    TestQt::SetUp();
    Demarrer();
  }

  void TearDown() override {
    // The forms go before the windows are closed: closing the main window
    // would run the session's end and its questions.
    LibererFichesPrincipales();
    ServicesEcrans() = TServicesEcrans{};
    TableVues().Vider();
    InstallerOperationsFichier(nullptr);
    TestQt::TearDown();
  }

  void Demarrer() {
    TableVues().Vider();
    EnregistrerVuesShell(TableVues());
    CompleterVuesVides(TableVues());
    CreerFichesPrincipales();
    Mere = TFicheMere::Instance();
    Affichage = TFicheAffichage::Instance();
    Menu = TFicheMenu::Instance();
    Mere->resize(1280, 800);
    Mere->show();
    Traiter();
  }

  // Runs what was posted (the application messages).
  static void Traiter() {
    for (int i = 0; i < 4; ++i) {
      QCoreApplication::sendPostedEvents();
      QCoreApplication::processEvents();
    }
  }

  // Runs the event loop for a while, so that it empties and blocks.
  static void Boucle(int Ms = 30) {
    QEventLoop Boucle;
    QTimer::singleShot(Ms, &Boucle, &QEventLoop::quit);
    Boucle.exec();
  }

  std::string Titre() const { return Mere->windowTitle().toStdString(); }
  TKOVABase* Base() const { return Mere->GetBaseCourante(); }
  std::string DossierBases() const { return Dossier + "Bases KOVA/"; }

  // Types a text into the modal dialog's edit and presses Enter.
  static void SaisirDansModal(QWidget* Modal, const QString& Texte) {
    if (auto* E = Modal->findChild<QLineEdit*>()) {
      E->setFocus();
      E->setText(Texte);
    }
    ToucheModal(Modal, Qt::Key_Return);
  }
  // Chooses a file in the modal file dialog, or cancels it (empty path).
  static void ChoisirFichier(QWidget* Modal, const std::string& Chemin) {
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

  // A new file through the menu: "Oui" to the question, the first invoice
  // number typed.
  void CreerFichier(int Numero = 1) {
    ScripterModaux({[Numero](QWidget* M) { SaisirDansModal(M, QString::number(Numero)); }});
    ASSERT_TRUE(Menu->CmdNouveauClick());
    Traiter();
  }

  // A file saved under that name in "Bases KOVA" through "Enregistrer sous".
  void EnregistrerSous(const std::string& Nom) {
    const std::string Chemin = DossierBases() + Nom;
    ScripterModaux({[Chemin](QWidget* M) { ChoisirFichier(M, Chemin); }});
    ASSERT_TRUE(Menu->CmdEnregistrerSousClick());
  }
};

// File operations whose creation of a file fails: every save fails and
// leaves the previous file as it was.
class TOperationsSansEcriture : public TOperationsFichier {
public:
  int Creer(const std::string&, unsigned) override { return -1; }
};
