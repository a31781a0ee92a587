// The general-ledger page: the grid painted by row kind, a posting selecting
// its document, the editors opened from it, the fiscal year picked in its
// selector, and the printout read back from PDF.
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollBar>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Colonne.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "SupportComptabilite.h"
#include "accounting/AffichageComptabilite.h"
#include "accounting/AffichageExercice.h"
#include "accounting/Comptabilite.h"
#include "accounting/ListeGrandLivre.h"
#include "accounting/QRGrandLivre.h"
#include "model/ComposantTarif.h"
#include "model/Depense.h"
#include "model/EnteteCourrier.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "reports/QRSortie.h"
#include "shell/BoutonAffichage.h"
#include "support/BaseEssai.h"
#include "support/qt/EditeurGrille.h"

namespace {

// Fixture for the ledger page: it builds a small set of books from one sale, one expense and one
// transfer, then docks the page in a bare panel instead of the main window. The tests drive the
// page through P and compare its rows with V and M. The helpers take rows of P->Table(), which are
// also the rows of the grid.
class PageGrandLivre : public TestComptabilite {
protected:
  void SetUp() override {
    TestComptabilite::SetUp();
    // Creating the years up to June 2027 gives both 2026 and 2027. This must come before Annee,
    // which uses the year it finds without checking it, and before the documents, since the
    // movement takes the current year.
    B().TableExercice->CreerJusquA(EncoderDate(2027, 6, 1));
    Annee(EncoderDate(2026, 11, 2));
    // A sale of two nights at 120,00, 50,00 paid; an expense of 120,00; a
    // movement of 40,00 from the till to the bank.
    THote* H = B().TableHote->CreerHote("Vidal", "Anne", 0);
    V = B().TableVente->CreerVente(H->Id, EncoderDate(2026, 11, 2), 0);
    THebergement* Ch = B().TableHebergement->CreerHebergement("Chambre 1", 0x00FF00, 0, 2, 1);
    FixerPrixNuit(B(), Ch, 12000);
    // The second date is the last night, not the day of departure: 2 and 3 November are two
    // nights, 240,00 in all, of which the payment of 50,00 leaves 190,00 due.
    EXPECT_NE(B().TableSejour->CreerSejour(V->Facture()->Id, EncoderDate(2026, 11, 2), EncoderDate(2026, 11, 3), Ch),
              nullptr);
    AjouterPaiement(B(), V, 5000);
    TDepense* D = B().TableDepense->AjouterDepense(EncoderDate(2026, 11, 3));
    // A new expense comes with at least one price component, and front() relies on that; the
    // amount and the account are set on this component.
    TComposantTarif* C = D->TarifDepense()->Composants().front();
    C->SetMontant(12000);
    C->SetIdCompte(B().TableCompte->ChercherParNumero("6072")->Id);
    B().TableComposantTarifDepense->Replacer(C);
    M = B().TableMouvementCompte->AjouterMouvement();
    M->SetDate(EncoderDate(2026, 11, 5));
    M->SetExercice(B().ExerciceCourant());
    // The till, 53, is credited and the bank, 5121, debited with the same 4000, so the movement
    // balances.
    M->SetCompteCredit(B().TableCompte->ChercherParNumero("53"));
    M->SetCompteDebit(B().TableCompte->ChercherParNumero("5121"));
    M->SetJournal(B().TableJournaux->JournalOperationsDiverses());
    M->Montant = 4000;
    M->Libelle = "Remise en banque";
    // Building the books marks the base as changed. Resetting the mark lets the tests tell whether
    // the page itself changes anything.
    B().Modifie = 0;

    Panneau = std::make_unique<QWidget>();
    Panneau->resize(1100, 640);
    AfficherListeGrandLivre(Page, Panneau.get());
    P = Page;
    ASSERT_NE(P, nullptr);
    Panneau->show();
    Traiter();
  }
  void TearDown() override {
    // The order matters: the page goes before the panel it is docked in, and the base, which the
    // page reads, goes last. Capture has already released Page when it gets here, so this call
    // must also cope with a second release.
    LibererListeGrandLivre(Page);
    Panneau.reset();
    TestComptabilite::TearDown();
  }

  // Picks the fiscal year containing the day. That year must exist, as the result of the search is
  // used directly.
  void Annee(TJour Jour) { B().TableExercice->SelectionnerSeul(B().TableExercice->ChercherParDate(Jour)->Id); }

  // The first row of that kind (and document), -1 when none.
  int Rang(uint8_t Genre, bool DeVente = false, bool DeMouvement = false) const {
    // Both flags only narrow the search: a posting counts as the sale's when its IdVente is not 0,
    // and as the movement's when its IdMouvement is not 0. Header, titles, total and blank rows
    // are found by Genre alone.
    for (int i = 0; i < P->Table().Nombre(); ++i) {
      const TData* D = P->Table().Ligne(i);
      if (D->Genre == Genre && (!DeVente || D->IdVente) && (!DeMouvement || D->IdMouvement)) return i;
    }
    return -1;
  }
  QPoint Centre(int Ligne) const {
    // Scrolling comes first: the ledger is longer than the panel, and a row out of view has no
    // place on screen to click. The point is taken in column 2, the label.
    P->ListeGrandLivre->DefilerVers(Ligne, 0);
    return P->ListeGrandLivre->RectangleCellule({2, Ligne}).center();
  }
  void Clic(int Ligne) {
    QTest::mouseClick(P->ListeGrandLivre, Qt::LeftButton, Qt::NoModifier, Centre(Ligne));
    Traiter();
  }
  void DoubleClic(int Ligne) {
    // The point is computed once so that both clicks land on the same spot. As with a real mouse,
    // a plain click comes first and selects the row, and the double click then opens its document.
    const QPoint C = Centre(Ligne);
    QTest::mouseClick(P->ListeGrandLivre, Qt::LeftButton, Qt::NoModifier, C);
    QTest::mouseDClick(P->ListeGrandLivre, Qt::LeftButton, Qt::NoModifier, C);
    AttendreFinEditions(P->ListeGrandLivre);
    Traiter();
  }

  static QString TextePDF(const QString& Chemin) {
    QProcess Pr;
    // Uses the external tool pdftotext. "-layout" keeps the figures of a row on one line, which
    // the test on totals depends on, and "-" sends the text to standard output. A missing tool, a
    // timeout or an error code gives an empty string.
    Pr.start("pdftotext", {"-layout", Chemin, "-"});
    if (!Pr.waitForFinished(30000) || Pr.exitCode() != 0) return QString();
    return QString::fromUtf8(Pr.readAllStandardOutput());
  }
  // Prints what the page currently shows, for the year selected at that moment, into the test's
  // own folder, and returns the text read back from it.
  QString Exporter(const char* Nom) {
    const QString Chemin = QString::fromStdString(Dossier) + QString::fromUtf8(Nom);
    std::unique_ptr<TQRLivre> R = P->PreparerImpression();
    EXPECT_TRUE(EnregistrerPDF(*R, Chemin));
    return TextePDF(Chemin);
  }

  std::unique_ptr<QWidget> Panneau;
  // The page the fixture docks in Panneau; P, the page a test looks at.
  TFicheListeGrandLivre* Page = nullptr;
  TFicheListeGrandLivre* P = nullptr;
  TVente* V = nullptr;
  TMouvementCompte* M = nullptr;
};

}  // namespace

TEST_F(PageGrandLivre, LaGrilleEtSonSelecteur) {
  EXPECT_EQ(P->PanelPrincipal->parentWidget(), Panneau.get());
  ASSERT_NE(P->Selecteur, nullptr);
  EXPECT_EQ(P->Selecteur->PanelPrincipal->parentWidget(), P->PanelExercice);
  EXPECT_EQ(P->Selecteur->LabelTitre->text(), QStringLiteral("Grand livre des écritures"));
  EXPECT_TRUE(P->Selecteur->LabelTitre->isVisibleTo(P->PanelPrincipal));
  EXPECT_FALSE(P->BtnModifier->isEnabled());
  EXPECT_EQ(P->BtnImprimer->toolTip(), QStringLiteral("Imprimer..."));
  EXPECT_EQ(P->BtnPDF->toolTip(), QStringLiteral("Exporter en PDF.."));
  const char* Titres[] = {"Date", "Jnal", "n°pièce - libellé opération", "TVA", "Lettr.", "Débit", "Crédit", "Solde"};
  ASSERT_EQ(P->ListeGrandLivre->NombreColonnes(), 8);
  for (int c = 0; c < 8; ++c) EXPECT_EQ(P->ListeGrandLivre->Colonne(c)->Titre.toStdString(), Titres[c]);
  // The label column takes what the others and the scroll bar leave, at
  // least 300.
  ASSERT_TRUE(P->ListeGrandLivre->BarreVerticaleVisible());
  EXPECT_EQ(P->ListeGrandLivre->LargeurColonne(2),
            std::max(300, P->ListeGrandLivre->width() - 2 * P->ListeGrandLivre->LargeurBordure() - 610 - 8 -
                              P->ListeGrandLivre->BarreVerticale->width()));
  EXPECT_LE(P->ListeGrandLivre->LargeurTotale() + P->ListeGrandLivre->BarreVerticale->width(),
            P->ListeGrandLivre->width());
  // The grid's height is a whole number of rows, so no row is cut at the bottom.
  EXPECT_EQ(P->ListeGrandLivre->height() % TFicheListeGrandLivre::HauteurLigne, 0);
  EXPECT_EQ(P->ListeGrandLivre->y(), 50);
  // The grid has no fixed row: the titles are rows of the table like the others, so row numbers
  // are the same on both sides and need no offset.
  EXPECT_EQ(P->ListeGrandLivre->NombreLignes(), P->Table().Nombre());
  EXPECT_GT(P->Table().Nombre(), 20);
  // Painting every kind of row on screen.
  const QImage Image = P->ListeGrandLivre->grab().toImage();
  EXPECT_FALSE(Image.isNull());
}

TEST_F(PageGrandLivre, UneEcritureSelectionneSonDocumentLesAutresLignesRien) {
  const int Mouvement = Rang(TData::GenreEcriture, false, true);
  ASSERT_GE(Mouvement, 0);
  Clic(Mouvement);
  EXPECT_EQ(P->Table().NombreSelectionnes(), 1);
  EXPECT_EQ(P->Table().LigneSelectionnee(0), P->Table().Ligne(Mouvement));
  EXPECT_TRUE(P->BtnModifier->isEnabled());
  EXPECT_TRUE(B().TableMouvementCompte->EstSelectionne(M->Id));
  const int Vente = Rang(TData::GenreEcriture, true);
  Clic(Vente);
  EXPECT_TRUE(B().TableVente->EstSelectionne(V->Id));
  // One posting is selected at a time: moving to the sale also takes the movement out of the
  // selection of its own table.
  EXPECT_FALSE(B().TableMouvementCompte->EstSelectionne(M->Id));
  for (uint8_t Genre : {TData::GenreEntete, TData::GenreTitres, TData::GenreTotal, TData::GenreVide}) {
    SCOPED_TRACE(int(Genre));
    // The first turn starts with the sale's posting selected, so it shows that clicking such a row
    // clears the selection and does not merely fail to add to it.
    Clic(Rang(Genre));
    EXPECT_EQ(P->ListeGrandLivre->NombreLignesSelectionnees(), 0);
    EXPECT_EQ(P->Table().NombreSelectionnes(), 0);
    EXPECT_FALSE(P->BtnModifier->isEnabled());
  }
}

TEST_F(PageGrandLivre, LeDoubleClicOuvreLEditeurDuDocumentEtRecalculeSurChangement) {
  int Ventes = 0, Mouvements = 0;
  bool VenteChangee = false;
  // The page opens editors through these hooks. Replacing them counts the openings without showing
  // a dialog, and VenteChangee plays the editor's answer: true when the sale was changed.
  ServicesEcrans().ModifierSelectionVente = [&] {
    ++Ventes;
    return VenteChangee;
  };
  ServicesEcrans().SaisirMouvementCompte = [&](TJournal* Journal, std::function<void()> Enregistre) {
    EXPECT_EQ(Journal, nullptr);
    ++Mouvements;
    M->Montant = 4500;
    // This callback is how the movement's editor reports that something was stored. The amount is
    // changed before the call because the page computes the ledger from the model in response.
    Enregistre();
  };
  // Header, titles, total and blank rows open nothing.
  for (uint8_t Genre : {TData::GenreEntete, TData::GenreTitres, TData::GenreTotal, TData::GenreVide}) {
    DoubleClic(Rang(Genre));
    EXPECT_FALSE(P->BtnModifier->isEnabled());
  }
  EXPECT_EQ(Ventes + Mouvements, 0);
  // The sale's editor cancelled: the ledger as it was, the base unmarked.
  const TData* Avant = P->Table().Ligne(0);
  DoubleClic(Rang(TData::GenreEcriture, true));
  EXPECT_EQ(Ventes, 1);
  // The same row object at the same address: the ledger was not rebuilt after a cancelled edit.
  EXPECT_EQ(P->Table().Ligne(0), Avant);
  EXPECT_EQ(B().Modifie, 0);
  // The movement changed in its editor: the ledger computed again.
  DoubleClic(Rang(TData::GenreEcriture, false, true));
  EXPECT_EQ(Mouvements, 1);
  EXPECT_NE(B().Modifie, 0);
  bool Vu = false;
  for (int i = 0; i < P->Table().Nombre(); ++i)
    if (P->Table().Ligne(i)->IdMouvement) {
      // A posting has its amount on one side and 0 on the other, so the sum is 4500 for the debit
      // row and for the credit row alike.
      EXPECT_EQ(P->Table().Ligne(i)->Credit + P->Table().Ligne(i)->Debit, 4500);
      Vu = true;
    }
  // Without this, a ledger that had lost the movement would pass, as the loop would check nothing.
  EXPECT_TRUE(Vu);
  // The button opens the same editor.
  Clic(Rang(TData::GenreEcriture, true));
  VenteChangee = true;
  Cliquer(P->BtnModifier);
  EXPECT_EQ(Ventes, 2);
}

TEST_F(PageGrandLivre, UnAutreExerciceChoisiDansLeSelecteur) {
  const int Avant = P->Table().Nombre();
  ASSERT_GT(Avant, 0);
  TExercice* Suivant = B().TableExercice->ChercherParDate(EncoderDate(2027, 1, 2));
  const int Index = B().TableExercice->Position(Suivant, 0, false);
  // Calls the handler of the selector directly with the position of the year in the table, as
  // choosing it in the drop-down would.
  P->Selecteur->CBExerciceSelect(Index);
  EXPECT_EQ(B().ExerciceCourant(), Suivant);
  // The next year holds only its opening: each balance of the year before,
  // on its first day, in the reopening journal.
  ASSERT_GT(P->Table().Nombre(), 0);
  EXPECT_EQ(P->ListeGrandLivre->NombreLignes(), P->Table().Nombre());
  int Ouvertures = 0;
  for (int i = 0; i < P->Table().Nombre(); ++i) {
    const TData* D = P->Table().Ligne(i);
    if (D->Genre != TData::GenreEcriture) continue;
    ++Ouvertures;
    EXPECT_EQ(D->Date, Suivant->Debut);
    EXPECT_EQ(D->CodeJournal(), B().TableJournaux->ChercherParGenre(TJournal::GenreReouverture)->Code);
    // An opening entry comes from no document, so none of the three identifiers is set.
    EXPECT_EQ(D->IdVente + D->IdDepense + D->IdMouvement, 0);
  }
  EXPECT_GT(Ouvertures, 0);
  P->Selecteur->CBExerciceSelect(B().TableExercice->Position(V->Exercice(), 0, false));
  // Going back gives the same number of rows as at the start, and the base is still unmarked:
  // looking at another year computes its opening without writing anything.
  EXPECT_EQ(P->Table().Nombre(), Avant);
  EXPECT_EQ(B().Modifie, 0);
}

TEST_F(PageGrandLivre, LeGrandLivreImprimeAlesMemesTotauxQueLEcran) {
  const QString Texte = Exporter("GrandLivre.pdf");
  ASSERT_FALSE(Texte.isEmpty());
  const QString Annee = QString::fromStdString(Cp1252VersUtf8(B().ExerciceCourant()->Libelle));
  EXPECT_TRUE(Texte.contains(QStringLiteral("Grand livre des écritures ") + Annee)) << Texte.toStdString();
  for (const char* Titre : {"date opé.", "Jnal", "TVA", "Lett.", "débit", "crédit", "solde"})
    EXPECT_TRUE(Texte.contains(QString::fromUtf8(Titre))) << Titre;
  // Each account's total line: the same figures as on screen.
  int Totaux = 0;
  const QStringList Lignes = Texte.split('\n');
  for (int i = 0; i < P->Table().Nombre(); ++i) {
    const TData* D = P->Table().Ligne(i);
    if (D->Genre != TData::GenreTotal) continue;
    ++Totaux;
    const QString Libelle = QStringLiteral("Total du compte ") + QString::fromStdString(D->NumeroCompte());
    bool Trouve = false;
    for (const QString& L : Lignes) {
      // Collapses the padding of the PDF layout to single spaces, so that a line can be cut into
      // words.
      const QStringList Mots = L.simplified().split(' ');
      const int p = Mots.indexOf(QString::fromStdString(D->NumeroCompte()));
      // Both conditions are needed: "Total du compte 53" is also contained in the line of an
      // account 531, but indexOf wants 53 as a whole word. In a line starting with that label, 53
      // is word 3 and the figures run from word 4 to the end.
      if (!L.contains(Libelle) || p < 0 || p + 1 >= Mots.size()) continue;
      // Debit, credit, then the balance with its side.
      const QString Montants = Mots.mid(p + 1).join(' ');
      // The printed words are compared with the strings the screen shows, not with numbers, so a
      // difference in format also fails. The balance is converted because it is held in
      // Windows-1252.
      EXPECT_EQ(Montants.toStdString(), D->GetDebit() + " " + D->GetCredit() + " " + Cp1252VersUtf8(D->GetSolde()));
      Trouve = true;
    }
    EXPECT_TRUE(Trouve) << Libelle.toStdString();
  }
  EXPECT_GT(Totaux, 5);
}

TEST_F(PageGrandLivre, UnGrandLivreVideImprimeSonEnteteEtSonPied) {
  Mere->GetEnteteCourrier()->Nom = "Les Tilleuls";
  // A year with no posting and nothing carried into it: the one before the
  // fixture's.
  TExercice* Vide =
      B().TableExercice->AjouterExercice("exercice 2025", EncoderDate(2025, 1, 1), EncoderDate(2025, 12, 31));
  ASSERT_NE(Vide, nullptr);
  // The selector is used rather than Annee because the page must compute its rows again for the
  // new year.
  P->Selecteur->CBExerciceSelect(B().TableExercice->Position(Vide, 0, false));
  ASSERT_EQ(P->Table().Nombre(), 0);
  const QString Texte = Exporter("Vide.pdf");
  EXPECT_TRUE(Texte.contains(QStringLiteral("Les Tilleuls"))) << Texte.toStdString();
  EXPECT_TRUE(Texte.contains(QStringLiteral("Grand livre des écritures ") +
                             QString::fromStdString(Cp1252VersUtf8(Vide->Libelle))))
      << Texte.toStdString();
  EXPECT_FALSE(Texte.contains(QStringLiteral("Total du compte")));
  // With MultilineOption the ^ matches at the start of each line, so a line opening with a lone 1
  // is enough; 10 or 1,50 would not match.
  EXPECT_TRUE(Texte.contains(QRegularExpression(QStringLiteral("^\\s*1\\s"), QRegularExpression::MultilineOption)))
      << Texte.toStdString();
}

TEST_F(PageGrandLivre, LExportPDFAnnuleNEcritRien) {
  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("Annule.pdf");
  // An empty name stands for leaving the file dialog without a choice. The second half of the test
  // gives a real path to the same button, which shows that the missing file came from the cancel
  // and not from a button that does nothing.
  ScripterModaux({ModalDe<QFileDialog>([](QFileDialog* D) { ChoisirFichier(D, ""); })});
  Cliquer(P->BtnPDF);
  EXPECT_FALSE(QFile::exists(Chemin));
  ScripterModaux({ModalDe<QFileDialog>([Chemin](QFileDialog* D) { ChoisirFichier(D, Chemin.toStdString()); })});
  Cliquer(P->BtnPDF);
  EXPECT_TRUE(QFile::exists(Chemin));
}

// The section and the page as a user sees them on the two common screens:
// the page docked where the statements screen docks it, nothing of it cut
// or overlapping; kept as pictures when KOVA_CAPTURES names a folder.
TEST_F(PageGrandLivre, Capture) {
  // The page docked by the fixture is released first, since this test looks at the one the shell
  // makes itself. P is then pointed at that one, and the helpers, which go through P, follow it.
  LibererListeGrandLivre(Page);
  Affichage->SousVueComptabilite = 11;
  Affichage->SousVueResultat = 2;
  // The two sub-view numbers are set beforehand because this handler, the one behind the section's
  // button, opens whatever they designate.
  FicheBoutonAffichage()->BtnComptabiliteMouseUp();
  Traiter();
  P = FicheListeGrandLivre();
  ASSERT_NE(P, nullptr);
  for (const QSize Taille : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(Taille.width());
    Mere->resize(Taille);
    Traiter();
    // Selecting a posting enables the modify button and puts a selected row in the picture.
    Clic(Rang(TData::GenreEcriture, true));
    const QRect Page(P->PanelPrincipal->mapTo(Mere, QPoint(0, 0)), P->PanelPrincipal->size());
    EXPECT_TRUE(Mere->rect().contains(Page));
    QWidget* Pieces[] = {P->Selecteur->CBExercice, P->Selecteur->BtnExercice, P->Selecteur->LabelTitre,
                         P->ListeGrandLivre,       P->BtnModifier,            P->BtnImprimer,
                         P->BtnPDF};
    std::vector<QRect> Rects;
    for (QWidget* W : Pieces) {
      // All the pieces are mapped to the page's main panel, whatever their own parents, so that
      // their rectangles can be compared with each other.
      const QRect R(W->mapTo(P->PanelPrincipal, QPoint(0, 0)), W->size());
      EXPECT_TRUE(P->PanelPrincipal->rect().contains(R)) << W->metaObject()->className();
      Rects.push_back(R);
    }
    // Starting j after i compares each pair once and never a piece with itself: 21 pairs for the 7
    // pieces.
    for (size_t i = 0; i < Rects.size(); ++i)
      for (size_t j = i + 1; j < Rects.size(); ++j) EXPECT_FALSE(Rects[i].intersects(Rects[j])) << i << " " << j;
    if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
      Mere->grab().save(QString::fromLocal8Bit(D) + QStringLiteral("/grand-livre-%1.png").arg(Taille.width()));
  }
  if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty()) {
    // Printed once, outside the loop, as the document is prepared from the ledger and needs no
    // picture per window size.
    std::unique_ptr<TQRLivre> R = P->PreparerImpression();
    EXPECT_TRUE(EnregistrerPDF(*R, QString::fromLocal8Bit(D) + QStringLiteral("/grand-livre.pdf")));
  }
}
