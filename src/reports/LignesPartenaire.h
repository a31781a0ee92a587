#pragma once
// The lines of the two documents sent to partners, plain C++: the partner
// invoice (the house's net share of each partner-rated item of a sale sold
// through a partner) and the gift-box invoice (the reimbursement of one
// voucher). The layouts print these lines in order and decide nothing
// else. Texts are Windows-1252, each cut to 50 characters.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "model/PrixFacture.h"

// The kinds of line: a blank line, the column headers, an item, the total,
// and the rows of the VAT by rate.
enum TGenreLigneFacture : uint8_t { glEspace = 0, glEntete = 1, glDonnee = 2, glTotal = 3, glTaux = 4 };

inline constexpr size_t LongueurTexteLigne = 50;

// --- partner invoice -------------------------------------------------------------------------------

inline constexpr int NbColonnesPRT = 9;
enum TColonnePRT : int { cpProduit, cpNom, cpReference, cpPrestation, cpMontant, cpRemise, cpTTC, cpTVA, cpHT };

class TLigneFacturePRT : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::array<std::string, NbColonnesPRT> Textes;  // Produit ... HT
  uint8_t Genre = glDonnee;
};

// One partner-rated item of the sale's current invoice, as the partner
// invoice prints it (amounts in hundredths). Its VAT is not the item's: the
// invoice prints the VAT by rate of what the partner is billed, as the
// books post it (TTVAFacture::Partenaire).
struct TPrestationPartenaire {
  std::string Prestation;  // "2 Forfait week-end", "3 nuitée(s)", "2 lit(s) supp.", "4 Dîner"
  int32_t Montant = 0;     // the gross amount
  int32_t Taux = 0;        // the partner rate, hundredths of a percent
  int32_t TTC = 0;         // the net after the partner's share
};

// What every data line repeats in its first three columns.
struct TEntetePartenaire {
  std::string Produit;    // the partner product's name
  std::string Nom;        // the guest's display name
  std::string Reference;  // the partner sale's reference
};

class TRelationVentePartenaire;
class TFacture;

class TTableLigneFacturePRT : public TTableArticle {
public:
  explicit TTableLigneFacturePRT(TComposant* AOwner = nullptr);

  const TRelationVentePartenaire* Relation = nullptr;
  const TFacture* Facture = nullptr;
  // The total, hundredths: what the partner is billed (the rates' amounts,
  // with the row without VAT), the VAT in it and what remains without it
  // (no VAT without VAT statements).
  int64_t SommeTTC = 0;
  int64_t SommeTVA = 0;
  int64_t SommeHT = 0;
  // The rates of the rate rows, in their order (none without VAT
  // statements): what the invoice's VAT box prints, as the guest's does.
  std::vector<TTauxFacture> TauxTVA;

  // The lines of the partner sale (nullptr: none): a blank line, the
  // headers, one line per partner-rated item of the sale's current invoice
  // (its amount after the partner's share), with VAT statements one row per
  // VAT rate of what the partner is billed (TFacture::TVAParTaux, the
  // partner's rows: what the sales journal posts), then the total. Without
  // VAT statements no VAT prints: no TVA or HT column, no rate row.
  void SetRelation(const TRelationVentePartenaire* Relation);
  // The same from the items and the rows already gathered (Taux in rate
  // order; a row of IdTVA 0 counts in the total without a line of its own).
  void Remplir(const TEntetePartenaire& Entete, const std::vector<TPrestationPartenaire>& Prestations,
               const std::vector<TTauxFacture>& Taux, bool AvecTVA);
  // The lines in the order added.
  TLigneFacturePRT* Ligne(int Position) const;

private:
  TLigneFacturePRT* Ajouter(uint8_t Genre, const std::array<std::string, NbColonnesPRT>& Textes);
};

// The partner-rated items of the partner sale's current invoice, in the
// order the partner invoice prints them: stays (their packages, or their
// nights and extra beds), meals, supplements, services. An item that no
// longer exists gives an empty name and keeps its amounts.
std::vector<TPrestationPartenaire> PrestationsPartenaire(const TRelationVentePartenaire& Relation);

// --- gift-box invoice ------------------------------------------------------------------------------

inline constexpr int NbColonnesCoffret = 5;

class TLigneFactureCoffret : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::array<std::string, NbColonnesCoffret> Textes;  // Nom du coffret, Référence, Montant, Commission, Total
  uint8_t Genre = glDonnee;
};

class TRelationFactureCoffret;

class TTableLigneFactureCoffret : public TTableArticle {
public:
  explicit TTableLigneFactureCoffret(TComposant* AOwner = nullptr);

  const TRelationFactureCoffret* Bon = nullptr;

  // The lines of the voucher (nullptr: none): a blank line, the headers,
  // the voucher, with VAT statements one row per VAT rate of the VAT its
  // value settles of the sale (PartsTVAReglement: what its VAT statement
  // declares and the books move), the total (the net the partner
  // reimburses).
  void SetBon(const TRelationFactureCoffret* Bon);
  // A rate and the VAT at that rate, hundredths.
  struct TTVABon {
    int32_t Taux = 0;
    int32_t TVA = 0;
  };
  // The same from the gift box's name, the voucher's number text and the
  // box's gross value, commission and net amount (what the partner pays),
  // and the VAT by rate of its value.
  void Remplir(const std::string& NomCoffret, const std::string& Numero, int32_t Valeur, int32_t Commission,
               int32_t Net, const std::vector<TTVABon>& TVA = {});
  TLigneFactureCoffret* Ligne(int Position) const;

private:
  TLigneFactureCoffret* Ajouter(uint8_t Genre, const std::array<std::string, NbColonnesCoffret>& Textes);
};
