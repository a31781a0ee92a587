/*
 * Draws a statistics table as a line, pie or bar chart with Qt Charts. CreerFicheGraphe picks the
 * window class, whose Remplir turns the table into points, adds the series and, except for the
 * pie, its axes. The base class owns the chart view inside PanelPrincipal, which Ancrer lends to
 * another widget and Rendre takes back; EnregistrerSvg draws the same chart to a file. Remplir
 * adds to the chart without clearing it, so it expects a fresh window.
 */
#include "reports/FicheStatistiqueGraphe.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFile>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPainter>
#include <QPieSeries>
#include <QPieSlice>
#include <QSet>
#include <QSvgGenerator>
#include <QVBoxLayout>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

#include "LibKOVA/controls/TexteQt.h"
#include "reports/Polices.h"
#include "reports/Unites.h"

namespace {

// The chart pack reads its texts as rich text: the data's own texts are
// escaped so that they show as typed.
QString Echappe(const std::string& Cp1252) { return VersQString(Cp1252).toHtmlEscaped(); }

// Category axes refuse a label they already hold: a repeated label gets
// trailing spaces, which do not show.
QStringList LibellesUniques(const std::vector<TPointTrace>& Points) {
  // There is one label per point, in the same order, so callers can use a point's index in either
  // list. Three points named "A" give "A", then "A" with one space, then "A" with two.
  QStringList R;
  QSet<QString> Vus;
  for (const TPointTrace& P : Points) {
    QString L = Echappe(P.Libelle);
    while (Vus.contains(L)) L += QLatin1Char(' ');
    Vus.insert(L);
    R << L;
  }
  return R;
}

// At most this many date labels under the line chart.
constexpr int DatesMax = 12;

// The colours of the slices, one after the other.
const QColor Palette[] = {QColor(220, 50, 47),   QColor(38, 139, 210), QColor(250, 190, 40), QColor(60, 160, 70),
                          QColor(150, 80, 180),  QColor(240, 130, 40), QColor(40, 170, 170), QColor(200, 70, 140),
                          QColor(130, 130, 130), QColor(120, 90, 50),  QColor(150, 200, 60), QColor(30, 60, 140)};

}  // namespace

TFicheStatistiqueGraphe::TFicheStatistiqueGraphe() : FFamille(QStringLiteral("Arial")) {
  setWindowTitle(QStringLiteral("Statistiques"));
  auto* Disposition = new QVBoxLayout(this);
  Disposition->setContentsMargins(0, 0, 0, 0);
  PanelPrincipal = new QWidget(this);
  Disposition->addWidget(PanelPrincipal);
  auto* Contenu = new QVBoxLayout(PanelPrincipal);
  Contenu->setContentsMargins(0, 0, 0, 0);
  Chart1 = new QChartView(PanelPrincipal);
  Chart1->setRenderHint(QPainter::Antialiasing);
  Chart1->setFrameShape(QFrame::NoFrame);
  Contenu->addWidget(Chart1);
  QChart* C = Graphique();
  C->setBackgroundRoundness(0);
  C->setTitleFont(PoliceTexte(12, true));
}

TFicheStatistiqueGraphe::~TFicheStatistiqueGraphe() = default;

QChart* TFicheStatistiqueGraphe::Graphique() const { return Chart1->chart(); }

QFont TFicheStatistiqueGraphe::PoliceTexte(double Points, bool Gras) const {
  return PoliceReelle(Police(FFamille, Points, Gras));
}

void TFicheStatistiqueGraphe::SetFamille(const QString& Famille) {
  FFamille = Famille;
  // Only the title font is redone here. Axis, legend and slice fonts are read when Remplir runs,
  // so the family has to be set before it.
  Graphique()->setTitleFont(PoliceTexte(12, true));
}

void TFicheStatistiqueGraphe::SetTitre(const std::string& Titre) {
  // Cut first and escaped afterwards, so that the cut cannot fall inside an entity such as &amp;.
  QString T = Echappe(Titre.substr(0, TGraphe::LongueurTitre));
  T.replace(QLatin1Char('\n'), QLatin1Char(' ')).remove(QLatin1Char('\r'));
  Graphique()->setTitle(T);
}

void TFicheStatistiqueGraphe::Ancrer(QWidget* Panneau) {
  PanelPrincipal->setParent(Panneau);
  if (QLayout* L = Panneau->layout()) L->addWidget(PanelPrincipal);
  // Qt hides a widget when its parent changes, so it has to be shown again.
  PanelPrincipal->show();
}

void TFicheStatistiqueGraphe::Rendre() {
  // While anchored, the panel is a child of its host and would be destroyed with it, so it has to
  // be taken back before the host goes.
  if (!Ancre()) return;
  PanelPrincipal->hide();
  PanelPrincipal->setParent(this);
  layout()->addWidget(PanelPrincipal);
}

bool TFicheStatistiqueGraphe::Ancre() const { return PanelPrincipal->parentWidget() != this; }

void TFicheStatistiqueGraphe::AjouterAxeValeurs(const std::vector<TPointTrace>& Points) {
  // Starting both bounds at 0 keeps the zero line on the axis, even when the values are all
  // positive or all negative.
  double Min = 0, Max = 0;
  for (const TPointTrace& P : Points) {
    Min = std::min(Min, P.Valeur);
    Max = std::max(Max, P.Valeur);
  }
  // At least one unit high, so that the graduations stay distinct at two
  // decimals.
  if (Max - Min < 1) Max = Min + 1;
  auto* Axe = new QValueAxis();
  Axe->setLabelsFont(PoliceTexte(8));
  Axe->setRange(Min, Max);
  Axe->applyNiceNumbers();
  // Read after applyNiceNumbers, which may change both the range and the tick count. An axis from
  // 0 to 1 with 6 ticks has a step of 0.2 and so shows one decimal.
  const double Pas = (Axe->max() - Axe->min()) / std::max(1, Axe->tickCount() - 1);
  const int Decimales = Pas >= 1 ? 0 : Pas >= 0.1 ? 1 : 2;
  Axe->setLabelFormat(QStringLiteral("%.%1f").arg(Decimales));
  Graphique()->addAxis(Axe, Qt::AlignLeft);
  // Only series already in the chart are attached, so callers must add theirs first.
  for (QAbstractSeries* S : Graphique()->series()) S->attachAxis(Axe);
}

bool TFicheStatistiqueGraphe::EnregistrerSvg(const QString& Chemin, QSize Taille) {
  QFile Fichier(Chemin);
  if (!Fichier.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // Laid out at the picture's size, off screen.
  QChart* C = Graphique();
  Chart1->resize(Taille);
  C->resize(QSizeF(Taille));
  // A layout is normally recomputed later, from the event loop; forcing it now gives the drawing
  // its final geometry.
  if (QGraphicsLayout* L = C->layout()) L->activate();
  QSvgGenerator Svg;
  Svg.setOutputDevice(&Fichier);
  Svg.setSize(Taille);
  Svg.setViewBox(QRect(QPoint(0, 0), Taille));
  Svg.setResolution(int(PixelsParPouce));
  Svg.setTitle(C->title());
  QPainter P;
  if (!P.begin(&Svg)) return false;
  P.setRenderHint(QPainter::Antialiasing);
  C->scene()->render(&P, QRectF(QPointF(0, 0), QSizeF(Taille)), C->geometry());
  const bool Ok = P.end();
  Fichier.close();
  // Closing writes out what is still buffered, so the file's error is read after it: a full disk
  // may show only then.
  return Ok && Fichier.error() == QFileDevice::NoError;
}

// --- the three charts ------------------------------------------------------------------

void TFicheStatistiqueCourbe::Remplir(const TTableGraphe& Table) {
  const std::vector<TPointTrace> Points = PointsCourbe(Table);
  auto* Serie = new QLineSeries();
  Serie->setName(Echappe(Table.SerieDatee.Titre.substr(0, TGraphe::LongueurTitre)));
  // The x value is the point's rank, not its date; the date labels below are placed on the same
  // ranks.
  for (size_t i = 0; i < Points.size(); ++i) Serie->append(double(i), Points[i].Valeur);
  Serie->setPointsVisible(Points.size() <= 62);
  QChart* C = Graphique();
  C->addSeries(Serie);
  C->legend()->setVisible(!Table.SerieDatee.Titre.empty());
  C->legend()->setFont(PoliceTexte(8));

  // The dates under the line: the first, the last and evenly spaced ones
  // between, so that they never cover one another.
  auto* Dates = new QCategoryAxis();
  Dates->setLabelsFont(PoliceTexte(8));
  Dates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  const int N = int(Points.size());
  const QStringList Libelles = LibellesUniques(Points);
  const int Nombre = std::min(N, DatesMax);
  for (int k = 0; k < Nombre; ++k) {
    // Spreads the labels from the first point to the last. With 31 points and 12 labels, k = 1
    // gives 30 / 11, rounded to 3, and k = 11 gives 30. Nombre never exceeds N, so the ranks
    // strictly increase, as the category axis requires.
    const int i = Nombre > 1 ? int(std::lround(double(k) * (N - 1) / (Nombre - 1))) : 0;
    Dates->append(Libelles[i], i);
  }
  // A single point at rank 0 would leave a range of no width; -1 to 1 puts it in the middle.
  Dates->setRange(N > 1 ? 0 : -1, N > 1 ? N - 1 : 1);
  if (N > 6) Dates->setLabelsAngle(-45);
  Dates->setTruncateLabels(false);
  C->addAxis(Dates, Qt::AlignBottom);
  Serie->attachAxis(Dates);
  AjouterAxeValeurs(Points);
}

void TFicheStatistiqueSecteur::Remplir(const TTableGraphe& Table) {
  const std::vector<TPointTrace> Points = PointsLibelles(Table);
  auto* Serie = new QPieSeries();
  Serie->setPieSize(0.6);
  const QStringList Libelles = LibellesUniques(Points);
  // A slice shows a share of the whole: a value at or below 0 takes none.
  double Total = 0;
  for (const TPointTrace& P : Points) Total += std::max(0.0, P.Valeur);
  bool Long = false;
  for (size_t i = 0; i < Points.size(); ++i) {
    // Zero slices are still added, without a visible label, so each point keeps its rank and its
    // colour.
    const double V = std::max(0.0, Points[i].Valeur);
    QPieSlice* S = Serie->append(Libelles[int(i)], V);
    // The colours start over after the twelfth slice.
    S->setColor(Palette[i % std::size(Palette)]);
    S->setBorderColor(Qt::white);
    S->setLabelFont(PoliceTexte(8));
    S->setLabelPosition(QPieSlice::LabelOutside);
    S->setLabelVisible(V > 0);
    // The labels of narrow slices side by side stand at two distances, so
    // that they do not cover one another.
    const bool Etroite = V > 0 && V < Total / 24;
    // With a total of 240, slices under 10 are narrow. Three in a row get arms of 0.45, 0.15 and
    // 0.45; a wide or empty slice resets the alternation.
    Long = Etroite && !Long;
    S->setLabelArmLengthFactor(Long ? 0.45 : 0.15);
  }
  QChart* C = Graphique();
  C->addSeries(Serie);
  C->legend()->setVisible(false);
}

void TFicheStatistiqueHistogramme::Remplir(const TTableGraphe& Table) {
  const std::vector<TPointTrace> Points = PointsLibelles(Table);
  auto* Serie = new QBarSeries();
  if (!Points.empty()) {
    auto* Barres = new QBarSet(QString());
    for (const TPointTrace& P : Points) Barres->append(P.Valeur);
    Serie->append(Barres);
  }
  QChart* C = Graphique();
  C->addSeries(Serie);
  C->legend()->setVisible(false);
  auto* Libelles = new QBarCategoryAxis();
  Libelles->setLabelsFont(PoliceTexte(8));
  // Bars and categories are matched by position. A repeated label would be dropped by the axis and
  // shift the names after it, hence the unique ones.
  Libelles->append(LibellesUniques(Points));
  if (Points.size() > 6) Libelles->setLabelsAngle(-90);
  Libelles->setTruncateLabels(false);
  C->addAxis(Libelles, Qt::AlignBottom);
  Serie->attachAxis(Libelles);
  AjouterAxeValeurs(Points);
}

// An unknown kind gives the bar chart. The caller owns the window returned.
std::unique_ptr<TFicheStatistiqueGraphe> CreerFicheGraphe(int Genre) {
  switch (Genre) {
    case ggCourbe: return std::make_unique<TFicheStatistiqueCourbe>();
    case ggSecteur: return std::make_unique<TFicheStatistiqueSecteur>();
    default: return std::make_unique<TFicheStatistiqueHistogramme>();
  }
}
