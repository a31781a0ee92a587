#include "planning/SelectionSejourContact.h"

#include <QVBoxLayout>

#include "LibKOVA/controls/KitEcran.h"
#include "model/Hote.h"
#include "model/Vente.h"
#include "planning/SaisieHote.h"
#include "shell/PagesVente.h"

namespace {
}

TFicheSelectionSejourContact::TFicheSelectionSejourContact(QWidget* AOwner) : QWidget(AOwner) {
  PanelPrincipal = PanneauBlanc(this);
  PanelPrincipal->hide();
  AfficherSaisieHote(FicheHote, PanelPrincipal);
  FicheHote->SurModification = [this](QObject*) { HoteModifie(); };
}

TFicheSelectionSejourContact::~TFicheSelectionSejourContact() { LibererSaisieHote(FicheHote); }

void TFicheSelectionSejourContact::SetVente(TVente* AVente) {
  if (AVente == Vente) return;
  Vente = AVente;
  FicheHote->SetAvecSelection(true);
  FicheHote->SetHote(Vente ? Vente->Hote() : nullptr);
}

void TFicheSelectionSejourContact::HoteModifie() {
  if (!Vente || FicheHote->Hote == Vente->Hote()) return;
  if (TTableVente* T = Vente->Table()) T->FixerHote(Vente, FicheHote->Hote);
  if (SurModification) SurModification(this);
}

void AfficherSelectionSejourContact(QWidget* Panneau) { AfficherPage(PageContact, Panneau); }

void LibererSelectionSejourContact() { LibererPage(PageContact); }

TFicheSelectionSejourContact* FicheSelectionSejourContact() { return PageAffichee<TFicheSelectionSejourContact>(PageContact); }
