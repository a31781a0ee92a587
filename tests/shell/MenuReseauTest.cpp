/*
 * Drives the program's own menu, main window and restore form against servers on this machine, to
 * check backup, restore, update and mail. Most tests call Connecter, which starts a file server
 * and writes its address into the connection parameters, then give a command through Menu or Mere.
 * The outcome is read from the boxes kept in Messages, from the server's journal and from the
 * copies on disk. All these live on from step to step within a test, so they are emptied before
 * each new check that depends on them.
 */
#include <QAction>
#include <QTcpServer>
#include <QTest>
#include <filesystem>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Flux.h"
#include "ServeursLocaux.h"
#include "SupportShell.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "shell/FicheRestaure.h"
#include "shell/FicheParametres.h"
#include "LibKOVA/core/Messages.h"

namespace fs = std::filesystem;

namespace {

// The program's forms with a file server: the connection parameters point
// to it and the backup password chooses the folder "DUPRE".
class MenuReseau : public TestReseauSur<TestShell> {
protected:
  // Asked of Mere at each call, not kept, because one test frees the main forms and starts the
  // program again midway.
  TParametreCFG* CFG() const { return Mere->GetParametreCFG(); }
  TParametreLOG* LOG() const { return Mere->GetParametreLOG(); }
  std::string DossierCopies() const { return Racine + "www/ClientKOVA/DUPRE/"; }

  // The server starts first because its address is needed for the parameters. Automatic backup
  // ends up off, so a test that wants it must set it after this call.
  void Connecter(const QStringList& Options = {"--tls", "explicite"}) {
    DemarrerServeur("ftp", Options);
    LOG()->Serveur = Serveur.Adresse();
    LOG()->Utilisateur = "bob";
    LOG()->MotDePasse = "s3cret";
    LOG()->HorsConnexion = 0;
    std::string code;
    TCryptageChaine().Chiffrer("DUPRE", code);
    CFG()->SetMotDePasseSauvegarde(code);
    CFG()->SauvegardeAutomatique = 0;
  }

  // A new file saved as "Hotel.kov", then changed.
  void FichierModifie() {
    CreerFichier();
    EnregistrerSous("Hotel.kov");
    Base()->TauxAcompte = 1234;
    // The argument is not the new state: this call marks the file as changed. A test that wants it
    // unchanged sets Modifie to 0 itself.
    Base()->SetModifie(false);
    Messages.Vider();
  }
};

const std::string SauvegardeReussie = "Sauvegarde effectuée avec succès.";

TEST_F(MenuReseau, UnFichierRestaureSOuvreAvecSonPlanningAReconstruire) {
  Connecter();
  fs::create_directories(DossierCopies());
  {
    // The rate 4321 marks this file, so finding it in the open base later proves that the copy was
    // restored.
    TKOVABase b;
    b.TauxAcompte = 4321;
    ASSERT_TRUE(b.Enregistrer(Dossier + "source.kov"));
  }
  // Copies are kept under the file's name with a star before it: "Hotel.kov" becomes "*Hotel.kov".
  fs::copy_file(Dossier + "source.kov", DossierCopies() + "*Hotel.kov");
  const std::string cible = DossierBases() + "Restaure.kov";

  // Set before the command, since the modal form holds the command until it closes. Connecting
  // comes first, as it fills the list that the next click picks from.
  ScripterModaux({[&](QWidget* M) {
    auto* f = qobject_cast<TFicheRestaure*>(M);
    ASSERT_NE(f, nullptr);
    f->DemanderChemin = [&](std::string& Chemin) {
      Chemin = cible;
      return true;
    };
    QTest::mouseClick(f->BtnConnexion, Qt::LeftButton);
    QTest::mouseClick(f->ListeFichier, Qt::LeftButton, Qt::NoModifier,
                      f->ListeFichier->RectangleCellule({0, 1}).center());
    QTest::mouseClick(f->BtnRestaurer, Qt::LeftButton);
  }});
  Menu->CmdRestaurerFichierClick();
  Traiter();
  ASSERT_NE(Base(), nullptr);
  EXPECT_EQ(Base()->Nom, "Restaure.kov");
  EXPECT_EQ(Base()->TauxAcompte, 4321);
  EXPECT_EQ(Mere->PlanningModifie, 1);
  // Equal bytes show that neither the transfer nor the opening altered the file.
  EXPECT_EQ(LireTout(cible), LireTout(Dossier + "source.kov"));
}

TEST_F(MenuReseau, SauvegarderLeFichierCourantSeulementApresUnEnregistrementReussi) {
  Connecter();
  FichierModifie();
  // The save fails: nothing is sent.
  TOperationsSansEcriture sansEcriture;
  InstallerOperationsFichier(&sansEcriture);
  Menu->CmdSauvegarderClick();
  // Taken out at once: the second attempt must really write, and sansEcriture lives only as long
  // as this test.
  InstallerOperationsFichier(nullptr);
  EXPECT_FALSE(Messages.AMontre(SauvegardeReussie));
  EXPECT_TRUE(Serveur.Journal().empty()) << Serveur.Journal();
  EXPECT_FALSE(fs::exists(DossierCopies() + "*Hotel.kov"));

  Messages.Vider();
  Menu->CmdSauvegarderClick();
  EXPECT_TRUE(Messages.AMontre(SauvegardeReussie));
  EXPECT_EQ(Base()->Modifie, 0);
  EXPECT_EQ(LireTout(DossierCopies() + "*Hotel.kov"), LireTout(DossierBases() + "Hotel.kov"));
}

TEST_F(MenuReseau, EnModeAutomatiqueChaqueEnregistrementEstSauvegarde) {
  Connecter();
  FichierModifie();
  CFG()->SauvegardeAutomatique = 1;
  ASSERT_TRUE(Menu->CmdEnregistrerClick());
  // The whole list is compared, so a second box would fail the test too.
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{SauvegardeReussie});
  EXPECT_EQ(LireTout(DossierCopies() + "*Hotel.kov"), LireTout(DossierBases() + "Hotel.kov"));
}

// A save that worked says nothing more. A new configuration sends a copy
// after each save, but sets no backup server: with the offline mode off,
// saves are silent. A backup server set that refuses: one box says the file
// was saved on this computer and why its copy was not.
TEST_F(MenuReseau, UnEnregistrementReussiNeDitRienDePlus) {
  ASSERT_EQ(CFG()->SauvegardeAutomatique, 1);
  ASSERT_TRUE(CFG()->DossierSauvegarde.empty());
  ASSERT_TRUE(LOG()->Serveur.empty());
  LOG()->HorsConnexion = 0;
  CreerFichier();
  Messages.Vider();
  EnregistrerSous("Hotel.kov");
  // Two different rates, so that each save has a real change to write.
  for (int32_t taux : {1000, 2000}) {
    Base()->TauxAcompte = taux;
    Base()->SetModifie(false);
    ASSERT_TRUE(Menu->CmdEnregistrerClick());
  }
  EXPECT_TRUE(Messages.Boites.empty()) << testing::PrintToString(Messages.Textes());
  EXPECT_EQ(Base()->Modifie, 0);

  Connecter();
  CFG()->SauvegardeAutomatique = 1;
  // Kept aside because the first case overwrites the address that the second one needs.
  const std::string serveur = LOG()->Serveur;
  const struct {
    const char* Quoi;
    std::string Serveur, MotDePasse, Raison;
  } cas[] = {
      {"le serveur refuse la connexion", "127.0.0.1:1", "s3cret",
       "Le serveur 127.0.0.1 (port 1) refuse la connexion : aucun service de ce genre n'y répond sur ce port."},
      {"le serveur refuse le mot de passe", serveur, "faux",
       "Le serveur a refusé le nom d'utilisateur ou le mot de passe."},
  };
  int32_t taux = 3000;
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    LOG()->Serveur = c.Serveur;
    LOG()->MotDePasse = c.MotDePasse;
    // Raised before use: the cases write 3001 and 3002, so each file read back must hold its own
    // rate, not the last one's.
    Base()->TauxAcompte = ++taux;
    Base()->SetModifie(false);
    Messages.Vider();
    // Still true when the copy fails: only the save on this computer decides the result.
    ASSERT_TRUE(Menu->CmdEnregistrerClick());
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Le fichier est enregistré sur cet ordinateur.\nSa copie sur le "
                                                          "serveur de sauvegarde a échoué après 3 tentatives.\n" +
                                                          c.Raison});
    EXPECT_EQ(Base()->Modifie, 0);
    // Read back from disk by a second base, since the open one would show the rate even if nothing
    // had been written.
    TKOVABase relue;
    ASSERT_TRUE(relue.Ouvrir(DossierBases() + "Hotel.kov"));
    EXPECT_EQ(relue.TauxAcompte, taux);
    EXPECT_FALSE(fs::exists(DossierCopies() + "*Hotel.kov"));
  }
}

TEST_F(MenuReseau, AuDemarrageLaMiseAJourSeulementEnModeConnecte) {
  Connecter();
  fs::create_directories(Racine + "www/KOVAUpgradeV5");
  // The length is given because the text holds zero bytes: without it the string would stop after
  // its first byte.
  const std::string v = std::string("\x05\0\0\0\x01\0\0\0\x05\0\0\0\0\0\0\0", 16);
  EcrireTout(Racine + "www/KOVAUpgradeV5/VAZEZA00.viz", v);
  const std::string question = "Une mise à jour est disponible sur Internet.\nSouhaitez vous l'installer maintenant ?";
  // The help is there: the only question at start is the update's.
  EcrireTout(Dossier + "KOVA.chm", "<html></html>");
  for (uint8_t horsConnexion : {1, 0}) {
    SCOPED_TRACE(int(horsConnexion));
    LOG()->HorsConnexion = horsConnexion;
    // Written to disk so that the setting outlives the forms, which are freed and started again
    // below.
    ASSERT_TRUE(LOG()->Enregistrer());
    const std::string serveur = LOG()->Serveur;
    LibererFichesPrincipales();
    Messages.Vider();
    Messages.Reponses = {mrNon};
    // Removed so that the second round is judged on its own traffic. Removing a journal that does
    // not exist is no error.
    fs::remove(Dossier + "serveur/journal.txt");
    Demarrer();
    // Offline (1) expects no question and an empty journal; connected (0) expects the question and
    // some traffic.
    EXPECT_EQ(Messages.AMontre(question), horsConnexion == 0);
    EXPECT_EQ(Serveur.Journal().empty(), horsConnexion == 1);
    // Nothing but the version file was fetched.
    EXPECT_EQ(Serveur.Journal().find("setup.exe"), std::string::npos);
  }
}

TEST_F(MenuReseau, LaSessionNeSeFermePasSousUneOperationReseau) {
  FichierModifie();
  // Unchanged, so that a question about saving cannot be what keeps the window open.
  Base()->Modifie = 0;
  DemarrerServeur("muet");
  LOG()->Serveur = Serveur.Adresse();
  LOG()->Utilisateur = "bob";
  LOG()->MotDePasse = "s3cret";
  LOG()->HorsConnexion = 0;
  CFG()->DossierSauvegarde = "DUPRE";
  DelaisReseau().Connexion = 300;
  // Starts true so that the test fails if the timer never fires.
  bool ferme = true;
  // Ties the timer to this scope: if it has not fired by the end, it is dropped with Portee and
  // never writes to a dead local.
  QObject Portee;
  QTimer::singleShot(100, &Portee, [&] { ferme = Mere->close(); });
  // The timer fires inside this call, which must handle events while it waits; the connection
  // delay is therefore longer than the timer's 100 ms.
  Mere->SauvegarderSurServeur();
  EXPECT_FALSE(ferme);
  EXPECT_TRUE(Mere->isVisible());
  ASSERT_NE(Base(), nullptr);
}

// Offline, every way out is closed: the parameters are complete and point
// to a listening port that records any connection, and nothing reaches it
// nor shows a box.
TEST_F(MenuReseau, HorsConnexionRienNeSeConnecteEtRienNeLeDit) {
  // No port is given, so the system picks a free one, read back below for the address.
  QTcpServer guet;
  ASSERT_TRUE(guet.listen(QHostAddress::LocalHost));
  const std::string adresse = "127.0.0.1:" + std::to_string(guet.serverPort());
  std::string code;
  TCryptageChaine().Chiffrer("DUPRE", code);
  FichierModifie();
  LOG()->Serveur = adresse;
  LOG()->Utilisateur = "bob";
  LOG()->MotDePasse = "s3cret";
  LOG()->HorsConnexion = 1;
  CFG()->SetMotDePasseSauvegarde(code);
  CFG()->ServeurSMTP = "127.0.0.1";
  CFG()->PortSMTP = guet.serverPort();
  CFG()->UtilisateurSMTP = "bob";
  CFG()->EnteteCourrier.SetMail("contact@mas-oliviers.fr");
  EcrireTout(Dossier + "KOVA.chm", "<html></html>");
  // Closes each step: runs pending events, waits 50 ms for a connection, checks how each box's
  // text begins, then empties the boxes and refills the answers for the next step.
  const auto RienNeSEstPasse = [&](const char* Quoi) {
    SCOPED_TRACE(Quoi);
    Traiter();
    EXPECT_FALSE(guet.waitForNewConnection(50)) << "a connection was opened";
    // A command the user gave says the offline mode is on; nothing else.
    for (const std::string& t : Messages.Textes())
      EXPECT_EQ(t.rfind("Le mode non connecté est activé", 0), 0u) << t;
    Messages.Vider();
    Messages.Reponses.assign(16, mrNon);
  };
  Messages.Reponses.assign(16, mrNon);

  CFG()->SauvegardeAutomatique = 1;
  ASSERT_TRUE(Menu->CmdEnregistrerClick());
  EXPECT_EQ(Base()->Modifie, 0);
  RienNeSEstPasse("enregistrement en mode de sauvegarde automatique");

  CFG()->SauvegardeAutomatique = 0;
  Menu->ActualiserMenuFichier();
  EXPECT_FALSE(Menu->ItemSauvegarder->isEnabled());
  Menu->CmdSauvegarderClick();
  RienNeSEstPasse("sauvegarde sur commande");

  Mere->RechercherMiseAJour();
  Mere->MiseAJourAuDemarrage();
  // True does not mean that an update was installed: the check below shows that nothing connected.
  EXPECT_TRUE(Mere->InstallerMiseAJourAuto());
  Mere->TelechargerEtInstallerMiseAJour();
  RienNeSEstPasse("mise à jour");

  TFluxMemoire corps;
  EXPECT_FALSE(Mere->EnvoyerMail("jean@exemple.fr", "Objet", corps, nullptr, false, false, false));
  EXPECT_FALSE(Mere->EnvoyerMailEssai());
  RienNeSEstPasse("mail");

  // Proves that the form opened; otherwise the checks inside the script could be skipped
  // unnoticed.
  bool vu = false;
  ScripterModaux({[&](QWidget* M) {
    auto* f = qobject_cast<TFicheRestaure*>(M);
    ASSERT_NE(f, nullptr);
    vu = true;
    EXPECT_FALSE(f->BtnConnexion->isEnabled());
    // Called directly because a disabled button passes on no click: the methods themselves must
    // refuse.
    f->BtnConnexionClick();
    f->Connecter();
    EXPECT_FALSE(f->BtnConnexion->isEnabled());
    EXPECT_FALSE(f->ListeFichier->isEnabled());
    f->reject();
  }});
  Menu->CmdRestaurerFichierClick();
  EXPECT_TRUE(vu);
  RienNeSEstPasse("liste des copies à restaurer");

  // Back online, the same parameters do reach the port.
  LOG()->HorsConnexion = 0;
  DelaisReseau().Connexion = 300;
  EXPECT_FALSE(Mere->EnvoyerMailEssai());
  // The connection may already have arrived during the call above, so the queue is looked at
  // before waiting. This also proves that the silence so far came from the offline mode.
  EXPECT_TRUE(guet.hasPendingConnections() || guet.waitForNewConnection(1000));
}

TEST_F(MenuReseau, SansAdresseLeMailOuvreLOngletMessagerie) {
  std::vector<std::pair<int, int>> ouvertures;
  // What was said first, before the dialog (which may speak of its help).
  std::vector<std::string> avant;
  RepondreAuxModaux<TFicheParametres>([&](TFicheParametres* F) {
    ouvertures.emplace_back(F->Onglets, F->Page);
    avant = Messages.Textes();
    F->done(mrOK);
  });
  CFG()->EnteteCourrier.SetMail("");
  // Online, so that the refusal can only come from the empty address.
  LOG()->HorsConnexion = 0;
  Messages.Vider();
  TFluxMemoire corps;
  EXPECT_FALSE(Mere->EnvoyerMail("a@b.fr", "Objet", corps, nullptr, false, false, false));
  // If the dialog never opened, at() throws and the test fails here instead of reading past the
  // end.
  EXPECT_EQ(avant.at(0),
            "Vous devez saisir votre adresse email pour envoyer un mail.\nElle se saisit dans Les paramètres › "
            "Identité (EMail) ou Les paramètres › Messagerie.");
  EXPECT_EQ(ouvertures, (std::vector<std::pair<int, int>>{{8, 3}}));
}

}  // namespace
