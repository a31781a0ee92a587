// The balance sheet page, its heading editor with the depreciation, the
// account detail and the printout, and the statements screen that docks
// the balance sheet, the income statement and the ledger, driven as a user
// does: clicks in the grid, the commands of each side, the editor's keys,
// the amount dialog, the page buttons and the button bar's menu, the PDF
// read back.
#include <QFileDialog>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "SupportComptabilite.h"
#include "accounting/AffListeBilan.h"
#include "accounting/AffRelationBilan.h"
#include "accounting/AffichageExercice.h"
#include "accounting/DetailCompteBilan.h"
#include "accounting/ListeBilan.h"
#include "accounting/ListeEcriture.h"
#include "accounting/ListeGrandLivre.h"
#include "accounting/ListeResultat.h"
#include "accounting/QRBilan.h"
#include "accounting/SaisieRubriqueBilan.h"
#include "model/MouvementCompte.h"
#include "model/Rubrique.h"
#include "reports/QRSortie.h"
#include "shell/BoutonAffichage.h"
#include "shell/SaisieEntier.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"
#include "support/EtatBase.h"
#include "support/qt/EditeurGrille.h"

namespace {

// Fixture of the balance sheet tests. Each test starts with the same three headings and one entry,
// already shown in a page docked in Panneau. The headings are the tables' own objects, so a test
// reads a new position or flag straight from Immobilisations, Total or Capital.
class PageBilan : public TestComptabilite {
protected:
  // Builds the data before the page: the headings, their links, then the entry, and Montrer last,
  // because the page computes its rows from what the base holds when it is made.
  void SetUp() override {
    TestComptabilite::SetUp();
    // Assets: "Immobilisations" on 21, then a partial total; liabilities:
    // "Capital" on 101. 1 000,00 of capital bought equipment on 21.
    H().Vider();
    // The links sit in a table apart from the headings and refer to them by Id, so both tables are
    // emptied before new headings are made.
    B().TableRelationCompteBilan->Vider();
    Immobilisations = Rubrique(0, "Immobilisations", "21");
    // No account is given, so no link is made: the amounts of this heading come from the assets
    // rows placed above it, and its position therefore matters.
    Total = Rubrique(0, "Total actif", nullptr);
    Total->SetTotalPartiel(true);
    Capital = Rubrique(1, "Capital", "101");
    TMouvementCompte* m = B().TableMouvementCompte->AjouterMouvement();
    m->SetDate(B().ExerciceCourant()->Debut + 10);
    m->SetExercice(B().ExerciceCourant());
    m->SetCompteCredit(B().TableCompte->ChercherParNumero("101"));
    m->SetCompteDebit(B().TableCompte->ChercherParNumero("21"));
    // Amounts are in cents: 100000 is 1 000,00, which the page writes as "1000".
    m->Montant = 100000;
    m->Libelle = "Apport";
    // Building the data may mark the file. The mark is cleared here so that a test that later
    // reads Modifie sees what its own gestures did.
    B().Modifie = 0;
    Montrer();
  }
  // Undoes SetUp in reverse order: the page goes first, then the panel that hosts it, then what
  // the base fixture holds.
  void TearDown() override {
    LibererListeBilan();
    Panneau.reset();
    TestComptabilite::TearDown();
  }
  // Shows the page anew from the present state of the base. The former page is freed before its
  // panel is replaced, and P is fetched again, so a pointer or a grid taken from P before this
  // call must not be used after it.
  void Montrer() {
    LibererListeBilan();
    Panneau = std::make_unique<QWidget>();
    Panneau->resize(1366, 700);
    AfficherListeBilan(Panneau.get());
    P = FicheListeBilan();
    ASSERT_NE(P, nullptr);
    Panneau->show();
    Traiter();
  }

  TTableRubriqueBilan& H() { return *B().TableRubriqueBilan; }
  // Adds a heading on a side, 0 for assets and 1 for liabilities, at the end of that side. With an
  // account number it is linked to that account, which must exist in the chart; with a null one it
  // stays without accounts.
  TRubriqueBilan* Rubrique(uint8_t Cote, const char* Libelle, const char* Compte) {
    auto* R = static_cast<TRubriqueBilan*>(H().AjouterRubrique(Cote, Libelle));
    if (Compte) {
      // Two separate facts: the flag says that the heading works from accounts, the link says from
      // which one. A heading can carry the flag with no link at all, as the editor test with the
      // refused account shows.
      R->SetLieeAuxComptes(true);
      B().TableRelationCompteBilan->AjouterLien(R->Id, B().TableCompte->ChercherParNumero(Compte)->Id);
    }
    return R;
  }
  // The assets texts of a row (label, gross, depreciation, net, net n-1).
  std::vector<std::string> Actif(int Ligne) const {
    // Ligne counts the rows of data from 0, without the header rows. A missing row gives an empty
    // vector, so a comparison with the expected texts fails instead of reading through null.
    const TDataBilan* D = P->DataBilan->LigneTriee(Ligne);
    if (!D) return {};
    // The label is held in code page 1252 and is converted to compare with the UTF-8 literals of
    // the tests. The amounts are already formatted texts.
    return {Cp1252VersUtf8(D->LibelleActif), D->BrutActif, D->AmortissementActif, D->NetActif, D->NetActifPrecedent};
  }
  // The row is a grid row and counts the two header rows: the first row of data, Actif(0), is grid
  // row 2. The point is in the coordinates of the grid widget.
  QPoint Centre(int Colonne, int LigneGrille) const {
    return P->ListeBilan->RectangleCellule({Colonne, LigneGrille}).center();
  }
  void Clic(int Colonne, int LigneGrille) {
    QTest::mouseClick(P->ListeBilan, Qt::LeftButton, Qt::NoModifier, Centre(Colonne, LigneGrille));
    Traiter();
  }
  // A plain click comes first, as with a real mouse, so the row is selected before the double
  // click acts on it. The point is computed once, so both events land on the same cell even if the
  // first one refreshes the page.
  void DoubleClic(int Colonne, int LigneGrille) {
    const QPoint C = Centre(Colonne, LigneGrille);
    QTest::mouseClick(P->ListeBilan, Qt::LeftButton, Qt::NoModifier, C);
    QTest::mouseDClick(P->ListeBilan, Qt::LeftButton, Qt::NoModifier, C);
    AttendreFinEditions(P->ListeBilan);
    Traiter();
  }
  // Replaces the label of the heading: the old text is selected, so the first key overwrites it.
  // The keys are sent one at a time, which lets the editor react to each character, including
  // those past the maximum length.
  static void Taper(TFicheSaisieRubrique* F, const QString& Texte) {
    F->PageLibelle->EditLibelle->setFocus();
    F->PageLibelle->EditLibelle->selectAll();
    QTest::keyClicks(F->PageLibelle->EditLibelle, Texte);
    QCoreApplication::processEvents();
  }
  // The editor opened by Action, Dans run in it.
  void DansEditeur(const std::function<void()>& Action, std::function<void(TFicheSaisieRubriqueBilan*)> Dans) {
    // Vu proves that the editor did open. Without it, a command that opens nothing would leave the
    // checks in Dans unrun and the test would pass.
    bool Vu = false;
    // The script is installed before Action runs, because Action opens a modal window and does not
    // return until it is closed. Dans therefore has to leave the editor itself, by a button, a key
    // or a close.
    ScripterModaux({ModalDe<TFicheSaisieRubriqueBilan>([&](TFicheSaisieRubriqueBilan* F) {
      Vu = true;
      Dans(F);
    })});
    Action();
    Traiter();
    EXPECT_TRUE(Vu);
  }
  // The amount dialog answered with the text typed.
  void MontantTape(const QString& Texte) {
    // Only prepares the answer: the call must come before the gesture that opens the dialog. Texte
    // is captured by value because the script runs after this function has returned.
    ScripterModaux({ModalDe<TFicheSaisieMontant>([Texte](TFicheSaisieMontant* M) {
      M->EditMontant->selectAll();
      QTest::keyClick(M->EditMontant, Qt::Key_Delete);
      QTest::keyClicks(M->EditMontant, Texte);
      ToucheModal(M, Qt::Key_Return);
    })});
  }
  // Formats a row of the editor's account list through the function that gives its column texts:
  // gross, depreciation and net, in that order.
  static std::vector<std::string> Rangee(const TTableAffRelationBilan& T, int I) {
    return {TexteColonneRelationBilan(*T.Ligne(I), 0), TexteColonneRelationBilan(*T.Ligne(I), 1),
            TexteColonneRelationBilan(*T.Ligne(I), 2)};
  }
  // Reads a PDF back as text with the pdftotext program, which must be installed on the machine
  // that runs the tests. The layout option keeps the cells of a printed row on one line, which the
  // patterns with spaces between amounts rely on.
  static QString TextePDF(const QString& Chemin) {
    QProcess Pr;
    Pr.start("pdftotext", {"-layout", Chemin, "-"});
    // A program that does not start, runs past 30 seconds or reports an error gives an empty text,
    // so the searches made in it fail.
    if (!Pr.waitForFinished(30000) || Pr.exitCode() != 0) return QString();
    return QString::fromUtf8(Pr.readAllStandardOutput());
  }

  std::unique_ptr<QWidget> Panneau;
  // Not owned: the page is made by AfficherListeBilan or by the statements screen, and freed by
  // LibererListeBilan or with that screen. It has to be fetched again after either.
  TFicheListeBilan* P = nullptr;
  TRubriqueBilan *Immobilisations = nullptr, *Total = nullptr, *Capital = nullptr;
};

}  // namespace

TEST_F(PageBilan, LaGrilleSaMiseEnPageEtLaSelectionParMoitie) {
  // The columns share the width in 14 parts: 4 + 1 + 1 + 1 + 1 for the assets and 4 + 1 + 1 for
  // the liabilities. The division drops the remainder: a panel 1366 wide would give 1362 / 14 =
  // 97, with 4 pixels left over.
  const int b = (P->PanelPrincipal->width() - 4) / 14;
  EXPECT_EQ(P->LargeurColonne(), b);
  const int Attendues[] = {4 * b, b, b, b, b, 4 * b, b, b};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(P->ListeBilan->LargeurColonne(i), Attendues[i]) << i;
  EXPECT_EQ(P->ListeBilan->NombreLignesFixes(), 2);
  // The height is a whole number of 20-pixel rows, so no row is cut at the bottom of the grid.
  EXPECT_EQ(P->ListeBilan->height() % 20, 0);
  EXPECT_EQ(P->GBActif->width(), 8 * b);
  // The liabilities box gives up 86 pixels of its six parts to the two print buttons: the first
  // starts at 6 * b - 84, two pixels after the box ends, and the second 42 pixels further.
  EXPECT_EQ(P->GBPassif->width(), 6 * b - 86);
  EXPECT_EQ(P->BtnImprimer->x(), P->GBPassif->x() + 6 * b - 84);
  EXPECT_EQ(P->BtnPDF->x(), P->BtnImprimer->x() + 42);
  const std::string Annee = Cp1252VersUtf8(B().ExerciceCourant()->Libelle);
  EXPECT_EQ(P->SelecteurExercice->LabelTitre->text().toStdString(), "Bilan comptable " + Annee);
  // The four leading spaces are the margin a heading has by default and belong to the text of the
  // row. The partial total below repeats 1000, as it adds the single row above it.
  EXPECT_EQ(Actif(0), (std::vector<std::string>{"    Immobilisations", "1000", "0", "1000", "0"}));
  EXPECT_EQ(Actif(1), (std::vector<std::string>{"    Total actif", "1000", "0", "1000", "0"}));
  // A row carries one heading of each side: "Capital", the first of the liabilities, shares row 0
  // with "Immobilisations".
  EXPECT_EQ(P->DataBilan->LigneTriee(0)->MontantPassif, "1000");

  // The assets half of the first row (grid row 2): its heading only.
  Clic(3, 2);
  EXPECT_TRUE(H().EstSelectionne(Immobilisations->Id));
  EXPECT_EQ(H().NombreSelectionnes(), 1);
  EXPECT_TRUE(P->BtnModifierActif->isEnabled());
  EXPECT_FALSE(P->BtnModifierPassif->isEnabled());
  // The colour is read 3 pixels from the left edge of the cell (centre minus half the column, plus
  // 3) and 6 below its middle, away from the letters of the label. The same point in column 5
  // shows that the other half of the row is not painted.
  const QImage Image = Rendu(*P->ListeBilan);
  EXPECT_EQ(Image.pixelColor(Centre(0, 2) + QPoint(-Attendues[0] / 2 + 3, 6)), QColor(119, 255, 119));
  EXPECT_NE(Image.pixelColor(Centre(5, 2) + QPoint(-Attendues[5] / 2 + 3, 6)), QColor(119, 255, 119));
  // The liabilities half.
  Clic(7, 2);
  EXPECT_TRUE(H().EstSelectionne(Capital->Id));
  EXPECT_FALSE(P->BtnModifierActif->isEnabled());
  EXPECT_TRUE(P->BtnSupprimerPassif->isEnabled());
  // Either header row selects nothing and refreshes nothing: the buttons
  // keep their state.
  for (int Ligne : {0, 1}) {
    Clic(6, Ligne);
    EXPECT_EQ(H().NombreSelectionnes(), 0);
    EXPECT_EQ(P->DataBilan->PremiereLigneSelectionnee(), nullptr);
    EXPECT_TRUE(P->BtnSupprimerPassif->isEnabled());
  }
  // The liabilities half of a row without liabilities heading: commands
  // on, nothing opens.
  Clic(5, 3);
  EXPECT_TRUE(P->BtnModifierPassif->isEnabled());
  int Ouverts = 0;
  // A window that opened by mistake would be counted and closed, so the test fails on Ouverts
  // instead of waiting in a modal loop.
  QuandModal([&](QWidget* M) {
    ++Ouverts;
    M->close();
  }, 300);
  DoubleClic(6, 3);
  Cliquer(P->BtnModifierPassif);
  EXPECT_EQ(Ouverts, 0);

  // Moving: the first heading cannot go up (recomputed, base untouched);
  // down it goes.
  Clic(0, 2);
  Cliquer(P->BtnMonterActif);
  EXPECT_EQ(Immobilisations->Position, 1);
  // Still 0 after the clicks, the commands that opened nothing and the refused move: selecting and
  // recomputing do not count as changes to the file.
  EXPECT_EQ(B().Modifie, 0);
  Cliquer(P->BtnDescendreActif);
  EXPECT_EQ(Immobilisations->Position, 2);
  EXPECT_NE(B().Modifie, 0);
  // The partial total has taken the first place and has nothing above it to add, so its amounts
  // fall to 0 although "Immobilisations" still holds 1000 below.
  EXPECT_EQ(Actif(0), (std::vector<std::string>{"    Total actif", "0", "0", "0", "0"}));
  // Deleting asks first.
  Clic(0, 3);
  // The answer is queued before the click, since the question is asked and answered during it.
  // Grid row 3 now holds "Immobilisations", which has just moved down.
  Messages.Reponses = {mrOui};
  Cliquer(P->BtnSupprimerActif);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  // "Total actif" is the assets heading left, and it shares the single remaining row with
  // "Capital".
  EXPECT_EQ(H().NombreRubriques(0), 1);
  EXPECT_EQ(P->DataBilan->Nombre(), 1);
}

TEST_F(PageBilan, LesTitresDesColonnesEntiersDansLEcranDesEtats) {
  // Docked beside the statements screen's buttons, an amount column is
  // narrow: the years' labels are made smaller, no title is cut.
  LibererListeBilan();
  // The sub-view and the page are chosen before the button acts, because it opens what these two
  // fields say: 11 is the statements screen and 0 its balance sheet.
  Affichage->SousVueComptabilite = 11;
  Affichage->SousVueResultat = 0;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  // This page was made by the statements screen; the one the fixture had shown is freed, so P is
  // replaced before anything uses it.
  P = FicheListeBilan();
  ASSERT_NE(P, nullptr);
  for (const QSize Taille : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(Taille.width());
    Mere->resize(Taille);
    Traiter();
    const QStringList Coupes = TitresCoupes(P->ListeBilan);
    EXPECT_TRUE(Coupes.isEmpty()) << Coupes.join(QStringLiteral(", ")).toStdString();
    // No grid line crosses a title spanning cells: the year over the three
    // asset columns, "Actif" over both header rows.
    const QImage Image = P->ListeBilan->grab().toImage();
    const int H0 = P->ListeBilan->HauteurLigne(0);
    // Recognizes the grey in which the grid draws its lines. The tests below count such pixels
    // where a line would run through a merged title, and expect none.
    auto Grise = [&](int X, int Y) { return Image.pixelColor(X, Y) == QColor(128, 128, 128); };
    for (const int Colonne : {cbAmortissement, cbNet}) {
      // One pixel left of a column is the border it shares with the previous one. "Amortissement"
      // and "Net" are tested because the borders before them lie under the title that spans the
      // three asset columns.
      const int X = P->ListeBilan->RectangleColonnes(QRect(), Colonne, Colonne).left() - 1;
      int Lignes = 0;
      for (int Y = 4; Y < H0 - 1; ++Y) Lignes += Grise(X, Y);  // inside the row, off its borders
      EXPECT_EQ(Lignes, 0) << "column " << Colonne;
    }
    const QRect Actif = P->ListeBilan->RectangleColonnes(QRect(), cbLibelleActif, cbLibelleActif);
    int Lignes = 0;
    // H0, the height of the first header row, is also the ordinate at which the line between the
    // two header rows would be drawn. The ends of the cell are left out, since the vertical
    // borders there are grey too.
    for (int X = Actif.left() + 2; X < Actif.right() - 1; ++X) Lignes += Grise(X, H0);
    EXPECT_EQ(Lignes, 0) << "between the header rows under \"Actif\"";
  }
}

TEST_F(PageBilan, LAmortissementTapeChangeLeBrutLAmortissementEtLeNet) {
  // The heading opened by a double click; its row selected, then
  // "Amortissement..." with 150,50: the editor's row and totals follow,
  // "Annuler" still enabled; "Valider" keeps the change and the page shows
  // it computed again.
  DansEditeur([&] { DoubleClic(1, 2); },
              [&](TFicheSaisieRubriqueBilan* F) {
                EXPECT_TRUE(F->ModeModification);
                ASSERT_EQ(F->Relations->Nombre(), 1);
                EXPECT_EQ(Rangee(*F->Relations, 0), (std::vector<std::string>{"1000", "0", "1000"}));
                // The depreciation belongs to one account, so its command stays off until a row of
                // the list is selected.
                EXPECT_FALSE(F->BtnAmorti->isEnabled());
                QTest::mouseClick(F->ListeCompte, Qt::LeftButton, Qt::NoModifier,
                                  F->ListeCompte->RectangleCellule({0, 2}).center());
                EXPECT_TRUE(F->BtnAmorti->isEnabled());
                // The answer to the amount dialog is prepared while the editor is already open:
                // scripts nest, and the click that follows opens the dialog on top of it.
                MontantTape(QStringLiteral("150,50"));
                Cliquer(F->BtnAmorti);
                // The row shows whole units while the totals keep the cents: 100000 - 15050 =
                // 84950. 150,50 is written 150 and 849,50 is written 850, so the texts shown still
                // add up to 1000.
                EXPECT_EQ(Rangee(*F->Relations, 0), (std::vector<std::string>{"1000", "150", "850"}));
                EXPECT_EQ(F->Relations->TotalAmortissement, 15050);
                EXPECT_EQ(F->Relations->TotalNet, 84950);
                // Level 2 stands for a change that affects amounts. A change of presentation alone
                // gives 1, and an editor where nothing was changed stays at 0.
                EXPECT_EQ(F->NiveauModification, 2);
                EXPECT_TRUE(F->BtnAnnuler->isEnabled());
                // A double click on the depreciation cell types it again,
                // for the row clicked.
                MontantTape(QStringLiteral("200"));
                QTest::mouseDClick(F->ListeCompte, Qt::LeftButton, Qt::NoModifier,
                                   F->ListeCompte->RectangleCellule({3, 2}).center());
                AttendreFinEditions(F->ListeCompte);
                QCoreApplication::processEvents();
                // The amount typed replaces the former one and is not added to it: 200,00 gives
                // 20000, not 35050.
                EXPECT_EQ(F->Relations->TotalAmortissement, 20000);
                Cliquer(F->BtnValider);
              });
  // 1000 - 200 = 800. The column of the previous year stays at 0, as the depreciation was entered
  // for the current one.
  EXPECT_EQ(Actif(0), (std::vector<std::string>{"    Immobilisations", "1000", "200", "800", "0"}));
  EXPECT_EQ(Actif(1), (std::vector<std::string>{"    Total actif", "1000", "200", "800", "0"}));
  EXPECT_NE(B().Modifie, 0);

  // The PDF shows the same.
  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("/bilan.pdf");
  // The path is captured by value and the file dialog is scripted before the click that opens it.
  // The file goes into the folder of the test.
  ScripterModaux({ModalDe<QFileDialog>([Chemin](QFileDialog* D) { ChoisirFichier(D, Chemin.toStdString()); })});
  Cliquer(P->BtnPDF);
  const QString Texte = TextePDF(Chemin);
  for (const char* Attendu : {"Actif", "Brut", "Amortissement", "provisions", "Net", "Passif", "Exercice n-1",
                              "Capital"})
    EXPECT_TRUE(Texte.contains(QString::fromUtf8(Attendu))) << Attendu;
  const std::string Annee = Cp1252VersUtf8(B().ExerciceCourant()->Libelle);
  EXPECT_TRUE(Texte.contains(QString::fromStdString("Bilan comptable : " + Annee)));
  // Label and amounts must follow each other on one line of the text, with any spacing: this
  // checks that each amount is printed in its column, which separate searches would not show.
  EXPECT_TRUE(Texte.contains(QRegularExpression(QStringLiteral("Immobilisations\\s+1000\\s+200\\s+800\\s+0"))))
      << Texte.toStdString();
  EXPECT_TRUE(Texte.contains(QRegularExpression(QStringLiteral("Total actif\\s+1000\\s+200\\s+800\\s+0"))));
  EXPECT_TRUE(Texte.contains(QRegularExpression(QStringLiteral("Capital\\s+1000\\s+0"))));
}

// An account with a balance under no heading is named under the grid, in
// red, the grid a row shorter; linked again, the warning goes.
TEST_F(PageBilan, UnCompteSansRubriqueEstNommeSousLaGrille) {
  EXPECT_FALSE(P->LabelAvertissement->isVisible());
  // Kept as a number because Montrer below frees this page. It is the height without the warning,
  // to which the grid must come back at the end.
  const int Hauteur = P->ListeBilan->height();
  TMouvementCompte* m = B().TableMouvementCompte->AjouterMouvement();
  m->SetDate(B().ExerciceCourant()->Debut + 20);
  m->SetExercice(B().ExerciceCourant());
  m->SetCompteCredit(B().TableCompte->ChercherParNumero("101"));
  // 5121 is linked to no heading, while 101 is under "Capital": one half of the entry reaches the
  // statement and the other does not, which is the case the warning reports.
  m->SetCompteDebit(B().TableCompte->ChercherParNumero("5121"));
  m->Montant = 25000;
  Montrer();
  EXPECT_TRUE(P->LabelAvertissement->isVisible());
  EXPECT_EQ(P->LabelAvertissement->text(),
            QStringLiteral("Attention : le compte 5121 a un solde mais n'est lié à aucune rubrique du bilan."));
  EXPECT_EQ(P->ListeBilan->height(), Hauteur - TFicheEtatDeuxCotes::HauteurLigne);
  EXPECT_LE(P->LabelAvertissement->geometry().bottom(), P->PanelCommande->geometry().top());
  B().TableRelationCompteBilan->AjouterLien(Immobilisations->Id, B().TableCompte->ChercherParNumero("5121")->Id);
  // The link was added directly in the table, so the page knows nothing of it: the rows are
  // computed first, then Actualiser redraws from them and lays out the warning and the grid.
  P->DataBilan->Calculer();
  P->Actualiser();
  Traiter();
  EXPECT_FALSE(P->LabelAvertissement->isVisible());
  EXPECT_EQ(P->ListeBilan->height(), Hauteur);
  // Index 3 is the net: 1 000,00 on 21 plus 250,00 on 5121, both now under "Immobilisations".
  EXPECT_EQ(Actif(0)[3], "1250");
}

TEST_F(PageBilan, LeNetDeLExercicePrecedentEstCeluiDeSonAmortissement) {
  // The year before: 300,00 of equipment on 21, 150,00 of it depreciated
  // that year. The page and its printout show 150 as the previous net, and
  // the equipment carried into year n (1 000,00 + 300,00).
  const TExercice* N = B().ExerciceCourant();
  // The day before the current year starts belongs to the previous one. If no such year is found
  // it is created, so the test does not depend on the years the base fixture provides.
  TExercice* Precedent = B().TableExercice->ChercherParDate(N->Debut - 1);
  if (!Precedent || Precedent == N) Precedent = B().TableExercice->AjouterAnneeCivile(AnneeDe(N->Debut) - 1);
  ASSERT_NE(Precedent, nullptr);
  TMouvementCompte* m = B().TableMouvementCompte->AjouterMouvement();
  m->SetDate(Precedent->Debut + 10);
  m->SetExercice(Precedent);
  m->SetCompteCredit(B().TableCompte->ChercherParNumero("101"));
  m->SetCompteDebit(B().TableCompte->ChercherParNumero("21"));
  m->Montant = 30000;
  auto* Lien = static_cast<TRelationCompteBilan*>(
      B().TableRelationCompteBilan->ChercherLien(Immobilisations->Id, B().TableCompte->ChercherParNumero("21")->Id));
  ASSERT_NE(Lien, nullptr);
  // A depreciation is stored on the link between heading and account, one amount per year. Set
  // here for the year before, it must leave the depreciation column of the current year at 0.
  Lien->SetAmortissement(Precedent->Id, 15000);
  Montrer();
  // Gross is 1000 + 300 = 1300 and the net is the same, without depreciation this year. The last
  // column is 300 - 150 = 150: the previous net takes off the depreciation of its own year.
  EXPECT_EQ(Actif(0), (std::vector<std::string>{"    Immobilisations", "1300", "0", "1300", "150"}));
  EXPECT_EQ(Actif(1), (std::vector<std::string>{"    Total actif", "1300", "0", "1300", "150"}));

  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("/precedent.pdf");
  // The report is prepared and saved directly, without the button and its file dialog, which
  // another test already goes through.
  ASSERT_TRUE(EnregistrerPDF(*P->PreparerImpression(), Chemin));
  const QString Texte = TextePDF(Chemin);
  EXPECT_TRUE(Texte.contains(QRegularExpression(QStringLiteral("Immobilisations\\s+1300\\s+0\\s+1300\\s+150"))))
      << Texte.toStdString();
  // The liabilities have no depreciation: the previous year shows its full 300, and the current
  // one 1000 + 300.
  EXPECT_TRUE(Texte.contains(QRegularExpression(QStringLiteral("Capital\\s+1300\\s+300"))));
}

TEST_F(PageBilan, LEditeurNAccepteQueLesComptesDeBilan) {
  TCompte* Charge = B().TableCompte->ChercherParNumero("606101");
  // Takes the first special account in sorted order, whichever it is. The assertion after the loop
  // stops the test if the chart has none.
  TCompte* Special = nullptr;
  for (int i = 0; i < B().TableCompte->Nombre() && !Special; ++i)
    if (TCompte* c = B().TableCompte->CompteTrie(i); c->EstCompteSpecial()) Special = c;
  ASSERT_NE(Special, nullptr);
  TRubriqueBilan* Nouvelle = nullptr;
  DansEditeur([&] { Cliquer(P->BtnAjouterPassif); },
              [&](TFicheSaisieRubriqueBilan* F) {
                Nouvelle = static_cast<TRubriqueBilan*>(F->Rubrique);
                EXPECT_TRUE(F->BtnSuivant->isVisible());
                // 130 characters are typed and 120 kept, the limit of a balance sheet label. The
                // income statement has a lower one, 50.
                Taper(F, QString(130, QChar('p')));
                EXPECT_EQ(Nouvelle->Libelle, std::string(120, 'p'));
                // The choice of account is prepared before the click on "Ajouter" that asks for
                // it. The account of class 6 must be refused with a message.
                ListeEditee(1, [&] { B().TableCompte->SelectionnerSeul(Charge->Id); });
                Cliquer(F->BtnAjouter);
                EXPECT_TRUE(Messages.AMontre("Le compte sélectionné n'est pas un compte de bilan (classe 1 à 5)."));
                EXPECT_EQ(F->Relations->Nombre(), 0);
                // The refusal concerns the account, not the heading: it is marked as linked to
                // accounts although its list is still empty.
                EXPECT_TRUE(Nouvelle->LieeAuxComptes);
                ListeEditee(1, [&] { B().TableCompte->SelectionnerSeul(Special->Id); });
                Cliquer(F->BtnAjouter);
                EXPECT_EQ(F->Relations->Nombre(), 1);
                ToucheModal(F, Qt::Key_Return);
              });
  ASSERT_NE(Nouvelle, nullptr);
  EXPECT_EQ(Nouvelle->Cote, 1);
  // The validated heading comes back selected in the page. It was added from the liabilities side,
  // so it takes the second row there, under "Capital".
  EXPECT_TRUE(H().EstSelectionne(Nouvelle->Id));
  EXPECT_EQ(Cp1252VersUtf8(P->DataBilan->LigneTriee(1)->LibellePassif), "    " + std::string(120, 'p'));
  // "Annuler" in creation mode removes the new heading.
  const int Avant = H().NombreRubriques(0);
  DansEditeur([&] { Cliquer(P->BtnAjouterActif); },
              [&](TFicheSaisieRubriqueBilan* F) { ToucheModal(F, Qt::Key_Escape); });
  EXPECT_EQ(H().NombreRubriques(0), Avant);
}

TEST_F(PageBilan, LeDetailDuCompteDepuisLEditeur) {
  DansEditeur([&] { DoubleClic(0, 2); },
              [&](TFicheSaisieRubriqueBilan* F) {
                QTest::mouseClick(F->ListeCompte, Qt::LeftButton, Qt::NoModifier,
                                  F->ListeCompte->RectangleCellule({0, 2}).center());
                bool Vu = false;
                // Set from inside the editor's own script: the detail opens on top of the editor,
                // and Vu, declared outside, tells afterwards that it did.
                ScripterModaux({ModalDe<TFicheDetailCompteBilan>([&](TFicheDetailCompteBilan* D) {
                  Vu = true;
                  EXPECT_EQ(D->windowTitle().left(3), QStringLiteral("21 "));
                  // One entry gives three rows: the table holds other rows besides the entries, so
                  // its count is not a number of movements.
                  ASSERT_EQ(D->Table.Nombre(), 3);
                  EXPECT_EQ(D->Table.TotalDebit, 100000);
                  // The balance is credit minus debit: 0 - 100000. An asset account with a debit
                  // balance is thus negative here, although the statement shows it as 1000.
                  EXPECT_EQ(D->Table.Solde, -100000);
                  EXPECT_EQ(D->ListeMouvement->NombreLignesFixes(), 2);
                  EXPECT_EQ(D->ListeTotaux->NombreColonnes(), 3);
                  // The totals right under the debit, credit and balance
                  // columns.
                  TKOVAListe* G = D->ListeMouvement;
                  TKOVAListe* T = D->ListeTotaux;
                  for (int i = 0; i < 3; ++i) {
                    const QRect Colonne = G->RectangleCellule({cdbDebit + i, 0});
                    const QRect Total = T->RectangleCellule({i, 0});
                    // Each grid gives its cells in its own coordinates, so both right edges are
                    // brought into those of the window before they are compared.
                    EXPECT_EQ(G->mapTo(D, Colonne.topRight()).x(), T->mapTo(D, Total.topRight()).x()) << i;
                  }
                  Cliquer(D->BtnAnnuler);
                })});
                // A double click on the gross value opens it.
                QTest::mouseDClick(F->ListeCompte, Qt::LeftButton, Qt::NoModifier,
                                   F->ListeCompte->RectangleCellule({2, 2}).center());
                AttendreFinEditions(F->ListeCompte);
                QCoreApplication::processEvents();
                EXPECT_TRUE(Vu);
                // Opening the detail and leaving it without a change counts as no modification of
                // the heading.
                EXPECT_EQ(F->NiveauModification, 0);
                ToucheModal(F, Qt::Key_Escape);
              });
}

TEST_F(PageBilan, LImpressionEnPaysage) {
  auto R = P->PreparerImpression();
  EXPECT_EQ(R->Orientation, QPageLayout::Landscape);
  // The paper uses the same 14 parts as the screen, taken from the width of the printed band.
  // Column 5, the liabilities label, starts after 4 + 1 + 1 + 1 + 1 = 8 of them.
  const int u = R->BandeDetail.Largeur() / 14;
  const int Largeurs[] = {4 * u, u, u, u, u, 4 * u, u, u};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(R->LargeurColonne(i), Largeurs[i]) << i;
  EXPECT_EQ(R->BordColonne(5), 8 * u);
  // A 40-row statement asks for data 43 times.
  H().Vider();
  // The first loop alternates sides, 20 headings each; the second adds 20 to the assets. That
  // makes 40 on one side and 20 on the other, and the statement is as long as its longer side: 40
  // rows, not 60.
  for (int i = 0; i < 40; ++i) Rubrique(uint8_t(i % 2), ("Rubrique " + std::to_string(i)).c_str(), nullptr);
  for (int i = 0; i < 20; ++i) Rubrique(0, ("Suite " + std::to_string(i)).c_str(), nullptr);
  P->DataBilan->Calculer();
  ASSERT_EQ(P->DataBilan->Nombre(), 40);
  auto R40 = P->PreparerImpression();
  int Demandes = 0;
  // The report's own handler is kept and called from the counting one. Without that call the
  // report would receive no data and the count would mean nothing.
  auto Suite = R40->SurBesoinDonnees;
  R40->SurBesoinDonnees = [&](bool& Encore) {
    ++Demandes;
    Suite(Encore);
  };
  EXPECT_TRUE(EnregistrerPDF(*R40, QString::fromStdString(Dossier) + QStringLiteral("/quarante.pdf")));
  EXPECT_EQ(Demandes, 43);
}

// --- the statements screen --------------------------------------------------------------------------------

TEST_F(PageBilan, LEcranDesEtatsGardeSaPageEtNEnDockeQuUne) {
  LibererListeBilan();
  // 41200000 is the number under which the statements screen is registered; the refresh further
  // down uses the same one.
  EXPECT_TRUE(EstEcranDe<TFicheListeEcriture>(TableVues(), 41200000));
  Affichage->SousVueResultat = 0;
  Affichage->SousVueComptabilite = 11;
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  TFicheListeEcriture* E = FicheListeEcriture();
  ASSERT_NE(E, nullptr);
  // Counts the pages that exist at the moment of the call, as the three accessors answer null for
  // a page that is not shown. One page exactly is expected while the screen is open, none once it
  // is left.
  auto Pages = [] {
    return int(FicheListeBilan() != nullptr) + int(FicheListeResultat() != nullptr) +
           int(FicheListeGrandLivre() != nullptr);
  };
  // The button of the current page is bold and carries a glyph; the others have neither. The Tag
  // of a button is the number of its page, as in SousVueResultat.
  auto Marque = [&](int Tag) {
    for (TKOVASpeedButton* Bt : E->Boutons) {
      SCOPED_TRACE(Bt->Tag);
      EXPECT_EQ(Bt->font().bold(), Bt->Tag == Tag);
      EXPECT_EQ(Bt->Glyph().isNull(), Bt->Tag != Tag);
    }
  };
  ASSERT_EQ(E->Boutons.size(), 3u);
  EXPECT_EQ(E->Boutons[1]->Caption(), QStringLiteral("Compte de résultat"));
  EXPECT_EQ(E->Boutons[2]->Caption(), QStringLiteral("Grand livre des écritures"));
  ASSERT_NE(FicheListeBilan(), nullptr);
  EXPECT_EQ(Pages(), 1);
  Marque(0);
  EXPECT_TRUE(E->PanelAffichage->isAncestorOf(FicheListeBilan()->ListeBilan));

  // The page's own button computes nothing again.
  const TFicheListeBilan* PageAvant = FicheListeBilan();
  // Both addresses are kept: the same page with the same data table means that neither was rebuilt
  // by the click.
  const TTableDataBilan* Avant = FicheListeBilan()->DataBilan;
  Cliquer(E->Boutons[0]);
  EXPECT_EQ(FicheListeBilan(), PageAvant);
  EXPECT_EQ(FicheListeBilan()->DataBilan, Avant);
  // Another button: that page alone.
  Cliquer(E->Boutons[2]);
  // The click also records the page in the display settings, from which the screen takes the page
  // to show when it is opened again.
  EXPECT_EQ(Affichage->SousVueResultat, 2);
  ASSERT_NE(FicheListeGrandLivre(), nullptr);
  EXPECT_EQ(Pages(), 1);
  Marque(2);
  // A refresh docks one page, made anew.
  TableVues().Actualiser(41200000);
  Traiter();
  EXPECT_EQ(Pages(), 1);
  EXPECT_NE(FicheListeGrandLivre(), nullptr);

  // The button bar's menu from another accounting sub-view.
  FicheBoutonAffichage()->CmdFinanceClick(0);
  Traiter();
  EXPECT_EQ(FicheListeEcriture(), nullptr);
  EXPECT_EQ(Pages(), 0);
  FicheBoutonAffichage()->CmdResultatClic(1);
  Traiter();
  E = FicheListeEcriture();
  ASSERT_NE(E, nullptr);
  ASSERT_NE(FicheListeResultat(), nullptr);
  EXPECT_EQ(Pages(), 1);
  Marque(1);
  // Another section and back: the same page.
  FicheBoutonAffichage()->BtnPlanningMouseUp();
  Traiter();
  EXPECT_EQ(FicheListeEcriture(), nullptr);
  EXPECT_EQ(Pages(), 0);
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  // No page number was given this time: the accounting button alone brings back the income
  // statement, the page in use when the section was left.
  EXPECT_NE(FicheListeResultat(), nullptr);
  EXPECT_EQ(Pages(), 1);
  FicheBoutonAffichage()->CmdResultatClic(0);
  Traiter();
  EXPECT_NE(FicheListeBilan(), nullptr);
  EXPECT_EQ(Pages(), 1);

  // The buttons: half the strip's height, between 25 and 100.
  E = FicheListeEcriture();
  ASSERT_NE(E, nullptr);
  // Half the height, held between 25 and 100: 700 gives 350, brought down to 100; 150 gives 75; 40
  // gives 20, brought up to 25.
  const struct {
    int Hauteur, Bouton;
  } Cas[] = {{700, 100}, {150, 75}, {40, 25}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Hauteur);
    // The title takes its own height at the top, so it is added to leave exactly c.Hauteur for the
    // strip of buttons.
    E->PanelPrincipal->resize(900, c.Hauteur + TFicheListeEcriture::HauteurTitre);
    E->PlacerBoutons();
    for (int i = 0; i < 3; ++i) {
      // The buttons are stacked without gaps, 250 wide: with a height of 75 they start at 0, 75
      // and 150.
      EXPECT_EQ(E->Boutons[size_t(i)]->geometry(), QRect(0, i * c.Bouton, 250, c.Bouton));
    }
  }
}

namespace {

// The heading editor, opened on a heading ("Modifier", a double click) or
// on a new one ("Ajouter..."), an edit made in it, then left by each way
// that does not validate: "Annuler" stays enabled whatever was edited, and
// the base is as the editor found it, table by table with their last Ids,
// the file not marked; the statement shows the headings as they were.
TEST_F(PageBilan, LEditeurDeRubriqueAnnuleRemetLaBaseCommeIlLaTrouvee) {
  // An account the edited headings are not linked to, so that the "an account linked" gesture adds
  // a new link, which cancelling must take away.
  TCompte* Capital101 = B().TableCompte->ChercherParNumero("101");
  ASSERT_NE(Capital101, nullptr);
  struct TOuverture {
    const char* Nom;
    std::function<void()> Ouvrir;
  };
  const std::vector<TOuverture> Ouvertures = {
      {"a heading modified (double click)", [&] { DoubleClic(0, 2); }},
      {"a new heading (Ajouter...)", [&] { Cliquer(P->BtnAjouterActif); }},
  };
  struct TGeste {
    const char* Nom;
    std::function<void(TFicheSaisieRubriqueBilan*)> Faire;
  };
  const std::vector<TGeste> Gestes = {
      {"its label typed", [&](TFicheSaisieRubriqueBilan* F) { Taper(F, QStringLiteral("Actif immobilise")); }},
      {"gras ticked", [](TFicheSaisieRubriqueBilan* F) { F->CBGras->click(); }},
      {"a margin chosen", [](TFicheSaisieRubriqueBilan* F) { F->CBLarge->click(); }},
      {"a blank line made", [](TFicheSaisieRubriqueBilan* F) { F->CBLigne->click(); }},
      {"an account linked",
       [&](TFicheSaisieRubriqueBilan* F) {
         ListeEditee(1, [&] { B().TableCompte->SelectionnerSeul(Capital101->Id); });
         Cliquer(F->BtnAjouter);
       }},
      {"its kind changed", [](TFicheSaisieRubriqueBilan* F) { F->CBTotalGeneral->click(); }},
  };
  struct TSortie {
    const char* Nom;
    std::function<void(TFicheSaisieRubriqueBilan*)> Quitter;
  };
  const std::vector<TSortie> Sorties = {
      {"Annuler", [](TFicheSaisieRubriqueBilan* F) { Cliquer(F->BtnAnnuler); }},
      {"Esc", [](TFicheSaisieRubriqueBilan* F) { ToucheModal(F, Qt::Key_Escape); }},
      {"the close box", [](TFicheSaisieRubriqueBilan* F) { F->close(); }},
  };
  // Row 1 is "Total actif", which adds the row above it: it would show a change of its own as well
  // as one left in the amounts of "Immobilisations".
  const std::vector<std::string> Avant = Actif(1).empty() ? std::vector<std::string>{} : Actif(1);
  // Each opening is combined with each edit and each way out: 2 x 6 x 3 = 36 runs on the same
  // base. A run that left something behind would also disturb the next ones, and the trace names
  // the combination.
  for (const TOuverture& O : Ouvertures)
    for (const TGeste& G : Gestes)
      for (const TSortie& S : Sorties) {
        SCOPED_TRACE(std::string(O.Nom) + ", " + G.Nom + ", left by " + S.Nom);
        B().Modifie = 0;
        // Taken after the mark is cleared and before the editor opens, so that the creation of a
        // heading by "Ajouter..." is itself among the things to be undone.
        const TEtatBase Etat = EtatBase(B());
        bool AnnulerActif = false, Ferme = false;
        DansEditeur(O.Ouvrir, [&](TFicheSaisieRubriqueBilan* F) {
          G.Faire(F);
          Traiter();
          // Read after the edit and before leaving, while the window still exists. The results are
          // kept in variables and checked once the editor has closed.
          AnnulerActif = F->BtnAnnuler->isVisible() && F->BtnAnnuler->isEnabled();
          S.Quitter(F);
          Traiter();
          Ferme = !F->isVisible();
          // A way out that did not close the editor would leave its modal loop running for good.
          // Ferme is already recorded, so the failure is still reported.
          if (!Ferme) F->done(mrAnnuler);
        });
        EXPECT_TRUE(AnnulerActif) << "\"Annuler\" greyed";
        EXPECT_TRUE(Ferme);
        // PartiesChangees names what differs between the two states; an empty text means that
        // nothing does.
        EXPECT_EQ(PartiesChangees(Etat, EtatBase(B())), "");
        EXPECT_EQ(B().Modifie, 0) << "the file marked";
        EXPECT_EQ(Actif(1), Avant) << "the statement's row";
      }
}

// "Valider" keeps what was edited and marks the file; "Suivant" keeps the
// heading it leaves, and the next one cancelled goes alone.
TEST_F(PageBilan, LEditeurDeRubriqueGardeCeQuiEstValide) {
  DansEditeur([&] { DoubleClic(0, 2); },
              [&](TFicheSaisieRubriqueBilan* F) {
                F->CBGras->click();
                Cliquer(F->BtnValider);
              });
  EXPECT_TRUE(Immobilisations->Gras);
  EXPECT_EQ(B().Modifie, 1);
  // Cleared again so that the second half of the test shows that "Suivant" followed by "Annuler"
  // marks the file by itself.
  B().Modifie = 0;
  const int Avant = H().NombreRubriques(0);
  DansEditeur([&] { Cliquer(P->BtnAjouterActif); },
              [&](TFicheSaisieRubriqueBilan* F) {
                Taper(F, QStringLiteral("Stocks"));
                // Validates "Stocks" and puts a new empty heading in the same editor. The label
                // typed next goes to that one, and "Annuler" removes it alone.
                Cliquer(F->BtnSuivant);
                Traiter();
                Taper(F, QStringLiteral("Creances"));
                Cliquer(F->BtnAnnuler);
              });
  EXPECT_EQ(H().NombreRubriques(0), Avant + 1);
  int Stocks = 0, Creances = 0;
  // Goes through the headings of both sides. The two labels are plain ASCII, so they are compared
  // without conversion from code page 1252.
  for (int i = 0; i < H().Nombre(); ++i) {
    const auto* R = static_cast<const TRubrique*>(H().ArticleParPosition(i));
    Stocks += R->Libelle == "Stocks";
    Creances += R->Libelle == "Creances";
  }
  EXPECT_EQ(Stocks, 1);
  EXPECT_EQ(Creances, 0);
  EXPECT_EQ(B().Modifie, 1);
}

}  // namespace
