#pragma once
// Transient groups: small tables of rows made for one computation (the VAT
// of a document, its split by VAT rate, by account or by tariff, a discount
// spread over that split), never stored and freed after use.
//
//   group            table                   unit                    one group per
//   TGroupeTVATarif  TTableGroupeTVATarif    WinRegroupementTarif    VAT rate
//   TGroupeTarif     TTableGroupeTarif       WinRegroupementTarif    tariff
//   TGroupeTVA       TTableGroupeTVA         WinRegroupementTVA      VAT rate (with link ids)
//   TGroupeCompte    TTableGroupeCompte      WinRegroupementCompte   account (or account and key)
//   TGroupeTaxe      TTableGroupeTaxe        WinRegroupementTaxe     tourist tax and account pair
//   TAffichageTVA    TTableAffichageTVA      WinAffichageTVA         VAT rate (invoice VAT summary)
//
// Amounts are int32 hundredths, VAT included unless said; rates are
// hundredths of a percent. A discount rate is an exact fraction (an amount
// turned into a rate is fractional), so spreading a discount never goes
// through a binary float. VAT(x, r), the VAT contained in x at rate r, is
// rounded to the nearest hundredth, ties to even, on its exact value.
//
// The VAT rates and accounts of the groups are looked up in the base that
// owns the group table, else in the current base (BaseCourante).

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Calcul.h"

class TKOVABase;
class TTVA;
class TCompte;
class TTarifCompose;
class TTableTarifCompose;

// Round(Montant x Taux / 10000): the part of an amount at a rate in
// hundredths of a percent (an exact fraction), held at the int32 limits.
int32_t PartAuTaux(int64_t Montant, const TFraction& Taux);
// Round(VAT contained in Montant at the rate Taux).
int32_t TVAContenue(int64_t Montant, int32_t Taux);
// The base whose VAT rates and accounts a transient group reads: the base
// that owns it, else the current base; nullptr when neither.
TKOVABase* BaseDesGroupes(const TComposant* Composant);

// --- VAT groups of a set of tariffs ---------------------------------------------------------------

class TGroupeTVATarif : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdTVA = 0;
  int32_t Montant = 0;

  TTVA* TVA() const;
  // Round(VAT(Montant, rate)); 0 when the VAT rate is gone.
  int32_t MontantTVA() const;
};

class TTableGroupeTVATarif : public TTableArticle {
public:
  explicit TTableGroupeTVATarif(TComposant* AOwner = nullptr, bool Possede = true);

  int32_t MontantRemise = 0;
  TFraction TauxRemise;

  TGroupeTVATarif* Groupe(int N) const { return static_cast<TGroupeTVATarif*>(ArticleParPosition(N)); }
  TGroupeTVATarif* GroupeSelonIndex(int N) const { return static_cast<TGroupeTVATarif*>(Article(N, 0, false)); }
  TGroupeTVATarif* ChercherParTVA(int32_t IdTVA) const;
  // The group of that VAT rate, made when missing.
  TGroupeTVATarif* GroupeDeTVA(int32_t IdTVA);

  int32_t MontantTotal() const;
  int32_t MontantTVASansRemise() const;
  // The VAT of the groups once the table's discount is taken off.
  int32_t MontantTVA() const;
  void FixerTauxRemise(const TFraction& Taux);
  void FixerMontantRemise(int32_t Montant);
  // Each group's amount added to the target's group of the same VAT rate.
  void AjouterA(TTableGroupeTVATarif& Cible) const;
};

// --- tariff groups -----------------------------------------------------------------------------

class TGroupeTarif : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdTarif = 0;
  int32_t MontantRemise = 0;
  TFraction TauxRemise;
  int32_t Quantite = 0;

  // The tariff in the owner table's tariff table; nullptr without either.
  TTarifCompose* Tarif() const;
  // The tariff's price x the quantity; 0 without tariff.
  int32_t MontantBrut() const;
  // The discount amount when above 0, else the gross at the discount rate.
  int32_t Remise() const;
  int32_t MontantNet() const { return BornerMontant(int64_t{MontantBrut()} - Remise()); }
  // The VAT of the net, split over the tariff's components by account.
  int32_t MontantTVA() const;
  int32_t MontantHT() const { return BornerMontant(int64_t{MontantNet()} - MontantTVA()); }
  void FixerTauxRemise(const TFraction& Taux);
  void FixerMontantRemise(int32_t Montant);
};

class TTableGroupeTarif : public TTableArticle {
public:
  explicit TTableGroupeTarif(TComposant* AOwner = nullptr, bool Possede = true);

  int32_t MontantRemise = 0;
  TFraction TauxRemise;
  TTableTarifCompose* TableTarif = nullptr;  // set by the creator

  using TTableArticle::Ajouter;
  // The tariff's group (made when missing) gets Quantite more; nothing for a
  // nullptr tariff or a quantity of 0 or less.
  void Ajouter(const TTarifCompose* Tarif, int32_t Quantite);
  TGroupeTarif* Groupe(int N) const { return static_cast<TGroupeTarif*>(ArticleParPosition(N)); }
  TGroupeTarif* GroupeSelonIndex(int N) const { return static_cast<TGroupeTarif*>(Article(N, 0, false)); }
  TGroupeTarif* ChercherParTarif(int32_t IdTarif) const;
  int32_t MontantBrutTotal() const;
  // Every group's tariff split by VAT rate, times its quantity, added to
  // the target.
  void AjouterGroupesTVA(TTableGroupeTVATarif& Cible) const;
  void AjouterGroupeTVA(const TGroupeTarif& Groupe, TTableGroupeTVATarif& Cible) const;
  // The VAT of the groups once the table's discount is taken off the VAT split.
  int32_t MontantTVA() const;
  void FixerTauxRemise(const TFraction& Taux);
  // The amount spread over the groups in proportion to their gross; with a
  // gross total of 0 there is nothing to spread it over and no group gets a
  // discount.
  void FixerMontantRemise(int32_t Montant);
};

// The VAT of tariffs, each times its quantity, once a discount is taken off
// (an amount, else a rate), as TTableGroupeTarif::MontantTVA gives it for
// groups of those tariffs and quantities in that order; the rates are those
// of C's base.
int32_t MontantTVATarifs(const std::vector<std::pair<const TTarifCompose*, int32_t>>& Tarifs, int32_t MontantRemise,
                         const TFraction& TauxRemise, const TComposant* C);

// --- VAT groups of documents ------------------------------------------------------------------------

class TGroupeTVA : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdTVA = 0;
  int32_t IdElement = 0;  // the priced item whose tariff produced the amount
  int32_t IdVente = 0;
  int32_t IdDepense = 0;
  int32_t IdPaiement = 0;
  int32_t IdRelationPartenaire = 0;
  int32_t IdRelationCoffret = 0;
  int32_t Montant = 0;  // VAT included
  int32_t Deduit = 0;   // taken off (discount, partner share)

  TTVA* TVA() const;
  void SetTVA(const TTVA* Valeur);
  int32_t MontantNet() const { return BornerMontant(int64_t{Montant} - Deduit); }
  // Round(VAT(net, rate)); 0 when the VAT rate is gone.
  int32_t MontantTVA() const;
  // Deduit := Round(Montant x Taux / 10000); answers it.
  int32_t AppliquerTaux(const TFraction& Taux);
};

class TTableGroupeTVA : public TTableArticle {
public:
  explicit TTableGroupeTVA(TComposant* AOwner = nullptr, bool Possede = true);

  TGroupeTVA* Groupe(int N) const { return static_cast<TGroupeTVA*>(ArticleParPosition(N)); }
  TGroupeTVA* GroupeTrie(int N) const { return static_cast<TGroupeTVA*>(Article(N, 0, false)); }
  TGroupeTVA* ChercherParTVA(int32_t IdTVA) const;
  // The group of the VAT rate, made when missing with that rate and item.
  TGroupeTVA* GroupeDeTVA(int32_t IdTVA, int32_t IdElement);
  // Groups merged into the target by VAT rate alone: a missing group is
  // made with this group's links (not its item).
  void AjouterA(TTableGroupeTVA& Cible) const;
};

// --- account groups ----------------------------------------------------------------------------------

class TGroupeCompte : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdCompte = 0;
  int32_t IdSource = 0;  // what produced the group (the tourist tax)
  int32_t Quantite = 0;
  int32_t Remise = 0;
  int32_t TVAComposants = 0;  // sum of quantity x the rounded VAT of each component
  int32_t Montant = 0;        // VAT included
  int32_t ValeurCle = 0;      // the component's amount, when the table groups by key

  TCompte* Compte() const;
  void SetCompte(const TCompte* Valeur);
  std::string NumeroCompte() const;
  std::string LibelleCompte() const;
  TTVA* TVA() const;
  int32_t TauxTVA() const;
  std::string CodeTVA() const;
  int32_t MontantNet() const { return BornerMontant(int64_t{Montant} - Remise); }
  int32_t MontantTVA() const;
  int32_t MontantHT() const { return BornerMontant(int64_t{MontantNet()} - MontantTVA()); }
  // Remise := Round(Montant x Taux / 10000); answers it.
  int32_t AppliquerTaux(const TFraction& Taux);
};

class TTableGroupeCompte : public TTableArticle {
public:
  explicit TTableGroupeCompte(TComposant* AOwner = nullptr, bool Possede = true);

  int32_t MontantRemise = 0;
  TFraction TauxRemise;
  uint8_t ParCle = 0;  // 1: one group per account and key value

  TGroupeCompte* Groupe(int N) const { return static_cast<TGroupeCompte*>(ArticleParPosition(N)); }
  TGroupeCompte* GroupeSelonIndex(int N) const { return static_cast<TGroupeCompte*>(Article(N, 0, false)); }
  TGroupeCompte* ChercherParCompte(int32_t IdCompte) const;
  TGroupeCompte* ChercherParCompteEtCle(int32_t IdCompte, int32_t Cle) const;
  // The group of the account (and key when the table groups by key), made
  // when missing with that account and key.
  TGroupeCompte* GroupeDeCompte(int32_t IdCompte, int32_t Cle);
  int32_t MontantTotal() const;
  int32_t MontantTVATotal() const;
  void SetTauxRemise(const TFraction& Taux);
  // The amount spread over the groups in proportion to their amounts; with
  // a total of 0 no group gets a discount.
  void SetMontantRemise(int32_t Montant);
  void AjouterA(TTableGroupeCompte& Cible) const;
};

// --- plain splits of one item -------------------------------------------------------------------
// A stay's or a line's split by account or by VAT rate made in plain rows
// instead of a group table with its index: the rows such a table would hold,
// in its order, with the same sums, merged into the caller's table (or read)
// once. Their storage is taken from a pool per thread and given back, so
// that splitting item after item allocates nothing once the pool is warm.

// A TGroupeCompte's figures.
struct TLigneCompte {
  int32_t IdCompte = 0;
  int32_t ValeurCle = 0;
  int32_t Quantite = 0;
  int32_t Remise = 0;
  int32_t TVAComposants = 0;
  int32_t Montant = 0;
  int32_t MontantNet() const { return BornerMontant(int64_t{Montant} - Remise); }
};

class TRepartitionCompte {
public:
  explicit TRepartitionCompte(uint8_t ParCleGroupes = 0);
  ~TRepartitionCompte();
  TRepartitionCompte(const TRepartitionCompte&) = delete;
  TRepartitionCompte& operator=(const TRepartitionCompte&) = delete;

  const uint8_t ParCle;  // as TTableGroupeCompte::ParCle
  // In the order they were made (a group table's positions).
  const std::vector<TLigneCompte>& Lignes() const { return *FLignes; }
  int Nombre() const { return static_cast<int>(FLignes->size()); }
  // The row of the account (and key when grouped by key), made when missing.
  TLigneCompte* GroupeDeCompte(int32_t IdCompte, int32_t Cle);
  // TTableGroupeCompte::SetMontantRemise and SetTauxRemise, on rows without a
  // discount yet.
  void SetMontantRemise(int32_t Montant);
  void SetTauxRemise(const TFraction& Taux);
  // TTableGroupeCompte::AjouterA.
  void AjouterA(TTableGroupeCompte& Cible) const;

private:
  std::vector<TLigneCompte>* FLignes;
};

// A TGroupeTVA's figures (its links are none: an item's groups have none).
struct TLigneTVA {
  int32_t IdTVA = 0;
  int32_t IdElement = 0;
  int32_t Montant = 0;
  int32_t Deduit = 0;
};

class TRepartitionTVA {
public:
  TRepartitionTVA();
  ~TRepartitionTVA();
  TRepartitionTVA(const TRepartitionTVA&) = delete;
  TRepartitionTVA& operator=(const TRepartitionTVA&) = delete;

  std::vector<TLigneTVA>& Lignes() { return *FLignes; }
  int Nombre() const { return static_cast<int>(FLignes->size()); }
  // The row of the VAT rate, made when missing with that rate and item.
  TLigneTVA* GroupeDeTVA(int32_t IdTVA, int32_t IdElement);
  // Every row's deducted part: Round(Montant x Taux / 10000).
  void AppliquerTaux(const TFraction& Taux);
  // The sum of the rows' VAT, each on its net at its rate (read in B, else
  // in the current base).
  int32_t MontantTVA(const TKOVABase* B) const;
  // TTableGroupeTVA::AjouterA: the rows merged by rate, in rate order.
  void AjouterA(TTableGroupeTVA& Cible);
  // An amount of discount taken off the rows of an item priced by those
  // tariffs (each times its quantity), to the cent: a single row of an
  // item without exempt part (its tariffs' components at a rate no row
  // holds) takes it whole; else, in rate order (then VAT Id) over the rows
  // and those parts, each but the last takes its share in proportion to
  // its amount, the last what remains, as the invoice spreads an item's
  // amount over its rates (an exempt part's share is deducted from no row).
  // Nothing is spread over an item whose amounts add up to 0. The rates
  // are those of B.
  void DeduireMontant(int32_t Remise, const std::vector<std::pair<const TTarifCompose*, int32_t>>& Tarifs,
                      const TKOVABase* B);
  // Whether those tariffs have a component at a rate that no row holds.
  bool AvecPartSansGroupe(const std::vector<std::pair<const TTarifCompose*, int32_t>>& Tarifs) const;

private:
  std::vector<TLigneTVA>* FLignes;
};

// --- tourist-tax groups ---------------------------------------------------------------------------

class TGroupeTaxe : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdTaxe = 0;
  int32_t IdCompteCollecte = 0;
  int32_t IdCompteAReverser = 0;
  int32_t Montant = 0;

  // The tourist tax of the group (any record: its Id), nullptr for none.
  void SetTaxe(const TKOVAArticle* Taxe) { IdTaxe = Taxe ? Taxe->Id : 0; }
  void SetCompteCollecte(const TCompte* Compte);
  void SetCompteAReverser(const TCompte* Compte);
  TCompte* CompteCollecte() const;
  TCompte* CompteAReverser() const;
};

class TTableGroupeTaxe : public TTableArticle {
public:
  explicit TTableGroupeTaxe(TComposant* AOwner = nullptr, bool Possede = true);

  TGroupeTaxe* Groupe(int N) const { return static_cast<TGroupeTaxe*>(ArticleParPosition(N)); }
  TGroupeTaxe* ChercherGroupe(const TKOVAArticle* Taxe, const TCompte* CompteAReverser,
                              const TCompte* CompteCollecte) const;
};

// --- VAT display rows -------------------------------------------------------------------------------

class TAffichageTVA : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  int32_t IdTVA = 0;
  int32_t Taux = 0;  // copied from the VAT rate when the row is made
  int32_t Montant = 0;
  int32_t TauxDeduction = 0;

  int32_t MontantNet() const;
  int32_t MontantTVA() const { return TVAContenue(MontantNet(), Taux); }
  // "20,00%", "16,67", "20,00% : 16,67".
  std::string TexteTaux() const;
  std::string TexteTVA() const;
  std::string GetTexte() const { return TexteTaux() + " : " + TexteTVA(); }
};

class TTableAffichageTVA : public TTableArticle {
public:
  explicit TTableAffichageTVA(TComposant* AOwner = nullptr, bool Possede = true);

  TAffichageTVA* Element(int N) const { return static_cast<TAffichageTVA*>(ArticleParPosition(N)); }
  TAffichageTVA* Ligne(int N) const { return static_cast<TAffichageTVA*>(Article(N, 0, false)); }
  TAffichageTVA* ChercherTVA(int32_t IdTVA) const;
  // The row of that VAT rate, made with the rate when missing.
  TAffichageTVA* LigneDeTVA(int32_t IdTVA, int32_t Taux);
  // Each row's net added to the target's row of the same VAT rate.
  void CumulerDans(TTableAffichageTVA& Cible) const;
};
