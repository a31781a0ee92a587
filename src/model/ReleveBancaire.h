#pragma once
// Bank statements (unit WinReleveBancaire): periods of one bank account, by
// default calendar months, into which payments, expenses, gift-box vouchers,
// partner-sale relations and manual movements are booked, with the flag the
// user ticks once a statement agrees with the bank's. Statements are found
// for a day, and created only when something is booked into one or the
// user asks for one.

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/TexteSaisi.h"

class TCompte;
struct TPosteExercice;
class TCompteBancaire;
class TJournal;

class TReleveBancaire : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurLibelle = 50;

  TJour Debut = 0;
  int32_t IdCompteBancaire = 0;
  TJour Fin = 0;
  uint8_t Pointe = 0;  // 1 once ticked as agreeing with the bank
  std::string Libelle;

  // The stored record, 68 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(Debut);
    v.Int32(IdCompteBancaire);
    v.Int32(Fin);
    v.Octet(Pointe);
    v.Chaine(Libelle, LongueurLibelle);
  }

  // The label as typed, taken whole: one over 50 characters is refused in
  // the box (false), the old one kept.
  bool SetLibelle(const std::string& Texte);
  // Its bank account (nullptr when missing), that bank account's account of
  // the chart and journal.
  TCompteBancaire* CompteBancaire() const;
  TCompte* Compte() const;
  TJournal* Journal() const;
  // True when a payment, an expense, a gift-box voucher, a movement or a
  // partner-sale relation is booked in it.
  bool EstUtilise() const;
};

// One index: bank account, then first day, equal keys refused.
class TTableReleveBancaire : public TTableArticle {
public:
  explicit TTableReleveBancaire(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // --- found or created for a day ---
  // Among the bank account's statements that begin on or after 31 December
  // of the year before the day's year, the first that holds the day.
  TReleveBancaire* ChercherParDate(TJour Jour, const TCompteBancaire* CompteBancaire) const;
  // ChercherParDate, else a new statement of the day's month for the bank
  // account; nullptr without bank account.
  TReleveBancaire* ReleveDeLaDate(TJour Jour, const TCompteBancaire* CompteBancaire);
  // ReleveDeLaDate for the default bank account; nullptr without one.
  TReleveBancaire* ReleveParDefautDeLaDate(TJour Jour);
  // The first selected statement; when none is, today's statement of the
  // base's current bank account (found or created) selected alone.
  TReleveBancaire* ReleveCourant();
  // The first selected statement; when none is, today's statement of the
  // base's current bank account when it has one: what a look at the
  // statements answers, no statement made or selected.
  TReleveBancaire* ReleveCourantExistant() const;
  // Unless the first selected statement belongs to the base's current bank
  // account, that bank account's statement of today selected alone; found,
  // never made (none selected when it has none yet).
  void SelectionnerReleveDuJour();
  // For every month from January of the base's first year to December of
  // the current year, a monthly statement of the bank account; the one of
  // today added to the selection.
  void CreerRelevesMensuels(int32_t IdCompteBancaire);
  // The day after the last day of the bank account's last statement, or the
  // base's first day when it has none (0 outside a base).
  TJour DebutProchainReleve(int32_t IdCompteBancaire) const;
  // The bank account's last statement, or ReleveDeLaDate(the base's first
  // day) when it has none.
  TReleveBancaire* DernierReleve(const TCompteBancaire* CompteBancaire);

  // --- lookups ---
  // Rank among its bank account's statements (from 0); -1 when it has none.
  int RangDansCompte(const TReleveBancaire* Releve) const;
  TReleveBancaire* ReleveDuCompte(int N, const TCompteBancaire* CompteBancaire) const;
  int IndiceTrie(const TReleveBancaire* Releve) const { return Position(Releve, 0, false); }
  TReleveBancaire* ChercherParId(int32_t Id) const { return static_cast<TReleveBancaire*>(ArticleParId(Id)); }
  TReleveBancaire* ReleveSelectionneN(int N) const { return static_cast<TReleveBancaire*>(ArticleSelectionne(N)); }
  // The bank account's statements in first-day order until Fonction(Sender,
  // statement, Param) answers True; answers the last result.
  bool ParcourirCompte(int32_t IdCompteBancaire, void* Param, TFonctionParcours Fonction, void* Sender) const;
  // The labels of the bank account's statements; today's one selected when
  // the first selected statement is of another account (none when it has
  // none yet: nothing is made); its rank chosen.
  void RemplirCombo(TListeCombo& Combo, const TCompteBancaire* CompteBancaire);

  // --- balance and reconciliation ---
  // What the bank account's statements before this one bring: the
  // postings on its account of the chart of the pieces filed in them
  // (ParcourirPostesReleveBancaire). 0 outside a base or without bank
  // account. Chaque, when given, sees each posting counted.
  int64_t SoldeDebutReleve(const TReleveBancaire* Releve,
                           const std::function<void(const TPosteExercice&)>& Chaque = {}) const;
  // Flips the statement's reconciled flag and copies it to everything booked
  // in it; the books' stamp moves, not the postings' one.
  void BasculerPointage(TReleveBancaire* Releve);

  // --- deletion (refused, False, while in use) ---
  bool SupprimerReleve(TReleveBancaire*& Releve);
  bool SupprimerParId(int32_t Id);
  bool SupprimerNonUtilises();
  void SupprimerRelevesDuCompte(int32_t IdCompteBancaire);

private:
  // Positions in the index of the bank account's statements: [first, last).
  std::pair<int, int> BornesCompte(int32_t IdCompteBancaire) const;
  // Position in the index of the first statement of the bank account that
  // begins on or after the day.
  int PositionCompte(int32_t IdCompteBancaire, TJour Jour) const;
  // A new monthly statement of the bank account (nullptr when one starts
  // that day already).
  TReleveBancaire* AjouterReleveMensuel(int32_t IdCompteBancaire, int Annee, int Mois);
};

// "janvier 2024": the month's name, a space, the year (Windows-1252).
std::string LibelleMois(int Annee, int Mois);
// The day after (the last day of all for the last day of all: a damaged
// file may hold any day).
inline TJour JourSuivant(TJour Jour) { return Jour == INT32_MAX ? Jour : Jour + 1; }
