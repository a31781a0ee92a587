#include "shell/Application.h"

#include <QAbstractEventDispatcher>
#include <QPointer>
#include <any>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <typeinfo>
#include <variant>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Instance.h"
#include "LibKOVA/controls/InterfacesQt.h"
#include "LibKOVA/core/Messages.h"
#include "shell/AlertesAcompte.h"
#include "shell/FenetresReglages.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"
#include "shell/ServicesEcrans.h"
#include "shell/VerrouillageVente.h"
#include "shell/Vues.h"

namespace {

QPointer<TEvenementsApplication> gEvenements;

// The three forms of the program, made by CreerFichesPrincipales.
std::unique_ptr<TFicheMere> gMere;
std::unique_ptr<TFicheAffichage> gAffichage;
std::unique_ptr<TFicheMenu> gMenu;

void Transmettre(const std::exception* E) {
  if (gEvenements && gEvenements->OnException) {
    gEvenements->OnException(E);
    return;
  }
  // Nobody to decide: the error is still shown.
  AfficherErreur(E ? E->what() : "Erreur inconnue.");
}

}  // namespace

TEvenementsApplication::TEvenementsApplication(QObject* AOwner) : QObject(AOwner) { gEvenements = this; }

TEvenementsApplication::~TEvenementsApplication() = default;

TEvenementsApplication* EvenementsApplication() { return gEvenements.data(); }

bool DistribuerProtege(const std::function<bool()>& Action) {
  try {
    return Action();
  } catch (const std::exception& E) {
    Transmettre(&E);
  } catch (...) {
    Transmettre(nullptr);
  }
  return false;
}

bool EstExceptionProcesseur(const std::exception* E) {
  if (!E) return true;
  return dynamic_cast<const std::logic_error*>(E) || dynamic_cast<const std::bad_alloc*>(E) ||
         dynamic_cast<const std::bad_cast*>(E) || dynamic_cast<const std::bad_typeid*>(E) ||
         dynamic_cast<const std::bad_function_call*>(E) || dynamic_cast<const std::bad_variant_access*>(E) ||
         dynamic_cast<const std::bad_optional_access*>(E) || dynamic_cast<const std::bad_weak_ptr*>(E) ||
         dynamic_cast<const std::bad_any_cast*>(E) || dynamic_cast<const std::bad_exception*>(E);
}

TApplicationKOVA::TApplicationKOVA(int& Argc, char** Argv) : QApplication(Argc, Argv) {}

bool TApplicationKOVA::notify(QObject* Destinataire, QEvent* E) {
  return DistribuerProtege([&] { return QApplication::notify(Destinataire, E); });
}

void CreerFichesPrincipales() {
  gMere = std::make_unique<TFicheMere>();
  gAffichage = std::make_unique<TFicheAffichage>(gMere.get());
  gMenu = std::make_unique<TFicheMenu>(gMere.get());
}

void LibererFichesPrincipales() {
  gMenu.reset();
  gAffichage.reset();
  gMere.reset();
}

int LancerKOVA(int Argc, char** Argv, const std::function<void(TTableVues&)>& EnregistrerEcrans) {
  TApplicationKOVA Application(Argc, Argv);
  QApplication::setWindowIcon(IconeProgramme());
  QApplication::setApplicationName(QStringLiteral("KOVA"));
  QApplication::setApplicationDisplayName(QStringLiteral("KOVA"));
  InstallerInterfacesQt();
  if (InstanceDejaActive()) {
    AfficherAvertissement("Accès refusé. Une session KOVA est déjà en exécution");
    return 0;
  }
  // The screens of each folder take their Tags first; the Tags left get
  // the empty view.
  EnregistrerVuesShell(TableVues());
  if (EnregistrerEcrans) EnregistrerEcrans(TableVues());
  CompleterVuesVides(TableVues());
  InstallerFenetresReglages(ServicesEcrans());
  InstallerAlertesAcompte(ServicesEcrans());
  InstallerVerrouillageVente(ServicesEcrans());
  InstallerListeArticle(ServicesEcrans());
  CreerFichesPrincipales();
  TFicheMenu::Instance()->InstallerIdle();
  TFicheMere::Instance()->showMaximized();
  const int Resultat = QApplication::exec();
  LibererFichesPrincipales();
  RetirerInterfacesQt();
  LibererInstance();
  return Resultat;
}
