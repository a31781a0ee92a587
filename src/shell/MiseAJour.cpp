#include "shell/MiseAJour.h"

#include <openssl/evp.h>
#include <stdlib.h>

#include <QDir>
#include <filesystem>
#include <memory>

bool VersionPlusRecente(const TVersion& V, const TVersion& R) {
  if (V.Majeur != R.Majeur) return V.Majeur > R.Majeur;
  if (V.Mineur != R.Mineur) return V.Mineur > R.Mineur;
  if (V.Release != R.Release) return V.Release > R.Release;
  return V.Build > R.Build;
}

const TClePublique& ClePubliqueMiseAJour() {
  static const TClePublique cle = {0xdd, 0x2c, 0x1e, 0x95, 0xdf, 0x5d, 0xf7, 0x21, 0x90, 0xbe, 0x3d,
                                   0xa0, 0x53, 0xc2, 0x1f, 0x85, 0x1c, 0x22, 0xc3, 0xb8, 0xe6, 0xdc,
                                   0xe3, 0xc9, 0xc1, 0xbf, 0x00, 0x9d, 0x3a, 0x39, 0x47, 0xfd};
  return cle;
}

bool VerifierSignature(std::string_view Donnees, std::string_view Signature, const TClePublique& Cle) {
  if (Signature.size() != 64) return false;
  std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> cle(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Cle.data(), Cle.size()), EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!cle || !ctx) return false;
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, cle.get()) != 1) return false;
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(Signature.data()), Signature.size(),
                          reinterpret_cast<const unsigned char*>(Donnees.data()), Donnees.size()) == 1;
}

std::string CreerDossierPrive() {
  std::string modele = QDir::tempPath().toStdString() + "/kova-XXXXXX";
  if (::mkdtemp(modele.data()) == nullptr) return std::string();
  return modele + "/";
}

void SupprimerDossier(const std::string& Dossier) {
  if (Dossier.empty()) return;
  std::error_code e;
  std::filesystem::remove_all(Dossier, e);
}
