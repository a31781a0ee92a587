#pragma once
// Runs of consecutive days (or service slots) kept in a table as ranges that
// never overlap and never touch: every run of consecutive units is exactly
// one range. The unavailability of a unit (nights), of a service (slots) and
// the closures of the establishment (days) are kept so.
//
// The table's index 0 sorts its ranges by first unit (an index that goes on
// with the Id is fine). TPlages works on a table that holds only such ranges
// and changes them only through the table (ChangerCle, Ajouter, Supprimer),
// so that every index stays right.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "LibKOVA/core/Article.h"

template <class TPlage, int32_t TPlage::*Premier, int32_t TPlage::*Dernier>
class TPlages {
public:
  explicit TPlages(TTableArticle& T) : Table(T) {}

  TPlage* SelonIndex(int I) const { return static_cast<TPlage*>(Table.Article(I, 0, false)); }

  // Position in index 0 of the first range starting after X.
  int PositionApres(int32_t X) const {
    if (X == INT32_MAX) return Table.Nombre();
    TPlage sonde;
    sonde.*Premier = X + 1;
    return Table.Tri(0)->ChercherPositionForcee(&sonde);
  }

  // The range that holds X, nullptr when none: the last range starting on
  // or before X, when it ends on or after X.
  TPlage* Contenant(int32_t X) const {
    TPlage* r = SelonIndex(PositionApres(X) - 1);
    return r && r->*Dernier >= X ? r : nullptr;
  }

  // The ranges that meet [De, A], in index order, until the callback answers
  // True. Every range starting on or before A is looked at, so that a range
  // of a damaged file that overlaps the next one is not missed.
  bool PourChaque(int32_t De, int32_t A, void* Param, TFonctionParcours Fonction, void* Contexte) const {
    const std::vector<TKOVAArticle*> v = Table.Tri(0)->Articles;
    for (TKOVAArticle* a : v) {
      auto* r = static_cast<TPlage*>(a);
      if (r->*Premier > A) break;
      if (r->*Dernier >= De && Fonction(Contexte, r, Param)) return true;
    }
    return false;
  }

  // Every unit of [De, A] (either order) becomes part of a range, the new
  // units joining the ranges they touch or overlap. False only when no new
  // Id is left (what was done stays).
  bool Bloquer(int32_t De, int32_t A) {
    const int32_t bas = std::min(De, A), haut = std::max(De, A);
    // The run from d is covered by the range holding d, or by the range
    // holding d - 1 stretched over the free units up to the next range (or
    // the end of the request), or by a new range over them; a range that then
    // touches the next one takes it in. The walk goes on after the range.
    int64_t d = bas;
    while (d <= haut) {
      const auto x = static_cast<int32_t>(d);
      TPlage* r = Contenant(x);
      if (!r) {
        int64_t fin = haut;
        if (const TPlage* suivante = SelonIndex(PositionApres(x)))
          fin = std::min<int64_t>(fin, int64_t(suivante->*Premier) - 1);
        TPlage* veille = d > INT32_MIN ? Contenant(static_cast<int32_t>(d - 1)) : nullptr;
        if (veille) {
          Table.ChangerCle(veille, Dernier, static_cast<int32_t>(fin));
          r = veille;
        } else {
          r = AjouterPlage(x, static_cast<int32_t>(fin));
          if (!r) return false;
        }
      }
      for (;;) {
        auto* suivante = static_cast<TPlage*>(r->Suivant(0));
        if (!suivante || suivante->*Premier > int64_t(r->*Dernier) + 1) break;
        const int32_t dernier = std::max(r->*Dernier, suivante->*Dernier);
        Table.Extraire(suivante);
        Table.ChangerCle(r, Dernier, dernier);
      }
      d = int64_t(r->*Dernier) + 1;
    }
    return true;
  }

  // Every unit of [De, A] (either order) leaves its range: ranges cut at
  // either end, split in two or deleted. Units in no range are left alone.
  void Liberer(int32_t De, int32_t A) {
    const int32_t bas = std::min(De, A), haut = std::max(De, A);
    std::vector<TKOVAArticle*> touchees;
    PourChaque(bas, haut, &touchees, AjouterArticleListe, nullptr);
    for (TKOVAArticle* a : touchees) {
      auto* r = static_cast<TPlage*>(a);
      const int32_t dernier = r->*Dernier;
      if (r->*Premier < bas) {
        // Cut before the request; split when it went beyond it.
        Table.ChangerCle(r, Dernier, bas - 1);
        if (dernier > haut) AjouterPlage(haut + 1, dernier);
      } else if (dernier > haut) {
        Table.ChangerCle(r, Premier, haut + 1);
      } else {
        Table.Extraire(r);
      }
    }
  }

  // The number of units of [De, A] that lie in a range.
  int64_t NombreDans(int32_t De, int32_t A) const {
    int64_t n = 0;
    for (TKOVAArticle* a : Table.Tri(0)->Articles) {
      const auto* r = static_cast<const TPlage*>(a);
      if (r->*Premier > A) break;
      if (r->*Dernier < De) continue;
      n += int64_t(std::min(A, r->*Dernier)) - std::max(De, r->*Premier) + 1;
    }
    return n;
  }

  TPlage* AjouterPlage(int32_t De, int32_t A) {
    auto r = std::make_unique<TPlage>(&Table);
    r.get()->*Premier = De;
    r.get()->*Dernier = A;
    return Table.Ajouter(true, std::move(r));
  }

private:
  TTableArticle& Table;
};
