/*
 * Works out the days on which an event falls, and keeps the events ordered by date and then
 * recurrence. No occurrence is stored: each is computed on demand from the first date and the
 * recurrence kind. Weekly events use plain day arithmetic, while the monthly kinds turn a day into
 * a month rank, add to it or compare it, and turn it back into a day. The last day of the owning
 * base bounds the recurring days, and the check of today's agenda builds on the same test.
 */
#include "model/Evenement.h"

#include <algorithm>
#include <limits>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"

namespace {
const char* const ErreurLectureEvenement = "WinEvenement : Erreur de lecture";
const char* const ErreurEcritureEvenement = "WinEvenement : Erreur d'écriture";

const TEvenement& E(const TKOVAArticle* A) { return *static_cast<const TEvenement*>(A); }

// Months counted from year 0 (January of year 0 is 0), in 64 bits.
int64_t RangMois(TJour Jour) {
  // 31 January 2024 gives 2024 * 12 + 0 = 24288, so adding months is plain addition that crosses
  // year ends by itself.
  int a, m, j;
  DecoderDate(Jour, a, m, j);
  return int64_t(a) * 12 + (m - 1);
}

// The day of month Jour (lowered to the month's last day) in the month of
// that rank; 0 when the month lies outside the years 1 to 9999.
TJour JourDuMois(int64_t Rang, int Jour) {
  // Rank 24289 gives year 2024 and month 2, so a wanted day 31 is lowered to 29. The year is
  // checked before it is narrowed to int and encoded.
  const int64_t a = Rang / 12;
  if (a < 1 || a > 9999) return 0;
  const int m = static_cast<int>(Rang % 12) + 1;
  return EncoderDate(static_cast<int>(a), m, std::min(Jour, JoursDansMois(static_cast<int>(a), m)));
}
}  // namespace

// --- TEvenement ----------------------------------------------------------------------------------

int TEvenement::PasMois() const {
  switch (Recurrence) {
    case Mensuelle: return 1;
    case Trimestriel: return 3;
    case Semestriel: return 6;
    case Annuel: return 12;
    default: return 0;
  }
}

TJour TEvenement::DernierJourPossible() const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->DernierJour() : std::numeric_limits<TJour>::max();
}

TJour TEvenement::ProchaineOccurrence(TJour Jour) const {
  // Held in 64 bits so that a day near the type's maximum can be moved on without overflow; it is
  // narrowed only after the bound check below.
  int64_t suivante = 0;
  if (Recurrence == Hebdomadaire)
    suivante = int64_t(Jour) + 7;
  else if (const int pas = PasMois(); pas > 0)
    suivante = JourDuMois(RangMois(Jour) + pas, JourDe(Date));
  // Catches three cases at once: no recurrence, a month outside the calendar, and a day past the
  // base's end.
  if (suivante <= 0 || suivante > DernierJourPossible()) return 0;
  return static_cast<TJour>(suivante);
}

bool TEvenement::TombeLe(TJour Jour) const {
  // Tested before the bounds, so the first occurrence counts even when it lies past the base's
  // last day.
  if (Jour == Date) return true;
  // The occurrences come one after the other from the date, each later than
  // the one before: the day is one of them when it is reached exactly, and
  // every occurrence before it then lies before the base's last day too.
  if (Jour < Date || Jour > DernierJourPossible()) return false;
  if (Recurrence == Hebdomadaire) return (int64_t(Jour) - Date) % 7 == 0;
  const int pas = PasMois();
  if (pas == 0) return false;
  // Quarterly from 31 January, asked for 30 April: the gap is 3 months, and day 31 lowered to
  // April's length is 30, so the day matches.
  const int64_t ecart = RangMois(Jour) - RangMois(Date);
  return ecart % pas == 0 && JourDuMois(RangMois(Jour), JourDe(Date)) == Jour;
}

bool TEvenement::SetTexte(const std::string& Valeur) {
  if (!TexteAccepte(LongueurTexte, Valeur)) return false;
  Texte = Valeur;
  return true;
}

// --- TTableEvenement -----------------------------------------------------------------------------

TTableEvenement::TTableEvenement(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // Equal keys are accepted here, so two events may share both date and recurrence.
  AjouterIndex(
      true, {[](const TKOVAArticle* A, const TKOVAArticle* B) { return flux_table::Comparer3(E(A).Date, E(B).Date); },
             [](const TKOVAArticle* A, const TKOVAArticle* B) {
               return flux_table::Comparer3(E(A).Recurrence, E(B).Recurrence);
             }});
}

int64_t TTableEvenement::TailleFlux() { return flux_table::TailleTable<TEvenement>(*this); }

bool TTableEvenement::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TEvenement>(*this, Flux, Nombre, {ErreurLectureEvenement});
}

bool TTableEvenement::EcrireFlux(TFlux& Flux) {
  return flux_table::EcrireTable<TEvenement>(*this, Flux, ErreurEcritureEvenement);
}

TEvenement* TTableEvenement::AjouterEvenement(TJour Date, uint8_t Recurrence, const std::string& Texte,
                                              uint8_t Suspendu) {
  auto e = std::make_unique<TEvenement>(this);
  // A refused text ends here: the new event is freed with its pointer and the table is untouched.
  if (!e->SetTexte(Texte)) return nullptr;
  e->Date = Date;
  e->Recurrence = Recurrence;
  e->Suspendu = Suspendu;
  return Ajouter(true, std::move(e));
}

void TTableEvenement::SupprimerEvenement(TEvenement*& Evenement) {
  // The event is deleted only if this table holds that very object under its Id. The Id is read
  // through the pointer, so a non-null pointer must still refer to a live event.
  if (Evenement && ArticleParId(Evenement->Id) == Evenement) Supprimer(Evenement);
  Evenement = nullptr;
}

bool TTableEvenement::AgendaDuJourNonVide() const {
  const TJour aujourdhui = Aujourdhui();
  for (const TKOVAArticle* a : Articles)
    if (!E(a).Suspendu && E(a).TombeLe(aujourdhui)) return true;
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return false;
  return b->TableSejour->PourChaqueArrivee(aujourdhui, nullptr, ArreterAuPremier) ||
         b->TableSejour->PourChaqueDepart(aujourdhui, nullptr, ArreterAuPremier);
}
