#pragma once
// Steps shared by the readers and writers of the stored tables, and two small
// text tools of their operations.
//
// A table's LireFlux reads the header (TTableArticle::LireFlux), then calls
// LireEnregistrements with a function that reads one record; a record that
// the stream cannot supply raises EOperationInvalide with the table's unit
// text ("WinCompte : Erreur de lecture"), as every reader of the data file
// does. The records are loaded in bulk (the indexes are built once at the
// end), so a large table reads in O(n log n).

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Patience.h"

// The text cut to N bytes.
inline std::string Couper(const std::string& Texte, size_t N) { return Texte.size() > N ? Texte.substr(0, N) : Texte; }
// The text without the spaces and control characters at both ends.
std::string Rogner(const std::string& Texte);

namespace flux_table {

// What a reader does with a record that an index refuses (a repeated name of
// a damaged file): end the reading with False, or drop it and go on.
enum class TRefus { Arreter, Ignorer };

// Reads Nombre records of at least TailleMin bytes each: Lire(Flux, Record)
// fills a new record owned by the table. A count that cannot be right
// (negative, or more records than the stream holds) raises the table's
// EOperationInvalide like a record cut short. False when a record is refused
// and Refus is Arreter. Jauge: one step of the second gauge per record.
template <class TRecord, class FLire>
bool LireEnregistrements(TTableArticle& Table, TFlux& Flux, int32_t Nombre, int64_t TailleMin, const char* Message,
                         bool Jauge, TRefus Refus, FLire Lire) {
  // A count that the stream cannot hold is a damaged table: refused before
  // anything is allocated for it.
  try {
    Flux.VerifierNombre(Nombre, TailleMin);
  } catch (const EErreurFlux&) {
    LeverOperationInvalide(Message);
  }
  TInterfacePatience* p = Jauge ? FichePatience() : nullptr;
  if (p) p->DemarrerJauge2(Nombre);
  struct TFin {
    TTableArticle& T;
    bool Actif = true;
    ~TFin() {
      if (Actif) T.FinChargement();
    }
  } fin{Table};
  Table.DebutChargement();
  for (int32_t i = 0; i < Nombre; ++i) {
    auto a = std::make_unique<TRecord>(&Table);
    try {
      Lire(Flux, *a);
    } catch (const EErreurFlux&) {
      LeverOperationInvalide(Message);
    }
    Table.AjouterLu(a.release());
    if (p) p->AvancerJauge2(1);
  }
  fin.Actif = false;
  const int refuses = Table.FinChargement();
  return refuses == 0 || Refus == TRefus::Ignorer;
}

// Writes the header, then every record in Id order with Ecrire(Flux,
// Record); a record the stream cannot take raises EOperationInvalide with
// the table's unit text.
template <class TRecord, class FEcrire>
bool EcrireEnregistrements(TTableArticle& Table, TFlux& Flux, const char* Message, bool Jauge, FEcrire Ecrire) {
  if (!Table.TTableArticle::EcrireFlux(Flux)) return false;
  TInterfacePatience* p = Jauge ? FichePatience() : nullptr;
  for (TKOVAArticle* a : Table.Articles) {
    try {
      Ecrire(Flux, *static_cast<TRecord*>(a));
    } catch (const EErreurFlux&) {
      LeverOperationInvalide(Message);
    }
    if (p) p->AvancerJauge2(1);
  }
  return true;
}

// Three-way comparison of two values.
template <class T>
int Comparer3(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

}  // namespace flux_table
