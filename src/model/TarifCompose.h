#pragma once
// Dated tariffs of the priced items. A tariff belongs to one item, one person
// level and one season (both 0 for the kinds that have neither) and starts
// on a day; the tariffs of the same item, level and season form a group
// ordered by start day, and the tariff valid on a day is the last of its
// group that starts on or before that day (the group's first one for a day
// before them all). Its price is the sum of its components (ComposantTarif.h).
//
// HOW A PRICE IS LOOKED UP
//   - a meal, supplement or counter on a day: TarifDuJour(Jour, item, 0, 0)
//     of its kind's table (TRessource::TarifDuJour, TCompteur::Tarif);
//   - a night of a unit for a number of persons: TarifParPersonnes(Jour,
//     unit, persons) of TableTarifHebergement: the season of the day, then
//     the person level that fits (inactive tariffs skipped);
//   - an extended supplement: its first tariff, whatever the day
//     (TSupplementEx::Tarif).
// Then Montant / MontantTVA / MontantHT of the tariff, or its components
// gathered into the transient groups of Groupes.h (AjouterGroupesCompte,
// AjouterGroupesTVA, AjouterAffichageTVA) with a quantity.

#include <cstdint>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class TCompte;
class TComposantTarif;
class TTableComposantTarif;
class TTarifParPersonne;
class TSaison;
class TTableGroupeTVA;
class TTableGroupeCompte;
class TRepartitionTVA;
class TRepartitionCompte;
class TTableAffichageTVA;
class TTableTarifCompose;

// The refusals of a tariff's deletion (TTableTarifCompose::AccepterSuppression).
inline constexpr const char* MessageSuppressionTarifUtilise =
    "Suppression impossible. Ce tarif est utilisé sur une facture validée.";
inline constexpr const char* MessageSuppressionTarifSeul = "Suppression impossible. Cet article est utilisé.";

// The ten kinds of priced items, each with its tariff and component tables.
// The switches on a kind name every kind (no default), so that a new kind
// is told what it prices and what it refuses; the kinds run from 0 to Fin,
// which is none (a new kind goes before it, and the tests that walk every
// kind reach it).
enum class TGenreTarif : uint8_t {
  Hebergement,
  LitSupp,
  Repas,
  Supplement,
  SupplementEx,
  Prestation,
  ForfaitPrestation,
  ForfaitSejour,
  Depense,
  Compteur,
  Fin,
};

class TTarifCompose : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  // --- the priced fields (private: every writer moves the pricing stamp) ---
  int32_t IdElement() const { return FIdElement; }  // the priced item in its kind's item table
  int32_t IdNiveau() const { return FIdNiveau; }    // the person level (TTarifParPersonne), 0 for none
  int32_t IdSaison() const { return FIdSaison; }    // the season (TSaison), 0 for none
  TJour Debut() const { return FDebut; }            // first day of validity
  uint8_t Actif() const { return FActif; }          // 0: skipped by the choice of a person level

  // Written as they are given; each moves the base's pricing stamp. The
  // item, level and season are re-keyed in the table's indexes; False (the
  // old value kept) when another tariff of the new group starts that day.
  // The start day: SetDebut below.
  bool SetIdElement(int32_t Id);
  bool SetIdNiveau(int32_t Id);
  bool SetIdSaison(int32_t Id);
  // The active flag: refused in the table's box (AccepterActivation), the
  // flag kept (False), when inverting it would move a validated invoice.
  bool SetActif(uint8_t Valeur);

  // Id, item, level, season, start day, active (21 bytes).
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(FIdElement);
    v.Int32(FIdNiveau);
    v.Int32(FIdSaison);
    v.Int32(FDebut);
    v.Octet(FActif);
  }

  TTableTarifCompose* Table() const;
  // Every component of the tariff, in account order (a copy: the caller may
  // change the component table while it walks them).
  std::vector<TComposantTarif*> Composants() const;

  // Amounts in hundredths: the sum of the components (VAT included), the
  // sum of each component's rounded VAT, and their difference.
  int32_t Montant() const;
  int32_t MontantTVA() const;
  int32_t MontantHT() const;
  std::string MontantTexte() const;
  std::string MontantTVATexte() const;
  std::string MontantHTTexte() const;

  TTarifParPersonne* NiveauPersonnes() const;
  int32_t PersonnesNiveau() const;  // 0 without level
  TSaison* Saison() const;
  // The day before the next tariff of the group starts, else the base's
  // last day.
  TJour DernierJour() const;
  // Moves the start day and re-places the tariff. False, the day kept, when
  // another tariff of the group starts that day, or when the table refuses
  // the day in its box (AccepterDebut: the days would move a validated
  // invoice); True on the same day.
  bool SetDebut(TJour Jour);
  // True when the other tariff has the same item, level and season.
  bool MemeGroupe(const TTarifCompose& Autre) const {
    return FIdElement == Autre.FIdElement && FIdNiveau == Autre.FIdNiveau && FIdSaison == Autre.FIdSaison;
  }

  bool PourChaqueComposant(void* Param, TFonctionParcours Fonction, void* Sender) const;
  int NombreComposants() const;
  // Deletes the component only when the tariff has more than one.
  bool SupprimerComposant(TComposantTarif*& Composant);
  void ViderComposants();
  // For each component of the source: the component of this tariff on the
  // same account takes its amount, or one is added.
  void CopierComposants(const TTarifCompose& Source);

  // The tariff times a quantity added to the transient totals.
  void AjouterAffichageTVA(TTableAffichageTVA& Table, int32_t Quantite) const;
  void AjouterGroupesTVA(TTableGroupeTVA& Table, int32_t IdProprietaire, int32_t Quantite) const;
  void AjouterGroupesTVAApplicable(TTableGroupeTVA& Table, int32_t IdProprietaire, int32_t Quantite) const;
  void AjouterGroupesTVAAchat(TTableGroupeTVA& Table, int32_t IdProprietaire, int32_t Quantite) const;
  void AjouterGroupesCompte(TTableGroupeCompte& Table, int32_t Quantite) const;
  // The same into an item's plain split (Groupes.h).
  void AjouterGroupesTVA(TRepartitionTVA& Lignes, int32_t IdProprietaire, int32_t Quantite) const;
  void AjouterGroupesTVAApplicable(TRepartitionTVA& Lignes, int32_t IdProprietaire, int32_t Quantite) const;
  void AjouterGroupesCompte(TRepartitionCompte& Lignes, int32_t Quantite) const;

private:
  friend class TTableTarifCompose;
  int32_t FIdElement = 0;
  int32_t FIdNiveau = 0;
  int32_t FIdSaison = 0;
  TJour FDebut = 0;
  uint8_t FActif = 1;
  // The owner Table() last found the tariff table in (the pricing asks for
  // it for every tariff of every invoice).
  mutable const TComposant* OwnerLu = nullptr;
  mutable TTableTarifCompose* TableLue = nullptr;

  // Sens: -1 every direction, 0 sales, 1 purchases.
  void AjouterGroupesTVASens(TTableGroupeTVA& Table, int32_t IdProprietaire, int32_t Quantite, int Sens) const;
};

// What the tables that price things with a tariff answer about one tariff
// of their kind (the kind is the tariff's table's):
//   DernierJourUtilise...  the last day on which a validated invoice uses
//                          the tariff (what "used" means for each kind is
//                          the rule of PremierJourNouveauTarif); false when
//                          none;
//   Tarif...Modifiable     false when changing the tariff's components would
//                          change the price of something already on a
//                          validated invoice, whatever its day: a record the
//                          tariff prices (for accommodation, besides, a
//                          validated night of the level's persons within the
//                          tariff's validity);
//   Tarif...SurFactureValidee  true when a validated invoice holds something
//                          priced by the tariff: deleting it would change
//                          that sealed invoice's amounts.
// The stays answer for accommodation and extra beds (SejourTarifs.cpp), the
// invoice lines' day records for meals, supplements, services and service
// packages, the meter readings for counters (UsagesTarifsLignes.cpp), the
// booked packages for stay packages (RelationSejourForfait.cpp). Nothing
// prices the other kinds.
bool DernierJourUtiliseTarifNuits(const TTarifCompose& Tarif, TJour& Jour);
bool TarifNuitsModifiable(const TTarifCompose& Tarif);
bool TarifNuitsSurFactureValidee(const TTarifCompose& Tarif);
bool DernierJourUtiliseTarifJours(const TTarifCompose& Tarif, TJour& Jour);
bool TarifJoursModifiable(const TTarifCompose& Tarif, TJour Jour);
bool TarifJoursSurFactureValidee(const TTarifCompose& Tarif);
bool DernierJourUtiliseTarifCompteur(const TTarifCompose& Tarif, TJour& Jour);
bool TarifCompteurModifiable(const TTarifCompose& Tarif);
bool TarifCompteurSurFactureValidee(const TTarifCompose& Tarif);
bool DernierJourUtiliseTarifForfait(const TTarifCompose& Tarif, TJour& Jour);
bool TarifForfaitModifiable(const TTarifCompose& Tarif);
bool TarifForfaitSurFactureValidee(const TTarifCompose& Tarif);

// While one lives, the tariffs take every write without the refusals of
// TTableTarifCompose::Accepter...: for code that builds an establishment's
// history, pricing items after the invoices that bill them were issued, as
// no screen may (the tests over generated establishments). The checking
// mode takes a validated invoice's figures as they come out once a history
// was built, during it and after it (PrixFacture.h).
class THistoireTarifs {
public:
  THistoireTarifs();
  ~THistoireTarifs();
  THistoireTarifs(const THistoireTarifs&) = delete;
  THistoireTarifs& operator=(const THistoireTarifs&) = delete;
};
// True while one lives (the gift boxes' values follow it too).
bool HistoireTarifs();
// Moves as one is made and as it ends.
uint32_t EpoqueHistoireTarifs();

// While one lives, the writes to the tariffs and their components are those
// of an operation the model checked: a refusal above asked and passed (a
// component's amount or account, a component added or deleted, a start day,
// an active flag), a tariff deleted that no validated invoice uses, or a new
// evolution that starts past every day a validated invoice prices with its
// group. None of them moves a validated invoice, so the invoices' routing
// reaches the item's invoices not validated alone (NotesLivres.h). A raw
// write (a record added or extracted as it stands, a tariff added on any
// day) is not one of them.
class TEcritureTarifVerifiee {
public:
  TEcritureTarifVerifiee();
  ~TEcritureTarifVerifiee();
  TEcritureTarifVerifiee(const TEcritureTarifVerifiee&) = delete;
  TEcritureTarifVerifiee& operator=(const TEcritureTarifVerifiee&) = delete;
};
// True while one lives.
bool EcritureTarifVerifiee();

// Index 0 (the item index): item, level, season, start day, equal keys
// refused, so no two tariffs of a group start the same day. Index 1 (level):
// level, season, item, start day. Index 2 (season): season, item, level,
// start day.
class TTableTarifCompose : public TTableArticle {
public:
  TTableTarifCompose(TComposant* AOwner, bool Possede, TGenreTarif Genre);

  static constexpr int IndexElement = 0;
  static constexpr int IndexNiveau = 1;
  static constexpr int IndexSaison = 2;

  const TGenreTarif Genre;
  // The component table of the same kind (linked by the base; not owned).
  TTableComposantTarif* TableComposant = nullptr;
  // The default revenue account (0 = none), stored after the table header.
  int32_t IdCompteDefaut = 0;

  // --- stored form: last Id, count, default account, then the tariffs ---
  template <class V>
  void ChampsEntete(V& v) {
    v.Int32(IdCompteDefaut);
  }
  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // --- own virtual operations ---
  // True when the tariff is used so that deleting it would change an
  // invoiced price (a validated invoice priced with it).
  virtual bool EstUtilise(int32_t IdTarif);
  virtual void SetCompteDefaut(const TCompte* Compte);
  // Deleting: refused for a used tariff; allowed when a tariff of the same
  // group starts before it; when one starts after it, that one takes its
  // start day (its components go); the only tariff of a group is kept while
  // its item, level and season exist.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  // --- accessors ---
  TTarifCompose* ChercherParId(int32_t Id) const { return static_cast<TTarifCompose*>(ArticleParId(Id)); }
  TTarifCompose* TarifPosition(int I) const { return static_cast<TTarifCompose*>(ArticleParPosition(I)); }
  TTarifCompose* TarifSelonIndex(int I) const { return static_cast<TTarifCompose*>(Article(I, IndexElement, false)); }
  TCompte* CompteDefaut() const;
  // The table of the items this kind prices (in the owning base), nullptr
  // outside a base.
  TTableArticle* TableElements() const;

  // --- lookups ---
  // Jusqua, when given, is lowered to the last day that has the same answer
  // (for the same other arguments).
  TTarifCompose* TarifDuJour(TJour Jour, int32_t Element, int32_t Saison, int32_t Niveau,
                             TJour* Jusqua = nullptr) const;
  // The accommodation tariff of a night for a number of persons.
  TTarifCompose* TarifParPersonnes(TJour Jour, int32_t Element, int32_t Personnes, TJour* Jusqua = nullptr) const;
  // The same in a given season, whatever the season of the day: the climb
  // of the levels from the smallest.
  TTarifCompose* TarifParPersonnesSaison(TJour Jour, int32_t Element, int32_t Saison, int32_t Personnes,
                                         TJour* Jusqua = nullptr) const;
  int32_t MontantDuJour(int32_t Element, TJour Jour, int32_t Saison, int32_t Niveau) const;
  int32_t MontantTVADuJour(int32_t Element, TJour Jour, int32_t Saison, int32_t Niveau) const;
  // The n-th tariff of the item in the item index (0 = the first).
  TTarifCompose* TarifDeRang(int32_t Element, int N) const;
  TTarifCompose* DernierTarif(int32_t Element, int32_t Niveau, int32_t Saison) const;
  TJour PremierJourNouveauTarif(int32_t Element, int32_t Niveau, int32_t Saison) const;
  bool TarifModifiable(const TTarifCompose* Tarif, TJour Jour) const;
  bool TarifModifiableHebergement(const TTarifCompose* Tarif) const;
  // Whether the tariff's active flag may still change: only accommodation
  // tariffs have one that counts (the choice of a person level), and it may
  // change while no validated invoice priced a night with the tariff
  // (TarifModifiableHebergement) and the change moves none of them
  // (ActifBasculable); False for the other kinds.
  bool TarifActivable(const TTarifCompose* Tarif) const;
  // Whether inverting the tariff's active flag leaves every validated
  // invoice as issued: the nights of its unit's validated stays priced the
  // same way either way (the flags choose a night's person level, so a flag
  // may move nights of other persons than its level's). True for the kinds
  // whose flag prices nothing.
  bool ActifBasculable(const TTarifCompose* Tarif) const;
  // Whether the tariff may start on that day instead: its own days go to
  // the tariffs around it (TarifModifiable answers for them), and it takes
  // from the other tariff of its group valid that day the days from then
  // on, which no validated invoice may use (all of the group's first
  // tariff's days before its start when it becomes the first).
  bool DebutModifiable(const TTarifCompose* Tarif, TJour Jour) const;

  // --- the refusals, said by the model ---
  // Each answers the check above and, when it refuses, says why in one box
  // (a warning), so that a screen shows nothing of its own. The setters of
  // tariffs and components ask them before they write anything.
  //   AccepterModification  the tariff's price: a component's amount or
  //                         account, a component added or deleted
  //                         (TarifModifiable); the box says how the price
  //                         changes from a day instead;
  //   AccepterActivation    its active flag inverted: an accommodation
  //                         tariff's flag chooses the level of nights
  //                         (TarifActivable), an extra bed's is refused as
  //                         its price is; the other kinds' price nothing;
  //   AccepterDebut         its start day moved to that day (DebutModifiable);
  //                         the box gives the first day it may take.
  // Outside a base, each accepts.
  bool AccepterModification(const TTarifCompose* Tarif) const;
  bool AccepterActivation(const TTarifCompose* Tarif) const;
  bool AccepterDebut(const TTarifCompose* Tarif, TJour Jour) const;
  // A new evolution's first day against the first one it may take
  // (PremierJourEvolution or PremierJourNouveauTarif, given by who made
  // it): a day before is refused in the box that gives the first day.
  bool AccepterDebutEvolution(TJour Jour, TJour Premier) const;
  // The first day from which a new evolution of the tariff's group may
  // start today: the day after the last one a validated invoice prices with
  // the group's last tariff, and not before today.
  TJour PremierJourEvolution(const TTarifCompose& Tarif) const;
  // The box of a tariff a validated invoice uses: why, and how its price
  // changes from a day instead (a new evolution from PremierJourEvolution),
  // for the kinds priced by the tariff of the day.
  std::string MessageTarifUtilise(const TTarifCompose& Tarif) const;

  // --- changes ---
  // A new tariff, with the components of Modele when given, else one
  // component of 0 on the default account when there is one; nullptr when
  // its group has a tariff starting that day.
  TTarifCompose* AjouterTarif(TJour Debut, int32_t Element, int32_t Saison, int32_t Niveau,
                              const TTarifCompose* Modele = nullptr);
  // A new evolution of a group from a day: a tariff that starts with the
  // components and the active flag of the one it follows (the group's
  // tariff of the day before), so that a price rise left half-typed never
  // sells at 0 and nothing is priced otherwise until it is typed; nullptr
  // when the group has a tariff starting that day.
  TTarifCompose* AjouterEvolution(TJour Debut, int32_t Element, int32_t Saison, int32_t Niveau);
  TTarifCompose* AjouterTarifDebut(int32_t Element, int32_t Niveau, int32_t Saison);
  TTarifCompose* CopierTarif(int32_t Element, const TTarifCompose* Source);
  // Whether the tariff may go: not one a validated invoice uses
  // (MessageSuppressionTarifUtilise), nor the only tariff of its group
  // while its item, level and season exist (MessageSuppressionTarifSeul),
  // said in one box.
  bool AccepterSuppression(TTarifCompose* Tarif);
  // Deletes the tariff with its components when AccepterSuppression allows
  // (the same box otherwise, and the tariff kept whole). Tarif becomes
  // nullptr once deleted.
  bool SupprimerTarif(TTarifCompose*& Tarif);
  void SupprimerTarifsElement(int32_t Element, int32_t Niveau, int32_t Saison);
  // Every tariff of the item, whatever its level and season (the item gone
  // first: the only tariff of a group stays while its item exists).
  void SupprimerTarifsDeElement(int32_t Element);
  void SupprimerTarifsSaison(int32_t Saison);
  // Every tariff of a level that is gone, with its components, in one
  // pass over each table: no night climbs to a level the table of levels
  // no longer has, so none of them prices a validated invoice (the checking
  // mode walks the validated nights once to see). Nothing while the level
  // exists.
  void SupprimerTarifsIdNiveau(int32_t IdNiveau);
  // One tariff from the base's first day for every unit and every season.
  void AjouterTarifsNiveau(int32_t IdNiveau);
  // What a new level of that many persons takes, read before it is made:
  // for every unit and season, the components of the tariff the climb of
  // the levels gives that many persons from the base's first day, then
  // from each later day a tariff of the unit in the season starts on where
  // they change (none when the climb gives no tariff: one component of 0 on
  // the default account is made).
  struct TCopieNiveau {
    int32_t Element = 0;
    int32_t Saison = 0;
    TJour Debut = 0;
    std::vector<std::pair<int32_t, int32_t>> Composants;  // account, amount
    bool AvecTarif = false;
  };
  std::vector<TCopieNiveau> CopiesNiveau(int32_t Personnes) const;
  // The level's tariffs made from those copies, each one active or not.
  void AjouterTarifsNiveau(int32_t IdNiveau, const std::vector<TCopieNiveau>& Copies, bool Actifs);

  // --- walks ---
  bool PourChaqueTarifElement(int32_t Element, int32_t Niveau, void* Param, TFonctionParcours Fonction, void* Sender,
                              int32_t Saison) const;
  // For each level (persons order) and each season (name order), the
  // tariff of the day when there is one; stops when the callback answers
  // False; answers the last answer (True when nothing was called).
  bool PourChaqueTarifDuJour(TJour Jour, int32_t Element, void* Param, TFonctionParcours Fonction, void* Sender) const;

  // --- the group of a tariff ---
  // Positions in the item index of the group's tariffs: [Debut, Fin).
  void BornesGroupe(int32_t Element, int32_t Niveau, int32_t Saison, int& Debut, int& Fin) const;
  TTarifCompose* Voisin(const TTarifCompose* Tarif, int Pas) const;
  // True when the tariff's item, or its season or level when it has one,
  // is gone from the base.
  bool EstOrphelin(const TTarifCompose& Tarif) const;

  // The check of the kind's tariffs.
  void Verifier();

private:
  TJour PremierJourBase() const;
  TJour DernierJourBase() const;
  // Why the tariff may not go (the box's text), nullptr when it may.
  const char* RefusSuppression(TTarifCompose& Tarif);
  // SupprimerTarif without a box, for the walks that delete what may go
  // and keep the rest.
  bool RetirerTarif(TTarifCompose*& Tarif);

  // The answers about the use of its tariffs by validated invoices (the
  // last day one prices, whether one prices a validated invoice, whether
  // its price may change, whatever the day), each walked once and kept by
  // tariff Id while the base moves nothing: its pricing and books stamps and
  // its pricing rule as they were when the first was asked. The checking
  // mode walks each again and compares.
  struct TUsagesGardes {
    uint64_t EstampillePrix = 0;
    uint64_t EstampilleLivres = 0;
    bool Regle = false;
    std::unordered_map<int32_t, std::optional<TJour>> DernierJour;
    std::unordered_map<int32_t, bool> SurFacture;
    std::unordered_map<int32_t, bool> Modifiable;
  };
  mutable TUsagesGardes Usages;
  // False outside a base; else the kept answers, emptied when the base has
  // moved since.
  bool UsagesAJour() const;
  bool DernierJourUtiliseGarde(const TTarifCompose& Tarif, TJour& Jour) const;
  bool SurFactureValideeGarde(const TTarifCompose& Tarif) const;
  bool ModifiableGarde(const TTarifCompose& Tarif, TJour Jour) const;
};

// --- the ten kinds ---------------------------------------------------------------------------------

class TTableTarifHebergement : public TTableTarifCompose {
public:
  explicit TTableTarifHebergement(TComposant* AOwner, bool Possede = true)
      : TTableTarifCompose(AOwner, Possede, TGenreTarif::Hebergement) {}
  // Also the extra-bed table's default account.
  void SetCompteDefaut(const TCompte* Compte) override;
};

class TTableTarifLitSupp : public TTableTarifCompose {
public:
  explicit TTableTarifLitSupp(TComposant* AOwner, bool Possede = true)
      : TTableTarifCompose(AOwner, Possede, TGenreTarif::LitSupp) {}
  // Also the accommodation table's default account.
  void SetCompteDefaut(const TCompte* Compte) override;
};

class TTableTarifRepas : public TTableTarifCompose {
public:
  explicit TTableTarifRepas(TComposant* AOwner, bool Possede = true)
      : TTableTarifCompose(AOwner, Possede, TGenreTarif::Repas) {}
};

class TTableTarifSupplement : public TTableTarifCompose {
public:
  explicit TTableTarifSupplement(TComposant* AOwner, bool Possede = true)
      : TTableTarifCompose(AOwner, Possede, TGenreTarif::Supplement) {}
  // True when no tariff has that Id; else the kind's use.
  bool EstUtilise(int32_t IdTarif) override;
};

class TTableTarifSupplementEx : public TTableTarifCompose {
public:
  explicit TTableTarifSupplementEx(TComposant* AOwner, bool Possede = true)
      : TTableTarifCompose(AOwner, Possede, TGenreTarif::SupplementEx) {}
};

class TTableTarifPrestation : public TTableTarifCompose {
public:
  explicit TTableTarifPrestation(TComposant* AOwner, bool Possede = true)
      : TTableTarifCompose(AOwner, Possede, TGenreTarif::Prestation) {}
};

class TTableTarifForfaitPrestation : public TTableTarifCompose {
public:
  explicit TTableTarifForfaitPrestation(TComposant* AOwner, bool Possede = true)
      : TTableTarifCompose(AOwner, Possede, TGenreTarif::ForfaitPrestation) {}
};

class TTableTarifForfaitSejour : public TTableTarifCompose {
public:
  explicit TTableTarifForfaitSejour(TComposant* AOwner, bool Possede = true)
      : TTableTarifCompose(AOwner, Possede, TGenreTarif::ForfaitSejour) {}
};

class TTableTarifDepense : public TTableTarifCompose {
public:
  explicit TTableTarifDepense(TComposant* AOwner, bool Possede = true)
      : TTableTarifCompose(AOwner, Possede, TGenreTarif::Depense) {}
};

class TTableTarifCompteur : public TTableTarifCompose {
public:
  explicit TTableTarifCompteur(TComposant* AOwner, bool Possede = true)
      : TTableTarifCompose(AOwner, Possede, TGenreTarif::Compteur) {}
};
