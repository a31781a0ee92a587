#pragma once
// What a kept books table (the ledger, the income statement) was computed
// from: equal sources and the documents noted since let it be brought up
// to date instead of walked afresh.
#include <cstdint>

class TKOVABase;

struct TSourceLivres {
  // nullptr when the table is not the last computation's.
  TKOVABase* Base = nullptr;
  int32_t IdExercice = 0;
  // The year before, for a table that shows two.
  int32_t IdPrecedent = 0;
  uint64_t EstampillePrix = 0;
  uint8_t ReleveTVA = 0;
  int NombreExercices = 0;
  uint64_t Notes = 0;
  bool operator==(const TSourceLivres&) const = default;
};

// The base's source now for that year (and the year before).
TSourceLivres SourceLivres(TKOVABase& Base, int32_t IdExercice, int32_t IdPrecedent = 0);
