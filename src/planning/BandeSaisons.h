#pragma once
// The seasons of a year as the seasons screen draws and changes them, as
// plain data: the band of weeks at the top of the screen, and the carrying
// of a change made to a period of the displayed year onto the same dates of
// every following year of the base.

#include <cstdint>
#include <string>

#include "LibKOVA/core/Calendrier.h"
#include "LibKOVA/core/Dates.h"

class TKOVABase;
class TPeriode;
class TSaison;
class TTablePeriode;

// --- the band of weeks ----------------------------------------------------------------------------------

// One column per week of the year: SemainesDansAnnee (Calendrier.h).
// The Monday on or before 1 January: the first day of column 0.
TJour LundiBande(int Annee);
// The first day of a column (its Monday); the column's cell shows the
// season of that day above its diagonal and of the Sunday after below it.
TJour DebutSemaineBande(int Annee, int Colonne);
// The month a column's header belongs to: that of 1 January + 7 x column.
int MoisColonneBande(int Annee, int Colonne);
// The columns of the header cell that holds the column: its neighbours of
// the same month.
void ColonnesMoisBande(int Annee, int Colonne, int& Premiere, int& Derniere);
// "Semaine du dd/mm/yyyy au dd/mm/yyyy": the seven days the column's cell
// is painted from (UTF-8).
std::string ConseilSemaineBande(int Annee, int Colonne);

// --- carrying changes to the following years -------------------------------------------------------------

// The last year a change reaches: the year of the base's last day.
int DerniereAnneeReport(const TKOVABase& Base);
// The same month and day in another year; a day past the end of the month
// (29 February) becomes the month's last day.
TJour MemeDateAnnee(TJour Jour, int Annee);
// The first and last day of a period seen from a year: held inside it.
TJour DebutDansAnnee(const TPeriode& Periode, int Annee);
TJour FinDansAnnee(const TPeriode& Periode, int Annee);

// A change made in the displayed year on the periods of one season, made
// again for each year from it to DerniereAnnee on the same dates. In the
// years after the displayed one only a period of that season is touched.
class TReportPeriodes {
public:
  TReportPeriodes(TTablePeriode& Periodes, const TSaison& Saison, int Annee, int DerniereAnnee)
      : FPeriodes(Periodes), FSaison(Saison), FAnnee(Annee), FDerniere(DerniereAnnee) {}

  // The days Du..Au of the displayed year given to the season.
  void Ajouter(TJour Du, TJour Au);
  // A period of the season that shows AncienDu..AncienAu in the displayed
  // year takes Du..Au: in each year the season's period that holds the
  // middle day of the new dates (else of the old ones) moves its ends.
  void Modifier(TJour AncienDu, TJour AncienAu, TJour Du, TJour Au);
  // The season's period that holds AncienDebut (or AncienneFin) starts (or
  // ends) on the new day.
  void ModifierDebut(TJour AncienDebut, TJour Debut);
  void ModifierFin(TJour AncienneFin, TJour Fin);
  // The period deleted, its days going to its neighbours; in each following
  // year the season's period that holds the middle day of Du..Au (its
  // dates in the displayed year) goes too. False when it could not go.
  bool Supprimer(TPeriode*& Periode, TJour Du, TJour Au);

private:
  // The season's period holding the day, nullptr when the day's period is
  // another season's.
  TPeriode* PeriodeSaison(TJour Jour) const;
  void Deplacer(TPeriode* Periode, TJour Du, TJour Au);
  // The day of the displayed year moved to the year.
  TJour Vers(TJour Jour, int Annee) const { return Annee == FAnnee ? Jour : MemeDateAnnee(Jour, Annee); }

  TTablePeriode& FPeriodes;
  const TSaison& FSaison;
  int FAnnee, FDerniere;
};
