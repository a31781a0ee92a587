/*
 * Shows a scrolling list of years in a borderless modal window and returns the one clicked. Rows
 * and years are tied by a single sum, AnneeCreation plus the row number, which the drawing and the
 * click handler both use. SelectionnerAnnee checks that a base is open, places the window, runs it
 * and copies the year out only when it was accepted.
 */
#include "shell/SelectionAn.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "model/KOVABase.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"

namespace {

const QColor FondListe(0xFF, 0xFF, 0xCE);  // $00CEFFFF

}  // namespace

TFicheSelectionAn::TFicheSelectionAn(QWidget* AOwner) : QDialog(AOwner, Qt::Dialog | Qt::FramelessWindowHint) {
  setFixedSize(120, 380);
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  ListeSelection = new TKOVAListe(this);
  ListeSelection->SetColor(FondListe);
  ListeSelection->SetScrollBarStyle(sbsVertical);
  ListeSelection->SetHauteurLigneDefaut(18);
  ListeSelection->SupprimerColonnes();
  // Without header rows, row 0 is the first year, as the row arithmetic requires.
  ListeSelection->SetNombreLignesFixes(0);
  ListeSelection->AjouterColonne(QString(), QString(), 20, 20, 0, {}, {},
                                 [this](TKOVAListe*, const QRect& R, int, int Ligne) { DessinerCoche(R, Ligne); }, {},
                                 {}, {});
  ListeSelection->AjouterColonne(QString(), QString(), 98, 98, 0, {}, {},
                                 [this](TKOVAListe*, const QRect& R, int, int Ligne) { DessinerAnnee(R, Ligne); }, {},
                                 {}, {});
  // Forty rows of 18 pixels make 720, more than the 380 of the window, hence the vertical scroll
  // bar.
  ListeSelection->SetNombreLignes(NombreAnnees);
  ListeSelection->SurMouseUp = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int, int Ligne, int, int) {
    // A release outside the rows chooses nothing and leaves the list open. With a first year of
    // 2010, row 3 gives 2013.
    if (Ligne < 0 || Ligne >= NombreAnnees) return;
    Annee = static_cast<int16_t>(AnneeCreation + Ligne);
    done(Accepted);
  };
  L->addWidget(ListeSelection);
  // Read after the columns are set up, which is early enough: the drawing callbacks use the member
  // when they paint.
  if (TKOVABase* B = BaseCourante()) AnneeCreation = B->AnneeCreation();
}

void TFicheSelectionAn::DessinerAnnee(const QRect& Rect, int Ligne) {
  QPainter* P = ListeSelection->Canvas();
  if (!P) return;
  P->fillRect(Rect, FondListe);
  P->setPen(Qt::black);
  P->drawText(Rect.adjusted(5, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, QString::number(AnneeCreation + Ligne));
}

// The background is filled on each row, but only the row of the current year gets the tick.
void TFicheSelectionAn::DessinerCoche(const QRect& Rect, int Ligne) {
  QPainter* P = ListeSelection->Canvas();
  if (!P) return;
  P->fillRect(Rect, FondListe);
  if (AnneeCreation + Ligne == AnneeDe(Aujourdhui()))
    ListeSelection->DessinerImage(GlypheProgramme(QStringLiteral("COCHE_VERTE")), Rect.adjusted(2, 2, -2, -2), true);
}

void TFicheSelectionAn::Placer(QPoint Position) {
  QScreen* Ecran = QGuiApplication::screenAt(Position);
  // A point that lies on no screen falls back to the primary one.
  if (!Ecran) Ecran = QGuiApplication::primaryScreen();
  QPoint Coin = Position;
  if (Ecran) {
    const QRect Zone = Ecran->availableGeometry();
    // The edge is x + width because QRect::right() is one pixel less. On a work area from 0 to
    // 1920, a point at x = 1850 would end at 1970, so the 120-pixel window moves to 1800.
    if (Coin.x() + width() > Zone.x() + Zone.width()) Coin.setX(Zone.x() + Zone.width() - width());
    if (Coin.y() + height() > Zone.y() + Zone.height()) Coin.setY(Zone.y() + Zone.height() - height());
  }
  move(Coin);
}

void TFicheSelectionAn::keyPressEvent(QKeyEvent* E) {
  if (E->key() == Qt::Key_Escape) {
    done(Rejected);
    return;
  }
  QDialog::keyPressEvent(E);
}

// Annee is written only on acceptance, so the caller's value survives Esc.
bool SelectionnerAnnee(int16_t& Annee, QPoint Position) {
  if (!BaseCourante()) return false;
  TFicheSelectionAn F(FenetreActive());
  F.Placer(Position);
  if (F.exec() != QDialog::Accepted) return false;
  Annee = F.Annee;
  return true;
}
