#pragma once
// The printed lines of a customer invoice, and of a credit note: what each
// line reads, in the order printed. Every amount comes from the model, the
// totals from the invoice's kept figures (TFacture::Prix); the tables
// choose, group, label and format. Plain C++: the layouts print
// the lines, the tests read them without a display. Texts are Windows-1252,
// each cut to 50 characters.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "model/PrixFacture.h"

enum class TGenreLigne : uint8_t;
class TFacture;
class TFactureAvoir;
class TKOVABase;
class TSejour;
class TTableAffichageTVA;
class TVente;

inline constexpr size_t LongueurLigneFacture = 50;

// What a line of the customer invoice is, and so how it prints.
enum : uint8_t {
  gfEntete = 0,         // the seven captions, framed
  gfTitreBloc = 1,      // a block title on a silver band
  gfTitreSejour = 2,    // a stay's title, plain
  gfLigne = 3,          // all seven columns
  gfTaxeIncluse = 4,    // tourist tax within the tariffs
  gfAvoirPaiement = 5,  // a credit note or a payment
  gfSousTotal = 6,      // a partial total or the balance, on a silver band
  gfTotal = 7,          // the global total, framed
};

class TLigneFacture : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::string Designation, Unite, Qte, Remises, TVA, HT, TTC;
  uint8_t Genre = gfLigne;
  // One price's line of a stay's nights whose due, discount taken off,
  // the line under it gives: its amounts are not the invoice's.
  bool Detail = false;
};

// The four amounts of a printed total, in hundredths.
struct TCumulFacture {
  int64_t Remises = 0, TVA = 0, HT = 0, TTC = 0;
  void Ajouter(int64_t Remise, int64_t MontantTVA, int64_t MontantHT, int64_t MontantTTC) {
    Remises += Remise;
    TVA += MontantTVA;
    HT += MontantHT;
    TTC += MontantTTC;
  }
};

// The VAT summary of one printed amount added into the invoice-wide one,
// and the 1-based positions there of its rates, in its own order, as
// "(1,2)"; empty for an empty summary.
std::vector<int32_t> CumulerResumeTVA(const TTableAffichageTVA& Resume, TTableAffichageTVA& ResumeTVA);
std::string TexteIndices(const std::vector<int32_t>& IdsTVA, const TTableAffichageTVA& ResumeTVA);

class TTableLigneFacture : public TTableArticle {
public:
  explicit TTableLigneFacture(TComposant* AOwner = nullptr);
  ~TTableLigneFacture() override;

  const TVente* Vente = nullptr;  // set before filling
  const TFacture* Facture = nullptr;
  // The invoice-wide VAT summary the VAT texts quote (the layout's); the
  // table's own when none is given.
  TTableAffichageTVA* ResumeTVA = nullptr;
  // The invoice's partner-rated lines are billable on it.
  bool AvecPartenaire = false;
  // The printed totals: what the guest owes (the invoice's kept figures;
  // the discounts those printed), with the partner's items printed beside
  // it when they are billable.
  TCumulFacture TotalRepas, TotalNuitees, TotalGlobal, TotalPrestations, TotalSupplements;

  void SetFacture(const TFacture* Facture);
  void Remplir();
  TLigneFacture* Ligne(int i) const;  // nullptr out of range
  // The VAT box's rows: one per line of the VAT summary, in its order (the
  // positions the VAT texts quote), with the invoice's figures at that rate
  // (TFacture::TauxImprimes, the model's); they add up to the printed
  // total's, the tourist tax apart.
  const std::vector<TTauxFacture>& TotauxTVA() const { return FTotauxTVA; }

  // The money text of an amount, and with the currency's symbol.
  std::string Montant(int64_t Valeur) const;
  std::string MontantDevise(int64_t Valeur) const;

private:
  std::unique_ptr<TTableAffichageTVA> FResumePropre;
  std::string FSymbole;
  bool FTitres = true, FTotauxPartiels = true;
  // The VAT texts wait for the whole summary: a rate added later moves the
  // positions of those above it.
  struct TTexteTVA {
    TLigneFacture* Ligne;
    std::string Montant;
    std::vector<int32_t> IdsTVA;
  };
  std::vector<TTexteTVA> FTextesTVA;
  std::vector<TTauxFacture> FTotauxTVA;
  // The partner's items printed, each block's (what the guest owes leaves
  // them out).
  TCumulFacture FPartenaireNuitees, FPartenaireRepas, FPartenaireSupplements, FPartenairePrestations;
  // The discounts printed on the guest's items, the nights' and each kind
  // of lines' (the kept discounts also count items not printed).
  int64_t FRemisesNuitees = 0;
  std::array<int64_t, 3> FRemisesLignes{};

  static TCumulFacture Cumul(int64_t Remises, int64_t TVA, int64_t TTC, const TCumulFacture& Partenaire);
  // A kind of lines' total as the invoice's totals count it, with VAT and
  // TTC more (the extra supplements beside the supplements).
  TCumulFacture CumulLignes(TGenreLigne Genre, int64_t TVA, int64_t TTC, const TCumulFacture& Partenaire) const;
  // The partner collects the stay's accommodation, or its extra beds.
  static bool PartenaireEncaisse(const TSejour& S, bool LitsSupp);

  TLigneFacture* Ajouter(uint8_t Genre, const std::string& Designation = std::string());
  void TitreBloc(const char* Titre);
  // A block's total line, its amount with the currency's symbol as every
  // total line of the invoice.
  void SousTotal(const char* Libelle, const TCumulFacture& Cumul);
  void TexteTVA(TLigneFacture* L, int64_t Montant, const TTableAffichageTVA& Resume);
  bool SejourFacturable(const TSejour& S) const;
  // Charged, and billable on this invoice.
  bool SejourImprime(const TSejour& S) const;
  void AjouterHebergements();
  void AjouterSejour(const TSejour& S);
  // The nights, and the extra beds, of a stay outside packages.
  void AjouterNuitees(const TSejour& S) { AjouterGroupesNuits(S, false); }
  void AjouterLitsSupp(const TSejour& S) { AjouterGroupesNuits(S, true); }
  void AjouterGroupesNuits(const TSejour& S, bool LitsSupp);
  void AjouterCompteurs();
  void AjouterTaxes();
  // Partner: the sums of the partner-rated lines printed.
  void AjouterLignes(int Genre, TCumulFacture& Partenaire);
  void AjouterSupplementsEx();
  void AjouterReglements();
};

// --- credit notes ----------------------------------------------------------------------------

class TLigneAvoir : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::array<std::string, 6> Textes;
  uint8_t Genre = 3;
  int32_t CouleurTexte = 0;        // black
  int32_t CouleurFond = 0xFFFFFF;  // white
  bool Gras = false;               // the font style
  int32_t Taille = 8;
};

class TTableLigneAvoir : public TTableArticle {
public:
  explicit TTableLigneAvoir(TComposant* AOwner = nullptr);
  const TFactureAvoir* Avoir = nullptr;
  const TVente* Vente = nullptr;
  void SetAvoir(const TFactureAvoir* Avoir);
  void Remplir();
  TLigneAvoir* Ligne(int i) const;

private:
  TLigneAvoir* Ajouter(uint8_t Genre);
};
