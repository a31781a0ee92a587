/*
 * Edits the options of the open base in a modal window that holds one live page at a time.
 * OuvrirOptions chooses the first page and runs the window; a tab change goes through
 * PageControl1Change to AfficherPage, which frees the old page, then creates, docks and fills the
 * new one. Page numbers are fixed while tab positions shift with the VAT tab, so two functions
 * convert between them. Initialise keeps tab signals from being handled while tabs are set up or
 * moved. Changing tab or closing the window waits for a grid cell edit to end.
 */
#include "shell/FicheOptions.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboHeures.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "shell/FicheMere.h"
#include "shell/ServicesEcrans.h"
#include "shell/Zones.h"

namespace {


constexpr int PageTVA = 4;
constexpr int IndexTVA = 3;
constexpr const char* MessageEntier = " Vous devez saisir un nombre entier.";

}  // namespace

// Without the VAT tab, position 2 is still page 3 but position 3 is page 5; with it, position 3 is
// page 4. No current tab (-1) gives page 0.
int PageOngletOptions(int Index, bool AvecTVA) {
  if (Index < 0) return 0;
  return !AvecTVA && Index >= IndexTVA ? Index + 2 : Index + 1;
}

// The reverse: without VAT, page 5 is at position 3 and page 4 gives -1, as does a number outside
// 1 to 5.
int IndexOngletOptions(int Page, bool AvecTVA) {
  if (Page < 1 || Page > 5) return -1;
  if (AvecTVA || Page < PageTVA) return Page - 1;
  return Page == PageTVA ? -1 : Page - 2;
}

// --- Généralités ---------------------------------------------------------------------------

TFicheOptionsGenerales::TFicheOptionsGenerales(TFicheOptions* Options, QWidget* AOwner)
    : TFicheOnglet(AOwner), FOptions(Options) {
  auto* L = new QVBoxLayout(PanelPrincipal);
  QWidget* P = PanelPrincipal;

  QGroupBox* Gestion = Groupe(P, QStringLiteral(" Activation de la gestion : "));
  auto* LG = new QVBoxLayout(Gestion);
  LG->setSpacing(2);
  const std::pair<QCheckBox**, const char*> Modules[] = {
      {&CBAvecTable, "de la table d'hôtes"},
      {&CBDepense, "des dépenses"},
      {&CBCoffret, "des coffrets cadeaux"},
      {&CBPartenaire, "des partenaires (comités d'entreprise, tours opérateurs,..)"},
      {&CBFrais, "des frais de séjour à votre charge (ex :blanchisserie,..)"},
      {&CBAutrePlanning, "des plannings annexes (ex :massages, sauna, hamam, location de salles, de vélo,...)"},
      {&CBReleveTVA, "des TVA"}};
  for (const auto& [Case, Legende] : Modules) {
    *Case = new QCheckBox(QString::fromUtf8(Legende), Gestion);
    LG->addWidget(*Case);
    QCheckBox* C = *Case;
    // setChecked does not emit clicked, so Remplir can set the boxes without writing to the base.
    connect(C, &QCheckBox::clicked, this, [this, C] { ModuleMouseUp(C); });
  }
  L->addWidget(Gestion);

  QGroupBox* Alertes = Groupe(P, QStringLiteral(" Règle des alertes pour acompte non versé : "));
  auto* LA = new QGridLayout(Alertes);
  LA->addWidget(Libelle(Alertes, QStringLiteral("Déclencher une alerte pour acompte non perçu :")), 0, 0, 1, 2);
  auto Jours = [Alertes] {
    auto* E = new QLineEdit(Alertes);
    // Two optional digits.
    E->setInputMask(QStringLiteral("00; "));
    E->setFixedWidth(36);
    E->setAlignment(Qt::AlignRight);
    return E;
  };
  MEJoursApresReservation = Jours();
  MEAvantArrivee = Jours();
  LA->addWidget(MEJoursApresReservation, 1, 0);
  LA->addWidget(Libelle(Alertes, QStringLiteral("jours aprés la date de réservation, ou")), 1, 1);
  LA->addWidget(MEAvantArrivee, 2, 0);
  LA->addWidget(Libelle(Alertes, QStringLiteral("jours avant la date d'arrivée.")), 2, 1);
  CBAlerte = new QCheckBox(QStringLiteral(" Vérifier les alertes au chargement d'un fichier."), Alertes);
  LA->addWidget(CBAlerte, 3, 0, 1, 2);
  LA->setColumnStretch(1, 1);
  L->addWidget(Alertes);

  QGroupBox* Arrivee = Groupe(P, QStringLiteral(" Heure d'arrivée : "));
  auto* LH = new QHBoxLayout(Arrivee);
  LH->addWidget(Libelle(Arrivee, QStringLiteral("Heure d'arrivée des hôtes par défaut :")));
  CBHeure = new QComboBox(Arrivee);
  RemplirComboHeures(CBHeure, 0, 47, true);
  LH->addWidget(CBHeure);
  LH->addStretch(1);
  L->addWidget(Arrivee);

  QGroupBox* Mails = Groupe(P, QStringLiteral(" Gestion des mails : "));
  auto* LM = new QVBoxLayout(Mails);
  CBRetourMail =
      new QCheckBox(QStringLiteral("Envoie d'une copie de vos mails à votre propre adresse pour archivage."), Mails);
  CBAccuseReception =
      new QCheckBox(QStringLiteral("Demander au destinataire, le renvoi d'un accusé de réception."), Mails);
  LM->addWidget(CBRetourMail);
  LM->addWidget(CBAccuseReception);
  L->addWidget(Mails);
  L->addStretch(1);

  for (QCheckBox* C : {CBAlerte, CBRetourMail, CBAccuseReception})
    connect(C, &QCheckBox::clicked, this, [this, C] { OptionMouseUp(C); });
  // activated and textEdited likewise follow the user's input only: setCurrentIndex and setText in
  // Remplir do not emit them.
  connect(CBHeure, &QComboBox::activated, this, [this](int Index) { CBHeureChange(Index); });
  connect(MEJoursApresReservation, &QLineEdit::textEdited, this, [this](const QString& T) { AlerteChange(false, T); });
  connect(MEAvantArrivee, &QLineEdit::textEdited, this, [this](const QString& T) { AlerteChange(true, T); });

  // The page remembers the two day counts stored.
  if (TKOVABase* B = BaseOuverte(TSourceBase::FicheMereSeule)) {
    FJoursApres = B->JoursApresReservation;
    FJoursAvant = B->JoursAvantArrivee;
  }
}

void TFicheOptionsGenerales::Remplir() {
  TKOVABase* B = BaseOuverte(TSourceBase::FicheMereSeule);
  if (!B) return;
  const std::pair<QCheckBox*, uint8_t> Cases[] = {
      {CBAvecTable, B->AvecTableHotes}, {CBDepense, B->AvecDepenses},
      {CBCoffret, B->AvecCoffrets},     {CBPartenaire, B->AvecPartenaires},
      {CBFrais, B->AvecFrais},          {CBAutrePlanning, B->AvecPlanningsAnnexes},
      {CBReleveTVA, B->ReleveTVA},      {CBAlerte, B->VerifierAlertes},
      {CBRetourMail, B->CopieMail},     {CBAccuseReception, B->AccuseReception}};
  for (const auto& [Case, Valeur] : Cases) Case->setChecked(Valeur != 0);
  // An equal text is left alone because setText would move the cursor to the end while the user is
  // typing.
  const auto Montrer = [](QLineEdit* E, int32_t N) {
    const QString T = QString::number(N);
    if (E->text() != T) E->setText(T);
  };
  Montrer(MEJoursApresReservation, B->JoursApresReservation);
  Montrer(MEAvantArrivee, B->JoursAvantArrivee);
  // The stored hour is an index in the list; a value outside it leaves the combo with no
  // selection.
  CBHeure->setCurrentIndex(B->HeureArrivee >= 0 && B->HeureArrivee < CBHeure->count() ? B->HeureArrivee : -1);
}

void TFicheOptionsGenerales::ModuleMouseUp(QCheckBox* Case) {
  TKOVABase* B = BaseOuverte(TSourceBase::FicheMereSeule);
  if (!B) return;
  const uint8_t V = Case->isChecked() ? 1 : 0;
  if (Case == CBAvecTable) B->AvecTableHotes = V;
  if (Case == CBDepense) B->AvecDepenses = V;
  if (Case == CBCoffret) B->AvecCoffrets = V;
  if (Case == CBPartenaire) B->AvecPartenaires = V;
  if (Case == CBFrais) B->AvecFrais = V;
  if (Case == CBAutrePlanning) B->AvecPlanningsAnnexes = V;
  // The VAT option is refused, the box put back, while a fiscal year is
  // closed.
  if (Case == CBReleveTVA && !B->SetReleveTVA(V)) {
    Remplir();
    return;
  }
  B->SetModifie(false);
  // ActualiserOngletTVA reads ReleveTVA from the base, so it runs after SetReleveTVA has accepted
  // the value.
  if (Case == CBReleveTVA && FOptions) FOptions->ActualiserOngletTVA();
  // The areas' buttons of the modules follow at once, behind the window.
  ActualiserPlanning();
  ActualiserRessource();
}

void TFicheOptionsGenerales::OptionMouseUp(QCheckBox* Case) {
  TKOVABase* B = BaseOuverte(TSourceBase::FicheMereSeule);
  if (!B) return;
  const uint8_t V = Case->isChecked() ? 1 : 0;
  if (Case == CBAlerte) B->VerifierAlertes = V;
  if (Case == CBRetourMail) B->CopieMail = V;
  if (Case == CBAccuseReception) B->AccuseReception = V;
  B->SetModifie(false);
  Remplir();
}

void TFicheOptionsGenerales::CBHeureChange(int Index) {
  TKOVABase* B = BaseOuverte(TSourceBase::FicheMereSeule);
  if (!B || Index < 0) return;
  B->HeureArrivee = Index;
  B->SetModifie(false);
}

// Runs at each change of the text. In a field that last held 5, typing 12 stores 1, then 12, and
// the other field becomes 0; typing 0 there afterwards sets the other to 7.
void TFicheOptionsGenerales::AlerteChange(bool AvantArrivee, const QString& Texte) {
  TKOVABase* B = BaseOuverte(TSourceBase::FicheMereSeule);
  // An emptied field stops here and leaves the stored count as it is, so it can be cleared before
  // a new number is typed.
  const QString Rogne = Texte.trimmed();
  if (!B || Rogne.isEmpty()) return;
  bool Ok = false;
  const int32_t Valeur = Rogne.toInt(&Ok);
  if (!Ok) {
    AfficherErreur(MessageEntier);
    return;
  }
  // The remembered count of the field being typed in; the test below lets a cleared field take its
  // old number again without resetting the other one.
  int32_t& Dernier = AvantArrivee ? FJoursAvant : FJoursApres;
  if (Valeur == Dernier) return;
  // The alert counts either the days after the booking or the days before
  // the arrival: the other rule gets 0, or 7 when this one is off.
  const int32_t Autre = Valeur <= 0 ? 7 : 0;
  (AvantArrivee ? B->JoursAvantArrivee : B->JoursApresReservation) = Valeur;
  (AvantArrivee ? B->JoursApresReservation : B->JoursAvantArrivee) = Autre;
  Dernier = Valeur;
  (AvantArrivee ? FJoursApres : FJoursAvant) = Autre;
  B->SetModifie(false);
  // Shows the count just given to the other field.
  Remplir();
}

// --- the window ----------------------------------------------------------------------------

TFicheOptions::TFicheOptions(QWidget* AOwner) : TFicheReglage(QStringLiteral("Vos options"), AOwner) {
  const TPagesOptions& Pages = PagesOptions();
  for (size_t i = 0; i < Onglets.size(); ++i) Onglets[i] = AjouterOnglet(QString::fromUtf8(Pages.Pages[i].Titre));
  TabGeneralite = Onglets[PageOptionsGeneralites - 1];
  TabComptabilite = Onglets[PageOptionsComptabilite - 1];
  TabCompteBQ = Onglets[PageOptionsCompteBancaire - 1];
  TabTVA = Onglets[PageOptionsTVA - 1];
  TabPlanComptable = Onglets[PageOptionsPlanComptable - 1];
  resize(640, 560);
  InstallerAideContextuelle(this, [] { return 10000; });
  // Adding, removing and selecting tabs can also emit currentChanged; until Initialise is set, the
  // caller chooses the page instead.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this](int Index) {
    if (Initialise) PageControl1Change(Index);
  });
}

// A panel may still be docked in a sheet, so the page is freed here, before the base class
// destroys the sheets. After OuvrirOptions none is left and the call does nothing.
TFicheOptions::~TFicheOptions() { LibererPages(); }

bool TFicheOptions::OngletTVAVisible() const { return PageControl1->indexOf(TabTVA) >= 0; }

void TFicheOptions::ActualiserOngletTVA() {
  const TKOVABase* B = BaseOuverte(TSourceBase::FicheMereSeule);
  const bool Voulu = B && B->ReleveTVA;
  if (Voulu == OngletTVAVisible()) return;
  // The tab leaves the list (the indexes after it shift) or comes back at
  // its place; the page on show stays.
  const bool Ancien = Initialise;
  // Moving the tab shifts the current index, for example from 4 to 3 for Plan comptable when VAT
  // leaves; that signal must not be taken for a change of page.
  Initialise = false;
  QWidget* Courant = PageControl1->currentWidget();
  // removeTab does not delete the sheet, so the same TabTVA can be inserted again.
  if (Voulu)
    PageControl1->insertTab(IndexTVA, TabTVA, QString::fromUtf8(PagesOptions()[PageOptionsTVA].Titre));
  else
    PageControl1->removeTab(PageControl1->indexOf(TabTVA));
  if (Courant && PageControl1->indexOf(Courant) >= 0) PageControl1->setCurrentWidget(Courant);
  Initialise = Ancien;
  // When the VAT tab itself was on show and has gone, the page of the tab now current is
  // displayed, which frees the VAT page.
  if (Initialise && PageControl1->currentWidget() != Courant) PageControl1Change(PageControl1->currentIndex());
}

namespace {

// The tab of a page whose screen is not built says so.
void PageAbsente(QWidget* Onglet) {
  // The object name marks a sheet that already has its label, so coming back to the tab does not
  // add a second one.
  if (Onglet->findChild<QLabel*>(QStringLiteral("EcranAbsent"))) return;
  auto* L = new QLabel(QString::fromUtf8(TexteEcranAbsent), Onglet);
  L->setObjectName(QStringLiteral("EcranAbsent"));
  L->setAlignment(Qt::AlignCenter);
  L->setWordWrap(true);
  if (!Onglet->layout()) new QVBoxLayout(Onglet);
  Onglet->layout()->addWidget(L);
  L->show();
}

}  // namespace

void TFicheOptions::AfficherPage(int NouvellePage) {
  if (NouvellePage == Page) return;
  // The old page goes first, so that its pending entry is stored before the next page is filled.
  LibererPages();
  Page = NouvellePage;
  if (Page < 1 || Page > NombrePagesOptions) return;
  QWidget* Onglet = Onglets[static_cast<size_t>(Page - 1)];
  const TPageOptions& Entree = PagesOptions().Pages[static_cast<size_t>(Page - 1)];
  if (!Entree.Creer) {
    PageAbsente(Onglet);
    return;
  }
  FPage = Entree.Creer(*this);
  if (!FPage) return;
  FPage->Ancrer(Onglet);
  FPage->Remplir();
}

void TFicheOptions::PageControl1Change(int Index) {
  // Another tab clicked during a cell edit of the page on show: the edit
  // ends first, what was typed kept, and the page goes once it has
  // returned; the tab then current is the one shown.
  if (AttendreEditionGrille(this, [this] { PageControl1Change(PageControl1->currentIndex()); })) return;
  const int NouvellePage = PageOngletOptions(Index, OngletTVAVisible());
  AfficherPage(NouvellePage);
  TFicheMere* M = TFicheMere::Instance();
  // The page number is kept, not the tab position, so OuvrirOptions finds the same page after the
  // VAT tab has come or gone.
  if (M && M->GetBaseCourante()) M->PageOptions = static_cast<uint8_t>(NouvellePage);
}

void TFicheOptions::LibererPages() {
  if (!FPage) return;
  TFicheOnglet* P = FPage.data();
  // Cleared before TerminerSaisie, so that a nested call finds no page and the page is deleted
  // once.
  FPage = nullptr;
  P->TerminerSaisie();
  P->Retirer();
  delete P;
}

// QDialog's handling of Esc and of the close box both call this; while FEchapFermer is off, the
// window stays open.
void TFicheOptions::reject() {
  if (FEchapFermer) TFicheReglage::reject();
}

// accept and reject both end in done, so one wait covers them; R is kept for the second call.
void TFicheOptions::done(int R) {
  // "Fermer" during a cell edit of a page: the edit ends first, what was
  // typed kept, and the window closes once it has returned.
  if (AttendreEditionGrille(this, [this, R] { done(R); })) return;
  TFicheReglage::done(R);
}

void TFicheOptions::closeEvent(QCloseEvent* E) {
  // The close box during a cell edit (when Esc does not close): the same.
  if (AttendreEditionGrille(this, [this] { close(); })) {
    // reject may do nothing at that time, so the wait cannot be left to done; ignoring the event
    // keeps the window open until close() is called again.
    E->ignore();
    return;
  }
  TFicheReglage::closeEvent(E);
}

void TFicheOptions::showEvent(QShowEvent* E) {
  TFicheReglage::showEvent(E);
  ActualiserOngletTVA();
}

void OuvrirOptions() {
  TFicheMere* M = TFicheMere::Instance();
  if (!M || !M->GetBaseCourante()) return;
  TFicheOptions F(M);
  const bool AvecTVA = M->GetBaseCourante()->ReleveTVA != 0;
  // The page asked, or the first one when its tab is not shown.
  int Page = M->PageOptions;
  // PageOptions 4 without VAT, or a number outside 1 to 5, gives -1 and opens page 1.
  if (IndexOngletOptions(Page, AvecTVA) < 0) Page = 1;
  // The VAT tab must be in or out before the index is used, as the index is computed for that
  // state.
  F.ActualiserOngletTVA();
  F.PageControl1->setCurrentIndex(IndexOngletOptions(Page, AvecTVA));
  // Called directly: Initialise is still false, and setCurrentIndex on the tab already current
  // would emit nothing anyway.
  F.AfficherPage(Page);
  F.Initialise = true;
  F.exec();
  F.LibererPages();
}
