#pragma once
// The persons of a stay night by night. A stay has its own counts of adults,
// children and persons staying free (what a new night receives), but the
// persons may change from night to night; prices, extra beds, meals and the
// flat-rate tourist tax are computed from the counts kept here, one record
// per (stay, night). Files older than 5.1.4.0 kept these counts inside each
// stay record, as a small table of their own (TTableOccupationHebergementAvt514)
// that the stay reader converts.

#include <cstdint>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

// The person kinds, the index of the counts everywhere.
enum TGenrePersonne : int { GenreAdulte = 0, GenreEnfant = 1, GenreOffert = 2 };

class TOccupationSejour : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  // The night, the stay and the counts are private: the table's functions
  // (AjouterOccupation, FixerNombreJour, AugmenterNombreJour, ...) write
  // them and move the stamp of the stay's invoice (PrixFacture.h).
  TJour Jour() const { return FJour; }  // the night
  int32_t IdSejour() const { return FIdSejour; }
  int32_t NbAdultes() const { return FNbAdultes; }  // kind 0
  int32_t NbEnfants() const { return FNbEnfants; }  // kind 1
  int32_t NbOfferts() const { return FNbOfferts; }  // kind 2

  // A record being made, before a table holds it (bulk loading): its stay,
  // night and counts. False, and nothing written, once a table holds it.
  bool Initialiser(int32_t IdSejour, TJour Jour, int32_t NbAdultes, int32_t NbEnfants, int32_t NbOfferts);

  // The stored record, 24 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FJour);
    v.Int32(FIdSejour);
    v.Int32(FNbAdultes);
    v.Int32(FNbEnfants);
    v.Int32(FNbOfferts);
  }

  // The count of a kind (0 adults, 1 children, 2 free); 0 for any other
  // kind.
  int32_t NombreGenre(int Genre) const;
  // True when nobody is counted that night.
  bool EstVide() const { return int64_t(FNbAdultes) + FNbEnfants + FNbOfferts == 0; }

private:
  friend class TTableOccupationSejour;

  TJour FJour = 0;
  int32_t FIdSejour = 0;
  int32_t FNbAdultes = 0;
  int32_t FNbEnfants = 0;
  int32_t FNbOfferts = 0;

  // The count of a kind; nullptr for any other kind.
  int32_t* Nombre(int Genre);
};

// Index 0: stay, then night, equal keys refused (a stay has at most one
// record per night). No check of its own.
class TTableOccupationSejour : public TTableArticle {
public:
  explicit TTableOccupationSejour(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  // Each record read is added keeping its Id; a record whose (stay, night)
  // repeats is left out and the reading goes on. The progress window's
  // second gauge does not move.
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TOccupationSejour* OccupationPosition(int I) const { return static_cast<TOccupationSejour*>(ArticleParPosition(I)); }
  TOccupationSejour* OccupationSelonIndex(int I) const { return static_cast<TOccupationSejour*>(Article(I, 0, false)); }

  // The record of (stay, night), nullptr when none.
  TOccupationSejour* ChercherOccupation(int32_t IdSejour, TJour Jour) const;
  // A new record with a new Id; nullptr (nothing added) when the stay has
  // one for that night already.
  TOccupationSejour* AjouterOccupation(int32_t IdSejour, TJour Jour, int32_t NbAdultes, int32_t NbEnfants,
                                       int32_t NbOfferts);
  // A record with the stay's own counts, when the stay exists in the base.
  void CreerOccupationJour(int32_t IdSejour, TJour Jour);
  // CreerOccupationJour for every night of the stay.
  void CreerOccupationSejour(int32_t IdSejour);
  // The source stay's records, in night order, copied for the target stay.
  void CopierOccupation(int32_t IdSource, int32_t IdCible);

  // The night's count of a kind; 0 when there is no record.
  int32_t NombreJour(int32_t IdSejour, TJour Jour, int Genre) const;
  // Sets the count when the record exists; nothing otherwise.
  void FixerNombreJour(int32_t IdSejour, TJour Jour, int Genre, int32_t N);
  // Adds N to the count, the record made with zero counts when missing.
  void AugmenterNombreJour(int32_t IdSejour, TJour Jour, int Genre, int32_t N);
  // Takes N off the count (never below 0); a record left with nobody is
  // deleted. Nothing when the record is missing.
  void DiminuerNombreJour(int32_t IdSejour, TJour Jour, int Genre, int32_t N);
  void SupprimerOccupationJour(int32_t IdSejour, TJour Jour);
  bool SupprimerOccupation(TOccupationSejour*& Occupation) { return Supprimer(Occupation); }

  // The stay's records in night order until the callback answers True.
  bool PourChaqueOccupation(int32_t IdSejour, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  // The stay's records whose night lies in [De, A], in night order (no
  // copy: the table must not change while the list is used).
  void OccupationsEntre(int32_t IdSejour, TJour De, TJour A, std::vector<TOccupationSejour*>& Liste) const;

  // The records of a stay of an old file, in Id order, each added for the
  // stay with a new Id; a second record of the same night is dropped.
  void ConvertirAncienneOccupation(const class TTableOccupationHebergementAvt514& Ancienne, int32_t IdSejour);

private:
  // Position in index 0 of the first record not before (stay, night).
  int PositionDebut(int32_t IdSejour, TJour Jour) const;
};

// --- the per-stay table of files older than 5.1.4.0 --------------------------------------

class TOccupationHebergementAvt514 : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  TJour Jour = 0;
  int32_t NbAdultes = 0;
  int32_t NbEnfants = 0;
  int32_t NbOfferts = 0;

  // The stored record, 20 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(Jour);
    v.Int32(NbAdultes);
    v.Int32(NbEnfants);
    v.Int32(NbOfferts);
  }
};

// Index 0: the night, equal keys refused. Never part of a written file: the
// stay reader reads each stay's block into one such table and converts it.
// A record whose night repeats is left out and the reading goes on.
class TTableOccupationHebergementAvt514 : public TTableArticle {
public:
  explicit TTableOccupationHebergementAvt514(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
};
