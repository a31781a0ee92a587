// The cash, bank movements and VAT movements views on screen: the views'
// Tags, a row's document becoming the base's selection, the editors on a
// double click, the deletion of a manual movement only after the question,
// the reconciliation mark on a double click, sorting with subtotals, the
// text export's kinds and the printed lists read back from PDF.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QProcess>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "SupportComptabilite.h"
#include "accounting/AffichageMouvementBancaire.h"
#include "accounting/AffichageMouvementTaxe.h"
#include "accounting/ListeMouvementCaisse.h"
#include "model/ComposantTarif.h"
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"
#include "reports/FichierPDF.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "shell/FicheMere.h"
#include "shell/Vues.h"
#include "support/BaseEssai.h"
#include "support/qt/Disposition.h"

namespace {

class EcransTresorerie : public TestComptabilite {
protected:
  void SetUp() override {
    TestComptabilite::SetUp();
    ServicesEcrans().ExecuterExportTxt = [this] { Exports.push_back(TFicheMere::Instance()->TypeExport); };
    ServicesEcrans().ModifierSelectionVente = [this] {
      ++Ventes;
      return false;
    };
    B().DebutPeriode = EncoderDate(2026, 3, 1);
    B().FinPeriode = EncoderDate(2026, 4, 30);
    Caisse = B().TableCompte->CompteCaisse();
    // Two cash payments, a cash expense, a manual cash movement; a card
    // payment and a refund in the bank.
    V = B().TableVente->CreerVente(B().TableHote->CreerHote("Vidal", "Anne", 0)->Id, EncoderDate(2026, 3, 2), 0);
    AjouterRepasVente(B(), V, 22000, EncoderDate(2026, 3, 2), "70613");
    Paiement(V, 12000, EncoderDate(2026, 3, 3), true, "A1");
    Paiement(V, 5000, EncoderDate(2026, 4, 4), true, "A2");
    Paiement(V, 4000, EncoderDate(2026, 3, 5), false, "C1");
    Paiement(V, -1000, EncoderDate(2026, 3, 6), false, "R1");
    TDepense* D = B().TableDepense->AjouterDepense(EncoderDate(2026, 3, 10));
    TComposantTarif* C = D->TarifDepense()->Composants().front();
    C->SetMontant(3000);
    C->SetIdCompte(B().TableCompte->ChercherParNumero("6072")->Id);
    B().TableComposantTarifDepense->Replacer(C);
    B().TableDepense->SetNaturePaiement(D, Nature(true));
    B().TableDepense->SetReleveBancaire(D, nullptr);
    M = B().TableMouvementCompte->AjouterMouvement();
    M->SetDate(EncoderDate(2026, 3, 20));
    M->SetCompteCredit(Caisse);
    M->SetCompteDebit(B().TableCompte->ChercherParNumero("5121"));
    M->Montant = 4000;
    M->NumeroPiece = "M1";
    M->Libelle = "Remise en banque";
    B().Modifie = 0;
    Panneau = std::make_unique<QWidget>();
    Panneau->resize(1100, 640);
    Panneau->show();
  }
  void TearDown() override {
    TableVues().Liberer(40500000);
    TableVues().Liberer(40601000);
    LibererMouvementTaxe(VueTaxe);
    Panneau.reset();
    TestComptabilite::TearDown();
  }

  TNaturePaiement* Nature(bool EnCaisse) {
    for (int i = 0; i < B().TableNaturePaiement->Nombre(); ++i)
      if (auto* N = B().TableNaturePaiement->NatureParType(i); (N->Caisse != 0) == EnCaisse) return N;
    return nullptr;
  }
  TPaiement* Paiement(TVente* Vente, int32_t Montant, TJour J, bool EnCaisse, const char* Reference) {
    TPaiement* P = AjouterPaiement(B(), Vente, Montant);
    B().TablePaiement->FixerDate(P, J);
    P->SetNaturePaiement(Nature(EnCaisse));
    P->Reference = Reference;
    B().TablePaiement->FixerReleveBancaire(P, EnCaisse ? nullptr : B().TableReleveBancaire->ReleveParDefautDeLaDate(J));
    B().TablePaiement->FixerReleveTVA(P, B().TableReleveTVA->ReleveDeLaDate(J));
    return P;
  }
  static void Clic(TKOVAListe* G, int Ligne, int Colonne = 1, bool Double = false) {
    G->DefilerVers(Ligne + G->NombreLignesFixes(), 0);
    const QPoint C = G->RectangleCellule({Colonne, Ligne + G->NombreLignesFixes()}).center();
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, C);
    if (Double) QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, C);
    Traiter();
  }
  static QString Lancer(const char* Programme, const QStringList& Arguments) {
    QProcess Pr;
    Pr.start(QString::fromUtf8(Programme), Arguments);
    if (!Pr.waitForFinished(30000) || Pr.exitCode() != 0) return QString();
    return QString::fromUtf8(Pr.readAllStandardOutput());
  }
  // The printed text, and the document's title (a list without letterhead
  // carries its title as the job's title only).
  static QString TextePDF(TQRListe& L, const QString& Chemin) {
    EXPECT_TRUE(EnregistrerPDF(L, Chemin));
    return Lancer("pdftotext", {"-layout", Chemin, "-"}) + Lancer("pdfinfo", {Chemin});
  }
  QString Chemin(const char* Nom) const { return QString::fromStdString(Dossier) + QString::fromUtf8(Nom); }
  // The VAT statement of 3 March selected, its movements' view docked in
  // Hote (1000 x 500, shown) as the VAT screen docks it.
  void DockerTaxesDuTroisMars(QWidget& Hote) {
    TReleveTVA* S = B().TableReleveTVA->ReleveDeLaDate(EncoderDate(2026, 3, 3));
    B().TableReleveTVA->SelectionnerSeul(S->Id);
    Hote.resize(1000, 500);
    Hote.show();
    AfficherMouvementTaxe(VueTaxe, &Hote);
  }

  std::unique_ptr<QWidget> Panneau;
  // The VAT movements view while a test docks it.
  TFicheAffichageMouvementTaxe* VueTaxe = nullptr;
  TCompte* Caisse = nullptr;
  TVente* V = nullptr;
  TMouvementCompte* M = nullptr;
  int Ventes = 0;
  std::vector<int> Exports;
};

}  // namespace

TEST_F(EcransTresorerie, LaCaisseAEcranEtSurPapier) {
  EXPECT_TRUE(EstEcranDe<TFicheListeMouvementCaisse>(TableVues(), 40500000));
  TableVues().Afficher(40500000, Panneau.get());
  TFicheListeMouvementCaisse* F = FicheListeMouvementCaisse();
  ASSERT_NE(F, nullptr);
  Traiter();
  EXPECT_EQ(F->PanelTitre->text(), QStringLiteral(" Relevés de caisse du 01/03/2026 au 30/04/2026"));
  // March: 120,00 in, 30,00 and 40,00 out; April opens at 50,00.
  std::vector<std::string> Positions;
  for (int i = 0; i < F->Table.Nombre(); ++i)
    if (F->Table.Ligne(i)->EstLigneMois()) Positions.push_back(F->Table.Ligne(i)->TextePosition);
  EXPECT_EQ(Positions, (std::vector<std::string>{"0,00", "50,00", "50,00", "100,00"}));

  // A payment's row: its sale selected in the base, the sale editor on a
  // double click; a month row opens nothing.
  Clic(F->ListeCaisse, 1);
  EXPECT_TRUE(B().TableVente->EstSelectionne(V->Id));
  EXPECT_TRUE(F->BtnModifier->isEnabled());
  EXPECT_FALSE(F->BtnSupprimer->isEnabled());
  Clic(F->ListeCaisse, 1, 1, true);
  EXPECT_EQ(Ventes, 1);
  Clic(F->ListeCaisse, 0, 1, true);
  EXPECT_EQ(Ventes, 1);
  EXPECT_FALSE(F->BtnModifier->isEnabled());

  // The printout: title, rows and month totals.
  std::unique_ptr<TQRListe> L = F->PreparerImpression();
  const QString T = TextePDF(*L, Chemin("caisse.pdf"));
  EXPECT_TRUE(T.contains(QStringLiteral("Mouvements de caisse du 01/03/2026 au 30/04/2026"))) << T.toStdString();
  for (const char* Texte : {"Remise en banque", "120,00", "70,00", "50,00", "A2", "31/03/2026"})
    EXPECT_TRUE(T.contains(QString::fromUtf8(Texte))) << Texte;

  // The manual movement alone may go, after the question.
  int Rang = -1;
  for (int i = 0; i < F->Table.Nombre(); ++i)
    if (F->Table.Ligne(i)->MouvementCompte() == M) Rang = i;
  ASSERT_GE(Rang, 0);
  Clic(F->ListeCaisse, Rang);
  ASSERT_TRUE(F->BtnSupprimer->isEnabled());
  Messages.Reponses.push_back(mrNon);
  QTest::mouseClick(F->BtnSupprimer, Qt::LeftButton);
  Traiter();
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer la sélection ?"));
  EXPECT_EQ(B().TableMouvementCompte->Nombre(), 1);
  QTest::mouseClick(F->BtnSupprimer, Qt::LeftButton);
  Traiter();
  EXPECT_EQ(B().TableMouvementCompte->Nombre(), 0);
  EXPECT_EQ(B().Modifie, 1);

  QTest::mouseClick(F->BtnExporter, Qt::LeftButton);
  EXPECT_EQ(Exports, std::vector<int>{7});
}

TEST_F(EcransTresorerie, LesMouvementsBancairesEtLeurPointage) {
  TReleveBancaire* R = B().TableReleveBancaire->ReleveParDefautDeLaDate(EncoderDate(2026, 3, 15));
  B().TableReleveBancaire->SelectionnerSeul(R->Id);
  EXPECT_TRUE(EstEcranDe<TFicheAffichageMouvementBancaire>(TableVues(), 40601000));
  TableVues().Afficher(40601000, Panneau.get());
  TFicheAffichageMouvementBancaire* F = FicheAffichageMouvementBancaire();
  ASSERT_NE(F, nullptr);
  Traiter();
  // Opening, the card payment, the refund, the movement from the till,
  // closing: the refund takes 10,00 off the position.
  ASSERT_EQ(F->Table.Nombre(), 5);
  EXPECT_EQ(F->Table.Ligne(2)->TextePosition, "30,00");
  EXPECT_EQ(F->Table.Ligne(4)->TextePosition, "70,00");
  EXPECT_EQ(F->Table.TotalEntree, 7000);
  // The check-off column's title is the check mark, not a cut text: its
  // header cell holds the mark's green.
  {
    const QImage Image = F->ListeMouvement->grab().toImage();
    const QRect Titre = F->ListeMouvement->RectangleCellule(TCellule{TFicheAffichageMouvementBancaire::ColonnePointe, 0});
    int Vert = 0;
    for (int y = Titre.top(); y <= Titre.bottom(); ++y)
      for (int x = Titre.left(); x <= Titre.right(); ++x)
        if (const QColor C = Image.pixelColor(x, y); C.green() > C.red() + 60 && C.green() > C.blue() + 60) ++Vert;
    EXPECT_GT(Vert, 10) << "the check mark over the column";
  }

  // "." twice: the payment's mark back as it was; on a position row nothing.
  TPaiement* P = F->Table.Ligne(1)->Paiement();
  ASSERT_NE(P, nullptr);
  Clic(F->ListeMouvement, 1, TFicheAffichageMouvementBancaire::ColonnePointe, true);
  EXPECT_EQ(P->Pointe, 1);
  EXPECT_EQ(B().Modifie, 1);
  Clic(F->ListeMouvement, 1, TFicheAffichageMouvementBancaire::ColonnePointe, true);
  EXPECT_EQ(P->Pointe, 0);
  Clic(F->ListeMouvement, 0, TFicheAffichageMouvementBancaire::ColonnePointe, true);
  EXPECT_EQ(F->Table.Ligne(0)->Pointe, 0);
  EXPECT_FALSE(F->BtnModifier->isEnabled());
  EXPECT_EQ(Ventes, 0);
  // Another cell: the sale's editor.
  Clic(F->ListeMouvement, 1, 4, true);
  EXPECT_EQ(Ventes, 1);

  std::unique_ptr<TQRListe> L = F->PreparerImpression();
  const QString T = TextePDF(*L, Chemin("banque.pdf"));
  EXPECT_TRUE(T.contains(QStringLiteral("Mouvements bancaires du 01/03/2026 au 31/03/2026"))) << T.toStdString();
  for (const char* Texte : {"Position au 01/03/2026", "Position au 31/03/2026", "-10,00", "70,00", "À valider"})
    EXPECT_TRUE(T.contains(QString::fromUtf8(Texte))) << Texte;
  QTest::mouseClick(F->BtnExporter, Qt::LeftButton);
  EXPECT_EQ(Exports, std::vector<int>{8});
}

TEST_F(EcransTresorerie, LaListeDesTaxesDockeeTrieeEtImprimee) {
  QWidget Hote(Panneau.get());
  DockerTaxesDuTroisMars(Hote);
  TFicheAffichageMouvementTaxe* F = VueTaxe;
  ASSERT_NE(F, nullptr);
  EXPECT_FALSE(F->BtnModifier->isEnabled());
  ActualiserMouvementTaxe(F);
  Traiter();
  EXPECT_EQ(F->PanelTitre->text(), QStringLiteral(" Relevé des taxes du 01/01/2026 au 31/03/2026"));
  // Four payments of the quarter, the refund's share 0 when negative.
  EXPECT_EQ(F->Table.TotalCollecte, 12000 + 4000 - 1000);
  EXPECT_GT(F->LargeurNecessaire(), 800);

  // "Taux" chosen as the grid's sort column: one subtotal before the
  // 10 % rows.
  F->ListeTaxe->TrierSelonColonne(7);
  Traiter();
  EXPECT_EQ(F->Table.ColonneTri, 7);
  ASSERT_GT(F->Table.Nombre(), 0);
  EXPECT_EQ(F->Table.Element(0)->LibelleSousTotal, "TVA 10,00%");

  // A row: its sale selected; a double click opens the sale editor.
  Clic(F->ListeTaxe, 1);
  EXPECT_TRUE(B().TableVente->EstSelectionne(V->Id));
  EXPECT_TRUE(F->BtnModifier->isEnabled());
  Clic(F->ListeTaxe, 1, 2, true);
  EXPECT_EQ(Ventes, 1);

  std::unique_ptr<TQRListe> L = F->PreparerImpression();
  const QString T = TextePDF(*L, Chemin("taxes.pdf"));
  EXPECT_TRUE(T.contains(QStringLiteral("Relevé des taxes du 01/01/2026 au 31/03/2026"))) << T.toStdString();
  for (const char* Texte : {"TVA 10,00%", "150,00", "brut collecté"})
    EXPECT_TRUE(T.contains(QString::fromUtf8(Texte))) << Texte;
  QTest::mouseClick(F->BtnExporter, Qt::LeftButton);
  EXPECT_EQ(Exports, std::vector<int>{6});
  LibererMouvementTaxe(VueTaxe);
  EXPECT_EQ(VueTaxe, nullptr);
}

// A payment's reference of sixteen characters and a sale's number show
// whole in the VAT statement's rows: its columns of pieces are as wide as
// the widest piece of its rows.
TEST_F(EcransTresorerie, LesPiecesLonguesDuReleveDeTVASeLisentEntieres) {
  const QString Reference = QStringLiteral("2603031446123456");
  TPaiement* P = Paiement(V, 3000, EncoderDate(2026, 3, 3), true, "2603031446123456");
  ASSERT_NE(P, nullptr);
  QWidget Hote(Panneau.get());
  DockerTaxesDuTroisMars(Hote);
  ASSERT_NE(VueTaxe, nullptr);
  ActualiserMouvementTaxe(VueTaxe);
  Traiter();
  const QStringList Pieces{Reference, QString::fromStdString(V->NumeroTexte())};
  EXPECT_EQ(TextesCoupes(VueTaxe->ListeTaxe, Pieces), QStringList());
  LibererMouvementTaxe(VueTaxe);
}

// The widest figures and natures of the VAT statement's rows and of a bank
// statement's movements show whole: two sales of twenty million paid by
// holiday vouchers (the nature after its picture), totals past forty
// million.
TEST_F(EcransTresorerie, LesChiffresEtLesNaturesLesPlusLargesSeLisentEntiers) {
  TNaturePaiement* Vacances = nullptr;
  for (int i = 0; i < B().TableNaturePaiement->Nombre(); ++i)
    if (TNaturePaiement* N = B().TableNaturePaiement->NatureParType(i); Cp1252VersUtf8(N->Nom) == "Chèque vacances")
      Vacances = N;
  ASSERT_NE(Vacances, nullptr);
  for (int i = 0; i < 2; ++i) {
    const int32_t Montant = 2000000000 + 1111111 * i;
    THote* H = B().TableHote->CreerHote(i == 0 ? "Garnier" : "Lemaire", "", 0);
    ASSERT_NE(H, nullptr);
    TVente* W = B().TableVente->CreerVente(H->Id, EncoderDate(2026, 3, 3 + i), 0);
    ASSERT_NE(W, nullptr);
    AjouterRepasVente(B(), W, Montant, EncoderDate(2026, 3, 3 + i), "70613");
    TPaiement* P = Paiement(W, Montant, EncoderDate(2026, 3, 3 + i), false, "V");
    ASSERT_NE(P, nullptr);
    P->SetNaturePaiement(Vacances);
  }
  const QStringList Nature{QStringLiteral("Chèque vacances")};

  QWidget Hote(Panneau.get());
  DockerTaxesDuTroisMars(Hote);
  ASSERT_NE(VueTaxe, nullptr);
  Panneau->resize(1900, 640);
  Hote.resize(1900, 500);
  ActualiserMouvementTaxe(VueTaxe);
  Traiter();
  EXPECT_GE(VueTaxe->Table.TotalCollecte, 4000000000);
  EXPECT_EQ(TextesCoupes(VueTaxe->ListeTaxe, Nature), QStringList());
  EXPECT_EQ(ChiffresCoupesDisposition(VueTaxe).join(QLatin1Char('\n')).toStdString(), "");
  LibererMouvementTaxe(VueTaxe);

  B().TableReleveBancaire->SelectionnerSeul(B().TableReleveBancaire->ReleveParDefautDeLaDate(EncoderDate(2026, 3, 3))->Id);
  TableVues().Afficher(40601000, Panneau.get());
  TFicheAffichageMouvementBancaire* F = FicheAffichageMouvementBancaire();
  ASSERT_NE(F, nullptr);
  Traiter();
  EXPECT_GE(F->Table.TotalEntree, 4000000000);
  EXPECT_EQ(TextesCoupes(F->ListeMouvement, Nature), QStringList());
  EXPECT_EQ(ChiffresCoupesDisposition(F).join(QLatin1Char('\n')).toStdString(), "");
}

// The PDF button of each view proposes the printout's title as the file's
// name (its slashes replaced), in the documents folder, then in the folder
// the last PDF went to; the file written carries that title.
TEST_F(EcransTresorerie, LeBoutonPDFProposeLeTitreDuDocument) {
  const QString Documents = Chemin("Mes documents");
  ASSERT_TRUE(QDir().mkpath(Documents));
  ASSERT_TRUE(QDir().mkpath(Chemin("config")));
  ASSERT_TRUE(QDir().mkpath(Chemin("rangement")));
  QFile Reglage(Chemin("config/user-dirs.dirs"));
  ASSERT_TRUE(Reglage.open(QIODevice::WriteOnly));
  Reglage.write(("XDG_DOCUMENTS_DIR=\"" + Documents + "\"\n").toUtf8());
  Reglage.close();
  ASSERT_EQ(DossierPDF(), Documents);
  B().TableReleveBancaire->SelectionnerSeul(
      B().TableReleveBancaire->ReleveParDefautDeLaDate(EncoderDate(2026, 3, 15))->Id);
  struct Cas {
    const char* Vue;
    std::function<TVueTresorerie*()> Montrer;
    const char* Fichier;
    QString Dossier;
  };
  const Cas Table[] = {
      {"cash",
       [&]() -> TVueTresorerie* {
         TableVues().Afficher(40500000, Panneau.get());
         return FicheListeMouvementCaisse();
       },
       "Mouvements de caisse du 01-03-2026 au 30-04-2026.pdf", Documents},
      {"bank",
       [&]() -> TVueTresorerie* {
         TableVues().Afficher(40601000, Panneau.get());
         return FicheAffichageMouvementBancaire();
       },
       "Mouvements bancaires du 01-03-2026 au 31-03-2026.pdf", Chemin("rangement")},
  };
  for (const Cas& C : Table) {
    SCOPED_TRACE(C.Vue);
    TVueTresorerie* V = C.Montrer();
    ASSERT_NE(V, nullptr);
    Traiter();
    const QString Pdf = Chemin("rangement/") + QString::fromUtf8(C.Vue) + QStringLiteral(".pdf");
    QString Propose, Dossier;
    ScripterModaux({ModalDe<QFileDialog>([&](QFileDialog* D) {
      Propose = QFileInfo(D->selectedFiles().value(0)).fileName();
      Dossier = D->directory().absolutePath();
      ChoisirFichier(D, Pdf.toStdString());
    })});
    QTest::mouseClick(V->BtnPDF, Qt::LeftButton);
    Traiter();
    EXPECT_EQ(Propose, QString::fromUtf8(C.Fichier));
    EXPECT_EQ(Dossier, C.Dossier);
    const QString Debut = QFileInfo(QString::fromUtf8(C.Fichier)).completeBaseName().left(20);
    EXPECT_TRUE((Lancer("pdftotext", {Pdf, "-"}) + Lancer("pdfinfo", {Pdf})).contains(Debut)) << Debut.toStdString();
  }
}
