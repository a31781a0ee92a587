#include "planning/BandeSaisons.h"

#include <algorithm>

#include "model/KOVABase.h"
#include "model/Periode.h"
#include "model/Saison.h"

TJour LundiBande(int Annee) {
  const TJour p = PremierJourAnnee(Annee);
  return p - (JourDeLaSemaine(p) - 1);
}

TJour DebutSemaineBande(int Annee, int Colonne) { return LundiBande(Annee) + 7 * Colonne; }

int MoisColonneBande(int Annee, int Colonne) { return MoisDe(PremierJourAnnee(Annee) + 7 * Colonne); }

void ColonnesMoisBande(int Annee, int Colonne, int& Premiere, int& Derniere) {
  const int m = MoisColonneBande(Annee, Colonne), n = SemainesDansAnnee(Annee);
  Premiere = Derniere = Colonne;
  while (Premiere > 0 && MoisColonneBande(Annee, Premiere - 1) == m) --Premiere;
  while (Derniere + 1 < n && MoisColonneBande(Annee, Derniere + 1) == m) ++Derniere;
}

// The hint names the week whose days the cell is painted from, whatever
// the weekday of 1 January.
std::string ConseilSemaineBande(int Annee, int Colonne) {
  const TJour d = DebutSemaineBande(Annee, Colonne);
  return "Semaine du " + DateCourte(d) + " au " + DateCourte(d + 6);
}

// A change made in a new base must reach its last year as in a base read
// from its file: the span's last day decides, not the year lists' bound.
int DerniereAnneeReport(const TKOVABase& Base) { return AnneeDe(Base.DernierJour()); }

TJour MemeDateAnnee(TJour Jour, int Annee) {
  int a, m, j;
  DecoderDate(Jour, a, m, j);
  return EncoderDate(Annee, m, std::min(j, JoursDansMois(Annee, m)));
}

TJour DebutDansAnnee(const TPeriode& Periode, int Annee) { return std::max(Periode.Debut(), PremierJourAnnee(Annee)); }
TJour FinDansAnnee(const TPeriode& Periode, int Annee) { return std::min(Periode.Fin(), DernierJourAnnee(Annee)); }

TPeriode* TReportPeriodes::PeriodeSaison(TJour Jour) const {
  TPeriode* p = FPeriodes.PeriodeDuJour(Jour);
  return p && p->IdSaison() == FSaison.Id ? p : nullptr;
}

void TReportPeriodes::Deplacer(TPeriode* Periode, TJour Du, TJour Au) {
  if (!Periode || Du > Au) return;
  // The end that keeps the period non-empty moves first.
  if (Du > Periode->Fin()) {
    if (Au != Periode->Fin()) FPeriodes.SetDernierJour(Periode, Au);
    if (Du != Periode->Debut()) FPeriodes.SetPremierJour(Periode, Du);
  } else {
    if (Du != Periode->Debut()) FPeriodes.SetPremierJour(Periode, Du);
    if (Au != Periode->Fin()) FPeriodes.SetDernierJour(Periode, Au);
  }
}

void TReportPeriodes::Ajouter(TJour Du, TJour Au) {
  for (int a = FAnnee; a <= FDerniere; ++a) FPeriodes.InsererPeriode(Vers(Du, a), Vers(Au, a), &FSaison);
}

void TReportPeriodes::Modifier(TJour AncienDu, TJour AncienAu, TJour Du, TJour Au) {
  const TJour milieu = Du + (Au - Du) / 2, ancienMilieu = AncienDu + (AncienAu - AncienDu) / 2;
  for (int a = FAnnee; a <= FDerniere; ++a) {
    // The new dates may lie away from the old ones (another season's days
    // in between): the period that had the old dates then moves.
    TPeriode* p = PeriodeSaison(Vers(milieu, a));
    if (!p) p = PeriodeSaison(Vers(ancienMilieu, a));
    Deplacer(p, Vers(Du, a), Vers(Au, a));
  }
}

void TReportPeriodes::ModifierDebut(TJour AncienDebut, TJour Debut) {
  for (int a = FAnnee; a <= FDerniere; ++a)
    if (TPeriode* p = PeriodeSaison(Vers(AncienDebut, a))) FPeriodes.SetPremierJour(p, Vers(Debut, a));
}

void TReportPeriodes::ModifierFin(TJour AncienneFin, TJour Fin) {
  for (int a = FAnnee; a <= FDerniere; ++a)
    if (TPeriode* p = PeriodeSaison(Vers(AncienneFin, a))) FPeriodes.SetDernierJour(p, Vers(Fin, a));
}

bool TReportPeriodes::Supprimer(TPeriode*& Periode, TJour Du, TJour Au) {
  if (!FPeriodes.RetirerPeriode(Periode)) return false;
  const TJour milieu = Du + (Au - Du) / 2;
  for (int a = FAnnee + 1; a <= FDerniere; ++a)
    if (TPeriode* p = PeriodeSaison(Vers(milieu, a))) FPeriodes.RetirerPeriode(p);
  return true;
}
