#pragma once
// The rows of the accommodation units list: one block of rows per unit (one
// row per season) with, at the rate date, the unit's extra-bed tariff and
// for each person level its accommodation tariff of the row's season. The
// table also keeps the selected cells, tells each column's kind, and knows
// which tariff a command of the list acts on. The rows of the unit picker
// are here too. Plain C++: the screens copy what these answer.
//
// Columns of the list: 0 colour, 1 name, 2 kind, 3 and 4 the extra bed
// (active flag, price), then with two seasons or more 5 the season, then a
// pair (active flag, price) per person level in persons order.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/TableInt.h"

class TKOVABase;
class THebergement;
class TSaison;
class TTableHebergement;
class TTableSaison;
class TTarifCompose;
class TTarifParPersonne;
class TTableAffHebergement;

// One unit in one season.
class TAffHebergement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdHebergement = 0;
  uint8_t LitSuppActif = 0;  // 0 when the unit has no extra-bed tariff
  int32_t PrixLitSupp = 0;   // hundredths, VAT included
  // One per person level, in persons order: the tariff of (unit, season of
  // the row, level) at the rate date; 0 when none.
  std::vector<uint8_t> Actifs;
  TTableInt Prix{true, nullptr};
  TTableInt IdTarifs{true, nullptr};
  const TSaison* Saison = nullptr;

  THebergement* Hebergement() const;
  // The unit's extra-bed tariff at the rate date (nullptr when none).
  TTarifCompose* TarifLitSupp() const;
  // The stored tariff of the level at that position, nullptr when none.
  TTarifCompose* Tarif(int Niveau) const;
  int32_t PrixNiveau(int Niveau) const;

private:
  const TTableAffHebergement* TableAff() const;
};

class TTableAffHebergement : public TTableArticle {
public:
  TTableAffHebergement();

  // Sets of column kinds (bit k for kind k) the commands ask about.
  static constexpr uint32_t GenresUnite = 7;          // "Modifier", "Supprimer"
  static constexpr uint32_t GenresCopie = 144;        // copy to other units
  static constexpr uint32_t GenresActivation = 72;    // activate a tariff
  static constexpr uint32_t GenresVueTarifs = 216;    // the rates view beside
  static constexpr uint32_t GenresTarifNiveau = 128;  // a level's tariff shown
  static constexpr uint32_t GenresLitSupp = 24;       // the extra bed's tariff shown
  static constexpr uint32_t GenreCopieLitSupp = 16;   // the extra bed's tariff copied
  static constexpr uint32_t GenreActivationLitSupp = 8;

  static constexpr int IndexNom = 0;
  static constexpr int LargeurColonneUnite[3] = {20, 120, 120};
  static constexpr int LargeurActifLitSupp = 20;
  static constexpr int LargeurPrixLitSupp = 100;
  static constexpr int LargeurSaison = 100;
  static constexpr int LargeurActif = 20;
  static constexpr uint32_t CouleurSelection = 0x77FF77;  // 0x00BBGGRR

  TKOVABase* Base = nullptr;   // not owned
  TJour DateTarif = 0;
  TTableSaison* Saisons = nullptr;
  // Selected cells: (column, data row).
  TTablePoint Cellules;

  // The rows of every unit and season at the day; then the selection put
  // back on the base's first selected unit: the same cell in a level
  // column, else the unit's block in the same column (empty when no unit
  // is selected).
  void Remplir(TKOVABase* ABase, TJour ADateTarif);

  // --- shape ---
  int NombreSaisons() const;  // S
  int NombreNiveaux() const;
  bool AvecColonneSaison() const { return NombreSaisons() >= 2; }
  // Columns shown: 3 without person levels, else 5, the season column
  // when S >= 2, and two per level.
  int NombreColonnes() const;
  // 0 to 7 from the column number.
  int GenreColonne(int Colonne) const;
  // The person level's position of a level column, -1 before column 5 or
  // on the season column.
  int IndexNiveau(int Colonne) const;
  TTarifParPersonne* Niveau(int Colonne) const;
  int LargeurColonne(int Colonne) const;
  // The first row of its unit's block.
  bool DebutBloc(int Ligne) const;
  // The rows of the block of that row: [Premiere, Premiere + S).
  int PremiereLigneBloc(int Ligne) const;

  TAffHebergement* Ligne(int Position) const {
    return static_cast<TAffHebergement*>(TTableArticle::Article(Position, IndexNom, false));
  }

  // --- selection ---
  // The cell alone, its unit the only selected unit of the base, and in a
  // unit column with S >= 2 the unit's whole block in that column.
  void SelectionnerCellule(int Colonne, int Ligne);
  bool SelectionContientGenre(uint32_t Genres) const;
  bool EstCelluleSelectionnee(int Colonne, int Ligne) const { return Cellules.Contient(Colonne, Ligne); }
  TAffHebergement* LigneCellule(int I) const;
  TTarifParPersonne* NiveauCellule(int I) const;
  TSaison* SaisonCellule(int I) const;
  // The level tariff of the one selected cell (nullptr unless exactly one
  // cell is selected and its row holds a tariff of its level).
  TTarifCompose* TarifSelectionne() const;
  // The tariff the activation acts on: the extra bed's of the first
  // selected cell's unit when the selection holds an extra-bed flag cell,
  // else the row's tariff of the first selected cell's level.
  TTarifCompose* TarifActivation() const;
  // The extra bed's tariff of the first selected cell's unit at the date.
  TTarifCompose* TarifLitSuppSelectionne() const;
  // The row to scroll to: 0 without selected unit, else the unit's
  // position in the name index times S, plus the two header rows.
  int LigneCible() const;

  // --- texts of the cells (Windows-1252) ---
  // Name, kind, extra-bed price, season, level price; "-" for a price
  // whose tariff is inactive or missing.
  std::string Texte(int Colonne, int Ligne) const;
  // The active flag of a flag column (3 or a level's).
  bool Actif(int Colonne, int Ligne) const;

  // --- commands ---
  // The selected unit's tariff (the extra bed's with a selected extra-bed
  // price cell, else the one of the first selected cell's season and
  // level) applied from the rate date to each unit of the list. Nothing
  // without a selected cell. False when a unit's tariffs were left as they
  // are because the copy would reach a validated invoice
  // (TTableHebergement::CopierTarifHebergement).
  bool AppliquerTarif(const TTableInt& Hebergements);
};

// The units series made from the editor: when more than one unit is made,
// the first takes the typed name followed by " 01" (cut to 50 characters).
std::string NomPremierHebergement(const std::string& Libelle, int Nombre);
// The series committed: the unit takes the typed name, Nombre - 1 copies
// are made after it ("A 02", "A 03", ...), then, with NumeroterPremier, the
// unit takes its final name ("A 01"). False, nothing made, when another
// unit has one of the unit's names.
bool CreerSerieHebergements(TTableHebergement& Table, THebergement& Hebergement, const std::string& Libelle,
                            int Nombre, bool NumeroterPremier);

// --- the unit picker ------------------------------------------------------------------------

class TSelectionHebergement : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t IdHebergement = 0;
  THebergement* Hebergement() const;
};

// Rows in unit-name order (case-sensitive).
class TTableSelectionHebergement : public TTableArticle {
public:
  TTableSelectionHebergement();

  TKOVABase* Base = nullptr;
  static constexpr int IndexNom = 0;

  // Each unit in Id order but the excluded one; with a kind (Id, 0 for
  // all), only the units of that kind.
  void Remplir(TKOVABase* ABase, const THebergement* Exclu, int32_t IdGenre);
  TSelectionHebergement* Ligne(int Position) const {
    return static_cast<TSelectionHebergement*>(TTableArticle::Article(Position, IndexNom, false));
  }
};
