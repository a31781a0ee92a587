/*
 * Shows a popup list of sales and hands back the row the user clicks. SelectionnerVenteListe
 * builds the dialog, has Placer position it, runs it modally and copies the row out on acceptance.
 * The constructor ends by sizing the popup from its row count, and Placer relies on that size. The
 * cells are painted on demand from Ventes and Index.
 */
#include "planning/SelectionVente.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "model/Vente.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"

TFicheSelectionVente::TFicheSelectionVente(const std::vector<TVente*>& AVentes, int AIndex, QWidget* AOwner)
    : QDialog(AOwner, Qt::Popup), Ventes(AVentes), Index(AIndex) {
  setFont(PoliceSaisie());
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  ListeSelection = new TKOVAListe(this);
  L->addWidget(ListeSelection);
  ListeSelection->SetScrollBarStyle(sbsVertical);
  ListeSelection->SetBevelInner(bvNone);
  ListeSelection->SetBevelOuter(bvNone);
  ListeSelection->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeSelection->SupprimerColonnes();
  auto Cellule = [this](TKOVAListe*, const QRect& R, int C, int Ligne) { DessinerCellule(R, C, Ligne); };
  ListeSelection->AjouterColonne(QString(), QString(), LargeurCoche, LargeurCoche, 0, {}, {}, Cellule, {}, {}, {});
  ListeSelection->AjouterColonne(QString(), QString(), LargeurNom, LargeurNom, 0, {}, {}, Cellule, {}, {}, {});
  ListeSelection->SetNombreLignes(static_cast<int>(Ventes.size()));
  ListeSelection->SurMouseUp = [this](TKOVAListe*, Qt::MouseButton Bouton, Qt::KeyboardModifiers, int, int Ligne, int,
                                      int) {
    // Another button, or a click below the last row, leaves the popup open. Index is stored before
    // accept() because the caller reads it once exec() returns.
    if (Bouton != Qt::LeftButton || Ligne < 0 || Ligne >= static_cast<int>(Ventes.size())) return;
    Index = Ligne;
    accept();
  };
  const int Lignes = std::min<int>(static_cast<int>(Ventes.size()), LignesMaximum);
  // With 31 sales the popup is 30 rows high and gets 18 pixels more for the bar; with 30 or fewer
  // it gets none.
  const int Barre = static_cast<int>(Ventes.size()) > LignesMaximum ? 18 : 0;
  resize(LargeurCoche + LargeurNom + 2 * ListeSelection->LargeurBordure() + 4 + Barre,
         std::max(1, Lignes) * ListeSelection->HauteurLigneDefaut() + 2 * ListeSelection->LargeurBordure() + 2);
}

void TFicheSelectionVente::DessinerCellule(const QRect& Rect, int Colonne, int Ligne) {
  QPainter* P = ListeSelection->Canvas();
  if (!P || Ligne < 0 || Ligne >= static_cast<int>(Ventes.size())) return;
  P->fillRect(Rect, ListeSelection->Color);
  if (Colonne == 0) {
    if (Ligne == Index)
      ListeSelection->DessinerImage(GlypheProgramme(QStringLiteral("COCHE_VERTE")), Rect.adjusted(2, 2, -2, -2), true);
    return;
  }
  const QString Nom = VersQString(Ventes[static_cast<size_t>(Ligne)]->NomHote(1 | 4));
  P->setPen(Qt::black);
  P->drawText(Rect.adjusted(5, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop, Nom);
}

void TFicheSelectionVente::Placer(const QPoint& Point) {
  QPoint P = Point;
  const QScreen* Ecran = QGuiApplication::screenAt(Point);
  // The point may lie on no screen at all, in which case the primary one sets the limits.
  if (!Ecran) Ecran = QGuiApplication::primaryScreen();
  if (Ecran) {
    const QRect Zone = Ecran->availableGeometry();
    // QRect::right() is the last column inside, hence the + 1. For a zone of columns 0 to 1919, a
    // popup 120 wide at x = 1850 ends at 1970 and moves back 50, to 1800.
    if (P.x() + width() > Zone.right() + 1) P.rx() -= P.x() + width() - Zone.right() - 1;
    if (P.y() + height() > Zone.bottom() + 1) P.ry() -= P.y() + height() - Zone.bottom() - 1;
  }
  move(P);
}

void TFicheSelectionVente::keyPressEvent(QKeyEvent* E) {
  if (E->key() == Qt::Key_Escape) {
    reject();
    return;
  }
  QDialog::keyPressEvent(E);
}

// Index changes only on acceptance; an empty list returns false without opening anything.
bool SelectionnerVenteListe(int& Index, const QPoint& Point, const std::vector<TVente*>& Ventes) {
  if (Ventes.empty()) return false;
  TFicheSelectionVente Fiche(Ventes, Index, FenetreActive());
  Fiche.Placer(Point);
  if (Fiche.exec() != QDialog::Accepted) return false;
  Index = Fiche.Index;
  return true;
}
