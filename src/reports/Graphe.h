#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "LibKOVA/core/Dates.h"

// The chart data that a list screen fills with the amounts or counts of its
// rows and hands to the statistics window (FicheStatistiques.h): a dated
// series for the line chart and a labelled series for the pie and bar
// charts. Plain C++; texts are Windows-1252.
//
// How a list screen fills it: for each row, the amount (or count) goes to
// the point of SerieDatee whose key is the row's day, and to the point of
// SerieLibellee of the row's group: for periods, LibelleMois of the row's
// day with the first day of the month as key; for other groupings (a unit,
// a country), the group's name with key 0. CumulerParCle and
// CumulerParLibelle add to a point or append it.

// One point: its label (at most 50 characters), its key (a day number, the
// first day of a month, or 0) and its value (hundredths of money when the
// chart data says so, else a count). Label and key name the point: they are
// set when it is made.
class TPointGraphe {
public:
  static constexpr std::size_t LongueurLibelle = 50;

  TPointGraphe(const std::string& Libelle, int32_t Cle, int64_t Valeur);

  const std::string Libelle;
  const int32_t Cle;
  int64_t Valeur;  // a sum of records: any size
};

// The points of one series, owned, in the order added.
class TTablePointGraphe {
public:
  int Nombre() const { return int(FPoints.size()); }
  // nullptr past the end.
  TPointGraphe* Point(int Index) const;
  // The first point with that key, nullptr when none.
  TPointGraphe* ChercherCle(int32_t Cle) const;
  // The first point whose label equals the text, both cut to 50
  // characters and compared exactly; nullptr when none.
  TPointGraphe* ChercherLibelle(const std::string& Libelle) const;
  // Appends a point (the label cut to 50 characters) and answers it.
  TPointGraphe* Ajouter(const std::string& Libelle, int32_t Cle, int64_t Valeur);
  void Vider();

private:
  std::vector<std::unique_ptr<TPointGraphe>> FPoints;
  // The first point of each key and of each label.
  std::unordered_map<int32_t, TPointGraphe*> FParCle;
  std::unordered_map<std::string, TPointGraphe*> FParLibelle;
};

// A series: its title (255 characters, empty at creation) and its points.
class TGraphe {
public:
  static constexpr std::size_t LongueurTitre = 255;

  std::string Titre;
  TTablePointGraphe TablePoints;

  int NombrePoints() const { return TablePoints.Nombre(); }
  TPointGraphe* Point(int Index) const { return TablePoints.Point(Index); }
  TPointGraphe* PointParCle(int32_t Cle) const { return TablePoints.ChercherCle(Cle); }
  TPointGraphe* PointParLibelle(const std::string& Libelle) const { return TablePoints.ChercherLibelle(Libelle); }
  TPointGraphe* AjouterPoint(const std::string& Libelle, int32_t Cle, int64_t Valeur) {
    return TablePoints.Ajouter(Libelle, Cle, Valeur);
  }
};

// The chart data: the producer's period (used in its titles), whether the
// values are hundredths of money, and the two series. The producer owns it.
class TTableGraphe {
public:
  TJour Debut = 0;
  TJour Fin = 0;
  bool EnCentimes = false;
  TGraphe SerieDatee;
  TGraphe SerieLibellee;
};

// Adds the value to the first point with that key, or appends (Libelle,
// Cle, Valeur) when there is none; answers the point.
TPointGraphe* CumulerParCle(TGraphe& Serie, const std::string& Libelle, int32_t Cle, int64_t Valeur);
// The same by label (compared on 50 characters).
TPointGraphe* CumulerParLibelle(TGraphe& Serie, const std::string& Libelle, int32_t Cle, int64_t Valeur);
// The label of the month of a day: the month's long name followed directly
// by the four-digit year ("février2024"), Windows-1252.
std::string LibelleMois(TJour Jour);

// --- what the charts show ----------------------------------------------------------------

// The three charts, by the Tag of their button; the mask of the allowed
// charts has bit 0 for the line chart, bit 1 for the pie, bit 2 for the bars.
enum TGenreGraphe : int { ggCourbe = 0, ggSecteur = 1, ggHisto = 2 };
inline constexpr uint8_t MasqueTousGraphes = 7;

constexpr bool GrapheAutorise(uint8_t Masque, int Genre) { return Genre >= 0 && Genre <= 2 && (Masque >> Genre) & 1; }
// The chart shown first: the line chart when allowed, else the pie when
// allowed, else the bars.
constexpr int PremierGraphe(uint8_t Masque) {
  return GrapheAutorise(Masque, ggCourbe) ? ggCourbe : GrapheAutorise(Masque, ggSecteur) ? ggSecteur : ggHisto;
}

// A point as a chart draws it: its label (Windows-1252) and its height.
struct TPointTrace {
  std::string Libelle;
  double Valeur = 0;
  bool operator==(const TPointTrace&) const = default;
};

// The height of a value: hundredths become units when the data holds money.
double ValeurTracee(const TTableGraphe& Table, int64_t Valeur);
// The line chart: one point per dated point, in order, labelled with the
// date of its key ("dd/mm/yyyy").
std::vector<TPointTrace> PointsCourbe(const TTableGraphe& Table);
// The pie and bar charts: one point per labelled point, labelled with its
// label, ":" and its value (the money text of the hundredths, or the count).
std::vector<TPointTrace> PointsLibelles(const TTableGraphe& Table);
