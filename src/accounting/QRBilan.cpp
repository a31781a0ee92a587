/*
 * Prints the balance sheet on top of TQREtat, which drives the run: it asks for the two heading
 * rows first, then for the rows of the statement by position. Headings and rows share the labels
 * and rules of one detail band, so whatever a heading row turns off has to be turned on again by a
 * later step.
 */
#include "accounting/QRBilan.h"

#include "LibKOVA/controls/TexteQt.h"
#include "accounting/AffListeBilan.h"
#include "model/livres/DataBilan.h"

// The widths add up to 14 units, the number TQREtat divides the band by: 4 + 1 + 1 + 1 + 1 for the
// assets, 4 + 1 + 1 for the liabilities.
TQRBilan::TQRBilan() : TQREtat(QStringLiteral("Bilan"), {NombreColonnes, cbLibellePassif, 4}, 2) { PlacerLibelles(); }

TQRBilan::~TQRBilan() = default;

void TQRBilan::SetDataBilan(const TTableDataBilan* Donnees) {
  FDonnees = Donnees;
  // The base counts the rows of this table while LireLigne reads them through FDonnees, so both
  // pointers must be set together.
  SetDonnees(Donnees, Donnees ? VersQString(TitreImpressionBilan(*Donnees)) : QString());
}

void TQRBilan::ImprimerEntete(int Rang) {
  if (Rang == 0)
    ImprimerEnteteExercices();
  else
    ImprimerEnteteColonnes();
}

void TQRBilan::ImprimerEnteteExercices() {
  const int H = BandeDetail.Hauteur;
  TraitsEntete(1, BordColonne(NombreColonnes), false);
  // Columns 1 to 3 form one cell under the label of year n.
  TraitsVerticaux[2]->Enabled = false;
  TraitsVerticaux[3]->Enabled = false;
  // EcrireEntete turns its label back on, so only the two year labels written below show in this
  // row.
  for (TQRLabel* L : Libelles) L->Enabled = false;
  EcrireEntete(cbBrut, VersQString(LibelleExercice()), true, true,
               QRect(BordColonne(cbBrut) + 2, H - 14, BordColonne(cbNetPrecedent) - BordColonne(cbBrut) - 4, 12));
  EcrireEntete(cbNetPrecedent, VersQString(LibelleExercicePrecedent()), true, true,
               QRect(BordColonne(cbNetPrecedent) + 2, H - 14, LargeurColonne(cbNetPrecedent) - 4, 12));
}

void TQRBilan::ImprimerEnteteColonnes() {
  const int H = BandeDetail.Hauteur;
  // The top rule covers the asset amounts only; the other cells run on from the year row above
  // with no line between. The two vertical rules must come back here, because ImprimerLigne does
  // not touch them.
  TraitsEntete(BordColonne(cbBrut), BordColonne(cbLibellePassif), true);
  TraitsVerticaux[2]->Enabled = true;
  TraitsVerticaux[3]->Enabled = true;
  struct TEntete {
    QString Texte;
    bool Gras;
    bool Bleu;
    int Haut;  // -7: reaching into the first heading row; -1: at the bottom
  };
  const TEntete Entetes[NombreColonnes] = {
      {QStringLiteral("Actif"), true, false, -7},
      {QStringLiteral("Brut"), false, false, -1},
      {QStringLiteral("Amortissement & provisions"), false, false, 0},
      {QStringLiteral("Net"), false, false, -1},
      {QStringLiteral("Net"), false, false, -1},
      {QStringLiteral("Passif"), true, false, -7},
      {VersQString(LibelleExercice()), true, true, -7},
      {VersQString(LibelleExercicePrecedent()), true, true, -7},
  };
  for (int i = 0; i < NombreColonnes; ++i) {
    const TEntete& E = Entetes[i];
    const int Gauche = BordColonne(i) + 2, Largeur = LargeurColonne(i) - 4;
    // With H = 25, -1 gives a box from 11 to 23, 0 one from 0 to 24 with room for wrapped lines,
    // and -7 one from -7 to 18, centred near the line between the two heading rows.
    const QRect Boite = E.Haut == -1  ? QRect(Gauche, H - 14, Largeur, 12)
                        : E.Haut == 0 ? QRect(Gauche, 0, Largeur, H - 1)
                                      : QRect(Gauche, E.Haut, Largeur, H);
    EcrireEntete(i, E.Texte, E.Gras, E.Bleu, Boite);
    Libelles[size_t(i)]->Renvoi = i == cbAmortissement;
  }
}

bool TQRBilan::LireLigne(int Position, TLigneImprimee& Ligne) const {
  const TDataBilan* D = FDonnees ? FDonnees->LigneTriee(Position) : nullptr;
  if (!D) return false;
  Ligne.Cotes = {{{D->AvecMontantActif != 0, D->GrasActif != 0, D->MargeActif},
                  {D->AvecMontantPassif != 0, D->GrasPassif != 0, D->MargePassif}}};
  // ImprimerLigne indexes Textes by column, so each column needs its entry, in column order, even
  // when its amount stays hidden.
  for (int i = 0; i < NombreColonnes; ++i)
    Ligne.Textes.push_back(i == cbLibelleActif    ? D->LibelleActif
                           : i == cbLibellePassif ? D->LibellePassif
                                                  : TexteCelluleBilan(*D, i));
  return true;
}
