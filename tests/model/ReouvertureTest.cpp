// A fiscal year's books open with the year before's balances: the
// reopening piece on the year's first day in the reopening journal (every
// account of classes 1 to 5 at its closing balance, the year before's
// result on 120 or 129, the results before it carried to 110 or 119), so
// that each year's
// ledger closes each account at its balance since the first year; the
// balance sheet does not count the opening again. The years' ends are kept
// until the base changes.
#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/ReleveBancaire.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/DataBilan.h"
#include "model/livres/DataResultat.h"
#include "model/livres/Ecriture.h"
#include "model/livres/ExercicesClos.h"
#include "model/livres/GrandLivre.h"
#include "model/livres/Passation.h"
#include "model/livres/SoldesExercice.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

namespace {

class Reouverture : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    InstallerFicheMere(&Fiche);
    B = std::make_unique<TBaseEssai>();
    Base().TableExercice->CreerJusquA(Jour(2028, 12, 31));
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }

  TKOVABase& Base() { return **B; }
  TCompte* Compte(const std::string& Numero) {
    TCompte* c = Base().TableCompte->ChercherParNumero(Numero);
    EXPECT_NE(c, nullptr) << Numero;
    return c;
  }
  TExercice* Annee(int A) { return Base().TableExercice->ChercherParDate(Jour(A, 1, 1)); }

  TMouvementCompte* Mouvement(TJour Date, const char* Credit, const char* Debit, int32_t Montant,
                              uint8_t Journal = TJournal::GenreOperationsDiverses) {
    TMouvementCompte* m = Base().TableMouvementCompte->AjouterMouvement();
    EXPECT_NE(m, nullptr);
    m->SetDate(Date);
    m->SetExercice(Base().TableExercice->ChercherParDate(Date));
    m->SetCompteCredit(Compte(Credit));
    m->SetCompteDebit(Compte(Debit));
    m->SetJournal(Base().TableJournaux->ChercherParGenre(Journal));
    m->Montant = Montant;
    m->Libelle = "Mouvement";
    return m;
  }
  TPaiement* Payer(TVente* V, TJour Date, int32_t Montant, const char* Moyen) {
    std::unique_ptr<TPaiement> p = Base().TablePaiement->NouveauPaiement(V);
    EXPECT_TRUE(EnregistrerMontant(*p, Montant));
    p->SetDate(Date);
    p->SetHote(V->Hote());
    p->SetNaturePaiement(Base().TableNaturePaiement->NatureParNom(CP(Moyen)));
    TPaiement* r = Base().TablePaiement->AjouterPaiement(std::move(p), V->Facture()->Id);
    EXPECT_NE(r, nullptr);
    // Cash goes to the till, a bank payment to its day's statement.
    if (r)
      Base().TablePaiement->FixerReleveBancaire(
          r, Base().TableNaturePaiement->NatureParNom(CP(Moyen))->EstBancaire()
                 ? Base().TableReleveBancaire->ReleveDeLaDate(Date, Base().TableCompteBancaire->CompteBancaireParDefaut())
                 : nullptr);
    return r;
  }
  TDepense* Depense(TJour Date, int32_t Montant, const char* NumeroCompte, const char* Moyen) {
    TDepense* d = Base().TableDepense->AjouterDepense(Date);
    EXPECT_NE(d, nullptr);
    TComposantTarif* c = d->TarifDepense()->Composants().front();
    c->SetMontant(Montant);
    c->SetIdCompte(Compte(NumeroCompte)->Id);
    Base().TableComposantTarifDepense->Replacer(c);
    Base().TableDepense->SetNaturePaiement(d, Base().TableNaturePaiement->NatureParNom(CP(Moyen)));
    return d;
  }

  // Three years of a small house. 2026: the opening balances typed in the
  // reopening journal (a loan of 500,00 in the till), capital of 20 000,00
  // in the bank; a family's December stay (children, extra beds, a
  // discount, two VAT rates) of 210,00 paid 150,00 in cash and 60,00 by
  // cheque; supplies of 120,00 by cheque. 2027: a sale of 201,00 paid by
  // cheque; a correction typed in 2027's reopening journal (10,00 of the
  // till was the bank's). 2028: 45,00 of goods sold over the counter.
  void Etablissement() {
    THebergement* h = B->Hebergement("Chambre 1");
    h->Capacite = 6;
    B->TarifNuit(h, 2, Base().PremierJour(), 8000);
    B->TarifNuit(h, 3, Base().PremierJour(), 9500);
    B->TarifLitSupp(h, Base().PremierJour(), 1500, "70613");
    Mouvement(Jour(2026, 1, 1), "16", "53", 50000, TJournal::GenreReouverture);
    Mouvement(Jour(2026, 1, 10), "101", "5121", 2000000);
    TSejour* s = B->Reservation(h, Jour(2026, 12, 1), 2);
    B->Personnes(s, 3, 1);
    s->FixerMontantRemiseLitSupp(1000);
    ASSERT_EQ(s->Vente()->TotalDu(), 21000);
    Payer(s->Vente(), Jour(2026, 12, 3), 15000, "Espèce");
    Payer(s->Vente(), Jour(2026, 12, 4), 6000, "Chèque");
    TDepense* d = Depense(Jour(2026, 11, 10), 12000, "606101", "Chèque");
    Base().TableDepense->SetReleveBancaire(
        d, Base().TableReleveBancaire->ReleveDeLaDate(d->Date, Base().TableCompteBancaire->CompteBancaireParDefaut()));
    TSejour* t = B->Reservation(h, Jour(2027, 3, 1), 2);
    B->Personnes(t, 2, 2);
    t->FixerMontantRemiseHebergement(1000);
    Payer(t->Vente(), Jour(2027, 3, 3), t->Vente()->TotalDu(), "Chèque");
    Mouvement(Jour(2027, 1, 1), "53", "5121", 1000, TJournal::GenreReouverture);
    Mouvement(Jour(2028, 4, 1), "707", "53", 4500);
  }

  // The ledger of the year: each account's balance (debit - credit), and
  // those of its reopening piece alone.
  struct TLivre {
    std::map<std::string, int64_t> Soldes, Ouverture;
  };
  TLivre Livre(int A) {
    Base().TableExercice->SelectionnerSeul(Annee(A)->Id);
    TTableData t;
    t.BaseDonnees = &Base();
    t.Calculer();
    TLivre l;
    for (int i = 0; i < t.Nombre(); ++i) {
      const TData& d = *t.Ligne(i);
      if (d.Genre != TData::GenreEcriture) continue;
      l.Soldes[d.NumeroCompte()] += int64_t{d.Debit} - d.Credit;
      if (!d.IdVente && !d.IdDepense && !d.IdMouvement) {
        EXPECT_EQ(d.Date, Jour(A, 1, 1));
        // The piece's reference, then its label.
        const TJournal* j = Base().TableJournaux->ChercherParGenre(TJournal::GenreReouverture);
        EXPECT_EQ(d.LibellePiece(), j->Code + " " + std::to_string(A) + CP(" - Réouverture : soldes au 31/12/") +
                                        std::to_string(A - 1));
        EXPECT_EQ(d.CodeJournal(), Base().TableJournaux->ChercherParGenre(TJournal::GenreReouverture)->Code);
        l.Ouverture[d.NumeroCompte()] += int64_t{d.Debit} - d.Credit;
      }
    }
    std::erase_if(l.Soldes, [](const auto& x) { return x.second == 0; });
    return l;
  }

  TFicheMereEssai Fiche;
  std::unique_ptr<TBaseEssai> B;
};

bool DeBilan(const std::string& Numero) { return Numero[0] >= '1' && Numero[0] <= '5'; }

}  // namespace

// Each year's ledger opens with the year before's balances and closes each
// balance-sheet account where the balance sheet shows it, the bank where its
// statements bring it; the opening balances typed by hand in the first
// year's reopening journal are carried like the rest, and a correction typed
// in a later year's reopening journal is booked on top of the opening.
TEST_F(Reouverture, ChaqueExerciceSOuvreAvecLesSoldesDeLAnneePrecedente) {
  Etablissement();
  const TCompteBancaire* banque = Base().TableCompteBancaire->CompteBancaireParDefaut();
  std::map<std::string, int64_t> report;  // classes 1 to 5 but 11 and 12, since the first year
  int64_t resultatPrecedent = 0, capitauxPrecedents = 0;
  for (int a : {2026, 2027, 2028}) {
    SCOPED_TRACE(a);
    const TLivre l = Livre(a);
    TTableDataBilan bilan(&Base());
    bilan.SetExercice(Annee(a));
    // The opening: the balances the year before left, its result on 120,
    // what the years before it made on 110.
    std::map<std::string, int64_t> ouverture = report;
    std::erase_if(ouverture, [](const auto& x) { return x.second == 0; });
    if (resultatPrecedent) ouverture["120"] -= resultatPrecedent;
    if (capitauxPrecedents - resultatPrecedent) ouverture["110"] -= capitauxPrecedents - resultatPrecedent;
    EXPECT_EQ(l.Ouverture, ouverture);
    // The year's closing balances: those of the balance sheet, opening
    // counted once.
    for (const auto& [numero, solde] : l.Soldes) {
      if (!DeBilan(numero) || numero.rfind("11", 0) == 0 || numero.rfind("12", 0) == 0) continue;
      const TBilanCompte* e = bilan.Comptes->Chercher(Compte(numero)->Id, Annee(a)->Id);
      EXPECT_EQ(e ? int64_t{e->Debit} - e->Credit : 0, solde) << numero;
    }
    report.clear();
    int64_t capitaux = 0;
    for (const auto& [numero, solde] : l.Soldes)
      if (DeBilan(numero) && numero.rfind("11", 0) != 0 && numero.rfind("12", 0) != 0)
        report[numero] = solde;
      else
        capitaux -= solde;
    // The equity carried is the balance sheet's: its result and the rest.
    resultatPrecedent = bilan.Resultat(Annee(a)->Id);
    capitauxPrecedents = capitaux;
    // The bank account closes where its statements bring it.
    const TReleveBancaire* suivant = Base().TableReleveBancaire->ReleveDeLaDate(Jour(a + 1, 1, 15), banque);
    EXPECT_EQ(l.Soldes.count("5121") ? l.Soldes.at("5121") : 0,
              Base().TableReleveBancaire->SoldeDebutReleve(suivant));
  }
  // The first year's figures: 20 000,00 + 60,00 - 120,00 in the bank, the
  // loan and 150,00 in the till; then the correction and the sale of 2027.
  EXPECT_EQ(Livre(2027).Ouverture.at("5121"), 1994000);
  EXPECT_EQ(Livre(2027).Ouverture.at("53"), 65000);
  EXPECT_EQ(Livre(2027).Soldes.at("53"), 64000);
  EXPECT_EQ(Livre(2028).Ouverture.at("53"), 64000);
  EXPECT_EQ(Livre(2028).Ouverture.at("16"), -50000);
}

// The reopening journal lists the opening piece before the movements typed
// in it; the piece balances.
TEST_F(Reouverture, LeJournalDeReouvertureMontreLaPieceEtLesMouvements) {
  Etablissement();
  Base().TableExercice->SelectionnerSeul(Annee(2027)->Id);
  TJournal* j = Base().TableJournaux->ChercherParGenre(TJournal::GenreReouverture);
  TTableEcritureJournal t;
  t.BaseEcritures = &Base();
  t.RemplirJournalMouvements(j);
  EXPECT_EQ(t.DebitGeneral, t.CreditGeneral);
  std::map<std::string, int64_t> piece;
  int mouvements = 0, entetes = 0;
  for (int i = 0; i < t.Nombre(); ++i) {
    const TEcriture& e = *t.Ligne(i);
    if (e.Genre == TEcriture::GenreEntete) ++entetes;
    if (e.Genre != TEcriture::GenreEcriture) continue;
    EXPECT_EQ(e.Date, Jour(2027, 1, 1));
    EXPECT_EQ(e.Journal, j);
    if (e.Mouvement)
      ++mouvements;
    else if (e.Compte)
      piece[e.Compte->Numero] += int64_t{e.Debit} - e.Credit;
  }
  EXPECT_EQ(entetes, 2);
  EXPECT_EQ(mouvements, 2);
  std::map<std::string, int64_t> ouverture = Livre(2027).Ouverture;
  EXPECT_EQ(piece, ouverture);
  // The year before's own reopening journal holds its typed movement only.
  Base().TableExercice->SelectionnerSeul(Annee(2026)->Id);
  t.RemplirJournalMouvements(j);
  EXPECT_EQ(t.Nombre(), 4);
}

// On the year's first day the reopening comes first in each account, in
// the ledger and in the account movements view, before a movement typed on
// that day whose label sorts before its own; each of its lines carries the
// reopening piece's reference.
TEST_F(Reouverture, LaReouvertureOuvreChaqueCompteEtPorteSaReference) {
  Etablissement();
  TExercice* annee = Annee(2027);
  Base().TableExercice->SelectionnerSeul(annee->Id);
  TJournal* j = Base().TableJournaux->ChercherParGenre(TJournal::GenreReouverture);
  const std::string reference = ReferenceReouverture(*annee, Base());
  EXPECT_EQ(reference, j->Code + " 2027");

  TTableData livre;
  livre.BaseDonnees = &Base();
  livre.Calculer();
  std::map<std::string, const TData*> premieres;
  for (int i = 0; i < livre.Nombre(); ++i)
    if (const TData& d = *livre.Ligne(i); d.Genre == TData::GenreEcriture) premieres.try_emplace(d.NumeroCompte(), &d);
  for (const char* numero : {"53", "5121"}) {
    SCOPED_TRACE(numero);
    ASSERT_TRUE(premieres.count(numero));
    EXPECT_TRUE(premieres[numero]->Reouverture);
    EXPECT_EQ(premieres[numero]->IdMouvement, 0);
    TTableEcritureCompte vue;
    vue.BaseEcritures = &Base();
    vue.AjouterCompte(Compte(numero));
    vue.RemplirComptes();
    const TEcriture* premiere = nullptr;
    for (int i = 0; i < vue.Nombre() && !premiere; ++i)
      if (vue.Ligne(i)->Genre == TEcriture::GenreEcriture) premiere = vue.Ligne(i);
    ASSERT_NE(premiere, nullptr);
    EXPECT_EQ(premiere->Mouvement, nullptr);
    EXPECT_EQ(premiere->Date, Jour(2027, 1, 1));
    EXPECT_EQ(premiere->NumeroPiece(), reference);
  }

  TTableEcritureJournal t;
  t.BaseEcritures = &Base();
  t.RemplirJournalMouvements(j);
  int lignes = 0;
  for (int i = 0; i < t.Nombre(); ++i)
    if (const TEcriture& e = *t.Ligne(i); e.Genre == TEcriture::GenreEcriture && !e.Mouvement) {
      EXPECT_EQ(e.NumeroPiece(), reference);
      ++lignes;
    }
  EXPECT_GT(lignes, 2);
}

// The years' ends are kept: a second question walks no year; a document's
// change keeps them, brought up to date by what it changed; a change of the
// VAT option, and they are computed again; either way with the change.
TEST_F(Reouverture, LesSoldesGardesSuiventLesChangementsDeLaBase) {
  Etablissement();
  TSoldesExercices& soldes = Base().SoldesExercices();
  TTableDataBilan bilan(&Base());
  bilan.SetExercice(Annee(2028));
  for (int a : {2026, 2027, 2028}) EXPECT_TRUE(soldes.EstGarde(Annee(a))) << a;
  const int64_t banque = Livre(2027).Ouverture.at("5121");
  const struct {
    const char* Nom;
    std::function<void()> Changer;
    int64_t Banque;
    bool Garde;
  } Cas[] = {
      {"un mouvement de 2026", [&] { Mouvement(Jour(2026, 6, 1), "101", "5121", 10000); }, banque + 10000, true},
      {"un paiement de 2026 change de montant",
       [&] {
         TPaiement* p = nullptr;
         for (TKOVAArticle* a : Base().TablePaiement->Articles)
           if (auto* x = static_cast<TPaiement*>(a); x->Montant() == 6000) p = x;
         ASSERT_NE(p, nullptr);
         EXPECT_TRUE(EnregistrerMontant(*p, 5000));
       },
       banque + 10000 - 1000, true},
      {"la gestion de la TVA", [&] { Base().ReleveTVA = Base().ReleveTVA ? 0 : 1; }, banque + 10000 - 1000, false},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    C.Changer();
    EXPECT_EQ(soldes.EstGarde(Annee(2026)), C.Garde);
    EXPECT_EQ(Livre(2027).Ouverture.at("5121"), C.Banque);
    bilan.Calculer();
    EXPECT_TRUE(soldes.EstGarde(Annee(2028)));
  }
}

// With the checking mode off (as users run), a write that reaches the whole
// books (an account added to the chart) has every year walked again once:
// the question after it keeps them all, and the next question walks
// nothing.
TEST_F(Reouverture, UneEcritureDesLivresEntiersFaitParcourirLesAnneesUneFois) {
  Etablissement();
  struct TSansVerification {
    const bool Avant = VerificationPrix();
    TSansVerification() { SetVerificationPrix(false); }
    ~TSansVerification() { SetVerificationPrix(Avant); }
  } sansVerification;
  TSoldesExercices& soldes = Base().SoldesExercices();
  ASSERT_NE(soldes.Soldes(Annee(2028)), nullptr);
  EXPECT_EQ(soldes.DocumentsAParcourir(Annee(2028)), 0) << "walked again at the next question";
  const uint64_t passation = Base().EstampillePassation();
  ASSERT_NE(Base().TableCompte->AjouterCompte("4711", "Attente"), nullptr);
  Base().SetModifie(false);
  ASSERT_NE(Base().EstampillePassation(), passation) << "not a write of the whole books";
  const int64_t documents = soldes.DocumentsAParcourir(Annee(2028));
  EXPECT_GT(documents, 0);
  ASSERT_NE(soldes.Soldes(Annee(2028)), nullptr);
  const TSoldesExercice fin = *soldes.Soldes(Annee(2028));
  for (int a : {2026, 2027, 2028}) EXPECT_TRUE(soldes.EstGarde(Annee(a))) << a;
  EXPECT_EQ(soldes.DocumentsAParcourir(Annee(2028)), 0) << "of " << documents << " walked again at each question";
  EXPECT_TRUE(*soldes.Soldes(Annee(2028)) == fin);
}

// The reopening repeats the year before's closing balance of every
// balance-sheet account, account by account (120 with the results the
// closing entries put on it included); the year before's result not yet on
// 120 is a line of its own, and so is the carry of the results of the
// years before it to 110: after the piece, 120 holds the year before's
// result alone. 2026: 20 000,00 of capital in the bank, 1 000,00 sold over
// the counter; 2027: 500,00 sold; each year closed in the closing journal
// (120 credited against 88) or not.
TEST_F(Reouverture, LaReouvertureRepeteChaqueSoldeDeClotureEtReporteLesResultatsAnterieurs) {
  // A piece's lines: account, debit - credit, in the order posted.
  struct TRecepteurLignes : TRecepteurPiece {
    std::vector<std::pair<std::string, int64_t>> Lignes;
    void Passer(const TPassation& P) override {
      Lignes.emplace_back(P.Compte ? P.Compte->Numero : "?", P.AuCredit ? -int64_t{P.Montant} : P.Montant);
    }
  };
  for (const bool Cloture : {true, false}) {
    SCOPED_TRACE(Cloture ? "exercices clos" : "sans ecriture de cloture");
    B = std::make_unique<TBaseEssai>();
    Base().TableExercice->CreerJusquA(Jour(2028, 12, 31));
    Mouvement(Jour(2026, 1, 10), "101", "5121", 2000000);
    Mouvement(Jour(2026, 5, 1), "707", "53", 100000);
    Mouvement(Jour(2027, 5, 1), "707", "53", 50000);
    if (Cloture) {
      Mouvement(Jour(2026, 12, 31), "120", "88", 100000, TJournal::GenreCloture);
      Mouvement(Jour(2027, 12, 31), "120", "88", 50000, TJournal::GenreCloture);
    }
    for (const int A : {2027, 2028}) {
      SCOPED_TRACE(A);
      TRecepteurLignes r;
      r.Filtre = Base().TableJournaux->ChercherParGenre(TJournal::GenreReouverture);
      TPassationExercice(Base(), r).PasserExercice(Annee(A));
      int64_t total = 0;
      std::map<std::string, int64_t> net;
      for (const auto& [compte, montant] : r.Lignes) {
        total += montant;
        net[compte] += montant;
      }
      EXPECT_EQ(total, 0);
      // Each closing balance of the year before is a line of the piece.
      for (const auto& [compte, solde] : Livre(A - 1).Soldes) {
        if (!DeBilan(compte)) continue;
        EXPECT_NE(std::find(r.Lignes.begin(), r.Lignes.end(), std::pair{compte, solde}), r.Lignes.end())
            << compte << " " << solde;
      }
      // After the piece: the year before's result alone on 120, the years'
      // before it on 110.
      EXPECT_EQ(net["120"], A == 2027 ? -100000 : -50000);
      EXPECT_EQ(net["110"], A == 2027 ? 0 : -100000);
      EXPECT_EQ(Livre(A).Ouverture.count("88"), 0u);
    }
    // 2028's piece: 120 at its closing (two years' results with the closing
    // entries, 2026's without), the year's result when not closed, then
    // 1 000,00 carried from 120 to 110.
    TRecepteurLignes r;
    r.Filtre = Base().TableJournaux->ChercherParGenre(TJournal::GenreReouverture);
    TPassationExercice(Base(), r).PasserExercice(Annee(2028));
    std::vector<std::pair<std::string, int64_t>> equite;
    for (const auto& l : r.Lignes)
      if (l.first.rfind("1", 0) == 0 && l.first != "101") equite.push_back(l);
    const std::vector<std::pair<std::string, int64_t>> attendu =
        Cloture ? std::vector<std::pair<std::string, int64_t>>{{"120", -150000}, {"120", 100000}, {"110", -100000}}
                : std::vector<std::pair<std::string, int64_t>>{
                      {"120", -100000}, {"120", -50000}, {"120", 100000}, {"110", -100000}};
    EXPECT_EQ(equite, attendu);
  }
}

// When a result is carried forward, it joins what 110 and 119 hold net, on
// one side, while the piece still repeats each one's closing balance and
// balances; each account closes where its next piece opens it. 2026:
// 200,00 of losses carried forward typed on 119, a profit of 1 000,00;
// 2027: a loss of 300,00; 2028: a profit of 500,00.
TEST_F(Reouverture, LesReportsANouveauSeCompensentDUnSeulCote) {
  Base().TableExercice->CreerJusquA(Jour(2029, 12, 31));
  Mouvement(Jour(2026, 1, 10), "101", "5121", 2000000);
  Mouvement(Jour(2026, 1, 10), "101", "119", 20000);
  Mouvement(Jour(2026, 5, 1), "707", "53", 100000);
  Mouvement(Jour(2027, 5, 1), "53", "606101", 30000);
  Mouvement(Jour(2028, 5, 1), "707", "53", 50000);
  struct TRecepteurLignes : TRecepteurPiece {
    std::vector<std::pair<std::string, int64_t>> Lignes;
    void Passer(const TPassation& P) override {
      Lignes.emplace_back(P.Compte ? P.Compte->Numero : "?", P.AuCredit ? -int64_t{P.Montant} : P.Montant);
    }
  };
  // The year, then the equity accounts after its piece (debit - credit).
  struct Cas {
    int Annee;
    std::map<std::string, int64_t> Equite;
  } Table[] = {
      {2027, {{"101", -2020000}, {"119", 20000}, {"120", -100000}}},
      // 2026's profit clears the 200,00 on 119; 800,00 on 110.
      {2028, {{"101", -2020000}, {"110", -80000}, {"129", 30000}}},
      // 2027's loss comes off 110.
      {2029, {{"101", -2020000}, {"110", -50000}, {"120", -50000}}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Annee);
    TRecepteurLignes r;
    r.Filtre = Base().TableJournaux->ChercherParGenre(TJournal::GenreReouverture);
    TPassationExercice(Base(), r).PasserExercice(Annee(c.Annee));
    int64_t total = 0;
    std::map<std::string, int64_t> equite;
    for (const auto& [compte, montant] : r.Lignes) {
      total += montant;
      if (compte[0] == '1') equite[compte] += montant;
    }
    EXPECT_EQ(total, 0);
    std::erase_if(equite, [](const auto& x) { return x.second == 0; });
    EXPECT_EQ(equite, c.Equite);
    for (const auto& [compte, solde] : Livre(c.Annee - 1).Soldes) {
      if (!DeBilan(compte)) continue;
      EXPECT_NE(std::find(r.Lignes.begin(), r.Lignes.end(), std::pair{compte, solde}), r.Lignes.end())
          << compte << " " << solde;
    }
  }
  // 2029's ledger opens the equity accounts where the piece leaves them.
  const TLivre l = Livre(2029);
  for (const char* compte : {"110", "119", "120", "129"})
    EXPECT_EQ(l.Ouverture.count(compte) ? l.Ouverture.at(compte) : 0, Table[2].Equite[compte]) << compte;
}

// The reopening's lines on an account read the same in the ledger, in the
// reopening journal and in the account's movements: one line for each
// account and side, the piece's postings on it added up. No closing
// entries: 2028's piece repeats 120's closing balance (2026's profit) and
// adds 2027's result to it, both to the credit; 2029's repeats 110's
// (2026's profit, carried in 2028) and carries 2027's profit to it.
TEST_F(Reouverture, LesLignesDeLaReouvertureSeLisentPareilDansChaqueLivre) {
  Base().TableExercice->CreerJusquA(Jour(2029, 12, 31));
  Mouvement(Jour(2026, 1, 10), "101", "5121", 2000000);
  Mouvement(Jour(2026, 5, 1), "707", "53", 100000);
  Mouvement(Jour(2027, 5, 1), "707", "53", 50000);
  Mouvement(Jour(2028, 5, 1), "707", "53", 20000);
  TJournal* j = Base().TableJournaux->ChercherParGenre(TJournal::GenreReouverture);
  // A book's reopening lines: account, debit, credit.
  using TLignes = std::multiset<std::tuple<std::string, int64_t, int64_t>>;
  const struct {
    int Annee;
    const char* Compte;
    int64_t Credit;  // its one credit line
  } Cas[] = {{2028, "120", 150000}, {2029, "110", 150000}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Annee);
    Base().TableExercice->SelectionnerSeul(Annee(c.Annee)->Id);
    TTableData livre;
    livre.BaseDonnees = &Base();
    livre.Calculer();
    TLignes grandLivre;
    for (int i = 0; i < livre.Nombre(); ++i)
      if (const TData& d = *livre.Ligne(i); d.Genre == TData::GenreEcriture && d.Reouverture)
        grandLivre.emplace(d.NumeroCompte(), d.Debit, d.Credit);
    TTableEcritureJournal journal;
    journal.BaseEcritures = &Base();
    journal.RemplirJournalMouvements(j);
    TLignes lignesJournal;
    for (int i = 0; i < journal.Nombre(); ++i)
      if (const TEcriture& e = *journal.Ligne(i); e.Genre == TEcriture::GenreEcriture && !e.Mouvement && e.Compte)
        lignesJournal.emplace(e.Compte->Numero, e.Debit, e.Credit);
    EXPECT_EQ(grandLivre, lignesJournal);
    EXPECT_EQ(grandLivre.count({c.Compte, 0, c.Credit}), 1u);
    for (const char* numero : {"110", "120", "5121"}) {
      SCOPED_TRACE(numero);
      TTableEcritureCompte vue;
      vue.BaseEcritures = &Base();
      vue.AjouterCompte(Compte(numero));
      vue.RemplirComptes();
      TLignes mouvements, attendus;
      for (int i = 0; i < vue.Nombre(); ++i)
        if (const TEcriture& e = *vue.Ligne(i);
            e.Genre == TEcriture::GenreEcriture && e.Document == TEcriture::SansDocument && e.Compte &&
            e.Compte->Numero == numero)
          mouvements.emplace(numero, e.Debit, e.Credit);
      for (const auto& l : grandLivre)
        if (std::get<0>(l) == numero) attendus.insert(l);
      EXPECT_EQ(mouvements, attendus);
    }
  }
}

// A year closed with VAT management on: its closing entry carries the
// result the books gave (its sale's revenue less its VAT). The option
// switched off would give it another result that the entry no longer
// carries: the change is refused, in one box naming the closed years, and
// the year after opens with that result alone on the result accounts.
// Before the closing, the option changes freely.
TEST_F(Reouverture, LaGestionDesTVANeChangePlusSousUnExerciceClos) {
  Base().SetReleveTVA(1);
  Etablissement();
  EXPECT_TRUE(Base().SetReleveTVA(0));
  EXPECT_EQ(Base().ReleveTVA, 0);
  EXPECT_TRUE(Base().SetReleveTVA(1));
  EXPECT_EQ(Base().ReleveTVA, 1);
  EXPECT_TRUE(Messages.Boites.empty());
  TTableDataResultat etat(&Base());
  etat.IdExercice = Annee(2026)->Id;
  etat.Calculer();
  const int32_t resultat = etat.Resultat(Annee(2026)->Id);
  ASSERT_GT(resultat, 0);
  Mouvement(Jour(2026, 12, 31), "120", "88", resultat, TJournal::GenreCloture);
  ASSERT_EQ(ExercicesClos(Base()), std::vector<const TExercice*>{Annee(2026)});

  Messages.Vider();
  EXPECT_FALSE(Base().SetReleveTVA(0));
  EXPECT_EQ(Base().ReleveTVA, 1);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{
                                   "Modification impossible.\r\nLa gestion des TVA changerait le résultat des "
                                   "exercices clos, que leur écriture de clôture a reporté : exercice 2026."});
  // The value it has: nothing to refuse.
  Messages.Vider();
  EXPECT_TRUE(Base().SetReleveTVA(1));
  EXPECT_TRUE(Messages.Boites.empty());

  // 2027's reopening: on the result accounts, 2026's result alone.
  struct TRecepteurResultats : TRecepteurPiece {
    std::vector<std::pair<std::string, int64_t>> Lignes;
    void Passer(const TPassation& P) override {
      if (P.Compte && P.Compte->Numero.rfind("12", 0) == 0)
        Lignes.emplace_back(P.Compte->Numero, P.AuCredit ? -int64_t{P.Montant} : P.Montant);
    }
  } r;
  r.Filtre = Base().TableJournaux->ChercherParGenre(TJournal::GenreReouverture);
  TPassationExercice(Base(), r).PasserExercice(Annee(2027));
  EXPECT_EQ(r.Lignes, (std::vector<std::pair<std::string, int64_t>>{{"120", -int64_t{resultat}}}));
}
