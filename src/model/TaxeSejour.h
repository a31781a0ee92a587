#pragma once
// Tourist taxes (units WinTaxeSejour, WinTaxeSejourForfaitaire,
// WinTaxeSejourPourcentage) and their dated settings (units
// WinTarifTaxeSejour, WinTarifTaxeSejourForfaitaire,
// WinTarifTaxeSejourPourcentage).
//
// An accommodation unit may carry tourist taxes, collected from its guests
// night by night and paid back later to the local authority:
//   - flat-rate (TTaxeSejourForfaitaire): an amount per person and night for
//     one guest status (status 1 counts the adults of a night, status 2 its
//     children); a unit has one such tax per status it taxes;
//   - percentage (TTaxeSejourPourcentage): a rate of the night's price,
//     capped by a ceiling per night.
// A tax has no amount of its own: its values live in dated settings, each
// valid from its start day until the next setting of the same tax starts.
// A setting also says whether the tax applies in its period and to which
// accounts the collected tax and the tax to pay back are booked.
//
// The lines that apply a tax to the nights of a stay are in
// SupplementTaxe.h. Lines of stays on validated invoices are locked: their
// amounts must never change, so a setting cannot start on or before the
// last locked night of its tax (DebutTaxe), a setting whose period holds
// locked nights is frozen (TarifUtilise), and renewing or stopping a tax
// leaves those stays' lines alone.

#include <cstdint>
#include <memory>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dates.h"
#include "model/FluxTable.h"

class TCompte;
class TKOVABase;
class TSejour;
class TStatutHote;
class TTableGroupeCompte;
class TTableSupplementTaxe;
class TTableTaxeSejour;
class TTableTarifTaxeSejour;
class TTarifTaxeSejour;

// --- taxes -------------------------------------------------------------------------------------

class TTaxeSejour : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  // The texts of the unit as the program has always written them.
  static constexpr const char* ErreurLecture = "WinTaxejour : Erreur de lecture";
  static constexpr const char* ErreurEcriture = "WinTaxejour : Erreur d'écriture";

  int32_t IdHebergement = 0;

  template <class V>
  void ChampsTaxe(V& v) {
    PartieChamps(v, ErreurLecture, ErreurEcriture, [&] {
      v.Int32(Id);
      v.Int32(IdHebergement);
    });
  }
  template <class V>
  void Champs(V& v) {
    ChampsTaxe(v);
  }

  // --- the stored record (8 bytes; 12 for the flat-rate kind) ---
  virtual int TailleEnregistrement() const;
  virtual bool LireFlux(TFlux& Flux);
  virtual bool EcrireFlux(TFlux& Flux);

  // --- what each kind answers ---
  // The tax for one person (flat-rate) or for the night (percentage) on that
  // day; 0 without setting, stay or tax.
  virtual int32_t MontantJour(const TSejour* Sejour, TJour Jour) const = 0;
  // The guest status's name (empty when gone, and for the percentage kind).
  virtual std::string NomStatut() const = 0;
  // "Taxe <status>" or "Taxe à 1,50%" (the rate valid on the day).
  virtual std::string Libelle(TJour Jour) const = 0;
  // The group of the collected-tax (or to-pay-back) account of the setting
  // valid on the day, found or made with the tax as its source, grows by the
  // tax of that night: Personnes x the setting's amount (flat-rate) or the
  // night's tax (percentage). Nothing unless a setting is valid that day,
  // applies and has that account.
  virtual void AjouterCompteCollecte(TTableGroupeCompte& Groupes, const TSejour* Sejour, int32_t Personnes,
                                     TJour Jour) const;
  virtual void AjouterCompteAReverser(TTableGroupeCompte& Groupes, const TSejour* Sejour, int32_t Personnes,
                                      TJour Jour) const;
  // Both, in that order.
  virtual void AjouterComptes(TTableGroupeCompte& Groupes, const TSejour* Sejour, int32_t Personnes, TJour Jour) const;

  // --- links ---
  TKOVABase* Base() const;
  // The tax's table, nullptr outside one.
  TTableTaxeSejour* Table() const;

  // --- settings of a day ---
  // The last setting of the tax starting on or before the day; nullptr
  // before the first one (the tax does not apply then) or outside a table.
  TTarifTaxeSejour* TarifDuJour(TJour Jour) const;
  // A setting is valid on the day and its applies flag is 1.
  bool AppliqueeJour(TJour Jour) const;
  // The tax applies on at least one day of [De, A] (False when A < De).
  bool AppliqueeEntre(TJour De, TJour A) const;
  TCompte* CompteCollecteJour(TJour Jour) const;
  TCompte* CompteAReverserJour(TJour Jour) const;
  // "number-label" of the account, empty when none.
  std::string TexteCompteCollecteJour(TJour Jour) const;
  std::string TexteCompteAReverserJour(TJour Jour) const;
  // The setting valid on the day takes the account (0 for nullptr); nothing
  // without setting.
  void SetCompteCollecteJour(TJour Jour, const TCompte* Compte);
  void SetCompteAReverserJour(TJour Jour, const TCompte* Compte);
  // The start day of the setting valid on the day, else the base's first day.
  TJour DebutTarifJour(TJour Jour) const;

protected:
  // What a valid, applying setting adds to an account group for the night.
  virtual int64_t MontantCompte(const TTarifTaxeSejour& Tarif, const TSejour* Sejour, int32_t Personnes,
                                TJour Jour) const = 0;

private:
  void AjouterCompte(TTableGroupeCompte& Groupes, const TSejour* Sejour, int32_t Personnes, TJour Jour,
                     bool Collecte) const;
};

class TTaxeSejourForfaitaire : public TTaxeSejour {
public:
  using TTaxeSejour::TTaxeSejour;

  static constexpr const char* ErreurLectureStatut = "WinTaxeSejourForfaitaire : Erreur de lecture";
  static constexpr const char* ErreurEcritureStatut = "WinTaxeSejourForfaitaire : Erreur d'écriture";

  int32_t IdStatut = 0;  // the guest status (TStatutHote)

  // From 5.1.4.0: Id, unit, status (12 bytes). Older files: Id, status (8
  // bytes, all of it the status's unit); the unit stays 0.
  template <class V>
  void Champs(V& v) {
    if (v.EstVersionAnterieure(5, 1, 4, 0)) {
      PartieChamps(v, ErreurLectureStatut, ErreurEcritureStatut, [&] {
        v.Int32(Id);
        v.Int32(IdStatut);
      });
      return;
    }
    ChampsTaxe(v);
    PartieChamps(v, ErreurLectureStatut, ErreurEcritureStatut, [&] { v.Int32(IdStatut); });
  }
  int TailleEnregistrement() const override;
  bool LireFlux(TFlux& Flux) override;
  bool EcrireFlux(TFlux& Flux) override;

  int32_t MontantJour(const TSejour* Sejour, TJour Jour) const override;
  std::string NomStatut() const override;
  std::string Libelle(TJour Jour) const override;

  TStatutHote* Statut() const;
  // The amount of the setting valid on the day (0 without setting), and as
  // money text.
  int32_t MontantTarifJour(TJour Jour) const;
  std::string MontantTexte(TJour Jour) const;
  // The tax's settings in start order until Fonction(Contexte, setting,
  // Param) answers True.
  bool PourChaqueTarif(void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;

protected:
  int64_t MontantCompte(const TTarifTaxeSejour& Tarif, const TSejour* Sejour, int32_t Personnes,
                        TJour Jour) const override;
};

class TTaxeSejourPourcentage : public TTaxeSejour {
public:
  using TTaxeSejour::TTaxeSejour;

  template <class V>
  void Champs(V& v) {
    ChampsTaxe(v);
  }
  int TailleEnregistrement() const override;
  bool LireFlux(TFlux& Flux) override;
  bool EcrireFlux(TFlux& Flux) override;

  // Trunc(night base x rate / 10000), at most the ceiling, both of the
  // setting valid on the day (TTableSejour::TaxePourcentageNuit).
  int32_t MontantJour(const TSejour* Sejour, TJour Jour) const override;
  std::string NomStatut() const override { return {}; }
  std::string Libelle(TJour Jour) const override;

  // The setting's rate (hundredths of a percent) and ceiling (hundredths per
  // night), 0 without setting; and as money text.
  int32_t TauxJour(TJour Jour) const;
  int32_t PlafondJour(TJour Jour) const;
  std::string TauxTexte(TJour Jour) const;
  std::string PlafondTexte(TJour Jour) const;

protected:
  int64_t MontantCompte(const TTarifTaxeSejour& Tarif, const TSejour* Sejour, int32_t Personnes,
                        TJour Jour) const override;
};

// One index: the unit, equal keys allowed.
class TTableTaxeSejour : public TTableArticle {
public:
  explicit TTableTaxeSejour(TComposant* AOwner, bool Possede = true);

  // The table of the taxes' settings (linked by the base; not owned).
  TTableTarifTaxeSejour* TableTarif = nullptr;

  // --- stream: the header, then each tax's record ---
  int64_t TailleFlux() override;
  bool EcrireFlux(TFlux& Flux) override;
  // A tax may be deleted only while no line of its kind refers to it.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  // --- what each kind answers ---
  // The lines of this kind of tax in the owning base (nullptr outside one).
  virtual TTableSupplementTaxe* TableLignes() const = 0;
  // Makes the tax's lines for the stay (SupplementTaxe.h).
  virtual void CreerLignesSejour(TSejour* Sejour, TTaxeSejour* Taxe) = 0;
  // When the tax may be deleted: its settings, then the tax; False for
  // nullptr or a refused tax.
  virtual bool SupprimerTaxe(TTaxeSejour*& Taxe);
  // True when a tax of the unit applies on the day (index order).
  virtual bool TaxeAppliqueeJour(int32_t IdHebergement, TJour Jour) const;
  // The latest night of a line of the tax whose stay is on a validated
  // invoice (the last locked night), else the base's first day: a setting
  // may not start on or before it.
  virtual TJour DebutTaxe(int32_t IdTaxe) const;
  // Deletes the tax's lines of the nights after the day, except those of
  // stays on validated invoices; answers False.
  virtual bool SupprimerLignesApres(const TTaxeSejour* Taxe, TJour Jour);
  // Each tax of the unit stops applying from the day on (its setting valid
  // that day is split there), and loses its lines after the day.
  virtual void ArreterTaxesHebergement(int32_t IdHebergement, TJour Jour);

  // --- lookups ---
  TTaxeSejour* TaxePosition(int I) const { return static_cast<TTaxeSejour*>(ArticleParPosition(I)); }
  TTaxeSejour* TaxeSelonIndex(int I) const { return static_cast<TTaxeSejour*>(Article(I, 0, false)); }
  TTaxeSejour* ChercherParId(int32_t Id) const { return static_cast<TTaxeSejour*>(ArticleParId(Id)); }
  TTaxeSejour* TaxeSelectionnee(int I) const { return static_cast<TTaxeSejour*>(ArticleSelectionne(I)); }
  // The unit's taxes in index order until Fonction(Contexte, tax, Param)
  // answers True (the next tax is taken before the call).
  bool PourChaqueTaxeHebergement(int32_t IdHebergement, void* Param, TFonctionParcours Fonction,
                                 void* Contexte = nullptr) const;
  // True when the unit has a tax of this kind.
  bool HebergementAvecTaxe(int32_t IdHebergement) const;

  // The last locked night of the tax: the latest night of one of its lines
  // whose stay is on a validated invoice; False when it has none.
  bool DernierJourVerrouille(int32_t IdTaxe, TJour& Jour) const;

  // --- changes ---
  void SupprimerTaxesHebergement(int32_t IdHebergement);
  // CreerLignesSejour for every stay of the tax's unit whose nights reach
  // into [Jour, the base's last day], except the stays on validated
  // invoices.
  void CreerLignesTaxeDepuis(TTaxeSejour* Taxe, TJour Jour);
  // Switches the tax on or off from the day: its setting in force then
  // keeps the flag from that day on, and the lines of the following nights
  // follow; switched on, it takes over the unit from that day
  // (PrendreRelaisDepuis). False when the tax or its setting at the day is
  // missing, or when a night from that day is billed on a validated invoice
  // (of the tax, or of the other kind that it would stop).
  bool ActiverTaxe(TTaxeSejour* Taxe, TJour Jour, bool Actif);

  // --- one kind of tax per night ---
  // A unit is taxed either by its flat-rate taxes or by its percentage tax
  // on any night: when a tax of one kind applies from a day on, the other
  // kind stops from that day.
  // The table of the other kind in the owning base (nullptr outside one).
  virtual TTableTaxeSejour* AutreGenre() const = 0;
  // True when the unit's taxes of this table may stop applying from the day
  // without touching a validated invoice: none of them that applies on a
  // night from that day on has a locked night on or after it.
  bool PeutArreterDepuis(int32_t IdHebergement, TJour Jour) const;
  // This table's taxes of the unit take over from the day: every setting of
  // the other kind that applies on a night from that day on stops applying
  // from that day (the setting in force that day is split there, the later
  // ones are switched off), then the unit's stays reaching that day renew
  // their tax lines (stays on validated invoices keep theirs). False, and
  // nothing changed, when the other kind may not stop from that day
  // (PeutArreterDepuis).
  bool PrendreRelaisDepuis(int32_t IdHebergement, TJour Jour);
  // The unit's stays reaching the day renew their tax lines of both kinds,
  // except the stays on validated invoices.
  void RenouvelerLignesHebergement(int32_t IdHebergement, TJour Jour) const;
  // After a change of the tax's settings from the day on: when the tax
  // applies on a night from that day on, it takes over the unit from that
  // day (PrendreRelaisDepuis); otherwise the unit's stays from that day
  // renew their lines. False when the other kind may not stop (nothing more
  // changed then).
  bool ReprendreDepuis(const TTaxeSejour* Taxe, TJour Jour);
  // True when the change may be followed by ReprendreDepuis: the tax will
  // not apply from the day on, or the other kind may stop from it.
  bool PeutReprendreDepuis(int32_t IdHebergement, TJour Jour, bool Appliquera) const;
  // True when a setting of the tax starts on the day (a second one would be
  // refused).
  bool TarifCommenceJour(int32_t IdTaxe, TJour Jour) const;
  // Why a new setting of the tax (nullptr: a tax still to be made for the
  // unit) starting on the day would be refused: RefusAucun, RefusMemeJour (a
  // setting of the tax starts that day), RefusVerrou (the tax, or the other
  // kind that the setting would stop, has a night on a validated invoice
  // from that day on).
  enum : uint8_t { RefusAucun = 0, RefusMemeJour = 1, RefusVerrou = 2 };
  uint8_t RefusNouveauTarif(const TTaxeSejour* Taxe, int32_t IdHebergement, TJour Jour) const;

protected:
  // Reads the taxes of a kind (the progress window's second gauge advances
  // per tax); a refused tax stops the reading.
  template <class TFait>
  bool LireTaxes(TFlux& Flux, int32_t& Nombre, const char* Message = TTaxeSejour::ErreurLecture) {
    return flux_table::LireTable<TFait>(*this, Flux, Nombre, {Message});
  }
  // Positions [Debut, Fin) of the unit's taxes in the index.
  void BornesHebergement(int32_t IdHebergement, size_t& Debut, size_t& Fin) const;
};

class TTableTaxeSejourForfaitaire : public TTableTaxeSejour {
public:
  using TTableTaxeSejour::TTableTaxeSejour;

  // The record of a file older than 5.1.4.0 is the status's unit's whole.
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override {
    return LireTaxes<TTaxeSejourForfaitaire>(Flux, Nombre,
                                             flux_table::VersionLue(this) < TVersionFichier{5, 1, 4, 0}
                                                 ? TTaxeSejourForfaitaire::ErreurLectureStatut
                                                 : TTaxeSejour::ErreurLecture);
  }
  TTableSupplementTaxe* TableLignes() const override;
  void CreerLignesSejour(TSejour* Sejour, TTaxeSejour* Taxe) override;

  // A flat-rate tax of the unit for the status with its first setting; the
  // tax (nullptr when refused).
  TTaxeSejourForfaitaire* AjouterTaxe(int32_t IdHebergement, int32_t IdStatut, uint8_t Appliquee,
                                      int32_t IdCompteCollecte, int32_t IdCompteAReverser, int32_t Montant,
                                      TJour Debut);
  // The unit's flat-rate tax for that status, nullptr when none.
  TTaxeSejourForfaitaire* ChercherTaxe(int32_t IdHebergement, int32_t IdStatut) const;
  // A new tax for the unit with the same status and a copy of each of the
  // tax's settings; nullptr when refused.
  TTaxeSejourForfaitaire* CopierTaxe(const TTaxeSejourForfaitaire* Taxe, int32_t IdHebergement);
  // SupprimerTaxe on every tax of no unit (the upgrade of older files,
  // once each unit has its own copies).
  void SupprimerTaxesSansHebergement();
  // True when a tax is set for that status (it may not be deleted).
  bool StatutUtilise(int32_t IdStatut) const;
  TTableTaxeSejour* AutreGenre() const override;
  // The amount of the setting valid on the day (SetMontantForfait): False
  // without setting, for the amount it has, or while the setting is used.
  bool SetMontantJour(TTaxeSejour* Taxe, TJour Jour, int32_t Montant);
  // A new setting of the unit's tax for the status, the tax made with it
  // when the unit has none; then this kind takes over the unit from the
  // setting's start day (PrendreRelaisDepuis). nullptr, and nothing
  // changed, when RefusNouveauTarif refuses it.
  TTarifTaxeSejour* CreerTarifHebergement(int32_t IdHebergement, int32_t IdStatut, uint8_t Appliquee,
                                          int32_t IdCompteCollecte, int32_t IdCompteAReverser, int32_t Montant,
                                          TJour Debut);
};

class TTableTaxeSejourPourcentage : public TTableTaxeSejour {
public:
  using TTableTaxeSejour::TTableTaxeSejour;

  bool LireFlux(TFlux& Flux, int32_t& Nombre) override { return LireTaxes<TTaxeSejourPourcentage>(Flux, Nombre); }
  TTableSupplementTaxe* TableLignes() const override;
  void CreerLignesSejour(TSejour* Sejour, TTaxeSejour* Taxe) override;

  TTaxeSejourPourcentage* AjouterTaxe(int32_t IdHebergement, uint8_t Appliquee, int32_t IdCompteCollecte,
                                      int32_t IdCompteAReverser, int32_t Taux, int32_t Plafond, TJour Debut);
  // The unit's first percentage tax in Id order, nullptr when none.
  TTaxeSejourPourcentage* TaxeHebergement(int32_t IdHebergement) const;
  TTableTaxeSejour* AutreGenre() const override;
  // The rate or the ceiling of the setting valid on the day: False without
  // setting, for the value it has, or while the setting is used.
  bool SetTauxJour(TTaxeSejour* Taxe, TJour Jour, int32_t Taux);
  bool SetPlafondJour(TTaxeSejour* Taxe, TJour Jour, int32_t Plafond);
  // The same for the unit's percentage tax.
  TTarifTaxeSejour* CreerTarifHebergement(int32_t IdHebergement, uint8_t Appliquee, int32_t IdCompteCollecte,
                                          int32_t IdCompteAReverser, int32_t Taux, int32_t Plafond, TJour Debut);
};

// --- dated settings ------------------------------------------------------------------------------

class TTarifTaxeSejour : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr const char* ErreurLecture = "WinTarifTaxeSejour : erreur de lecture";
  static constexpr const char* ErreurEcriture = "WinTarifTaxeSejour : erreur d'écriture";

  // --- the priced fields (private: their writers move the base's pricing
  // stamp) ---
  uint8_t Appliquee() const { return FAppliquee; }  // 1: the tax is charged on the days of this setting
  int32_t IdTaxe() const { return FIdTaxe; }
  int32_t IdCompteCollecte() const { return FIdCompteCollecte; }    // the account of the collected tax
  int32_t IdCompteAReverser() const { return FIdCompteAReverser; }  // the account of the tax to pay back
  TJour Debut() const { return FDebut; }                            // first day of validity

  // The fields written as they are given, with none of the table's rules
  // (use test, locked nights, the unit's lines renewed: the table's Set...
  // operations); each moves the base's pricing stamp. The tax and the start
  // day are re-keyed on a setting its table holds: False (nothing changed)
  // when the tax has a setting starting that day.
  void SetAppliquee(uint8_t Valeur);
  bool SetIdTaxe(int32_t Id);
  void SetIdCompteCollecte(int32_t Id);
  void SetIdCompteAReverser(int32_t Id);
  bool SetDebut(TJour Jour);

  // The common part, 21 bytes.
  template <class V>
  void ChampsTarif(V& v) {
    PartieChamps(v, ErreurLecture, ErreurEcriture, [&] {
      v.Int32(Id);
      v.Octet(FAppliquee);
      v.Int32(FIdTaxe);
      v.Int32(FIdCompteCollecte);
      v.Int32(FIdCompteAReverser);
      v.Int32(FDebut);
    });
  }
  template <class V>
  void Champs(V& v) {
    ChampsTarif(v);
  }

  // The unit of the setting's tax, -1 when the tax is gone (always -1 here).
  virtual int32_t IdHebergement() const { return -1; }
  // The stored record: 21 bytes here, 25 flat-rate, 29 percentage.
  virtual int TailleEnregistrement() const;
  virtual bool LireFlux(TFlux& Flux);
  virtual bool EcrireFlux(TFlux& Flux);
  // Takes the kind's own values (amount, or rate and ceiling) of another
  // setting of the same kind.
  virtual void CopierValeurs(const TTarifTaxeSejour&) {}

  TTableTarifTaxeSejour* Table() const;
  TCompte* CompteCollecte() const;
  TCompte* CompteAReverser() const;

protected:
  uint8_t FAppliquee = 1;
  int32_t FIdTaxe = 0;
  int32_t FIdCompteCollecte = 0;
  int32_t FIdCompteAReverser = 0;
  TJour FDebut = 0;

private:
  // A deleted setting's start handed to the next one in place (its index
  // place does not change).
  friend class TTableTarifTaxeSejourPourcentage;
};

class TTarifTaxeSejourForfaitaire : public TTarifTaxeSejour {
public:
  using TTarifTaxeSejour::TTarifTaxeSejour;

  static constexpr const char* ErreurLectureForfait = "WinTarifTaxeSejourForfaitaire : erreur de lecture";
  static constexpr const char* ErreurEcritureForfait = "WinTarifTaxeSejourForfaitaire : erreur d'écriture";

  // Hundredths per person and night (priced: its writer moves the base's
  // pricing stamp).
  int32_t Montant() const { return FMontant; }
  void SetMontant(int32_t Valeur);

  // The common part, then the amount (25 bytes). Files older than 5.1.4.0:
  // Id, tax, the two accounts, amount, start day (24 bytes; applies stays 1).
  template <class V>
  void Champs(V& v) {
    if (v.EstVersionAnterieure(5, 1, 4, 0)) {
      PartieChamps(v, ErreurLectureForfait, ErreurEcritureForfait, [&] {
        v.Int32(Id);
        v.Int32(FIdTaxe);
        v.Int32(FIdCompteCollecte);
        v.Int32(FIdCompteAReverser);
        v.Int32(FMontant);
        v.Int32(FDebut);
      });
      return;
    }
    ChampsTarif(v);
    PartieChamps(v, ErreurLectureForfait, ErreurEcritureForfait, [&] { v.Int32(FMontant); });
  }
  int32_t IdHebergement() const override;
  int TailleEnregistrement() const override;
  bool LireFlux(TFlux& Flux) override;
  bool EcrireFlux(TFlux& Flux) override;
  void CopierValeurs(const TTarifTaxeSejour& Source) override;

private:
  int32_t FMontant = 0;
};

class TTarifTaxeSejourPourcentage : public TTarifTaxeSejour {
public:
  using TTarifTaxeSejour::TTarifTaxeSejour;

  static constexpr const char* ErreurLecturePourcentage = "WinTarifTaxeSejourPourcentage : erreur de lecture";
  static constexpr const char* ErreurEcriturePourcentage = "WinTarifTaxeSejourPourcentage : erreur d'écriture";

  // Priced: their writers move the base's pricing stamp.
  int32_t Taux() const { return FTaux; }        // hundredths of a percent
  int32_t Plafond() const { return FPlafond; }  // hundredths per night
  void SetTaux(int32_t Valeur);
  void SetPlafond(int32_t Valeur);

  // The common part, then rate and ceiling (29 bytes).
  template <class V>
  void Champs(V& v) {
    ChampsTarif(v);
    PartieChamps(v, ErreurLecturePourcentage, ErreurEcriturePourcentage, [&] {
      v.Int32(FTaux);
      v.Int32(FPlafond);
    });
  }
  int32_t IdHebergement() const override;
  int TailleEnregistrement() const override;
  bool LireFlux(TFlux& Flux) override;
  bool EcrireFlux(TFlux& Flux) override;
  void CopierValeurs(const TTarifTaxeSejour& Source) override;

private:
  int32_t FTaux = 0;
  int32_t FPlafond = 0;
};

// One index: tax, then start day, equal keys refused (one setting per tax
// and start day). The settings of a tax form its timeline.
class TTableTarifTaxeSejour : public TTableArticle {
public:
  explicit TTableTarifTaxeSejour(TComposant* AOwner, bool Possede = true);

  // The taxes of the same kind (linked by the base; not owned).
  TTableTaxeSejour* TableTaxe = nullptr;

  int64_t TailleFlux() override;
  bool EcrireFlux(TFlux& Flux) override;
  // Refused for a used setting. Flat-rate: allowed otherwise. Percentage:
  // see TTableTarifTaxeSejourPourcentage.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  // --- own operations ---
  // A new empty setting of the kind, owned by the table, not added
  // (nullptr here).
  virtual std::unique_ptr<TTarifTaxeSejour> NouveauTarif() { return nullptr; }
  // NouveauTarif with the setting's applies flag, tax, accounts, start day
  // and the kind's values.
  virtual std::unique_ptr<TTarifTaxeSejour> CopierTarif(const TTarifTaxeSejour& Tarif);
  // Adds it with a new Id; the setting kept, nullptr when refused (the tax
  // has a setting starting that day).
  virtual TTarifTaxeSejour* AjouterTarif(std::unique_ptr<TTarifTaxeSejour> Tarif);
  // Moves the start day: refused for nullptr, the same day, a day on or
  // before the tax's last locked night (DebutTaxe) or a day another setting
  // of the tax starts on; after the move the stays of the tax's unit from
  // that day on renew their tax lines.
  virtual bool SetDateDebut(TTarifTaxeSejour* Tarif, TJour Jour);
  // True when no setting has the Id, or when a line of the tax strictly
  // between the setting's start and the next setting's start (the base's
  // last day for the last setting) lies on a validated invoice.
  virtual bool TarifUtilise(int32_t IdTarif) const;

  // --- lookups ---
  TTarifTaxeSejour* TarifPosition(int I) const { return static_cast<TTarifTaxeSejour*>(ArticleParPosition(I)); }
  TTarifTaxeSejour* TarifParId(int32_t Id) const { return static_cast<TTarifTaxeSejour*>(ArticleParId(Id)); }
  TTarifTaxeSejour* TarifSelonIndex(int I) const { return static_cast<TTarifTaxeSejour*>(Article(I, 0, false)); }
  // The tax's last setting starting on or before the day, nullptr when none.
  TTarifTaxeSejour* TarifDuJour(int32_t IdTaxe, TJour Jour) const;
  // The setting that follows in the tax's timeline, nullptr for its last.
  TTarifTaxeSejour* TarifSuivant(const TTarifTaxeSejour* Tarif) const;
  // The tax's settings in start order until Fonction(Contexte, setting,
  // Param) answers True (the next one is taken before the call).
  bool PourChaqueTarifTaxe(int32_t IdTaxe, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;

  // --- changes ---
  // Deletes every setting of the tax (with its tax).
  void SupprimerTarifsTaxe(int32_t IdTaxe);
  // The setting exists and is not used.
  bool PeutModifier(const TTarifTaxeSejour* Tarif) const;
  // Each answers whether it changed something.
  // Refused for nullptr, a used setting or the flag it has.
  bool SetAppliquee(TTarifTaxeSejour* Tarif, uint8_t Appliquee);
  // Refused for nullptr or the account already set (no use test).
  bool SetCompteCollecte(TTarifTaxeSejour* Tarif, const TCompte* Compte);
  bool SetCompteAReverser(TTarifTaxeSejour* Tarif, const TCompte* Compte);
  // Flat-rate settings: refused for nullptr, another kind, a used setting or
  // the amount it has.
  bool SetMontantForfait(TTarifTaxeSejour* Tarif, int32_t Montant);
  // Percentage settings: refused for nullptr, another kind or a used
  // setting.
  bool SetTaux(TTarifTaxeSejour* Tarif, int32_t Taux);
  bool SetPlafond(TTarifTaxeSejour* Tarif, int32_t Plafond);
  // The setting's flag from the day on: in place when it starts that day,
  // else a copy starting that day with the flag (no use test). False when
  // no setting has the Id.
  bool FixerAppliqueeDepuis(int32_t IdTarif, TJour Jour, uint8_t Appliquee);

  // True when a setting of the tax may start on the day: after the tax's
  // last locked night (any day while it has none).
  bool DebutPermis(int32_t IdTaxe, TJour Jour) const;

protected:
  // Positions [Debut, Fin) of the tax's settings in the index.
  void BornesTaxe(int32_t IdTaxe, size_t& Debut, size_t& Fin) const;
};

class TTableTarifTaxeSejourForfaitaire : public TTableTarifTaxeSejour {
public:
  using TTableTarifTaxeSejour::TTableTarifTaxeSejour;

  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  std::unique_ptr<TTarifTaxeSejour> NouveauTarif() override;

  // A setting added with a new Id; nullptr when refused (the tax has a
  // setting starting that day, or the day is not after its last locked
  // night).
  TTarifTaxeSejourForfaitaire* AjouterTarifForfait(uint8_t Appliquee, int32_t IdTaxe, int32_t IdCompteCollecte,
                                                   int32_t IdCompteAReverser, int32_t Montant, TJour Debut);
  // For each setting of the first tax a setting of the second with the same
  // start day, accounts and amount, applying.
  void CopierTarifsTaxe(int32_t IdTaxeSource, int32_t IdTaxeCible);
};

class TTableTarifTaxeSejourPourcentage : public TTableTarifTaxeSejour {
public:
  using TTableTarifTaxeSejour::TTableTarifTaxeSejour;

  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  std::unique_ptr<TTarifTaxeSejour> NouveauTarif() override;
  // Refused for a used setting; allowed when the setting before it belongs
  // to the same tax; else when the one after it does, that one takes the
  // deleted setting's start day, provided that day is after the tax's last
  // locked night; the only setting of a tax stays.
  bool PeutSupprimer(TKOVAArticle* Article) override;

  TTarifTaxeSejourPourcentage* AjouterTarifPourcentage(uint8_t Appliquee, int32_t IdTaxe, int32_t IdCompteCollecte,
                                                       int32_t IdCompteAReverser, int32_t Taux, int32_t Plafond,
                                                       TJour Debut);
};

// True when a flat-rate tax is set for the status (what keeps a guest status
// from being deleted).
bool StatutDeTaxeForfaitaire(const TKOVABase& Base, int32_t IdStatut);
