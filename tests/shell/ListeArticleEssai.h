#pragma once
#include <cstdint>
#include <functional>

#include "LibKOVA/core/Messages.h"
#include "shell/ListeArticle.h"
#include "support/qt/SupportQt.h"

// The reference-list editor answered as the test says, each time it opens
// until the test ends: Reponse gets the list kind and whether the editor
// shows its commands, may change the base and its selections (the choice),
// sets Modifie (the editor then reports a change) and answers whether it
// closes with "Valider" (else "Annuler").
inline void RepondreListeArticle(std::function<bool(uint8_t Genre, bool& Modifie, bool AvecCommandes)> Reponse) {
  RepondreAuxModaux<TFicheListeArticle>([Reponse](TFicheListeArticle* F) {
    bool Modifie = false;
    const bool Valide = Reponse(F->Genre, Modifie, F->PanelCommande->isVisibleTo(F));
    if (Modifie) F->Modifie = 1;
    F->done(Valide ? mrOK : mrAnnuler);
  });
}
