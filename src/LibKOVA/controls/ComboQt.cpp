/*
 * Reloads a combo box from a filled list without emitting its signals.
 */
#include "LibKOVA/controls/ComboQt.h"

#include <QComboBox>
#include <QSignalBlocker>

#include "LibKOVA/controls/TexteQt.h"

void RemplirComboBox(QComboBox& Combo, const TListeCombo& Liste) {
  const QSignalBlocker Bloque(Combo);
  Combo.clear();
  for (const std::string& T : Liste.Elements) Combo.addItem(VersQString(T));
  // An index past the end, such as 3 for three items, selects nothing.
  Combo.setCurrentIndex(Liste.IndexElement >= 0 && Liste.IndexElement < Combo.count() ? Liste.IndexElement : -1);
}
