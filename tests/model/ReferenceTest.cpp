// Dated references and the piece code that sales, expenses and movements
// share.
#include <string>

#include "model/Depense.h"
#include "model/Facture.h"
#include "model/MouvementCompte.h"
#include "model/Reference.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

class ReferenceTest : public TestKova {};

TEST_F(ReferenceTest, UneReferenceEstLeJourEnAAMMJJPuisTroisChiffres) {
  struct TCas {
    TJour Jour;
    int32_t Compteur;
    const char* Attendu;
  };
  const TCas cas[] = {
      {Jour(2024, 3, 15), 7, "240315007"},  {Jour(2024, 3, 15), 0, "240315000"},
      {Jour(2024, 3, 15), 45, "240315045"}, {Jour(2024, 3, 15), 1234, "240315123"},
      {Jour(2009, 1, 2), 999, "090102999"}, {Jour(2024, 3, 15), -5, "240315000"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(std::to_string(c.Compteur));
    std::string texte;
    FormaterReference(c.Jour, c.Compteur, texte);
    EXPECT_EQ(texte, c.Attendu);
  }
  std::string jour, compteur;
  FormaterDateReference(Jour(2031, 12, 1), jour);
  FormaterCompteurReference(3, compteur);
  EXPECT_EQ(jour, "311201");
  EXPECT_EQ(compteur, "003");
}

TEST_F(ReferenceTest, LeCodeDePieceSuitLePlusGrandDesTroisTables) {
  TBaseEssai b;
  std::string code;
  b->CodePieceSuivant(code);
  EXPECT_EQ(code, "A");
  // Sales up to C, expenses up to AB, no movement: AB is longer, so greater.
  TVente* v = b.Vente(Jour(2027, 1, 4));
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->Code, "A");
  ASSERT_TRUE(v->ChangerCle(&TVente::Code, std::string("C")));
  b->CodePieceSuivant(code);
  EXPECT_EQ(code, "D");
  // Two expenses, the greater code the first one's.
  TDepense* d = b->TableDepense->AjouterDepense(Jour(2027, 1, 4));
  TDepense* e = b->TableDepense->AjouterDepense(Jour(2027, 1, 5));
  ASSERT_TRUE(d && e);
  ASSERT_TRUE(d->ChangerCle(&TDepense::Code, std::string("AB")));
  ASSERT_TRUE(e->ChangerCle(&TDepense::Code, std::string("Z")));
  b->CodePieceSuivant(code);
  EXPECT_EQ(code, "AC");
  TMouvementCompte* m = b->TableMouvementCompte->AjouterMouvement();
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->ChangerCle(&TMouvementCompte::Code, std::string("ZZ")));
  b->CodePieceSuivant(code);
  EXPECT_EQ(code, "AAA");
}

TEST_F(ReferenceTest, ApresZVientAAEtApresZZZZUnCodeDejaPris) {
  TBaseEssai b;
  TVente* v = b.Vente(Jour(2027, 1, 4));
  ASSERT_TRUE(v->ChangerCle(&TVente::Code, std::string("Z")));
  std::string code;
  b->CodePieceSuivant(code);
  EXPECT_EQ(code, "AA");
  // After ZZZZ comes AAAA, which a sale already holds: the table refuses the
  // new sale.
  TVente* w = b.Vente(Jour(2027, 1, 4));
  ASSERT_TRUE(w->ChangerCle(&TVente::Code, std::string("AAAA")));
  ASSERT_TRUE(v->ChangerCle(&TVente::Code, std::string("ZZZZ")));
  b->CodePieceSuivant(code);
  EXPECT_EQ(code, "AAAA");
  const int avant = b->TableVente->Nombre();
  EXPECT_EQ(b->TableVente->CreerVente(v->IdHote, Jour(2027, 1, 5), 0), nullptr);
  EXPECT_EQ(b->TableVente->Nombre(), avant);
  // Nothing was left behind by the refused sale: no invoice without sale.
  EXPECT_EQ(b->TableFacture->Nombre(), 2);
}
