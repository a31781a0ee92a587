#include <QRadioButton>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportVente.h"
#include "model/Compteur.h"
#include "model/Facture.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/RelationFactureSuppEx.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/SupplementEx.h"
#include "model/Vente.h"
#include "sales/articles/SaisieArticle.h"
#include "sales/tarifs/CompositionTarif.h"
#include "sales/tarifs/SaisieComposantTarif.h"
#include "sales/tarifs/SelectionModeleComptable.h"
#include "shell/BandeauOptions.h"
#include "shell/SaisieLibelle.h"

namespace {

const std::string NomPris = "Création impossible.\r\nCe nom est déjà dans la liste.";

class SaisieArticle : public TestVente {
protected:
  // Types the name of the article being made.
  static void Nommer(TFicheSaisieArticle& F, const QString& Nom) {
    F.FicheLibelle->EditLibelle->selectAll();
    F.FicheLibelle->EditLibelle->del();
    Taper(F.FicheLibelle->EditLibelle, Nom);
  }
  std::vector<std::string> NomsRepas() {
    std::vector<std::string> V;
    for (TKOVAArticle* A : Base->TableRepas->Articles) V.push_back(static_cast<TRepas*>(A)->Nom);
    return V;
  }
};

}  // namespace

// "Suivant" twice then "Annuler": the first two meals stay, the third goes;
// each kept one is announced and selected.
TEST_F(SaisieArticle, SuivantDeuxFoisPuisAnnuler) {
  const size_t Avant = Base->TableRepas->Articles.size();
  TFicheSaisieArticle F;
  int Valides = 0;
  F.SurArticleValide = [&](QObject*) { ++Valides; };
  QuandModal([&](QWidget* M) {
    EXPECT_EQ(F.windowTitle(), QStringLiteral("Ajouter un repas."));
    EXPECT_FALSE(F.BtnSuivant->isEnabled());
    Nommer(F, QStringLiteral("Déjeuner"));
    Clic(F.BtnSuivant);
    Nommer(F, QStringLiteral("Dîner"));
    Touche(M, Qt::Key_PageDown);
    EXPECT_TRUE(F.FicheLibelle->EditLibelle->text().isEmpty());
    Nommer(F, QStringLiteral("Souper"));
    Touche(M, Qt::Key_Escape);
  });
  F.AjouterRepas();
  auto Noms = NomsRepas();
  EXPECT_EQ(Noms.size(), Avant + 2);
  EXPECT_NE(std::find(Noms.begin(), Noms.end(), "D\xE9jeuner"), Noms.end());
  EXPECT_NE(std::find(Noms.begin(), Noms.end(), "D\xEEner"), Noms.end());
  EXPECT_EQ(Valides, 2);
  EXPECT_EQ(Base->TableRepas->NombreSelectionnes(), 1);
  EXPECT_EQ(Base->TableRepas->RepasSelectionne(0)->Nom, "D\xEEner");
  EXPECT_EQ(Base->Modifie, 1);
  // Each kept meal has its tariff; the deleted one's tariff went with it.
  for (TKOVAArticle* A : Base->TableTarifRepas->Articles)
    EXPECT_NE(Base->TableRepas->ChercherParId(static_cast<TTarifCompose*>(A)->IdElement()), nullptr);
}

// A name in use is refused: by "Valider" the name field empties and the
// dialog stays; by "Suivant" the same article is shown again.
TEST_F(SaisieArticle, NomDejaPris) {
  for (bool ParSuivant : {false, true}) {
    SCOPED_TRACE(ParSuivant ? "Suivant" : "Valider");
    Messages.Vider();
    TFicheSaisieArticle F;
    TKOVAArticle* Premier = nullptr;
    QuandModal([&](QWidget* M) {
      Premier = F.Article;
      Nommer(F, QStringLiteral("Repas adulte"));
      if (ParSuivant)
        Clic(F.BtnSuivant);
      else
        Touche(M, Qt::Key_Return);
      QCoreApplication::processEvents();
      EXPECT_TRUE(M->isVisible());
      EXPECT_EQ(F.Article, Premier);
      EXPECT_EQ(F.FicheLibelle->EditLibelle->text(), QString());
      EXPECT_EQ(static_cast<TRepas*>(F.Article)->Nom, "");
      Nommer(F, QStringLiteral("Goûter"));
      Touche(M, Qt::Key_Return);
    });
    F.AjouterRepas();
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{NomPris});
    EXPECT_NE(Base->TableRepas->ChercherParNom("Go\xFBter"), nullptr);
    EXPECT_EQ(Base->TableRepas->ChercherParNom("Repas adulte")->Id, 1);
    Base->TableRepas->Renommer(Base->TableRepas->ChercherParNom("Go\xFBter"), ParSuivant ? "Autre" : "Autre2");
  }
}

// The option chosen is stored ("nuitée": the package's option 1,
// "enfant": the meal's kind 1); a name is kept whole within its field's
// width (a package's holds 120 characters).
TEST_F(SaisieArticle, OptionsEtNoms) {
  const QString Long = QString(60, QLatin1Char('n'));
  {
    TFicheSaisieArticle F;
    QuandModal([&](QWidget* M) {
      ASSERT_NE(F.FicheOptions, nullptr);
      ASSERT_EQ(F.FicheOptions->Options.size(), 2u);
      EXPECT_EQ(F.FicheOptions->Options[1]->text(), QStringLiteral("nuitée"));
      F.FicheOptions->Options[1]->click();
      Nommer(F, Long);
      Touche(M, Qt::Key_Return);
    });
    F.AjouterForfaitSejour();
    ASSERT_EQ(Base->TableForfaitSejour->Nombre(), 1);
    const TForfaitSejour* P = Base->TableForfaitSejour->ForfaitPosition(0);
    EXPECT_EQ(P->Tarification(), TForfaitSejour::ParNuit);
    EXPECT_EQ(P->Nom, std::string(60, 'n'));
  }
  {
    TFicheSaisieArticle F;
    QuandModal([&](QWidget* M) {
      F.FicheOptions->Options[1]->click();
      Nommer(F, QStringLiteral("Goûter enfant"));
      Touche(M, Qt::Key_Return);
    });
    F.AjouterRepas();
    const auto* R = dynamic_cast<TRepas*>(Base->TableRepas->ChercherParNom("Go\xFBter enfant"));
    ASSERT_NE(R, nullptr);
    EXPECT_EQ(R->TypeRepas, TRepas::Enfant);
  }
}

// Extra supplements may share a label; "Suivant" refuses an empty one
// without a word. Supplements and counters get their first tariff.
TEST_F(SaisieArticle, AutresGenres) {
  {
    TFicheSaisieArticle F;
    QuandModal([&](QWidget* M) {
      Clic(F.BtnSuivant);  // disabled: nothing
      F.Suivant(nullptr);  // an empty name, silently refused
      Nommer(F, QStringLiteral("Bouquet"));
      Clic(F.BtnSuivant);
      Nommer(F, QStringLiteral("Bouquet"));
      Touche(M, Qt::Key_Return);
    });
    F.AjouterSupplementEx();
    EXPECT_TRUE(Messages.Boites.empty());
    ASSERT_EQ(Base->TableSupplementEx->Nombre(), 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(Base->TableSupplementEx->SupplementPosition(i)->Nom, "Bouquet");
      EXPECT_NE(Base->TableSupplementEx->SupplementPosition(i)->Tarif(), nullptr);
    }
  }
  struct Cas {
    const char* Nom;
    std::function<void(TFicheSaisieArticle&)> Entrer;
    std::function<TTarifCompose*()> Tarif;
  };
  const Cas Table[] = {
      {"supplément", [](TFicheSaisieArticle& F) { F.AjouterSupplement(); },
       [this] {
         auto* S = Base->TableSupplement->SupplementParNom("Vin");
         return S ? S->TarifDuJour(Base->PremierJour()) : nullptr;
       }},
      {"compteur", [](TFicheSaisieArticle& F) { F.AjouterCompteur(); },
       [this] {
         for (TKOVAArticle* A : Base->TableCompteur->Articles)
           if (static_cast<TCompteur*>(A)->Nom == "Vin") return static_cast<TCompteur*>(A)->Tarif(Base->PremierJour());
         return static_cast<TTarifCompose*>(nullptr);
       }},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TFicheSaisieArticle F;
    TTarifCompose* Montre = nullptr;
    QuandModal([&](QWidget* M) {
      Montre = F.FicheComposition->Tarif;
      Nommer(F, QStringLiteral("Vin"));
      Touche(M, Qt::Key_Return);
    });
    c.Entrer(F);
    ASSERT_NE(c.Tarif(), nullptr);
    EXPECT_EQ(Montre, c.Tarif());
  }
}

// A meal "Dîner" at 25,00 split between two revenue accounts; the split
// saved as a model and applied to a new supplement.
TEST_F(SaisieArticle, UnRepasPartageEntreDeuxComptesPuisSonModele) {
  TFicheSaisieArticle F;
  QuandModal([&](QWidget* M) {
    Nommer(F, QStringLiteral("Dîner"));
    TFicheAffCompositionTarif& C = *F.FicheComposition;
    // The new meal's tariff has one component of 0 on the meals' default
    // account; it is moved to the 20 % account and given 15,00.
    ASSERT_EQ(C.TableAff.Nombre(), 1);
    C.TableAff.SetCompte(C.TableAff.Ligne(0), Compte20);
    C.TableAff.Ligne(0)->SetMontantTTC(1500);
    C.ApresModification();
    // A second part of 10,00 on the 10 % account.
    QuandFenetre<TFicheSaisieComposantTarif>([this](TFicheSaisieComposantTarif* D) {
      CompteChoisi = Compte10;
      D->BtnCompteMouseUp();
      D->EditMontantBrut->selectAll();
      QTest::keyClicks(D->EditMontantBrut, QStringLiteral("10"));
      Clic(D->BtnValider);
    });
    Clic(C.BtnAjouter);
    EXPECT_EQ(C.TexteTotal(0), "25,00");
    RepondreLibelle(QStringLiteral("Dîner"));
    Clic(C.BtnEnregistrer);
    Touche(M, Qt::Key_Return);
  });
  F.AjouterRepas();
  auto* Diner = dynamic_cast<TRepas*>(Base->TableRepas->ChercherParNom("D\xEEner"));
  ASSERT_NE(Diner, nullptr);
  TTarifCompose* T = Diner->TarifDuJour(Base->PremierJour());
  ASSERT_NE(T, nullptr);
  EXPECT_EQ(T->Montant(), 2500);
  auto P = Parts(T);
  std::sort(P.begin(), P.end());
  EXPECT_EQ(P, (std::vector<std::pair<std::string, int32_t>>{{"70612", 1500}, {"70712", 1000}}));
  TModeleComptable* Modele = Base->TableModeleComptable->ChercherParNom("D\xEEner");
  ASSERT_NE(Modele, nullptr);

  // The model applied to a new supplement: its two accounts, at 0.
  TFicheSaisieArticle G;
  QuandModal([&](QWidget* M) {
    Nommer(G, QStringLiteral("Vin"));
    Base->TableModeleComptable->SelectionnerSeul(Modele->Id);
    QuandFenetre<TFicheSelectionModeleComptable>([](TFicheSelectionModeleComptable* S) { Clic(S->BtnAppliquer); });
    Clic(G.FicheComposition->BtnAppliquer);
    Touche(M, Qt::Key_Return);
  });
  G.AjouterSupplement();
  TSupplement* Vin = Base->TableSupplement->SupplementParNom("Vin");
  ASSERT_NE(Vin, nullptr);
  auto Q = Parts(Vin->TarifDuJour(Base->PremierJour()));
  std::sort(Q.begin(), Q.end());
  // The supplements' default account (70711) and the model's two.
  EXPECT_EQ(Q, (std::vector<std::pair<std::string, int32_t>>{{"70612", 0}, {"70711", 0}, {"70712", 0}}));
}

// A service package gets its name and first tariff; an extra supplement
// made for a sale goes on the sale's current invoice, not on a validated
// one.
TEST_F(SaisieArticle, ForfaitPrestationEtSupplementDUneVente) {
  {
    TFicheSaisieArticle F;
    QuandModal([&](QWidget* M) {
      EXPECT_EQ(F.windowTitle(), QStringLiteral("Ajouter un forfait."));
      EXPECT_EQ(F.FicheOptions, nullptr);
      Nommer(F, QStringLiteral("Massage"));
      Touche(M, Qt::Key_Return);
    });
    F.AjouterForfaitPrestation();
    ASSERT_EQ(Base->TableForfaitPrestation->Nombre(), 1);
    const TForfaitPrestation* P = Base->TableForfaitPrestation->ForfaitPosition(0);
    EXPECT_EQ(P->Nom, "Massage");
    EXPECT_NE(P->Tarif(Base->PremierJour()), nullptr);
  }
  TVente* V = Base->TableVente->CreerVente(0, Aujourdhui(), 0);
  ASSERT_NE(V, nullptr);
  ASSERT_NE(V->Facture(), nullptr);
  for (bool Validee : {false, true}) {
    SCOPED_TRACE(Validee ? "facture validée" : "facture ouverte");
    TFacture* Courante = V->Facture();
    if (Validee)
      Courante->SetValidee(1);
    TFicheSaisieArticle F;
    F.Vente = V;
    TKOVAArticle* Fait = nullptr;
    QuandModal([&](QWidget* M) {
      Fait = F.Article;
      Nommer(F, QStringLiteral("Bouquet"));
      Touche(M, Qt::Key_Return);
    });
    F.AjouterSupplementEx();
    ASSERT_NE(Fait, nullptr);
    // A validated invoice is not changed: the sale re-issues it and the
    // supplement goes on the new one.
    EXPECT_EQ(Base->TableRelationFactureSuppEx->ChercherLien(Courante->Id, Fait->Id) != nullptr, !Validee);
    EXPECT_EQ(V->Facture() != Courante, Validee);
    EXPECT_NE(Base->TableRelationFactureSuppEx->ChercherLien(V->Facture()->Id, Fait->Id), nullptr);
  }
}
