// The counters list's rows (order, unit price of the day, used flag,
// selection) and what deleting a selection of counters asks and does.
#include "LibKOVA/core/Cp1252.h"
#include "SupportTableaux.h"
#include "model/Compteur.h"
#include "model/Hebergement.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/TVA.h"
#include "sales/articles/AffCompteur.h"

class AffCompteurTest : public TestTableaux {
protected:
  void SetUp() override {
    TestTableaux::SetUp();
    Sejour = B->Sejour(Vente, B->Hebergement("Chambre"), J(20), 3);
    ASSERT_NE(Sejour, nullptr);
  }
  TCompteur* Compteur(const std::string& Nom) {
    TCompteur* C = Base().TableCompteur->NouveauCompteur();
    EXPECT_NE(C, nullptr);
    EXPECT_TRUE(Base().TableCompteur->Renommer(C, Nom));
    return C;
  }
  // An account of that number given a sales VAT rate of that value.
  const char* CompteTVA(const char* Numero, int32_t Taux) {
    TTableTVA& T = *Base().TableTVA;
    int32_t Id = 0;
    for (int i = 0; i < T.Nombre() && !Id; ++i)
      if (static_cast<TTVA*>(T.ArticleParPosition(i))->Taux() == Taux) Id = T.ArticleParPosition(i)->Id;
    if (!Id) {
      TTVA* N = T.AjouterTVA();
      N->SetTaux(Taux);
      T.ChangerCode("T" + std::to_string(Taux), N);
      Id = N->Id;
    }
    TCompte* K = Base().TableCompte->ChercherParNumero(Numero);
    EXPECT_NE(K, nullptr) << Numero;
    if (K) K->SetIdTVA(Id);
    return Numero;
  }
  void Relever(TCompteur* C) {
    ASSERT_NE(Base().TableSupplementCompteur->FixerReleves(Sejour->Id, C->Id, 120, 100), nullptr);
  }
  std::vector<std::string> Lignes(const TTableAffListeCompteur& T) {
    return Colonne<TTableAffListeCompteur, TAffCompteur>(T, &TTableAffListeCompteur::Ligne, [&](const TAffCompteur& L) {
      return L.Nom + "|" + L.PrixTexte(T.JourTarif) + "|" + std::to_string(L.Utilise);
    });
  }
  TSejour* Sejour = nullptr;
};

// Name order on the names upper-cased A-Z (accented capitals after Z); the
// price of the tariff valid at the shown date, all its VAT rates included;
// "0" for a counter gone; black (used) when a stay's reading
// names the counter.
TEST_F(AffCompteurTest, NomsPrixDuJourEtUtilisation) {
  TTableCompteur& T = *Base().TableCompteur;
  TCompteur* Defaut = T.CompteurPosition(0);
  ASSERT_NE(Defaut, nullptr) << "the base's own counter";
  ASSERT_TRUE(T.Renommer(Defaut, CP("Électricité")));
  Prix(Defaut->Tarif(J(0)), 18, CompteTVA("70612", 2000));
  TCompteur* Eau = Compteur("eau");
  // 0,15 on a 20 % account and 0,05 on a 5,5 % one.
  Prix(Eau->Tarif(J(0)), 15, CompteTVA("70612", 2000));
  Composant(Eau->Tarif(J(0)), 5, CompteTVA("70712", 550));
  // From day 30: 0,30 on a 10 % account.
  TTarifCompose* Plus = Base().TableTarifCompteur->AjouterTarif(J(30), Eau->Id, 0, 0);
  ASSERT_NE(Plus, nullptr);
  Prix(Plus, 30, CompteTVA("70611", 1000));
  // Gaz: its new tariff at 0 until one is given from day 40.
  TCompteur* Gaz = Compteur("Gaz");
  Relever(Eau);
  const struct {
    int Jour;
    std::vector<std::string> Lignes;
  } Cas[] = {
      {10, {"eau|0,20|1", "Gaz|0,00|0", CP("Électricité|0,18|0")}},
      {30, {"eau|0,30|1", "Gaz|0,00|0", CP("Électricité|0,18|0")}},
      {45, {"eau|0,30|1", "Gaz|2,50|0", CP("Électricité|0,18|0")}},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Jour);
    if (c.Jour == 45) Prix(Base().TableTarifCompteur->AjouterTarif(J(40), Gaz->Id, 0, 0), 250);
    TTableAffListeCompteur A;
    A.JourTarif = J(c.Jour);
    A.Remplir(Base());
    EXPECT_EQ(Lignes(A), c.Lignes);
  }
  // The counters selected in the base are the rows selected.
  T.ViderSelection();
  T.Selectionner(Gaz->Id);
  TTableAffListeCompteur A;
  A.Remplir(Base());
  ASSERT_EQ(A.NombreSelectionnes(), 1);
  EXPECT_EQ(A.LigneSelectionnee(0)->IdCompteur, Gaz->Id);
  // A row whose counter went: no tariff, "0".
  TCompteur* Fioul = Compteur("Fioul");
  TTableAffListeCompteur Avant;
  Avant.Remplir(Base());
  ASSERT_TRUE(T.SupprimerCompteur(Fioul));
  EXPECT_EQ(Avant.Ligne(1)->Nom, "Fioul");
  EXPECT_EQ(Avant.Ligne(1)->PrixTexte(J(45)), "0");
  // A counter renamed to another's name in another case is refused.
  EXPECT_FALSE(T.Renommer(Gaz, "EAU"));
  EXPECT_EQ(Gaz->Nom, "Gaz");
}

// What deleting asks with one, all or some of the selection in use, and
// what goes on Oui: the used counters stay, the others go with their
// tariffs.
TEST_F(AffCompteurTest, SuppressionDeLaSelection) {
  const struct {
    const char* Nom;
    std::vector<int> Selection;  // indexes in {A, B, C}; C is used
    std::string Information, Question;
    int Supprimes;
  } Cas[] = {
      {"rien", {}, "", "", 0},
      {"un utilise", {2}, "Suppression impossible. Cet article est utilisé.", "", 0},
      {"tous libres", {0, 1}, "", "Souhaitez vous supprimer la sélection ?", 2},
      {"un sur trois", {0, 1, 2}, "",
       "1/3 supplément(s) ne peuvent être supprimé(s).\r\nVoulez vous continuer ?", 2},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Nom);
    TTableCompteur& T = *Base().TableCompteur;
    const int Avant = T.Nombre();
    TCompteur* C3[] = {Compteur(std::string("A") + c.Nom), Compteur(std::string("B") + c.Nom),
                       Compteur(std::string("C") + c.Nom)};
    Relever(C3[2]);
    const int32_t IdA = C3[0]->Id, IdC = C3[2]->Id;
    T.ViderSelection();
    for (int i : c.Selection) T.Selectionner(C3[i]->Id);
    const TSuppressionCompteurs S = TSuppressionCompteurs::Preparer(T);
    EXPECT_EQ(S.Selectionnes, static_cast<int>(c.Selection.size()));
    EXPECT_EQ(S.Information, c.Information);
    EXPECT_EQ(S.Question, c.Question);
    EXPECT_EQ(S.Executer(T), c.Supprimes);
    EXPECT_EQ(T.Nombre(), Avant + 3 - c.Supprimes);
    EXPECT_NE(T.CompteurParId(IdC), nullptr) << "a counter with readings stays";
    if (c.Supprimes) {
      EXPECT_EQ(T.CompteurParId(IdA), nullptr);
      EXPECT_EQ(Base().TableTarifCompteur->TarifDuJour(J(0), IdA, 0, 0), nullptr);
    }
  }
}
