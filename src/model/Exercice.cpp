/*
 * Keeps the fiscal years sorted by first day and by label, and sees to it that there is one for
 * today. Reading the table and asking for the current year both look for a year that ends today or
 * later and, when there is none, fill the time up to today with calendar years. The chosen year is
 * held as the table's selection, which reading sets and the combo box shows. New years made here
 * go through one adding method, which checks the label before the indexes refuse a first day
 * already taken.
 */
#include "model/Exercice.h"

#include <algorithm>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Utilisation.h"

namespace {
const char* const ErreurLectureExercice = "WinExercice : Erreur de lecture";
const char* const ErreurEcritureExercice = "WinExercice : Erreur d'écriture";

int ComparerDebut(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TExercice*>(A)->Debut, static_cast<const TExercice*>(B)->Debut);
}
int ComparerLibelle(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TExercice*>(A)->Libelle, static_cast<const TExercice*>(B)->Libelle);
}
}  // namespace

// --- TExercice -----------------------------------------------------------------------------

void TExercice::SetDebut(TJour Jour) {
  if (Jour == Debut) return;
  // No two fiscal years start on one day: stored twice, the reader would
  // drop one of them, and with it what refers to it. Such a day leaves the
  // first day as it was.
  ChangerCle(&TExercice::Debut, Jour);
}

bool TExercice::SetLibelle(const std::string& Texte) {
  if (!TexteAccepte(LongueurLibelle, Texte)) return false;
  // An unchanged label skips the re-placing in the indexes but still counts as accepted.
  if (Texte != Libelle) ChangerCle(&TExercice::Libelle, Texte);
  return true;
}

bool TExercice::EstUtilise() const {
  // The cast gives nullptr for a missing owner or one of another kind, so a fiscal year outside
  // such a table counts as unused.
  auto* t = dynamic_cast<TTableExercice*>(Owner);
  return t && t->EstUtilise(this);
}

// --- TTableExercice -----------------------------------------------------------------------

TTableExercice::TTableExercice(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerDebut});
  // The first day as second key lets two fiscal years carry the same label, since index 0 already
  // keeps their first days apart.
  AjouterIndex(false, {ComparerLibelle, ComparerDebut});
}

int64_t TTableExercice::TailleFlux() { return flux_table::TailleTable<TExercice>(*this); }

bool TTableExercice::LireFlux(TFlux& F, int32_t& Nombre) {
  if (!flux_table::LireTable<TExercice>(*this, F, Nombre, {ErreurLectureExercice, true, flux_table::TRefus::Ignorer}))
    return false;
  // If the last year read ends on 31 December 2023 and today is in March 2025, the search finds
  // nothing, 2024 and 2025 are made, and 2025 is selected.
  TExercice* e = ChercherParDate(Aujourdhui());
  if (!e) e = CreerJusquA(Aujourdhui());
  if (e) Selectionner(e->Id);
  return true;
}

bool TTableExercice::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TExercice>(*this, F, ErreurEcritureExercice); }

TExercice* TTableExercice::AjouterExercice(const std::string& Libelle, TJour Debut, TJour Fin, bool* TropLong) {
  // Both refusals answer nullptr; this flag is what tells a label that is too long from a first
  // day already taken. It is cleared first, so the caller need not initialise it.
  if (TropLong) *TropLong = false;
  if (!TexteAccepte(TExercice::LongueurLibelle, Libelle)) {
    if (TropLong) *TropLong = true;
    return nullptr;
  }
  auto e = std::make_unique<TExercice>(this);
  // The key fields are filled before the year is added, because the indexes place it by them.
  e->Libelle = Libelle;
  e->Debut = Debut;
  e->Fin = Fin;
  return Ajouter(true, std::move(e));
}

TExercice* TTableExercice::AjouterAnneeCivile(int Annee) {
  if (Annee < 1 || Annee > 9999) return nullptr;
  return AjouterExercice("exercice " + std::to_string(Annee), PremierJourAnnee(Annee), DernierJourAnnee(Annee));
}

TJour TTableExercice::PremierJourBase() const {
  if (TKOVABase* b = KOVABaseProprietaire(this)) return b->PremierJour();
  return PremierJourAnnee(AnneeDe(Aujourdhui()));
}

void TTableExercice::CreerExercicesParDefaut() {
  if (!KOVABaseProprietaire(this)) return;
  // The answer of each addition is ignored: a calendar year whose first day is already taken is
  // simply not added.
  for (int a = AnneeDe(PremierJourBase()); a <= AnneeDe(Aujourdhui()); ++a) AjouterAnneeCivile(a);
  if (TExercice* e = ChercherParDate(Aujourdhui())) Selectionner(e->Id);
}

TExercice* TTableExercice::CreerJusquA(TJour Jour) {
  TExercice* resultat = nullptr;
  const int annee = AnneeDe(Jour);
  int premiere;
  if (auto* dernier = static_cast<TExercice*>(Dernier())) {
    // Complete the last fiscal year's calendar year, then whole years after
    // it. (A calendar year of the last fiscal year's own year would overlap
    // it.)
    // (A damaged file may hold any day: only years 1 to 9999 are made.)
    const TJour fin = std::clamp(dernier->Fin, PremierJourAnnee(1), DernierJourAnnee(9999) - 1);
    // As fin is at most 30 December 9999, the day after it, used below, is still a day of a valid
    // year.
    const int y = AnneeDe(fin);
    // A last fiscal year ending on 30 December leaves 31 December to a
    // fiscal year of one day, not to the next year.
    if (fin < DernierJourAnnee(y)) {
      // After a year ending on 30 June 2023, this makes 1 July to 31 December 2023. If the wanted
      // day lies in 2023, this is the answer and the loop below makes nothing.
      TExercice* e = AjouterExercice("exercice " + std::to_string(y), fin + 1, DernierJourAnnee(y));
      if (annee == y) resultat = e;
    }
    premiere = y + 1;
  } else {
    premiere = AnneeDe(PremierJourBase());
  }
  // Nothing is made when the last fiscal year already runs to the end of the wanted day's year;
  // the answer is then nullptr.
  for (int a = std::max(premiere, 1); a <= annee; ++a) {
    TExercice* e = AjouterAnneeCivile(a);
    if (a == annee) resultat = e;
  }
  return resultat;
}

TExercice* TTableExercice::ExerciceCourant() {
  // The selection wins even when it is not today's year. A year found or made below is returned
  // without being selected.
  if (TExercice* e = ExerciceSelectionneN(0)) return e;
  if (TExercice* e = ChercherParDate(Aujourdhui())) return e;
  return CreerJusquA(Aujourdhui());
}

TExercice* TTableExercice::ChercherParDate(TJour Jour) const {
  // The first day is not tested, so a day in a gap gets the year after it: between years ending 31
  // March and starting 1 May, 15 April gives the second.
  for (TKOVAArticle* a : Tri(0)->Articles)
    if (static_cast<TExercice*>(a)->Fin >= Jour) return static_cast<TExercice*>(a);
  return nullptr;
}

bool TTableExercice::EstUtilise(const TExercice* Exercice) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  // The leading :: is needed, as the member of the same name hides the free function.
  return b && Exercice && ::EstUtilise(*b, TReference::Exercice, *Exercice);
}

void TTableExercice::ListerNonUtilises(TTableInt& Liste) const {
  for (TKOVAArticle* a : Tri(0)->Articles)
    if (!EstUtilise(static_cast<TExercice*>(a))) Liste.Ajouter(a->Id);
}

void TTableExercice::Selectionner(TExercice* Exercice) {
  // A null pointer leaves the selection as it is.
  if (Exercice) SelectionnerSeul(Exercice->Id);
}

void TTableExercice::RemplirCombo(TListeCombo& Combo) const {
  Combo.Vider();
  // The labels are added in the order of index 0, and the position below is taken in that same
  // index, so the two agree.
  for (TKOVAArticle* a : Tri(0)->Articles) Combo.Ajouter(static_cast<TExercice*>(a)->Libelle);
  if (const TExercice* e = ExerciceSelectionneN(0)) Combo.IndexElement = Position(e, 0, false);
}
