/*
 * Runs one modal dialog over the expenses of the current base, either to create them one after
 * another or to go through the selected ones. SaisirDepense builds the dialog, PreparerNouvelle or
 * PreparerModification sets the mode and the first expense, and exec() then runs it. Depense holds
 * the expense being edited, and the accounting page reads it through the editor instead of keeping
 * its own pointer. Modifie decides what is checked and what the caller hears. Verifier is the
 * common gate for moving to another expense, for "Suivant" and for a close that is not a cancel.
 */
#include "sales/depenses/SaisieDepense.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/FluxTable.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"
#include "model/livres/EcritureGeneree.h"
#include "sales/depenses/SaisieDepenseEcheancier.h"
#include "sales/tarifs/CompositionTarif.h"
#include "shell/Ancrage.h"
#include "shell/BandeauCompte.h"
#include "shell/ElementsListe.h"
#include "shell/FicheSaisie.h"
#include "shell/ListeReference.h"
#include "shell/SaisieDate.h"
#include "shell/SaisieLibelle.h"
#include "shell/ServiceExercice.h"
#include "shell/ServicesEcrans.h"

namespace {

constexpr const char* MessageSansComposant = "Vous devez ajouter un composant du tarif.";
constexpr const char* MessageSansNature = "Vous devez saisir la nature du paiement.";
constexpr const char* MessageSansLibelle = "Vous devez saisir un libellé.";

}  // namespace

TFicheSaisieDepense::TFicheSaisieDepense(QWidget* AOwner) : TFicheListe(AOwner) {
  setObjectName(QStringLiteral("FicheSaisieDepense"));
  resize(960, 700);
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(4, 4, 4, 4);
  V->setSpacing(4);
  PanelNav = new QWidget(PanelPrincipal);
  PanelNav->setObjectName(QStringLiteral("PanelNav"));
  PanelNav->setFixedHeight(26);
  V->addWidget(PanelNav);
  PageControl1 = new QWidget(PanelPrincipal);
  PageControl1->setObjectName(QStringLiteral("PageControl1"));
  PageControl1->setFixedHeight(26);
  V->addWidget(PageControl1);
  auto* H = new QHBoxLayout(PageControl1);
  H->setContentsMargins(0, 0, 0, 0);
  H->setSpacing(2);
  const char* Noms[] = {"Facture", "Comptabilité", "Echéancier"};
  TKOVASpeedButton** Boutons[] = {&BtnFacture, &BtnComptabilite, &BtnEcheancier};
  // The index serves as the page number given to ChoisirPage, so both arrays must keep the order
  // of TPage: 0 Facture, 1 Comptabilité, 2 Echéancier. It is captured by value because the handler
  // runs long after the loop has ended.
  for (int i = 0; i < 3; ++i) {
    TKOVASpeedButton* B = BoutonListe(PageControl1, U8(Noms[i]), {}, {});
    B->setObjectName(QStringLiteral("Tab") + QString::number(i));
    B->setFixedSize(100, 24);
    B->SetGroupIndex(1);
    B->setFont(PoliceSaisie(13, true));
    SurClicBouton(B, [this, i] { ChoisirPage(i); });
    H->addWidget(B);
    *Boutons[i] = B;
  }
  H->addStretch(1);
  BtnFacture->setObjectName(QStringLiteral("TabFacture"));
  BtnComptabilite->setObjectName(QStringLiteral("TabComptabilite"));
  BtnEcheancier->setObjectName(QStringLiteral("TabEcheancier"));
  for (QWidget** T : {&TabFacture, &TabComptabilite, &TabEcheancier}) {
    *T = new QWidget(PanelPrincipal);
    V->addWidget(*T, 1);
    (*T)->hide();
  }
  // The navigation bar among the selected expenses, shown when there are
  // more than one.
  if (TFichePanelNavigation* Nav = AfficherPanelNavigation(PanelNav)) {
    // The bar asks before it moves: an expense that fails the check stays on screen until it is
    // completed.
    Nav->SurAvantDeplacement = [this](QObject*, Qt::MouseButton) { return Verifier(); };
    Nav->SurChangement = [this](QObject*) {
      TKOVABase* B = BaseCourante();
      TFichePanelNavigation* N = PanelNavigation();
      if (!B || !N) return;
      // Moving changes the expense and refills the page on show without rebuilding it. Page
      // handlers must therefore read Depense from the editor when they run, not remember the one
      // they were built with.
      SetDepense(B->TableDepense->DepenseSelectionnee(N->Position));
      MettreAJourTitre();
      AfficherPage();
    };
  }
  SurAffichage = [](QObject*) {};
  SurFermeture = [this](QObject*, bool& CanClose) { FermetureAutorisee(CanClose); };
}

// The pages go first, while the editor they point back to is still whole.
TFicheSaisieDepense::~TFicheSaisieDepense() {
  LibererPages();
  FermerPanelNavigation();
}

// The invoice page already exists here, since the Preparer methods build it before exec() shows
// the dialog.
void TFicheSaisieDepense::showEvent(QShowEvent* E) {
  TFicheListe::showEvent(E);
  if (FicheFacture) FicheFacture->FocaliserLibelle();
}

// The schedule follows the expense in creation mode only, so Nouvelle must be set before this is
// called. Null is accepted: AnnulerNouvelle uses it to detach both the editor and the schedule.
void TFicheSaisieDepense::SetDepense(TDepense* ADepense) {
  Depense = ADepense;
  if (Nouvelle) Echeancier.SetDepense(ADepense);
}

void TFicheSaisieDepense::MettreAJourTitre() {
  TKOVABase* B = BaseCourante();
  TFichePanelNavigation* N = PanelNavigation();
  const int Nombre = B ? B->TableDepense->NombreSelectionnes() : 0;
  if (N) {
    N->SetNombre(Nouvelle ? 1 : Nombre);
    // Position counts from 0 and the title from 1: the first of three selected expenses reads
    // "Dépense n°1/3".
    N->SetTitre(QStringLiteral("Dépense n°") + QString::number(N->Position + 1) + QStringLiteral("/") +
                QString::number(Nombre));
  }
  PanelNav->setVisible(!Nouvelle && Nombre > 1);
}

// The expense is created in the table before the dialog shows, so the pages have a stored record
// to write to; AnnulerNouvelle is what removes it again. When the table gives no expense the
// result is false and NouvelleDepense never runs the dialog.
bool TFicheSaisieDepense::PreparerNouvelle() {
  TKOVABase* B = BaseCourante();
  if (!B) return false;
  Nouvelle = 1;
  setWindowTitle(QStringLiteral("Nouvelle dépense : "));
  SurControleValidation = [this](QObject*, QObject*) { return ControlerSuivant(); };
  SurAnnulation = [this](QObject*, QObject*) { AnnulerNouvelle(); };
  // The editor takes its own records back (AbandonnerDepense, the pages'
  // writes kept once it is modified): no transaction of the base.
  AvecTransaction = 0;
  TDepense* D = B->TableDepense->NouvelleDepense(Aujourdhui());
  if (D) {
    // The new expense replaces the selection, so the count read by MettreAJourTitre no longer
    // includes what the user had selected in the list.
    B->TableDepense->ViderSelection();
    B->TableDepense->Selectionner(D);
  }
  SetDepense(D);
  MettreAJourTitre();
  PageActive = PageFacture;
  PageControl1Change(PageFacture);
  return D != nullptr;
}

// Starts at the first selected expense and leaves the dialog untouched when there is none.
// "Suivant" and the schedule page belong to creation, so both are taken away here.
bool TFicheSaisieDepense::PreparerModification() {
  TKOVABase* B = BaseCourante();
  TDepense* D = B ? B->TableDepense->DepenseSelectionnee(0) : nullptr;
  if (!D) return false;
  Nouvelle = 0;
  setWindowTitle(QStringLiteral("Modifier"));
  SetAvecSuivant(false);
  SetDepense(D);
  BtnEcheancier->hide();
  MettreAJourTitre();
  PageActive = PageFacture;
  PageControl1Change(PageFacture);
  return true;
}

bool TFicheSaisieDepense::NouvelleDepense() {
  if (!PreparerNouvelle()) return false;
  const int R = exec();
  // Cancelling the last expense still counts as success when "Suivant" recorded an earlier one.
  return R == mrOK || SuivantEnregistre;
}

bool TFicheSaisieDepense::ModifierDepense() {
  if (!PreparerModification()) return false;
  // However it closes, what its pages wrote stays: left as it opened, it
  // wrote nothing.
  exec();
  // The result tells whether something was written, not which button closed the dialog: OK on
  // untouched expenses gives false.
  return Modifie != 0;
}

// Stops at the first missing item, so the user sees one message at a time. It writes nothing,
// which lets a page change use it without filing the expense as Verifier does.
bool TFicheSaisieDepense::ControlerChamps() {
  if (!Depense) return false;
  if (!Depense->AUnMontant()) {
    AfficherInformation(MessageSansComposant);
    return false;
  }
  if (!Depense->NaturePaiement()) {
    AfficherInformation(MessageSansNature);
    return false;
  }
  if (!Depense->ALibelle()) {
    AfficherInformation(MessageSansLibelle);
    return false;
  }
  return true;
}

// Modifie belongs to the dialog, not to one expense, and is not reset on a move: after a first
// change, each later expense is checked and filed too. The order matters: nothing is filed and no
// due date becomes an expense until the fields have passed.
bool TFicheSaisieDepense::Verifier() {
  if (!Nouvelle && !Modifie) return true;
  if (!ControlerChamps()) return false;
  // Recorded: filed in its statements and fiscal year, made now when
  // missing.
  if (TKOVABase* B = BaseCourante()) B->TableDepense->Rattacher(Depense);
  // The due dates become expenses once; the schedule is emptied by it.
  Echeancier.CreerDepenses();
  // The schedule page, when on show, is given the table again so that it displays it as
  // CreerDepenses left it.
  if (FicheEcheancier) FicheEcheancier->SetEcheancier(&Echeancier);
  return true;
}

bool TFicheSaisieDepense::ControlerSuivant() {
  TKOVABase* B = BaseCourante();
  // A date still being typed must reach the expense before Verifier files it by fiscal year and
  // statement.
  if (FicheFacture) FicheFacture->PrendreDateSaisie();
  if (!B || !Verifier()) return false;
  SuivantEnregistre = 1;
  Modifie = 1;
  TDepense* D = B->TableDepense->NouvelleDepense(Aujourdhui());
  if (D) B->TableDepense->Selectionner(D);
  // Only now may the schedule be attached to the next expense, since Verifier has already turned
  // the due dates of the previous one into expenses.
  SetDepense(D);
  if (PageActive != PageFacture) {
    LibererPages();
    PageActive = PageFacture;
  }
  PageControl1Change(PageFacture);
  if (FicheFacture) FicheFacture->FocaliserLibelle();
  return true;
}

void TFicheSaisieDepense::AnnulerNouvelle() {
  TKOVABase* B = BaseCourante();
  if (!B || !Depense) return;
  // Pages are freed and the pointer cleared before the record goes, so that nothing in the editor
  // can still reach it. D keeps the address for the last call. Expenses recorded earlier by
  // "Suivant" are not touched.
  LibererPages();
  TDepense* D = Depense;
  SetDepense(nullptr);
  // Taken back whole: the file as it was before the editor made it.
  B->TableDepense->AbandonnerDepense(D);
}

// False in one case: a new expense cancelled with nothing recorded before it. With Nouvelle = 1
// and a cancel, SuivantEnregistre = 0 gives false and 1 gives true; in modify mode the result is
// true whatever the button.
bool TFicheSaisieDepense::EcritGarde() const {
  return !(Nouvelle && ModalResult == mrAnnuler) || SuivantEnregistre;
}

void TFicheSaisieDepense::FermetureAutorisee(bool& CanClose) {
  // A date still being typed counts when the expense is kept, not when the
  // editor is cancelled.
  if (FicheFacture) {
    if (ModalResult == mrAnnuler)
      FicheFacture->OublierDateSaisie();
    else
      FicheFacture->PrendreDateSaisie();
  }
  // Cancelling closes without the check, so an incomplete new expense can be given up. Any other
  // way of closing is held back while Verifier refuses.
  CanClose = ModalResult == mrAnnuler || Verifier();
  if (CanClose && Modifie && EcritGarde())
    if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

// To be called after each write to the expense. In modify mode the first call withdraws the right
// to cancel, because the pages write to the stored expense and no copy exists to restore; later
// calls skip that step.
void TFicheSaisieDepense::PageModifiee() {
  TKOVABase* B = BaseCourante();
  Modifie = 1;
  if (!Nouvelle && AnnulationPermise) {
    InterdireAnnulation();
    PlacerValider();
  }
  if (B && Depense) B->TableDepense->Replacer(Depense);
}

// Same effect on the dialog as PageModifiee, but the expense keeps its place in the table: the
// default account belongs to the expense rates, not to the expense.
void TFicheSaisieDepense::CompteDefautModifie() {
  Modifie = 1;
  if (!Nouvelle && AnnulationPermise) {
    InterdireAnnulation();
    PlacerValider();
  }
}

bool TFicheSaisieDepense::PageControl1Changing() { return ControlerChamps(); }

// Each outcome ends in PageControl1Change, which sets the state of the three buttons again, since
// the click may already have changed it.
void TFicheSaisieDepense::ChoisirPage(int Page) {
  if (Page == PageActive) {
    // The button stays down.
    PageControl1Change(Page);
    return;
  }
  if (!PageControl1Changing()) {
    // Refused: the active page's button down again.
    PageControl1Change(PageActive);
    return;
  }
  PageControl1Change(Page);
}

void TFicheSaisieDepense::LibererPages() {
  LibererPiece(FicheFacture);
  LibererPiece(FicheComptabilite);
  LibererPiece(FicheEcheancier);
}

// At most one page form exists at a time. The old one is freed before the new one is built, and
// AfficherPage relies on the pointers of the absent pages being null.
void TFicheSaisieDepense::PageControl1Change(int Page) {
  LibererPages();
  PageActive = Page;
  BtnFacture->SetDown(Page == PageFacture);
  BtnComptabilite->SetDown(Page == PageComptabilite);
  BtnEcheancier->SetDown(Page == PageEcheancier);
  TabFacture->setVisible(Page == PageFacture);
  TabComptabilite->setVisible(Page == PageComptabilite);
  TabEcheancier->setVisible(Page == PageEcheancier);
  switch (Page) {
    case PageComptabilite:
      FicheComptabilite = new TFicheSaisieDepenseComptabilite(this);
      AncrerPanneau(*FicheComptabilite->PanelPrincipal, *TabComptabilite);
      break;
    case PageEcheancier:
      FicheEcheancier = new TFicheSaisieDepenseEcheancier();
      AncrerPanneau(*FicheEcheancier->PanelPrincipal, *TabEcheancier);
      // This page is not given the editor, only its schedule, which is why AfficherPage has
      // nothing to do for it.
      FicheEcheancier->SetEcheancier(&Echeancier);
      break;
    default:
      FicheFacture = new TFicheSaisieDepenseFacture(this);
      AncrerPanneau(*FicheFacture->PanelPrincipal, *TabFacture);
      break;
  }
  AfficherPage();
}

void TFicheSaisieDepense::AfficherPage() {
  if (FicheFacture) FicheFacture->Afficher();
  if (FicheComptabilite) FicheComptabilite->Afficher();
}

// === the service ====================================================================================

bool SaisirDepense(bool Nouvelle, std::function<void(int32_t, int32_t)> SurModification) {
  // The dialog lives on the stack for the length of the call, so the handler below may hold it by
  // reference: it is needed only while the dialog runs.
  TFicheSaisieDepense F(FenetreActive());
  // The host hears of what was written only: an expense changed, or a new
  // one kept.
  F.SurValidation = [&F, SurModification](QObject*) {
    // The second half covers a new expense accepted with OK when no page reported a change. After
    // "Suivant" and then a cancel, the first half applies: Modifie is 1 and EcritGarde is true.
    if (SurModification && ((F.Modifie && F.EcritGarde()) || (F.Nouvelle && F.ModalResult == mrOK)))
      SurModification(0, 0);
  };
  return Nouvelle ? F.NouvelleDepense() : F.ModifierDepense();
}
