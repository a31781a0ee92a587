#include <QComboBox>
#include <QLineEdit>

#include "LibKOVA/controls/Boutons.h"
#include "SupportVente.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Horloge.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/RelationFactureRessource.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "sales/tarifs/AffTarifArticle.h"
#include "sales/tarifs/CompositionTarif.h"
#include "sales/tarifs/SaisieTarif.h"
#include "shell/BandeauCompte.h"
#include "shell/BandeauDate.h"
#include "shell/SaisieLibelle.h"
#include "support/BaseEssai.h"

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
// table; on an existing tariff "Annuler" stays on.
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
    EXPECT_TRUE(F.BtnAnnuler->isEnabled());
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

// A new evolution's first day: the strip lets every day of the file be
// picked, a day before the first possible one is refused in one box that
// names it (the tariff keeps its day), the first day and later are taken.
// For a meal, a unit's night and a supplement: billed on a validated
// invoice after today (the first day is the day after), or before (today).
TEST_F(SaisieTarif, JourDUneEvolutionAvantLePremierPossible) {
  struct TCas {
    const char* Genre;
    TJour Utilise, Premier;
  };
  const TCas Cas[] = {
      {"repas", Jour(2027, 1, 20), Jour(2027, 1, 21)},    {"repas", Jour(2026, 5, 3), Jour(2026, 12, 12)},
      {"nuit", Jour(2027, 1, 20), Jour(2027, 1, 21)},     {"nuit", Jour(2026, 5, 3), Jour(2026, 12, 12)},
      {"supplément", Jour(2027, 1, 20), Jour(2027, 1, 21)}, {"supplément", Jour(2026, 5, 3), Jour(2026, 12, 12)},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(std::string(C.Genre) + " " + DateCourte(C.Utilise));
    TBaseEssai B;
    TTableTarifCompose* Table = nullptr;
    int32_t Element = 0, Niveau = 0, Saison = 0;
    const std::string G = C.Genre;
    if (G == "nuit") {
      THebergement* H = B.Hebergement("Chambre 7");
      TSejour* S = B.Reservation(H, C.Utilise, 1);
      ASSERT_NE(S, nullptr);
      ValiderFacture(*B, S->Vente()->Facture());
      Table = B->TableTarifHebergement.get();
      Element = H->Id;
      Niveau = B.Niveau(2)->Id;
      Saison = B->TableSaison->SaisonDuJour(C.Utilise)->Id;
    } else {
      TVente* V = B.Vente(Jour(2026, 3, 1));
      TRelationFactureRessource* L =
          G == "repas" ? B.LigneRepas(V, 1500, C.Utilise) : B.LigneSupplement(V, 500, C.Utilise);
      ASSERT_NE(L, nullptr);
      ValiderFacture(*B, V->Facture());
      if (G == "repas")
        Table = B->TableTarifRepas.get();
      else
        Table = B->TableTarifSupplement.get();
      Element = L->IdArticle();
    }
    TTableAffTarifArticle T;
    T.Remplir(Element, Niveau, Table, Saison);
    TJour DateMin = 0;
    TTarifCompose* Nouveau = T.AjouterTarif(Niveau, Saison, DateMin);
    ASSERT_NE(Nouveau, nullptr);
    ASSERT_EQ(DateMin, C.Premier);
    TFicheSaisieTarif F;
    F.TableTarif = Table;
    F.SetTarif(Nouveau);
    F.SetEnModification(false);
    F.SetAvecDate(true);
    F.SetDate(Nouveau->Debut());
    F.SetDateMin(DateMin);
    const TJour Avant = C.Premier - 5;
    EXPECT_LE(F.FicheDate->Minimum, Avant);
    auto Choisir = [&](TJour J) {
      F.FicheDate->Date = J;
      F.FicheDate->SurModification(F.FicheDate);
    };
    Messages.Vider();
    Choisir(Avant);
    const std::string Pourquoi =
        Avant >= Aujourdhui() ? " : une facture validée est tarifée ces jours-là par un autre tarif" : "";
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Modification impossible.\r\nLe tarif ne peut commencer le " +
                                                          DateCourte(Avant) + Pourquoi +
                                                          ".\r\nLe premier jour possible est le " +
                                                          DateCourte(C.Premier) + "."});
    EXPECT_EQ(Nouveau->Debut(), C.Premier);
    EXPECT_EQ(F.FicheDate->Date, C.Premier);
    Messages.Vider();
    Choisir(C.Premier + 3);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{});
    EXPECT_EQ(Nouveau->Debut(), C.Premier + 3);
  }
}
