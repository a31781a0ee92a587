// The planning print dialog: the range of whole months kept in order by
// each choice, the years of the file, and the months printed as one job,
// written to a PDF file and read back with pdftotext.
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QRegularExpression>

#include "LibKOVA/controls/Boutons.h"
#include "SupportAgenda.h"
#include "model/Ressource.h"
#include "planning/ImpressionPlanning.h"
#include "reports/FichierPDF.h"
#include "reports/QRPlanning.h"

namespace {

// Gives the text pdftotext extracts from the file. A null string comes back when the tool can't
// start, runs past 30 seconds or exits with an error, so the searches for a title or a name then
// fail in the test. The last "-" sends the text to standard output, and each page ends with a form
// feed, which the one-page-per-month check counts.
QString TextePDF(const QString& Chemin) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Chemin, QStringLiteral("-")});
  if (!P.waitForFinished(30000) || P.exitCode() != 0) return QString();
  return QString::fromUtf8(P.readAllStandardOutput());
}

TEST(PlageMois, ChaqueChoixGardeDesMoisEntiersDansLOrdre) {
  struct Cas {
    const char* Nom;
    TJour Debut, Fin;  // the range before
    bool ChoixFin;
    int Annee, Mois;
    TJour DebutAttendu, FinAttendue;
    int NombreMois;
  };
  // Both ends of a range count in its number of months: November 2015 to February 2016 gives 12 +
  // 2 - 11 + 1 = 4, and March 2015 to February 2017 gives 24 + 2 - 3 + 1 = 24. A month chosen as
  // the end stands for its last day, so February gives 29 in 2016 and 28 in 2017.
  const Cas Table[] = {
      {"the end before the start moves the start", Jour(2015, 3, 1), Jour(2015, 3, 31), true, 2015, 1, Jour(2015, 1, 1),
       Jour(2015, 1, 31), 1},
      {"the start after the end moves the end", Jour(2015, 3, 1), Jour(2015, 3, 31), false, 2015, 5, Jour(2015, 5, 1),
       Jour(2015, 5, 31), 1},
      {"November to February of the next year", Jour(2015, 11, 1), Jour(2015, 11, 30), true, 2016, 2, Jour(2015, 11, 1),
       Jour(2016, 2, 29), 4},
      {"an earlier start keeps the end", Jour(2015, 3, 1), Jour(2015, 6, 30), false, 2015, 4, Jour(2015, 4, 1),
       Jour(2015, 6, 30), 3},
      {"a later end keeps the start", Jour(2015, 3, 1), Jour(2015, 6, 30), true, 2017, 2, Jour(2015, 3, 1),
       Jour(2017, 2, 28), 24},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TPlageMois P{c.Debut, c.Fin};
    if (c.ChoixFin)
      P.ChoisirFin(c.Annee, c.Mois);
    else
      P.ChoisirDebut(c.Annee, c.Mois);
    // Compared as text so that a failure shows readable dates rather than day numbers.
    EXPECT_EQ(DateCourte(P.DateDebut), DateCourte(c.DebutAttendu));
    EXPECT_EQ(DateCourte(P.DateFin), DateCourte(c.FinAttendue));
    EXPECT_EQ(P.NombreMois(), c.NombreMois);
  }
  // Opening on 15 March 2015: the month of March.
  const TPlageMois Mars = TPlageMois::DuMois(Jour(2015, 3, 15));
  EXPECT_EQ(Mars.DateDebut, Jour(2015, 3, 1));
  EXPECT_EQ(Mars.DateFin, Jour(2015, 3, 31));
  EXPECT_EQ(Mars.NombreMois(), 1);
}

TEST(PlageMois, LignesEtMoisDuPlanningAImprimer) {
  // One heading line comes on top of the units; with the meals, three more follow them: 5 + 1 = 6,
  // then 5 + 1 + 3 = 9. The heading stays even with no unit.
  EXPECT_EQ(LignesParMois(5, false), 6);
  EXPECT_EQ(LignesParMois(5, true), 9);
  EXPECT_EQ(LignesParMois(0, false), 1);
  struct Cas {
    bool Semaine;
    TJour PremierJour;
    int Onglet, Annee;
    TJour Attendu;
  };
  // Tabs count from 0. In weeks the month is that of the week's first day, whatever year is
  // passed: tab 0 stays in December 2025 although the year given is 2026, and tab 52 starts 364
  // days later, on 28 December 2026.
  const Cas Table[] = {
      {false, Jour(2026, 1, 1), 0, 2026, Jour(2026, 1, 1)},
      {false, Jour(2026, 1, 1), 11, 2026, Jour(2026, 12, 1)},
      {false, Jour(2027, 1, 1), 4, 2027, Jour(2027, 5, 1)},
      // Weeks from Monday 29 December 2025: week 5 starts on 2 February.
      {true, Jour(2025, 12, 29), 0, 2026, Jour(2025, 12, 1)},
      {true, Jour(2025, 12, 29), 5, 2026, Jour(2026, 2, 1)},
      {true, Jour(2025, 12, 29), 52, 2026, Jour(2026, 12, 1)},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(testing::Message() << (c.Semaine ? "weeks, tab " : "months, tab ") << c.Onglet);
    EXPECT_EQ(DateCourte(MoisImpressionPlanning(c.Semaine, c.PremierJour, c.Onglet, c.Annee)), DateCourte(c.Attendu));
  }
}

class ImpressionPlanningTest : public TestAgenda {
protected:
  // Builds the dialog without running it. The range is set first, then shown, so that the combos
  // hold it before a test sends them keys.
  std::unique_ptr<TFicheImpressionPlanning> Fiche(TJour Debut, TJour Fin) {
    auto F = std::make_unique<TFicheImpressionPlanning>(Mere);
    F->DateDebut = Debut;
    F->DateFin = Fin;
    F->AfficherPlage();
    return F;
  }
  // The detail band's heights of a month's lines, as the job prepares
  // them.
  static std::vector<int> Hauteurs(TFicheImpressionPlanning& F, TQRPlanning& R) {
    std::vector<int> v;
    // Restarts the preparation, so the heights are read from the first line on.
    F.IntialiserImpressionPlanning();
    bool Suite = true;
    // The bound ends the loop should the end never be signalled; the caller's check on the number
    // of lines then fails.
    while (v.size() < 1000) {
      F.PreparerLigne(R, Suite);
      // The call that clears Suite has no line to print, so its height is not kept.
      if (!Suite) break;
      v.push_back(R.BandeDetail.Hauteur);
    }
    return v;
  }
};

TEST_F(ImpressionPlanningTest, LesCombosSuiventLaPlageEtLesAnneesDuFichier) {
  // The years run from the file's creation to the year of its last day,
  // whatever the screens' year setting says.
  Base()->DerniereAnnee = AnneeDe(Base()->DernierJour()) + 1;
  bool Vu = false;
  // Set up before ImprimerPlanning is called, since the checks run while that call has the dialog
  // open. Vu proves that they ran at all.
  QuandFenetre<TFicheImpressionPlanning>([&](TFicheImpressionPlanning* F) {
    Vu = true;
    EXPECT_EQ(F->windowTitle(), QString::fromUtf8("Sélectionner les dates à imprimer..."));
    EXPECT_EQ(F->DateDebut, Jour(2026, 12, 1));
    EXPECT_EQ(F->DateFin, Jour(2026, 12, 31));
    EXPECT_EQ(F->ComboMoisDebut->currentText(), QString::fromUtf8("1er décembre"));
    EXPECT_EQ(F->ComboMoisFin->currentText(), QString::fromUtf8("31 décembre"));
    EXPECT_EQ(F->ComboAnDebut->itemText(0), QStringLiteral("2026"));
    EXPECT_EQ(F->ComboAnFin->itemText(F->ComboAnFin->count() - 1), QStringLiteral("2065"));
    EXPECT_EQ(F->ComboAnFin->count(), 40);
    // January as the end: before the start, which follows.
    F->ComboMoisFin->setFocus();
    QTest::keyClick(F->ComboMoisFin, Qt::Key_Home);
    EXPECT_EQ(F->DateDebut, Jour(2026, 1, 1));
    EXPECT_EQ(F->DateFin, Jour(2026, 1, 31));
    EXPECT_EQ(F->ComboMoisDebut->currentIndex(), 0);
    // 2027 as the end's year: the end's month combo names its last days.
    QTest::keyClick(F->ComboAnFin, Qt::Key_Down);
    // Only the year moves: the end goes from 31 January 2026 to 31 January 2027, still after the
    // start, which stays put.
    EXPECT_EQ(F->DateFin, Jour(2027, 1, 31));
    QTest::keyClick(F->ComboMoisFin, Qt::Key_Down);
    EXPECT_EQ(F->DateFin, Jour(2027, 2, 28));
    EXPECT_EQ(F->ComboMoisFin->currentText(), QString::fromUtf8("28 février"));
    EXPECT_EQ(F->DateDebut, Jour(2026, 1, 1));
    // Closes the dialog, which lets ImprimerPlanning return.
    QTest::mouseClick(F->BtnAnnuler, Qt::LeftButton);
  });
  ImprimerPlanning(Jour(2026, 12, 15));
  EXPECT_TRUE(Vu);
}

TEST_F(ImpressionPlanningTest, NovembreAFevrierSImprimentEnUnSeulTravailPDF) {
  THebergement* Ch = Unite("Chambre Azalée");
  TGenreHebergement* Genre = Base()->TableGenreHebergement->GenreParNom(CP("Gîte"));
  ASSERT_NE(Genre, nullptr);
  // A unit of another kind than the first, for the kind filter tried further down.
  THebergement* Gite = Unite("Gîte du Moulin", 0x00B4FFC8, Genre->Id);
  Sejour(Ch, "Dupont", Jour(2026, 11, 28), 6);
  Sejour(Gite, "Martin", Jour(2027, 1, 30), 4, false);
  auto F = Fiche(Jour(2026, 11, 1), Jour(2026, 11, 30));
  // The year goes first. The end passes through November and January 2027 before reaching
  // February, always after the start; January chosen while still in 2026 would pull the start back
  // with it.
  QTest::keyClick(F->ComboAnFin, Qt::Key_Down);
  QTest::keyClick(F->ComboMoisFin, Qt::Key_Home);
  QTest::keyClick(F->ComboMoisFin, Qt::Key_Down);
  ASSERT_EQ(F->DateFin, Jour(2027, 2, 28));
  ASSERT_EQ(F->DateDebut, Jour(2026, 11, 1));

  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("planning.pdf");
  ASSERT_TRUE(F->ExporterPDF(Chemin));
  ASSERT_EQ(F->QRCompositeReport.Rapports.size(), 4u);
  EXPECT_EQ(F->Rapports[0]->ReportTitle, QStringLiteral("Planning du 01/11/2026"));
  EXPECT_EQ(F->TotalLignes, 2 + 4);  // two units, the meals module on
  const QString Texte = TextePDF(Chemin);
  const QStringList Titres = {
      QString::fromUtf8("Planning du mois de novembre 2026"), QString::fromUtf8("Planning du mois de décembre 2026"),
      QString::fromUtf8("Planning du mois de janvier 2027"), QString::fromUtf8("Planning du mois de février 2027")};
  qsizetype Position = 0;
  for (const QString& T : Titres) {
    SCOPED_TRACE(T.toStdString());
    // Each search starts past the title found before, so the months must come in order. A missing
    // title gives -1, which is below Position.
    const qsizetype p = Texte.indexOf(T, Position);
    ASSERT_GE(p, Position) << Texte.toStdString();
    Position = p + 1;
  }
  EXPECT_EQ(Texte.count(QStringLiteral("Planning du mois de")), 4);
  EXPECT_EQ(Texte.count(QChar(0x0C)), 4) << "one page per month";
  EXPECT_TRUE(Texte.contains(QStringLiteral("DUPONT"), Qt::CaseInsensitive));

  // With the planning's kind filter, only the units of that kind.
  Mere->GenreHebergementPlanning = Genre;
  // The same dialog exports again over the same file, so the units and the line total must be
  // worked out anew at each export.
  ASSERT_TRUE(F->ExporterPDF(Chemin));
  const QString Filtre = TextePDF(Chemin);
  EXPECT_TRUE(Filtre.contains(QString::fromUtf8("Gîte du Moulin")));
  EXPECT_FALSE(Filtre.contains(QString::fromUtf8("Chambre Azalée")));
  EXPECT_EQ(F->TotalLignes, 1 + 4);
  Mere->GenreHebergementPlanning = nullptr;

  // Without a path, the save dialog proposes the first month's title,
  // where PDFs go.
  QString Propose, DossierPropose;
  const QString DossierAttendu = DossierPDF();
  const QString ParDialogue = QString::fromStdString(Dossier) + QStringLiteral("dialogue.pdf");
  // The step is scripted before the export, which waits on the save dialog. The proposed name and
  // folder are read before ChoisirFichier replaces them.
  ScripterModaux({ModalDe<QFileDialog>([&](QFileDialog* D) {
    Propose = QFileInfo(D->selectedFiles().value(0)).fileName();
    DossierPropose = D->directory().absolutePath();
    ChoisirFichier(D, ParDialogue.toStdString());
  })});
  ASSERT_TRUE(F->ExporterPDF());
  // The title's slashes can't stand in a file name and become hyphens.
  EXPECT_EQ(Propose, QStringLiteral("Planning du 01-11-2026.pdf"));
  EXPECT_EQ(DossierPropose, DossierAttendu);
  EXPECT_EQ(TextePDF(ParDialogue).count(QStringLiteral("Planning du mois de")), 4);
}

TEST_F(ImpressionPlanningTest, LesLignesDesUnitesPartagentLaPage) {
  struct Cas {
    int Unites;
    bool Repas;
  };
  // The units add up from one row to the next, so their number must never go down in this table.
  const Cas Table[] = {{3, false}, {3, true}, {40, false}, {40, true}};
  int Cree = 0;
  for (const Cas& c : Table) {
    SCOPED_TRACE(testing::Message() << c.Unites << " units" << (c.Repas ? ", meals" : ""));
    while (Cree < c.Unites) Unite("Chambre " + std::to_string(++Cree));
    Base()->AvecTableHotes = c.Repas ? 1 : 0;
    auto F = Fiche(Jour(2026, 12, 1), Jour(2026, 12, 31));
    F->RemplirHebergements();
    F->QRCompositeReportAddReports();
    ASSERT_EQ(F->Rapports.size(), 1u);
    const std::vector<int> H = Hauteurs(*F, *F->Rapports[0]);
    // With 3 units and the meals: the heading, 3 units and 3 meal lines, 7 in all.
    ASSERT_EQ(static_cast<int>(H.size()), c.Unites + (c.Repas ? 4 : 1));
    EXPECT_EQ(H[0], 20);
    for (int i = 1; i <= c.Unites; ++i) EXPECT_EQ(H[static_cast<size_t>(i)], H[1]);
    EXPECT_GE(H[1], 10);
    EXPECT_LE(H[1], 80);
    // Few units stop at the tallest line, 80; forty must shrink until their lines together take
    // less than the page's usable height.
    if (c.Unites == 3) {
      EXPECT_EQ(H[1], 80);
    } else {
      EXPECT_LT(H[1] * 40, F->Rapports[0]->HauteurUtile());
    }
    for (size_t i = static_cast<size_t>(c.Unites) + 1; i < H.size(); ++i) EXPECT_EQ(H[i], 20);
  }
}

TEST_F(ImpressionPlanningTest, ImprimerMontreLesMoisDansLApercu) {
  Unite("Chambre 1");
  auto F = Fiche(Jour(2026, 11, 1), Jour(2027, 2, 28));
  // Stays at -1 if the preview never opens or holds no preview widget, which differs from a
  // preview with no page.
  int Pages = -1;
  // Must be in place before the click, because the preview has to be read and closed while it is
  // open.
  QuandFenetre<QPrintPreviewDialog>([&](QPrintPreviewDialog* A) {
    if (auto* W = A->findChild<QPrintPreviewWidget*>()) Pages = W->pageCount();
    A->reject();
  });
  QTest::mouseClick(F->BtnImprimer, Qt::LeftButton);
  Traiter();
  EXPECT_EQ(Pages, 4);
}

}  // namespace
