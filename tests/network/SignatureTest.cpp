/*
 * Signs data with fresh test keys and checks what the verifier admits, first on strings in memory,
 * then on an installer and its signature read from files. Each refusal table starts from a case
 * that was just accepted and spoils one thing, so a failure points to the check concerned.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "network/CleEssai.h"
#include "network/Signature.h"
#include "support/Support.h"

namespace {

TEST(Signature, SeuleLaSignatureDeLaCleSurCesOctetsEstAdmise) {
  TCleEssai cle, autre;
  const std::string s = cle.Signer("installateur");
  EXPECT_TRUE(VerifierSignature("installateur", s, cle.Publique));
  EXPECT_TRUE(VerifierSignature("", cle.Signer(""), cle.Publique));

  std::string abimee = s;
  // One flipped bit, with the length still right.
  abimee[10] ^= 1;
  const struct {
    const char* Cas;
    std::string Donnees, Signature;
    TClePublique Cle;
  } refus[] = {
      {"autres octets", "installateuR", s, cle.Publique},
      {"signature abîmée", "installateur", abimee, cle.Publique},
      {"signature trop longue", "installateur", s + "x", cle.Publique},
      {"signature tronquée", "installateur", s.substr(0, 63), cle.Publique},
      {"sans signature", "installateur", "", cle.Publique},
      {"autre clé", "installateur", s, autre.Publique},
      {"clé livrée", "installateur", s, ClePubliqueMiseAJour()},
      {"clé nulle", "installateur", s, TClePublique{}},
  };
  for (const auto& r : refus) {
    SCOPED_TRACE(r.Cas);
    EXPECT_FALSE(VerifierSignature(r.Donnees, r.Signature, r.Cle));
  }
}

using TestSignatureFichiers = TestKova;

// The installer as a file: read once, and admitted only as a regular file
// whose signature file verifies; the bytes answered are those checked.
TEST_F(TestSignatureFichiers, LireInstallateurVerifie) {
  TCleEssai cle;
  // The explicit length carries the text past its zero byte, where a C string would stop.
  const std::string contenu = std::string("MZ\0\x01installateur", 15) + std::string(200000, 'x');
  EcrireTout(Dossier + "setup.exe", contenu);
  EcrireTout(Dossier + "setup.exe.sig", cle.Signer(contenu));
  std::string lu = "reste";
  ASSERT_TRUE(LireInstallateurVerifie(Dossier + "setup.exe", Dossier + "setup.exe.sig", cle.Publique, lu));
  EXPECT_EQ(lu, contenu);

  EcrireTout(Dossier + "court.sig", cle.Signer(contenu).substr(0, 63));
  // The link leads to the valid installer with its valid signature, so only its being a link can
  // cause the refusal.
  ASSERT_EQ(::symlink((Dossier + "setup.exe").c_str(), (Dossier + "lien.exe").c_str()), 0);
  EcrireTout(Dossier + "modifie.exe", contenu + "!");
  const struct {
    const char* Cas;
    std::string Installateur, Signature;
  } refus[] = {
      {"installateur absent", "absent.exe", "setup.exe.sig"},
      {"signature absente", "setup.exe", "absent.sig"},
      {"signature tronquée", "setup.exe", "court.sig"},
      {"octets modifiés", "modifie.exe", "setup.exe.sig"},
      {"lien vers l'installateur", "lien.exe", "setup.exe.sig"},
      {"un dossier", "", "setup.exe.sig"},
  };
  for (const auto& r : refus) {
    SCOPED_TRACE(r.Cas);
    // Filled again before each case, so that the empty result proves the call cleared it: a caller
    // that ignores the answer is left with no unverified bytes.
    lu = "reste";
    EXPECT_FALSE(LireInstallateurVerifie(Dossier + r.Installateur, Dossier + r.Signature, cle.Publique, lu));
    EXPECT_EQ(lu, "");
  }
}

}  // namespace
