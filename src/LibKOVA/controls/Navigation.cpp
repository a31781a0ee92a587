/*
 * Builds two paging bars, a frame placed on a form and a panel that a dialog lends to a host
 * widget, and keeps their buttons in step with a position and a count. A click goes through
 * OnMouseUp to PanelNavMouseUp, which turns the button's tag into a target, has SetPosition store
 * it and MettreAJour clamp it, then calls SurChangement. Setting count or position from code takes
 * the same path without that callback. The lent panel is tracked in one static record; docking
 * anew first tears down the previous bar, and FermerPanelNavigation is what frees the dialog.
 */
#include "LibKOVA/controls/Navigation.h"

#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"

namespace {

// Two images side by side (enabled, disabled) of the button of that tag:
// |< < > >|
QPixmap GlyphNavigation(int Tag) {
  // Each half is 16 x 16, so the pixmap is 32 wide; the callers pair it with SetNumGlyphs(2), and
  // the two must change together.
  const int L = 16, H = 16;
  QPixmap Pix(2 * L, H);
  Pix.fill(Qt::transparent);
  QPainter P(&Pix);
  P.setRenderHint(QPainter::Antialiasing);
  for (int Image = 0; Image < 2; ++Image) {
    const QColor C = Image == 0 ? QColor(0, 0, 128) : QColor(160, 160, 160);
    P.setPen(Qt::NoPen);
    P.setBrush(C);
    const int x0 = Image * L;
    // Tags 0 and 1 point left, 2 and 3 right; the end tags 0 and 3 also get a vertical bar at the
    // arrow's tip.
    const bool Gauche = Tag <= 1;
    QPolygonF T;
    if (Gauche)
      T << QPointF(x0 + 5, 8) << QPointF(x0 + 11, 3) << QPointF(x0 + 11, 13);
    else
      T << QPointF(x0 + 11, 8) << QPointF(x0 + 5, 3) << QPointF(x0 + 5, 13);
    P.drawPolygon(T);
    if (Tag == 0) P.drawRect(QRectF(x0 + 3, 3, 2, 10));
    if (Tag == 3) P.drawRect(QRectF(x0 + 11, 3, 2, 10));
  }
  return Pix;
}

QFont Arial13() {
  QFont F(QStringLiteral("Arial"));
  F.setPixelSize(13);
  return F;
}

QLabel* CreerTitre(QWidget* Parent) {
  auto* L = new QLabel(Parent);
  L->setFont(Arial13());
  L->setAutoFillBackground(true);
  L->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return L;
}

// Position within 0 .. count - 1 (0 without items).
int32_t BornerPosition(int32_t Position, int32_t Nombre) {
  if (Nombre <= 0) return 0;
  return std::clamp(Position, 0, Nombre - 1);
}

// The result may lie outside the set, for instance -1 for "previous" at position 0; the clamp in
// MettreAJour brings it back.
int32_t Cible(int Tag, int32_t Position, int32_t Nombre) {
  switch (Tag) {
    case 0: return 0;
    case 1: return Position - 1;
    case 2: return Position + 1;
    default: return Nombre - 1;
  }
}

}  // namespace

// --- TFrameNavigationArticle ---------------------------------------------------------------

TFrameNavigationArticle::TFrameNavigationArticle(QWidget* AOwner) : QFrame(AOwner) {
  setFixedHeight(26);
  auto* Disposition = new QHBoxLayout(this);
  Disposition->setContentsMargins(0, 0, 0, 0);
  Disposition->setSpacing(0);
  PanelNavigation = new QWidget(this);
  PanelNavigation->setFixedWidth(195);
  Disposition->addWidget(PanelNavigation);
  LabelTitre = CreerTitre(this);
  Disposition->addWidget(LabelTitre, 1);
  const int Gauches[4] = {2, 48, 102, 148};
  // Addresses of the members, so that one loop can fill them; the index is also the Tag that Cible
  // and GlyphNavigation switch on, so the order must stay first, previous, next, last.
  TKOVASpeedButton** Boutons[4] = {&BtnPremier, &BtnPrecedent, &BtnSuivant, &BtnDernier};
  for (int Tag = 0; Tag < 4; ++Tag) {
    auto* B = new TKOVASpeedButton(PanelNavigation);
    B->Tag = Tag;
    B->setGeometry(Gauches[Tag], 2, 45, 22);
    B->SetGlyph(GlyphNavigation(Tag));
    B->SetNumGlyphs(2);
    B->OnMouseUp = [this](QWidget* S, Qt::MouseButton Bt, Qt::KeyboardModifiers M, int X, int Y) {
      PanelNavMouseUp(S, Bt, M, X, Y);
    };
    *Boutons[Tag] = B;
  }
  Position = 0;
  Nombre = -1;
  // Needs the four buttons, hence last. With a count of -1 it hides the frame and disables the
  // buttons.
  MettreAJour();
}

// A new count restarts at item 0, so set the count before the position: a position given while the
// count is still -1 is clamped to 0.
void TFrameNavigationArticle::SetNombre(int32_t N) {
  if (N == Nombre) return;
  Nombre = N;
  Position = 0;
  MettreAJour();
}

void TFrameNavigationArticle::SetPosition(int32_t P) {
  if (P == Position) return;
  Position = P;
  MettreAJour();
}

void TFrameNavigationArticle::SetTitre(const QString& Texte) {
  if (Texte == Titre) return;
  Titre = Texte;
  LabelTitre->setText(Texte);
}

// The clamp must come before the button states, which compare the clamped position. With 5 items,
// position 7 becomes 4: 4 < 4 is false, so next and last are disabled while first and previous
// stay enabled.
void TFrameNavigationArticle::MettreAJour() {
  setVisible(Nombre > 1);
  Position = BornerPosition(Position, Nombre);
  BtnPremier->setEnabled(Position > 0);
  BtnPrecedent->setEnabled(Position > 0);
  BtnSuivant->setEnabled(Position < Nombre - 1);
  BtnDernier->setEnabled(Position < Nombre - 1);
}

void TFrameNavigationArticle::PanelNavMouseUp(QWidget* Sender, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
  auto* B = qobject_cast<TKOVASpeedButton*>(Sender);
  if (!B) return;
  SetPosition(Cible(B->Tag, Position, Nombre));
  // Called after the move, so the handler reads the new Position. It is also called when the
  // target equals the old position, since SetPosition's early return is not reported.
  if (SurChangement) SurChangement(this);
}

// --- TFichePanelNavigation -------------------------------------------------------------------

TFichePanelNavigation::TFichePanelNavigation(QWidget* AOwner) : QDialog(AOwner) {
  QPalette Pal = palette();
  Pal.setColor(QPalette::Window, Qt::white);
  setPalette(Pal);
  setFont(Arial13());
  PanelPrincipal = new QWidget(this);
  PanelPrincipal->setGeometry(0, 0, 816, 26);
  PanelPrincipal->setFixedHeight(26);
  PanelNav = new QWidget(PanelPrincipal);
  PanelNav->setGeometry(816 - 600, 0, 600, 26);
  const int Gauches[4] = {0, 50, 111, 161};
  TKOVASpeedButton** Boutons[4] = {&BtnPremier, &BtnPrecedent, &BtnSuivant, &BtnDernier};
  for (int Tag = 0; Tag < 4; ++Tag) {
    auto* B = new TKOVASpeedButton(PanelNav);
    B->Tag = Tag;
    B->setGeometry(Gauches[Tag], 2, 48, 22);
    B->SetFlat(false);
    B->SetGlyph(GlyphNavigation(Tag));
    B->SetNumGlyphs(2);
    B->OnMouseUp = [this](QWidget* S, Qt::MouseButton Bt, Qt::KeyboardModifiers M, int X, int Y) {
      PanelNavMouseUp(S, Bt, M, X, Y);
    };
    *Boutons[Tag] = B;
  }
  LabelTitre = CreerTitre(PanelNav);
  LabelTitre->setGeometry(216, 0, 600 - 216, 26);
  // The filters go in once LabelTitre and PanelNav exist, because the resize handlers they lead to
  // use both without a null test.
  PanelPrincipal->installEventFilter(this);
  PanelNav->installEventFilter(this);
  FormCreate();
}

void TFichePanelNavigation::FormCreate() {
  Position = 0;
  Nombre = -1;
  Marge = 0;
  Titre.clear();
  MettreAJour();
}

// Handles three sources of resize: the bar, its inner panel, and the host on which
// AfficherPanelNavigation installed this filter. The event is passed on afterwards, so the widgets
// still treat it themselves.
bool TFichePanelNavigation::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelPrincipal)
      PanelPrincipalResize();
    else if (Objet == PanelNav)
      PanelNavResize();
    else if (PanelPrincipal && Objet == PanelPrincipal->parentWidget() && !PanelPrincipal->parentWidget()->layout())
      // Docked at the top of a host without layout: the host's full width.
      PanelPrincipal->setGeometry(0, 0, PanelPrincipal->parentWidget()->width(), 26);
  }
  return QDialog::eventFilter(Objet, E);
}

void TFichePanelNavigation::SetNombre(int32_t N) {
  if (N == Nombre) return;
  Nombre = N;
  Position = 0;
  MettreAJour();
}

void TFichePanelNavigation::SetPosition(int32_t P) {
  if (P == Position) return;
  Position = P;
  MettreAJour();
}

void TFichePanelNavigation::SetTitre(const QString& Texte) {
  if (Texte == Titre) return;
  Titre = Texte;
  LabelTitre->setText(Texte);
}

// A negative margin counts as 0. The layout is redone directly because the bar itself has not
// changed size, so no resize event would do it.
void TFichePanelNavigation::SetMarge(int32_t M) {
  Marge = std::max(0, M);
  PanelPrincipalResize();
}

void TFichePanelNavigation::MettreAJour() {
  // Hides the lent panel and not the dialog, since the panel is what stands in the host.
  PanelPrincipal->setVisible(Nombre > 1);
  Position = BornerPosition(Position, Nombre);
  BtnPremier->setEnabled(Position > 0);
  BtnPrecedent->setEnabled(Position > 0);
  BtnSuivant->setEnabled(Position < Nombre - 1);
  BtnDernier->setEnabled(Position < Nombre - 1);
}

void TFichePanelNavigation::PanelNavMouseUp(QWidget* Sender, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
  auto* B = qobject_cast<TKOVASpeedButton*>(Sender);
  if (!B) return;
  // Asked before anything changes: a refusal leaves Position as it was and SurChangement is not
  // called. Without a handler the move goes ahead.
  if (SurAvantDeplacement && !SurAvantDeplacement(this, Button)) return;
  SetPosition(Cible(B->Tag, Position, Nombre));
  if (SurChangement) SurChangement(this);
}

void TFichePanelNavigation::PanelPrincipalResize() {
  // PanelNav stands at the right of the bar.
  const int L = std::max(0, PanelPrincipal->width() - Marge);
  // With a width of 816 and a margin of 16, the inner panel starts at 16 and is 800 wide. A margin
  // wider than the bar gives width 0 at the right edge, not a negative size.
  PanelNav->setGeometry(PanelPrincipal->width() - L, 0, L, PanelPrincipal->height());
}

void TFichePanelNavigation::PanelNavResize() {
  // The buttons end at 161 + 48 = 209, so the title starts at 216 and takes the rest: 584 pixels
  // of an 800 wide panel.
  const int L = std::max(0, PanelNav->width() - 216);
  LabelTitre->setGeometry(PanelNav->width() - L, 0, L, PanelNav->height());
}

// --- the shared bar -------------------------------------------------------------------------

namespace {

// The one shared bar and where it is docked; the docked panel dies with its
// host when the host goes first.
struct TBarrePartagee {
  TFichePanelNavigation* Fiche = nullptr;  // owned
  // QPointer turns null when the widget is destroyed, which is how FermerPanelNavigation learns
  // that the host took the panel with it.
  QPointer<QWidget> PanneauPrete;
  QPointer<QWidget> HotePanneau;
};

TBarrePartagee& Barre() {
  static TBarrePartagee B;
  return B;
}

}  // namespace

TFichePanelNavigation* PanelNavigation() { return Barre().Fiche; }

TFichePanelNavigation* AfficherPanelNavigation(QWidget* PanneauHote) {
  if (Barre().Fiche) FermerPanelNavigation();
  Barre().Fiche = new TFichePanelNavigation();
  TFichePanelNavigation* F = Barre().Fiche;
  QWidget* P = F->PanelPrincipal;
  P->hide();
  Barre().PanneauPrete = P;
  Barre().HotePanneau = PanneauHote;
  if (PanneauHote) {
    // From here the host is the panel's Qt parent and deletes it with its other children; the
    // dialog keeps only a plain pointer.
    P->setParent(PanneauHote);
    if (auto* Boite = qobject_cast<QBoxLayout*>(PanneauHote->layout())) {
      Boite->insertWidget(0, P);
    } else {
      // Without a box layout nothing sizes the panel, so it is placed by hand and the filter lets
      // it follow the host's width.
      P->setGeometry(0, 0, PanneauHote->width(), 26);
      PanneauHote->installEventFilter(F);
    }
  }
  P->show();
  return F;
}

void FermerPanelNavigation() {
  TFichePanelNavigation* F = Barre().Fiche;
  if (!F) return;
  // Cleared first, so that PanelNavigation() already answers nullptr and a nested call returns at
  // once during the teardown.
  Barre().Fiche = nullptr;
  if (Barre().HotePanneau) Barre().HotePanneau->removeEventFilter(F);
  if (Barre().PanneauPrete) {
    Barre().PanneauPrete->hide();
    // Back under the dialog, the panel and its buttons are freed by the delete below.
    Barre().PanneauPrete->setParent(F);
  } else {
    // Gone with its host: the form must not free it a second time.
    F->PanelPrincipal = nullptr;
  }
  Barre().PanneauPrete = nullptr;
  Barre().HotePanneau = nullptr;
  delete F;
}
