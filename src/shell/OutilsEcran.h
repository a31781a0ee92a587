#pragma once
// The pieces of the screens that use the shell's pictures, beside the
// screen kit of the controls (KitEcran.h), which this header brings.
#include <QPixmap>
#include <QRect>

#include "LibKOVA/controls/KitEcran.h"

class QBoxLayout;
class QDialog;
class QHBoxLayout;
class QWidget;
class TFicheAffichage;
class TKOVABitBtn;
class TKOVAListe;

// A note in italics beside the information picture, at the foot of a page.
QWidget* NotePage(QWidget* Parent, const char* Texte);
// One of the display form's shared glyphs, or the same picture drawn
// afresh while there is no display form.
QPixmap GlypheAffichage(QPixmap TFicheAffichage::*Champ, const char* Nom);
// That glyph centred in a list's cell.
void DessinerGlyphe(TKOVAListe* Sender, const QRect& Rect, QPixmap TFicheAffichage::*Champ, const char* Nom);

// The OK and Cancel buttons of an entry dialog (green tick, red cross,
// their modal results), on a row of their own added to the layout: OK on
// the left, Cancel on the right.
struct TBoutonsValidation {
  TKOVABitBtn* Valider = nullptr;
  TKOVABitBtn* Annuler = nullptr;
};
TBoutonsValidation AjouterBoutonsValidation(QWidget* Dialogue, QBoxLayout* Layout, const char* TexteValider,
                                            int Largeur);
// The buttons closing a dialog of the data exchanges, at the right end of
// Ligne (a new row when null), the row added to the column: the green tick
// with its caption (OK) and the red cross "Annuler" (Cancel, and Esc).
TBoutonsValidation BoutonsDialogue(QDialog& Dialogue, QBoxLayout* Colonne, const QString& TexteValider,
                                   QHBoxLayout* Ligne = nullptr);
