// The text export dialog driven by the mouse and keyboard on a new file made
// through the menu: the kind combo and its filter groups, the format and
// separator, header clicks, the selection and "Exporter", then the file
// written through the entry point, the replacement question and a write
// error.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "exchange/Echanges.h"
#include "exchange/FicheExportTxt.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "shell/SupportShell.h"

namespace {

TJour Le(int Annee, int Mois, int Jour) { return EncoderDate(Annee, Mois, Jour); }

class ExportTexteFiche : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    CreerFichier();
    InstallerEcransEchanges();
    TKOVABase& B = *Base();
    THebergement* Ch = B.TableHebergement->CreerHebergement("Chambre 1", 0xFFFFFF, 0, 2, 1);
    // Three stays of July: Carre the 20th, Bazin the 2nd, Abel the 11th.
    for (const auto& [Nom, Jour] : {std::pair{"Carre", 20}, std::pair{"Bazin", 2}, std::pair{"Abel", 11}}) {
      THote* H = B.TableHote->CreerHote(Nom, "", 0);
      TVente* V = B.TableVente->CreerVente(H->Id, Le(2026, 7, Jour), 0);
      B.TableSejour->CreerSejour(V->Facture()->Id, Le(2026, 7, Jour), Le(2026, 7, Jour + 1), Ch);
    }
    B.SetDebutPeriode(Le(2026, 7, 1));
    B.SetFinPeriode(Le(2026, 7, 31));
    Messages.Vider();
  }
  void TearDown() override {
    Fiche.reset();
    TestShell::TearDown();
  }
  TFicheExportTxt& Ouvrir(uint8_t Genre) {
    Mere->TypeExport = Genre;
    Fiche = std::make_unique<TFicheExportTxt>(Base());
    Fiche->show();
    Fiche->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(Fiche.get()));
    Traiter();
    return *Fiche;
  }
  std::vector<std::string> Noms() const {
    std::vector<std::string> V;
    for (int i = 0; i < Fiche->Donnees.Lignes.Nombre(); ++i) V.push_back(Fiche->Donnees.Lignes.Ligne(i)->Cellule(2));
    return V;
  }
  void Cliquer(int Colonne, int Ligne, Qt::KeyboardModifiers Touches = {}) {
    TKOVAListe* L = Fiche->ListeVisualisation;
    QTest::mouseClick(L, Qt::LeftButton, Touches, L->RectangleCellule({Colonne, Ligne}).center());
    Traiter();
  }
  // The header hovered (the grid's mouse tracking), then clicked.
  void CliquerEntete(int Colonne) {
    TKOVAListe* L = Fiche->ListeVisualisation;
    const QPointF P = L->RectangleCellule({Colonne, 0}).center();
    QMouseEvent Survol(QEvent::MouseMove, P, L->mapToGlobal(P), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(L, &Survol);
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, P.toPoint());
    Traiter();
  }
  static std::string Lire(const std::string& Chemin) {
    std::ifstream F(Chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(F), {});
  }

  std::unique_ptr<TFicheExportTxt> Fiche;
};

TEST_F(ExportTexteFiche, GenresFormatSeparateurTriEtSelection) {
  TFicheExportTxt& F = Ouvrir(GE_Sejours);
  EXPECT_EQ(F.windowTitle(), QStringLiteral("Export vers un fichier text (txt)"));
  EXPECT_EQ(F.size(), QSize(976, 690));
  EXPECT_TRUE(F.GBSejour->isVisible());
  for (QGroupBox* G : {F.GBDate, F.GBReleveTVA, F.GBJournal, F.GBReleveBQ}) EXPECT_FALSE(G->isVisible());
  EXPECT_EQ(F.CBDonnees->currentText(), QStringLiteral("Liste des séjours"));
  EXPECT_EQ(F.ListeVisualisation->NombreColonnes(), 12);
  EXPECT_EQ(F.LabelDatesSejour->text(),
            QStringLiteral("- dont la date d'arrivée est comprise entre le 01/07/2026 et le 31/07/2026"));
  EXPECT_TRUE(F.BtnAnnuler->hasFocus());

  // Header clicks: by arrival, then by name.
  CliquerEntete(5);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"M. Bazin", "M. Abel", "M. Carre"}));
  EXPECT_EQ(F.Donnees.ColonneTriSejour, 5);
  EXPECT_EQ(F.ListeVisualisation->ColonneTri, 5);
  CliquerEntete(2);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"M. Abel", "M. Bazin", "M. Carre"}));
  EXPECT_EQ(Mere->TriSejours, 2);  // the list's own column is left alone
  // A row picked stays picked where the next click puts it.
  Cliquer(1, 2);
  CliquerEntete(5);
  ASSERT_EQ(F.ListeVisualisation->NombreLignesSelectionnees(), 1);
  EXPECT_EQ(F.ListeVisualisation->LigneSelection(0), 1);
  EXPECT_EQ(static_cast<const TExportTxt*>(F.ListeVisualisation->ArticleLigne(1))->Cellule(2), "M. Bazin");
  CliquerEntete(2);
  EXPECT_EQ(F.ListeVisualisation->LigneSelection(0), 2);
  EXPECT_EQ(Noms(), (std::vector<std::string>{"M. Abel", "M. Bazin", "M. Carre"}));
  Cliquer(1, 2, Qt::ControlModifier);
  EXPECT_EQ(F.ListeVisualisation->NombreLignesSelectionnees(), 0);

  // "Tabulation", then the spreadsheet format forces ";" and back.
  F.CBSeparateur->setFocus();
  QTest::keyClick(F.CBSeparateur, Qt::Key_Up);
  EXPECT_EQ(F.Donnees.Separateur, '\t');
  QTest::mouseClick(F.RBTableur, Qt::LeftButton);
  EXPECT_EQ(F.Donnees.Separateur, ';');
  EXPECT_FALSE(F.CBSeparateur->isEnabled());
  EXPECT_EQ(F.CBSeparateur->currentIndex(), -1);
  QTest::mouseClick(F.RBTexte, Qt::LeftButton);
  EXPECT_EQ(F.Donnees.Separateur, '\t');
  EXPECT_TRUE(F.CBSeparateur->isEnabled());
  EXPECT_EQ(F.CBSeparateur->currentText(), QStringLiteral("Tabulation"));

  // "la sélection" without a selected row: "Exporter" is off.
  QTest::mouseClick(F.RBSelection, Qt::LeftButton);
  EXPECT_FALSE(F.BtnExporter->isEnabled());
  Cliquer(1, 3);
  Cliquer(1, 1, Qt::ControlModifier);
  EXPECT_TRUE(F.BtnExporter->isEnabled());
  EXPECT_EQ(F.PositionsExportees(), (std::vector<int>{0, 2}));
  QTest::mouseClick(F.RBTout, Qt::LeftButton);
  EXPECT_EQ(F.PositionsExportees(), (std::vector<int>{0, 1, 2}));

  // Unchecking the only presence left checks the other one again.
  QTest::mouseClick(F.CBConfirme, Qt::LeftButton);
  EXPECT_FALSE(F.CBConfirme->isChecked());
  EXPECT_EQ(F.Donnees.Lignes.Nombre(), 3);  // none is confirmed
  QTest::mouseClick(F.CBNonConfirme, Qt::LeftButton);
  EXPECT_TRUE(F.CBConfirme->isChecked());
  EXPECT_FALSE(F.CBNonConfirme->isChecked());
  EXPECT_EQ(F.Donnees.Lignes.Nombre(), 0);

  // Another kind from the combo: the main window keeps it.
  F.CBDonnees->setFocus();
  QTest::keyClick(F.CBDonnees, Qt::Key_Down);
  EXPECT_EQ(Mere->TypeExport, GE_Contacts);
  EXPECT_EQ(F.ListeVisualisation->NombreColonnes(), 16);
  for (QGroupBox* G : {F.GBDate, F.GBSejour, F.GBReleveTVA, F.GBJournal, F.GBReleveBQ}) EXPECT_FALSE(G->isVisible());
  F.CBDonnees->setCurrentIndex(GE_Journaux);
  emit F.CBDonnees->activated(GE_Journaux);
  EXPECT_TRUE(F.GBJournal->isVisible());
  EXPECT_GT(F.CBJournaux->count(), 1);
  EXPECT_EQ(F.ListeVisualisation->NombreColonnes(), 8);
}

TEST_F(ExportTexteFiche, ExporterFermeLaFenetrePuisEcritLeFichier) {
  const std::string Chemin = Dossier + "juillet.csv";
  bool FenetreFermee = false;
  ScripterModaux({ModalDe<TFicheExportTxt>([&](TFicheExportTxt* F) {
    F->SaveDialogExport = [&, F](QWidget*, const QString& Filtre, const QString& Extension) {
      FenetreFermee = !F->isVisible();
      EXPECT_EQ(Filtre, QStringLiteral("Fichiers tableur (*.csv)"));
      EXPECT_EQ(Extension, QStringLiteral("csv"));
      return QString::fromStdString(Chemin);
    };
    QTest::mouseClick(F->RBTableur, Qt::LeftButton);
    QTest::mouseClick(F->BtnExporter, Qt::LeftButton);
  })});
  Mere->TypeExport = GE_Sejours;
  Mere->TriSejours = 5;  // the stays list sorted by arrival
  ServicesEcrans().ExecuterExportTxt();
  EXPECT_TRUE(FenetreFermee);
  // The stays of July by arrival, each with its dates and nights.
  // The spreadsheet format: UTF-8 after its byte order mark.
  std::string Attendu =
      "\xEF\xBB\xBF"
      "Confirmée;Code-client;Nom;n°facture;Hébergement;Arrivée;Départ;Provenance;Nb.Nuit;Nuitées-Ad.;"
      "Nuitées-En.;Commentaire;\r\n";
  for (const char* Nom : {"Bazin", "Abel", "Carre"}) {
    const TSejour* S = nullptr;
    for (TKOVAArticle* A : Base()->TableSejour->Articles)
      if (static_cast<TSejour*>(A)->Hote()->Nom == Nom) S = static_cast<TSejour*>(A);
    ASSERT_NE(S, nullptr);
    Attendu += "N;" + S->Hote()->Code + ";M. " + Nom + ";;Chambre 1;" + DateCourte(S->PremiereNuit()) + ";" +
               DateCourte(S->DerniereNuit()) + ";;" + std::to_string(S->NbNuits()) + ";" +
               std::to_string(S->NbAdultesTotal()) + ";0;;\r\n";
  }
  EXPECT_EQ(Lire(Chemin), Attendu);
  EXPECT_NE(std::find(Patience.Titres.begin(), Patience.Titres.end(), "Traitement en cours"), Patience.Titres.end());
  EXPECT_FALSE(Patience.Visible);
}

TEST_F(ExportTexteFiche, RemplacementRefuseEtErreurDEcriture) {
  TFicheExportTxt& F = Ouvrir(GE_Contacts);
  const std::string Chemin = Dossier + "hotes.txt";
  F.SaveDialogExport = [&](QWidget*, const QString&, const QString&) { return QString::fromStdString(Chemin); };
  ASSERT_TRUE(F.Exporter());
  const std::string Avant = Lire(Chemin);
  EXPECT_EQ(Avant.substr(0, 8), "ID.H\xF4te;");

  // "Non" to the question: the file stays byte for byte.
  F.CbExportTitre->click();
  Messages.Reponses = {mrNon};
  EXPECT_FALSE(F.Exporter());
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous vraiment supprimer hotes.txt?"));
  EXPECT_EQ(Lire(Chemin), Avant);
  // "Oui": replaced, without the title line now.
  Messages.Vider();
  EXPECT_TRUE(F.Exporter());
  EXPECT_EQ(Lire(Chemin), Avant.substr(Avant.find("\r\n") + 2));

  // A file that cannot be written: the message, the progress window hidden.
  Messages.Vider();
  F.SaveDialogExport = [&](QWidget*, const QString&, const QString&) {
    return QString::fromStdString(Dossier + "absent/hotes.txt");
  };
  EXPECT_FALSE(F.Exporter());
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Ecriture du fichier impossible !"}));
  EXPECT_FALSE(Patience.Visible);
}

}  // namespace

namespace {

// Pictures of the dialog as a user sees it, for a look by eye: run under a
// real X server with a window manager, e.g.
//   Xvfb :74 -screen 0 1366x768x24 & openbox &
//   DISPLAY=:74 QT_QPA_PLATFORM=xcb KOVA_IMAGES=/tmp/export-1366.png test_exchange
//     --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Images*'
TEST_F(ExportTexteFiche, DISABLED_ImagesDialogue) {
  const char* Sortie = std::getenv("KOVA_IMAGES");
  ASSERT_NE(Sortie, nullptr);
  TKOVABase& B = *Base();
  THebergement* Gite = B.TableHebergement->CreerHebergement(CP("Gîte des Cimes"), 0xFFFFFF, 0, 2, 1);
  const char* Noms[] = {"Dupont", "Martin", "Lefèvre", "Bernard", "Petit", "Durand", "Moreau", "Laurent"};
  for (int i = 0; i < 24; ++i) {
    THote* H = B.TableHote->CreerHote(CP(Noms[i % 8]), "", 0);
    TVente* V = B.TableVente->CreerVente(H->Id, Le(2026, 7, 1 + i), 0);
    V->Commentaire = CP("Arrivée tardive");
    TSejour* S = B.TableSejour->CreerSejour(V->Facture()->Id, Le(2026, 7, 1 + i), Le(2026, 7, 2 + i % 5 + i), Gite);
    if (S) S->Confirme = i % 3 ? 1 : 0;
  }
  TFicheExportTxt& F = Ouvrir(GE_Sejours);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
  QTest::qWait(500);
  F.screen()->grabWindow(0).save(QString::fromUtf8(Sortie));
}

}  // namespace
