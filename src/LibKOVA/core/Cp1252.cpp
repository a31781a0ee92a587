/*
 * Converts texts between Windows-1252 and UTF-8, and compares or folds names on A-Z alone. Towards
 * UTF-8, each byte becomes a code point, through kHaut for 0x80..0x9F, and AjouterUtf8 writes it.
 * The way back reads code points with LireUtf8 and looks up their byte with VersCp1252. CP and
 * EstRepresentableCp1252 run that same conversion, one keeping the text and the other the answer.
 */
#include "LibKOVA/core/Cp1252.h"

#include <cstdint>

namespace {

// Unicode code points of the bytes 0x80..0x9F; the undefined ones map to the
// C1 control of the same value.
const char32_t kHaut[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                            0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                            0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The size of the code point picks the form of one to four bytes: the lead byte takes the top
// bits, each following byte six more. U+20AC gives E2 82 AC.
void AjouterUtf8(std::string& S, char32_t C) {
  if (C < 0x80) {
    S.push_back(static_cast<char>(C));
  } else if (C < 0x800) {
    S.push_back(static_cast<char>(0xC0 | (C >> 6)));
    S.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  } else if (C < 0x10000) {
    S.push_back(static_cast<char>(0xE0 | (C >> 12)));
    S.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
    S.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  } else {
    S.push_back(static_cast<char>(0xF0 | (C >> 18)));
    S.push_back(static_cast<char>(0x80 | ((C >> 12) & 0x3F)));
    S.push_back(static_cast<char>(0x80 | ((C >> 6) & 0x3F)));
    S.push_back(static_cast<char>(0x80 | (C & 0x3F)));
  }
}

// Reads one code point; false on malformed input (I then moves past one byte).
bool LireUtf8(std::string_view T, size_t& I, char32_t& C) {
  const auto b0 = static_cast<uint8_t>(T[I]);
  int n = 0;
  if (b0 < 0x80) {
    C = b0;
    ++I;
    return true;
  }
  // The high bits of the lead byte tell how many continuation bytes follow (n); the rest of it
  // starts the value.
  if ((b0 & 0xE0) == 0xC0) {
    n = 1;
    C = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    n = 2;
    C = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    n = 3;
    C = b0 & 0x07;
  } else {
    ++I;
    return false;
  }
  for (int k = 1; k <= n; ++k) {
    if (I + k >= T.size()) {
      ++I;
      return false;
    }
    const auto b = static_cast<uint8_t>(T[I + k]);
    // Only the lead byte is skipped, so what follows is read afresh: 0xE2 then "A" gives "?" and
    // "A", and the letter is not lost.
    if ((b & 0xC0) != 0x80) {
      ++I;
      return false;
    }
    C = (C << 6) | (b & 0x3F);
  }
  // A longer form than needed (0xC0 0xAF for "/"), a surrogate or a value
  // beyond Unicode is no character: refused like any malformed sequence.
  static const char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
  if (C < kMinimum[n] || (C >= 0xD800 && C <= 0xDFFF) || C > 0x10FFFF) {
    ++I;
    return false;
  }
  I += n + 1;
  return true;
}

int VersCp1252(char32_t C) {
  // Outside 0x80..0x9F, byte and code point have the same value. Those 32 bytes are searched in
  // kHaut, so U+0081 finds its byte while U+0080, absent from the table, gives -1.
  if (C < 0x80 || (C >= 0xA0 && C <= 0xFF)) return static_cast<int>(C);
  for (int k = 0; k < 32; ++k)
    if (kHaut[k] == C) return 0x80 + k;
  return -1;
}

}  // namespace

std::string Cp1252VersUtf8(std::string_view Texte) {
  std::string R;
  R.reserve(Texte.size() + Texte.size() / 4);
  for (char c : Texte) {
    const auto b = static_cast<uint8_t>(c);
    if (b < 0x80)
      R.push_back(c);
    else if (b < 0xA0)
      AjouterUtf8(R, kHaut[b - 0x80]);
    else
      AjouterUtf8(R, b);
  }
  return R;
}

bool Utf8VersCp1252(std::string_view Texte, std::string& Resultat) {
  // Cleared before Texte is read, so Texte must not be a view of Resultat.
  Resultat.clear();
  Resultat.reserve(Texte.size());
  bool ok = true;
  size_t i = 0;
  while (i < Texte.size()) {
    char32_t c = 0;
    // LireUtf8 has already moved i on after a failure, so the loop advances. Each refused lead or
    // stray byte costs one "?", and the conversion goes on to the end.
    if (!LireUtf8(Texte, i, c)) {
      Resultat.push_back('?');
      ok = false;
      continue;
    }
    const int b = VersCp1252(c);
    if (b < 0) {
      Resultat.push_back('?');
      ok = false;
    } else
      Resultat.push_back(static_cast<char>(b));
  }
  return ok;
}

bool EstUtf8Valide(std::string_view Texte) {
  size_t i = 0;
  char32_t c = 0;
  while (i < Texte.size()) {
    // ASCII runs, most of any text, without decoding.
    if (static_cast<uint8_t>(Texte[i]) < 0x80) {
      ++i;
      continue;
    }
    if (!LireUtf8(Texte, i, c)) return false;
  }
  return true;
}

std::string CP(std::string_view Utf8) {
  std::string R;
  Utf8VersCp1252(Utf8, R);
  return R;
}

bool EstRepresentableCp1252(std::string_view Utf8) {
  std::string R;
  return Utf8VersCp1252(Utf8, R);
}

std::string MajusculesAZ(std::string_view Texte) {
  std::string R(Texte);
  // Accented letters stay as they are: their Windows-1252 bytes lie outside a-z, whether char is
  // signed or not.
  for (char& c : R)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return R;
}

std::string MinusculesAZ(std::string_view Texte) {
  std::string R(Texte);
  for (char& c : R)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return R;
}

int ComparerSansCasse(std::string_view A, std::string_view B) {
  const size_t n = A.size() < B.size() ? A.size() : B.size();
  for (size_t i = 0; i < n; ++i) {
    // Compared unsigned, so bytes from 0x80 sort after ASCII on every platform.
    auto a = static_cast<uint8_t>(A[i]);
    auto b = static_cast<uint8_t>(B[i]);
    // Folding goes to capitals, which settles the place of the signs between "Z" and "a": "_" (95)
    // sorts after "B" (66), so "a_" comes after "ab".
    if (a >= 'a' && a <= 'z') a = static_cast<uint8_t>(a - 32);
    if (b >= 'a' && b <= 'z') b = static_cast<uint8_t>(b - 32);
    if (a != b) return a < b ? -1 : 1;
  }
  // One text begins the other: the shorter comes first.
  if (A.size() == B.size()) return 0;
  return A.size() < B.size() ? -1 : 1;
}
