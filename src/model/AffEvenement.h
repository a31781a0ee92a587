#pragma once
// The rows of the agenda, never stored: for each day shown, one row per
// accommodation unit (the guest of the stay that occupies it that night,
// if any), one per service booking starting that day and one per event
// falling on it. TTableAffEvenement holds the rows of one day, TTableAgenda
// one such table per day of a week or of six weeks. They read the open base
// (BaseCourante) and the main window's view state: the week view and the
// three check boxes that show or hide each kind of row while the agenda is
// the active view.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Composant.h"
#include "LibKOVA/core/Dates.h"

class TEvenement;

class TAffEvenement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  enum : uint8_t { GenreHebergement, GenrePrestation, GenreEvenement };
  // The marks of a unit row.
  enum : uint8_t { MarqueArrivee = 1, MarqueDerniereNuit = 2, MarqueNuit = 4 };

  int32_t IdSource = 0;  // the event's Id for an event row
  uint8_t Genre = GenreHebergement;
  uint8_t Marques = 0;
  uint8_t Confirme = 1;  // the confirmed flag of the stay shown
  int32_t Couleur = 0;   // 0x00BBGGRR: the unit's or the service's
  std::string Libelle;   // the text shown (255 characters)
  std::string NomTri;    // the unit's or the service's name (255 characters)

  // The event of an event row in the open base; nullptr for the other kinds
  // or when gone.
  TEvenement* Evenement() const;
};

// Index 0, for display: visible rows first, then kind, sort name, label;
// index 1: kind, sort name, label (the texts without regard to case; equal
// keys allowed).
class TTableAffEvenement : public TTableArticle {
public:
  static constexpr int IndexAffichage = 0;
  static constexpr int IndexGenre = 1;

  explicit TTableAffEvenement(TComposant* AOwner, bool Possede = true);

  TJour Date = 0;

  // When the day differs from the date: the date set and the table refilled.
  void SetDate(TJour Jour);
  // Empties the table, then one row per event of the open base that is not
  // suspended and falls on the date, in Id order.
  void Remplir();

  TAffEvenement* LigneTriee(int I, int NumeroIndex) const {
    return static_cast<TAffEvenement*>(Article(I, NumeroIndex, false));
  }
  TAffEvenement* LigneSelectionnee(int I) const { return static_cast<TAffEvenement*>(ArticleSelectionne(I)); }
  TAffEvenement* LignePosition(int I) const { return static_cast<TAffEvenement*>(ArticleParPosition(I)); }

  // A new row with a new Id, its texts cut to 255 characters.
  TAffEvenement* AjouterLigne(uint8_t Genre, const std::string& Libelle, const std::string& NomTri, int32_t Couleur,
                              bool Visible, int32_t IdSource = 0);
  // A row's label changed (it is a key of both indexes).
  void ChangerLibelle(TAffEvenement* Ligne, const std::string& Libelle);
};

class TTableAgenda : public TComposant {
public:
  explicit TTableAgenda(TComposant* AOwner = nullptr);
  ~TTableAgenda() override;

  TJour Date = 0;         // the chosen day
  TJour PremierJour = 0;  // the first day shown

  // The Monday on or before the day (week view), or on or before the first
  // of its month.
  static TJour PremierJourAffiche(TJour Jour);
  // The first day shown + 6 in week view, + 41 otherwise.
  TJour DernierJourAffiche() const;
  // The chosen day := the whole day; the grid is rebuilt when the first day
  // shown changes (or was never built).
  void SetDate(TDateHeure Jour);
  int IndexJourCourant() const { return static_cast<int>(int64_t(Date) - PremierJour); }
  int NombreJours() const { return static_cast<int>(Jours.size()); }
  // The rows of the i-th day shown; nullptr out of range.
  TTableAffEvenement* JourSelonIndex(int I) const;
  // Rebuilds every day's rows from the open base.
  void Remplir();
  // Each row visible exactly when its kind's check box is on.
  void AppliquerFiltres();

private:
  std::vector<std::unique_ptr<TTableAffEvenement>> Jours;
};
