#include <curl/curl.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <filesystem>

#include "LibKOVA/core/Dossiers.h"
#include "ServeursLocaux.h"
#include "shell/Reseau.h"
#include "support/qt/SupportQt.h"

namespace {

// A file server of its own for each test, with short time limits.
class ClientFTP : public TestReseau {
protected:
  void Demarrer(const QStringList& Options) { DemarrerServeur("ftp", Options); }

  void Regler(TClientFTP& C, bool Passif = true) {
    C.Parametres.Hote = "127.0.0.1";
    C.Parametres.Port = Serveur.Port;
    C.Parametres.Utilisateur = "bob";
    C.Parametres.MotDePasse = "s3cret";
    C.Parametres.Passif = Passif;
  }
};

TEST_F(ClientFTP, EnvoiListeTailleEtRetourIdentiquesSousTLS) {
  Demarrer({"--tls", "explicite"});
  std::string contenu;
  for (int i = 0; i < 70000; ++i) contenu += static_cast<char>(i * 7 % 251);
  EcrireTout(Dossier + "Hotel.kov", contenu);

  TClientFTP c;
  Regler(c);
  std::vector<int64_t> progression;
  bool filPrincipal = true;
  c.SurProgression = [&](int64_t Fait) {
    progression.push_back(Fait);
    filPrincipal = filPrincipal && QThread::currentThread() == qApp->thread();
  };
  ASSERT_TRUE(c.Connecter()) << c.Erreur().Texte;
  ASSERT_FALSE(c.ChangerDossier("www/ClientKOVA/ABC"));  // not there yet
  EXPECT_EQ(c.Erreur().Texte, "Le dossier du serveur est inaccessible.");
  EXPECT_FALSE(c.Connecte());
  ASSERT_TRUE(c.ChangerDossier("www/ClientKOVA/ABC", true)) << c.Erreur().Texte;
  EXPECT_TRUE(c.Connecte());
  ASSERT_TRUE(c.Envoyer(Dossier + "Hotel.kov", "*Hotel.kov")) << c.Erreur().Texte;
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
  EXPECT_EQ(Serveur.Journal().find("USER"), std::string::npos) << Serveur.Journal();

  // Without the requirement the server is used as it is.
  c.Parametres.TLSObligatoire = false;
  EXPECT_TRUE(c.Connecter()) << c.Erreur().Texte;
}

TEST_F(ClientFTP, CertificatNonReconnuSansRepliEnClair) {
  Demarrer({"--tls", "explicite", "--autre-ca"});
  TClientFTP c;
  Regler(c);
  EXPECT_FALSE(c.Connecter());
  EXPECT_EQ(c.Erreur().Code, CURLE_PEER_FAILED_VERIFICATION);
  EXPECT_EQ(c.Erreur().Texte, "Le certificat du serveur n'a pas pu être vérifié : la connexion a été interrompue.");
  EXPECT_EQ(Serveur.Journal().find("USER"), std::string::npos) << Serveur.Journal();
}

TEST_F(ClientFTP, ModeActifSurServeurEnClairPassifSousTLS) {
  struct Cas {
    QStringList Options;
    const char* Attendu;
  };
  for (const Cas& cas : {Cas{{}, "EPRT"}, Cas{{"--tls", "explicite"}, "EPSV"}}) {
    SCOPED_TRACE(cas.Attendu);
    Serveur.Arreter();
    std::filesystem::remove(Dossier + "serveur/journal.txt");
    Demarrer(cas.Options);
    EcrireTout(Racine + "f.kov", "contenu");
    TClientFTP c;
    Regler(c, false);
    std::filesystem::remove(Dossier + "f.kov");
    ASSERT_TRUE(c.Recevoir("f.kov", Dossier + "f.kov")) << c.Erreur().Texte;
    EXPECT_EQ(LireTout(Dossier + "f.kov"), "contenu");
    EXPECT_NE(Serveur.Journal().find(cas.Attendu), std::string::npos) << Serveur.Journal();
  }
}

TEST_F(ClientFTP, ListeClassiqueQuandLeServeurNaPasDeListeMachine) {
  Demarrer({"--tls", "explicite", "--sans-mlsd"});
  std::filesystem::create_directories(Racine + "d/sous");
  EcrireTout(Racine + "d/*Un fichier.kov", std::string(1500, 'x'));
  TClientFTP c;
  Regler(c);
  ASSERT_TRUE(c.ChangerDossier("d"));
  std::vector<TEntreeFTP> e;
  ASSERT_TRUE(c.Lister(e)) << c.Erreur().Texte;
  ASSERT_EQ(e.size(), 2u);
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
  EXPECT_FALSE(c.Erreur().Connexion);
}

TEST_F(ClientFTP, ServeurMuetRenduApresLeDelaiEtFenetresActives) {
  DemarrerServeur("muet");
  DelaisReseau().Connexion = 1200;
  TClientFTP c;
  Regler(c);
  int battements = 0;
  QTimer minuteur;
  QObject::connect(&minuteur, &QTimer::timeout, [&] { ++battements; });
  minuteur.start(50);
  QElapsedTimer t;
  t.start();
  EXPECT_FALSE(c.Connecter());
  const qint64 duree = t.elapsed();
  EXPECT_TRUE(c.Erreur().Connexion);
  EXPECT_EQ(c.Erreur().Texte, "Echec de la connexion.");
  EXPECT_GE(duree, 1000);
  EXPECT_LT(duree, 3000);
  // The calling thread went on with its events meanwhile.
  EXPECT_GE(battements, 10);

  // Nobody listens: refused at once.
  Serveur.Arreter();
  t.restart();
  EXPECT_FALSE(c.Connecter());
  EXPECT_TRUE(c.Erreur().Connexion);
  EXPECT_LT(t.elapsed(), 1000);
}

TEST(ServeurReseau, AnalyseDuTexteDesParametres) {
  struct Cas {
    const char* Texte;
    bool Valide;
    const char* Schema;
    const char* Hote;
    int Port;
  };
  const Cas cas[] = {
      {"ftp.exemple.fr", true, "", "ftp.exemple.fr", 21},
      {" ftp.exemple.fr ", true, "", "ftp.exemple.fr", 21},
      {"10.0.0.5:2121", true, "", "10.0.0.5", 2121},
      {"ftps://ftp.exemple.fr", true, "ftps", "ftp.exemple.fr", 21},
      {"FTP://h:990", true, "ftp", "h", 990},
      {"[::1]:2121", true, "", "[::1]", 2121},
      {"http://h", false, "", "", 0},
      {"h/../x", false, "", "", 0},
      {"user@h", false, "", "", 0},
      {"h:0", false, "", "", 0},
      {"h:65536", false, "", "", 0},
      {"h:", false, "", "", 0},
      {"h\r\nUSER x", false, "", "", 0},
      {"", false, "", "", 0},
      {"-h", false, "", "", 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.Texte);
    std::string schema, hote;
    int port = 21;
    ASSERT_EQ(AnalyserServeur(c.Texte, {"ftp", "ftps"}, schema, hote, port), c.Valide);
    if (!c.Valide) continue;
    EXPECT_EQ(schema, c.Schema);
    EXPECT_EQ(hote, c.Hote);
    EXPECT_EQ(port, c.Port);
  }
}

TEST(ListeFTP, FormesMachineEtClassique) {
  const std::string mlsd =
      "type=cdir;modify=20261201000000; .\r\n"
      "type=file;size=1234;modify=20261212093000;perm=r; *Hotel avec espace.kov\r\n"
      "Type=File;Size=10; *sans date.kov\r\n"
      "type=dir;modify=20260101000000; dossier\r\n"
      "ligne sans faits\r\n";
  const auto m = AnalyserListeMLSD(mlsd);
  ASSERT_EQ(m.size(), 5u);
  EXPECT_EQ(m[1].Nom, "*Hotel avec espace.kov");
  EXPECT_TRUE(m[1].EstFichier);
  EXPECT_EQ(m[1].Taille, 1234);
  EXPECT_GT(m[1].Date, EncoderDate(2026, 12, 12));
  EXPECT_LT(m[1].Date, EncoderDate(2026, 12, 13));
  EXPECT_TRUE(m[2].EstFichier);
  EXPECT_EQ(m[2].Date, 0);
  EXPECT_FALSE(m[3].EstFichier);
  EXPECT_FALSE(m[4].EstFichier);

  const TDateHeure maintenant = EncoderDate(2026, 3, 10) + EncoderHeure(12, 0);
  const std::string list =
      "-rw-r--r--   1 bob  bob   4096 Mar 10 09:15 *recent.kov\r\n"
      "-rw-r--r--   1 bob  bob   100 Dec 24 18:00 *annee passee.kov\r\n"
      "-rw-r--r--   1 bob  bob   5 Jan 02  2024 *ancien.kov\r\n"
      "drwxr-xr-x   2 bob  bob   4096 Jan 02  2024 sous\r\n"
      "lrwxrwxrwx   1 bob  bob   4 Jan 02  2024 lien -> cible\r\n"
      "total 12\r\n"
      "-rw-r--r--   1 bob  bob   xx Jan 02  2024 illisible\r\n";
  const auto l = AnalyserListeLIST(list, maintenant);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(l[0].Nom, "*recent.kov");
  EXPECT_EQ(l[0].Taille, 4096);
  EXPECT_DOUBLE_EQ(l[0].Date, EncoderDate(2026, 3, 10) + EncoderHeure(9, 15));
  EXPECT_DOUBLE_EQ(l[1].Date, EncoderDate(2025, 12, 24) + EncoderHeure(18, 0));
  EXPECT_EQ(l[1].Nom, "*annee passee.kov");
  EXPECT_DOUBLE_EQ(l[2].Date, EncoderDate(2024, 1, 2));
  EXPECT_FALSE(l[3].EstFichier);
  EXPECT_EQ(l[4].Nom, "lien");
  EXPECT_FALSE(l[4].EstFichier);
}

}  // namespace
