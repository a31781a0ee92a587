#pragma once
#include <QDate>

#include "LibKOVA/core/Dates.h"

// Day numbers (0 = 30 December 1899) to and from Qt's dates, for the
// calendars and date pickers. A day outside Qt's range gives an invalid date.
QDate VersQDate(TJour Jour);
TJour DepuisQDate(const QDate& Date);
