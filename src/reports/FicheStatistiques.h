#pragma once
#include <QDialog>
#include <QSize>
#include <cstdint>
#include <memory>
#include <string>

#include "reports/FicheStatistiqueGraphe.h"
#include "reports/Graphe.h"

class TKOVABitBtn;
class TKOVASpeedButton;

// The statistics window ("Statistiques"): one chart at a time, the line
// chart of the dated series or the pie or bar chart of the labelled series,
// chosen by the buttons the mask allows, and printed on a landscape page.
//
// The chart printed goes through a picture file "GrapheTemp.svg" in a
// folder of its own under the system's temporary folder (readable by the
// user only), removed once the preview closes.
class TFicheStatistiques : public QDialog {
  Q_OBJECT
public:
  explicit TFicheStatistiques(QWidget* Parent = nullptr);
  ~TFicheStatistiques() override;

  QWidget* PanelCommande;
  QWidget* PanelAffichage;
  TKOVASpeedButton* SBCourbe;   // Tag 0
  TKOVASpeedButton* SBSecteur;  // Tag 1
  TKOVASpeedButton* SBHisto;    // Tag 2
  TKOVASpeedButton* SBImprimer;
  TKOVABitBtn* BtnFermer;

  std::string Titre;  // Windows-1252, at most 255 characters
  uint8_t Masque = 0;
  TTableGraphe* Table = nullptr;  // not owned
  int Graphe = ggCourbe;          // the chart shown (TGenreGraphe)

  std::unique_ptr<TFicheStatistiqueGraphe> FicheCourbe;
  std::unique_ptr<TFicheStatistiqueGraphe> FicheSecteur;
  std::unique_ptr<TFicheStatistiqueGraphe> FicheHisto;

  void FormCreate() {}
  // The buttons by the mask and the chart shown; the chart form of the
  // current chart made anew and docked.
  void Actualiser();
  // The form of the chart shown, nullptr when none is open.
  TFicheStatistiqueGraphe* FicheCourante() const;
  // Frees the three chart forms.
  void LibererGraphes();

  void SButtonPresentationMouseUp(QWidget* Sender, Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y);
  void SBImprimerMouseUp(QWidget* Sender, Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y);
  void SBFermerMouseUp(QWidget* Sender, Qt::MouseButton Bouton, Qt::KeyboardModifiers Shift, int X, int Y);

  // The printed chart: the chart shown laid out for the page and written
  // as an SVG picture into a private temporary folder, previewed, then
  // removed. False when the picture cannot be written or read (the user is
  // told).
  bool Imprimer();

private:
  std::unique_ptr<TFicheStatistiqueGraphe>& Fiche(int Genre);
  // A chart form of that kind, titled and filled, its texts in that family.
  std::unique_ptr<TFicheStatistiqueGraphe> CreerGraphe(int Genre, const QString& Famille) const;
};

// Opens the statistics window modally with that title (Windows-1252, at
// most 255 characters), the mask of the charts allowed (bit 0 line, bit 1
// pie, bit 2 bars) and the chart data, which stays the caller's.
void AfficherStatistiques(const std::string& Titre, uint8_t Masque, TTableGraphe* Table, QWidget* Parent = nullptr);
