#pragma once
// Small pieces shared by the display tables of a period (products, sales,
// expenses, receipts, payment audit): sort keys that order numbers, amount
// texts of sums, and the month captions of the subtotal rows.
//
// A key of a number is a fixed-width text that sorts as the number does for
// every int32 value: negative amounts first, 100000,00 after 99999,99. The
// shown texts stay those of FormaterMontant.

#include <cstdint>
#include <limits>
#include <string>

#include "LibKOVA/core/Dates.h"

// The key of a number (any int32, or a sum within +/- 2^62): the value
// moved by 2^62 and written on 19 digits.
std::string CleNombre(int64_t Valeur);
// The key that sorts after every number: that of the largest int32 (a
// missing date, invoice number or payment date).
std::string CleMax();
// A sum of hundredths as FormaterMontant writes it, for any 64-bit value.
std::string TexteMontant64(int64_t Montant);
// The same, or an empty text when the amount is 0 or negative.
std::string TexteMontantPositif(int64_t Montant);
// The month of a day: its long name, a blank and the four-digit year
// ("mars 2027"), Windows-1252; and the same with the short name.
std::string TexteMoisAnnee(TJour Jour);
std::string TexteMoisCourtAnnee(TJour Jour);
// The first day of the day's month.
TJour DebutMois(TJour Jour);
