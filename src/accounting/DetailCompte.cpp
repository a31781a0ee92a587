/*
 * Shows an account's postings in a modal grid with a totals strip, and opens the record behind a
 * row in its own editor. The derived window supplies the columns, the listing and the texts, and
 * attaches the listing to the grid once this constructor has run; Montrer then fills, shows and
 * waits. Selecting a row updates the listing's selection, then the base's, and the editors work
 * from the latter. A reported change makes the listing again and sets Modifie, which becomes the
 * answer of Montrer. The derived destructor must call Detacher before its part of the window
 * disappears.
 */
#include "accounting/DetailCompte.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/AffDetailEtat.h"
#include "accounting/LargeurPieces.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/Depense.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "model/livres/Ecriture.h"
#include "shell/FicheMere.h"
#include "shell/FicheSaisie.h"
#include "shell/ServicesEcrans.h"

// Colonnes is kept as a span, not copied, so the array must outlive the window; a constexpr array
// at namespace scope does. Lignes, TexteColonne and TexteTotal are pure virtual and must not be
// called from here, as the derived part does not exist yet.
TFicheDetailCompte::TFicheDetailCompte(QWidget* AOwner, const QString& Nom,
                                       std::span<const TColonneDetailCompte> Colonnes, int NombreTotaux)
    : QDialog(AOwner), FColonnes(Colonnes) {
  setObjectName(Nom);
  // The header drawing takes two parallel arrays of titles, so the column records are split once
  // here rather than at every paint.
  for (const TColonneDetailCompte& C : FColonnes) {
    FTitres.push_back(C.Titre);
    FSousTitres.push_back(C.SousTitre);
  }
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  FondBlanc(this);
  setWindowTitle(QStringLiteral("Détail du compte sélectionné"));
  setFont(PoliceSaisie());
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(4, 4, 4, 4);
  L->setSpacing(2);
  PanelPrincipal = PanneauBlanc(this);
  L->addWidget(PanelPrincipal, 1);
  auto* LP = new QVBoxLayout(PanelPrincipal);
  LP->setContentsMargins(0, 0, 0, 0);
  LP->setSpacing(2);
  PanelListe = new QWidget(PanelPrincipal);
  // The children of this panel have no layout: their geometry is computed in PanelListeResize,
  // which the filter runs whenever the panel's size changes.
  PanelListe->installEventFilter(this);
  LP->addWidget(PanelListe, 1);
  PanelCommandeListe = new QWidget(PanelPrincipal);
  PanelCommandeListe->setFixedHeight(30);
  PanelCommandeListe->installEventFilter(this);
  LP->addWidget(PanelCommandeListe);
  PanelCommande = PanneauBlanc(this);
  PanelCommande->setFixedHeight(31);
  L->addWidget(PanelCommande);

  ListeMouvement = new TKOVAListe(PanelListe);
  ListeMouvement->setObjectName(QStringLiteral("ListeMouvement"));
  ListeMouvement->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeMouvement->Options = OG_Modification;
  ListeMouvement->SetHauteurLigneDefaut(HauteurLigne);
  ListeMouvement->SurSelection = [this](TKOVAListe*) { ListeMouvementSurSelection(); };
  auto Modification = [this](TKOVAListe*, const QRect&, int, int, int, int, bool& Continuer) {
    // No editor in the grid: the record's own editor opens.
    Continuer = false;
    ModifierSelection();
  };
  ListeMouvement->SupprimerColonnes();
  for (const TColonneDetailCompte& C : FColonnes)
    ListeMouvement->AjouterColonne(
        QString::fromUtf8(C.Titre), QString::fromUtf8(C.SousTitre), C.Largeur, C.Largeur, 0,
        [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerEntete(S, R, Col, Li); }, {},
        [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerCellule(S, R, Col, Li); }, {}, {},
        Modification);
  // The two header lines count as grid rows, which is why the drawing code adds NombreLignesFixes
  // to reach a record.
  ListeMouvement->SetNombreLignesFixes(2);

  PanelTotaux = new QWidget(PanelListe);
  ListeTotaux = GrilleTotaux(PanelTotaux, HauteurLigne);
  ColonnesTotaux(*ListeTotaux, NombreTotaux, 100,
                 [this](TKOVAListe* S, const QRect& R, int Col, int Li) { DessinerTotal(S, R, Col, Li); });

  BtnAjouter = BoutonListe(PanelCommandeListe, QStringLiteral("Ajouter..."), {}, {});
  BtnSupprimer = BoutonListe(PanelCommandeListe, QStringLiteral("Supprimer..."), {}, {});
  BtnModifier = BoutonListe(PanelCommandeListe, QStringLiteral("Modifier..."), {}, {});
  BtnAjouter->setObjectName(QStringLiteral("BtnAjouter"));
  BtnSupprimer->setObjectName(QStringLiteral("BtnSupprimer"));
  BtnModifier->setObjectName(QStringLiteral("BtnModifier"));
  BtnSupprimer->setEnabled(false);
  BtnModifier->setEnabled(false);
  SurClicBouton(BtnModifier, [this] { ModifierSelection(); });

  auto* LC = new QHBoxLayout(PanelCommande);
  LC->setContentsMargins(0, 2, 0, 2);
  LC->addStretch(1);
  BtnValider = new TKOVABitBtn(PanelCommande);
  BtnValider->setObjectName(QStringLiteral("BtnValider"));
  BtnValider->setText(QStringLiteral("Valider"));
  BtnValider->ModalResult = mrOK;
  BtnAnnuler = new TKOVABitBtn(PanelCommande);
  BtnAnnuler->setObjectName(QStringLiteral("BtnAnnuler"));
  BtnAnnuler->setText(QStringLiteral("Annuler"));
  BtnAnnuler->ModalResult = mrAnnuler;
  BtnAnnuler->SetCancel(true);
  for (TKOVABitBtn* B : {BtnValider, BtnAnnuler}) {
    B->setFixedSize(100, 25);
    B->setFont(PoliceSaisie(13, true));
    // In a QDialog an auto-default button can be pressed by Enter, which would close the window
    // while the user is working in the grid.
    B->setAutoDefault(false);
    LC->addWidget(B);
  }
  resize(ListeMouvement->LargeurTotale() + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 64, 480);
}

void TFicheDetailCompte::Actualiser() {
  // The piece column is sized first because PanelListeResize, called further down, gives the label
  // column whatever the others leave. The width is set only when it differs from the current one.
  if (ColonnePiece < int(FColonnes.size())) {
    const TTableDetailEtat& T = Lignes();
    const int L = LargeurColonnePieces(*ListeMouvement, FColonnes[ColonnePiece].Largeur, T.Nombre(),
                                       [&](int i) { return TexteColonne(*T.Articles[size_t(i)], ColonnePiece); });
    if (L != ListeMouvement->LargeurColonne(ColonnePiece)) ListeMouvement->SetLargeurColonne(ColonnePiece, L);
  }
  ListeMouvement->Actualiser(true);
  ListeTotaux->SetNombreLignes(1);
  ListeTotaux->Actualiser(false);
  PanelListeResize();
  ActualiserBoutons();
}

void TFicheDetailCompte::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, FTitres.data(), FSousTitres.data(), static_cast<int>(FTitres.size()));
}

// A null article or one of another class fails the cast and leaves Ligne untouched. Callers that
// start from a default TLigneDetail thus keep three null records.
bool TFicheDetailCompte::LireLigne(const TKOVAArticle* Article, TLigneDetail& Ligne) {
  const auto* L = dynamic_cast<const TLigneDetailEtat*>(Article);
  if (!L) return false;
  Ligne = {L->Genre, L->Id, L->Vente, L->Depense, L->Mouvement};
  return true;
}

void TFicheDetailCompte::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne counts from the first row below the headers: with two fixed lines, Ligne 0 is grid row
  // 2.
  const TKOVAArticle* A = S->ArticleLigne(Ligne + S->NombreLignesFixes());
  TLigneDetail L;
  if (!A || !LireLigne(A, L) || Colonne < 0 || Colonne >= static_cast<int>(FColonnes.size())) return;
  QPainter* P = S->Canvas();
  QFont F = P->font();
  switch (L.Genre) {
    case GenreEntete:
      // Past the first column the fill starts one pixel further left, overlapping the edge of the
      // neighbouring cell so that the heading reads as one band.
      P->fillRect(Rect.adjusted(Colonne == 0 ? 0 : -1, 0, 0, 0), Qt::white);
      F.setBold(true);
      P->setFont(F);
      P->setPen(Qt::black);
      // Each cell of the row passes the same text with the rectangle of the whole row, so the
      // heading can run across every column. The static cast is valid because LireLigne has
      // already checked the class.
      EcrireSurColonnes(S, VersQString(TexteEnteteDetailEtat(static_cast<const TLigneDetailEtat&>(*A))), Rect,
                        S->RectangleColonnes(Rect, 0, static_cast<int>(FColonnes.size()) - 1), 0);
      return;
    case GenreSousTotal:
      F.setBold(true);
      F.setItalic(true);
      P->setFont(F);
      // Columns 0 to 4 share the single caption, while the amounts from column 5 on are written
      // cell by cell. A selected row is not refilled, which leaves its selection background in
      // place.
      if (Colonne <= ColonneLettrage) {
        if (!S->EstLigneSelectionnee(Ligne + S->NombreLignesFixes()))
          P->fillRect(Rect.adjusted(Colonne == 0 ? 0 : -1, 0, 0, 0), P->brush());
        EcrireSurColonnes(S, QStringLiteral("sous-totaux"), Rect, S->RectangleColonnes(Rect, 0, ColonneLettrage), 1);
        return;
      }
      S->EcrireTexte(VersQString(TexteColonne(*A, Colonne)), Rect, 1, 1, true);
      return;
    default:
      S->EcrireTexte(VersQString(TexteColonne(*A, Colonne)), Rect, FColonnes[Colonne].Alignement, 1, true);
      return;
  }
}

// Colonne is an index in the totals grid, not in the listing: 0 is the first total, whatever
// column it stands under.
void TFicheDetailCompte::DessinerTotal(TKOVAListe* S, const QRect& Rect, int Colonne, int) {
  QPainter* P = S->Canvas();
  QFont F = P->font();
  F.setBold(true);
  P->setFont(F);
  S->EcrireTexte(VersQString(TexteTotal(Colonne)), Rect, 1, 1, true);
}

// The listing's selection is emptied first, so a click that leaves no usable row ends with nothing
// selected and both commands off. ActualiserBoutons comes after the new selection because it reads
// the listing, not the grid.
void TFicheDetailCompte::ListeMouvementSurSelection() {
  BtnModifier->setEnabled(false);
  TKOVABase* B = BaseCourante();
  Lignes().ViderSelection();
  TLigneDetail L;
  const bool Choisie = ListeMouvement->NombreLignesSelectionnees() > 0 &&
                       LireLigne(ListeMouvement->ArticleLigne(ListeMouvement->LigneSelection(0)), L);
  if (Choisie) Lignes().SelectionnerSeul(L.Id);
  // With no row chosen, L still holds its defaults and three null records are passed.
  if (B) SelectionnerPiece(*B, L.Vente, L.Depense, L.Mouvement);
  ActualiserBoutons();
  // Tested after SelectionnerPiece, so the planning is moved only if stays are selected once the
  // piece has been handled.
  if (B && B->TableSejour->NombreSelectionnes() > 0)
    if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
}

void TFicheDetailCompte::ActualiserBoutons() {
  const auto [Modifier, Supprimer] = BoutonsDetailEtat(Lignes());
  BtnModifier->setEnabled(Modifier);
  BtnSupprimer->setEnabled(Supprimer);
}

TKOVABase* BaseDetailCompte() { return BaseCourante(); }

// The year comes first, then the account: account 41 in year 3 gives {3, 41}. Without a current
// year the first part is 0, so the same account has a separate key for each year.
std::vector<int64_t> CleDetailCompte(TKOVABase& Base, const TCompte& Compte) {
  const TExercice* E = Base.ExerciceCourant();
  return {E ? E->Id : 0, Compte.Id};
}

void TFicheDetailCompte::ModifierSelection() {
  TLigneDetail L;
  // The listing's selection is what counts here, and its size is tested before the first article
  // is read.
  if (Lignes().NombreSelectionnes() == 0 || !LireLigne(Lignes().ArticleSelectionne(0), L)) return;
  TFicheMere* M = TFicheMere::Instance();
  bool Change = false;
  // The first record found decides the editor: sale, then expense, then account movement. None of
  // the calls receives the record, so they depend on the selection that ListeMouvementSurSelection
  // placed in the base. A row with no record, or a missing service or main window, leaves Change
  // false.
  if (L.Vente) {
    if (const auto& F = ServicesEcrans().ModifierSelectionVente) Change = F();
  } else if (L.Depense) {
    Change = M && M->ModifierSelectionDepense();
  } else if (L.Mouvement) {
    Change = M && M->ModifierSelectionMouvementCompte();
  }
  if (!Change) return;
  // The rows are made anew: the grid's selection means nothing any more.
  ListeMouvement->ViderSelection();
  // The rows must be filled before Actualiser, which measures the piece texts and redraws from
  // them.
  Lignes().Remplir();
  Actualiser();
  SignalerModification();
}

// Nothing here sets Modifie back to false, so one change is enough for the whole life of the
// window, even if later edits are cancelled.
void TFicheDetailCompte::SignalerModification() {
  Modifie = true;
  BtnAnnuler->setEnabled(false);
  BtnAnnuler->SetCancel(false);
}

void TFicheDetailCompte::keyPressEvent(QKeyEvent* E) {
  // Once a record changed, Esc no longer closes the window.
  if (E->key() == Qt::Key_Escape && Modifie) {
    // Returning here skips QDialog's own handling, which rejects the dialog on Esc; accepting the
    // event keeps it from going on to a parent widget.
    E->accept();
    return;
  }
  QDialog::keyPressEvent(E);
}

// The totals strip takes 24 pixels at the bottom and the grid the rest: a panel 400 high gives a
// grid of 376 with the strip at 376. A panel lower than the strip gives the grid a height of 0,
// never a negative one.
void TFicheDetailCompte::PanelListeResize() {
  const int W = PanelListe->width(), H = PanelListe->height();
  const int HT = HauteurLigne + 4;
  ListeMouvement->setGeometry(0, 0, W, std::max(0, H - HT));
  int Autres = 0;
  for (int i = 0; i < static_cast<int>(FColonnes.size()); ++i)
    if (i != ColonneLibelle) Autres += ListeMouvement->LargeurColonne(i);
  // The vertical scroll bar keeps its room, so that the amounts are never
  // cut.
  const int Barre = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // For the balance sheet the other columns make 600 at their declared widths. With W at 900,
  // borders of 1 and a scroll bar of 17, the label gets 900 - 2 - 600 - 17 - 28 = 253; it never
  // falls below 80.
  ListeMouvement->SetLargeurColonne(ColonneLibelle,
                                    std::max(80, W - 2 * ListeMouvement->LargeurBordure() - Autres - Barre - 28));
  PanelTotaux->setGeometry(0, std::max(0, H - HT), W, HT);
  const int LT = ListeTotaux->LargeurTotale();
  // The totals stand under the amounts' columns, their right edges on the
  // last column's.
  const int DroiteGrille = ListeMouvement->RectangleCellule({ListeMouvement->NombreColonnes() - 1, 0}).right();
  // Each right edge is measured in its own grid, so their difference is the left offset: 880
  // against 299 places the totals at 581. The inner max keeps the upper bound at 0 or more, as
  // std::clamp requires bounds in order.
  const int DroiteTotaux = ListeTotaux->RectangleCellule({ListeTotaux->NombreColonnes() - 1, 0}).right();
  ListeTotaux->setGeometry(std::clamp(DroiteGrille - DroiteTotaux, 0, std::max(0, W - LT)), 0, LT, HT);
}

void TFicheDetailCompte::PanelCommandeListeResize() {
  const int W = PanelCommandeListe->width(), H = PanelCommandeListe->height();
  // The 8 pixels are the margins and gaps: a width of 308 gives three buttons of 100 at 2, 104 and
  // 206, the last ending 2 pixels from the edge.
  const int w = (W - 8) / 3, t = (H - 22) / 2;
  BtnAjouter->setGeometry(2, t, w, 22);
  BtnSupprimer->setGeometry(w + 4, t, w, 22);
  BtnModifier->setGeometry(2 * w + 6, t, w, 22);
}

// Resizes are only observed: the event still goes to the base class, and the panel receives it as
// usual.
bool TFicheDetailCompte::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelListe) PanelListeResize();
    if (Objet == PanelCommandeListe) PanelCommandeListeResize();
  }
  return QDialog::eventFilter(Objet, E);
}


// The callback goes first, so that releasing the table cannot reach ListeMouvementSurSelection.
// That method calls Lignes, which has no implementation left once the derived destructor has
// finished.
void TFicheDetailCompte::Detacher() {
  ListeMouvement->SurSelection = nullptr;
  ListeMouvement->SetTable(nullptr);
  // The rows stay, kept with the file for the next window.
}

// The result of exec is ignored: the answer is whether a record changed, not which button closed
// the window.
bool TFicheDetailCompte::Montrer(const TCompte& Compte) {
  setWindowTitle(VersQString(Compte.Numero + " " + Compte.Libelle));
  Actualiser();
  CentrerSurEcran(*this);
  exec();
  return Modifie;
}
