/*
 * Lays out an income statement with charges on the left and products on the right, and keeps its
 * click selection. The click handler flags one side of a row and selects the matching heading; the
 * button states and the heading lookup work from that flag, not from the heading table's
 * selection.
 */
#include "accounting/AffListeResultat.h"

#include <algorithm>

#include "LibKOVA/core/Cp1252.h"
#include "model/Exercice.h"
#include "model/Rubrique.h"
#include "model/livres/DataResultat.h"

namespace {

// The length is in bytes, one per character in Windows-1252; shorter texts pass through unchanged.
std::string CouperListeResultat(const std::string& Texte, size_t N) {
  return Texte.size() > N ? Texte.substr(0, N) : Texte;
}

}  // namespace

// Two labels of 5 shares and four amounts of 1 make the 14: a width of 704 gives b = 50, labels of
// 250 and a total of 700. Below 18 all columns are 0 wide.
int LargeurColonneResultat(int Largeur) { return std::max(0, (Largeur - 4) / 14); }

int LargeurColonneResultat(int Largeur, int Colonne) {
  const int b = LargeurColonneResultat(Largeur);
  return Colonne == crLibelleCharge || Colonne == crLibelleProduit ? 5 * b : b;
}

bool SelectionnerCelluleResultat(TTableDataResultat& Table, TTableRubriqueResultat& Rubriques, int Colonne,
                                 int Ligne) {
  // Runs before the header test, so a header click drops the selection as well.
  Table.DeselectionnerLignes();
  Rubriques.ViderSelection();
  if (Ligne < 0) return false;
  TDataResultat* L = Table.LigneTriee(Ligne);
  if (!L) return true;
  if (CoteColonneResultat(Colonne) == 1) {
    L->ProduitSelectionne = 1;
    // An Id of 0 means no heading on this side; the row stays flagged all the same.
    if (L->IdRubriqueProduit) Rubriques.Selectionner(L->IdRubriqueProduit);
  } else {
    L->ChargeSelectionnee = 1;
    if (L->IdRubriqueCharge) Rubriques.Selectionner(L->IdRubriqueCharge);
  }
  return true;
}

TBoutonsResultat BoutonsResultat(const TTableDataResultat& Table) {
  TBoutonsResultat r;
  if (const TDataResultat* L = Table.PremiereLigneSelectionnee()) {
    r.Charges = L->ChargeSelectionnee != 0;
    r.Produits = L->ProduitSelectionne != 0;
  }
  return r;
}

TRubriqueResultat* RubriqueSelectionneeResultat(const TTableDataResultat& Table, uint8_t Cote) {
  const TDataResultat* L = Table.PremiereLigneSelectionnee();
  if (!L) return nullptr;
  // Any Cote other than 0 counts as products.
  if (Cote == 0) return L->ChargeSelectionnee ? L->RubriqueCharge() : nullptr;
  return L->ProduitSelectionne ? L->RubriqueProduit() : nullptr;
}

std::string TitreSelecteurResultat(const TExercice* Exercice) {
  // Without a year the prefix stands alone; with one, its 21 characters leave 50 for the label.
  return CouperListeResultat(CP("Compte de résultat : ") + (Exercice ? Exercice->Libelle : std::string()), 71);
}

std::string TitreImpressionResultat(const TTableDataResultat& Table) {
  return CouperListeResultat(CP("Compte de résultat :") + Table.LibelleExercice(), 70);
}

std::string TexteCelluleResultat(const TDataResultat& Ligne, int Colonne) {
  switch (Colonne) {
    case crLibelleCharge: {
      const std::string Retrait = Ligne.MargeCharge == 1 ? "  " : Ligne.MargeCharge == 2 ? "    " : "";
      // Testing the Id keeps a row without a charge heading fully empty, with no stray indent.
      return Ligne.IdRubriqueCharge ? Retrait + Ligne.LibelleCharge : std::string();
    }
    case crCharge: return Ligne.MontantCharge;
    case crChargePrecedent: return Ligne.MontantChargePrecedent;
    case crLibelleProduit: return Ligne.LibelleProduit;
    case crProduit: return Ligne.MontantProduit;
    case crProduitPrecedent: return Ligne.MontantProduitPrecedent;
    default: return std::string();
  }
}
