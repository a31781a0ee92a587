#include "accounting/OptionsCommunes.h"

#include <QPalette>
#include <QWidget>

#include "LibKOVA/controls/KitEcran.h"
#include "shell/FicheOptions.h"
#include "shell/ServicesEcrans.h"

TFicheOptions* FenetreOptions(QWidget* Onglet) {
  return Onglet ? qobject_cast<TFicheOptions*>(Onglet->window()) : nullptr;
}

bool GererListeOptions(uint8_t Genre, bool& Modifie) {
  Modifie = false;
  const auto& Gerer = ServicesEcrans().GererListeArticle;
  return Gerer && Gerer(Genre, Modifie, true);
}

void PreparerPanneauOptions(QWidget& Panneau) {
  Panneau.setFont(PoliceSaisie());
  Panneau.setAutoFillBackground(true);
  QPalette Pal = Panneau.palette();
  Pal.setColor(QPalette::Window, Qt::white);
  Panneau.setPalette(Pal);
}
