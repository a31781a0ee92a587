#pragma once
#include <gtest/gtest.h>

#include <QDateEdit>
#include <functional>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/core/Messages.h"
#include "model/Vente.h"
#include "planning/SelectionSejour.h"
#include "support/qt/SupportQt.h"

// The sale editor answered as the user does, each time it opens until the
// test ends: Reponse sees it on its first sale and answers whether the user
// changes that sale (its accounting date moved on a day in the picker, then
// "Valider"); else the user leaves it with "Annuler".
inline void RepondreEditeurVente(std::function<bool(TFicheSelectionSejour&)> Reponse) {
  RepondreAuxModaux<TFicheSelectionSejour>([Reponse](TFicheSelectionSejour* E) {
    if (!Reponse(*E)) {
      E->BtnAnnuler->click();
      return;
    }
    if (!E->VenteCourante || !E->DTPVente->isEnabled()) {
      ADD_FAILURE() << "the editor's sale cannot be changed";
      E->done(mrAnnuler);
      return;
    }
    E->DTPVente->setDate(VersQDate(E->VenteCourante->Date + 1));
    E->BtnValider->click();
  });
}
