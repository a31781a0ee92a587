/*
 * Holds the one table of the sale editor's pages and calls a page's entry by number, doing nothing
 * where that entry is empty.
 */
#include "shell/PagesVente.h"

#include <QVBoxLayout>
#include <QWidget>

#include "LibKOVA/controls/KitEcran.h"
#include "shell/FicheSaisie.h"

TPagesVente& PagesVente() {
  static TPagesVente Pages;
  return Pages;
}

QVBoxLayout* PanneauPage(QWidget* Fiche, QWidget*& PanelPrincipal, int Marge) {
  PanelPrincipal = new QWidget(Fiche);
  PanelPrincipal->setFont(PoliceSaisie());
  FondBlanc(PanelPrincipal);
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(Marge, Marge, Marge, Marge);
  V->setSpacing(Marge);
  return V;
}

QWidget* AfficherPage(TNumeroPageVente Numero, QWidget* Panneau) {
  // The number indexes the array without a check, so it must be below NombrePagesVente.
  TPageVente& P = PagesVente().Pages[static_cast<size_t>(Numero)];
  return P.Afficher ? P.Afficher(Panneau) : nullptr;
}

void LibererPage(TNumeroPageVente Numero) {
  TPageVente& P = PagesVente().Pages[static_cast<size_t>(Numero)];
  if (P.Liberer) P.Liberer();
}
