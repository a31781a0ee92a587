/*
 * Builds the starting menu and the main menu and keeps their items in step with the open base and
 * the screens on show. Item states are not updated at each change but recomputed by
 * ApplicationIdle, which runs each time the event loop is about to wait. That pass picks the menu
 * to update by comparing addresses with the one the main window holds, then makes the temporary
 * copy if it is due. It starts only once InstallerIdle has been called. Save keys go through an
 * event filter that refreshes the file menu before relying on it.
 */
#include "shell/FicheMenu.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QActionGroup>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/core/Horloge.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "shell/FichesPrincipales.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/ServicesEcrans.h"
#include "shell/Session.h"

namespace {


// The wake-up of the idle pass while nothing else happens.
constexpr int ReveilIdleMs = 30 * 1000;

// A missing table counts as an empty selection, so callers can pass the base's pointer untested.
bool Selection(const TTableArticle* Table) { return Table && Table->NombreSelectionnes() > 0; }

// A command is enabled when it can act now and its screen is built; a
// command whose screen is not built says so in its status tip.
void Commande(QAction* A, bool Possible, bool EcranPresent = true) {
  // Possible false with the screen present greys the item and leaves the tip empty. An absent
  // screen greys it whatever Possible says, and the tip gives the reason.
  A->setEnabled(Possible && EcranPresent);
  const QString Indication = EcranPresent ? QString() : QString::fromUtf8(TexteEcranAbsent);
  // This runs on every idle pass, so the tip is written only when it differs.
  if (A->statusTip() != Indication) A->setStatusTip(Indication);
}

// Ctrl+E, the program's save key, or Ctrl+S, the desktop's.
bool ToucheEnregistrer(const QKeyEvent& K) {
  // Bits outside the mask, such as the keypad's, are ignored. Shift stays in it, so Ctrl+Shift+S
  // does not count as a save key.
  const Qt::KeyboardModifiers m =
      K.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return m == Qt::ControlModifier && (K.key() == Qt::Key_E || K.key() == Qt::Key_S);
}

// Ctrl+E and Ctrl+S save ("&Enregistrer", or "Enregistrer sous" for a file
// never named) from whatever widget of the main window has the focus, a
// field's own use of the key giving way.
class TTouchesEnregistrer : public QObject {
public:
  // The menu is the QObject parent and frees the filter. Qt removes a destroyed filter from the
  // application by itself.
  explicit TTouchesEnregistrer(TFicheMenu* AMenu) : QObject(AMenu), Menu(AMenu) {}

  bool eventFilter(QObject* Objet, QEvent* E) override {
    const QEvent::Type t = E->type();
    TFicheMere* Mere = TFicheMere::Instance();
    // The filter sees the events of all kinds of objects, so these tests come first. They also
    // make both casts below valid: the two event types are delivered as QKeyEvent, and the object
    // is known to be a widget.
    if ((t != QEvent::ShortcutOverride && t != QEvent::KeyPress) || !Mere || !Objet->isWidgetType()) return false;
    auto* K = static_cast<QKeyEvent*>(E);
    // Any widget of the main window, the docked screens' included; not the
    // dialogs and menus, which are windows of their own.
    if (!ToucheEnregistrer(*K) || static_cast<QWidget*>(Objet)->window() != Mere) return false;
    if (t == QEvent::ShortcutOverride) {
      // Taken from the field that would use it (Ctrl+E moves to the line's
      // end in a text field): the key then comes here as a key press.
      K->accept();
      // An accepted override also keeps Qt from firing the menu's own Ctrl+E shortcut, so one key
      // press does not save twice.
      return true;
    }
    // A held key saves once only, and under the starting menu nothing is saved. The key is
    // consumed in these cases too, so the field never acts on it.
    if (Mere->Menu() == &Menu->MenuPrincipal && !K->isAutoRepeat()) {
      // The item states date from the last idle pass. They are recomputed here because the choice
      // below depends on them.
      Menu->ActualiserMenuFichier();
      // A file never named asks where to go, as "Enregistrer sous".
      const TKOVABase* Base = Mere->GetBaseCourante();
      // A named base with changes is saved directly. A base never named leaves this item disabled
      // and goes to the second branch. A named base without changes matches neither, and nothing
      // happens.
      if (Menu->ItemEnregistrer->isEnabled())
        Menu->ItemEnregistrer->trigger();
      else if (Base && EstSansNom(Base->Nom) && Menu->ItemEnregistrerSous->isEnabled())
        Menu->ItemEnregistrerSous->trigger();
    }
    return true;
  }

private:
  TFicheMenu* Menu;
};

bool SelectionPropre(int32_t Tag) {
  // For lists whose selection is counted by the screen itself and not by a table of the base. A
  // screen that registers no counter reads as having no selection.
  const TProceduresVue* P = TableVues().Chercher(Tag);
  return P && P->NombreSelectionnes && P->NombreSelectionnes() > 0;
}

}  // namespace

TFicheMenu::TFicheMenu(TFicheMere* Mere) : QObject(nullptr), FMere(Mere) {
  // Published before the menus are built, so Instance() answers from here on.
  FichesPrincipales().Menu = this;
  CreerMenuPrincipal();
  CreerMenuDebut();
  // Installed on the application because a key event goes to the focused widget, and a filter on
  // the main window alone would not see it before that widget.
  if (QCoreApplication* A = QCoreApplication::instance()) A->installEventFilter(new TTouchesEnregistrer(this));
}

TFicheMenu::~TFicheMenu() {
  // The main window holds the address of MenuDebut or MenuPrincipal, which are members of this
  // object. It must let go of them before they disappear.
  if (FMere && FMere->Menu() && (FMere->Menu() == &MenuDebut || FMere->Menu() == &MenuPrincipal))
    FMere->SetMenu(nullptr);
  // These menus are made without a parent, so they are deleted by hand. Their submenus and items
  // belong to them and go at the same time.
  for (QMenu* M : {MenuFichier, MenuEditer, MenuAfficher, MenuAide, MenuDebug, MenuDebutFichier, MenuDebutAide})
    delete M;
  if (FichesPrincipales().Menu == this) FichesPrincipales().Menu = nullptr;
}

TFicheMenu* TFicheMenu::Instance() { return FichesPrincipales().Menu; }

// Adds one item and ties its click to the given function. Inside this method Commande is the
// parameter, not the helper function of that name.
QAction* TFicheMenu::Item(QMenu* Menu, const QString& Caption, std::function<void()> Commande,
                          const QKeySequence& Raccourci) {
  QAction* A = Menu->addAction(Caption);
  if (!Raccourci.isEmpty()) A->setShortcut(Raccourci);
  // Using this as the context object ends the connection when the menu form is destroyed, so the
  // function cannot run on a dead form.
  connect(A, &QAction::triggered, this, [Commande = std::move(Commande)] {
    // Calling an empty std::function would throw; the test makes such an item do nothing.
    if (Commande) Commande();
  });
  return A;
}

void TFicheMenu::CreerMenuPrincipal() {
  MenuFichier = new QMenu(QStringLiteral("&Fichier"));
  ItemNouveau = Item(
      MenuFichier, QStringLiteral("&Nouveau fichier"), [this] { CmdNouveauClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_N));
  ItemOuvrir = Item(
      MenuFichier, QStringLiteral("&Ouvrir"), [this] { CmdOuvrirClick(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
  // This shortcut shows Ctrl+E in the menu, but inside the main window the filter takes the key
  // first. Ctrl+S exists only in the filter.
  ItemEnregistrer = Item(
      MenuFichier, QStringLiteral("&Enregistrer"), [this] { CmdEnregistrerClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_E));
  ItemEnregistrerSous = Item(MenuFichier, QStringLiteral("Enregistrer sous..."), [this] { CmdEnregistrerSousClick(); });
  MenuFichier->addSeparator();
  ItemImprimer = Item(MenuFichier, QStringLiteral("&Imprimer..."), [this] { CmdImprimerClick(); });
  MenuFichier->addSeparator();
  MenuImporter = MenuFichier->addMenu(QStringLiteral("Importer depuis...."));
  ItemImportTexte = Item(MenuImporter, QStringLiteral("un fichier texte (.txt)..."), [this] { CmdImportTexteClick(); });
  ItemImportCalendrier =
      Item(MenuImporter, QStringLiteral("un fichier calendrier (.ics)..."), [this] { CmdImportCalendrierClick(); });
  MenuExporter = MenuFichier->addMenu(QStringLiteral("Exporter vers..."));
  MenuExporterTexte = MenuExporter->addMenu(QStringLiteral("un fichier texte (.txt) ou un tableur (.csv)"));
  // The item of the journals has no kind of its own in the list below: it
  // exports the journals (kind 9).
  const std::pair<const char*, int> Exports[] = {
      {"la liste des recettes...", 0},    {"la liste des ventes...", 1},      {"la liste des dépenses...", 3},
      {"la liste des séjours...", 4},     {"la liste des contacts...", 5},    {"la liste des des taxes...", 6},
      {"les mouvements de caisse...", 7}, {"les mouvements bancaires...", 8}, {"les journaux comptables....", 9},
  };
  for (const auto& [Caption, Genre] : Exports) {
    // The kind is copied under a new name because C++17 does not let a lambda capture a structured
    // binding directly.
    QAction* A = Item(MenuExporterTexte, QString::fromUtf8(Caption), [this, G = Genre] { CmdExporterTxtClick(G); });
    // The kind is not the position in the list: the third item carries 3, as no item has 2.
    A->setData(Genre);
    // Kept so that the idle pass can enable or grey all the text exports together.
    ItemsExportTexte.push_back(A);
  }
  ItemExporterCalendrier =
      Item(MenuExporter, QStringLiteral("un fichier calendrier (.ics)..."), [this] { CmdExporterCalendrierClick(); });
  MenuFichier->addSeparator();
  ItemRestaurer = Item(MenuFichier, QStringLiteral("Restaurer un fichier..."), [this] { CmdRestaurerClick(); });
  ItemSauvegarder =
      Item(MenuFichier, QStringLiteral("Sauvegarder le fichier courant"), [this] { CmdSauvegarderClick(); });
  MenuFichier->addSeparator();
  ItemNonConnecte =
      Item(MenuFichier, QStringLiteral("Travailler non connecté"), [this] { CmdTravaillerNonConnecteClick(); });
  // Qt flips the mark by itself on a click. The idle pass then sets it again from HorsConnexion,
  // which is the state that counts.
  ItemNonConnecte->setCheckable(true);
  MenuFichier->addSeparator();
  ItemQuitter = Item(
      MenuFichier, QStringLiteral("&Quitter"), [this] { CmdQuitterClick(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));

  MenuEditer = new QMenu(QStringLiteral("Editer"));
  ItemReservationFormulaire = Item(MenuEditer, QStringLiteral("Créer une réservation depuis un formulaire..."),
                                   [this] { CmdReservationDepuisFormulaireClick(); });
  // Kept in a field because it is hidden along with the item above it; otherwise a stray line
  // would open the menu.
  SeparateurFormulaire = MenuEditer->addSeparator();
  ItemNouvelleReservation =
      Item(MenuEditer, QStringLiteral("Nouvelle réservation..."), [this] { CmdNouvelleReservationClick(); });
  ItemAjouterVente =
      Item(MenuEditer, QStringLiteral("Nouvelle vente (anonyme)..."), [this] { CmdAjouterVenteClick(); });
  MenuEditer->addSeparator();
  ItemToutSelectionner = Item(
      MenuEditer, QStringLiteral("Tout sélectionner"), [this] { CmdToutSelectionnerClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_A));
  MenuEditer->addSeparator();
  ItemModifier = Item(MenuEditer, QStringLiteral("Modifier la sélection..."), [this] { CmdModifierClick(); });
  ItemSupprimer = Item(MenuEditer, QStringLiteral("Supprimer la sélection..."), [this] { CmdSupprimerClick(); });
  ItemRenommer = Item(MenuEditer, QStringLiteral("Renommer la sélection..."), [this] { CmdRenommerClick(); });

  MenuAfficher = new QMenu(QStringLiteral("Afficher"));
  ItemSejourEnAlerte =
      Item(MenuAfficher, QStringLiteral("la liste des séjours en alerte..."), [this] { CmdSejourEnAlerteClick(); });
  ItemAuditPaiement =
      Item(MenuAfficher, QStringLiteral("audit des mouvements de caisse..."), [this] { CmdAuditPaiementClick(); });

  MenuAide = CreerMenuAide();

  // This action sits directly among the menu's elements, not inside a QMenu. Its parent is this
  // object, which is why the destructor does not list it.
  ItemAPropos = new QAction(QStringLiteral("A propos"), this);
  connect(ItemAPropos, &QAction::triggered, this, [this] { CmdAPropos2Click(); });

  MenuDebug = new QMenu(QStringLiteral("Debug"));
  QMenu* Modifiable = MenuDebug->addMenu(QStringLiteral("Base modifiable"));
  Item(Modifiable, QStringLiteral("OUI"), [this] { CmdBaseModifiableClick(true); });
  Item(Modifiable, QStringLiteral("NON"), [this] { CmdBaseModifiableClick(false); });
  QMenu* Resolution = MenuDebug->addMenu(QStringLiteral("Résolution"));
  GroupeResolution = new QActionGroup(this);
  const char* Resolutions[] = {"600x800",   "768x1024",  "1152x864",           "1280x768",          "1280x960",
                               "1280x1024", "1600x1200", "1366*768 (std n°1)", "1200*800 (std n°2)"};
  // The bound must match the nine captions above. The Tag passed to the command is the position in
  // that array.
  for (int Tag = 0; Tag < 9; ++Tag) {
    QAction* A = Item(Resolution, QString::fromUtf8(Resolutions[Tag]), [this, Tag] { CmdResolutionClick(Tag); });
    A->setData(Tag);
    // Tags 0 to 6 are exclusive choices through the group, with Tag 1, 768x1024, marked at the
    // start. Tags 7 and 8 run the same command but carry no mark.
    if (Tag < 7) {
      A->setCheckable(true);
      A->setChecked(Tag == 1);
      GroupeResolution->addAction(A);
    }
  }
  Item(MenuDebug, QStringLiteral("Vérifier la base"), [this] { CmdVerifierBaseClick(); });
  ItemChannel = Item(MenuDebug, QStringLiteral("Channel manager..."), [this] { CmdChannelClick(); });
  // Hidden but still part of the elements below, so making it visible needs no rebuilding of the
  // menu.
  MenuDebug->menuAction()->setVisible(false);

  MenuPrincipal.Elements = {MenuFichier->menuAction(),
                            MenuEditer->menuAction(),
                            MenuAfficher->menuAction(),
                            MenuAide->menuAction(),
                            ItemAPropos,
                            MenuDebug->menuAction()};
}

QMenu* TFicheMenu::CreerMenuAide() {
  // The help's table of contents, index and search.
  auto* M = new QMenu(QStringLiteral("Aide"));
  // These items call the main window directly and so need one. The method runs once for each of
  // the two menus, giving each its own QMenu to free.
  TFicheMere* Mere = FMere;
  Item(M, QStringLiteral("Sommaire de l'aide"), [Mere] { Mere->AfficherSommaireAide(); });
  Item(M, QStringLiteral("Index de l'aide"), [Mere] { Mere->AfficherIndexAide(); });
  Item(M, QStringLiteral("Recherche dans l'aide"), [Mere] { Mere->AfficherRechercheAide(); });
  return M;
}

void TFicheMenu::CreerMenuDebut() {
  MenuDebutFichier = new QMenu(QStringLiteral("&Fichier"));
  // Uses the same shortcuts as the main menu. Qt fires neither of two active actions that share a
  // key, so the two menus must not be on the window together.
  ItemDebutNouveau = Item(
      MenuDebutFichier, QStringLiteral("&Nouveau fichier"), [this] { CmdNouveauClick(); },
      QKeySequence(Qt::CTRL | Qt::Key_N));
  ItemDebutOuvrir = Item(
      MenuDebutFichier, QStringLiteral("&Ouvrir"), [this] { CmdOuvrirClick(); }, QKeySequence(Qt::CTRL | Qt::Key_O));
  MenuDebutFichier->addSeparator();
  ItemDebutRestaurer =
      Item(MenuDebutFichier, QStringLiteral("Restaurer un fichier..."), [this] { CmdRestaurerFichierClick(); });
  MenuDebutFichier->addSeparator();
  ItemDebutNonConnecte =
      Item(MenuDebutFichier, QStringLiteral("Travailler non connecté"), [this] { CmdHorsConnexionClick(); });
  ItemDebutNonConnecte->setCheckable(true);
  MenuDebutFichier->addSeparator();
  ItemDebutQuitter = Item(
      MenuDebutFichier, QStringLiteral("&Quitter"), [this] { CmdQuitterClick(); }, QKeySequence(Qt::CTRL | Qt::Key_Q));
  MenuDebutAide = CreerMenuAide();
  ItemDebutAPropos = new QAction(QStringLiteral("A propos"), this);
  connect(ItemDebutAPropos, &QAction::triggered, this, [this] { CmdAProposClick(); });
  MenuDebut.Elements = {MenuDebutFichier->menuAction(), MenuDebutAide->menuAction(), ItemDebutAPropos};
}

// The file dialogs are made when first used: a dialog lists and watches its
// folder from its making on, and four made with the window would each list
// the current folder at start and follow every change made in it.
namespace {

QFileDialog* DialogueFichier(QFileDialog*& D, QWidget* Parent, QFileDialog::AcceptMode Mode, const QStringList& Filtres,
                             const QString& Suffixe) {
  // D refers to the caller's own field, so the dialog made by the first call is kept there. Later
  // calls return it and ignore the other arguments.
  if (D) return D;
  // The main window is the parent and frees the dialog, which is why the menu's destructor does
  // not.
  D = new QFileDialog(Parent);
  D->setAcceptMode(Mode);
  // Opening accepts only a file that exists; saving must also accept a name not yet in use.
  D->setFileMode(Mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  D->setNameFilters(Filtres);
  // Added to a name typed without an extension: with "kov", a name typed as essai becomes
  // essai.kov.
  D->setDefaultSuffix(Suffixe);
  return D;
}

}  // namespace

QFileDialog* TFicheMenu::DialogueOuvrirKOVA() {
  return DialogueFichier(OpenDialogKOVA, FMere, QFileDialog::AcceptOpen,
                         {QStringLiteral("Fichiers KOVA (*.kov)"), QStringLiteral("Fichiers BAK (*.bak)"),
                          QStringLiteral("Fichiers SAV (*.sav)")},
                         QStringLiteral("kov"));
}

QFileDialog* TFicheMenu::DialogueEnregistrerKOVA() {
  // Noted before the call, because DialogueFichier fills the pointer. The option is then set only
  // once, when the dialog is made.
  const bool Nouveau = !SaveDialogKOVA;
  DialogueFichier(SaveDialogKOVA, FMere, QFileDialog::AcceptSave, {QStringLiteral("Fichiers KOVA (*.kov)")},
                  QStringLiteral("kov"));
  // The question of an existing file is the program's own.
  if (Nouveau) SaveDialogKOVA->setOption(QFileDialog::DontConfirmOverwrite);
  return SaveDialogKOVA;
}

QFileDialog* TFicheMenu::DialogueOuvrirTxt() {
  return DialogueFichier(OpenDialogTxt, FMere, QFileDialog::AcceptOpen, {QStringLiteral("Fichiers texte  (*.txt)")},
                         QStringLiteral("TXT"));
}

QFileDialog* TFicheMenu::DialogueOuvrirICS() {
  return DialogueFichier(OpenDialogICS, FMere, QFileDialog::AcceptOpen, {QStringLiteral("Fichiers calendar  (*.ics *.ICS)")},
                         QStringLiteral("ICS"));
}

std::string TFicheMenu::CheminChoisi(QFileDialog* D) {
  // A missing dialog, a cancelled one and an empty choice all give an empty string, so callers
  // have a single case to test.
  if (!D || D->exec() != QDialog::Accepted || D->selectedFiles().isEmpty()) return std::string();
  // The path is returned as UTF-8, whatever the system's own file name encoding.
  return D->selectedFiles().first().toStdString();
}

// --- idle pass ------------------------------------------------------------------------

void TFicheMenu::InstallerIdle() {
  // aboutToBlock comes when the loop has no more events to handle and is about to wait.
  // UniqueConnection keeps a second call of this method from running the pass twice.
  if (auto* Repartiteur = QAbstractEventDispatcher::instance())
    connect(Repartiteur, &QAbstractEventDispatcher::aboutToBlock, this, &TFicheMenu::ApplicationIdle,
            Qt::UniqueConnection);
  // The timer is connected to nothing. Its timeout only wakes the loop, which then goes back to
  // waiting and so triggers the pass. Without it, a temporary copy falling due while the user is
  // away would wait for the next event.
  if (!FReveil) {
    FReveil = new QTimer(this);
    FReveil->setInterval(ReveilIdleMs);
    FReveil->start();
  }
}

void TFicheMenu::ApplicationIdle() {
  // The flag stops the pass from entering itself if something it calls runs an event loop of its
  // own. It is set only after this test, so an early return cannot leave it raised.
  if (FDansIdle || !FMere || !FMere->Menu()) return;
  FDansIdle = true;
  // Menus are told apart by address. Any menu other than the main one is treated as the starting
  // menu.
  if (FMere->Menu() == &MenuPrincipal)
    ActualiserMenuPrincipal();
  else
    ActualiserMenuDebut();
  TKOVABase* Base = FMere->GetBaseCourante();
  const TParametreCFG* CFG = FMere->GetParametreCFG();
  // Asked on every pass, under either menu. With no base or no settings, no copy is made.
  if (Base && CFG &&
      CopieTemporaireDue(Maintenant(), Base->HeureModification, CFG->FrequenceSauvegardeTemporaire,
                         Base->ModificationEnAttente != 0))
    Base->EnregistrerTemporaire();
  FDansIdle = false;
}

void TFicheMenu::ActualiserMenuPrincipal() {
  ActualiserMenuFichier();
  ActualiserMenuEditer();
  ActualiserMenuAfficher();
  if (FMere) FMere->ActualiserTitre();
}

void TFicheMenu::ActualiserMenuFichier() {
  // Each of these may be null. The conditions below test the pointer first, so a missing object
  // greys its items.
  const TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  const TParametreCFG* CFG = FMere ? FMere->GetParametreCFG() : nullptr;
  const TParametreLOG* LOG = FMere ? FMere->GetParametreLOG() : nullptr;
  const TFicheAffichage* A = TFicheAffichage::Instance();
  // A base without a name is not saved from here even when modified; it has to go through the next
  // item, which asks for a path.
  ItemEnregistrer->setEnabled(Base && Base->Modifie && !EstSansNom(Base->Nom));
  ItemEnregistrerSous->setEnabled(Base && Base->SuiviActif);
  // One printable view on show is enough. Without a display form the value stays false.
  bool Imprimable = false;
  if (A)
    for (const TDescriptionVue& D : DescriptionsVues())
      if (EstVueImprimable(D.Tag) && A->EstAffiche(D.Tag)) Imprimable = true;
  Commande(ItemImprimer, Imprimable, bool(CommandeImprimer()));
  // Offered only for a named base with a backup folder set, automatic backup off and the program
  // not working offline. If the settings or the LOG object are missing, the item is greyed.
  ItemSauvegarder->setEnabled(Base && !EstSansNom(Base->Nom) && Base->SuiviActif && CFG &&
                              !CFG->DossierSauvegarde.empty() && CFG->SauvegardeAutomatique == 0 && LOG &&
                              !LOG->HorsConnexion);
  ItemRestaurer->setEnabled(true);
  // setChecked does not emit triggered, so putting the mark right does not run the item's command.
  ItemNonConnecte->setChecked(LOG && LOG->HorsConnexion);
  const TServicesEcrans& S = ServicesEcrans();
  // An entry of the service table that nobody has filled is an empty function. It then shows as an
  // absent screen in the item's tip.
  Commande(ItemImportTexte, Base, bool(S.ExecuterImportTxt));
  Commande(ItemImportCalendrier, Base, bool(S.ImporterCalendrier));
  for (QAction* E : ItemsExportTexte) Commande(E, Base, bool(S.ExecuterExportTxt));
  Commande(ItemExporterCalendrier, Base, bool(S.ExecuterExportIcs));
}

void TFicheMenu::ActualiserMenuEditer() {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  const TKOVABase* Base = FMere ? FMere->GetBaseCourante() : nullptr;
  // Without a display form no view counts as shown, so the commands that depend on a view end up
  // disabled.
  auto Affiche = [A](int32_t Tag) { return A && A->EstAffiche(Tag); };
  const bool Planning = Affiche(20100000);

  bool Modifier = false, Supprimer = false, Renommer = false, Tout = false;
  if (Base) {
    // The planning is tested first, then the resources, then the accounts. A list is looked at
    // only when its section is on show, and the first match decides.
    if (Planning) {
      // With the stays planning shown and two stays selected, both commands are enabled; with none
      // selected, both are greyed.
      Modifier = Supprimer = Selection(Base->TableSejour.get());
    } else if (Affiche(30000000)) {
      if (Affiche(30100000)) {
        Modifier = Supprimer = Selection(Base->TableHebergement.get());
      } else if (Affiche(30200000)) {
        // For this list only deletion follows the selection; modifying and renaming stay off.
        Supprimer = Selection(Base->TableHote.get());
      } else if (Affiche(30500000)) {
        Modifier = Supprimer = Renommer = Selection(Base->TableForfaitSejour.get());
      } else if (Affiche(30300000)) {
        Modifier = Supprimer = Renommer = Selection(Base->TableSupplement.get());
      }
    } else if (Affiche(40000000)) {
      if (Affiche(40100000)) {
        // Invoices can be modified but not deleted from here, whereas purchases below allow both.
        // Both lists count their own selection.
        Modifier = SelectionPropre(40100000);
      } else if (Affiche(40400000)) {
        Modifier = Supprimer = SelectionPropre(40400000);
      }
    }
    // Selecting all depends only on one of these lists being shown, not on its section or on what
    // is already selected.
    for (int32_t Tag : {30200000, 30400000, 30300000, 30500000, 30510000, 40100000, 40200000, 40300000, 40400000,
                        40700000, 40800000, 40900000})
      if (Affiche(Tag)) Tout = true;
  }
  // Each command acts through the procedure its shown screen registered.
  Commande(ItemModifier, Modifier, bool(CommandeModifier()));
  Commande(ItemSupprimer, Supprimer, bool(CommandeSupprimer()));
  // Hidden, not just greyed, whenever the current list has no selection that could be renamed.
  ItemRenommer->setVisible(Renommer);
  // The lists that rename their selection are not built yet.
  Commande(ItemRenommer, Renommer, false);
  Commande(ItemToutSelectionner, Tout, bool(CommandeToutSelectionner()));
  const TServicesEcrans& S = ServicesEcrans();
  // The reservation items exist only for the stays planning, so elsewhere they are hidden along
  // with their separator.
  ItemReservationFormulaire->setVisible(Planning);
  Commande(ItemReservationFormulaire, Planning, bool(S.ExecuterImportFormulaire));
  SeparateurFormulaire->setVisible(Planning);
  ItemNouvelleReservation->setVisible(Planning);
  Commande(ItemNouvelleReservation, Planning, bool(S.NouvelleReservation));
  // An anonymous sale needs an open base but no particular screen.
  Commande(ItemAjouterVente, Base, bool(S.VenteRapide));
}

void TFicheMenu::ActualiserMenuAfficher() {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  // The whole menu is greyed outside the planning section, so the items inside need no test of the
  // view themselves.
  MenuAfficher->menuAction()->setEnabled(A && A->EstAffiche(20000000));
  const TServicesEcrans& S = ServicesEcrans();
  Commande(ItemSejourEnAlerte, true);
  Commande(ItemAuditPaiement, true, bool(S.AuditPaiement));
  Commande(ItemAPropos, true);
  Commande(ItemChannel, true, false);
}

void TFicheMenu::ActualiserMenuDebut() {
  const TParametreLOG* LOG = FMere ? FMere->GetParametreLOG() : nullptr;
  // Restoring a file needs no open base, so it stays available here.
  ItemDebutRestaurer->setEnabled(true);
  // As in the main menu, the mark follows HorsConnexion and is off when there is no LOG object.
  ItemDebutNonConnecte->setChecked(LOG && LOG->HorsConnexion);
  Commande(ItemDebutAPropos, true);
}
