/*
 * Converts by counting days from one origin: day 2 is 1 January 1900.
 */
#include "LibKOVA/controls/DatesQt.h"

namespace {
const QDate Origine(1899, 12, 30);
}

QDate VersQDate(TJour Jour) { return Origine.addDays(Jour); }

TJour DepuisQDate(const QDate& Date) { return static_cast<TJour>(Origine.daysTo(Date)); }
