#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "LibKOVA/core/Composant.h"
#include "LibKOVA/core/Dates.h"

// Calendar tools of the planning screens and dialogs: French public
// holidays, a start/end period kept consistent inside bounds, and the labels
// of hours, half hours and durations.

// Lengths in minutes of the four time steps of service bookings, by step
// kind 0 to 3.
inline constexpr int32_t PasHoraires[4] = {5, 10, 15, 30};

// Easter Monday of a Gregorian year.
TJour LundiDePaques(uint16_t Annee);
// Ascension Thursday: Easter Monday + 38 days.
TJour Ascension(uint16_t Annee);
// True for a French public holiday: 1 January, Easter Monday, 1 May, 8 May,
// Ascension Thursday, 14 July, 15 August, 1 November, 11 November and
// 25 December. Easter Sunday, Whit Sunday and Whit Monday are not counted.
bool EstJourFerie(TJour Jour);

// Number of ISO weeks of a year: 53 when 1 January is a Thursday, or a
// Wednesday of a leap year; else 52.
int SemainesDansAnnee(int Annee);

// "9h30" for 19 half hours, "10h00" for 20.
std::string LibelleDemiHeure(int32_t DemiHeures);
// "7h00" for 7.
std::string LibelleHeure(int32_t Heure);
// Hours and minutes on two digits at least, joined by "h": 90 gives "01h30",
// 6000 gives "100h00". A negative count gets its sign in front ("-00h30").
std::string MinutesVersHeures(int32_t Minutes);
// MinutesVersHeures(Nombre x PasHoraires[Genre]); a step kind beyond 3 counts
// no minutes.
std::string DureeVersHeures(int32_t Nombre, uint8_t Genre);

// A period of nights (Debut is the first night, Fin the last) that two date
// pickers edit, kept so that Minimum <= Debut <= Fin <= Maximum.
class TSynchroPeriode : public TComposant {
public:
  explicit TSynchroPeriode(TComposant* AOwner = nullptr) : TComposant(AOwner) {}

  TJour Minimum = 0;
  TJour Maximum = 0;
  // Fires after every SetDebut or SetFin that was given a new day, also when
  // that day was out of range and nothing moved (the pickers then show the
  // period again).
  std::function<void(TSynchroPeriode* Sender)> SurChangement;
  TJour Fin = 0;
  TJour Debut = 0;

  // A start in [Minimum, Maximum); a start past the end moves the end too.
  void SetDebut(TJour D);
  // An end in (Minimum, Maximum]; an end before the start moves the start too.
  void SetFin(TJour F);
  // Raises Maximum, Debut and Fin to the new minimum where they are below it.
  void SetMinimum(TJour M);
  // Lowers Minimum, Debut and Fin to the new maximum where they pass it.
  void SetMaximum(TJour M);
};
