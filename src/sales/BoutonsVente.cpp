/*
 * Makes a rounded white button as a Qt child of Parent, which therefore deletes it, and sets a
 * tooltip when Conseil is not empty.
 */
#include "sales/BoutonsVente.h"

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "shell/FicheSaisie.h"

TBtnGraphique* BoutonArrondi(QWidget* Parent, const QString& Texte, const QString& Conseil) {
  auto* B = new TBtnGraphique(Parent);
  B->SetForme(fmRoundRec);
  B->SetLgAngle(8);
  B->SetHtAngle(8);
  B->SetColor(clWhite);
  B->SetLegende(Texte);
  B->SetHAlignTexte(taCenter);
  B->SetVAlignTexte(tlCenter);
  B->SetFont(PoliceSaisie(12, true));
  B->setFixedHeight(24);
  if (!Conseil.isEmpty()) B->setToolTip(Conseil);
  return B;
}
