// The journals screen, the chart of accounts and the account-movement
// dialog, without a display: the journal buttons' height, each journal's
// entries by its kind, the commands on the selected line, the printed
// titles; the chart's row styles, renumbering and deletion answers and
// layout; the amount and piece number typed in the dialog, a complete
// movement and the dialog's buttons.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/AffJournaux.h"
#include "accounting/AffMouvementCompte.h"
#include "accounting/AffPlanComptable.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/Ecriture.h"
#include "shell/AffReference.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

// A main window whose open base is the test's.
class TFicheMereJournaux : public TFicheMereEssai {
public:
  // Not owned: the fixture points it at the base held by Essai and must uninstall the window
  // before that base is destroyed.
  TKOVABase* Base = nullptr;
  // The argument is ignored, so whichever index is asked for, the answer is the test's base.
  TKOVABase* GetBase(int) const override { return Base; }
};

// Pairs a new base with an installed main window, so code that asks the window for its open base
// gets the one the test fills. The helpers create documents in that base and read them back
// through the same tables the screens use.
class JournauxRegles : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Essai = std::make_unique<TBaseEssai>();
    // The first star goes through the unique_ptr and the second through TBaseEssai, giving the
    // base itself, whose address is then taken.
    Fiche.Base = &**Essai;
    InstallerFicheMere(&Fiche);
  }
  void TearDown() override {
    // The window is uninstalled first, so nothing can reach the base through it while Essai is
    // being destroyed.
    InstallerFicheMere(nullptr);
    Essai.reset();
    TestKova::TearDown();
  }
  TKOVABase& B() { return **Essai; }
  TCompte* Compte(const char* Numero) { return B().TableCompte->ChercherParNumero(Numero); }
  TJournal* Journal(uint8_t Genre) { return B().TableJournaux->ChercherParGenre(Genre); }
  // A day offset into the current financial year, not a day of the month: Jour(0) is the first
  // day, so in a year starting on 1 January, Jour(20) is 21 January.
  TJour Jour(int J) { return B().ExerciceCourant()->Debut + J; }

  // The credit account comes first and the debit account second. The nature of payment, piece
  // number and financial year are not set here by hand, yet the movement comes out complete, as
  // the dialog test checks.
  TMouvementCompte* Mouvement(const char* Credit, const char* Debit, int32_t Montant, TJournal* J) {
    TMouvementCompte* m = NouveauMouvement(B(), J, nullptr);
    // Only a non-fatal check is possible here, because the ASSERT macros need a function that
    // returns void.
    EXPECT_NE(m, nullptr);
    m->SetDate(Jour(20));
    m->SetCompteCredit(Compte(Credit));
    m->SetCompteDebit(Compte(Debit));
    // In hundredths, like the amounts read by LireMontantMouvement: 4000 is 40,00.
    m->Montant = Montant;
    m->Libelle = "Virement";
    return m;
  }
  TDepense* Depense(int32_t Montant) {
    TDepense* d = B().TableDepense->AjouterDepense(Jour(12));
    // The expense already has a component when it is created, so the amount and the account go on
    // that first one and none is added.
    TComposantTarif* c = d->TarifDepense()->Composants().front();
    c->SetMontant(Montant);
    c->SetIdCompte(Compte("6072")->Id);
    B().TableComposantTarifDepense->Replacer(c);
    return d;
  }
  // The documents behind the entry lines of a journal.
  struct TDocuments {
    // Ventes and Depenses count entry lines, not documents, so one expense can count several
    // times. Mouvements keeps repeats for the same reason.
    int Ventes = 0, Depenses = 0;
    std::vector<const TMouvementCompte*> Mouvements;
  };
  // Fills a table as the screen does and reduces it to the documents behind its lines, in row
  // order. A movement appears once for its debit line and once for its credit line.
  TDocuments Documents(TJournal* J) {
    TTableEcritureJournal T;
    T.BaseEcritures = &B();
    RemplirEcrituresJournal(T, J);
    TDocuments D;
    for (int i = 0; i < T.Nombre(); ++i) {
      const TEcriture* L = T.Ligne(i);
      // Header rows stand in the same table and would distort the counts, so only real entries are
      // read.
      if (L->Genre != TEcriture::GenreEcriture) continue;
      D.Ventes += L->Vente ? 1 : 0;
      D.Depenses += L->Depense ? 1 : 0;
      if (L->Mouvement) D.Mouvements.push_back(L->Mouvement);
    }
    return D;
  }

  std::unique_ptr<TBaseEssai> Essai;
  TFicheMereJournaux Fiche;
};

}  // namespace

// The panel height is shared among the buttons and held between 25 and 100: 600/30 gives 20,
// raised to 25; 600/3 gives 200, cut to 100; 600/10 stays at 60. With no journal the answer is 0
// and nothing is divided.
TEST_F(JournauxRegles, LaHauteurDesBoutonsDeJournaux) {
  const struct {
    int Hauteur, Nombre, Attendu;
  } Cas[] = {{600, 30, 25}, {600, 3, 100}, {600, 10, 60}, {600, 24, 25}, {100, 1, 100}, {600, 0, 0}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(std::to_string(c.Hauteur) + "/" + std::to_string(c.Nombre));
    EXPECT_EQ(HauteurBoutonJournal(c.Hauteur, c.Nombre), c.Attendu);
  }
}

TEST_F(JournauxRegles, ChaqueJournalSeRemplitSelonSonGenre) {
  TVente* V = Essai->Vente(Jour(10));
  ASSERT_NE(V, nullptr);
  Essai->Paiement(V, 5000);
  Depense(12000);
  // The three movements use the same two accounts, so only their journal can decide where each one
  // is listed.
  TMouvementCompte* OD = Mouvement("53", "5121", 4000, Journal(TJournal::GenreOperationsDiverses));
  TMouvementCompte* Reouverture = Mouvement("53", "5121", 1500, Journal(TJournal::GenreReouverture));
  TJournal* Autre = B().TableJournaux->AjouterJournal("AUT", "Autre", TJournal::GenreAutre);
  ASSERT_NE(Autre, nullptr);
  TMouvementCompte* DansAutre = Mouvement("53", "5121", 700, Autre);

  const TDocuments Achats = Documents(Journal(TJournal::GenreAchats));
  // Only a lower bound, since how many lines one expense produces is not what this test fixes.
  EXPECT_GT(Achats.Depenses, 0);
  EXPECT_EQ(Achats.Ventes, 0);
  const TDocuments Ventes = Documents(Journal(TJournal::GenreVentes));
  EXPECT_EQ(Ventes.Depenses, 0);
  const TDocuments Diverses = Documents(Journal(TJournal::GenreOperationsDiverses));
  // The same pointer twice: one line for the debit side and one for the credit side. The movements
  // of the two other journals must not appear.
  EXPECT_EQ(Diverses.Mouvements, (std::vector<const TMouvementCompte*>{OD, OD}));
  // A reopening (or any other kind of) journal shows only its own manual
  // movements, both sides of each.
  const TDocuments R = Documents(Journal(TJournal::GenreReouverture));
  EXPECT_EQ(R.Ventes + R.Depenses, 0);
  EXPECT_EQ(R.Mouvements, (std::vector<const TMouvementCompte*>{Reouverture, Reouverture}));
  EXPECT_EQ(Documents(Autre).Mouvements, (std::vector<const TMouvementCompte*>{DansAutre, DansAutre}));
  // No movement was put in the closing journal, so those of the other journals must not show up
  // there.
  EXPECT_TRUE(Documents(Journal(TJournal::GenreCloture)).Mouvements.empty());
  // A bank journal that no bank account uses shows no line.
  TJournal* Banque2 = B().TableJournaux->AjouterJournal("BQ2", "Banque 2", TJournal::GenreBanque);
  TTableEcritureJournal T;
  T.BaseEcritures = &B();
  RemplirEcrituresJournal(T, Banque2);
  // The movements above use bank account 5121, but a second bank journal doesn't pick them up
  // merely by being of the bank kind.
  EXPECT_EQ(T.Nombre(), 0);
  // Without journal the table is emptied.
  RemplirEcrituresJournal(T, Journal(TJournal::GenreOperationsDiverses));
  // Shows that the table really holds rows, otherwise the emptying checked next would prove
  // nothing.
  EXPECT_GT(T.Nombre(), 0);
  RemplirEcrituresJournal(T, nullptr);
  EXPECT_EQ(T.Nombre(), 0);
  // The general totals must go back to 0 with the rows, or the figures of the previous journal
  // would stay.
  EXPECT_EQ(T.DebitGeneral, 0);
  EXPECT_EQ(T.CreditGeneral, 0);
}

TEST_F(JournauxRegles, LesCommandesSurLaLigneChoisieEtLAjoutParGenre) {
  // An expense and a movement in the purchases journal.
  Depense(12000);
  // A manual movement may be entered in the purchases journal too, which puts both sorts of line
  // in one table for the checks on the selection.
  TMouvementCompte* M = Mouvement("53", "5121", 4000, Journal(TJournal::GenreAchats));
  TTableEcritureJournal T;
  T.BaseEcritures = &B();
  RemplirEcrituresJournal(T, Journal(TJournal::GenreAchats));
  // -1 means not found, and the assertions after the loop stop the test before it is used as a row
  // number. The first matching entry of each sort is kept.
  int LigneDepense = -1, LigneMouvement = -1;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TEcriture* L = T.Ligne(i);
    if (L->Genre != TEcriture::GenreEcriture) continue;
    if (L->Depense && LigneDepense < 0) LigneDepense = i;
    if (L->Mouvement == M && LigneMouvement < 0) LigneMouvement = i;
  }
  ASSERT_GE(LigneDepense, 0);
  ASSERT_GE(LigneMouvement, 0);
  // Nothing is selected yet, so there is no line for the command to work on.
  EXPECT_FALSE(BoutonsEcritures(T, true).Modifier);
  T.SelectionnerSeul(T.Ligne(LigneDepense)->Id);
  EXPECT_TRUE(BoutonsEcritures(T, true).Modifier);
  // A line that comes from an expense can be modified from the journal but not deleted there. A
  // manual movement can be deleted, as the next selection shows.
  EXPECT_FALSE(BoutonsEcritures(T, true).Supprimer);
  T.SelectionnerSeul(T.Ligne(LigneMouvement)->Id);
  EXPECT_TRUE(BoutonsEcritures(T, true).Supprimer);
  // The same movement line is still selected, so only the second argument can have turned both
  // commands off.
  EXPECT_FALSE(BoutonsEcritures(T, false).Modifier);
  EXPECT_FALSE(BoutonsEcritures(T, false).Supprimer);

  // Purchases and sales journals add their own sort of document. The other kinds listed here all
  // add a manual movement.
  const struct {
    uint8_t Genre;
    TAjoutJournal Ajout;
  } Cas[] = {{TJournal::GenreAchats, TAjoutJournal::Depense},
             {TJournal::GenreVentes, TAjoutJournal::Vente},
             {TJournal::GenreOperationsDiverses, TAjoutJournal::Mouvement},
             {TJournal::GenreReouverture, TAjoutJournal::Mouvement},
             {TJournal::GenreCaisse, TAjoutJournal::Mouvement},
             {TJournal::GenreBanque, TAjoutJournal::Mouvement},
             {TJournal::GenreAutre, TAjoutJournal::Mouvement}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(int(c.Genre));
    EXPECT_EQ(AjoutJournal(c.Genre), c.Ajout);
  }
}

TEST_F(JournauxRegles, LesTitresImprimesEtLesTextesDesColonnes) {
  // Most kinds put a fixed wording before the journal's name. The bank title has no colon, and a
  // journal of the other kind shows its own name and code instead.
  const struct {
    uint8_t Genre;
    const char* Titre;
  } Cas[] = {{TJournal::GenreAchats, "Journal des achats : Banque"},
             {TJournal::GenreVentes, "Journal des ventes : Banque"},
             {TJournal::GenreOperationsDiverses, "Journal des opérations diverses : Banque"},
             {TJournal::GenreReouverture, "Journal de réouverture : Banque"},
             {TJournal::GenreCloture, "Journal de clôture : Banque"},
             {TJournal::GenreCaisse, "Journal de caisse : Banque"},
             {TJournal::GenreBanque, "Journal de banque Banque"},
             {TJournal::GenreAutre, "Banque (BQX)"}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Titre);
    TJournal J;
    J.Nom = "Banque";
    J.Code = "BQX";
    J.Genre = c.Genre;
    // The title is returned in code page 1252, while the expected texts are UTF-8 literals, so it
    // is converted before the comparison.
    EXPECT_EQ(Cp1252VersUtf8(TitreImpressionJournal(&J)), c.Titre);
  }
  EXPECT_EQ(TitreImpressionJournal(nullptr), "");
  TExercice E;
  E.Libelle = "Exercice 2026";
  E.Debut = EncoderDate(2026, 1, 1);
  E.Fin = EncoderDate(2026, 12, 31);
  EXPECT_EQ(SousTitreExercice(&E), "Exercice 2026 du 01/01/2026au 31/12/2026");

  // An entry with and without VAT, a header with its lettering code.
  TMouvementCompte* M = Mouvement("53", "5121", 123456, Journal(TJournal::GenreOperationsDiverses));
  // Replaces the number the movement was given on creation, so the piece column has a known value
  // to show.
  M->NumeroPiece = "2604";
  TTableEcritureJournal T;
  T.BaseEcritures = &B();
  RemplirEcrituresJournal(T, Journal(TJournal::GenreOperationsDiverses));
  // One movement gives four rows, with its header first and its debit line next. The fixed indexes
  // used below depend on that order.
  ASSERT_EQ(T.Nombre(), 4);
  const TEcriture* Entete = T.Ligne(0);
  ASSERT_EQ(Entete->Genre, TEcriture::GenreEntete);
  // The second argument decides whether the lettering code is added at the end of the header.
  EXPECT_EQ(TexteEnteteEcriture(*Entete, true), DateCourte(Jour(20)) + "-Virement-" + M->Code);
  EXPECT_EQ(TexteEnteteEcriture(*Entete, false), DateCourte(Jour(20)) + "-Virement");
  const TEcriture* Debit = T.Ligne(1);
  // Mouvement takes the credit account first, so "5121", its second argument, is the debit side.
  ASSERT_EQ(Debit->Compte, Compte("5121"));
  EXPECT_EQ(TexteColonneJournal(*Debit, cjDate), DateCourte(Jour(20)));
  EXPECT_EQ(TexteColonneJournal(*Debit, cjPiece), "2604");
  EXPECT_EQ(TexteColonneJournal(*Debit, cjCodeCompte), "5121");
  EXPECT_EQ(TexteColonneJournal(*Debit, cjDebit), FormaterMontant(123456));
  // The side that carries no amount shows a dash instead of a zero, and so does the VAT column
  // when the entry has no rate.
  EXPECT_EQ(TexteColonneJournal(*Debit, cjCredit), "-");
  EXPECT_EQ(TexteColonneJournal(*Debit, cjTVA), "-");
  EXPECT_EQ(TexteColonneMouvementCompte(*Debit, cmJournal), Journal(TJournal::GenreOperationsDiverses)->Nom);
  EXPECT_EQ(TexteColonneMouvementCompte(*Debit, cmLettrage), M->Code);
  EXPECT_EQ(TexteColonneMouvementCompte(*Debit, cmSolde), TexteSoldeEcriture(Debit->Solde));
  // Takes the first rate the base holds. With an empty table the pointer stays null and the
  // assertion stops the test before it is used.
  TTVA* Taux = B().TableTVA->Nombre() > 0 ? static_cast<TTVA*>(B().TableTVA->Articles.front()) : nullptr;
  ASSERT_NE(Taux, nullptr);
  TEcriture AvecTVA;
  // A bare entry is enough, since this column needs only the entry's rate and no table around it.
  AvecTVA.TVA = Taux;
  EXPECT_EQ(TexteColonneJournal(AvecTVA, cjTVA), FormaterMontant(Taux->Taux()) + "%");
}

// --- the chart of accounts --------------------------------------------------------------------------------

TEST_F(JournauxRegles, LesStylesDesComptesEtLaSuppressionDesComptesEnRouge) {
  TTableAffCompte T;
  T.Remplir();
  // One row for each account of the chart, before the test adds any of its own.
  ASSERT_EQ(T.Nombre(), B().TableCompte->Nombre());
  // The last digits decide, not the length alone: "4110" and "4190" end in 0 and are bold, "419"
  // ends in 9 and is italic, "6072" is plain.
  const struct {
    const char* Numero;
    bool Gras, Italique;
  } Cas[] = {{"41", true, false},  {"411", true, false}, {"4110", true, false},
             {"6072", false, false}, {"419", false, true}, {"4190", true, false}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Numero);
    TCompte* Co = Compte(c.Numero);
    // An account missing from the chart is added, so the rows have to be filled again before
    // LigneDe can find it.
    if (!Co) Co = B().TableCompte->AjouterCompte(c.Numero, "Essai");
    ASSERT_NE(Co, nullptr);
    T.Remplir();
    const TAffCompte* L = T.LigneDe(Co->Id);
    ASSERT_NE(L, nullptr);
    EXPECT_EQ(StyleLigneCompte(*L).Gras, c.Gras);
    EXPECT_EQ(StyleLigneCompte(*L).Italique, c.Italique);
  }
  // A tens account ending in 9 is italic, not bold.
  TCompte* Neuf = B().TableCompte->AjouterCompte("6190", "Essai");
  ASSERT_NE(Neuf, nullptr);
  // The number changes in place and the account keeps its Id, so the same Id finds the row after
  // refilling, now with the style of "6199".
  EXPECT_TRUE(B().TableCompte->ChangerNumero(Neuf, "6199") == TTableCompte::NumeroAccepte);
  T.Remplir();
  EXPECT_TRUE(StyleLigneCompte(*T.LigneDe(Neuf->Id)).Italique);
  EXPECT_FALSE(StyleLigneCompte(*T.LigneDe(Neuf->Id)).Gras);

  // An expense uses 6072: not red. The red rows are exactly the accounts
  // that go with "Supprimer les comptes non utilisés".
  Depense(1000);
  T.Remplir();
  EXPECT_FALSE(StyleLigneCompte(*T.LigneDe(Compte("6072")->Id)).Rouge);
  // Ids are kept and not pointers, because the accounts in red are about to be deleted.
  std::vector<int32_t> Rouges, Gardes;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TAffCompte* L = T.Ligne(i);
    (StyleLigneCompte(*L).Rouge ? Rouges : Gardes).push_back(L->IdCompte);
  }
  // Both lists must hold something, or the two loops after the deletion would pass without
  // checking anything.
  ASSERT_FALSE(Rouges.empty());
  ASSERT_FALSE(Gardes.empty());
  // What the rows announced by their colour is compared with what is really deleted: every red
  // account must be gone and every other one still there.
  EXPECT_TRUE(B().TableCompte->SupprimerNonUtilises());
  for (int32_t Id : Rouges) EXPECT_EQ(B().TableCompte->ChercherParId(Id), nullptr) << Id;
  for (int32_t Id : Gardes) EXPECT_NE(B().TableCompte->ChercherParId(Id), nullptr) << Id;
  // The cash account is a default account, which is also the reason given when its deletion is
  // refused.
  EXPECT_NE(B().TableCompte->CompteCaisse(), nullptr);
  T.Remplir();
  // One pass is enough: deleting the red accounts leaves no other account unused and red in its
  // turn.
  for (int i = 0; i < T.Nombre(); ++i) EXPECT_FALSE(StyleLigneCompte(*T.Ligne(i)).Rouge) << T.Ligne(i)->Numero;
}

TEST_F(JournauxRegles, LesReponsesAuRenumerotageEtALaSuppression) {
  TCompte* C = B().TableCompte->AjouterCompte("6076", "Essai");
  ASSERT_NE(C, nullptr);
  // Each number fails for one reason: "6" is too short, "6A1" has a letter in second place, "0712"
  // and "9712" start with a class that is refused, and "6072" belongs to another account. Only
  // "6077" is accepted, which a null message stands for.
  const struct {
    const char* Numero;
    const char* Message;
  } Cas[] = {{"6", MessageNumeroCompteCourt}, {"6A1", MessageNumeroCompteChiffres},
             {"0712", MessageNumeroCompteClasse}, {"9712", MessageNumeroCompteClasse},
             {"6072", MessageNomDejaPris},     {"6077", nullptr}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Numero);
    // Copied before the call, so a refused number can be checked to have left the old one in
    // place.
    const std::string Avant = C->Numero;
    const char* M = MessageNumeroCompte(B().TableCompte->ChangerNumero(C, c.Numero));
    // EXPECT_STREQ treats two null pointers as equal, which is how the accepted case passes.
    EXPECT_STREQ(M, c.Message);
    EXPECT_EQ(C->Numero, c.Message ? Avant : std::string(c.Numero));
  }
  EXPECT_STREQ(MessageNumeroCompteCourt,
               "Le nombre de caractères composant le code d'un compte doit être supèrieur à 2.");
  EXPECT_STREQ(MessageNumeroCompteChiffres, "Les 2 premiers caratères du code d'un compte doivent être des chiffres.");

  // Puts "6072" in use for the second deletion case below.
  Depense(1000);
  // One account for each answer: the cash account is a default one, "6072" is used by the expense,
  // and "60" has accounts below it such as "6072". C, now numbered "6077", has none of these ties,
  // so the message is null.
  const struct {
    TCompte* Compte;
    const char* Message;
  } Suppressions[] = {{B().TableCompte->CompteCaisse(), MessageCompteParDefaut},
                      {Compte("6072"), MessageCompteUtilise},
                      {Compte("60"), MessageCompteSousClasse},
                      {C, nullptr}};
  for (const auto& s : Suppressions) {
    ASSERT_NE(s.Compte, nullptr);
    SCOPED_TRACE(s.Compte->Numero);
    EXPECT_STREQ(MessageSuppressionCompte(B().TableCompte->EtatSuppression(s.Compte)), s.Message);
  }
}

TEST_F(JournauxRegles, LaDispositionDuPlanComptable) {
  // Without the movements view the grid takes the width its columns need.
  TDispositionPlanComptable D = DisposerPlanComptable(1200, 600, 20, 504, 0);
  // The division drops the remainder: 526 / 20 gives 26 whole rows, so no partial row is counted.
  EXPECT_EQ(D.Lignes, (600 - 74) / 20);
  EXPECT_EQ(D.GrilleLargeur, 504);
  EXPECT_EQ(D.LargeurPanneau, 0);
  // The buttons follow the grid's computed height and not the panel's, at 26 and 50 pixels below
  // it.
  EXPECT_EQ(D.BoutonsHaut, D.GrilleHauteur + 26);
  EXPECT_EQ(D.BoutonNonUtilisesHaut, D.GrilleHauteur + 50);
  // With it, the view gets what it needs and the grid what is left.
  D = DisposerPlanComptable(1200, 600, 20, 504, 800);
  EXPECT_EQ(D.LargeurPanneau, 800);
  // 1200 - 800 - 4 leaves 396 for the grid, less than the 504 it asked for. The 4 pixels are the
  // gap before the view, which therefore starts at 400.
  EXPECT_EQ(D.GrilleLargeur, 1200 - 800 - 4);
  EXPECT_EQ(D.PanneauGauche, D.GrilleLargeur + 4);
  EXPECT_EQ(D.PanneauHauteur, D.GrilleHauteur + 50);
  // A narrow panel keeps 74 pixels for the grid's side.
  D = DisposerPlanComptable(500, 600, 20, 504, 800);
  // The view asked for 800 but gets 426. Of the 74 pixels kept back, 4 are the gap, which leaves
  // 70 for the grid.
  EXPECT_EQ(D.LargeurPanneau, 500 - 74);
  EXPECT_EQ(D.GrilleLargeur, 70);
}

// --- the movement dialog ------------------------------------------------------------------------------------

TEST_F(JournauxRegles, LeMontantEtLeNumeroDePieceSaisis) {
  // Extra decimals are cut, not rounded: "12,345" gives 1234. "0,29" must give 29, although 0.29 *
  // 100 in floating point falls just below 29 and would be cut to 28. Comma and point both work,
  // spaces are ignored, and an empty text reads as 0. "99999999999" does not fit in 32 bits and is
  // refused.
  const struct {
    const char* Texte;
    bool Lu;
    int32_t Montant;
  } Cas[] = {{"12,345", true, 1234}, {"0,29", true, 29},  {"12.5", true, 1250}, {" 40 ", true, 4000},
             {"", true, 0},          {"abc", false, 77},  {"1,2,3", false, 77}, {"-", false, 77},
             {"12a", false, 77},     {"99999999999", false, 77}, {"1 234,56", true, 123456}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Texte);
    // A starting value that no accepted case produces, so finding 77 again shows that a refused
    // text left the caller's amount alone.
    int32_t Montant = 77;
    EXPECT_EQ(LireMontantMouvement(c.Texte, Montant), c.Lu);
    EXPECT_EQ(Montant, c.Montant);
  }
  // Only the digits are kept, whatever stands between them, and at most the first 16: the 20
  // digits of the next case lose their last four. A text without digits gives an empty number.
  EXPECT_EQ(NumeroPieceMouvement("A-12 b/34"), "1234");
  EXPECT_EQ(NumeroPieceMouvement("12345678901234567890"), "1234567890123456");
  EXPECT_EQ(NumeroPieceMouvement("abc"), "");
}

TEST_F(JournauxRegles, UnMouvementCompletEtLesBoutonsDuDialogue) {
  TMouvementCompte* M = Mouvement("53", "5121", 4000, Journal(TJournal::GenreCaisse));
  // These three are fields that the Mouvement helper leaves to others, and MouvementComplet
  // requires each of them.
  ASSERT_NE(M->NaturePaiement(), nullptr);
  EXPECT_EQ(M->Exercice(), B().ExerciceCourant());
  EXPECT_FALSE(M->NumeroPiece.empty());
  EXPECT_TRUE(MouvementComplet(*M));
  // Each entry spoils a single field. The lambdas capture nothing, so they convert to the plain
  // function pointer declared here.
  const struct {
    const char* Cas;
    void (*Defaire)(TMouvementCompte&);
  } Manques[] = {
      {"montant nul", [](TMouvementCompte& m) { m.Montant = 0; }},
      {"montant négatif", [](TMouvementCompte& m) { m.Montant = -5; }},
      {"pièce blanche", [](TMouvementCompte& m) { m.NumeroPiece = "  "; }},
      {"libellé blanc", [](TMouvementCompte& m) { m.Libelle = " "; }},
      {"sans nature", [](TMouvementCompte& m) { m.SetNaturePaiement(nullptr); }},
      {"sans exercice", [](TMouvementCompte& m) { m.SetExercice(nullptr); }},
      {"sans débit", [](TMouvementCompte& m) { m.SetCompteDebit(nullptr); }},
      {"sans crédit", [](TMouvementCompte& m) { m.SetCompteCredit(nullptr); }},
      {"sans journal", [](TMouvementCompte& m) { m.SetJournal(nullptr); }},
  };
  for (const auto& c : Manques) {
    SCOPED_TRACE(c.Cas);
    // A new complete movement for each case, so that the one field spoiled is the only possible
    // cause of the refusal.
    TMouvementCompte* Copie = Mouvement("53", "5121", 4000, Journal(TJournal::GenreCaisse));
    c.Defaire(*Copie);
    EXPECT_FALSE(MouvementComplet(*Copie));
  }
  // A debit account deleted from the chart leaves the movement incomplete.
  TCompte* Temp = B().TableCompte->AjouterCompte("5122", "Essai");
  // The movement is complete with this account first, so the later answer can only come from the
  // deletion.
  M->SetCompteDebit(Temp);
  EXPECT_TRUE(MouvementComplet(*M));
  // The deletion goes through although the movement debits this account. Temp must not be used
  // after this line.
  EXPECT_TRUE(B().TableCompte->SupprimerCompte(Temp));
  EXPECT_FALSE(MouvementComplet(*M));

  // The first expected value follows Complet, and the second is the opposite of Modification. The
  // third needs a complete movement that is not a modification. The fourth turns false only when
  // an existing movement has been changed.
  const struct {
    bool Complet, Modification, Modifie;
    TBoutonsSaisieMouvement Attendu;
  } Boutons[] = {
      {false, false, false, {false, true, false, true}}, {true, false, false, {true, true, true, true}},
      {true, false, true, {true, true, true, true}},      {true, true, false, {true, false, false, true}},
      {true, true, true, {true, false, false, false}},   {false, true, true, {false, false, false, false}},
  };
  for (const auto& b : Boutons) {
    // The three flags are printed as digits in the order of the table, so a failure marked "110"
    // is a complete movement being modified but not yet changed.
    SCOPED_TRACE(std::to_string(b.Complet) + std::to_string(b.Modification) + std::to_string(b.Modifie));
    const TBoutonsSaisieMouvement R = BoutonsSaisieMouvement(b.Complet, b.Modification, b.Modifie);
    EXPECT_EQ(R.Valider, b.Attendu.Valider);
    EXPECT_EQ(R.SuivantVisible, b.Attendu.SuivantVisible);
    EXPECT_EQ(R.Suivant, b.Attendu.Suivant);
    EXPECT_EQ(R.Annuler, b.Attendu.Annuler);
  }
  EXPECT_EQ(TitreMouvementsCompte(Compte("53")), "Mouvements du compte '" + Compte("53")->Libelle);
}
