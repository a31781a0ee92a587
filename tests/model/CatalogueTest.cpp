// Priced catalogues: meals, supplements, extended supplements and counters,
// each with its first tariff, their deletion and their checks.
#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "Enregistrement.h"
#include "OutilsComptabilite.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/Groupes.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/SupplementEx.h"
#include "model/TarifCompose.h"

// Exercises the tables of priced items against a base that SetUp rebuilds before each test, so
// Ids, counts and default records start from the same state every time. The tests create an item
// through its table, reach its price through the tariff in force on a day and that tariff's
// components, then delete the item and look for its tariff by the saved Id. Some tests damage the
// tables on purpose and call Verifier, which runs the base's own check over its listed tables and
// must repair them. Amounts are whole hundredths, so 450 stands for 4,50.
class CatalogueTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = NouvelleBase();
  }
  // The tables are listed afresh at each call and checked in one pass, so a test can damage
  // records, call this, and then read the repaired values through the same base.
  void Verifier() {
    std::vector<TTableArticle*> tables;
    Base->ListerTables(tables, false);
    Base->VerifierListeTables(tables);
  }
  std::unique_ptr<TKOVABase> Base;
};

TEST_F(CatalogueTest, LesRepasParDefautSontProteges) {
  TTableRepas& r = *Base->TableRepas;
  ASSERT_EQ(r.Nombre(), 2);
  TRepas* adulte = r.RepasParId(1);
  TRepas* enfant = r.RepasParId(2);
  EXPECT_EQ(adulte->Nom, "Repas adulte");
  EXPECT_EQ(adulte->TypeRepas, TRepas::Adulte);
  EXPECT_EQ(enfant->Nom, "Repas enfant");
  EXPECT_EQ(enfant->TypeRepas, TRepas::Enfant);
  for (TRepas* x : {adulte, enfant}) {
    EXPECT_TRUE(x->EstProtege());
    ASSERT_NE(x->TarifDuJour(Base->PremierJour()), nullptr);
    EXPECT_EQ(x->TarifDuJour(Base->PremierJour())->Debut(), Base->PremierJour());
    EXPECT_EQ(x->Prix(EncoderDate(2030, 1, 1)), 0);
    EXPECT_EQ(x->PrixTexte(EncoderDate(2030, 1, 1)), "0,00");
    TRepas* y = x;
    // A protected meal is refused by the delete call itself; the count of 2 checked after the loop
    // shows that neither default was removed.
    EXPECT_FALSE(r.SupprimerRepas(y));
  }
  EXPECT_EQ(r.Nombre(), 2);
  // A new meal: its tariff, then it goes with it.
  TRepas* n = r.NouveauRepas();
  ASSERT_NE(n, nullptr);
  EXPECT_FALSE(n->EstProtege());
  ASSERT_TRUE(r.Renommer(n, "Dessert"));
  Base->TableTarifRepas->AjouterTarif(EncoderDate(2027, 1, 1), n->Id, 0, 0);
  // Only the tariff starting on 1 January 2027 is priced. The one the meal was created with stays
  // at 0, which is why the same meal costs 450 in May 2027 and 0 in May 2026.
  n->TarifDuJour(EncoderDate(2027, 5, 1))->Composants().front()->SetMontant(450);
  EXPECT_EQ(n->Prix(EncoderDate(2027, 5, 1)), 450);
  EXPECT_EQ(n->MontantTVA(EncoderDate(2027, 5, 1)), 0);
  EXPECT_EQ(n->Prix(EncoderDate(2026, 5, 1)), 0);
  // The Id is saved first because the record can no longer be read once it is deleted.
  const int32_t id = n->Id;
  ASSERT_TRUE(r.SupprimerRepas(n));
  EXPECT_EQ(Base->TableTarifRepas->TarifDeRang(id, 0), nullptr);
  // The meal had two tariffs, its first and the 2027 one. Both must go, leaving one for each of
  // the two default meals.
  EXPECT_EQ(Base->TableTarifRepas->Nombre(), 2);
  // Outside a base there is no new meal.
  TTableRepas seule(nullptr);
  EXPECT_EQ(seule.NouveauRepas(), nullptr);
}

// A meal record: Id, name string[50], kind byte (56 bytes), after the
// table's header.
TEST_F(CatalogueTest, LEnregistrementDUnRepasPlaceChaqueChamp) {
  TTableRepas& r = *Base->TableRepas;
  TRepas* n = r.NouveauRepas();
  ASSERT_NE(n, nullptr);
  ASSERT_TRUE(r.Renommer(n, "Pique-nique"));
  n->TypeRepas = TRepas::Enfant;
  std::string attendu = Entete(r.DernierId, 3);
  // The name field takes 51 bytes, a length byte and 50 characters, so it fills offsets 4 to 54
  // and the kind falls at 55, which makes 56 bytes in all. Records are expected in Id order, the
  // new meal last.
  for (const TRepas* x : {r.RepasParId(1), r.RepasParId(2), n})
    attendu += TEnregistrement(56).Entier(0, x->Id).Chaine(4, x->Nom, 50).Octet(55, x->TypeRepas).Octets;
  ASSERT_EQ(r.RepasParId(1)->Nom, "Repas adulte");
  EXPECT_EQ(FluxDe(r), attendu);
}

TEST_F(CatalogueTest, LesRepasParType) {
  TTableRepas& r = *Base->TableRepas;
  TRepas* gouter = r.NouveauRepas();
  r.Renommer(gouter, "Gouter");
  // The kind is a key of the IndexType order, so it is changed through ChangerCle; the walk by
  // kind and the sorted list below depend on that order.
  ASSERT_TRUE(r.ChangerCle(gouter, &TRepas::TypeRepas, TRepas::Enfant));
  std::vector<TKOVAArticle*> vus;
  r.PourChaqueRepasDeType(TRepas::Enfant, &vus, AjouterArticleListe, nullptr);
  ASSERT_EQ(vus.size(), 2u);
  // Gouter comes before "Repas enfant" although its Id is higher: within a kind, the order
  // expected here agrees with the names, not the Ids.
  EXPECT_EQ(vus[0], gouter);
  EXPECT_EQ(vus[1], r.RepasParId(2));
  // No meal has kind 2, and a walk that finds nothing returns false.
  EXPECT_FALSE(r.PourChaqueRepasDeType(2, &vus, AjouterArticleListe, nullptr));
  EXPECT_EQ(r.Nombre(), 3);
  EXPECT_EQ(r.Tri(TTableRepas::IndexType)->Articles.front(), r.RepasParId(1));
}

TEST_F(CatalogueTest, LaVerificationDesRepas) {
  TTableRepas& r = *Base->TableRepas;
  // Meal 2 gone (as from a damaged file), three meals without name.
  TKOVAArticle* deux = r.RepasParId(2);
  // SupprimerRepas would refuse this protected meal, so it is taken out with Extraire to imitate
  // the loss.
  ASSERT_NE(r.Extraire(deux), nullptr);
  // One, two and three spaces are different names for the uniqueness rule, yet the check treats
  // them all as missing and numbers them 001 to 003.
  for (const char* nom : {" ", "  ", "   "}) {
    TRepas* n = r.NouveauRepas();
    ASSERT_NE(n, nullptr);
    ASSERT_TRUE(r.Renommer(n, nom));
  }
  r.RepasParId(1)->Nom = "Repas adulte";
  Verifier();
  ASSERT_NE(r.RepasParId(2), nullptr);
  EXPECT_EQ(r.RepasParId(2)->Nom, "Repas enfant");
  EXPECT_EQ(r.RepasParId(2)->TypeRepas, TRepas::Enfant);
  EXPECT_NE(r.RepasParId(2)->TarifDuJour(Base->PremierJour()), nullptr);
  EXPECT_NE(r.ChercherParNom("- Sans nom001"), nullptr);
  EXPECT_NE(r.ChercherParNom("- Sans nom002"), nullptr);
  EXPECT_NE(r.ChercherParNom("- Sans nom003"), nullptr);
  // The supplements: "- Sans nom -", then numbers.
  TTableSupplement& s = *Base->TableSupplement;
  TSupplement* a = s.NouveauSupplement();
  TSupplement* b = s.NouveauSupplement();  // a second empty name is refused
  EXPECT_EQ(b, nullptr);
  // Renaming the first to a space frees the empty name, so the next creation succeeds and the
  // check then meets two nameless supplements.
  s.Renommer(a, " ");
  b = s.NouveauSupplement();
  ASSERT_NE(b, nullptr);
  Verifier();
  EXPECT_EQ(a->Nom, "- Sans nom -");
  EXPECT_EQ(b->Nom, "- Sans nom001");
}

TEST_F(CatalogueTest, LesSupplements) {
  TTableSupplement& s = *Base->TableSupplement;
  EXPECT_EQ(s.Nombre(), 0);
  TSupplement* n = s.NouveauSupplement();
  ASSERT_NE(n, nullptr);
  s.Renommer(n, "Draps");
  EXPECT_EQ(s.SupplementParNom("DRAPS"), n);
  EXPECT_EQ(s.SupplementParId(n->Id), n);
  const TTarifCompose* t = n->TarifDuJour(EncoderDate(2027, 1, 1));
  ASSERT_NE(t, nullptr);
  // The first tariff comes with a component already attached to an account, so it can be priced
  // without adding one.
  EXPECT_EQ(t->Composants().front()->Compte()->Numero, "70711");
  const int32_t id = n->Id;
  ASSERT_TRUE(s.SupprimerSupplement(n));
  EXPECT_EQ(Base->TableTarifSupplement->TarifDeRang(id, 0), nullptr);
}

TEST_F(CatalogueTest, LesSupplementsEtendus) {
  TTableSupplementEx& x = *Base->TableSupplementEx;
  TSupplementEx* s = x.Creer("Bois", EncoderDate(2026, 12, 12));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Quantite(), 1);
  // Quantity 3, components 10,00 and 2,00 on two accounts.
  TTarifCompose* t = s->Tarif();
  ASSERT_NE(t, nullptr);
  t->Composants().front()->SetMontant(1000);
  TCompte* c20 = Base->TableCompte->ChercherParNumero("70612");
  Base->TableComposantTarifSupplementEx->AjouterComposant(t->Id, c20->Id, 200);
  s->SetQuantite(3);
  TTableGroupeCompte comptes(Base.get());
  s->AjouterGroupesCompte(comptes);
  ASSERT_EQ(comptes.Nombre(), 2);
  TGroupeCompte* g = comptes.ChercherParCompte(t->Composants().front()->IdCompte());
  // The groups count the quantity: 1000 x 3 = 3000 here and 200 x 3 = 600 on the other account.
  EXPECT_EQ(g->Montant, 3000);
  EXPECT_EQ(g->Quantite, 3);
  EXPECT_EQ(comptes.ChercherParCompte(c20->Id)->Montant, 600);
  EXPECT_EQ(comptes.ChercherParCompte(c20->Id)->Quantite, 3);
  // These totals are for one unit, whatever the quantity: 1000 + 200 = 1200. Only the 200 bears
  // tax, at 20%: 200 / 1.2 gives 167 before tax and 33 of tax, hence 1000 + 167 = 1167.
  EXPECT_EQ(s->MontantTTC(), 1200);
  EXPECT_EQ(s->MontantTVA(), 33);
  EXPECT_EQ(s->MontantHT(), 1167);
  EXPECT_EQ(s->MontantTTCTexte(), "12,00");
  TTableGroupeTVA tva(Base.get());
  s->AjouterGroupesTVA(tva);
  // Only the taxed component makes a group here, unlike the display lines below, which keep the 0%
  // rate.
  ASSERT_EQ(tva.Nombre(), 1);
  EXPECT_EQ(tva.Groupe(0)->Montant, 600);
  EXPECT_EQ(tva.Groupe(0)->IdElement, s->Id);
  TTableAffichageTVA lignes(Base.get());
  s->AjouterAffichageTVA(lignes);
  // The exempt component's rate is listed too, first by rate.
  ASSERT_EQ(lignes.Nombre(), 2);
  EXPECT_EQ(lignes.Ligne(0)->GetTexte(), "0,00% : 0,00");
  // The tax is worked out on the multiplied amount: 600 including tax is 500 + 100. Three times
  // the rounded unit tax would give 99, shown as 0,99.
  EXPECT_EQ(lignes.Ligne(1)->GetTexte(), "20,00% : 1,00");
  // A copy: same name, day and tariff; quantity and sale start afresh.
  s->IdVente = 4;
  TSupplementEx* copie = x.Copier(s);
  ASSERT_NE(copie, nullptr);
  EXPECT_EQ(copie->Nom, "Bois");
  EXPECT_EQ(copie->Quantite(), 1);
  EXPECT_EQ(copie->IdVente, 0);
  EXPECT_EQ(copie->MontantTTC(), 1200);
  // Deleted with its tariff.
  const int32_t id = s->Id;
  ASSERT_TRUE(x.Supprimer(s));
  EXPECT_EQ(Base->TableTarifSupplementEx->TarifDeRang(id, 0), nullptr);
  TSupplementEx* rien = nullptr;
  EXPECT_FALSE(x.Supprimer(rien));
  // The check: a name and a tariff for each.
  x.SetNom(copie, "");
  // A second tariff is added so that the first can be removed; Tarif() then returns the remaining
  // one.
  Base->TableTarifSupplementEx->AjouterTarif(EncoderDate(2027, 1, 1), copie->Id, 0, 0);
  TTarifCompose* premier = copie->Tarif();
  premier->ViderComposants();
  TKOVAArticle* a = premier;
  ASSERT_TRUE(Base->TableTarifSupplementEx->Supprimer(a));
  TTarifCompose* second = copie->Tarif();
  EXPECT_FALSE(Base->TableTarifSupplementEx->SupprimerTarif(second));  // its only tariff
  TSupplementEx* orphelin = x.Creer("Sans tarif", 0);
  TTarifCompose* t2 = orphelin->Tarif();
  ASSERT_NE(Base->TableTarifSupplementEx->Extraire(t2), nullptr);
  EXPECT_EQ(orphelin->Tarif(), nullptr);
  Verifier();
  EXPECT_EQ(copie->Nom, "Sans nom");
  ASSERT_NE(orphelin->Tarif(), nullptr);
  // The supplement was created with day 0, and the tariff the check gives it starts on the base's
  // first day.
  EXPECT_EQ(orphelin->Tarif()->Debut(), Base->PremierJour());
}

TEST_F(CatalogueTest, UnSupplementEtenduDAvant5000) {
  TFluxMemoire f;
  f.EcrireInt32(1);
  f.EcrireInt32(1);
  f.EcrireInt32(1);  // Id
  f.EcrireInt32(9);  // sale
  f.EcrireInt32(3);  // quantity
  f.EcrireChaine("Bois", 50);
  TKOVABase ancienne;
  // The version is set before reading because the older record has no day: three integers and the
  // name, 12 + 51 = 63 bytes.
  ancienne.Version = {4, 9, 9, 0};
  ASSERT_TRUE(LireDans(*ancienne.TableSupplementEx, f.Texte()));
  const TSupplementEx* s = ancienne.TableSupplementEx->SupplementParId(1);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Jour, 0);
  EXPECT_EQ(s->Quantite(), 3);
  EXPECT_EQ(s->IdVente, 9);
  EXPECT_EQ(s->Nom, "Bois");
  // Written again, the record takes 67 bytes after the 8-byte header, four more than the 63 that
  // were read.
  EXPECT_EQ(FluxDe(*ancienne.TableSupplementEx).size(), 8u + 67);
  // Cutting at 50 bytes leaves the header, the three integers and 30 of the name's 51 bytes, so
  // reading fails inside the record.
  EXPECT_EQ(MessageErreur([&] { LireDans(*ancienne.TableSupplementEx, f.Texte().substr(0, 50)); }),
            "WinSupplementEx : Erreur de lecture");
}

TEST_F(CatalogueTest, LesCompteurs) {
  TTableCompteur& c = *Base->TableCompteur;
  ASSERT_EQ(c.Nombre(), 1);
  TCompteur* elec = c.CompteurParId(1);
  EXPECT_EQ(elec->Nom, CP("Compteur électrique"));
  TTarifCompose* t = elec->Tarif(EncoderDate(2026, 6, 1));
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Debut(), Base->PremierJour());
  EXPECT_EQ(t->Composants().front()->Compte()->Numero, "70711");
  t->Composants().front()->SetMontant(18);
  EXPECT_EQ(elec->PrixTTC(EncoderDate(2026, 6, 1)), 18);
  EXPECT_EQ(elec->PrixTexte(EncoderDate(2026, 6, 1)), "0,18");
  TTableGroupeCompte g(Base.get());
  elec->AjouterGroupesCompte(EncoderDate(2026, 6, 1), g, 120);
  // 120 units at 18 each: 18 x 120 = 2160.
  EXPECT_EQ(g.Groupe(0)->Montant, 2160);
  // Without tariff the price is "0".
  TCompteur hors(nullptr);
  EXPECT_EQ(hors.Tarif(EncoderDate(2026, 6, 1)), nullptr);
  // The text differs from the "0,00" of an item that has a tariff priced at 0.
  EXPECT_EQ(hors.PrixTexte(EncoderDate(2026, 6, 1)), "0");
  EXPECT_EQ(hors.MontantHT(EncoderDate(2026, 6, 1)), 0);
  // Names unique without regard to case; the selection kept.
  TCompteur* eau = c.NouveauCompteur();
  ASSERT_NE(eau, nullptr);
  ASSERT_NE(eau->Tarif(Base->PremierJour()), nullptr);
  // The first new meter still has its empty name, so a second one would be a duplicate and is
  // refused.
  EXPECT_EQ(c.NouveauCompteur(), nullptr);
  // The selection is made before the renaming, to show that neither the accepted name nor the
  // refused one loses it.
  c.SelectionnerSeul(eau->Id);
  EXPECT_TRUE(c.Renommer(eau, "Eau"));
  EXPECT_FALSE(c.Renommer(eau, CP("COMPTEUR éLECTRIQUE")));
  EXPECT_EQ(eau->Nom, "Eau");
  EXPECT_EQ(c.CompteurSelectionne(0), eau);
  EXPECT_TRUE(eau->Supprimable());
  const int32_t id = eau->Id;
  ASSERT_TRUE(c.SupprimerCompteur(eau));
  EXPECT_EQ(Base->TableTarifCompteur->TarifDeRang(id, 0), nullptr);
}
