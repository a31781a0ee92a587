#pragma once
// The planning of one month printed on a landscape page: a row of day
// headers, one row per accommodation unit with its bookings drawn as
// rounded blocks across the days (filled when confirmed, outlined and
// hatched otherwise, with the guest's name, an icon and the meals of each
// day), and, with the meals option, three rows of meal totals.
//
// The caller drives the rows through the report's need-data event
// (PreparerLignePlanning does it as the print dialog does): one detail band
// per row, each prepared on the one row control the report reuses.

#include <QBrush>
#include <QImage>
#include <QPen>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "LibKOVA/core/Dates.h"
#include "reports/DataPlanning.h"
#include "reports/QRRapport.h"

class TKOVABase;
class TQRCopyRight;
class TQRPlanning;

// A booking block: a rounded rectangle over the days of a stay.
class TQRGabarit : public TQRElement {
public:
  explicit TQRGabarit(TQRBande* Parent);

  uint8_t Hachure = 0;  // 1: hatched
  QBrush Brush{Qt::white};
  QPen Pen{Qt::black, 1};
  QString Texte;
  QImage Image;
  TComptesRepas Repas;  // one entry per day of the block, by kind
  int32_t LargeurJour = 0;

  // Counts cleared, disabled, the day width refreshed.
  void Reinitialiser(int32_t Largeur);
  void AjouterRepas(int32_t Genre0, int32_t Genre1, int32_t Offerts);
  void SetHachure(uint8_t Valeur) { Hachure = Valeur; }

  // On screen, in its own client area from (0, 0).
  void Paint(QPainter& P) const;
  void Imprimer(TContexteDessin& C, const QRect& Boite) override;

private:
  // PasHachure in device pixels; the meal counts in that size.
  void Dessiner(QPainter& P, const QRect& Boite, double PasHachure, double TailleRepas,
                const QPaintDevice& Peripherique) const;
};

// The pieces of a row: its title, the day headers, the meal counts (7 pt,
// transparent), and its lines.
class TQRTitreLigne : public TQRLabel {
public:
  explicit TQRTitreLigne(TQRBande* Parent);
};
class TQRLabelDate : public TQRLabel {
public:
  explicit TQRLabelDate(TQRBande* Parent);
};
class TQRLabelRepas : public TQRLabel {
public:
  explicit TQRLabelRepas(TQRBande* Parent);
};
class TQRHorizontalShape : public TQRShape {
public:
  explicit TQRHorizontalShape(TQRBande* Parent);
};
class TQRVerticalShape : public TQRShape {
public:
  explicit TQRVerticalShape(TQRBande* Parent);
};

// The one row control of the planning, its pieces in the detail band.
class TQRLigne {
public:
  explicit TQRLigne(TQRPlanning* Rapport);

  static constexpr int LargeurTitre = 70;

  int32_t NbJours = 0;
  TQRLabel* Titre;
  TQRShape* LigneHaut;
  TQRShape* LigneBas;
  std::vector<TQRShape*> Verticales;   // NbJours + 2
  std::vector<TQRLabel*> LabelsDate;   // NbJours
  std::vector<TQRLabel*> LabelsRepas;  // NbJours
  std::vector<TQRGabarit*> Gabarits;   // one per day index a block may start at

  // The per-day pieces, made again only when the count changes.
  void SetNbJours(int32_t N, int32_t Decalage);
  // The grid of the row (the top line only on the first row), the day and
  // meal labels hidden, every block reset.
  void Quadriller(int32_t Ligne);
  void PreparerJours();
  void PreparerHebergement(int32_t Index);
  void PreparerRepas(int32_t Genre);

private:
  TQRPlanning* FRapport;
  TQRBande& Bande() const;
  void Vider();
};

class TQRPlanning : public TQRRapport {
public:
  TQRPlanning();
  ~TQRPlanning() override;

  TQRLabel* Titre;
  TQRCopyRight* Marque;
  std::unique_ptr<TQRLigne> Ligne;
  std::unique_ptr<TTableDataPlanning> Donnees;
  TJour PremierJour = 0;  // 0 before the first SetMois
  int32_t NbJours = 0;
  int32_t NbHebergements = 0;
  bool AvecRepas = false;
  // The half-cell option of the configuration and the accommodation kind
  // the screens are filtered on (0: every kind), read by SetMois.
  int32_t Decalage = 0;
  int32_t IdGenreFiltre = 0;
  // The base printed (the current base unless set).
  TKOVABase* Base = nullptr;
  // The picture of a remark's icon (the main window's icon list).
  std::function<QImage(int32_t Icone)> LireImageObservation;

  int32_t LargeurJour() const;
  TJour DernierJour() const { return PremierJour + NbJours - 1; }

  // The month of that day: the rows filled and the title set; nothing when
  // it is already the month shown.
  void SetMois(TJour Jour);
  void PreparerLigneJours();
  void PreparerLigneHebergement(int32_t Index);
  void PreparerLigneRepas(int32_t Genre);

protected:
  // The rows start again from the first (the top line is the first row's).
  void AvantImpression() override;

private:
  int32_t FLigne = 0;
};

// The "Planning du mois de janvier 2024" title of a month.
QString TitrePlanning(TJour PremierJour);

// One data request of a month's report as the print dialog makes it:
// line 0 the days (band 20 high), lines 1 to NbHebergements the units (the
// band shared out over the page, 10 to 80 high), then the three meal rows
// with the meals option (20 high). False after the last line.
bool PreparerLignePlanning(TQRPlanning& Rapport, int32_t Ligne);
