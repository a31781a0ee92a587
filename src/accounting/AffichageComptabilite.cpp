/*
 * Builds the accounting section's row of buttons and registers the section with the table of views
 * under its tag, through which ActualiserComptabilite also reaches it. The sub-view on show is not
 * kept here: SousVue returns a reference to the display form's own field, so a section made again
 * finds the last one chosen.
 */
#include "accounting/AffichageComptabilite.h"

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/KOVABase.h"
#include "shell/FicheAffichage.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagAffichageComptabilite = 40000000;

}  // namespace

TFicheAffichageComptabilite::TFicheAffichageComptabilite(TAffichage* Vue, const TKOVABase* Base, QWidget* AOwner)
    : TFicheZone(Vue, AOwner) {
  const QColor Vert(60, 150, 90), Rouge(190, 70, 60), Bleu(40, 110, 180), Orange(200, 120, 40), Violet(120, 80, 160);
  // In the order of their Tags, which is their order on screen.
  BtnRecette = AjouterBouton(0, QStringLiteral("les recettes par facture"), QStringLiteral("Fac"), Vert);
  BtnVente = AjouterBouton(1, QStringLiteral("les recettes par vente"), QStringLiteral("Ven"), Vert);
  BtnProduit = AjouterBouton(2, QStringLiteral("les recettes par produit"), QStringLiteral("Pro"), Vert);
  BtnDepense = AjouterBouton(3, QStringLiteral("les dépenses"), QStringLiteral("Dép"), Rouge);
  BtnCaisse = AjouterBouton(4, QStringLiteral("les relevés de caisse"), QStringLiteral("Cai"), Bleu);
  BtnBanque = AjouterBouton(5, QStringLiteral("les relevés bancaires"), QStringLiteral("Bqe"), Bleu);
  BtnTaxe = AjouterBouton(6, QStringLiteral("les taxes (TVA)"), QStringLiteral("TVA"), Orange);
  BtnTaxeSejour = AjouterBouton(7, QStringLiteral("les taxes de séjour"), QStringLiteral("TS"), Orange);
  BtnSejour = AjouterBouton(8, QStringLiteral("les séjours"), QStringLiteral("Séj"), Bleu);
  BtnPlanComptable = AjouterBouton(9, QStringLiteral("le plan comptable"), QStringLiteral("PC"), Violet);
  BtnJournaux = AjouterBouton(10, QStringLiteral("les journaux comptables"), QStringLiteral("Jnx"), Violet);
  BtnResultat = AjouterBouton(11, QStringLiteral("les résultats"), QStringLiteral("Rés"), Violet);
  // Without a base these three buttons are hidden. The tests run once, so a later change of the
  // base's options shows when the section is next made.
  BtnDepense->setVisible(Base && Base->AvecDepenses);
  BtnTaxe->setVisible(Base && Base->ReleveTVA);
  BtnTaxeSejour->setVisible(Base && Base->AvecTaxeSejour());
  // Comes after the visibility is settled, since a hidden button takes no place in the layout.
  Disposer();
}

// The display form is used without a test: it must exist whenever the sub-view is read or set.
uint8_t& TFicheAffichageComptabilite::SousVue() const { return TFicheAffichage::Instance()->SousVueComptabilite; }

void ActualiserComptabilite() { TableVues().Actualiser(TagAffichageComptabilite); }

void EnregistrerAffichageComptabilite(TTableVues& Table) {
  TEcranVue<TFicheAffichageComptabilite> E;
  E.Tag = TagAffichageComptabilite;
  // No section is made without a display form, which both the constructor's view argument and
  // SousVue need.
  E.Creer = [](QWidget* Panneau) -> TFicheAffichageComptabilite* {
    TFicheAffichage* A = TFicheAffichage::Instance();
    return A ? new TFicheAffichageComptabilite(A->AffichageComptabilite, BaseCourante(), Panneau)
             : nullptr;
  };
  E.Actualiser = &TFicheAffichageComptabilite::ActualiserBoutons;
  EnregistrerEcran(Table, std::move(E));
}
