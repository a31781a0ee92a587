#include <gtest/gtest.h>

#include "network/CleEssai.h"
#include "network/Signature.h"

namespace {

TEST(Signature, SeuleLaSignatureDeLaCleSurCesOctetsEstAdmise) {
  TCleEssai cle, autre;
  const std::string s = cle.Signer("installateur");
  EXPECT_TRUE(VerifierSignature("installateur", s, cle.Publique));
  EXPECT_TRUE(VerifierSignature("", cle.Signer(""), cle.Publique));

  std::string abimee = s;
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

}  // namespace
