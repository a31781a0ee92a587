#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/controls/Affichage.h"
#include "support/qt/SupportQt.h"

namespace {

// A tree of views whose events are written to one journal, as
// "<event> <caption>". Each view has a panel of its own once shown.
class Affichage : public TestQt {
protected:
  std::vector<std::string> Journal;
  std::vector<std::unique_ptr<QWidget>> Panneaux;
  TMoteurAffichage Moteur;
  std::unique_ptr<TAffichage> Racine;

  TAffichage* Vue(const std::string& Nom, std::unique_ptr<TAffichage>& Place) {
    Place = std::make_unique<TAffichage>();
    TAffichage* V = Place.get();
    V->Caption = Nom;
    V->SetMoteurAffichage(&Moteur);
    V->SurActiver = [this](TAffichage* S, QWidget* Parent) {
      Journal.push_back("Activer " + S->Caption + (Parent ? "" : " sans panneau"));
      Panneaux.push_back(std::make_unique<QWidget>());
      S->Panneau = Panneaux.back().get();
    };
    V->SurDesactiver = [this](TAffichage* S) { Journal.push_back("Desactiver " + S->Caption); };
    V->SurAjouterFils = [this](TAffichage* S) { Journal.push_back("AjouterFils " + S->Caption); };
    V->SurActualiser = [this](TAffichage* S) { Journal.push_back("Actualiser " + S->Caption); };
    V->SurRetailler = [this](TAffichage* S) { Journal.push_back("Retailler " + S->Caption); };
    return V;
  }

  void SetUp() override {
    TestQt::SetUp();
    Vue("racine", Racine);
    Racine->SurActiver = nullptr;
    Panneaux.push_back(std::make_unique<QWidget>());
    Racine->Panneau = Panneaux.back().get();
    Moteur.SetAffichagePrincipal(Racine.get());
    Moteur.SurAffichageChange = [this](TMoteurAffichage*) { Journal.push_back("Change"); };
  }
};

using Liste = std::vector<std::string>;

}  // namespace

TEST_F(Affichage, OrdreDesEvenementsEnRemplacantUnEcranParUnAutre) {
  std::unique_ptr<TAffichage> pA, pA1, pB;
  TAffichage* A = Vue("A", pA);
  TAffichage* A1 = Vue("A1", pA1);
  TAffichage* B = Vue("B", pB);
  // A shows its detail A1 whenever it is attached (as a section shows its sub-view).
  A->SurAjouterFils = [this, A1](TAffichage* S) {
    Journal.push_back("AjouterFils " + S->Caption);
    S->AjouterFils(A1, S->Panneau);
  };

  Moteur.Afficher(Racine.get(), A, false, Racine->Panneau);
  EXPECT_EQ(Journal, (Liste{"AjouterFils A", "AjouterFils A1",
                            // replay from the root
                            "AjouterFils A", "AjouterFils A1", "Activer A", "AjouterFils A1", "Activer A1", "Change",
                            // the child refreshed, then the parent re-laid out
                            "Actualiser A", "Actualiser A1", "Retailler racine", "Retailler A", "Retailler A1"}));
  EXPECT_TRUE(A->Actif && A1->Actif);
  EXPECT_EQ(A->PanneauHote, Racine->Panneau);
  EXPECT_EQ(A1->PanneauHote, A->Panneau);

  Journal.clear();
  Moteur.Afficher(Racine.get(), B, true, Racine->Panneau);
  EXPECT_EQ(Journal, (Liste{"Desactiver A1", "Desactiver A",  // deepest first
                            "AjouterFils B", "AjouterFils B", "Activer B", "Change", "Actualiser racine",
                            "Actualiser B", "Retailler racine", "Retailler B"}));
  EXPECT_FALSE(A->Actif || A1->Actif);
  EXPECT_EQ(Racine->ListeFils, (std::vector<TAffichage*>{B}));
  EXPECT_EQ(Moteur.Position, 1);
  ASSERT_EQ(Moteur.Historique.size(), 2u);

  // Showing the child already shown rebuilds it.
  Journal.clear();
  Moteur.Afficher(Racine.get(), B, false, Racine->Panneau);
  EXPECT_EQ(Journal, (Liste{"Desactiver B", "AjouterFils B", "AjouterFils B", "Activer B", "Change", "Actualiser B",
                            "Retailler racine", "Retailler B"}));

  // Nothing in the parent's area: children hidden, nothing refreshed.
  Journal.clear();
  Moteur.Afficher(Racine.get(), nullptr, false, Racine->Panneau);
  // The root is then a leaf of the replayed tree.
  EXPECT_EQ(Journal, (Liste{"Desactiver B", "Change", "Retailler racine"}));
  EXPECT_TRUE(Racine->ListeFils.empty());

  // Closing: the whole tree, children first.
  Moteur.Afficher(Racine.get(), A, false, Racine->Panneau);
  Journal.clear();
  Racine->Desactiver();
  EXPECT_EQ(Journal, (Liste{"Desactiver A1", "Desactiver A", "Desactiver racine"}));
}

TEST_F(Affichage, HistoriqueBorneA31Captures) {
  std::unique_ptr<TAffichage> pA, pB;
  TAffichage* A = Vue("A", pA);
  TAffichage* B = Vue("B", pB);
  for (int i = 0; i < 40; ++i) Moteur.Afficher(Racine.get(), i % 2 ? A : B, false, Racine->Panneau);
  EXPECT_EQ(Moteur.Historique.size(), 31u);
  EXPECT_EQ(Moteur.Position, 30);
  // The newest snapshot is the tree as it stands.
  TCapture* Derniere = Moteur.Historique.back();
  EXPECT_EQ(Derniere->Noeud, Racine.get());
  ASSERT_EQ(Derniere->Fils.size(), 1u);
  EXPECT_EQ(Derniere->Fils[0]->Noeud, A);
}

TEST_F(Affichage, UneVueDetruiteLaisseUnePlaceVide) {
  std::unique_ptr<TAffichage> pA, pB;
  TAffichage* A = Vue("A", pA);
  Vue("B", pB);
  Moteur.Afficher(Racine.get(), A, false, Racine->Panneau);
  Moteur.Afficher(Racine.get(), pB.get(), false, Racine->Panneau);
  pB.reset();  // B is shown and in the newest snapshot
  ASSERT_EQ(Moteur.Historique.size(), 2u);
  EXPECT_EQ(Moteur.Historique[0]->Fils[0]->Noeud, A);
  EXPECT_EQ(Moteur.Historique[1]->Fils[0]->Noeud, nullptr);
  EXPECT_TRUE(Racine->ListeFils.empty());  // not left dangling in its parent's list
  // Replacing what the newest snapshot shows skips the empty place.
  Journal.clear();
  Moteur.Afficher(Racine.get(), A, false, Racine->Panneau);
  EXPECT_EQ(Journal, (Liste{"AjouterFils A", "AjouterFils A", "Activer A", "Change", "Actualiser A", "Retailler racine",
                            "Retailler A"}));
  // A destroyed engine is forgotten by its nodes.
  auto M = std::make_unique<TMoteurAffichage>();
  auto V = std::make_unique<TAffichage>();
  V->SetMoteurAffichage(M.get());
  M.reset();
  EXPECT_EQ(V->MoteurAffichage, nullptr);
  V.reset();
}

TEST_F(Affichage, OperationsDesNoeuds) {
  std::unique_ptr<TAffichage> pA, pB;
  TAffichage* A = Vue("A", pA);
  TAffichage* B = Vue("B", pB);
  EXPECT_EQ(A->Fils(-1), nullptr);
  EXPECT_EQ(A->Fils(0), nullptr);
  A->Panneau = Racine->Panneau;
  A->AjouterFils(B, A->Panneau);
  A->AjouterFils(B, A->Panneau);
  A->AjouterFils(nullptr, A->Panneau);
  EXPECT_EQ(A->ListeFils.size(), 1u);
  EXPECT_EQ(A->Fils(0), B);
  EXPECT_EQ(A->Fils(1), nullptr);
  EXPECT_EQ(Journal, (Liste{"AjouterFils B", "AjouterFils B"}));

  // An inactive node refreshes nothing, even under it.
  B->Actif = 1;
  Journal.clear();
  A->Actualiser();
  A->Retailler();
  A->ActualiserFils();
  EXPECT_TRUE(Journal.empty());
  A->Actif = 1;
  A->ActualiserFils();
  EXPECT_EQ(Journal, (Liste{"Actualiser B"}));

  // Activation: once per panel; never without SurActiver.
  Journal.clear();
  QWidget P1, P2;
  A->Actif = 0;
  EXPECT_TRUE(A->Activer(&P1));
  A->PanneauHote = &P1;
  EXPECT_FALSE(A->Activer(&P1));
  EXPECT_TRUE(A->Activer(&P2));
  A->SurActiver = nullptr;
  A->Actif = 0;
  EXPECT_FALSE(A->Activer(&P1));
  EXPECT_EQ(A->Actif, 0);

  EXPECT_EQ(A->Largeur(), 0);
  A->SurLargeur = [](TAffichage*) { return 468; };
  EXPECT_EQ(A->Largeur(), 468);

  // Root change.
  std::unique_ptr<TAffichage> pR2;
  TAffichage* R2 = Vue("R2", pR2);
  Moteur.SetAffichagePrincipal(R2);
  EXPECT_EQ(Racine->Actif, 0);
  EXPECT_EQ(R2->Actif, 1);

  bool Cree = false;
  TAffichage C(nullptr, [&](TAffichage*) { Cree = true; });
  EXPECT_TRUE(Cree);
}

TEST_F(Affichage, TableDesVuesParTag) {
  TTableVues T;
  std::vector<std::string> Appels;
  TProceduresVue P;
  P.Afficher = [&](QWidget* W) { Appels.push_back(W ? "Afficher" : "Afficher nul"); };
  P.Liberer = [&] { Appels.push_back("Liberer"); };
  P.Actualiser = [&] { Appels.push_back("Actualiser"); };
  // Retailler left out: a screen may do nothing there.
  EXPECT_TRUE(T.Enregistrer(30100000, P));
  EXPECT_FALSE(T.Enregistrer(30100000, P));  // taken
  EXPECT_FALSE(T.Enregistrer(0, P));
  EXPECT_FALSE(T.Enregistrer(9999999, P));
  EXPECT_FALSE(T.Enregistrer(100000000, P));
  EXPECT_EQ(T.Nombre(), 1);
  QWidget W;
  EXPECT_TRUE(T.Afficher(30100000, &W));
  EXPECT_TRUE(T.Actualiser(30100000));
  EXPECT_FALSE(T.Retailler(30100000));
  EXPECT_TRUE(T.Liberer(30100000));
  EXPECT_FALSE(T.Afficher(40100000, &W));  // unknown Tag: nothing
  EXPECT_EQ(Appels, (Liste{"Afficher", "Actualiser", "Liberer"}));
  EXPECT_EQ(&TableVues(), &TableVues());
}
