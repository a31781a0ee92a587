#include "exchange/TexteLatin.h"

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utrans.h>

#include <memory>
#include <mutex>
#include <vector>

#include "LibKOVA/core/Cp1252.h"

namespace {

// The code point in Windows-1252, or False.
bool CaractereCp1252(UChar32 c, std::string& Sortie) {
  char Octets[U8_MAX_LENGTH];
  int32_t n = 0;
  UBool Erreur = false;
  U8_APPEND(Octets, n, U8_MAX_LENGTH, c, Erreur);
  if (Erreur) return false;
  std::string Un;
  if (!Utf8VersCp1252(std::string_view(Octets, static_cast<size_t>(n)), Un)) return false;
  Sortie += Un;
  return true;
}

// The rules that spell a Latin letter with plain ones, opened once.
struct TTranslitteration {
  UTransliterator* Regles = nullptr;
  TTranslitteration() {
    UErrorCode e = U_ZERO_ERROR;
    Regles = utrans_openU(u"Latin-ASCII", -1, UTRANS_FORWARD, nullptr, 0, nullptr, &e);
    if (U_FAILURE(e)) Regles = nullptr;
  }
  ~TTranslitteration() {
    if (Regles) utrans_close(Regles);
  }
};

// The letter in plain Latin letters through the rules; empty when they
// leave it as it is. The rules are shared: one use at a time.
std::string LettresLatines(UChar32 c) {
  static TTranslitteration T;
  static std::mutex Verrou;
  if (!T.Regles) return {};
  UChar Texte[32];
  int32_t Longueur = 0;
  UBool Erreur = false;
  U16_APPEND(Texte, Longueur, 32, c, Erreur);
  if (Erreur) return {};
  int32_t Limite = Longueur;
  UErrorCode e = U_ZERO_ERROR;
  {
    const std::lock_guard<std::mutex> V(Verrou);
    utrans_transUChars(T.Regles, Texte, &Longueur, 32, 0, &Limite, &e);
  }
  if (U_FAILURE(e) || Longueur <= 0 || Longueur >= 32) return {};
  std::string R;
  for (int32_t i = 0; i < Longueur;) {
    UChar32 x = 0;
    U16_NEXT(Texte, i, Longueur, x);
    if (x == c || x > 0x7E || x < 0x20) return {};
    R += static_cast<char>(x);
  }
  return R;
}

// A character the code page lacks: its letters without their marks, or
// spelt in plain Latin letters, or "?".
bool RemplacerCaractere(UChar32 c, std::string& Sortie) {
  const int8_t Genre = u_charType(c);
  if (Genre == U_NON_SPACING_MARK || Genre == U_ENCLOSING_MARK || Genre == U_COMBINING_SPACING_MARK) return true;
  UErrorCode e = U_ZERO_ERROR;
  if (uscript_getScript(c, &e) == USCRIPT_LATIN && U_SUCCESS(e)) {
    const UNormalizer2* NFD = unorm2_getNFDInstance(&e);
    UChar Decompose[32];
    const int32_t n = U_SUCCESS(e) ? unorm2_getDecomposition(NFD, c, Decompose, 32, &e) : -1;
    if (n > 0 && U_SUCCESS(e)) {
      std::string Lettres;
      bool Ok = true;
      for (int32_t i = 0; i < n && Ok;) {
        UChar32 x = 0;
        U16_NEXT(Decompose, i, n, x);
        const int8_t g = u_charType(x);
        if (g == U_NON_SPACING_MARK || g == U_ENCLOSING_MARK || g == U_COMBINING_SPACING_MARK) continue;
        Ok = CaractereCp1252(x, Lettres);
      }
      if (Ok && !Lettres.empty()) {
        Sortie += Lettres;
        return true;
      }
    }
    const std::string Latin = LettresLatines(c);
    if (!Latin.empty()) {
      Sortie += Latin;
      return true;
    }
  }
  Sortie += '?';
  return true;
}

}  // namespace

bool Utf8VersCp1252Latin(std::string_view Utf8, std::string& Resultat) {
  if (Utf8VersCp1252(Utf8, Resultat)) return false;
  Resultat.clear();
  // Composed first: a letter written with a separate mark (e + ́) is the
  // code page's é when it has one.
  UErrorCode e = U_ZERO_ERROR;
  int32_t Longueur = 0;
  u_strFromUTF8WithSub(nullptr, 0, &Longueur, Utf8.data(), static_cast<int32_t>(Utf8.size()), 0xFFFD, nullptr, &e);
  e = U_ZERO_ERROR;
  std::vector<UChar> Texte(static_cast<size_t>(Longueur) + 1);
  u_strFromUTF8WithSub(Texte.data(), Longueur + 1, &Longueur, Utf8.data(), static_cast<int32_t>(Utf8.size()), 0xFFFD,
                       nullptr, &e);
  if (U_FAILURE(e)) {
    Resultat.assign(Utf8.size() ? 1 : 0, '?');
    return true;
  }
  const UNormalizer2* NFC = unorm2_getNFCInstance(&e);
  std::vector<UChar> Compose(static_cast<size_t>(Longueur) * 3 + 4);
  int32_t n = U_SUCCESS(e) ? unorm2_normalize(NFC, Texte.data(), Longueur, Compose.data(),
                                              static_cast<int32_t>(Compose.size()), &e)
                           : -1;
  if (U_FAILURE(e) || n < 0) {
    Compose = Texte;
    n = Longueur;
  }
  // A text that only needed composing has lost nothing.
  bool Change = false;
  for (int32_t i = 0; i < n;) {
    UChar32 c = 0;
    U16_NEXT(Compose.data(), i, n, c);
    if (!CaractereCp1252(c, Resultat)) {
      RemplacerCaractere(c, Resultat);
      Change = true;
    }
  }
  return Change;
}

std::string SansBlancsAutour(std::string_view Texte) {
  const auto Blanc = [](char c) { return c == ' ' || c == '\t'; };
  while (!Texte.empty() && Blanc(Texte.front())) Texte.remove_prefix(1);
  while (!Texte.empty() && Blanc(Texte.back())) Texte.remove_suffix(1);
  return std::string(Texte);
}
