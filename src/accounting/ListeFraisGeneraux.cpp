/*
 * Shows the fee kinds of the open base as a grid and runs the dialog that creates or changes one.
 * The base's own table holds the selection: a click in the grid is first reported there, then one
 * refresh rebuilds the rows, sets the buttons, recounts the navigation bar, updates the amounts
 * view and lays the panels out again. Commands keep a kind's Id rather than its pointer across a
 * window or an in-place edit, and look the kind up again before writing. The dialog works on plain
 * fields that its handlers fill from the controls; the rules receive a copy of them once it has
 * closed with OK. The registration at the end ties the screen to the view table and to the
 * navigation bar.
 */
#include "accounting/ListeFraisGeneraux.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/FicheListe.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/LargeurColonne.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/LectureCentiemes.h"
#include "accounting/MontantFrais.h"
#include "model/FraisGeneraux.h"
#include "model/KOVABase.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheSaisie.h"
#include "shell/FicheSelection.h"
#include "shell/OutilsEcran.h"
#include "shell/Vues.h"

namespace {

// Both the registration and the lookup of the list on show go through this tag, so the two must
// agree.
constexpr int32_t TagListeFraisGeneraux = 30600000;

// These indices follow the order of the AjouterColonne calls in CreerColonnes; moving a column
// means changing them, and the literal 1 and 2 of the loop there.
enum : int { ColLibelleFraisGeneraux = 0, ColApplicationFraisGeneraux = 1, ColTousFraisGeneraux = 2 };

// The flat bold buttons under the list, 100 x 22.
TKOVASpeedButton* BoutonFraisGeneraux(QWidget* Parent, const char* Texte, int Gauche) {
  TKOVASpeedButton* B = BoutonListe(Parent, U8(Texte), {}, {});
  // At y 1 and 22 high, a button leaves one pixel free above and below in the strip of
  // HauteurBoutons (24).
  B->setGeometry(Gauche, 1, 100, 22);
  return B;
}

// The combo's items: a white rectangle with the base's name in black.
class TDessinApplicationFraisGeneraux : public QStyledItemDelegate {
public:
  // The combo owns the delegate and sits inside the dialog, so the plain pointer to the dialog
  // stays valid as long as items are painted.
  TDessinApplicationFraisGeneraux(const TFicheSaisieFraisGeneraux* ADialogue, QObject* AOwner)
      : QStyledItemDelegate(AOwner), Dialogue(ADialogue) {}
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    Dialogue->CBApplicationDrawItem(*P, Option.rect, Index.row());
    // The dialog's painter fills the whole item white, so the selection has to be drawn after it,
    // as a navy outline. The rectangle is shrunk by one pixel because drawRect with a thin pen
    // reaches one pixel beyond the width and height.
    if (Option.state & QStyle::State_Selected) {
      P->save();
      P->setPen(QColor(0, 0, 128));
      P->drawRect(Option.rect.adjusted(0, 0, -1, -1));
      P->restore();
    }
  }
  QSize sizeHint(const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    return {QStyledItemDelegate::sizeHint(Option, Index).width(), 16};
  }

private:
  const TFicheSaisieFraisGeneraux* Dialogue;
};

}  // namespace

// --- the list ----------------------------------------------------------------------------------------

TFicheListeFraisGeneraux::TFicheListeFraisGeneraux(QWidget* AOwner) : QWidget(AOwner) {
  setObjectName(QStringLiteral("FicheListeFraisGeneraux"));
  setFont(QFont(QStringLiteral("Arial"), 9));
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->setObjectName(QStringLiteral("PanelPrincipal"));

  PanelTitre = Libelle(PanelPrincipal, U8(" Frais des séjours"), 0, true);
  PanelTitre->setObjectName(QStringLiteral("PanelTitre"));
  FondGris(PanelTitre);
  PanelTitre->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

  PanelListe = new QWidget(PanelPrincipal);
  PanelBoutonListe = new QWidget(PanelListe);
  // Left edges 2, 104 and 206 with buttons 100 wide leave a gap of 2 pixels between neighbours.
  BtnAjouter = BoutonFraisGeneraux(PanelBoutonListe, "Ajouter", 2);
  BtnSupprimer = BoutonFraisGeneraux(PanelBoutonListe, "Supprimer", 104);
  BtnModifier = BoutonFraisGeneraux(PanelBoutonListe, "Modifier", 206);
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnSupprimer, [this] { BtnSupprimerMouseUp(); });
  SurClicBouton(BtnModifier, [this] { BtnModifierMouseUp(); });

  ListeFraisGeneraux = new TKOVAListe(PanelListe);
  ListeFraisGeneraux->setObjectName(QStringLiteral("ListeFraisGeneraux"));
  ListeFraisGeneraux->SetColor(Qt::white);
  ListeFraisGeneraux->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeFraisGeneraux->Options = OG_Modification;
  ListeFraisGeneraux->SetScrollBarStyle(sbsVertical);
  ListeFraisGeneraux->SetHauteurLigneDefaut(20);
  ListeFraisGeneraux->SurSelection = [this](TKOVAListe*) { ListeFraisGenerauxSurSelection(); };

  PanelAffichage = new QWidget(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  auto* L = new QVBoxLayout(PanelAffichage);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  PanelAffichage->hide();

  // The rows must exist before CreerColonnes runs, as it ends by handing this table to the grid.
  Table = std::make_unique<TTableAffFrais>();
  CreerColonnes();
  // The amounts view is docked in PanelAffichage, under the bar.
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageListeFrais->Panneau = PanelAffichage;
}

// The grid is a child widget, deleted by the QWidget base destructor, while Table is a member and
// goes before that. Detaching it here keeps the grid from holding a table already destroyed.
TFicheListeFraisGeneraux::~TFicheListeFraisGeneraux() { ListeFraisGeneraux->SetTable(nullptr); }

// Rebuilds the columns from nothing, so it can run again on a grid that already has some. The
// header and cell painters are shared by the three columns, which they tell apart by index; the
// last callback of each column starts that cell's command.
void TFicheListeFraisGeneraux::CreerColonnes() {
  TKOVAListe* G = ListeFraisGeneraux;
  G->SupprimerColonnes();
  const auto Entete = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); };
  const auto Cellule = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); };
  G->AjouterColonne(U8("Libellé"), {}, 200, 200, 0, Entete, {}, Cellule, {}, {},
                    [this](TKOVAListe*, const QRect& R, int, int L, int, int, bool& Continuer) {
                      Continuer = false;
                      RenommerEnPlace(R, L);
                    });
  G->AjouterColonne(U8("Appliquer au"), {}, 200, 200, 0, Entete, {}, Cellule, {}, {},
                    [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
                      Continuer = false;
                      ChoisirApplication(L);
                    });
  // The sub-title whole in the header's bold font.
  QFont Gras = G->font();
  Gras.setBold(true);
  // The width follows the bold text plus 12 pixels, with a floor of 100: a text of 110 pixels
  // gives 122, one of 80 gives 100.
  const int LargeurTous = std::max(100, QFontMetrics(Gras).horizontalAdvance(U8("tous les séjours")) + 12);
  G->AjouterColonne(U8("Appliquer à"), U8("tous les séjours"), LargeurTous, LargeurTous, 0, Entete, {}, Cellule, {},
                    {},
                    [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
                      Continuer = false;
                      BasculerAppliquerATous(L);
                    });
  // What the fee applies to is chosen in a window and "tous les séjours"
  // toggles: only the label is edited in place, Tab passes over them.
  for (int c : {1, 2}) MarquerColonneCommande(G, G->Colonne(c));
  G->SetNombreLignesFixes(1);
  // Two lines of text need the 40 pixels: DessinerEntete puts the title in the first 20 and the
  // sub-title from 21 on.
  G->SetHauteurLigne(0, 40);
  G->SetTable(Table.get());
}

TAffFrais* TFicheListeFraisGeneraux::LigneDonnees(int Ligne) const {
  return static_cast<TAffFrais*>(ListeFraisGeneraux->ArticleLigne(Ligne + ListeFraisGeneraux->NombreLignesFixes()));
}

// The stored position can outlive a larger selection, so it is clamped: position 4 with 2 kinds
// selected gives index 1. The test for an empty selection has to come first, since std::clamp
// needs an upper bound not below the lower one.
TFraisGeneraux* TFicheListeFraisGeneraux::FraisCourant() const {
  const TKOVABase* B = BaseCourante();
  if (!B || B->TableFraisGeneraux->NombreSelectionnes() == 0) return nullptr;
  return B->TableFraisGeneraux->FraisSelectionne(
      std::clamp(PositionNavigation, 0, B->TableFraisGeneraux->NombreSelectionnes() - 1));
}

// --- painting ----------------------------------------------------------------------------------------

void TFicheListeFraisGeneraux::DessinerEntete(TKOVAListe* S, const QRect& R, int Colonne, int) {
  const TColonne* C = S->Colonne(Colonne);
  if (!C) return;
  QPainter* P = S->Canvas();
  P->save();
  QFont Gras = P->font();
  Gras.setBold(true);
  P->setFont(Gras);
  // Without a sub-title the title takes the whole cell. With one, a cell 40 high is split into 20
  // pixels for the title and, after one pixel, 19 for the sub-title; std::max keeps that height
  // from going negative in a lower row.
  if (C->SousTitre.isEmpty()) {
    S->EcrireTexte(C->Titre, R, 2, 1, true);
  } else {
    S->EcrireTexte(C->Titre, QRect(R.left(), R.top(), R.width(), 20), 2, 1, true);
    S->EcrireTexte(C->SousTitre, QRect(R.left(), R.top() + 21, R.width(), std::max(0, R.height() - 21)), 2, 1, true);
  }
  P->restore();
}

void TFicheListeFraisGeneraux::DessinerCellule(TKOVAListe* S, const QRect& R, int Colonne, int Ligne) {
  const TAffFrais* L = LigneDonnees(Ligne);
  if (!L) return;
  QPainter* P = S->Canvas();
  // This column shows a glyph in place of text: the cell is filled with the canvas's current
  // brush, then gets a green tick when Automatique is set and a red cross otherwise.
  if (Colonne == ColTousFraisGeneraux) {
    P->fillRect(R, P->brush());
    if (L->Automatique)
      DessinerGlyphe(S, R, &TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
    else
      DessinerGlyphe(S, R, &TFicheAffichage::GlyphCroixRouge, "CROIX_ROUGE");
    return;
  }
  if (L->EnRouge()) P->setPen(VersQColor(clRed));
  S->EcrireTexte(VersQString(Colonne == ColLibelleFraisGeneraux ? L->Libelle : L->TexteBase), R, 0, 1, true);
}

// --- refresh and layout ------------------------------------------------------------------------------

void TFicheListeFraisGeneraux::Reconstruire() {
  TKOVABase* B = BaseCourante();
  if (B) Table->Remplir(*B);
  // A label column of 200 pixels at least, wider for a long label, within
  // reason: a label wider still is cut.
  std::vector<QString> Libelles;
  for (int i = 0; i < Table->Nombre(); ++i) Libelles.push_back(VersQString(Table->Ligne(i)->Libelle));
  // The outer minimum caps the column: a label needing 520 pixels still gets 400.
  const int Largeur = std::min(LargeurColonneTextes({QFontMetrics(ListeFraisGeneraux->font())}, Libelles, 8, 200), 400);
  if (ListeFraisGeneraux->LargeurColonne(ColLibelleFraisGeneraux) != Largeur)
    ListeFraisGeneraux->SetLargeurColonne(ColLibelleFraisGeneraux, Largeur);
  ListeFraisGeneraux->Actualiser(true);
}

// Refreshes everything that depends on the kinds or their selection; without an open base it
// leaves the screen as it is. The order matters: the rows come first, then the bar, whose position
// decides which kind the title names, then the amounts view, and the layout last.
void TFicheListeFraisGeneraux::Actualiser() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  Reconstruire();
  const int N = B->TableFraisGeneraux->NombreSelectionnes();
  BtnSupprimer->setEnabled(N > 0);
  BtnModifier->setEnabled(N > 0);
  PanelAffichage->setVisible(N > 0);
  if (TFichePanelNavigation* Barre = PanelNavigation()) {
    // The bar gets the new count before its Position is read back, so the bar has the last word on
    // the position. FraisCourant relies on PositionNavigation, hence the title is set only
    // afterwards.
    Barre->SetNombre(N);
    PositionNavigation = Barre->Position;
    if (const TFraisGeneraux* F = FraisCourant()) Barre->SetTitre(VersQString(F->Libelle));
  } else {
    PositionNavigation = 0;
  }
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageMontantFrais->Actualiser();
  // The layout depends on the total width of the columns and on the width the amounts view asks
  // for, and both may have changed just above.
  Retailler();
}

void TFicheListeFraisGeneraux::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  Retailler();
}

// The amounts view gets the width it needs and the list takes what is left, up to the total of its
// columns, with 4 pixels between them. With W 1000, A 300 and columns of 800, the list gets 696
// and the panel starts at 700; with columns of 500, the panel starts at 504.
void TFicheListeFraisGeneraux::Retailler() {
  PanelPrincipal->setGeometry(rect());
  const int W = PanelPrincipal->width(), H = PanelPrincipal->height();
  const TFicheAffichageMontantFrais* Vue = FicheAffichageMontantFrais();
  const int A = Vue ? Vue->LargeurNecessaire() : 0;
  const int Largeur = std::max(0, std::min(ListeFraisGeneraux->LargeurTotale(), W - A - 4));
  PanelTitre->setGeometry(0, 0, W, HauteurTitre);
  const int HauteurListe = std::max(0, H - HauteurTitre);
  PanelListe->setGeometry(0, HauteurTitre, Largeur, HauteurListe);
  // The grid gives up HauteurBoutons at the bottom for the button strip; the floors at 0 keep a
  // very low window from producing negative heights.
  ListeFraisGeneraux->setGeometry(0, 0, Largeur, std::max(0, HauteurListe - HauteurBoutons));
  PanelBoutonListe->setGeometry(0, std::max(0, HauteurListe - HauteurBoutons), Largeur, HauteurBoutons);
  PanelAffichage->setGeometry(Largeur + 4, HauteurTitre, A, HauteurListe);
}

// --- selection and navigation ------------------------------------------------------------------------

void TFicheListeFraisGeneraux::ListeFraisGenerauxSurSelection() { SynchroniserSelection(); }

// Actualiser counts the kinds selected in the base, not in the grid, so the grid's selection has
// to be reported before it runs.
void TFicheListeFraisGeneraux::SynchroniserSelection() {
  Table->ReporterSelection();
  Actualiser();
}

void TFicheListeFraisGeneraux::SurNavigation(QObject* Sender) {
  // A sender that is not the navigation bar gives a null cast and is ignored.
  if (const auto* Barre = qobject_cast<TFichePanelNavigation*>(Sender)) NumeroFraisChange(Barre->Position);
}

void TFicheListeFraisGeneraux::NumeroFraisChange(int32_t Position) {
  PositionNavigation = Position;
  Actualiser();
}

// Works on the base's table rather than on the grid: the selection is emptied, each kind is
// selected by Id, and the refresh brings the screen into line.
void TFicheListeFraisGeneraux::ToutSelectionner() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TTableFraisGeneraux& Kinds = *B->TableFraisGeneraux;
  Kinds.ViderSelection();
  for (int i = 0; i < Kinds.Nombre(); ++i) Kinds.Selectionner(Kinds.Frais(i)->Id);
  Actualiser();
}

// --- the cells' commands -----------------------------------------------------------------------------

void TFicheListeFraisGeneraux::RenommerEnPlace(const QRect& Rect, int Ligne) {
  TKOVABase* B = BaseCourante();
  const TAffFrais* L = LigneDonnees(Ligne);
  if (!B || !L) return;
  // The Id is copied because the edit ends later, when the rows may have been rebuilt and L may no
  // longer exist. The callback therefore fetches the base and the kind afresh, and drops the text
  // if either is gone.
  const int32_t Id = L->IdFrais;
  ListeFraisGeneraux->SaisirTexte(Rect, VersQString(L->Libelle), true, QString(), [this, Id](const QString& Texte) {
    TKOVABase* Base = BaseCourante();
    TFraisGeneraux* F = Base ? Base->TableFraisGeneraux->FraisParId(Id) : nullptr;
    if (!F) return;
    // A blank, unchanged or too long label ends the edit silently with nothing refreshed; a name
    // already taken is the one refusal that shows a message.
    switch (RenommerFrais(*Base, *F, DepuisQString(Texte))) {
      case TIssueFrais::Vide:
      case TIssueFrais::Inchange:
      case TIssueFrais::TropLong: return;
      case TIssueFrais::NomPris: AfficherErreur(MessageModificationFraisImpossible); return;
      case TIssueFrais::Fait: break;
    }
    // Changes to an existing kind pass false here and in the other edit commands, while adding and
    // deleting kinds pass true.
    Base->SetModifie(false);
    Actualiser();
  });
}

void TFicheListeFraisGeneraux::ChoisirApplication(int Ligne) {
  TKOVABase* B = BaseCourante();
  const TAffFrais* L = LigneDonnees(Ligne);
  if (!B || !L) return;
  const int32_t Id = L->IdFrais;
  TTableInt Positions;
  // Cancelling the window or choosing nothing leaves the kind unchanged.
  if (!SelectionnerListe(TFicheSelection::GenreFrais, Positions, false) || Positions.Nombre() == 0) return;
  const int32_t Code = Positions.Element(0);
  TFraisGeneraux* F = B->TableFraisGeneraux->FraisParId(Id);
  // The code is checked against 0 and NombreBasesFrais before the cast, since the uint8_t of
  // BaseFrais would wrap a value out of range into another one.
  if (!F || Code < 0 || Code >= NombreBasesFrais) return;
  F->BaseFrais = static_cast<uint8_t>(Code);
  B->SetModifie(false);
  // Only the rows are rebuilt: the selection, and so the buttons and the bar, is not touched by
  // this change.
  Reconstruire();
}

void TFicheListeFraisGeneraux::BasculerAppliquerATous(int Ligne) {
  TKOVABase* B = BaseCourante();
  const TAffFrais* L = LigneDonnees(Ligne);
  if (!B || !L) return;
  const int32_t Id = L->IdFrais;
  // The kind is looked up by Id only after the answer, and it is the kind's current flag that is
  // inverted, not the one copied into the row.
  if (!DemanderConfirmation(QuestionAppliquerATous)) return;
  TFraisGeneraux* F = B->TableFraisGeneraux->FraisParId(Id);
  if (!F) return;
  F->Automatique = F->Automatique ? 0 : 1;
  Reconstruire();
  B->SetModifie(false);
}

// --- the buttons -------------------------------------------------------------------------------------

void TFicheListeFraisGeneraux::BtnAjouterMouseUp() {
  // Each pass creates one kind; "Suivant" opens the dialog again, "Valider" ends the loop. A
  // cancelled or refused entry returns at once, whatever Suivant holds. The new kind is taken to
  // be the last of the table and becomes the sole selection, so that the bar and the amounts view
  // show it.
  TKOVABase* B = BaseCourante();
  if (!B) return;
  bool Suivant = false;
  do {
    Suivant = false;
    if (!SaisirNouveauxFrais("Nouveaux frais : ", Suivant)) return;
    TTableFraisGeneraux& Kinds = *B->TableFraisGeneraux;
    Kinds.ViderSelection();
    if (const TKOVAArticle* Dernier = Kinds.Dernier()) Kinds.Selectionner(Dernier->Id);
    B->SetModifie(true);
    Actualiser();
  } while (Suivant);
}

// Takes the first selected kind, index 0, wherever the navigation bar stands. The result tells the
// view's ModifierSelection command whether anything was changed.
bool TFicheListeFraisGeneraux::BtnModifierMouseUp() {
  TKOVABase* B = BaseCourante();
  TFraisGeneraux* F = B ? B->TableFraisGeneraux->FraisSelectionne(0) : nullptr;
  if (!F || !ModifierFrais("Modification : ", F)) return false;
  B->SetModifie(false);
  Actualiser();
  return true;
}

void TFicheListeFraisGeneraux::BtnSupprimerMouseUp() { SupprimerSelection(); }

void TFicheListeFraisGeneraux::SupprimerSelection() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  // The preparation has three outcomes: an empty message means nothing to do, a message without
  // Question is only shown, and a message with Question asks before deleting. The Ids are fixed
  // before the question, so the deletion covers the kinds the message was made for.
  const TSuppressionFrais S = PreparerSuppressionFrais(*B);
  if (S.Message.empty()) return;
  if (!S.Question) {
    AfficherInformation(S.Message);
    return;
  }
  if (!DemanderConfirmation(S.Message)) return;
  SupprimerFraisPrepares(*B, S.Ids);
  Actualiser();
  B->SetModifie(true);
}

// --- the kind dialog ---------------------------------------------------------------------------------

TFicheSaisieFraisGeneraux::TFicheSaisieFraisGeneraux(QWidget* AOwner) : QDialog(AOwner) {
  PreparerDialogue(*this, "", 0);
  setObjectName(QStringLiteral("FicheSaisieFraisGeneraux"));
  const QFont Gras = PoliceSaisie(13, true);

  GBLibelle = Groupe(this, U8(" Libellé : "), 13);
  GBLibelle->setGeometry(4, 2, 314, 52);
  // Characters the data file cannot hold are refused as they are typed.
  EditLibelle = new TEditMasque(GBLibelle);
  EditLibelle->setObjectName(QStringLiteral("EditLibelle"));
  StyleEditSaisie(*EditLibelle);
  EditLibelle->setFont(PoliceSaisie(13));
  EditLibelle->setGeometry(10, 22, 294, 22);

  GBApplication = Groupe(this, U8(" Déduire du : "), 13);
  GBApplication->setGeometry(4, 56, 314, 88);
  CBApplication = new QComboBox(GBApplication);
  CBApplication->setObjectName(QStringLiteral("CBApplication"));
  CBApplication->setFont(PoliceSaisie(13));
  CBApplication->setGeometry(10, 24, 294, 24);
  CBApplication->setItemDelegate(new TDessinApplicationFraisGeneraux(this, CBApplication));
  CBAppliquer = new QCheckBox(U8("Appliquer à tous les nouveaux séjours."), GBApplication);
  CBAppliquer->setObjectName(QStringLiteral("CBAppliquer"));
  CBAppliquer->setFont(PoliceSaisie(13));
  CBAppliquer->setGeometry(10, 56, 294, 22);

  GBMontant = Groupe(this, U8(" Montant : "), 13);
  GBMontant->setGeometry(4, 146, 314, 91);
  // The leading :: is needed: inside this class the plain name Libelle is the text field, which
  // hides the helper function.
  LabelFixe = ::Libelle(GBMontant, U8("fixe :"), 13);
  LabelFixe->setGeometry(10, 26, 110, 22);
  EditMontantFixe = new QLineEdit(GBMontant);
  EditMontantFixe->setObjectName(QStringLiteral("EditMontantFixe"));
  LabelPourcent = ::Libelle(GBMontant, U8("pourcentage : "), 13);
  LabelPourcent->setGeometry(10, 56, 110, 22);
  EditMontantPourcent = new QLineEdit(GBMontant);
  EditMontantPourcent->setObjectName(QStringLiteral("EditMontantPourcent"));
  int y = 26;
  // The two fields land at y 26 and 56, level with their labels. The event filter installed here
  // is what brings their key presses to EditMontantKeyPress.
  for (QLineEdit* E : {EditMontantFixe, EditMontantPourcent}) {
    StyleEditSaisie(*E);
    E->setFont(Gras);
    E->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    E->setGeometry(124, y, 110, 22);
    E->installEventFilter(this);
    y += 30;
  }

  PanelFermer = new QWidget(this);
  PanelBtnFermer = new QWidget(PanelFermer);
  // The row index becomes the button's Tag, which BtnFicheMouseUp tests, so the order of the rows
  // matters. "Valider" and "Suivant" both close with mrOK and differ only in the SaisieSuivante
  // they leave behind.
  const struct {
    TKOVABitBtn* TFicheSaisieFraisGeneraux::*Champ;
    const char* Texte;
    int Resultat;
  } Boutons[3] = {{&TFicheSaisieFraisGeneraux::BtnValider, "Valider", mrOK},
                  {&TFicheSaisieFraisGeneraux::BtnSuivant, "Suivant", mrOK},
                  {&TFicheSaisieFraisGeneraux::BtnAnnuler, "Annuler", mrAnnuler}};
  for (int Tag = 0; Tag < 3; ++Tag) {
    auto* B = new TKOVABitBtn(PanelBtnFermer);
    B->setText(U8(Boutons[Tag].Texte));
    B->setFont(Gras);
    B->Tag = Tag;
    B->ModalResult = Boutons[Tag].Resultat;
    // The lefts are 7, 110 and 213, so the last button ends at 313 within the 322 pixels of the
    // dialog.
    B->setGeometry(7 + Tag * 103, 4, 100, 25);
    // Without this, Qt would let Enter press a focused or default button; Enter is handled in
    // AppEventsMessage.
    B->setAutoDefault(false);
    // The flag is set before the button's click closes the dialog.
    connect(B, &QPushButton::pressed, this, [this, Tag] { BtnFicheMouseUp(Tag); });
    this->*(Boutons[Tag].Champ) = B;
  }
  BtnAnnuler->SetCancel(true);
  PanelFermer->setGeometry(0, 264 - 34, 322, 34);
  PanelBtnFermer->setGeometry(0, 0, 322, 34);

  AppEvents = new TApplicationEvents(this);
  AppEvents->OnMessage = [this](QObject* Cible, QEvent* Message, bool& Handled) {
    AppEventsMessage(Cible, Message, Handled);
  };

  // FormCreate: an empty entry in creation mode, "Suivant" first.
  CBApplication->clear();
  // The dashes only give the combo its number of items, needed before an index can be set;
  // AfficherValeurs then writes the real names.
  for (int i = 0; i < NombreBasesFrais; ++i) CBApplication->addItem(QStringLiteral("-"));
  setFixedSize(322, 264);
  // The first fill comes before the connections below, so it cannot set off their handlers.
  AfficherValeurs();

  connect(EditLibelle, &QLineEdit::textChanged, this, [this] { EditLibelleChange(); });
  connect(CBAppliquer, &QCheckBox::clicked, this, [this] { CBAppliquerMouseUp(); });
  connect(CBApplication, qOverload<int>(&QComboBox::activated), this, [this] { CBApplicationCloseUp(); });
  // textEdited answers to the user's typing and not to setText, so writing a formatted amount back
  // does not start another reading.
  connect(EditMontantFixe, &QLineEdit::textEdited, this, [this] { EditMontantFixeKeyUp(); });
  connect(EditMontantPourcent, &QLineEdit::textEdited, this, [this] { EditMontantPourcentKeyUp(); });
}

// Call it before the dialog is shown: showEvent reads ModeCreation to arrange the buttons. The
// height drops by that of the amounts group, 264 - 91 = 173, and the button panel moves up to 173
// - 34 = 139.
void TFicheSaisieFraisGeneraux::PasserEnModification() {
  ModeCreation = 0;
  GBMontant->hide();
  const int H = height() - GBMontant->height();
  PanelFermer->move(0, H - PanelFermer->height());
  setFixedSize(width(), H);
}

void TFicheSaisieFraisGeneraux::AfficherValeurs() {
  // Writing to the controls would otherwise set off their signals, and EditLibelleChange calls
  // this method again.
  const QSignalBlocker B1(EditLibelle), B2(CBAppliquer), B3(CBApplication);
  // The field is rewritten only if it differs from Libelle even once trimmed. While "Taxe " is
  // being typed, Libelle is "Taxe"; writing that back would remove the space before the next word
  // could follow.
  if (DepuisQString(EditLibelle->text()) != Libelle && Rogner(DepuisQString(EditLibelle->text())) != Libelle)
    EditLibelle->setText(VersQString(Libelle));
  // The amounts are rewritten from the stored values at each call, so a field left empty shows its
  // kept value again as soon as the label changes.
  EditMontantFixe->setText(U8(FormaterMontant(MontantFixe)));
  EditMontantPourcent->setText(U8(FormaterMontant(MontantPourcent)));
  CBAppliquer->setChecked(AppliquerATous != 0);
  // A label of blanks counts as none, and both accepting buttons stay disabled until there is one.
  const bool AvecLibelle = !Rogner(Libelle).empty();
  BtnValider->setEnabled(AvecLibelle);
  BtnSuivant->setEnabled(AvecLibelle);
  CBApplication->setCurrentIndex(Application);
  // The closed combo shows the chosen base's name.
  for (int i = 0; i < CBApplication->count(); ++i)
    CBApplication->setItemText(i, VersQString(LibelleBaseFrais(i)));
}

void TFicheSaisieFraisGeneraux::EditLibelleChange() {
  Libelle = Rogner(DepuisQString(EditLibelle->text()));
  AfficherValeurs();
}

void TFicheSaisieFraisGeneraux::CBAppliquerMouseUp() {
  AppliquerATous = CBAppliquer->isChecked() ? 1 : 0;
  AfficherValeurs();
}

void TFicheSaisieFraisGeneraux::CBApplicationDrawItem(QPainter& Canvas, const QRect& Rect, int Index) const {
  Canvas.save();
  Canvas.setPen(Qt::white);
  Canvas.setBrush(Qt::white);
  Canvas.drawRect(Rect);
  Canvas.setPen(Qt::black);
  Canvas.drawText(Rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop, VersQString(LibelleBaseFrais(Index)));
  Canvas.restore();
}

// An index of -1, no current item, leaves the previous choice in place.
void TFicheSaisieFraisGeneraux::CBApplicationCloseUp() {
  const int I = CBApplication->currentIndex();
  if (I >= 0 && I < NombreBasesFrais) Application = static_cast<uint8_t>(I);
}

// Acts only on key presses in the two amount fields. Typing "12.5" gives "12,5": the comma is
// inserted in place of the key, textEdited is emitted so that LireMontant reads the new text, and
// true keeps the original key from reaching the field.
bool TFicheSaisieFraisGeneraux::EditMontantKeyPress(QObject* Edit, QEvent* E) {
  auto* Champ = qobject_cast<QLineEdit*>(Edit);
  if (!Champ || (Champ != EditMontantFixe && Champ != EditMontantPourcent) || E->type() != QEvent::KeyPress)
    return false;
  const QString T = static_cast<QKeyEvent*>(E)->text();
  if (T != QLatin1String(".") && T != QLatin1String(",")) return false;
  Champ->insert(QStringLiteral(","));
  emit Champ->textEdited(Champ->text());
  return true;
}

// Runs at each edit and changes Valeur only for a readable text. An unreadable one brings the
// error message, then the field goes back to the last good value.
void TFicheSaisieFraisGeneraux::LireMontant(QLineEdit* Edit, int32_t& Valeur) {
  int32_t Lu = 0;
  switch (LireCentiemesTronques(DepuisQString(Edit->text()), Lu)) {
    case TLectureCentiemes::Vide: return;  // an emptied field keeps the value
    case TLectureCentiemes::Lue: Valeur = Lu; return;
    case TLectureCentiemes::Illisible:
      AfficherErreur(MessageNombreFrais);
      Edit->setText(U8(FormaterMontant(Valeur)));
      return;
  }
}

void TFicheSaisieFraisGeneraux::EditMontantFixeKeyUp() { LireMontant(EditMontantFixe, MontantFixe); }
void TFicheSaisieFraisGeneraux::EditMontantPourcentKeyUp() { LireMontant(EditMontantPourcent, MontantPourcent); }

// Only "Suivant" has Tag 1; the other two clear the flag, which starts at 1.
void TFicheSaisieFraisGeneraux::BtnFicheMouseUp(int Tag) { SaisieSuivante = Tag == 1 ? 1 : 0; }

// The hook sees events beyond this dialog, so it first makes sure that the dialog is visible and
// active and that the target widget belongs to its window.
void TFicheSaisieFraisGeneraux::AppEventsMessage(QObject* Cible, QEvent* Message, bool& Handled) {
  if (Message->type() != QEvent::KeyPress || !isVisible() || !isActiveWindow()) return;
  if (!Cible->isWidgetType() || static_cast<QWidget*>(Cible)->window() != this) return;
  // An open list of the combo box keeps its own keys.
  if (CBApplication->view() && CBApplication->view()->isVisible()) return;
  const int Touche = static_cast<QKeyEvent*>(Message)->key();
  if (Touche == Qt::Key_Escape) {
    SaisieSuivante = 0;
    Handled = true;
    done(mrAnnuler);
  } else if (Touche == Qt::Key_Return || Touche == Qt::Key_Enter) {
    // Enter counts as "Valider", even with the focus on "Suivant": the flag is cleared, so no
    // further entry is opened.
    SaisieSuivante = 0;
    Handled = true;
    done(mrOK);
  }
}

// After a modification both amounts are still 0, because ModifierFrais does not load them into the
// dialog.
TSaisieFrais TFicheSaisieFraisGeneraux::Saisie() const {
  TSaisieFrais S;
  S.Libelle = Libelle;
  S.Montant = MontantFixe;
  S.Taux = MontantPourcent;
  S.Automatique = AppliquerATous;
  S.Application = Application;
  return S;
}

void TFicheSaisieFraisGeneraux::showEvent(QShowEvent* E) {
  QDialog::showEvent(E);
  // The key hook is active only while the dialog is on show; hideEvent turns it off again.
  AppEvents->Activer();
  EditLibelle->setFocus(Qt::OtherFocusReason);
  // "Annuler" takes the place of the hidden "Suivant" at 110 and ends at 210; the panel shrinks to
  // 2 * 100 + 6 + 14 = 220.
  if (!ModeCreation) {
    BtnSuivant->hide();
    BtnAnnuler->move(BtnSuivant->pos());
    PanelBtnFermer->setFixedWidth(2 * BtnValider->width() + 6 + 14);
  }
}

void TFicheSaisieFraisGeneraux::hideEvent(QHideEvent* E) {
  AppEvents->Desactiver();
  QDialog::hideEvent(E);
}

bool TFicheSaisieFraisGeneraux::eventFilter(QObject* Objet, QEvent* E) {
  if (EditMontantKeyPress(Objet, E)) return true;
  return QDialog::eventFilter(Objet, E);
}

bool SaisirNouveauxFrais(const char* Caption, bool& Suivant) {
  Suivant = false;
  TKOVABase* B = BaseCourante();
  if (!B) return false;
  TFicheSaisieFraisGeneraux F(FenetreActive());
  F.setWindowTitle(U8(Caption));
  F.AfficherValeurs();
  CentrerSurEcran(F);
  const bool Ok = F.exec() == mrOK;
  // Suivant is set before the result is tested, so it can be true after a cancelled dialog;
  // callers have to look at the returned value first.
  Suivant = F.SaisieSuivante != 0;
  if (!Ok) return false;
  // Only Fait counts as created. A name already taken is reported, the other outcomes end
  // silently, and in every refusal the dialog's entry is lost.
  switch (CreerFraisSaisis(*B, F.Saisie())) {
    case TIssueFrais::Fait: return true;
    case TIssueFrais::NomPris: AfficherErreur(MessageCreationFraisImpossible); return false;
    case TIssueFrais::Vide:
    case TIssueFrais::Inchange:
    case TIssueFrais::TropLong: return false;
  }
  return false;
}

bool ModifierFrais(const char* Caption, TFraisGeneraux* Frais) {
  TKOVABase* B = BaseCourante();
  if (!B || !Frais) return false;
  // The pointer is not trusted to survive the dialog's event loop: the Id is kept and the kind
  // looked up again after it closes.
  const int32_t Id = Frais->Id;
  TFicheSaisieFraisGeneraux F(FenetreActive());
  F.PasserEnModification();
  F.Libelle = Frais->Libelle;
  F.AppliquerATous = Frais->Automatique ? 1 : 0;
  // A stored code outside the known bases is shown as base 0, and accepting the dialog hands that
  // 0 to the rules.
  F.Application = Frais->BaseFrais < NombreBasesFrais ? Frais->BaseFrais : 0;
  F.setWindowTitle(U8(Caption));
  // The fields were set directly, so the controls show them only after this call.
  F.AfficherValeurs();
  CentrerSurEcran(F);
  if (F.exec() != mrOK) return false;
  Frais = B->TableFraisGeneraux->FraisParId(Id);
  if (!Frais) return false;
  switch (ModifierFraisSaisis(*B, *Frais, F.Saisie())) {
    case TIssueFrais::Fait: return true;
    case TIssueFrais::NomPris: AfficherErreur(MessageModificationFraisImpossible); return false;
    case TIssueFrais::Vide:
    case TIssueFrais::Inchange:
    case TIssueFrais::TropLong: return false;
  }
  return false;
}

// --- the view ----------------------------------------------------------------------------------------

TFicheListeFraisGeneraux* FicheListeFraisGeneraux() {
  return EcranVue<TFicheListeFraisGeneraux>(TagListeFraisGeneraux);
}

// Fills the view's table entry with the commands it can call on this screen. They receive the list
// as an argument or look it up, so the entry holds no pointer to a particular list.
void EnregistrerListeFraisGeneraux(TTableVues& Table) {
  TEcranVue<TFicheListeFraisGeneraux> E;
  E.Tag = TagListeFraisGeneraux;
  E.Montrer = [](TFicheListeFraisGeneraux& L) {
    if (TFichePanelNavigation* Barre = AfficherPanelNavigation(L.PanelAffichage))
      Barre->SurChangement = [](QObject* Sender) {
        // The list is looked up when the bar changes rather than captured, so a change arriving
        // after the screen has gone does nothing.
        if (TFicheListeFraisGeneraux* Liste = FicheListeFraisGeneraux()) Liste->SurNavigation(Sender);
      };
  };
  E.Liberer = [](TFicheListeFraisGeneraux& L) {
    FermerPanelNavigation();
    // The panel is about to go with the list, so the display form must not keep it. It is cleared
    // only if it is still this list's panel, as a newer list may already have set its own in its
    // constructor.
    if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichageListeFrais->Panneau == L.PanelAffichage)
      A->AffichageListeFrais->Panneau = nullptr;
  };
  E.Actualiser = &TFicheListeFraisGeneraux::Actualiser;
  E.Retailler = &TFicheListeFraisGeneraux::Retailler;
  E.ToutSelectionner = &TFicheListeFraisGeneraux::ToutSelectionner;
  E.SupprimerSelection = &TFicheListeFraisGeneraux::SupprimerSelection;
  E.ModifierSelection = &TFicheListeFraisGeneraux::BtnModifierMouseUp;
  // The count comes from the base, where the selection is kept, and is 0 when no base is open.
  E.NombreSelectionnes = [](TFicheListeFraisGeneraux&) {
    const TKOVABase* B = BaseCourante();
    return B ? B->TableFraisGeneraux->NombreSelectionnes() : 0;
  };
  EnregistrerEcran(Table, std::move(E));
}
