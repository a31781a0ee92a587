#pragma once
// What a kept books table (the ledger, the income statement) was computed
// from: equal sources and the documents noted since let it be brought up
// to date instead of walked afresh.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TExercice;
class TKOVABase;
class TKOVAArticle;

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

// The documents a table made from the postings of the fiscal years Annees
// (nullptr left out) posts again to be brought up to date from the notes
// counted since Depuis (TSoldesExercices::NotesDepuis): those noted and,
// for a kind noted whole (the expenses', the movements'), every one of the
// kind that the table holds (Tenus adds their keys) or that the years hold
// now; keys TGenreDocument << 32 | Id, sorted, each once. False when the
// table is to be made afresh: notes no longer known, the sales noted whole,
// or more than Maximum documents (0: more than a quarter of the years'
// documents and more than 64, when walking the years costs less).
bool DocumentsARepasser(TKOVABase& Base, uint64_t Depuis, std::initializer_list<const TExercice*> Annees,
                        const std::function<void(uint8_t Genre, std::vector<int64_t>& Cles)>& Tenus, size_t Maximum,
                        std::vector<int64_t>& Cles);

// DocumentsARepasser for a kept table of the one year E, made from the
// books' source Gardee, whose rows Lignes each carry the key of the document
// they post (read by Document; 0 or less for none): false as well when the
// base's source for that year now differs from Gardee otherwise than by its
// notes.
bool DocumentsLignesARepasser(TKOVABase& Base, const TExercice& E, const TSourceLivres& Gardee,
                              const std::vector<TKOVAArticle*>& Lignes, int64_t (*Document)(const TKOVAArticle*),
                              std::vector<int64_t>& Cles);

// The checking mode of the kept figures (VerificationPrix) for a kept
// listing just brought up to date: its rows (Gardee, one text a row, the
// totals last) against those of the same listing filled afresh (Fraiche,
// made with the progress window unseen); the first row that differs stops
// the program with the listing's name (Nom) and both rows on stderr.
// Nothing when the mode is off.
void VerifierTableGardee(const char* Nom, const std::function<std::vector<std::string>()>& Gardee,
                         const std::function<std::vector<std::string>()>& Fraiche);
