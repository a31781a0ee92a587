#pragma once
#include <QPixmap>
#include <QString>

// The pictures of the general planning, drawn by the program itself on a
// transparent background: the commands' glyphs ("JOUR_COURANT",
// "ALLER_SELECTION", "MODIFIER", "SUPPRIMER", "AJOUTER", "INDISPONIBLE",
// "FERMETURE", "ZOOM_PLUS", "ZOOM_MOINS", "DECALAGE", "ANNEE_COURANTE",
// "SELECTION_ANNEE") and the event picture "BMP_RDV". An unknown name gives
// the shell's picture of that name.
QPixmap GlyphePlanning(const QString& Nom);
