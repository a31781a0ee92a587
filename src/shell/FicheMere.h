#pragma once
#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPointer>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "shell/ServicesReseau.h"
#include "shell/Session.h"

class QCloseEvent;
class QStatusBar;
class QTextEdit;
class TEvenementsApplication;
class TGenreHebergement;
class THote;
class TJournal;
class TKOVASpeedButton;
class TListeBase;
class TVente;
struct TMenuFiche;

// Where the screens find the open base.
enum class TSourceBase : uint8_t {
  FicheMere,       // the main window's; without one, the core's (BaseCourante)
  FicheMereSeule,  // the main window's; nullptr without one
  Coeur,           // the core's accessor (BaseCourante), whatever window is up
};
// The open base, the one accessor of the screens.
TKOVABase* BaseOuverte(TSourceBase Source = TSourceBase::FicheMere);

// The main window and the program's global access point. It owns the list
// of open bases (one data file at a time: item 0), the session (open, new,
// save question, close), the window title, the view state that screens
// keep between visits, the application messages of the screens, the sale
// lock and the known-guest question, and the route of the errors that reach
// the event loop. It implements the core's accessors (TAccesFicheMere) and
// installs itself when created, so that model code reaches the open files.
class TFicheMere : public QMainWindow, public TAccesFicheMere, public TServicesReseau {
  Q_OBJECT
public:
  // FormCreate: the list of open bases (which makes "Bases KOVA" beside the
  // program and reads the configuration and connection files), the help
  // check, the accessors installed.
  explicit TFicheMere(QWidget* AOwner = nullptr);
  // FormDestroy: ends what the session left (the bases, then the settings
  // files written when modified).
  ~TFicheMere() override;

  // The program's main window, nullptr when none.
  static TFicheMere* Instance();

  // --- components ---
  QWidget* PanelTop = nullptr;
  QWidget* PanelCommande = nullptr;
  QWidget* PanelBouton = nullptr;  // the five file buttons
  TKOVASpeedButton* BtnNouveau = nullptr;
  TKOVASpeedButton* BtnOuvrir = nullptr;
  TKOVASpeedButton* BtnEnregistrer = nullptr;
  TKOVASpeedButton* BtnImprimer = nullptr;
  TKOVASpeedButton* BtnQuitter = nullptr;
  QWidget* PanelAffichageBouton = nullptr;  // host of the button bar
  QWidget* PanelSep = nullptr;
  QWidget* PanelAffichage = nullptr;  // host of the display tree (the root view's panel)
  QStatusBar* StatusBar = nullptr;
  // The converter of a rich-text mail body to plain text (hidden).
  QTextEdit* RichEditMail = nullptr;
  // Image lists: the observation icons and the icons of display lists.
  QList<QPixmap> ImageObservation;
  QList<QPixmap> ImageListeAffichage;
  // The application's events: the errors that reach the event loop.
  TEvenementsApplication* ApplicationEvents1 = nullptr;

  // --- private state, in declaration order ---
  std::unique_ptr<TListeBase> ListeBases;
  // The open file's books made ready in slices (started after an opening or
  // a creation, stopped at the close).
  class TPreparationFond* PreparationLivres = nullptr;
  // TailleTransfert: the expected size of the transfer under way (TServicesReseau).
  uint8_t MouvementEnregistre = 0;
  // TransfertEnCours: a transfer runs (TServicesReseau).
  std::function<void(int32_t, int32_t)> SurModificationDepense;
  std::function<bool(const std::string& Libelle)> SurControleLibelle;
  // The view state (reset by InitialiserEtatAffichage), which screens read
  // and write directly. ZoomReduit and the three agenda bytes are the
  // accessor interface's.
  uint8_t PageParametres = 1;
  uint8_t PageOptions = 1;
  int32_t ZoomApercu = 75;
  TJour DatePlanning = 0;
  TJour DateTarif = 0;
  int32_t TriVentes = 0;
  int32_t TriSejours = 2;
  int32_t TriHotes = 1;
  int32_t ColonneTriFacture = 0;
  int32_t ColonneTriProduit = 0;
  int32_t TriDepenses = 0;
  int32_t TriForfaitsPrestation = 0;
  uint8_t PlanningModifie = 0;
  uint8_t DepensesDeployees = 0;
  uint8_t ProduitsAvecTaxes = 0;
  TGenreHebergement* GenreHebergementPlanning = nullptr;
  uint8_t TypeExport = 0;

  // The sale editor while it is open (it sets and clears it): the receiver
  // of WM_APP + 7.
  QPointer<QWidget> FicheSelectionSejour;

  // --- accessors (TAccesFicheMere) ---
  TKOVABase* GetBase(int Index) const override;
  TypeEnteteCourrier* GetEnteteCourrier() const override;
  TParametreCFG* GetParametreCFG() const override;
  TParametreLOG* GetParametreLOG() const override;
  TAffichage* AffichageAgenda() const override;
  bool AgendaActif() const override;
  void SignalerModificationCFG();

  // --- the menu in use (nullptr: none) ---
  const TMenuFiche* Menu() const { return FMenu; }
  void SetMenu(const TMenuFiche* Menu);

  // --- session ---
  bool OuvrirBase(const std::string& Chemin);
  void CreerNouvelleBase();
  void FermerBase();
  // caFree: go on (the file may be closed); caNone: stay.
  TActionFermeture DemanderEnregistrement(bool AvecAnnulation);
  void FermerSession(bool AvecAnnulation, TActionFermeture& Action);
  void ActualiserApresOuverture();
  void ActualiserApresCreation();
  void InitialiserEtatAffichage();
  void ActualiserTitre();
  void AfficherAgendaDuJour();
  void VerifierAlertesAcompte();
  bool SaisirNumeroPremiereFacture();
  // Deletes every "*.sav" of "Bases KOVA" in the user's data folder.
  void SupprimerSauvegardesTemporaires();
  // A letter model being edited is written before the user leaves it.
  void EnregistrerCourrierEnCours();
  // The network operations (mail, the file's copy on the backup server, the
  // update check) are TServicesReseau's: EnvoyerMail, SauvegarderSurServeur,
  // VerifierConnexion, InstallerMiseAJourAuto and the others.

  // --- sale lock and known guest ---
  void ConfirmerVerrouillageVenteSiPossible(TVente* Vente);
  void ConfirmerDeverrouillageVenteSiPossible(TVente* Vente);
  void FaireSurRequeteVerrouillage(TVente* Vente);
  THote* ConfirmerHoteExistant(const std::vector<THote*>& HotesExclus, const std::string& Nom,
                               const std::string& Prenom, const std::string& Adresse1, const std::string& Adresse2);
  static bool EstHoteExclu(const std::vector<THote*>& HotesExclus, const THote* Hote);

  // An observation icon: copied into Image when Index is below the count of
  // ImageObservation; else Image is left as it is.
  void LireImageObservation(int Index, QPixmap& Image) const;

  // --- services shared by the screens (FicheMereServices.cpp) ---
  // DatePlanning: the earliest first night of the selected stays, else the
  // earliest day of the selected service bookings, else today. Nothing
  // without an open file.
  void CalerPlanningSurSelection();
  // The sale editor on a new sale; when one was made the display tree is
  // refreshed and the base marked modified.
  bool AjouterVente();
  // The expense editor, its change notices sent to SignalerModificationDepense.
  bool AjouterDepense();
  bool ModifierSelectionDepense();
  void SignalerModificationDepense(int32_t A, int32_t B);
  // The account-movement dialog on a new movement of the journal, or on the
  // first selected movement: True when a movement was saved.
  bool AjouterMouvementCompte(TJournal* Journal);
  bool ModifierSelectionMouvementCompte();
  void MarquerMouvementEnregistre();
  // The planning's delete command: asks, then deletes the selected stays
  // with, as answered, their meal and supplement lines. Stays of locked
  // sales are kept.
  bool SupprimerSelectionSejours();
  // The reference-list editor on the bank accounts.
  bool GererComptesBancaires();
  // The folder of the letter models, in the user's data folder.
  std::string GetDossierCourrier() const;

  // --- handlers ---
  void FormShow();
  // The close of the window: the session ends unless the user stays.
  void FormClose(TActionFermeture& Action);
  void ApplicationEventsException(const std::exception* E);
  // Runs the application messages (after the window's own processing).
  void WndProc(QEvent* Message);
  void PanelAffichageResize();
  void BtnNouveauMouseUp(QWidget* Sender, Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y);
  void BtnOuvrirMouseUp(QWidget* Sender, Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y);
  void BtnEnregistrerMouseUp(QWidget* Sender, Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y);
  void BtnImprimerMouseUp(QWidget* Sender, Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y);
  void BtnQuitterMouseUp(QWidget* Sender, Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y);
  // F1: the help topic of what is on show.
  void AideContextuelle();
  // The help menu: the table of contents, the keyword index, the search.
  void AfficherSommaireAide();
  void AfficherIndexAide();
  void AfficherRechercheAide();

  // True once the session has ended (bases freed): nothing may reach them.
  bool SessionTerminee() const { return FSessionTerminee; }
  // True after an error that ends the program: the temporary copies are
  // kept.
  bool FinAnormale() const { return FFinAnormale; }

protected:
  bool event(QEvent* E) override;
  void showEvent(QShowEvent* E) override;
  void closeEvent(QCloseEvent* E) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;

private:
  void CreerComposants();
  bool ClicDans(QWidget* Sender, Qt::MouseButton Bouton, int X, int Y) const;
  // Enregistrer sous a name asked when the base was never named.
  bool DemanderNomFichier();
  // The base's save through the menu command; answers whether it is saved.
  bool Enregistrer(bool Sous);

  const TMenuFiche* FMenu = nullptr;
  bool FMontree = false;
  bool FSessionTerminee = false;
  bool FFinAnormale = false;
};
