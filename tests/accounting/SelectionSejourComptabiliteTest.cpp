// The sale editor's accounting page: the entries grid with its two header
// rows and its special rows, the customer account changed with its
// questions, the fiscal year's pieces from the selector, and the entries
// generated once per sale shown.
#include <QGroupBox>
#include <QLabel>
#include <memory>
#include <set>
#include <string>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cp1252.h"
#include "SupportComptabilite.h"
#include "accounting/AffichageExercice.h"
#include "accounting/SelectionSejourComptabilite.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Sejour.h"
#include "shell/PagesVente.h"
#include "support/BaseEssai.h"
#include "support/qt/SupportQt.h"
#include "support/MontantPaiement.h"

namespace {

// The guest has two sales, and the 120,00 night is on V alone. Autre has no stay, so it serves as
// the other sale of the same client, the one that shows whether a change made on V's page spreads
// to it.
class PageComptabilite : public TestComptabilite {
protected:
  void SetUp() override {
    TestComptabilite::SetUp();
    Hote = B().TableHote->CreerHote("Vidal", "", 0);
    V = B().TableVente->CreerVente(Hote->Id, EncoderDate(2027, 3, 1), 0);
    Autre = B().TableVente->CreerVente(Hote->Id, EncoderDate(2027, 4, 1), 0);
    Journal = B().TableJournaux->JournalVentes()->Id;
    Clients = B().TableCompte->CompteClients();
    Produits = B().TableCompte->ChercherParNumero("706");
    // One night of 120,00.
    THebergement* Ch = B().TableHebergement->CreerHebergement("Chambre 1", 0x00FF00, 0, 2, 1);
    FixerPrixNuit(B(), Ch, 12000);
    // Both dates are 1 March and the entries come to 120,00, the price of one night: the second
    // date is the last night slept, not the day of departure.
    EXPECT_NE(B().TableSejour->CreerSejour(V->Facture()->Id, EncoderDate(2027, 3, 1), EncoderDate(2027, 3, 1), Ch),
              nullptr);
    Panneau = std::make_unique<QWidget>();
    Panneau->resize(900, 480);
    InstallerPageComptabilite(PagesVente());
    TFicheSelectionSejourComptabilite::Ancrer(Panneau.get());
    P = TFicheSelectionSejourComptabilite::Instance();
    // Hooked before SetVente so that a signal raised by merely showing a sale would be counted as
    // well; the tests expecting 0 modifications start from here.
    P->SurModification = [this](QObject*) { ++Modifications; };
    Panneau->show();
    // Comes last, once the stay exists, because the entries are generated here and giving the same
    // sale again does not generate them anew. This is generation number 1, from which the tests
    // count.
    P->SetVente(V);
  }
  void TearDown() override {
    // The page goes first, while the panel it is anchored to and the base holding its sale still
    // exist. PagesVente is then emptied, so the hooks put in by SetUp do not outlive the page, and
    // the base closes last.
    TFicheSelectionSejourComptabilite::Liberer();
    PagesVente() = TPagesVente{};
    Panneau.reset();
    TestComptabilite::TearDown();
  }

  // The panel is the one object the fixture owns. The raw pointers are borrowed: the page is let
  // go by Liberer, and the records come from the base's tables.
  std::unique_ptr<QWidget> Panneau;
  TFicheSelectionSejourComptabilite* P = nullptr;
  THote* Hote = nullptr;
  TVente *V = nullptr, *Autre = nullptr;
  int32_t Journal = 0;
  TCompte *Clients = nullptr, *Produits = nullptr;
  // Calls of SurModification since SetUp. It is not put back to 0 inside a test, so a test with
  // several cases compares it with a value taken beforehand.
  int Modifications = 0;
};

}  // namespace

TEST_F(PageComptabilite, LesLegendesEtLEnteteDeLaPage) {
  const std::pair<QGroupBox*, const char*> Groupes[] = {{P->GBExercice, " Exercice : "},
                                                        {P->GBCompte, " Compte client : "},
                                                        {P->GBLettrage, " Lettrage des écritures : "}};
  for (auto [G, Titre] : Groupes) EXPECT_EQ(G->title().toStdString(), Titre);
  EXPECT_EQ(P->PanelTitreEcriture->text(), QStringLiteral(" Ecritures comptables :"));
  EXPECT_EQ(P->BtnCompteClient->Legende(), QStringLiteral("Modifier..."));
  EXPECT_EQ(P->LabelLettrage->text().toStdString(), V->Code);
  EXPECT_EQ(P->LabelCompte->text(), QStringLiteral("411-Clients (compte collectif)"));
  EXPECT_EQ(P->Selecteur->Exercice, V->Exercice());
  // Six columns, the label column taking what the others leave.
  ASSERT_EQ(P->ListeMouvement->NombreColonnes(), 6);
  // -1 marks the label column, which the loop leaves out because its width is computed. The fixed
  // ones add up to 100 + 60 + 60 + 100 + 100 = 420, the figure taken off below: a panel of 900
  // with a border of 1 would leave 900 - 2 - 420 = 478.
  const int Largeurs[] = {100, -1, 60, 60, 100, 100};
  for (int c : {0, 2, 3, 4, 5}) EXPECT_EQ(P->ListeMouvement->LargeurColonne(c), Largeurs[c]);
  EXPECT_EQ(P->ListeMouvement->LargeurColonne(1),
            P->PanelEcriture->width() - 2 * P->ListeMouvement->LargeurBordure() - 420);
  EXPECT_EQ(P->ListeMouvement->NombreLignesFixes(), 2);
  // The top band: the lettering keeps its width, the rest shared.
  const int Moitie = (P->PanelTop->width() - P->GBLettrage->width()) / 2;
  // The account panel's width includes the lettering box. With a band of 900 and a box of 200,
  // half is 350: 350 for the year and 550 for the account. An odd remainder loses one pixel to the
  // integer division.
  EXPECT_EQ(P->PanelExercice->width(), Moitie);
  EXPECT_EQ(P->PanelCompte->width(), P->GBLettrage->width() + Moitie);
}

TEST_F(PageComptabilite, LesLignesMontrentLeursTextes) {
  // The night sold (sales journal), then owed until invoiced (various
  // operations journal), and the grand total.
  struct TAttendu {
    // A row with a journal but no account opens that journal's group and shows "-" on both sides;
    // a row with neither carries totals. Account 411 is debited 120,00 in journal 70 and credited
    // as much in 90, which leaves the debt on 4131. Each journal balances at 120,00, hence 240,00
    // on the last row.
    std::string Numero, Libelle, Journal, Debit, Credit;
  } Attendus[] = {
      {"", "", "70", "-", "-"},
      {"411", "Clients (compte collectif)", "70", "120,00", "-"},
      {"70611", "Prestations de services exonérées", "70", "-", "120,00"},
      {"", "", "", "120,00", "120,00"},
      {"", "", "90", "-", "-"},
      {"4131", "Clients-factures à établir", "90", "120,00", "-"},
      {"411", "Clients (compte collectif)", "90", "-", "120,00"},
      {"", "", "", "120,00", "120,00"},
      {"", "", "", "240,00", "240,00"},
  };
  // Stops the test on another count, since the loop reads rows 0 to 8 by index.
  ASSERT_EQ(P->Ecritures.Nombre(), 9);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const TAffEcritureVente* E = P->Ecritures.Ligne(i);
    EXPECT_EQ(E->NumeroCompte(), Attendus[i].Numero);
    EXPECT_EQ(E->LibelleCompte(), Attendus[i].Libelle);
    EXPECT_EQ(E->CodeJournal(), Attendus[i].Journal);
    EXPECT_EQ(E->TexteDebit(), Attendus[i].Debit);
    EXPECT_EQ(E->TexteCredit(), Attendus[i].Credit);
  }
  // A picture of the page shows the grid (header, rows, totals).
  const QImage Image = Rendu(*P->ListeMouvement);
  EXPECT_FALSE(Image.isNull());
}

TEST_F(PageComptabilite, LaMemeVenteNeRegenerePasUneAutreOui) {
  EXPECT_EQ(P->Ecritures.NombreGenerations, 1);
  P->SetVente(V);
  EXPECT_EQ(P->Ecritures.NombreGenerations, 1);
  // Autre has no stay, yet the counter moves: it counts the times entries are generated, not the
  // rows obtained.
  P->SetVente(Autre);
  EXPECT_EQ(P->Ecritures.NombreGenerations, 2);
  EXPECT_EQ(P->LabelLettrage->text().toStdString(), Autre->Code);
}

TEST_F(PageComptabilite, UnCompteDUneAutreClasseEstRefuse) {
  // Prepared before the click, because the choice is made while the button's handler runs. Account
  // 706 is outside the class of 411, so the handler stops at the message, with the sale untouched
  // and nothing signalled.
  ListeEditee(1, [&] { B().TableCompte->SelectionnerSeul(Produits->Id); });
  P->BtnCompteClientMouseUp();
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Le compte sélectionné n'appartient pas à la classe correspondante."});
  EXPECT_EQ(V->Compte(), Clients);
  EXPECT_EQ(Modifications, 0);
}

TEST_F(PageComptabilite, LeMemeCompteNeDemandeRien) {
  // The class is checked inside the callback because it has to be read while the list is open,
  // before the choice is made.
  ListeEditee(1, [&] {
    // The list opens on the account's class.
    EXPECT_EQ(B().TableClasseCompte->ClasseSelectionnee(), Clients->Classe());
    B().TableCompte->SelectionnerSeul(Clients->Id);
  });
  P->BtnCompteClientMouseUp();
  EXPECT_TRUE(Messages.Textes().empty());
  EXPECT_EQ(Modifications, 0);
  EXPECT_EQ(P->Ecritures.NombreGenerations, 1);
}

TEST_F(PageComptabilite, UnAutreCompteEtLesDeuxQuestions) {
  // In the same class as 411, so the choice passes the class check and reaches the two questions.
  TCompte* Particuliers = B().TableCompte->AjouterCompte("4111", "Clients particuliers");
  struct TCas {
    const char* Nom;
    int Reponse1, Reponse2;
    // What is expected of the guest's own account and of the guest's other sale. V itself takes
    // the new account in all three cases, whatever the answers.
    bool Hote, AutreVente;
  } Cas[] = {
      {"non, non: la vente seule", mrNon, mrNon, false, false},
      {"oui, non: la vente et le client", mrOui, mrNon, true, false},
      {"non, oui: toutes les ventes du client", mrNon, mrOui, false, true},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // The cases share one fixture, so all three accounts go back to 411 each time. Otherwise V
    // would already be on 4111 and choosing it again would ask nothing, and the guest changed by
    // the second case would spoil the third.
    V->SetCompte(Clients);
    Autre->SetCompte(Clients);
    Hote->SetCompteClient(Clients);
    Messages.Vider();
    Messages.Reponses = {C.Reponse1, C.Reponse2};
    const int Avant = Modifications, GenerationsAvant = P->Ecritures.NombreGenerations;
    ListeEditee(1, [&] { B().TableCompte->SelectionnerSeul(Particuliers->Id); });
    P->BtnCompteClientMouseUp();
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Souhaitez vous que ce compte soit celui de ce client ?",
                                                           "Souhaitez vous appliquer ce compte à toutes les ventes de "
                                                           "ce client ?"}));
    EXPECT_EQ(V->Compte(), Particuliers);
    EXPECT_EQ(Hote->CompteClient() == Particuliers, C.Hote);
    EXPECT_EQ(Autre->Compte() == Particuliers, C.AutreVente);
    // One signal and one generation for each change, even in the third case where two sales take
    // the account.
    EXPECT_EQ(Modifications, Avant + 1);
    EXPECT_EQ(P->Ecritures.NombreGenerations, GenerationsAvant + 1);
    EXPECT_EQ(P->LabelCompte->text(), QStringLiteral("4111-Clients particuliers"));
    // Row 0 opens the sales journal, so row 1 is the customer account's entry: the regenerated
    // rows carry the new number, not just the label above.
    EXPECT_EQ(P->Ecritures.Ligne(1)->NumeroCompte(), "4111");
  }
}

TEST_F(PageComptabilite, UneListeModifieeSansValidationSignaleUnChangement) {
  // No choice is made: the list comes back not validated but modified. The change is signalled all
  // the same, while the sale keeps its account.
  ListeEditee(1, nullptr, false, true);
  P->BtnCompteClientMouseUp();
  EXPECT_EQ(Modifications, 1);
  EXPECT_EQ(V->Compte(), Clients);
}

// The fiscal year chosen shows the sale's pieces of that year, a view of
// the books: the sale of March 2027 under 2027, its cash payment of
// January 2028 alone under 2028. The sale keeps its year and nothing is
// signalled as changed (the editor's "Annuler" stays as it was).
TEST_F(PageComptabilite, LExerciceChoisiMontreSesPiecesSansChangerLaVente) {
  B().TableExercice->CreerJusquA(EncoderDate(2028, 1, 1));
  // The selector has to be refreshed after the year 2028 is created, before that year is chosen in
  // it below.
  P->Selecteur->Actualiser();
  TExercice* E2027 = V->Exercice();
  TExercice* E2028 = B().TableExercice->ChercherParDate(EncoderDate(2028, 1, 1));
  ASSERT_NE(E2028, E2027);
  // Filled in completely while the test still owns it, then moved into the table; p is empty
  // afterwards and must not be used again.
  std::unique_ptr<TPaiement> p = B().TablePaiement->NouveauPaiement(V);
  EXPECT_TRUE(EnregistrerMontant(*p, 5000));
  p->SetDate(EncoderDate(2028, 1, 10));
  p->SetHote(V->Hote());
  p->SetNaturePaiement(B().TableNaturePaiement->NatureParNom(CP("Espèce")));
  ASSERT_NE(B().TablePaiement->AjouterPaiement(std::move(p), V->Facture()->Id), nullptr);
  // Called directly because the payment was added without going through the page, and SetVente
  // with the same sale would keep the old entries.
  P->Ecritures.Generer();
  const std::string Ventes = B().TableJournaux->JournalVentes()->Code;
  const std::string Caisse = B().TableJournaux->JournalCaisse()->Code;
  // Total rows have no journal code and are skipped; an empty string in the set would make the
  // comparison with the cash journal alone fail.
  auto Journaux = [&] {
    std::set<std::string> j;
    for (int i = 0; i < P->Ecritures.Nombre(); ++i)
      if (!P->Ecritures.Ligne(i)->CodeJournal().empty()) j.insert(P->Ecritures.Ligne(i)->CodeJournal());
    return j;
  };
  EXPECT_TRUE(Journaux().count(Ventes));
  EXPECT_FALSE(Journaux().count(Caisse));
  P->Selecteur->CBExerciceSelect(B().TableExercice->Position(E2028, 0, false));
  EXPECT_EQ(Journaux(), std::set<std::string>{Caisse});
  EXPECT_EQ(V->Exercice(), E2027);
  EXPECT_EQ(Modifications, 0);
  // Going back to 2027 brings the sales journal back and drops the cash one, so the view of 2028
  // left nothing behind.
  P->Selecteur->CBExerciceSelect(B().TableExercice->Position(E2027, 0, false));
  EXPECT_TRUE(Journaux().count(Ventes));
  EXPECT_FALSE(Journaux().count(Caisse));
  EXPECT_EQ(Modifications, 0);
}

TEST_F(PageComptabilite, UneCelluleFusionneeNEstPasCoupeeParLaGrille) {
  TKOVAListe& G = *P->ListeMouvement;
  const QImage Image = Rendu(G);
  // The grid line on the left of a column (or above a row) of the cell,
  // near the cell's top where no text reaches.
  auto Gauche = [&](int Colonne, int Ligne) {
    // The line is drawn one pixel outside the cell, hence left - 1. One pixel below the top keeps
    // clear of the horizontal line, which would give its own colour instead.
    const QRect R = G.RectangleCellule({Colonne, Ligne});
    return Image.pixelColor(R.left() - 1, R.top() + 1);
  };
  auto Dessus = [&](int Colonne, int Ligne) {
    const QRect R = G.RectangleCellule({Colonne, Ligne});
    return Image.pixelColor(R.left() + 2, R.top() - 1);
  };
  auto Fond = [&](int Colonne, int Ligne) {
    const QRect R = G.RectangleCellule({Colonne, Ligne});
    return Image.pixelColor(R.left() + 2, R.top() + 1);
  };
  // Ligne is the colour where a grid line would be and Cellule the cell's background beside it.
  // Grid rows include the two header rows, so grid row 5 is entry row 3, the first journal's
  // totals.
  struct TCas {
    const char* Nom;
    QColor Ligne, Cellule;
    bool Fusionnee;
  } Cas[] = {
      {"Compte sur code et libellé", Gauche(1, 0), Fond(1, 0), true},
      {"code et libellé séparés", Gauche(1, 1), Fond(1, 1), false},
      {"TVA sur les deux lignes d'en-tête", Dessus(3, 1), Fond(3, 1), true},
      {"Débit sur les deux lignes d'en-tête", Dessus(4, 1), Fond(4, 1), true},
      {"code sous Compte", Dessus(0, 1), Fond(0, 1), false},
      {"en-tête du journal", Gauche(3, 2), Fond(3, 2), true},
      {"ligne de compte", Gauche(1, 3), Fond(1, 3), false},
      {"sous-totaux sur compte et journal", Gauche(2, 5), Fond(2, 5), true},
      {"sous-totaux sur le taux", Gauche(3, 5), Fond(3, 5), true},
      {"montants des sous-totaux", Gauche(4, 5), Fond(4, 5), false},
      {"totaux sur compte et journal", Gauche(1, 6), Fond(1, 6), true},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // Equal colours mean that no line was drawn, so the cells are merged. The comparison works
    // both ways: a line across a merged cell fails, and so does one lacking between separate
    // cells.
    EXPECT_EQ(C.Ligne == C.Cellule, C.Fusionnee);
  }
}
