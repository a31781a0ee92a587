#pragma once
#include <QPixmap>
#include <QString>

class QWidget;

// A list screen's form: its object name, the lists' font (Arial 8) and a
// white background.
void PreparerFicheListe(QWidget* Fiche, const QString& Nom);
// The pictures of the print, export and chart buttons.
QPixmap GlypheImprimer();
QPixmap GlypheExporter();
QPixmap GlypheStatistiques();
