// The stays list on screen (offscreen), driven as the user does: shown from
// the button bar, sorted by a click on a header, rows selected with the
// mouse, the buttons pressed; its totals strip and hints; its printout read
// back from the PDF; its charts.
#include <QCalendarWidget>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QRegularExpression>
#include <QToolTip>

#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/TexteQt.h"
#include "EditeurVenteEssai.h"
#include "SupportListes.h"
#include "planning/ListeSejour.h"
#include "reports/FicheStatistiques.h"
#include "reports/QRListe.h"
#include "reports/QRSortie.h"
#include "shell/SaisieDate.h"
#include "support/Support.h"
#include "support/qt/EditeurGrille.h"

namespace {

class ListeSejour : public TestListes {
protected:
  TVente* VenteDupont = nullptr;
  TSejour *Dupont1 = nullptr, *Dupont2 = nullptr, *Martin = nullptr, *Durand = nullptr;

  void SetUp() override {
    TestListes::SetUp();
    B().DebutPeriode = Jour(2026, 7, 1);
    B().FinPeriode = Jour(2026, 7, 31);
    B().AvecTableHotes = 0;
    THebergement* ch1 = Unite("Chambre 1", 0x80C0FF);
    THebergement* ch2 = Unite("Chambre 2", 0xFFC080);
    VenteDupont = VenteDe(Client("Dupont", "France", "Jean"), Jour(2026, 6, 1));
    Dupont1 = Sejour(VenteDupont, ch1, Jour(2026, 7, 3), 4);
    Dupont2 = Sejour(VenteDupont, ch2, Jour(2026, 7, 5), 2);
    Martin = Sejour(VenteDe(Client("Martin", "Belgique"), Jour(2026, 6, 2)), ch2, Jour(2026, 7, 10), 3);
    Durand = Sejour(VenteDe(Client("Durand", ""), Jour(2026, 6, 3)), ch1, Jour(2026, 7, 20), 5);
    const std::pair<TSejour*, int32_t> Prix[] = {{Dupont1, 48000}, {Dupont2, 17050}, {Martin, 39000}, {Durand, 1000000}};
    for (const auto& [S, Montant] : Prix) FixerPrixSejour(B(), S, Montant);
  }

  TFicheListeSejour* F() const { return FicheListeSejour(); }
  // The guests of the rows in the list's order ("# title" for a grouping
  // row).
  std::vector<std::string> Lignes() const {
    std::vector<std::string> L;
    for (int i = 0; i < F()->Table.Nombre(); ++i) {
      const TAffSejour* R = F()->Table.Ligne(i);
      L.push_back(Cp1252VersUtf8(R->EstRegroupement() ? "# " + R->Titre : R->NomHote));
    }
    return L;
  }
  int LigneDe(const TSejour* S) const {
    for (int i = 0; i < F()->Table.Nombre(); ++i)
      if (F()->Table.Ligne(i)->IdSejour == S->Id) return i;
    return -1;
  }
};

}  // namespace

TEST_F(ListeSejour, LaVueMontreLesSejoursLeursTotauxEtLesTaux) {
  MontrerListeSejours();
  ASSERT_NE(F(), nullptr);
  EXPECT_FALSE(EstVueVide(TableVues(), 40900000));
  EXPECT_TRUE(Affichage->EstAffiche(40900000));
  EXPECT_EQ(F()->PanelTitre->text(), QStringLiteral("Séjours du 01/07/2026 au 31/07/2026"));
  // Sorted by unit (the default), two units.
  EXPECT_EQ(Lignes(),
            (std::vector<std::string>{"# Chambre 1", "Dupont J.", "Durand", "# Chambre 2", "Dupont J.", "Martin"}));
  EXPECT_EQ(F()->ListeSejour->NombreColonnes(), 11);
  EXPECT_EQ(F()->ListeSejour->NombreLignes(), 2 + 6);
  const struct {
    int Colonne, Ligne;
    const char* Texte;
  } Cas[] = {{0, 0, "    Totaux : "},
             {0, 1, "Taux d'occupation : "},
             {1, 0, "8"},
             {3, 0, "14"},
             {4, 0, "28"},
             {5, 0, "0"},
             {6, 0, "11040,50"},
             {3, 1, "22,58%"},
             {4, 1, "22,58%"},
             {1, 1, ""},
             {6, 1, ""}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(std::to_string(C.Colonne) + "," + std::to_string(C.Ligne));
    EXPECT_EQ(F()->TexteTotal(C.Colonne, C.Ligne), QString::fromUtf8(C.Texte));
  }
  // The hints of the rate cells, and none elsewhere.
  auto Survoler = [this](int Colonne, int Ligne) {
    const QRect R = F()->ListeTotaux->RectangleCellule(TCellule{Colonne, Ligne});
    QTest::mouseMove(F()->ListeTotaux, R.center());
    Traiter();
    return F()->ListeTotaux->ShowHint ? F()->ListeTotaux->toolTip() : QString();
  };
  EXPECT_TRUE(Survoler(3, 1).startsWith(QStringLiteral("KOVA calcule le rapport entre le nombre d'hébergements")));
  EXPECT_TRUE(Survoler(5, 1).startsWith(QStringLiteral("KOVA calcule le rapport entre le nombre d'occupants")));
  EXPECT_TRUE(Survoler(6, 1).isEmpty());
  EXPECT_TRUE(Survoler(3, 0).isEmpty());
  // Nothing selected: no editing, no deleting; charts by unit.
  EXPECT_FALSE(F()->BtnModifier->isEnabled());
  EXPECT_FALSE(F()->BtnSupprimer->isEnabled());
  EXPECT_TRUE(F()->BtnStatistiques->isEnabled());
}

// The totals strip lines up under the list's numeric columns, and the
// scroll bar, once the rows need it, hides no part of the amounts.
TEST_F(ListeSejour, LesTotauxSAlignentSousLaListeAvecOuSansBarre) {
  auto Verifier = [this](bool BarreAttendue) {
    SCOPED_TRACE(BarreAttendue ? "with the bar" : "without the bar");
    TKOVAListe* L = F()->ListeSejour;
    EXPECT_EQ(L->BarreVerticaleVisible(), BarreAttendue);
    const int Montant = L->NombreColonnes() - 1;
    const QRect Cellule = L->RectangleCellule(TCellule{Montant, 0});
    EXPECT_LE(Cellule.right(), L->width() - L->LargeurBordure() - (BarreAttendue ? 16 : 0));
    // The strip's cells start where the list's numeric columns start.
    const QRect Total = F()->ListeTotaux->RectangleCellule(TCellule{F()->ListeTotaux->NombreColonnes() - 1, 0});
    EXPECT_EQ(F()->ListeTotaux->x() + Total.left(), L->x() + Cellule.left());
    EXPECT_EQ(F()->ListeTotaux->x() + Total.right(), L->x() + Cellule.right());
    const QRect Adultes = L->RectangleCellule(TCellule{5, 0});
    EXPECT_EQ(F()->ListeTotaux->x() + F()->ListeTotaux->RectangleCellule(TCellule{1, 0}).left(),
              L->x() + Adultes.left());
  };
  MontrerListeSejours();
  Verifier(false);
  THebergement* Gite = Unite("Gîte");
  for (int i = 0; i < 40; ++i)
    Sejour(VenteDe(Client("Client" + std::to_string(i), "France"), Jour(2026, 6, 1)), Gite, Jour(2026, 7, 1) + i % 30,
           1);
  F()->Actualiser();
  Traiter();
  Verifier(true);
}

TEST_F(ListeSejour, UnClicSurUnEnteteTrieEtRegroupe) {
  MontrerListeSejours();
  CliquerEntete(F()->ListeSejour, 3);  // "Pays"
  EXPECT_EQ(Mere->TriSejours, 3);
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"# Belgique", "Martin", "# France", "Dupont J.", "Dupont J.",
                                                "# Non précisé", "Durand"}));
  EXPECT_TRUE(F()->BtnStatistiques->isEnabled());
  CliquerEntete(F()->ListeSejour, 10);  // the amount: no grouping rows
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"Dupont J.", "Martin", "Dupont J.", "Durand"}));
  EXPECT_FALSE(F()->BtnStatistiques->isEnabled());
  CliquerEntete(F()->ListeSejour, 1);  // the guest's initial
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"# D", "Dupont J.", "Dupont J.", "Durand", "# M", "Martin"}));
  EXPECT_FALSE(F()->BtnStatistiques->isEnabled());
  // The column survives leaving the view and coming back.
  FicheBoutonAffichage()->CmdFinanceClick(3);
  Traiter();
  EXPECT_EQ(F(), nullptr);
  MontrerListeSejours();
  EXPECT_EQ(F()->ListeSejour->ColonneTri, 1);
  EXPECT_EQ(Lignes().front(), "# D");
}

TEST_F(ListeSejour, ChoisirUnSejourChoisitSaVenteEtLesBoutons) {
  MontrerListeSejours();
  CliquerLigne(F()->ListeSejour, LigneDe(Dupont1));
  // Both stays of the sale are selected, in the list and in the base.
  EXPECT_EQ(F()->ListeSejour->NombreLignesSelectionnees(), 2);
  EXPECT_EQ(F()->Table.SejoursSelectionnes(), (std::vector<int32_t>{Dupont1->Id, Dupont2->Id}));
  EXPECT_TRUE(B().TableVente->EstSelectionnee(VenteDupont->Id));
  EXPECT_EQ(B().TableSejour->NombreSelectionnes(), 2);
  EXPECT_EQ(Mere->DatePlanning, Jour(2026, 7, 3));
  EXPECT_TRUE(F()->BtnModifier->isEnabled());
  EXPECT_TRUE(F()->BtnSupprimer->isEnabled());
  // Ctrl and another stay: three rows; a grouping row is never kept.
  CliquerLigne(F()->ListeSejour, LigneDe(Martin), Qt::ControlModifier);
  CliquerLigne(F()->ListeSejour, 0, Qt::ControlModifier);
  EXPECT_EQ(F()->ListeSejour->NombreLignesSelectionnees(), 3);
  EXPECT_FALSE(F()->Table.EstSelectionne(F()->Table.Ligne(0)->Id));
  // "Tout sélectionner" of the menu.
  Menu->CmdToutSelectionnerClick();
  Traiter();
  EXPECT_EQ(F()->ListeSejour->NombreLignesSelectionnees(), 4);
  EXPECT_EQ(B().TableVente->NombreSelectionnes(), 3);
}

TEST_F(ListeSejour, ModifierEtLeDoubleClicOuvrentLEditeurDeVente) {
  int Ouvertures = 0;
  TVente* Editee = nullptr;
  RepondreEditeurVente([&](TFicheSelectionSejour& E) {
    ++Ouvertures;
    Editee = E.VenteCourante;
    // The stay moved by a day in the editor, which is validated.
    B().TableSejour->DeplacerSejour(Martin, Jour(2026, 7, 11));
    return true;
  });
  MontrerListeSejours();
  Cliquer(F()->BtnModifier);
  EXPECT_EQ(Ouvertures, 0) << "nothing selected";
  CliquerLigne(F()->ListeSejour, LigneDe(Martin));
  B().Modifie = 0;
  Cliquer(F()->BtnModifier);
  EXPECT_EQ(Ouvertures, 1);
  EXPECT_EQ(Editee, Martin->Vente());
  EXPECT_EQ(F()->Table.Ligne(LigneDe(Martin))->Arrivee, Jour(2026, 7, 11));
  EXPECT_EQ(B().Modifie, 1);
  const QRect R = F()->ListeSejour->RectangleCellule(TCellule{1, LigneDe(Martin) + 2});
  QTest::mouseDClick(F()->ListeSejour, Qt::LeftButton, Qt::NoModifier, R.center());
  AttendreFinEditions(F()->ListeSejour);
  Traiter();
  EXPECT_EQ(Ouvertures, 2);
}

TEST_F(ListeSejour, SupprimerDemandePuisDitCeQuiResteDesVentesVerrouillees) {
  MontrerListeSejours();
  Martin->Vente()->Verrouillee = 1;
  const int32_t IdMartin = Martin->Id;
  CliquerLigne(F()->ListeSejour, LigneDe(Dupont1));
  CliquerLigne(F()->ListeSejour, LigneDe(Martin), Qt::ControlModifier);
  // No: nothing goes.
  Messages.Reponses = {mrNon};
  Cliquer(F()->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Souhaitez vous supprimer la sélection ?"}));
  EXPECT_EQ(B().TableSejour->Nombre(), 4);
  // Yes: the stays of the Dupont sale go, the locked sale's stay stays and
  // the user is told.
  Messages.Vider();
  Cliquer(F()->BtnSupprimer);
  EXPECT_EQ(B().TableSejour->Nombre(), 2);
  EXPECT_NE(B().TableSejour->ChercherParId(IdMartin), nullptr);
  ASSERT_EQ(Messages.Textes().size(), 2u);
  EXPECT_EQ(Messages.Textes()[1],
            "Ce séjour n'a pas été supprimé :\r\n- Martin, Chambre 2, arrivée le 10/07/2026 : la vente est "
            "verrouillée.");
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"# Chambre 1", "Durand", "# Chambre 2", "Martin"}));
  EXPECT_EQ(Mere->PlanningModifie, 1);
}

TEST_F(ListeSejour, LesDatesLExportEtLesGraphes) {
  MontrerListeSejours();
  // A new working period through "Modifier les dates...".
  QuandModal([](QWidget* M) {
    auto* D = dynamic_cast<TFicheSaisieDateExtraction*>(M);
    ASSERT_NE(D, nullptr);
    D->TMCDebut->setSelectedDate(VersQDate(Jour(2026, 7, 10)));
    D->TMCFin->setSelectedDate(VersQDate(Jour(2026, 8, 31)));
    QTest::mouseClick(D->BtnValider, Qt::LeftButton);
  });
  Cliquer(F()->BtnModifierDates);
  EXPECT_EQ(F()->PanelTitre->text(), QStringLiteral("Séjours du 10/07/2026 au 31/08/2026"));
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"# Chambre 1", "Durand", "# Chambre 2", "Martin"}));
  // The export of the stays.
  int Exports = 0;
  ServicesEcrans().ExecuterExportTxt = [&] {
    ++Exports;
    EXPECT_EQ(Mere->TypeExport, 4);
  };
  Cliquer(F()->BtnExporter);
  EXPECT_EQ(Exports, 1);
  // The charts of the person-nights by unit: pie and bars.
  bool Vu = false;
  QuandModal([&](QWidget* M) {
    auto* S = dynamic_cast<TFicheStatistiques*>(M);
    ASSERT_NE(S, nullptr);
    Vu = true;
    EXPECT_EQ(S->Masque, 6);
    EXPECT_EQ(Cp1252VersUtf8(S->Titre), "Nombre de nuitées par hébergement : 10/07/2026 au 31/08/2026");
    EXPECT_EQ(PointsLibelles(*S->Table), (std::vector<TPointTrace>{{"Chambre 1:10", 10}, {"Chambre 2:6", 6}}));
    S->reject();
  });
  Cliquer(F()->BtnStatistiques);
  EXPECT_TRUE(Vu);
}

TEST_F(ListeSejour, LImpressionSeLitDansLeFichierPDF) {
  MontrerListeSejours();
  CliquerEntete(F()->ListeSejour, 3);
  const QString Chemin = QString::fromStdString(Dossier) + QStringLiteral("sejours.pdf");
  {
    std::unique_ptr<TQRListe> L = F()->ConstruireImpression();
    EXPECT_EQ(L->ReportTitle, QStringLiteral("Séjours du 01/07/2026 au 31/07/2026"));
    EXPECT_EQ(L->NbColonnes(), 11);
    ASSERT_TRUE(EnregistrerPDF(*L, Chemin));
  }
  // The printed list starts with its column headers (no letterhead, no
  // sub-title); its title is the document's.
  EXPECT_TRUE(InfosDuPDF(Chemin).contains(QStringLiteral("Séjours du 01/07/2026 au 31/07/2026")));
  const QString T = TexteDuPDF(Chemin);
  for (const char* Attendu : {"Arrivée", "Hôte", "Hébergements", "Provenance", "Nb.adultes", "Nb.enfants", "Durée",
                              "Nuitées A.", "Nuitées E.", "Montant TTC", "Totaux :", "Belgique", "Non précisé",
                              "10/07/2026", "Martin", "11040,50", "10000,00", "390,00"}) {
    SCOPED_TRACE(Attendu);
    EXPECT_TRUE(T.contains(QString::fromUtf8(Attendu))) << T.toStdString();
  }
  EXPECT_FALSE(T.contains(QStringLiteral("Repas A."))) << "no meal columns without the meals module";
  // The grouping rows print their title and subtotals in the same line.
  EXPECT_TRUE(T.contains(QRegularExpression(QStringLiteral("France +4 +0 +6 +12 +0 +650,50")))) << T.toStdString();

  // With the meals module: the two meal columns.
  B().AvecTableHotes = 1;
  F()->Actualiser();
  EXPECT_EQ(F()->ListeSejour->NombreColonnes(), 13);
  std::unique_ptr<TQRListe> L = F()->ConstruireImpression();
  ASSERT_TRUE(EnregistrerPDF(*L, Chemin));
  EXPECT_TRUE(TexteDuPDF(Chemin).contains(QStringLiteral("Repas A.")));
  EXPECT_TRUE(TexteDuPDF(Chemin).contains(QStringLiteral("Repas E.")));
}

TEST_F(ListeSejour, LApercuSOuvreDepuisLeBoutonEtLeMenu) {
  MontrerListeSejours();
  int Apercus = 0;
  QString Titre;
  auto Fermer = [&](QWidget* M) {
    auto* D = dynamic_cast<QPrintPreviewDialog*>(M);
    ASSERT_NE(D, nullptr);
    ++Apercus;
    Titre = D->windowTitle();
    D->reject();
  };
  QuandModal(Fermer);
  Cliquer(F()->BtnImprimer);
  QuandModal(Fermer);
  Menu->CmdImprimerClick();
  EXPECT_EQ(Apercus, 2);
  EXPECT_EQ(Titre, QStringLiteral("Séjours du 01/07/2026 au 31/07/2026"));
}

// The stays list as a user sees it, kept as a picture of the documentation
// when KOVA_CAPTURES names a folder.
TEST_F(ListeSejour, Capture) {
  // A fuller July: three more units and a stay a few days apart on each.
  const char* Noms[] = {"Bernard", "Lefebvre", "Schmidt", "Rossi", "Moreau", "Garcia", "Dubois", "Muller", "Laurent"};
  const char* Pays[] = {"France", "France", "Allemagne", "Italie", "France", "Espagne", "Belgique", "Allemagne", ""};
  THebergement* Unites[] = {Unite("Gîte des Lilas", 0x9090FF), Unite("Gîte du Moulin", 0x90E090),
                            Unite("Studio", 0xE0A0E0)};
  for (int i = 0; i < 9; ++i) {
    TSejour* S = Sejour(VenteDe(Client(Noms[i], Pays[i], i % 2 ? "Marie" : "Paul"), Jour(2026, 5, 1 + i)),
                        Unites[i % 3], Jour(2026, 7, 1 + 3 * i), 2 + i % 5);
    FixerPrixSejour(B(), S, 25000 + 4350 * i);
  }
  Mere->resize(1280, 720);
  MontrerListeSejours();
  CliquerEntete(F()->ListeSejour, 3);
  EXPECT_EQ(Mere->TriSejours, 3);
  CliquerLigne(F()->ListeSejour, LigneDe(Dupont1));
  const QImage I = Mere->grab().toImage();
  EXPECT_FALSE(I.isNull());
  if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty()) {
    I.save(QString::fromLocal8Bit(D) + QStringLiteral("/liste-sejours-essai.png"));
    std::unique_ptr<TQRListe> L = F()->ConstruireImpression();
    EXPECT_TRUE(EnregistrerPDF(*L, QString::fromLocal8Bit(D) + QStringLiteral("/liste-sejours-essai.pdf")));
  }
}
