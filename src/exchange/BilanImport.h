#pragma once
// What an import did with each line it read: a record made, or the line
// reported with its reason, which the user reads after the import. Every
// import of lines (the text import's kinds, the calendar file's events,
// the units of a web-form booking: TImportLignes, ImportTxt.h) notes its
// lines through ImporterLignes, so that no line is dropped or merged into
// another record without a word: the lines read are the records made and
// the lines reported.
//
// Texts are Windows-1252 bytes as the model keeps them; the reasons UTF-8.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The outcome of one line: a record made, or the reason why none was.
struct TIssueLigne {
  bool Faite = false;
  std::string Motif;
  static TIssueLigne Fait() { return {true, {}}; }
  static TIssueLigne Signale(std::string Motif) { return {false, std::move(Motif)}; }
};

class TBilanImport {
public:
  struct TLigneSignalee {
    int32_t Ligne = 0;  // in the file, from 1
    std::string Motif;
    bool operator==(const TLigneSignalee&) const = default;
  };

  int64_t Lues = 0;
  int64_t Faites = 0;
  std::vector<TLigneSignalee> Signalees;

  // Lines about to be walked.
  void Lire(size_t Nombre) { Lues += static_cast<int64_t>(Nombre); }
  // A line's outcome: counted as made, or reported with its reason (the
  // words "... impossible." that start a box's text left out; a line
  // without a reason is reported as not imported all the same).
  void Noter(int32_t Ligne, TIssueLigne Issue);
  // Every line read is made or reported.
  bool Complet() const { return Lues == Faites + static_cast<int64_t>(Signalees.size()); }
  void Vider() { *this = TBilanImport(); }
  // The report of the lines reported, one a line after a heading; empty
  // when none was.
  std::string Texte() const;
};

// The one walk of an import's lines: each line read (Numero gives its line
// in the file, from 1) is imported and its outcome noted.
template <class TLigne, class FNumero, class FImporter>
void ImporterLignes(TBilanImport& Bilan, const std::vector<TLigne*>& Lignes, FNumero&& Numero, FImporter&& Importer) {
  Bilan.Lire(Lignes.size());
  for (TLigne* L : Lignes) {
    const int32_t N = Numero(*L);
    Bilan.Noter(N, Importer(*L));
  }
}
