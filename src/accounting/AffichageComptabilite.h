#pragma once
#include "shell/Zones.h"

class TKOVABase;
class TTableVues;

// The accounting section (view 40000000): twelve buttons above the panel in
// which the display engine shows one accounting sub-view at a time. The
// button down is the sub-view the display form remembers; the expenses, VAT
// statements and tourist-tax buttons show only when the base has them,
// decided once when the section is made.
class TFicheAffichageComptabilite : public TFicheZone {
  Q_OBJECT
public:
  TFicheAffichageComptabilite(TAffichage* Vue, const TKOVABase* Base, QWidget* AOwner);

  TKOVASpeedButton* BtnRecette = nullptr;
  TKOVASpeedButton* BtnProduit = nullptr;
  TKOVASpeedButton* BtnDepense = nullptr;
  TKOVASpeedButton* BtnCaisse = nullptr;
  TKOVASpeedButton* BtnBanque = nullptr;
  TKOVASpeedButton* BtnTaxe = nullptr;
  TKOVASpeedButton* BtnTaxeSejour = nullptr;
  TKOVASpeedButton* BtnSejour = nullptr;
  TKOVASpeedButton* BtnPlanComptable = nullptr;
  TKOVASpeedButton* BtnJournaux = nullptr;
  TKOVASpeedButton* BtnResultat = nullptr;
  TKOVASpeedButton* BtnVente = nullptr;

  // Shows the remembered sub-view, then the buttons follow.
  void AfficherVue() { AfficherSousVue(); }
  // The buttons laid out from the left, a hidden one taking no place.
  void PanelBoutonAffichageResize() { Disposer(); }

protected:
  uint8_t& SousVue() const override;
};

// View 40000000 refreshed (through the table of views).
void ActualiserComptabilite();

void EnregistrerAffichageComptabilite(TTableVues& Table);
