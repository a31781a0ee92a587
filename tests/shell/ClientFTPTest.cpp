/*
 * Runs TClientFTP against a server started on the local machine, whose options choose TLS, its
 * certificate and whether machine listings exist. A test starts the server, points the client at
 * it, then compares the client's results and last error with the files on both sides. Dossier
 * holds the client's local files and Racine is the server's tree. The server's journal shows which
 * commands really arrived, and so whether the user name was sent at all or only after TLS. The
 * server has to be started before the client is set up, because its port is read at that moment.
 */
#include <curl/curl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <filesystem>

#include "LibKOVA/core/Dossiers.h"
#include "ServeursLocaux.h"
#include "network/ClientFTP.h"
#include "support/qt/SupportQt.h"

namespace {

// A file server of its own for each test, with short time limits.
class ClientFTP : public TestReseau {
protected:
  void Demarrer(const QStringList& Options) { DemarrerServeur("ftp", Options); }

  void Regler(TClientFTP& C, bool Passif = true) {
    C.Parametres.Hote = "127.0.0.1";
    // Read from the running server, so Demarrer or DemarrerServeur comes first.
    C.Parametres.Port = Serveur.Port;
    C.Parametres.Utilisateur = "bob";
    C.Parametres.MotDePasse = "s3cret";
    C.Parametres.Passif = Passif;
  }
};

TEST_F(ClientFTP, EnvoiListeTailleEtRetourIdentiquesSousTLS) {
  Demarrer({"--tls", "explicite"});
  std::string contenu;
  // Gives every byte value from 0 to 250 in a cycle of 251, zero, CR and LF included, so a
  // transfer that cut at a zero or converted line ends would not come back identical.
  for (int i = 0; i < 70000; ++i) contenu += static_cast<char>(i * 7 % 251);
  EcrireTout(Dossier + "Hotel.kov", contenu);

  TClientFTP c;
  Regler(c);
  std::vector<int64_t> progression;
  bool filPrincipal = true;
  c.SurProgression = [&](int64_t Fait) {
    progression.push_back(Fait);
    // Once false it stays false, so a single call from another thread is enough to fail the check.
    filPrincipal = filPrincipal && QThread::currentThread() == qApp->thread();
  };
  ASSERT_TRUE(c.Connecter()) << c.Erreur().Texte;
  ASSERT_FALSE(c.ChangerDossier("www/ClientKOVA/ABC"));  // not there yet
  EXPECT_EQ(c.Erreur().Texte, "Le dossier du serveur est inaccessible.");
  EXPECT_FALSE(c.Connecte());
  // The second argument creates the missing folders. The failure just before closed the
  // connection, so this call also opens it again without Connecter.
  ASSERT_TRUE(c.ChangerDossier("www/ClientKOVA/ABC", true)) << c.Erreur().Texte;
  EXPECT_TRUE(c.Connecte());
  ASSERT_TRUE(c.Envoyer(Dossier + "Hotel.kov", "*Hotel.kov")) << c.Erreur().Texte;
  // The asterisk is an ordinary character of the file name, not a pattern.
  EXPECT_EQ(LireTout(Racine + "www/ClientKOVA/ABC/*Hotel.kov"), contenu);
  EXPECT_EQ(c.Taille("*Hotel.kov"), static_cast<int64_t>(contenu.size()));
  ASSERT_FALSE(progression.empty());
  EXPECT_EQ(progression.back(), static_cast<int64_t>(contenu.size()));
  EXPECT_TRUE(filPrincipal);

  std::vector<TEntreeFTP> entrees;
  ASSERT_TRUE(c.Lister(entrees));
  ASSERT_EQ(entrees.size(), 1u);
  EXPECT_EQ(entrees[0].Nom, "*Hotel.kov");
  EXPECT_TRUE(entrees[0].EstFichier);
  EXPECT_EQ(entrees[0].Taille, static_cast<int64_t>(contenu.size()));

  ASSERT_TRUE(c.Recevoir("*Hotel.kov", Dossier + "retour.kov")) << c.Erreur().Texte;
  EXPECT_EQ(LireTout(Dossier + "retour.kov"), contenu);
  // Exactly read and write for the owner: what is received is not readable by other accounts of
  // the machine.
  EXPECT_EQ(std::filesystem::status(Dossier + "retour.kov").permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  // Never over an existing file.
  EXPECT_FALSE(c.Recevoir("*Hotel.kov", Dossier + "retour.kov"));
  c.Deconnecter();

  // Credentials only after TLS, data protected, the password never logged.
  const std::string j = Serveur.Journal();
  ASSERT_NE(j.find("AUTH TLS"), std::string::npos) << j;
  EXPECT_LT(j.find("AUTH TLS"), j.find("USER bob"));
  EXPECT_NE(j.find("PROT P"), std::string::npos);
  EXPECT_EQ(j.find("s3cret"), std::string::npos);
}

TEST_F(ClientFTP, TLSObligatoireRefuseUnServeurSansTLSAvantLesIdentifiants) {
  Demarrer({});
  TClientFTP c;
  Regler(c);
  c.Parametres.TLSObligatoire = true;
  EXPECT_FALSE(c.Connecter());
  EXPECT_EQ(c.Erreur().Code, CURLE_USE_SSL_FAILED);
  EXPECT_FALSE(c.Connecte());
  // The refusal comes before the login: the user name never reached the server.
  EXPECT_EQ(Serveur.Journal().find("USER"), std::string::npos) << Serveur.Journal();

  // Without the requirement the server is used as it is.
  c.Parametres.TLSObligatoire = false;
  // The same client object is used again, so the changed setting takes effect at the next
  // connection.
  EXPECT_TRUE(c.Connecter()) << c.Erreur().Texte;
}

TEST_F(ClientFTP, CertificatNonReconnuSansRepliEnClair) {
  Demarrer({"--tls", "explicite", "--autre-ca"});
  TClientFTP c;
  Regler(c);
  EXPECT_FALSE(c.Connecter());
  // TLSObligatoire is left at its default here, and a failed verification still ends the attempt.
  // Going on in clear would have put USER in the journal.
  EXPECT_EQ(c.Erreur().Code, CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_EQ(c.Erreur().Texte, "Le certificat du serveur n'a pas pu être vérifié : la connexion a été interrompue.");
  EXPECT_EQ(Serveur.Journal().find("USER"), std::string::npos) << Serveur.Journal();
}

TEST_F(ClientFTP, ModeActifSurServeurEnClairPassifSousTLS) {
  struct Cas {
    QStringList Options;
    const char* Attendu;
  };
  // Active mode is asked for in both cases. In clear the client sends EPRT as asked; under TLS it
  // goes passive all the same and sends EPSV.
  for (const Cas& cas : {Cas{{}, "EPRT"}, Cas{{"--tls", "explicite"}, "EPSV"}}) {
    SCOPED_TRACE(cas.Attendu);
    Serveur.Arreter();
    // Without this, a command logged in the previous case could satisfy the search in this one.
    std::filesystem::remove(Dossier + "serveur/journal.txt");
    Demarrer(cas.Options);
    EcrireTout(Racine + "f.kov", "contenu");
    TClientFTP c;
    Regler(c, false);
    // Recevoir refuses to write over an existing file, and the previous case left one here.
    std::filesystem::remove(Dossier + "f.kov");
    ASSERT_TRUE(c.Recevoir("f.kov", Dossier + "f.kov")) << c.Erreur().Texte;
    EXPECT_EQ(LireTout(Dossier + "f.kov"), "contenu");
    EXPECT_NE(Serveur.Journal().find(cas.Attendu), std::string::npos) << Serveur.Journal();
  }
}

TEST_F(ClientFTP, ListeClassiqueQuandLeServeurNaPasDeListeMachine) {
  Demarrer({"--tls", "explicite", "--sans-mlsd"});
  std::filesystem::create_directories(Racine + "d/sous");
  // Without machine listings, name, size and kind have to come from the classic text listing; the
  // space checks that a name is not cut at its first word.
  EcrireTout(Racine + "d/*Un fichier.kov", std::string(1500, 'x'));
  TClientFTP c;
  Regler(c);
  ASSERT_TRUE(c.ChangerDossier("d"));
  std::vector<TEntreeFTP> e;
  ASSERT_TRUE(c.Lister(e)) << c.Erreur().Texte;
  ASSERT_EQ(e.size(), 2u);
  // The server's order is not relied on; the asterisk sorts before letters, so the file comes
  // first.
  std::sort(e.begin(), e.end(), [](const TEntreeFTP& A, const TEntreeFTP& B) { return A.Nom < B.Nom; });
  EXPECT_EQ(e[0].Nom, "*Un fichier.kov");
  EXPECT_TRUE(e[0].EstFichier);
  EXPECT_EQ(e[0].Taille, 1500);
  EXPECT_EQ(e[1].Nom, "sous");
  EXPECT_FALSE(e[1].EstFichier);
}

TEST_F(ClientFTP, EchecDeTelechargementNeLaissePasDeFichier) {
  Demarrer({"--tls", "explicite"});
  TClientFTP c;
  Regler(c);
  EXPECT_FALSE(c.Recevoir("absent.kov", Dossier + "absent.kov"));
  EXPECT_FALSE(FichierExiste(Dossier + "absent.kov"));
  // A failed transfer also ends the connection, as a failed change of folder does.
  EXPECT_FALSE(c.Connecte());
}

TEST_F(ClientFTP, StatutsSansSecretEtMauvaisMotDePasse) {
  Demarrer({"--tls", "explicite"});
  TClientFTP c;
  Regler(c);
  std::vector<std::pair<TStatutFTP, std::string>> statuts;
  c.SurStatut = [&](TStatutFTP S, const std::string& T) { statuts.emplace_back(S, T); };
  ASSERT_TRUE(c.Connecter());
  c.Deconnecter();
  // Tells only that a status was seen, not when or how often.
  auto vu = [&](TStatutFTP S) {
    return std::any_of(statuts.begin(), statuts.end(), [S](const auto& P) { return P.first == S; });
  };
  EXPECT_TRUE(vu(hsResolving));
  EXPECT_TRUE(vu(hsConnecting));
  EXPECT_TRUE(vu(hsConnected));
  EXPECT_TRUE(vu(hsStatusText));
  EXPECT_TRUE(vu(hsDisconnecting));
  EXPECT_TRUE(vu(hsDisconnected));
  for (const auto& [s, t] : statuts) EXPECT_EQ(t.find("s3cret"), std::string::npos) << t;

  c.Parametres.MotDePasse = "faux";
  EXPECT_FALSE(c.Connecter());
  EXPECT_EQ(c.Erreur().Code, CURLE_LOGIN_DENIED);
  // A refused login is not marked as a connection failure, unlike a server that is silent or
  // absent.
  EXPECT_FALSE(c.Erreur().Connexion);
}

TEST_F(ClientFTP, ServeurMuetRenduApresLeDelaiEtFenetresActives) {
  DemarrerServeur("muet");
  // In milliseconds: the attempt has to last about this long, hence the bounds of 1000 and 3000
  // below.
  DelaisReseau().Connexion = 1200;
  TClientFTP c;
  Regler(c);
  int battements = 0;
  QTimer minuteur;
  QObject::connect(&minuteur, &QTimer::timeout, [&] { ++battements; });
  // Its ticks arrive only if Connecter lets this thread's events run. About 24 fit in 1200 ms, so
  // asking for 10 leaves room for a slow machine.
  minuteur.start(50);
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(c.Connecter());
  const qint64 duree = t.elapsed();
  EXPECT_TRUE(c.Erreur().Connexion);
  EXPECT_EQ(c.Erreur().Texte,
            "Echec de la connexion.\nLe serveur 127.0.0.1 (port " + std::to_string(Serveur.Port) + ") ne répond pas.");
  EXPECT_GE(duree, 1000);
  EXPECT_LT(duree, 3000);
  // The calling thread went on with its events meanwhile.
  EXPECT_GE(battements, 10);

  // Nobody listens: refused at once.
  Serveur.Arreter();
  // Ending in under 1000 ms, less than the 1200 ms limit, shows that the refusal itself ended the
  // attempt and not the time limit.
  t.restart();
  EXPECT_FALSE(c.Connecter());
  EXPECT_TRUE(c.Erreur().Connexion);
  EXPECT_LT(t.elapsed(), 1000);
}

}  // namespace
