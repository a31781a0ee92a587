// The rows and totals of the billing page, built without a display, and
// what its actions do to the model, refusals included.
#include <gtest/gtest.h>

#include "model/SupplementTaxe.h"
#include "sales/facturation/ActionsFacturation.h"
#include "sales/facturation/AffFacturation.h"
#include "support/BaseFacturation.h"
#include "support/Support.h"

namespace {

// Amounts are in hundredths, so 16000 stands for 160,00, and labels are compared byte for byte.
struct TLigneAttendue {
  uint8_t Genre;
  std::string Libelle;
  int32_t Quantite;
  int32_t MontantBrut;
};

// Rows are compared by position, so the order of Attendues is part of what is checked. The count
// is asserted first because the loop indexes both sides with the same i. A fatal failure here
// leaves this helper but not the calling test, which goes on with its own checks.
void VerifierLignes(const TTableAffFacturation& T, const std::vector<TLigneAttendue>& Attendues) {
  ASSERT_EQ(T.Nombre(), static_cast<int>(Attendues.size()));
  for (size_t i = 0; i < Attendues.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    const TAffFacturation* L = T.Ligne(static_cast<int>(i));
    EXPECT_EQ(L->Genre, Attendues[i].Genre);
    EXPECT_EQ(L->Libelle, Attendues[i].Libelle);
    EXPECT_EQ(L->Quantite, Attendues[i].Quantite);
    EXPECT_EQ(L->MontantBrut, Attendues[i].MontantBrut);
  }
}

}  // namespace

// Adds no state to TestKova: each test builds its own TBaseFacturation, so no sale is carried from
// one test to the next.
class AffFacturationTest : public TestKova {};

// The base sale already holds a stay of two nights with extra beds, which gives the first two rows
// (16000 and 3000) before the test adds anything.
TEST_F(AffFacturationTest, RowsComeByKindWithTheirLabelsAndAmounts) {
  TBaseFacturation b;
  TRepas* Menu = b.Repas("Menu", 2000);
  TSupplement* Vin = b.Supplement("Vin", 1250);
  b.Ajouter(Menu, 3);
  b.Ajouter(Vin, 2);
  // \xE9 is the single byte of the accented e. The escape ends there because the n after it is not
  // a hexadecimal digit; a letter from a to f would be swallowed by it.
  b.SupplementEx("M\xE9nage", 4000);
  TTableAffFacturation T;
  T.Remplir(b.Vente->Facture());
  VerifierLignes(T, {{GenreHebergement, "Chambre 1 du 01/03 au 03/03", 2, 16000},
                     {GenreLitSupp, "Chambre 1 (lits supp.)", 2, 3000},
                     {GenreRepas, "Menu", 3, 6000},
                     {GenreSupplement, "Vin", 2, 2500},
                     {GenreSupplementEx, "M\xE9nage", 1, 4000}});
  // 16000 + 3000 + 3 x 2000 + 2 x 1250 + 4000 = 31500. With no discount, the gross and the amount
  // due are equal.
  EXPECT_EQ(T.TotalBrut, 31500);
  EXPECT_EQ(T.TotalDu, 31500);
  // Every row is billed; the extra supplement takes no discount.
  for (int i = 0; i < T.Nombre(); ++i) EXPECT_EQ(T.Ligne(i)->Facturee, 1);
  EXPECT_TRUE(T.Ligne(0)->RemisePossible());
  EXPECT_FALSE(T.Ligne(4)->RemisePossible());
}

TEST_F(AffFacturationTest, AnExtraSupplementCountsItsQuantityAsTheInvoiceDoes) {
  TBaseFacturation b;
  // The quantity is set on the supplement after it was added at 4000, so the row must show 3 x
  // 4000 = 12000 and not the unit price.
  b.SupplementEx("M\xE9nage", 4000)->SetQuantite(3);
  TTableAffFacturation T;
  T.Remplir(b.Vente->Facture());
  ASSERT_EQ(T.Nombre(), 3);
  EXPECT_EQ(T.Ligne(2)->Genre, GenreSupplementEx);
  EXPECT_EQ(T.Ligne(2)->Quantite, 3);
  EXPECT_EQ(T.Ligne(2)->MontantBrut, 12000);
  EXPECT_EQ(T.TotalDu, 16000 + 3000 + 12000);
  // The table's total is also held against the invoice's own, so that the page and the invoice
  // cannot drift apart even if the figures above are changed.
  EXPECT_EQ(T.TotalDu, b.Vente->Facture()->TotalDu());
}

TEST_F(AffFacturationTest, AStayInTwoPackagesGivesTwoPackageRowsAndNoAccommodationRow) {
  TBaseFacturation b;
  TForfaitSejour* Golf = b.Forfait("Golf", 15000);
  TForfaitSejour* Spa = b.Forfait("Spa", 9000);
  b->TableRelationSejourForfait->AjouterRelation(b.Sejour, Golf);
  TRelationSejourForfait* R = b->TableRelationSejourForfait->AjouterRelation(b.Sejour, Spa);
  // Raises the Spa relation from one unit to two, hence 2 x 9000 = 18000 below, while Golf stays
  // at 1 x 15000.
  b->TableRelationSejourForfait->AjouterUnite(R);
  TTableAffFacturation T;
  T.Remplir(b.Vente->Facture());
  // Two rows in all means that the extra beds' row is gone too, not just the accommodation row.
  ASSERT_EQ(T.Nombre(), 2);
  EXPECT_EQ(T.Chercher(GenreHebergement, b.Sejour->Id), nullptr);
  const TRelationSejourForfait* G = b->TableRelationSejourForfait->ChercherRelation(b.Sejour->Id, Golf->Id);
  struct TCas {
    int32_t IdRelation;
    int32_t Quantite, MontantBrut;
    const char* Forfait;
  };
  for (const TCas& c : {TCas{G->Id, 1, 15000, "Golf"}, TCas{R->Id, 2, 18000, "Spa"}}) {
    SCOPED_TRACE(c.Forfait);
    // A package row is found by the Id of the relation between stay and package, not by the
    // package's Id. Its label is the stay's, the same for both rows, so NomForfait is what tells
    // them apart.
    const TAffFacturation* L = T.Chercher(GenreForfait, c.IdRelation);
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(L->Libelle, "Chambre 1 du 01/03 au 03/03");
    EXPECT_EQ(L->Quantite, c.Quantite);
    EXPECT_EQ(L->MontantBrut, c.MontantBrut);
    EXPECT_EQ(L->NomForfait(), c.Forfait);
  }
}

TEST_F(AffFacturationTest, TaxLinesOfOneTaxMakeOneRowAndMayStayOutOfTheTotal) {
  TBaseFacturation b;
  b->TableTaxeSejourForfaitaire->AjouterTaxe(b.Unite->Id, 1, 1, 0, 0, 80, b->PremierJour());
  // Two stays of the sale, each with its tax lines.
  TSejour* Second = b.B.Sejour(b.Vente, b.Unite, Jour(2027, 3, 10), 1);
  ASSERT_NE(Second, nullptr);
  // The tax lines are created for each stay by hand here and must exist before Remplir, which
  // builds the row from them.
  b->TableSejour->CreerLignesTaxe(b.Sejour);
  b->TableSejour->CreerLignesTaxe(Second);
  TTableAffFacturation T;
  T.Remplir(b.Vente->Facture());
  // The row is searched by kind and counted, so a second tax row would be noticed. The comma keeps
  // both the assignment and the increment under the if, and the assertion on the count also guards
  // the pointer used afterwards.
  const TAffFacturation* Taxe = nullptr;
  int Taxes = 0;
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Ligne(i)->Genre == GenreTaxe) Taxe = T.Ligne(i), ++Taxes;
  ASSERT_EQ(Taxes, 1);
  // Three adults on two nights and two on one night.
  EXPECT_EQ(Taxe->Quantite, 3 * 2 + 2);
  EXPECT_EQ(Taxe->MontantBrut, 8 * 80);
  EXPECT_EQ(Taxe->MontantDu, 8 * 80);
  // The total is saved before the second Remplir overwrites it. It also serves as the expected
  // gross below, which works because this sale has no discount: gross and due start out equal.
  const int32_t Avec = T.TotalDu;
  // The setting shows in the totals once the table is filled again: the due amount drops by 8 x 80
  // = 640.
  b->TaxeSejourSeparee = 1;
  T.Remplir(b.Vente->Facture());
  EXPECT_EQ(T.TotalDu, Avec - 8 * 80);
  EXPECT_EQ(T.TotalBrut, Avec) << "the row keeps its amount";
}

// Rates are in hundredths of a percent, so 10000 is the whole amount. Fixed discounts and rate
// discounts are summed in separate totals, then together in TotalRemise.
TEST_F(AffFacturationTest, TotalsSumTheRowsAndRoundTheRateDiscounts) {
  TBaseFacturation b;
  TRepas* Menu = b.Repas("Menu", 1001);
  b.Ajouter(Menu, 1);
  b.Sejour->FixerTauxRemiseHebergement(1250);  // 12,5 % of 160,00
  b.Sejour->FixerMontantRemiseLitSupp(700);
  // The exact discount is 1001 x 1050 / 10000 = 105.105, which rounds to 105. The accommodation's
  // 2000 is exact, so this line is the one that exercises the rounding.
  b->TableRelationFactureRepas->TrouverLigne(b.Facture->Id, Menu->Id)->FixerTauxRemise(1050);  // 10,51 of 10,01
  TTableAffFacturation T;
  T.Remplir(b.Vente->Facture());
  EXPECT_EQ(T.TotalBrut, 16000 + 3000 + 1001);
  EXPECT_EQ(T.TotalMontantRemise, 700);
  // Round(16000 x 1250 / 10000) + Round(1001 x 1050 / 10000) = 2000 + 105.
  EXPECT_EQ(T.TotalTauxRemise, 2000 + 105);
  EXPECT_EQ(T.TotalRemise, 2000 + 700 + 105);
  // 20001 - 2805 = 17196.
  EXPECT_EQ(T.TotalDu, T.TotalBrut - T.TotalRemise);
  EXPECT_EQ(T.TotalDu, b.Vente->Facture()->TotalDu());
}

TEST_F(AffFacturationTest, TheSelectedRowIsKeptAcrossARebuild) {
  TBaseFacturation b;
  TRepas* Menu = b.Repas("Menu", 2000);
  b.Ajouter(Menu, 1);
  TTableAffFacturation T;
  T.Remplir(b.Vente->Facture());
  T.SelectionnerSeul(T.Chercher(GenreRepas, Menu->Id)->Id);
  // Changes the selected row's content between the two fills: 1 + 2 = 3 meals. The quantity
  // checked at the end thus proves that the selection leads to the rebuilt row and not to the
  // earlier one.
  b.Ajouter(Menu, 2);
  // The same table object must be filled again, since the selection is held by T.
  T.Remplir(b.Vente->Facture());
  ASSERT_NE(T.LigneSelectionnee(), nullptr);
  EXPECT_EQ(T.LigneSelectionnee()->Genre, GenreRepas);
  EXPECT_EQ(T.LigneSelectionnee()->Quantite, 3);
}

TEST_F(AffFacturationTest, FixedDiscountUpToGrossLessPartnerShare) {
  TBaseFacturation b;
  TRepas* Menu = b.Repas("Menu", 5000);
  b.Ajouter(Menu, 1);
  struct TCas {
    const char* Nom;
    uint8_t Genre;
    int32_t Montant;
    TOrigineSaisie Origine;
    bool Accepte;
    const char* Message;  // nullptr: none
  };
  const TCas Cas[] = {
      {"the gross of the nights", GenreHebergement, 16000, TOrigineSaisie::Cellule, true, nullptr},
      {"one hundredth more", GenreHebergement, 16001, TOrigineSaisie::Cellule, false, MessageMontantTropEleve},
      {"the extra beds' gross", GenreLitSupp, 3000, TOrigineSaisie::Bouton, true, nullptr},
      {"a meal line", GenreRepas, 5001, TOrigineSaisie::Bouton, false, MessageMontantTropEleve},
      {"a negative amount", GenreRepas, -5, TOrigineSaisie::Cellule, false, nullptr},
  };
  // The cases share one sale, so an accepted discount is still in place when the next case runs.
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    TTableAffFacturation T;
    T.Remplir(b.Vente->Facture());
    // Meal rows are keyed by the meal's Id. The accommodation and extra bed rows share the stay's
    // Id, and the kind separates them.
    const TAffFacturation* L = T.Chercher(c.Genre, c.Genre == GenreRepas ? Menu->Id : b.Sejour->Id);
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(FixerMontantRemise(*b.Vente, *L, c.Montant, c.Origine), c.Accepte);
    // The action changes the model, so the table is filled and the row looked up again before its
    // discount is read.
    T.Remplir(b.Vente->Facture());
    L = T.Chercher(c.Genre, c.Genre == GenreRepas ? Menu->Id : b.Sejour->Id);
    if (c.Accepte) {
      EXPECT_EQ(L->MontantRemise, c.Montant);
    }
    // A refusal may be silent: the negative amount is turned down without any message box, unlike
    // an amount above the limit.
    if (c.Message)
      EXPECT_TRUE(Messages.AMontre(c.Message));
    else
      EXPECT_TRUE(Messages.Boites.empty());
  }
  // With a partner rate of 30 % the nights carry the partner's share, and
  // no discount is possible any more.
  b.Sejour->SetTauxPartenaireHebergement(3000);
  TTableAffFacturation T;
  T.Remplir(b.Vente->Facture());
  const TAffFacturation* L = T.Chercher(GenreHebergement, b.Sejour->Id);
  // 16000 x 3000 / 10000 = 4800.
  EXPECT_EQ(L->PartPartenaire, 4800);
  Messages.Vider();
  EXPECT_FALSE(FixerMontantRemise(*b.Vente, *L, 100, TOrigineSaisie::Cellule));
  EXPECT_FALSE(FixerTauxRemise(*b.Vente, *L, 100, TOrigineSaisie::Bouton));
  // The whole list is compared, so each refusal must give exactly one message, in call order:
  // first the fixed amount from the cell, then the rate from the button.
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{MessagePasDeRemise, MessagePasDeRemiseArticle}));
}

TEST_F(AffFacturationTest, DiscountRatesFromZeroToAHundredPercent) {
  TBaseFacturation b;
  struct TCas {
    int32_t Taux;
    bool Accepte;
  };
  // The order matters: 1000 comes last because the checks after the loop read the rate it leaves,
  // 16000 x 1000 / 10000 = 1600. Both bounds are accepted, and the values just outside them, 10001
  // and -1, are refused.
  for (const TCas& c : {TCas{10000, true}, TCas{10001, false}, TCas{0, true}, TCas{-1, false}, TCas{1000, true}}) {
    SCOPED_TRACE(c.Taux);
    Messages.Vider();
    TTableAffFacturation T;
    T.Remplir(b.Vente->Facture());
    EXPECT_EQ(FixerTauxRemise(*b.Vente, *T.Chercher(GenreHebergement, b.Sejour->Id), c.Taux, TOrigineSaisie::Cellule),
              c.Accepte);
    // The message belongs to rates above 10000; -1 is refused without it.
    EXPECT_EQ(Messages.AMontre(MessageMontantTropEleve), c.Taux > 10000);
  }
  EXPECT_EQ(b.Sejour->TauxRemiseHebergement(), 1000);
  EXPECT_EQ(b.Sejour->RemiseHebergement(), 1600);
  // The dialog's answer: an amount below 1 means the rate.
  TTableAffFacturation T;
  T.Remplir(b.Vente->Facture());
  EXPECT_TRUE(AppliquerRemiseSaisie(*b.Vente, *T.Chercher(GenreHebergement, b.Sejour->Id), 500, 0));
  EXPECT_EQ(b.Sejour->TauxRemiseHebergement(), 500);
  // With an amount of 1234 the rate of 500 is ignored, and the rate set just before is reset to 0:
  // the stay keeps one kind of discount at a time.
  EXPECT_TRUE(AppliquerRemiseSaisie(*b.Vente, *T.Chercher(GenreHebergement, b.Sejour->Id), 500, 1234));
  EXPECT_EQ(b.Sejour->MontantRemiseHebergement(), 1234);
  EXPECT_EQ(b.Sejour->TauxRemiseHebergement(), 0);
}

TEST_F(AffFacturationTest, GiftBoxAndPartnerRefusals) {
  TBaseFacturation b;
  b->TableTaxeSejourForfaitaire->AjouterTaxe(b.Unite->Id, 1, 1, 0, 0, 80, b->PremierJour());
  b->TableSejour->CreerLignesTaxe(b.Sejour);
  TTableAffFacturation T;
  T.Remplir(b.Vente->Facture());
  // Nuits and Taxe refer to rows of T and are used by the actions below, so T is not filled again
  // until they have run. After the later Remplir the row is looked up afresh.
  const TAffFacturation& Nuits = *T.Chercher(GenreHebergement, b.Sejour->Id);
  const TAffFacturation* Taxe = nullptr;
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Ligne(i)->Genre == GenreTaxe) Taxe = T.Ligne(i);
  ASSERT_NE(Taxe, nullptr);
  struct TCas {
    const char* Nom;
    std::function<bool()> Action;
    std::string Message;
    int Type;
  };
  // A missing voucher gives the same text from the cell and from the button, but a warning for the
  // first and an information box for the second.
  const TCas Cas[] = {
      {"gift box on a tax row", [&] { return FixerMontantRegle(*b.Vente, *Taxe, 10, TOrigineSaisie::Cellule); },
       MessageCoffretGenre, mtAvertissement},
      {"gift box without voucher, cell",
       [&] { return FixerMontantRegle(*b.Vente, Nuits, 10, TOrigineSaisie::Cellule); }, MessageSansCoffret,
       mtAvertissement},
      {"gift box without voucher, button",
       [&] { return FixerMontantRegle(*b.Vente, Nuits, 10, TOrigineSaisie::Bouton); }, MessageSansCoffret,
       mtInformation},
      {"partner without product", [&] { return ModifierPartenaire(*b.Vente, Nuits, nullptr); }, MessageSansPartenaire,
       mtAvertissement},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    EXPECT_FALSE(c.Action());
    // Exactly one box is required, which also makes reading Boites[0] valid.
    ASSERT_EQ(Messages.Boites.size(), 1u);
    EXPECT_EQ(Messages.Boites[0].Texte, c.Message);
    EXPECT_EQ(Messages.Boites[0].Type, c.Type);
  }
  // Once the sale has a partner product, the refusal no longer comes from its absence but from the
  // kind of row, then from the stay not being billed.
  b.Partenariat();
  Messages.Vider();
  EXPECT_FALSE(ModifierPartenaire(*b.Vente, *Taxe, nullptr));
  EXPECT_TRUE(Messages.AMontre(MessagePartenaireGenre));
  // Switches the stay's billing off. Its accommodation row remains in the table, so the action can
  // still be tried on it.
  b->TableSejour->BasculerFacturation(b.Sejour);
  T.Remplir(b.Vente->Facture());
  Messages.Vider();
  EXPECT_FALSE(ModifierPartenaire(*b.Vente, *T.Chercher(GenreHebergement, b.Sejour->Id), nullptr));
  EXPECT_TRUE(Messages.AMontre(MessageNonFacturee));
}

TEST_F(AffFacturationTest, PartnerRateFromTheProductThenFromTheDialog) {
  TBaseFacturation b;
  TRepas* Menu = b.Repas("Menu", 5000);
  b.Ajouter(Menu, 1);
  b.Partenariat();
  // Gives the stay a discount so that its clearing by the partner rate can be seen: MontantRemise
  // goes from 1000 to 0.
  b.Sejour->FixerMontantRemiseHebergement(1000);
  TTableAffFacturation T;
  // Fills the table again at each call, so the row reflects the previous action. Use the returned
  // pointer before the next call.
  auto Ligne = [&](uint8_t Genre, int32_t Id) {
    T.Remplir(b.Vente->Facture());
    return T.Chercher(Genre, Id);
  };
  // No rate yet: the product's rate for the kind, its default rate for a
  // kind it keeps none for; discounts cleared.
  EXPECT_TRUE(ModifierPartenaire(*b.Vente, *Ligne(GenreHebergement, b.Sejour->Id), nullptr));
  EXPECT_TRUE(ModifierPartenaire(*b.Vente, *Ligne(GenreLitSupp, b.Sejour->Id), nullptr));
  EXPECT_TRUE(ModifierPartenaire(*b.Vente, *Ligne(GenreRepas, Menu->Id), nullptr));
  EXPECT_EQ(Ligne(GenreHebergement, b.Sejour->Id)->TauxPartenaire, 3000);
  EXPECT_EQ(Ligne(GenreHebergement, b.Sejour->Id)->MontantRemise, 0);
  EXPECT_EQ(Ligne(GenreLitSupp, b.Sejour->Id)->TauxPartenaire, 2500);
  EXPECT_EQ(Ligne(GenreRepas, Menu->Id)->TauxPartenaire, 2000);
  // A rate already: the dialog; cancelled, nothing; a rate typed; off.
  struct TCas {
    bool Valide;
    bool Actif;
    int32_t Taux;
    int32_t Attendu;
  };
  // The cases build on each other, starting from the product's 3000: the cancelled dialog keeps it
  // although the callback wrote 1000, the next sets 1500, the last removes the rate, shown as -1.
  // That one must stay last, because the dialog is expected to open with a rate already active.
  for (const TCas& c : {TCas{false, true, 1000, 3000}, TCas{true, true, 1500, 1500}, TCas{true, false, -1, -1}}) {
    SCOPED_TRACE(c.Attendu);
    ModifierPartenaire(*b.Vente, *Ligne(GenreHebergement, b.Sejour->Id), [&](bool& Actif, int32_t& Taux) {
      EXPECT_TRUE(Actif);
      Actif = c.Actif;
      Taux = c.Taux;
      return c.Valide;
    });
    EXPECT_EQ(b.Sejour->TauxPartenaireHebergement(), c.Attendu);
  }
}

TEST_F(AffFacturationTest, ALockedSaleAcceptsNothing) {
  TBaseFacturation b;
  // A partner product and a voucher are set up first, so that the lock alone explains the refusals
  // below.
  b.Partenariat();
  b.Coffret(5000);
  b.Vente->Verrouillee = 1;
  TTableAffFacturation T;
  T.Remplir(b.Vente->Facture());
  const TAffFacturation& L = *T.Chercher(GenreHebergement, b.Sejour->Id);
  EXPECT_EQ(EtatBoutonsFacturation(b.Vente, &L), TEtatBoutonsFacturation{});
  EXPECT_FALSE(BasculerFacturation(*b.Vente, L));
  EXPECT_FALSE(FixerMontantRemise(*b.Vente, L, 100, TOrigineSaisie::Cellule));
  EXPECT_FALSE(FixerTauxRemise(*b.Vente, L, 100, TOrigineSaisie::Cellule));
  EXPECT_FALSE(FixerMontantRegle(*b.Vente, L, 100, TOrigineSaisie::Cellule));
  EXPECT_FALSE(ModifierPartenaire(*b.Vente, L, nullptr));
  // The return values are not enough: the stay itself must still have no discount, no partner rate
  // (-1) and its billing on.
  EXPECT_EQ(b.Sejour->MontantRemiseHebergement(), 0);
  EXPECT_EQ(b.Sejour->TauxPartenaireHebergement(), -1);
  EXPECT_EQ(b.Sejour->HebergementFacture(), 1);
  // The counter-check: the same row of the same sale gets its first four buttons back as soon as
  // the lock is lifted.
  b.Vente->Verrouillee = 0;
  const TEtatBoutonsFacturation Tout{true, true, true, true, false};
  EXPECT_EQ(EtatBoutonsFacturation(b.Vente, &L), Tout);
}

TEST_F(AffFacturationTest, AValidatedInvoiceNeverChanges) {
  TBaseFacturation b;
  b.Valider(b.Facture);
  TTableAffFacturation T;
  T.Remplir(b.Vente->Facture());
  // Every action, partner rates included, goes to the re-issued invoice.
  b.Partenariat();
  // The row comes from the sealed invoice, yet the action succeeds: it has the invoice re-issued
  // and puts the discount on the new one's stay.
  EXPECT_TRUE(FixerMontantRemise(*b.Vente, *T.Chercher(GenreHebergement, b.Sejour->Id), 500, TOrigineSaisie::Cellule));
  TFacture* Nouvelle = b.Vente->Facture();
  ASSERT_NE(Nouvelle, b.Facture);
  EXPECT_EQ(b.Sejour->MontantRemiseHebergement(), 0) << "the sealed invoice's stay";
  T.Remplir(b.Vente->Facture());
  // The copied stay is found by its unit and first night, then its Id gives the row. The sealed
  // stay's Id would not serve for the new invoice.
  const TAffFacturation* L = T.Chercher(GenreLitSupp, Nouvelle->SejourDe(b.Unite->Id, b.Sejour->PremiereNuit())->Id);
  ASSERT_NE(L, nullptr);
  EXPECT_TRUE(ModifierPartenaire(*b.Vente, *L, nullptr));
  TSejour* Copie = Nouvelle->SejourDe(b.Unite->Id, b.Sejour->PremiereNuit());
  // The discount of 500 and the extra beds' rate of 2500 land on the same copy, while the sealed
  // stay keeps 0 and -1.
  EXPECT_EQ(Copie->MontantRemiseHebergement(), 500);
  EXPECT_EQ(Copie->TauxPartenaireLitSupp(), 2500);
  EXPECT_EQ(b.Sejour->TauxPartenaireLitSupp(), -1);
}
