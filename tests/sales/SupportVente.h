#pragma once
// The tariff dialogs' tests: a new base open as the current base, two
// revenue accounts with VAT (20 % and 10 %) and one without, the tariff of
// the meal "Repas adulte" and a chart of accounts that the tests answer for.

#include <QLineEdit>
#include <functional>
#include <string>

#include "../shell/SupportSaisie.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/ModeleComptable.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "shell/ServicesEcrans.h"
#include "../shell/ListeArticleEssai.h"

class TestVente : public TestSaisie {
protected:
  TCompte* Compte20 = nullptr;       // 70612, 20 %
  TCompte* Compte10 = nullptr;       // 70712, 10 %
  TCompte* CompteSansTVA = nullptr;  // 70611, no rate
  TTarifCompose* Tarif = nullptr;    // the adult meal's tariff
  // What the chart of accounts does when a test opens it: the account it
  // leaves selected (nullptr: none chosen) and whether it closes with Valider.
  TCompte* CompteChoisi = nullptr;
  bool PlanValide = true;
  int OuverturesPlan = 0;

  void SetUp() override {
    TestSaisie::SetUp();
    TTableCompte& C = *Base->TableCompte;
    Compte20 = C.ChercherParNumero("70612");
    Compte10 = C.ChercherParNumero("70712");
    CompteSansTVA = C.ChercherParNumero("70611");
    ASSERT_TRUE(Compte20 && Compte10 && CompteSansTVA);
    Compte20->SetIdTVA(TauxTVA(2000));
    Compte10->SetIdTVA(TauxTVA(1000));
    CompteSansTVA->SetIdTVA(0);
    Tarif = Base->TableTarifRepas->TarifDuJour(Base->PremierJour(), 1, 0, 0);
    ASSERT_NE(Tarif, nullptr);
    RepondreListeArticle([this](uint8_t Genre, bool& Modifie, bool) {
      EXPECT_EQ(Genre, 1);
      ++OuverturesPlan;
      Modifie = false;
      if (CompteChoisi) Base->TableCompte->SelectionnerSeul(CompteChoisi->Id);
      return PlanValide;
    });
    Base->Modifie = 0;
  }
  void TearDown() override {
    TestSaisie::TearDown();
  }

  // The Id of a sales VAT rate of that value, made when the base has none.
  int32_t TauxTVA(int32_t Taux) {
    TTableTVA& T = *Base->TableTVA;
    for (int i = 0; i < T.Nombre(); ++i)
      if (static_cast<TTVA*>(T.ArticleParPosition(i))->Taux() == Taux) return T.ArticleParPosition(i)->Id;
    TTVA* N = T.AjouterTVA();
    N->SetTaux(Taux);
    T.ChangerCode("T" + std::to_string(Taux), N);
    return N->Id;
  }
  // The tariff's components replaced by these (account, amount) pairs.
  void Composer(TTarifCompose* T, std::initializer_list<std::pair<TCompte*, int32_t>> Parts) {
    TTableComposantTarif& Composants = *T->Table()->TableComposant;
    Composants.SupprimerComposantsTarif(T->Id);
    for (const auto& [C, M] : Parts) Composants.AjouterComposant(T->Id, C->Id, M);
  }
  // (account number, amount) of each component of the tariff, in order.
  static std::vector<std::pair<std::string, int32_t>> Parts(const TTarifCompose* T) {
    std::vector<std::pair<std::string, int32_t>> V;
    for (const TComposantTarif* C : T->Composants()) V.emplace_back(C->Compte() ? C->Compte()->Numero : "", C->Montant());
    return V;
  }
  // Answers the next label dialog with that text, by Enter (or Esc when
  // Annuler, or when Enter left it open).
  static void RepondreLibelle(const QString& Texte, bool Annuler = false) {
    QuandModal([Texte, Annuler](QWidget* M) {
      auto* L = M->findChild<QLineEdit*>();
      if (L) {
        L->selectAll();
        L->del();
        Taper(L, Texte);
      }
      Touche(M, Annuler ? Qt::Key_Escape : Qt::Key_Return);
      // A blank label cannot be validated: the dialog is then left.
      QCoreApplication::processEvents();
      if (M->isVisible()) Touche(M, Qt::Key_Escape);
    });
  }
};
