#include <QComboBox>
#include <QLineEdit>

#include "LibKOVA/controls/Boutons.h"
#include "SupportVente.h"
#include "sales/tarifs/CompositionTarif.h"
#include "sales/tarifs/SaisieTarif.h"
#include "shell/BandeauCompte.h"
#include "shell/BandeauDate.h"
#include "shell/SaisieLibelle.h"

namespace {

class SaisieTarif : public TestVente {
protected:
  // A second tariff of the adult meal, from the 100th day, of 12,00.
  TTarifCompose* NouveauTarif() {
    TTarifCompose* T = Base->TableTarifRepas->AjouterTarif(Base->PremierJour() + 100, 1, 0, 0);
    EXPECT_NE(T, nullptr);
    Composer(T, {{Compte20, 1200}});
    return T;
  }
  int ComposantsDuTarif(int32_t Id) {
    int N = 0;
    for (TKOVAArticle* A : Base->TableComposantTarifRepas->Articles)
      N += static_cast<TComposantTarif*>(A)->IdTarif() == Id;
    return N;
  }
};

}  // namespace

// A tariff made for the dialog goes with its components when the dialog
// is cancelled, by Esc or by "Annuler".
TEST_F(SaisieTarif, AnnulerUnTarifCree) {
  for (bool ParEchap : {true, false}) {
    SCOPED_TRACE(ParEchap ? "Esc" : "Annuler");
    TTarifCompose* T = NouveauTarif();
    const int32_t Id = T->Id;
    TFicheSaisieTarif F;
    F.SetTarif(T);
    F.SetEnModification(false);
    int Annulations = 0;
    F.SurAnnulationTarif = [&](QObject*) { ++Annulations; };
    QuandModal([&](QWidget* M) {
      EXPECT_TRUE(F.BtnSuivant->isVisible());
      if (ParEchap)
        Touche(M, Qt::Key_Escape);
      else
        Clic(F.BtnAnnuler);
    });
    EXPECT_EQ(F.exec(), mrAnnuler);
    EXPECT_EQ(Base->TableTarifRepas->ChercherParId(Id), nullptr);
    EXPECT_EQ(ComposantsDuTarif(Id), 0);
    EXPECT_EQ(Annulations, 1);
    EXPECT_EQ(F.FicheComposition->Tarif, nullptr);
  }
  // An existing tariff cancelled untouched stays whole.
  TFicheSaisieTarif F;
  F.SetTarif(Tarif);
  F.SetEnModification(true);
  EXPECT_FALSE(F.BtnSuivant->isVisibleTo(&F));
  QuandModal([&](QWidget* M) { Touche(M, Qt::Key_Escape); });
  EXPECT_EQ(F.exec(), mrAnnuler);
  EXPECT_NE(Base->TableTarifRepas->ChercherParId(Tarif->Id), nullptr);
  EXPECT_EQ(Base->Modifie, 0);
}

// A label shown must be filled: "Valider" off while it is empty, closing
// with OK refused with the warning; the label kept is trimmed.
TEST_F(SaisieTarif, LibelleObligatoire) {
  TFicheSaisieTarif F;
  F.SetTarif(Tarif);
  F.SetEnModification(true);
  F.SetAvecLibelle(true);
  F.SetLibelle("");
  int Libelles = 0;
  F.SurModificationLibelle = [&](QObject*) { ++Libelles; };
  bool ValiderActif = true, Ouverte = false;
  QuandModal([&](QWidget* M) {
    ValiderActif = F.BtnValider->isEnabled();
    F.done(mrOK);
    Ouverte = M->isVisible();
    EXPECT_EQ(QApplication::focusWidget(), F.FicheLibelle->EditLibelle);
    Taper(F.FicheLibelle->EditLibelle, QStringLiteral("  Dîner "));
    EXPECT_TRUE(F.BtnValider->isEnabled());
    Touche(M, Qt::Key_Return);
  });
  EXPECT_EQ(F.exec(), mrOK);
  EXPECT_FALSE(ValiderActif);
  EXPECT_TRUE(Ouverte);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Vous devez saisir un libellé."});
  EXPECT_EQ(F.Libelle, "D\xEEner");
  EXPECT_GE(Libelles, 1);
  EXPECT_EQ(Base->Modifie, 1);
  // A label given by the opener is cut to 120 characters.
  F.SetLibelle(std::string(130, 'x'));
  EXPECT_EQ(F.Libelle.size(), 120u);
}

// The account chosen becomes the default account of the whole tariff
// table; on an existing tariff "Annuler" is then off.
TEST_F(SaisieTarif, CompteDeLaTable) {
  TFicheSaisieTarif F;
  F.SetTarif(Tarif);
  F.SetEnModification(true);
  F.SetAvecCompte(true);
  F.SetCompte(Base->TableTarifRepas->CompteDefaut());
  EXPECT_TRUE(F.PanelHaut->isVisibleTo(&F));
  EXPECT_FALSE(F.PanelDate->isVisibleTo(&F));
  QuandModal([&](QWidget* M) {
    F.FicheCompte->CBCompteSelect(Base->TableCompte->IndiceTrie(Compte10));
    EXPECT_FALSE(F.BtnAnnuler->isEnabled());
    Touche(M, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(M->isVisible());
    Clic(F.BtnValider);
  });
  EXPECT_EQ(F.exec(), mrOK);
  EXPECT_EQ(Base->TableTarifRepas->CompteDefaut(), Compte10);
  EXPECT_EQ(Base->Modifie, 1);
}

// The effective date moves the tariff, unless another tariff of its group
// starts that day.
TEST_F(SaisieTarif, DateDEffet) {
  TTarifCompose* T = NouveauTarif();
  TFicheSaisieTarif F;
  F.SetTarif(T);
  F.SetEnModification(true);
  F.SetAvecDate(true);
  F.SetDateMin(0);
  EXPECT_EQ(F.FicheDate->Minimum, Base->PremierJour());
  EXPECT_EQ(F.FicheDate->Date, T->Debut());
  auto Choisir = [&](TJour Jour) {
    F.FicheDate->Date = Jour;
    F.FicheDate->SurModification(F.FicheDate);
  };
  Choisir(Base->PremierJour() + 50);
  EXPECT_EQ(T->Debut(), Base->PremierJour() + 50);
  Choisir(Base->PremierJour());  // the first tariff's day
  EXPECT_EQ(T->Debut(), Base->PremierJour() + 50);
  EXPECT_EQ(F.FicheDate->Date, Base->PremierJour() + 50);
  EXPECT_EQ(F.Modifie, 1);
}
