/*
 * Builds and drives a two-list page for a sale's correspondence. SetVente binds a sale: it fills
 * Courriers with the letter rows, gives the log list the sale's own follow-up table, then calls
 * Actualiser, which sets the buttons and the reception form from the current selections. The
 * commands act on the selected row, not on a parameter, add or remove entries in
 * Vente->TableSuivi, and report the change through Modifie, which notifies the base and then the
 * host's SurModification. Both lists draw their cells through callbacks into this class, and the
 * event filter handles their resizing and tooltips.
 */
#include "exchange/SelectionSejourSuivi.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "LibKOVA/controls/ChampDate.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/Messages.h"
#include "exchange/SaisieCourrier.h"
#include "model/Courrier.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/SuiviSejour.h"
#include "model/Vente.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/PagesVente.h"

namespace {

// Indexed by the kind of a follow-up entry, in step with ImagesGenreSuivi: the position in this
// array is also the combo index that AjouterSuivi stores as the kind. Reordering one array alone
// would pair labels with the wrong pictures, and reordering both would change the meaning of
// entries already noted.
const char* const GenresSuivi[4] = {"Mail", "Téléphone", "Courrier", "Autre"};
const char* const ImagesGenreSuivi[4] = {"MAILBOX", "PHONE16", "PRINTER", "INT_ACTIF"};

// The help text is one point smaller than the inherited font but at least 7 points. The floor also
// covers a font sized in pixels, for which Qt reports a point size of -1.
QLabel* TexteAideSuivi(const QString& Texte, QWidget* Parent) {
  auto* L = new QLabel(Texte, Parent);
  L->setWordWrap(true);
  L->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  QFont F = L->font();
  F.setPointSize(std::max(7, F.pointSize() - 1));
  L->setFont(F);
  return L;
}

// Whole part for the day, fraction for the time: 16:05 is 965 minutes, so 965 / 1440, about 0.670,
// is added to the day number. DessinerSuivi takes the floor of such a value to get the day back.
TDateHeure DateHeureSuivi(const QDate& D, int Heure, int Minute) {
  return double(EncoderDate(D.year(), D.month(), D.day())) + (Heure * 60 + Minute) / 1440.0;
}

}  // namespace

// Builds the widgets once, with no sale bound; the lists get their sale-dependent contents later
// through SetVente. The file dialog is a replaceable function, so Joindre can run without opening
// a window.
TFicheSelectionSejourSuivi::TFicheSelectionSejourSuivi(QWidget* AOwner) : QWidget(AOwner) {
  QVBoxLayout* V = PanneauPage(this, PanelPrincipal, 4);

  auto* Haut = new QWidget(PanelPrincipal);
  auto* HH = new QHBoxLayout(Haut);
  HH->setContentsMargins(0, 0, 0, 0);
  HH->setSpacing(4);
  V->addWidget(Haut, 1);

  // --- expedition -------------------------------------------------------------
  GBExpedition = Groupe(Haut, QStringLiteral(" Expedition :"), 13);
  HH->addWidget(GBExpedition, 1);
  auto* VE = new QVBoxLayout(GBExpedition);
  VE->setContentsMargins(4, 2, 4, 4);
  VE->setSpacing(2);
  ListeCourrier = new TKOVAListe(GBExpedition);
  ListeCourrier->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeCourrier->SetScrollBarStyle(sbsVertical);
  ListeCourrier->SetHauteurLigneDefaut(20);
  ListeCourrier->SupprimerColonnes();
  ListeCourrier->ShowHint = true;
  // The filter lets this page refit the columns on a resize and show the attachment paths as a
  // tooltip.
  ListeCourrier->installEventFilter(this);
  auto EnteteC = [this](TKOVAListe*, const QRect& R, int C, int L) { DessinerEnteteCourrier(R, C, L); };
  auto CelluleC = [this](TKOVAListe*, const QRect& R, int C, int L) { DessinerCourrier(R, C, L); };
  // Column 0 keeps this fixed width; column 1 only starts at 80 and is stretched by
  // AjusterColonnes to fill what is left.
  ListeCourrier->AjouterColonne(QStringLiteral("Modéles de courrier :"), QString(), LargeurModele, LargeurModele, 0,
                                EnteteC, {}, CelluleC, {}, {}, {});
  ListeCourrier->AjouterColonne(QStringLiteral("Joindre"), QString(), 80, 80, 0, EnteteC, {}, CelluleC, {}, {}, {});
  ListeCourrier->SetNombreLignesFixes(1);
  ListeCourrier->SetTable(&Courriers);
  // A new selection changes which commands are possible, so the whole page is refreshed. This also
  // puts the reception form back to the current time and an empty reason.
  ListeCourrier->SurSelection = [this](TKOVAListe*) { Actualiser(); };
  ListeCourrier->SurMouseUp = [this](TKOVAListe*, Qt::MouseButton B, Qt::KeyboardModifiers, int Col, int Lig, int,
                                     int) {
    // A click in the "Joindre" column acts as the attachment button, but only below the fixed
    // title line and on a line that holds a row. Joindre works on the selected row; Lig serves
    // here only for the test.
    if (B == Qt::LeftButton && Col == 1 && Lig >= ListeCourrier->NombreLignesFixes() &&
        ListeCourrier->ArticleLigne(Lig))
      Joindre();
  };
  VE->addWidget(ListeCourrier, 1);
  PanelBoutons = new QWidget(GBExpedition);
  PanelBoutons->setFixedHeight(26);
  // The buttons sit in no layout: DisposerBoutons places them by hand each time the filter sees
  // this panel resized.
  PanelBoutons->installEventFilter(this);
  SBtnVoir = new QToolButton(PanelBoutons);
  SBtnVoir->setIcon(GlypheProgramme(QStringLiteral("PRINTER")));
  SBtnVoir->setToolTip(QStringLiteral("voir le courrier..."));
  BtnImprimer = new QPushButton(QStringLiteral("Imprimer"), PanelBoutons);
  BtnEnvoyer = new QPushButton(QStringLiteral("Envoyer"), PanelBoutons);
  BtnJoindre = new QToolButton(PanelBoutons);
  BtnJoindre->setIcon(GlypheProgramme(QStringLiteral("BMPPIECEJOINTE")));
  BtnJoindre->setToolTip(QStringLiteral("Inclure une pièce jointe"));
  BtnTelephoner = new QPushButton(QStringLiteral("Téléphoner"), PanelBoutons);
  BtnModifier = new QPushButton(QStringLiteral("Modifier"), PanelBoutons);
  VE->addWidget(PanelBoutons);
  LabelAideExpedition = TexteAideSuivi(
      QStringLiteral("      Sélectionnez un modèle de courrier, créé au préalable dans 'Ressources/Modèles de courrier', et "
                     "chaque rubrique insérée sera remplacée par la valeur correspondante de la réservation. Cliquez sur "
                     "le bouton avec le tombone pour sélectionner une ou plusieurs pièces à joindre à votre courrier."),
      GBExpedition);
  VE->addWidget(LabelAideExpedition);

  // Shared by the view and print buttons. The second argument tells whether the row is a letter
  // model or a letter already written for the sale, which decides how the log entry refers to it.
  const auto Imprimer = [this] {
    if (TAffCourrierHote* L = Courriers.LigneSelectionnee(); L && BaseCourante())
      ImprimerCourrier(L->Courrier(*BaseCourante()), L->Modele != 0);
  };
  connect(SBtnVoir, &QToolButton::clicked, this, Imprimer);
  connect(BtnImprimer, &QPushButton::clicked, this, Imprimer);
  connect(BtnEnvoyer, &QPushButton::clicked, this, &TFicheSelectionSejourSuivi::Envoyer);
  connect(BtnJoindre, &QToolButton::clicked, this, &TFicheSelectionSejourSuivi::Joindre);
  connect(BtnTelephoner, &QPushButton::clicked, this, &TFicheSelectionSejourSuivi::Telephoner);
  connect(BtnModifier, &QPushButton::clicked, this, &TFicheSelectionSejourSuivi::Modifier);

  // --- reception --------------------------------------------------------------
  GBReception = Groupe(Haut, QStringLiteral(" Réception :"), 13);
  HH->addWidget(GBReception, 1);
  auto* VR = new QVBoxLayout(GBReception);
  VR->setContentsMargins(6, 2, 6, 4);
  VR->setSpacing(4);
  auto* L1 = new QHBoxLayout;
  CalendrierSuivi = new TChampDate(GBReception);
  CalendrierSuivi->setCalendarPopup(true);
  CalendrierSuivi->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
  L1->addWidget(CalendrierSuivi);
  L1->addWidget(new QLabel(QStringLiteral("Heure :"), GBReception));
  CBHeureReception = new QComboBox(GBReception);
  // The combo index is the hour itself, which Actualiser and AjouterSuivi both rely on.
  for (int h = 0; h < 24; ++h) CBHeureReception->addItem(QString::asprintf("%02d", h));
  L1->addWidget(CBHeureReception);
  L1->addWidget(new QLabel(QStringLiteral("Mn :"), GBReception));
  CBMinuteReception = new QComboBox(GBReception);
  // Twelve entries in steps of five, so minutes are index * 5 and the index is minutes / 5.
  // Changing the step means changing Actualiser and AjouterSuivi as well.
  for (int m = 0; m < 60; m += 5) CBMinuteReception->addItem(QString::asprintf("%02d", m));
  L1->addWidget(CBMinuteReception);
  L1->addStretch(1);
  VR->addLayout(L1);
  auto* L2 = new QHBoxLayout;
  L2->addWidget(new QLabel(QStringLiteral("Moyen :"), GBReception));
  CBGenreReception = new QComboBox(GBReception);
  L2->addWidget(CBGenreReception);
  L2->addWidget(new QLabel(QStringLiteral("Motif : "), GBReception));
  CBMotifReception = new QComboBox(GBReception);
  // A reason can be typed freely. With NoInsert, pressing Enter does not add it to the list; the
  // choices come from ListerMotifs at each refresh.
  CBMotifReception->setEditable(true);
  CBMotifReception->setInsertPolicy(QComboBox::NoInsert);
  L2->addWidget(CBMotifReception, 1);
  VR->addLayout(L2);
  auto* L3 = new QHBoxLayout;
  L3->addStretch(1);
  BtnAjouterSuivi = new QPushButton(QStringLiteral("Ajouter au suivi"), GBReception);
  L3->addWidget(BtnAjouterSuivi);
  VR->addLayout(L3);
  LabelAideReception = TexteAideSuivi(
      QStringLiteral("      Saisissez la date et le motif pour créer une correspondance envoyée par votre hôte. Validez avec "
                     "le bouton 'Ajouter..' et retrouvez votre saisie dans la liste 'Suivi séjour'."),
      GBReception);
  VR->addWidget(LabelAideReception);
  LabelExemple = TexteAideSuivi(QStringLiteral("Ex : le 12/01/2010 à 16h : demande de réservation par mail."), GBReception);
  VR->addWidget(LabelExemple);
  VR->addStretch(1);
  connect(BtnAjouterSuivi, &QPushButton::clicked, this, &TFicheSelectionSejourSuivi::AjouterSuivi);

  // --- the log ----------------------------------------------------------------
  PanelTitreSuivi = new QLabel(QStringLiteral(" Suivi de la vente :"), PanelPrincipal);
  PanelTitreSuivi->setFont(PoliceSaisie(13, true));
  PanelTitreSuivi->setFixedHeight(22);
  V->addWidget(PanelTitreSuivi);
  ListeSuiviSejour = new TKOVAListe(PanelPrincipal);
  ListeSuiviSejour->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeSuiviSejour->SetScrollBarStyle(sbsVertical);
  ListeSuiviSejour->SetHauteurLigneDefaut(20);
  ListeSuiviSejour->SupprimerColonnes();
  ListeSuiviSejour->OrdreInverse = 1;
  ListeSuiviSejour->ShowHint = true;
  ListeSuiviSejour->installEventFilter(this);
  auto EnteteS = [this](TKOVAListe*, const QRect& R, int C, int L) { DessinerEnteteSuivi(R, C, L); };
  auto CelluleS = [this](TKOVAListe*, const QRect& R, int C, int L) { DessinerSuivi(R, C, L); };
  // Columns 0 to 3 describe what was sent and 4 to 6 what was received. The drawing methods test
  // for column 4 as the border, and AjusterColonnes later replaces the widths of the two reason
  // columns, 2 and 6.
  const int Largeurs[7] = {80, 80, 100, 30, 80, 80, 100};
  for (int c = 0; c < 7; ++c)
    ListeSuiviSejour->AjouterColonne(QString(), QString(), Largeurs[c], Largeurs[c], 0, EnteteS, {}, CelluleS, {}, {}, {});
  // Two title lines: the first carries the EXPEDITION and RECEPTION bands, the second the column
  // titles.
  ListeSuiviSejour->SetNombreLignesFixes(2);
  ListeSuiviSejour->SurSelection = [this](TKOVAListe*) { Actualiser(); };
  V->addWidget(ListeSuiviSejour, 1);
  auto* Barre = new QHBoxLayout;
  Barre->setSpacing(4);
  BtnVoirSuivi = new QPushButton(QStringLiteral("Voir et imprimer courrier expédié..."), PanelPrincipal);
  BtnSupprimerSuivi = new QPushButton(QStringLiteral("Supprimer"), PanelPrincipal);
  Barre->addWidget(BtnVoirSuivi, 1);
  Barre->addWidget(BtnSupprimerSuivi, 1);
  V->addLayout(Barre);
  connect(BtnVoirSuivi, &QPushButton::clicked, this, &TFicheSelectionSejourSuivi::VoirSuivi);
  connect(BtnSupprimerSuivi, &QPushButton::clicked, this, &TFicheSelectionSejourSuivi::SupprimerSuivi);

  // Cancelling the dialog gives an empty list, so Joindre then adds nothing.
  OpenDialogPieceJointe = [this] { return QFileDialog::getOpenFileNames(this); };
  PanelPrincipal->hide();
}

// The tables are detached first because the lists outlive them: Courriers is a member, destroyed
// before the QWidget base deletes its child widgets, and the log table belongs to the sale.
TFicheSelectionSejourSuivi::~TFicheSelectionSejourSuivi() {
  ListeCourrier->SetTable(nullptr);
  ListeSuiviSejour->SetTable(nullptr);
}

// --- the sale -------------------------------------------------------------------------------------

void TFicheSelectionSejourSuivi::SetVente(TVente* AVente) {
  // Binding the same sale again does nothing, not even a refresh; to show changed contents, call
  // RemplirCourriers or Actualiser directly.
  if (AVente == Vente) return;
  // Must be set before the calls below, which read Vente to fill the rows and to find the selected
  // log entry.
  Vente = AVente;
  RemplirCourriers();
  ListeSuiviSejour->SetTable(Vente ? Vente->TableSuivi.get() : nullptr);
  AjusterColonnes();
  Actualiser();
}

// Rebuilds the rows from the base's models and the letters written for this sale, found by its Id.
// Without a base or a sale the table is emptied, so no row of an earlier sale stays selectable.
void TFicheSelectionSejourSuivi::RemplirCourriers() {
  const TKOVABase* B = BaseCourante();
  if (B && Vente)
    Courriers.Remplir(*B->TableCourrierModele, *B->TableCourrierBase, Vente->Id);
  else
    Courriers.Vider();
  ListeCourrier->Actualiser(false);
}

// Brings all state that depends on a selection or on the clock up to date. The reception form is
// reset as part of this, so AjouterSuivi reads its fields before calling it.
void TFicheSelectionSejourSuivi::Actualiser() {
  ListeCourrier->update();
  const bool Ligne = Courriers.LigneSelectionnee() != nullptr;
  for (QWidget* W : std::initializer_list<QWidget*>{SBtnVoir, BtnImprimer, BtnEnvoyer, BtnJoindre, BtnTelephoner,
                                                    BtnModifier})
    W->setEnabled(Ligne);
  int H = 0, M = 0;
  HeureReception(Maintenant(), H, M);
  CBHeureReception->setCurrentIndex(H);
  // Integer division finds the entry at or just below the minute: 47 / 5 is 9, the entry "45".
  CBMinuteReception->setCurrentIndex(M / 5);
  int A = 0, Mo = 0, J = 0;
  DecoderDate(Aujourdhui(), A, Mo, J);
  CalendrierSuivi->setDate(QDate(A, Mo, J));
  const TSuiviSejour* S = SuiviSelectionne();
  // The two log commands exclude each other: only a sent entry can have a letter to show, and only
  // a received one can be deleted. With nothing selected both are off.
  BtnVoirSuivi->setEnabled(S && !S->Recu);
  BtnSupprimerSuivi->setEnabled(S && S->Recu);
  CBGenreReception->clear();
  for (int g = 0; g < 4; ++g)
    CBGenreReception->addItem(QIcon(GlypheProgramme(QString::fromLatin1(ImagesGenreSuivi[g]))), U8(GenresSuivi[g]));
  CBGenreReception->setCurrentIndex(0);
  CBMotifReception->clear();
  if (Vente) {
    TListeCombo Motifs;
    Vente->TableSuivi->ListerMotifs(Motifs);
    for (const auto& m : Motifs.Elements) CBMotifReception->addItem(VersQString(m));
  }
  // Filling an empty combo makes Qt select its first entry; the index and the text are cleared so
  // that no reason is proposed as if the user had chosen it.
  CBMotifReception->setCurrentIndex(-1);
  CBMotifReception->setEditText(QString());
  ListeSuiviSejour->Actualiser(false);
  ListeSuiviSejour->update();
}

// Asks the follow-up table only when there is a sale and Faite() is true; otherwise the result is
// null, the same as when nothing is selected, and callers need just one test.
TSuiviSejour* TFicheSelectionSejourSuivi::SuiviSelectionne() const {
  return Vente && Vente->TableSuivi.Faite() ? Vente->TableSuivi->SuiviSelectionne(0) : nullptr;
}

// Common end of each command that changes something. Sender is the button standing for the
// command, and SurModification may be empty, as it is after the page has been released.
void TFicheSelectionSejourSuivi::Modifie(QObject* Sender) {
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  if (SurModification) SurModification(Sender);
}

// --- commands ----------------------------------------------------------------------------------------

void TFicheSelectionSejourSuivi::ImprimerCourrier(TCourrier* Courrier, bool Modele) {
  if (!Vente || !Courrier) return;
  // The Id is copied for the callback, which therefore does not depend on the Courrier object
  // still being there when it runs.
  const int32_t Id = Courrier->Id;
  const std::string Titre = Courrier->Code + " de " + Vente->NomHote(1);
  // The log entry is written by the callback, not here, so calling this method does not by itself
  // note a printing. VoirSuivi comes through here too, so a letter printed again from the log gets
  // a new entry.
  ImprimerCourrierVente(Vente, *Courrier, Titre, [this, Id, Modele] {
    Vente->TableSuivi->AjouterSuivi(gsCourrierImprime, !Modele, nullptr, Id, Maintenant());
    ListeSuiviSejour->Actualiser(false);
    Modifie(BtnImprimer);
  }, this);
}

void TFicheSelectionSejourSuivi::Envoyer() {
  TAffCourrierHote* L = Courriers.LigneSelectionnee();
  TKOVABase* B = BaseCourante();
  TCourrier* C = L && B ? L->Courrier(*B) : nullptr;
  if (!Vente || !C) return;
  const THote* H = Vente->Hote();
  // The address is trimmed before the test, so one made only of blanks counts as missing. The
  // check comes before the merge, which would otherwise be done for nothing.
  if (!H || Rogner(H->Mail).empty()) {
    AfficherErreur("Envoi de mail impossible. Votre hôte n'a pas d'adresse électronique.");
    return;
  }
  // Starts as "with letterhead"; the merge receives its address and can change it, so it must run
  // before Avec is passed to EnvoyerMail.
  uint8_t Avec = 1;
  const std::string RTF = CourrierFusionneRTF(Vente, *C, &Avec);
  TFluxMemoire Corps(RTF.data(), RTF.size());
  TFicheMere* M = TFicheMere::Instance();
  // A copy, so that the mail and the log entry get the same list whatever happens to the row while
  // EnvoyerMail runs.
  const std::vector<std::string> Pieces = L->PiecesJointes;
  // An entry is logged only when there is a main window and EnvoyerMail returns true. An empty
  // attachment list is logged as null rather than as a pointer to an empty vector.
  if (M && M->EnvoyerMail(H->Mail, L->Objet, Corps, &Pieces, Avec != 0, B->CopieMail != 0, B->AccuseReception != 0)) {
    Vente->TableSuivi->AjouterSuivi(gsMailEnvoye, L->Modele == 0, Pieces.empty() ? nullptr : &Pieces, C->Id,
                                    Maintenant());
    Modifie(BtnEnvoyer);
  }
  Actualiser();
}

void TFicheSelectionSejourSuivi::Joindre() {
  TAffCourrierHote* L = Courriers.LigneSelectionnee();
  if (!L) return;
  // Chosen files are added after those already on the row, with no check for duplicates: picking
  // the same file twice lists it twice.
  for (const QString& F : OpenDialogPieceJointe()) L->PiecesJointes.push_back(DepuisQString(F));
  ListeCourrier->update();
}

void TFicheSelectionSejourSuivi::Telephoner() {
  TAffCourrierHote* L = Courriers.LigneSelectionnee();
  if (!Vente || !L) return;
  // Only notes a call in the log, dated now. IdCourrier is enough here, so the letter itself is
  // not looked up as it is in Envoyer and Modifier.
  Vente->TableSuivi->AjouterSuivi(gsAppel, L->Modele == 0, nullptr, L->IdCourrier, Maintenant());
  Modifie(BtnTelephoner);
  Actualiser();
}

// Turns the selected model or letter into a new letter belonging to the sale, leaving the selected
// one in place. A null result from SaisirCourrier ends the command with nothing changed.
void TFicheSelectionSejourSuivi::Modifier() {
  TAffCourrierHote* L = Courriers.LigneSelectionnee();
  TKOVABase* B = BaseCourante();
  TCourrier* C = L && B ? L->Courrier(*B) : nullptr;
  if (!Vente || !C) return;
  std::unique_ptr<TCourrier> Nouveau = SaisirCourrier(Vente, C);
  if (!Nouveau) return;
  Modifie(BtnModifier);
  // One number serves the title, the code and the file name, which must agree: with two letters
  // already written for the sale, all three use 3.
  const int n = Courriers.NombreCourriersVente + 1;
  Nouveau->Titre = TitreCourrierVente(Vente->NomHote(), L->Titre, n);
  Nouveau->Objet = L->Objet;
  Nouveau->Code = NomCourrierVente(Vente->Id, n);
  // Ownership passes to the base's table and Nouveau is empty from here on; Garde points to the
  // stored letter, or is null if it was not kept, and then no file is written.
  TCourrier* Garde = B->TableCourrierBase->Ajouter(true, std::move(Nouveau));
  if (!Garde) return;
  const std::string Dossier = B->DossierCourriers();
  // The folder has to exist before the letter's file can be saved in it.
  if (!DossierExiste(Dossier)) CreerDossier(Dossier);
  Garde->EnregistrerFichier(AvecSeparateur(Dossier) + NomFichierCourrierVente(Vente->Id, n));
  const int32_t Id = Garde->Id;
  // Rebuilds the rows, so L must not be used after this point.
  RemplirCourriers();
  // Selects the row of the new letter. The search uses the letter's Id, but the selection takes
  // the row's own Id, which is a different number.
  if (TAffCourrierHote* N = Courriers.LigneCourrier(Id, false)) Courriers.Selectionner(N->Id);
  ListeCourrier->Actualiser(true);
  Actualiser();
}

void TFicheSelectionSejourSuivi::AjouterSuivi() {
  if (!Vente) return;
  const TDateHeure D = DateHeureSuivi(CalendrierSuivi->date(), CBHeureReception->currentIndex(),
                                      CBMinuteReception->currentIndex() * 5);
  // A reason over its width is refused in the model's box: the combo keeps
  // what was typed, nothing added.
  const std::string Motif = DepuisQString(CBMotifReception->currentText());
  // The combo index is -1 when nothing is chosen, which would become 255 as a uint8_t; max turns
  // it into 0, the first kind.
  if (!Vente->TableSuivi->AjouterReception(static_cast<uint8_t>(std::max(0, CBGenreReception->currentIndex())), Motif,
                                           D))
    return;
  Modifie(BtnAjouterSuivi);
  Actualiser();
}

void TFicheSelectionSejourSuivi::VoirSuivi() {
  const TSuiviSejour* S = SuiviSelectionne();
  const TKOVABase* B = BaseCourante();
  if (!S || S->Recu || !B) return;
  // The letter is looked up from the log entry and may no longer be found, in which case the user
  // is told instead of being shown an empty print.
  TCourrier* C = CourrierDuSuivi(*S, *B);
  if (!C) {
    AfficherErreur(TexteCourrierAbsent);
    return;
  }
  ImprimerCourrier(C, S->IdCourrierModele > 0);
}

void TFicheSelectionSejourSuivi::SupprimerSuivi() {
  TSuiviSejour* S = SuiviSelectionne();
  // The question comes last, so it is asked only when a received entry is really selected. After
  // SupprimerSuivi, S must not be used.
  if (!S || !S->Recu || !DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  Vente->SupprimerSuivi(S);
  Modifie(BtnSupprimerSuivi);
  Actualiser();
}

// --- layout -----------------------------------------------------------------------------------------------

void TFicheSelectionSejourSuivi::AjusterColonnes() {
  // Leaves room for both borders plus 18 pixels. A list 600 wide with a border of 1 gives 600 - 20
  // - 340 = 240 for the attachment column, which is kept at 30 or more.
  const int Bord = 2 * ListeCourrier->LargeurBordure() + 18;
  ListeCourrier->SetLargeurColonne(1, std::max(30, ListeCourrier->width() - Bord - LargeurModele));
  int Autres = 0;
  for (int c : {0, 1, 3, 4, 5}) Autres += ListeSuiviSejour->LargeurColonne(c);
  // The two reason columns share what the five others leave. With those at their starting widths,
  // 350 in all, a list 900 wide with a border of 1 leaves 530, so 265 each; column 6 takes the
  // extra pixel of an odd remainder.
  const int Reste = std::max(60, ListeSuiviSejour->width() - 2 * ListeSuiviSejour->LargeurBordure() - 18 - Autres);
  ListeSuiviSejour->SetLargeurColonne(2, Reste / 2);
  ListeSuiviSejour->SetLargeurColonne(6, Reste - Reste / 2);
}

void TFicheSelectionSejourSuivi::DisposerBoutons() {
  const int W = PanelBoutons->width(), H = PanelBoutons->height();
  // Two narrow buttons and five gaps of 2 pixels are taken off, and the four text buttons share
  // the rest: 470 - 50 - 10 = 410 gives 102 each, with 2 pixels unused at the right. A very narrow
  // panel gives 0, not a negative width.
  const int Quart = std::max(0, (W - 2 * LargeurBoutonEtroit - 5 * 2) / 4);
  int X = 0;
  const auto Placer = [&](QWidget* B, int L) {
    B->setGeometry(X, 0, L, H);
    X += L + 2;
  };
  Placer(SBtnVoir, LargeurBoutonEtroit);
  Placer(BtnImprimer, Quart);
  Placer(BtnEnvoyer, Quart);
  Placer(BtnJoindre, LargeurBoutonEtroit);
  Placer(BtnTelephoner, Quart);
  Placer(BtnModifier, Quart);
}

bool TFicheSelectionSejourSuivi::eventFilter(QObject* Objet, QEvent* E) {
  // A resize is only observed: it goes on to the widget, which still has to handle it itself.
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelBoutons) DisposerBoutons();
    if (Objet == ListeCourrier || Objet == ListeSuiviSejour) AjusterColonnes();
  }
  if (E->type() == QEvent::ToolTip && (Objet == ListeCourrier || Objet == ListeSuiviSejour)) {
    auto* HE = static_cast<QHelpEvent*>(E);
    auto* Liste = static_cast<TKOVAListe*>(Objet);
    const TCellule C = Liste->CelluleEnPoint(HE->pos());
    QString Texte;
    if (Liste == ListeCourrier && C.Colonne == 1) {
      // The cast relies on this list being bound to Courriers, just as the one below relies on the
      // log list holding TSuiviSejour rows. Above or below the rows there may be no article, hence
      // the test.
      if (auto* L = static_cast<TAffCourrierHote*>(Liste->ArticleLigne(C.Ligne)))
        Texte = VersQString(L->TextePiecesJointes());
    } else if (Liste == ListeSuiviSejour && C.Colonne == 3) {
      // Only sent entries have this tooltip, matching the paper clip that DessinerSuivi draws in
      // column 3. Line ends are reduced to a single newline for display.
      if (auto* S = static_cast<TSuiviSejour*>(Liste->ArticleLigne(C.Ligne)); S && !S->Recu)
        Texte = VersQString(S->Texte).trimmed().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    }
    if (Texte.isEmpty())
      QToolTip::hideText();
    else
      QToolTip::showText(HE->globalPos(), Texte, Liste);
    // The event stops here even when there was no text, so the list's own tooltip handling does
    // not run.
    return true;
  }
  return QWidget::eventFilter(Objet, E);
}

// --- painting -------------------------------------------------------------------------------------------

QPixmap TFicheSelectionSejourSuivi::ImageGenre(uint8_t Genre) const {
  // A kind above 3 is shown with the last picture, which keeps the index inside the array.
  return GlypheProgramme(QString::fromLatin1(ImagesGenreSuivi[std::min<int>(Genre, 3)]));
}

void TFicheSelectionSejourSuivi::DessinerEnteteCourrier(const QRect& Rect, int Colonne, int) {
  QPainter* P = ListeCourrier->Canvas();
  if (!P) return;
  if (Colonne == 0) {
    ListeCourrier->EcrireTexte(QStringLiteral("Modéles de courrier :"), Rect, 0, 1, true);
    return;
  }
  const QPixmap I = GlypheProgramme(QStringLiteral("BMPPIECEJOINTE"));
  ListeCourrier->DessinerImage(I, QRect(Rect.left() + 2, Rect.top() + (Rect.height() - 16) / 2, 16, 16), true);
  ListeCourrier->EcrireTexte(QStringLiteral("Joindre"), Rect.adjusted(20, 0, 0, 0), 0, 1, true);
}

void TFicheSelectionSejourSuivi::DessinerCourrier(const QRect& Rect, int Colonne, int Ligne) {
  QPainter* P = ListeCourrier->Canvas();
  const auto* L = P ? static_cast<const TAffCourrierHote*>(
                          ListeCourrier->ArticleLigne(Ligne + ListeCourrier->NombreLignesFixes()))
                    : nullptr;
  if (!L) return;
  if (Colonne == 0) {
    P->save();
    QFont F = P->font();
    // Models are shown in bold, letters already written for the sale in normal weight; save and
    // restore keep the bold from reaching the next cells.
    F.setBold(L->Modele != 0);
    P->setFont(F);
    ListeCourrier->EcrireTexte(VersQString(L->Libelle()), Rect, 0, 1, true);
    P->restore();
  } else if (!L->PiecesJointes.empty()) {
    ListeCourrier->DessinerImage(GlypheProgramme(QStringLiteral("BMPPIECEJOINTE")),
                                 QRect(Rect.left() + 2, Rect.top() + (Rect.height() - 16) / 2, 16, 16), true);
  }
}

void TFicheSelectionSejourSuivi::DessinerEnteteSuivi(const QRect& Rect, int Colonne, int Ligne) {
  QPainter* P = ListeSuiviSejour->Canvas();
  if (!P) return;
  P->save();
  if (Ligne == 0) {
    const bool Reception = Colonne >= 4;
    // Each band spans several columns but is painted cell by cell. The title is laid out over the
    // whole band R and clipped to the current cell, so the slices together show one centred text.
    const QRect R = Reception ? ListeSuiviSejour->RectangleColonnes(Rect, 4, 6)
                              : ListeSuiviSejour->RectangleColonnes(Rect, 0, 3);
    // Inside a band, each slice starts one pixel further left to cover the gap with the cell
    // before it; columns 0 and 4 begin a band and keep their edge.
    const QRect Part = Rect.adjusted(Colonne != 0 && Colonne != 4 ? -1 : 0, 0, 0, 0);
    P->setClipRect(Part, Qt::IntersectClip);
    if (Reception) {
      P->fillRect(Part, QColor(0, 128, 0));
      P->setPen(Qt::white);
    } else {
      P->fillRect(Part, P->brush());
    }
    ListeSuiviSejour->EcrireTexte(Reception ? QStringLiteral("RECEPTION") : QStringLiteral("EXPEDITION"), R, 2, 1, true);
  } else if (Colonne == 3) {
    ListeSuiviSejour->DessinerImage(GlypheProgramme(QStringLiteral("BMPPIECEJOINTE")),
                                    QRect(Rect.left() + (Rect.width() - 16) / 2, Rect.top() + 2, 16, 16), true);
  } else {
    // Column 3 has no text because the branch above draws a paper clip there; its empty entry
    // keeps the other titles at their column's index.
    static const char* const Titres[7] = {"Date", "Heure", "Motif", "", "Date", "Heure", "Motif"};
    ListeSuiviSejour->EcrireTexte(U8(Titres[std::clamp(Colonne, 0, 6)]), Rect, 2, 1, true);
  }
  P->restore();
}

void TFicheSelectionSejourSuivi::DessinerSuivi(const QRect& Rect, int Colonne, int Ligne) {
  QPainter* P = ListeSuiviSejour->Canvas();
  const auto* S = P ? static_cast<const TSuiviSejour*>(
                          ListeSuiviSejour->ArticleLigne(Ligne + ListeSuiviSejour->NombreLignesFixes()))
                    : nullptr;
  const TKOVABase* B = BaseCourante();
  if (!S || !B) return;
  const bool Reception = S->Recu != 0;
  // An entry fills only its own half of the line: columns 4 to 6 if received, 0 to 3 if sent. The
  // other half stays blank.
  if ((Colonne >= 4) != Reception) return;
  // Maps both halves to the same cases: columns 4, 5 and 6 become 0, 1 and 2. Only a sent entry
  // reaches 3, the attachment column handled by default.
  const int c = Reception ? Colonne - 4 : Colonne;
  switch (c) {
    case 0: ListeSuiviSejour->EcrireTexte(VersQString(DateCourte(TJour(std::floor(S->Date)))), Rect, 2, 1, true); break;
    case 1: ListeSuiviSejour->EcrireTexte(VersQString(HeureCourte(S->Date)), Rect, 2, 1, true); break;
    case 2: {
      bool Absent = false;
      const std::string Motif = MotifSuivi(*S, *B, Absent);
      ListeSuiviSejour->DessinerImage(ImageGenre(S->Genre),
                                      QRect(Rect.left() + 2, Rect.top() + (Rect.height() - 16) / 2, 16, 16), true);
      P->save();
      // When MotifSuivi reports the reason as absent, its text is still drawn, but in grey
      // italics.
      if (Absent) {
        QFont F = P->font();
        F.setItalic(true);
        P->setFont(F);
        P->setPen(Qt::gray);
      }
      ListeSuiviSejour->EcrireTexte(VersQString(Motif), Rect.adjusted(20, 0, 0, 0), 0, 1, true);
      P->restore();
      break;
    }
    default:
      if (!Reception && !S->Texte.empty())
        ListeSuiviSejour->DessinerImage(GlypheProgramme(QStringLiteral("BMPPIECEJOINTE")),
                                        QRect(Rect.left() + (Rect.width() - 16) / 2, Rect.top() + 2, 16, 16), true);
  }
}

// --- the page's entry ----------------------------------------------------------------------------------

void InstallerPageSuivi(TPagesVente& Pages) {
  TPageEditeur<TFicheSelectionSejourSuivi> P;
  // The callback is replaced on each call and before SetVente, which returns early for an
  // unchanged sale; the page thus reports to the current host even then.
  P.SetVente = [](TFicheSelectionSejourSuivi& F, TVente* Vente, const TEvenementsPageVente& Evenements) {
    F.SurModification = Evenements.SurModification;
    F.SetVente(Vente);
  };
  // Drops the callback when the page is released, so that a later change does not call into a host
  // that may be gone; Modifie accepts an empty one.
  P.Liberer = [](TFicheSelectionSejourSuivi& F) { F.SurModification = nullptr; };
  Pages.Pages[PageSuivi] = PageEditeur(std::move(P));
}

void AfficherSelectionSejourSuivi(QWidget* Panneau) { AfficherPage(PageSuivi, Panneau); }

void LibererSelectionSejourSuivi() { LibererPage(PageSuivi); }
