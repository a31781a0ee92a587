#pragma once
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/TableInt.h"

class TKOVAListe;

// The columns of the article grid are articles of their own table: titles,
// widths, place in the editing order, display flags and the callbacks through
// which the screen that owns the grid paints and edits the cells. The grid
// never knows what a column shows.
//
// Two numberings of columns: the display number (rank in index 0: visible
// columns first, then by creation position; fixed columns first) and the
// creation number (rank in Id order). The grid turns a display number into a
// creation number before it calls a callback.

// Paints a cell: Sender is the grid, Rect the cell (inside its grid lines).
using TDessinColonne = std::function<void(TKOVAListe* Sender, const QRect& Rect, int AColonne, int ALigne)>;
// Enters a value; X, Y: the double click in the grid's client coordinates.
// Setting Continuer to false ends the editing loop.
using TEditionColonne =
    std::function<void(TKOVAListe* Sender, const QRect& Rect, int AColonne, int ALigne, int X, int Y, bool& Continuer)>;
using TChangementColonne = std::function<void(class TColonne* Sender)>;

class TColonne : public TKOVAArticle {
public:
  explicit TColonne(TComposant* AOwner = nullptr);

  int32_t Position = 0;           // creation position: second key of the display order
  int32_t Largeur = 80;           // never below 5 (SetLargeur)
  int32_t LargeurReference = 80;  // follows the grid's default width when equal to it
  // The widest this text column is fitted to (0: fitted by its screen): a
  // text longer than that is cut with its final "." and shown whole in the
  // cell's tooltip, where the column is that wide.
  int32_t LargeurLimite = 0;
  int32_t OrdreEdition = 0;       // 1 first edited, 2 next...; 0 not edited in turn
  uint8_t EnteteSurvole = 0;      // the mouse is over this column's sortable header
  QString Titre;                  // first header line
  QString SousTitre;              // second header line
  uint8_t EstColonneTri = 0;
  uint8_t Option = 0;      // last argument of AjouterColonne; not read
  uint8_t AvecUpDown = 0;  // data cells show up and down buttons (right 14 pixels)
  TDessinColonne DessinEntete;
  TDessinColonne DessinColonneFixe;
  TDessinColonne DessinCellule;
  TDessinColonne DessinCreation;
  TEditionColonne Creation;
  TEditionColonne Modification;
  uint8_t EtatEdition = 0;  // 0 none, 1 creation-row cell entered, 2 data cell modified
  TChangementColonne SurChangement;

  void SetLargeur(int32_t Valeur);
  // Storing a set flag clears it on every other column of the table.
  void SetEnteteSurvole(bool Valeur);
};

class TListeColonne : public TTableArticle {
public:
  TListeColonne(TComposant* AOwner, bool APossedeArticles);

  // Ids of the columns in creation order.
  TTableInt Ids{true, nullptr};

  TColonne* AjouterColonne();
  // Column at a display number; nullptr out of range.
  TColonne* ColonneVisible(int N) const;
  // Column at a creation number; nullptr out of range.
  TColonne* Colonne(int N) const;
  // Creation number of a column; -1 when it is not in the table.
  int NumeroCreation(const TColonne* C) const;
  // Display number of a column; -1 when it is not in the table.
  int NumeroAffichage(const TColonne* C) const;
  void Vider() override;
};
