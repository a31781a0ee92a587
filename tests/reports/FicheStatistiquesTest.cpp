// The statistics window, driven by the mouse. This file stays apart from
// the report fixtures: the painted buttons and the report layer both name
// the text alignments.
#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QDir>
#include <QFileInfo>
#include <QLineSeries>
#include <QPieSeries>
#include <QPieSlice>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QTest>
#include <functional>

#include "LecturePDF.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Cp1252.h"
#include "reports/FicheStatistiques.h"
#include "support/qt/SupportQt.h"

namespace {

// Gives each test a temporary folder of its own, so that what printing leaves behind can be
// counted, and drives the modal window from a callback.
class Statistiques : public TestQt {
protected:
  void SetUp() override {
    TestQt::SetUp();
    // The printed chart's picture goes under the test's own folder.
    Temporaire = QString::fromStdString(Dossier) + "tmp";
    QDir().mkpath(Temporaire);
    // Whether the variable was set is kept apart from its value, since qgetenv gives an empty
    // array both for an unset variable and for an empty one.
    AvaitTmp = qEnvironmentVariableIsSet("TMPDIR");
    AncienTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", Temporaire.toLocal8Bit());
  }
  void TearDown() override {
    // An unset TMPDIR stays unset: an empty one makes every later temporary
    // folder of the process unreachable.
    if (AvaitTmp)
      qputenv("TMPDIR", AncienTmp);
    else
      qunsetenv("TMPDIR");
    TestQt::TearDown();
  }

  // Opens the window as a list screen does, runs Action on it, then closes
  // it with "Fermer"; false when the window never showed.
  bool Ouvrir(const std::string& Titre, uint8_t Masque, TTableGraphe& Table,
              const std::function<void(TFicheStatistiques&)>& Action) {
    bool Vue = false;
    // The callback is registered before the window opens, because AfficherStatistiques returns
    // only once the window is closed. For the same reason it may capture the locals by reference.
    QuandModal([&](QWidget* M) {
      auto* F = qobject_cast<TFicheStatistiques*>(M);
      // A failed assertion here leaves only the callback; Vue stays false, and the caller's check
      // on the result fails as well.
      ASSERT_NE(F, nullptr);
      Vue = true;
      EXPECT_EQ(F->windowTitle(), "Statistiques");
      Action(*F);
      // Reached even when an assertion fails inside Action, since that leaves Action alone.
      // Without this click the window would stay open and the test would hang.
      QTest::mouseClick(F->BtnFermer, Qt::LeftButton);
    });
    AfficherStatistiques(Titre, Masque, &Table);
    return Vue;
  }

  // The folders made under the temporary folder.
  QStringList DossiersTemporaires() const {
    // Hidden folders are listed too, so that a leftover whose name starts with a dot is not
    // missed.
    return QDir(Temporaire).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
  }

  QString Temporaire;
  QByteArray AncienTmp;
  bool AvaitTmp = false;
};

// Any kind other than the curve and the pie gives the bars' button.
TKOVASpeedButton* Bouton(TFicheStatistiques& F, int Genre) {
  return Genre == ggCourbe ? F.SBCourbe : Genre == ggSecteur ? F.SBSecteur : F.SBHisto;
}

// The kind of chart docked in the window, -1 when none or more than one.
int GrapheAffiche(TFicheStatistiques& F) {
  // Besides counting the open charts, this checks that the open one sits in the display panel, is
  // visible and holds a series of the type its kind calls for. Any mismatch gives -1, so a test
  // that expects a kind checks all of this at once.
  int Genre = -1, Ouverts = 0;
  for (int G : {ggCourbe, ggSecteur, ggHisto}) {
    const auto& Fiche = G == ggCourbe ? F.FicheCourbe : G == ggSecteur ? F.FicheSecteur : F.FicheHisto;
    if (!Fiche) continue;
    ++Ouverts;
    if (Fiche->PanelPrincipal->parentWidget() != F.PanelAffichage || !Fiche->PanelPrincipal->isVisible()) return -1;
    // value(0) gives null for a chart without series; the casts then all fail and the answer is
    // -1.
    QAbstractSeries* S = Fiche->Graphique()->series().value(0);
    const int Attendu = qobject_cast<QLineSeries*>(S)  ? ggCourbe
                        : qobject_cast<QPieSeries*>(S) ? ggSecteur
                        : qobject_cast<QBarSeries*>(S) ? ggHisto
                                                       : -1;
    if (Attendu != G) return -1;
    Genre = G;
  }
  return Ouverts == 1 ? Genre : -1;
}

// A year of receipts in hundredths: every day of 2024 from its number.
void RemplirAnnee(TTableGraphe& T) {
  T.EnCentimes = true;
  T.Debut = EncoderDate(2024, 1, 1);
  T.Fin = EncoderDate(2024, 12, 31);
  // The amounts depend only on the day number, so each run draws the same charts: from 10,00 when
  // the remainder is 0 to 50,00 when it is 16.
  for (TJour J = T.Debut; J <= T.Fin; ++J) {
    const int32_t V = 1000 + (J % 17) * 250;
    CumulerParCle(T.SerieDatee, DateCourte(J), J, V);
    // Every day of a month shares one label and one date, so the 366 days add up to twelve points
    // here, against one point a day in the dated series.
    CumulerParCle(T.SerieLibellee, LibelleMois(J), PremierJourMois(AnneeDe(J), MoisDe(J)), V);
  }
}

}  // namespace

TEST_F(Statistiques, LeMasqueDitLesBoutonsActifsEtLeGraphiqueDOuverture) {
  // Bit G of the mask allows chart G, and the window opens on the lowest bit set: 6, binary 110,
  // excludes the curve and opens on the pie, while 4 opens on the bars.
  const struct {
    uint8_t Masque;
    int Premier;
  } Cas[] = {{7, ggCourbe}, {6, ggSecteur}, {4, ggHisto}, {5, ggCourbe}, {2, ggSecteur}, {3, ggCourbe}};
  TTableGraphe T;
  RemplirAnnee(T);
  for (const auto& C : Cas) {
    SCOPED_TRACE(int(C.Masque));
    EXPECT_TRUE(Ouvrir("Recettes", C.Masque, T, [&](TFicheStatistiques& F) {
      // Compares three things that must agree: the window's own field, the chart really docked,
      // and the buttons, of which only the shown chart's is down.
      auto Verifier = [&](int Montre) {
        EXPECT_EQ(F.Graphe, Montre);
        EXPECT_EQ(GrapheAffiche(F), Montre);
        for (int G : {ggCourbe, ggSecteur, ggHisto}) {
          EXPECT_EQ(Bouton(F, G)->isEnabled(), bool((C.Masque >> G) & 1)) << G;
          EXPECT_EQ(Bouton(F, G)->Down(), G == Montre) << G;
        }
      };
      Verifier(C.Premier);
      // Every button pressed in turn: an allowed one shows its chart, a
      // disabled one changes nothing.
      int Montre = C.Premier;
      // The order also covers a press on the chart already shown: under mask 5 the pie is refused,
      // so the second press on the curve finds it in place and must leave it there.
      for (int G : {ggHisto, ggCourbe, ggSecteur, ggCourbe, ggHisto}) {
        QTest::mouseClick(Bouton(F, G), Qt::LeftButton);
        if (GrapheAutorise(C.Masque, G)) Montre = G;
        Verifier(Montre);
      }
      // A press that ends off the button does nothing.
      const int Autre = Montre == ggHisto ? (GrapheAutorise(C.Masque, ggSecteur) ? ggSecteur : ggCourbe) : ggHisto;
      // Masks 4, 2 and 3 leave no allowed candidate here, so the gesture is tried under 7, 6 and
      // 5.
      if (GrapheAutorise(C.Masque, Autre)) {
        TKOVASpeedButton* B = Bouton(F, Autre);
        QTest::mousePress(B, Qt::LeftButton);
        // The release point is 20 pixels past the right edge, so the press must not count as a
        // click.
        QTest::mouseRelease(B, Qt::LeftButton, Qt::NoModifier, QPoint(B->width() + 20, B->height() / 2));
        Verifier(Montre);
      }
    }));
  }
}

TEST_F(Statistiques, LesGraphiquesMontrentLesSeriesDesDonnees) {
  // Two receipts of January and one of February, in hundredths.
  TTableGraphe T;
  T.EnCentimes = true;
  T.SerieDatee.Titre = "Recettes";
  const struct {
    TJour Jour;
    int32_t Montant;
  } Lignes[] = {{EncoderDate(2024, 1, 10), 100000}, {EncoderDate(2024, 1, 20), 23456}, {EncoderDate(2024, 2, 3), 5000}};
  for (const auto& L : Lignes) {
    CumulerParCle(T.SerieDatee, DateCourte(L.Jour), L.Jour, L.Montant);
    CumulerParCle(T.SerieLibellee, LibelleMois(L.Jour), PremierJourMois(AnneeDe(L.Jour), MoisDe(L.Jour)), L.Montant);
  }
  const std::string Titre = CP("Evolution des recettes du : 01/01/2024 au 29/02/2024 par date facture.");
  EXPECT_TRUE(Ouvrir(Titre, 7, T, [&](TFicheStatistiques& F) {
    ASSERT_TRUE(F.FicheCourbe);
    EXPECT_EQ(F.FicheCourbe->Graphique()->title(), QString::fromUtf8(Cp1252VersUtf8(Titre)));
    auto* Ligne = qobject_cast<QLineSeries*>(F.FicheCourbe->Graphique()->series().value(0));
    ASSERT_NE(Ligne, nullptr);
    EXPECT_EQ(Ligne->name(), "Recettes");
    // The dated series keeps one point per day, and the plotted values are in units: 23456
    // hundredths become 234.56.
    ASSERT_EQ(Ligne->count(), 3);
    EXPECT_DOUBLE_EQ(Ligne->at(0).y(), 1000.0);
    EXPECT_DOUBLE_EQ(Ligne->at(1).y(), 234.56);
    EXPECT_DOUBLE_EQ(Ligne->at(2).y(), 50.0);

    // Changing chart closes the one before, so the curve's points are checked before this click.
    QTest::mouseClick(F.SBHisto, Qt::LeftButton);
    ASSERT_TRUE(F.FicheHisto);
    auto* Barres = qobject_cast<QBarSeries*>(F.FicheHisto->Graphique()->series().value(0));
    ASSERT_NE(Barres, nullptr);
    ASSERT_EQ(Barres->count(), 1);
    const QBarSet* Jeu = Barres->barSets().first();
    ASSERT_EQ(Jeu->count(), 2);
    // The two rows of January make one bar of their sum.
    EXPECT_DOUBLE_EQ(Jeu->at(0), 1234.56);
    EXPECT_DOUBLE_EQ(Jeu->at(1), 50.0);
    auto* Axe = qobject_cast<QBarCategoryAxis*>(F.FicheHisto->Graphique()->axes(Qt::Horizontal).value(0));
    ASSERT_NE(Axe, nullptr);
    // A label joins month, year and amount, the amount with a decimal comma and two places, while
    // the bar itself holds a plain number.
    EXPECT_EQ(Axe->categories(), (QStringList{"janvier2024:1234,56", QString::fromUtf8("février2024:50,00")}));

    QTest::mouseClick(F.SBSecteur, Qt::LeftButton);
    ASSERT_TRUE(F.FicheSecteur);
    auto* Secteurs = qobject_cast<QPieSeries*>(F.FicheSecteur->Graphique()->series().value(0));
    ASSERT_NE(Secteurs, nullptr);
    ASSERT_EQ(Secteurs->count(), 2);
    EXPECT_EQ(Secteurs->slices()[0]->label(), "janvier2024:1234,56");
    EXPECT_DOUBLE_EQ(Secteurs->slices()[0]->value(), 1234.56);
    EXPECT_TRUE(Secteurs->slices()[0]->isLabelVisible());
  }));

  // Counts, and an empty labelled series: nothing is drawn, nothing fails.
  TTableGraphe Comptes;
  // EnCentimes is left off here, so 12 is drawn and labelled as 12, not divided by a hundred.
  Comptes.SerieLibellee.AjouterPoint("France", 0, 12);
  Comptes.SerieLibellee.AjouterPoint("Suisse", 0, 0);
  TTableGraphe Vide;
  // Mask 6 opens on the pie, so its window can be read without a click.
  EXPECT_TRUE(Ouvrir("Pays", 6, Comptes, [&](TFicheStatistiques& F) {
    auto* Secteurs = qobject_cast<QPieSeries*>(F.FicheSecteur->Graphique()->series().value(0));
    ASSERT_NE(Secteurs, nullptr);
    // The zero entry still makes a slice; only its label is hidden.
    ASSERT_EQ(Secteurs->count(), 2);
    EXPECT_EQ(Secteurs->slices()[0]->label(), "France:12");
    EXPECT_DOUBLE_EQ(Secteurs->slices()[0]->value(), 12.0);
    EXPECT_FALSE(Secteurs->slices()[1]->isLabelVisible());  // a slice of nothing
  }));
  // One bit at a time, so each kind of chart is opened once on the empty table.
  for (int Masque : {1, 2, 4})
    EXPECT_TRUE(Ouvrir("Rien", uint8_t(Masque), Vide, [&](TFicheStatistiques& F) {
      SCOPED_TRACE(Masque);
      ASSERT_NE(F.FicheCourante(), nullptr);
      QAbstractSeries* S = F.FicheCourante()->Graphique()->series().value(0);
      ASSERT_NE(S, nullptr);
      // Starting from -1 tells a series of an unexpected type from an empty one. For bars the
      // count is that of the bar sets, not of the bars.
      int Points = -1;
      if (auto* B = qobject_cast<QBarSeries*>(S)) Points = B->count();
      if (auto* P = qobject_cast<QPieSeries*>(S)) Points = P->count();
      if (auto* L = qobject_cast<QLineSeries*>(S)) Points = L->count();
      EXPECT_EQ(Points, 0);
    }));
}

TEST_F(Statistiques, LeGraphiqueImprimeSurUnePagePaysageEtSonImageNeRestePas) {
  TTableGraphe T;
  RemplirAnnee(T);
  // Data texts are printed as typed, markup characters too.
  CumulerParLibelle(T.SerieLibellee, "<b>Bois & Mer</b>", 0, 4200);
  const std::string Titre = CP("Evolution des recettes du : 01/01/2024 au 31/12/2024 par date facture.");
  // The kind of chart replaces %1, so the two prints go to separate files.
  const QString Pdf = QString::fromStdString(Dossier) + "graphe%1.pdf";
  // Checks inside a callback that never runs cannot fail, so the previews are counted and the
  // count is checked at the end.
  int Apercus = 0;
  QStringList Images;
  EXPECT_TRUE(Ouvrir(Titre, 7, T, [&](TFicheStatistiques& F) {
    for (int G : {ggHisto, ggCourbe}) {
      QTest::mouseClick(Bouton(F, G), Qt::LeftButton);
      // A second callback, for the preview, is set from within the first; it must be in place
      // before the print button is clicked, as that click returns only when the preview closes.
      QuandModal([&](QWidget* M) {
        auto* D = qobject_cast<QPrintPreviewDialog*>(M);
        ASSERT_NE(D, nullptr);
        ++Apercus;
        // While the preview is open, the picture stands in a folder of its
        // own that only the user may enter.
        const QStringList Dossiers = DossiersTemporaires();
        ASSERT_EQ(Dossiers.size(), 1);
        // The folder's name is found by listing, so only the picture's name is fixed.
        const QString Image = Temporaire + "/" + Dossiers[0] + "/GrapheTemp.svg";
        EXPECT_TRUE(QFileInfo::exists(Image));
        Images << QFileInfo(Image).fileName();
        // The permissions are masked to the group and other bits, and none of them may remain.
        EXPECT_EQ(QFileInfo(Temporaire + "/" + Dossiers[0]).permissions() &
                      (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                       QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
                  QFileDevice::Permissions());
        EXPECT_EQ(D->printer()->pageLayout().orientation(), QPageLayout::Landscape);
        // The output is turned into a PDF file before printing, so no real printer is needed and
        // the page can be read back.
        D->printer()->setOutputFormat(QPrinter::PdfFormat);
        D->printer()->setOutputFileName(Pdf.arg(G));
        D->findChild<QPrintPreviewWidget*>()->print();
        // Closes the preview, which lets the click on the print button return.
        D->reject();
      });
      QTest::mouseClick(F.SBImprimer, Qt::LeftButton);
      // Gone once the preview closes.
      EXPECT_TRUE(DossiersTemporaires().isEmpty());
    }
  }));
  EXPECT_EQ(Apercus, 2);
  EXPECT_EQ(Images, (QStringList{"GrapheTemp.svg", "GrapheTemp.svg"}));

  // The added entry of 4200 hundredths must read 42,00, with its tags and ampersand printed as
  // plain characters.
  const QString Barres = TextePDF(Pdf.arg(ggHisto));
  for (const char* Attendu : {"Evolution des recettes du : 01/01/2024 au 31/12/2024 par date facture.",
                              "janvier2024:", "décembre2024:", "<b>Bois & Mer</b>:42,00", "KOVA_CG"})
    EXPECT_TRUE(Barres.contains(QString::fromUtf8(Attendu))) << Attendu << "\n" << Barres.toStdString();
  const QString Courbe = TextePDF(Pdf.arg(ggCourbe));
  for (const char* Attendu : {"01/01/2024", "31/12/2024", "KOVA_CG"})
    EXPECT_TRUE(Courbe.contains(QString::fromUtf8(Attendu))) << Attendu;
  for (int G : {ggHisto, ggCourbe}) {
    EXPECT_EQ(PagesPDF(Pdf.arg(G)), 1);
    QProcess Info;
    // This needs the pdfinfo program on the machine; the wait is limited to 30 seconds.
    Info.start("pdfinfo", {Pdf.arg(G)});
    ASSERT_TRUE(Info.waitForFinished(30000));
    // The size is in points: A4 on its side is 297 x 210 mm, which rounds to 842 x 595.
    EXPECT_TRUE(QString::fromUtf8(Info.readAllStandardOutput()).contains("842 x 595")) << G;
  }
}

TEST_F(Statistiques, UneImageQuiNePeutEtreEcriteEstSignaleeSansApercu) {
  TTableGraphe T;
  RemplirAnnee(T);
  // The folder named here is never created, so the picture has nowhere to be written. TearDown
  // puts the variable back.
  qputenv("TMPDIR", (Temporaire + "/absent").toLocal8Bit());
  EXPECT_TRUE(Ouvrir("Recettes", 7, T, [&](TFicheStatistiques& F) {
    EXPECT_FALSE(F.Imprimer());
    // The statistics window is still the active modal one, so no preview was left open over it.
    EXPECT_EQ(QApplication::activeModalWidget(), &F);
  }));
  EXPECT_TRUE(Messages.AMontre("Ecriture du fichier impossible !"));
}
