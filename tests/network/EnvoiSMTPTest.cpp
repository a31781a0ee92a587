/*
 * Checks the mail text helpers on fixed strings, then the SMTP and FTP clients with no server to
 * answer them. The client tests tell apart two kinds of failure: those found locally, before a
 * connection is tried, and those of the connection itself. Their fixture shortens the shared
 * network delays for each test and puts the old ones back afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "network/ClientFTP.h"
#include "network/EnvoiSMTP.h"
#include "support/Support.h"

namespace {

TEST(EnTetesMail, EncodageAdressesEtDestinataires) {
  EXPECT_EQ(EncoderEnTete("Objet simple"), "Objet simple");
  EXPECT_EQ(EncoderEnTete("été"), "=?UTF-8?B?w6l0w6k=?=");
  // Plain ASCII, but it looks like an encoded word: left as it is, a mail reader could try to
  // decode it.
  EXPECT_EQ(EncoderEnTete("=?x?="), "=?UTF-8?B?PT94Pz0=?=");
  // Long texts make several words, never cutting a character.
  const std::string longue(40, 'e');
  // An encoded word may be 75 characters long, 12 of them markup, which leaves 60 for Base64, or
  // 45 bytes. The 40 letters and two "é" take 44 bytes; a third would make 46, so the other three
  // go to a second word.
  const std::string mots = EncoderEnTete(longue + "ééééé");
  EXPECT_EQ(mots, "=?UTF-8?B?ZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZWVlZcOpw6k=?= =?UTF-8?B?w6nDqcOp?=");
  // Base64's three endings.
  EXPECT_EQ(EncoderEnTete("\xC3\xA9"), "=?UTF-8?B?w6k=?=");
  // Three bytes fill a Base64 group and need no padding; the two above take one "=", the four
  // below take two.
  EXPECT_EQ(EncoderEnTete("a\xC3\xA9"), "=?UTF-8?B?YcOp?=");
  EXPECT_EQ(EncoderEnTete("ab\xC3\xA9"), "=?UTF-8?B?YWLDqQ==?=");

  EXPECT_EQ(FormaterAdresse("", "a@b.fr"), "a@b.fr");
  EXPECT_EQ(FormaterAdresse("Anne Martin", "a@b.fr"), "Anne Martin <a@b.fr>");
  // Unquoted, the comma would split the name into two recipients.
  EXPECT_EQ(FormaterAdresse("Martin, Anne", "a@b.fr"), "\"Martin, Anne\" <a@b.fr>");
  EXPECT_EQ(FormaterAdresse("Anne \"Nan\"", "a@b.fr"), "\"Anne \\\"Nan\\\"\" <a@b.fr>");
  EXPECT_EQ(FormaterAdresse("Zoé", "a@b.fr"), "=?UTF-8?B?Wm/DqQ==?= <a@b.fr>");

  for (const char* bonne : {"a@b.fr", "jean.martin+kova@sous.domaine.fr", "x_y-z@d"})
    EXPECT_TRUE(AdresseMailValide(bonne)) << bonne;
  // The address with a line end matters most: in a header or a command it would start a new line.
  for (const char* mauvaise :
       {"", "a", "@b.fr", "a@", "a@@b", "a b@c.fr", "a@b..fr", "a@.b", "é@b.fr", "a@b.fr\r\n", "<a@b.fr>", "a,b@c"})
    EXPECT_FALSE(AdresseMailValide(mauvaise)) << mauvaise;

  std::vector<TAdresseMail> a;
  std::string fautive;
  // Both ";" and "," separate recipients, except inside quotes, and the comma at the end adds no
  // empty one.
  ASSERT_TRUE(AnalyserDestinataires(" a@b.fr; Jean <j@k.fr> ,\"Dupont, Léa\" <l@m.fr>,", a, fautive));
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[1].Nom, "Jean");
  EXPECT_EQ(a[1].Adresse, "j@k.fr");
  EXPECT_EQ(a[2].Nom, "Dupont, Léa");
  EXPECT_FALSE(AnalyserDestinataires("a@b.fr, pas une adresse", a, fautive));
  EXPECT_EQ(fautive, "pas une adresse");
}

// Without a server: what fails before anything leaves, and a port where
// nobody listens.
class SansServeur : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    // DelaisReseau gives access to settings shared by the whole process, hence the copy kept for
    // TearDown.
    Delais = DelaisReseau();
    DelaisReseau() = {2000, 2000, 2000};
  }
  void TearDown() override {
    DelaisReseau() = Delais;
    TestKova::TearDown();
  }
  TDelaisReseau Delais;
};

TEST_F(SansServeur, MailRefuseAvantLaConnexionOuSansReponse) {
  TParametresSMTP p;
  p.Hote = "127.0.0.1";
  p.Port = 1;
  TMessageMail m;
  m.Expediteur = "moi@ici.fr";
  m.Destinataires = {"a@b.fr"};
  m.EnTetes = {"Subject: essai"};
  m.Corps = "Texte\r\n";
  TErreurReseau e;

  // An attachment that cannot be read stops the message before the
  // connection.
  for (const std::string& chemin : {Dossier + "absent.pdf", Dossier}) {
    SCOPED_TRACE(chemin);
    // The second path is the test folder itself: it exists, but cannot be read as a file.
    m.PiecesJointes = {{chemin, "application/pdf"}};
    const auto debut = std::chrono::steady_clock::now();
    EXPECT_FALSE(EnvoyerSMTP(p, m, e));
    EXPECT_EQ(e.Texte, "Le fichier joint est illisible : " + chemin);
    EXPECT_FALSE(e.Connexion);
    // Well under the 2000 set as network delays, so a wait for the server would show.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::milliseconds(500));
  }

  const std::string piece = Dossier + "plan.pdf";
  std::ofstream(piece) << "%PDF";
  m.PiecesJointes = {{piece, ""}};
  // With a readable attachment the same message gets as far as the connection, and an empty type
  // does not stop it.
  EXPECT_FALSE(EnvoyerSMTP(p, m, e));
  EXPECT_TRUE(e.Connexion);
  EXPECT_EQ(e.Texte,
            "Echec de la connexion.\nLe serveur 127.0.0.1 (port 1) refuse la connexion : aucun service de ce genre "
            "n'y répond sur ce port.");
}

TEST_F(SansServeur, ClientFTPSansServeurNiCheminDouteux) {
  TClientFTP c;
  std::vector<TStatutFTP> statuts;
  c.SurStatut = [&](TStatutFTP S, const std::string&) { statuts.push_back(S); };
  EXPECT_FALSE(c.Connecter());
  EXPECT_TRUE(c.Erreur().Connexion);
  EXPECT_EQ(c.Erreur().Texte, "Echec de la connexion.\nAucun serveur n'est indiqué dans vos paramètres.");

  c.Parametres.Hote = "127.0.0.1";
  c.Parametres.Port = 1;
  EXPECT_FALSE(c.Connecter());
  EXPECT_TRUE(c.Erreur().Connexion);
  EXPECT_FALSE(c.Connecte());
  ASSERT_FALSE(statuts.empty());
  EXPECT_EQ(statuts.front(), hsResolving);

  // Names that would leave the folder or carry a command are refused
  // without a word to the server.
  statuts.clear();
  for (const char* dossier : {"..", "a/../b", "a//b", "a\\b", "a\r\nDELE x", "/a"}) {
    SCOPED_TRACE(dossier);
    EXPECT_FALSE(c.ChangerDossier(dossier));
    EXPECT_EQ(c.Erreur().Texte, "Le dossier du serveur est inaccessible.");
  }
  for (const char* nom : {"", "a/b", "..", "x\ny"}) {
    SCOPED_TRACE(nom);
    // The local file is missing too, so the error expected below shows that the server name is
    // checked first.
    EXPECT_FALSE(c.Envoyer(Dossier + "absent", nom));
    EXPECT_EQ(c.Erreur().Texte, "Nom de fichier invalide.");
    EXPECT_FALSE(c.Recevoir(nom, Dossier + "recu"));
    EXPECT_EQ(c.Erreur().Texte, "Nom de fichier invalide.");
    EXPECT_FALSE(c.Supprimer(nom));
  }
  EXPECT_FALSE(c.Renommer("a", "b/c"));
  // Still empty since the clear above: none of the refused calls reported a network step.
  EXPECT_TRUE(statuts.empty());
  EXPECT_FALSE(std::filesystem::exists(Dossier + "recu"));
}

}  // namespace
