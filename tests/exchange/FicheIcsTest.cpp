// The calendar export and import dialogs on a new file made through the
// menu, driven by the mouse and keyboard: the presence boxes, the modes and
// the model combo of the export, the file chosen and written; the model
// editor's name and switches; the import's cell edit, the import of a
// selection, the question that goes on with the events left, and the sales
// made selected.
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
#include "exchange/Echanges.h"
#include "exchange/FicheExportIcs.h"
#include "exchange/FicheImportIcs.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/ModeleExportICS.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "shell/SupportShell.h"
#include "support/qt/EditeurGrille.h"

namespace {

// Days are plain counts that can be added to: the picture test writes Le(2026, 7, 1) + i * 4 to
// step four days at a time.
TJour Le(int Annee, int Mois, int Jour) { return EncoderDate(Annee, Mois, Jour); }

// Read in binary, so the "\r\n" the tests look for arrive as they were written. A file that cannot
// be opened gives an empty string, and the comparison then fails instead of throwing.
std::string Lire(const std::string& Chemin) {
  std::ifstream F(Chemin, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(F)), std::istreambuf_iterator<char>());
}

// Each test starts on a new file with the exchange screens installed and no message recorded. The
// helpers make units and stays straight in the model, so that the dialogs alone are driven by
// events.
class FicheIcs : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    CreerFichier();
    InstallerEcransEchanges();
    // Emptied last, since the tests compare the whole list of messages and anything shown while
    // the file was made would count.
    Messages.Vider();
  }

  TKOVABase& B() { return *Base(); }
  THebergement* Unite(const std::string& Nom) {
    return B().TableHebergement->CreerHebergement(CP(Nom), 0x80C0FF, 0, 2, 1);
  }
  // Derniere is the last night, not the day of departure, and it also dates the sale. Each call
  // asks for a guest and a sale of its own, so a stay never shares its sale with another made
  // here.
  TSejour* Sejour(const std::string& Hote, THebergement* H, TJour Premiere, TJour Derniere, bool Confirme) {
    THote* G = B().TableHote->CreerHote(CP(Hote), "", 0);
    TVente* V = B().TableVente->CreerVente(G->Id, Derniere, 0);
    TSejour* S = V->AjouterSejour(Premiere, Derniere, H);
    S->Confirme = Confirme ? 1 : 0;
    return S;
  }
  // Row 0 is the header, so the row at position n of a table is at Ligne n + 1. The point is in
  // the list's own coordinates, as QTest::mouseClick expects.
  static QPoint Centre(TKOVAListe* L, int Colonne, int Ligne) { return L->RectangleCellule({Colonne, Ligne}).center(); }
  // Reads one field of the events still on show, in table order. It stops at NombreVisibles, which
  // drops as events are imported.
  static std::vector<std::string> Colonne(const TTableImportICS& T, TChampICS C) {
    std::vector<std::string> V;
    for (int i = 0; i < T.NombreVisibles; ++i) V.push_back(T.Evenement(i)->Texte(C));
    return V;
  }
};

TEST_F(FicheIcs, ExportFiltresModesModeleEtFichier) {
  THebergement* Ch1 = Unite("Chambre 1");
  THebergement* Ch2 = Unite("Chambre 2");
  // One confirmed stay and two that are not, so each state of the boxes gives its own count: 3, 2
  // or 1. The names are also created out of alphabetical order, which lets the header sort show.
  Sejour("Martin", Ch1, Le(2026, 12, 20), Le(2026, 12, 22), true);
  Sejour("Bernard", Ch2, Le(2026, 12, 18), Le(2026, 12, 19), false);
  Sejour("Adam", Ch1, Le(2026, 12, 26), Le(2026, 12, 27), false);
  TFicheExportIcs F(Base());
  F.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
  // A reference to the dialog's own table, so the counts below follow each click without being
  // fetched again.
  TTableAffSejourICS& T = F.Donnees.Lignes;
  EXPECT_EQ(T.Nombre(), 3);
  // The test sets no period: these bounds come from the new file, and the three December arrivals
  // fall inside them.
  EXPECT_EQ(F.LabelDates->text(),
            QString::fromUtf8(" Exporter les séjours dont la date d'arrivée est comprise entre le 01/01/2026 et le "
                              "31/12/2026"));

  // The presence boxes: the last one ticked cannot be unticked.
  QTest::mouseClick(F.CBConfirme, Qt::LeftButton);
  // Bernard and Adam are left, the two unconfirmed stays.
  EXPECT_EQ(T.Nombre(), 2);
  // The click does untick this box, but the dialog ticks the other one in its place, so one kind
  // of stay still passes: Martin alone.
  QTest::mouseClick(F.CBNonConfirme, Qt::LeftButton);
  EXPECT_TRUE(F.CBConfirme->isChecked());
  EXPECT_FALSE(F.CBNonConfirme->isChecked());
  EXPECT_EQ(T.Nombre(), 1);
  QTest::mouseClick(F.CBNonConfirme, Qt::LeftButton);
  EXPECT_EQ(T.Nombre(), 3);

  // The header sorts: by guest name.
  TKOVAListe* L = F.ListeSejour;
  // The pointer is put over the header before the click, because the grid tracks the cell under
  // the mouse. Column 6 holds the guest's name.
  L->MouseMove(Qt::NoModifier, Centre(L, 6, 0).x(), Centre(L, 6, 0).y());
  QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 6, 0));
  EXPECT_EQ(T.Ligne(0)->NomHote, "Adam");
  EXPECT_EQ(T.Ligne(2)->NomHote, "Martin");

  // "la sélection" needs a selected row.
  QTest::mouseClick(F.RBSelection, Qt::LeftButton);
  EXPECT_FALSE(F.BtnExporter->isEnabled());
  // Grid row 3 is the third stay, Martin after the sort. This one selected row is enough to turn
  // the button on and is all that would be exported.
  QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 3, 3));
  EXPECT_TRUE(F.BtnExporter->isEnabled());
  EXPECT_EQ(F.Donnees.LignesAExporter().size(), 1u);
  QTest::mouseClick(F.RBTout, Qt::LeftButton);

  // The model combo: all the fields, then the default model.
  ASSERT_GE(F.ComboModele->count(), 2);
  EXPECT_EQ(F.ComboModele->itemText(0), QStringLiteral("Exporter tous les champs"));
  EXPECT_TRUE(F.AvecPropriete(PICS_DESCRIPTION));
  // The model is found by its text, not by a fixed rank. The check that follows rejects both -1,
  // not found, and 0, the entry for all the fields.
  const int Booking = F.ComboModele->findText(QStringLiteral("Export vers Booking"));
  ASSERT_GT(Booking, 0);
  F.ComboModele->setCurrentIndex(Booking);
  // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so the
  // signal is sent by hand.
  emit F.ComboModele->activated(Booking);
  EXPECT_FALSE(F.AvecPropriete(PICS_DESCRIPTION));
  EXPECT_TRUE(F.AvecPropriete(PICS_UID));
  // Only the signal says 0 here, as the combo's own index is still the model's. Entry 0 stands for
  // no model, hence no selected model afterwards.
  emit F.ComboModele->activated(0);
  EXPECT_EQ(B().TableModeleExportICS->NombreSelectionnes(), 0);
}

TEST_F(FicheIcs, ExportParLaCommande) {
  Sejour("Martin", Unite("Chambre 1"), Le(2026, 12, 20), Le(2026, 12, 22), true);
  const std::string Chemin = Dossier + "decembre.ics";
  bool Vu = false;
  // The handlers are set before the command runs, because it blocks in its modal dialogs. They
  // come in the order the dialogs open: the export, then the file choice its button leads to.
  ScripterModaux({ModalDe<TFicheExportIcs>([&](TFicheExportIcs* F) {
                    Vu = F->Donnees.Lignes.Nombre() == 1;
                    F->BtnExporter->click();
                  }),
                  ModalDe<QFileDialog>([&](QFileDialog* M) { ChoisirFichier(M, Chemin); })});
  ServicesEcrans().ExecuterExportIcs();
  // Shows that the first handler ran and saw the one stay; without it, a dialog that never opened
  // would go unnoticed here.
  EXPECT_TRUE(Vu);
  const std::string Texte = Lire(Chemin);
  // With a start position of 0, rfind can only match at the very beginning, so this means "starts
  // with".
  EXPECT_EQ(Texte.rfind("BEGIN:VCALENDAR\r\n", 0), 0u);
  // DTEND is exclusive in a calendar file: the last night is the 22nd, so the event ends on the
  // 23rd.
  EXPECT_NE(Texte.find("\r\nDTSTART;VALUE=DATE:20261220\r\nDTEND;VALUE=DATE:20261223\r\n"), std::string::npos);
  EXPECT_NE(Texte.find("\r\nSUMMARY:Martin-Chambre 1\r\n"), std::string::npos);
}

TEST_F(FicheIcs, EditeurDeModeleNomEtChamps) {
  TTableModeleExportICS& T = *B().TableModeleExportICS;
  TModeleExportICS* M = T.AjouterModele();
  ASSERT_NE(M, nullptr);
  // The dialog edits the model in place, so the checks on M below see each change at once.
  TFicheSaisieModeleExportICS F("Ajouter un modèle :", *M);
  F.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
  F.activateWindow();
  EXPECT_EQ(F.windowTitle(), QString::fromUtf8("Ajouter un modèle :"));
  EXPECT_EQ(F.EditLibelle->text(), QStringLiteral("Nouveau"));

  // A name already in the list is refused when the field is left.
  F.EditLibelle->setText(QStringLiteral("Export vers Booking"));
  // setText does not emit editingFinished, so leaving the field is played by hand. The refusal
  // must leave the model alone and put its name back in the field.
  emit F.EditLibelle->editingFinished();
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"Modification impossible.\r\nCe nom est déjà dans la liste."}));
  EXPECT_EQ(M->Nom, "Nouveau");
  EXPECT_EQ(F.EditLibelle->text(), QStringLiteral("Nouveau"));
  // A blank name cannot be validated.
  F.EditLibelle->setText(QStringLiteral("   "));
  // Spaces alone count as blank, and the button goes off as the text changes, before the field is
  // left.
  EXPECT_FALSE(F.BtnValider->isEnabled());

  // The switches: a click flips a property; the dates stay.
  TKOVAListe* L = F.ListeChamps;
  // Column 3 holds the switches and each row is a property: 1 is DTSTART, 3 DESCRIPTION and 9 UID.
  // The second click proves that the switch goes both ways.
  QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 3, 3));  // DESCRIPTION
  EXPECT_EQ(M->Option(PICS_DESCRIPTION), 0);
  QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 3, 3));
  EXPECT_EQ(M->Option(PICS_DESCRIPTION), 1);
  QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 3, 1));  // DTSTART
  // The click changes nothing, since an event needs its start date.
  EXPECT_EQ(M->Option(PICS_DTSTART), 1);
  QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 3, 9));  // UID
  EXPECT_EQ(M->Option(PICS_UID), 0);

  // A new name confirmed with Enter is applied and validates.
  F.EditLibelle->setFocus();
  F.EditLibelle->setText(QStringLiteral("Agence"));
  // One key does both steps: the name goes into the model and the dialog closes with mrOK.
  QTest::keyClick(F.EditLibelle, Qt::Key_Return);
  EXPECT_EQ(F.result(), mrOK);
  EXPECT_EQ(M->Nom, "Agence");
  // "Agence" now sorts before "Export vers Booking", so the renamed model comes first.
  EXPECT_EQ(T.GetModeleTrie(0), M);
}

TEST_F(FicheIcs, ImportSelectionQuestionEtVentesSelectionnees) {
  // The units must exist before the import, which matches LOCATION against their names; an unknown
  // one gives a diagnostic.
  Unite("Chambre 1");
  Unite("Chambre 2");
  const std::string Chemin = Dossier + "reservations.ics";
  {
    // The inner block closes the stream, so the whole file is on disk before the import reads it.
    // The second event has an empty SUMMARY, which leaves its guest without a name.
    std::ofstream F(Chemin, std::ios::binary);
    F << "BEGIN:VCALENDAR\r\n"
         "BEGIN:VEVENT\r\nDTSTART:20261210\r\nDTEND:20261212\r\nSUMMARY:Dupont\r\nLOCATION:Chambre 1\r\n"
         "STATUS:CONFIRMED\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nDTSTART:20261214\r\nDTEND:20261216\r\nSUMMARY:\r\nLOCATION:Chambre 2\r\nEND:VEVENT\r\n"
         "BEGIN:VEVENT\r\nDTSTART:20261220\r\nDTEND:20261222\r\nSUMMARY:Durand\r\nLOCATION:Chambre 2\r\nEND:VEVENT\r\n"
         "END:VCALENDAR\r\n";
  }
  // The sales are compared with this count, so the test does not depend on what a new file holds.
  const int Ventes = B().TableVente->Nombre();
  std::vector<std::vector<std::string>> Vus;
  ScripterModaux({ModalDe<TFicheImportICS>([&](TFicheImportICS* F) {
                    // Taken before the correction below, which is why the first list expected has
                    // an empty name in the middle.
                    Vus.push_back(Colonne(F->Donnees.Table, CICS_NomHote));
                    EXPECT_EQ(F->windowTitle(), QStringLiteral("reservations.ics"));
                    TKOVAListe* L = F->ListeImport;
                    EXPECT_EQ(F->Donnees.Table.Evenement(1)->TexteDiagnostic(), "Hôte non précisé");
                    // These calls bypass the grid's cell editor, so the test itself runs the
                    // diagnostic again and repaints after setting the name.
                    F->Donnees.Table.Evenement(1)->FixerChamp(CICS_NomHote, "Petit");
                    F->Donnees.Table.Evenement(1)->Diagnostiquer();
                    F->Repeindre();
                    // Only the selection: the second row.
                    QTest::mouseClick(F->RBSelection, Qt::LeftButton);
                    EXPECT_FALSE(F->BtnImporter->isEnabled());
                    // Grid row 2 is event 1, the one just corrected, so "Petit" is imported first
                    // and the other two are left.
                    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 5, 2));
                    EXPECT_TRUE(F->BtnImporter->isEnabled());
                    F->BtnImporter->click();
                  }),
                  ModalDe<TFicheImportICS>([&](TFicheImportICS* F) {
                    // The dialog opens again on the events left, in "tout" mode.
                    Vus.push_back(Colonne(F->Donnees.Table, CICS_NomHote));
                    EXPECT_TRUE(F->RBTout->isChecked());
                    F->BtnImporter->click();
                  })});
  // One answer, for the question after the first import; "Oui" is what opens the dialog a second
  // time.
  Messages.Reponses = {mrOui};
  EXPECT_TRUE(ImporterFichierCalendrier(Chemin));
  EXPECT_EQ(Vus, (std::vector<std::vector<std::string>>{{"Dupont", "", "Durand"}, {"Dupont", "Durand"}}));
  // "1/1" counts only the selected event of the first round, while the final 3 adds up both
  // rounds, 1 + 2.
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"1/1 réservations ont été importées.\r\nVoulez vous continuer l'importation ?",
                                      "3 réservations ont été importées.",
                                      "Les réservations importées sont toutes sélectionnées.\r\nVous allez maintenant "
                                      "pouvoir les compléter."}));
  EXPECT_EQ(B().TableVente->Nombre(), Ventes + 3);
  // The sales of both rounds end up selected, not just those of the last one.
  EXPECT_EQ(B().TableVente->NombreSelectionnes(), 3);
}

TEST_F(FicheIcs, ImportCorrectionDUnHoteEnPlace) {
  Unite("Chambre 1");
  TTableImportICS T(Base());
  T.LireTexteICS(
      "BEGIN:VEVENT\r\nDTSTART:20261210\r\nDTEND:20261212\r\nSUMMARY:\r\nLOCATION:Chambre 1\r\n"
      "END:VEVENT\r\n");
  T.Diagnostiquer();
  // Declared before the dialog, like T, so both outlive it.
  TTableInt Ventes(false, nullptr);
  TFicheImportICS F(T, Ventes);
  F.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
  TKOVAListe* L = F.ListeImport;
  EXPECT_EQ(T.Evenement(0)->Diagnostic, DICS_SansHote);
  // Queued before the double click, so that the typing runs once the editor is open. A failed
  // ASSERT_NE leaves only this lambda; the test itself goes on.
  QTimer::singleShot(0, L, [L] {
    ASSERT_NE(L->Editeur, nullptr);
    QTest::keyClicks(L->Editeur, QStringLiteral("Petit"));
    QTest::keyClick(L->Editeur, Qt::Key_Return);
  });
  QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 3, 1));
  // The typed name is read only after the edit has ended and the events it posted have been
  // handled.
  AttendreFinEditions(L);
  QCoreApplication::processEvents();
  EXPECT_EQ(T.Evenement(0)->Texte(CICS_NomHote), "Petit");
  // The test does not call Diagnostiquer again: the dialog does so after the edit, and the missing
  // name was the only problem.
  EXPECT_EQ(T.Evenement(0)->Diagnostic, DICS_Aucun);
  EXPECT_TRUE(F.BtnImporter->isEnabled());
}

// Every column shows without scrolling, the diagnostic's whole text too, in
// a dialog that a screen 1366 pixels wide holds.
TEST_F(FicheIcs, ImportLeDiagnosticEntierSansDefilement) {
  TTableImportICS T(Base());
  // No unit is created in this test, so "Chambre 9" is bound to be unknown.
  T.LireTexteICS(
      "BEGIN:VEVENT\r\nDTSTART:20261210\r\nDTEND:20261212\r\nSUMMARY:Petit\r\nLOCATION:Chambre 9\r\n"
      "END:VEVENT\r\n");
  T.Diagnostiquer();
  ASSERT_EQ(T.Evenement(0)->Diagnostic, DICS_HebergementInconnu);
  TTableInt Ventes(false, nullptr);
  TFicheImportICS F(T, Ventes);
  F.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
  EXPECT_LE(F.frameGeometry().width(), 1366);
  TKOVAListe* L = F.ListeImport;
  const QRect Diagnostic = L->RectangleCellule({7, 2});
  EXPECT_TRUE(L->rect().contains(Diagnostic)) << Diagnostic.right() << " > " << L->width();
  const QString Texte = QString::fromUtf8("Hébergement inconnu");
  // Being inside the list is not enough: the column must also hold the text's width in the list's
  // font, plus 22 pixels.
  EXPECT_LE(L->fontMetrics().horizontalAdvance(Texte) + 22, Diagnostic.width());
}

// Pictures of the dialogs as a user sees them, for a look by eye: run under
// a real X server with a window manager, e.g.
//   Xvfb :76 -screen 0 1366x768x24 & openbox &
//   DISPLAY=:76 QT_QPA_PLATFORM=xcb KOVA_IMAGES=/tmp/ics-1366 test_exchange
//     --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Images*'
TEST_F(FicheIcs, DISABLED_ImagesDialogues) {
  // A prefix rather than a file name: /tmp/ics-1366 gives /tmp/ics-1366-export.png, then
  // -modele.png and -import.png.
  const char* Sortie = std::getenv("KOVA_IMAGES");
  ASSERT_NE(Sortie, nullptr);
  std::vector<THebergement*> U;
  for (const char* Nom : {"Chambre 1", "Chambre 2", "Gîte des Cimes", "Suite familiale"}) U.push_back(Unite(Nom));
  const char* Noms[] = {"Dupont", "Martin", "Lefèvre", "Bernard", "Petit", "Durand", "Moreau", "Laurent"};
  std::string Ics = "BEGIN:VCALENDAR\r\n";
  for (int i = 0; i < 30; ++i) {
    // Stays start four days apart and the units take turns, so a unit is used again only after 16
    // days. With the last night at most three days after the first, no two stays overlap.
    const TJour Debut = Le(2026, 7, 1) + i * 4;
    TSejour* S = Sejour(Noms[i % 8], U[static_cast<size_t>(i % 4)], Debut, Debut + 1 + i % 3, i % 3 != 0);
    S->Vente()->Commentaire = CP("Arrivée tardive");
    // Days below 10 get a leading zero: i = 8 gives 09 and i = 9 gives 10. The end is nine days
    // later, capped at 28, so i = 20 runs from 21 to 28. "Ch. 2" matches none of the units made
    // above, which gives the import rows of more than one kind.
    Ics += "BEGIN:VEVENT\r\nDTSTART:202612" + std::string(i % 28 < 9 ? "0" : "") + std::to_string(i % 28 + 1) +
           "\r\nDTEND:202612" + std::to_string(i % 28 + 10 < 28 ? i % 28 + 10 : 28) + "\r\nSUMMARY:" + CP(Noms[i % 8]) +
           "\r\nLOCATION:" +
           (i % 5 == 0 ? "Ch. 2"
            : i % 2    ? "Chambre 1"
                       : "Suite familiale") +
           (i % 4 == 0 ? "\r\nSTATUS:CONFIRMED" : "") + "\r\nDESCRIPTION:2 adultes\r\nEND:VEVENT\r\n";
  }
  Ics += "END:VCALENDAR\r\n";
  const std::string Prefixe = Sortie;
  {
    // Each dialog lives in its own block and is gone before the next opens, because grabWindow(0)
    // takes the whole screen. The wait leaves time for the window to be drawn first.
    TFicheExportIcs F(Base());
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    F.activateWindow();
    QTest::qWait(500);
    F.screen()->grabWindow(0).save(QString::fromStdString(Prefixe + "-export.png"));
  }
  {
    TModeleExportICS* M = B().TableModeleExportICS->AjouterModele();
    TFicheSaisieModeleExportICS F("Modifier :", *M);
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    F.activateWindow();
    QTest::qWait(500);
    F.screen()->grabWindow(0).save(QString::fromStdString(Prefixe + "-modele.png"));
  }
  {
    TTableImportICS T(Base());
    T.LireTexteICS(Ics);
    T.Diagnostiquer();
    TTableInt Ventes(false, nullptr);
    TFicheImportICS F(T, Ventes);
    // Grouped and repainted before it is shown, so the picture has the events in their groups.
    F.Grouper();
    F.Repeindre();
    F.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
    F.activateWindow();
    QTest::qWait(500);
    F.screen()->grabWindow(0).save(QString::fromStdString(Prefixe + "-import.png"));
  }
}

}  // namespace
