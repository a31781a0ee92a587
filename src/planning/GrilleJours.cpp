/*
 * Builds and paints the parts that several day grids share. A caller empties its grid, adds its
 * own fixed columns, then has CreerColonnesJours add a column for each day. The painters handed
 * over there run later, whenever the grid draws, and can use GriserCellule and EcrireNombre for
 * their cells.
 */
#include "planning/GrilleJours.h"

#include <QPainter>

#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/TableInt.h"
#include "planning/EnteteJour.h"

TPanneauJours::TPanneauJours(QWidget* Parent) : QWidget(Parent) {}

void TPanneauJours::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  // The callback is optional and runs once the base class has handled the event.
  if (SurRetaille) SurRetaille();
}

QWidget* CreerPanneauPrincipal(QWidget* Fiche) {
  auto* P = new QWidget(Fiche);
  P->setObjectName(QStringLiteral("PanelPrincipal"));
  FondBlanc(P);
  P->setFont(QFont(QStringLiteral("Arial"), 8));
  P->hide();
  return P;
}

TKOVAListe* CreerListeLignes(QWidget* Parent, const char* Nom) {
  auto* L = new TKOVAListe(Parent);
  L->setObjectName(QString::fromLatin1(Nom));
  L->GenreSelection = TKOVAListe::Sel_MonoLigne;
  L->Options = OG_Modification;
  L->SetHauteurLigneDefaut(20);
  L->SetColor(Qt::white);
  return L;
}

void PreparerGrilleJours(TKOVAListe& Liste) {
  Liste.GenreSelection = TKOVAListe::Sel_Nulle;
  Liste.Options = 0;
  Liste.SetHauteurLigneDefaut(20);
  Liste.SetColor(Qt::white);
}

TDessinColonne EnteteFixeJours() { return RemplirZoneFixe; }

// The headers keep a pointer to Jours, not a copy, so the table must outlive these columns. The
// columns match its present count: after days are added or removed, the grid must be emptied and
// filled again.
void CreerColonnesJours(TKOVAListe& Liste, int Fixes, const TTableInt& Jours, int32_t LargeurDefaut,
                        const TDessinColonne& Cellule, const TEditionColonne& Modification) {
  Liste.SetLargeurColonneDefaut(LargeurDefaut);
  const TTableInt* J = &Jours;
  auto Entete = [J](TKOVAListe* L, const QRect& R, int Colonne, int Ligne) {
    DessinerEnteteJour(L, R, Colonne, *J, Ligne == 1);
  };
  for (int i = 0; i < Jours.Nombre(); ++i) {
    TColonne* C = Liste.AjouterColonne(QString(), QString(), LargeurDefaut, LargeurDefaut, 0, Entete, {}, Cellule, {},
                                       {}, Modification);
    if (C) C->AvecUpDown = 1;
  }
  Liste.SetNombreColonnesFixes(Fixes);
  Liste.SetNombreLignesFixes(2);
  Liste.Actualiser(false);
}

void GriserCellule(TKOVAListe* Liste, const QRect& Rect) {
  QPainter* P = Liste->Canvas();
  if (!P) return;
  // The arrows' strip too: the cell's full width.
  QRect R = Rect;
  R.setRight(Rect.right() + 14);
  P->fillRect(R, QColor(0xC0, 0xC0, 0xC0));
}

// With Tiret, 0 and -1 both give "-"; without it they are written as numbers.
void EcrireNombre(TKOVAListe* Liste, const QRect& Rect, int32_t Valeur, bool Tiret) {
  const QString T = Tiret && Valeur <= 0 ? QStringLiteral("-") : QString::number(Valeur);
  Liste->EcrireTexte(T, Rect, 2, 1, true);
}

int HauteurLignes(const TKOVAListe& Liste) { return Liste.HauteurTotale(); }
