/*
 * Shows one year of stays as a grid of lodgings by days, with an optional meals grid under it,
 * year or week tabs, a toolbar and a bar for observations and comment. Table holds the dates,
 * lines and interface state, Peintre draws the cells, and the form carries user actions to them
 * and copies the results back into its widgets. Date changes pass through SetDateCourante, which
 * rebuilds columns, tabs and sizes when the year changes and then refreshes the interface. After a
 * data change, Reconstruire must come before ActualiserInterface. FSynchroRepasBloquee and
 * FMiseEnPage keep programmed scrolling and layout from being taken for user input or entered
 * twice.
 */
#include "planning/FichePlanningGeneral.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <optional>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/Gabarit.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "model/KOVABase.h"
#include "model/Observation.h"
#include "model/ParametreCFG.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "planning/FicheFermeture.h"
#include "planning/GlyphesPlanning.h"
#include "planning/ImpressionPlanning.h"
#include "planning/SelectionSejour.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMenu.h"
#include "shell/FicheMere.h"
#include "shell/Glyphes.h"
#include "shell/SelectionAn.h"
#include "shell/Vues.h"

namespace {

// Shared by the registration and the lookup at the end of the file: both must use the same tag for
// FichePlanningGeneral() to find this view.
constexpr int32_t TagPlanningGeneral = 20100000;

const QColor GrisCommande(0xD7, 0xD7, 0xD7);

QLabel* Etiquette(QWidget* Parent, const QString& Texte, bool Gras = false, int Points = 9) {
  auto* L = new QLabel(Texte, Parent);
  QFont F(QStringLiteral("Arial"));
  F.setPointSize(Points);
  F.setBold(Gras);
  L->setFont(F);
  return L;
}

// The items of the observations combo, drawn by the form.
class TDelegueObservation : public QStyledItemDelegate {
public:
  // The form is the delegate's parent and so frees it: QComboBox::setItemDelegate does not take
  // ownership.
  explicit TDelegueObservation(TFichePlanningGeneral* Fiche) : QStyledItemDelegate(Fiche), Fiche(Fiche) {}
  // The base class's painting is bypassed, so the highlight of the row under the mouse is not
  // drawn either.
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    Fiche->ComboObservationDrawItem(*P, Option.rect, Index.row());
  }
  // The 46 extra pixels are the left offset at which ComboObservationDrawItem starts the text,
  // after the tick and the icon. The height of 22 leaves room for the 20-pixel icon. Change these
  // numbers together.
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    return QSize(QStyledItemDelegate::sizeHint(Option, Index).width() + 46, 22);
  }

private:
  TFichePlanningGeneral* Fiche;
};

// Holds a flag set for the life of a scope.
class TDrapeau {
public:
  // The earlier value is kept and put back, rather than false, so that an inner scope ending does
  // not lift a flag that an outer scope still holds.
  explicit TDrapeau(bool& Drapeau) : D(Drapeau), Avant(Drapeau) { D = true; }
  ~TDrapeau() { D = Avant; }
  TDrapeau(const TDrapeau&) = delete;
  TDrapeau& operator=(const TDrapeau&) = delete;

private:
  bool& D;
  bool Avant;
};

}  // namespace

// --- tabs --------------------------------------------------------------------------------------

TOngletsPlanning::TOngletsPlanning(QWidget* AOwner) : QTabBar(AOwner) {
  setExpanding(false);
  setUsesScrollButtons(false);
  setElideMode(Qt::ElideRight);
  setDrawBase(false);
  // Without tracking, Qt sends moves only while a button is down, and the form's filter could not
  // set the tip of the tab under the mouse.
  setMouseTracking(true);
}

// Every tab has the same width, whatever its caption. RetaillerInterface sets LargeurOnglet before
// it gives the bar its geometry.
QSize TOngletsPlanning::tabSizeHint(int) const { return QSize(LargeurOnglet, 25); }

void TOngletsPlanning::paintEvent(QPaintEvent*) {
  // The style's shape for each tab, then its caption centred over the whole
  // tab: the style's own margins would leave a week's number no room in a
  // tab of 18 pixels.
  QStylePainter P(this);
  for (int i = 0; i < count(); ++i) {
    QStyleOptionTab O;
    initStyleOption(&O, i);
    const QString Texte = tabText(i);
    O.text.clear();
    P.drawControl(QStyle::CE_TabBarTabShape, O);
    P.setPen(palette().color(QPalette::WindowText));
    // One pixel is left free on each side: a tab of 18 pixels gives its caption 16, and a longer
    // caption is elided to that width.
    const QRect R = O.rect.adjusted(1, 0, -1, 0);
    P.drawText(R, Qt::AlignCenter | Qt::TextSingleLine, fontMetrics().elidedText(Texte, Qt::ElideRight, R.width()));
  }
}

// --- creation -------------------------------------------------------------------------------------

TFichePlanningGeneral::TFichePlanningGeneral(TKOVABase* Base, QWidget* AOwner)
    : QWidget(AOwner), Table(Base), Peintre(Table) {
  // The widgets must exist first: RemplirGenres, at the end, fills ComboGenre and shows or hides
  // PanelGenre. No date is set here; RetaillerInterface and CalerGrille return at once while
  // DateCourante is 0, and the columns and tabs are built by the first SetDateCourante that
  // reports a new year.
  CreerComposants();
  // FormCreate: the half-cell choice of the configuration, the event
  // picture, the kinds in use, the filter of the main window.
  if (TFicheMere* M = TFicheMere::Instance()) {
    if (const TParametreCFG* C = M->GetParametreCFG()) Table.DemiCellule = C->DecalagePlanning ? 1 : 0;
    Table.Lignes->GenreFiltre = M->GenreHebergementPlanning;
  }
  ImageRendezVous = GlyphePlanning(QStringLiteral("BMP_RDV"));
  Peintre.ImageRendezVous = ImageRendezVous;
  Peintre.GlypheArgent = TFicheAffichage::Instance() ? TFicheAffichage::Instance()->GlyphArgent
                                                     : GlypheProgramme(QStringLiteral("BMPARGENT"));
  // The main window is looked up at each call instead of being captured, so without one the
  // painter receives a null pixmap.
  Peintre.ImageObservation = [](int Index) {
    QPixmap Image;
    if (TFicheMere* M = TFicheMere::Instance()) M->LireImageObservation(Index, Image);
    return Image;
  };
  RemplirGenres();
}

TFichePlanningGeneral::~TFichePlanningGeneral() = default;

// Builds the panels before the parts that go into them: CreerBoutons needs PanelCommande,
// CreerBarreBas needs PanelBas. PanelPrincipal, PanelTitre, PanelTop and PanelBas are in no
// layout; resizeEvent places them by hand.
void TFichePlanningGeneral::CreerComposants() {
  FondBlanc(this);
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setFont(QFont(QStringLiteral("Arial"), 9));
  PanelTitre = new QWidget(PanelPrincipal);
  PanelTop = new QWidget(PanelTitre);
  PanelBas = new QWidget(PanelTitre);
  auto* LTop = new QHBoxLayout(PanelTop);
  LTop->setContentsMargins(4, 0, 2, 0);
  LabelTitre = Etiquette(PanelTop, QStringLiteral("Planning des hébergements : "), true, 11);
  QPalette Gris = LabelTitre->palette();
  Gris.setColor(QPalette::WindowText, QColor(128, 128, 128));
  LabelTitre->setPalette(Gris);
  LTop->addWidget(LabelTitre);
  LTop->addStretch(1);
  PanelCommande = new QWidget(PanelTop);
  LTop->addWidget(PanelCommande);
  CreerBoutons();
  CreerBarreBas();
  CreerGrilles();
  CreerNavigation();
  TimerDragSejour = new QTimer(this);
  TimerDragSejour->setInterval(600);
  // Single shot: each start leads to at most one call of TimerDragSejourTimer, 600 ms later, and a
  // start while it runs begins the delay again.
  TimerDragSejour->setSingleShot(true);
  connect(TimerDragSejour, &QTimer::timeout, this, [this] { TimerDragSejourTimer(); });
}

void TFichePlanningGeneral::CreerBoutons() {
  auto* LCommande = new QHBoxLayout(PanelCommande);
  LCommande->setContentsMargins(0, 0, 0, 0);
  LCommande->setSpacing(0);
  PanelBouton = new QWidget(PanelCommande);
  PanelBouton->setMouseTracking(true);
  // The filter turns mouse moves over the panel into PanelBoutonMouseMove, which clears the hint
  // of the status bar.
  PanelBouton->installEventFilter(this);
  LCommande->addWidget(PanelBouton);
  auto* L = new QHBoxLayout(PanelBouton);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  // Makes a button, ties its click to a method of the form and appends it to the layout. The order
  // of the calls below is therefore the order on the screen, captions included.
  auto Bouton = [&](const char* Glyphe, const QString& Conseil, void (TFichePlanningGeneral::*Action)()) {
    auto* B = new TKOVASpeedButton(PanelBouton);
    B->setFixedSize(36, 36);
    B->SetFlat(true);
    B->SetGlyph(GlyphePlanning(QString::fromLatin1(Glyphe)));
    B->setToolTip(Conseil);
    // The handlers are named MouseUp but run on clicked: a release outside the button does
    // nothing, and a click made from the keyboard or by code works too.
    connect(B, &QAbstractButton::clicked, this, [this, Action] { (this->*Action)(); });
    L->addWidget(B);
    return B;
  };
  L->addWidget(Etiquette(PanelBouton, QStringLiteral(" atteindre : ")));
  BtnAtteindreJourCourant = Bouton("JOUR_COURANT", QStringLiteral("Atteindre le jour courant"),
                                   &TFichePlanningGeneral::BtnAtteindreJourCourantMouseUp);
  BtnAtteindreSelection = Bouton("ALLER_SELECTION", QStringLiteral("Atteindre la sélection"),
                                 &TFichePlanningGeneral::BtnAtteindreSelectionMouseUp);
  L->addWidget(Etiquette(PanelBouton, QStringLiteral(" sélection : ")));
  BtnModifier =
      Bouton("MODIFIER", QStringLiteral("Modifier la sélection..."), &TFichePlanningGeneral::BtnModifierMouseUp);
  BtnSupprimer =
      Bouton("SUPPRIMER", QStringLiteral("Supprimer la sélection..."), &TFichePlanningGeneral::BtnSupprimerMouseUp);
  L->addWidget(Etiquette(PanelBouton, QStringLiteral(" ajouter : ")));
  BtnAjouter =
      Bouton("AJOUTER", QStringLiteral("Ajouter une réservation..."), &TFichePlanningGeneral::BtnAjouterMouseUp);
  BtnIndisponibilite = Bouton("INDISPONIBLE", QStringLiteral("Saisir une indisponibilité (sur un hébergement)"),
                              &TFichePlanningGeneral::BtnIndisponibiliteMouseUp);
  BtnIndisponibilite->SetGroupIndex(1);
  BtnIndisponibilite->SetAllowAllUp(true);
  BtnFermeture = Bouton("FERMETURE", QStringLiteral("Saisir une période de fermeture (sur tous les hébergements)"),
                        &TFichePlanningGeneral::BtnFermetureMouseUp);
  L->addWidget(Etiquette(PanelBouton, QStringLiteral(" options : ")));
  BtnZoomPlus = Bouton("ZOOM_PLUS", QStringLiteral("Agrandir le zoom"), &TFichePlanningGeneral::BtnZoomPlusMouseUp);
  BtnZoomMoins = Bouton("ZOOM_MOINS", QStringLiteral("Réduire le zoom"), &TFichePlanningGeneral::BtnZoomMoinsMouseUp);
  BtnDecalage = Bouton("DECALAGE", QStringLiteral("Afficher en cellules pleines ou en 1/2 cellule"),
                       &TFichePlanningGeneral::BtnDecalageMouseUp);

  PanelGenre = new QWidget(PanelCommande);
  LCommande->addWidget(PanelGenre);
  auto* LG = new QHBoxLayout(PanelGenre);
  LG->setContentsMargins(0, 0, 0, 0);
  LG->addWidget(Etiquette(PanelGenre, QStringLiteral(" afficher : ")));
  ComboGenre = new QComboBox(PanelGenre);
  ComboGenre->setMinimumWidth(140);
  QPalette P = ComboGenre->palette();
  P.setColor(QPalette::Base, GrisCommande);
  P.setColor(QPalette::Button, GrisCommande);
  ComboGenre->setPalette(P);
  LG->addWidget(ComboGenre);
  // The activated signal comes from the user's choice and not from setCurrentIndex, so
  // RemplirGenres can set the entry without starting a filter change. It also comes when the same
  // entry is picked again, which ComboGenreSelect tests for.
  connect(ComboGenre, &QComboBox::activated, this, [this](int i) { ComboGenreSelect(i); });
}

void TFichePlanningGeneral::CreerBarreBas() {
  // The children of PanelBas have no layout: its Resize event, caught by the filter, makes
  // PanelBasResize place them.
  PanelBas->installEventFilter(this);
  PanelObservations = new QWidget(PanelBas);
  LabelObservation = Etiquette(PanelObservations, QStringLiteral("Observations : "), true);
  LabelObservation->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  ComboObservation = new QComboBox(PanelObservations);
  ComboObservation->setItemDelegate(new TDelegueObservation(this));
  QPalette P = ComboObservation->palette();
  P.setColor(QPalette::Base, GrisCommande);
  P.setColor(QPalette::Button, GrisCommande);
  ComboObservation->setPalette(P);
  // With activated, picking the entry already shown still reaches ComboObservationClick. A signal
  // of index change would stay silent there, and the same observation could not be switched twice
  // in a row.
  connect(ComboObservation, &QComboBox::activated, this, [this](int i) { ComboObservationClick(i); });
  PanelCommentaire = new QWidget(PanelBas);
  LabelCommentaire = Etiquette(PanelCommentaire, QStringLiteral("Commentaire : "), true);
  LabelCommentaire->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  EditCommentaire = new TEditMasque(PanelCommentaire);
  EditCommentaire->setFrame(false);
  QFont F(QStringLiteral("Arial"), 9);
  F.setBold(true);
  EditCommentaire->setFont(F);
  QPalette PE = EditCommentaire->palette();
  PE.setColor(QPalette::Base, GrisCommande);
  EditCommentaire->setPalette(PE);
  EditCommentaire->installEventFilter(this);
  // QLineEdit emits textEdited for the user's edits but not for setText, so a refresh of the field
  // is not written back to the sale.
  connect(EditCommentaire, &QLineEdit::textEdited, this, [this](const QString& T) { EditCommentaireChange(T); });
  // Hidden until ActualiserInterface finds BarreBasVisible set; the four widgets are shown and
  // hidden together.
  for (QWidget* W : {static_cast<QWidget*>(LabelObservation), static_cast<QWidget*>(ComboObservation),
                     static_cast<QWidget*>(LabelCommentaire), static_cast<QWidget*>(EditCommentaire)})
    W->hide();
}

// Creates both grids without columns: PreparerColonnes adds them once the year, and so the number
// of days, is known.
void TFichePlanningGeneral::CreerGrilles() {
  ListePlanning = new TGrillePlanning(PanelPrincipal);
  ListePlanning->SetColor(Qt::white);
  ListePlanning->GenreSelection = TKOVAListe::Sel_Nulle;
  ListePlanning->SurDessinSurcouche = [this](QPainter& P) { Peintre.DessinerSurcouche(*ListePlanning, P); };
  // The grid's mouse is the gestures' (eventFilter).
  ListePlanning->setMouseTracking(true);
  ListePlanning->installEventFilter(this);
  // The frame and LabelSelection are children of the grid, so their positions count from the
  // grid's corner and not from that of PanelPrincipal.
  GabaritSejour = new TGabarit(ListePlanning);
  GabaritSejour->SetStyle(bsRaised);
  GabaritSejour->SetCouleur(clGreen);
  GabaritSejour->SetEpaisseur(6);
  GabaritSejour->hide();
  LabelSelection = new QLabel(ListePlanning);
  QFont F(QStringLiteral("Arial"), 7);
  F.setBold(true);
  LabelSelection->setFont(F);
  QPalette P = LabelSelection->palette();
  P.setColor(QPalette::WindowText, QColor(128, 128, 128));
  LabelSelection->setPalette(P);
  LabelSelection->hide();

  ListeRepas = new TKOVAListe(PanelPrincipal);
  ListeRepas->SetColor(Qt::white);
  ListeRepas->GenreSelection = TKOVAListe::Sel_Nulle;
  ListeRepas->Options = OG_Modification;
  // When meals are shown, this bar scrolls the days for both grids: PreparerColonnes then leaves
  // the planning grid its vertical bar alone. The change of left column reported below is what
  // moves the planning.
  ListeRepas->SetScrollBarStyle(sbsHorizontal);
  ListeRepas->SurLeftTopGrilleChanged = [this](TKOVAListe* S, int C, int L) {
    ListeRepasSurLeftTopGrilleChanged(S, C, L);
  };
  ListeRepas->SurMouseMove = [this](TKOVAListe* S, Qt::KeyboardModifiers M, int C, int L, int X, int Y) {
    ListeRepasSurMouseMove(S, M, C, L, X, Y);
  };
  ListeRepas->ShowHint = true;
}

void TFichePlanningGeneral::CreerNavigation() {
  TabControlPlanning = new TOngletsPlanning(PanelPrincipal);
  TabControlPlanning->installEventFilter(this);
  // Unlike textEdited or activated, currentChanged also fires when code changes the tab. Code that
  // fills or selects tabs must block the signals, or it would move the current date through
  // TabControlPlanningChange.
  connect(TabControlPlanning, &QTabBar::currentChanged, this, [this](int i) { TabControlPlanningChange(i); });
  PanelNav = new QWidget(PanelPrincipal);
  LabelAn = Etiquette(PanelNav, QString(), true, 9);
  LabelAn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  PanelDate = new QWidget(PanelNav);
  auto Bouton = [&](const char* Glyphe, const QString& Conseil, void (TFichePlanningGeneral::*Action)()) {
    auto* B = new TKOVASpeedButton(PanelDate);
    B->setFixedSize(20, 20);
    B->SetFlat(true);
    B->SetGlyph(GlyphePlanning(QString::fromLatin1(Glyphe)));
    B->setToolTip(Conseil);
    connect(B, &QAbstractButton::clicked, this, [this, Action] { (this->*Action)(); });
    return B;
  };
  BtnPrecedent = Bouton("FLECHEG", QStringLiteral("Année précédente"), &TFichePlanningGeneral::BtnPrecedentMouseUp);
  BtnCourant = Bouton("ANNEE_COURANTE", QStringLiteral("Année courante"), &TFichePlanningGeneral::BtnCourantMouseUp);
  BtnSuivant = Bouton("FLECHED", QStringLiteral("Année suivante"), &TFichePlanningGeneral::BtnSuivantMouseUp);
  BtnSelection =
      Bouton("SELECTION_ANNEE", QStringLiteral("Sélectionnez..."), &TFichePlanningGeneral::BtnSelectionMouseUp);
  // The buttons stand side by side, 20 pixels each: x takes 0, 20, 40 and 60 and ends at 80, the
  // width then given to PanelDate.
  int x = 0;
  for (TKOVASpeedButton* B : {BtnPrecedent, BtnCourant, BtnSuivant, BtnSelection}) {
    B->move(x, 2);
    x += 20;
  }
  PanelDate->resize(x, 25);
}

void TFichePlanningGeneral::RemplirGenres() {
  // The elements hold one entry more than the kinds in use: a single kind gives 2 entries and
  // hides the panel, two kinds give 3 and show it.
  const std::vector<std::string> Elements = Table.ElementsGenre();
  // With fewer than two kinds in use there is nothing to filter.
  PanelGenre->setVisible(Elements.size() > 2);
  const QSignalBlocker Bloc(ComboGenre);
  ComboGenre->clear();
  for (const std::string& e : Elements) ComboGenre->addItem(U8(e));
  ComboGenre->setCurrentIndex(
      Table.IndexGenre(TFicheMere::Instance() ? TFicheMere::Instance()->GenreHebergementPlanning : nullptr));
}

// Tells whether the second grid is in use. A null base counts as no meals, so callers need no test
// of their own.
bool TFichePlanningGeneral::AvecRepas() const { return Table.Base() && Table.Base()->AvecTableHotes; }

// The zoom is kept by the main window, so it outlives this form. Without a main window the view is
// not by week.
bool TFichePlanningGeneral::VueSemaine() const {
  return TFicheMere::Instance() && TFicheMere::Instance()->ZoomReduit == 1;
}

// --- columns, tabs, layout -----------------------------------------------------------------------

void TFichePlanningGeneral::PreparerColonnes() {
  // Changing the columns can move the left column of the meals grid. Without the flag its handler
  // would take that for scrolling by the user and change the date in the middle of the rebuild.
  const TDrapeau Synchro(FSynchroRepasBloquee);
  const int Jours = Table.GetNombreJours();
  TPeintrePlanning* P = &Peintre;
  // The table is detached while the columns are replaced, and attached again once the columns,
  // their drawing handlers and the fixed lines agree.
  ListePlanning->SetTable(nullptr);
  // Column 0 holds the lodgings and columns 1 to Jours the days: a year of 365 days gives 366
  // columns, the last with index 365.
  ListePlanning->SetNombreColonnes(1 + Jours);
  for (int c = 0; c <= Jours; ++c) {
    TColonne* Col = ListePlanning->Colonne(c);
    if (c == 0) {
      Col->LargeurReference = LargeurColonneHebergement;
      Col->SetLargeur(LargeurColonneHebergement);
      Col->DessinEntete = [P](TKOVAListe* S, const QRect& R, int C, int L) {
        P->DessinerEnteteHebergement(S, R, C, L);
      };
      Col->DessinColonneFixe = [P](TKOVAListe* S, const QRect& R, int C, int L) {
        P->DessinerCelluleHebergement(S, R, C, L);
      };
    } else {
      Col->DessinEntete = [P](TKOVAListe* S, const QRect& R, int C, int L) { P->DessinerEnteteJour(S, R, C, L); };
      Col->DessinCellule = [P](TKOVAListe* S, const QRect& R, int C, int L) { P->DessinerCelluleJour(S, R, C, L); };
    }
  }
  ListePlanning->SetNombreColonnesFixes(1);
  // Two header lines come before the lodgings, so lodging n is on grid line n + 2. CalerGrille
  // relies on this offset.
  ListePlanning->SetNombreLignesFixes(2);
  ListePlanning->SetTable(Table.Lignes.get());
  Table.ColonneDebut = 0;
  Table.ColonneFin = Jours;
  if (AvecRepas()) {
    // The horizontal bar is left to the meals grid underneath, so that a single bar moves the
    // days.
    ListePlanning->SetScrollBarStyle(sbsVertical);
    ListeRepas->SetNombreColonnes(1 + Jours);
    for (int c = 0; c <= Jours; ++c) {
      TColonne* Col = ListeRepas->Colonne(c);
      if (c == 0) {
        Col->LargeurReference = LargeurColonneHebergement;
        Col->SetLargeur(LargeurColonneHebergement);
        Col->DessinColonneFixe = [P](TKOVAListe* S, const QRect& R, int C, int L) {
          P->DessinerLibelleRepas(S, R, C, L);
        };
      } else {
        Col->DessinCellule = [P](TKOVAListe* S, const QRect& R, int C, int L) { P->DessinerCelluleRepas(S, R, C, L); };
        Col->Modification = [this](TKOVAListe* S, const QRect& R, int C, int L, int X, int Y, bool& Cont) {
          ListeRepasModification(S, R, C, L, X, Y, Cont);
        };
      }
    }
    ListeRepas->SetNombreColonnesFixes(1);
    ListeRepas->SetNombreLignesFixes(0);
    ListeRepas->SetHauteurLigneDefaut(HauteurLigneRepas);
    // The same 3 appears in the height that RetaillerInterface reserves for this grid; the two
    // must change together.
    ListeRepas->SetNombreLignes(3);
    ListeRepas->show();
  } else {
    // With no meals grid to carry the horizontal bar, the planning grid takes both.
    ListePlanning->SetScrollBarStyle(sbsBoth);
    ListeRepas->hide();
  }
}

void TFichePlanningGeneral::PreparerOnglets() {
  const bool Semaine = VueSemaine();
  {
    // Removing and adding tabs changes the current one. Blocked, these changes do not reach
    // TabControlPlanningChange, which would jump to the date of a passing tab.
    const QSignalBlocker Bloc(TabControlPlanning);
    while (TabControlPlanning->count() > 0) TabControlPlanning->removeTab(TabControlPlanning->count() - 1);
    for (const std::string& T : Table.Onglets(Semaine)) TabControlPlanning->addTab(U8(T));
  }
  SelectionnerOnglet();
}

void TFichePlanningGeneral::SelectionnerOnglet() {
  const QSignalBlocker Bloc(TabControlPlanning);
  // The tab is derived from the current date and the view, so it follows the date and does not set
  // it.
  TabControlPlanning->setCurrentIndex(Table.OngletSelectionne(VueSemaine()));
}

// Recomputes all sizes from the panel, the visible lines and the view. It does nothing before a
// first date is set, nor when called again while its own geometry changes are under way.
void TFichePlanningGeneral::RetaillerInterface() {
  if (FMiseEnPage || Table.DateCourante == 0) return;
  FMiseEnPage = true;
  // The grids' scrolling moves with their new widths: not the user's.
  std::optional<TDrapeau> Synchro(std::in_place, FSynchroRepasBloquee);
  TParametresDisposition P;
  P.Hauteur = PanelPrincipal->height();
  P.Largeur = PanelPrincipal->width();
  P.NombreLignes = Table.Lignes->NombreVisibles;
  P.AvecRepas = AvecRepas();
  P.VueSemaine = VueSemaine();
  P.Cadre = 2 * ListePlanning->LargeurBordure() + 2;
  // Height of the meals grid: its two borders, 2 pixels of margin, three lines and the scroll bar.
  // With a border of 1, that is 4 pixels plus the lines and the bar.
  P.HauteurRepas = 2 * ListeRepas->LargeurBordure() + 2 + 3 * HauteurLigneRepas + EpaisseurBarre;
  P.NombreSemaines = Table.GetNombreSemaines();
  const TDispositionPlanning D = Disposer(P);
  // The painter gets the very values used for the layout, so that drawing and sizes describe the
  // same view.
  Peintre.AvecRepas = P.AvecRepas;
  Peintre.VueSemaine = P.VueSemaine;

  // Defaults first, then the exceptions: the two header lines and the lodging column have fixed
  // sizes, while the other lines and the days share the computed ones.
  ListePlanning->SetHauteurLigneDefaut(D.HauteurLigne);
  ListePlanning->SetHauteurLigne(0, HauteurEntete);
  ListePlanning->SetHauteurLigne(1, HauteurEntete);
  ListePlanning->SetLargeurColonneDefaut(D.LargeurJour);
  ListePlanning->SetLargeurColonne(0, LargeurColonneHebergement);
  ListePlanning->setGeometry(VersQRect(D.Planning));
  ListePlanning->MiseEnPage();
  if (P.AvecRepas) {
    ListeRepas->SetLargeurColonneDefaut(D.LargeurJour);
    ListeRepas->SetLargeurColonne(0, LargeurColonneHebergement);
    ListeRepas->setGeometry(VersQRect(D.Repas));
  }
  // The width must be set before the geometry, since tabSizeHint reads it when the bar lays out
  // its tabs.
  TabControlPlanning->LargeurOnglet = D.LargeurOnglet;
  TabControlPlanning->setGeometry(VersQRect(D.Onglets));
  TabControlPlanning->updateGeometry();
  TabControlPlanning->update();
  PanelNav->setGeometry(VersQRect(D.Navigation));
  // The buttons are held against the right edge and the year fills the rest: a navigation panel of
  // 200 pixels puts the 80 pixels of buttons at 120 and leaves 118 for the label. When there is
  // too little room, both stop at 0.
  PanelDate->move(std::max(0, PanelNav->width() - PanelDate->width()), 0);
  LabelAn->setGeometry(0, 0, std::max(0, PanelDate->x() - 2), 25);
  LabelSelection->setGeometry(VersQRect(D.Selection));
  Synchro.reset();
  FMiseEnPage = false;
  SetDateCourante(Table.DateCourante);
  // SetDateCourante returns early when the date brings no change, so the grid is aligned here as
  // well: the new widths may have moved it.
  CalerGrille();
}

// Brings the column of the current date to the left edge and keeps the current line in view. It
// scrolls only when one of the two is not so already, which avoids needless moves at each refresh.
void TFichePlanningGeneral::CalerGrille() {
  if (Table.DateCourante == 0 || ListePlanning->NombreColonnes() < 2) return;
  const int Colonne = Table.ColonneCalage(ListePlanning->NombreColonnes());
  const TKOVABase* b = Table.Base();
  if (Table.EtatSouris == 0 && (!b || b->TableSejour->NombreSelectionnes() == 0) && ListePlanning->LigneHaut >= 2)
    Table.LigneCourante = ListePlanning->LigneHaut - 2;
  const int Ligne = Table.LigneCourante + 2;
  const bool LigneVisible = Ligne >= ListePlanning->LigneHaut && Ligne <= ListePlanning->LigneBas;
  if (ListePlanning->ColonneGauche != Colonne || !LigneVisible) {
    ListePlanning->DefilerVers(Ligne, Colonne);
    if (AvecRepas()) {
      // The meals grid follows; its own scroll event is the user's only.
      const TDrapeau Synchro(FSynchroRepasBloquee);
      ListeRepas->DefilerVers(0, Colonne);
    }
  }
  SelectionnerOnglet();
}

// --- date and interface ------------------------------------------------------------------------------

void TFichePlanningGeneral::SetDateCourante(TJour Jour) {
  // The table decides how much must be redone. A new year needs the columns before the layout,
  // which sets their widths; within the same year, the refresh below is enough, since it ends by
  // scrolling to the date. With no change, nothing is redrawn.
  switch (Table.SetDateCourante(Jour)) {
    case TChangementDate::Aucun: return;
    case TChangementDate::NouvelleAnnee:
      Peintre.Oublier();
      PreparerColonnes();
      PreparerOnglets();
      RetaillerInterface();
      break;
    case TChangementDate::MemeAnnee: break;
  }
  ActualiserInterface();
}

// Reloads the lines after a change in the data and clears PlanningModifie, which tells others that
// a rebuild is due. Buttons, texts and scrolling are not touched, so callers go on to
// ActualiserInterface.
void TFichePlanningGeneral::Reconstruire() {
  if (Table.DateCourante == 0) return;
  Table.Reconstruire();
  Peintre.Oublier();
  ListePlanning->Actualiser(false);
  if (TFicheMere* M = TFicheMere::Instance()) M->PlanningModifie = 0;
}

void TFichePlanningGeneral::ActualiserInterface() {
  // The whole state is computed by the table in one go; the lines below copy it into the widgets
  // and decide nothing themselves.
  const TEtatInterface E = Table.Interface(VueSemaine());
  BtnIndisponibilite->SetDown(false);
  BtnModifier->setEnabled(E.BtnModifier);
  BtnSupprimer->setEnabled(E.BtnSupprimer);
  BtnAtteindreSelection->setEnabled(E.BtnAtteindreSelection);
  BtnZoomPlus->setEnabled(E.BtnZoomPlus);
  BtnZoomMoins->setEnabled(E.BtnZoomMoins);
  LabelSelection->setText(U8(E.TexteSelection));
  LabelSelection->setVisible(E.LabelSelectionVisible);
  {
    const QSignalBlocker Bloc(ComboObservation);
    ComboObservation->clear();
    // Filled only when the bar is visible. Items are added in sorted order, so an index of the
    // combo is also an index for LigneTriee, as ComboObservationDrawItem needs.
    if (E.BarreBasVisible)
      for (int i = 0; i < Table.Observations->Nombre(); ++i)
        ComboObservation->addItem(VersQString(Table.Observations->Libelle(Table.Observations->LigneTriee(i))));
    // Set after the filling, because adding a first item to an empty combo makes that item
    // current.
    ComboObservation->setCurrentIndex(E.IndexObservation);
  }
  {
    const QSignalBlocker Bloc(EditCommentaire);
    EditCommentaire->setText(U8(E.Commentaire));
  }
  for (QWidget* W : {static_cast<QWidget*>(LabelObservation), static_cast<QWidget*>(ComboObservation),
                     static_cast<QWidget*>(LabelCommentaire), static_cast<QWidget*>(EditCommentaire)})
    W->setVisible(E.BarreBasVisible);
  LabelAn->setText(U8(E.An));
  ListePlanning->update();
  ListeRepas->update();
  CalerGrille();
}

void TFichePlanningGeneral::ApresChangement(bool Modifie) {
  Reconstruire();
  ActualiserInterface();
  if (Modifie) MarquerModifie();
}

void TFichePlanningGeneral::MarquerModifie() {
  if (TKOVABase* b = Table.Base()) b->SetModifie(false);
}

// Returns true when the sale was changed. When it was not, the grid is left as it is, with no
// rebuild.
bool TFichePlanningGeneral::ModifierSelection() {
  if (!ModifierSelectionVente()) return false;
  ApresChangement(true);
  return true;
}

// The main window carries out the deletion; a false answer means there is nothing to redraw.
void TFichePlanningGeneral::SupprimerSelection() {
  TFicheMere* M = TFicheMere::Instance();
  if (!M || !M->SupprimerSelectionSejours()) return;
  Reconstruire();
  ActualiserInterface();
}

// --- handlers -------------------------------------------------------------------------------------

void TFichePlanningGeneral::BtnPrecedentMouseUp() { SetDateCourante(Table.DateAnneePrecedente()); }

void TFichePlanningGeneral::BtnSuivantMouseUp() { SetDateCourante(Table.DateAnneeSuivante()); }

// Goes to today's date, not to the same day in the current year: the result is that of
// BtnAtteindreJourCourantMouseUp.
void TFichePlanningGeneral::BtnCourantMouseUp() { SetDateCourante(Aujourdhui()); }

void TFichePlanningGeneral::BtnAtteindreJourCourantMouseUp() { SetDateCourante(Aujourdhui()); }

void TFichePlanningGeneral::BtnSelectionMouseUp() {
  // Both input and output: it offers the year shown and comes back with the one chosen. A false
  // result leaves the date alone.
  int16_t Annee = static_cast<int16_t>(Table.Annee());
  if (!SelectionnerAnnee(Annee, QCursor::pos())) return;
  SetDateCourante(Table.DateAnnee(Annee));
}

void TFichePlanningGeneral::BtnAtteindreSelectionMouseUp() {
  TFicheMere* M = TFicheMere::Instance();
  const TKOVABase* b = Table.Base();
  if (!M || !b || b->TableSejour->NombreSelectionnes() == 0) return;
  // This call must come first: it makes the main window work out the date of the selection, which
  // is then read from DatePlanning.
  M->CalerPlanningSurSelection();
  SetDateCourante(M->DatePlanning);
}

void TFichePlanningGeneral::BtnModifierMouseUp() { ModifierSelection(); }

void TFichePlanningGeneral::BtnSupprimerMouseUp() { SupprimerSelection(); }

void TFichePlanningGeneral::BtnAjouterMouseUp() {
  if (TFicheMenu* Menu = TFicheMenu::Instance()) Menu->CmdNouvelleReservationClick();
  // The menu command returns no result here, so PlanningModifie tells whether the planning has to
  // be rebuilt; Reconstruire then clears it.
  if (TFicheMere* M = TFicheMere::Instance(); M && M->PlanningModifie) {
    Reconstruire();
    ActualiserInterface();
  }
}

void TFichePlanningGeneral::BtnIndisponibiliteMouseUp() {
  Table.ModeIndisponibilite = Table.ModeIndisponibilite ? 0 : 1;
  BtnIndisponibilite->SetDown(Table.ModeIndisponibilite != 0);
}

void TFichePlanningGeneral::BtnFermetureMouseUp() {
  if (GererFermetures()) ApresChangement(true);
}

void TFichePlanningGeneral::BtnZoomMoinsMouseUp() {
  // The zoom is changed first because VueSemaine reads it: the tabs, their width and the state of
  // the zoom buttons all depend on it, in that order.
  if (TFicheMere* M = TFicheMere::Instance()) M->ZoomReduit = 1;
  PreparerOnglets();
  RetaillerInterface();
  ActualiserInterface();
}

void TFichePlanningGeneral::BtnZoomPlusMouseUp() {
  if (TFicheMere* M = TFicheMere::Instance()) M->ZoomReduit = 0;
  PreparerOnglets();
  RetaillerInterface();
  ActualiserInterface();
}

void TFichePlanningGeneral::BtnDecalageMouseUp() {
  // Switches between whole cells and half cells and stores the choice in the configuration, where
  // the constructor reads it back. Sizes stay the same, so a refresh without a new layout is
  // enough.
  Table.DemiCellule = Table.DemiCellule ? 0 : 1;
  if (TFicheMere* M = TFicheMere::Instance())
    if (TParametreCFG* C = M->GetParametreCFG()) C->SetDecalagePlanning(Table.DemiCellule);
  ActualiserInterface();
}

void TFichePlanningGeneral::ComboGenreSelect(int Index) {
  TGenreHebergement* Genre = Table.GenreElement(Index);
  TFicheMere* M = TFicheMere::Instance();
  // The main window's filter is the reference when there is one; otherwise the one held by the
  // lines is compared.
  const TGenreHebergement* Avant = M ? M->GenreHebergementPlanning : Table.Lignes->GenreFiltre;
  if (Genre == Avant) return;
  // Stored twice: in the main window for the next form that is created, and in the lines for the
  // grid shown now.
  if (M) M->GenreHebergementPlanning = Genre;
  Table.Lignes->GenreFiltre = Genre;
  Table.Lignes->AppliquerFiltreGenre();
  ListePlanning->Actualiser(false);
  // The filter changes the number of visible lines, from which the line height is computed, so the
  // layout must follow it.
  RetaillerInterface();
  ActualiserInterface();
}

void TFichePlanningGeneral::TabControlPlanningChange(int Index) {
  // QTabBar reports -1 when no tab is left.
  if (Index < 0) return;
  SetDateCourante(Table.DateOnglet(Index, VueSemaine()));
  // Needed when the tab leads to the date already current: SetDateCourante then returns early,
  // although the grid may have been scrolled away.
  CalerGrille();
}

void TFichePlanningGeneral::TabControlPlanningMouseMove(const QPoint& Position) {
  const int Onglet = TabControlPlanning->tabAt(Position);
  // Only week tabs have a tip. Elsewhere, and outside the tabs where tabAt gives -1, the empty
  // text removes the previous one.
  TabControlPlanning->setToolTip(VueSemaine() && Onglet >= 0 ? U8(Table.ConseilOnglet(Onglet)) : QString());
}

void TFichePlanningGeneral::ListeRepasSurLeftTopGrilleChanged(TKOVAListe*, int ColonneGauche, int) {
  // Moves made by the form itself are ignored, and so is column 0, which is no day. What remains
  // is the user's scrolling, which becomes a change of date and so moves the planning grid too.
  if (FSynchroRepasBloquee || ColonneGauche < 1) return;
  const TJour Jour = Table.JourColonneRepas(ColonneGauche);
  if (Jour != Table.DateCourante) {
    SetDateCourante(Jour);
    CalerGrille();
  }
  SelectionnerOnglet();
}

void TFichePlanningGeneral::ListeRepasSurMouseMove(TKOVAListe*, Qt::KeyboardModifiers, int Colonne, int, int X, int Y) {
  if (TFicheMere* M = TFicheMere::Instance(); M && M->StatusBar) M->StatusBar->clearMessage();
  std::string Texte;
  if (Colonne >= 1 && Table.Base()) {
    // Built again at each move for the day under the mouse; column 0 or a null base leaves the
    // text empty, and the tip is hidden.
    TTableAffichageRepas Repas(Table.Base());
    Repas.SetJour(Table.JourColonne(Colonne));
    Texte = Repas.Texte();
  }
  if (Texte.empty())
    QToolTip::hideText();
  else
    QToolTip::showText(ListeRepas->mapToGlobal(QPoint(X, Y)), U8(Texte), ListeRepas);
}

void TFichePlanningGeneral::ListeRepasModification(TKOVAListe*, const QRect&, int Colonne, int, int, int,
                                                   bool& Continuer) {
  // Set before the first return, so that the grid gets this answer on every path.
  Continuer = false;
  TKOVABase* b = Table.Base();
  if (!b) return;
  // Earlier selections are dropped so that the edit that follows bears on the meals of this day
  // and not on sales chosen before.
  b->TableVente->ViderSelections();
  Table.Lignes->SelectionnerRepasDuJour(Table.Lignes->PremierJour + Colonne);
  if (ModifierSelectionVente()) {
    Reconstruire();
    MarquerModifie();
  }
  // Also runs when the edit is given up: the selection has changed, and the buttons and the bottom
  // bar depend on it.
  ActualiserInterface();
}

void TFichePlanningGeneral::ComboObservationClick(int Index) {
  if (!Table.BasculerObservation(Index)) return;
  MarquerModifie();
  ActualiserInterface();
}

// Draws one row: tick at 0, icon from 22 to 42, text from 46. An index outside the list, such as
// -1 for no current item, leaves a white row.
void TFichePlanningGeneral::ComboObservationDrawItem(QPainter& P, const QRect& Rect, int Index) {
  P.fillRect(Rect, Qt::white);
  const TAffObservation* l =
      Index >= 0 && Index < Table.Observations->Nombre() ? Table.Observations->LigneTriee(Index) : nullptr;
  if (!l) return;
  if (l->Coche) {
    const QPixmap Coche =
        TFicheAffichage::Instance() ? TFicheAffichage::Instance()->GlyphCocheVerte : GlypheProgramme("COCHE_VERTE");
    P.drawPixmap(Rect.topLeft(), Coche);
  }
  QPixmap Icone;
  // Image indexes start one below the identifiers: observation 3 uses image 2. Without a main
  // window the pixmap stays null and is not drawn.
  if (TFicheMere* M = TFicheMere::Instance()) M->LireImageObservation(l->IdObservation - 1, Icone);
  if (!Icone.isNull()) P.drawPixmap(QRect(Rect.left() + 22, Rect.top(), 20, std::min(20, Rect.height())), Icone);
  P.setPen(Qt::black);
  P.drawText(QRect(Rect.left() + 46, Rect.top(), std::max(0, Rect.width() - 46), Rect.height()),
             Qt::AlignLeft | Qt::AlignVCenter, VersQString(Table.Observations->Libelle(l)));
}

void TFichePlanningGeneral::EditCommentaireChange(const QString& Texte) {
  // Every change, typed or pasted, reaches the sale and marks the base
  // modified (a paste has no key release).
  if (Table.ModifierCommentaire(Texte.toStdString())) {
    MarquerModifie();
    // No refresh after a successful edit: setText would send the cursor to the end of the field
    // while the user is typing.
    return;
  }
  // Refused by the model (over its width, told in its box): the sale's
  // comment shown again.
  const std::string Garde = Table.Interface(VueSemaine()).Commentaire;
  if (Texte != U8(Garde)) {
    const QSignalBlocker Bloc(EditCommentaire);
    EditCommentaire->setText(U8(Garde));
  }
}

void TFichePlanningGeneral::EditCommentaireKeyUp() {
  if (Table.VenteBarre()) MarquerModifie();
}

void TFichePlanningGeneral::PanelBoutonMouseMove() {
  if (TFicheMere* M = TFicheMere::Instance(); M && M->StatusBar) M->StatusBar->clearMessage();
}

// Places the bottom bar by hand: a fixed block of 400 pixels for the observations, the rest for
// the comment, with 100 pixels kept on each side of the field. For a bar of 1000 by 26, the combo
// gets 236 by 22 and the field 400 by 20. The limits at 0 keep a narrow window from giving
// negative sizes.
void TFichePlanningGeneral::PanelBasResize() {
  const int H = PanelBas->height();
  PanelObservations->setGeometry(0, 0, 400, H);
  LabelObservation->setGeometry(0, 0, 162, H);
  ComboObservation->setGeometry(164, 2, 400 - 164, std::max(0, H - 4));
  PanelCommentaire->setGeometry(400, 0, std::max(0, PanelBas->width() - 400), H);
  LabelCommentaire->setGeometry(0, 0, 100, H);
  EditCommentaire->setGeometry(100, 3, std::max(0, PanelCommentaire->width() - 100 - 100), std::max(0, H - 6));
}

void TFichePlanningGeneral::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelPrincipal->setGeometry(rect());
  // The title block is the sum of its two bands, 36 for the toolbar and 26 for the bottom bar.
  // RetaillerInterface comes last because it reads the new size of PanelPrincipal.
  PanelTitre->setGeometry(0, 0, width(), 62);
  PanelTop->setGeometry(0, 0, width(), 36);
  PanelBas->setGeometry(0, 36, width(), 26);
  RetaillerInterface();
}

// Mouse events of the planning grid are consumed here: returning true keeps them from the grid's
// own handling, so the gestures are the form's alone. For the other watched widgets the handler
// runs and the event then goes on to the widget as usual.
bool TFichePlanningGeneral::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == ListePlanning) {
    // The cast is made before the type is known, so M may be used only in the mouse cases below.
    const auto* M = static_cast<QMouseEvent*>(E);
    switch (E->type()) {
      case QEvent::MouseButtonPress:
        ListePlanning->setFocus(Qt::MouseFocusReason);
        ListePlanningSurMouseDown(M->button(), M->modifiers(), M->position().toPoint().x(),
                                  M->position().toPoint().y());
        return true;
      // Qt sends a double click in place of the second press: the handlers see down, up, double
      // click, up.
      case QEvent::MouseButtonDblClick:
        ListePlanningSurDoubleClick(M->position().toPoint().x(), M->position().toPoint().y());
        return true;
      case QEvent::MouseMove:
        ListePlanningSurMouseMove(M->modifiers(), M->position().toPoint().x(), M->position().toPoint().y());
        return true;
      case QEvent::MouseButtonRelease:
        ListePlanningSurMouseUp(M->button(), M->modifiers(), M->position().toPoint().x(), M->position().toPoint().y());
        return true;
      default: break;
    }
  }
  if (Objet == PanelBas && E->type() == QEvent::Resize) PanelBasResize();
  if (Objet == PanelBouton && E->type() == QEvent::MouseMove) PanelBoutonMouseMove();
  if (Objet == EditCommentaire && E->type() == QEvent::KeyRelease) EditCommentaireKeyUp();
  if (Objet == TabControlPlanning && E->type() == QEvent::MouseMove)
    TabControlPlanningMouseMove(static_cast<QMouseEvent*>(E)->position().toPoint());
  return QWidget::eventFilter(Objet, E);
}

// --- the view ---------------------------------------------------------------------------------------

TFichePlanningGeneral* FichePlanningGeneral() { return EcranVue<TFichePlanningGeneral>(TagPlanningGeneral); }

// Describes the view to the table of views as a set of callbacks: creation, release, refresh,
// resizing, edit, deletion and printing. The current date travels between two lives of the form
// through the main window's DatePlanning.
void EnregistrerPlanningGeneral(TTableVues& Table) {
  TEcranVue<TFichePlanningGeneral> E;
  E.Tag = TagPlanningGeneral;
  E.Creer = [](QWidget* Panneau) {
    TFicheMere* M = TFicheMere::Instance();
    return new TFichePlanningGeneral(M ? M->GetBaseCourante() : BaseCourante(), Panneau);
  };
  E.Liberer = [](TFichePlanningGeneral& P) {
    const TAffPlanning& T = P.Table;
    // Kept for the next opening, which starts from this date. A form that never received a date
    // leaves the stored one untouched.
    if (TFicheMere* M = TFicheMere::Instance(); M && T.DateCourante != 0) M->DatePlanning = T.DateCourante;
    // Any gesture under way ends; its hint leaves the status bar with it.
    P.AnnulerGeste();
    if (TFicheMere* M = TFicheMere::Instance(); M && M->StatusBar) M->StatusBar->clearMessage();
  };
  E.Actualiser = [](TFichePlanningGeneral& P) {
    TFicheMere* M = TFicheMere::Instance();
    TJour Jour = M ? M->DatePlanning : 0;
    // No stored date, or no main window: the planning opens on today.
    if (Jour == 0) Jour = Aujourdhui();
    // The same date makes SetDateCourante return without a refresh, so the data is reloaded here
    // directly.
    if (Jour == P.Table.DateCourante) {
      P.Reconstruire();
      P.ActualiserInterface();
      return;
    }
    // The guard becomes null if the form is destroyed during the date change; P must then not be
    // touched again.
    const QPointer<TFichePlanningGeneral> Garde(&P);
    P.SetDateCourante(Jour);
    // A booking made elsewhere shows even when the year stayed the same.
    if (Garde && M && M->PlanningModifie) {
      P.Reconstruire();
      P.ActualiserInterface();
    }
  };
  E.Retailler = &TFichePlanningGeneral::RetaillerInterface;
  E.ModifierSelection = &TFichePlanningGeneral::ModifierSelection;
  E.SupprimerSelection = &TFichePlanningGeneral::SupprimerSelection;
  E.Imprimer = [](TFichePlanningGeneral& P) {
    const TAffPlanning& T = P.Table;
    // The month to print is worked out from the view, the first day and the selected tab, because
    // a tab index has a different meaning by week. The year comes from the current date.
    ImprimerPlanning(MoisImpressionPlanning(P.VueSemaine(), T.GetPremierJour(), P.TabControlPlanning->currentIndex(),
                                            AnneeDe(T.DateCourante)));
  };
  EnregistrerEcran(Table, std::move(E));
}
