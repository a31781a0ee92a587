#pragma once
#include <string>

#include "LibKOVA/controls/ChampDate.h"
#include "LibKOVA/core/Dates.h"
#include "shell/FicheSaisie.h"

class QCalendarWidget;
class QDateEdit;
class QGroupBox;
class QLabel;
class TKOVABase;

// The date dialogs of the open file: one day, a period, the working period.
// They read the open base's span (first and last day); without an open file
// they show nothing and answer False. Captions are UTF-8.

// A month calendar set up as the program shows them: French names, weeks
// from Monday, no week numbers.
QCalendarWidget* CreerCalendrier(QWidget* Parent);
// A day field as the program shows them: "dd/MM/yyyy", French names, the
// calendar above; Nom its object name when given, Pixels its font size
// (0: the parent's font). The date typed is taken when the field is left or
// on Enter, or refused in one box (TChampDate).
TChampDate* CreerChampDate(QWidget* Parent, const char* Nom = nullptr, int Pixels = 13);

class TFicheSaisieDate : public TFicheSaisie {
  Q_OBJECT
public:
  // The bounds and the date start as the open base's first and last day and
  // today.
  explicit TFicheSaisieDate(QWidget* AOwner = nullptr);

  QCalendarWidget* MonthCalendar = nullptr;
  TJour Minimum = 0;
  TJour Maximum = 0;
  TJour Date = 0;

  // Bounds the calendar and shows Date held inside them.
  void Initialiser(TJour AMinimum, TJour AMaximum, TJour ADate);
  // The day chosen, never below the minimum.
  TJour DateChoisie() const;
};

class TFicheSaisiePeriode : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisiePeriode(QWidget* AOwner = nullptr);

  QLabel* LabelDebut = nullptr;
  QLabel* LabelFin = nullptr;
  QDateEdit* DTPDebut = nullptr;
  QDateEdit* DTPFin = nullptr;
  TJour Debut = 0;
  TJour Fin = 0;
  int16_t Annee = 0;  // 0: none

  void FormShow();
  // The end may not come before the start (an equal day is accepted).
  bool PeutValider() override;

private:
  void Borner(TJour Min, TJour Max);
};

class TFicheSaisieDateExtraction : public TFicheSaisie {
  Q_OBJECT
public:
  explicit TFicheSaisieDateExtraction(QWidget* AOwner = nullptr);

  QGroupBox* GroupDebut = nullptr;
  QGroupBox* GroupFin = nullptr;
  QCalendarWidget* TMCDebut = nullptr;
  QCalendarWidget* TMCFin = nullptr;
};

// True on OK; Date receives the day chosen. A bound of 0 is the open base's
// first (Minimum) or last (Maximum) day; Date opens held inside the bounds.
bool SaisirDate(const std::string& Caption, TJour& Date, TJour Minimum = 0, TJour Maximum = 0);
// True on OK; Debut and Fin receive the two days. With a year (not 0) the
// pickers are held inside it.
bool SaisirPeriode(const std::string& Caption, TJour& Debut, TJour& Fin, int Annee = 0);
// The working period of the open base: True when it was changed.
bool SaisirDatesAffichage();
// Takes out of the sales' selection the sales whose accounting date lies
// outside the base's working period.
void DeselectionnerVentesHorsPeriode(TKOVABase& Base);
