// A dialog's transaction on the base: cancelled, the base is as it was when
// the transaction opened, table by table with their last Ids, its settings
// and its modified mark; validated, what was written stays; nested, the
// outer one cancelled puts back what the inner one kept.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "model/Facture.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"
#include "model/TransactionSaisie.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/EtatBase.h"
#include "support/Support.h"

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
    ASSERT_TRUE(PartiesChangees(Avant, EtatBase(*B)) != "" || B->Modifie) << "nothing written";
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
    TRubrique* Nouvelle = B->TableRubriqueBilan->AjouterRubrique(1, "Provisions");
    ASSERT_NE(Nouvelle, nullptr);
    // Not the table's last record (which a host may make for its dialog).
    ASSERT_NE(B->TableRubriqueBilan->AjouterRubrique(1, "Emprunts"), nullptr);
    B->Modifie = 0;
    const TEtatBase Avant = EtatBase(*B);
    TTransactionSaisie T(*B);
    if (ParLeRetour) TTransactionSaisie::DebutRetour();
    ASSERT_TRUE(B->TableRubriqueBilan->SupprimerRubrique(Nouvelle));
    T.Annuler();
    EXPECT_EQ(RubriqueNommee("Provisions") != nullptr, !ParLeRetour);
    if (!ParLeRetour) {
      EXPECT_EQ(PartiesChangees(Avant, EtatBase(*B)), "");
    }
  }
}

// A record that moved is put back at its own address: a list, a screen or
// a parent dialog that holds it still holds the table's record, as it was.
// The records come from a file, as the user's do (read into the tables'
// arenas, whose bytes a freed record does not give back at once).
class TransactionSaisieFichier : public TestKova {};

TEST_F(TransactionSaisieFichier, UnArticleRemisGardeSonAdresse) {
  const struct {
    const char* Nom;
    bool GrandeTable;
  } Cas[] = {{"a table kept at the opening", false}, {"a large table, its records kept as written", true}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    {
      TKOVABase E;
      E.PreparerNouveauFichier();
      ASSERT_NE(E.TableRubriqueBilan->AjouterRubrique(0, "Immobilisations"), nullptr);
      const int Hotes = C.GrandeTable ? 2000 : 3;
      for (int i = 0; i < Hotes; ++i) ASSERT_NE(E.TableHote->CreerHote("Hote " + std::to_string(i), "", 0), nullptr);
      ASSERT_TRUE(E.Enregistrer(Dossier + "Essai.kov"));
    }
    TKOVABase B;
    ASSERT_TRUE(B.Ouvrir(Dossier + "Essai.kov"));
    ASSERT_EQ(B.TableHote->TailleFlux() > TTransactionSaisie::TailleGardeeAOuverture, C.GrandeTable);
    auto* H = static_cast<THote*>(B.TableHote->ArticleParPosition(1));
    TRubrique* R = nullptr;
    for (int i = 0; i < B.TableRubriqueBilan->Nombre(); ++i)
      if (auto* X = static_cast<TRubrique*>(B.TableRubriqueBilan->ArticleParPosition(i)); X->Libelle == "Immobilisations")
        R = X;
    ASSERT_TRUE(H && R);
    const std::string Nom = H->Nom;
    const int32_t IdHote = H->Id, IdRubrique = R->Id;
    B.Modifie = 0;
    const TEtatBase Avant = EtatBase(B);
    TTransactionSaisie T(B);
    ASSERT_TRUE(B.TableHote->SetNom(H, "Zola"));
    ASSERT_TRUE(R->SetLibelle("Actif"));
    R->Gras = 1;
    EXPECT_TRUE(T.Annuler());
    EXPECT_EQ(PartiesChangees(Avant, EtatBase(B)), "");
    EXPECT_EQ(B.TableHote->ArticleParId(IdHote), H) << "the guest read again elsewhere";
    EXPECT_EQ(H->Nom, Nom);
    EXPECT_EQ(B.TableRubriqueBilan->ArticleParId(IdRubrique), R) << "the heading read again elsewhere";
    EXPECT_EQ(R->Libelle, "Immobilisations");
    EXPECT_EQ(R->Gras, 0);
  }
}

// An invoice issued while a dialog is open is final: neither that dialog's
// cancel nor the cancel of the dialog that opened it takes back the
// invoice, its sale or what was written before it; what is written after
// it is put back.
TEST_F(TransactionSaisie, UneFactureValideeNEstPasRepriseParLAnnulation) {
  TBaseEssai b;
  THote* Hote = b.Hote("Durand");
  ASSERT_NE(Hote, nullptr);
  b->Modifie = 0;
  TTransactionSaisie Exterieure(*b);
  int32_t IdVente = 0, IdFacture = 0;
  {
    TTransactionSaisie Interieure(*b);
    TVente* V = b.Vente(Hote, Jour(2027, 3, 1));
    ASSERT_NE(V, nullptr);
    b.LigneRepas(V, 2500, Jour(2027, 3, 1));
    TFacture* F = V->Facture();
    ASSERT_NE(F, nullptr);
    IdVente = V->Id;
    IdFacture = F->Id;
    ValiderFacture(*b, F);
    ASSERT_TRUE(b->TableHote->SetNom(Hote, "Dupuis"));
    EXPECT_TRUE(Interieure.Annuler());
  }
  EXPECT_EQ(Hote->Nom, "Durand") << "written after the invoice: put back";
  Exterieure.Annuler();
  const TVente* V = b->TableVente->VenteParId(IdVente);
  ASSERT_NE(V, nullptr) << "the sale of an issued invoice taken back";
  const auto* F = static_cast<const TFacture*>(b->TableFacture->ArticleParId(IdFacture));
  ASSERT_NE(F, nullptr) << "the issued invoice taken back";
  EXPECT_TRUE(F->Validee());
}

}  // namespace

