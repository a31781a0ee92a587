/*
 * Generates an Ed25519 key pair through OpenSSL in the constructor, then signs texts with its
 * private half, so that tests can verify them with the public half in Publique.
 */
#pragma once
#include <openssl/evp.h>

#include <memory>
#include <string>

#include "network/Signature.h"

// An Ed25519 key pair of the tests, made afresh.
class TCleEssai {
public:
  TCleEssai() : Cle(nullptr, EVP_PKEY_free) {
    std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> ctx(EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr),
                                                               EVP_PKEY_CTX_free);
    EVP_PKEY* k = nullptr;
    EVP_PKEY_keygen_init(ctx.get());
    EVP_PKEY_keygen(ctx.get(), &k);
    Cle.reset(k);
    // On entry n gives the room in Publique; the call then sets it to the length written.
    size_t n = Publique.size();
    EVP_PKEY_get_raw_public_key(k, Publique.data(), &n);
  }
  std::string Signer(const std::string& Donnees) const {
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Ed25519 hashes the message itself, so no digest is named.
    EVP_DigestSignInit(ctx.get(), nullptr, nullptr, nullptr, Cle.get());
    std::string s(64, '\0');
    size_t n = s.size();
    EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(s.data()), &n,
                   reinterpret_cast<const unsigned char*>(Donnees.data()), Donnees.size());
    return s;
  }
  TClePublique Publique{};

private:
  std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> Cle;
};
