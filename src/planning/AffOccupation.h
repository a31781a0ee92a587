#pragma once
// The rows of the sale editor's occupation page, night by night over the
// nights of the sale's current invoice:
//   - the occupancy: four rows per accommodation unit (adults, children,
//     offered persons, extra persons), shared by the unit's stays; a night
//     that no stay of the unit covers holds -1;
//   - the tourist tax: one row per stay and tax of its unit that applies
//     during the stay, the taxed persons of each night (-1 outside the
//     stay).
//
// Plain C++: tested without a display.

#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/TableInt.h"
#include "model/Hote.h"

class TSejour;
class TTaxeSejour;
class TVente;

// The kinds of occupancy rows.
enum TGenreLigneOccupation : uint8_t {
  OccupationAdulte = 0,
  OccupationEnfant = 1,
  OccupationOffert = 2,
  OccupationSupplement = 3
};

class TLigneOccupation : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdHebergement = 0;
  std::string NomHebergement;  // Windows-1252, 50 at most
  int32_t CouleurHebergement = 0;
  uint8_t Genre = OccupationAdulte;
  // By night of the table's day list: the stay covering it (0 when none)
  // and the count (-1 when none).
  std::vector<int32_t> IdSejours;
  std::vector<int32_t> Nombres;

  // "Adulte", "Enfant", "Offert", "Suppl." (UTF-8).
  const char* Libelle() const;
  // One more (or one less, not below 0) on the night of that rank, through
  // the sale; False when the night holds no stay or the sale refused.
  bool Plus(TVente& Vente, int Rang);
  bool Moins(TVente& Vente, int Rang);

private:
  bool Changer(TVente& Vente, int Rang, int Delta);
};

class TTableAffichageOccupation : public TTableArticle {
public:
  static constexpr int IndexNom = 0;  // unit name without regard to case, kind
  static constexpr int IndexId = 1;   // unit Id, kind

  explicit TTableAffichageOccupation(TComposant* AOwner = nullptr);

  TVente* Vente = nullptr;
  TTableInt Jours{false, ComparerEntiers};
  int NombreSejours = 0;

  // Refilled from the sale's current invoice.
  void Actualiser();
  TLigneOccupation* Ligne(int I) const { return static_cast<TLigneOccupation*>(Article(I, IndexNom, false)); }
  TLigneOccupation* Chercher(int32_t IdHebergement, uint8_t Genre) const;
};

class TLigneSaisieTaxe : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdSejour = 0;
  int32_t IdTaxe = 0;
  uint8_t GenreTaxe = 0;  // 0 flat-rate, 1 percentage
  int32_t PositionTaxe = 0;
  int32_t IdHebergement = 0;
  std::string NomHebergement;
  int32_t CouleurHebergement = 0x1FFFFFFF;  // none
  std::string Libelle;                      // the tax's label at the stay's first night
  std::vector<int32_t> Nombres;             // by night of the day list, -1 outside the stay

  TSejour* Sejour() const;
  TTaxeSejour* Taxe() const;
};

class TTableSaisieTaxe : public TTableArticle {
public:
  explicit TTableSaisieTaxe(TComposant* AOwner = nullptr);

  TVente* Vente = nullptr;
  TTableInt Jours{false, ComparerEntiers};
  int NombreSejours = 0;

  void Actualiser();
  TLigneSaisieTaxe* Ligne(int I) const { return static_cast<TLigneSaisieTaxe*>(Article(I, 0, false)); }
  // One person more (Sens > 0) or less on the row's night of that rank
  // through the sale; the row's count follows. False when nothing changed.
  bool Changer(TLigneSaisieTaxe& Ligne, int Rang, int Sens);
};

// The other participants of a sale: the guests whose Ids are in its
// participant list, in that list's order; the table does not own them.
class TTableParticipant : public TTableHote {
public:
  explicit TTableParticipant(TComposant* AOwner = nullptr) : TTableHote(AOwner, false) {}
  // Emptied, then the sale's participants that are guests of its base.
  void Remplir(const TVente* Vente);
};
