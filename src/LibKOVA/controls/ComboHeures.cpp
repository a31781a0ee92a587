/*
 * Rebuilds a combo box's list of time labels.
 */
#include "LibKOVA/controls/ComboHeures.h"

#include <QComboBox>

#include "LibKOVA/core/Calendrier.h"

void RemplirComboHeures(QComboBox* Combo, int32_t Premier, int32_t Dernier, bool DemiHeures) {
  if (!Combo) return;
  Combo->clear();
  // The 64-bit counter can pass Dernier even at INT32_MAX, so the loop ends.
  for (int64_t I = Premier; I <= Dernier; ++I) {
    const int32_t N = int32_t(I);
    Combo->addItem(QString::fromStdString(DemiHeures ? LibelleDemiHeure(N) : LibelleHeure(N)));
  }
}
