#pragma once
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QActionGroup;
class QFileDialog;
class QMenu;
class QTimer;
class TFicheMere;

// A main menu: the items of the menu bar (each a menu, or a command such as
// "A propos").
struct TMenuFiche {
  QList<QAction*> Elements;
};

// The menu form: never shown, it owns the two main menus that the main
// window puts on itself (MenuDebut without a file, MenuPrincipal with one),
// the file dialogs and every menu command. Its ApplicationIdle is the
// program's idle handler: each time the event queue empties it refreshes
// the menu in use and the title, and writes the temporary copy of the open
// base when its interval has passed.
class TFicheMenu : public QObject {
  Q_OBJECT
public:
  explicit TFicheMenu(TFicheMere* Mere);
  ~TFicheMenu() override;

  static TFicheMenu* Instance();

  TMenuFiche MenuDebut;
  TMenuFiche MenuPrincipal;

  // --- the items of MenuPrincipal ---
  QMenu* MenuFichier = nullptr;
  QAction* ItemNouveau = nullptr;
  QAction* ItemOuvrir = nullptr;
  QAction* ItemEnregistrer = nullptr;
  QAction* ItemEnregistrerSous = nullptr;
  QAction* ItemImprimer = nullptr;
  QMenu* MenuImporter = nullptr;
  QAction* ItemImportTexte = nullptr;
  QAction* ItemImportCalendrier = nullptr;
  QMenu* MenuExporter = nullptr;
  QMenu* MenuExporterTexte = nullptr;
  std::vector<QAction*> ItemsExportTexte;  // their data is the export kind
  QAction* ItemExporterCalendrier = nullptr;
  QAction* ItemRestaurer = nullptr;
  QAction* ItemSauvegarder = nullptr;
  QAction* ItemNonConnecte = nullptr;
  QAction* ItemQuitter = nullptr;
  QMenu* MenuEditer = nullptr;
  QAction* ItemReservationFormulaire = nullptr;
  QAction* SeparateurFormulaire = nullptr;
  QAction* ItemNouvelleReservation = nullptr;
  QAction* ItemAjouterVente = nullptr;
  QAction* ItemToutSelectionner = nullptr;
  QAction* ItemModifier = nullptr;
  QAction* ItemSupprimer = nullptr;
  QAction* ItemRenommer = nullptr;
  QMenu* MenuAfficher = nullptr;
  QAction* ItemSejourEnAlerte = nullptr;
  QAction* ItemAuditPaiement = nullptr;
  QMenu* MenuAide = nullptr;
  QAction* ItemAPropos = nullptr;
  QMenu* MenuDebug = nullptr;  // never visible
  QAction* ItemChannel = nullptr;
  QActionGroup* GroupeResolution = nullptr;
  // --- the items of MenuDebut ---
  QMenu* MenuDebutFichier = nullptr;
  QAction* ItemDebutNouveau = nullptr;
  QAction* ItemDebutOuvrir = nullptr;
  QAction* ItemDebutRestaurer = nullptr;
  QAction* ItemDebutNonConnecte = nullptr;
  QAction* ItemDebutQuitter = nullptr;
  QMenu* MenuDebutAide = nullptr;
  QAction* ItemDebutAPropos = nullptr;

  // --- dialogs ---
  QFileDialog* OpenDialogKOVA = nullptr;
  QFileDialog* SaveDialogKOVA = nullptr;
  QFileDialog* OpenDialogTxt = nullptr;
  QFileDialog* OpenDialogICS = nullptr;
  // Each dialog above, made when first asked.
  QFileDialog* DialogueOuvrirKOVA();
  QFileDialog* DialogueEnregistrerKOVA();
  QFileDialog* DialogueOuvrirTxt();
  QFileDialog* DialogueOuvrirICS();

  // --- idle pass ---
  // Refreshes on every empty queue from now on; a periodic wake-up keeps the
  // temporary copies coming while nothing else happens.
  void InstallerIdle();
  void ApplicationIdle();
  void ActualiserMenuPrincipal();
  void ActualiserMenuFichier();
  void ActualiserMenuEditer();
  void ActualiserMenuAfficher();
  void ActualiserMenuDebut();

  // --- commands. Those the session needs answer whether they did their
  // work: a file created, a file saved. ---
  // Demander: the question before a new file; the home page's "Créer un
  // nouveau fichier..." has asked it already (it is still asked when a
  // file is open, which the new one closes).
  bool CmdNouveauClick(bool Demander = true);
  void CmdOuvrirClick();
  bool CmdEnregistrerClick();
  bool CmdEnregistrerSousClick();
  void CmdImprimerClick();
  void CmdImportTexteClick();
  void CmdImportCalendrierClick();
  void CmdExporterTxtClick(int TypeExport);
  void CmdExporterCalendrierClick();
  void CmdRestaurerClick();
  void CmdRestaurerFichierClick();
  void RestaurerFichier();
  void CmdSauvegarderClick();
  void CmdTravaillerNonConnecteClick();
  void CmdHorsConnexionClick();
  void CmdQuitterClick();
  void CmdReservationDepuisFormulaireClick();
  void CmdNouvelleReservationClick();
  void CmdAjouterVenteClick();
  void CmdToutSelectionnerClick();
  void CmdModifierClick();
  void CmdSupprimerClick();
  void CmdRenommerClick();
  // The registered procedures that "&Imprimer...", "Tout sélectionner",
  // "Modifier la sélection..." and "Supprimer la sélection..." run on the
  // screens shown,
  // empty when the screen that would answer is not built.
  std::function<void()> CommandeImprimer() const;
  std::function<void()> CommandeToutSelectionner() const;
  std::function<bool()> CommandeModifier() const;
  std::function<void()> CommandeSupprimer() const;
  void CmdSejourEnAlerteClick();
  void CmdAuditPaiementClick();
  void CmdAProposClick();
  void CmdAPropos2Click();
  void CmdBaseModifiableClick(bool Modifiable);
  void CmdResolutionClick(int Tag);
  void CmdVerifierBaseClick();
  void CmdChannelClick();

  // Copies every "*.cgh" of Dossier into the open base's letters folder
  // (made when missing); other files are left.
  void CopierCourriersBase(const std::string& Dossier);

  // The path chosen in a file dialog, empty when it was cancelled.
  static std::string CheminChoisi(QFileDialog* Dialogue);

private:
  void CreerMenuPrincipal();
  void CreerMenuDebut();
  QMenu* CreerMenuAide();
  QAction* Item(QMenu* Menu, const QString& Caption, std::function<void()> Commande,
                const QKeySequence& Raccourci = QKeySequence());
  // The refresh and save of the tree after a command changed the base.
  void ApresModification(bool Planning);

  TFicheMere* FMere;
  QTimer* FReveil = nullptr;
  bool FDansIdle = false;
};
