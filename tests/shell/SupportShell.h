#pragma once
#include <cerrno>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/core/Dossiers.h"
#include "model/FichierKOV.h"
#include "model/KOVABase.h"
#include "model/ListeBase.h"
#include "network/Reseau.h"
#include "shell/Application.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/PagesOptions.h"
#include "shell/PagesVente.h"
#include "shell/SaisieEntier.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"
#include "support/qt/SupportQt.h"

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
    PreparerDocuments();
    Demarrer();
  }

  void TearDown() override {
    // A page of the sale editor still made goes while its base is there.
    for (TPageVente& Page : PagesVente().Pages)
      if (Page.Liberer) Page.Liberer();
    if (PagesVente().FactureUnique.Liberer) PagesVente().FactureUnique.Liberer();
    // The forms go before the windows are closed: closing the main window
    // would run the session's end and its questions.
    LibererFichesPrincipales();
    // The tables the screens' folders fill at start, as the program
    // starts with them.
    ServicesEcrans() = TServicesEcrans{};
    TableVues().Vider();
    PagesVente() = TPagesVente{};
    PagesOptions() = TPagesOptions{};
    InstallerOperationsFichier(nullptr);
    // The network's wait the main window installs.
    InstallerAttenteReseau(nullptr);
    TestQt::TearDown();
  }

  // The forms, with the screens of the shell and those that
  // EnregistrerEcrans registers (a screen folder's Enregistrer... function);
  // the other Tags get the empty view, as at the program's start.
  void Demarrer(const std::function<void(TTableVues&)>& EnregistrerEcrans = {}) {
    TableVues().Vider();
    EnregistrerVuesShell(TableVues());
    if (EnregistrerEcrans) EnregistrerEcrans(TableVues());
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

  // Runs Action, every question answered "Non" and every window that it
  // opens (modal or not, menus popped up) closed as soon as it shows;
  // answers how many windows showed.
  static int SansFenetres(TMessagesScriptes& Messages, const std::function<void()>& Action) {
    QSet<QWidget*> Avant;
    for (QWidget* W : QApplication::topLevelWidgets())
      if (W->isVisible()) Avant.insert(W);
    int Fenetres = 0;
    const auto Fermer = [&] {
      for (QWidget* W : QApplication::topLevelWidgets()) {
        if (!W->isVisible() || Avant.contains(W)) continue;
        ++Fenetres;
        Avant.insert(W);
        if (auto* D = qobject_cast<QDialog*>(W))
          D->reject();
        else
          W->close();
      }
    };
    QTimer Fermeture;
    Fermeture.setInterval(20);
    QObject::connect(&Fermeture, &QTimer::timeout, Fermer);
    Fermeture.start();
    Messages.Reponses.assign(64, mrNon);
    Action();
    Traiter();
    Fermer();
    Messages.Reponses.clear();
    return Fenetres;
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
  // The user's documents folder, made and named so in the user's folders
  // (XDG_DOCUMENTS_DIR): a new file the tests save without choosing a
  // folder lands there, not in the home.
  std::string PreparerDocuments() const {
    const std::string Documents = Dossier + "Documents/";
    CreerDossier(Documents);
    CreerDossier(Dossier + "config");
    EcrireTout(Dossier + "config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"" + Documents + "\"\n");
    return Documents;
  }

  // Types a text into the modal dialog's edit and presses Enter.
  static void SaisirDansModal(QWidget* Modal, const QString& Texte) {
    if (auto* E = Modal->findChild<QLineEdit*>()) {
      E->setFocus();
      E->setText(Texte);
    }
    ToucheModal(Modal, Qt::Key_Return);
  }

  // The modal window of class T that Ouvrir opens, Action run in it, then
  // closed with OK (whatever Action did). False when no such window showed.
  template <typename T>
  static bool DansFenetre(const std::function<void()>& Ouvrir, const std::function<void(T&)>& Action) {
    bool Vu = false;
    ScripterModaux({ModalDe<T>([&](T* F) {
      Vu = true;
      Action(*F);
      F->done(mrOK);
    })});
    Ouvrir();
    return Vu;
  }

  // A new file through the menu: "Oui" to the question, the first invoice
  // number typed.
  void CreerFichier(int Numero = 1) {
    ScripterModaux({ModalDe<TFicheSaisieEntier>(
        [Numero](TFicheSaisieEntier* M) { SaisirDansModal(M, QString::number(Numero)); })});
    ASSERT_TRUE(Menu->CmdNouveauClick());
    Traiter();
  }

  // A file saved under that name in "Bases KOVA" through "Enregistrer sous".
  void EnregistrerSous(const std::string& Nom) {
    const std::string Chemin = DossierBases() + Nom;
    ScripterModaux({ModalDe<QFileDialog>([Chemin](QFileDialog* M) { ChoisirFichier(M, Chemin); })});
    ASSERT_TRUE(Menu->CmdEnregistrerSousClick());
  }
};

// File operations whose creation of a file fails (a full disk): every save
// fails and leaves the previous file as it was.
class TOperationsSansEcriture : public TOperationsFichier {
public:
  int Creer(const std::string&, unsigned) override {
    errno = ENOSPC;
    return -1;
  }
};
