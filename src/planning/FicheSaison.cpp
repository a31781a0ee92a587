/*
 * Runs the screen where the open base's seasons and their periods are listed, drawn and changed
 * one year at a time. The base holds the selected season and period: a click in a list is copied
 * there, and ChargerPeriodes reads it back to fill the period list. Commands change the base, then
 * refresh in a fixed order: RemplirSaisons, ChargerPeriodes, then Actualiser, which redraws and
 * sets the buttons. Period changes go through Reporter, which starts a TReportPeriodes at the
 * displayed year. The same form serves as a modal dialog or lends its main panel to a page.
 */
#include "planning/FicheSaison.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPainter>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "model/Periode.h"
#include "model/Saison.h"
#include "planning/BandeSaisons.h"
#include "shell/OutilsEcran.h"
#include "shell/FicheAffichage.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"
#include "shell/SaisieSaison.h"
#include "shell/SelectionAn.h"
#include "shell/Vues.h"

namespace {

constexpr int ContexteAideSaisons = 12000;
constexpr int HauteurBande = 40;
constexpr int HauteurBoutons = 26;


}  // namespace

// The order counts: the year is set and the grids and tables are made before CreerColonnes, which
// lays the band out for that year and gives the tables to the lists. Periods aren't read here, so
// the caller follows with ChargerPeriodes and Actualiser, as GererSaisons and AfficherSaison do.
TFicheSaison::TFicheSaison(QWidget* AOwner) : QDialog(AOwner) {
  PreparerDialogue(*this, "Gestion des saisons :", ContexteAideSaisons);
  Annee = static_cast<int16_t>(AnneeDe(Aujourdhui()));
  CreerComposants();
  BtnAjouterSaison->setToolTip(U8("Ajouter une saison."));
  BtnSupprimerSaison->setToolTip(U8("Supprimer la saison sélectionnée."));
  BtnModifierSaison->setToolTip(U8("Modifier la saison sélectionnée."));
  BtnAjouterPeriode->setToolTip(U8("Ajouter une période à la saison sélectionnée."));
  BtnSupprimerPeriode->setToolTip(U8("Supprimer la période sélectionnée."));
  BtnModifierPeriode->setToolTip(U8("Modifier la période sélectionnée."));
  BtnSupprimerPeriode->setEnabled(false);
  TableAffSaison = std::make_unique<TTableAffSaison>(BaseCourante());
  TablePeriodeAnnee = std::make_unique<TTablePeriode>(BaseCourante(), false);
  RemplirSaisons();
  CreerColonnes();
  resize(624, 444);
}

// The table members are destroyed after this body but before QDialog deletes its child widgets, so
// without this early delete the grids would outlive the tables they point to. It also covers the
// docked case, where the panel is no longer a child of the form.
TFicheSaison::~TFicheSaison() {
  // The grids go before the tables they show.
  delete PanelPrincipal;
  PanelPrincipal = nullptr;
}

bool TFicheSaison::EnDialogue() const { return PanelPrincipal && PanelPrincipal->window() == this; }

void TFicheSaison::CreerComposants() {
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(4, 4, 4, 4);
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));
  L->addWidget(PanelPrincipal, 1);
  auto* LP = new QVBoxLayout(PanelPrincipal);
  LP->setContentsMargins(0, 0, 0, 0);
  LP->setSpacing(4);

  // The year, its buttons and the band.
  PanelAnnee = new QWidget(PanelPrincipal);
  auto* LA = new QVBoxLayout(PanelAnnee);
  LA->setContentsMargins(0, 0, 0, 0);
  LA->setSpacing(2);
  auto* LigneAn = new QHBoxLayout;
  LigneAn->addWidget(TitrePanneau(PanelAnnee, "Saisons et périodes de l'année :  "));
  LabelAn = TitrePanneau(PanelAnnee, "");
  LigneAn->addWidget(LabelAn);
  LigneAn->addStretch(1);
  auto Bouton = [](QWidget* Parent, const char* Texte, int Tag) {
    auto* B = new TKOVABitBtn(Parent);
    B->setText(U8(Texte));
    B->Tag = Tag;
    B->setFixedHeight(HauteurBoutons);
    B->setMinimumWidth(B->fontMetrics().horizontalAdvance(B->text()) + 16);
    return B;
  };
  BtnPrecedent = Bouton(PanelAnnee, "Année précédente", 0);
  BtnCourant = Bouton(PanelAnnee, "Année courante", 0);
  BtnSuivant = Bouton(PanelAnnee, "Année suivante", 0);
  BtnSelection = Bouton(PanelAnnee, "Sélectionnez...", 0);
  for (TKOVABitBtn* B : {BtnPrecedent, BtnCourant, BtnSuivant, BtnSelection}) LigneAn->addWidget(B);
  LA->addLayout(LigneAn);
  GraphePeriode = new TKOVAListe(PanelAnnee);
  GraphePeriode->setObjectName(QStringLiteral("GraphePeriode"));
  GraphePeriode->GenreSelection = TKOVAListe::Sel_Nulle;
  GraphePeriode->SetScrollBarStyle(sbsNone);
  GraphePeriode->setFixedHeight(HauteurBande);
  GraphePeriode->setMouseTracking(true);
  GraphePeriode->installEventFilter(this);
  LA->addWidget(GraphePeriode);
  LP->addWidget(PanelAnnee);

  // The two lists side by side.
  auto* LL = new QHBoxLayout;
  LL->setSpacing(4);
  // Builds one titled list with its three buttons and sets the form's members through references.
  // They are null until this has run, so the connections further down must come after both calls.
  auto Liste = [&](QWidget*& Panneau, const char* Texte, TKOVABitBtn*& A, TKOVABitBtn*& S, TKOVABitBtn*& M,
                   TKOVAListe*& Grille) {
    Panneau = new QWidget(PanelPrincipal);
    auto* V = new QVBoxLayout(Panneau);
    V->setContentsMargins(0, 0, 0, 0);
    V->setSpacing(2);
    V->addWidget(TitrePanneau(Panneau, Texte));
    auto* H = new QHBoxLayout;
    H->setSpacing(2);
    A = Bouton(Panneau, "Ajouter", 0);
    S = Bouton(Panneau, "Supprimer", 1);
    M = Bouton(Panneau, "Modifier", 2);
    for (TKOVABitBtn* B : {A, S, M}) H->addWidget(B, 1);
    V->addLayout(H);
    Grille = new TKOVAListe(Panneau);
    Grille->GenreSelection = TKOVAListe::Sel_MonoLigne;
    Grille->Options = OG_Modification;
    Grille->SetScrollBarStyle(sbsVertical);
    V->addWidget(Grille, 1);
  };
  Liste(PanelSaison, " Les saisons :", BtnAjouterSaison, BtnSupprimerSaison, BtnModifierSaison, ListeSaison);
  ListeSaison->setObjectName(QStringLiteral("ListeSaison"));
  LL->addWidget(PanelSaison, 1);
  // The periods' panel, and behind it what to do while no season is chosen.
  auto* Pile = new QWidget(PanelPrincipal);
  auto* LPile = new QVBoxLayout(Pile);
  LPile->setContentsMargins(0, 0, 0, 0);
  Liste(PanelPeriode, " Les périodes :", BtnAjouterPeriode, BtnSupprimerPeriode, BtnModifierPeriode, ListePeriode);
  ListePeriode->setObjectName(QStringLiteral("ListePeriode"));
  LabelSelection = new QLabel(U8("Sélectionnez une saison pour afficher ses périodes."), Pile);
  LabelSelection->setAlignment(Qt::AlignCenter);
  LabelSelection->setWordWrap(true);
  LPile->addWidget(PanelPeriode, 1);
  LPile->addWidget(LabelSelection, 1);
  LL->addWidget(Pile, 1);
  LP->addLayout(LL, 1);

  // The comment.
  auto* Commentaire = new QLabel(PanelPrincipal);
  Commentaire->setWordWrap(true);
  Commentaire->setText(
      U8("<i>      Les saisons et les périodes s'applquent aux tarifs par nuitée. <br>"
         " Une saison peut regrouper plusieurs périodes : <br>"
         "ex : Pâques et Toussaint peuvent appartenir à la \"moyenne saison\" avec des tarifs "
         "identiques. <br>Toute modification se répercute sur toutes les années suivantes.</i>"));
  LP->addWidget(Commentaire);

  auto* LF = new QHBoxLayout;
  LF->addStretch(1);
  BtnFermer = new TKOVABitBtn(this);
  BtnFermer->setText(U8("Fermer"));
  BtnFermer->ModalResult = mrOK;
  BtnFermer->SetCancel(true);
  BtnFermer->setFixedSize(90, HauteurBoutons);
  LF->addWidget(BtnFermer);
  L->addLayout(LF);

  ColorDialog1 = new QColorDialog(this);
  ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);

  // These two buttons stay within 40 years counted from the base's creation: for a base created in
  // 2020, this one stops at 2020 and the next at 2059.
  connect(BtnPrecedent, &QPushButton::clicked, this, [this] {
    const TKOVABase* B = BaseCourante();
    if (B && Annee > B->AnneeCreation()) SetAnnee(static_cast<int16_t>(Annee - 1));
  });
  connect(BtnSuivant, &QPushButton::clicked, this, [this] {
    const TKOVABase* B = BaseCourante();
    if (B && Annee < B->AnneeCreation() + 39) SetAnnee(static_cast<int16_t>(Annee + 1));
  });
  connect(BtnCourant, &QPushButton::clicked, this, [this] { SetAnnee(static_cast<int16_t>(AnneeDe(Aujourdhui()))); });
  // The choice is made on a copy. Written straight to Annee, it would make SetAnnee see an
  // unchanged year and return without reloading.
  connect(BtnSelection, &QPushButton::clicked, this, [this] {
    int16_t A = Annee;
    if (SelectionnerAnnee(A, QCursor::pos())) SetAnnee(A);
  });
  connect(BtnAjouterSaison, &QPushButton::clicked, this, [this] { AjouterSaison(); });
  connect(BtnModifierSaison, &QPushButton::clicked, this, [this] { ModifierSaison(); });
  connect(BtnSupprimerSaison, &QPushButton::clicked, this, [this] { SupprimerSaison(); });
  // The lambda drops the checked state that clicked carries; connected directly, the signal would
  // feed it to the Suite parameter of AjouterPeriode.
  connect(BtnAjouterPeriode, &QPushButton::clicked, this, [this] { AjouterPeriode(); });
  connect(BtnModifierPeriode, &QPushButton::clicked, this, [this] { ModifierPeriode(); });
  connect(BtnSupprimerPeriode, &QPushButton::clicked, this, [this] { SupprimerPeriode(); });
  ListeSaison->SurSelection = [this](TKOVAListe*) { ListeSaisonSurSelection(); };
  ListePeriode->SurSelection = [this](TKOVAListe*) { ListePeriodeSurSelection(); };
}

void TFicheSaison::CreerColonnes() {
  // The band: one fixed row of months, one row of weeks.
  GraphePeriode->SupprimerColonnes();
  GraphePeriode->SetNombreLignesFixes(1);
  GraphePeriode->SetNombreLignes(2);
  GraphePeriode->SetHauteurLigneDefaut(17);
  // With the columns just removed, the count differs from the number of weeks, so this call
  // creates them.
  DisposerBande();

  ListeSaison->SupprimerColonnes();
  // The swatch opens the colour dialog: Shift+Tab from the name passes over
  // it.
  TColonne* Couleur = ListeSaison->AjouterColonne(
      QString(), QString(), 20, 20, 0,
      [](TKOVAListe* S, const QRect& R, int, int) {
        S->DessinerImage(GlypheAffichage(&TFicheAffichage::GlyphPalette, "PALETTE"),
                         CentrerImage(R, GlypheAffichage(&TFicheAffichage::GlyphPalette, "PALETTE").size()), false);
      },
      {}, [this](TKOVAListe*, const QRect& R, int, int L) { DessinerCouleurSaison(R, L); }, {}, {},
      [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        ChoisirCouleur(L);
      });
  MarquerColonneCommande(ListeSaison, Couleur);
  ListeSaison->AjouterColonne(
      U8("Saisons"), QString(), 300, 300, 0, EcrireTitreColonne, {},
      [this](TKOVAListe*, const QRect& R, int, int L) { DessinerNomSaison(R, L); }, {}, {},
      [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        RenommerSaison(L);
      });
  ListeSaison->SetNombreLignesFixes(1);
  ListeSaison->SetTable(TableAffSaison.get());

  ListePeriode->SupprimerColonnes();
  for (const char* T : {"Date de début", "Date de fin"})
    ListePeriode->AjouterColonne(
        U8(T), QString(), 160, 160, 0, EcrireTitreColonne, {},
        [this](TKOVAListe*, const QRect& R, int C, int L) { DessinerDatePeriode(R, C, L); }, {}, {},
        [this](TKOVAListe*, const QRect&, int C, int L, int, int, bool& Continuer) {
          Continuer = false;
          if (C == 0)
            ModifierDebutPeriode(L);
          else
            ModifierFinPeriode(L);
        });
  ListePeriode->SetNombreLignesFixes(1);
  ListePeriode->SetTable(TablePeriodeAnnee.get());
}

// --- the band ---------------------------------------------------------------------------------------------

void TFicheSaison::DisposerBande() {
  // The number of weeks can change with the year, so the columns are rebuilt when it differs.
  // Otherwise, as on a resize, only the widths are set again.
  const int n = SemainesDansAnnee(Annee);
  if (GraphePeriode->NombreColonnes() != n) {
    GraphePeriode->SupprimerColonnes();
    for (int w = 0; w < n; ++w)
      GraphePeriode->AjouterColonne(
          QString(), QString(), 10, 10, 0,
          [this](TKOVAListe*, const QRect& R, int C, int) { DessinerBandeEntete(R, C); }, {},
          [this](TKOVAListe*, const QRect& R, int C, int) { DessinerBandeCellule(R, C); }, {}, {}, {});
    GraphePeriode->SetNombreLignesFixes(1);
    GraphePeriode->SetNombreLignes(2);
  }
  // Whole pixels only: a band of 640 with borders of 1 and 53 columns gives 638 / 53 = 12 each,
  // with 2 pixels left over. A column never goes below 5, even if the band then overflows.
  const int Largeur = std::max(5, (GraphePeriode->width() - 2 * GraphePeriode->LargeurBordure()) / n);
  for (int w = 0; w < n; ++w) GraphePeriode->SetLargeurColonne(w, Largeur);
  GraphePeriode->update();
}

void TFicheSaison::DessinerBandeEntete(const QRect& R, int Colonne) {
  QPainter* P = GraphePeriode->Canvas();
  if (!P) return;
  int Premiere, Derniere;
  ColonnesMoisBande(Annee, Colonne, Premiere, Derniere);
  // The month's name is centred over all its weeks: each cell writes its
  // part of the text clipped to itself.
  const int Largeur = R.width() + 1;
  // Largeur counts the line between columns. For a month on columns 4 to 8 with cells 11 wide,
  // cell 6 starts the rectangle 2 x 12 = 24 pixels to its left and makes it 5 x 12 - 1 = 59 wide.
  const QRect Mois(R.left() - (Colonne - Premiere) * Largeur, R.top(), (Derniere - Premiere + 1) * Largeur - 1,
                   R.height());
  // Inside a month the line between two weeks is painted over.
  const QRect Cellule = Colonne == Derniere ? R : R.adjusted(0, 0, 1, 0);
  P->save();
  P->setClipRect(Cellule);
  P->fillRect(Cellule, VersQColor(clBtnFace));
  P->setPen(Qt::black);
  P->drawText(Mois, Qt::AlignCenter, QString::fromStdString(NomMoisCourt(MoisColonneBande(Annee, Colonne))));
  P->restore();
}

// A week shows two colours at most: the upper left half takes the season of its first day, the
// lower right half that of the day six later. A change on the fourth day gives two different
// halves, while a season lasting only from the second to the sixth day doesn't appear. A day
// without a season takes the button face colour.
void TFicheSaison::DessinerBandeCellule(const QRect& R, int Colonne) {
  QPainter* P = GraphePeriode->Canvas();
  const TKOVABase* B = BaseCourante();
  if (!P || !B) return;
  const TJour d = DebutSemaineBande(Annee, Colonne);
  auto Couleur = [B](TJour J) {
    const TSaison* S = B->TableSaison->SaisonDuJour(J);
    return S ? VersQColor(static_cast<TCouleur>(S->Couleur)) : VersQColor(clBtnFace);
  };
  // Cut by the diagonal from the top right to the bottom left.
  P->save();
  P->setPen(Qt::NoPen);
  P->setBrush(Couleur(d));
  // QRect's right() and bottom() name the last pixel inside, so 1 is added to reach the outer
  // edge.
  P->drawPolygon(QPolygon({R.topLeft(), QPoint(R.right() + 1, R.top()), QPoint(R.left(), R.bottom() + 1)}));
  P->setBrush(Couleur(d + 6));
  P->drawPolygon(QPolygon(
      {QPoint(R.right() + 1, R.top()), QPoint(R.right() + 1, R.bottom() + 1), QPoint(R.left(), R.bottom() + 1)}));
  P->restore();
}

// Tooltip requests on the band are consumed here, as the text depends on the week under the mouse.
// A resize is handled and still passed on; catching it here keeps the band fitted when the panel
// is docked and the form's own resizeEvent doesn't follow it.
bool TFicheSaison::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == GraphePeriode && E->type() == QEvent::ToolTip) {
    auto* H = static_cast<QHelpEvent*>(E);
    const TCellule C = GraphePeriode->CelluleEnPoint(H->pos());
    if (C.Ligne >= GraphePeriode->NombreLignesFixes() && C.Colonne >= 0) {
      QToolTip::showText(H->globalPos(), QString::fromStdString(ConseilSemaineBande(Annee, C.Colonne)), GraphePeriode);
      FColonneConseil = C.Colonne;
    } else {
      QToolTip::hideText();
      FColonneConseil = -1;
    }
    return true;
  }
  if (Objet == GraphePeriode && E->type() == QEvent::Resize) DisposerBande();
  return QDialog::eventFilter(Objet, E);
}

// --- the lists -------------------------------------------------------------------------------------------

void TFicheSaison::DessinerCouleurSaison(const QRect& R, int Ligne) {
  // Ligne counts data rows from 0, while ArticleLigne expects a grid row that includes the fixed
  // heading: data row 0 is grid row 1. The other cell methods and the double-click handlers shift
  // it the same way.
  const auto* A = static_cast<const TAffSaison*>(ListeSaison->ArticleLigne(Ligne + 1));
  QPainter* P = ListeSaison->Canvas();
  if (!A || !P) return;
  const int32_t C = A->GetCouleur();
  // A season without a colour leaves its cell blank, so the marker value is not painted as if it
  // were a colour.
  if (C == TAffSaison::AucuneCouleur) return;
  P->fillRect(R.adjusted(2, 2, -2, -2), VersQColor(static_cast<TCouleur>(C)));
}

void TFicheSaison::DessinerNomSaison(const QRect& R, int Ligne) {
  const auto* A = static_cast<const TAffSaison*>(ListeSaison->ArticleLigne(Ligne + 1));
  QPainter* P = ListeSaison->Canvas();
  if (!A || !P) return;
  P->setPen(A->AvecPeriodes ? QColor(Qt::black) : QColor(Qt::red));
  ListeSaison->EcrireTexte(VersQString(A->Nom), R, 0, 1, true);
}

// The dates shown are those for the displayed year, not the period's raw Debut and Fin. The edits
// below start from the same two functions, so the date opened for editing is the one read here.
void TFicheSaison::DessinerDatePeriode(const QRect& R, int Colonne, int Ligne) {
  const auto* Per = static_cast<const TPeriode*>(ListePeriode->ArticleLigne(Ligne + 1));
  if (!Per) return;
  const TJour J = Colonne == 0 ? DebutDansAnnee(*Per, Annee) : FinDansAnnee(*Per, Annee);
  ListePeriode->EcrireTexte(QString::fromStdString(NomJour(JourDeLaSemaine(J)) + " " + DateCourte(J)), R, 1, 1, true);
}

// The name column takes what the 20-pixel swatch and a visible scroll bar leave: a panel of 300
// with borders of 1 gives 300 - 2 - 20 - 16 = 262. The two date columns share their panel equally,
// and an odd pixel is dropped.
void TFicheSaison::DisposerListes() {
  ListeSaison->SetLargeurColonne(1, std::max(5, PanelSaison->width() - 2 * ListeSaison->LargeurBordure() - 20 -
                                                    (ListeSaison->BarreVerticaleVisible() ? 16 : 0)));
  const int L = std::max(5, (PanelPeriode->width() - 2 * ListePeriode->LargeurBordure()) / 2);
  ListePeriode->SetLargeurColonne(0, L);
  ListePeriode->SetLargeurColonne(1, L);
}

void TFicheSaison::resizeEvent(QResizeEvent* E) {
  QDialog::resizeEvent(E);
  DisposerListes();
  DisposerBande();
}

// --- state -------------------------------------------------------------------------------------------------

void TFicheSaison::RemplirSaisons() {
  if (TableAffSaison) TableAffSaison->Remplir();
}

TSaison* TFicheSaison::SaisonSelectionnee() const {
  const TKOVABase* B = BaseCourante();
  return B ? B->TableSaison->SaisonSelectionnee(0) : nullptr;
}

// The base may still hold a period selected under another season or year. Checking it against the
// listed one keeps the commands from acting on a period the user can't see.
TPeriode* TFicheSaison::PeriodeSelectionnee() const {
  const TKOVABase* B = BaseCourante();
  if (!B) return nullptr;
  TPeriode* P = B->TablePeriode->PeriodeSelectionnee(0);
  // Only a period the list shows counts.
  return P && TablePeriodeAnnee->ArticleParId(P->Id) == P ? P : nullptr;
}

// Rows and selection are cleared first, so that leaving early for lack of a season gives an empty
// list and not the previous season's periods. The season must be selected both in the base and in
// the season list, which is why RemplirSaisons runs before this when both are needed. The base's
// selected periods are then selected again where the new list contains them.
void TFicheSaison::ChargerPeriodes() {
  TKOVABase* B = BaseCourante();
  TablePeriodeAnnee->Vider();
  TablePeriodeAnnee->ViderSelection();
  const TSaison* S = SaisonSelectionnee();
  if (!B || !S || !TableAffSaison->LigneSelectionnee(0)) return;
  B->TablePeriode->ListerPeriodesSaisonAnnee(Annee, S->Id, *TablePeriodeAnnee);
  for (int i = 0; i < B->TablePeriode->NombreSelectionnes(); ++i)
    if (TablePeriodeAnnee->IdExiste(B->TablePeriode->IdSelectionne(i)))
      TablePeriodeAnnee->Selectionner(B->TablePeriode->IdSelectionne(i));
}

// Refreshes the view from tables already filled and refills none itself, so ChargerPeriodes comes
// first when data has changed. The lists are laid out after their refresh, since the scroll bar
// that narrows the name column depends on the rows.
void TFicheSaison::Actualiser() {
  LabelAn->setText(QString::number(Annee));
  DisposerBande();
  ListeSaison->Actualiser(false);
  ListePeriode->Actualiser(false);
  DisposerListes();
  const bool Saison = TableAffSaison->NombreSelectionnes() > 0;
  PanelPeriode->setVisible(Saison);
  LabelSelection->setVisible(!Saison);
  const int Saisons = TableAffSaison->Nombre();
  const int AvecPeriode = TableAffSaison->NombreSaisonsUtilisees();
  const int Periodes = TablePeriodeAnnee->Nombre();
  const bool Periode = TablePeriodeAnnee->NombreSelectionnes() > 0;
  BtnModifierSaison->setEnabled(Saison);
  BtnSupprimerSaison->setEnabled(Saisons >= 2 && Saison);
  BtnAjouterPeriode->setEnabled(Saisons >= 2 && Saison);
  // Deleting a period asks for two seasons in use, while changing one only needs two seasons to
  // exist. With two seasons of which one has periods, a selected period can be modified but not
  // deleted from these buttons.
  BtnSupprimerPeriode->setEnabled(AvecPeriode >= 2 && Periodes >= 1 && Periode);
  BtnModifierPeriode->setEnabled(Saisons >= 2 && Periodes >= 1 && Periode);
}

// Called once a change is in the base and the tables are filled again. The host is told last, when
// the screen is already up to date.
void TFicheSaison::SignalerModification() {
  Modifie = 1;
  Actualiser();
  if (SurModification) SurModification(this);
}

// Seasons are refilled before periods because ChargerPeriodes looks at the season list's
// selection. Asking for the year already shown does nothing, so this can't serve to force a
// reload.
void TFicheSaison::SetAnnee(int16_t Valeur) {
  if (Valeur == Annee) return;
  Annee = Valeur;
  RemplirSaisons();
  ChargerPeriodes();
  Actualiser();
}

// The choice is copied to the base before ChargerPeriodes, which takes the season from there; the
// other order would list the previous season's periods. With no row selected, the base keeps its
// selection.
void TFicheSaison::ListeSaisonSurSelection() {
  TKOVABase* B = BaseCourante();
  const TAffSaison* A = TableAffSaison->LigneSelectionnee(0);
  if (!B || !A) return;
  B->TableSaison->SelectionnerSeul(A->IdSaison);
  ChargerPeriodes();
  Actualiser();
}

void TFicheSaison::ListePeriodeSurSelection() {
  TKOVABase* B = BaseCourante();
  const auto* P = static_cast<const TPeriode*>(TablePeriodeAnnee->ArticleSelectionne(0));
  if (!B || !P) return;
  B->TablePeriode->SelectionnerSeul(P->Id);
  Actualiser();
}

// --- seasons -------------------------------------------------------------------------------------------------

void TFicheSaison::SaisirSaison(bool Modification) {
  int R;
  bool Ecrit = false;
  {
    // The block destroys the season dialog before the lists are refilled and AjouterPeriode opens
    // the next box.
    TFicheSaisieSaison F(this);
    R = Modification ? F.Modifier() : F.Ajouter();
    Ecrit = F.Ecrit != 0;
  }
  // Seasons kept by "Suivant" stay even when the last one is cancelled.
  RemplirSaisons();
  ChargerPeriodes();
  Actualiser();
  // A season validated as it opened changes nothing; the new period asked
  // next is a change of its own when it is taken.
  if (Ecrit) Modifie = 1;
  if (R != mrOK) return;
  // After a modification, accepting the proposed whole year unchanged writes nothing; after an
  // addition, it gives the new season the entire year.
  AjouterPeriode(Modification);
}

void TFicheSaison::AjouterSaison() { SaisirSaison(false); }

void TFicheSaison::ModifierSaison() { SaisirSaison(true); }

// Refused while the season still has periods. S must not be used once the table's SupprimerSaison
// has taken it, and the tables are refilled before the screen is refreshed.
void TFicheSaison::SupprimerSaison() {
  TKOVABase* B = BaseCourante();
  TSaison* S = SaisonSelectionnee();
  if (!B || !S) return;
  if (S->AvecPeriode()) {
    AfficherErreur("Suppression impossible. \r\nCet article est utilisé.");
    return;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  B->TableSaison->SupprimerSaison(S);
  B->SetModifie(true);
  RemplirSaisons();
  ChargerPeriodes();
  SignalerModification();
}

// The colour is written through the row to its season, so a row without one is ignored. Cancelling
// leaves before any write. A comes from the table that RemplirSaisons fills again, so it isn't to
// be used after that call.
void TFicheSaison::ChoisirCouleur(int Ligne) {
  auto* A = static_cast<TAffSaison*>(ListeSaison->ArticleLigne(Ligne + 1));
  if (!A || !A->Saison()) return;
  ColorDialog1->setCurrentColor(VersQColor(static_cast<TCouleur>(A->GetCouleur())));
  if (ColorDialog1->exec() != QDialog::Accepted) return;
  A->SetCouleur(static_cast<int32_t>(DepuisQColor(ColorDialog1->currentColor())));
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  RemplirSaisons();
  ChargerPeriodes();
  SignalerModification();
}

// The cell is edited in place and the result comes through two callbacks: the first stores the
// accepted text, the second runs when the edit ends. The season is remembered by Id, as the row
// may have been refilled by then. If nothing was stored, the name stays.
void TFicheSaison::RenommerSaison(int Ligne) {
  const auto* A = static_cast<const TAffSaison*>(ListeSaison->ArticleLigne(Ligne + 1));
  if (!A) return;
  const int32_t IdSaison = A->IdSaison;
  QString Texte = VersQString(A->Nom);
  const QRect R = ListeSaison->RectangleCellule({ListeSaison->NombreColonnesFixes() + 1, Ligne + 1});
  // Esc belongs to the editor while it is open.
  const bool Dialogue = EnDialogue();
  if (Dialogue)
    BtnFermer->SetCancel(false);
  else if (SurDebutEdition)
    SurDebutEdition(this);
  // The edit's end is told before the name is checked, as the boxes that
  // refuse it come after it.
  auto Saisi = std::make_shared<std::optional<QString>>();
  // Both callbacks share Saisi, which must outlive this call. Dialogue is captured too, so that
  // the end of the edit undoes exactly what its start did.
  ListeSaison->SaisirTexte(
      R, Texte, true, QString(), [Saisi](const QString& T) { *Saisi = T; },
      [this, Dialogue, IdSaison, Saisi] {
        if (Dialogue)
          BtnFermer->SetCancel(true);
        else if (SurFinEdition)
          SurFinEdition(this);
        // The text is trimmed before NommerSaison tests for an empty one: a name made only of
        // spaces is dropped without a message.
        if (*Saisi) NommerSaison(IdSaison, (*Saisi)->trimmed());
      });
}

void TFicheSaison::NommerSaison(int32_t IdSaison, const QString& Nom) {
  if (Nom.isEmpty()) return;
  TKOVABase* B = BaseCourante();
  TSaison* S = B ? B->TableSaison->SaisonParId(IdSaison) : nullptr;
  if (!S) {
    AfficherErreur("Erreur mémoire.\r\nContactez Tesmora pour plus de détails.");
    return;
  }
  if (const TEcritureTexte R = TableAffSaison->Renommer(S, DepuisQString(Nom)); !R) {
    // When RefusDit is set the refusal has already been told, so no second box is shown.
    if (!R.RefusDit) RefuserNomPris(TRefusNom::Modification);
    return;
  }
  B->SetModifie(false);
  RemplirSaisons();
  ChargerPeriodes();
  SignalerModification();
}

// --- periods -------------------------------------------------------------------------------------------------

template <class F>
void TFicheSaison::Reporter(F&& Changement) {
  // Common path for adding, changing and deleting periods: ChangerPeriodes runs Changement on the
  // report and tells whether the result was kept. The report is local, so Changement must not
  // store the reference it receives. Period pointers obtained before this call are not to be used
  // after it.
  TKOVABase* B = BaseCourante();
  const TSaison* S = SaisonSelectionnee();
  if (!B || !S) return;
  TReportPeriodes Report(*B->TablePeriode, *S, Annee, DerniereAnneeReport(*B));
  // The nights of a validated invoice keep the seasons they were priced in.
  // Refused in the model's box, the periods as they were and nothing marked;
  // shown again either way (a period taken back is a record of its own).
  const bool Pris = ChangerPeriodes(*B, [&] { Changement(Report); });
  if (Pris) B->SetModifie(false);
  RemplirSaisons();
  ChargerPeriodes();
  if (Pris)
    SignalerModification();
  else
    Actualiser();
}

// The box opens on the whole displayed year. The opening dates are kept apart because
// SaisirPeriode writes its answer into Du and Au. Without Suite, unchanged dates are a real
// request and are written.
void TFicheSaison::AjouterPeriode(bool Suite) {
  if (!SaisonSelectionnee()) return;
  TJour Du = PremierJourAnnee(Annee), Au = DernierJourAnnee(Annee);
  const TJour Ouvert = Du, OuvertAu = Au;
  if (!SaisirPeriode("Nouvelle période :", Du, Au, Annee)) return;
  // The period asked after a season's change, validated as it opened (the
  // whole year): nothing asked of it, nothing written.
  if (Suite && Du == Ouvert && Au == OuvertAu) return;
  Reporter([&](TReportPeriodes& R) { R.Ajouter(Du, Au); });
}

// The report receives the period's old dates and not the period itself, so they are kept before
// the box changes Du and Au.
void TFicheSaison::ModifierPeriode() {
  const TPeriode* P = PeriodeSelectionnee();
  if (!P) return;
  const TJour AncienDu = DebutDansAnnee(*P, Annee), AncienAu = FinDansAnnee(*P, Annee);
  TJour Du = AncienDu, Au = AncienAu;
  if (!SaisirPeriode("Modifier une période :", Du, Au, Annee) || (Du == AncienDu && Au == AncienAu)) return;
  Reporter([&](TReportPeriodes& R) { R.Modifier(AncienDu, AncienAu, Du, Au); });
}

// A double-click isn't stopped by a disabled button, so the count of used seasons is tested here.
// The latest start is the day before the period's end: one ending on 31 August can start on the
// 30th at the latest.
void TFicheSaison::ModifierDebutPeriode(int Ligne) {
  const auto* P = static_cast<const TPeriode*>(ListePeriode->ArticleLigne(Ligne + 1));
  if (!P || TableAffSaison->NombreSaisonsUtilisees() < 2) return;
  const TJour Ancien = DebutDansAnnee(*P, Annee);
  TJour Jour = Ancien;
  if (!SaisirDate("Modifier le début de la période", Jour, PremierJourAnnee(Annee), P->Fin() - 1) || Jour == Ancien)
    return;
  Reporter([&](TReportPeriodes& R) { R.ModifierDebut(Ancien, Jour); });
}

// Mirror of ModifierDebutPeriode: the end goes from the day after the start to the last day of the
// displayed year, so a period starting on 1 July ends on 2 July at the earliest.
void TFicheSaison::ModifierFinPeriode(int Ligne) {
  const auto* P = static_cast<const TPeriode*>(ListePeriode->ArticleLigne(Ligne + 1));
  if (!P || TableAffSaison->NombreSaisonsUtilisees() < 2) return;
  const TJour Ancienne = FinDansAnnee(*P, Annee);
  TJour Jour = Ancienne;
  if (!SaisirDate("Modifier la fin de la période", Jour, P->Debut() + 1, DernierJourAnnee(Annee)) || Jour == Ancienne)
    return;
  Reporter([&](TReportPeriodes& R) { R.ModifierFin(Ancienne, Jour); });
}

void TFicheSaison::SupprimerPeriode() {
  TKOVABase* B = BaseCourante();
  TPeriode* P = PeriodeSelectionnee();
  if (!B || !P) return;
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  // The count covers the whole base and not just the displayed list, so the base keeps its last
  // period.
  if (B->TablePeriode->Nombre() < 2) {
    AfficherErreur("Suppression impossible. ");
    return;
  }
  const TJour Du = DebutDansAnnee(*P, Annee), Au = FinDansAnnee(*P, Annee);
  Reporter([&](TReportPeriodes& R) { R.Supprimer(P, Du, Au); });
}

// --- entry points ------------------------------------------------------------------------------------------------

bool GererSaisons() {
  // The constructor fills the seasons but not the periods, so both calls come before the window is
  // shown. Changes are made in the base as they are accepted: closing doesn't undo them, and the
  // result only reports them.
  TFicheSaison F(QApplication::activeWindow());
  F.ChargerPeriodes();
  F.Actualiser();
  F.exec();
  return F.Modifie != 0;
}

namespace {

// The form whose main panel is docked into the page: a hidden dialog of the
// page, which it goes with.
TFicheSaison* SaisonDockee(QWidget* Panneau) {
  // Limited to direct children, so a form docked in a nested page isn't mistaken for this page's
  // own.
  return Panneau ? Panneau->findChild<TFicheSaison*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

// A second call on the same page reuses the form, with its year and callbacks, and reads the
// periods again. The form belongs to the page, so the pointer holds until LibererSaison or the end
// of the page.
TFicheSaison* AfficherSaison(QWidget* Panneau) {
  if (!Panneau) return nullptr;
  TFicheSaison* F = SaisonDockee(Panneau);
  if (!F) F = new TFicheSaison(Panneau);
  DockerEcran(F->PanelPrincipal, Panneau);
  F->ChargerPeriodes();
  F->Actualiser();
  return F;
}

void LibererSaison(QWidget* Panneau) {
  TFicheSaison* F = SaisonDockee(Panneau);
  if (!F) return;
  // The main panel comes back to its form, which frees it.
  if (QWidget* P = F->PanelPrincipal) P->setParent(F);
  delete F;
}
