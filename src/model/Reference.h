#pragma once
// Reference numbers: the nine-character dated references (the day as YYMMDD
// and a three-character counter) that partner-sale relations, gift-box
// vouchers and expenses print and store (payments use the day part alone),
// and the four-letter piece code that sales, expenses and account movements
// share as one series (TKOVABase::CodePieceSuivant).

#include <cstdint>
#include <string>

#include "LibKOVA/core/Dates.h"

// The callers copy a reference into their own fields (16 characters for
// vouchers and expenses, 50 for partner-sale references).
inline constexpr int LongueurReference = 12;  // a string[12], nine used
inline constexpr int LongueurCodePiece = 4;   // a string[4]

// The day as YYMMDD: two digits each of the year, the month and the day.
void FormaterDateReference(TJour Jour, std::string& Texte);
// The counter's decimal text cut to its first three characters, then
// left-padded with "0" to three (45 gives "045", 1234 gives "123"). A
// negative counter, which no caller passes, gives "000".
void FormaterCompteurReference(int32_t Compteur, std::string& Texte);
// FormaterDateReference followed by FormaterCompteurReference: 15 March 2024
// and 7 give "240315007".
void FormaterReference(TJour Jour, int32_t Compteur, std::string& Texte);
