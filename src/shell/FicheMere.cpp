/*
 * Builds the main window and routes what reaches it: button clicks, posted application messages,
 * resize and close events, and errors nobody caught. The constructor publishes the window, builds
 * the widgets, then creates the list of bases behind the file accessors, which answer nullptr once
 * that list is gone. The file buttons hand over to the menu window's commands, while messages come
 * through event to WndProc and may open a file. ActualiserTitre brings menu, title and buttons in
 * line with the open base, so it must run again after that base changes. Closing and fatal errors
 * both go through FermerSession, which frees the bases unless it answers caNone.
 */
#include "shell/FicheMere.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QTextEdit>
#include <QThread>
#include <QVBoxLayout>

#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Ecran.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "shell/PreparationFond.h"
#include "model/KOVABase.h"
#include "model/ListeBase.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "model/Vente.h"
#include "shell/FicheParametres.h"
#include "shell/FichesPrincipales.h"
#include "shell/Application.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/Glyphes.h"

namespace {


// Pixels. The file buttons are 36 high, which leaves 10 to spare in the band.
constexpr int HauteurPanelTop = 46;

}  // namespace

// The window registers itself before anything else, so that Instance() already answers while the
// components are being built.
TFicheMere::TFicheMere(QWidget* AOwner) : QMainWindow(AOwner) {
  FichesPrincipales().Mere = this;
  setWindowTitle(QStringLiteral("KOVA"));
  setWindowIcon(IconeProgramme());
  setFont(QFont(QStringLiteral("Arial"), 9));
  ImageObservation = ImagesObservation();
  CreerComposants();
  PreparationLivres = new TPreparationFond(*this, this);
  InitialiserEtatAffichage();

  // FormCreate: the help handler, the help check, the list of open bases
  // (the folder "Bases KOVA", the configuration and connection files).
  InstallerToucheAide(this, [this] { AideContextuelle(); });
  InitialiserAide(this);
  ListeBases = std::make_unique<TListeBase>();
  // The accessors are installed after ListeBases exists, so model code that reaches the window
  // through them finds the list in place.
  InstallerFicheMere(this);

  ApplicationEvents1 = new TEvenementsApplication(this);
  ApplicationEvents1->OnException = [this](const std::exception* E) { ApplicationEventsException(E); };

  // The network operations open the parameters dialog when the mail
  // settings are missing, and end the program once the update utility runs
  // (after the current event: the normal close sequence).
  SurAfficherParametres = [](int Onglets, int Page) { AfficherParametres(Onglets, Page); };
  SurTerminer = [this] { QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection); };
}

// After a normal close FermerSession has already released the button bar and reset ListeBases; the
// second reset then does nothing.
TFicheMere::~TFicheMere() {
  // FormDestroy. A session that did not end (an error ended the program)
  // still frees its bases and writes the settings files; its temporary
  // copies are kept. A transfer under way stops first.
  FermerConnexions();
  LibererFicheBoutonAffichage();
  ListeBases.reset();
  // Both registrations are cleared only if they still point to this window, so that another one
  // installed meanwhile keeps its place. Until then the accessors stay callable: with ListeBases
  // reset they answer nullptr.
  if (FicheMere() == this) InstallerFicheMere(nullptr);
  if (FichesPrincipales().Mere == this) FichesPrincipales().Mere = nullptr;
}

TFicheMere* TFicheMere::Instance() { return FichesPrincipales().Mere; }

// The sources differ only when there is no window: FicheMere falls back on the core's base,
// FicheMereSeule gives nullptr. With a window up both return its base, even when that is nullptr.
// Coeur never looks at the window.
TKOVABase* BaseOuverte(TSourceBase Source) {
  if (Source == TSourceBase::Coeur) return BaseCourante();
  if (const TFicheMere* M = TFicheMere::Instance()) return M->GetBaseCourante();
  return Source == TSourceBase::FicheMere ? BaseCourante() : nullptr;
}

// Stacks the top band, a separator line and the display panel, which has the only stretch and so
// takes the height left over. The parents own the widgets; the members are plain pointers to them.
void TFicheMere::CreerComposants() {
  auto* Centre = new QWidget(this);
  auto* L = new QVBoxLayout(Centre);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);

  PanelTop = new QWidget(Centre);
  PanelTop->setFixedHeight(HauteurPanelTop);
  auto* LT = new QHBoxLayout(PanelTop);
  LT->setContentsMargins(0, 0, 0, 0);
  PanelCommande = new QWidget(PanelTop);
  LT->addWidget(PanelCommande);
  auto* LC = new QHBoxLayout(PanelCommande);
  LC->setContentsMargins(4, 0, 0, 0);
  LC->setSpacing(0);
  PanelBouton = new QWidget(PanelCommande);
  auto* LB = new QHBoxLayout(PanelBouton);
  LB->setContentsMargins(0, 0, 0, 0);
  LB->setSpacing(2);
  // PanelBouton must exist before the first call, since the lambda reads the member each time to
  // parent the new button. The order of the calls is the order on screen.
  auto Bouton = [this, LB](const QString& Glyphe, const QString& Indication) {
    auto* B = new TKOVASpeedButton(PanelBouton);
    B->SetFlat(true);
    B->SetGlyph(GlypheProgramme(Glyphe));
    B->setFixedSize(36, 36);
    if (!Indication.isEmpty()) B->setToolTip(Indication);
    LB->addWidget(B);
    return B;
  };
  BtnNouveau = Bouton(QStringLiteral("NOUVEAU"), QStringLiteral("Nouveau fichier..."));
  BtnOuvrir = Bouton(QStringLiteral("OUVRIR"), QStringLiteral("Ouvrir un fichier..."));
  BtnEnregistrer = Bouton(QStringLiteral("ENREGISTRER"), QString());
  BtnImprimer = Bouton(QStringLiteral("IMPRIMER"), QStringLiteral("Imprimer..."));
  BtnQuitter = Bouton(QStringLiteral("QUITTER"), QStringLiteral("Quitter..."));
  BtnImprimer->setEnabled(false);
  // The buttons react to the release of the mouse, not to the press; each handler then has
  // ClicDans decide whether the release counts as a click.
  BtnNouveau->OnMouseUp = [this](QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int X, int Y) {
    BtnNouveauMouseUp(S, B, M, X, Y);
  };
  BtnOuvrir->OnMouseUp = [this](QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int X, int Y) {
    BtnOuvrirMouseUp(S, B, M, X, Y);
  };
  BtnEnregistrer->OnMouseUp = [this](QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int X, int Y) {
    BtnEnregistrerMouseUp(S, B, M, X, Y);
  };
  BtnImprimer->OnMouseUp = [this](QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int X, int Y) {
    BtnImprimerMouseUp(S, B, M, X, Y);
  };
  BtnQuitter->OnMouseUp = [this](QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers M, int X, int Y) {
    BtnQuitterMouseUp(S, B, M, X, Y);
  };
  LC->addWidget(PanelBouton);
  PanelAffichageBouton = new QWidget(PanelCommande);
  LC->addWidget(PanelAffichageBouton, 1);
  L->addWidget(PanelTop);

  PanelSep = new QFrame(Centre);
  static_cast<QFrame*>(PanelSep)->setFrameShape(QFrame::HLine);
  static_cast<QFrame*>(PanelSep)->setFrameShadow(QFrame::Sunken);
  L->addWidget(PanelSep);

  PanelAffichage = new QWidget(Centre);
  // The panel is a plain QWidget without a resize handler of its own, so the window watches its
  // events and reacts in eventFilter.
  PanelAffichage->installEventFilter(this);
  L->addWidget(PanelAffichage, 1);

  // Never added to the layout, only parented to Centre: it takes no room and is freed with the
  // window.
  RichEditMail = new QTextEdit(Centre);
  RichEditMail->setAcceptRichText(false);
  RichEditMail->hide();

  setCentralWidget(Centre);
  StatusBar = new QStatusBar(this);
  setStatusBar(StatusBar);
}

// --- accessors ---------------------------------------------------------------------------

TKOVABase* TFicheMere::GetBase(int Index) const {
  if (!ListeBases || Index < 0 || Index >= ListeBases->NombreBases()) return nullptr;
  return ListeBases->Bases[static_cast<size_t>(Index)].get();
}

TypeEnteteCourrier* TFicheMere::GetEnteteCourrier() const {
  return ListeBases ? ListeBases->EnteteCourrier() : nullptr;
}

TParametreCFG* TFicheMere::GetParametreCFG() const { return ListeBases ? ListeBases->ParametreCFG.get() : nullptr; }

TParametreLOG* TFicheMere::GetParametreLOG() const { return ListeBases ? ListeBases->ParametreLOG.get() : nullptr; }

TAffichage* TFicheMere::AffichageAgenda() const {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  return A ? A->AffichageAgenda : nullptr;
}

bool TFicheMere::AgendaActif() const {
  const TAffichage* A = AffichageAgenda();
  return A && A->Actif;
}

void TFicheMere::SignalerModificationCFG() {
  if (TParametreCFG* CFG = GetParametreCFG()) CFG->SetModifie(false);
}

// The same pointer returns at once, so a change in the Elements of the menu in use is not picked
// up by calling this again. A nullptr menu leaves the bar empty.
void TFicheMere::SetMenu(const TMenuFiche* Menu) {
  if (Menu == FMenu) return;
  FMenu = Menu;
  QMenuBar* Barre = menuBar();
  Barre->clear();
  if (Menu)
    for (QAction* A : Menu->Elements) Barre->addAction(A);
}

// --- title, view state --------------------------------------------------------------------

void TFicheMere::InitialiserEtatAffichage() {
  PageParametres = 1;
  PageOptions = 1;
  ZoomApercu = 75;
  DatePlanning = Aujourdhui();
  DateTarif = Aujourdhui();
  TriVentes = 0;
  TriSejours = 2;
  TriHotes = 1;
  ColonneTriFacture = 0;
  ColonneTriProduit = 0;
  TriDepenses = 0;
  TriForfaitsPrestation = 0;
  PlanningModifie = 0;
  ZoomReduit = 0;
  AgendaOccupation = 1;
  AgendaAutresPlannings = 1;
  AgendaRendezVous = 1;
  DepensesDeployees = 0;
  ProduitsAvecTaxes = 0;
  GenreHebergementPlanning = nullptr;
  TypeExport = 0;
}

// The save and print buttons copy the enabled state of their menu items at the moment of the call;
// they do not follow later changes by themselves. Without a menu window both are disabled, even
// with a base open.
void TFicheMere::ActualiserTitre() {
  const TKOVABase* Base = GetBaseCourante();
  TFicheMenu* M = TFicheMenu::Instance();
  if (Base) {
    if (M) SetMenu(&M->MenuPrincipal);
    setWindowTitle(QString::fromStdString(TexteTitre(true, Base->Nom, Base->Modifie)));
    BtnEnregistrer->setEnabled(M && M->ItemEnregistrer->isEnabled());
    BtnImprimer->setEnabled(M && M->ItemImprimer->isEnabled());
  } else {
    if (M) SetMenu(&M->MenuDebut);
    setWindowTitle(QString::fromStdString(TexteTitre(false, std::string(), false)));
    BtnEnregistrer->setEnabled(false);
    BtnImprimer->setEnabled(false);
  }
  if (TFicheBoutonAffichage* B = FicheBoutonAffichage()) B->Actualiser();
}

// --- events ------------------------------------------------------------------------------

bool TFicheMere::event(QEvent* E) {
  const bool Traite = QMainWindow::event(E);
  if (EstMessageApplication(E)) {
    WndProc(E);
    return true;
  }
  return Traite;
}

void TFicheMere::WndProc(QEvent* Message) {
  const auto* M = static_cast<const TMessageApplication*>(Message);
  switch (M->Numero) {
    case WM_APP_OuvrirFichier: {
      const std::string Chemin = M->Chemin;
      // A message posted before the session ended can still be delivered afterwards, when the list
      // of bases is gone.
      if (FSessionTerminee) return;
      // There are three outcomes: the file is open and the views are rebuilt; the reading failed
      // but the former base is still there, and nothing changes; the reading failed with no base
      // open, and the window returns to its start state.
      if (OuvrirBase(Chemin)) {
        ActualiserApresOuverture();
      } else if (!GetBaseCourante()) {
        // Nothing is left open: the home view comes back.
        if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AfficherSommaire();
        ActualiserTitre();
      }
      if (M->LParam == 1) {
        // This must follow ActualiserApresOuverture, which resets the view state and would put the
        // flag back to 0.
        PlanningModifie = 1;
        if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichagePlanningSejour->Actif)
          A->AffichagePlanningSejour->Actualiser();
      }
      break;
    }
    case WM_APP_NouveauFichier:
      // The home page's button: the user asked for a new file already.
      if (TFicheMenu* F = TFicheMenu::Instance()) F->CmdNouveauClick(false);
      break;
    // WParam carries the sale's identifier rather than a pointer, so a sale deleted since the
    // message was posted is simply not found. FaireSurRequeteVerrouillage checks again that the
    // sale can be locked before it asks.
    case WM_APP_RequeteVerrouillage:
      if (TKOVABase* B = GetBaseCourante())
        if (TVente* V = B->TableVente->VenteParId(static_cast<int32_t>(M->WParam))) FaireSurRequeteVerrouillage(V);
      break;
    default: break;
  }
}

void TFicheMere::showEvent(QShowEvent* E) {
  QMainWindow::showEvent(E);
  // Qt sends a show event each time the window reappears, but FormShow must run once. The flag is
  // set before the call, so a show event arriving during FormShow does not start it again.
  if (!FMontree) {
    FMontree = true;
    FormShow();
  }
}

// The button bar is created first because ActualiserTitre, called further down, refreshes it.
void TFicheMere::FormShow() {
  AfficherFicheBoutonAffichage(PanelAffichageBouton);
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AfficherSommaire();
  ActualiserTitre();
  // The update check, unless the offline mode is on.
  MiseAJourAuDemarrage();
}

// True offers a Cancel button in the save question; cancelling comes back as caNone and closeEvent
// keeps the window.
void TFicheMere::FormClose(TActionFermeture& Action) { FermerSession(true, Action); }

// Refusals are tested from the cheapest to the final one: a cell being edited, a network
// operation, then the session itself. FormClose comes last because it may free the bases, after
// which the window can no longer stay in use.
void TFicheMere::closeEvent(QCloseEvent* E) {
  // Closed from inside a cell edit: the edit ends first, what was typed
  // kept, and the window is asked again once it has returned.
  if (AttendreEditionGrille(this, [this] { close(); })) {
    E->ignore();
    return;
  }
  // The session does not end under a network operation (the windows keep
  // working while it runs): its transfer stops, and the window stays.
  if (OperationReseauEnCours()) {
    IdFTPSauvegarde.Abandonner();
    IdFTPUpgrade.Abandonner();
    E->ignore();
    return;
  }
  TActionFermeture Action = caFree;
  FormClose(Action);
  if (Action == caNone)
    E->ignore();
  else
    E->accept();
}

bool TFicheMere::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelAffichage && E->type() == QEvent::Resize) PanelAffichageResize();
  // The event is passed on, not swallowed, so the panel still gets its resize.
  return QMainWindow::eventFilter(Objet, E);
}

void TFicheMere::PanelAffichageResize() {
  ClasseEcran(*this);
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichagePere->Retailler();
}

void TFicheMere::ApplicationEventsException(const std::exception* E) {
  if (!EstExceptionProcesseur(E)) {
    // An expected failure that nobody caught: the user is told, the session
    // goes on.
    AfficherErreur(E->what());
    return;
  }
  // A second fatal error, raised while the first is being handled, stops here instead of starting
  // another message and another close.
  if (FFinAnormale) return;
  // Set before the message and before FermerSession, which reads it to decide whether the
  // temporary copies are kept.
  FFinAnormale = true;
  AfficherErreur(
      "Fermeture de votre session.\nSi cet évènement venait à se répéter,\ncontactez Tesmora pour plus de détails.");
  // The answer is not read: even if a failed save gives caNone, the program ends, and the
  // destructor frees what remains.
  TActionFermeture Action = caFree;
  FermerSession(false, Action);
  // The loops under way end, the program's with them. Before the program's
  // loop (the windows' first show) there is none to leave: Qt would forget
  // the end as its loop starts, and ExecuterProgramme does not start it.
  if (QThread::currentThread()->loopLevel() > 0) QCoreApplication::exit(1);
}

// --- file buttons ------------------------------------------------------------------------

bool TFicheMere::ClicDans(QWidget* Sender, Qt::MouseButton Bouton, int X, int Y) const {
  return Sender && Bouton == Qt::LeftButton && Sender->isEnabled() && Sender->rect().contains(X, Y);
}

void TFicheMere::BtnNouveauMouseUp(QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers, int X, int Y) {
  if (ClicDans(S, B, X, Y) && TFicheMenu::Instance()) TFicheMenu::Instance()->CmdNouveauClick();
}

void TFicheMere::BtnOuvrirMouseUp(QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers, int X, int Y) {
  if (ClicDans(S, B, X, Y) && TFicheMenu::Instance()) TFicheMenu::Instance()->CmdOuvrirClick();
}

void TFicheMere::BtnEnregistrerMouseUp(QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers, int X, int Y) {
  if (ClicDans(S, B, X, Y) && TFicheMenu::Instance()) TFicheMenu::Instance()->CmdEnregistrerClick();
}

void TFicheMere::BtnImprimerMouseUp(QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers, int X, int Y) {
  if (ClicDans(S, B, X, Y) && TFicheMenu::Instance()) TFicheMenu::Instance()->CmdImprimerClick();
}

// Goes through close(), hence closeEvent, so quitting here meets the same refusals and save
// question as the window's own close box.
void TFicheMere::BtnQuitterMouseUp(QWidget* S, Qt::MouseButton B, Qt::KeyboardModifiers, int X, int Y) {
  if (ClicDans(S, B, X, Y)) close();
}

void TFicheMere::LireImageObservation(int Index, QPixmap& Image) const {
  if (Index >= 0 && Index < ImageObservation.size()) Image = ImageObservation[Index];
}

// Without a display window there is no view to derive a topic from, and the fixed topic 10000 is
// shown.
void TFicheMere::AideContextuelle() {
  const TFicheAffichage* A = TFicheAffichage::Instance();
  AfficherAide(A ? ContexteAide(*A) : 10000);
}

void TFicheMere::AfficherSommaireAide() { AfficherPageAide(PageSommaireAide); }

void TFicheMere::AfficherIndexAide() { AfficherPageAide(PageIndexAide); }

void TFicheMere::AfficherRechercheAide() { AfficherPageAide(PageRechercheAide); }
