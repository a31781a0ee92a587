#include "planning/SelectionSejourContact.h"

#include <QDialog>
#include <QVBoxLayout>

#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/Messages.h"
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
  // The guest's name is written when the page is left or the editor
  // validated, not as it is typed.
  FicheHote->NomEnAttente = 1;
  FicheHote->SurModification = [this](QObject*) { HoteModifie(); };
}

TFicheSelectionSejourContact::~TFicheSelectionSejourContact() {
  EcrireNomSaufAnnulation();
  LibererSaisieHote(FicheHote);
}

void TFicheSelectionSejourContact::EcrireNomSaufAnnulation() {
  if (!FicheHote || !FicheHote->NomChange()) return;
  // The editor cancelled: the name typed goes with it.
  if (const auto* Editeur = qobject_cast<const QDialog*>(PanelPrincipal->window());
      Editeur && Editeur->result() == mrAnnuler)
    return;
  FicheHote->EcrireNom();
}

void TFicheSelectionSejourContact::SetVente(TVente* AVente) {
  if (AVente == Vente) return;
  Vente = AVente;
  FicheHote->SetAvecSelection(true);
  FicheHote->SetHote(Vente ? Vente->Hote() : nullptr);
}

void TFicheSelectionSejourContact::HoteModifie() {
  // Another guest is the sale's: the editor marks the sale. The guest's own
  // details are no change of the sale.
  if (!Vente || FicheHote->Hote == Vente->Hote()) return;
  if (TTableVente* T = Vente->Table()) T->FixerHote(Vente, FicheHote->Hote);
  if (SurModification) SurModification(this);
}

void AfficherSelectionSejourContact(QWidget* Panneau) { AfficherPage(PageContact, Panneau); }

void LibererSelectionSejourContact() { LibererPage(PageContact); }

TFicheSelectionSejourContact* FicheSelectionSejourContact() { return PageAffichee<TFicheSelectionSejourContact>(PageContact); }
