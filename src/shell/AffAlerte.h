#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

// A sale of the deposit-alert list as the alert list shows it: the sale's
// Id, its guest's display name, its booking date, its first arrival and
// the description of its stays (texts in Windows-1252, as stored).
struct TLigneAlerte {
  int32_t IdVente = 0;
  std::string NomHote;
  TJour DateReservation = 0;
  TJour DateArrivee = 0;
  std::string DescriptionSejours;
  bool operator==(const TLigneAlerte&) const = default;
};

// A row of the alert list: one sale of the list, in the list's order (the
// row's own Id is its place; the sale is IdVente).
class TAffAlerte : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  TLigneAlerte Ligne;
  // The four cells, UTF-8: the name, the two short dates (empty for a day
  // 0), the stays.
  std::string Texte(int Colonne) const;
};

// The alert list's table: refilled from the sales in alert, never saved. It
// refers to the sales by Id only.
class TTableAffAlerte : public TTableArticle {
public:
  TTableAffAlerte() : TTableArticle(nullptr, true) {}

  // Empties the table and adds one row per sale, in that order.
  void Remplir(const std::vector<TLigneAlerte>& Lignes);
  TAffAlerte* Ligne(int Position) const { return static_cast<TAffAlerte*>(ArticleParPosition(Position)); }
  // The sales of the selected rows, in the list's order.
  std::vector<int32_t> VentesSelectionnees() const;
  // Every sale of the table, in order.
  std::vector<int32_t> Ventes() const;
};
