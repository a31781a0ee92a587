/*
 * Builds column lists, prints them on a recorder, to PDF or through the preview, and checks layout
 * and content. A list gets its columns first, then MiseEnPage fixes positions and orientation;
 * while printing, a before-print callback rewinds the row counter and a need-data callback fills
 * one row per call until it answers false. The helper struct plays the part of a list screen by
 * supplying these callbacks. The remaining cases cover the cutting of long cells, totals, the
 * letterhead, and the dialogs and failures of the PDF export.
 */
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <cmath>

#include "Commun.h"
#include "LibKOVA/core/Cp1252.h"
#include "reports/Polices.h"
#include "reports/QREntete.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "reports/Unites.h"

namespace {

class Liste : public TestRapports {};

// A list and the rows its need-data callback gives, as a list screen does:
// the counter restarts at every before-print.
struct TListeEssai {
  // The callbacks set in the constructor capture this, so an instance must stay where it was
  // built: a moved copy would leave them pointing at the old one.
  std::unique_ptr<TQRListe> L = std::make_unique<TQRListe>();
  std::vector<std::vector<std::string>> Lignes;
  int Compteur = 0;

  TListeEssai() {
    L->SurAvantImpression = [this] { Compteur = 0; };
    L->SurBesoinDonnees = [this](bool& Suite) {
      // With no rows at all this is false on the first call, which also keeps the division by the
      // number of rows below from running.
      Suite = Compteur < int(Lignes.size());
      if (Suite) {
        // The cells are reset before being filled, so a row with fewer texts than columns keeps
        // nothing from the row before.
        L->InitialiserLigne();
        for (size_t j = 0; j < Lignes[size_t(Compteur)].size(); ++j)
          L->SetTexteColonne(int(j), Lignes[size_t(Compteur)][j]);
      }
      // The row's index as a percentage, 50 for row 50 of 100, and 100 on the call that finds no
      // more rows.
      L->Progression = Suite ? int(Compteur * 100 / Lignes.size()) : 100;
      ++Compteur;
    };
  }
  // Each cell names its place, such as r1c0 for the second row's first column, so one text found
  // in the output proves that row was printed.
  void Rangs(int N, int Colonnes) {
    for (int i = 0; i < N; ++i) {
      std::vector<std::string> R;
      for (int j = 0; j < Colonnes; ++j) R.push_back("r" + std::to_string(i) + "c" + std::to_string(j));
      Lignes.push_back(R);
    }
  }
};

double Pixels(double Mm) { return MMVersPixels(Mm); }

}  // namespace

TEST_F(Liste, SansEnteteNiSousTitreLaListeCommenceParSesEntetesDeColonnes) {
  // A title alone is not printed: the title band is shown once there is at least one subtitle, and
  // then both texts appear.
  for (int SousTitres : {0, 1}) {
    SCOPED_TRACE(SousTitres);
    TListeEssai E;
    E.L->SetTitre("Ventes du 01/01/2026 au 31/12/2026");
    if (SousTitres) E.L->AjouterSousTitre(CP("Réglées"));
    E.L->AjouterColonne(120, "Client", "");
    E.L->MiseEnPage();
    E.Rangs(1, 1);
    auto D = Enregistrer(*E.L);
    const QStringList T = D->Textes();
    EXPECT_EQ(T.contains("Ventes du 01/01/2026 au 31/12/2026"), SousTitres == 1);
    EXPECT_EQ(T.contains(QString::fromUtf8("Réglées")), SousTitres == 1);
    const TOperation* Entete = D->TexteEgal("Client");
    ASSERT_NE(Entete, nullptr);
    const double HautEntetes = Pixels(10) + E.L->BandeEntetePage.Hauteur;  // margin, then the page header band
    if (SousTitres) {
      // The title and its line stand at the band's left edge, one under
      // the other, above the column headers.
      const TOperation* Titre = D->TexteEgal("Ventes du 01/01/2026 au 31/12/2026");
      const TOperation* Ligne = D->TexteEgal(QString::fromUtf8("Réglées"));
      EXPECT_NEAR(Titre->Point.x(), Pixels(10), 1.5);
      EXPECT_NEAR(Ligne->Point.x(), Pixels(10), 1.5);
      EXPECT_LT(Titre->Point.y(), Ligne->Point.y());
      EXPECT_LT(Ligne->Point.y(), Entete->Point.y());
      EXPECT_GT(Entete->Point.y(), HautEntetes + E.L->BandeTitre.Hauteur);
    } else {
      EXPECT_FALSE(E.L->BandeTitre.Enabled);
      // With the title band off, the column headers come directly under the page header band,
      // within the height of their own band.
      EXPECT_LT(Entete->Point.y(), HautEntetes + E.L->BandeEnteteColonne.Hauteur);
    }
  }
}

TEST_F(Liste, UneCelluleTropLargeFinitParTroisPoints) {
  TListeEssai E;
  E.L->AjouterColonne(10, "A", "");
  // Measured with the font and size of the detail cells; another font would make the width below
  // no longer the exact limit.
  const QFont F = Police("Times New Roman", E.L->TailleDetail);
  const QString Juste = "Martin-Dupont";
  // Rounded up, so that the text itself fits and one more character does not.
  const int Largeur = int(std::ceil(LargeurTexte(F, Juste)));
  E.L->Colonne(0)->Largeur = Largeur;
  E.L->MiseEnPage();
  const struct {
    const char* Texte;
    const char* Attendu;  // nullptr: cut, ending with "..."
  } Cas[] = {{"Martin-Dupont", "Martin-Dupont"},
             {"Martin-Dupontx", nullptr},
             {"", ""},
             {"Martin-Dupont de la Roche", nullptr}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Texte);
    E.L->InitialiserLigne();
    E.L->SetTexteColonne(0, C.Texte);
    const QString Obtenu = E.L->LabelColonne(0)->Caption;
    if (C.Attendu) {
      EXPECT_EQ(Obtenu, C.Attendu);
    } else {
      // A cut text must fit with its dots and be a prefix of the original; the next check proves
      // it is the longest such prefix.
      EXPECT_TRUE(Obtenu.endsWith("...")) << Obtenu.toStdString();
      EXPECT_LE(LargeurTexte(F, Obtenu), Largeur);
      EXPECT_TRUE(QString(C.Texte).startsWith(Obtenu.chopped(3)));
      // One more character would not fit.
      const QString Plus = QString(C.Texte).left(Obtenu.size() - 3 + 1) + "...";
      EXPECT_GT(LargeurTexte(F, Plus), Largeur);
    }
  }
  // Without cutting the whole text is printed.
  E.L->CouperTexte = false;
  E.L->InitialiserLigne();
  E.L->SetTexteColonne(0, "Martin-Dupont de la Roche");
  EXPECT_EQ(E.L->LabelColonne(0)->Caption, "Martin-Dupont de la Roche");
  // A cell of a column that does not exist is ignored.
  E.L->SetTexteColonne(5, "rien");
  // Asking for the label of a column out of range gives a null pointer, so callers must test it.
  EXPECT_EQ(E.L->LabelColonne(5), nullptr);
}

TEST_F(Liste, LaCoupeMesureUnNombreBorneDeFoisEtDonneLeResultatDeLaCoupeCaractereParCaractere) {
  // Widths of a made-up font: each character its code's last digit + 1.
  auto Largeur = [](const QString& S) {
    double L = 0;
    for (QChar c : S) L += c.unicode() % 10 + 1;
    return L;
  };
  // The plain reference: drop one character at a time until the text and the dots fit. When the
  // dots alone are too wide, as for limits of 0, 5 and 17, a text that does not fit ends as just
  // the dots.
  auto UnParUn = [&](QString S, double Max) {
    if (Largeur(S) <= Max) return S;
    while (!S.isEmpty() && Largeur(S) + Largeur("...") > Max) S.chop(1);
    return S + "...";
  };
  for (int Longueur : {1, 2, 7, 60, 255, 5000})
    for (double Max : {0.0, 5.0, 17.0, 40.0, 400.0}) {
      SCOPED_TRACE(testing::Message() << Longueur << " " << Max);
      QString S;
      // Steps of 7 through 26 letters visit all of them before repeating, so neighbouring
      // characters differ in width.
      for (int i = 0; i < Longueur; ++i) S += QChar('a' + (i * 7) % 26);
      int Mesures = 0;
      const QString R = CouperAvecPoints(S, Max, [&](const QString& T) {
        ++Mesures;
        return Largeur(T);
      });
      EXPECT_EQ(R, UnParUn(S, Max));
      // One measure per halving plus three: at most 16 for 5000 characters, where the reference
      // could need thousands.
      EXPECT_LE(Mesures, int(std::ceil(std::log2(Longueur + 1))) + 3);
    }
}

TEST_F(Liste, LesTotauxNePsImprimentQueSousUneLegendeEtCalesADroite) {
  TListeEssai E;
  E.L->AjouterColonne(150, "Client", "");
  E.L->AjouterColonne(100, "Montant", "1 234,56");
  E.L->MiseEnPage();
  E.Rangs(2, 2);
  // An empty total caption at AjouterColonne leaves that column's total label disabled.
  EXPECT_FALSE(E.L->Colonne(0)->LabelTotal->Enabled);
  auto D = Enregistrer(*E.L);
  const TOperation* Total = D->TexteEgal("1 234,56");
  ASSERT_NE(Total, nullptr);
  // The last text of the page before the footer is the total.
  const QStringList T = D->Textes();
  EXPECT_EQ(T.count("1 234,56"), 1);
  // Right-justified in the column: its right edge at the total label's.
  const double Droite = Pixels(10) + 150 + 1 + (100 - 6);
  EXPECT_NEAR(Total->Point.x() + LargeurTexte(Police("Times New Roman", 8, true), "1 234,56"), Droite, 1.5);
  const TOperation* Rang = D->TexteEgal("r1c1");
  ASSERT_NE(Rang, nullptr);
  EXPECT_GT(Total->Point.y(), Rang->Point.y());
}

TEST_F(Liste, DesColonnesPlusLargesQueLaPagePassentEnPaysage) {
  // The widths are report pixels and so are the margins (10 mm, 38 px): a
  // portrait A4 page is 794 px wide.
  const struct {
    // The limit comes from 794 - 2 * 38 = 718: a list of 718 still fits upright, 719 turns the
    // page.
    int Largeur;
    QPageLayout::Orientation Attendue;
  } Cas[] = {{700, QPageLayout::Portrait},
             {718, QPageLayout::Portrait},
             {719, QPageLayout::Landscape},
             {750, QPageLayout::Landscape},
             {1100, QPageLayout::Landscape}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Largeur);
    TListeEssai E;
    for (int i = 0; i < 10; ++i)
      E.L->AjouterColonne(C.Largeur / 10 + (i < C.Largeur % 10), "C" + std::to_string(i), "");
    ASSERT_EQ(E.L->LargeurTotale(), C.Largeur);
    E.L->MiseEnPage();
    EXPECT_EQ(E.L->Orientation, C.Attendue);
    // The widest case checks the orientation alone; those up to 1024 are also drawn and measured
    // against the page.
    if (C.Largeur <= 1100 - 38 * 2) {
      // Nothing is drawn past the page.
      E.Rangs(3, 10);
      auto D = Enregistrer(*E.L);
      for (const TOperation* O : D->DeGenre(TOperation::Rectangle)) EXPECT_LE(O->Rect.right(), E.L->LargeurPage());
    }
  }
}

TEST_F(Liste, ChaqueImpressionRepartDuPremierRang) {
  TListeEssai E;
  E.L->SetTitre("Liste");
  E.L->AjouterColonne(100, "N", "");
  E.L->MiseEnPage();
  // Enough rows to run over one page, which the repeated headers and page numbers below depend on.
  E.Rangs(150, 1);
  auto Premier = Enregistrer(*E.L);
  // The same report object is printed again: the second run must start at the first row although
  // the counter ended past the last one.
  auto Second = Enregistrer(*E.L);
  for (auto* D : {Premier.get(), Second.get()}) {
    const QStringList T = D->Textes();
    EXPECT_TRUE(T.contains("r0c0"));
    EXPECT_TRUE(T.contains("r149c0"));
    EXPECT_EQ(T.count("N"), D->Pages);  // the headers on every page
    EXPECT_GE(D->Pages, 2);
    // The page number at the foot of each page.
    for (int P = 1; P <= D->Pages; ++P) EXPECT_TRUE(D->Textes(P).contains(QString::number(P)));
  }
  EXPECT_EQ(Premier->Operations.size(), Second->Operations.size());
  // Set by the last need-data call, the one that found no row left.
  EXPECT_EQ(E.L->Progression, 100);
}

TEST_F(Liste, LApercuPuisLImpressionDepuisLApercuImprimentTousLesRangs) {
  TListeEssai E;
  E.L->SetTitre("Liste");
  E.L->AjouterColonne(100, "N", "");
  E.L->MiseEnPage();
  E.Rangs(100, 1);
  const QString Chemin = QString::fromStdString(Dossier) + "imprime.pdf";
  // Printing goes to a PDF file, so the output of the preview's print can be read back without a
  // real printer.
  QPrinter Imprimante(QPrinter::HighResolution);
  Imprimante.setOutputFormat(QPrinter::PdfFormat);
  Imprimante.setOutputFileName(Chemin);
  bool Vu = false;
  // Set up before Apercu, because the handler has to act while the modal dialog is open; its
  // reject is what closes the preview.
  QuandModal([&](QWidget* Modal) {
    auto* Dialogue = qobject_cast<QPrintPreviewDialog*>(Modal);
    ASSERT_NE(Dialogue, nullptr);
    EXPECT_TRUE(Dialogue->windowState() & Qt::WindowMaximized);
    auto* Vue = Dialogue->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(Vue, nullptr);
    // Renders the pages now, so that the page count read next is that of the finished preview.
    Vue->updatePreview();
    Vu = Vue->pageCount() >= 2;
    Vue->print();  // what the preview's print button does once a printer is chosen
    Dialogue->reject();
  });
  Apercu(*E.L, nullptr, &Imprimante);
  // Still false if the handler never ran or left early, since an ASSERT inside the lambda returns
  // from the lambda and not from the test.
  EXPECT_TRUE(Vu);
  const QString T = TextePDF(Chemin);
  EXPECT_TRUE(T.contains("r0c0"));
  EXPECT_TRUE(T.contains("r99c0"));
}

TEST_F(Liste, LaListeExporteeEnPDFSeRelitAvecSesTextes) {
  // The letterhead's data are filled in before GetEnteteCourrier is asked for them.
  RemplirEntete(Fiche.Entete);
  TListeEssai E;
  E.L->SetAvecEntete(true);
  E.L->SetEntete(Fiche.GetEnteteCourrier());
  E.L->SetTailleEnTete(8);
  E.L->SetTailleDetail(7);
  E.L->SetTitre("Ventes du 01/01/2026 au 31/12/2026");
  E.L->AjouterSousTitre(CP("Séjours réglés"));
  E.L->AjouterColonne(60, "Date", "");
  E.L->AjouterColonne(90, "Client", "");
  E.L->AjouterColonne(80, "Montant", "4 321,00");
  E.L->MiseEnPage();
  for (int i = 0; i < 90; ++i)
    E.Lignes.push_back({"01/02/2026", i == 3 ? "Martin-Dupont de la Roche-Guyon" : "Client " + std::to_string(i),
                        std::to_string(i) + ",00"});
  const QString Chemin = QString::fromStdString(Dossier) + "liste.pdf";
  ASSERT_TRUE(EnregistrerPDF(*E.L, Chemin));
  const QString T = TextePDF(Chemin);
  for (const char* Attendu :
       {"Ventes du 01/01/2026 au 31/12/2026", "Séjours réglés", "Anne Roux", "Gîte des Embruns", "12 rue du Port",
        "17000 La Rochelle", "05 46 00 00 00", "Date", "Client", "Montant", "Client 89", "4 321,00", "KOVA_CG"})
    EXPECT_TRUE(T.contains(QString::fromUtf8(Attendu))) << Attendu;
  // The dots must follow the name on the same line, as the pattern does not cross a line break.
  // The end of the name must then be absent from the whole document.
  EXPECT_TRUE(T.contains(QRegularExpression("Martin-Dupont[^\\n]*\\.\\.\\."))) << T.toStdString();
  EXPECT_FALSE(T.contains("Roche-Guyon"));
  const int Pages = PagesPDF(Chemin);
  EXPECT_GE(Pages, 2);
  // The extracted text separates its pages with form feeds, so the number of pieces has to match
  // the number of pages.
  const QStringList ParPage = T.split('\f', Qt::SkipEmptyParts);
  ASSERT_EQ(ParPage.size(), Pages);
  for (int P = 0; P < Pages; ++P)
    EXPECT_TRUE(ParPage[P].contains(QRegularExpression(QString("(^|\\s)%1(\\s|$)").arg(P + 1)))) << P;
}

// The report is built before the file is asked for (its title names the
// file proposed); cancelling writes nothing.
TEST_F(Liste, LExportPDFDemandeLeFichierEtNEcritRienSiOnAnnule) {
  // Counts the calls, to show that each export builds its report exactly once, even when the
  // dialog is cancelled.
  int Constructions = 0;
  auto Construire = [&] {
    ++Constructions;
    auto L = std::make_unique<TQRListe>();
    L->AjouterColonne(100, "N", "");
    L->MiseEnPage();
    // ExporterPDF receives the report through its base type, so ownership is moved into a pointer
    // to TQRRapport.
    return std::unique_ptr<TQRRapport>(std::move(L));
  };
  QuandModal([](QWidget* Modal) {
    auto* D = qobject_cast<QFileDialog*>(Modal);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->nameFilters(), QStringList{"Fichiers PDF (*.pdf)"});
    EXPECT_EQ(D->defaultSuffix(), "pdf");
    D->reject();
  });
  EXPECT_FALSE(ExporterPDF(nullptr, Construire));
  EXPECT_EQ(Constructions, 1);
  // Building the report must leave no PDF behind in the folder when the choice is cancelled.
  EXPECT_TRUE(QDir(QString::fromStdString(Dossier)).entryList({"*.pdf"}, QDir::Files).isEmpty());

  // The name is chosen without a suffix; the file is expected with .pdf added.
  const QString Sans = QString::fromStdString(Dossier) + "export";
  QuandModal([&](QWidget* Modal) {
    ASSERT_NE(qobject_cast<QFileDialog*>(Modal), nullptr);
    ChoisirFichier(Modal, Sans.toStdString());
  });
  EXPECT_TRUE(ExporterPDF(nullptr, Construire));
  EXPECT_EQ(Constructions, 2);
  EXPECT_TRUE(QFile::exists(Sans + ".pdf"));
  EXPECT_GT(PagesPDF(Sans + ".pdf"), 0);
}

TEST_F(Liste, UnFichierPDFQuiNePeutEtreEcritEstSignale) {
  TListeEssai E;
  E.L->AjouterColonne(100, "N", "");
  E.L->MiseEnPage();
  // The folder in the path does not exist, and the save is expected to fail with a message rather
  // than create it.
  EXPECT_FALSE(EnregistrerPDF(*E.L, QString::fromStdString(Dossier) + "absent/liste.pdf"));
  EXPECT_TRUE(Messages.AMontre("Ecriture du fichier impossible !"));
  // A folder in the way: the file cannot be made either.
  Messages.Vider();
  QDir().mkpath(QString::fromStdString(Dossier) + "dossier.pdf");
  EXPECT_FALSE(EnregistrerPDF(*E.L, QString::fromStdString(Dossier) + "dossier.pdf"));
  // The list of messages was emptied in between, so this one comes from the second attempt.
  EXPECT_TRUE(Messages.AMontre("Ecriture du fichier impossible !"));
}

TEST_F(Liste, LesColonnesSePlacentBoutABout) {
  TListeEssai E;
  E.L->AjouterColonne(50, "A", "");
  E.L->AjouterColonne(70, "B", "t");
  E.L->AjouterColonne(30, "C", "");
  E.L->MiseEnPage();
  EXPECT_EQ(E.L->NbColonnes(), 3);
  EXPECT_EQ(E.L->LargeurTotale(), 150);
  EXPECT_EQ(E.L->LargeurColonnes(1, 2), 100);
  // Indexes out of range are brought back to the existing columns: -3 to 9 counts 0 to 2, that is
  // 50 + 70 + 30.
  EXPECT_EQ(E.L->LargeurColonnes(-3, 9), 150);
  const int H = E.L->BandeEntetePage.Hauteur;
  // Each column starts where the widths before it end: 0, then 50, then 50 + 70 = 120.
  const struct { int Index, Gauche; } Cas[] = {{0, 0}, {1, 50}, {2, 120}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Index);
    TQRColonne* Col = E.L->Colonne(C.Index);
    EXPECT_EQ(Col->Gauche, C.Gauche);
    // The frame is 8 wider than the column, so it runs over the start of the next one: the first
    // spans 0 to 58 while the second begins at 50.
    EXPECT_EQ(Col->CadreEntete->Rect(), QRect(C.Gauche, 0, Col->Largeur + 8, H));
    EXPECT_EQ(Col->LibelleEntete->Rect(), QRect(C.Gauche + 4, 2, Col->Largeur, H - 4));
    EXPECT_EQ(Col->LabelTotal->Rect(), QRect(C.Gauche + 1, 2, Col->Largeur - 6, E.L->BandeResume.Hauteur - 4));
    // The column given a total caption is right-justified; those with an empty one stay on the
    // left.
    EXPECT_EQ(Col->LabelTotal->Alignment, C.Index == 1 ? taRightJustify : taLeftJustify);
  }
  E.L->InitialiserLigne();
  // The cell is inset by 1 from the column's left edge at 50.
  EXPECT_EQ(E.L->LabelColonne(1)->Gauche, 51);
  // A fresh row starts without frame or picture; whoever fills it has to switch them on.
  EXPECT_FALSE(E.L->CadreColonne(1)->Enabled);
  EXPECT_FALSE(E.L->ImageColonne(1)->Enabled);
  // The header font follows its size, for the columns made before too.
  E.L->SetTailleEnTete(8);
  E.L->SetTailleDetail(6);
  EXPECT_EQ(E.L->Colonne(2)->LibelleEntete->Font.pointSize(), 8);
  EXPECT_EQ(E.L->Colonne(2)->LabelTotal->Font.pointSize(), 6);
  // The detail size was changed after the previous row was prepared, so a new row is started
  // before the cell's font is read.
  E.L->InitialiserLigne();
  EXPECT_EQ(E.L->LabelColonne(0)->Font.pointSize(), 6);
}

TEST_F(Liste, AvecLEnteteLeTitreSeMetAcoteDuBlocEtLaBandeFait195) {
  RemplirEntete(Fiche.Entete);
  TListeEssai E;
  E.L->SetTitre("Titre");
  E.L->AjouterSousTitre("Ligne 1");
  E.L->AjouterSousTitre("Ligne 2");
  E.L->AjouterColonne(100, "N", "");
  // MiseEnPage is not called in this test: the setters alone must give the layout checked below.
  E.L->SetEntete(Fiche.GetEnteteCourrier());
  E.L->SetAvecEntete(true);
  EXPECT_TRUE(E.L->Entete->Enabled());
  EXPECT_EQ(E.L->BandeTitre.Hauteur, 195);
  // -1 means no label has been seen yet, so the title has no spacing to compare.
  int Bas = -1;
  for (TQRLabel* L : {E.L->Titre, E.L->SousTitres[0], E.L->SousTitres[1]}) {
    EXPECT_EQ(L->Gauche, 290);
    // Each label starts at 290 and runs to the right edge of the printable width, leaving the left
    // part to the letterhead.
    EXPECT_EQ(L->Largeur, E.L->Width() - 290);
    if (Bas >= 0) {
      // The labels are stacked with a gap of 2 between the bottom of one and the top of the next.
      EXPECT_EQ(L->Haut, Bas + 2);
    }
    Bas = L->Haut + L->Hauteur;
  }
  E.L->SetAvecEntete(false);
  EXPECT_FALSE(E.L->Entete->Enabled());
  // Switching the letterhead off also undoes the title's shift: it is aligned on the band again.
  EXPECT_TRUE(E.L->Titre->AlignToBand);
}
