// The main window's session: start, new file, save, save question, close,
// opening (also of damaged files), the temporary copies of the idle pass,
// the errors that reach the event loop, the sale lock and the known guest.
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QtTest/QtTest>
#include <filesystem>
#include <set>
#include <stdexcept>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportShell.h"
#include "model/Devise.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/Observation.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "model/Repas.h"
#include "model/Vente.h"
#include "shell/Accueil.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"
#include "shell/SaisieDate.h"
#include "shell/SaisieEntier.h"
#include "shell/SaisieLibelle.h"
#include "shell/Session.h"
#include "shell/Vues.h"
#include "support/BaseEssai.h"

namespace fs = std::filesystem;

// The rows of the decision table name only the fields that differ from the
// defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

class FicheMere : public TestShell {};

// The captions of the visible entries alone, in bar order: the bar may hold actions that are
// hidden in the current state.
std::vector<std::string> Legendes(const QMenuBar* Barre) {
  std::vector<std::string> L;
  for (QAction* A : Barre->actions())
    if (A->isVisible()) L.push_back(A->text().toStdString());
  return L;
}

}  // namespace

TEST_F(FicheMere, DemarrageSansFichierSurLaPageDAccueil) {
  EXPECT_TRUE(Messages.AMontre("Le fichier d'aide n'existe pas."));
  EXPECT_TRUE(DossierExiste(Dossier + "Bases KOVA"));
  // The leading :: is needed: inside the fixture, FicheMere alone names the test class and not the
  // accessor function.
  EXPECT_EQ(::FicheMere(), Mere) << "the accessors are installed";
  EXPECT_EQ(BaseCourante(), nullptr);
  EXPECT_NE(Mere->GetParametreCFG(), nullptr);
  EXPECT_NE(Mere->GetParametreLOG(), nullptr);
  // Addresses are compared: the letterhead is the one inside the configuration, not a copy, so a
  // change made through either is seen by both.
  EXPECT_EQ(Mere->GetEnteteCourrier(), &Mere->GetParametreCFG()->EnteteCourrier);
  // An index out of range gives null instead of an error; with no file open, 0 is out of range
  // too.
  EXPECT_EQ(Mere->GetBase(-1), nullptr);
  EXPECT_EQ(Mere->GetBase(0), nullptr);
  EXPECT_EQ(Mere->AffichageAgenda(), Affichage->AffichageAgenda);

  EXPECT_EQ(Titre(), "KOVA V5");
  EXPECT_EQ(Mere->Menu(), &Menu->MenuDebut);
  EXPECT_EQ(Legendes(Mere->menuBar()), (std::vector<std::string>{"&Fichier", "Aide", "A propos"}));
  EXPECT_TRUE(Affichage->AffichageSommaire->Actif);
  EXPECT_EQ(Affichage->Section, 1);
  ASSERT_NE(EcranVue<TFicheAccueil>(10000000), nullptr);
  EXPECT_FALSE(EcranVue<TFicheAccueil>(10000000)->BtnReOuvrir->isEnabled());
  EXPECT_FALSE(Mere->BtnEnregistrer->isEnabled());
  EXPECT_FALSE(Mere->BtnImprimer->isEnabled());
  ASSERT_NE(FicheBoutonAffichage(), nullptr);
  EXPECT_TRUE(FicheBoutonAffichage()->BtnPlanning->isHidden());
}

TEST_F(FicheMere, FichiersDeConfigurationIllisiblesSignales) {
  // The start already made by the fixture is undone first, then the files are damaged, so that the
  // second Demarrer is the one that reads them.
  LibererFichesPrincipales();
  // The length is given because the bytes hold zeros: without it the string would stop after its
  // first byte.
  EcrireTout(TParametreCFG::CheminFichier(), std::string("\x02\x00\x00\x00\x01", 5));
  EcrireTout(Dossier + "KOVAConnect.log", "x");
  Messages.Vider();
  Demarrer();
  EXPECT_TRUE(Messages.AMontre("Lecture du fichier de configuration impossible !"));
  // The connection file can be reported by either of two texts, so one of them is enough.
  EXPECT_TRUE(Messages.AMontre("Lecture des paramètres de connexion impossible !") ||
              Messages.AMontre("Lecture du fichier de connexion impossible !"));
}

// A new user's first start: neither the configuration nor the connection
// file exists yet, the help is shipped: no box at all; a new file then asks
// its question and tells to create the units, nothing else.
TEST_F(FicheMere, UnPremierDemarrageNeMontreAucuneBoite) {
  LibererFichesPrincipales();
  std::filesystem::remove(TParametreCFG::CheminFichier());
  std::filesystem::remove(TParametreLOG::CheminFichier());
  // Without a help file the start shows a box of its own, which would break the check for no box
  // at all.
  EcrireTout(Dossier + "KOVA.chm", "<html></html>");
  Messages.Vider();
  Demarrer();
  EXPECT_TRUE(Messages.Boites.empty()) << Messages.Boites.front().Texte;
  CreerFichier();
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{
                "Souhaitez vous créer un nouveau fichier ? ",
                "Avant d'afficher le planning, vous devez créer vos hébergements\nCliquez sur le bouton 'Ajouter'."}));
  // Both files are there for the next start.
  LibererFichesPrincipales();
  EXPECT_TRUE(FichierExiste(TParametreCFG::CheminFichier()));
  EXPECT_TRUE(FichierExiste(TParametreLOG::CheminFichier()));
}

// One list of observation icons, drawn by the program: one for each standard
// remark of a new file, each its own.
TEST_F(FicheMere, UneIconeDessineeParObservation) {
  CreerFichier();
  ASSERT_NE(Base(), nullptr);
  const auto& Remarques = Base()->TableObservation->Articles;
  ASSERT_EQ(Remarques.size(), 56u);
  std::set<QByteArray> Differentes;
  for (const TKOVAArticle* R : Remarques) {
    SCOPED_TRACE(R->Id);
    QPixmap Icone;
    // Identifiers start at 1 and images at 0, hence the -1: remark 56 takes image 55.
    Mere->LireImageObservation(R->Id - 1, Icone);
    ASSERT_FALSE(Icone.isNull());
    // One common format makes the bytes comparable from one icon to the next; with 4 bytes a pixel
    // its rows carry no padding that could differ by chance.
    const QImage I = Icone.toImage().convertToFormat(QImage::Format_ARGB32);
    // One point, in the middle of the width and a quarter down, must not be transparent; a pixmap
    // that is merely allocated would pass the isNull check.
    EXPECT_GT(I.pixelColor(I.width() / 2, I.height() / 4).alpha(), 0) << "drawn";
    // The bytes are copied into the set, so they outlive I. Two identical icons would merge into
    // one entry and make the set smaller than the list of remarks.
    Differentes.insert(QByteArray(reinterpret_cast<const char*>(I.constBits()), int(I.sizeInBytes())));
  }
  EXPECT_EQ(Differentes.size(), Remarques.size());
}

TEST_F(FicheMere, NouveauFichierAvecLeNumeroDePremiereFacture) {
  CreerFichier(25);
  ASSERT_NE(Base(), nullptr);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous créer un nouveau fichier ? "));
  EXPECT_TRUE(Messages.AMontre(
      "Avant d'afficher le planning, vous devez créer vos hébergements\nCliquez sur le bouton 'Ajouter'."));
  EXPECT_EQ(Base()->PremierNumeroFacture, 25);
  EXPECT_GT(Base()->TableDevise->Nombre(), 0) << "the default content is made";
  // A new file counts as modified from the start, since nothing of it is on disk yet; the title
  // below says so.
  EXPECT_TRUE(Base()->Modifie);
  EXPECT_EQ(Titre(), "KOVA V5 : Sans nom (Modifiée)");
  EXPECT_EQ(Mere->Menu(), &Menu->MenuPrincipal);
  // Without accommodation units the resources section opens, on the list of
  // units.
  EXPECT_EQ(Affichage->Section, 3);
  EXPECT_TRUE(Affichage->AffichageListeChambre->Actif);
  EXPECT_EQ(Mere->DatePlanning, Aujourdhui());
  ASSERT_NE(FicheBoutonAffichage(), nullptr);
  EXPECT_FALSE(FicheBoutonAffichage()->BtnRessource->isHidden());
  // The button is there but disabled: a planning needs at least one unit.
  EXPECT_FALSE(FicheBoutonAffichage()->BtnPlanning->isEnabled());
}

TEST_F(FicheMere, NouveauFichierRefuseOuNumeroAbandonne) {
  // "Non" to the first question stops the command before a base is added.
  Messages.Reponses = {mrNon};
  EXPECT_FALSE(Menu->CmdNouveauClick());
  EXPECT_EQ(Base(), nullptr);

  // "Annuler" on the number keeps the default number.
  ScripterModaux({ModalDe<TFicheSaisieEntier>([](TFicheSaisieEntier* M) { ToucheModal(M, Qt::Key_Escape); })});
  ASSERT_TRUE(Menu->CmdNouveauClick());
  EXPECT_EQ(Base()->PremierNumeroFacture, 1);
}

// The first invoice number is asked once, with the new file: the dialog
// says what the number is for, in full, above the number.
TEST_F(FicheMere, LeNumeroDePremiereFactureDitCeQuIlEst) {
  // The checks below sit in a script that runs if the dialog opens. Without this flag a dialog
  // that never came would let them pass unseen.
  bool Vu = false;
  ScripterModaux({ModalDe<TFicheSaisieEntier>([&](TFicheSaisieEntier* M) {
    Vu = true;
    EXPECT_EQ(M->windowTitle(), QStringLiteral("Saisissez : "));
    EXPECT_EQ(M->LabelNombre->text(), QString::fromUtf8("numéro de la 1ère facture : "));
    ASSERT_TRUE(M->LabelNote->isVisible());
    EXPECT_EQ(M->LabelNote->text(),
              QString::fromUtf8("Les factures et les avoirs de ce fichier sont numérotés à la suite, dans l'ordre de "
                                "leur validation, à partir de ce numéro. Il n'est demandé qu'à la création du fichier."));
    // Every line of it shown, inside the window, clear of the number.
    const QRect Note(M->LabelNote->mapTo(M, QPoint(0, 0)), M->LabelNote->size());
    // The note wraps, so the height it needs depends on its width: a label lower than
    // heightForWidth would cut its last lines.
    EXPECT_GE(Note.height(), M->LabelNote->heightForWidth(Note.width()));
    EXPECT_TRUE(M->rect().contains(Note)) << Note.x() << "," << Note.y() << " " << Note.width() << "x" << Note.height();
    // Both rectangles are brought into the dialog's coordinates with mapTo; positions relative to
    // different parents could not be compared.
    const QRect Nombre(M->EditNombre->mapTo(M, QPoint(0, 0)), M->EditNombre->size());
    EXPECT_FALSE(Note.intersects(Nombre));
    EXPECT_TRUE(M->rect().contains(Nombre));
    SaisirDansModal(M, QStringLiteral("7"));
  })});
  ASSERT_TRUE(Menu->CmdNouveauClick());
  EXPECT_TRUE(Vu);
  EXPECT_EQ(Base()->PremierNumeroFacture, 7);
}

TEST_F(FicheMere, EnregistrerSousFermerEtRouvrir) {
  CreerFichier();
  EnregistrerSous("Essai.kov");
  const std::string Chemin = DossierBases() + "Essai.kov";
  ASSERT_TRUE(FichierExiste(Chemin));
  EXPECT_FALSE(Base()->Modifie);
  // The title shows the name in small letters while the base keeps it as typed: Nom is still
  // "Essai.kov" after the file is opened again below.
  EXPECT_EQ(Titre(), "KOVA V5 : essai.kov");

  Mere->FermerBase();
  EXPECT_EQ(Base(), nullptr);
  EXPECT_TRUE(Affichage->AffichageSommaire->Actif);
  // Closing the file is not enough for this check: the title is refreshed by hand here, where the
  // running program does it in its idle pass.
  Mere->ActualiserTitre();
  EXPECT_EQ(Titre(), "KOVA V5");

  // The home page offers the last file again.
  ASSERT_NE(EcranVue<TFicheAccueil>(10000000), nullptr);
  ASSERT_TRUE(EcranVue<TFicheAccueil>(10000000)->BtnReOuvrir->isEnabled());
  EcranVue<TFicheAccueil>(10000000)->BtnReOuvrirClick();
  Traiter();
  ASSERT_NE(Base(), nullptr);
  EXPECT_EQ(Base()->Nom, "Essai.kov");
  EXPECT_FALSE(Base()->Modifie);
  EXPECT_EQ(Titre(), "KOVA V5 : essai.kov");
  EXPECT_EQ(Affichage->Section, 3);
  EXPECT_EQ(Mere->Menu(), &Menu->MenuPrincipal);
}

// Ctrl+E and Ctrl+S save whatever field of the main window has the focus;
// the field's own use of the key (Ctrl+E: to the line's end) gives way.
TEST_F(FicheMere, LesTouchesDEnregistrementDepuisUnChampTexteOuDate) {
  CreerFichier();
  EnregistrerSous("Touches.kov");
  const std::string Chemin = DossierBases() + "Touches.kov";
  auto* Texte = new QLineEdit(Mere->centralWidget());
  QDateEdit* Date = CreerChampDate(Mere->centralWidget());
  Date->setDate(QDate(2026, 12, 13));
  Texte->show();
  Date->show();
  // Keyboard focus exists in the active window alone; without this call setFocus below would not
  // make hasFocus true.
  QApplication::setActiveWindow(Mere);
  Messages.Vider();
  EXPECT_EQ(Menu->ItemEnregistrer->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Ctrl+E"));
  struct Cas {
    const char* Nom;
    QWidget* Champ;
    Qt::Key Touche;
  };
  const Cas cas[] = {{"texte, Ctrl+E", Texte, Qt::Key_E},
                     {"texte, Ctrl+S", Texte, Qt::Key_S},
                     {"date, Ctrl+E", Date, Qt::Key_E},
                     {"date, Ctrl+S", Date, Qt::Key_S}};
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Nom);
    Texte->setText(QStringLiteral("Durand"));
    Texte->setCursorPosition(0);
    k.Champ->setFocus();
    // A date field may leave the focus to the editor inside it, so a focused descendant counts as
    // well.
    ASSERT_TRUE(k.Champ->hasFocus() || k.Champ->isAncestorOf(QApplication::focusWidget()));
    // The argument does not say whether the file is modified: both values mark it so, as the next
    // line confirms. True stands for a change of structure, false for an ordinary one.
    Base()->SetModifie(false);
    ASSERT_TRUE(Base()->Modifie);
    // With the old file gone, finding one after the key proves that this key press wrote it.
    std::filesystem::remove(Chemin);
    QTest::keyClick(k.Champ, k.Touche, Qt::ControlModifier);
    Traiter();
    EXPECT_FALSE(Base()->Modifie);
    EXPECT_TRUE(FichierExiste(Chemin));
    // The cursor was put at 0. Had the field taken Ctrl+E for itself, the cursor would stand at 6,
    // after "Durand".
    EXPECT_EQ(Texte->cursorPosition(), 0);
    EXPECT_EQ(Texte->text(), QStringLiteral("Durand"));
    EXPECT_EQ(Date->date(), QDate(2026, 12, 13));
  }
  EXPECT_TRUE(Messages.Boites.empty()) << Messages.Textes()[0];
}

// A new file, never named, saved by its key: the file dialog asks where, as
// "Enregistrer sous", from a field of the main window.
TEST_F(FicheMere, LaToucheDEnregistrementDUnFichierSansNomDemandeOu) {
  PreparerDocuments();
  for (const Qt::Key Touche : {Qt::Key_S, Qt::Key_E}) {
    SCOPED_TRACE(Touche);
    CreerFichier();
    ASSERT_TRUE(EstSansNom(Base()->Nom));
    auto* Texte = new QLineEdit(Mere->centralWidget());
    Texte->show();
    QApplication::setActiveWindow(Mere);
    Texte->setFocus();
    const std::string Nom = Touche == Qt::Key_S ? "ToucheS.kov" : "ToucheE.kov";
    const std::string Chemin = DossierBases() + Nom;
    int Dialogues = 0;
    ScripterModaux({ModalDe<QFileDialog>([&Dialogues, Chemin](QFileDialog* M) {
      ++Dialogues;
      ChoisirFichier(M, Chemin);
    })});
    Messages.Vider();
    QTest::keyClick(Texte, Touche, Qt::ControlModifier);
    Traiter();
    // One dialog per key press: two would mean that the shortcut fired twice or that the path was
    // asked again.
    EXPECT_EQ(Dialogues, 1);
    EXPECT_TRUE(FichierExiste(Chemin));
    EXPECT_EQ(Base()->Nom, Nom);
    EXPECT_FALSE(Base()->Modifie);
    EXPECT_TRUE(Messages.Boites.empty()) << testing::PrintToString(Messages.Textes());
    // Removed before the next round, which puts a field of its own in the same parent.
    delete Texte;
  }
}

TEST_F(FicheMere, OuvrirParLeMenu) {
  CreerFichier();
  EnregistrerSous("Menu.kov");
  // The file has just been saved; this change is what makes the open command ask the save question
  // answered below.
  Base()->SetModifie(false);
  const std::string Chemin = DossierBases() + "Menu.kov";
  // No file dialog before a command asks one (each lists and watches its
  // folder while it lives); the one asked is kept for the next time.
  const auto Dialogues = [this] { return Mere->findChildren<QFileDialog*>().size(); };
  EXPECT_EQ(Menu->OpenDialogKOVA, nullptr);
  EXPECT_EQ(Menu->OpenDialogTxt, nullptr);
  EXPECT_EQ(Menu->OpenDialogICS, nullptr);
  const auto Avant = Dialogues();
  // "Non" to the save question, then the file chosen.
  Messages.Reponses = {mrNon};
  ScripterModaux({ModalDe<QFileDialog>([Chemin](QFileDialog* M) { ChoisirFichier(M, Chemin); })});
  Menu->CmdOuvrirClick();
  ASSERT_NE(Menu->OpenDialogKOVA, nullptr);
  // One dialog was made for the command, not the three that the menu can hold; the accessor below
  // then returns that same one.
  EXPECT_EQ(Dialogues(), Avant + 1);
  EXPECT_EQ(Menu->DialogueOuvrirKOVA(), Menu->OpenDialogKOVA);
  EXPECT_EQ(Base(), nullptr) << "the open file is closed before the message is handled";
  // The menu command posts the opening as a message; the file is read when Traiter runs the
  // pending messages.
  Traiter();
  ASSERT_NE(Base(), nullptr);
  EXPECT_EQ(Base()->Nom, "Menu.kov");
}

// Where a file is saved: a new file's first save opens where the user
// keeps documents; later, the file's own folder; a file kept in the data
// folder stays there and opens from there as before.
TEST_F(FicheMere, UnNouveauFichierVaDansLesDocumentsPuisResteDansSonDossier) {
  const std::string Documents = PreparerDocuments();
  // Compares folders through QDir because one path ends with a slash and the other, given by the
  // dialog, does not.
  const auto Meme = [](const std::string& A, const std::string& B) {
    return QDir(QString::fromStdString(A)).absolutePath() == QDir(QString::fromStdString(B)).absolutePath();
  };
  // The folder each file dialog opened in, the path it answers.
  std::vector<std::string> Ouverts;
  // Makes the script for one file dialog: it notes the folder shown, then answers. The path is
  // captured by copy because the script runs after this function has returned. An empty path
  // abandons the dialog.
  const auto Choisir = [&Ouverts](const std::string& Chemin) {
    return ModalDe<QFileDialog>([&Ouverts, Chemin](QFileDialog* M) {
      Ouverts.push_back(M->directory().absolutePath().toStdString());
      ChoisirFichier(M, Chemin);
    });
  };

  CreerFichier();
  ScripterModaux({Choisir(Documents + "Gite.kov")});
  ASSERT_TRUE(Menu->CmdEnregistrerClick());
  ASSERT_EQ(Ouverts.size(), 1u);
  EXPECT_TRUE(Meme(Ouverts[0], Documents)) << Ouverts[0];
  EXPECT_TRUE(FichierExiste(Documents + "Gite.kov"));

  // Saved elsewhere, the file is proposed in its new folder next time.
  CreerDossier(Dossier + "Rangement");
  // One script per dialog, in order: the first answers the save made just below, the second
  // abandons the next one.
  ScripterModaux({Choisir(Dossier + "Rangement/Gite.kov"), Choisir("")});
  ASSERT_TRUE(Menu->CmdEnregistrerSousClick());
  // Run for the folder its dialog opens in; being abandoned, it returns false and writes nothing.
  EXPECT_FALSE(Menu->CmdEnregistrerSousClick());
  ASSERT_EQ(Ouverts.size(), 3u);
  EXPECT_TRUE(Meme(Ouverts[1], Documents)) << Ouverts[1];
  EXPECT_TRUE(Meme(Ouverts[2], Dossier + "Rangement")) << Ouverts[2];

  // A file of the data folder: saved in place, proposed there, opened from
  // there.
  {
    // Writes the file without the main window. The block ends before the program opens it, so the
    // two bases do not live side by side.
    TKOVABase Ancien;
    CreerDossier(DossierBases());
    ASSERT_TRUE(Ancien.Enregistrer(DossierBases() + "Ancien.kov"));
  }
  ScripterModaux({Choisir(DossierBases() + "Ancien.kov")});
  Menu->CmdOuvrirClick();
  Traiter();
  ASSERT_NE(Base(), nullptr);
  ASSERT_EQ(Base()->NomFichier + Base()->Nom, DossierBases() + "Ancien.kov");
  Base()->TauxAcompte = 1500;
  Base()->SetModifie(false);
  // No dialog is scripted for this one: a file with a name is written where it lies.
  ASSERT_TRUE(Menu->CmdEnregistrerClick());
  ScripterModaux({Choisir("")});
  EXPECT_FALSE(Menu->CmdEnregistrerSousClick());
  // One dialog for the first save, two for "Enregistrer sous", one for the opening and one just
  // now: 5, the last at index 4. Saving in place opened none.
  ASSERT_EQ(Ouverts.size(), 5u);
  EXPECT_TRUE(Meme(Ouverts[4], DossierBases())) << Ouverts[4];
  // Reads the file with a separate base, so that the rate comes from the disk and not from the
  // memory of the open one.
  TKOVABase Relu;
  ASSERT_TRUE(Relu.Ouvrir(DossierBases() + "Ancien.kov"));
  EXPECT_EQ(Relu.TauxAcompte, 1500);
}

// --- the save question --------------------------------------------------------------------

struct TCasEnregistrement {
  const char* Quoi;
  bool Nomme = true;
  // Given to SetModifie. A change of structure is saved without asking; an ordinary one brings the
  // question.
  bool Structure = false;
  // 0 stops the tracking of changes: the file is then left without a question although it is
  // modified.
  uint8_t Suivi = 1;
  bool AvecAnnulation = true;
  std::vector<int> Reponses;
  std::vector<TEtapeModale> Modaux;
  bool EchecEcriture = false;
  // What the caller may do next: caFree lets it go on, also after "Non" when nothing was written;
  // caNone means stay with the file.
  TActionFermeture Attendu = caFree;
  uint32_t BoutonsQuestion = 0;  // 0: no question
  // Path under Dossier of the file that must exist afterwards; null when the row expects none.
  const char* FichierEcrit = nullptr;
  bool ResteModifie = false;
};

TEST_F(FicheMere, TableDeDecisionDeLaQuestionDEnregistrement) {
  const std::string Ailleurs = Dossier + "Ailleurs.kov";
  // An empty choice is how these scripts abandon a file dialog.
  const auto Annuler = ModalDe<QFileDialog>([](QFileDialog* M) { ChoisirFichier(M, ""); });
  const auto Choisir = ModalDe<QFileDialog>([Ailleurs](QFileDialog* M) { ChoisirFichier(M, Ailleurs); });
  const auto Nommer = [](const char* Nom) {
    return ModalDe<TFicheSaisieLibelle>([Nom](TFicheSaisieLibelle* M) { SaisirDansModal(M, QString::fromUtf8(Nom)); });
  };
  const auto Echap = ModalDe<TFicheSaisieLibelle>([](TFicheSaisieLibelle* M) { ToucheModal(M, Qt::Key_Escape); });
  const uint32_t OuiNonAnnuler = mbOui | mbNon | mbAnnuler, OuiNon = mbOui | mbNon;
  // Two ways lead to a name. After the question, a file without one goes through the file dialog,
  // and giving that up stays with the file. After a change of structure a name alone is asked and
  // the file goes to Documents; giving that up goes on without saving. In the last row "../Evade"
  // is refused and asked again, then "  Hotel  " loses its blanks and gives Documents/Hotel.kov. A
  // failed write stays with the file on both ways.
  const std::vector<TCasEnregistrement> Cas = {
      {.Quoi = "Oui: enregistré", .Reponses = {mrOui}, .BoutonsQuestion = OuiNonAnnuler, .FichierEcrit = "Hotel.kov"},
      {.Quoi = "Non: rien d'écrit", .Reponses = {mrNon}, .BoutonsQuestion = OuiNonAnnuler, .ResteModifie = true},
      {.Quoi = "Annuler: on reste",
       .Reponses = {mrAnnuler},
       .Attendu = caNone,
       .BoutonsQuestion = OuiNonAnnuler,
       .ResteModifie = true},
      {.Quoi = "sans Annuler",
       .AvecAnnulation = false,
       .Reponses = {mrNon},
       .BoutonsQuestion = OuiNon,
       .ResteModifie = true},
      {.Quoi = "suivi arrêté", .Suivi = 0, .ResteModifie = true},
      {.Quoi = "Oui mais l'écriture échoue: on reste",
       .Reponses = {mrOui},
       .EchecEcriture = true,
       .Attendu = caNone,
       .BoutonsQuestion = OuiNonAnnuler,
       .ResteModifie = true},
      {.Quoi = "Sans nom, Oui, Enregistrer sous abandonné: on reste",
       .Nomme = false,
       .Reponses = {mrOui},
       .Modaux = {Annuler},
       .Attendu = caNone,
       .BoutonsQuestion = OuiNonAnnuler,
       .ResteModifie = true},
      {.Quoi = "Sans nom, Oui, Enregistrer sous choisi",
       .Nomme = false,
       .Reponses = {mrOui},
       .Modaux = {Choisir},
       .BoutonsQuestion = OuiNonAnnuler,
       .FichierEcrit = "Ailleurs.kov"},
      {.Quoi = "structure: enregistré sans question", .Structure = true, .FichierEcrit = "Hotel.kov"},
      {.Quoi = "structure, l'écriture échoue: on reste",
       .Structure = true,
       .EchecEcriture = true,
       .Attendu = caNone,
       .ResteModifie = true},
      {.Quoi = "structure, Sans nom, nom abandonné: on continue sans enregistrer",
       .Nomme = false,
       .Structure = true,
       .Modaux = {Echap},
       .ResteModifie = true},
      {.Quoi = "structure, Sans nom, un chemin puis un nom: dans les documents",
       .Nomme = false,
       .Structure = true,
       .Modaux = {Nommer("../Evade"), Nommer("  Hotel  ")},
       .FichierEcrit = "Documents/Hotel.kov"},
  };
  // Declared outside the loop because its address is installed for the file operations; it must
  // live as long as it may be in use.
  TOperationsSansEcriture SansEcriture;
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    // The base of the previous row goes, so that B is the one the main window asks about.
    Mere->ListeBases->ViderBases();
    TKOVABase* B = Mere->ListeBases->AjouterBase();
    if (C.Nomme) {
      B->Nom = "Hotel.kov";
      B->SetNomFichier(Dossier);
    }
    B->SetModifie(C.Structure);
    // Set after SetModifie, so that the row with tracking stopped has a change on record and still
    // must not be asked about.
    B->SuiviActif = C.Suivi;
    // Clears what earlier rows wrote: "Hotel.kov" is expected by several rows and would otherwise
    // be found even if nothing was saved.
    for (const char* F : {"Hotel.kov", "Ailleurs.kov", "Documents/Hotel.kov", "Evade.kov"})
      std::remove((Dossier + F).c_str());
    Messages.Vider();
    Messages.Reponses.assign(C.Reponses.begin(), C.Reponses.end());
    if (!C.Modaux.empty()) ScripterModaux(C.Modaux);
    InstallerOperationsFichier(C.EchecEcriture ? &SansEcriture : nullptr);

    EXPECT_EQ(Mere->DemanderEnregistrement(C.AvecAnnulation), C.Attendu);
    // The usual operations come back before the checks: an ASSERT that fails leaves the test at
    // once, and SansEcriture disappears with it.
    InstallerOperationsFichier(nullptr);
    Traiter();

    // Searched by its text because other boxes can come with it, such as the one about a failed
    // write or a refused name.
    const auto Question = std::find_if(Messages.Boites.begin(), Messages.Boites.end(), [](const auto& Boite) {
      return Boite.Texte == "Voulez vous enregistrer les modifications ?";
    });
    if (C.BoutonsQuestion) {
      ASSERT_NE(Question, Messages.Boites.end());
      EXPECT_EQ(Question->Boutons, C.BoutonsQuestion);
    } else {
      EXPECT_EQ(Question, Messages.Boites.end());
    }
    if (C.FichierEcrit) {
      EXPECT_TRUE(FichierExiste(Dossier + C.FichierEcrit));
    }
    // "../Evade" taken from Documents would land here, one folder up.
    EXPECT_FALSE(FichierExiste(Dossier + "Evade.kov"));
    EXPECT_FALSE(FichierExiste(Dossier + "Documents/../Evade.kov"));
    ASSERT_EQ(Base(), B) << "the file stays open whatever the answer";
    // The flag falls when the file is written and not otherwise, so it also shows that a refusal
    // or a failure loses nothing.
    EXPECT_EQ(B->Modifie != 0, C.ResteModifie);
  }
}

TEST_F(FicheMere, UnNomAvecCheminEstRefuseAvecUnMessage) {
  TKOVABase* B = Mere->ListeBases->AjouterBase();
  B->SetModifie(true);
  const auto Nommer = [](const QString& Nom) {
    return ModalDe<TFicheSaisieLibelle>([Nom](TFicheSaisieLibelle* M) { SaisirDansModal(M, Nom); });
  };
  // A refused name brings the same dialog again, so two bad names and a good one take three
  // scripts.
  ScripterModaux({Nommer(QStringLiteral("a/b")), Nommer(QStringLiteral("..")), Nommer(QStringLiteral("Chalet"))});
  EXPECT_EQ(Mere->DemanderEnregistrement(true), caFree);
  int Refus = 0;
  // The comparison adds 1 for a box that begins with this sentence and 0 for the others.
  for (const auto& T : Messages.Textes()) Refus += T.rfind("Nom de fichier incorrect.", 0) == 0;
  EXPECT_EQ(Refus, 2);
  EXPECT_TRUE(FichierExiste(Dossier + "Documents/Chalet.kov"));
  // The slash in "a/b" must not have been taken as a folder to create.
  EXPECT_FALSE(DossierExiste(Dossier + "Documents/a"));
}

// --- closing ---------------------------------------------------------------------------------

TEST_F(FicheMere, FermetureQuandLEnregistrementEchoueLeFichierResteOuvert) {
  CreerFichier();
  EnregistrerSous("Garde.kov");
  Base()->SetModifie(false);
  TOperationsSansEcriture SansEcriture;
  InstallerOperationsFichier(&SansEcriture);
  Messages.Vider();
  Messages.Reponses = {mrOui};
  // Starts at the opposite of the expected value, so that caNone can come from the call alone.
  TActionFermeture Action = caFree;
  Mere->FermerSession(true, Action);
  InstallerOperationsFichier(nullptr);
  // The question, then one box naming the file and why it failed.
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"Voulez vous enregistrer les modifications ?",
                                      "Echec de l'écriture du fichier après 3 tentatives.\n" + DossierBases() +
                                          "Garde.kov : Disque plein\nContactez Tesmora pour plus d'informations."}));
  EXPECT_EQ(Action, caNone);
  ASSERT_NE(Base(), nullptr);
  EXPECT_TRUE(Base()->Modifie);
  EXPECT_FALSE(Mere->SessionTerminee());
  EXPECT_NE(FicheBoutonAffichage(), nullptr);

  // The window does not close either.
  Messages.Reponses = {mrAnnuler};
  // Writing works again by now: it is the answer "Annuler" that keeps the window open here, not
  // the failed save.
  Mere->close();
  EXPECT_TRUE(Mere->isVisible());
}

TEST_F(FicheMere, FinDeSessionLibereToutEtEffaceLesCopies) {
  CreerFichier();
  EnregistrerSous("Fin.kov");
  Base()->SetModifie(false);
  // The temporary copy lies beside the file under the same name with .sav. It is made here to see
  // the end of the session remove it.
  ASSERT_TRUE(Base()->EnregistrerTemporaire());
  ASSERT_TRUE(FichierExiste(DossierBases() + "Fin.sav"));
  // Marks the configuration as changed, which is what gets it written when the session ends.
  Mere->SignalerModificationCFG();
  // "Non" gives the change up knowingly, so its temporary copy goes too. After a program fault,
  // tested further down, the copy stays.
  Messages.Reponses = {mrNon};
  TActionFermeture Action = caNone;
  Mere->FermerSession(true, Action);
  EXPECT_EQ(Action, caFree);
  EXPECT_TRUE(Mere->SessionTerminee());
  EXPECT_EQ(Mere->GetBaseCourante(), nullptr);
  EXPECT_EQ(Mere->GetParametreCFG(), nullptr);
  EXPECT_EQ(FicheBoutonAffichage(), nullptr);
  EXPECT_FALSE(Affichage->AffichageListeChambre->Actif);
  EXPECT_FALSE(FichierExiste(DossierBases() + "Fin.sav"));
  EXPECT_TRUE(FichierExiste(TParametreCFG::CheminFichier())) << "the modified configuration is written";
  // Nothing reaches the freed bases afterwards.
  Menu->ApplicationIdle();
  Mere->ActualiserTitre();
  EXPECT_EQ(Titre(), "KOVA V5");
}

// --- opening damaged files ------------------------------------------------------------------

TEST_F(FicheMere, FichierEndommageNeLaissePasDeBaseVide) {
  CreerFichier();
  EnregistrerSous("Bon.kov");
  const std::string Bon = DossierBases() + "Bon.kov";
  const std::string Contenu = LireTout(Bon);
  // A null message means that the text is not fixed: a file cut short can fail at different places
  // in the reading, and a box of some kind is all that is asked.
  const struct {
    const char* Quoi;
    std::string Octets;
    const char* Message;
  } Cas[] = {
      {"pas un fichier KOVA", "ceci n'est pas une base", "Ce fichier n'est pas reconnu par KOVA."},
      {"vide", "", "Ce fichier n'est pas reconnu par KOVA."},
      {"tronqué", Contenu.substr(0, Contenu.size() / 2), nullptr},
      {"en-tête seul", Contenu.substr(0, 60), nullptr},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Quoi);
    const std::string Abime = DossierBases() + "Abime.kov";
    EcrireTout(Abime, C.Octets);
    // As the senders do: the open file is closed, then the message posted.
    Mere->FermerBase();
    // Put to 0 so that the 1 checked below can come from this opening alone.
    Mere->PlanningModifie = 0;
    Messages.Vider();
    // The 1 marks the opening as a restore, unlike the 0 used for the good file at the end.
    PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 1, Abime);
    Traiter();
    EXPECT_FALSE(Messages.Boites.empty()) << "the reader says why";
    if (C.Message) {
      EXPECT_TRUE(Messages.AMontre(C.Message));
    }
    EXPECT_EQ(Base(), nullptr) << "no empty base is left open";
    EXPECT_TRUE(Affichage->AffichageSommaire->Actif);
    EXPECT_EQ(Titre(), "KOVA V5");
    EXPECT_EQ(Mere->Menu(), &Menu->MenuDebut);
    EXPECT_EQ(Mere->PlanningModifie, 1) << "the planning rebuilds after a restore, read or not";
  }
  // The good file still opens.
  PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 0, Bon);
  Traiter();
  ASSERT_NE(Base(), nullptr);
  EXPECT_EQ(Base()->Nom, "Bon.kov");
}

TEST_F(FicheMere, UnFichierIllisibleNeRemplacePasLaBaseOuverte) {
  CreerFichier();
  EnregistrerSous("Ouvert.kov");
  TKOVABase* Ouverte = Base();
  EcrireTout(DossierBases() + "Abime.kov", "????");
  // Calls OuvrirBase directly, without closing the open file first as the senders of the message
  // do. The base that could not be read must not stay in the list, and the open one keeps its
  // place and address.
  EXPECT_FALSE(Mere->OuvrirBase(DossierBases() + "Abime.kov"));
  EXPECT_EQ(Base(), Ouverte);
  EXPECT_EQ(Mere->ListeBases->NombreBases(), 1);
}

// --- the idle pass ---------------------------------------------------------------------------

TEST_F(FicheMere, CopieTemporaireDeLIdleAvecUneHorlogeFixee) {
  CreerFichier();
  TKOVABase* B = Base();
  TParametreCFG* CFG = Mere->GetParametreCFG();
  CFG->FrequenceSauvegardeTemporaire = 1;
  // 0 means that no change waits for a copy; this clears the mark left by the making of the file.
  B->ModificationEnAttente = 0;
  // A file without a name has its copy too, in the folder of the bases.
  const std::string Copie = DossierBases() + "Sans nom.sav";
  const TDateHeure Veille = EncoderDate(2026, 12, 12), Lendemain = EncoderDate(2026, 12, 13);

  FixerHorloge(Veille + EncoderHeure(23, 55));
  B->SetModifie(false);
  // From 23:55 to 0:10 is 15 minutes exactly, and the delay must be exceeded: one second later the
  // copy is made. The change falls on the day before, so a comparison of times without dates would
  // go wrong here.
  FixerHorloge(Lendemain + EncoderHeure(0, 10));
  Menu->ApplicationIdle();
  EXPECT_FALSE(FichierExiste(Copie)) << "15 minutes have not passed yet";
  FixerHorloge(Lendemain + EncoderHeure(0, 10, 1));
  Menu->ApplicationIdle();
  EXPECT_TRUE(FichierExiste(Copie)) << "the change at 23:55 is copied after midnight";
  EXPECT_EQ(B->ModificationEnAttente, 0);

  // The next copy counts from the first change after this one.
  fs::remove(Copie);
  FixerHorloge(Lendemain + EncoderHeure(1, 0));
  Menu->ApplicationIdle();
  EXPECT_FALSE(FichierExiste(Copie)) << "no change waits";
  B->SetModifie(false);
  // 20 minutes after the change of 1:00, long enough for a copy: what holds it back is the setting
  // at 0.
  FixerHorloge(Lendemain + EncoderHeure(1, 20));
  CFG->FrequenceSauvegardeTemporaire = 0;
  Menu->ApplicationIdle();
  EXPECT_FALSE(FichierExiste(Copie)) << "the copies are off";
  // Nothing but the setting moves, not even the clock: the change was still waiting while the
  // copies were off.
  CFG->FrequenceSauvegardeTemporaire = 1;
  Menu->ApplicationIdle();
  EXPECT_TRUE(FichierExiste(Copie));
}

TEST_F(FicheMere, LIdleSuitLaBoucleDEvenements) {
  CreerFichier();
  EnregistrerSous("Idle.kov");
  Menu->InstallerIdle();
  Base()->SetModifie(false);
  // SetModifie changes the base and not the window: title, menu entry and button follow in the
  // idle pass, which Boucle lets run.
  EXPECT_EQ(Titre(), "KOVA V5 : idle.kov");
  Boucle();
  EXPECT_EQ(Titre(), "KOVA V5 : idle.kov (Modifiée)");
  EXPECT_TRUE(Menu->ItemEnregistrer->isEnabled());
  EXPECT_TRUE(Mere->BtnEnregistrer->isEnabled());
}

// --- errors that reach the event loop ---------------------------------------------------------

TEST_F(FicheMere, UneErreurAttendueEstMontreeEtLaSessionContinue) {
  CreerFichier();
  Messages.Vider();
  // The exception stops inside DistribuerProtege, which returns false. The lambda states its bool
  // result because a body that just throws would be deduced as void.
  EXPECT_FALSE(DistribuerProtege([]() -> bool { throw EOperationInvalide("WinBase : Index base hors limite"); }));
  EXPECT_TRUE(Messages.AMontre("WinBase : Index base hors limite"));
  EXPECT_NE(Base(), nullptr);
  EXPECT_FALSE(Mere->SessionTerminee());
}

TEST_F(FicheMere, UneFauteDuProgrammeFermeLaSessionEtGardeLesCopies) {
  CreerFichier();
  EnregistrerSous("Crash.kov");
  Base()->SetModifie(false);
  ASSERT_TRUE(Base()->EnregistrerTemporaire());
  Messages.Vider();
  // The first answer closes the notice, the second refuses the save, so the change exists nowhere
  // but in the temporary copy.
  Messages.Reponses = {mrOK, mrNon};
  // The fault reaches the application's loop, as in the program: the end
  // it asks for leaves that loop with the error code (asked outside it,
  // the end would stay pending and stop every later loop of the process).
  bool Resultat = true;
  // Owner of both timers: when it is destroyed at the end of the test, a timer still pending is
  // cancelled and cannot touch a later test.
  QObject Portee;
  QTimer::singleShot(0, &Portee, [&] {
    Resultat = DistribuerProtege([]() -> bool { throw std::out_of_range("vector"); });
  });
  // A way out if the fault does not end the loop: after 10 seconds exec returns -2 and the test
  // fails instead of hanging.
  QTimer::singleShot(10000, &Portee, [] { QCoreApplication::exit(-2); });
  EXPECT_EQ(QApplication::exec(), 1) << "the program ends with its error code";
  EXPECT_FALSE(Resultat);
  // At least two: the boxes read below are the first ones, and others may follow them.
  ASSERT_GE(Messages.Boites.size(), 2u);
  EXPECT_EQ(Messages.Boites[0].Texte,
            "Fermeture de votre session.\nSi cet évènement venait à se répéter,\ncontactez Tesmora pour plus de "
            "détails.");
  EXPECT_EQ(Messages.Boites[1].Texte, "Voulez vous enregistrer les modifications ?");
  EXPECT_EQ(Messages.Boites[1].Boutons, mbOui | mbNon) << "never Cancel there";
  EXPECT_TRUE(Mere->SessionTerminee());
  EXPECT_TRUE(Mere->FinAnormale());
  EXPECT_TRUE(FichierExiste(DossierBases() + "Crash.sav")) << "the copies of the changes not saved stay";
  EXPECT_TRUE(EstExceptionProcesseur(nullptr));
  const std::bad_alloc Memoire;
  const std::runtime_error Execution("x");
  EXPECT_TRUE(EstExceptionProcesseur(&Memoire));
  EXPECT_FALSE(EstExceptionProcesseur(&Execution));
}

// A fault before the program's loop (in the windows' first show) ends the
// program all the same: its loop is never started, and the code is the
// one of a fault within it.
TEST_F(FicheMere, UneFauteAvantLaBoucleFermeLeProgramme) {
  CreerFichier();
  Messages.Vider();
  Messages.Reponses = {mrOK, mrNon};
  // No event loop runs at this point, so there is none to leave: the end of the program has to be
  // remembered until ExecuterProgramme is called.
  EXPECT_FALSE(DistribuerProtege([]() -> bool { throw std::out_of_range("vector"); }));
  EXPECT_TRUE(Messages.AMontre(
      "Fermeture de votre session.\nSi cet évènement venait à se répéter,\ncontactez Tesmora pour plus de détails."));
  EXPECT_TRUE(Mere->SessionTerminee());
  // Should the loop start all the same, it is ended after a while rather
  // than left to run.
  QObject Portee;
  QTimer::singleShot(5000, &Portee, [] { QCoreApplication::exit(-2); });
  // Returns 1 without running events; -2 would show that the loop did start and that the timer had
  // to stop it.
  EXPECT_EQ(ExecuterProgramme(), 1);
}

// --- sale lock and known guest ------------------------------------------------------------------

TEST_F(FicheMere, VerrouillageDUneVenteSelonSonEtat) {
  CreerFichier();
  TKOVABase& B = *Base();
  // A guest's sale of one meal of 20,00, taken on from not settled to a
  // definitive invoice.
  const THote* Hote = B.TableHote->CreerHote("Client", "", 0);
  ASSERT_NE(Hote, nullptr);
  TVente* Vente = B.TableVente->CreerVente(Hote->Id, Jour(2027, 3, 1), 0);
  ASSERT_NE(Vente, nullptr);
  // Inside this test Menu is the meal and hides the fixture's Menu.
  const TRepas* Menu = AjouterRepasVente(B, Vente, 2000, Jour(2027, 3, 1));
  // A gift-box voucher that settles the meal once its part is given.
  ASSERT_NE(AjouterBonCoffret(B, Vente, 2000, 0), nullptr);
  TFacture* Facture = Vente->Facture();
  // The rows work on one and the same sale, and each Amener goes on from the state the row before
  // left. Their order matters: settled, then validated, then definitive, then locked.
  const struct {
    const char* Etat;
    std::function<void()> Amener;
    int Reponse;
    const char* Message;
    bool Verrouillable;
    bool Verrouillee;
  } Cas[] = {
      {"not settled", [] {}, mrOui, "Verrouillage impossible.\nLa vente n'est pas soldée.", false, false},
      {"settled, invoice validated but not definitive",
       [&] {
         // The voucher was made with nothing allotted; giving its 2000 to the meal of 2000 settles
         // the sale.
         EXPECT_TRUE(Vente->FixerMontantRegleRepas(Menu->Id, 2000));
         ValiderFacture(B, Facture);
       },
       mrOui, "Verrouillage impossible.\nLa facture de la vente doit être validée.", false, false},
      {"definitive invoice, lock refused", [&] { B.TableFacture->MarquerDefinitive(Facture); }, mrNon,
       "Voulez vous verrouiller la vente ?", true, false},
      {"lock accepted", [] {}, mrOui, "Voulez vous verrouiller la vente ?", true, true},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Etat);
    C.Amener();
    // The request after an invoice's validation asks only when the sale can
    // be locked, and says nothing otherwise.
    Messages.Vider();
    // The request is refused, so the sale is still unlocked when the direct call below is tried in
    // the same state.
    Messages.Reponses = {mrNon};
    PosterMessage(Mere, WM_APP_RequeteVerrouillage, Vente->Id);
    Traiter();
    EXPECT_EQ(Messages.Boites.size(), C.Verrouillable ? 1u : 0u);
    EXPECT_EQ(Vente->Verrouillee, 0);

    Messages.Vider();
    Messages.Reponses = {C.Reponse};
    // Unlike the posted request, the direct call explains in a box why the sale cannot be locked.
    Mere->ConfirmerVerrouillageVenteSiPossible(Vente);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{C.Message});
    EXPECT_EQ(Vente->Verrouillee != 0, C.Verrouillee);
  }
  Messages.Vider();
  Messages.Reponses = {mrOui};
  // The last row left the sale locked, which is what this call needs.
  Mere->ConfirmerDeverrouillageVenteSiPossible(Vente);
  EXPECT_TRUE(Messages.AMontre("Voulez vous déverrouiller la vente ?"));
  EXPECT_EQ(Vente->Verrouillee, 0);
}

TEST_F(FicheMere, HoteConnuPropositionSaufExclus) {
  CreerFichier();
  TTableHote& T = *Base()->TableHote;
  // Exactly the stored length of a name, so that the 40 letters typed below are cut to this same
  // text.
  const std::string Nom(30, 'D');
  // Makes a guest with the shared name. The first name is given through the table, which orders
  // namesakes by it: Jean is made before Anne but comes after her in the questions.
  const auto Homonyme = [&](const char* Prenom, uint8_t Civilite) {
    THote* H = T.CreerHote(Nom, "", 0);
    T.SetPrenom(H, Prenom);
    H->IndexCivilite = Civilite;
    return H;
  };
  THote* A = Homonyme("Jean", 2);
  THote* B = Homonyme("Anne", 1);
  THote* C = Homonyme("Paul", 2);
  T.SetAdresse1(B, "3 rue Haute");
  B->CodePostal = "73000";
  // In the order of the guests' index (Anne, Jean, Paul): A is excluded, B
  // is refused, C is chosen. The name typed is cut to the
  // stored 30 characters before the search.
  Messages.Vider();
  // Two answers are enough for three namesakes, because the excluded one is passed over without a
  // question.
  Messages.Reponses = {mrNon, mrOui};
  EXPECT_EQ(Mere->ConfirmerHoteExistant({A}, std::string(40, 'D'), "", "", ""), C);
  // Address parts that are empty still leave their space, hence the two before 73000 and the one
  // after it. A guest without any address gets no "résidant à".
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"S'agit il de : Mme " + Nom + " Anne résidant à 3 rue Haute  73000 ",
                                      "S'agit il de : M. " + Nom + " Paul"}));
  Messages.Vider();
  // With nobody excluded all three are proposed; three refusals give null, meaning that the guest
  // is not a known one.
  Messages.Reponses = {mrNon, mrNon, mrNon};
  EXPECT_EQ(Mere->ConfirmerHoteExistant({}, Nom, "", "", ""), nullptr);
  EXPECT_EQ(Messages.Textes().size(), 3u);
  EXPECT_EQ(Messages.Textes().at(1), "S'agit il de : M. " + Nom + " Jean");
}
