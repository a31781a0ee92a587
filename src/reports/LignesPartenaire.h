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

// The kinds of line: a blank line, the column headers, an item, the total.
enum TGenreLigneFacture : uint8_t { glEspace = 0, glEntete = 1, glDonnee = 2, glTotal = 3 };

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
// invoice prints it (amounts in hundredths).
struct TPrestationPartenaire {
  std::string Prestation;  // "2 Forfait week-end", "3 nuitée(s)", "2 lit(s) supp.", "4 Dîner"
  int32_t Montant = 0;     // the gross amount
  int32_t Taux = 0;        // the partner rate, hundredths of a percent
  int32_t TTC = 0;         // the net after the partner's share
  int32_t TVA = 0;         // the VAT of that net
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
  // Running sums of the data lines, hundredths.
  int64_t SommeTTC = 0;
  int64_t SommeTVA = 0;
  int64_t SommeHT = 0;

  // The lines of the partner sale (nullptr: none): a blank line, the
  // headers, one line per partner-rated item of the sale's current invoice,
  // the total.
  void SetRelation(const TRelationVentePartenaire* Relation);
  // The same from the items already gathered.
  void Remplir(const TEntetePartenaire& Entete, const std::vector<TPrestationPartenaire>& Prestations);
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
  // the voucher, the total (the net the partner reimburses).
  void SetBon(const TRelationFactureCoffret* Bon);
  // The same from the gift box's name, the voucher's number text and the
  // box's gross value, commission and net amount (what the partner pays).
  void Remplir(const std::string& NomCoffret, const std::string& Numero, int32_t Valeur, int32_t Commission,
               int32_t Net);
  TLigneFactureCoffret* Ligne(int Position) const;

private:
  TLigneFactureCoffret* Ajouter(uint8_t Genre, const std::array<std::string, NbColonnesCoffret>& Textes);
};
