/*
 * Prints the income statement on top of TQREtat, charges on the left and products on the right.
 * The base drives the run and calls ImprimerEntete once for the single heading row, then LireLigne
 * for each row of the table given to SetDataResultat.
 */
#include "accounting/QRResultat.h"

#include "LibKOVA/controls/TexteQt.h"
#include "accounting/AffListeResultat.h"
#include "model/livres/DataResultat.h"

// A label takes 5 units and an amount 1, so the two sides make 2 x (5 + 1 + 1) = 14, the number
// the base divides the band by.
TQRResultat::TQRResultat() : TQREtat(QStringLiteral("Compte de résultat :"), {NombreColonnes, crLibelleProduit, 5}, 1) {
  PlacerLibelles();
}

TQRResultat::~TQRResultat() = default;

void TQRResultat::SetDataResultat(const TTableDataResultat* Donnees) {
  FDonnees = Donnees;
  SetDonnees(Donnees, Donnees ? VersQString(TitreImpressionResultat(*Donnees)) : QString());
}

// The rank is ignored because the constructor asks for one heading row.
void TQRResultat::ImprimerEntete(int) {
  const int H = BandeDetail.Hauteur;
  TraitsEntete(1, BordColonne(NombreColonnes), true);
  const QString n = VersQString(LibelleExercice()), p = VersQString(LibelleExercicePrecedent());
  const QString Textes[NombreColonnes] = {QStringLiteral("Charges (hors taxe)"),  n, p,
                                          QStringLiteral("Produits (hors taxe)"), n, p};
  // Only the year labels are blue. With H = 25 the text box runs from 11 to 23, just above the
  // bottom rule at 24.
  for (int i = 0; i < NombreColonnes; ++i)
    EcrireEntete(i, Textes[i], true, !EstLibelle(i), QRect(BordColonne(i) + 2, H - 14, LargeurColonne(i) - 4, 12));
}

bool TQRResultat::LireLigne(int Position, TLigneImprimee& Ligne) const {
  const TDataResultat* D = FDonnees ? FDonnees->LigneTriee(Position) : nullptr;
  if (!D) return false;
  Ligne.Cotes = {{{D->AvecMontantCharge != 0, D->GrasCharge != 0, D->MargeCharge},
                  {D->AvecMontantProduit != 0, D->GrasProduit != 0, D->MargeProduit}}};
  // One text per column, in column order, as ImprimerLigne looks them up by column index.
  for (int i = 0; i < NombreColonnes; ++i)
    Ligne.Textes.push_back(i == crLibelleCharge    ? D->LibelleCharge
                           : i == crLibelleProduit ? D->LibelleProduit
                                                   : TexteCelluleResultat(*D, i));
  return true;
}
