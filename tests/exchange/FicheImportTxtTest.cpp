// The text import dialog and the imports of its kinds on a new file made
// through the menu: stays, units, guests and receipts line by line with
// their messages and the known-guest question, then the dialog driven by
// the mouse and keyboard (combos, cell edits, the first line, the mapping).
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "exchange/Echanges.h"
#include "exchange/FicheImportTxt.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/Vente.h"
#include "shell/FicheSelection.h"
#include "shell/SaisieEntier.h"
#include "shell/SupportShell.h"
#include "support/qt/EditeurGrille.h"

namespace {

// Feeds tab-separated text to the import dialog and compares the stays, units, guests and sales it
// makes, its refusal report and the message boxes shown with what the lines call for. The fixture
// writes the text to disk, loads it into a dialog it owns and picks the kind of import; a test
// then calls an import method directly or works the widgets. Answers to boxes and scripts for
// modal windows must be set before the call that opens them, since that call waits for the window
// to close. Tables are compared with counts taken beforehand, so a new file's own entries do not
// matter.
TJour Le(int Annee, int Mois, int Jour) { return EncoderDate(Annee, Mois, Jour); }

// Owns the dialog under test and the shortcuts that fill the new file. Names are written in UTF-8
// in the tests and pass through CP before they are stored or compared, so accented names match
// what the import reads from disk.
class ImportTexte : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    CreerFichier();
    InstallerEcransEchanges();
    // Emptied last, so that a box shown while the file was being made does not count in a test's
    // own messages.
    Messages.Vider();
  }
  void TearDown() override {
    // The dialog was built on the open base, so it goes before the parent's TearDown.
    Fiche.reset();
    // This pointer is static and outlives the test: left set, it would reach the next test run in
    // the same process.
    TTableCorrespondance::Edition = nullptr;
    TestShell::TearDown();
  }

  TKOVABase& B() { return *Base(); }
  THebergement* Unite(const std::string& Nom) { return B().TableHebergement->CreerHebergement(CP(Nom), 0xFFFFFF, 0, 2, 1); }
  // The first name is set in a second step, and only when one is given and the guest was really
  // created; a null guest is returned as it is.
  THote* Hote(const std::string& Nom, const std::string& Prenom = "") {
    THote* H = B().TableHote->CreerHote(CP(Nom), "", 0);
    if (H && !Prenom.empty()) B().TableHote->SetPrenom(H, CP(Prenom));
    return H;
  }
  // The path is the same at each call, so a second text overwrites the first. One test also
  // expects this file name as the window's title.
  std::string Fichier(const std::string& Contenu) {
    const std::string Chemin = Dossier + "import.txt";
    EcrireTout(Chemin, CP(Contenu));
    return Chemin;
  }
  // The dialog on a file (UTF-8 here, Windows-1252 on disk) and a kind.
  TFicheImportTxt& Ouvrir(const std::string& Contenu, TGenreImport Genre = GI_Sejour) {
    // The new dialog is built before the old one is destroyed, and a reference from an earlier
    // call dies with the old one. Loading comes before the kind is chosen, and a failed load is
    // reported without stopping the test.
    Fiche = std::make_unique<TFicheImportTxt>(Base());
    EXPECT_TRUE(Fiche->ChargerFichier(Fichier(Contenu)));
    Fiche->SetGenre(Genre);
    return *Fiche;
  }
  // Exact comparison, case included: "DURAND" does not find "Durand". The homonym test relies on
  // this to tell the guest just made from those already there.
  std::vector<THote*> Hotes(const std::string& Nom) {
    std::vector<THote*> V;
    for (TKOVAArticle* a : B().TableHote->Articles)
      if (static_cast<THote*>(a)->Nom == CP(Nom)) V.push_back(static_cast<THote*>(a));
    return V;
  }
  // Stays come in table order, which the tests read as order of creation: index 0 is the first
  // stay made on that unit, index 1 the next.
  std::vector<TSejour*> Sejours(const THebergement* U) {
    std::vector<TSejour*> V;
    for (TKOVAArticle* a : B().TableSejour->Articles)
      if (static_cast<TSejour*>(a)->IdHebergement() == U->Id) V.push_back(static_cast<TSejour*>(a));
    return V;
  }
  // Grid row 0 holds the titles, so shown line n is at row n + 1: the second line of a file is
  // clicked at row 2.
  static QPoint Centre(TKOVAListe* L, int Colonne, int Ligne) { return L->RectangleCellule({Colonne, Ligne}).center(); }

  std::unique_ptr<TFicheImportTxt> Fiche;
};

TEST_F(ImportTexte, SejoursResultatsEtMessagesDansLOrdre) {
  THebergement* Ch1 = Unite("Chambre 1");
  THebergement* Ch2 = Unite("Chambre 2");
  THote* Bernard = Hote("Bernard");
  TVente* Existante = B().TableVente->CreerVente(Bernard->Id, Le(2027, 8, 1), 0);
  B().TableSejour->CreerSejour(Existante->Facture()->Id, Le(2027, 8, 10), Le(2027, 8, 11), Ch2);
  // Counted after the existing sale is made, so that only sales made by the import show in the
  // difference.
  const int Ventes = B().TableVente->Nombre();
  const std::string N = std::to_string(Existante->Numero);
  Ouvrir("Oui\tDupont\t\tChambre 1\t10/07/2027\t12/07/2027\n"
         "oui\tMartin\t\tchambre 1\t20/07/2027\t20/07/2027\t1\t2\t1\n"
         "Non\tDurand\t\tChambre 1\tx\t12/09/2027\n"
         "Non\tDurand\t\tChambre 1\t10/09/2027\t\n"
         "Non\tDurand\t\tChambre 1\tx\ty\n"
         "Non\tDurand\t\tChambre 1\t12/09/2027\t10/09/2027\n"
         "Non\t\t\tChambre 1\t10/09/2027\t12/09/2027\n"
         "Non\tLeroy\t\tChambre 9\t10/09/2027\t12/09/2027\n"
         "Non\tPetit\t\tChambre 2\t11/08/2027\t13/08/2027\n"
         "Non\tDupont\t" + N + "\tChambre 2\t01/10/2027\t02/10/2027\t0\t0\t0\n");
  Fiche->ImporterSejours();

  // The refusals in one report, each with its line; no box.
  EXPECT_TRUE(Messages.Textes().empty());
  EXPECT_EQ(Fiche->Donnees.TexteRefus(),
            "7 lignes n'ont pas été importées :\r\n"
            "Ligne 3 : Date d'arrivée erronée.\r\n"
            "Ligne 4 : Date de départ erronée.\r\n"
            "Ligne 5 : Date de départ erronée.\r\n"
            "Ligne 6 : Date de départ erronée.\r\n"
            "Ligne 7 : Hôte non précisé.\r\n"
            "Ligne 8 : Hébergement non précisé.\r\n"
            "Ligne 9 : Hébergement occupé.");
  // 10/07 to 12/07: three nights, two adults without persons, confirmed by
  // "Oui" exactly, on a new sale dated on the last night.
  const auto S1 = Sejours(Ch1);
  ASSERT_EQ(S1.size(), 2u);
  const TSejour* Dupont = S1[0];
  EXPECT_EQ(Dupont->PremiereNuit(), Le(2027, 7, 10));
  EXPECT_EQ(Dupont->DerniereNuit(), Le(2027, 7, 12));
  EXPECT_EQ(Dupont->NbAdultes(), 2);
  EXPECT_EQ(Dupont->Confirme, 1);
  const TVente* V1 = Dupont->Vente();
  ASSERT_NE(V1, nullptr);
  EXPECT_EQ(V1->Date, Le(2027, 7, 12));
  EXPECT_EQ(V1->Hote()->Nom, "Dupont");
  const TSejour* Martin = S1[1];
  // Arrival and departure on the same day make a stay of one night, because the departure column
  // is read as the last night and not as the morning after.
  EXPECT_EQ(Martin->PremiereNuit(), Martin->DerniereNuit());
  EXPECT_EQ(Martin->NbAdultes(), 1);
  EXPECT_EQ(Martin->NbEnfants(), 2);
  EXPECT_EQ(Martin->NbOfferts(), 1);
  // The line says "oui" in small letters, which does not confirm.
  EXPECT_EQ(Martin->Confirme, 0);
  // The sale number names an existing sale: the stay joins it, whose guest
  // stays its own.
  const auto S2 = Sejours(Ch2);
  ASSERT_EQ(S2.size(), 2u);
  EXPECT_EQ(S2[1]->Vente(), Existante);
  EXPECT_EQ(Existante->Hote(), Bernard);
  // The line gives 0, 0 and 0 persons, which is treated like no persons at all: two adults.
  EXPECT_EQ(S2[1]->NbAdultes(), 2);
  // The refused lines made no guest and no sale.
  EXPECT_TRUE(Hotes("Leroy").empty());
  EXPECT_TRUE(Hotes("Petit").empty());
  EXPECT_EQ(Hotes("Dupont").size(), 1u);
  EXPECT_TRUE(Hotes("Durand").empty());
  EXPECT_EQ(B().TableVente->Nombre(), Ventes + 2);
}

TEST_F(ImportTexte, SejourDUnHomonymeDemandeQuiEstLHote) {
  THebergement* Ch1 = Unite("Chambre 1");
  THote* Paul = Hote("Durand", "Paul");
  THote* Anne = Hote("Durand", "Anne");
  // The capitals differ from the two stored names, yet both guests are proposed: the search for
  // homonyms ignores case, and the new guest keeps the spelling of the file.
  Ouvrir("Non\tDURAND\t\tChambre 1\t10/07/2027\t10/07/2027\n");
  // Both declined: a third Durand.
  Messages.Reponses = {mrNon, mrNon};
  Fiche->ImporterSejours();
  EXPECT_TRUE(Messages.AMontre("S'agit il de : M. Durand Anne"));
  EXPECT_TRUE(Messages.AMontre("S'agit il de : M. Durand Paul"));
  EXPECT_EQ(B().TableHote->Nombre() >= 3, true);
  EXPECT_EQ(Hotes("DURAND").size(), 1u);
  // The first one asked confirmed: the stay is that guest's.
  Messages.Vider();
  // Renamed so that the second import meets just Paul and Anne again, and a single "Oui" has to
  // settle it.
  B().TableHote->SetNom(Hotes("DURAND")[0], "Autre");
  // Destroys the first dialog now; otherwise Ouvrir would build the next one while it still
  // existed.
  Fiche = nullptr;
  Ouvrir("Non\tDurand\t\tChambre 1\t20/07/2027\t20/07/2027\n");
  Messages.Reponses = {mrOui};
  const int Avant = B().TableHote->Nombre();
  Fiche->ImporterSejours();
  ASSERT_EQ(Sejours(Ch1).size(), 2u);
  EXPECT_EQ(B().TableHote->Nombre(), Avant);
  const THote* Choisi = Sejours(Ch1)[1]->Vente()->Hote();
  // Either guest is accepted, because the test does not fix the order in which they are proposed.
  EXPECT_TRUE(Choisi == Paul || Choisi == Anne);
  // One box, although two guests match: a "Oui" ends the questions.
  EXPECT_EQ(Messages.Boites.size(), 1u);
}

TEST_F(ImportTexte, HebergementsCreesUneFois) {
  const int Unites = B().TableHebergement->Nombre();
  const int Genres = B().TableGenreHebergement->Nombre();
  // Columns: unit name, kind of unit, and "Oui" for a meter. "Roulotte" and "roulotte" must end as
  // one kind, and "Villa" must not be created, since its line has no unit name.
  const std::string Texte = "Gîte A\tRoulotte\tOui\nGîte B\troulotte\toui\n\tVilla\tNon\n";
  // The second pass imports the same text again: its two good lines are now refused as known, and
  // the counts checked below must not move.
  for (int Fois = 0; Fois < 2; ++Fois) {
    SCOPED_TRACE(Fois);
    Ouvrir(Texte, GI_Hebergement);
    Messages.Vider();
    Fiche->ImporterHebergements();
    EXPECT_TRUE(Messages.Textes().empty());
    EXPECT_EQ(Fiche->Donnees.TexteRefus(),
              Fois == 0 ? "1 ligne n'a pas été importée :\r\nLigne 3 : L'hébergement n'a pas de nom."
                        : "3 lignes n'ont pas été importées :\r\nLigne 1 : Cet hébergement existe déjà.\r\n"
                          "Ligne 2 : Cet hébergement existe déjà.\r\nLigne 3 : L'hébergement n'a pas de nom.");
    EXPECT_EQ(B().TableHebergement->Nombre(), Unites + 2);
    EXPECT_EQ(B().TableGenreHebergement->Nombre(), Genres + 1);
  }
  const THebergement* A = B().TableHebergement->HebergementParNom(CP("Gîte A"));
  const THebergement* Bb = B().TableHebergement->HebergementParNom(CP("Gîte B"));
  ASSERT_TRUE(A && Bb);
  // The text has no column for colour or adults: these two values are the import's own defaults.
  EXPECT_EQ(A->Couleur, 0x008000);
  EXPECT_EQ(A->NbAdultesDefaut, 2);
  EXPECT_EQ(A->AvecCompteur(), 1);
  EXPECT_EQ(Bb->AvecCompteur(), 0);  // "oui" is not "Oui"
  EXPECT_EQ(A->IdGenre, Bb->IdGenre);
  EXPECT_EQ(B().TableGenreHebergement->ChercherParId(A->IdGenre)->Nom, "Roulotte");
}

TEST_F(ImportTexte, HotesCreesOuLaissesTelsQuels) {
  THote* Pris = Hote("Pris");
  THote* Connu = Hote("Connu", "Jean");
  B().TableHote->SetAdresse1(Connu, "5 rue");
  const int Villes = B().TableVille->Nombre();
  const int Avant = B().TableHote->Nombre();
  Ouvrir("\tC01\tH\tmme\tNouveau\tLuc\t1 rue\tBât. 2\t13000\t\tNouvelle-Zélande\t0102\t0607\tfax\tluc@x.fr\tACME\tnote\n" +
             std::to_string(Pris->Id) + "\t\t\t\tAutre\n"
             "\t\t\t\tConnu\tJean\t5 rue\t\t\t\t\t0999\n"
             "\t\t\tM.\t\tSansNom\n"
             "\t\t\tMlle\tSansCiv\n",
         GI_Hote);
  Fiche->ImporterHotes();
  EXPECT_TRUE(Messages.Textes().empty());
  EXPECT_EQ(Fiche->Donnees.TexteRefus(),
            "3 lignes n'ont pas été importées :\r\nLigne 2 : Cet identifiant d'hôte est déjà pris.\r\n"
            "Ligne 3 : Cet hôte existe déjà : rien n'est créé.\r\nLigne 4 : L'hôte n'a pas de nom.");
  EXPECT_EQ(B().TableHote->Nombre(), Avant + 2);
  EXPECT_TRUE(Hotes("Autre").empty());
  EXPECT_EQ(Connu->Tel1, "");  // the one guest of those details is left alone
  ASSERT_EQ(Hotes("Nouveau").size(), 1u);
  const THote* N = Hotes("Nouveau")[0];
  EXPECT_EQ(N->Code, "C01");
  // "mme" in small letters is recognised, unlike "oui" in the other columns, which has to be
  // written "Oui".
  EXPECT_EQ(N->IndexCivilite, 1);
  EXPECT_EQ(N->Prenom, "Luc");
  EXPECT_EQ(N->Adresse2, CP("Bât. 2"));
  EXPECT_EQ(N->CodePostal, "13000");
  // A postal code without a city name links the guest to no city, and the table of cities gains no
  // entry.
  EXPECT_EQ(N->IdVille, 0);
  EXPECT_EQ(B().TableVille->Nombre(), Villes);
  EXPECT_EQ(N->NomPays(), CP("Nouvelle-Zélande"));
  EXPECT_EQ(N->NomSociete(), "ACME");
  EXPECT_EQ(N->Tel1, "0102");
  EXPECT_EQ(N->Tel2, "0607");
  EXPECT_EQ(N->Mail, "luc@x.fr");
  EXPECT_EQ(N->Commentaire, "note");
  ASSERT_EQ(Hotes("SansCiv").size(), 1u);
  EXPECT_EQ(Hotes("SansCiv")[0]->IndexCivilite, 0);  // an invalid civility is none
}

TEST_F(ImportTexte, RecettesVentesAvecLeSupplementDuLibelle) {
  TSupplement* Lit = B().TableSupplement->NouveauSupplement();
  B().TableSupplement->Renommer(Lit, CP("Lit bébé"));
  THote* Bernard = Hote("Bernard");
  TVente* Prise = B().TableVente->CreerVente(Bernard->Id, Le(2027, 1, 5), 0);
  const int Ventes = B().TableVente->Nombre();
  Ouvrir("\t\t10,00\t\t\t\tRecette\tLéa\t\t\t\tParis\tFrance\tLit bébé\n" + std::to_string(Prise->Numero) +
             "\t01/03/2027\t\t\t\t\tDoublon\n"
             "\t05/03/2027\t\t\t\t\tSansLigne\t\t\t\t\t\t\tInconnu\n"
             "\t05/03/2027\n",
         GI_Recette);
  Fiche->ImporterRecettes();
  EXPECT_TRUE(Messages.Textes().empty());
  EXPECT_EQ(Fiche->Donnees.TexteRefus(),
            "2 lignes n'ont pas été importées :\r\nLigne 2 : Ce numéro de facture est déjà pris.\r\n"
            "Ligne 4 : L'hôte n'a pas de nom.");
  EXPECT_EQ(B().TableVente->Nombre(), Ventes + 2);
  EXPECT_TRUE(Hotes("Doublon").empty());
  ASSERT_EQ(Hotes("Recette").size(), 1u);
  const THote* R = Hotes("Recette")[0];
  EXPECT_EQ(R->Prenom, CP("Léa"));
  EXPECT_EQ(R->NomVille(), "Paris");
  TVente* Aujourd = nullptr;
  TVente* Sans = nullptr;
  // The sales are found through their guests, so the test does not depend on their place in the
  // table.
  for (TKOVAArticle* a : B().TableVente->Articles) {
    auto* V = static_cast<TVente*>(a);
    if (V->Hote() == R) Aujourd = V;
    if (V->Hote() && V->Hote()->Nom == "SansLigne") Sans = V;
  }
  ASSERT_TRUE(Aujourd && Sans);
  // No date: today (the pinned clock).
  EXPECT_EQ(Aujourd->Date, Aujourdhui());
  // The supplement is counted once, on the day of the sale.
  EXPECT_EQ(Aujourd->QuantiteSupplementJour(Lit->Id, Aujourdhui()), 1);
  EXPECT_EQ(Sans->Date, Le(2027, 3, 5));
  EXPECT_EQ(Sans->QuantiteSupplementJour(Lit->Id, Le(2027, 3, 5)), 0);
}

// --- the dialog ----------------------------------------------------------------------------------

TEST_F(ImportTexte, CombosAuDessusDesColonnesEtRelies) {
  std::string Ligne;
  // Fourteen columns, more than a stay has fields for and wide enough to need the horizontal bar.
  // The tab after the last value adds no fifteenth column.
  for (int i = 0; i < 14; ++i) Ligne += "c" + std::to_string(i) + "\t";
  TFicheImportTxt& F = Ouvrir(Ligne + "\n");
  F.show();
  // The window has to be really shown before positions are compared, as its layout is not settled
  // earlier.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
  ASSERT_EQ(F.Combos.size(), 14u);
  EXPECT_EQ(F.Combos[0]->count(), 11);
  EXPECT_EQ(F.Combos[0]->currentText(), QStringLiteral("Confirmé"));
  // This column lies beyond the fields of a stay, so nothing is assigned to it by default.
  EXPECT_EQ(F.Combos[12]->currentText(), QStringLiteral("Ignorer"));
  // Each combo stays above its column while the grid scrolls.
  const auto Ecart = [&F](int i) {
    // Both positions are brought to the dialog's coordinates, since the combo and the grid have
    // different parents. Two pixels of difference are allowed for borders.
    const int Combo = F.Combos[static_cast<size_t>(i)]->mapTo(&F, QPoint(0, 0)).x();
    const int Cellule = F.ListeImport->mapTo(&F, F.ListeImport->RectangleCellule({i, 0}).topLeft()).x();
    return std::abs(Combo - Cellule);
  };
  EXPECT_LE(Ecart(0), 2);
  ASSERT_NE(F.ListeImport->BarreHorizontale, nullptr);
  F.ListeImport->BarreHorizontale->setValue(F.ListeImport->BarreHorizontale->maximum());
  // Lets pending events run, so that a move of the combos queued by the scroll is done before it
  // is measured.
  QCoreApplication::processEvents();
  EXPECT_LE(Ecart(13), 2);
  // The first combo goes out past the grid's left edge with its column; it is not held at the
  // border.
  EXPECT_LT(F.Combos[0]->mapTo(&F, QPoint(0, 0)).x(), F.ListeImport->mapTo(&F, QPoint(0, 0)).x());
  F.ListeImport->BarreHorizontale->setValue(0);
  QCoreApplication::processEvents();
  EXPECT_LE(Ecart(0), 2);

  // "Nom-hôte" chosen in the first combo: the second column takes
  // "Confirmé", its combo showing it.
  F.Combos[0]->setFocus();
  // On a closed combo the Down key selects the next entry at once, here from "Confirmé" to
  // "Nom-hôte".
  QTest::keyClick(F.Combos[0], Qt::Key_Down);
  EXPECT_EQ(F.Combos[0]->currentText(), QStringLiteral("Nom-hôte"));
  EXPECT_EQ(F.Combos[1]->currentText(), QStringLiteral("Confirmé"));
  // The data follow the combos: the two columns have exchanged their fields, so no field is held
  // by two columns.
  EXPECT_EQ(F.Donnees.TableCourante().Champs[0], CIS_NomHote);
  EXPECT_EQ(F.Donnees.TableCourante().Champs[1], CIS_Confirme);
}

TEST_F(ImportTexte, CellulesCorrigeesEtPremiereLigne) {
  // The first line holds titles. The second has an empty guest name and "douze" where a number is
  // expected, so it offers one text cell and one integer cell to correct.
  TFicheImportTxt& F = Ouvrir("Confirmé\tNom\tn°\nOui\t\tdouze\n");
  F.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
  TKOVAListe* L = F.ListeImport;
  // The pointer is kept for the whole test: finding the corrections through it after the first
  // line is hidden and shown proves that the line was not read again from the file.
  const TImportLigne* Donnee = F.Donnees.TableCourante().LigneAffichee(1);
  EXPECT_FALSE(Donnee->EstValide(1));
  // An invalid cell is painted red.
  const QImage Image = Rendu(*L);
  // Three pixels inside the corner avoids the grid's border, and the cell is empty, so the pixel
  // is background. Red must exceed green by more than 40, which neither white nor grey does.
  const QColor Fond = Image.pixelColor(L->RectangleCellule({1, 2}).topLeft() + QPoint(3, 3));
  EXPECT_GT(Fond.red(), Fond.green() + 40) << Fond.name().toStdString();

  // A text cell: the in-place editor.
  QTimer::singleShot(0, L, [L] {
    ASSERT_NE(L->Editeur, nullptr);
    QTest::keyClicks(L->Editeur, QStringLiteral("Dupont"));
    QTest::keyClick(L->Editeur, Qt::Key_Return);
  });
  QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 1, 2));
  // The timer set before the double click runs once events are processed, when the editor is open;
  // this waits until the edit is over.
  AttendreFinEditions(L);
  QCoreApplication::processEvents();
  EXPECT_EQ(Donnee->Cellule(1), "Dupont");
  EXPECT_TRUE(Donnee->EstValide(1));

  // An integer cell: the integer dialog, from 0 since "douze" is no number.
  QString Titre, Libelle, Depart;
  // The texts are copied while the dialog is open and compared after it has closed. The script is
  // set first, because the double click opens a modal dialog.
  QuandModal([&](QWidget* M) {
    auto* E = dynamic_cast<TFicheSaisieEntier*>(M);
    ASSERT_NE(E, nullptr);
    Titre = E->windowTitle();
    Libelle = E->LabelNombre->text();
    Depart = QString::number(E->Valeur);
    SaisirDansModal(M, QStringLiteral("12"));
  });
  QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 2, 2));
  AttendreFinEditions(L);
  EXPECT_EQ(Titre, QStringLiteral("Modifiez"));
  EXPECT_EQ(Libelle, QStringLiteral("Valeur :"));
  EXPECT_EQ(Depart, QStringLiteral("0"));
  EXPECT_EQ(Donnee->Cellule(2), "12");
  EXPECT_TRUE(Donnee->EstValide(2));

  // The first line hidden and shown again: the corrections stay.
  QTest::mouseClick(F.CbImportLigne1, Qt::LeftButton, Qt::NoModifier, QPoint(6, F.CbImportLigne1->height() / 2));
  EXPECT_FALSE(F.CbImportLigne1->isChecked());
  EXPECT_EQ(F.Donnees.TableCourante().NombreVisibles, 1);
  // With the titles hidden, the same line moves up from grid row 2 to row 1.
  EXPECT_EQ(L->ArticleLigne(1), Donnee);
  QTest::mouseClick(F.CbImportLigne1, Qt::LeftButton, Qt::NoModifier, QPoint(6, F.CbImportLigne1->height() / 2));
  EXPECT_EQ(F.Donnees.TableCourante().NombreVisibles, 2);
  EXPECT_EQ(Donnee->Cellule(1), "Dupont");
  EXPECT_EQ(Donnee->Cellule(2), "12");

  // Expenses are shown but "Importer" stays off for them.
  EXPECT_TRUE(F.BtnImporter->isEnabled());
  QTest::mouseClick(F.RBDepense, Qt::LeftButton, Qt::NoModifier, QPoint(6, F.RBDepense->height() / 2));
  EXPECT_EQ(F.Donnees.Genre, GI_Depense);
  EXPECT_EQ(F.Donnees.TableCourante().NombreVisibles, 2);
  EXPECT_FALSE(F.BtnImporter->isEnabled());
  // "la sélection" without a chosen line: nothing to import.
  QTest::mouseClick(F.RBSejour, Qt::LeftButton, Qt::NoModifier, QPoint(6, F.RBSejour->height() / 2));
  // Back on stays the button returns, so it was the kind that held it off and not the lines.
  EXPECT_TRUE(F.BtnImporter->isEnabled());
  QTest::mouseClick(F.RBSelection, Qt::LeftButton, Qt::NoModifier, QPoint(6, F.RBSelection->height() / 2));
  EXPECT_TRUE(F.RBSelection->isChecked());
  EXPECT_FALSE(F.Donnees.ToutImporter);
  EXPECT_EQ(F.Donnees.TableCourante().NombreSelectionnes(), 0);
  EXPECT_FALSE(F.BtnImporter->isEnabled());
  QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 0, 2));
  // One chosen line is enough to allow the import of the selection.
  EXPECT_TRUE(F.BtnImporter->isEnabled());
}

// A tab-separated file of three stays with a title line, "Ch. 2" mapped to
// "Chambre 2" through the mapping dialog and its pick list: two stays, and
// the third refused on an occupied unit.
TEST_F(ImportTexte, TroisSejoursDontUnSurUneChambreOccupee) {
  Unite("Chambre 1");
  THebergement* Ch2 = Unite("Chambre 2");
  // Petit arrives on 12 July, which is Dupont's last night in the same unit: the departure counts
  // as an occupied night, so the third stay is refused.
  const std::string Chemin = Fichier(
      "Confirmé\tNom\tn°\tHébergement\tArrivée\tDépart\r\n"
      "Oui\tDupont\t\tCh. 2\t10/07/2027\t12/07/2027\r\n"
      "Non\tMartin\t\tChambre 1\t10/07/2027\t11/07/2027\r\n"
      "Non\tPetit\t\tCh. 2\t12/07/2027\t14/07/2027\r\n");
  const int Sejours = B().TableSejour->Nombre();
  // Cleared so that the check at the end can only be met by a change made during the import.
  B().SetModifie(false);
  bool Vu = false;
  std::string Rapport;
  // The scripts are written from the innermost window outwards: the pick list here, then the
  // mapping that opens it, then the import window that opens the mapping. Each is queued just
  // before the double click that needs it.
  const auto Choix = ModalDe<TFicheSelection>([&](TFicheSelection* S) {
    for (int r = 1; r < S->ListeSelection->NombreLignes(); ++r)
      if (S->ListeSelection->ArticleLigne(r) == Ch2)
        QTest::mouseClick(S->ListeSelection, Qt::LeftButton, Qt::NoModifier, Centre(S->ListeSelection, 0, r));
    S->BtnValider->click();
  });
  const auto Correspondance = ModalDe<TFicheCorrespondanceTable>([&](TFicheCorrespondanceTable* C) {
    EXPECT_EQ(C->windowTitle(), QStringLiteral("Correspondance des données..."));
    // "Ch. 2" stands on two lines of the file but gives a single row to map.
    ASSERT_EQ(C->Table->Nombre(), 1);
    EXPECT_EQ(C->Table->Ligne(0)->ValeurImportee, "Ch. 2");
    ScripterModaux({Choix});
    QTest::mouseDClick(C->ListeCorrespondance, Qt::LeftButton, Qt::NoModifier, Centre(C->ListeCorrespondance, 1, 1));
    AttendreFinEditions(C->ListeCorrespondance);
    EXPECT_EQ(C->Table->Ligne(0)->ValeurKOVA, "Chambre 2");
    C->BtnFermer->click();
  });
  // The windows in the order the command opens them: the choice of the file, the import, then the
  // refusals.
  ScripterModaux({ModalDe<QFileDialog>([Chemin](QFileDialog* M) { ChoisirFichier(M, Chemin); }),
                  ModalDe<TFicheImportTxt>([&](TFicheImportTxt* F) {
                    Vu = true;
                    EXPECT_EQ(F->windowTitle(), QStringLiteral("import.txt"));
                    F->CbImportLigne1->click();
                    TKOVAListe* L = F->ListeImport;
                    ScripterModaux({Correspondance});
                    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 3, 1));
                    AttendreFinEditions(L);
                    EXPECT_EQ(F->Donnees.TableCourante().LigneAffichee(0)->Cellule(3), "Chambre 2");
                    // The mapping was opened from the first stay, but the third has the same
                    // imported value and is changed too.
                    EXPECT_EQ(F->Donnees.TableCourante().LigneAffichee(2)->Cellule(3), "Chambre 2");
                    F->BtnImporter->click();
                  }),
                  // The refusals shown once, in one list that may be saved.
                  ModalDe<TFicheRefusImport>([&](TFicheRefusImport* R) {
                    Rapport = R->Liste->toPlainText().toStdString();
                    EXPECT_TRUE(R->Enregistrer(Dossier + "refus.txt"));
                    R->BtnFermer->click();
                  })});
  Menu->CmdImportTexteClick();
  // Without this, a window that never opened would leave the checks inside its script unrun.
  EXPECT_TRUE(Vu);
  EXPECT_EQ(B().TableSejour->Nombre(), Sejours + 2);
  EXPECT_TRUE(Messages.Textes().empty());
  EXPECT_EQ(Rapport, "1 ligne n'a pas été importée :\nLigne 4 : Hébergement occupé.");
  // The saved file has CR LF line ends and one after the last line, while the text read from the
  // widget has plain LF and none.
  EXPECT_EQ(LireTout(Dossier + "refus.txt"), "1 ligne n'a pas été importée :\r\nLigne 4 : Hébergement occupé.\r\n");
  EXPECT_TRUE(B().Modifie);
}

}  // namespace

namespace {

// Pictures of the dialog as a user sees it, for a look by eye: run under a
// real X server with a window manager, e.g.
//   Xvfb :57 -screen 0 1366x768x24 & openbox &
//   DISPLAY=:57 QT_QPA_PLATFORM=xcb KOVA_IMAGES=/tmp/import-1366.png test_exchange
//     --gtest_also_run_disabled_tests --gtest_filter='*DISABLED_Images*'
TEST_F(ImportTexte, DISABLED_ImagesDialogue) {
  const char* Sortie = std::getenv("KOVA_IMAGES");
  ASSERT_NE(Sortie, nullptr);
  for (const char* Nom : {"Chambre 1", "Chambre 2", "Gîte des Cimes", "Suite familiale"}) Unite(Nom);
  std::string Texte = "Confirmé\tNom\tn°\tHébergement\tArrivée\tDépart\tAdultes\tEnfants\tOfferts\tCommentaire\tSource\n";
  const char* Noms[] = {"Dupont", "Martin", "Lefèvre", "Bernard", "Petit", "Durand", "Moreau", "Laurent"};
  // Mixes good and bad cells at different intervals so that several states show in one picture.
  // For i = 3 the line is "Non", Bernard, "Ch. 2", from 4 to 6 July, 2 adults; for i = 6 the
  // adults are "deux", which is no number.
  for (int i = 0; i < 40; ++i)
    Texte += std::string(i % 4 == 1 ? "oui" : i % 2 ? "Non" : "Oui") + "\t" + Noms[i % 8] + "\t\t" +
             (i % 5 == 3 ? "Ch. 2" : i % 2 ? "Chambre 1" : "Gîte des Cimes") + "\t" +
             std::to_string(1 + i % 27) + "/07/2027\t" + std::to_string(3 + i % 27) + "/07/2027\t" +
             (i % 7 == 6 ? "deux" : "2") + "\t" + std::to_string(i % 3) + "\t0\tArrivée tardive\tsite\n";
  TFicheImportTxt& F = Ouvrir(Texte);
  F.CbImportLigne1->click();
  F.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&F));
  F.activateWindow();
  // Leaves the window manager time to place and paint the window before the whole screen is taken.
  QTest::qWait(500);
  F.screen()->grabWindow(0).save(QString::fromUtf8(Sortie));
  const std::string Autre = std::string(Sortie) + "-correspondance.png";
  // The mapping dialog gets a picture of its own, beside the first. The script must also close it,
  // or the double click would never end.
  QuandModal([&](QWidget* M) {
    QTest::qWait(300);
    M->screen()->grabWindow(0).save(QString::fromStdString(Autre));
    static_cast<TFicheCorrespondanceTable*>(M)->BtnFermer->click();
  });
  TKOVAListe* L = F.ListeImport;
  // With the titles hidden, grid row 4 is the line made with i = 3, whose unit "Ch. 2" does not
  // exist, so the double click leads to the mapping dialog.
  QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, 3, 4));
  AttendreFinEditions(L);
}

}  // namespace

namespace {

// The refusal list of a long import, for a look by eye (run as the picture
// above; the file named by KOVA_IMAGES is written).
TEST_F(ImportTexte, DISABLED_ImagesRefus) {
  const char* Sortie = std::getenv("KOVA_IMAGES");
  ASSERT_NE(Sortie, nullptr);
  const char* Motifs[] = {"Date d'arrivée erronée.", "Date de départ erronée.", "Hôte non précisé.",
                          "Hébergement non précisé.", "Hébergement occupé."};
  std::string Texte = "40 lignes n'ont pas été importées :";
  // Line numbers run from 12 to 12 + 39 * 37 = 1455, so the list shows numbers of two to four
  // digits, with the five reasons in turn.
  for (int i = 0; i < 40; ++i) Texte += "\r\nLigne " + std::to_string(12 + i * 37) + " : " + Motifs[i % 5];
  // The window takes the finished report as text, so no file is imported here.
  TFicheRefusImport R(Texte);
  R.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&R));
  R.activateWindow();
  QTest::qWait(500);
  R.screen()->grabWindow(0).save(QString::fromUtf8(Sortie));
}

}  // namespace
