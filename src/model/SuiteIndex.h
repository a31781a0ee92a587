#pragma once
// A run of records of a sort index: a halving search for a probe record
// that carries the keys sought, then the records from there on while they
// keep those keys.

#include <algorithm>
#include <vector>

#include "LibKOVA/core/Article.h"

// The records of index N from the probe's place on, while Garder (a record
// of the table's class) answers True; a copy, so that a walk over it may
// change the table.
template <class TRec, class FGarder>
std::vector<TKOVAArticle*> SuiteIndex(const TTableArticle& Table, int N, const TRec& Sonde, FGarder&& Garder) {
  const std::vector<TKOVAArticle*>& v = Table.Tri(N)->Articles;
  std::vector<TKOVAArticle*> suite;
  for (auto i = static_cast<size_t>(std::max(0, Table.Tri(N)->ChercherPositionForcee(&Sonde)));
       i < v.size() && Garder(*static_cast<const TRec*>(v[i])); ++i)
    suite.push_back(v[i]);
  return suite;
}
