#pragma once
// The rows of the selection dialog's table kinds: the guests, and the
// packages of a unit or of a service. Plain C++, filled from the open base,
// never saved.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class THebergement;
class THote;
class TKOVABase;
class TPrestation;
class TTableHote;

// --- guests -----------------------------------------------------------------------------------------

class TAffSelectionHote : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t IdHote = 0;  // 0: none
  // The sort keys: name, first name, first address line, upper-cased.
  std::string Nom, Prenom, Adresse1;
};

// One row per guest of the open base. Index 0: name, first name, first
// address line, upper-cased; index 1: the guest's Id (both allow equal
// keys). Index 0 is the current one.
class TTableAffSelectionHote : public TTableArticle {
public:
  explicit TTableAffSelectionHote(TComposant* AOwner = nullptr);

  void Remplir();
  TAffSelectionHote* Ligne(int I) const { return static_cast<TAffSelectionHote*>(Article(I, 0, false)); }
  TAffSelectionHote* LigneSelectionnee(int I) const { return static_cast<TAffSelectionHote*>(ArticleSelectionne(I)); }
  // The row of the guest, found in the name order; nullptr when none.
  TAffSelectionHote* LigneHote(const THote* Hote) const;
  // The row's place in the name order, -1 when none.
  int PositionLigne(const TAffSelectionHote* Ligne) const { return Position(Ligne, 0, false); }
  THote* Hote(const TAffSelectionHote* Ligne) const;
};

// The first guest that the guest table's alphabetical order places at or
// after a guest of that name (and no first name nor address); nullptr when
// every guest comes before. The table is only read.
THote* PremierHoteApres(const TTableHote& Hotes, const std::string& Nom);

// --- packages -----------------------------------------------------------------------------------------

// A package row: the first row of a table has no package (Id 0, empty name).
class TSelectionForfait : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  int32_t IdForfait = 0;  // 0: none
  std::string Nom;        // string[120]
};

class TSelectionForfaitSejour : public TSelectionForfait {
public:
  using TSelectionForfait::TSelectionForfait;
};
class TSelectionForfaitPrestation : public TSelectionForfait {
public:
  using TSelectionForfait::TSelectionForfait;
};

// What the package tables share: the row "Aucun" first, then one row per
// package, selected as the stored package is; the rows reached in order.
class TTableSelectionForfait : public TTableArticle {
public:
  TTableSelectionForfait(TComposant* AOwner, bool SansCasse);

  TSelectionForfait* Ligne(int I) const { return static_cast<TSelectionForfait*>(Article(I, 0, false)); }
  TSelectionForfait* LigneSelectionnee(int I) const { return static_cast<TSelectionForfait*>(ArticleSelectionne(I)); }
  // The package of the first selected row, 0 for "Aucun" or none.
  int32_t ForfaitChoisi() const;

protected:
  void AjouterForfait(int32_t Id, const std::string& Nom, bool Selectionne);
  void Commencer();
  // A row of the table's own class.
  virtual std::unique_ptr<TSelectionForfait> NouvelleLigne() = 0;
};

// A stay package's price VAT included at a day (0 without tariff), and
// whether it is priced per night.
int32_t PrixForfaitSejour(TKOVABase& Base, int32_t IdForfait, TJour Jour);
bool ForfaitParNuit(TKOVABase& Base, int32_t IdForfait);

// The stay packages that may be booked on one accommodation unit, in the
// unit's order of links, by name (exact comparison, equal names refused).
class TTableSelectionForfaitSejour : public TTableSelectionForfait {
public:
  explicit TTableSelectionForfaitSejour(TComposant* AOwner = nullptr);
  // Refills for another unit; keeps the rows for the same one.
  void SetHebergement(const THebergement* Hebergement);
  void Remplir();
  const THebergement* Hebergement() const { return FHebergement; }

protected:
  std::unique_ptr<TSelectionForfait> NouvelleLigne() override {
    return std::make_unique<TSelectionForfaitSejour>(this);
  }

private:
  const THebergement* FHebergement = nullptr;
  bool Rempli = false;
};

// A service package as the picker lists it.
struct TForfaitPrestationListe {
  int32_t IdForfait = 0;
  std::string Nom;
  bool Selectionne = false;
};
// What the picker reads of the service packages linked to a service, and
// their price VAT included at a day. Services and service packages are not
// stored tables of the base yet: until they are, a service has none.
std::vector<TForfaitPrestationListe> ForfaitsDePrestation(TKOVABase& Base, const TPrestation* Prestation);
int32_t PrixForfaitPrestation(TKOVABase& Base, int32_t IdForfait, TJour Jour);

// The service packages of one service, by name without regard to case
// (equal names refused).
class TTableSelectionForfaitPrestation : public TTableSelectionForfait {
public:
  explicit TTableSelectionForfaitPrestation(TComposant* AOwner = nullptr);
  // Refills for another service; keeps the rows for the same one.
  void SetPrestation(const TPrestation* Prestation);
  void Remplir();
  const TPrestation* Prestation() const { return FPrestation; }

protected:
  std::unique_ptr<TSelectionForfait> NouvelleLigne() override {
    return std::make_unique<TSelectionForfaitPrestation>(this);
  }

private:
  const TPrestation* FPrestation = nullptr;
  bool Rempli = false;
};
