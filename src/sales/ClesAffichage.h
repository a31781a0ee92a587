#pragma once
// Small pieces shared by the display tables of a period (products, sales,
// expenses, receipts, payment audit): sort keys that order numbers, amount
// texts of sums, and the month captions of the subtotal rows.
//
// A key of a number is a fixed-width text that sorts as the number does for
// every int32 value: negative amounts first, 100000,00 after 99999,99. The
// shown texts stay those of FormaterMontant.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

// The key of a number (any int32, or a sum within +/- 2^62): the value
// moved by 2^62 and written on 19 digits.
std::string CleNombre(int64_t Valeur);
// What CleNombre adds to the number before writing its digits.
constexpr int64_t DecalageCleNombre = int64_t(1) << 62;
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

// The rows (of a class with a Vente member) selected again: those whose
// sale is selected in the sales table.
template <class TLigne>
void SelectionnerSelonVentes(TTableArticle& Table, const TTableArticle& Ventes) {
  Table.ViderSelection();
  for (TKOVAArticle* a : Table.Articles) {
    const auto* L = static_cast<const TLigne*>(a);
    if (L->Vente && Ventes.EstSelectionne(L->Vente->Id)) Table.Selectionner(L->Id);
  }
}

// The number of distinct sales among the selected rows; a row without sale
// counts for nothing.
template <class TLigne>
int NombreVentesDistinctes(const TTableArticle& Table) {
  std::vector<int32_t> Vus;
  for (int i = 0; i < Table.NombreSelectionnes(); ++i)
    if (const auto* L = static_cast<const TLigne*>(Table.ArticleSelectionne(i)); L && L->Vente)
      Vus.push_back(L->Vente->Id);
  std::sort(Vus.begin(), Vus.end());
  return static_cast<int>(std::unique(Vus.begin(), Vus.end()) - Vus.begin());
}
