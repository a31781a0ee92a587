#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class THote;
class TTableHote;

// The guests of a table by name, for the search an import makes on each of
// its lines: the homonyms ChercherHomonymes finds, answered through their
// name and the details given instead of a walk over every guest of that
// name (an import of one surname would walk them all on each line).
// Built from the table once; whoever adds or takes out a guest while it
// lives notes it (Noter, Oublier). Texts compared without regard to case
// (A to Z), as ChercherHomonymes compares them.
class TNomsHotes {
public:
  explicit TNomsHotes(const TTableHote& Table) : Table(Table) {}
  TNomsHotes(const TNomsHotes&) = delete;
  TNomsHotes& operator=(const TNomsHotes&) = delete;

  void Noter(THote* Hote);
  void Oublier(const THote* Hote);
  // The guests ChercherHomonymes would give for these texts, in no order;
  // at most Limite of them.
  std::vector<THote*> Homonymes(const std::string& Nom, const std::string& Prenom, const std::string& Adresse1,
                                const std::string& Adresse2, size_t Limite = SIZE_MAX) const;

private:
  const TTableHote& Table;
  // For each set of details a search gives (first name 1, first address
  // line 2, second 4), made at the first search that gives that set: the
  // guests under a hash of their name and those details of theirs, in
  // capitals. A search looks up its name with the texts it gives and keeps
  // the guests whose texts are those.
  mutable std::unordered_multimap<uint64_t, THote*> ParDetails[8];
  mutable uint8_t Faits = 0;
  static uint64_t Cle(const THote& Hote, int Details);
  void Construire(int Details) const;
};
