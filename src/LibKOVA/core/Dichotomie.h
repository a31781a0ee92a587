#pragma once
#include <cstddef>
#include <vector>

// The halving search of the sort indexes and the sorted integer tables.
// Comparer(element) compares the probe with an element (-1, 0, 1). Answers
// where the probe belongs; when an element is equal, the position of the
// first of its equals, or -1 when equal keys are refused. An empty list
// answers 0.
template <class T, class FComparer>
int ChercherParMoities(const std::vector<T>& V, FComparer Comparer, bool RefuserEgalite) {
  if (V.empty()) return 0;
  int lo = 0, hi = static_cast<int>(V.size()) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = Comparer(V[static_cast<size_t>(mid)]);
    if (c < 0) {
      if (hi > lo + 1)
        hi = mid;
      else if (hi == lo)
        return lo;
      else
        hi = lo;
    } else if (c > 0) {
      if (lo < hi - 1)
        lo = mid;
      else if (hi == lo)
        return hi + 1;
      else
        lo = hi;
    } else {
      if (RefuserEgalite) return -1;
      // Back to the first of the equals. A long run of equal keys (a list
      // sorted on a column many rows share) must not cost one comparison
      // per equal: the run is crossed by doubling steps, then halved.
      int egal = mid;      // V[egal] is equal
      int different = -1;  // V[different] is not, or -1
      for (int pas = 1;; pas *= 2) {
        const int q = egal - pas;
        if (q < 0) break;
        if (Comparer(V[static_cast<size_t>(q)]) != 0) {
          different = q;
          break;
        }
        egal = q;
        if (pas > egal) break;
      }
      while (egal - different > 1) {
        const int m = different + (egal - different) / 2;
        if (Comparer(V[static_cast<size_t>(m)]) == 0)
          egal = m;
        else
          different = m;
      }
      return egal;
    }
  }
  return lo;
}
