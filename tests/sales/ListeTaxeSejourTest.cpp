// The tourist-tax register on screen (offscreen), driven as the user does:
// shown from the button bar, rows chosen with the mouse, "Pointer...", the
// "." cell double-clicked, "Modifier..."; its printed register read back
// from the PDF. The establishment is SupportCompteTaxe.h's.
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cp1252.h"
#include "SupportCompteTaxe.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "sales/Ventes.h"
#include "sales/taxe/ListeTaxeSejour.h"
#include "shell/BoutonAffichage.h"
#include "shell/ServicesEcrans.h"
#include "support/qt/EditeurGrille.h"

namespace {

// Runs pdftotext on the file and returns its output; the final "-" sends the text to standard
// output. A tool that does not start, runs past 30 seconds or exits with an error gives an empty
// string, so the searches for expected text then fail.
QString TexteDuPDFTaxe(const QString& Chemin) {
  QProcess P;
  P.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Chemin, QStringLiteral("-")});
  if (!P.waitForFinished(30000) || P.exitCode() != 0) return {};
  return QString::fromUtf8(P.readAllStandardOutput());
}

class ListeTaxeSejour : public TestShell {
protected:
  // Ids, not pointers: the objects built in SetUp belong to the base that is saved, while the
  // tests work on the one the main window reads back. Sejour() finds the stay there by its id.
  int32_t IdSejourA = 0, IdSejourMoreau = 0;
  // Counts the requests for the sale editor; the hook set in SetUp stands in for it, so no window
  // opens.
  int Modifications = 0;

  void SetUp() override {
    TestQt::SetUp();
    Demarrer(EnregistrerVuesVentes);
    TBaseEssai b;
    const TCompteTaxeEssai E = PreparerCompteTaxe(b);
    IdSejourA = E.SejourA->Id;
    IdSejourMoreau = E.SejourMoreau->Id;
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + "Taxes.kov";
    // The base goes through a file: it must be written before the main window can open it by its
    // path.
    ASSERT_TRUE(b->Enregistrer(Chemin));
    ASSERT_TRUE(Mere->OuvrirBase(Chemin));
    Traiter();
    ASSERT_NE(Base(), nullptr);
    ServicesEcrans().ModifierSelectionVente = [this] {
      ++Modifications;
      return false;
    };
    Messages.Vider();
  }

  TFicheListeTaxeSejour* F() const { return FicheListeTaxeSejour(); }
  void Montrer() {
    FicheBoutonAffichage()->CmdFinanceClick(7);
    Traiter();
    ASSERT_NE(F(), nullptr);
  }
  TSejour* Sejour(int32_t Id) const { return Base()->TableSejour->ChercherParId(Id); }
  // Ligne counts the data rows from 0; the fixed header rows are added to get the grid's row.
  void Cliquer(int Ligne, Qt::KeyboardModifiers Touches = {}, int Colonne = 1) {
    TKOVAListe* G = F()->ListeTaxe;
    const QRect R = G->RectangleCellule(TCellule{Colonne, Ligne + G->NombreLignesFixes()});
    QTest::mouseClick(G, Qt::LeftButton, Touches, R.center());
    Traiter();
  }
  void DoubleCliquer(int Ligne, int Colonne) {
    TKOVAListe* G = F()->ListeTaxe;
    const QRect R = G->RectangleCellule(TCellule{Colonne, Ligne + G->NombreLignesFixes()});
    // The plain click comes first so that the row is selected when the double click arrives.
    QTest::mouseClick(G, Qt::LeftButton, {}, R.center());
    QTest::mouseDClick(G, Qt::LeftButton, {}, R.center());
    AttendreFinEditions(G);
    Traiter();
  }
  static void Presser(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    Traiter();
  }
};

}  // namespace

TEST_F(ListeTaxeSejour, LaVueMontreLeRegistreEtSesTotaux) {
  Montrer();
  EXPECT_FALSE(EstVueVide(TableVues(), 40800000));
  EXPECT_EQ(F()->PanelTitre->text(), QStringLiteral(" Taxes de séjour du 01/07/2027 au 31/07/2027"));
  EXPECT_EQ(F()->Table.Nombre(), 6);
  EXPECT_EQ(F()->ListeTaxe->NombreColonnes(), 10);
  EXPECT_EQ(F()->TexteTotal(0), QStringLiteral("9"));
  EXPECT_EQ(F()->TexteTotal(2), QStringLiteral("24"));
  EXPECT_EQ(F()->TexteTotal(3), QStringLiteral("16,80"));
  // The totals start under "Durée".
  TKOVAListe* G = F()->ListeTaxe;
  // The totals grid starts after the first five columns, so its column t lies under column 5 + t
  // of the list: total 2 under "Quantité" (7), total 3 under "Montant" (8).
  int Avant = 0;
  for (int c = 0; c < 5; ++c) Avant += G->LargeurColonne(c);
  EXPECT_EQ(F()->ListeTotaux->x(), G->x() + G->LargeurBordure() + Avant);
  EXPECT_FALSE(F()->BtnModifier->isEnabled());
  EXPECT_FALSE(F()->BtnPointer->isEnabled());
  EXPECT_FALSE(Base()->Modifie);
}

TEST_F(ListeTaxeSejour, PointerEtLeDoubleClicSurLePointMarquentLeSejour) {
  Montrer();
  Cliquer(0);
  EXPECT_TRUE(F()->BtnPointer->isEnabled());
  EXPECT_TRUE(F()->BtnModifier->isEnabled());
  // Choosing a tax row selects the sale it belongs to, in the base's own selection.
  EXPECT_EQ(Base()->TableVente->NombreSelectionnes(), 1);
  Presser(F()->BtnPointer);
  // The mark is held by the stay, not by the tax row, so one press shows on both of its rows.
  EXPECT_EQ(Sejour(IdSejourA)->TaxePointee, 1);
  EXPECT_TRUE(Base()->Modifie);
  EXPECT_EQ(F()->Table.Ligne(1)->Pointee, 1) << "the stay's other tax row";
  // Already checked off: nothing changes, the base stays unmodified.
  Base()->Modifie = 0;
  // Row 1 belongs to the stay just checked off. The button leaves a mark of 1 as it is, whereas
  // the double click below turns it.
  Cliquer(1);
  Presser(F()->BtnPointer);
  EXPECT_FALSE(Base()->Modifie);
  EXPECT_EQ(Sejour(IdSejourA)->TaxePointee, 1);
  // The "." cell double-clicked twice: off, then on again.
  DoubleCliquer(0, TFicheListeTaxeSejour::ColonnePointage);
  EXPECT_EQ(Sejour(IdSejourA)->TaxePointee, 0);
  EXPECT_TRUE(Base()->Modifie);
  DoubleCliquer(0, TFicheListeTaxeSejour::ColonnePointage);
  EXPECT_EQ(Sejour(IdSejourA)->TaxePointee, 1);
  EXPECT_EQ(Modifications, 0) << "the check-off cell opens no editor";
  // Any other cell opens the sale editor on the selection.
  DoubleCliquer(2, 1);
  EXPECT_EQ(Modifications, 1);
  // The button works on the selection left by the double click, hence a second request.
  Presser(F()->BtnModifier);
  EXPECT_EQ(Modifications, 2);
  // Select all: every row, every sale.
  F()->ToutSelectionner();
  // Six rows but five sales: rows 0 and 1 are the adult and child taxes of one stay.
  EXPECT_EQ(F()->NombreSelectionnes(), 6);
  EXPECT_EQ(Base()->TableVente->NombreSelectionnes(), 5);
}

TEST_F(ListeTaxeSejour, LeRegistreImprimeEnPDF) {
  Montrer();
  Cliquer(0);
  Presser(F()->BtnPointer);
  // Moreau's stay deleted since the fill: an empty line.
  TSejour* M = Sejour(IdSejourMoreau);
  // The list is not refreshed after this, so it still holds a row for a stay that the base no
  // longer has when the printout is prepared.
  ASSERT_TRUE(Base()->TableSejour->SupprimerSejour(M, false, false));
  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("taxes.pdf");
  {
    // The report lives only in this block and is destroyed before the PDF is read back.
    std::unique_ptr<TQRListe> L = F()->PreparerImpression();
    EXPECT_EQ(L->ReportTitle, QStringLiteral("Registre de logeur taxe de séjour au réel "));
    EXPECT_EQ(L->NbColonnes(), 10);
    ASSERT_TRUE(EnregistrerPDF(*L, Chemin));
  }
  const QString T = TexteDuPDFTaxe(Chemin);
  for (const char* Attendu :
       {"Registre de logeur taxe de séjour au réel", "Type d'établissement : meublés de tourisme",
        "Période du 01/07/2027 au 31/07/2027", "Genre", "Nom", "n°vente", "Arrivée", "Départ", "Durée", "Taxe",
        "Quantité", "Montant", "Pointée"}) {
    SCOPED_TRACE(Attendu);
    EXPECT_TRUE(T.contains(QString::fromUtf8(Attendu))) << T.toStdString();
  }
  // " +" accepts whatever spacing the kept layout gives, and the sale number is left open. From
  // 03/07 to 06/07 is 3 nights; 6 at 0,80 make 4,80; "O" is the mark set above.
  EXPECT_TRUE(T.contains(QRegularExpression(
      QStringLiteral("Dupont J\\. +\\d+ +03/07/2027 +06/07/2027 +3 +Taxe adulte +6 +4,80 +O"))))
      << T.toStdString();
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("Taxe enfant +6 +2,40 +O")))) << T.toStdString();
  // This stay was not checked off, hence "N"; 2 at 0,80 make 1,60.
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("martin +\\d+ +20/07/2027 +21/07/2027 +1 +Taxe adulte +2 +1,60 +N"))))
      << T.toStdString();
  EXPECT_FALSE(T.contains(QStringLiteral("Moreau"))) << "the deleted stay's line is empty";
  // The totals of the fill under "Durée", "Quantité" and "Montant".
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("\\b9 +24 +16,80")))) << T.toStdString();
}

// At both screen sizes nothing of the screen is cut or overlaps.
TEST_F(ListeTaxeSejour, LaDispositionTientAuxDeuxTaillesDEcran) {
  for (const QSize Taille : {QSize(1366, 768), QSize(1920, 1080)}) {
    SCOPED_TRACE(Taille.width());
    Mere->resize(Taille);
    Traiter();
    Montrer();
    // A chosen row enables the selection's buttons, so the layout is checked in that state.
    Cliquer(0);
    const QRect Fiche = F()->rect();
    QWidget* Pieces[] = {F()->ListeTaxe,    F()->ListeTotaux, F()->LabelTotaux, F()->BtnModifier,
                         F()->BtnPointer,   F()->BtnImprimer, F()->BtnPDF,      F()->BtnExporter,
                         F()->PanelTitre,   F()->BtnModifierDates};
    std::vector<QRect> Rects;
    for (QWidget* W : Pieces) {
      // Mapped to the form's coordinates, the pieces can be compared whatever their direct parent
      // is.
      const QRect R(W->mapTo(F(), QPoint(0, 0)), W->size());
      SCOPED_TRACE(W->objectName().toStdString());
      EXPECT_TRUE(Fiche.contains(R)) << "cut";
      Rects.push_back(R);
    }
    // Each pair is tested once: ten pieces make 45 pairs. The trace gives positions in Pieces, so
    // "0 / 1" is the list against its totals.
    for (size_t i = 0; i < Rects.size(); ++i)
      for (size_t j = i + 1; j < Rects.size(); ++j) {
        SCOPED_TRACE(std::to_string(i) + " / " + std::to_string(j));
        EXPECT_FALSE(Rects[i].intersects(Rects[j]));
      }
    // A picture is kept only when KOVA_CAPTURES names a folder; the width in the file name keeps
    // the two sizes apart.
    if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
      Mere->grab().save(QString::fromLocal8Bit(D) + QStringLiteral("/taxes-sejour-%1.png").arg(Taille.width()));
  }
}
