#pragma once
#include <QPixmap>
#include <QString>

class QWidget;
class TKOVASpeedButton;

// The flat buttons of the list screens: a caption or a picture, and a hint.
TKOVASpeedButton* BoutonListe(QWidget* Parent, const QString& Caption, const QPixmap& Glyphe, const QString& Conseil);
// The pictures of the print, export and chart buttons.
QPixmap GlypheImprimer();
QPixmap GlypheExporter();
QPixmap GlypheStatistiques();
