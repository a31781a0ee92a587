#pragma once
// The rows of the "Facturation" page of a sale: everything the invoice
// shown bills, one row per billed thing, with its quantity, gross, discounts,
// gift-box part and partner share, and the totals under them. Rebuilt from
// the invoice after every change and never saved; a row points to the
// billed thing by its Id and kind.
//
// THE ROW KINDS (Genre), in the order the grid groups them
//   0 accommodation of a stay not booked in a package    stay id
//   1 extra beds of that stay (when it has extra persons) stay id
//   2 one booked package of a stay                        package relation id
//   3 a meter reading of a stay                           reading id
//   4 the tourist-tax lines of one tax                    tax id
//   5 / 6 / 8 a meal / supplement / service line          meal / supplement / service id
//   7 an extra supplement                                 extra supplement id

#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"

class TFacture;
class TVente;

enum TGenreAffFacturation : uint8_t {
  GenreHebergement = 0,
  GenreLitSupp = 1,
  GenreForfait = 2,
  GenreCompteur = 3,
  GenreTaxe = 4,
  GenreRepas = 5,
  GenreSupplement = 6,
  GenreSupplementEx = 7,
  GenrePrestation = 8,
};

// Meter readings, tourist tax and extra supplements take no discount, no
// gift-box part and no partner rate.
inline bool GenreSansRemise(uint8_t Genre) {
  return Genre == GenreCompteur || Genre == GenreTaxe || Genre == GenreSupplementEx;
}

class TAffFacturation : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurLibelle = 50;

  TFacture* Facture = nullptr;  // the invoice shown (not owned)
  int32_t IdArticle = 0;
  uint8_t Genre = 0;
  uint8_t Facturee = 0;      // 1 when billed
  int32_t Quantite = 0;      // the "qté" column
  int32_t Remise = 0;        // discount granted, hundredths
  int32_t MontantBrut = 0;   // VAT included, hundredths
  int32_t MontantRegle = 0;  // settled by gift-box vouchers
  int32_t TauxRemise = 0;    // hundredths of a percent
  int32_t MontantRemise = 0;
  int32_t PartPartenaire = 0;
  int32_t TauxPartenaire = -1;  // hundredths of a percent, -1 none
  int32_t MontantDu = 0;        // billed to the guest
  int32_t NetPartenaire = 0;    // billed to the partner
  std::string Libelle;          // Windows-1252, at most 50 characters

  // Billed, without partner rate, and of a kind that takes a discount.
  bool RemisePossible() const;
  // The package's name of a package row, or of a service line's package;
  // empty for the other kinds (and a service without package).
  std::string NomForfait() const;
};

// Display index (0): kind, then label in upper case. Lookup index (1):
// kind, Id of the billed thing, billed flag.
class TTableAffFacturation : public TTableArticle {
public:
  static constexpr int IndexAffichage = 0;
  static constexpr int IndexRecherche = 1;

  TTableAffFacturation();

  TFacture* Facture = nullptr;  // the invoice shown (not owned)

  // The totals of the rows, recomputed after every rebuild.
  int32_t TotalBrut = 0;
  int32_t TotalPartPartenaire = 0;
  int32_t TotalNetPartenaire = 0;
  int32_t TotalRegle = 0;
  int32_t TotalMontantRemise = 0;  // fixed discounts
  int32_t TotalTauxRemise = 0;     // rate discounts: Round((gross - partner net) x rate / 10000) per row
  int32_t TotalRemise = 0;         // discounts granted
  int32_t TotalDu = 0;             // billed to the guest (tax rows out when the base keeps the tax apart)

  // Rebuilds the rows of the invoice (none for nullptr), the row of the
  // kind and Id selected before selected again when it is still there.
  void Remplir(TFacture* AFacture);
  void CalculerTotaux();

  TAffFacturation* Ligne(int Position) const {
    return static_cast<TAffFacturation*>(Article(Position, IndexAffichage, false));
  }
  TAffFacturation* LigneSelectionnee() const { return static_cast<TAffFacturation*>(ArticleSelectionne(0)); }
  // The row of that kind and Id (billed or not); nullptr when none.
  TAffFacturation* Chercher(uint8_t Genre, int32_t IdArticle) const;
};

// Which actions the selected row allows (the buttons of the page).
struct TEtatBoutonsFacturation {
  bool Remise = false;
  bool Coffret = false;
  bool Forfait = false;  // add and remove a package
  bool Partenaire = false;
  bool SupplementEx = false;  // delete and change an extra supplement
  bool operator==(const TEtatBoutonsFacturation&) const = default;
};
// Nothing without row or on a locked sale.
TEtatBoutonsFacturation EtatBoutonsFacturation(const TVente* Vente, const TAffFacturation* Ligne);
