// Schedules of expenses: the due dates generated after a model expense, and
// the expenses they become.
#include <algorithm>
#include <vector>

#include "OutilsBanque.h"
#include "model/Echeance.h"

class EcheanceTest : public TestBanque {
protected:
  TTableDepense& Depenses() { return *Base->TableDepense; }

  // A model of that day, its composition two lines on two VAT rates.
  TDepense* Modele(TJour Jour) {
    TDepense* d = Depense(Jour, 12000, "6061");
    Base->TableComposantTarifDepense->AjouterComposant(d->TarifDepense()->Id, Compte("6064")->Id, 2450);
    d->Libelle = CP("Prêt");
    return d;
  }

  static std::vector<TJour> Dates(const TTableEcheance& T) {
    std::vector<TJour> v;
    for (int i = 0; i < T.Nombre(); ++i) v.push_back(T.Ligne(i)->Date);
    return v;
  }
};

TEST_F(EcheanceTest, LesDatesGenerees) {
  struct TCas {
    const char* Quoi;
    TJour Modele, Debut, Fin;
    uint8_t Periodicite;
    std::vector<TJour> Attendues;
  };
  const TCas cas[] = {
      {"monthly from 31 January",
       J(2026, 1, 31),
       J(2026, 1, 31),
       J(2026, 12, 31),
       TTableDepense::Mensuelle,
       {J(2026, 2, 28), J(2026, 3, 31), J(2026, 4, 30), J(2026, 5, 31), J(2026, 6, 30), J(2026, 7, 31),
        J(2026, 8, 31), J(2026, 9, 30), J(2026, 10, 31), J(2026, 11, 30), J(2026, 12, 31)}},
      {"monthly from 31 January of a leap year",
       J(2028, 1, 31),
       J(2028, 1, 31),
       J(2028, 4, 30),
       TTableDepense::Mensuelle,
       {J(2028, 2, 29), J(2028, 3, 31), J(2028, 4, 30)}},
      {"the day from the model, the month from the start",
       J(2026, 1, 15),
       J(2026, 1, 31),
       J(2026, 3, 20),
       TTableDepense::Mensuelle,
       {J(2026, 2, 15), J(2026, 3, 15)}},
      {"quarterly across the year",
       J(2026, 11, 15),
       J(2026, 11, 15),
       J(2027, 6, 1),
       TTableDepense::Trimestrielle,
       {J(2027, 2, 15), J(2027, 5, 15)}},
      {"half-yearly across the year",
       J(2026, 8, 10),
       J(2026, 8, 10),
       J(2027, 8, 10),
       TTableDepense::Semestrielle,
       {J(2027, 2, 10), J(2027, 8, 10)}},
      {"yearly from 29 February",
       J(2028, 2, 29),
       J(2028, 2, 29),
       J(2032, 3, 1),
       TTableDepense::Annuelle,
       {J(2029, 2, 28), J(2030, 2, 28), J(2031, 2, 28), J(2032, 2, 29)}},
      {"weekly ignores the model's day",
       J(2026, 3, 3),
       J(2026, 3, 10),
       J(2026, 3, 30),
       TTableDepense::Hebdomadaire,
       {J(2026, 3, 17), J(2026, 3, 24)}},
      {"an end before the first due date", J(2026, 3, 3), J(2026, 3, 3), J(2026, 4, 2), TTableDepense::Mensuelle, {}},
      {"no periodicity", J(2026, 3, 3), J(2026, 3, 3), J(2026, 12, 31), 0, {}},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TTableEcheance T;
    T.SetDepense(Modele(c.Modele));
    T.Generer(c.Debut, c.Fin, c.Periodicite);
    EXPECT_EQ(Dates(T), c.Attendues);
    // Generating again replaces the rows.
    T.Generer(c.Debut, c.Fin, c.Periodicite);
    EXPECT_EQ(Dates(T), c.Attendues);
  }
}

TEST_F(EcheanceTest, ChaqueEcheanceSesNumerosSesRelevesEtSonExercice) {
  TDepense* m = Modele(J(2027, 12, 5));
  // Another expense already on the first due date takes the rank 001.
  Depenses().AjouterDepense(J(2028, 1, 5));
  TTableEcheance T;
  T.SetDepense(m);
  T.Generer(J(2027, 12, 5), J(2028, 2, 5), TTableDepense::Mensuelle);
  ASSERT_EQ(T.Nombre(), 2);
  const TEcheance& a = *T.Ligne(0);
  const TEcheance& b = *T.Ligne(1);
  EXPECT_EQ(a.NumeroFacture, "280105002");
  EXPECT_EQ(b.NumeroFacture, "280205001");
  // Today's date (pinned: 12 December 2026) and the Ids the expenses will get.
  EXPECT_EQ(a.NumeroPiece, "261212" + std::to_string(m->Id + 1));
  EXPECT_EQ(b.NumeroPiece, "261212" + std::to_string(m->Id + 2));
  EXPECT_EQ(a.Montant, 14450);
  // The 2028 fiscal year and the statements of its months were made.
  EXPECT_EQ(a.LibelleExercice, "exercice 2028");
  EXPECT_EQ(a.IdReleveBancaire, Releve(J(2028, 1, 5))->Id);
  EXPECT_EQ(b.LibelleReleveBancaire, CP("février 2028"));
  EXPECT_EQ(a.LibelleReleveTVA, "T1-2028");
  EXPECT_EQ(a.IdReleveTVA, b.IdReleveTVA);
}

TEST_F(EcheanceTest, LesDepensesCreeesUneFoisSurLesBonsReleves) {
  struct TCas {
    const char* Quoi;
    const char* Nature;
    bool Banque;
  };
  for (const TCas& c : {TCas{"by cheque", "Chèque", true}, TCas{"in cash", "Espèce", false}}) {
    SCOPED_TRACE(c.Quoi);
    Base = NouvelleBase();
    TDepense* m = Modele(J(2026, 1, 31));
    Depenses().SetNaturePaiement(m, Nature(c.Nature));
    const int Avant = Depenses().Nombre();
    TTableEcheance T;
    T.SetDepense(m);
    T.Generer(J(2026, 1, 31), J(2026, 12, 31), TTableDepense::Mensuelle);
    ASSERT_EQ(T.Nombre(), 11);
    const std::string Piece = T.Ligne(0)->NumeroPiece;
    EXPECT_EQ(T.CreerDepenses(), 11);
    // Emptied: a second save (after "Suivant", from another model) makes
    // none of them again.
    EXPECT_EQ(T.Nombre(), 0);
    EXPECT_EQ(T.CreerDepenses(), 0);
    ASSERT_EQ(Depenses().Nombre(), Avant + 11);
    TDepense* fevrier = Depenses().DepenseTrie(1, TTableDepense::IndexDate);
    ASSERT_NE(fevrier, nullptr);
    EXPECT_EQ(fevrier->Date, J(2026, 2, 28));
    EXPECT_EQ(fevrier->Id, m->Id + 1);
    EXPECT_EQ(fevrier->NumeroPiece, Piece);
    EXPECT_EQ(fevrier->NumeroFacture, "260228001");
    EXPECT_EQ(fevrier->Libelle, m->Libelle);
    EXPECT_EQ(fevrier->IdCompte, m->IdCompte);
    EXPECT_EQ(fevrier->IdNaturePaiement, m->IdNaturePaiement);
    EXPECT_NE(fevrier->Code, m->Code);
    EXPECT_EQ(fevrier->MontantTTC(), 14450);
    EXPECT_EQ(fevrier->MontantTVA(), m->MontantTVA());
    // A cash expense is on no bank statement, a bank one on its month's.
    EXPECT_EQ(fevrier->ReleveBancaire(), c.Banque ? Releve(J(2026, 2, 28)) : nullptr);
    EXPECT_EQ(fevrier->ReleveTVA()->LibelleCourt, "T1-2026");
    TDepense* decembre = Depenses().DepenseTrie(11, TTableDepense::IndexDate);
    EXPECT_EQ(decembre->Date, J(2026, 12, 31));
    EXPECT_EQ(decembre->ReleveTVA()->LibelleCourt, "T4-2026");
    EXPECT_NE(decembre->Code, fevrier->Code);
    EXPECT_NE(decembre->NumeroPiece, fevrier->NumeroPiece);
    // Each created expense's composition holds the model's lines.
    std::vector<std::pair<std::string, int32_t>> Lignes;
    for (const TComposantTarif* k : decembre->TarifDepense()->Composants())
      if (k->Montant()) Lignes.emplace_back(k->Compte()->Numero, k->Montant());
    std::sort(Lignes.begin(), Lignes.end());
    EXPECT_EQ(Lignes, (std::vector<std::pair<std::string, int32_t>>{{"6061", 12000}, {"6064", 2450}}));
  }
}

// The rows of one deletion, in the order the user chose them: the
// composition rows met after their expense's row are skipped (the expense
// took its tariff and components with it: nothing freed is read again);
// those met before it go under the rule of the last composition line.
TEST_F(EcheanceTest, SupprimerDesLignesDeLaListe) {
  TDepense* a = Modele(J(2026, 3, 2));
  TDepense* b = Modele(J(2026, 3, 3));
  TDepense* seule = Depense(J(2026, 3, 4), 500, "6061");
  const std::vector<TComposantTarif*> ka = a->TarifDepense()->Composants();
  const std::vector<TComposantTarif*> kb = b->TarifDepense()->Composants();
  const int32_t Ida = a->Id, Idb = b->Id;
  ASSERT_EQ(ka.size(), 2u);
  const int32_t Ka0 = ka[0]->Id, Ka1 = ka[1]->Id, Kb0 = kb[0]->Id, Kb1 = kb[1]->Id;
  const int32_t Kseule = seule->TarifDepense()->Composants().front()->Id;
  Messages.Vider();
  using L = TTableDepense::TLigneSuppression;
  const int n = Depenses().SupprimerLignes({
      L{Ida, Ka0},        // a has two lines: this one goes
      L{Ida, Ka1},        // now its last one: kept, with the warning
      L{Idb, 0},          // b goes with its tariff
      L{Idb, Kb0},        // met after b: skipped
      L{Idb, Kb1},        //
      L{seule->Id, Kseule},  // a last line: kept, warned again
  });
  EXPECT_EQ(n, 2);
  EXPECT_NE(Depenses().ChercherParId(Ida), nullptr);
  EXPECT_EQ(Depenses().ChercherParId(Idb), nullptr);
  EXPECT_EQ(Base->TableComposantTarifDepense->ChercherParId(Ka0), nullptr);
  EXPECT_NE(Base->TableComposantTarifDepense->ChercherParId(Ka1), nullptr);
  EXPECT_EQ(Base->TableComposantTarifDepense->ChercherParId(Kb1), nullptr);
  EXPECT_NE(Base->TableComposantTarifDepense->ChercherParId(Kseule), nullptr);
  const std::string Avertissement =
      "Suppression impossible. \r\nUne dépense doit être liée à au moins une composition.";
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{Avertissement, Avertissement}));
}


// A model late in the last fiscal year: its due dates make the fiscal years
// they need, as a new year does; a schedule that makes nothing says why.
TEST_F(EcheanceTest, AuDelaDuDernierExerciceOuSansEcheance) {
  TDepense* m = Modele(J(2026, 12, 14));
  const TExercice* dernier = Base->TableExercice->ExerciceTrie(Base->TableExercice->Nombre() - 1);
  ASSERT_EQ(dernier->Fin, J(2026, 12, 31));
  TTableEcheance T;
  T.SetDepense(m);
  EXPECT_EQ(T.Generer(J(2026, 12, 14), J(2027, 12, 14), TTableDepense::Mensuelle), 12);
  EXPECT_TRUE(T.Message.empty());
  EXPECT_TRUE(Messages.Boites.empty());
  ASSERT_EQ(T.Nombre(), 12);
  const TExercice* x = Base->TableExercice->ChercherParId(T.Ligne(0)->IdExercice);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Libelle, "exercice 2027");
  EXPECT_EQ(x->Debut, J(2027, 1, 1));
  EXPECT_EQ(T.Ligne(11)->Date, J(2027, 12, 14));
  EXPECT_EQ(T.Ligne(11)->IdExercice, x->Id);
  EXPECT_EQ(T.CreerDepenses(), 12);
  EXPECT_EQ(Depenses().DepenseTrie(Depenses().Nombre() - 1, TTableDepense::IndexDate)->Exercice(), x);

  struct TCas {
    const char* Quoi;
    TJour Fin;
    uint8_t Periodicite;
    const char* Message;
  };
  const TCas cas[] = {
      {"an end before the first due date", J(2026, 12, 31), TTableDepense::Mensuelle,
       "Aucune échéance générée : la première échéance, le 14/01/2027, tombe après la dernière échéance choisie, "
       "le 31/12/2026."},
      {"no periodicity", J(2027, 12, 31), 0, "Aucune échéance générée : choisissez la fréquence dans la liste."},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    Messages.Vider();
    EXPECT_EQ(T.Generer(J(2026, 12, 14), c.Fin, c.Periodicite), 0);
    EXPECT_EQ(T.Message, c.Message);
    EXPECT_TRUE(Messages.AMontre(c.Message));
  }
}
