#pragma once
#include <QPixmap>
#include <QString>

class QWidget;
class TKOVASpeedButton;

// A list screen's form: its object name, the lists' font (Arial 8) and a
// white background.
void PreparerFicheListe(QWidget* Fiche, const QString& Nom);
// The flat buttons of the list screens: a caption or a picture, and a hint.
TKOVASpeedButton* BoutonListe(QWidget* Parent, const QString& Caption, const QPixmap& Glyphe, const QString& Conseil);
// The pictures of the print, export and chart buttons.
QPixmap GlypheImprimer();
QPixmap GlypheExporter();
QPixmap GlypheStatistiques();
