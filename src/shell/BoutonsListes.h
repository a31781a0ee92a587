#pragma once
#include <QPixmap>
#include <QString>

class QWidget;
class TKOVASpeedButton;

// A list screen's form: its object name, the lists' font (Arial 8) and a
// white background.
void PreparerFicheListe(QWidget* Fiche, const QString& Nom);
// The pictures of the print, export and chart buttons.
QPixmap GlypheImprimer();
QPixmap GlypheExporter();
QPixmap GlypheStatistiques();

// The commands of a list screen with an editor: "Ajouter...", "Modifier..."
// and "Supprimer..." (the last two disabled until a row is chosen) on the
// command panel, and the print, PDF and text-export pictures side by side on
// the export panel. The screen places the panels and wires the clicks.
struct TBoutonsListe {
  TKOVASpeedButton* BtnAjouter = nullptr;
  TKOVASpeedButton* BtnModifier = nullptr;
  TKOVASpeedButton* BtnSupprimer = nullptr;
  TKOVASpeedButton* BtnImprimer = nullptr;
  TKOVASpeedButton* BtnPDF = nullptr;
  TKOVASpeedButton* BtnExporter = nullptr;

  void CreerBoutonsListe(QWidget* PanelCommande, QWidget* PanelExport);
};
