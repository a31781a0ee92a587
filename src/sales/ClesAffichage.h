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
#include <string_view>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Dates.h"

class THote;

// The key of a number (any int32, or a sum within +/- 2^62): the value
// moved by 2^62 and written on 19 digits.
std::string CleNombre(int64_t Valeur);
// The same written into Cle, whose storage is kept (a sort of a large list
// makes one per row and level).
void CleNombreDans(std::string& Cle, int64_t Valeur);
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

// The complete sort keys of a list's rows, taken out once per sort: up to
// four levels compared in turn, each a value per row, numbers (TCleIndex:
// two words compared in turn) or texts compared as bytes or as ComparerSansCasse folds
// them. Each level's values are replaced by their ranks among its distinct
// values, from 1 (0 is a level left empty, before every value), and the
// ranks are put side by side in one TCleIndex, the first level in the high
// bits: compared whole, two rows' keys answer what their levels do, and a
// row whose last levels are empty goes before every row that shares its
// first ones. A rank takes at most 32 bits (a row count), four levels 128.
class TClesNiveaux {
public:
  explicit TClesNiveaux(size_t Lignes) : n(Lignes) {}
  static constexpr int NiveauxMax = 4;
  void AjouterNombres(const std::vector<TCleIndex>& Valeurs);
  // Textes[i] is the i-th row's text (a view of a text that outlives the
  // call).
  void AjouterTextes(const std::vector<std::string_view>& Textes, bool SansCasse);
  // A level of the guests' names as the lists show them (NomAffiche(4)),
  // each guest named once, compared as ComparerSansCasse folds them; a row
  // without guest, or whose guest shows no name, on a blank.
  void AjouterNomsHotes(const std::vector<const THote*>& Hotes);
  // The rows' keys, in the rows' order.
  std::vector<TCleIndex> Cles() const;
  // A key's first levels, those after them left empty.
  TCleIndex Debut(TCleIndex Cle, int Niveaux) const;
  // The ranks let go once the keys are made (Debut still answers).
  void LibererRangs() { std::vector<std::vector<uint32_t>>().swap(Rangs); }

private:
  size_t n;
  std::vector<std::vector<uint32_t>> Rangs;
  std::vector<unsigned> Largeurs;
  void Ajouter(std::vector<uint32_t> R, uint32_t Plus);
};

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
