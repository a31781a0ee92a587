#pragma once
#include <QApplication>
#include <QObject>
#include <exception>
#include <functional>

// The program block and the route of errors.
//
// An exception thrown out of an event handler must not cross Qt's event
// loop: the program's application object catches it where Qt hands the
// event over (notify) and gives it to the application's events object
// (the main window's ApplicationEvents1), whose OnException decides.

class TEvenementsApplication : public QObject {
  Q_OBJECT
public:
  explicit TEvenementsApplication(QObject* AOwner = nullptr);
  ~TEvenementsApplication() override;
  // E: the exception caught, nullptr for one that is not a std::exception.
  std::function<void(const std::exception* E)> OnException;
};

// The main window's events object, nullptr without a main window.
TEvenementsApplication* EvenementsApplication();

// Runs Action and hands any exception it throws to the events object;
// answers Action's result, or false after an exception.
bool DistribuerProtege(const std::function<bool()>& Action);

// True for the exceptions that stand for a fault of the program itself (a
// processor exception of the original platform: an access out of bounds, a
// failed allocation, a bad cast, an unknown exception); false for the
// program's expected failures (EOperationInvalide, runtime errors), which
// are reported and the session goes on.
bool EstExceptionProcesseur(const std::exception* E);

class TApplicationKOVA : public QApplication {
  Q_OBJECT
public:
  TApplicationKOVA(int& Argc, char** Argv);
  bool notify(QObject* Destinataire, QEvent* E) override;
};

// The three long-lived forms, created in this order: the main window, the
// display form, the menu form. LibererFichesPrincipales frees them in the
// reverse order.
void CreerFichesPrincipales();
void LibererFichesPrincipales();

// The shell's installation: its screens in the program's table of views
// (the home page, the two area panels) and the windows it opens for the
// others in ServicesEcrans (options, parameters, alerts, about, the sale
// lock, the reference-list editor).
void InstallerEcransShell();

// Loads Qt's own French texts (its dialogs' buttons and labels) from the
// folder of Qt's translations and installs them in the application; false,
// and nothing changed, when they are not there.
bool ChargerTraductionQt(const QString& Dossier);

// The application's settings before any window: its icon, its name (no
// display name, which Qt would append to the windows' titles), Qt's
// French texts when they are installed, and file dialogs whose list shows
// every column whole.
void PreparerApplication();

// The program's message loop, run once its windows are shown; answers its
// exit code. A fault of the program that came before it (in the windows'
// first show) has already closed the session: the loop is not started and
// the code is 1, as after a fault within it.
int ExecuterProgramme();

// The program: application icon and name "KOVA", Qt's texts in French, the single-instance test
// ("Accès refusé. Une session KOVA est déjà en exécution" and the end), the
// three forms, the idle handler, the main window maximised, the message
// loop. No command-line argument is read. Every folder has installed its
// screens before: the Tags nobody registered get the empty view.
int LancerKOVA(int Argc, char** Argv);
