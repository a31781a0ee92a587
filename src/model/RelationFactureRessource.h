#pragma once
// Invoice lines: the meals, supplements and services billed on an invoice
// besides its stays. A line pairs one invoice with one item and holds what
// the user settles by hand: whether it is billed, a discount (an amount or a
// rate), the rate kept by a partner when the sale comes through one, and the
// part already settled. Its quantities are its day records
// (SupplementRessource.h): a quantity per day for meals and supplements, a
// booking in 5-minute slots per use of a service. Its amounts are computed
// each time from those records and the items' tariffs of their days.
//
// THE THREE KINDS
//   kind        line / table                                  item          day records               partner kind
//   meal        TRelationFactureRepas / ...Repas               TRepas        TTableSupplementRepas     2
//   supplement  TRelationFactureSupplement / ...Supplement     TSupplement   TTableSupplementFacture   3
//   service     TRelationFacturePrestation / ...Prestation     TPrestation   TTableSupplementPrestation 4
// A line's table answers its kind (TableJours, TableTarif, Element), the
// line its partner-product kind (GenreProduit).
//
// HOW THE AMOUNTS FOLLOW FROM THE LINE (G: the gross)
//   G          the records' prices of their days times their quantities (a
//              service line sold through a package: the package's price)
//   discount   the rate's part of G when a rate is set, else the amount
//   net        G - discount, billed to the guest; 0 for a partner line
//   partner    a line with a partner rate (even 0) is billed to the partner:
//              its share is G at that rate and its partner net the rest
// An inactive line bills nothing. The split by VAT rate and by revenue
// account is in RelationFactureTVA.cpp.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/FluxTable.h"

class TKOVABase;
class TFacture;
class TVente;
class TRepas;
class TSupplement;
class TPrestation;
class TForfaitPrestation;
class TTarifCompose;
class TTableTarifCompose;
class TTableGroupeTarif;
class TTableGroupeTVA;
class TTableGroupeCompte;
class TTableAffichageTVA;
class TSupplementRelation;
class TSupplementRessource;
class TSupplementPrestation;
class TTableSupplementRelation;
class TTableRelationFactureRessource;

class TRelationFactureRessource : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleFixe = 29;
  static constexpr const char* ErreurLecture = "WinRelationFactureRessource : Erreur de lecture";
  static constexpr const char* ErreurEcriture = "WinRelationFactureRessource : Erreur d'écriture";

  // --- the priced fields (private: every writer moves the invoice's stamp) ---
  int32_t IdFacture() const { return FIdFacture; }
  int32_t IdArticle() const { return FIdArticle; }              // the meal, supplement or service
  uint8_t Actif() const { return FActif; }                      // 1: the line is billed
  int32_t Regle() const { return FRegle; }                      // the part already settled, hundredths
  int32_t MontantRemise() const { return FMontantRemise; }      // hundredths
  int32_t TauxRemiseSaisi() const { return FTauxRemiseSaisi; }  // hundredths of a percent (10000 = 100 %)
  int32_t TauxPartenaire() const { return FTauxPartenaire; }    // hundredths of a percent kept by the partner; -1: none

  // The priced fields written as they are given, with no rule of the model
  // applied (the invoice's spreading and taking back of settled amounts, a
  // record being made or repaired); each moves the stamp of the line's
  // invoice (of both invoices for SetIdFacture). On a line its table holds,
  // the invoice and item are re-keyed in the indexes: False (nothing
  // changed) when the table has a line for the new pair. The edits of the
  // billing page are the Fixer..., Appliquer... and Initialiser functions
  // below.
  bool SetIdFacture(int32_t Id);
  bool SetIdArticle(int32_t Id);
  void SetActif(uint8_t Valeur);
  void SetRegle(int32_t Montant);
  void SetMontantRemise(int32_t Montant);
  void SetTauxRemiseSaisi(int32_t Taux);
  void SetTauxPartenaire(int32_t Taux);

  // Id, invoice, item, active, settled, discount amount, discount rate,
  // partner rate (29 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdFacture);
    v.Int32(FIdArticle);
    v.Octet(FActif);
    v.Int32(FRegle);
    v.Int32(FMontantRemise);
    v.Int32(FTauxRemiseSaisi);
    v.Int32(FTauxPartenaire);
  }

  TTableRelationFactureRessource* Table() const;
  TKOVABase* Base() const;

  // --- own virtual operations ---
  // True: the partner rate of the line's kind of the partner product of the
  // invoice's sale (which may be -1), both discounts cleared (settled kept);
  // False: no partner rate.
  virtual void AppliquerPartenaire(bool Avec);
  // Deletes the line's record of that day (meal and supplement lines);
  // True when there was one.
  virtual bool SupprimerJour(TJour Jour);
  // The line's records of the days De to A in day (or start) order until
  // the callback answers True.
  virtual bool PourChaqueJourEntre(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                   void* Contexte = nullptr) const;
  virtual int TailleEnregistrement() const;
  // The record; a stream error raises EOperationInvalide
  // ("WinRelationFactureRessource : ...").
  virtual bool LireFlux(TFlux& Flux);
  virtual bool EcrireFlux(TFlux& Flux);
  // The VAT of the guest's part (0 for a partner line) and of the part left
  // after the partner's share (0 without partner rate).
  virtual int32_t MontantTVA() const;
  virtual int32_t MontantTVAPartenaire() const;
  // A service line stores the package (0 for nullptr) and answers True.
  virtual bool FixerForfait(const TForfaitPrestation* Forfait);
  // Meal lines walk their records like PourChaqueJour; the others nothing.
  virtual bool ParcourirJours(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  // Every record of the line in record-Id order until the callback answers
  // True.
  virtual bool PourChaqueJour(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  // The gross: the records' amounts (a package line: the package's price).
  virtual int32_t MontantBrutLigne() const;
  // True when MontantBrutLigne is the sum of the records' amounts.
  virtual bool BrutDesJours() const { return true; }

  // --- the invoice ---
  TFacture* Facture() const;
  TVente* Vente() const;
  int32_t IdVente() const;
  bool SurFactureCourante() const;
  bool FactureValidee() const;
  // The item (nullptr when gone).
  TKOVAArticle* Element() const;
  // The partner-product kind of the line's class: 2 meals, 3 supplements,
  // 4 services (0: none).
  virtual uint8_t GenreProduit() const { return 0; }

  // --- amounts (hundredths) ---
  int32_t MontantBrut() const;  // 0 for an inactive line
  int32_t MontantBrutHorsPartenaire() const;
  int32_t Remise() const;
  int32_t TauxRemise() const;
  int32_t MontantNet() const;
  int32_t PartPartenaire() const;
  int32_t NetPartenaire() const;
  // The six amounts above and MontantTVA from one walk of the line's
  // records, as an invoice's pricing adds them up.
  struct TMontants {
    int32_t Brut = 0, BrutHorsPartenaire = 0, Remise = 0, Net = 0, PartPartenaire = 0, NetPartenaire = 0, TVA = 0;
  };
  TMontants Montants() const;
  // The same walked now, never read from the invoice's shared walks
  // (NuitsFacture.h) that Montants reads while its invoice is priced.
  TMontants CalculerMontants() const;
  // Each record that has a tariff: its tariff and its quantity, in the
  // records' order; the invoice's shared walk while it is priced, else
  // walked into Tampon.
  using TTarifsJours = std::vector<std::pair<const TTarifCompose*, int32_t>>;
  const TTarifsJours& TarifsJours(TTarifsJours& Tampon) const;
  bool AvecTauxPartenaire() const { return FTauxPartenaire >= 0; }
  // The records' quantities (a booking counts 1), of all days or of one.
  int32_t Quantite() const;
  int32_t QuantiteJour(TJour Jour) const;

  // --- settling by hand ---
  // Each discount setter clears the other, then lowers settled to the net.
  void FixerMontantRemise(int32_t Montant);
  void FixerTauxRemise(int32_t Taux);
  // Refused (False, settled unchanged) above the net.
  bool FixerMontantRegle(int32_t Montant);
  // Settled lowered to the net when above it; answers the net.
  int32_t AjusterRegle();
  // The line switched on or off: settled and discounts cleared, no partner
  // rate; nothing when it already is.
  void FixerActif(bool Avec);
  // Partner rate := Taux; settled and discounts cleared.
  void Initialiser(int32_t Taux);
  // The product's rate for the line's kind when it has one (>= 0): settled
  // and discounts cleared, partner rate := that rate; otherwise no partner
  // rate.
  void AppliquerProduitPartenaire(const TKOVAArticle* Produit);

  // --- the split of the line (RelationFactureTVA.cpp) ---
  // The records' tariffs and quantities, for an active line.
  void AjouterAuxGroupesTarif(TTableGroupeTarif& Groupes) const;
  // The same on the tariff table of the line's kind, with the line's
  // discount (its amount, else its rate) spread over the groups: the
  // invoice's printed lines, one per tariff.
  void GroupesTarifRemises(TTableGroupeTarif& Groupes) const;
  // The guest's part by VAT rate (nothing for an inactive or partner line),
  // the partner's part (nothing without partner rate).
  void AjouterGroupesTVA(TTableGroupeTVA& Cible) const;
  void AjouterGroupesTVAPartenaire(TTableGroupeTVA& Cible) const;
  // The active line by revenue account, its discount or partner share
  // spread over them.
  void RepartirParCompte(TTableGroupeCompte& Cible) const;
  // The same in an item's plain split (Groupes.h).
  void RepartirParCompte(class TRepartitionCompte& Lignes) const;
  // The guest's part into the VAT rows of a printed invoice, the discount
  // rate taken off each record's rows (nothing for a partner line).
  void AjouterAffichageTVA(TTableAffichageTVA& Cible) const;
  void AjouterAffichageTVAJour(const TSupplementRelation& Enregistrement, TTableAffichageTVA& Cible) const;

protected:
  // Partner rate and discounts as the setters leave them.
  void EffacerReglages();
  // The day records' table of the line's kind; nullptr outside a base.
  TTableSupplementRelation* TableJours() const;

private:
  // The line's discount, its amount else its rate, spread over its groups.
  void AppliquerRemise(TTableGroupeTarif& Groupes) const;

  friend class TTableRelationFactureRessource;  // makes, copies, finds and settles the lines
  friend class TTableRelationFacturePrestation;

  int32_t FIdFacture = 0;
  int32_t FIdArticle = -1;
  uint8_t FActif = 1;
  int32_t FRegle = 0;
  int32_t FMontantRemise = 0;
  int32_t FTauxRemiseSaisi = 0;
  int32_t FTauxPartenaire = -1;
};

class TRelationFactureRepas : public TRelationFactureRessource {
public:
  using TRelationFactureRessource::TRelationFactureRessource;
  TRepas* Repas() const;
  // The meal's kind byte (0 adult, 1 child); 2 when the meal is gone.
  uint8_t TypeRepas() const;
  uint8_t GenreProduit() const override { return 2; }
  bool SupprimerJour(TJour Jour) override;
  bool ParcourirJours(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const override;
};

class TRelationFactureSupplement : public TRelationFactureRessource {
public:
  using TRelationFactureRessource::TRelationFactureRessource;
  TSupplement* Supplement() const;
  uint8_t GenreProduit() const override { return 3; }
  bool SupprimerJour(TJour Jour) override;
};

class TRelationFacturePrestation : public TRelationFactureRessource {
public:
  using TRelationFactureRessource::TRelationFactureRessource;

  static constexpr int TailleEnregistrementPrestation = 33;

  // The service package it is sold through, 0 for none (priced: its writers
  // move the invoice's stamp).
  int32_t IdForfait() const { return FIdForfait; }
  // Written as it is given, re-keyed in the table's package index.
  void SetIdForfait(int32_t Id);

  // The 29 bytes of every line, then the package (33 bytes).
  template <class V>
  void Champs(V& v) {
    TRelationFactureRessource::Champs(v);
    v.Int32(FIdForfait);
  }

  TPrestation* Prestation() const;
  TForfaitPrestation* Forfait() const;
  bool AvecForfait() const { return FIdForfait > 0; }
  // The package's price valid on the day of the line's first booking (in
  // record-Id order; day 0 without booking); 0 when the package is gone.
  int32_t PrixForfait() const;
  // The package's tariff that gives that price; nullptr when none.
  TTarifCompose* TarifForfait() const;
  // The day that tariff is looked up on: the first booking's.
  TJour JourForfait() const;
  // The line's booking at that start slot, nullptr when none.
  TSupplementPrestation* Reservation(int32_t Debut) const;
  // Deletes the booking when it is one of the line's; the variable ends
  // nullptr.
  void SupprimerReservation(TSupplementPrestation*& Reservation);

  uint8_t GenreProduit() const override { return 4; }
  bool PourChaqueJourEntre(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                           void* Contexte = nullptr) const override;
  int TailleEnregistrement() const override;
  bool LireFlux(TFlux& Flux) override;
  bool EcrireFlux(TFlux& Flux) override;
  bool FixerForfait(const TForfaitPrestation* Forfait) override;
  int32_t MontantBrutLigne() const override;
  bool BrutDesJours() const override { return !AvecForfait(); }

private:
  friend class TTableRelationFactureRessource;   // copies the lines
  friend class TTableRelationFacturePrestation;  // finds the lines of a package

  int32_t FIdForfait = 0;
};

// Index 0: invoice, item; index 1: item, invoice; both refuse equal keys, so
// an invoice has at most one line per item.
class TTableRelationFactureRessource : public TTableArticle {
public:
  static constexpr int IndexFacture = 0;
  static constexpr int IndexArticle = 1;

  explicit TTableRelationFactureRessource(TComposant* AOwner, bool Possede = true);

  using TTableArticle::Article;
  int64_t TailleFlux() override;
  bool EcrireFlux(TFlux& Flux) override;

  // --- the kind, in the owning base (nullptr outside a base) ---
  virtual TTableSupplementRelation* TableJours() const { return nullptr; }
  virtual TTableTarifCompose* TableTarif() const { return nullptr; }
  // The item of that Id.
  virtual TKOVAArticle* Element(int32_t /*IdArticle*/) const { return nullptr; }

  // --- own virtual operations ---
  // When the line exists: switching a service line off first clears its
  // package; then TRelationFactureRessource::FixerActif.
  virtual void FixerActif(int32_t IdFacture, int32_t IdArticle, bool Avec);
  // Deletes the line's records, then the line; True when it was deleted.
  virtual bool SupprimerLigne(TRelationFactureRessource*& Ligne);
  // The record's quantity on its day (a booking: its start, duration, entry
  // day and mark) added to the new line.
  virtual void CopierJour(const TSupplementRelation& Enregistrement, TRelationFactureRessource& NouvelleLigne);
  // Takes a quantity off the line's day; the line then keeps-and-adjusts or
  // is deleted when it has no record left. True when the day had a record.
  virtual bool RetirerQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite);
  virtual TSupplementRessource* AjouterQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite);
  virtual TSupplementRessource* FixerQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite);
  // The item of the line of that Id.
  virtual TKOVAArticle* Article(int32_t IdLigne) const;
  // Meal table: the invoice's quantity of the day over its meals of that
  // kind byte (0 or 1); 0 otherwise.
  virtual int32_t QuantiteRepasJour(int32_t IdFacture, TJour Jour, uint8_t Type) const;
  // The invoice's lines in item order until the callback answers True.
  virtual bool PourChaqueLigneFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                                      void* Contexte = nullptr) const;
  // The day records of each line of the invoice, line by line.
  virtual bool PourChaqueJourFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                                     void* Contexte = nullptr) const;
  // A line of the kind for the pair, with a new Id; nullptr when the pair
  // has a line.
  virtual TRelationFactureRessource* NouvelleLigne(int32_t IdFacture, int32_t IdArticle);

  // --- lookups ---
  TRelationFactureRessource* LigneParId(int32_t Id) const {
    return static_cast<TRelationFactureRessource*>(ArticleParId(Id));
  }
  TRelationFactureRessource* LignePosition(int I) const {
    return static_cast<TRelationFactureRessource*>(ArticleParPosition(I));
  }
  TRelationFactureRessource* LigneSelonIndex(int I) const {
    return static_cast<TRelationFactureRessource*>(Article(I, IndexFacture, false));
  }
  TRelationFactureRessource* TrouverLigne(int32_t IdFacture, int32_t IdArticle) const;
  int32_t IdArticleLigne(int32_t IdLigne) const;  // -1 without line

  // --- one line by (invoice, item); 0 without line ---
  int32_t LigneTauxRemise(int32_t IdFacture, int32_t IdArticle) const;
  int32_t LigneMontantRemise(int32_t IdFacture, int32_t IdArticle) const;
  int32_t LigneRegle(int32_t IdFacture, int32_t IdArticle) const;
  uint8_t LigneActive(int32_t IdFacture, int32_t IdArticle) const;
  int32_t LigneTauxPartenaire(int32_t IdFacture, int32_t IdArticle) const;
  int32_t LigneQuantite(int32_t IdFacture, int32_t IdArticle) const;
  int32_t LigneQuantiteJour(int32_t IdFacture, int32_t IdArticle, TJour Jour) const;
  int32_t LigneMontantBrut(int32_t IdFacture, int32_t IdArticle) const;
  int32_t LigneRemise(int32_t IdFacture, int32_t IdArticle) const;
  int32_t LigneMontantNet(int32_t IdFacture, int32_t IdArticle) const;
  int32_t LignePartPartenaire(int32_t IdFacture, int32_t IdArticle) const;
  int32_t LigneNetPartenaire(int32_t IdFacture, int32_t IdArticle) const;

  // --- totals of an invoice ---
  int32_t TotalBrut(int32_t IdFacture) const;
  int32_t TotalBrutHorsPartenaire(int32_t IdFacture) const;
  int32_t TotalRemise(int32_t IdFacture) const;
  int32_t TotalNet(int32_t IdFacture) const;
  int32_t TotalPartPartenaire(int32_t IdFacture) const;
  int32_t TotalNetPartenaire(int32_t IdFacture) const;
  int32_t TotalRegle(int32_t IdFacture) const;
  int32_t TotalTVA(int32_t IdFacture) const;
  // The eight totals above in one walk of the invoice's lines.
  struct TTotaux {
    int64_t Brut = 0, BrutHorsPartenaire = 0, Remise = 0, Net = 0, PartPartenaire = 0, NetPartenaire = 0, Regle = 0,
            TVA = 0;
    TTotaux& operator+=(const TTotaux& o) {
      Brut += o.Brut;
      BrutHorsPartenaire += o.BrutHorsPartenaire;
      Remise += o.Remise;
      Net += o.Net;
      PartPartenaire += o.PartPartenaire;
      NetPartenaire += o.NetPartenaire;
      Regle += o.Regle;
      TVA += o.TVA;
      return *this;
    }
  };
  TTotaux TotauxFacture(int32_t IdFacture) const;

  // --- quantities ---
  // A quantity below 1 does nothing (nullptr); else the line found or made,
  // and the day record answered.
  TSupplementRessource* AjouterQuantiteLigne(int32_t IdFacture, int32_t IdArticle, TJour Jour, int32_t Quantite);
  bool RetirerQuantiteLigne(int32_t IdFacture, int32_t IdArticle, TJour Jour, int32_t Quantite);
  TSupplementRessource* FixerQuantiteLigne(int32_t IdFacture, int32_t IdArticle, TJour Jour, int32_t Quantite);
  // Deletes the line's record of the day; the line keeps-and-adjusts or goes.
  void SupprimerJourLigne(int32_t IdFacture, int32_t IdArticle, TJour Jour);
  void SupprimerJourFacture(int32_t IdFacture, TJour Jour);

  // --- line state ---
  void AppliquerPartenaire(int32_t IdFacture, int32_t IdArticle, bool Avec);
  void InitialiserLigne(int32_t IdFacture, int32_t IdArticle, int32_t Taux);
  void AppliquerProduitPartenaireFacture(int32_t IdFacture, const TKOVAArticle* Produit);

  // --- settling an invoice's lines, in item order ---
  // Up to Montant settled line by line; what is left over stays in Montant.
  void RepartirReglement(int32_t IdFacture, int32_t& Montant);
  // Up to Montant taken back off the settled parts.
  void RetirerReglement(int32_t IdFacture, int32_t& Montant);

  // --- deleting, copying ---
  void SupprimerLignesFacture(int32_t IdFacture);
  // A copy of the line, with its settings and records, on another invoice;
  // nullptr when that invoice has a line for the item.
  TRelationFactureRessource* CopierLigne(int32_t IdFacture, const TRelationFactureRessource* Ligne);

  // --- walks: Fonction(Contexte, record, Param) until it answers True ---
  // The lines of one item, in invoice order.
  bool PourChaqueLigneArticle(int32_t IdArticle, void* Param, TFonctionParcours Fonction,
                              void* Contexte = nullptr) const;
  bool PourChaqueJourLigne(int32_t IdLigne, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  // Each line's item (skipped when gone), for the invoice's lines.
  bool PourChaqueArticleFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction,
                                void* Contexte = nullptr) const;

  // --- before an item is changed or deleted ---
  bool ArticleUtilise(int32_t IdArticle) const;
  // The item's records from the day to the base's last day, line by line.
  bool PourChaqueJourArticle(int32_t IdArticle, TJour Jour, void* Param, TFonctionParcours Fonction,
                             void* Contexte = nullptr) const;
  // True when one of those records is on a validated invoice.
  bool ArticleFactureValideDepuis(int32_t IdArticle, TJour Jour) const;
  // The latest day of those records on a validated invoice; Jour when none.
  TJour DernierJourFactureValide(int32_t IdArticle, TJour Jour) const;
  // The days of the item's records on validated invoices, up to the base's
  // last day, sorted, each once; empty outside a base. Walked once for an
  // item, then kept while no write of the lines, of their records or of the
  // invoices is noted (TKOVABase::EcrituresTable) and no change that nothing
  // noted is reported (TKOVABase::EstampilleNonNotee): a tariff's change, or
  // a base-wide one of the prices, leaves them kept. The use of a meal's or
  // a supplement's tariffs is read from them (UsagesTarifsLignes.cpp).
  const std::vector<TJour>& JoursFacturesValidees(int32_t IdArticle) const;

  // --- the split of an invoice's lines (RelationFactureTVA.cpp) ---
  void RepartirParCompteFacture(int32_t IdFacture, TTableGroupeCompte& Cible) const;
  void AjouterGroupesTVAFacture(int32_t IdFacture, TTableGroupeTVA& Cible) const;
  void AjouterGroupesTVAPartenaireFacture(int32_t IdFacture, TTableGroupeTVA& Cible) const;
  // The line of (invoice, item), whatever its active flag.
  void AjouterAffichageTVA(int32_t IdFacture, int32_t IdArticle, TTableAffichageTVA& Cible) const;

  // The check: every line without a day record is deleted.
  void Verifier();

protected:
  // A new line of the table's kind.
  virtual std::unique_ptr<TRelationFactureRessource> CreerLigne() = 0;
  // Reads lines of the kind (the table header, then the records).
  template <class TLigne>
  bool LireLignes(TFlux& Flux, int32_t& Nombre) {
    return flux_table::LireTable<TLigne>(*this, Flux, Nombre, {TRelationFactureRessource::ErreurLecture});
  }
  // After a quantity or day was taken off: the line settles to its net when
  // it still has a record, else it is deleted.
  void GarderOuSupprimer(TRelationFactureRessource* Ligne);
  // The base's last day, or the greatest day outside a base.
  TJour DernierJourBase() const;
  // The invoice's lines in item order (a copy).
  std::vector<TRelationFactureRessource*> LignesFacture(int32_t IdFacture) const;
  // Sums one line value over the invoice's lines.
  template <class F>
  int32_t Somme(int32_t IdFacture, F&& Valeur) const;

  // What JoursFacturesValidees keeps, and the base's stamp and tables'
  // writes it was kept at.
  struct TJoursValidesGardes {
    bool Construit = false;
    uint64_t NonNotee = 0, Lignes = 0, Jours = 0, Factures = 0;
    TJour Dernier = 0;
    std::unordered_map<int32_t, std::vector<TJour>> ParArticle;
  };
  mutable TJoursValidesGardes JoursValidesGardes;
};

class TTableRelationFactureRepas : public TTableRelationFactureRessource {
public:
  using TTableRelationFactureRessource::TTableRelationFactureRessource;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override { return LireLignes<TRelationFactureRepas>(Flux, Nombre); }
  TTableSupplementRelation* TableJours() const override;
  TTableTarifCompose* TableTarif() const override;
  TKOVAArticle* Element(int32_t IdArticle) const override;
  int32_t QuantiteRepasJour(int32_t IdFacture, TJour Jour, uint8_t Type) const override;
  TRelationFactureRepas* LigneRepas(int32_t IdFacture, int32_t IdRepas) const;

protected:
  std::unique_ptr<TRelationFactureRessource> CreerLigne() override;
};

class TTableRelationFactureSupplement : public TTableRelationFactureRessource {
public:
  using TTableRelationFactureRessource::TTableRelationFactureRessource;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override { return LireLignes<TRelationFactureSupplement>(Flux, Nombre); }
  TTableSupplementRelation* TableJours() const override;
  TTableTarifCompose* TableTarif() const override;
  TKOVAArticle* Element(int32_t IdArticle) const override;

protected:
  std::unique_ptr<TRelationFactureRessource> CreerLigne() override;
};

// Index 2 besides: package, then item, equal keys allowed.
class TTableRelationFacturePrestation : public TTableRelationFactureRessource {
public:
  static constexpr int IndexForfait = 2;

  explicit TTableRelationFacturePrestation(TComposant* AOwner, bool Possede = true);

  bool LireFlux(TFlux& Flux, int32_t& Nombre) override { return LireLignes<TRelationFacturePrestation>(Flux, Nombre); }
  TTableSupplementRelation* TableJours() const override;
  TTableTarifCompose* TableTarif() const override;
  TKOVAArticle* Element(int32_t IdArticle) const override;
  void FixerActif(int32_t IdFacture, int32_t IdArticle, bool Avec) override;
  void CopierJour(const TSupplementRelation& Enregistrement, TRelationFactureRessource& NouvelleLigne) override;

  TRelationFacturePrestation* LignePrestation(int32_t IdFacture, int32_t IdPrestation) const;
  // The line of the invoice and service found or made, then a booking of
  // it; nullptr when refused (the line has a booking at that start).
  TSupplementPrestation* AjouterReservation(int32_t IdFacture, int32_t IdPrestation, int32_t Debut, int32_t Duree);
  TSupplementPrestation* ReservationLigne(int32_t IdFacture, int32_t IdPrestation, int32_t Debut) const;
  // Deletes the booking through the invoice's line of its service; the line
  // keeps-and-adjusts or goes; the variable ends nullptr.
  void SupprimerReservation(int32_t IdFacture, TSupplementPrestation*& Reservation);
  // The service lines sold through the package.
  bool PourChaqueLigneForfait(int32_t IdForfait, void* Param, TFonctionParcours Fonction,
                              void* Contexte = nullptr) const;
  bool ForfaitUtilise(int32_t IdForfait) const;

protected:
  std::unique_ptr<TRelationFactureRessource> CreerLigne() override;
};
