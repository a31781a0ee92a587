#pragma once
#include <QIcon>
#include <QList>
#include <QPixmap>
#include <QString>

// The pictures of the shell, drawn by the program itself (it ships no bitmap
// files): the cell icons of the display form, known by their resource names
// ("COCHE_VERTE", "CB_ACTIF", ...), the glyphs of the buttons ("NOUVEAU",
// "OUVRIR", ..., "FLECHE_BAS", "AREA_..."), the application icon and the
// home page's pictures. Each has a transparent background.

// A picture by its name; an unknown name gives a 16 x 16 transparent picture.
QPixmap GlypheProgramme(const QString& Nom);
// The glyph of a sub-view button of an area panel: a coloured tile with a
// short text (Sigle) and a small drawing of the kind given.
QPixmap GlypheTuile(const QString& Sigle, const QColor& Couleur, int Taille = 32);
// The observation icons, one for each of the 56 standard remarks of a new
// file, in their order (icon n - 1 for the remark of Id n): a tile of its
// theme's colour with a short sign.
QList<QPixmap> ImagesObservation();
// "MAINICON".
QIcon IconeProgramme();
// The home page's background and logo.
QPixmap ImageFondAccueil();
QPixmap ImageLogoAccueil();
