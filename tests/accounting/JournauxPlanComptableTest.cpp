// The journals screen, the chart of accounts with its account-movements
// view and the movement dialog, driven as a user does: a transfer booked
// in a journal through the dialog's keys, found in the journal and in both
// accounts' views, printed to PDF with the same totals, deleted from an
// account's view; the chart's in-place editor with Enter and Esc; the
// dialog's amount, piece number, "Suivant" and cancel in both modes.
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QFontMetrics>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include "GenerationEtablissement.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "SupportComptabilite.h"
#include "accounting/AffJournaux.h"
#include "accounting/AffichageComptabilite.h"
#include "accounting/AffichageMouvementCompte.h"
#include "accounting/ListeCompte.h"
#include "accounting/ListeJournaux.h"
#include "accounting/SaisieMouvementCompte.h"
#include "model/ComposantTarif.h"
#include "model/Depense.h"
#include "model/Journal.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/TarifCompose.h"
#include "reports/FichierPDF.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "shell/BoutonAffichage.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"
#include "support/BaseEssai.h"
#include "support/qt/Disposition.h"
#include "support/qt/EditeurGrille.h"

namespace {

class JournauxEcrans : public TestComptabilite {
protected:
  void SetUp() override {
    TestComptabilite::SetUp();
    ServicesEcrans().SaisirMouvementCompte = ExecuterSaisieMouvementCompte;
    THote* H = B().TableHote->CreerHote("Vidal", "Anne", 0);
    TVente* V = B().TableVente->CreerVente(H->Id, Jour(5), 0);
    AjouterPaiement(B(), V, 5000);
    TDepense* D = B().TableDepense->AjouterDepense(Jour(6));
    TComposantTarif* C = D->TarifDepense()->Composants().front();
    C->SetMontant(12000);
    C->SetIdCompte(Compte("6072")->Id);
    B().TableComposantTarifDepense->Replacer(C);
    B().Modifie = 0;
  }

  TJour Jour(int J) { return B().ExerciceCourant()->Debut + J; }
  TCompte* Compte(const char* N) { return B().TableCompte->ChercherParNumero(N); }
  TJournal* Journal(uint8_t Genre) { return B().TableJournaux->ChercherParGenre(Genre); }

  // The section shown on that sub-view; once shown, through its button.
  void MontrerSousVue(uint8_t SousVue) {
    if (auto* H = EcranVue<TFicheAffichageComptabilite>(40000000)) {
      Cliquer(SousVue == 9 ? H->BtnPlanComptable : H->BtnJournaux);
    } else {
      Affichage->SousVueComptabilite = SousVue;
      FicheBoutonAffichage()->BtnComptabiliteMouseUp();
    }
    Traiter();
  }
  TFicheListeJournaux* Journaux() {
    MontrerSousVue(10);
    return FicheListeJournaux();
  }
  TFicheListeCompte* Plan() {
    MontrerSousVue(9);
    return FicheListeCompte();
  }
  static QPoint Centre(TKOVAListe* G, int Colonne, int Ligne) {
    G->DefilerVers(Ligne, Colonne);
    return G->RectangleCellule({Colonne, Ligne}).center();
  }
  static void CliquerLigne(TKOVAListe* G, int Ligne, int Colonne = 0) {
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, Centre(G, Colonne, Ligne));
    Traiter();
  }
  static void DoubleCliquer(TKOVAListe* G, int Colonne, int Ligne) {
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, Centre(G, Colonne, Ligne));
    QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Centre(G, Colonne, Ligne));
    AttendreFinEditions(G);
    Traiter();
  }
  // The journal's button clicked.
  void ChoisirJournal(TFicheListeJournaux* L, const TJournal* J) {
    for (TKOVASpeedButton* Bt : L->Boutons)
      if (B().TableJournaux->JournalTrie(Bt->Tag) == J) Cliquer(Bt);
  }
  // The chart's row of an account clicked (its grid row).
  void ChoisirCompte(TFicheListeCompte* P, const TCompte* C) {
    for (int i = 0; i < P->Table.Nombre(); ++i)
      if (P->Table.Ligne(i)->IdCompte == C->Id) CliquerLigne(P->ListeCompte, i + P->ListeCompte->NombreLignesFixes());
  }
  // The grid row of the first entry line of the movement (-1 when none).
  static int LigneDe(TVueEcritures& V, TTableEcriture& T, const TMouvementCompte* M) {
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->Genre == TEcriture::GenreEcriture && T.Ligne(i)->Mouvement == M)
        return i + V.ListeMouvement->NombreLignesFixes();
    return -1;
  }
  static void Taper(QWidget* W, const QString& Texte) {
    W->setFocus();
    QTest::keyClicks(W, Texte);
    QCoreApplication::processEvents();
  }
  static void Choisir(QComboBox* C, int Index) {
    C->setCurrentIndex(Index);
    emit C->activated(Index);
  }
  // The dialog filled with the user's keys: a transfer of that amount
  // from the till to the bank.
  void Remplir(TFicheSaisieMouvementCompte* F, const QString& Montant) {
    Choisir(F->CBDebit, B().TableCompte->IndiceTrie(Compte("5121")));
    Choisir(F->CBCredit, B().TableCompte->IndiceTrie(Compte("53")));
    Taper(F->PageLibelle->EditLibelle, QStringLiteral("Remise en banque"));
    F->EditMontant->selectAll();
    Taper(F->EditMontant, Montant);
  }
  static QString TextePDF(const QString& Chemin) {
    QProcess Pr;
    Pr.start("pdftotext", {"-layout", Chemin, "-"});
    if (!Pr.waitForFinished(30000) || Pr.exitCode() != 0) return QString();
    return QString::fromUtf8(Pr.readAllStandardOutput());
  }
  TMouvementCompte* Dernier() { return B().TableMouvementCompte->MouvementTrie(B().TableMouvementCompte->Nombre() - 1, TTableMouvementCompte::IndexCode); }
};

}  // namespace

TEST_F(JournauxEcrans, UnVirementSaisiSeRetrouveDansLeJournalLesDeuxComptesEtLeJournalImprime) {
  TFicheListeJournaux* L = Journaux();
  ASSERT_NE(L, nullptr);
  ASSERT_EQ(int(L->Boutons.size()), B().TableJournaux->Nombre());
  TJournal* OD = Journal(TJournal::GenreOperationsDiverses);
  ChoisirJournal(L, OD);
  TFicheAffichageMouvementJournaux* V = L->Vue;
  ASSERT_EQ(V->Journal, OD);
  EXPECT_TRUE(L->Boutons[size_t(B().TableJournaux->Position(OD, 0, false))]->font().bold());
  const int Avant = B().TableMouvementCompte->Nombre();

  // "Ajouter..." opens the dialog on a new movement of that journal; the
  // piece number keeps its digits; Enter validates once complete.
  bool ValiderAvant = true, ValiderApres = false;
  ScripterModaux({ModalDe<TFicheSaisieMouvementCompte>([&](TFicheSaisieMouvementCompte* F) {
    EXPECT_EQ(F->CBJournaux->currentText().toStdString(), Cp1252VersUtf8(OD->TexteNomCode()));
    F->EditNumeroPiece->selectAll();
    Taper(F->EditNumeroPiece, QStringLiteral("A-77/1"));
    EXPECT_EQ(F->EditNumeroPiece->text(), QStringLiteral("771"));
    // A digit past the 16 the number holds: refused in one box, the number
    // kept as it was.
    Messages.Vider();
    Taper(F->EditNumeroPiece, QStringLiteral("1234567890123"));
    EXPECT_EQ(F->EditNumeroPiece->text(), QStringLiteral("7711234567890123"));
    EXPECT_TRUE(Messages.Textes().empty());
    Taper(F->EditNumeroPiece, QStringLiteral("4"));
    EXPECT_EQ(F->EditNumeroPiece->text(), QStringLiteral("7711234567890123"));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{" Vous devez saisir au plus 16 caractères."});
    F->EditNumeroPiece->selectAll();
    Taper(F->EditNumeroPiece, QStringLiteral("771"));
    ValiderAvant = F->BtnValider->isEnabled();
    Remplir(F, QStringLiteral("250,759"));
    ValiderApres = F->BtnValider->isEnabled();
    ToucheModal(F, Qt::Key_Return);
  })});
  Cliquer(V->BtnAjouter);
  Traiter();
  EXPECT_FALSE(ValiderAvant);
  EXPECT_TRUE(ValiderApres);
  ASSERT_EQ(B().TableMouvementCompte->Nombre(), Avant + 1);
  TMouvementCompte* M = Dernier();
  EXPECT_EQ(M->Montant, 25075);
  EXPECT_EQ(M->NumeroPiece, "771");
  EXPECT_EQ(M->Journal(), OD);
  EXPECT_TRUE(B().Modifie);
  // In the journal: both sides, and the grid's totals agree.
  EXPECT_GE(LigneDe(*V, V->TableEcritures(), M), 0);
  EXPECT_EQ(V->TableEcritures().DebitGeneral, V->TableEcritures().CreditGeneral);

  // Printed: the title, the fiscal year, the same totals.
  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("Journal.pdf");
  std::unique_ptr<TQRListe> R = V->PreparerImpression();
  ASSERT_TRUE(EnregistrerPDF(*R, Chemin));
  const QString Texte = TextePDF(Chemin);
  EXPECT_TRUE(Texte.contains(QStringLiteral("Journal des opérations diverses : ") +
                             QString::fromStdString(Cp1252VersUtf8(OD->Nom))))
      << Texte.toStdString();
  EXPECT_TRUE(Texte.contains(QString::fromStdString(Cp1252VersUtf8(SousTitreExercice(B().ExerciceCourant())))));
  std::string Debit, Credit;
  V->TableEcritures().TexteTotalDebit(Debit);
  V->TableEcritures().TexteTotalCredit(Credit);
  EXPECT_TRUE(Texte.contains(QRegularExpression(QStringLiteral("Totaux :\\s+") + QRegularExpression::escape(QString::fromStdString(Credit)) +
                                                QStringLiteral("\\s+") + QRegularExpression::escape(QString::fromStdString(Debit)))))
      << Texte.toStdString();
  EXPECT_TRUE(Texte.contains(QStringLiteral("Remise en banque")));
  EXPECT_TRUE(Texte.contains(QStringLiteral("sous-totaux :")));
  // The PDF button: nothing written when its save dialog is cancelled.
  const QString ParBouton = QString::fromStdString(Dossier) + QStringLiteral("Bouton.pdf");
  ScripterModaux({ModalDe<QFileDialog>([](QFileDialog* D) { ChoisirFichier(D, ""); })});
  Cliquer(V->BtnPDF);
  EXPECT_FALSE(QFile::exists(ParBouton));
  // Proposed under the journal's title, where PDFs go.
  QString Propose, DossierPropose;
  const QString DossierAttendu = DossierPDF();
  ScripterModaux({ModalDe<QFileDialog>([&](QFileDialog* D) {
    Propose = QFileInfo(D->selectedFiles().value(0)).fileName();
    DossierPropose = D->directory().absolutePath();
    ChoisirFichier(D, ParBouton.toStdString());
  })});
  Cliquer(V->BtnPDF);
  EXPECT_TRUE(TextePDF(ParBouton).contains(QStringLiteral("Remise en banque")));
  EXPECT_EQ(Propose, QStringLiteral("Journal des opérations diverses - ") +
                         QString::fromStdString(Cp1252VersUtf8(OD->Nom)) + QStringLiteral(".pdf"));
  EXPECT_EQ(DossierPropose, DossierAttendu);

  // Both accounts' views beside the chart show it.
  TFicheListeCompte* P = Plan();
  ASSERT_NE(P, nullptr);
  for (const char* N : {"53", "5121"}) {
    SCOPED_TRACE(N);
    ChoisirCompte(P, Compte(N));
    TFicheAffichageMouvementCompte* Vue = FicheAffichageMouvementCompte();
    ASSERT_NE(Vue, nullptr);
    EXPECT_TRUE(P->PanelAffichage->isVisible());
    EXPECT_GE(LigneDe(*Vue, Vue->TableEcritures(), M), 0);
  }
  // Deleted from the bank account's view: gone from the journal too.
  TFicheAffichageMouvementCompte* Vue = FicheAffichageMouvementCompte();
  const int Ligne = LigneDe(*Vue, Vue->TableEcritures(), M);
  CliquerLigne(Vue->ListeMouvement, Ligne, 2);
  ASSERT_TRUE(Vue->BtnSupprimer->isEnabled());
  Messages.Vider();
  Cliquer(Vue->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  EXPECT_EQ(B().TableMouvementCompte->Nombre(), Avant);
  // Only the lines of the account's sales and expenses stay.
  for (int i = 0; i < Vue->TableEcritures().Nombre(); ++i)
    EXPECT_EQ(Vue->TableEcritures().Ligne(i)->Mouvement, nullptr);
  L = Journaux();
  ChoisirJournal(L, OD);
  for (int i = 0; i < L->Vue->TableEcritures().Nombre(); ++i)
    EXPECT_EQ(L->Vue->TableEcritures().Ligne(i)->Mouvement, nullptr);
}

// The longest pieces a movement carries, twelve digits as the program
// numbers them and sixteen characters typed, show whole in the journal's
// view and in each account's: the column of pieces is as wide as the
// widest piece of its lines.
TEST_F(JournauxEcrans, LesPiecesLonguesSeLisentEntieres) {
  const QStringList Pieces{QStringLiteral("260101144612"), QStringLiteral("2601011446123456")};
  std::vector<TMouvementCompte*> Mouvements;
  for (const QString& P : Pieces) {
    TMouvementCompte* M = B().TableMouvementCompte->AjouterMouvement();
    M->SetDate(Jour(10));
    M->SetExercice(B().ExerciceCourant());
    M->SetCompteCredit(Compte("53"));
    M->SetCompteDebit(Compte("5121"));
    M->SetJournal(Journal(TJournal::GenreOperationsDiverses));
    M->Montant = 4000;
    M->Libelle = "Remise en banque";
    M->NumeroPiece = P.toStdString();
    Mouvements.push_back(M);
  }
  TFicheListeJournaux* L = Journaux();
  ASSERT_NE(L, nullptr);
  ChoisirJournal(L, Journal(TJournal::GenreOperationsDiverses));
  for (TMouvementCompte* M : Mouvements) {
    const int Ligne = LigneDe(*L->Vue, L->Vue->TableEcritures(), M);
    ASSERT_GE(Ligne, 0);
    L->Vue->ListeMouvement->DefilerVers(Ligne, 0);
    EXPECT_EQ(TextesCoupes(L->Vue->ListeMouvement, Pieces), QStringList());
  }
  TFicheListeCompte* P = Plan();
  ASSERT_NE(P, nullptr);
  for (const char* N : {"53", "5121"}) {
    SCOPED_TRACE(N);
    ChoisirCompte(P, Compte(N));
    TFicheAffichageMouvementCompte* Vue = FicheAffichageMouvementCompte();
    ASSERT_NE(Vue, nullptr);
    for (TMouvementCompte* M : Mouvements) {
      const int Ligne = LigneDe(*Vue, Vue->TableEcritures(), M);
      ASSERT_GE(Ligne, 0);
      Vue->ListeMouvement->DefilerVers(Ligne, 0);
      EXPECT_EQ(TextesCoupes(Vue->ListeMouvement, Pieces), QStringList());
    }
  }
}

// The widest figures the books make show whole: forty movements of twenty
// million from the till to the bank, thirteen-digit pieces, totals past
// eight hundred million with their side, "(d)" on the bank, "(c)" on the
// till, the grid's scroll bar shown. In the journal's view and each
// account's, every amount of the lines, of the pieces' totals and of the
// totals under the grid is written whole.
TEST_F(JournauxEcrans, LesMontantsLesPlusLargesSeLisentEntiers) {
  for (int i = 0; i < 40; ++i) {
    TMouvementCompte* M = B().TableMouvementCompte->AjouterMouvement();
    M->SetDate(Jour(10 + i));
    M->SetExercice(B().ExerciceCourant());
    M->SetCompteCredit(Compte("53"));
    M->SetCompteDebit(Compte("5121"));
    M->SetJournal(Journal(TJournal::GenreOperationsDiverses));
    M->Montant = 2000000000 + 1111111 * i;
    M->Libelle = "Remise en banque";
    M->NumeroPiece = "26010114461" + std::to_string(10 + i);
  }
  TFicheListeJournaux* L = Journaux();
  ASSERT_NE(L, nullptr);
  ChoisirJournal(L, Journal(TJournal::GenreOperationsDiverses));
  {
    SCOPED_TRACE("journal");
    std::string Debit;
    L->Vue->TableEcritures().TexteTotalDebit(Debit);
    EXPECT_GE(Debit.size(), 12u) << Debit;
    EXPECT_TRUE(L->Vue->ListeMouvement->BarreVerticaleVisible());
    EXPECT_EQ(ChiffresCoupesDisposition(L->Vue).join(QLatin1Char('\n')).toStdString(), "");
  }
  TFicheListeCompte* P = Plan();
  ASSERT_NE(P, nullptr);
  for (const auto& [N, Cote] : {std::pair{"5121", "(d)"}, std::pair{"53", "(c)"}}) {
    SCOPED_TRACE(N);
    ChoisirCompte(P, Compte(N));
    TFicheAffichageMouvementCompte* Vue = FicheAffichageMouvementCompte();
    ASSERT_NE(Vue, nullptr);
    std::string Solde;
    Vue->TableEcritures().TexteSolde(Solde);
    EXPECT_TRUE(Solde.ends_with(Cote)) << Solde;
    EXPECT_TRUE(Vue->ListeMouvement->BarreVerticaleVisible());
    EXPECT_EQ(ChiffresCoupesDisposition(Vue).join(QLatin1Char('\n')).toStdString(), "");
  }
}

// The bank account's movements on the generated establishment of ten years
// and 200 units (made once into the folder KOVA_ETABLISSEMENTS), its
// current fiscal year, the main window at 1366 x 768: every figure whole,
// the picture kept in KOVA_IMAGES. Run by hand, offscreen or under X with a
// window manager:
//   xvfb-run -s "-screen 0 1366x768x24" sh -c 'openbox & KOVA_ETABLISSEMENTS=/tmp KOVA_IMAGES=.
//     QT_QPA_PLATFORM=xcb build/dev/tests/test_accounting --gtest_also_run_disabled_tests
//     --gtest_filter="*ImageMouvementsDuCompteEnBanque*"'
TEST_F(JournauxEcrans, DISABLED_ImageMouvementsDuCompteEnBanque) {
  const QByteArray Cache = qgetenv("KOVA_ETABLISSEMENTS");
  if (Cache.isEmpty()) GTEST_SKIP() << "KOVA_ETABLISSEMENTS names no folder";
  const std::string Fichier = generation::FichierEtablissement(generation::TTaille{}, Cache.toStdString() + "/");
  ASSERT_FALSE(Fichier.empty());
  ASSERT_TRUE(Mere->OuvrirBase(Fichier));
  Traiter();
  Mere->show();
  Mere->showNormal();
  Mere->resize(1366, 768);
  Traiter();
  TFicheListeCompte* P = Plan();
  ASSERT_NE(P, nullptr);
  ChoisirCompte(P, Compte("5121"));
  TFicheAffichageMouvementCompte* Vue = FicheAffichageMouvementCompte();
  ASSERT_NE(Vue, nullptr);
  Traiter();
  EXPECT_EQ(ChiffresCoupesDisposition(Vue).join(QLatin1Char('\n')).toStdString(), "");
  if (const QByteArray D = qgetenv("KOVA_IMAGES"); !D.isEmpty()) {
    EXPECT_TRUE(Mere->grab().save(QString::fromLocal8Bit(D) + QStringLiteral("/mouvements-5121.png")));
  }
}

// The journals' names show whole in an account's movements under the
// chart of accounts: a movement typed in the reopening journal and one in
// the miscellaneous operations journal, on the bank account.
TEST_F(JournauxEcrans, LesNomsDesJournauxSeLisentEntiersDansLesMouvementsDUnCompte) {
  std::vector<TMouvementCompte*> Mouvements;
  QStringList Noms;
  for (const uint8_t G : {TJournal::GenreReouverture, TJournal::GenreOperationsDiverses}) {
    TMouvementCompte* M = B().TableMouvementCompte->AjouterMouvement();
    M->SetDate(Jour(10));
    M->SetExercice(B().ExerciceCourant());
    M->SetCompteCredit(Compte("53"));
    M->SetCompteDebit(Compte("5121"));
    M->SetJournal(Journal(G));
    M->Montant = 4000;
    M->Libelle = "Remise en banque";
    Mouvements.push_back(M);
    Noms << VersQString(Journal(G)->Nom);
  }
  TFicheListeCompte* P = Plan();
  ASSERT_NE(P, nullptr);
  ChoisirCompte(P, Compte("5121"));
  TFicheAffichageMouvementCompte* Vue = FicheAffichageMouvementCompte();
  ASSERT_NE(Vue, nullptr);
  for (TMouvementCompte* M : Mouvements) {
    const int Ligne = LigneDe(*Vue, Vue->TableEcritures(), M);
    ASSERT_GE(Ligne, 0);
    Vue->ListeMouvement->DefilerVers(Ligne, 0);
    EXPECT_EQ(TextesCoupes(Vue->ListeMouvement, Noms), QStringList());
  }
}

TEST_F(JournauxEcrans, LesLignesDeVentesEtDeDepensesNeSeSuppriment) {
  TFicheListeJournaux* L = Journaux();
  ChoisirJournal(L, Journal(TJournal::GenreAchats));
  TFicheAffichageMouvementJournaux* V = L->Vue;
  int Ligne = -1;
  for (int i = 0; i < V->TableEcritures().Nombre() && Ligne < 0; ++i)
    if (V->TableEcritures().Ligne(i)->Depense) Ligne = i + V->ListeMouvement->NombreLignesFixes();
  ASSERT_GE(Ligne, 0);
  EXPECT_FALSE(V->BtnModifier->isEnabled());
  CliquerLigne(V->ListeMouvement, Ligne, 2);
  EXPECT_TRUE(V->BtnModifier->isEnabled());
  EXPECT_FALSE(V->BtnSupprimer->isEnabled());
  EXPECT_TRUE(B().TableDepense->EstSelectionne(V->TableEcritures().LigneSelectionnee(0)->Depense->Id));
}

TEST_F(JournauxEcrans, LeDialogueAnnuleSuivantEtModeModification) {
  TJournal* Caisse = Journal(TJournal::GenreCaisse);
  const int Avant = B().TableMouvementCompte->Nombre();
  // Letters in the amount: the message, the amount shown again. Esc
  // deletes the movement being entered.
  ScripterModaux({ModalDe<TFicheSaisieMouvementCompte>([&](TFicheSaisieMouvementCompte* F) {
    EXPECT_TRUE(F->BtnSuivant->isVisible());
    F->EditMontant->selectAll();
    Taper(F->EditMontant, QStringLiteral("12"));
    EXPECT_EQ(F->Mouvement->Montant, 1200);
    Taper(F->EditMontant, QStringLiteral("x"));
    EXPECT_TRUE(Messages.AMontre(" Vous devez saisir un nombre."));
    EXPECT_EQ(F->EditMontant->text(), QStringLiteral("12,00"));
    EXPECT_EQ(F->Mouvement->Montant, 1200);
    ToucheModal(F, Qt::Key_Escape);
  })});
  EXPECT_FALSE(Mere->AjouterMouvementCompte(Caisse));
  EXPECT_EQ(B().TableMouvementCompte->Nombre(), Avant);

  // "Suivant" keeps the complete movement and opens a blank one with the
  // same nature and journal; Enter on the blank one does nothing; cancel
  // then deletes only the blank one.
  TNaturePaiement* Nature = B().TableNaturePaiement->NatureParType(2);
  TJournal* OD = Journal(TJournal::GenreOperationsDiverses);
  bool SuivantInactif = false, ValiderInactif = false;
  ScripterModaux({ModalDe<TFicheSaisieMouvementCompte>([&](TFicheSaisieMouvementCompte* F) {
    SuivantInactif = !F->BtnSuivant->isEnabled();
    Choisir(F->CBNature, 2);
    Choisir(F->CBJournaux, B().TableJournaux->Position(OD, 0, false));
    Remplir(F, QStringLiteral("0,29"));
    ASSERT_TRUE(F->BtnSuivant->isEnabled());
    TMouvementCompte* Premier = F->Mouvement;
    Cliquer(F->BtnSuivant);
    EXPECT_NE(F->Mouvement, Premier);
    EXPECT_EQ(Premier->Montant, 29);
    EXPECT_EQ(F->Mouvement->NaturePaiement(), Nature);
    EXPECT_EQ(F->Mouvement->Journal(), OD);
    EXPECT_EQ(F->Mouvement->Montant, 0);
    EXPECT_EQ(F->EditMontant->text(), QStringLiteral("0,00"));
    ValiderInactif = !F->BtnValider->isEnabled();
    ToucheModal(F, Qt::Key_Return);
    Traiter();
    EXPECT_TRUE(F->isVisible());
    Cliquer(F->BtnAnnuler);
  })});
  EXPECT_TRUE(Mere->AjouterMouvementCompte(Caisse));
  EXPECT_TRUE(SuivantInactif);
  EXPECT_TRUE(ValiderInactif);
  ASSERT_EQ(B().TableMouvementCompte->Nombre(), Avant + 1);
  TMouvementCompte* M = Dernier();
  EXPECT_EQ(M->Montant, 29);

  // Modification mode: no "Suivant"; after the first change neither Esc
  // nor "Annuler" cancels, and the change stays.
  B().TableMouvementCompte->SelectionnerSeul(M->Id);
  bool AnnulerAvant = false, AnnulerApres = true;
  ScripterModaux({ModalDe<TFicheSaisieMouvementCompte>([&](TFicheSaisieMouvementCompte* F) {
    EXPECT_FALSE(F->BtnSuivant->isVisible());
    AnnulerAvant = F->BtnAnnuler->isEnabled();
    F->EditMontant->selectAll();
    Taper(F->EditMontant, QStringLiteral("45"));
    AnnulerApres = F->BtnAnnuler->isEnabled();
    ToucheModal(F, Qt::Key_Escape);
    Traiter();
    EXPECT_TRUE(F->isVisible());
    ToucheModal(F, Qt::Key_Return);
  })});
  EXPECT_TRUE(Mere->ModifierSelectionMouvementCompte());
  EXPECT_TRUE(AnnulerAvant);
  EXPECT_FALSE(AnnulerApres);
  EXPECT_EQ(M->Montant, 4500);
}

TEST_F(JournauxEcrans, LePlanComptableRenumeroteEnPlaceAvecEntreeEtEchap) {
  TFicheListeCompte* P = Plan();
  ASSERT_NE(P, nullptr);
  TCompte* C = B().TableCompte->AjouterCompte("6076", "Essai");
  P->Rafraichir();
  int Ligne = -1;
  for (int i = 0; i < P->Table.Nombre(); ++i)
    if (P->Table.Ligne(i)->IdCompte == C->Id) Ligne = i + P->ListeCompte->NombreLignesFixes();
  ASSERT_GE(Ligne, 0);
  auto Saisir = [&](const QString& Texte, Qt::Key Touche) {
    QTimer::singleShot(0, P->ListeCompte, [&, Texte, Touche] {
      TEditeurListe* E = P->ListeCompte->Editeur;
      ASSERT_NE(E, nullptr);
      E->selectAll();
      E->del();
      QTest::keyClicks(E, Texte);
      QTest::keyClick(E, Touche);
    });
    DoubleCliquer(P->ListeCompte, 0, Ligne);
  };
  // Esc: nothing changes, no message.
  Messages.Vider();
  Saisir(QStringLiteral("6079"), Qt::Key_Escape);
  EXPECT_EQ(C->Numero, "6076");
  EXPECT_TRUE(Messages.Boites.empty());
  // A number of another account: the message, the number kept.
  Saisir(QStringLiteral("6072"), Qt::Key_Return);
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(C->Numero, "6076");
  // A number beginning with 9: the class message.
  Saisir(QStringLiteral("9071"), Qt::Key_Return);
  EXPECT_TRUE(Messages.AMontre("Le 1er caractère du code d'un compte doit être compris entre 1 et 8."));
  // Accepted: the row shows it, the base is marked.
  B().Modifie = 0;
  Saisir(QStringLiteral("6079"), Qt::Key_Return);
  EXPECT_EQ(C->Numero, "6079");
  EXPECT_EQ(P->Table.LigneDe(C->Id)->Numero, "6079");
  EXPECT_TRUE(P->Table.LigneDe(C->Id)->FinitParNeuf);
  EXPECT_TRUE(B().Modifie);

  // Deleting the red rows: exactly those go; without selection the
  // movements panel is hidden.
  std::vector<int32_t> Rouges;
  for (int i = 0; i < P->Table.Nombre(); ++i)
    if (!P->Table.Ligne(i)->NonSupprimable) Rouges.push_back(P->Table.Ligne(i)->IdCompte);
  ASSERT_FALSE(Rouges.empty());
  const int Avant = B().TableCompte->Nombre();
  Messages.Vider();
  Cliquer(P->BtnSupprimerNul);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer les articles non utilisés ?"));
  EXPECT_EQ(B().TableCompte->Nombre(), Avant - int(Rouges.size()));
  for (int32_t Id : Rouges) EXPECT_EQ(B().TableCompte->ChercherParId(Id), nullptr);
  EXPECT_EQ(P->Table.Nombre(), B().TableCompte->Nombre());
  EXPECT_FALSE(P->PanelAffichage->isVisible());
  // A used account refuses its deletion.
  ChoisirCompte(P, Compte("6072"));
  Messages.Vider();
  Cliquer(P->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Suppression impossible. \r\nCet article est utilisé."));
  EXPECT_NE(Compte("6072"), nullptr);
}

// The journal's grid takes the room the screen leaves beside the buttons:
// the account's and the entry's labels share what the columns' own widths
// leave, so that a long label ("Etat - Taxes sur le chiffre d'affaires")
// shows whole; on a narrow screen every column keeps its own width, the
// piece's wide enough for a whole reference.
TEST_F(JournauxEcrans, LesLibellesDuJournalPrennentLaPlaceDeLEcran) {
  for (const int Largeur : {1900, 900}) {
    SCOPED_TRACE(Largeur);
    Mere->resize(Largeur, 800);
    Traiter();
    TFicheListeJournaux* L = Journaux();
    ASSERT_NE(L, nullptr);
    ChoisirJournal(L, Journal(TJournal::GenreVentes));
    L->Retailler();
    Traiter();
    TKOVAListe* G = L->Vue->ListeMouvement;
    const int Propres[] = {70, 100, 60, 160, 130, 90, 90, 50};
    int Somme = 0;
    for (int c = 0; c < G->NombreColonnes(); ++c) Somme += G->LargeurColonne(c);
    for (const int c : {cjDate, cjPiece, cjCodeCompte, cjDebit, cjCredit, cjTVA}) {
      EXPECT_EQ(G->LargeurColonne(c), Propres[c]) << c;
    }
    // A payment's ten-digit reference shows whole in the piece's column.
    EXPECT_LT(QFontMetrics(G->font()).horizontalAdvance(QStringLiteral("2601013426")) + 8,
              G->LargeurColonne(cjPiece));
    if (Largeur == 900) {
      EXPECT_EQ(G->LargeurColonne(cjLibelleCompte), Propres[cjLibelleCompte]);
      EXPECT_EQ(G->LargeurColonne(cjLibelle), Propres[cjLibelle]);
      continue;
    }
    // The columns end where the grid leaves room for its scroll bar, the
    // labels sharing the rest.
    EXPECT_GT(G->LargeurColonne(cjLibelleCompte), Propres[cjLibelleCompte] + 100);
    EXPECT_EQ(G->LargeurColonne(cjLibelleCompte) - Propres[cjLibelleCompte],
              G->LargeurColonne(cjLibelle) - Propres[cjLibelle]);
    EXPECT_LE(Somme + 2 * G->LargeurBordure(), G->width());
    EXPECT_GE(Somme + 2 * G->LargeurBordure() + 4 + L->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 1,
              G->width());
    const QFontMetrics M(G->font());
    EXPECT_LE(M.horizontalAdvance(QStringLiteral("Etat - Taxes sur le chiffre d'affaires")),
              G->LargeurColonne(cjLibelleCompte));
  }
}
