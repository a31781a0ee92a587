#include "shell/PreparationFond.h"

#include <QApplication>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Patience.h"
#include "model/KOVABase.h"
#include "model/livres/PreparationLivres.h"

TPreparationFond::TPreparationFond(TAccesFicheMere& Fiche, QObject* Parent) : QObject(Parent), F(Fiche) {
  FMinuteur.setSingleShot(false);
  connect(&FMinuteur, &QTimer::timeout, this, [this] { Avancer(); });
}

void TPreparationFond::Demarrer() {
  FPrete = false;
  FMinuteur.setInterval(0);
  FMinuteur.start();
}

void TPreparationFond::Arreter() { FMinuteur.stop(); }

void TPreparationFond::Avancer() {
  TKOVABase* b = F.GetBaseCourante();
  if (!b) {
    Arreter();
    return;
  }
  // A loop of events inside other work (the progress window's, a modal
  // window's) must not run a slice under it.
  if (FDansTranche || FichePatience() || QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
    FMinuteur.setInterval(DelaiAttente);
    return;
  }
  FDansTranche = true;
  TPreparationLivres& p = b->PreparationLivres();
  // Once ready, a look for a change that made work again.
  FPrete = FPrete && p.Terminee();
  if (!FPrete) FPrete = p.Avancer(Tranche);
  FDansTranche = false;
  FMinuteur.setInterval(FPrete ? DelaiVeille : std::chrono::milliseconds(0));
}
