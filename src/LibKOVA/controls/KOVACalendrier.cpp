/*
 * Draws one month as a grid of weeks and turns a mouse drag over it into a pair of days.
 * Everything shown derives from FDateCourante: AfficherMois sets the labels and the number of
 * weeks from it, while painting and the drag work out the first Monday from it again. A press
 * creates FSelection, moves change its current cell, and the release hands both days to the owner
 * before dropping it. Painting and CelluleEnPosition share the grid's origin and cell sizes, so a
 * change to one must be made in the other.
 */
#include "LibKOVA/controls/KOVACalendrier.h"

#include <QFontMetrics>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Horloge.h"

namespace {

constexpr int LARGEUR_BOUTON = 20;
constexpr int BORDURE = 2;  // the outer and the inner bevel

// An arrow in two images side by side: normal, then disabled.
QPixmap Fleche(bool Gauche) {
  QPixmap Image(32, 16);
  Image.fill(Qt::transparent);
  QPainter P(&Image);
  P.setRenderHint(QPainter::Antialiasing);
  P.setPen(Qt::NoPen);
  for (int I = 0; I < 2; ++I) {
    P.setBrush(I == 0 ? QColor(Qt::black) : QColor(Qt::gray));
    const double X = 16.0 * I;
    QPolygonF T;
    if (Gauche)
      T << QPointF(X + 4, 8) << QPointF(X + 11, 3) << QPointF(X + 11, 13);
    else
      T << QPointF(X + 12, 8) << QPointF(X + 5, 3) << QPointF(X + 5, 13);
    P.drawPolygon(T);
  }
  return Image;
}

QFont Arial(int Points, bool Gras = false) {
  QFont F(QStringLiteral("Arial"));
  F.setPointSize(Points);
  F.setBold(Gras);
  return F;
}

}  // namespace

TJour AjouterMois(TJour Jour, int Pas) {
  int A, M, J;
  DecoderDate(Jour, A, M, J);
  // Months are counted from year 0, so that a change of year falls out of the division: January
  // 2024 less one month is 24288 - 1 = 24287, which gives year 2023 and month 12.
  int64_t Mois = int64_t(A) * 12 + (M - 1) + Pas;
  const int NA = int(Mois / 12);
  const int NM = int(Mois % 12) + 1;
  // A step that leaves years 1 to 9999 gives the day back unchanged. A negative count ends here
  // too, so its negative remainder is not used.
  if (NA < 1 || NA > 9999) return Jour;
  // 31 January 2024 plus one month gives 29 February; one month back from there gives 29 January,
  // as the lost days are not remembered.
  return EncoderDate(NA, NM, std::min(J, JoursDansMois(NA, NM)));
}

TKOVACalendrier::TKOVACalendrier(QWidget* AOwner) : QFrame(AOwner), FDateCourante(Aujourdhui()) {
  resize(200, 200);
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  setLineWidth(1);
  setFont(Arial(10));
  setAutoFillBackground(true);
  QPalette P = palette();
  P.setColor(QPalette::Window, VersQColor(clBtnFace));
  setPalette(P);
  setFocusPolicy(Qt::ClickFocus);

  PanelTitre = new QWidget(this);
  PanelTitre->setAutoFillBackground(true);
  BoutonPrecedent = new TKOVASpeedButton(PanelTitre);
  BoutonPrecedent->SetFlat(true);
  BoutonPrecedent->SetNumGlyphs(2);
  BoutonPrecedent->SetGlyph(Fleche(true));
  BoutonSuivant = new TKOVASpeedButton(PanelTitre);
  BoutonSuivant->SetFlat(true);
  BoutonSuivant->SetNumGlyphs(2);
  BoutonSuivant->SetGlyph(Fleche(false));
  LabelMois = new QLabel(PanelTitre);
  LabelMois->setFont(Arial(10, true));
  LabelMois->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelMois->setGeometry(LARGEUR_BOUTON + 2, 0, 160, 20);
  LabelAnnee = new QLabel(PanelTitre);
  LabelAnnee->setFont(Arial(10, true));
  LabelAnnee->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The month ends where the year's label begins: a space between the two.
  LabelAnnee->setIndent(QFontMetrics(LabelAnnee->font()).horizontalAdvance(QLatin1Char(' ')));
  LabelAnnee->setGeometry(LARGEUR_BOUTON + 162, 0, 60, 20);
  connect(BoutonPrecedent, &QAbstractButton::clicked, this, [this] { ChangerMois(-1); });
  connect(BoutonSuivant, &QAbstractButton::clicked, this, [this] { ChangerMois(1); });

  // Places the title bar and its buttons, so it must come after their creation; the handler does
  // not read its argument, hence the null pointer.
  resizeEvent(nullptr);
  AfficherMois();
}

TKOVACalendrier::~TKOVACalendrier() = default;

void TKOVACalendrier::resizeEvent(QResizeEvent*) {
  PanelTitre->setGeometry(BORDURE, BORDURE, std::max(0, width() - 2 * BORDURE), 20);
  BoutonPrecedent->setGeometry(0, 0, LARGEUR_BOUTON, 20);
  BoutonSuivant->setGeometry(PanelTitre->width() - LARGEUR_BOUTON, 0, LARGEUR_BOUTON, 20);
}

void TKOVACalendrier::SetDateCourante(TJour Jour) {
  const int A = AnneeDe(Jour);
  // A day outside the accepted years is ignored and the month on screen stays.
  if (A < AnneeMinimum || A > AnneeMaximum) return;
  FDateCourante = Jour;
  AfficherMois();
}

void TKOVACalendrier::ChangerMois(int Pas) {
  FDateCourante = AjouterMois(FDateCourante, Pas);
  AfficherMois();
}

TJour TKOVACalendrier::PremierJour() const {
  const TJour Premier = PremierJourMois(AnneeDe(FDateCourante), MoisDe(FDateCourante));
  // Monday counts as 1: a month starting on a Wednesday (3) goes back two days.
  return Premier - (JourDeLaSemaine(Premier) - 1);
}

void TKOVACalendrier::AfficherMois() {
  const int A = AnneeDe(FDateCourante), M = MoisDe(FDateCourante);
  LabelMois->setText(QString::fromStdString(NomMois(M)));
  LabelAnnee->setText(QString::number(A));
  const TJour Premier = PremierJourMois(A, M);
  const int Decalage = JourDeLaSemaine(Premier) - 1;
  // Rounds up to whole weeks: 31 days from a Sunday give (6 + 31 + 6) / 7 = 6 rows, 28 days from a
  // Monday give (0 + 28 + 6) / 7 = 4.
  NombreSemaines = (Decalage + JoursDansMois(A, M) + 6) / 7;
  update();
}

// A width of 200 gives 180 / 7 = 25 pixels, the 5 left over staying to the right of the grid. The
// minimum of 1 keeps the size positive in a tiny widget.
int TKOVACalendrier::LargeurCellule() const { return std::max(1, (width() - 20) / 7); }
// The height is shared between six rows whatever the month needs, so cells keep their size from
// one month to the next.
int TKOVACalendrier::HauteurCellule() const { return std::max(1, (height() - 60) / 6); }

QPoint TKOVACalendrier::CelluleEnPosition(int X, int Y) const {
  if (X < GrilleX || Y < GrilleY || X > width() - 10 || Y > height()) return QPoint(-1, -1);
  X = std::min(X, width() - 2 * BORDURE);
  const int L = LargeurCellule(), H = HauteurCellule();
  // The search stops at the last column, and below at the last week, so a point in the margin past
  // them still falls in a cell. A point exactly on a grid line belongs to the cell before it: with
  // cells of 25 pixels, X = 35 is column 0 and X = 36 is column 1.
  int C = 0;
  while (C < 6 && GrilleX + (C + 1) * L < X) ++C;
  int R = 0;
  while (R < NombreSemaines - 1 && GrilleY + (R + 1) * H < Y) ++R;
  return QPoint(C, R);
}

void TKOVACalendrier::paintEvent(QPaintEvent* E) {
  QFrame::paintEvent(E);
  QPainter P(this);
  P.fillRect(contentsRect(), Qt::white);
  P.setFont(Arial(8));
  const int L = LargeurCellule(), H = HauteurCellule();
  const int Droite = GrilleX + 7 * L, Bas = GrilleY + NombreSemaines * H;

  // Grid.
  for (int C = 0; C <= 7; ++C) LigneVerticale(P, GrilleX + C * L, GrilleY, Bas, clSilver, 1);
  for (int R = 0; R <= NombreSemaines; ++R) LigneHorizontale(P, GrilleY + R * H, GrilleX, Droite, clSilver, 1);

  // Day names, Monday first.
  P.setPen(Qt::black);
  const QFontMetrics FM = P.fontMetrics();
  for (int C = 0; C < 7; ++C)
    P.drawText(GrilleX + C * L + 2, 28 + FM.ascent(), QString::fromStdString(NomJourCourt(C + 1)));

  // Cells.
  const TJour Premier = PremierJour();
  const int MoisAffiche = MoisDe(FDateCourante);
  const TJour Aujourdhui_ = Aujourdhui();
  TJour DebutSel = 0, FinSel = -1, JourAncre = 0;
  if (FSelection) {
    const TSelectionCellule& S = FSelection->Selection();
    JourAncre = JourCellule(S.Ancre);
    const TJour JourCourant = JourCellule(S.Courante);
    // A drag may run backwards, so its bounds are put in order for the test on each day; JourAncre
    // keeps the day where it began.
    DebutSel = std::min(JourAncre, JourCourant);
    FinSel = std::max(JourAncre, JourCourant);
  }
  for (int R = 0; R < NombreSemaines; ++R) {
    for (int C = 0; C < 7; ++C) {
      const TJour Jour = Premier + 7 * R + C;
      const QRect Cellule(GrilleX + C * L, GrilleY + R * H, L, H);
      TCouleur Fond = clWhite;
      // The selection's colour goes before the owner's cell colour, but without
      // SurCouleurSelection a selected day keeps its ordinary one. The callback gets the day the
      // drag began on, not the cell's own day.
      if (FSelection && Jour >= DebutSel && Jour <= FinSel && SurCouleurSelection)
        Fond = SurCouleurSelection(this, JourAncre);
      else if (SurCouleurCellule)
        Fond = SurCouleurCellule(this, Jour);
      // Inset by a pixel to spare the grid lines already drawn.
      P.fillRect(Cellule.adjusted(1, 1, -1, -1), VersQColor(Fond == clNone ? clWhite : Fond));
      if (Jour == Aujourdhui_) {
        // Confines the antialiasing and the thick pen to today's ring.
        P.save();
        P.setRenderHint(QPainter::Antialiasing);
        P.setPen(QPen(Qt::blue, 3));
        P.setBrush(Qt::NoBrush);
        P.drawEllipse(QRectF(Cellule).adjusted(2.5, 2.5, -2.5, -2.5));
        P.restore();
      }
      QFont F = Arial(8);
      const bool DuMois = MoisDe(Jour) == MoisAffiche;
      F.setBold(DuMois);
      F.setItalic(!DuMois);
      P.setFont(F);
      P.setPen(Qt::black);
      P.drawText(Cellule, Qt::AlignCenter, QString::number(JourDe(Jour)));
    }
  }
}

void TKOVACalendrier::mousePressEvent(QMouseEvent* E) {
  if (E->button() == Qt::RightButton) return;
  setFocus();
  const int X = int(E->position().x()), Y = int(E->position().y());
  if (X < GrilleX || Y < GrilleY || X > width() - 10 || Y > height()) return;
  const QPoint Cellule = CelluleEnPosition(std::max(0, X), std::max(0, Y));
  // The former drag goes before the tests below, so a press that selects nothing still clears it.
  FSelection.reset();
  FGlisser = false;
  if (GenreSelection == Sel_Nulle || Cellule.x() < 0) {
    update();
    return;
  }
  FSelection = std::make_unique<TTableCellule>();
  FSelection->Selection().Ancre = Cellule;
  FSelection->Selection().Courante = Cellule;
  FGlisser = true;
  repaint();
}

void TKOVACalendrier::mouseMoveEvent(QMouseEvent* E) {
  const QPoint Cellule = CelluleEnPosition(int(E->position().x()), int(E->position().y()));
  if (Cellule.x() < 0) return;
  // With SelMonoCellule the current cell stays on the anchor, and the release reports the same day
  // twice.
  if (!FGlisser || !FSelection || GenreSelection == SelMonoCellule) return;
  // Repaints only when the mouse enters another cell, not at every pixel.
  if (FSelection->Selection().Courante == Cellule) return;
  FSelection->Selection().Courante = Cellule;
  repaint();
}

void TKOVACalendrier::mouseReleaseEvent(QMouseEvent* E) {
  if (E->button() == Qt::RightButton) return;
  if (FGlisser && FSelection && SurSelection) {
    // Both cells become days before the owner is called, so a handler that changes the month does
    // not alter what it was given. Selection() is still set while it runs.
    const TSelectionCellule S = FSelection->Selection();
    SurSelection(this, JourCellule(S.Ancre), JourCellule(S.Courante));
  }
  FSelection.reset();
  FGlisser = false;
  repaint();
}
