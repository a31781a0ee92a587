#pragma once
#include <cstdint>
#include <string>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/TableInt.h"

// A fiscal year: by default a calendar year labelled "exercice " and the
// year.
class TExercice : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;

  static constexpr size_t LongueurLibelle = 50;

  std::string Libelle;
  TJour Debut = 0;
  TJour Fin = 0;
  uint8_t Drapeau = 0;  // kept as read

  // The stored record, 64 bytes.
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Libelle, LongueurLibelle);
    v.Int32(Debut);
    v.Int32(Fin);
    v.Octet(Drapeau);
  }

  // Store a new first day or label and re-place the fiscal year in its
  // table. A first day on which another fiscal year of the table starts is
  // refused (the first day is kept). A label is taken whole: over 50
  // characters it is refused in one box (false), the old one kept.
  void SetDebut(TJour Jour);
  bool SetLibelle(const std::string& Texte);
  // True when a sale, an expense or a movement refers to it.
  bool EstUtilise() const;
};

// The fiscal years. Index 0: first day; index 1: label without regard to
// case, then first day. Both refuse equal keys.
class TTableExercice : public TTableArticle {
public:
  explicit TTableExercice(TComposant* AOwner, bool Possede = true);

  int64_t TailleFlux() override;
  bool LireFlux(TFlux& Flux, int32_t& Nombre) override;
  bool EcrireFlux(TFlux& Flux) override;

  // nullptr when refused: a fiscal year starts that day already, or the
  // label is over 50 characters (refused in one box; TropLong, when given,
  // is then set).
  TExercice* AjouterExercice(const std::string& Libelle, TJour Debut, TJour Fin, bool* TropLong = nullptr);
  TExercice* AjouterAnneeCivile(int Annee);
  // The calendar years from the base's first year to the current one; the
  // fiscal year of today selected.
  void CreerExercicesParDefaut();
  // Makes the fiscal years up to the day; answers the one of the day's
  // year that it made (nullptr when none).
  TExercice* CreerJusquA(TJour Jour);
  // The first selected fiscal year, else the one of today, found or made.
  TExercice* ExerciceCourant();
  // The first fiscal year in first-day order whose last day is on or after
  // the day.
  TExercice* ChercherParDate(TJour Jour) const;
  bool EstUtilise(const TExercice* Exercice) const;
  void ListerNonUtilises(TTableInt& Liste) const;
  bool SupprimerExercice(TExercice*& Exercice) { return Supprimer(Exercice); }
  using TTableArticle::Selectionner;
  void Selectionner(TExercice* Exercice);
  TExercice* ChercherParId(int32_t Id) const { return static_cast<TExercice*>(ArticleParId(Id)); }
  TExercice* ExerciceTrie(int Position) const { return static_cast<TExercice*>(Article(Position, 0, false)); }
  TExercice* ExerciceSelectionneN(int N) const { return static_cast<TExercice*>(ArticleSelectionne(N)); }
  // The labels in first-day order; the selected fiscal year chosen.
  void RemplirCombo(TListeCombo& Combo) const;

private:
  // The first day of a new table: the base's first day, or 1 January of
  // today's year outside a base.
  TJour PremierJourBase() const;
};
