#pragma once
// What the day grids of the sale editor's pages (occupants, tourist tax,
// meals, supplements) share: two fixed header rows painted by
// DessinerEnteteJour, rows 20 high, one column per day of a sorted table of
// day numbers with up and down arrows, and the panels that place their
// grids when they change size.
#include <QWidget>
#include <functional>

#include "LibKOVA/controls/KOVAListe.h"

class TTableInt;

// A panel that calls SurRetaille when its size changes.
class TPanneauJours : public QWidget {
  Q_OBJECT
public:
  explicit TPanneauJours(QWidget* Parent = nullptr);
  std::function<void()> SurRetaille;

protected:
  void resizeEvent(QResizeEvent* E) override;
};

// A page's main panel: white, Arial 8, hidden until the editor docks it.
QWidget* CreerPanneauPrincipal(QWidget* Fiche);
// A list of the pages with one selectable row at a time, modifiable, rows
// 20 high, white.
TKOVAListe* CreerListeLignes(QWidget* Parent, const char* Nom);

// A day grid: no selection, two fixed rows, rows 20 high, white.
void PreparerGrilleJours(TKOVAListe& Liste);
// After the grid's fixed columns (Fixes of them, added by the caller on an
// emptied grid): one column per day at the default width, with
// arrows, the day headers, the cell painter and the modification callback
// given; the fixed corner filled.
void CreerColonnesJours(TKOVAListe& Liste, int Fixes, const TTableInt& Jours, int32_t LargeurDefaut,
                        const TDessinColonne& Cellule, const TEditionColonne& Modification);
// The header painter of a grid's fixed columns: the corner filled.
TDessinColonne EnteteFixeJours();
// A cell with no value (-1): grey, arrows included.
void GriserCellule(TKOVAListe* Liste, const QRect& Rect);
// A number centred in its cell ("-" for Tiret when the value is 0 or less).
void EcrireNombre(TKOVAListe* Liste, const QRect& Rect, int32_t Valeur, bool Tiret);
// The height of all of a grid's rows, borders included.
int HauteurLignes(const TKOVAListe& Liste);
