#pragma once
// Small pieces the planning folder's screens share.
#include <QPixmap>
#include <QRect>
#include <QString>
#include <functional>

class QBoxLayout;
class QDialog;
class QLabel;
class QWidget;
class TFicheAffichage;
class TKOVABitBtn;
class TKOVAListe;
class TKOVASpeedButton;

// A program text (UTF-8) for Qt.
inline QString U8(const char* Texte) { return QString::fromUtf8(Texte); }
// A panel's bold caption.
QLabel* TitrePanneau(QWidget* Parent, const char* Texte);
// The title strip of a page of the sale editor (" Observations :").
QLabel* TitrePage(QWidget* Parent, const char* Texte);
// A note in italics beside the information picture, at the foot of a page.
QWidget* NotePage(QWidget* Parent, const char* Texte);
// A header cell of a list: the column's title centred.
void EcrireTitreColonne(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne);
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
// One of the display form's shared glyphs, or the same picture drawn
// afresh while there is no display form.
QPixmap GlypheAffichage(QPixmap TFicheAffichage::*Champ, const char* Nom);
// That glyph centred in a list's cell.
void DessinerGlyphe(TKOVAListe* Sender, const QRect& Rect, QPixmap TFicheAffichage::*Champ, const char* Nom);

// A flat command button of a page, of that size, with its caption (UTF-8).
TKOVASpeedButton* BoutonPage(QWidget* Parent, const char* Nom, const char* Texte, int Largeur, int Hauteur);
// Action runs when the left button is released over the enabled button.
void SurClicBouton(TKOVASpeedButton* Bouton, std::function<void()> Action);
// The OK and Cancel buttons of an entry dialog (green tick, red cross,
// their modal results), on a row of their own added to the layout: OK on
// the left, Cancel on the right.
struct TBoutonsValidation {
  TKOVABitBtn* Valider = nullptr;
  TKOVABitBtn* Annuler = nullptr;
};
TBoutonsValidation AjouterBoutonsValidation(QWidget* Dialogue, QBoxLayout* Layout, const char* TexteValider,
                                            int Largeur);
