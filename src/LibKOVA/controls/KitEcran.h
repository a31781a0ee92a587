#pragma once
// The screen kit: the pieces every screen builds itself from, in every
// folder. A piece is made with its parent and answered; the screen places it.
#include <QFont>
#include <QRect>
#include <QString>
#include <functional>

#include "LibKOVA/controls/TexteQt.h"

class QDialog;
class QGroupBox;
class QLabel;
class QPixmap;
class QVBoxLayout;
class QWidget;
class TBtnGraphique;
class TKOVAListe;
class TKOVASpeedButton;

// The entry font: Arial of that pixel size.
QFont PoliceSaisie(int Pixels = 13, bool Gras = false);

// Fills the widget with white (the screens' panels and dialogs).
void FondBlanc(QWidget* W);
// A panel filled white.
QWidget* PanneauBlanc(QWidget* Parent);
// Fills the widget with the buttons' grey (the title strips).
void FondGris(QWidget* W);
// A label. Pixels 0 keeps the parent's font (bold when Gras); otherwise
// the entry font of that size.
QLabel* Libelle(QWidget* Parent, const QString& Texte, int Pixels = 0, bool Gras = false);
// A group box with its title, in the bold entry font of that size (0: the
// parent's font).
QGroupBox* Groupe(QWidget* Parent, const QString& Titre, int Pixels = 0);
// A command button with its caption and hint, in the entry font of that
// size (0: the parent's font).
TKOVASpeedButton* Bouton(QWidget* Parent, const QString& Texte, const QString& Conseil = QString(), int Pixels = 13,
                         bool Gras = true);
// The totals grid under a list ("ListeTotaux"): rows of that height,
// nothing to select, no scroll bar. The screen adds its columns.
TKOVAListe* GrilleTotaux(QWidget* Parent, int HauteurLigne);
// The same on one row, without bevel.
TKOVAListe* LigneTotaux(QWidget* Parent, int HauteurLigne);
// A totals row (one cell a column, as wide as the grid's) placed in Place
// under the grid's display columns from Premiere on, Place's left edge
// being the grid's: as the grid is scrolled sideways, the totals of the
// columns scrolled out of sight go with them (the row scrolled by whole
// columns, as the grid is) and the others stay whole under theirs, the row
// ending with the last whole cell before Place's right edge. Answers the
// left edge of the row shown.
int PlacerTotauxSousColonnes(TKOVAListe& Totaux, const TKOVAListe& Grille, int Premiere, const QRect& Place);
// The width a window takes to show its title whole in its title bar: the
// title in the bar's bold font, beside the window's icon and the buttons
// its flags ask for (closing, and minimizing or maximizing when asked).
int LargeurTitreFenetre(const QWidget& Fenetre);
// The grid's columns replaced by Nombre columns of that width, without
// titles, their cells drawn by Dessin; one row, nothing fixed.
void ColonnesTotaux(TKOVAListe& Totaux, int Nombre, int Largeur,
                    const std::function<void(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne)>& Dessin);
// A flat button of the list screens and entry forms: a caption or a
// picture, and a hint.
TKOVASpeedButton* BoutonListe(QWidget* Parent, const QString& Caption, const QPixmap& Glyphe, const QString& Conseil);
// The rounded white command button of the billing and document screens:
// 24 pixels high, its caption bold and centred, with an optional hint.
TBtnGraphique* BoutonArrondi(QWidget* Parent, const QString& Texte, const QString& Conseil = QString());
// A flat command button of a page, of that size, with its caption.
TKOVASpeedButton* BoutonPage(QWidget* Parent, const char* Nom, const char* Texte, int Largeur, int Hauteur);
// Action runs when the left button is released over the enabled button.
void SurClicBouton(TKOVASpeedButton* Bouton, std::function<void()> Action);

// A panel's bold caption.
QLabel* TitrePanneau(QWidget* Parent, const char* Texte);
// The title strip of a page of the sale editor (" Observations :").
QLabel* TitrePage(QWidget* Parent, const char* Texte);
// A header cell of a list: the column's title centred.
void EcrireTitreColonne(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
// A text laid out in Zone, wider than the cell being painted (a row's
// title over several columns), drawn only inside that cell and over the grid
// line at its start, unless Premiere (the row's first cell, which has none).
void EcrireSurColonnes(TKOVAListe* Sender, const QString& Texte, const QRect& Cellule, const QRect& Zone,
                       int AlignementH, bool Premiere = false);
// A header cell of a list with two header rows: a column without subtitle
// has its title across both rows; neighbouring columns of the same title
// share one title cell over their subtitles. Titres[n] and SousTitres[n]
// (UTF-8) are those of display column n.
void DessinerEnteteDeuxLignes(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne, const char* const* Titres,
                              const char* const* SousTitres, int NombreColonnes);
// A dialog of the screens as the program shows them: its caption, a white
// background, Arial 9, a title bar with only the close button, and F1 opening
// the help at its context.
void PreparerDialogue(QDialog& Dialogue, const char* Caption, int ContexteAide);
// The frame of a dialog of the data exchanges and of their editors: its
// caption, a title bar without buttons, the entry font on white. Returns
// the dialog's column, Marge pixels from its sides and 8 from its top and
// bottom.
QVBoxLayout* CadreDialogue(QDialog& Dialogue, const QString& Caption, int Marge = 8);
// The same for a dialog over a whole table: that width and 690 pixels
// high, which fits with its title bar and a task bar on a screen 768
// pixels high; the column's pieces 6 pixels apart.
QVBoxLayout* CadreDialogueTable(QDialog& Dialogue, const QString& Caption, int Largeur = 976, int Marge = 8);
