/*
 * Collects amounts into the points of a chart series and turns those points into labelled heights
 * for drawing. FPoints owns the points and keeps their order, while two maps lead from a key or a
 * label to the first point that has it. The maps hold plain pointers, which stay valid as the
 * vector grows because each point is allocated on its own.
 */
#include "reports/Graphe.h"

#include <algorithm>
#include <limits>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"

namespace {

std::string Libelle50(const std::string& Texte) { return Texte.substr(0, TPointGraphe::LongueurLibelle); }

}  // namespace

TPointGraphe::TPointGraphe(const std::string& L, int32_t C, int64_t V) : Libelle(Libelle50(L)), Cle(C), Valeur(V) {}

TPointGraphe* TTablePointGraphe::Point(int Index) const {
  return Index >= 0 && Index < Nombre() ? FPoints[std::size_t(Index)].get() : nullptr;
}

TPointGraphe* TTablePointGraphe::ChercherCle(int32_t Cle) const {
  const auto It = FParCle.find(Cle);
  return It == FParCle.end() ? nullptr : It->second;
}

TPointGraphe* TTablePointGraphe::ChercherLibelle(const std::string& Libelle) const {
  // Stored labels are already cut, so the text sought is cut the same way; a label of 60
  // characters would otherwise miss its own point.
  const auto It = FParLibelle.find(Libelle50(Libelle));
  return It == FParLibelle.end() ? nullptr : It->second;
}

TPointGraphe* TTablePointGraphe::Ajouter(const std::string& Libelle, int32_t Cle, int64_t Valeur) {
  FPoints.push_back(std::make_unique<TPointGraphe>(Libelle, Cle, Valeur));
  TPointGraphe* P = FPoints.back().get();
  // The first point of a key or label stays the one found.
  FParCle.try_emplace(P->Cle, P);
  FParLibelle.try_emplace(P->Libelle, P);
  return P;
}

void TTablePointGraphe::Vider() {
  // The maps go first because they point into what FPoints owns.
  FParCle.clear();
  FParLibelle.clear();
  FPoints.clear();
}

TPointGraphe* CumulerParCle(TGraphe& Serie, const std::string& Libelle, int32_t Cle, int64_t Valeur) {
  TPointGraphe* P = Serie.PointParCle(Cle);
  if (!P) return Serie.AjouterPoint(Libelle, Cle, Valeur);
  // Only the value changes: the Libelle passed in is dropped when the key already has a point.
  P->Valeur += Valeur;
  return P;
}

TPointGraphe* CumulerParLibelle(TGraphe& Serie, const std::string& Libelle, int32_t Cle, int64_t Valeur) {
  TPointGraphe* P = Serie.PointParLibelle(Libelle);
  if (!P) return Serie.AjouterPoint(Libelle, Cle, Valeur);
  P->Valeur += Valeur;
  return P;
}

std::string LibelleMois(TJour Jour) { return CP(NomMois(MoisDe(Jour))) + std::to_string(AnneeDe(Jour)); }

double ValeurTracee(const TTableGraphe& Table, int64_t Valeur) {
  // 12345 hundredths are drawn as 123.45. Sums stay whole numbers until this step, so adding rows
  // builds up no rounding error.
  return Table.EnCentimes ? double(Valeur) / 100.0 : double(Valeur);
}

namespace {

// The points of a series as drawn, each labelled by Libelle.
template <typename F>
std::vector<TPointTrace> Tracer(const TTableGraphe& Table, const TGraphe& Serie, F Libelle) {
  std::vector<TPointTrace> R;
  R.reserve(std::size_t(Serie.NombrePoints()));
  for (int i = 0; i < Serie.NombrePoints(); ++i) {
    const TPointGraphe& P = *Serie.Point(i);
    R.push_back({Libelle(P), ValeurTracee(Table, P.Valeur)});
  }
  return R;
}

}  // namespace

std::vector<TPointTrace> PointsCourbe(const TTableGraphe& Table) {
  return Tracer(Table, Table.SerieDatee, [](const TPointGraphe& P) { return DateCourte(P.Cle); });
}

std::vector<TPointTrace> PointsLibelles(const TTableGraphe& Table) {
  return Tracer(Table, Table.SerieLibellee, [&Table](const TPointGraphe& P) {
    // A count of 12 under "France" is labelled "France:12".
    return P.Libelle + ":" + (Table.EnCentimes ? FormaterMontant(P.Valeur) : std::to_string(P.Valeur));
  });
}
