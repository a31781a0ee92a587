/*
 * Runs the network services (backup to the server, restoring, mail, update check and install)
 * against small servers started on this machine, and checks both the messages shown and the bytes
 * stored. The fixture stands in for the main window: it supplies settings and one open base,
 * records programs to launch instead of running them, and counts requests to quit. A test usually
 * starts a server, prepares files on either side, gives a command, then compares the message
 * boxes, the server's journal and the files on disk. The journal is the proof of what did or did
 * not reach the network.
 */
#include <QTimer>
#include <functional>
#include <filesystem>
#include <memory>

#include "LibKOVA/controls/LibUpgrade.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dossiers.h"
#include "LibKOVA/core/Flux.h"
#include "ServeursLocaux.h"
#include "model/KOVABase.h"
#include "model/ParametreCFG.h"
#include "model/ParametreLOG.h"
#include "network/CleEssai.h"
#include "shell/FichierKOVA.h"
#include "shell/SauvegardeServeur.h"
#include "shell/ServicesReseau.h"
#include "support/qt/SupportQt.h"

namespace fs = std::filesystem;

namespace {

// Builds the 16 bytes of a version file: four 32-bit numbers, lowest byte first, whatever the byte
// order of the machine. Version(5, 1, 4, 2) starts with 05 00 00 00, then 01 00 00 00. The cast to
// unsigned keeps the shifts free of sign bits if a number is negative.
std::string Version(int32_t A, int32_t B, int32_t C, int32_t D) {
  std::string s;
  for (int32_t v : {A, B, C, D})
    for (int i = 0; i < 4; ++i) s += static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}

// The main window as the services see it: the settings, one open base.
class TFicheMereEssai : public TAccesFicheMere {
public:
  TParametreCFG CFG;
  TParametreLOG LOG;
  // Not owned: Enregistrer points it at the base it returns, so the test must keep that base alive
  // while the services may read it.
  TKOVABase* Base = nullptr;
  // Only index 0 has a base; it is null until a test calls Enregistrer.
  TKOVABase* GetBase(int Index) const override { return Index == 0 ? Base : nullptr; }
  // The three getters are const but hand out writable pointers, hence the casts. They point at the
  // members themselves, so a setting the test changes is seen by the services at their next read.
  TypeEnteteCourrier* GetEnteteCourrier() const override {
    return const_cast<TypeEnteteCourrier*>(&CFG.EnteteCourrier);
  }
  TParametreCFG* GetParametreCFG() const override { return const_cast<TParametreCFG*>(&CFG); }
  TParametreLOG* GetParametreLOG() const override { return const_cast<TParametreLOG*>(&LOG); }
};

class ServicesReseau : public TestReseau {
protected:
  std::unique_ptr<TFicheMereEssai> Fiche;
  std::unique_ptr<TServicesReseau> Services;
  // Program path and arguments of each launch asked for, in order; nothing is really run.
  std::vector<std::pair<std::string, std::vector<std::string>>> Lances;
  // Counts calls to SurTerminer. It is reset by no test, only by the new fixture object each test
  // gets.
  int Terminaisons = 0;

  void SetUp() override {
    TestReseau::SetUp();
    Fiche = std::make_unique<TFicheMereEssai>();
    // A loopback address on port 1, where no service is expected, so a test that does not call
    // Demarrer gets a refused connection at once. The messages in the unreachable-server test
    // quote this address and port.
    Fiche->LOG.Serveur = "127.0.0.1:1";
    Fiche->LOG.Utilisateur = "bob";
    Fiche->LOG.MotDePasse = "s3cret";
    Fiche->LOG.HorsConnexion = 0;
    // Must match the folder built into Distant, or the tests would look for the copies in the
    // wrong place.
    Fiche->CFG.DossierSauvegarde = "ABC";
    InstallerFicheMere(Fiche.get());
    Services = std::make_unique<TServicesReseau>();
    Services->SurTerminer = [this] { ++Terminaisons; };
    // Returning true tells the service that the program started, so the flow goes on to
    // SurTerminer as after a real launch.
    InstallerLanceurProgramme([this](const std::string& P, const std::vector<std::string>& A) {
      Lances.emplace_back(P, A);
      return true;
    });
  }
  void TearDown() override {
    // The order matters: the services go first, while the window they read still exists. The two
    // global hooks are cleared next, since one captures this fixture and the other points at
    // Fiche, and only then is Fiche freed.
    Services.reset();
    InstallerLanceurProgramme(nullptr);
    InstallerFicheMere(nullptr);
    Fiche.reset();
    TestReseau::TearDown();
  }

  void Demarrer(const QStringList& Options = {"--tls", "explicite"}) {
    DemarrerServeur("ftp", Options);
    // Replaces the address from SetUp. It has to come after the start, when the server's real
    // address is known.
    Fiche->LOG.Serveur = Serveur.Adresse();
  }

  // A saved data file, open as the current base.
  std::unique_ptr<TKOVABase> Enregistrer(const std::string& Chemin, const std::string& Nom) {
    fs::create_directories(ExtraireDossier(Chemin));
    auto b = std::make_unique<TKOVABase>();
    b->Nom = Nom;
    // An arbitrary value to recognise: the round-trip test reads it back from the restored file.
    b->TauxAcompte = 4170;
    EXPECT_TRUE(b->Enregistrer(Chemin));
    Fiche->Base = b.get();
    // Forgets the titles recorded so far, so that a test comparing the whole list sees only those
    // of the transfer.
    Patience.Titres.clear();
    return b;
  }

  // Path on this disk of a copy the server stores, which lets a test read it without going through
  // FTP.
  std::string Distant(const std::string& Nom) const { return Racine + "www/ClientKOVA/ABC/" + Nom; }

  // Counts occurrences, overlapping ones included, because the search resumes one character
  // further: "aa" is found twice in "aaa".
  size_t Compter(const std::string& Texte, const std::string& Motif) const {
    size_t n = 0;
    for (size_t p = Texte.find(Motif); p != std::string::npos; p = Texte.find(Motif, p + 1)) ++n;
    return n;
  }
};

// Full round trip: save, compare the stored bytes, list, download under another name, then open
// the result as a base.
TEST_F(ServicesReseau, UneSauvegardeRestaureeSousUnAutreNomSOuvreIdentique) {
  Demarrer();
  auto base = Enregistrer(Dossier + "Bases KOVA/Hotel.kov", "Hotel.kov");
  const std::string original = LireTout(Dossier + "Bases KOVA/Hotel.kov");
  ASSERT_FALSE(original.empty());

  Services->SauvegarderSurServeur();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Sauvegarde effectuée avec succès."});
  EXPECT_EQ(LireTout(Distant("*Hotel.kov")), original);
  // No file under the .envoi name may remain once the copy is complete.
  EXPECT_FALSE(fs::exists(Distant("*Hotel.kov.envoi")));
  EXPECT_EQ(Patience.Titres, std::vector<std::string>{"Copie sécurisée en cours"});
  // The progress of a backup is counted in bytes, and must end exactly at the size of the file.
  EXPECT_EQ(Patience.Maximum, static_cast<int>(original.size()));
  EXPECT_EQ(Patience.Position, static_cast<int>(original.size()));
  EXPECT_FALSE(Patience.Visible);
  EXPECT_EQ(Services->TransfertEnCours, 0);
  EXPECT_FALSE(Services->IdFTPSauvegarde.Connecte());
  // AUTH TLS in the journal shows that the session asked for encryption, as the server's explicit
  // mode expects.
  EXPECT_NE(Serveur.Journal().find("AUTH TLS"), std::string::npos);

  // Restored under another name, it opens and holds the same data.
  TClientFTP c;
  // A second client, separate from the one in the services, built from the same settings.
  ASSERT_TRUE(ParametresFTP(Fiche->LOG, true, c.Parametres));
  TTableFichierKOVA table;
  ASSERT_TRUE(ListerSauvegardes(c, DossierDistantSauvegarde("ABC"), table));
  ASSERT_EQ(table.Nombre(), 1);
  const TFichierKOVA* f = table.Fichier(0);
  EXPECT_EQ(f->NomFichier, "*Hotel.kov");
  EXPECT_EQ(f->Taille, static_cast<int32_t>(original.size()));
  const std::string copie = Dossier + "Bases KOVA/Copie.kov";
  ASSERT_TRUE(TelechargerSauvegarde(c, *f, copie)) << c.Erreur().Texte;
  EXPECT_EQ(LireTout(copie), original);
  TKOVABase relue;
  // Equal bytes are not enough here: the copy must also open as a base, under a name that differs
  // from the one it was saved with.
  ASSERT_TRUE(relue.Ouvrir(copie));
  EXPECT_EQ(relue.TauxAcompte, 4170);
}

TEST_F(ServicesReseau, LaCopiePrecedenteResteEntiereTantQueLaNouvelleNEstPasConfirmee) {
  Demarrer();
  // Two files of the same name in two folders share one copy.
  auto a = Enregistrer(Dossier + "a/Hotel.kov", "Hotel.kov");
  Services->SauvegarderSurServeur();
  auto b = Enregistrer(Dossier + "b/Hotel.kov", "Hotel.kov");
  // Makes the second file differ from the first. If both held the same bytes, finding copieB on
  // the server would not prove that the second save replaced the first.
  b->TauxAcompte = 900;
  ASSERT_TRUE(b->Enregistrer(Dossier + "b/Hotel.kov"));
  Services->SauvegarderSurServeur();
  const std::string copieB = LireTout(Dossier + "b/Hotel.kov");
  EXPECT_EQ(LireTout(Distant("*Hotel.kov")), copieB);
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"Sauvegarde effectuée avec succès.", "Sauvegarde effectuée avec succès."}));

  // A server whose copy never has the right size: 3 attempts, the failure
  // told, and the copy of before untouched.
  Serveur.Arreter();
  // Starts the journal afresh, so that the STOR count below covers only the failing save and not
  // the two that succeeded. The stored copies are left in place on purpose.
  fs::remove(Dossier + "serveur/journal.txt");
  Demarrer({"--tls", "explicite", "--taille-fausse"});
  Messages.Vider();
  Services->SauvegarderSurServeur();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Echec de la sauvegarde après 3 tentatives.\nVeuillez vérifier "
                                                        "la connexion au réseau de votre ordinateur."});
  // One STOR for each attempt; the space after the word keeps the match to the command followed by
  // a name.
  EXPECT_EQ(Compter(Serveur.Journal(), "STOR "), 3u) << Serveur.Journal();
  EXPECT_EQ(LireTout(Distant("*Hotel.kov")), copieB);
}

TEST_F(ServicesReseau, SansParametresNiDossierRienNEstTente) {
  auto base = Enregistrer(Dossier + "Hotel.kov", "Hotel.kov");
  Demarrer();
  // One empty field is enough to stop the save with a message, although the server is running and
  // would answer.
  Fiche->LOG.MotDePasse.clear();
  Services->SauvegarderSurServeur();
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Connexion impossible.\nVérifier vos paramètres de connexion."});

  Fiche->LOG.MotDePasse = "s3cret";
  Messages.Vider();
  // Folder names that cannot be used stop the save without a box, unlike the missing password
  // above. The last one contains a line end: FTP commands end there, so passing it on would send
  // "DELE y" as a command of its own.
  for (const char* dossier : {"", "a/b", "..", "x\r\nDELE y"}) {
    SCOPED_TRACE(dossier);
    Fiche->CFG.DossierSauvegarde = dossier;
    Services->SauvegarderSurServeur();
    EXPECT_TRUE(Messages.Boites.empty());
  }
  // Covers both halves of the test: the server saw no command at all.
  EXPECT_TRUE(Serveur.Journal().empty()) << Serveur.Journal();
}

// No server is started, so the address from SetUp refuses each of the three attempts; the reason
// is added as a last line under the general message.
TEST_F(ServicesReseau, ServeurInjoignableTroisTentativesEtSaRaison) {
  auto base = Enregistrer(Dossier + "Hotel.kov", "Hotel.kov");
  Services->SauvegarderSurServeur();
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Echec de la sauvegarde après 3 tentatives.\nVeuillez vérifier la connexion au "
                                     "réseau de votre ordinateur.\nLe serveur 127.0.0.1 (port 1) refuse la connexion : "
                                     "aucun service de ce genre n'y répond sur ce port."});

  // The update check the user asks for says the same reason.
  Messages.Vider();
  Services->RechercherMiseAJour();
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"La recherche de mise à jour a échoué.\nEchec de la connexion.\nLe serveur "
                                     "127.0.0.1 (port 1) refuse la connexion : aucun service de ce genre n'y répond "
                                     "sur ce port."});
}

// Offline, each command the user gives says so and offers the setting's
// tab; nothing reaches the server.
TEST_F(ServicesReseau, HorsConnexionChaqueCommandeLeDitEtOffreLeReglage) {
  auto base = Enregistrer(Dossier + "Hotel.kov", "Hotel.kov");
  Demarrer();
  // A working mail server with complete settings, so that its empty journal proves the offline
  // mode stopped the mail, and not a setting left blank.
  TServeurLocal smtp;
  ASSERT_TRUE(smtp.Demarrer("smtp", Dossier + "smtp/")) << smtp.Sortie.toStdString();
  Fiche->CFG.EnteteCourrier.SetMail("contact@tilleuls.fr");
  Fiche->CFG.ServeurSMTP = "127.0.0.1";
  Fiche->CFG.PortSMTP = smtp.Port;
  Fiche->CFG.UtilisateurSMTP = "bob";
  Fiche->CFG.Authentification = 0;
  Fiche->LOG.HorsConnexion = 1;
  // Receives the tab and page of each request to open the settings.
  std::vector<std::pair<int, int>> ouvertures;
  Services->SurAfficherParametres = [&](int Onglets, int Page) { ouvertures.emplace_back(Onglets, Page); };

  struct Cas {
    const char* Nom;
    std::function<void()> Commande;
  };
  const Cas cas[] = {
      {"envoi d'un mail",
       [&] {
         const std::string texte = "Bonjour";
         TFluxMemoire corps(texte.data(), texte.size());
         EXPECT_FALSE(Services->EnvoyerMail("jean@exemple.fr", "Objet", corps, nullptr, false, false, false));
       }},
      {"mail d'essai", [&] { EXPECT_FALSE(Services->EnvoyerMailEssai()); }},
      {"sauvegarde sur le serveur", [&] { Services->SauvegarderSurServeur(); }},
      {"recherche de mise à jour", [&] { Services->RechercherMiseAJour(); }},
      {"téléchargement de la mise à jour", [&] { Services->TelechargerEtInstallerMiseAJour(); }},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Nom);
    // Each command runs twice, with No then Yes. Both must return after a single box, and only Yes
    // opens the settings, at {16, 4}.
    for (int reponse : {mrNon, mrOui}) {
      Messages.Vider();
      ouvertures.clear();
      Messages.Reponses = {reponse};
      k.Commande();
      // Stops the test here if there is no box, since the next lines index the first one.
      ASSERT_EQ(Messages.Boites.size(), 1u);
      EXPECT_EQ(Messages.Boites[0].Texte,
                "Le mode non connecté est activé : KOVA ne se connecte à aucun serveur, rien n'a été envoyé ni reçu.\n"
                "Il se désactive par «\u00a0Travailler non connecté\u00a0» du menu Fichier, ou par la case "
                "«\u00a0Travailler en mode non connecté\u00a0» de vos paramètres, onglet «\u00a0Mises à jour et "
                "sauvegarde\u00a0».\n"
                "Souhaitez vous ouvrir ce réglage maintenant ?");
      EXPECT_EQ(Messages.Boites[0].Type, mtConfirmation);
      EXPECT_EQ(ouvertures, (reponse == mrOui ? std::vector<std::pair<int, int>>{{16, 4}}
                                              : std::vector<std::pair<int, int>>{}));
    }
  }
  // Checked after all ten runs, so one contact by any command would show.
  EXPECT_TRUE(Serveur.Journal().empty()) << Serveur.Journal();
  EXPECT_TRUE(smtp.Journal().empty()) << smtp.Journal();
  EXPECT_TRUE(smtp.Mails().empty());

  // Missing mail settings are told first, even offline.
  Messages.Vider();
  ouvertures.clear();
  // Offline mode is still on, yet the missing address wins. This message asks no question and the
  // settings open directly, at {8, 3} instead of {16, 4}.
  Fiche->CFG.EnteteCourrier.SetMail("");
  EXPECT_FALSE(Services->EnvoyerMailEssai());
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{
                "Vous devez saisir votre adresse email pour envoyer un mail.\nElle se saisit dans Les paramètres › "
                "Identité (EMail) ou Les paramètres › Messagerie."});
  EXPECT_EQ(ouvertures, (std::vector<std::pair<int, int>>{{8, 3}}));
}

TEST_F(ServicesReseau, UneCommandeRedonneePendantLaSauvegardeNeFaitRien) {
  auto base = Enregistrer(Dossier + "Hotel.kov", "Hotel.kov");
  // This server accepts the connection but does not answer, which keeps the save waiting long
  // enough for a second command to arrive.
  DemarrerServeur("muet");
  Fiche->LOG.Serveur = Serveur.Adresse();
  // Shortens the wait to 300 ms for each attempt. The timer below fires at 100 ms, thus during the
  // first one; a delay under 100 ms could let the attempt end too early.
  DelaisReseau().Connexion = 300;
  bool enCours = false;
  // Context of the timer: Qt drops the call if this object is destroyed first. Declared after
  // enCours, it goes before it, so the callback cannot write to a variable that is gone.
  QObject Portee;
  // Runs from inside the save started below, because the services keep handling events while they
  // wait. Both commands must return at once, without a box.
  QTimer::singleShot(100, &Portee, [&] {
    enCours = Services->OperationReseauEnCours();
    Services->SauvegarderSurServeur();
    Services->TelechargerEtInstallerMiseAJour();
  });
  Services->SauvegarderSurServeur();
  EXPECT_TRUE(enCours);
  EXPECT_FALSE(Services->OperationReseauEnCours());
  // A single message, that of the first save: had either nested command run, it would have added
  // its own.
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Echec de la sauvegarde après 3 tentatives.\nVeuillez vérifier la connexion au "
                                     "réseau de votre ordinateur.\nLe serveur 127.0.0.1 (port " +
                                     std::to_string(Serveur.Port) +
                                     ") ne répond pas."});
}

TEST_F(ServicesReseau, ListeDesCopiesEtRestaurationManquee) {
  Demarrer();
  const std::string d = Racine + "www/ClientKOVA/ABC/";
  // A folder whose name ends like a data file; it must not be listed.
  fs::create_directories(d + "dossier.kov");
  struct Fichier {
    const char* Nom;
    size_t Taille;
    int Age;  // hours
  };
  for (const Fichier& f :
       {Fichier{"*B.kov", 999, 1}, Fichier{"*A.kov", 2500, 1}, Fichier{"*Recent.KOV", 1000, 0},
        Fichier{"*Ancien.kov", 10, 48}, Fichier{"*Autre.txt", 5, 0}, Fichier{"*A.kov.envoi", 5, 0}}) {
    EcrireTout(d + f.Nom, std::string(f.Taille, 'k'));
    // The extra five minutes put even the file of age 0 clearly in the past.
    fs::last_write_time(d + f.Nom,
                        fs::file_time_type::clock::now() - std::chrono::hours(f.Age) - std::chrono::minutes(5));
  }
  TClientFTP c;
  ASSERT_TRUE(ParametresFTP(Fiche->LOG, true, c.Parametres));
  TTableFichierKOVA t;
  ASSERT_TRUE(ListerSauvegardes(c, DossierDistantSauvegarde("ABC"), t));
  // Seven entries, four kept: the .kov files, in either case. The .txt file, the unfinished .envoi
  // file and the folder are left out.
  ASSERT_EQ(t.Nombre(), 4);
  std::vector<std::string> noms;
  for (int i = 0; i < t.Nombre(); ++i) noms.push_back(t.Fichier(i)->NomFichier);
  // Newest first: ages of 0, 1, 1 and 48 hours.
  EXPECT_EQ(noms, (std::vector<std::string>{"*Recent.KOV", "*A.kov", "*B.kov", "*Ancien.kov"}));
  // Sizes are in thousands of bytes, rounded down: 1000 gives 1, 2500 gives 2 and 999 gives 0.
  // Dividing by 1024 would give 0 for the first.
  EXPECT_EQ(t.Fichier(0)->TailleKo, 1);
  EXPECT_EQ(t.Fichier(1)->TailleKo, 2);
  EXPECT_EQ(t.Fichier(2)->TailleKo, 0);

  // The copy changed on the server since it was listed: the chosen file
  // stays as it was, and nothing else is left beside it.
  const std::string cible = Dossier + "choisi/Hotel.kov";
  fs::create_directories(Dossier + "choisi");
  EcrireTout(cible, "ancien contenu");
  // The table still says 2500 bytes for this copy, but the server now holds 10, so the download
  // must be refused.
  EcrireTout(d + "*A.kov", std::string(10, 'k'));
  EXPECT_FALSE(TelechargerSauvegarde(c, *t.Fichier(1), cible));
  EXPECT_EQ(LireTout(cible), "ancien contenu");
  // One entry, the chosen file itself: no partial download stays in the folder.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dossier + "choisi"), fs::directory_iterator()), 1);
  // A folder that does not exist lists nothing.
  EXPECT_FALSE(ListerSauvegardes(c, DossierDistantSauvegarde("XYZ"), t));
  // The table held four entries before this call, so 0 shows that a failed listing empties it
  // instead of leaving old rows.
  EXPECT_EQ(t.Nombre(), 0);
}

TEST_F(ServicesReseau, VersionsDuServeur) {
  Demarrer();
  fs::create_directories(Racine + "www/KOVAUpgradeV5");
  const std::string fichier = Racine + "www/KOVAUpgradeV5/VAZEZA00.viz";
  struct Cas {
    std::string Contenu;
    bool Attendu;
  };
  const Cas cas[] = {
      {Version(5, 1, 4, 1), false},
      {Version(5, 0, 9, 9), false},
      {Version(4, 9, 9, 9), false},
      {Version(5, 1, 4, 2), true},
      {Version(5, 1, 5, 0), true},
      {Version(5, 2, 0, 0), true},
      {Version(6, 0, 0, 0), true},
      {"", false},
      {Version(6, 0, 0, 0).substr(0, 8), false},
      {Version(5, 1, 4, 2) + "reste", true},
  };
  for (const Cas& k : cas) {
    // Printed in escaped form, because the contents are raw bytes with zeros among them.
    SCOPED_TRACE(testing::PrintToString(k.Contenu));
    EcrireTout(fichier, k.Contenu);
    EXPECT_EQ(Services->MiseAJourDisponible(), k.Attendu);
    // Must be empty after each check, whatever its result.
    EXPECT_TRUE(Services->FichierVersion.empty());
  }
  fs::remove(fichier);
  EXPECT_FALSE(Services->MiseAJourDisponible());
  EXPECT_TRUE(Messages.Boites.empty());
  // Always in passive mode, whatever the setting.
  EXPECT_EQ(Serveur.Journal().find("EPRT"), std::string::npos);
}

TEST_F(ServicesReseau, SeulUnInstallateurSigneParLaCleEstLance) {
  Demarrer();
  const std::string d = Racine + "www/KOVAUpgradeV5/";
  fs::create_directories(d);
  // Two key pairs: the services check against the first, and the second makes a well-formed
  // signature that must still be refused.
  TCleEssai cle, autre;
  Services->CleMiseAJour = cle.Publique;
  const std::string installateur(200000, 'i');
  // Newer than the program, so that each case gets as far as the download and the signature check.
  EcrireTout(d + "VAZEZA00.viz", Version(5, 2, 0, 0));
  EcrireTout(d + "setup.exe", installateur);

  struct Cas {
    const char* Nom;
    std::string Signature;
    bool Lance;
  };
  // The good signature has to stay last: Terminaisons is not reset between cases, so it is
  // expected to be 0 through the refusals and 1 at the end.
  const Cas cas[] = {
      {"signature d'une autre clé", autre.Signer(installateur), false},
      {"signature d'un autre fichier", cle.Signer(installateur + "x"), false},
      {"signature tronquée", cle.Signer(installateur).substr(0, 63), false},
      {"sans signature", "", false},
      {"bonne signature", cle.Signer(installateur), true},
  };
  for (const Cas& k : cas) {
    SCOPED_TRACE(k.Nom);
    Messages.Vider();
    Lances.clear();
    // Removes the signature of the previous case; the one named "sans signature" then writes none,
    // and so tests an absent file and not an empty one.
    fs::remove(d + "setup.exe.sig");
    if (!k.Signature.empty() || k.Lance) EcrireTout(d + "setup.exe.sig", k.Signature);
    Services->RechercherMiseAJour();
    ASSERT_GE(Messages.Boites.size(), 2u);
    EXPECT_EQ(Messages.Boites[0].Texte, "Une mise à jour est disponible.\nSouhaitez vous l'installer maintenant ?");
    EXPECT_EQ(Messages.Boites[1].Texte,
              "Il est conseillé de fermer toutes applications en cours \net de désactiver tous vos agents de sécurité "
              "le temps de l'installation : \nanti-virus, pare-feu,...");
    if (!k.Lance) {
      EXPECT_TRUE(Lances.empty());
      EXPECT_EQ(Terminaisons, 0);
      // The question, the advice, then the error: a refused installer ends there, with no launch
      // and no request to quit.
      ASSERT_EQ(Messages.Boites.size(), 3u);
      EXPECT_EQ(Messages.Boites[2].Type, mtErreur);
      continue;
    }
    EXPECT_EQ(Messages.Boites.size(), 2u);
    ASSERT_EQ(Lances.size(), 1u);
    // The update program in the application's folder is launched, with the path of the downloaded
    // installer as its one argument.
    EXPECT_EQ(Lances[0].first, DossierProgramme() + "KOVAUpgrade");
    ASSERT_EQ(Lances[0].second.size(), 1u);
    const std::string chemin = Lances[0].second[0];
    EXPECT_EQ(LireTout(chemin), installateur);
    // In a folder of its own that only the user can enter.
    EXPECT_EQ(fs::status(ExtraireDossier(chemin)).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(Terminaisons, 1);
    EXPECT_EQ(Patience.Titres.back(), "Téléchargement en cours");
    // 200 for an installer of 200000 bytes: this progress is counted in thousands, while the
    // backup counts bytes.
    EXPECT_EQ(Patience.Maximum, 200);
    // The downloaded installer is still there after the launch, since the launched program needs
    // it; the test removes its folder.
    fs::remove_all(ExtraireDossier(chemin));
  }
}

TEST_F(ServicesReseau, ReponsesDeLUtilisateurEtModeNonConnecte) {
  Demarrer();
  const std::string d = Racine + "www/KOVAUpgradeV5/";
  fs::create_directories(d);
  // The same version as the program: the user asked, so the answer is told even when there is
  // nothing to install.
  EcrireTout(d + "VAZEZA00.viz", Version(5, 1, 4, 1));
  Services->RechercherMiseAJour();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Pas de mise à jour disponible actuellement."});

  // At start, a newer version and the answer No: nothing downloaded.
  EcrireTout(d + "VAZEZA00.viz", Version(5, 1, 4, 2));
  Messages.Vider();
  Messages.Reponses = {mrNon};
  Services->MiseAJourAuDemarrage();
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{
                "Une mise à jour est disponible sur Internet.\nSouhaitez vous l'installer maintenant ?"});
  // The version file was read, but the refusal must come before any request for the installer.
  EXPECT_EQ(Serveur.Journal().find("setup.exe"), std::string::npos);

  // Offline: no network at all, and not a word at start.
  fs::remove(Dossier + "serveur/journal.txt");
  Fiche->LOG.HorsConnexion = 1;
  Messages.Vider();
  Services->MiseAJourAuDemarrage();
  EXPECT_TRUE(Messages.Boites.empty());
  EXPECT_TRUE(Serveur.Journal().empty());

  // Incomplete parameters: the warning, no check.
  Fiche->LOG.HorsConnexion = 0;
  Fiche->LOG.Utilisateur.clear();
  // Called directly, this one warns about the missing user name; the check at start skips the same
  // situation without a box, as the next test shows.
  EXPECT_FALSE(Services->InstallerMiseAJourAuto());
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Connexion impossible.\nVérifier vos paramètres de connexion."});
  EXPECT_TRUE(Serveur.Journal().empty());
}

// At start, the check runs only when it can: the offline mode on, or
// connection parameters a new user has not filled, skip it without a box;
// complete parameters and a server that cannot be reached say why, in one
// box.
TEST_F(ServicesReseau, MiseAJourAuDemarrageSeulementQuandElleLePeut) {
  const struct {
    const char* Nom;
    // Changes the complete settings restored before each case, so a case only states what it takes
    // away. The last takes nothing away and leaves the address on port 1 that refuses.
    std::function<void(TParametreLOG&)> Regler;
    bool Boite;
  } Cas[] = {
      {"paramètres vides",
       [](TParametreLOG& L) {
         L.Serveur.clear();
         L.Utilisateur.clear();
         L.MotDePasse.clear();
       },
       false},
      {"sans mot de passe", [](TParametreLOG& L) { L.MotDePasse.clear(); }, false},
      {"sans serveur", [](TParametreLOG& L) { L.Serveur.clear(); }, false},
      {"hors connexion", [](TParametreLOG& L) { L.HorsConnexion = 1; }, false},
      {"serveur injoignable", [](TParametreLOG&) {}, true},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TParametreLOG& L = Fiche->LOG;
    L.Serveur = "127.0.0.1:1";
    L.Utilisateur = "bob";
    L.MotDePasse = "s3cret";
    L.HorsConnexion = 0;
    C.Regler(L);
    Messages.Vider();
    Services->MiseAJourAuDemarrage();
    if (!C.Boite) {
      EXPECT_TRUE(Messages.Boites.empty()) << testing::PrintToString(Messages.Textes());
      continue;
    }
    ASSERT_EQ(Messages.Boites.size(), 1u) << testing::PrintToString(Messages.Textes());
    EXPECT_EQ(Messages.Boites[0].Type, mtAvertissement);
    const std::string& T = Messages.Boites[0].Texte;
    const std::string Debut = "La recherche de mise à jour a échoué.\n";
    // Searching backwards from position 0 can match only at the start, so this tests how the text
    // begins.
    EXPECT_EQ(T.rfind(Debut, 0), 0u) << T;
    // Something must follow the general sentence: the reason for the failure.
    EXPECT_GT(T.size(), Debut.size()) << T;
  }
}

TEST(MiseAJour, ComparaisonDesVersions) {
  // Read from a new object and not from the shared DelaisReseau(), which another test shortens.
  EXPECT_EQ(TDelaisReseau().Connexion, 5000);
  EXPECT_FALSE(VersionPlusRecente({5, 1, 4, 1}));
  EXPECT_TRUE(VersionPlusRecente({5, 1, 4, 2}));
  // The first number already decides, so the -1 values after it do not count; likewise 99 cannot
  // make up for the lower 3 below.
  EXPECT_TRUE(VersionPlusRecente({6, -1, -1, -1}));
  EXPECT_FALSE(VersionPlusRecente({5, 1, 3, 99}));
}

TEST(SauvegardeServeur, NomsDistants) {
  EXPECT_EQ(DossierDistantSauvegarde("ABC"), "www/ClientKOVA/ABC");
  // A long name is kept whole, not cut.
  EXPECT_EQ(DossierDistantSauvegarde(std::string(40, 'x')), "www/ClientKOVA/" + std::string(40, 'x'));
  // The setting holds accented letters as single bytes (E9 for é), while the remote path is in
  // UTF-8.
  EXPECT_EQ(DossierDistantSauvegarde("\xE9t\xE9"), "www/ClientKOVA/été");
  // An empty result stands for a refused name: blank, a dot name, a separator of either kind, or a
  // control character.
  for (const char* refuse : {"", "  ", ".", "..", "a/b", "a\\b", "a\nb"})
    EXPECT_EQ(DossierDistantSauvegarde(refuse), "") << refuse;
  // The local folder is dropped, a star is put in front, and dots inside the name are kept.
  EXPECT_EQ(NomDistantSauvegarde("/d/Bases KOVA/Hotel.2024.kov"), "*Hotel.2024.kov");
}

}  // namespace
