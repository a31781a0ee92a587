// Manual account movements: a new movement's number and code, the counts
// and walks by probe, the bank statement of a movement, the accounts and
// fiscal years they keep in use, every layout (old ones from bytes written
// here) and what a movement keeps across a reopening.
#include "Enregistrement.h"
#include "FichierEssai.h"
#include "LibKOVA/core/Horloge.h"
#include "OutilsBanque.h"
#include "model/Vente.h"

namespace {

// A movement in the current layout (175 bytes).
TEnregistrement Mouvement175(int32_t Id, int32_t Credit, int32_t Debit, const std::string& Code, TJour Date) {
  // A text takes one byte more than its maximum length: the code fills bytes 24 to 28, the label
  // 29 to 149 and the piece number 154 to 170. The date at 171 to 174 closes the 175 bytes.
  TEnregistrement e(175);
  e.Entier(0, Id).Entier(4, Credit).Entier(8, Debit).Entier(12, 3).Entier(16, 4).Entier(20, 5);
  e.Chaine(24, Code, 4).Chaine(29, "Virement", 120).Entier(150, 12345).Chaine(154, "P" + std::to_string(Id), 16);
  e.Entier(171, Date);
  return e;
}

// A legacy label (56 bytes).
std::string Libelle4990(int32_t Id, uint8_t Sens, const std::string& Texte) {
  // 4 bytes of Id, 1 of side and 51 of text make 56. The side, 0 or 1, decides whether an old
  // movement's account becomes its debit or its credit.
  return TEnregistrement(56).Entier(0, Id).Octet(4, Sens).Chaine(5, Texte, 50).Octets;
}

// An expense record (124 bytes) with its code.
std::string Depense124(int32_t Id, const std::string& Code) {
  return TEnregistrement(124).Entier(0, Id).Chaine(4, Code, 4).Chaine(29, "P", 16).Entier(69, 46000).Octets;
}

// Callback for the walks: adds one to the int passed as context, which the caller must have set to
// 0, and answers False so that the walk goes on to its end.
bool Compter(void* Contexte, TKOVAArticle*, void*) {
  ++*static_cast<int*>(Contexte);
  return false;
}

}  // namespace

class MouvementCompteTest : public TestBanque {
protected:
  TTableMouvementCompte& Mouvements() { return *Base->TableMouvementCompte; }
  std::vector<std::string> Codes() {
    std::vector<std::string> c;
    for (TKOVAArticle* a : Mouvements().Articles) c.push_back(static_cast<TMouvementCompte*>(a)->Code);
    return c;
  }
};

TEST_F(MouvementCompteTest, UnNouveauMouvementPrendSonNumeroEtLeCodeSuivant) {
  FixerHorloge(EncoderDate(2025, 3, 5) + 0.4);
  // The next Id is the last one plus one, hence 42. The piece number is the fixed day, 250305,
  // followed by that Id.
  Mouvements().DernierId = 41;
  TMouvementCompte* m = Mouvements().AjouterMouvement();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Id, 42);
  EXPECT_EQ(m->NumeroPiece, "25030542");
  EXPECT_EQ(m->Date, J(2025, 3, 5));
  EXPECT_EQ(m->Pointe, 0);
  // One series with the expenses: A for the first piece, then the next.
  EXPECT_EQ(m->Code, "A");
  TDepense* d = Base->TableDepense->AjouterDepense(J(2025, 3, 5));
  EXPECT_EQ(d->Code, "B");
  // Raising the expense's code to AB moves the shared series on: the next movement takes AC
  // although the movement before it has A.
  ASSERT_TRUE(Base->TableDepense->ChangerCle(d, &TDepense::Code, std::string("AB")));
  EXPECT_EQ(Mouvements().AjouterMouvement()->Code, "AC");
  // A code already used is refused.
  TMouvementCompte* n = Mouvements().AjouterMouvement();
  EXPECT_FALSE(Mouvements().ChangerCle(n, &TMouvementCompte::Code, std::string("AC")));
}

TEST_F(MouvementCompteTest, LesComptagesParSonde) {
  TTableExercice& exercices = *Base->TableExercice;
  // The year 2027 only takes up an Id, so that 2028 and 2029 get 3 and 4, the numbers the counts
  // below are asked for.
  exercices.AjouterAnneeCivile(2027);
  TExercice* e3 = exercices.AjouterAnneeCivile(2028);
  TExercice* e4 = exercices.AjouterAnneeCivile(2029);
  ASSERT_EQ(e3->Id, 3);
  ASSERT_EQ(e4->Id, 4);
  TExercice* courant = Base->ExerciceCourant();
  TJournal* od = Base->TableJournaux->JournalOperationsDiverses();
  // The fiscal year is set by hand and the yearly counts go by it. Returning the movement lets the
  // last call below replace its journal.
  auto mouvement = [&](TJour Jour, const char* Credit, const char* Debit, TExercice* E) {
    TMouvementCompte* m = Mouvement(Jour, Credit, Debit, 100);
    m->SetExercice(E);
    m->SetJournal(od);
    return m;
  };
  mouvement(J(2028, 1, 5), "53", "6063", e3);
  mouvement(J(2028, 2, 5), "53", "6064", e3);
  mouvement(J(2029, 1, 5), "53", "6063", e4);
  // These three debit account 53 in the current year, which gives it 3 debits and no credit. The
  // last one goes to the cash journal, so the journal od keeps 2 of the 3.
  mouvement(J(2026, 5, 5), "6063", "53", courant);
  mouvement(J(2026, 5, 5), "6064", "53", courant);
  mouvement(J(2026, 5, 6), "6064", "53", courant)->SetJournal(Base->TableJournaux->JournalCaisse());
  TTableMouvementCompte& t = Mouvements();
  const TCompte* caisse = Compte("53");
  struct TCas {
    const char* Quoi;
    int Obtenu, Attendu;
  };
  // The counts are all taken here, while the array is built, before the loop compares them. For
  // the reversed dates the case holds a comparison instead of a count, since zero and a negative
  // answer are both accepted.
  const TCas cas[] = {
      {"credits of fiscal year 3", t.CompterCreditsExercice(caisse, 3), 2},
      {"credits of fiscal year 4", t.CompterCreditsExercice(caisse, 4), 1},
      {"debits of fiscal year 3", t.CompterDebitsExercice(Compte("6063"), 3), 1},
      {"credits, current year", t.CompterCredits(caisse), 0},
      {"debits, current year", t.CompterDebits(caisse), 3},
      {"no account", t.CompterCredits(nullptr), 0},
      {"one day", t.CompterEntreDates(J(2026, 5, 5), J(2026, 5, 5)), 2},
      {"two days", t.CompterEntreDates(J(2026, 5, 5), J(2026, 5, 6)), 3},
      {"last day before the first", t.CompterEntreDates(J(2026, 5, 6), J(2026, 5, 5)) <= 0, true},
      {"journal, current year", t.CompterParJournal(od), 2},
      {"current year", t.CompterExerciceCourant(), 3},
      {"fiscal year 3", t.CompterParExercice(3), 2},
      {"no such fiscal year", t.CompterParExercice(77), 0},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    EXPECT_EQ(c.Obtenu, c.Attendu);
  }
}

TEST_F(MouvementCompteTest, LesParcours) {
  TExercice* courant = Base->ExerciceCourant();
  // Mouvement takes the credit account before the debit one. Account 53 is therefore debited by
  // the first two movements and credited by the first and the third.
  TMouvementCompte* deuxCotes = Mouvement(J(2026, 6, 1), "53", "53", 100);
  TMouvementCompte* debit = Mouvement(J(2026, 6, 2), "6063", "53", 100);
  TMouvementCompte* credit = Mouvement(J(2026, 6, 3), "53", "6063", 100);
  // The helper leaves a movement without a fiscal year, and the walks over the current year would
  // then miss it.
  for (TMouvementCompte* m : {deuxCotes, debit, credit}) m->SetExercice(courant);
  // By account: the debits, then the credits, a movement on both sides once;
  // each call is given the walk's list of Ids.
  struct TVus {
    std::vector<int32_t> Ids;
    int Liste = 0;
  } vus;
  EXPECT_FALSE(Mouvements().ParcourirCompte(
      Compte("53")->Id,
      [](void* c, TKOVAArticle* a, void* p) {
        auto* v = static_cast<TVus*>(c);
        v->Ids.push_back(a->Id);
        v->Liste = static_cast<TTableInt*>(p)->Nombre();
        return false;
      },
      &vus));
  // deuxCotes stands on both sides but comes once, with the debits, and the list of Ids counts it
  // once too.
  EXPECT_EQ(vus.Ids, (std::vector<int32_t>{deuxCotes->Id, debit->Id, credit->Id}));
  EXPECT_EQ(vus.Liste, 3);
  // A call answering True stops the walk and is the answer.
  int n = 0;
  // Two movements credit account 53, so a count of 1 shows that the second was not visited.
  EXPECT_TRUE(Mouvements().ParcourirCreditsExerciceCourant(
      Compte("53")->Id, nullptr, [](void* c, TKOVAArticle*, void*) { return ++*static_cast<int*>(c) == 1; }, &n));
  EXPECT_EQ(n, 1);
  // A call may move the movement out of the walked keys: every one is
  // visited once.
  n = 0;
  Mouvements().ParcourirExercice(
      courant->Id, courant,
      [](void* c, TKOVAArticle* a, void* p) {
        ++*static_cast<int*>(c);
        auto* m = static_cast<TMouvementCompte*>(a);
        // Clearing the fiscal year and moving the date 400 days on changes the keys of the very
        // movement being visited. A walk that followed the live index could skip a neighbour or
        // meet one twice.
        m->SetExercice(nullptr);
        m->SetDate(m->Date + 400);
        (void)p;
        return false;
      },
      &n);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(Mouvements().CompterParExercice(courant->Id), 0);
  n = 0;
  // None of the movements has a fiscal year any more, yet both debits are found: this walk is not
  // tied to a year.
  Mouvements().ParcourirDebits(Compte("53")->Id, nullptr, Compter, &n);
  EXPECT_EQ(n, 2);
}

TEST_F(MouvementCompteTest, LeReleveBancaireDUnMouvement) {
  TCompteBancaire* courant = CompteCourant();
  struct TCas {
    const char* Quoi;
    const char* Credit;
    const char* Debit;
    bool AvecReleve;
  };
  // A movement has a statement when its credit or its debit account is tied to a bank account.
  // Account 512 begins like 5121 but has no bank account, so the number alone is not enough.
  const TCas cas[] = {
      {"credit on the bank", "5121", "", true},
      {"debit on the bank", "53", "5121", true},
      {"no account", "", "", false},
      {"no bank account", "53", "6063", false},
      {"a 51 account without bank account", "512", "53", false},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TMouvementCompte* m = Mouvement(J(2026, 4, 9), c.Credit, c.Debit, 100);
    if (c.AvecReleve) {
      ASSERT_NE(m->ReleveBancaire(), nullptr);
      EXPECT_EQ(m->ReleveBancaire(), Releve(J(2026, 4, 1)));
      EXPECT_EQ(m->CompteBancaire(), courant);
    } else {
      EXPECT_EQ(m->ReleveBancaire(), nullptr);
      EXPECT_EQ(m->CompteBancaire(), nullptr);
    }
  }
  // The statement's walk sees the two movements on the bank.
  int n = 0;
  // The five cases share one base, so the walk has five movements to choose from and must take
  // only the first two.
  Mouvements().ParcourirReleveBancaire(Releve(J(2026, 4, 1))->Id, nullptr, Compter, &n);
  EXPECT_EQ(n, 2);
}

TEST_F(MouvementCompteTest, UnCompteOuUnExerciceNommeParUnMouvementResteUtilise) {
  TTableCompte& comptes = *Base->TableCompte;
  TCompte* c1 = comptes.AjouterCompte("6181", "Credit");
  TCompte* c2 = comptes.AjouterCompte("6182", "Debit");
  TCompte* libre = comptes.AjouterCompte("6183", "Libre");
  TExercice* e = Base->TableExercice->AjouterAnneeCivile(2031);
  // One movement names its account on the credit side only, the other on the debit side only. A
  // check of use that looked at a single side would let c1 or c2 be deleted.
  TMouvementCompte* m = Mouvement(J(2026, 7, 1), "6181", "", 100);
  TMouvementCompte* n = Mouvement(J(2026, 7, 1), "", "6182", 100);
  n->SetExercice(e);
  EXPECT_EQ(comptes.EtatSuppression(c1), TTableCompte::SuppressionUtilise);
  EXPECT_EQ(comptes.EtatSuppression(c2), TTableCompte::SuppressionUtilise);
  EXPECT_EQ(comptes.EtatSuppression(libre), TTableCompte::SuppressionLibre);
  EXPECT_TRUE(e->EstUtilise());
  // Account 6183 goes because nothing names it; 6181 and 6182 must stay, or the two movements
  // would lose their accounts.
  comptes.SupprimerNonUtilises();
  EXPECT_EQ(m->CompteCredit(), c1);
  EXPECT_EQ(n->CompteDebit(), c2);
  EXPECT_EQ(comptes.ChercherParNumero("6183"), nullptr);
  EXPECT_EQ(n->LibelleExercice(), "exercice 2031");
  // n was the only movement of the year 2031, so taking it off frees the year again.
  n->SetExercice(nullptr);
  EXPECT_FALSE(e->EstUtilise());
  EXPECT_EQ(n->LibelleExercice(), "");
}

TEST_F(MouvementCompteTest, LesMouvementsSuiventLeCompteDeBanqueEtDeCaisse) {
  TTableCompte& comptes = *Base->TableCompte;
  // One movement has the bank on its debit side and the other on its credit side, to show that the
  // change of account reaches both.
  TMouvementCompte* versBanque = Mouvement(J(2026, 8, 1), "53", "5121", 100);
  TMouvementCompte* depuisBanque = Mouvement(J(2026, 8, 2), "5121", "6063", 100);
  TCompte* banque = comptes.AjouterCompte("5125", "Nouvelle banque");
  // The payments follow too: a payment booked through the default bank
  // account moves to the statement of the same start of the bank account
  // bound to the new account.
  TCompteBancaire* nouvelle = Base->TableCompteBancaire->AjouterCompteBancaire();
  ASSERT_NE(nouvelle, nullptr);
  // The binding comes before ChangerCompteBanque: the payment moves to a statement of the bank
  // account bound to the new account, which has to be known by then.
  nouvelle->SetCompte(banque);
  TPaiement* paiement = AjouterPaiement(*Base, Vente(J(2026, 8, 3)), 100);
  ASSERT_NE(paiement, nullptr);
  const TReleveBancaire* avant = Releve(J(2026, 8, 3));
  Base->TablePaiement->FixerReleveBancaire(paiement, avant);
  comptes.ChangerCompteBanque(banque);
  ASSERT_NE(paiement->ReleveBancaire(), nullptr);
  EXPECT_EQ(paiement->ReleveBancaire()->IdCompteBancaire, nouvelle->Id);
  EXPECT_EQ(paiement->ReleveBancaire()->Debut, avant->Debut);
  EXPECT_EQ(versBanque->CompteDebit(), banque);
  EXPECT_EQ(depuisBanque->CompteCredit(), banque);
  TCompte* caisse = comptes.AjouterCompte("531", "Nouvelle caisse");
  comptes.ChangerCompteCaisse(caisse);
  EXPECT_EQ(versBanque->CompteCredit(), caisse);
  // The indexes followed: the new accounts count their movements (of no
  // fiscal year here).
  EXPECT_EQ(Mouvements().CompterCreditsExercice(caisse, 0), 1);
  EXPECT_EQ(Mouvements().CompterDebitsExercice(banque, 0), 1);
  // The old cash account must count nothing: a key left behind in the index would still find
  // versBanque under 53.
  EXPECT_EQ(Mouvements().CompterCreditsExercice(Compte("53"), 0), 0);
}

TEST_F(MouvementCompteTest, LaDispositionActuelle) {
  // The account Ids 7, 8 and 9 used here name no account; they are stored and compared as plain
  // numbers.
  TTableMouvementCompte t(nullptr);
  const std::string octets =
      Entete(2, 2) + Mouvement175(1, 7, 8, "A", 46001).Octets + Mouvement175(2, 9, 0, "B", 46002).Octets;
  ASSERT_EQ(octets.size(), 358u);
  ASSERT_TRUE(LireDans(t, octets));
  const TMouvementCompte* m = t.ChercherParId(1);
  EXPECT_EQ(m->IdCompteCredit, 7);
  EXPECT_EQ(m->IdCompteDebit, 8);
  EXPECT_EQ(m->IdNaturePaiement, 3);
  EXPECT_EQ(m->IdJournal, 4);
  EXPECT_EQ(m->IdExercice, 5);
  EXPECT_EQ(m->Code, "A");
  EXPECT_EQ(m->Libelle, "Virement");
  EXPECT_EQ(m->Montant, 12345);
  EXPECT_EQ(m->NumeroPiece, "P1");
  EXPECT_EQ(m->Date, 46001);
  EXPECT_EQ(FluxDe(t), octets);
  // The movements of a base go and come back byte for byte.
  Mouvement(J(2026, 3, 3), "53", "5121", 4200);
  AllerRetour(&TKOVABase::TableMouvementCompte, *Base);
  // Two movements with one code: the table refuses the second.
  TTableMouvementCompte doublon(nullptr);
  // The Ids and piece numbers differ, so the shared code A is what the table refuses. That refusal
  // makes the reading answer False, while the short stream below throws.
  EXPECT_FALSE(
      LireDans(doublon, Entete(2, 2) + Mouvement175(1, 7, 8, "A", 1).Octets + Mouvement175(2, 7, 8, "A", 1).Octets));
  TTableMouvementCompte court(nullptr);
  // 200 bytes hold the header of 8, the first record of 175 and 17 bytes of the second, so the
  // reading fails in the middle of a record.
  EXPECT_EQ(MessageErreur([&] { LireDans(court, octets.substr(0, 200)); }), "WinMouvementCompte : Erreur de lecture");
}

TEST_F(MouvementCompteTest, LesDispositionsAnciennes) {
  // Each case gives one record in the layout of its version, then the accounts and label it must
  // yield. Without the 5 bytes of the code a record has 170 bytes and its label starts at 24
  // instead of 29; with a 4-byte integer in that place it has 174 and the label starts at 28.
  struct TCas {
    const char* Quoi;
    TVersionFichier Version;
    std::string Enregistrement;
    int32_t Credit, Debit;
    std::string Libelle;
  };
  // 4.9.9.1 to 4.9.9.3: no code.
  const std::string sansCode = TEnregistrement(170)
                                   .Entier(0, 1)
                                   .Entier(4, 7)
                                   .Entier(8, 8)
                                   .Entier(12, 3)
                                   .Entier(16, 4)
                                   .Entier(20, 5)
                                   .Chaine(24, "Loyer", 120)
                                   .Entier(145, 555)
                                   .Chaine(149, "P1", 16)
                                   .Entier(166, 46000)
                                   .Octets;
  // 4.9.9.0: an int32 dropped where the code goes.
  const std::string avecEntier = TEnregistrement(174)
                                     .Entier(0, 1)
                                     .Entier(4, 7)
                                     .Entier(8, 8)
                                     .Entier(12, 3)
                                     .Entier(16, 4)
                                     .Entier(20, 5)
                                     .Entier(24, 0x7777)
                                     .Chaine(28, "Loyer", 120)
                                     .Entier(149, 555)
                                     .Chaine(153, "P1", 16)
                                     .Entier(170, 46000)
                                     .Octets;
  // Below 4.9.9.0: one account and a legacy label, whose side says where it stands.
  auto ancien = [](int32_t Libelle) {
    // Byte 16 holds the Id of a label instead of its text, and byte 4 the single account. The
    // value 0x7777 at 24 belongs to no field that is kept, so a reading that took it for one would
    // show in the values checked below.
    return TEnregistrement(53)
        .Entier(0, 1)
        .Entier(4, 7)
        .Entier(8, 3)
        .Entier(12, 4)
        .Entier(16, Libelle)
        .Entier(20, 5)
        .Entier(24, 0x7777)
        .Entier(28, 555)
        .Chaine(32, "P1", 16)
        .Entier(49, 46000)
        .Octets;
  };
  // Label 1 has side 0, so account 7 becomes the debit; label 2 has side 1 and makes it the
  // credit. Label 9 is not in the table: the account then goes to the credit and the text stays
  // empty.
  const TCas cas[] = {
      {"4.9.9.3", {4, 9, 9, 3}, sansCode, 7, 8, "Loyer"},
      {"4.9.9.0", {4, 9, 9, 0}, avecEntier, 7, 8, "Loyer"},
      {"4.9.8.0, debit label", {4, 9, 8, 0}, ancien(1), 0, 7, "Apport"},
      {"4.9.8.0, credit label", {4, 9, 8, 0}, ancien(2), 7, 0, "Retrait"},
      {"4.9.8.0, label gone", {4, 9, 8, 0}, ancien(9), 7, 0, ""},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TKOVABase b;
    // The version has to be set before the reading, because it chooses the layout. The old labels
    // have to be loaded before the movements, which take their side and text from them.
    b.Version = c.Version;
    if (c.Version < TVersionFichier{4, 9, 9, 0}) {
      ASSERT_TRUE(LireDans(*b.TableLibelleMouvement4990,
                           Entete(2, 2) + Libelle4990(1, 0, "Apport") + Libelle4990(2, 1, "Retrait")));
    }
    ASSERT_TRUE(LireDans(*b.TableMouvementCompte, Entete(1, 1) + c.Enregistrement));
    const TMouvementCompte* m = b.TableMouvementCompte->ChercherParId(1);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->IdCompteCredit, c.Credit);
    EXPECT_EQ(m->IdCompteDebit, c.Debit);
    EXPECT_EQ(m->IdNaturePaiement, 3);
    EXPECT_EQ(m->IdJournal, 4);
    EXPECT_EQ(m->IdExercice, 5);
    EXPECT_EQ(m->Libelle, c.Libelle);
    EXPECT_EQ(m->Montant, 555);
    EXPECT_EQ(m->NumeroPiece, "P1");
    EXPECT_EQ(m->Date, 46000);
    // Reading the table alone leaves the code empty; codes are given afterwards, by
    // CompleterApresLecture or when a whole file is read.
    EXPECT_EQ(m->Code, "");
    // Written back in the current layout.
    EXPECT_EQ(b.TableMouvementCompte->TailleFlux(), 8 + 175);
  }
}

TEST_F(MouvementCompteTest, LesCodesDesFichiersAnciensSuiventCeuxDesDepensesApresLecture) {
  // A file of 4.9.9.0: its movements have no code, its expense has "A". The
  // movements get the codes after every code of the file, in record order.
  const std::string avecEntier = TEnregistrement(174).Entier(0, 1).Entier(170, 46000).Octets;
  const std::string avecEntier2 = TEnregistrement(174).Entier(0, 2).Entier(170, 46000).Octets;
  // Code A of the expense must be known before a movement is numbered. Looking at the movements
  // alone would hand out A a second time.
  const std::string fichier = FichierDeVersion({4, 9, 9, 0}, 1, EncoderDate(2019, 5, 17),
                                               {{"TableMouvementCompte", Entete(2, 2) + avecEntier + avecEntier2},
                                                {"TableDepense", Entete(1, 1) + Depense124(1, "A")}});
  TKOVABase b;
  TFluxMemoire f(fichier.data(), fichier.size());
  ASSERT_TRUE(b.LireFlux(f));
  ASSERT_EQ(b.TableMouvementCompte->Nombre(), 2);
  EXPECT_EQ(b.TableMouvementCompte->ChercherParId(1)->Code, "B");
  EXPECT_EQ(b.TableMouvementCompte->ChercherParId(2)->Code, "C");
  EXPECT_EQ(b.TableDepense->ChercherParId(1)->Code, "A");

  // A file of 4.9.9.3 without expenses: A, B, C.
  const std::string sansCode = TEnregistrement(170).Octets;
  std::string tables = Entete(3, 3);
  // sansCode serves only for its size of 170; each record gets its own Id and no other value.
  for (int32_t id : {1, 2, 3}) tables += TEnregistrement(sansCode.size()).Entier(0, id).Octets;
  const std::string fichier2 =
      FichierDeVersion({4, 9, 9, 3}, 1, EncoderDate(2019, 5, 17), {{"TableMouvementCompte", tables}});
  TKOVABase c;
  TFluxMemoire f2(fichier2.data(), fichier2.size());
  ASSERT_TRUE(c.LireFlux(f2));
  std::vector<std::string> codes;
  for (TKOVAArticle* a : c.TableMouvementCompte->Articles) codes.push_back(static_cast<TMouvementCompte*>(a)->Code);
  EXPECT_EQ(codes, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(MouvementCompteTest, LesVentesDepensesEtMouvementsPartagentUneSerieDeCodes) {
  // A sale after a movement and an expense takes the code after theirs.
  EXPECT_EQ(Mouvement(J(2026, 5, 1), "53", "5121", 100)->Code, "A");
  EXPECT_EQ(Depense(J(2026, 5, 1), 100)->Code, "B");
  TVente* vente = Base->TableVente->CreerVente(0, J(2026, 5, 2), 0);
  ASSERT_NE(vente, nullptr);
  EXPECT_EQ(vente->Code, "C");
  // Movements read without code get theirs once the file is read whole:
  // after the sale's.
  TKOVABase b;
  TVente* autre = b.TableVente->CreerVente(0, J(2026, 5, 2), 0);
  ASSERT_NE(autre, nullptr);
  // The sale is put at AZ to bring the series to a carry: the codes that follow are BA and BB.
  ASSERT_TRUE(autre->ChangerCle(&TVente::Code, std::string("AZ")));
  b.Version = {4, 9, 9, 3};
  ASSERT_TRUE(LireDans(*b.TableMouvementCompte, Entete(2, 2) + TEnregistrement(170).Entier(0, 1).Octets +
                                                    TEnregistrement(170).Entier(0, 2).Octets));
  b.Version = VersionFichierCourante;
  b.TableMouvementCompte->CompleterApresLecture();
  EXPECT_EQ(b.TableMouvementCompte->ChercherParId(1)->Code, "BA");
  EXPECT_EQ(b.TableMouvementCompte->ChercherParId(2)->Code, "BB");
}

TEST_F(MouvementCompteTest, LePointageDUnMouvementSurvitALaReouverture) {
  TMouvementCompte* pointe = Mouvement(J(2026, 9, 3), "53", "5121", 100);
  TMouvementCompte* nonPointe = Mouvement(J(2026, 10, 3), "53", "5121", 100);
  TMouvementCompte* sansBanque = Mouvement(J(2026, 9, 4), "53", "6063", 100);
  // Marks the statement of September, which holds the bank movement of the 3rd. The October
  // movement lies on another statement and the last one touches no bank account, so both stay at
  // 0.
  Base->TableReleveBancaire->BasculerPointage(Releve(J(2026, 9, 1)));
  ASSERT_EQ(pointe->Pointe, 1);
  // relu builds its own movements, so they are matched by Id and not by the pointers above, which
  // belong to Base.
  const int32_t ids[3] = {pointe->Id, nonPointe->Id, sansBanque->Id};
  const std::string chemin = Dossier + "Pointage.kov";
  ASSERT_TRUE(Base->Enregistrer(chemin));
  TKOVABase relu;
  ASSERT_TRUE(relu.Ouvrir(chemin));
  // The fields of the 175-byte record fill it entirely and Pointe is not among them, so opening
  // the file has to restore the mark from something other than the movement's own record.
  EXPECT_EQ(relu.TableMouvementCompte->ChercherParId(ids[0])->Pointe, 1);
  EXPECT_EQ(relu.TableMouvementCompte->ChercherParId(ids[1])->Pointe, 0);
  EXPECT_EQ(relu.TableMouvementCompte->ChercherParId(ids[2])->Pointe, 0);
}

TEST_F(MouvementCompteTest, LesTablesAnciennesDeLibellesEtDeGenresDeContact) {
  TKOVABase b;
  b.Version = {4, 9, 8, 0};
  // The second number of the header is the count of records. The single label has Id 4, so it must
  // be found by its Id and not by its position.
  ASSERT_TRUE(LireDans(*b.TableLibelleMouvement4990, Entete(4, 1) + Libelle4990(4, 1, "Retrait")));
  const TLibelleMouvement4990* l = b.TableLibelleMouvement4990->ChercherParId(4);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->Sens, 1);
  EXPECT_EQ(l->Libelle, "Retrait");
  // One record is announced and three bytes follow, which must raise the table's own message.
  EXPECT_EQ(MessageErreur([&] { LireDans(*b.TableLibelleMouvement4990, Entete(1, 1) + "abc"); }),
            "WinLibelleMouvement : Erreur de lecture");

  // The contact kinds are read and dropped.
  const std::string genre = TEnregistrement(55).Entier(0, 1).Chaine(4, "Agence", 50).Octets;
  // Both records have the same Id and name and the reading still answers True: nothing is kept, so
  // nothing can clash.
  ASSERT_TRUE(LireDans(*b.TableGenreContact4999, Entete(2, 2) + genre + genre));
  EXPECT_EQ(b.TableGenreContact4999->Nombre(), 0);
  // Dropped records still have to be present in the stream: one too short for the announced count
  // is an error here as well.
  EXPECT_EQ(MessageErreur([&] { LireDans(*b.TableGenreContact4999, Entete(1, 1) + "abc"); }),
            "WinGenreContact : Erreur de lecture");
}
