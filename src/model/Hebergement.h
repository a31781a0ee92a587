#pragma once
// Accommodation units: the rooms, lodgings, pitches or any other resource
// that stays are booked on, the rows of the booking planning. A unit is a
// named reference item with a colour, a kind, the adults given to a new
// stay, its capacity, a meters flag, the stay packages that may be booked on
// it and its own unavailability ranges (stored inside the unit's record).
// Its prices are dated tariffs of the base: the accommodation tariffs, one
// group per (unit, season, person level), and the extra-bed tariffs, one
// group per unit.
//
// Whether a unit is free over a run of nights: EstLibre (stays and
// unavailability), SansSejour (stays), SansIndisponibilite; every free unit:
// TTableHebergement::PourChaqueHebergementLibre. See Sejour.h for how the
// stays are found without walking the base's stays.

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/TableInt.h"
#include "model/Plages.h"
#include "model/Ressource.h"

class TFlux;
class TKOVABase;
class TForfaitSejour;
class TGenreHebergement;
class TSaison;
class TTarifCompose;
class TTarifParPersonne;
class TTableAffichageTVA;
class TTableHebergement;
class THebergement;

// Nights Premier to Dernier (both included) on which the unit cannot be
// booked.
class TIndisponibilite : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  TJour PremierJour = 0;
  TJour DernierJour = 0;

  // The stored record, 12 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(PremierJour);
    v.Int32(DernierJour);
  }
  bool Contient(TJour Jour) const { return PremierJour <= Jour && Jour <= DernierJour; }
};

// A unit's ranges. Index 0: the first day, equal keys refused. The
// operations keep the ranges disjoint and never adjacent (two ranges are
// always separated by at least one available night).
class TTableIndisponibilite : public TTableArticle {
public:
  explicit TTableIndisponibilite(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  // Each record added keeping its Id; a refused one (two ranges starting
  // on the same day) is skipped and the reading goes on.
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  TIndisponibilite* IndisponibilitePosition(int I) const {
    return static_cast<TIndisponibilite*>(ArticleParPosition(I));
  }
  TIndisponibilite* IndisponibiliteSelonIndex(int I) const {
    return static_cast<TIndisponibilite*>(Article(I, 0, false));
  }
  // The range that holds the day, nullptr when none.
  TIndisponibilite* IndisponibiliteDuJour(TJour Jour) const;
  // Frees the nights De to A when De lies in a range (True), else makes
  // them unavailable (Bloquer's answer).
  bool Basculer(TJour De, TJour A);
  // Makes the nights unavailable, merging with the ranges they touch or
  // overlap. Refused (False, nothing changed) when a stay of the unit
  // overlaps them.
  bool Bloquer(TJour De, TJour A);
  // Makes the nights available: ranges cut, split or deleted.
  void Liberer(TJour De, TJour A);
  // The ranges overlapping [De, A] in first-day order until the callback
  // answers True.
  bool PourChaqueIndisponibilite(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                 void* Contexte = nullptr) const;
  // True when a range overlaps [De, A].
  bool Chevauche(TJour De, TJour A) const;

private:
  THebergement* Hebergement() const;
  TPlages<TIndisponibilite, &TIndisponibilite::PremierJour, &TIndisponibilite::DernierJour> Plages() const {
    return TPlages<TIndisponibilite, &TIndisponibilite::PremierJour, &TIndisponibilite::DernierJour>(
        const_cast<TTableIndisponibilite&>(*this));
  }
};

inline constexpr const char* MessageCompteursFactures =
    "Modification impossible.\r\nLes compteurs de cet hébergement sont utilisés sur une facture validée.";

class THebergement : public TRessource {
public:
  explicit THebergement(TComposant* AOwner = nullptr);
  ~THebergement() override;

  static constexpr const char* ErreurLecture = "WinHebergement : Erreur de lecture";
  static constexpr const char* ErreurEcriture = "WinHebergement : Erreur d'écriture";

  // Not priced: written as they stand.
  int32_t Couleur = 16777215;   // 0x00BBGGRR, white
  int32_t IdGenre = 1;          // accommodation kind, 0 for none
  int32_t NbAdultesDefaut = 2;  // adults given to each new stay
  int32_t Capacite = 2;         // persons the unit holds (occupancy rates)
  // The priced field (private: its writer moves the pricing stamp): meter
  // readings managed, and the meter lines of a stay charged in the unit
  // added to its invoice.
  uint8_t AvecCompteur() const { return FAvecCompteur; }
  // Refused (False, the flag kept) in one box (MessageCompteursFactures)
  // while CompteursSurFactureValidee.
  bool SetAvecCompteur(uint8_t Valeur);
  // True when a stay of the unit charged on a validated invoice has meter
  // readings: the flag puts them on that invoice or takes them off, so it
  // then stays.
  bool CompteursSurFactureValidee() const;
  // Ids of the stay packages that may be booked on the unit (unsorted,
  // duplicates refused).
  TTableInt Forfaits{false, nullptr};
  std::unique_ptr<TTableIndisponibilite> Indisponibilites;

  // The record: the reference item (Id, name), the colour, kind, default
  // adults, meters flag and capacity, the packages' Ids (count then Ids),
  // the unavailability table's stream. A stream error in the reference
  // item raises its own text ("WinRessource : ..."), in the unit's fields
  // "WinHebergement : ...", in the ranges "WinIndisponibilite : ...".
  template <class V>
  void Champs(V& v) {
    ChampsRessource(v);
    v.Int32(Couleur);
    v.Int32(IdGenre);
    v.Int32(NbAdultesDefaut);
    v.Octet(FAvecCompteur);
    v.Int32(Capacite);
    v.Variable(TListeEntiers{Forfaits});
    v.Variable(TTableImbriquee{*Indisponibilites});
  }
  int TailleEnregistrement() const override;
  bool LireFlux(TFlux& Flux) override;
  bool EcrireFlux(TFlux& Flux) override;

  TKOVABase* Base() const;

  // --- kind and packages ---
  TGenreHebergement* Genre() const;
  // True when the unit's kind changed.
  bool SetGenre(const TGenreHebergement* Genre);
  std::string NomGenre() const;
  bool AvecForfait(const TForfaitSejour* Forfait) const;
  bool AjouterForfait(const TForfaitSejour* Forfait);
  bool RetirerForfait(const TForfaitSejour* Forfait);
  bool PourChaqueForfait(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  // An accommodation tariff from the base's first day for (unit, season,
  // level) for each person level.
  void CreerTarifsSaison(const TSaison* Saison);

  // --- tariffs of a day (nullptr or 0 without base or tariff) ---
  // Jusqua, when given, is lowered to the last day that has the same answer.
  TTarifCompose* TarifDuJour(TJour Jour, int32_t NbPersonnes, TJour* Jusqua = nullptr) const;
  int32_t PrixNuit(TJour Jour, int32_t NbPersonnes) const;
  int32_t PrixNuitHT(TJour Jour, int32_t NbPersonnes) const;
  int32_t TVANuit(TJour Jour, int32_t NbPersonnes) const;
  // The persons beyond those of the night tariff's person level (0 when the
  // tariff is missing or inactive).
  int32_t NbLitsSuppJour(TJour Jour, int32_t NbPersonnes) const;
  TTarifCompose* TarifLitSuppDuJour(TJour Jour) const;
  int32_t PrixLitSupp(TJour Jour) const;
  int32_t PrixLitSuppHT(TJour Jour) const;
  int32_t TVALitSupp(TJour Jour) const;
  void AjouterAffichageTVANuit(TJour Jour, int32_t NbPersonnes, TTableAffichageTVA& Table) const;
  void AjouterAffichageTVALitSupp(TJour Jour, int32_t Quantite, TTableAffichageTVA& Table) const;

  // --- stays and unavailability ---
  // The unit's stays overlapping [De, A], whatever their invoice; False
  // without base.
  bool PourChaqueSejour(TJour De, TJour A, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  bool PourChaqueSejourTous(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  // True when a stay (of any invoice) is booked on the unit.
  bool ASejours() const;
  // True when no stay of its sale's current invoice overlaps [De, A] (True
  // without base).
  bool SansSejour(TJour De, TJour A) const;
  bool SansIndisponibilite(TJour De, TJour A) const;
  bool EstIndisponible(TJour Jour) const;
  // True when every night from De to A is free of stays and unavailability
  // (True without base, and when A < De).
  bool EstLibre(TJour De, TJour A) const;
  bool PourChaqueIndisponibilite(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                 void* Contexte = nullptr) const;
  bool BasculerIndisponibilite(TJour De, TJour A);

private:
  uint8_t FAvecCompteur = 0;

  template <class V>
  void ChampsRessource(V& v) {
    try {
      TRessource::Champs(v);
    } catch (const EErreurFlux&) {
      LeverOperationInvalide(V::Lecture ? TRessource::ErreurLecture : TRessource::ErreurEcriture);
    }
  }
};

class TTableHebergement : public TTableRessource {
public:
  explicit TTableHebergement(TComposant* AOwner, bool Possede = true);

  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  // Only a unit without stays.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  THebergement* HebergementPosition(int I) const { return static_cast<THebergement*>(ArticleParPosition(I)); }
  THebergement* ChercherParId(int32_t Id) const { return static_cast<THebergement*>(ArticleParId(Id)); }
  THebergement* HebergementSelonIndex(int I) const { return static_cast<THebergement*>(Article(I, 0, false)); }
  THebergement* HebergementSelectionne(int I) const { return static_cast<THebergement*>(ArticleSelectionne(I)); }
  int PositionDansIndex(const THebergement* Hebergement) const { return Position(Hebergement, 0, false); }
  // The position in the name index of the i-th selected unit, 0 when none.
  int PositionSelectionne(int I) const;
  // The first unit in Id order whose name is Nom without regard to case.
  THebergement* HebergementParNom(const std::string& Nom) const;
  // True when no unit but this one (nullptr: none) bears the name, without
  // regard to case.
  bool NomDisponible(const std::string& Nom, const THebergement* Hebergement) const;
  bool AvecCompteurs() const;
  bool AvecTaxeSejour() const;
  // The latest day of a tourist-tax line of one of the unit's taxes, at
  // least the base's first day.
  TJour DernierJourLignesTaxe(const THebergement* Hebergement) const;
  // The last locked night of the unit's taxes (the latest DebutTaxe of its
  // flat-rate and percentage taxes: only lines on validated invoices
  // count), at least the base's first day.
  TJour DernierJourTaxeVerrouille(int32_t IdHebergement) const;
  int32_t CapaciteTotale() const;
  // Over every unit and every range overlapping [De, A]: the unavailable
  // nights and the places they take (nights x capacity).
  void StatistiquesIndisponibilite(TJour De, TJour A, int32_t& NbNuits, int32_t& NbPlaces) const;
  // Each unit free over [De, A] (no stay of its sale's current invoice, no
  // unavailability), in Id order, until the callback answers True; none
  // when a closure lies in [De, A].
  bool PourChaqueHebergementLibre(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                  void* Contexte = nullptr) const;
  void AjouterForfaitPartout(const TForfaitSejour* Forfait);
  void RetirerForfaitPartout(int32_t IdForfait);
  void CreerTarifsSaisonPartout(const TSaison* Saison);
  // The first selected unit's tariff valid on Jour copied onto the unit.
  // False, the unit's tariffs left as they are, when the copy would reach a
  // validated invoice: a validated night of the unit (not in a stay
  // package) priced on or after Jour, or at all when no tariff of the
  // unit's group starts on or before Jour (the copy would price the days
  // before it too).
  bool CopierTarifHebergement(THebergement* Hebergement, TJour Jour, const TSaison* Saison,
                              const TTarifParPersonne* Niveau);
  bool CopierTarifLitSupp(THebergement* Hebergement, TJour Jour);

  // A new unit with its tariffs (extra bed, and every season and person
  // level), all from the base's first day; nullptr without base or when a
  // unit with an empty name exists.
  THebergement* NouvelHebergement();
  // The same with those fields; its extra-bed tariff is inactive. nullptr
  // when the name is taken.
  THebergement* CreerHebergement(const std::string& Nom, int32_t Couleur, uint8_t AvecCompteur, int32_t NbAdultesDefaut,
                                 int32_t IdGenre);
  // Copies "Name 02" to "Name NN" (NN = Nombre) with the unit's tariffs; a
  // number whose name is taken is skipped.
  void DupliquerHebergement(const THebergement* Hebergement, int Nombre);
  // False for nullptr or a unit with stays; else its taxes and its tariffs
  // without season and level go, then the unit.
  bool SupprimerHebergement(THebergement*& Hebergement);
  // The check: package Ids that name no package are removed.
  void Verifier();
  // Upgrade of files older than 5.1.4.0: each unit gets its own copy of the
  // flat-rate taxes its stays' lines use.
  void ConvertirTaxesForfaitaires();

private:
  // Creates the unit's tariffs; LitSuppActif is the extra-bed tariff's
  // active flag.
  void CreerTarifs(const THebergement& Hebergement, bool LitSuppActif);
  bool CopierTarif(class TTableTarifCompose& Table, const THebergement& Source, THebergement& Cible, TJour Jour,
                   int32_t IdSaison, int32_t IdNiveau);
};
