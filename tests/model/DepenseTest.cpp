// Expenses: a new expense with its numbers, statements and tariff, the
// schedules' due dates, the means of payment and the statement that follows
// it, amounts and VAT groups, deletion, the check, what an expense keeps in
// use, and the stored record.
#include "Enregistrement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "OutilsBanque.h"
#include "model/Groupes.h"
#include "model/TVA.h"

class DepenseTest : public TestBanque {
protected:
  TTableDepense& Depenses() { return *Base->TableDepense; }
};

TEST_F(DepenseTest, DeuxDepensesDuMemeJour) {
  TDepense* a = Depenses().AjouterDepense(J(2026, 3, 15));
  TDepense* b = Depenses().AjouterDepense(J(2026, 3, 15));
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->NumeroFacture, "260315001");
  EXPECT_EQ(b->NumeroFacture, "260315002");
  EXPECT_EQ(a->NumeroPiece, "260315" + std::to_string(a->Id));
  EXPECT_EQ(b->NumeroPiece, "260315" + std::to_string(b->Id));
  EXPECT_EQ(a->Code, "A");
  EXPECT_EQ(b->Code, "B");
  // Its statements, account, fiscal year, means and tariff.
  EXPECT_EQ(a->ReleveTVA(), Base->TableReleveTVA->ChercherParDate(J(2026, 3, 15)));
  EXPECT_EQ(a->ReleveTVA()->LibelleCourt, "T1-2026");
  EXPECT_EQ(a->ReleveBancaire(), Releve(J(2026, 3, 15)));
  EXPECT_EQ(a->CompteBancaire(), CompteCourant());
  EXPECT_EQ(a->Compte(), Compte("401"));
  EXPECT_EQ(a->Exercice()->Libelle, "exercice 2026");
  EXPECT_EQ(a->NaturePaiement(), Base->TableNaturePaiement->NatureParType(0));
  const TTarifCompose* t = a->TarifDepense();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->Debut(), J(2026, 3, 15));
  ASSERT_EQ(t->NombreComposants(), 1);
  EXPECT_EQ(t->Composants().front()->Compte(), Compte("6071"));
  EXPECT_TRUE(a->AUnMontant());
  EXPECT_FALSE(a->ALibelle());
  // A day of a year without fiscal year makes it, and its VAT statement.
  TDepense* c = Depenses().AjouterDepense(J(2028, 8, 2));
  EXPECT_EQ(c->Exercice()->Libelle, "exercice 2028");
  EXPECT_EQ(c->ReleveTVA()->LibelleCourt, "T3-2028");
  EXPECT_EQ(c->ReleveBancaire()->Libelle, CP("août 2028"));
  // Counted by day and by fiscal year.
  EXPECT_EQ(Depenses().CompterEntreDates(J(2026, 3, 15), J(2026, 3, 15)), 2);
  EXPECT_EQ(Depenses().CompterParExercice(), 2);
  EXPECT_EQ(Depenses().CompterParExerciceId(c->IdExercice), 1);
  EXPECT_EQ(Depenses().CompterParReleveTVA(a->IdReleveTVA), 2);
}

// A new expense of the editor, which may be cancelled, makes nothing: on a
// day without statements nor fiscal year it has none. Recorded (Rattacher),
// it is filed in those of its day, made then; a cash expense in no bank
// statement; an expense filed already stays where it is.
TEST_F(DepenseTest, UneNouvelleDepenseDeLEditeurNeFaitRienAvantDEtreEnregistree) {
  const TJour jour = J(2028, 8, 2);
  const int bancaires = Base->TableReleveBancaire->Nombre(), tva = Base->TableReleveTVA->Nombre(),
            exercices = Base->TableExercice->Nombre();
  TDepense* d = Depenses().NouvelleDepense(jour);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->ReleveBancaire(), nullptr);
  EXPECT_EQ(d->ReleveTVA(), nullptr);
  EXPECT_EQ(d->Exercice(), nullptr);
  EXPECT_EQ(Base->TableReleveBancaire->Nombre(), bancaires);
  EXPECT_EQ(Base->TableReleveTVA->Nombre(), tva);
  EXPECT_EQ(Base->TableExercice->Nombre(), exercices);
  struct TCas {
    const char* Nature;
    const char* Banque;  // the bank statement's label once recorded; "" for none
  };
  const TCas cas[] = {{"Virement", "août 2028"}, {"Espèce", ""}, {"Chèque", "août 2028"}};
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nature);
    ASSERT_NE(Nature(c.Nature), nullptr);
    Depenses().SetNaturePaiement(d, Nature(c.Nature));
    // A bank expense in no statement; a cash one in one (as a damaged file
    // may hold it).
    Depenses().SetReleveBancaire(d, Nature(c.Nature)->EstBancaire() ? nullptr : Releve(J(2026, 1, 5)));
    EXPECT_TRUE(Depenses().Rattacher(d));
    EXPECT_EQ(d->ReleveBancaire() ? d->ReleveBancaire()->Libelle : std::string(), CP(c.Banque));
    ASSERT_NE(d->ReleveTVA(), nullptr);
    EXPECT_EQ(d->ReleveTVA()->LibelleCourt, "T3-2028");
    ASSERT_NE(d->Exercice(), nullptr);
    EXPECT_EQ(d->Exercice()->Libelle, "exercice 2028");
  }
  // Filed in another statement already: recorded again, it stays there.
  TReleveBancaire* autre = Releve(J(2028, 9, 1));
  Depenses().SetReleveBancaire(d, autre);
  EXPECT_FALSE(Depenses().Rattacher(d));
  EXPECT_EQ(d->ReleveBancaire(), autre);
  // Today's expense of the editor, on a day with its statements, is filed
  // in them at once, as AjouterDepense does.
  TDepense* e = Depenses().NouvelleDepense(Aujourdhui());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->ReleveBancaire(), Releve(Aujourdhui()));
  EXPECT_EQ(e->ReleveTVA(), Base->TableReleveTVA->ChercherParDate(Aujourdhui()));
  ASSERT_NE(e->Exercice(), nullptr);
}

// The editor's new expense moved to another date is filed only in what that
// date has: nothing is made before it is recorded (Annuler takes the
// expense away), then Rattacher makes the statements and fiscal year of its
// new date. Moved the usual way, an expense makes them at once.
TEST_F(DepenseTest, UneNouvelleDepenseRedateeNeFaitRienAvantDEtreEnregistree) {
  struct TCas {
    const char* Nom;
    bool Faire;
    TJour Date;
    const char *Banque, *TVA, *Exercice;  // the new date's, once recorded
  };
  const TCas cas[] = {
      {"the editor's new expense", false, J(2029, 2, 3), "février 2029", "T1-2029", "exercice 2029"},
      {"made at once", true, J(2031, 5, 6), "mai 2031", "T2-2031", "exercice 2031"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Nom);
    const int bancaires = Base->TableReleveBancaire->Nombre(), tva = Base->TableReleveTVA->Nombre(),
              exercices = Base->TableExercice->Nombre();
    TDepense* d = Depenses().NouvelleDepense(Aujourdhui());
    ASSERT_NE(d, nullptr);
    Depenses().SetNaturePaiement(d, Nature("Virement"));
    ASSERT_NE(d->ReleveBancaire(), nullptr);
    ASSERT_NE(d->ReleveTVA(), nullptr);
    ASSERT_NE(d->Exercice(), nullptr);
    ASSERT_TRUE(Depenses().Redater(d, c.Date, c.Faire));
    EXPECT_EQ(d->Date, c.Date);
    EXPECT_EQ(Base->TableReleveBancaire->Nombre() > bancaires, c.Faire);
    EXPECT_EQ(Base->TableReleveTVA->Nombre() > tva, c.Faire);
    EXPECT_EQ(Base->TableExercice->Nombre() > exercices, c.Faire);
    EXPECT_EQ(d->ReleveBancaire() != nullptr, c.Faire);
    EXPECT_EQ(d->ReleveTVA() != nullptr, c.Faire);
    EXPECT_EQ(d->Exercice() != nullptr, c.Faire);
    // Recorded: in those of its new date.
    EXPECT_EQ(Depenses().Rattacher(d), !c.Faire);
    ASSERT_NE(d->ReleveBancaire(), nullptr);
    EXPECT_EQ(d->ReleveBancaire()->Libelle, CP(c.Banque));
    ASSERT_NE(d->ReleveTVA(), nullptr);
    EXPECT_EQ(d->ReleveTVA()->LibelleCourt, c.TVA);
    ASSERT_NE(d->Exercice(), nullptr);
    EXPECT_EQ(d->Exercice()->Libelle, c.Exercice);
    // Back to today without making: those that exist are taken again.
    ASSERT_TRUE(Depenses().Redater(d, Aujourdhui(), false));
    EXPECT_EQ(d->ReleveBancaire(), Releve(Aujourdhui()));
    EXPECT_EQ(d->ReleveTVA(), Base->TableReleveTVA->ChercherParDate(Aujourdhui()));
    EXPECT_EQ(d->Exercice(), Base->TableExercice->ChercherParDate(Aujourdhui()));
  }
}

TEST_F(DepenseTest, UneDepenseCompleteDuGenerateurDEcheances) {
  TDepense* d = Depenses().AjouterDepenseComplete(J(2026, 5, 1), 1, std::string(20, 'p'), "F-12", std::string(60, 'l'),
                                                  Compte("6064")->Id, Nature("Virement")->Id, 4, 5);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->NumeroPiece, std::string(16, 'p'));
  EXPECT_EQ(d->NumeroFacture, "F-12");
  EXPECT_EQ(d->Libelle, std::string(50, 'l'));
  EXPECT_EQ(d->IdCompte, Compte("6064")->Id);
  EXPECT_EQ(d->IdReleveTVA, 4);
  EXPECT_EQ(d->IdReleveBancaire, 5);
  EXPECT_EQ(d->Code, "A");
  // Its tariff starts on the base's first day.
  ASSERT_NE(d->TarifDepense(), nullptr);
  EXPECT_EQ(d->TarifDepense()->Debut(), Base->PremierJour());
}

TEST_F(DepenseTest, LesEcheancesSuivantes) {
  struct TCas {
    const char* Quoi;
    TJour Date, Reference;
    uint8_t Periodicite;
    TJour Attendu;
  };
  const TCas cas[] = {
      {"weekly", J(2026, 12, 28), J(2026, 12, 28), TTableDepense::Hebdomadaire, J(2027, 1, 4)},
      {"monthly from 31 January", J(2026, 1, 31), J(2026, 1, 31), TTableDepense::Mensuelle, J(2026, 2, 28)},
      {"in a leap year", J(2028, 1, 31), J(2028, 1, 31), TTableDepense::Mensuelle, J(2028, 2, 29)},
      {"then 31 March again", J(2026, 2, 28), J(2026, 1, 31), TTableDepense::Mensuelle, J(2026, 3, 31)},
      {"monthly from December", J(2026, 12, 15), J(2026, 12, 15), TTableDepense::Mensuelle, J(2027, 1, 15)},
      {"quarterly from 15 November", J(2026, 11, 15), J(2026, 11, 15), TTableDepense::Trimestrielle, J(2027, 2, 15)},
      {"quarterly from 30 November", J(2026, 11, 30), J(2026, 11, 30), TTableDepense::Trimestrielle, J(2027, 2, 28)},
      {"quarterly from September", J(2026, 9, 30), J(2026, 9, 30), TTableDepense::Trimestrielle, J(2026, 12, 30)},
      {"half-yearly from 10 July", J(2026, 7, 10), J(2026, 7, 10), TTableDepense::Semestrielle, J(2027, 1, 10)},
      {"half-yearly from June", J(2026, 6, 10), J(2026, 6, 10), TTableDepense::Semestrielle, J(2026, 12, 10)},
      {"yearly from 29 February", J(2028, 2, 29), J(2028, 2, 29), TTableDepense::Annuelle, J(2029, 2, 28)},
      {"no schedule", J(2026, 1, 1), J(2026, 1, 1), 0, 0},
      {"unknown code", J(2026, 1, 1), J(2026, 1, 1), 6, 0},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    EXPECT_EQ(TTableDepense::DateEcheanceSuivante(c.Date, c.Reference, c.Periodicite), c.Attendu);
  }
}

TEST_F(DepenseTest, LeReleveBancaireSuitLaNatureDePaiement) {
  TNaturePaiement* cheque = Nature("Chèque");
  TNaturePaiement* virement = Nature("Virement");
  TNaturePaiement* especes = Nature("Espèce");
  ASSERT_TRUE(cheque && virement && especes);
  ASSERT_TRUE(cheque->EstBancaire() && virement->EstBancaire() && !especes->EstBancaire());
  TDepense* d = Depenses().AjouterDepense(J(2026, 4, 10));
  TReleveBancaire* avril = Releve(J(2026, 4, 10));
  Depenses().SetNaturePaiement(d, cheque);
  ASSERT_EQ(d->ReleveBancaire(), avril);
  // Bank to bank keeps the statement; the same means answers 0.
  EXPECT_EQ(Depenses().SetNaturePaiement(d, virement), 1);
  EXPECT_EQ(d->ReleveBancaire(), avril);
  EXPECT_EQ(Depenses().SetNaturePaiement(d, virement), 0);
  EXPECT_EQ(Depenses().SetNaturePaiement(d, nullptr), 0);
  // The payment account and journal: the bank account's.
  EXPECT_EQ(d->CompteReglement(), Compte("5121"));
  EXPECT_EQ(d->JournalReglement(), Base->TableJournaux->JournalBanque());
  // Bank to cash clears it; cash is paid from the till.
  EXPECT_EQ(Depenses().SetNaturePaiement(d, especes), 1);
  EXPECT_EQ(d->ReleveBancaire(), nullptr);
  EXPECT_EQ(d->CompteReglement(), Compte("53"));
  EXPECT_EQ(d->JournalReglement(), Base->TableJournaux->JournalCaisse());
  // Cash to bank: the default bank account's statement of its date...
  EXPECT_EQ(Depenses().SetNaturePaiement(d, cheque), 1);
  EXPECT_EQ(d->ReleveBancaire(), avril);
  // ... or, when none covers it, that bank account's last statement.
  Depenses().SetNaturePaiement(d, especes);
  Depenses().SetDate(d, J(2031, 1, 5));
  Depenses().SetNaturePaiement(d, cheque);
  EXPECT_EQ(d->ReleveBancaire(), Base->TableReleveBancaire->DernierReleve(CompteCourant()));
  EXPECT_EQ(d->ReleveBancaire()->Libelle, CP("décembre 2026"));
  // Without statement, a bank expense is paid from the till.
  Depenses().SetReleveBancaire(d, nullptr);
  EXPECT_EQ(d->CompteReglement(), Compte("53"));
}

TEST_F(DepenseTest, MontantsEtGroupes) {
  // 120,00 on 6072 (purchases at 20 %), 33,33 on 6074 (5,5 %), 10,00 on a
  // sales account (left out of the purchase VAT), 5,00 on 6071 (0 %).
  TDepense* d = Depense(J(2026, 6, 1), 12000, "6072");
  TTableComposantTarif& composants = *Base->TableComposantTarifDepense;
  const int32_t tarif = d->TarifDepense()->Id;
  composants.AjouterComposant(tarif, Compte("6074")->Id, 3333);
  composants.AjouterComposant(tarif, Compte("70612")->Id, 1000);
  composants.AjouterComposant(tarif, Compte("6071")->Id, 500);
  EXPECT_EQ(d->MontantTTC(), 12000 + 3333 + 1000 + 500);
  // VAT per component: 20,00 + 1,74 (33,33 x 5,5 / 105,5 = 1,7376) + 1,67.
  EXPECT_EQ(d->MontantTVA(), 2000 + 174 + 167);
  EXPECT_EQ(d->MontantHT(), d->MontantTTC() - d->MontantTVA());

  TTableGroupeTVA groupesTVA(Base.get());
  d->AjouterAuxGroupesTVA(groupesTVA);
  ASSERT_EQ(groupesTVA.Nombre(), 2);
  int32_t total = 0;
  for (TKOVAArticle* a : groupesTVA.Articles) {
    const auto* g = static_cast<TGroupeTVA*>(a);
    EXPECT_EQ(g->TVA()->Sens(), 1);
    EXPECT_EQ(g->IdElement, d->Id);
    total += g->Montant;
  }
  EXPECT_EQ(total, 12000 + 3333);
  // Only sales rates: nothing.
  TDepense* vente = Depense(J(2026, 6, 2), 5000, "70612");
  TTableGroupeTVA aucun(Base.get());
  vente->AjouterAuxGroupesTVA(aucun);
  EXPECT_EQ(aucun.Nombre(), 0);

  TTableGroupeCompte groupesCompte(Base.get());
  d->AjouterAuxGroupesCompte(groupesCompte);
  EXPECT_EQ(groupesCompte.Nombre(), 4);
  EXPECT_EQ(groupesCompte.MontantTotal(), d->MontantTTC());

  int n = 0;
  EXPECT_FALSE(d->ParcourirComposants(
      nullptr,
      [](void* c, TKOVAArticle*, void*) {
        ++*static_cast<int*>(c);
        return false;
      },
      &n));
  EXPECT_EQ(n, 4);
}

TEST_F(DepenseTest, SupprimerUneDepenseEmporteSonTarif) {
  TDepense* d = Depense(J(2026, 6, 1), 100);
  const int32_t id = d->Id;
  const int tarifs = Base->TableTarifDepense->Nombre();
  const int composants = Base->TableComposantTarifDepense->Nombre();
  // A second tariff of the expense from a later day.
  TTarifCompose* t2 = Base->TableTarifDepense->AjouterTarif(J(2026, 7, 1), id, 0, 0);
  ASSERT_NE(t2, nullptr);
  EXPECT_TRUE(Depenses().SupprimerDepense(d));
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(Depenses().ChercherParId(id), nullptr);
  EXPECT_EQ(Base->TableTarifDepense->Nombre(), tarifs - 1);
  EXPECT_EQ(Base->TableComposantTarifDepense->Nombre(), composants - 1);
}

TEST_F(DepenseTest, LaVerification) {
  TDepense* sansComposant = Depense(J(2026, 6, 1), 100);
  const int32_t idSans = sansComposant->Id;
  sansComposant->TarifDepense()->ViderComposants();
  TDepense* sansLibelle = Depense(J(2026, 6, 2), 100, "6064");
  sansLibelle->Libelle = "   ";
  TDepense* especes = Depense(J(2026, 6, 3), 100);
  especes->IdNaturePaiement = Nature("Espèce")->Id;
  ASSERT_NE(especes->IdReleveBancaire, 0);
  TDepense* bonne = Depense(J(2026, 6, 4), 100);
  bonne->Libelle = "Fournitures";
  Base->VerifierTables();
  EXPECT_EQ(Depenses().ChercherParId(idSans), nullptr);
  EXPECT_EQ(sansLibelle->Libelle, "Fournitures administratives");
  EXPECT_EQ(especes->IdReleveBancaire, 0);
  EXPECT_EQ(bonne->Libelle, "Fournitures");
  EXPECT_NE(bonne->IdReleveBancaire, 0);
  // The index followed the cleared statement: one expense paid in cash.
  int n = 0;
  Depenses().ParcourirReleveBancaire(
      0, nullptr,
      [](void* c, TKOVAArticle*, void*) {
        ++*static_cast<int*>(c);
        return false;
      },
      &n);
  EXPECT_EQ(n, 1);
}

TEST_F(DepenseTest, CeQuUneDepenseGardeUtilise) {
  TCompte* fournisseur = Base->TableCompte->AjouterCompte("4011", "Fournisseur");
  TNaturePaiement* bon = Base->TableNaturePaiement->AjouterNature("Bon");
  TExercice* e = Base->TableExercice->AjouterAnneeCivile(2033);
  TDepense* d = Depense(J(2026, 6, 1), 100);
  EXPECT_EQ(Base->TableCompte->EtatSuppression(fournisseur), TTableCompte::SuppressionLibre);
  EXPECT_FALSE(Base->TableNaturePaiement->EstUtilisee(bon));
  EXPECT_FALSE(e->EstUtilise());
  Depenses().SetCompte(d, fournisseur);
  Depenses().SetNaturePaiement(d, bon);
  Depenses().SetExercice(d, e);
  EXPECT_EQ(Base->TableCompte->EtatSuppression(fournisseur), TTableCompte::SuppressionUtilise);
  EXPECT_TRUE(Base->TableNaturePaiement->EstUtilisee(bon));
  EXPECT_TRUE(e->EstUtilise());
  EXPECT_EQ(Depenses().CompterParExerciceId(e->Id), 1);
  // A bank account's account is in use by the bank account itself.
  EXPECT_EQ(Base->TableCompte->EtatSuppression(Base->TableCompteBancaire->AjouterCompteBancaire()->Compte()),
            TTableCompte::SuppressionUtilise);
}

TEST_F(DepenseTest, LesParcours) {
  Depense(J(2026, 2, 1), 100);
  Depense(J(2026, 2, 3), 100);
  Depense(J(2026, 2, 5), 100);
  std::vector<TKOVAArticle*> vues;
  EXPECT_FALSE(Depenses().ParcourirEntreDates(J(2026, 2, 2), J(2026, 2, 5), &vues, AjouterArticleListe, nullptr));
  ASSERT_EQ(vues.size(), 2u);
  EXPECT_EQ(static_cast<TDepense*>(vues[0])->Date, J(2026, 2, 3));
  vues.clear();
  Depenses().ParcourirExercice(&vues, AjouterArticleListe, nullptr);
  EXPECT_EQ(vues.size(), 3u);
  vues.clear();
  Depenses().ParcourirReleveTVA(Base->TableReleveTVA->ChercherParDate(J(2026, 2, 1))->Id, &vues, AjouterArticleListe,
                                nullptr);
  EXPECT_EQ(vues.size(), 3u);
  // A call may move the expense out of the walked statement.
  int n = 0;
  struct TContexte {
    TTableDepense* Table;
    int* N;
  } ctx{&Depenses(), &n};
  Depenses().ParcourirReleveBancaire(
      Releve(J(2026, 2, 1))->Id, nullptr,
      [](void* c, TKOVAArticle* a, void*) {
        auto* x = static_cast<TContexte*>(c);
        ++*x->N;
        x->Table->SetReleveBancaire(static_cast<TDepense*>(a), nullptr);
        return false;
      },
      &ctx);
  EXPECT_EQ(n, 3);
  // The selection.
  Depenses().Selectionner(static_cast<TDepense*>(vues[1]));
  EXPECT_EQ(Depenses().DepenseSelectionnee(0), vues[1]);
  EXPECT_EQ(Depenses().DepenseTrie(0, TTableDepense::IndexDate)->Date, J(2026, 2, 1));
}

TEST_F(DepenseTest, LEnregistrementStocke) {
  TTableDepense t(nullptr);
  auto d = std::make_unique<TDepense>(&t);
  d->Code = "ABCD";
  d->IdNaturePaiement = 2;
  d->IdCompte = 3;
  d->IdExercice = 4;
  d->IdReleveTVA = 5;
  d->IdReleveBancaire = 6;
  d->NumeroPiece = "2603151";
  d->NumeroFacture = "260315001";
  d->Pointe = 1;
  d->NoteDeFrais = 1;
  d->DateRemboursement = 46100;
  d->Date = 46000;
  d->Libelle = "Fournitures";
  ASSERT_TRUE(t.Ajouter(true, std::move(d)));
  const std::string attendu = Entete(1, 1) + TEnregistrement(124)
                                                 .Entier(0, 1)
                                                 .Chaine(4, "ABCD", 4)
                                                 .Entier(9, 2)
                                                 .Entier(13, 3)
                                                 .Entier(17, 4)
                                                 .Entier(21, 5)
                                                 .Entier(25, 6)
                                                 .Chaine(29, "2603151", 16)
                                                 .Chaine(46, "260315001", 16)
                                                 .Octet(63, 1)
                                                 .Octet(64, 1)
                                                 .Entier(65, 46100)
                                                 .Entier(69, 46000)
                                                 .Chaine(73, "Fournitures", 50)
                                                 .Octets;
  EXPECT_EQ(FluxDe(t), attendu);
  Depense(J(2026, 1, 2), 100);
  Depense(J(2026, 1, 3), 200);
  AllerRetour(&TKOVABase::TableDepense, *Base);
  TKOVABase b;
  EXPECT_EQ(MessageErreur([&] { LireDans(*b.TableDepense, attendu.substr(0, 100)); }),
            "WinDepense : Erreur de lecture");
  // Two expenses with one code: refused.
  TTableDepense doublon(nullptr);
  const std::string un = TEnregistrement(124).Entier(0, 1).Chaine(4, "A", 4).Octets;
  const std::string deux = TEnregistrement(124).Entier(0, 2).Chaine(4, "A", 4).Octets;
  EXPECT_FALSE(LireDans(doublon, Entete(2, 2) + un + deux));
}

// A re-dated expense follows its date: the bank statement of its bank
// account and the VAT statement of the new day (created when missing), the
// fiscal year of the day (made when missing); unless it would leave a
// ticked bank statement or a declared VAT statement, which the refusal
// names.
TEST_F(DepenseTest, UneDepenseRedateeSuitSesReleves) {
  TCompteBancaire* autre = Base->TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(autre, nullptr);
  struct TCas {
    const char* Quoi;
    TJour Avant, Apres;
    bool Banque;           // paid by cheque on the second bank account, else in cash
    bool Pointe, Declare;  // the statements it leaves
    const char* Message;   // empty: accepted
  };
  const TCas cas[] = {
      {"December to January of a new fiscal year", J(2026, 12, 20), J(2027, 1, 5), true, false, false, ""},
      {"paid in cash: still no bank statement", J(2026, 12, 20), J(2027, 1, 5), false, false, false, ""},
      {"within the same statements, a ticked one is kept", J(2026, 12, 20), J(2026, 12, 2), true, true, true, ""},
      {"leaving a ticked bank statement", J(2026, 12, 20), J(2026, 11, 30), true, true, false,
       "Modification de la date impossible.\r\nLe relevé bancaire \"décembre 2026\" de la dépense est pointé."},
      {"leaving a declared VAT statement", J(2026, 12, 20), J(2027, 1, 5), false, false, true,
       "Modification de la date impossible.\r\nLe relevé de TVA \"T4-2026-4ème trimestre 2026\" de la dépense est "
       "déclaré."},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Messages.Vider();
    TDepense* d = Depense(c.Avant, 12000, "6061");
    Depenses().SetNaturePaiement(d, Nature(c.Banque ? "Chèque" : "Espèce"));
    if (c.Banque) Depenses().SetReleveBancaire(d, Releve(c.Avant, autre));
    TReleveBancaire* bancaire = d->ReleveBancaire();
    TReleveTVA* tva = d->ReleveTVA();
    const TExercice* exercice = d->Exercice();
    ASSERT_NE(tva, nullptr);
    ASSERT_EQ(bancaire != nullptr, c.Banque);
    if (bancaire) bancaire->Pointe = c.Pointe ? 1 : 0;
    tva->Drapeau = c.Declare ? 1 : 0;
    const bool accepte = *c.Message == 0;
    EXPECT_EQ(Depenses().Redater(d, c.Apres), accepte);
    if (!accepte) {
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{c.Message});
      EXPECT_EQ(d->Date, c.Avant);
      EXPECT_EQ(d->ReleveBancaire(), bancaire);
      EXPECT_EQ(d->ReleveTVA(), tva);
      EXPECT_EQ(d->Exercice(), exercice);
    } else {
      EXPECT_TRUE(Messages.Boites.empty());
      EXPECT_EQ(d->Date, c.Apres);
      EXPECT_EQ(d->ReleveBancaire(), c.Banque ? Releve(c.Apres, autre) : nullptr);
      EXPECT_EQ(d->ReleveTVA(), Base->TableReleveTVA->ChercherParDate(c.Apres));
      ASSERT_NE(d->Exercice(), nullptr);
      EXPECT_EQ(d->Exercice(), Base->TableExercice->ChercherParDate(c.Apres));
      EXPECT_LE(d->Exercice()->Debut, c.Apres);
      // The indexes follow: the expense is walked with its new year and
      // statements.
      EXPECT_EQ(Depenses().CompterParExerciceId(d->IdExercice) > 0, true);
    }
    if (bancaire) bancaire->Pointe = 0;
    tva->Drapeau = 0;
  }
}

// The editor's new expense taken back: the last Ids of the expenses, their
// tariffs and components as before it, a component added on its pages
// included; a record made since that stays keeps its table's last Id (an
// Id is never given twice); an expense that is not the last new one is not
// taken back.
TEST_F(DepenseTest, UneNouvelleDepenseAbandonneeRendSesIds) {
  TTableArticle* Tables[] = {&Depenses(), Base->TableTarifDepense.get(), Base->TableComposantTarifDepense.get()};
  const auto Derniers = [&] {
    std::vector<int32_t> v;
    for (TTableArticle* t : Tables) v.push_back(t->DernierId);
    return v;
  };
  const std::vector<int32_t> Avant = Derniers();
  TDepense* d = Depenses().NouvelleDepense(J(2026, 6, 1));
  ASSERT_NE(d, nullptr);
  ASSERT_NE(Base->TableComposantTarifDepense->AjouterComposant(d->TarifDepense()->Id,
                                                               Base->TableCompte->ChercherParNumero("6072")->Id, 500),
            nullptr);
  EXPECT_NE(Derniers(), Avant);
  EXPECT_TRUE(Depenses().AbandonnerDepense(d));
  EXPECT_EQ(d, nullptr);
  EXPECT_EQ(Derniers(), Avant);

  // Another expense made while the new one was open stays: nothing of the
  // tables it went into is given back.
  TDepense* n = Depenses().NouvelleDepense(J(2026, 6, 1));
  ASSERT_NE(n, nullptr);
  TDepense* autre = Depense(J(2026, 6, 2), 100);
  const std::vector<int32_t> AvecAutre = Derniers();
  EXPECT_TRUE(Depenses().AbandonnerDepense(n));
  EXPECT_EQ(Depenses().ChercherParId(autre->Id), autre);
  EXPECT_EQ(Derniers(), AvecAutre);

  // Only the last new expense is taken back.
  EXPECT_FALSE(Depenses().AbandonnerDepense(autre));
  EXPECT_EQ(Depenses().ChercherParId(autre->Id), autre);

  // With that expense already there (each table's last Id is one of its
  // records), a new one taken back gives its Ids back all the same.
  const std::vector<int32_t> AvecDeja = Derniers();
  TDepense* m = Depenses().NouvelleDepense(J(2026, 6, 3));
  ASSERT_NE(m, nullptr);
  ASSERT_NE(Base->TableComposantTarifDepense->AjouterComposant(m->TarifDepense()->Id,
                                                               Base->TableCompte->ChercherParNumero("6072")->Id, 700),
            nullptr);
  EXPECT_NE(Derniers(), AvecDeja);
  EXPECT_TRUE(Depenses().AbandonnerDepense(m));
  EXPECT_EQ(Derniers(), AvecDeja);
  EXPECT_EQ(Depenses().ChercherParId(autre->Id), autre);
}
