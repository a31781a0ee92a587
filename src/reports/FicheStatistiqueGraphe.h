#pragma once
#include <QFont>
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "reports/Graphe.h"

class QChart;
class QChartView;

// The three chart forms of the statistics window: a line chart of the dated
// series, a pie and a bar chart of the labelled series. A form is never
// shown by itself: its PanelPrincipal, holding the chart Chart1, is docked
// into the window's display panel and given back before the form goes.
class TFicheStatistiqueGraphe : public QWidget {
public:
  TFicheStatistiqueGraphe();
  ~TFicheStatistiqueGraphe() override;

  QWidget* PanelPrincipal;
  QChartView* Chart1;

  QChart* Graphique() const;
  // The family of every text of the chart ("Arial" on screen).
  void SetFamille(const QString& Famille);
  // The chart's title, on one line (Windows-1252).
  void SetTitre(const std::string& Titre);
  // Fills the chart from the data: its series and axes.
  virtual void Remplir(const TTableGraphe& Table) = 0;

  // Moves PanelPrincipal into the panel, filling it.
  void Ancrer(QWidget* Panneau);
  // Gives PanelPrincipal back to the form and hides it.
  void Rendre();
  bool Ancre() const;

  // Writes the chart, laid out at that size (pixels at 96 to the inch), as
  // an SVG picture; false when the file cannot be written.
  bool EnregistrerSvg(const QString& Chemin, QSize Taille);

protected:
  QFont PoliceTexte(double Points, bool Gras = false) const;
  // The value axis across the values (0 always shown), with round
  // graduations and as many decimals as they need.
  void AjouterAxeValeurs(const std::vector<TPointTrace>& Points);

private:
  QString FFamille;
};

class TFicheStatistiqueCourbe : public TFicheStatistiqueGraphe {
public:
  void Remplir(const TTableGraphe& Table) override;
};

class TFicheStatistiqueSecteur : public TFicheStatistiqueGraphe {
public:
  void Remplir(const TTableGraphe& Table) override;
};

class TFicheStatistiqueHistogramme : public TFicheStatistiqueGraphe {
public:
  void Remplir(const TTableGraphe& Table) override;
};

// A new chart form of that kind (TGenreGraphe).
std::unique_ptr<TFicheStatistiqueGraphe> CreerFicheGraphe(int Genre);
