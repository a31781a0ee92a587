// The accounting section: its twelve buttons with their hints, the buttons
// the base decides, their layout, and the sub-view they show.
#include "LibKOVA/controls/Boutons.h"
#include "SupportComptabilite.h"
#include "accounting/AffichageComptabilite.h"
#include "accounting/Comptabilite.h"
#include "model/Hebergement.h"
#include "shell/BoutonAffichage.h"
#include "support/BaseEssai.h"

namespace {

// Checks the accounting section at two levels. The layout test builds the section widget directly
// on a fresh base per case and compares the buttons' x positions; the other two drive the
// fixture's shell buttons and read back what is displayed. Those two rest on one shared number: a
// button's Tag, the value in Affichage->SousVueComptabilite and the argument of CmdFinanceClick
// all designate the same sub-view. Section() finds the section currently shown, Ecran() the widget
// registered for a view tag.
class SectionComptabilite : public TestComptabilite {
protected:
  // Gives null when the zone displays something else, which is how the last test sees that the
  // section has been left.
  TFicheAffichageComptabilite* Section() const {
    return dynamic_cast<TFicheAffichageComptabilite*>(TFicheZone::Zone(Affichage->AffichageComptabilite));
  }
  static QWidget* Ecran(int32_t Tag) {
    // An unregistered tag and a view without an Ecran function both give null, so callers must
    // rule out null before comparing two results.
    const TProceduresVue* P = TableVues().Chercher(Tag);
    return P && P->Ecran ? P->Ecran() : nullptr;
  }
};

}  // namespace

TEST_F(SectionComptabilite, LesBoutonsSelonLaBaseEtLeurPlace) {
  const struct {
    const char* Nom;
    bool Depenses, TVA, TaxeSejour;
    // Expected x of each button, -1 when hidden. Buttons stand 68 apart from x = 2 and a hidden
    // one leaves no gap: with expenses off, BtnCaisse takes 2 + 3 * 68 = 206, and with them on it
    // moves to 274.
    int Caisse, Banque, Taxe, TaxeSejourX, Sejour, Resultat;
  } cas[] = {
      {"tout éteint", false, false, false, 206, 274, -1, -1, 342, 546},
      {"tout allumé", true, true, true, 274, 342, 410, 478, 546, 750},
      {"les dépenses seules", true, false, false, 274, 342, -1, -1, 410, 614},
      {"la TVA seule", false, true, false, 206, 274, 342, -1, 410, 614},
      {"la taxe de séjour seule", false, false, true, 206, 274, -1, 342, 410, 614},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Declared before S so that it is destroyed after it: the section holds a pointer to this
    // base.
    TBaseEssai b;
    b->AvecDepenses = c.Depenses;
    b->ReleveTVA = c.TVA;
    if (c.TaxeSejour) b.TaxePourcentage(b.Hebergement("Chambre 1"), 500, 0);
    // The tourist tax has no switch set here; it follows from the lodging's tax, so the case's
    // premise is checked before the layout.
    ASSERT_EQ(b->AvecTaxeSejour(), c.TaxeSejour);
    TFicheAffichageComptabilite S(nullptr, b.Base.get(), nullptr);
    S.resize(1000, 300);
    S.PanelBoutonAffichageResize();
    // isHidden() reads the button's own state; isVisible() would be false for every button, as the
    // section itself is never shown.
    auto X = [](const TKOVASpeedButton* B) { return B->isHidden() ? -1 : B->x(); };
    EXPECT_EQ(X(S.BtnRecette), 2);
    EXPECT_EQ(X(S.BtnVente), 70);
    EXPECT_EQ(X(S.BtnProduit), 138);
    EXPECT_EQ(X(S.BtnDepense), c.Depenses ? 206 : -1);
    EXPECT_EQ(X(S.BtnCaisse), c.Caisse);
    EXPECT_EQ(X(S.BtnBanque), c.Banque);
    EXPECT_EQ(X(S.BtnTaxe), c.Taxe);
    EXPECT_EQ(X(S.BtnTaxeSejour), c.TaxeSejourX);
    EXPECT_EQ(X(S.BtnSejour), c.Sejour);
    EXPECT_EQ(X(S.BtnPlanComptable), c.Sejour + 68);
    EXPECT_EQ(X(S.BtnJournaux), c.Sejour + 136);
    EXPECT_EQ(X(S.BtnResultat), c.Resultat);
    // Decided once: the base changing afterwards moves nothing.
    b->AvecDepenses = !c.Depenses;
    S.PanelBoutonAffichageResize();
    EXPECT_EQ(X(S.BtnDepense), c.Depenses ? 206 : -1);
  }
}

TEST_F(SectionComptabilite, LesIndicationsEtLesNumerosDesBoutons) {
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  TFicheAffichageComptabilite* S = Section();
  ASSERT_NE(S, nullptr);
  EXPECT_TRUE(EstEcranDe<TFicheAffichageComptabilite>(TableVues(), 40000000));
  const std::pair<TKOVASpeedButton*, const char*> Boutons[] = {
      {S->BtnRecette, "les recettes par facture"},  {S->BtnVente, "les recettes par vente"},
      {S->BtnProduit, "les recettes par produit"},  {S->BtnDepense, "les dépenses"},
      {S->BtnCaisse, "les relevés de caisse"},      {S->BtnBanque, "les relevés bancaires"},
      {S->BtnTaxe, "les taxes (TVA)"},              {S->BtnTaxeSejour, "les taxes de séjour"},
      {S->BtnSejour, "les séjours"},                {S->BtnPlanComptable, "le plan comptable"},
      {S->BtnJournaux, "les journaux comptables"},  {S->BtnResultat, "les résultats"},
  };
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE(i);
    // The order of the array matters: position i must be the button's Tag.
    EXPECT_EQ(Boutons[i].first->Tag, i);
    EXPECT_EQ(Boutons[i].first->toolTip().toStdString(), Boutons[i].second);
    EXPECT_EQ(Boutons[i].first->Down(), i == Affichage->SousVueComptabilite);
  }
}

TEST_F(SectionComptabilite, UnBoutonMontreSaSousVueEtLeBoutonEnfonceNeFaitRien) {
  // A known starting sub-view, so that the click on BtnJournaux below is a real change.
  Affichage->SousVueComptabilite = 0;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  TFicheAffichageComptabilite* S = Section();
  ASSERT_NE(S, nullptr);
  ASSERT_TRUE(Affichage->AffichageListeFacture->Actif);
  Cliquer(S->BtnJournaux);
  EXPECT_EQ(Affichage->SousVueComptabilite, 10);
  EXPECT_TRUE(Affichage->AffichageJournaux->Actif);
  EXPECT_FALSE(Affichage->AffichageListeFacture->Actif);
  EXPECT_TRUE(S->BtnJournaux->Down());
  EXPECT_FALSE(S->BtnRecette->Down());
  // The button already down: the sub-view is neither shown again nor
  // refreshed.
  QWidget* Journaux = Ecran(41100000);
  // Without this, two null results would pass the equality check after the second click.
  ASSERT_NE(Journaux, nullptr);
  Cliquer(S->BtnJournaux);
  EXPECT_EQ(Ecran(41100000), Journaux);
  EXPECT_TRUE(S->BtnJournaux->Down());
  // The menu command while the section is shown: the same section, the
  // button of the sub-view chosen down.
  FicheBoutonAffichage()->CmdFinanceClick(2);
  EXPECT_EQ(Section(), S);
  EXPECT_TRUE(Affichage->AffichageListeProduit->Actif);
  EXPECT_TRUE(S->BtnProduit->Down());
  EXPECT_FALSE(S->BtnJournaux->Down());
  // Leaving and coming back shows the remembered sub-view.
  FicheBoutonAffichage()->BtnPlanningMouseUp();
  EXPECT_EQ(Section(), nullptr);
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  ASSERT_NE(Section(), nullptr);
  EXPECT_TRUE(Affichage->AffichageListeProduit->Actif);
  // Looked up again because the section was left in between; S may no longer point to the one
  // shown.
  EXPECT_TRUE(Section()->BtnProduit->Down());
}
