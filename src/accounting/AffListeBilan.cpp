/*
 * Lays out a two-sided balance sheet and keeps its click selection. A click sets a flag on one
 * side of one row and selects that side's heading; the command states and the heading lookup later
 * read the flag back from the first flagged row, so the table itself carries the selection between
 * calls.
 */
#include "accounting/AffListeBilan.h"

#include <algorithm>

#include "model/Rubrique.h"
#include "model/livres/DataBilan.h"

namespace {

// N counts bytes, which are characters in Windows-1252, so a cut can't split an accented letter.
std::string CouperListeBilan(const std::string& Texte, size_t N) {
  return Texte.size() > N ? Texte.substr(0, N) : Texte;
}

}  // namespace

// The 14 shares are two labels of 4 and six amounts of 1: a width of 704 gives b = 50 and columns
// totalling 700.
int LargeurColonneBilan(int Largeur) { return std::max(0, (Largeur - 4) / 14); }

int LargeurColonneBilan(int Largeur, int Colonne) {
  const int b = LargeurColonneBilan(Largeur);
  return EstLibelleBilan(Colonne) ? 4 * b : b;
}

bool SelectionnerCelluleBilan(TTableDataBilan& Table, TTableRubriqueBilan& Rubriques, int Colonne, int Ligne) {
  // Clearing first leaves at most one flagged side in the whole table, which the lookups by first
  // flagged row rely on.
  Table.DeselectionnerLignes();
  Rubriques.ViderSelection();
  if (Ligne < 0) return false;
  TDataBilan* L = Table.LigneTriee(Ligne);
  // No row there, but the old selection is gone, so the view still has to refresh.
  if (!L) return true;
  if (CoteColonneBilan(Colonne) == 1) {
    L->PassifSelectionne = 1;
    // The flag is set even when the Id is 0: BoutonsBilan may then enable a side for which
    // RubriqueSelectionneeBilan gives null.
    if (L->IdRubriquePassif) Rubriques.Selectionner(L->IdRubriquePassif);
  } else {
    L->ActifSelectionne = 1;
    if (L->IdRubriqueActif) Rubriques.Selectionner(L->IdRubriqueActif);
  }
  return true;
}

TBoutonsBilan BoutonsBilan(const TTableDataBilan& Table) {
  TBoutonsBilan r;
  if (const TDataBilan* L = Table.PremiereLigneSelectionnee()) {
    r.Actif = L->ActifSelectionne != 0;
    r.Passif = L->PassifSelectionne != 0;
  }
  return r;
}

TRubriqueBilan* RubriqueSelectionneeBilan(const TTableDataBilan& Table, uint8_t Cote) {
  const TDataBilan* L = Table.PremiereLigneSelectionnee();
  if (!L) return nullptr;
  if (Cote == 0) return L->ActifSelectionne ? L->RubriqueActif() : nullptr;
  return L->PassifSelectionne ? L->RubriquePassif() : nullptr;
}

std::string TitreSelecteurBilan(const TTableDataBilan& Table) {
  // The prefix takes 16 characters, leaving 50 for the label.
  return CouperListeBilan("Bilan comptable " + Table.LibelleExercice(), 66);
}

std::string TitreImpressionBilan(const TTableDataBilan& Table) {
  return CouperListeBilan("Bilan comptable : " + Table.LibelleExercice(), 68);
}

std::string TexteCelluleBilan(const TDataBilan& Ligne, int Colonne) {
  switch (Colonne) {
    case cbLibelleActif: {
      const std::string Retrait = Ligne.MargeActif == 1 ? "  " : Ligne.MargeActif == 2 ? "    " : "";
      return Ligne.IdRubriqueActif ? Retrait + Ligne.LibelleActif : std::string();
    }
    case cbBrut: return Ligne.BrutActif;
    case cbAmortissement: return Ligne.AmortissementActif;
    case cbNet: return Ligne.NetActif;
    case cbNetPrecedent: return Ligne.NetActifPrecedent;
    case cbLibellePassif: return Ligne.LibellePassif;
    case cbPassif: return Ligne.MontantPassif;
    case cbPassifPrecedent: return Ligne.MontantPassifPrecedent;
    default: return std::string();
  }
}
