/*
 * Checks how typed amounts become hundredths, then how the components of a tariff and of an
 * accounting model are shown as rows. The row tests fill a display table from the base, read the
 * texts of each row, and, for tariffs, change or delete through the table and look for the effect
 * in the tariff itself. Rows are mostly recognised by their account, because their order follows
 * the account Ids.
 */
#include <gtest/gtest.h>

#include "SupportVente.h"
#include "sales/tarifs/AffComposant.h"
#include "sales/tarifs/AffComposantModele.h"

namespace {

using AffComposant = TestVente;

}  // namespace

// Typed amounts are read from their digits: never through a binary float,
// the decimals beyond the second cut off.
TEST(LireMontantTronque, Cas) {
  struct Cas {
    const char* Texte;
    bool Lu;
    int32_t Montant;
  };
  // Extra decimals are dropped towards zero: "1,999" gives 199 and "-1,239" gives -123. "0,29" is
  // there because 0.29 * 100 in a double falls just under 29 and would be cut to 28. Empty text
  // reads as 0, but a lone comma or sign is refused, and 2147483647 is the largest int32_t.
  const Cas Table[] = {
      {"0,29", true, 29},
      {"1,15", true, 115},
      {"1,999", true, 199},
      {"0.29", true, 29},
      {"12,5", true, 1250},
      {"12", true, 1200},
      {" 1 234,56 ", true, 123456},
      {"", true, 0},
      {",5", true, 50},
      {"7,", true, 700},
      {"-1,239", true, -123},
      {"+3", true, 300},
      {"21474836,47", true, 2147483647},
      {"21474836,48", false, 0},
      {"99999999999", false, 0},
      {"abc", false, 0},
      {"1,2,3", false, 0},
      {",", false, 0},
      {"-", false, 0},
      {"1e3", false, 0},
      {"1,9x", false, 0},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Texte);
    // No accepted case yields -7, so finding it afterwards proves that a refused text left M
    // untouched.
    int32_t M = -7;
    EXPECT_EQ(LireMontantTronque(c.Texte, M), c.Lu);
    EXPECT_EQ(M, c.Lu ? c.Montant : -7);
  }
}

// One row per component: account, rate, the three amounts; VAT and the
// amount without it rounded on the exact value.
TEST_F(AffComposant, LignesDUnTarif) {
  Composer(Tarif, {{Compte20, 2500}, {Compte10, 1100}, {CompteSansTVA, 29}});
  TTableComposantTarif& Composants = *Base->TableComposantTarifRepas;
  Composants.ViderSelection();
  Composants.Selectionner(Tarif->Composants()[1]->Id);
  TTableAffComposant T;
  T.Remplir(Tarif->Id, Base->TableTarifRepas.get(), &Composants);
  ASSERT_EQ(T.Nombre(), 3);
  struct Attendu {
    const char* Numero;
    const char* Taux;
    const char* TTC;
    const char* TVA;
    const char* HT;
  };
  // In the components' order: by account Id.
  std::vector<Attendu> Lignes;
  // At 20 %, 2500 holds 2500 / 1.2 = 2083.33 without VAT, shown as 20,83, and 416.67 of VAT, shown
  // as 4,17; together they make 25,00 again. An account without VAT has an empty rate and keeps
  // its whole amount.
  for (const TComposantTarif* C : Tarif->Composants()) {
    if (C->Compte() == Compte20) Lignes.push_back({"70612", "20,00", "25,00", "4,17", "20,83"});
    if (C->Compte() == Compte10) Lignes.push_back({"70712", "10,00", "11,00", "1,00", "10,00"});
    if (C->Compte() == CompteSansTVA) Lignes.push_back({"70611", "", "0,29", "0,00", "0,29"});
  }
  for (int p = 0; p < 3; ++p) {
    SCOPED_TRACE(p);
    const TAffComposant* L = T.Ligne(p);
    EXPECT_EQ(L->NumeroCompte(), Lignes[size_t(p)].Numero);
    EXPECT_EQ(L->TexteTauxTVA(), Lignes[size_t(p)].Taux);
    EXPECT_EQ(L->TexteMontantTTC(), Lignes[size_t(p)].TTC);
    EXPECT_EQ(L->TexteMontantTVA(), Lignes[size_t(p)].TVA);
    EXPECT_EQ(L->TexteMontantHT(), Lignes[size_t(p)].HT);
  }
  // The selected component's row is selected.
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.LigneSelectionnee(0)->IdComposant, Tarif->Composants()[1]->Id);

  // The amount without VAT converts at the account's rate.
  TAffComposant* L20 = nullptr;
  for (int p = 0; p < 3; ++p)
    if (T.Ligne(p)->Compte() == Compte20) L20 = T.Ligne(p);
  // Setting the amount without VAT stores the one with it: 1000 at 20 % becomes 1200.
  L20->SetMontantHT(1000);
  EXPECT_EQ(L20->MontantTTC(), 1200);

  // A row whose component is gone reads as zero.
  TAffComposant Seule(&T);
  // This row is built on T but not added to it, and its Id leads to no component: the texts must
  // cope with a failed lookup.
  Seule.IdComposant = 999999;
  EXPECT_EQ(Seule.TexteMontantTTC(), "0,00");
  EXPECT_EQ(Seule.NumeroCompte(), "");
}

TEST_F(AffComposant, ChangerLeCompteEtSupprimer) {
  Composer(Tarif, {{Compte20, 2500}, {Compte10, 1100}});
  TTableAffComposant T;
  T.Remplir(Tarif->Id, Base->TableTarifRepas.get(), Base->TableComposantTarifRepas.get());
  TAffComposant* L = T.Ligne(0);
  const TCompte* Avant = L->Compte();
  EXPECT_FALSE(T.SetCompte(L, Avant));  // the same account: nothing
  ASSERT_TRUE(T.SetCompte(L, CompteSansTVA));
  EXPECT_EQ(T.Nombre(), 2);
  EXPECT_EQ(Tarif->NombreComposants(), 2);
  bool Trouve = false;
  // The whole tariff is searched because a component's place depends on its account, which has
  // just changed.
  for (const TComposantTarif* C : Tarif->Composants()) Trouve |= C->Compte() == CompteSansTVA;
  EXPECT_TRUE(Trouve);
  // The row is fetched again instead of reusing L, as the account change may have moved the rows.
  // Deleting it must also remove the component from the tariff.
  ASSERT_TRUE(T.Supprimer(T.Ligne(0)));
  EXPECT_EQ(T.Nombre(), 1);
  EXPECT_EQ(Tarif->NombreComposants(), 1);
  // No tariff: no rows.
  T.Remplir(0, Base->TableTarifRepas.get(), Base->TableComposantTarifRepas.get());
  EXPECT_EQ(T.Nombre(), 0);
}

// An account without VAT shows "Sans TVA" and no rate.
TEST_F(AffComposant, LignesDUnModele) {
  TTableModeleComptable& Modeles = *Base->TableModeleComptable;
  TModeleComptable* M = Modeles.AjouterModele("Repas");
  ASSERT_NE(M, nullptr);
  Base->TableComposantModele->AjouterComposant(M->Id, Compte20->Id);
  Base->TableComposantModele->AjouterComposant(M->Id, CompteSansTVA->Id);
  TTableAffComposantModele T;
  T.SetModele(M);
  ASSERT_EQ(T.Nombre(), 2);
  for (int p = 0; p < 2; ++p) {
    const TAffComposantModele* L = T.Ligne(p);
    SCOPED_TRACE(L->NumeroCompte());
    if (L->Compte() == Compte20) {
      // The expected code comes from the VAT table through the account's IdTVA, so the test does
      // not depend on how the base names its codes.
      EXPECT_EQ(L->CodeTVA(), Base->TableTVA->ChercherParId(Compte20->IdTVA())->Code);
      EXPECT_EQ(L->TexteTauxTVA(), "20,00");
    } else {
      EXPECT_EQ(L->Compte(), CompteSansTVA);
      EXPECT_EQ(L->CodeTVA(), "Sans TVA");
      EXPECT_EQ(L->TexteTauxTVA(), "");
    }
  }
  T.SetModele(nullptr);
  EXPECT_EQ(T.Nombre(), 0);
  // A row with no component given must answer nullptr, even on a table that has no model.
  TAffComposantModele Vide(&T);
  EXPECT_EQ(Vide.Composant(), nullptr);
}
