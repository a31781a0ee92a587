// Dated tariffs and their components: the tariff of a day, of a number of
// persons, deletion within a group, the default account, the uses that keep
// a tariff, and the components' VAT.
#include <algorithm>
#include <climits>
#include <memory>
#include <string>

#include "OutilsComptabilite.h"
#include "model/Facture.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Groupes.h"
#include "model/Periode.h"
#include "model/Saison.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Utilisation.h"
#include "support/BaseEssai.h"

namespace {
TJour J(int A, int M, int Jour) { return EncoderDate(A, M, Jour); }
}  // namespace

class TarifComposeTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = NouvelleBase();
  }
  std::unique_ptr<TKOVABase> Base;
  TTableTarifCompose& Repas() { return *Base->TableTarifRepas; }
  TTableTarifCompose& Hebergement() { return *Base->TableTarifHebergement; }
};

TEST_F(TarifComposeTest, LeTarifDUnJourEstLeDernierCommenceDeSonGroupe) {
  TTableTarifCompose& t = Repas();
  TTarifCompose* janvier = t.AjouterTarif(J(2027, 1, 1), 9, 0, 0);
  TTarifCompose* juillet = t.AjouterTarif(J(2027, 7, 1), 9, 0, 0);
  ASSERT_NE(janvier, nullptr);
  ASSERT_NE(juillet, nullptr);
  // Another group of the same item and a neighbouring item do not interfere.
  t.AjouterTarif(J(2027, 3, 1), 9, 4, 0);
  t.AjouterTarif(J(2027, 2, 1), 10, 0, 0);
  EXPECT_EQ(t.AjouterTarif(J(2027, 7, 1), 9, 0, 0), nullptr);
  const struct {
    TJour Jour;
    TTarifCompose* Attendu;
  } cas[] = {{J(2027, 6, 30), janvier},
             {J(2027, 7, 1), juillet},
             {J(2026, 12, 31), janvier},
             {J(2065, 12, 31), juillet},
             {J(2027, 1, 1), janvier}};
  for (const auto& c : cas) {
    SCOPED_TRACE(DateCourte(c.Jour));
    EXPECT_EQ(t.TarifDuJour(c.Jour, 9, 0, 0), c.Attendu);
  }
  EXPECT_EQ(t.TarifDuJour(J(2027, 7, 1), 8, 0, 0), nullptr);
  EXPECT_EQ(janvier->DernierJour(), J(2027, 6, 30));
  EXPECT_EQ(juillet->DernierJour(), Base->DernierJour());
  EXPECT_EQ(t.TarifDeRang(9, 0), janvier);
  EXPECT_EQ(t.TarifDeRang(9, 1), juillet);
  EXPECT_EQ(t.TarifDeRang(9, 3), nullptr);  // the third is of item 10
  EXPECT_EQ(t.DernierTarif(9, 0, 0), juillet);
  // A start day taken in the group is refused; another moves the tariff.
  juillet->SetDebut(J(2027, 1, 1));
  EXPECT_EQ(juillet->Debut(), J(2027, 7, 1));
  juillet->SetDebut(J(2027, 8, 1));
  EXPECT_EQ(t.TarifDuJour(J(2027, 7, 15), 9, 0, 0), janvier);
  int n = 0;
  t.PourChaqueTarifElement(9, 0, &n, CompterArticles, nullptr, 0);
  EXPECT_EQ(n, 2);
}

TEST_F(TarifComposeTest, LeTarifDUneNuitSelonLesPersonnes) {
  TTableTarifParPersonne& niveaux = *Base->TableTarifParPersonne;
  TTarifParPersonne* deux = niveaux.NiveauDePersonnes(2);
  TTarifParPersonne* un = niveaux.CreerNiveau(1);
  TTarifParPersonne* quatre = niveaux.CreerNiveau(4);
  const int32_t saison = Base->TableSaison->SaisonPosition(0)->Id;
  const TJour jour = J(2026, 8, 10);
  TTableTarifCompose& t = Hebergement();
  auto tarif = [&](TTarifParPersonne* N, bool Actif) {
    TTarifCompose* x = t.AjouterTarif(Base->PremierJour(), 5, saison, N->Id);
    x->SetActif(Actif ? 1 : 0);
    return x;
  };
  // Levels 1, 2, 4 all active.
  TTarifCompose* t1 = tarif(un, true);
  TTarifCompose* t2 = tarif(deux, true);
  TTarifCompose* t4 = tarif(quatre, true);
  const struct {
    int Personnes;
    TTarifCompose* Attendu;
  } cas[] = {{3, t2}, {5, t4}, {1, t1}, {0, t1}, {2, t2}, {4, t4}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Personnes);
    EXPECT_EQ(t.TarifParPersonnes(jour, 5, c.Personnes), c.Attendu);
  }
  // Level 1 inactive: one person gets level 2.
  t1->SetActif(0);
  EXPECT_EQ(t.TarifParPersonnes(jour, 5, 1), t2);
  t1->SetActif(1);
  // Levels 1, 2, 3 with 2 inactive: three persons stop at level 1.
  TTarifCompose* t3 = tarif(niveaux.CreerNiveau(3), true);
  t2->SetActif(0);
  EXPECT_EQ(t.TarifParPersonnes(jour, 5, 3), t1);
  t2->SetActif(1);
  EXPECT_EQ(t.TarifParPersonnes(jour, 5, 3), t3);
  // Another unit has no tariff.
  EXPECT_EQ(t.TarifParPersonnes(jour, 6, 2), nullptr);

  // Every level and season of a day.
  int n = 0;
  EXPECT_FALSE(t.PourChaqueTarifDuJour(jour, 5, &n, CompterArticles, nullptr));  // stops at the first False
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(t.PourChaqueTarifDuJour(jour, 6, &n, CompterArticles, nullptr));  // nothing called
}

// Pricing a stay looks a night's tariff up once for all the nights its
// answer holds for: that span must be exact, whatever the seasons' periods
// (cut, with a gap, overlapping as in a damaged file), the tariffs' start
// days per level and season and the inactive levels.
TEST_F(TarifComposeTest, LaReponseDUnJourTientJusquAuJourQuElleDit) {
  TTableTarifParPersonne& niveaux = *Base->TableTarifParPersonne;
  TTarifParPersonne* un = niveaux.CreerNiveau(1);
  TTarifParPersonne* deux = niveaux.NiveauDePersonnes(2);
  TTarifParPersonne* quatre = niveaux.CreerNiveau(4);
  TTableSaison& saisons = *Base->TableSaison;
  TTablePeriode& periodes = *Base->TablePeriode;
  const TSaison* basse = saisons.SaisonPosition(0);
  const TSaison* haute = saisons.CreerSaison("Haute", 0);
  const TSaison* fetes = saisons.CreerSaison("Fêtes", 0);
  ASSERT_TRUE(periodes.InsererPeriode(J(2027, 7, 1), J(2027, 8, 31), haute));
  ASSERT_TRUE(periodes.InsererPeriode(J(2027, 12, 20), J(2028, 1, 3), fetes));
  ASSERT_TRUE(periodes.InsererPeriode(J(2028, 7, 10), J(2028, 8, 20), haute));
  // A gap of a week in the spring of 2028, and in the summer a period of a
  // damaged file that overlaps its neighbours.
  TPeriode* printemps = periodes.PeriodeDuJour(J(2028, 4, 10));
  ASSERT_NE(printemps, nullptr);
  ASSERT_TRUE(printemps->SetJours(printemps->Debut(), J(2028, 4, 10)));
  ASSERT_EQ(periodes.PeriodeDuJour(J(2028, 4, 20)), nullptr);
  TPeriode* ete = periodes.PeriodeDuJour(J(2028, 7, 15));
  ASSERT_NE(ete, nullptr);
  ASSERT_TRUE(ete->SetJours(J(2028, 7, 10), J(2028, 9, 15)));

  TTableTarifCompose& t = Hebergement();
  const TJour premier = Base->PremierJour();
  auto tarif = [&](TJour Debut, const TSaison* S, TTarifParPersonne* N, bool Actif = true) {
    TTarifCompose* x = t.AjouterTarif(Debut, 5, S->Id, N->Id);
    EXPECT_NE(x, nullptr);
    if (x) x->SetActif(Actif ? 1 : 0);
  };
  for (TTarifParPersonne* n : {un, deux, quatre}) tarif(premier, basse, n);
  tarif(J(2027, 10, 1), basse, deux);
  tarif(J(2028, 3, 15), basse, un, false);
  tarif(J(2027, 1, 1), haute, deux);
  tarif(J(2028, 7, 20), haute, deux);
  tarif(J(2027, 1, 1), haute, quatre);
  tarif(J(2027, 12, 25), fetes, un);

  const TJour de = J(2027, 1, 1), a = J(2029, 1, 1);
  for (int personnes = 0; personnes <= 5; ++personnes) {
    int recherches = 0;
    for (TJour jour = de; jour <= a; ++recherches) {
      TJour jusqua = INT32_MAX;
      const TTarifCompose* r = t.TarifParPersonnes(jour, 5, personnes, &jusqua);
      ASSERT_GE(jusqua, jour);
      for (TJour j = jour; j <= std::min(jusqua, a); ++j) {
        SCOPED_TRACE(DateCourte(jour) + " .. " + DateCourte(j) + ", " + std::to_string(personnes) + " personnes");
        ASSERT_EQ(t.TarifParPersonnes(j, 5, personnes), r);
      }
      jour = jusqua == INT32_MAX ? a + 1 : jusqua + 1;
    }
    // A look-up for each stretch between changes, not for each night.
    EXPECT_LT(recherches, 40) << personnes << " personnes";
  }
}

TEST_F(TarifComposeTest, SupprimerUnTarifDansSonGroupe) {
  TTableTarifCompose& t = Repas();
  // Meal 1 has its first tariff on the base's first day; two more.
  TTarifCompose* premier = t.TarifDeRang(1, 0);
  TTarifCompose* deuxieme = t.AjouterTarif(J(2027, 1, 1), 1, 0, 0);
  t.AjouterTarif(J(2028, 1, 1), 1, 0, 0);
  ASSERT_EQ(Base->TableComposantTarifRepas->NombreComposantsTarif(deuxieme->Id), 1);
  const int32_t idPremier = premier->Id;
  // The first goes: the second takes its start day.
  ASSERT_TRUE(t.SupprimerTarif(premier));
  EXPECT_EQ(premier, nullptr);
  EXPECT_EQ(deuxieme->Debut(), Base->PremierJour());
  EXPECT_EQ(Base->TableComposantTarifRepas->NombreComposantsTarif(idPremier), 0);
  // The last goes: the one before it covers its days.
  TTarifCompose* dernier = t.TarifDeRang(1, 1);
  ASSERT_TRUE(t.SupprimerTarif(dernier));
  EXPECT_EQ(deuxieme->DernierJour(), Base->DernierJour());
  // The only tariff of its group stays whole, refused in one box.
  const int32_t montant = deuxieme->Montant();
  Messages.Vider();
  TTarifCompose* seul = deuxieme;
  EXPECT_FALSE(t.SupprimerTarif(seul));
  EXPECT_EQ(seul, deuxieme);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageSuppressionTarifSeul});
  EXPECT_EQ(deuxieme->NombreComposants(), 1);
  EXPECT_EQ(deuxieme->Montant(), montant);
}

TEST_F(TarifComposeTest, UnTarifDUneFactureValideeNeSeSupprimePas) {
  TTableTarifCompose& t = Repas();
  TTarifCompose* premier = t.TarifDeRang(1, 0);
  TTarifCompose* second = t.AjouterTarif(J(2027, 1, 1), 1, 0, 0);
  premier->Composants().front()->SetMontant(1500);
  // A validated invoice priced a meal with the first tariff.
  EXPECT_FALSE(t.EstUtilise(premier->Id));
  ASSERT_NE(FactureValideeRepas(*Base, premier->IdElement(), J(2026, 6, 1)), nullptr);
  EXPECT_TRUE(t.EstUtilise(premier->Id));
  EXPECT_FALSE(t.EstUtilise(second->Id));
  TTarifCompose* p = premier;
  EXPECT_FALSE(t.SupprimerTarif(p));
  ASSERT_NE(p, nullptr);
  // Its price, that of the sealed invoice, is intact.
  EXPECT_EQ(premier->Montant(), 1500);
  EXPECT_EQ(second->Debut(), J(2027, 1, 1));
  TKOVAArticle* a = premier;
  EXPECT_FALSE(t.Supprimer(a));
  // The unused one goes.
  EXPECT_TRUE(t.SupprimerTarif(second));
  // The supplements' own answer: a tariff that is not there counts as used.
  EXPECT_TRUE(Base->TableTarifSupplement->EstUtilise(12345));
  EXPECT_FALSE(Repas().EstUtilise(12345));
}

TEST_F(TarifComposeTest, LePremierJourDUnNouveauTarifSuitLesUsages) {
  TTableTarifCompose& t = Repas();
  const TTarifCompose* d = t.AjouterTarif(J(2027, 6, 1), 1, 0, 0);
  // Nothing uses the last tariff: the day after its start.
  EXPECT_EQ(t.PremierJourNouveauTarif(1, 0, 0), J(2027, 6, 2));
  EXPECT_NE(std::find(Patience.Titres.begin(), Patience.Titres.end(), "Vérification en cours"), Patience.Titres.end());
  // A validated invoice bills the meal on 14 August: a new tariff starts
  // after it, and the tariff that priced it no longer changes, whatever day
  // the change is asked from (it would reach that invoice's day).
  EXPECT_TRUE(t.TarifModifiable(d, J(2027, 8, 1)));
  ASSERT_NE(FactureValideeRepas(*Base, d->IdElement(), J(2027, 8, 14)), nullptr);
  EXPECT_EQ(t.PremierJourNouveauTarif(1, 0, 0), J(2027, 8, 15));
  EXPECT_FALSE(t.TarifModifiable(d, J(2027, 8, 1)));
  EXPECT_FALSE(t.TarifModifiable(d, J(2027, 8, 14)));
  EXPECT_FALSE(t.TarifModifiable(d, J(2027, 8, 15)));
  // The new tariff from 15 August prices nothing validated.
  const TTarifCompose* apres = t.AjouterTarif(J(2027, 8, 15), 1, 0, 0);
  ASSERT_NE(apres, nullptr);
  EXPECT_TRUE(t.TarifModifiable(apres, J(2027, 8, 15)));
  // It may not start earlier: the 14 August would be its.
  EXPECT_FALSE(t.DebutModifiable(apres, J(2027, 8, 14)));
  EXPECT_TRUE(t.DebutModifiable(apres, J(2027, 8, 20)));
  // A group without tariff starts on the base's first day; extended
  // supplements and expenses today.
  EXPECT_EQ(t.PremierJourNouveauTarif(77, 0, 0), Base->PremierJour());
  TTableTarifCompose& ex = *Base->TableTarifSupplementEx;
  ex.AjouterTarif(J(2030, 1, 1), 4, 0, 0);
  EXPECT_EQ(ex.PremierJourNouveauTarif(4, 0, 0), J(2026, 12, 12));
  EXPECT_TRUE(ex.TarifModifiable(ex.TarifDeRang(4, 0), J(2026, 1, 1)));
  // The accommodation test is the accommodation table's only.
  const TTarifCompose* h = Hebergement().AjouterTarif(Base->PremierJour(), 1, 1, 1);
  EXPECT_TRUE(Repas().TarifModifiableHebergement(h));
  EXPECT_FALSE(Hebergement().TarifModifiableHebergement(d));
}

TEST_F(TarifComposeTest, LeCompteParDefautDonneLePremierComposant) {
  // The defaults of a new base, by account number.
  const struct {
    TTableTarifCompose* Table;
    const char* Numero;
  } cas[] = {{Base->TableTarifHebergement.get(), "70611"},
             {Base->TableTarifLitSupp.get(), "70611"},
             {Base->TableTarifRepas.get(), "70131"},
             {Base->TableTarifSupplement.get(), "70711"},
             {Base->TableTarifSupplementEx.get(), "70611"},
             {Base->TableTarifPrestation.get(), "70611"},
             {Base->TableTarifForfaitPrestation.get(), "70611"},
             {Base->TableTarifForfaitSejour.get(), "70611"},
             {Base->TableTarifDepense.get(), "6071"},
             {Base->TableTarifCompteur.get(), "70711"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Numero);
    ASSERT_NE(c.Table->CompteDefaut(), nullptr);
    EXPECT_EQ(c.Table->CompteDefaut()->Numero, c.Numero);
  }
  TTarifCompose* t = Repas().AjouterTarif(J(2027, 1, 1), 5, 0, 0);
  ASSERT_EQ(t->NombreComposants(), 1);
  EXPECT_EQ(t->Composants().front()->Compte()->Numero, "70131");
  EXPECT_EQ(t->Composants().front()->Montant(), 0);
  // Without default account: no component, a price of 0.
  Repas().SetCompteDefaut(nullptr);
  EXPECT_EQ(Repas().IdCompteDefaut, 0);
  TTarifCompose* sans = Repas().AjouterTarif(J(2027, 1, 1), 6, 0, 0);
  EXPECT_EQ(sans->NombreComposants(), 0);
  EXPECT_EQ(sans->Montant(), 0);
  // Accommodation and extra beds share theirs, both ways.
  TCompte* c = Base->TableCompte->ChercherParNumero("70612");
  Hebergement().SetCompteDefaut(c);
  EXPECT_EQ(Base->TableTarifLitSupp->CompteDefaut(), c);
  Base->TableTarifLitSupp->SetCompteDefaut(nullptr);
  EXPECT_EQ(Hebergement().CompteDefaut(), nullptr);
  // The stream of an empty table: last Id, count, default account.
  TTableTarifCompose vide(nullptr, true, TGenreTarif::Repas);
  vide.IdCompteDefaut = 0x01020304;
  EXPECT_EQ(FluxDe(vide), std::string("\0\0\0\0\0\0\0\0\x04\x03\x02\x01", 12));
}

TEST_F(TarifComposeTest, LesComptesEtLesTauxDesComposantsSontUtilises) {
  // The stand-in answered "not used" for both.
  TCompte* compte = Base->TableCompte->AjouterCompte("70699", "Divers");
  ASSERT_NE(compte, nullptr);
  EXPECT_EQ(Base->TableCompte->EtatSuppression(compte), TTableCompte::SuppressionLibre);
  TTarifCompose* t = Base->TableTarifCompteur->TarifDeRang(1, 0);
  Base->TableComposantTarifCompteur->AjouterComposant(t->Id, compte->Id, 100);
  EXPECT_EQ(Base->TableCompte->EtatSuppression(compte), TTableCompte::SuppressionUtilise);
  // A VAT rate carried by a component's account is used.
  TTVA* tva = Base->TableTVA->AjouterTVA();
  ASSERT_NE(tva, nullptr);
  EXPECT_FALSE(Base->TableTVA->EstUtilisee(tva));
  compte->SetIdTVA(tva->Id);
  EXPECT_TRUE(Base->TableTVA->EstUtilisee(tva));
  // The counters' components answer for themselves; the meals' do not
  // name that account.
  EXPECT_TRUE(TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifCompteur>(*Base, *tva));
  EXPECT_FALSE(TVAUtiliseeParComposant<&TKOVABase::TableComposantTarifRepas>(*Base, *tva));
  EXPECT_TRUE(CompteUtiliseParComposant<&TKOVABase::TableComposantTarifCompteur>(*Base, *compte));
  EXPECT_FALSE(CompteUtiliseParComposant<&TKOVABase::TableComposantTarifRepas>(*Base, *compte));
}

TEST_F(TarifComposeTest, LaTVADUnComposant) {
  TTarifCompose* t = Repas().TarifDeRang(1, 0);
  TComposantTarif* c = t->Composants().front();
  TTableComposantTarif& composants = *Base->TableComposantTarifRepas;
  // 110,00 on an account at 10 %.
  ASSERT_TRUE(composants.SetCompte(c, Base->TableCompte->ChercherParNumero("70133")));
  EXPECT_FALSE(composants.SetCompte(c, Base->TableCompte->ChercherParNumero("70133")));
  c->SetMontant(11000);
  EXPECT_EQ(c->TauxTVA(), 1000);
  EXPECT_EQ(c->MontantHT(), 10000);
  EXPECT_EQ(c->MontantTVA(), 1000);
  EXPECT_EQ(c->SetMontantHT(10000), 11000);
  std::string libelle;
  c->LibelleCompte(libelle);
  EXPECT_EQ(libelle, "Ventes de produits finis TVA2");
  // 0,01 at 20 %: 0,00833... of VAT rounds to nothing.
  ASSERT_TRUE(composants.SetCompte(c, Base->TableCompte->ChercherParNumero("70132")));
  c->SetMontant(1);
  EXPECT_EQ(c->MontantHT(), 1);
  EXPECT_EQ(c->MontantTVA(), 0);
  // Without account or rate: no VAT.
  c->SetIdCompte(0);
  EXPECT_EQ(c->TVA(), nullptr);
  EXPECT_EQ(c->MontantHT(), 1);
  EXPECT_EQ(c->Compte(), nullptr);
}

TEST_F(TarifComposeTest, LesComposantsDUnTarif) {
  TTarifCompose* t = Repas().TarifDeRang(1, 0);
  TTarifCompose* autre = Repas().TarifDeRang(2, 0);
  TComposantTarif* c = t->Composants().front();
  c->SetMontant(700);
  TTableComposantTarif& composants = *Base->TableComposantTarifRepas;
  const int32_t c70612 = Base->TableCompte->ChercherParNumero("70612")->Id;
  composants.AjouterComposant(t->Id, c70612, 300);
  EXPECT_EQ(t->NombreComposants(), 2);
  // Copied onto another tariff: the same account takes the amount, the
  // missing one is added.
  autre->CopierComposants(*t);
  EXPECT_EQ(autre->Montant(), 1000);
  EXPECT_EQ(autre->NombreComposants(), 2);
  // Copied onto another item's tariff of the same start day.
  TTarifCompose* copie = Repas().CopierTarif(40, t);
  ASSERT_NE(copie, nullptr);
  EXPECT_EQ(copie->Debut(), t->Debut());
  EXPECT_EQ(copie->Montant(), 1000);
  EXPECT_EQ(Repas().CopierTarif(40, t), copie);
  // The last component of a tariff is not deleted through it.
  TComposantTarif* x = t->Composants().back();
  EXPECT_TRUE(t->SupprimerComposant(x));
  x = t->Composants().front();
  EXPECT_FALSE(t->SupprimerComposant(x));
  t->ViderComposants();
  EXPECT_EQ(t->NombreComposants(), 0);
  int n = 0;
  composants.PourChaqueComposantTarif(autre->Id, &n, CompterArticles, nullptr);
  EXPECT_EQ(n, 2);
}

TEST_F(TarifComposeTest, LaVerificationDesComposantsEtDesTarifs) {
  TTableComposantTarif& composants = *Base->TableComposantTarifRepas;
  TTarifCompose* t1 = Repas().TarifDeRang(1, 0);
  TTarifCompose* t2 = Repas().TarifDeRang(2, 0);
  // Tariff 1: 0,00 and 50,00 -> the 0,00 goes. Tariff 2: a single 0,00 stays.
  composants.AjouterComposant(t1->Id, t1->Composants().front()->IdCompte() + 1, 5000);
  // Components of a tariff that is gone; a tariff of a meal that is gone.
  composants.AjouterComposant(9999, 1, 100);
  TTarifCompose* orphelin = Repas().AjouterTarif(Base->PremierJour(), 77, 0, 0);
  const int32_t idOrphelin = orphelin->Id;
  // An accommodation tariff: the unit table is empty.
  Hebergement().AjouterTarif(Base->PremierJour(), 1, 1, 1);
  std::vector<TTableArticle*> tables;
  Base->ListerTables(tables, false);
  Base->VerifierListeTables(tables);
  EXPECT_EQ(t1->NombreComposants(), 1);
  EXPECT_EQ(t1->Montant(), 5000);
  EXPECT_EQ(t2->NombreComposants(), 1);
  EXPECT_EQ(composants.NombreComposantsTarif(9999), 0);
  EXPECT_EQ(Repas().ChercherParId(idOrphelin), nullptr);
  EXPECT_EQ(composants.NombreComposantsTarif(idOrphelin), 0);
  EXPECT_EQ(Hebergement().Nombre(), 0);
  EXPECT_EQ(Repas().Nombre(), 2);
}
