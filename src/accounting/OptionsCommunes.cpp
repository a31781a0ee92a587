/*
 * Gives the list pages of the options window one look: a prepared panel, then a title, a grid and
 * a button panel stacked on it by a Qt layout.
 */
#include "accounting/OptionsCommunes.h"

#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>
#include <QWidget>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "shell/FicheOptions.h"
#include "shell/ListeArticle.h"

bool GererListeOptions(uint8_t Genre, bool& Modifie) {
  Modifie = false;
  return GererListeArticle(Genre, Modifie, true);
}

void PreparerPanneauOptions(QWidget& Panneau) {
  Panneau.setFont(PoliceSaisie());
  FondBlanc(&Panneau);
}

// The widgets are Qt children of Panneau, which deletes them, so the pointers returned live no
// longer than the panel. Call this once per panel, since a QWidget takes one layout only.
TPageListeOptions ConstruirePageListeOptions(QWidget& Panneau, const QString& Titre) {
  TPageListeOptions Page;
  PreparerPanneauOptions(Panneau);
  auto* L = new QVBoxLayout(&Panneau);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(0);
  Page.Titre = new QLabel(Titre, &Panneau);
  Page.Titre->setFixedHeight(22);
  Page.Titre->setFont(PoliceSaisie(13, true));
  QPalette Gris = Page.Titre->palette();
  Gris.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  Page.Titre->setPalette(Gris);
  L->addWidget(Page.Titre);
  Page.PanelListe = new QWidget(&Panneau);
  auto* LL = new QVBoxLayout(Page.PanelListe);
  LL->setContentsMargins(0, 0, 0, 0);
  Page.Liste = new TKOVAListe(Page.PanelListe);
  Page.Liste->setFont(PoliceSaisie());
  Page.Liste->GenreSelection = TKOVAListe::Sel_MonoLigne;
  Page.Liste->Options = OG_Modification;
  Page.Liste->SetScrollBarStyle(sbsVertical);
  LL->addWidget(Page.Liste);
  // Title and buttons have fixed heights and only the grid's panel stretches: in a panel 400
  // pixels high it gets 400 - 22 - 26 = 352.
  L->addWidget(Page.PanelListe, 1);
  Page.PanelBouton = new QWidget(&Panneau);
  Page.PanelBouton->setFixedHeight(26);
  L->addWidget(Page.PanelBouton);
  return Page;
}
