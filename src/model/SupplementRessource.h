#pragma once
// Day records of the invoice lines (RelationFacture.h). A line holds no
// quantity: a meal or supplement line has at most one record per day with
// the quantity billed that day (TSupplementRepas, TSupplementFacture); a
// service line has bookings (TSupplementPrestation), each booking the
// service once from a start slot for a number of 5-minute slots (slots:
// Prestation.h). A record knows its line by Id and reaches through it the
// invoice, the sale, the item and the item's tariff valid on the record's
// day, which prices it.
//
// HOW TO WALK THEM
//   - the records of a line: TTableSupplementRelation::PourChaqueDeLigne (Id
//     order), PourChaqueDeLigneEntre (day or start order);
//   - the records of a day or a range of days, whatever their line (the
//     planning screens): PourChaqueDuJour, PourChaqueEntre;
//   - the bookings of a range of slots: TTableSupplementPrestation::
//     PourChaqueDebutEntre.
// Each walk starts with a halving search in an index and visits only the
// records it answers.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "model/FluxTable.h"
#include "model/SuiteIndex.h"

class TKOVABase;
class TTarifCompose;
class TTableAffichageTVA;
class TRelationFactureRessource;
class TRelationFacturePrestation;
class TRepas;
class TSupplement;
class TPrestation;

// --- records ------------------------------------------------------------------------------------

class TSupplementRelation : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr int TailleEnregistrement = 8;

  // The priced field (private: every writer moves the invoice's stamp).
  int32_t IdLigne() const { return FIdLigne; }  // the invoice line
  // Written as it is given and re-keyed in the table's indexes; moves the
  // stamps of the invoices of both lines. False (the old line kept) when
  // the table refuses the new key.
  bool SetIdLigne(int32_t Id);

  // Id and line (8 bytes).
  template <class V>
  void Champs(V& v) {
    PartieChamps(v, "WinSupplementRessource.TSupplementRelation : Erreur de lecture",
                 "WinSupplementRessource.TSupplementRelation : Erreur d'écriture", [&] {
                   v.Int32(Id);
                   v.Int32(FIdLigne);
                 });
  }

  TKOVABase* Base() const;
  // The record's line in the base's line table of its kind; nullptr when
  // gone (or for this class).
  virtual TRelationFactureRessource* Ligne() const { return nullptr; }
  // The day that prices the record, and the quantity it bills (a booking's
  // is 1).
  virtual TJour JourTarif() const { return 0; }
  virtual int32_t QuantiteTarif() const { return 0; }

  // Answered through the line; 0, False or nullptr without it.
  virtual int32_t IdVente() const;
  // The line item's tariff valid on the record's day.
  virtual TTarifCompose* Tarif() const;
  virtual bool SurFactureCourante() const;
  virtual bool FactureValidee() const;
  // The item's price (VAT included) on the day times the quantity; the VAT
  // that holds.
  virtual int32_t Montant() const;
  virtual int32_t MontantTVA() const;
  // The line's item Id; 0 without line.
  int32_t IdArticle() const;
  // The tariff's components times the quantity added to the rows.
  void AjouterAffichageTVA(TTableAffichageTVA& Table) const;

private:
  friend class TTableSupplementRelation;
  friend class TTableSupplementRessource;
  friend class TTableSupplementPrestation;
  int32_t FIdLigne = 0;
};

class TSupplementRessource : public TSupplementRelation {
public:
  using TSupplementRelation::TSupplementRelation;

  static constexpr int TailleEnregistrement = 16;

  // --- the priced fields (private: every writer moves the invoice's stamp) ---
  TJour Jour() const { return FJour; }
  int32_t Quantite() const { return FQuantite; }
  // Written as they are given; each moves the stamp of the line's invoice.
  // The day is re-keyed in the table's indexes (False, the old day kept,
  // when refused). The table's AjouterQuantite, FixerQuantite and
  // RetirerQuantite are the edits of a line's days.
  bool SetJour(TJour Jour);
  void SetQuantite(int32_t Quantite);

  // Id, line, day, quantity (16 bytes).
  template <class V>
  void Champs(V& v) {
    TSupplementRelation::Champs(v);
    PartieChamps(v, "WinSupplementRessource: Erreur de lecture", "WinSupplementRessource: Erreur d'écriture", [&] {
      v.Int32(FJour);
      v.Int32(FQuantite);
    });
  }

  TJour JourTarif() const override { return FJour; }
  int32_t QuantiteTarif() const override { return FQuantite; }
  // Lowers the quantity by N when it holds at least N, else leaves it.
  void Diminuer(int32_t N);

private:
  friend class TTableSupplementRessource;
  TJour FJour = 0;
  int32_t FQuantite = 0;
};

// A day of a meal line.
class TSupplementRepas : public TSupplementRessource {
public:
  using TSupplementRessource::TSupplementRessource;
  TRelationFactureRessource* Ligne() const override;
  TRepas* Repas() const;
};

// A day of a supplement line.
class TSupplementFacture : public TSupplementRessource {
public:
  using TSupplementRessource::TSupplementRessource;
  TRelationFactureRessource* Ligne() const override;
  TSupplement* Supplement() const;
};

// A booking of a service line.
class TSupplementPrestation : public TSupplementRelation {
public:
  using TSupplementRelation::TSupplementRelation;

  static constexpr int TailleEnregistrement = 21;

  // Not priced (a booking bills its service once, whatever its length):
  // written as they stand.
  int32_t Duree = 0;     // number of slots
  TJour JourSaisie = 0;  // the day the booking was entered
  uint8_t Coche = 0;     // the user's mark in the sale's list of bookings

  // The priced field (private: every writer moves the invoice's stamp): the
  // first slot, whose day prices the booking.
  int32_t Debut() const { return FDebut; }
  // Written as it is given and re-keyed in the table's indexes; moves the
  // stamp of the line's invoice. False (the old start kept) when the line
  // has a booking at that start already.
  bool SetDebut(int32_t Creneau);

  // Id, line, start, duration, entry day, mark (21 bytes).
  template <class V>
  void Champs(V& v) {
    TSupplementRelation::Champs(v);
    PartieChamps(v, "TSupplementPrestation : Erreur de lecture", "TSupplementPrestation : Erreur d'écriture", [&] {
      v.Int32(FDebut);
      v.Int32(Duree);
      v.Int32(JourSaisie);
      v.Octet(Coche);
    });
  }

  TRelationFactureRessource* Ligne() const override;
  TRelationFacturePrestation* LignePrestation() const;
  TJour JourTarif() const override { return Jour(); }
  int32_t QuantiteTarif() const override { return 1; }
  TPrestation* Prestation() const;

  // The day of the start slot; the start and end hours ("09h05").
  TJour Jour() const;
  std::string HeureDebutTexte() const;
  std::string HeureFinTexte() const;
  // True when start <= slot <= start + duration - 1.
  bool ContientCreneau(int32_t Creneau) const;
  // The last slot it covers.
  int64_t FinCreneau() const { return int64_t(FDebut) + Duree - 1; }
  // True when its line is sold through a service package.
  bool AvecForfait() const;
  // The position of its service in the services' name order (-1 without).
  int PositionPrestation() const;

private:
  friend class TTableSupplementPrestation;
  int32_t FDebut = 0;
};

// The display name of the guest of the record's sale (255 characters at
// most); empty without sale.
std::string NomHoteSupplement(const TSupplementRelation* Enregistrement);

// --- tables -------------------------------------------------------------------------------------

// Index 0: line, then Id.
class TTableSupplementRelation : public TTableArticle {
public:
  explicit TTableSupplementRelation(TComposant* AOwner, bool Possede = true);

  static constexpr int IndexLigne = 0;

  // Deletes every record of the line (nothing in this class).
  virtual void SupprimerDeLigne(int32_t IdLigne);
  // The line's records in Id order until the callback answers True.
  bool PourChaqueDeLigne(int32_t IdLigne, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  // True when the line has a record.
  bool LigneAvecEnregistrement(int32_t IdLigne) const;
};

// Meal and supplement day records. Indexes: 0 line, Id; 1 day, line, Id;
// 2 line, day, Id.
class TTableSupplementRessource : public TTableSupplementRelation {
public:
  explicit TTableSupplementRessource(TComposant* AOwner, bool Possede = true);

  static constexpr int IndexJour = 1;
  static constexpr int IndexLigneJour = 2;

  // The record of the line and day; when there is none, a new one with that
  // quantity (nullptr in this class, or when refused). An existing record
  // grows by the quantity.
  virtual TSupplementRessource* AjouterQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite);
  void SupprimerDeLigne(int32_t IdLigne) override;

  TSupplementRessource* EnregistrementPosition(int I) const {
    return static_cast<TSupplementRessource*>(ArticleParPosition(I));
  }
  TSupplementRessource* ChercherJour(int32_t IdLigne, TJour Jour) const;
  // The record's quantity := Quantite (also 0 or less), or a new record.
  TSupplementRessource* FixerQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite);
  // Lowers the record, or deletes it when Quantite is not below its
  // quantity; True when the record existed.
  bool RetirerQuantite(int32_t IdLigne, TJour Jour, int32_t Quantite);
  // Deletes the record of that day; True when there was one.
  bool SupprimerJour(int32_t IdLigne, TJour Jour);
  // Takes the record out and frees it (no PeutSupprimer asked).
  void SupprimerEnregistrement(TSupplementRessource*& Enregistrement);
  TSupplementRessource* AjouterCopie(int32_t IdLigne, const TSupplementRessource& Enregistrement);

  // The line's records with De <= day <= A, in day order.
  bool PourChaqueDeLigneEntre(int32_t IdLigne, TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                              void* Contexte = nullptr) const;
  // All records with De <= day <= A (or of one day), in day, line, Id order.
  bool PourChaqueEntre(TJour De, TJour A, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  bool PourChaqueDuJour(TJour Jour, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const {
    return PourChaqueEntre(Jour, Jour, Param, Fonction, Contexte);
  }
  // The number of records whose day d satisfies Premier <= d < Fin.
  int NombreEntre(TJour Premier, TJour Fin) const;

protected:
  // A new record of the table's kind (nullptr in this class).
  virtual std::unique_ptr<TSupplementRessource> NouvelEnregistrement() { return nullptr; }

private:
  int PositionJour(TJour Jour) const;
};

// One meal day record as the planning reads it.
struct TRepasJour {
  TJour Jour = 0;
  int32_t Quantite = 0;
  // The item of its meal line: a meal of the base (adult or child by the
  // meal's kind), else (0 or an Id that names no meal) an offered meal.
  int32_t IdRepas = 0;
  int32_t IdVente = 0;    // the sale of its meal line
  int32_t IdFacture = 0;  // the invoice of its meal line
  // Its meal line belongs to its sale's current invoice.
  bool DansFactureCourante = true;
};

class TTableSupplementRepas : public TTableSupplementRessource {
public:
  using TTableSupplementRessource::TTableSupplementRessource;
  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // The records whose day lies in [De, A], in day order, with what their
  // line says of them, until Fonction answers True; answers the last result.
  bool PourChaqueRepasJour(TJour De, TJour A, const std::function<bool(const TRepasJour&)>& Fonction) const;
  // Their number.
  int NombreRepasJour(TJour De, TJour A) const;

protected:
  std::unique_ptr<TSupplementRessource> NouvelEnregistrement() override;
};

class TTableSupplementFacture : public TTableSupplementRessource {
public:
  using TTableSupplementRessource::TTableSupplementRessource;
  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

protected:
  std::unique_ptr<TSupplementRessource> NouvelEnregistrement() override;
};

// Service bookings. Indexes: 0 line, Id; 1 start, line, Id; 2 line, start
// (equal keys refused: one booking per line and start slot).
class TTableSupplementPrestation : public TTableSupplementRelation {
public:
  explicit TTableSupplementPrestation(TComposant* AOwner, bool Possede = true);

  static constexpr int IndexDebut = 1;
  static constexpr int IndexLigneDebut = 2;

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;
  void SupprimerDeLigne(int32_t IdLigne) override;

  // A booking of the line (entry day 0, unmarked); nullptr when the line
  // has a booking at that start already.
  TSupplementPrestation* AjouterReservation(int32_t IdLigne, int32_t Debut, int32_t Duree);
  // The same with the booking's start and duration, its entry day and mark.
  TSupplementPrestation* CopierReservation(int32_t IdLigne, const TSupplementPrestation& Reservation);
  TSupplementPrestation* ReservationDeLigne(int32_t IdLigne, int32_t Debut) const;

  TSupplementPrestation* ReservationPosition(int I) const {
    return static_cast<TSupplementPrestation*>(ArticleParPosition(I));
  }
  TSupplementPrestation* ReservationParDebut(int I) const {
    return static_cast<TSupplementPrestation*>(Article(I, IndexDebut, false));
  }
  TSupplementPrestation* ReservationSelectionnee(int I) const;
  TSupplementPrestation* ReservationParId(int32_t Id) const {
    return static_cast<TSupplementPrestation*>(ArticleParId(Id));
  }

  // The first slot of a day (0 for the base's first day and earlier days).
  int32_t CreneauDuJour(TJour Jour) const;
  // (day, slot in that day) of a slot.
  std::pair<TJour, int32_t> JourEtCreneau(int32_t Creneau) const;
  // JourEtCreneau of the first (or last) booking in start order that lies
  // on its sale's current invoice; (the base's first day, 0) when none.
  std::pair<TJour, int32_t> PremiereReservationCourante() const;
  std::pair<TJour, int32_t> DerniereReservationCourante() const;
  // The day of the nearest booking on its sale's current invoice that
  // starts before the day (the base's last day when none), or on the day
  // after it or later (the base's first day when none).
  TJour JourPrecedentReserve(TJour Jour) const;
  TJour JourSuivantReserve(TJour Jour) const;

  // --- walks, in start order ---
  // The bookings whose start slot lies in [De, A].
  bool PourChaqueDebutEntre(int64_t De, int64_t A, void* Param, TFonctionParcours Fonction,
                            void* Contexte = nullptr) const;
  // The bookings that start on the day.
  bool PourChaqueDuJour(TJour Jour, void* Param, TFonctionParcours Fonction, void* Contexte = nullptr) const;
  // The line's bookings that start on a day of [De, A].
  bool PourChaqueDeLigneEntre(int32_t IdLigne, TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                              void* Contexte = nullptr) const;
  // The bookings that start on a day of [PremierJour, DernierJour].
  bool PourChaqueEntre(TJour PremierJour, TJour DernierJour, void* Param, TFonctionParcours Fonction,
                       void* Contexte = nullptr) const;

private:
  TJour PremierJourBase() const;
};
