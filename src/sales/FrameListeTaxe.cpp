/*
 * Stacks a list over a flat button and passes the button's release on to the handler in
 * SurListeTarif. The frame opens nothing itself. The mouse button is forwarded untested, so the
 * handler must check it, and without a handler the release is ignored.
 */
#include "sales/FrameListeTaxe.h"

#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"

TFrameListeTaxe::TFrameListeTaxe(QWidget* AOwner) : QFrame(AOwner) {
  setObjectName(QStringLiteral("FrameListeTaxe"));
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(0, 0, 0, 0);
  L->setSpacing(2);
  Liste = new TKOVAListe(this);
  L->addWidget(Liste, 1);
  BtnListeTarif = new TKOVASpeedButton(this);
  BtnListeTarif->SetCaption(QStringLiteral("Liste des tarifs..."));
  BtnListeTarif->SetFlat(true);
  BtnListeTarif->setFixedSize(120, 24);
  BtnListeTarif->OnMouseUp = [this](QWidget*, Qt::MouseButton Button, Qt::KeyboardModifiers, int, int) {
    BtnListeTarifMouseUp(Button);
  };
  L->addWidget(BtnListeTarif, 0, Qt::AlignLeft);
}

void TFrameListeTaxe::BtnListeTarifMouseUp(Qt::MouseButton Button) {
  if (SurListeTarif) SurListeTarif(this, Button);
}
