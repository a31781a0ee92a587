/*
 * Loads an installer and its detached signature into memory and hands the bytes out only once the
 * Ed25519 check has passed. LireInstallateurVerifie reads both files, gives the buffers to
 * VerifierSignature, then moves the checked buffer to the caller, so no second read comes between
 * the check and the use. The shipped key is decoded from hexadecimal text at compile time.
 */
#include "network/Signature.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace {

constexpr int Chiffre(char c) {
  return c >= '0' && c <= '9'   ? c - '0'
         : c >= 'a' && c <= 'f' ? c - 'a' + 10
         : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                : -1;
}

// The key from its 64 hexadecimal digits, checked when the program is
// compiled.
constexpr TClePublique CleDepuisHexa(std::string_view Hexa) {
  TClePublique c{};
  // A throw reached during constant evaluation stops the build, which is how a wrong length or a
  // character outside 0-9, a-f and A-F is reported. Two digits make one byte: "a7" gives 10 * 16 +
  // 7 = 167.
  if (Hexa.size() != 2 * c.size()) throw "64 hexadecimal digits expected";
  for (size_t i = 0; i < c.size(); ++i) {
    const int h = Chiffre(Hexa[2 * i]), b = Chiffre(Hexa[2 * i + 1]);
    if (h < 0 || b < 0) throw "64 hexadecimal digits expected";
    c[i] = static_cast<uint8_t>(h * 16 + b);
  }
  return c;
}

constexpr TClePublique CleLivree = CleDepuisHexa(KOVA_CLE_MISE_A_JOUR);

}  // namespace

const TClePublique& ClePubliqueMiseAJour() { return CleLivree; }

bool VerifierSignature(std::string_view Donnees, std::string_view Signature, const TClePublique& Cle) {
  if (Signature.size() != 64) return false;
  std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> cle(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Cle.data(), Cle.size()), EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!cle || !ctx) return false;
  // Ed25519 does its own hashing: no digest is named, and the message must be passed whole in one
  // call.
  if (EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, cle.get()) != 1) return false;
  return EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(Signature.data()), Signature.size(),
                          reinterpret_cast<const unsigned char*>(Donnees.data()), Donnees.size()) == 1;
}

namespace {

// The whole content of a regular file, read through one descriptor; a link
// or anything but a regular file is refused.
bool LireFichierRegulierSignature(const std::string& Chemin, std::string& Contenu) {
  Contenu.clear();
  const int fd = ::open(Chemin.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  // The type is asked of the open descriptor, not of the path, so it is that of the file read
  // below even if the path changes meanwhile.
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  char tampon[65536];
  while (ok) {
    const ssize_t n = ::read(fd, tampon, sizeof tampon);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    Contenu.append(tampon, static_cast<size_t>(n));
  }
  ::close(fd);
  // A read that fails midway leaves no partial content behind.
  if (!ok) Contenu.clear();
  return ok;
}

}  // namespace

bool LireInstallateurVerifie(const std::string& Chemin, const std::string& CheminSignature, const TClePublique& Cle,
                             std::string& Octets) {
  std::string octets, signature;
  Octets.clear();
  if (!LireFichierRegulierSignature(Chemin, octets) || !LireFichierRegulierSignature(CheminSignature, signature) ||
      !VerifierSignature(octets, signature, Cle))
    return false;
  Octets = std::move(octets);
  return true;
}
