// The meals and supplements lists' rows, and the tourist-tax rows of a unit.
#include "LibKOVA/core/Cp1252.h"
#include "SupportTableaux.h"
#include "model/Hebergement.h"
#include "model/TaxeSejour.h"
#include "sales/articles/AffRepasSupplement.h"
#include "sales/taxe/AffTaxe.h"

// Fills the list tables from a test base, then compares their rows, by position, with the expected
// order and texts. The meal and supplement tests create entries first and call Remplir afterwards,
// and Noms turns the rows into a list that can be compared whole. The tax test attaches a table to
// one unit, then switches a tax off through its row and checks both the model and the display.
class AffRepasSupplementTest : public TestTableaux {
protected:
  template <class TTable>
  static std::vector<std::string> Noms(const TTable& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) V.push_back(T.Ligne(i)->Nom);
    return V;
  }
};

// The two built-in meals head the list whatever the sort column.
TEST_F(AffRepasSupplementTest, LesRepasIntegresEnTete) {
  Base().TableRepas->Renommer(Menu, "Zakouski");
  // Name order and price order differ on purpose: the first built-in meal costs 2000 and the
  // second 1000, while Brunch at 100 is cheaper than both yet must stay below them.
  Prix(Base().TableRepas->RepasParId(1)->TarifDuJour(J(0)), 2000);
  Prix(Base().TableRepas->RepasParId(2)->TarifDuJour(J(0)), 1000);
  TRepas* Aperitif = Repas(CP("Apéritif"), 5000);
  TRepas* Brunch = Repas("Brunch", 100);
  Aperitif->TypeRepas = TRepas::Enfant;
  const std::string Adulte = Base().TableRepas->RepasParId(1)->Nom, Enfant = Base().TableRepas->RepasParId(2)->Nom;
  struct Cas {
    int Colonne;
    std::vector<std::string> Noms;
  } Table[] = {
      {0, {Adulte, Enfant, CP("Apéritif"), "Brunch", "Zakouski"}},
      {1, {Adulte, Enfant, "Brunch", "Zakouski", CP("Apéritif")}},
      {2, {Enfant, Adulte, "Zakouski", "Brunch", CP("Apéritif")}},
  };
  TTableAffRepas T;
  T.JourTarif = J(5);
  T.Remplir(Base());
  // The table is filled once and re-sorted in place, so each case starts from the order the
  // previous one left.
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Colonne);
    T.SetColonneTri(Base(), c.Colonne);
    EXPECT_EQ(Noms(T), c.Noms);
  }
  // The built-in meals' cells say so, in the names' own encoding.
  T.SetColonneTri(Base(), 0);
  EXPECT_EQ(T.Ligne(0)->TexteNom(), Adulte + CP(" (par défaut)"));
  EXPECT_EQ(T.Ligne(1)->TexteNom(), Enfant + CP(" (par défaut)"));
  EXPECT_EQ(T.Ligne(2)->TexteNom(), CP("Apéritif"));
  (void)Brunch;
}

TEST_F(AffRepasSupplementTest, RenommerUnRepas) {
  TRepas* Brunch = Repas("Brunch", 100);
  Repas(CP("Goûter"), 200);
  Vente->AjouterRepasJour(Brunch->Id, J(10), 1);
  TTableAffRepas T;
  T.Remplir(Base());
  TAffRepas* L = nullptr;
  // Found by id, since a row's position depends on the sort.
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Ligne(i)->IdRepas == Brunch->Id) L = T.Ligne(i);
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Utilise, 1) << "on an invoice line";
  // Differs from the existing name only in the case of its first letter, so the duplicate check
  // must ignore case.
  EXPECT_FALSE(T.Renommer(L, CP("goûter"))) << "a name already used";
  EXPECT_EQ(L->Nom, "Brunch");
  EXPECT_EQ(Brunch->Nom, "Brunch");
  // 3 + 48 = 51 characters, one too many; the 3 + 47 = 50 below is exactly the limit.
  EXPECT_FALSE(T.Renommer(L, "Aaa" + std::string(48, 'a'))) << "over 50 characters: refused, never cut";
  EXPECT_EQ(Brunch->Nom, "Brunch");
  EXPECT_TRUE(T.Renommer(L, "Aaa" + std::string(47, 'a')));
  EXPECT_EQ(Brunch->Nom.size(), TAffRepas::LongueurNom);
  // The same row object moves, so L stays usable after the rename.
  EXPECT_EQ(T.Ligne(2), L) << "re-placed after the built-in meals";
  EXPECT_EQ(L->PrixTexte(J(5)), "1,00");
}

TEST_F(AffRepasSupplementTest, LesSupplementsParNomOuParPrix) {
  Supplement("Vin", 1500);
  Supplement("Bois", 2500);
  // In lower case on purpose: a plain byte comparison would put "eau" after "Vin".
  Supplement("eau", 300);
  struct Cas {
    int Colonne;
    std::vector<std::string> Noms;
  } Table[] = {{0, {"Bois", "eau", "Vin"}}, {1, {"eau", "Vin", "Bois"}}};
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Colonne);
    TTableAffSupplement T;
    T.JourTarif = J(5);
    T.ColonneTri = c.Colonne;
    T.Remplir(Base());
    EXPECT_EQ(Noms(T), c.Noms);
  }
}

TEST_F(AffRepasSupplementTest, LesTaxesDUnHebergement) {
  THebergement* Ch = Base().TableHebergement->CreerHebergement("Chambre", 0x00FF00, 0, 2, 1);
  ASSERT_NE(Ch, nullptr);
  TStatutHote* Adulte = Base().TableStatutHote->AjouterStatut("Groupe");
  TStatutHote* Enfant = Base().TableStatutHote->AjouterStatut("mineur");
  ASSERT_TRUE(Adulte && Enfant);
  // The "mineur" tax is added first but expected second, so rows don't follow the order of adding.
  TTaxeSejour* TaxeEnfant =
      Base().TableTaxeSejourForfaitaire->AjouterTaxe(Ch->Id, Enfant->Id, 1, 0, 0, 40, Base().PremierJour());
  TTaxeSejour* TaxeAdulte =
      Base().TableTaxeSejourForfaitaire->AjouterTaxe(Ch->Id, Adulte->Id, 1, 0, 0, 80, Base().PremierJour());
  ASSERT_TRUE(TaxeEnfant && TaxeAdulte);

  TAffTableTaxeForfaitaire T;
  T.SetJour(J(20));
  T.SetHebergement(Ch);
  ASSERT_EQ(T.Nombre(), 2);
  struct Cas {
    int Position;
    std::string Statut, Montant;
  } Table[] = {{0, "Groupe", "0,80"}, {1, "mineur", "0,40"}};
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Statut);
    const auto* L = static_cast<const TAffTaxeForfaitaire*>(T.Ligne(c.Position));
    EXPECT_EQ(L->NomStatut, c.Statut);
    EXPECT_EQ(L->MontantTexte, c.Montant);
    EXPECT_EQ(L->Appliquee, 1);
    // The start of the rate in force, not the day shown, J(20).
    EXPECT_EQ(L->DebutTarif, Base().PremierJour());
  }
  // The same status and start day again: no second row.
  T.AjouterTaxe(TaxeAdulte);
  EXPECT_EQ(T.Nombre(), 2);

  // Switched off from a day: the tax no longer applies from it.
  ASSERT_TRUE(T.Ligne(0)->Activer(J(30), false));
  EXPECT_TRUE(TaxeAdulte->AppliqueeJour(J(29)));
  EXPECT_FALSE(TaxeAdulte->AppliqueeJour(J(30)));
  T.SetJour(J(40));
  // A tax switched off keeps its row; only its state and rate start change.
  EXPECT_EQ(T.Ligne(0)->Appliquee, 0);
  EXPECT_EQ(T.Ligne(0)->DebutTarif, J(30));
  EXPECT_FALSE(T.Ligne(0)->Activer(Base().PremierJour() - 1, true)) << "no rate before the first one";

  TAffTableTaxePourcent P;
  P.SetHebergement(Ch);
  EXPECT_EQ(P.Nombre(), 0) << "the flat-rate taxes are not the percentage ones";
}
