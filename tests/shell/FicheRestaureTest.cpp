/*
 * Drives the restore dialog by mouse and keyboard against a local FTP server with explicit TLS,
 * and checks what it lists, downloads, logs and reports. Copies are written straight into the
 * server's folder; BtnConnexion lists them, a click on a row selects one, and BtnRestaurer asks
 * for a path and then fetches the file. Each test fills CFG and LOG before Ouvrir, since the
 * dialog is built on those two objects. Message boxes are collected in Messages, where the failure
 * tests read them.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <filesystem>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cryptage.h"
#include "ServeursLocaux.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "shell/FicheRestaure.h"
#include "support/qt/SupportQt.h"

namespace fs = std::filesystem;

namespace {

class FicheRestaure : public TestReseau {
protected:
  // Code is the enciphered name of the last folder in DossierCopies. The two must agree, or the
  // dialog finds no copies under that code.
  std::string DossierCopies, Code;
  std::unique_ptr<TParametreCFG> CFG;
  std::unique_ptr<TParametreLOG> LOG;
  std::unique_ptr<TFicheRestaure> Fiche;
  int Fermetures = 0;
  // Paths the dialog suggested, recorded before Reponse replaces them.
  std::vector<std::string> Proposes;
  std::string Reponse;  // the path the save dialog answers, empty: cancelled

  void SetUp() override {
    TestReseau::SetUp();
    DossierCopies = Racine + "www/ClientKOVA/DUPRE/";
    fs::create_directories(DossierCopies);
    DemarrerServeur("ftp", {"--tls", "explicite"});
    TCryptageChaine().Chiffrer("DUPRE", Code);
    CFG = std::make_unique<TParametreCFG>();
    LOG = std::make_unique<TParametreLOG>();
    LOG->Serveur = Serveur.Adresse();
    LOG->Utilisateur = "bob";
    LOG->MotDePasse = "s3cret";
    LOG->HorsConnexion = 0;
  }
  void TearDown() override {
    // The dialog was built on CFG and LOG, so it goes before them.
    Fiche.reset();
    LOG.reset();
    CFG.reset();
    TestReseau::TearDown();
  }

  // May be called again within a test: the new dialog replaces the former one and Messages starts
  // empty, while Fermetures and Proposes keep accumulating.
  void Ouvrir() {
    Fiche = std::make_unique<TFicheRestaure>(*CFG, *LOG);
    Fiche->FermerBase = [this] { ++Fermetures; };
    // Chemin works both ways: it arrives holding the suggestion and leaves holding the answer.
    // Returning false stands for a cancelled dialog.
    Fiche->DemanderChemin = [this](std::string& Chemin) {
      Proposes.push_back(Chemin);
      if (Reponse.empty()) return false;
      Chemin = Reponse;
      return true;
    };
    Fiche->show();
    Messages.Vider();
  }

  // Writing a name again overwrites the copy, which lets a test change a file after it has been
  // listed.
  void Copie(const std::string& Nom, const std::string& Contenu, int AgeHeures) {
    EcrireTout(DossierCopies + Nom, Contenu);
    fs::last_write_time(DossierCopies + Nom, fs::file_time_type::clock::now() - std::chrono::hours(AgeHeures));
  }

  // The user's click on a row of the list.
  void Choisir(int Ligne) {
    QTest::mouseClick(Fiche->ListeFichier, Qt::LeftButton, Qt::NoModifier,
                      Fiche->ListeFichier->RectangleCellule({0, Ligne}).center());
  }

  std::string Memo() const { return Fiche->MemoEtat->toPlainText().toStdString(); }
};

TEST_F(FicheRestaure, UneCopieChoisieEstTelechargeeSousUnAutreNom) {
  Copie("*Hotel.kov", std::string(2500, 'h'), 1);
  Copie("*Gite.kov", std::string(999, 'g'), 0);
  CFG->SetMotDePasseSauvegarde(Code);
  Ouvrir();
  EXPECT_EQ(Fiche->windowTitle(), "Restauration d'un fichier KOVA");
  // The password is stored and shown masked.
  EXPECT_EQ(Fiche->EditMotDePasse->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Fiche->EditMotDePasse->text().toStdString(), Code);
  EXPECT_TRUE(Fiche->BtnConnexion->isEnabled());
  EXPECT_FALSE(Fiche->BtnRestaurer->isEnabled());
  EXPECT_TRUE(Fiche->CBOuvrir->isChecked());

  QTest::mouseClick(Fiche->BtnConnexion, Qt::LeftButton);
  ASSERT_EQ(Fiche->Fichiers.Nombre(), 2) << Memo();
  // Gite comes first although it was written to the folder second.
  EXPECT_EQ(Fiche->Fichiers.Fichier(0)->NomFichier, "*Gite.kov");
  // Sizes are cut down to whole Ko: 999 bytes give 0 and 2500 give 2. Rounding to the nearest
  // would show 1 for Gite.
  EXPECT_EQ(Fiche->Fichiers.Fichier(0)->TailleKo, 0);
  EXPECT_EQ(Fiche->Fichiers.Fichier(1)->TailleKo, 2);
  EXPECT_TRUE(Fiche->ListeFichier->isEnabled());
  EXPECT_EQ(Fiche->ListeFichier->NombreLignes(), 3);
  fs::create_directories(Dossier + "Bases KOVA");

  Choisir(2);
  ASSERT_EQ(Fiche->FichierSelectionne(), Fiche->Fichiers.Fichier(1));
  Reponse = Dossier + "Bases KOVA/Restaure.kov";
  ASSERT_TRUE(Fiche->BtnRestaurer->isEnabled());
  ASSERT_TRUE(Fiche->BtnRestaurer->isVisible());
  QTest::mouseClick(Fiche->BtnRestaurer, Qt::LeftButton);
  // The suggestion drops the leading asterisk of the name on the server, so "*Hotel.kov" becomes
  // "Hotel.kov".
  EXPECT_EQ(Proposes, std::vector<std::string>{Dossier + "Bases KOVA/Hotel.kov"});
  EXPECT_EQ(Fermetures, 1);
  EXPECT_EQ(Fiche->result(), QDialog::Accepted);
  EXPECT_FALSE(Fiche->isVisible());
  EXPECT_EQ(Fiche->CheminTelecharge, Reponse);
  EXPECT_TRUE(Fiche->OuvrirALaFin);
  EXPECT_EQ(LireTout(Reponse), std::string(2500, 'h'));
  EXPECT_FALSE(Fiche->PanelInfos->isVisible());
  EXPECT_TRUE(Fiche->BtnValider->isEnabled());

  // The log tells the statuses, never a secret.
  const std::string memo = Memo();
  EXPECT_NE(memo.find("TIdStatus = hsConnected : - A connection has been made"), std::string::npos) << memo;
  EXPECT_NE(memo.find("TIdStatus = ftpTransfer"), std::string::npos);
  EXPECT_EQ(memo.find("s3cret"), std::string::npos);
  // The backup code opens the folder of copies, so it must stay out of the log just as the FTP
  // password does.
  EXPECT_EQ(memo.find(Code), std::string::npos);
}

TEST_F(FicheRestaure, AnnulerLeChoixFermeSansRienTelecharger) {
  Copie("*Hotel.kov", "h", 1);
  CFG->SetMotDePasseSauvegarde(Code);
  Ouvrir();
  QTest::mouseClick(Fiche->BtnConnexion, Qt::LeftButton);
  ASSERT_EQ(Fiche->Fichiers.Nombre(), 1);
  Choisir(1);
  // Unchecked: downloaded without opening.
  QTest::mouseClick(Fiche->CBOuvrir, Qt::LeftButton);
  EXPECT_FALSE(Fiche->OuvrirALaFin);
  QTest::mouseClick(Fiche->BtnRestaurer, Qt::LeftButton);
  EXPECT_FALSE(Fiche->isVisible());
  EXPECT_TRUE(Fiche->CheminTelecharge.empty());
  EXPECT_EQ(Fermetures, 0);
  // RETR is the FTP download command. Its absence from the server's journal shows that no transfer
  // was even requested, since Reponse is still empty here.
  EXPECT_EQ(Serveur.Journal().find("RETR"), std::string::npos);
}

TEST_F(FicheRestaure, EchecDuTransfertLaisseLeFichierChoisi) {
  Copie("*Hotel.kov", std::string(3000, 'h'), 1);
  CFG->SetMotDePasseSauvegarde(Code);
  Ouvrir();
  QTest::mouseClick(Fiche->BtnConnexion, Qt::LeftButton);
  ASSERT_EQ(Fiche->Fichiers.Nombre(), 1);
  Choisir(1);
  // The list still holds 3000 bytes while the server now sends 10, so the size check after the
  // transfer must fail.
  Copie("*Hotel.kov", "plus court", 1);
  Reponse = Dossier + "garde.kov";
  // The destination exists beforehand, to prove that a failed download leaves its content
  // untouched.
  EcrireTout(Reponse, "mon fichier");
  QTest::mouseClick(Fiche->BtnRestaurer, Qt::LeftButton);
  EXPECT_TRUE(Fiche->CheminTelecharge.empty());
  EXPECT_EQ(LireTout(Reponse), "mon fichier");
  EXPECT_NE(Memo().find("Echec lors du transfert"), std::string::npos);
  // The window has closed: one box tells what its journal says, and why.
  EXPECT_FALSE(Fiche->isVisible());
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Echec lors du transfert\nLa copie reçue n'a pas la taille de celle du serveur."});

  // The server gone between the list and the download: one box too.
  Ouvrir();
  QTest::mouseClick(Fiche->BtnConnexion, Qt::LeftButton);
  ASSERT_EQ(Fiche->Fichiers.Nombre(), 1);
  Choisir(1);
  Serveur.Arreter();
  QTest::mouseClick(Fiche->BtnRestaurer, Qt::LeftButton);
  EXPECT_TRUE(Fiche->CheminTelecharge.empty());
  EXPECT_EQ(LireTout(Reponse), "mon fichier");
  ASSERT_EQ(Messages.Boites.size(), 1u);
  // A search limited to position 0 tests the prefix only; the reason after the line break is left
  // free.
  EXPECT_EQ(Messages.Boites[0].Texte.rfind("Echec lors du transfert\n", 0), 0u) << Messages.Boites[0].Texte;
}

// A connection or a listing that fails says so in one box with its reason;
// nothing is listed.
TEST_F(FicheRestaure, UnEchecDeConnexionOuDeListeSeDitDansUneBoite) {
  std::string autre;
  // A well-formed code for a folder that does not exist: the login succeeds and only the listing
  // fails.
  TCryptageChaine().Chiffrer("XYZ", autre);
  // Kept aside because the loop overwrites LOG->Serveur, and later rows need the working address
  // again.
  const std::string serveur = LOG->Serveur;
  const struct {
    const char* Quoi;
    std::string Serveur, MotDePasse, Code, Boite;
  } cas[] = {
      {"le serveur refuse la connexion", "127.0.0.1:1", "s3cret", Code,
       "Echec de la connexion.\nLe serveur 127.0.0.1 (port 1) refuse la connexion : aucun service de ce genre n'y "
       "répond sur ce port."},
      {"le serveur refuse le mot de passe", serveur, "faux", Code,
       "Echec de la connexion.\nLe serveur a refusé le nom d'utilisateur ou le mot de passe."},
      {"aucune copie sous ce mot de passe", serveur, "s3cret", autre,
       "La liste des copies n'a pas pu être lue.\nLe dossier du serveur est inaccessible."},
      {"un serveur qui n'en est pas un", "pas un serveur", "s3cret", Code,
       "Echec de la connexion.\nVérifier vos paramètres de connexion."},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    LOG->Serveur = c.Serveur;
    LOG->MotDePasse = c.MotDePasse;
    CFG->SetMotDePasseSauvegarde(c.Code);
    // A fresh dialog for each row also empties Messages, so the single box expected below belongs
    // to this case alone.
    Ouvrir();
    QTest::mouseClick(Fiche->BtnConnexion, Qt::LeftButton);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{c.Boite});
    EXPECT_EQ(Fiche->Fichiers.Nombre(), 0);
    EXPECT_FALSE(Fiche->BtnRestaurer->isEnabled());
  }
}

TEST_F(FicheRestaure, MotDePasseSansDossier) {
  Ouvrir();
  EXPECT_FALSE(Fiche->BtnConnexion->isEnabled());
  QTest::keyClicks(Fiche->EditMotDePasse, "!!");
  EXPECT_TRUE(Fiche->BtnConnexion->isEnabled());
  QTest::mouseClick(Fiche->BtnConnexion, Qt::LeftButton);
  // An invalid code gives the bare message without a reason. The field is then emptied, which
  // disables the button again, and nothing is stored in CFG.
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Echec de la connexion."});
  EXPECT_FALSE(Fiche->BtnConnexion->isEnabled());
  EXPECT_TRUE(Fiche->EditMotDePasse->text().isEmpty());
  EXPECT_TRUE(CFG->MotDePasseSauvegarde.empty());
  EXPECT_EQ(Fiche->Fichiers.Nombre(), 0);

  // Typed in lower case, the code is taken in capitals.
  QTest::keyClicks(Fiche->EditMotDePasse, QString::fromStdString(Code).toLower());
  // Checked before the click: the configuration already counts as modified without waiting for a
  // connection.
  EXPECT_EQ(CFG->Modifie, 1);
  QTest::mouseClick(Fiche->BtnConnexion, Qt::LeftButton);
  // The folder name is deciphered from the typed code, undoing the Chiffrer call in SetUp.
  EXPECT_EQ(CFG->DossierSauvegarde, "DUPRE");
  EXPECT_TRUE(Fiche->ListeFichier->isEnabled());
}

}  // namespace
