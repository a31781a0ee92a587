// A dialog's transaction on the base: cancelled, the base is as it was when
// the transaction opened, table by table with their last Ids, its settings
// and its modified mark; validated, what was written stays; nested, the
// outer one cancelled puts back what the inner one kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "model/TransactionSaisie.h"
#include "support/EtatBase.h"

namespace {

class TransactionSaisie : public testing::Test {
protected:
  void SetUp() override {
    B = std::make_unique<TKOVABase>();
    B->PreparerNouveauFichier();
    Rubrique = B->TableRubriqueBilan->AjouterRubrique(0, "Immobilisations");
    ASSERT_NE(Rubrique, nullptr);
    ASSERT_NE(B->TableRubriqueBilan->AjouterRubrique(0, "Stocks"), nullptr);
    B->Modifie = 0;
  }
  // The guests' table made larger than what a transaction keeps at its
  // opening: its records are kept as they are written.
  void GrandeTableHotes() {
    for (int i = 0; B->TableHote->TailleFlux() <= TTransactionSaisie::TailleGardeeAOuverture; ++i) {
      THote* H = B->TableHote->NouvelHote();
      ASSERT_NE(H, nullptr);
      ASSERT_TRUE(B->TableHote->SetNom(H, "Hote " + std::to_string(i)));
    }
    B->Modifie = 0;
  }
  TRubrique* RubriqueNommee(const std::string& Libelle) const {
    for (int i = 0; i < B->TableRubriqueBilan->Nombre(); ++i)
      if (auto* R = static_cast<TRubrique*>(B->TableRubriqueBilan->ArticleParPosition(i)); R->Libelle == Libelle)
        return R;
    return nullptr;
  }
  std::unique_ptr<TKOVABase> B;
  TRubrique* Rubrique = nullptr;
};

TEST_F(TransactionSaisie, AnnuleeLaBaseEstCommeALOuverture) {
  const struct {
    const char* Nom;
    bool GrandeTable;
    std::function<void(TKOVABase&, TRubrique*&)> Ecrire;
  } Cas[] = {
      {"a heading added", false, [](TKOVABase& B, TRubrique*&) { B.TableRubriqueBilan->AjouterRubrique(1, "Capital"); }},
      {"a heading's field changed in place, untold", false, [](TKOVABase&, TRubrique*& R) { R->Gras = 1; }},
      {"a heading renamed (its key)", false, [](TKOVABase&, TRubrique*& R) { ASSERT_TRUE(R->SetLibelle("Actif")); }},
      {"a heading added, then another renamed", false,
       [](TKOVABase& B, TRubrique*& R) {
         B.TableRubriqueBilan->AjouterRubrique(1, "Capital");
         ASSERT_TRUE(R->SetLibelle("Actif"));
       }},
      {"a setting changed", false, [](TKOVABase& B, TRubrique*&) { B.AvecDepenses = B.AvecDepenses ? 0 : 1; }},
      {"the file marked", false, [](TKOVABase& B, TRubrique*&) { B.SetModifie(true); }},
      {"a guest of a large table renamed, the file marked", true,
       [](TKOVABase& B, TRubrique*&) {
         auto* H = static_cast<THote*>(B.TableHote->ArticleParPosition(0));
         ASSERT_TRUE(B.TableHote->SetNom(H, "Berthelot"));
         B.SetModifie(false);
       }},
      {"a guest added to a large table", true, [](TKOVABase& B, TRubrique*&) { B.TableHote->NouvelHote(); }},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    SetUp();
    if (C.GrandeTable) GrandeTableHotes();
    const TEtatBase Avant = EtatBase(*B);
    TTransactionSaisie T(*B);
    C.Ecrire(*B, Rubrique);
    ASSERT_NE(PartiesChangees(Avant, EtatBase(*B)), "") << "nothing written";
    EXPECT_TRUE(T.Annuler());
    EXPECT_EQ(PartiesChangees(Avant, EtatBase(*B)), "");
    EXPECT_EQ(B->Modifie, 0);
    // The headings' index sorts them as before: each found by its name.
    EXPECT_NE(RubriqueNommee("Immobilisations"), nullptr);
    EXPECT_NE(RubriqueNommee("Stocks"), nullptr);
  }
}

TEST_F(TransactionSaisie, ValideeCeQuiEstEcritResteEtLaSuiteRepartDeLa) {
  const TEtatBase Avant = EtatBase(*B);
  TTransactionSaisie T(*B);
  ASSERT_TRUE(Rubrique->SetLibelle("Actif"));
  B->SetModifie(false);
  T.Valider();
  const TEtatBase Valide = EtatBase(*B);
  B->TableRubriqueBilan->AjouterRubrique(1, "Capital");
  EXPECT_TRUE(T.Annuler());
  EXPECT_EQ(PartiesChangees(Valide, EtatBase(*B)), "");
  EXPECT_NE(PartiesChangees(Avant, EtatBase(*B)), "");
  EXPECT_NE(RubriqueNommee("Actif"), nullptr);
  EXPECT_EQ(B->Modifie, 1);
  // Nothing written: nothing put back.
  EXPECT_FALSE(T.Annuler());
}

TEST_F(TransactionSaisie, LExterieureAnnuleeRemetCeQueLInterieureAGarde) {
  const TEtatBase Avant = EtatBase(*B);
  TTransactionSaisie Exterieure(*B);
  {
    TTransactionSaisie Interieure(*B);
    B->TableRubriqueBilan->AjouterRubrique(1, "Capital");
    Interieure.Valider();
  }
  EXPECT_TRUE(Exterieure.Annuler());
  EXPECT_EQ(PartiesChangees(Avant, EtatBase(*B)), "");
}

// A record taken out while the transaction is open is put back; one the
// dialog's cancel takes out (the record its host made for it) stays out.
TEST_F(TransactionSaisie, UnArticleRetireEstRemisSaufParLeRetour) {
  for (const bool ParLeRetour : {false, true}) {
    SCOPED_TRACE(ParLeRetour ? "taken out by the cancel" : "taken out in the dialog");
    SetUp();
    TRubrique* Nouvelle = B->TableRubriqueBilan->AjouterRubrique(1, "Capital");
    ASSERT_NE(Nouvelle, nullptr);
    B->Modifie = 0;
    const TEtatBase Avant = EtatBase(*B);
    TTransactionSaisie T(*B);
    if (ParLeRetour) TTransactionSaisie::DebutRetour();
    ASSERT_TRUE(B->TableRubriqueBilan->SupprimerRubrique(Nouvelle));
    T.Annuler();
    EXPECT_EQ(RubriqueNommee("Capital") != nullptr, !ParLeRetour);
    if (!ParLeRetour) {
      EXPECT_EQ(PartiesChangees(Avant, EtatBase(*B)), "");
    }
  }
}

}  // namespace
