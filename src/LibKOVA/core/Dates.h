#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

// Calendar days are day numbers: 0 is 30 December 1899, 1 is 31 December
// 1899, 45658 is 1 January 2025. Time stamps are the same count as a double
// whose fraction is the time of day. Month and day names are French whatever
// the system's locale.

using TJour = int32_t;
using TDateHeure = double;

constexpr TJour JourZeroCivil = -25569;  // day number of 1 January 1970

bool EstBissextile(int Annee);
int JoursDansMois(int Annee, int Mois);
bool DateValide(int Annee, int Mois, int Jour);
// Day number of a date; the date must be valid (see DateValide).
TJour EncoderDate(int Annee, int Mois, int Jour);
void DecoderDate(TJour J, int& Annee, int& Mois, int& Jour);
int AnneeDe(TJour J);
int MoisDe(TJour J);
int JourDe(TJour J);
// 1 = Monday ... 7 = Sunday.
int JourDeLaSemaine(TJour J);
// 1 for 1 January.
int JourDansAnnee(TJour J);
TJour PremierJourAnnee(int Annee);
TJour DernierJourAnnee(int Annee);
TJour PremierJourMois(int Annee, int Mois);
TJour DernierJourMois(int Annee, int Mois);

std::chrono::year_month_day VersCivil(TJour J);
TJour DepuisCivil(std::chrono::year_month_day D);

// The whole day of a time stamp (its integer part, as the data file takes it).
TJour JourDe(TDateHeure D);
TDateHeure EncoderHeure(int Heure, int Minute, int Seconde = 0, int Milli = 0);
void DecoderHeure(TDateHeure D, int& Heure, int& Minute, int& Seconde, int& Milli);

// French names. Mois 1..12, jour of the week 1 (Monday) .. 7 (Sunday).
// These are UTF-8 texts for display.
const std::string& NomMois(int Mois);
const std::string& NomMoisCourt(int Mois);
const std::string& NomJour(int JourSemaine);
const std::string& NomJourCourt(int JourSemaine);

// The three numbers of a date typed or written "d/m/y": runs of one to four
// digits joined by "/", nothing else. A year of two digits is this
// century's: "3/2/25" is 3 February 2025. Chiffres, when given, gets each
// run's number of digits. False on anything else; the date is not checked
// against the calendar. The day fields, the import and the mails use it.
bool DecouperDateCourte(std::string_view Texte, int& Annee, int& Mois, int& Jour, int* Chiffres = nullptr);
// "dd/mm/yyyy" and back; LireDateCourte reads what DecouperDateCourte does
// and answers false on anything else or on no day of the calendar.
std::string DateCourte(TJour J);
bool LireDateCourte(const std::string& Texte, TJour& J);
// "hh:mm".
std::string HeureCourte(TDateHeure D);
