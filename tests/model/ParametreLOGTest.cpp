/*
 * Exercises TParametreLOG, the connection settings kept in KOVAConnect.log: server, user, password
 * and the offline and passive flags. Unlike the general settings, the text setters write the file
 * at once; a direct assignment to a field needs SetModifie or Enregistrer to reach it. The current
 * layout masks each text with the installation's key before ciphering it, and FichierAncien
 * produces the older layouts, which have the cipher alone. The tests compare bytes, read back
 * through a second object, and check the boxes collected in Messages.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "LibKOVA/core/Cryptage.h"
#include "LibKOVA/core/Flux.h"
#include "model/CleInstallation.h"
#include "model/ParametreLOG.h"
#include "support/Support.h"

namespace {

class ParametreLOGTest : public TestKova {
protected:
  std::string Chemin() const { return Dossier + "KOVAConnect.log"; }
};

// Cut to 40 characters, the room the file gives to a ciphered text.
std::string Chiffre(const std::string& Clair) {
  std::string c;
  TCryptageChaine().Chiffrer(Clair, c);
  return c.substr(0, 40);
}

// A file as the older programs wrote it: the string cipher alone.
std::string FichierAncien(int32_t Version, const std::string& Serveur, const std::string& Utilisateur,
                          const std::string& MotDePasse, uint8_t HorsConnexion, uint8_t Passif) {
  TFluxMemoire f;
  f.EcrireInt32(Version);
  // Sub-version 0 marks texts that are ciphered but not masked; the current files write 1 here.
  // For version 3 this number is all the header offers to tell the two apart.
  f.EcrireInt32(0);
  f.EcrireChaine(Chiffre(Serveur), 40);
  f.EcrireChaine(Chiffre(Utilisateur), 40);
  f.EcrireChaine(Chiffre(MotDePasse), 40);
  // Each version adds a byte at the end: 131 bytes for version 1, 132 for version 2 and 133 for
  // version 3.
  if (Version > 1) f.EcrireOctet(HorsConnexion);
  if (Version > 2) f.EcrireOctet(Passif);
  return f.Texte();
}

TEST_F(ParametreLOGTest, WithoutFileTheDefaultsStayWithoutMessageAndAreWrittenWhenFreed) {
  {
    TParametreLOG p;
    EXPECT_TRUE(p.Charger());
    EXPECT_EQ(p.HorsConnexion, 1);
    EXPECT_EQ(p.Passif, 0);
    EXPECT_FALSE(p.EstComplet());
    EXPECT_FALSE(std::filesystem::exists(Chemin()));
  }
  EXPECT_TRUE(Messages.Boites.empty());
  ASSERT_TRUE(std::filesystem::exists(Chemin()));
  TParametreLOG q;
  // Set away from the default before reading, so the 1 expected afterwards can only come from the
  // file.
  q.HorsConnexion = 0;
  EXPECT_TRUE(q.Charger());
  EXPECT_EQ(q.HorsConnexion, 1);
  EXPECT_EQ(q.Modifie, 0);
  EXPECT_TRUE(Messages.Boites.empty());
}

TEST_F(ParametreLOGTest, EveryChangeRewritesTheFileAtOnceOwnerOnlyAndWithoutTheTextsInTheClear) {
  {
    TParametreLOG p;
    ASSERT_TRUE(p.SetServeur("ftp.mainteneur.test"));
    // The setter has already written the file, so nothing is pending.
    EXPECT_EQ(p.Modifie, 0);
    ASSERT_TRUE(std::filesystem::exists(Chemin()));
    ASSERT_TRUE(p.SetUtilisateur("client-0042"));
    ASSERT_TRUE(p.SetMotDePasse("mot-de-passe-20-car"));
    p.Passif = 1;
    // The assignment above touches memory alone; this call writes it, even with false as its
    // argument, and leaves Modifie at 0.
    p.SetModifie(false);
    EXPECT_EQ(p.Modifie, 0);
    EXPECT_TRUE(p.EstComplet());
  }
  const std::string octets = LireTout(Chemin());
  // Two 4-byte versions, three strings of 1 length byte and 40 characters, and two flag bytes: 133
  // in all.
  EXPECT_EQ(octets.size(), 8u + 3 * 41 + 2);
  struct stat st {};
  ASSERT_EQ(::stat(Chemin().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  for (const std::string s : {"ftp.mainteneur.test", "client-0042", "mot-de-passe-20-car"}) {
    EXPECT_EQ(octets.find(s), std::string::npos) << s;
    EXPECT_EQ(octets.find(Chiffre(s).substr(0, 10)), std::string::npos) << s;  // nor the string cipher alone
  }

  TParametreLOG q;
  ASSERT_TRUE(q.Charger());
  EXPECT_EQ(q.Serveur, "ftp.mainteneur.test");
  EXPECT_EQ(q.Utilisateur, "client-0042");
  EXPECT_EQ(q.MotDePasse, "mot-de-passe-20-car");
  EXPECT_EQ(q.Passif, 1);
  EXPECT_EQ(q.HorsConnexion, 1);
  // Written again, the same bytes.
  ASSERT_TRUE(q.Enregistrer());
  // Equal bytes also show that masking the same text with the same key and label gives the same
  // result each time.
  EXPECT_EQ(LireTout(Chemin()), octets);

  // Without the installation's key the texts cannot be read back.
  std::filesystem::remove(Dossier + "KOVA.cle");
  TParametreLOG r;
  ASSERT_TRUE(r.Charger());
  // The masked texts become empty, while the flags are stored unmasked and survive; Charger still
  // answers true.
  EXPECT_EQ(r.Serveur, "");
  EXPECT_EQ(r.MotDePasse, "");
  EXPECT_EQ(r.Passif, 1);
}

// Every byte at its place: version 3 and sub-version 1, the server, the
// user and the password each masked with the installation's key under its
// own label, then string-ciphered into a string[40], the offline byte and
// the passive byte.
TEST_F(ParametreLOGTest, TheFileLaysOutEveryFieldAtItsPlace) {
  {
    TParametreLOG p;
    p.Serveur = "ftp.mainteneur.test";
    p.Utilisateur = "client-0042";
    p.MotDePasse = "secret";
    p.HorsConnexion = 0;
    p.Passif = 1;
    ASSERT_TRUE(p.Enregistrer());
  }
  TCleInstallation cle{};
  // The key must be read after the save, since the expected texts are masked with the one the save
  // used.
  ASSERT_TRUE(LireCleInstallation(cle, false));
  TFluxMemoire attendu;
  attendu.EcrireInt32(3);
  attendu.EcrireInt32(1);
  for (const auto& [Etiquette, Texte] : {std::pair{"KOVAConnect.log/Serveur", "ftp.mainteneur.test"},
                                         std::pair{"KOVAConnect.log/Utilisateur", "client-0042"},
                                         std::pair{"KOVAConnect.log/MotDePasse", "secret"}}) {
    std::string chiffre;
    TCryptageChaine().Chiffrer(MasquerSecret(cle, Etiquette, Texte), chiffre);
    attendu.EcrireChaine(chiffre, 40);
  }
  attendu.EcrireOctet(0);
  attendu.EcrireOctet(1);
  EXPECT_EQ(LireTout(Chemin()), attendu.Texte());
}

TEST_F(ParametreLOGTest, ATextLongerThanTheFileKeepsIsRefusedWhereItIsTyped) {
  TParametreLOG p;
  const std::string vingt(20, 'h'), vingtEtUn(21, 'h');
  EXPECT_TRUE(TParametreLOG::TexteConnexionValide(vingt));
  EXPECT_FALSE(TParametreLOG::TexteConnexionValide(vingtEtUn));
  // A refused text changes nothing: the setter answers false, the field keeps its value and no
  // file is made. The limit is 20 characters for a field of 40 ciphered ones.
  EXPECT_FALSE(p.SetServeur(vingtEtUn));
  EXPECT_FALSE(p.SetUtilisateur(vingtEtUn));
  EXPECT_FALSE(p.SetMotDePasse(vingtEtUn));
  EXPECT_EQ(p.Serveur, "");
  EXPECT_FALSE(std::filesystem::exists(Chemin()));
  ASSERT_TRUE(p.SetServeur(vingt));
  TParametreLOG q;
  ASSERT_TRUE(q.Charger());
  EXPECT_EQ(q.Serveur, vingt);
}

TEST_F(ParametreLOGTest, OlderFilesAreReadAndTheNextChangeWritesTheCurrentLayout) {
  struct {
    int32_t Version;
    // The files below are built with offline 0 and passive 1. Version 1 stores neither, so the
    // defaults 1 and 0 apply; version 2 stores the offline byte alone; version 3 gives both back.
    uint8_t HorsConnexionAttendu, PassifAttendu;
  } const cas[] = {{1, 1, 0}, {2, 0, 0}, {3, 0, 1}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Version);
    EcrireTout(Chemin(), FichierAncien(c.Version, "ftp.ancien", "moi", "secret", 0, 1));
    TParametreLOG p;
    ASSERT_TRUE(p.Charger());
    EXPECT_EQ(p.Serveur, "ftp.ancien");
    EXPECT_EQ(p.Utilisateur, "moi");
    EXPECT_EQ(p.MotDePasse, "secret");
    EXPECT_EQ(p.HorsConnexion, c.HorsConnexionAttendu);
    EXPECT_EQ(p.Passif, c.PassifAttendu);
    p.HorsConnexion = 1;
    p.SetModifie(false);
    const std::string octets = LireTout(Chemin());
    TFluxMemoire f(octets.data(), octets.size());
    EXPECT_EQ(f.LireInt32(), 3);
    EXPECT_EQ(octets.size(), 8u + 3 * 41 + 2);
    // The old cipher of the password must be gone from the rewritten file, where the text is
    // masked first.
    EXPECT_EQ(octets.find(Chiffre("secret")), std::string::npos);
  }
}

TEST_F(ParametreLOGTest, DamagedFilesGiveTheMessageAndKeepTheValues) {
  TParametreLOG p;
  ASSERT_TRUE(p.SetServeur("hote"));
  const std::string bon = LireTout(Chemin());
  // Tries each strict prefix. With 132 of the 133 bytes the server text is complete, yet the field
  // must stay empty: values are taken over once the whole file has been read.
  for (size_t n = 0; n < bon.size(); ++n) {
    TFluxMemoire f(bon.data(), n);
    TParametreLOG q;
    q.SurModifie = nullptr;
    EXPECT_FALSE(q.LireLOGDepuisFlux(f)) << n;
    EXPECT_EQ(q.Serveur, "") << n;
    EXPECT_EQ(q.HorsConnexion, 1) << n;
  }
  // A text that does not decipher becomes empty.
  std::string d = bon;
  // Bytes 0 to 7 are the versions and byte 8 the server's length, so byte 9 is the first character
  // of its ciphered text.
  d[9] = '#';
  TFluxMemoire f(d.data(), d.size());
  TParametreLOG q;
  EXPECT_TRUE(q.LireLOGDepuisFlux(f));
  EXPECT_EQ(q.Serveur, "");

  // 50 bytes stop just after the length byte of the user, the second text.
  EcrireTout(Chemin(), bon.substr(0, 50));
  Messages.Vider();
  TParametreLOG r;
  EXPECT_FALSE(r.Charger());
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Lecture des paramètres de connexion impossible !"}));
}

TEST_F(ParametreLOGTest, AFailedWriteIsReportedAndStaysPending) {
  std::filesystem::create_directory(Chemin() + ".tmp~");
  EcrireTout(Chemin() + ".tmp~/x", "x");
  TParametreLOG p;
  // True means that the text was accepted, not that it was written: the failure shows in the box,
  // given at once, and in Modifie staying at 1.
  ASSERT_TRUE(p.SetServeur("hote"));
  EXPECT_EQ(p.Modifie, 1);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Ecriture des paramètres de connexion impossible !"}));
  EXPECT_FALSE(std::filesystem::exists(Chemin()));
  std::filesystem::remove_all(Chemin() + ".tmp~");
  // With the obstacle gone, the value kept in memory is written without being typed again.
  EXPECT_TRUE(p.Enregistrer());
  EXPECT_EQ(p.Modifie, 0);
}

}  // namespace
