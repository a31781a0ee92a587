/*
 * Converts amounts between text and int64 hundredths, and formats names, codes and dates. Reading
 * goes through LireEntier or ChiffresVersEntier: the first is strict and its callers answer a bad
 * text with an error box and 0, the second skips whatever is not a digit and throws when the
 * number is too large. Writing an amount ends in FormaterCentimes, which alone decides how the
 * sign, comma and two decimals look.
 */
#include "LibKOVA/core/Texte.h"

#include <cmath>
#include <limits>

#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"

namespace {

char MajusculeAZ(char C) { return (C >= 'a' && C <= 'z') ? static_cast<char>(C - 'a' + 'A') : C; }
char MinusculeAZ(char C) { return (C >= 'A' && C <= 'Z') ? static_cast<char>(C - 'A' + 'a') : C; }

// "-" in front once, the units, ",", two digits of hundredths.
std::string FormaterCentimes(int64_t Centimes) {
  const bool negatif = Centimes < 0;
  // Negated as unsigned because the lowest int64 has no positive counterpart; its magnitude still
  // comes out right.
  const uint64_t a = negatif ? 0 - static_cast<uint64_t>(Centimes) : static_cast<uint64_t>(Centimes);
  std::string centimes = std::to_string(a % 100);
  if (centimes.size() < 2) centimes.insert(0, 1, '0');
  return (negatif ? "-" : "") + std::to_string(a / 100) + "," + centimes;
}

// A decimal integer with an optional sign, nothing else; false when the text
// is not one or when it leaves the int64 range far behind (any value beyond
// the int32 range is refused by the callers anyway).
bool LireEntier(std::string_view T, int64_t& V) {
  std::size_t i = 0;
  bool negatif = false;
  if (i < T.size() && (T[i] == '+' || T[i] == '-')) {
    negatif = T[i] == '-';
    ++i;
  }
  if (i == T.size()) return false;
  int64_t v = 0;
  for (; i < T.size(); ++i) {
    if (!EstChiffre(T[i])) return false;
    v = v * 10 + (T[i] - '0');
    // Checked after each digit, so v * 10 cannot overflow, and the callers can still multiply the
    // result by 100 within int64.
    if (v > (int64_t{1} << 40)) return false;
  }
  V = negatif ? -v : v;
  return true;
}

// The amount of a text holding a comma, in hundredths; false on bad input.
bool LireMontantAvecVirgule(std::string_view T, int64_t& Centimes) {
  const std::size_t virgule = T.find(',');
  std::string_view unites = T.substr(0, virgule);
  // At most two characters after the comma are looked at: "12,345" gives 1234.
  std::string_view decimales = T.substr(virgule + 1, 2);
  bool negatif = false;
  int64_t u = 0;
  if (!unites.empty()) {
    // The sign is kept apart from the number, since the units of "-0,50" read as 0 and would lose
    // it.
    negatif = unites[0] == '-';
    if (!LireEntier(unites, u)) return false;
    if (u < 0) u = -u;
  }
  int64_t d = 0;
  for (char c : decimales)
    if (!EstChiffre(c)) return false;
  if (decimales.size() == 1)
    d = (decimales[0] - '0') * 10;
  else if (decimales.size() == 2)
    d = (decimales[0] - '0') * 10 + (decimales[1] - '0');
  Centimes = u * 100 + d;
  if (negatif) Centimes = -Centimes;
  return true;
}

// The common way out for unreadable input. The caller receives the same 0 as for a typed zero;
// only the box tells them apart.
int32_t RefuserSaisie() {
  AfficherErreurStandard(MessageValeurEntiere);
  return 0;
}

}  // namespace

bool EstChiffre(char C) { return C >= '0' && C <= '9'; }

bool Blanc(std::string_view Texte) {
  // Compared as unsigned: where char is signed, accented Windows-1252 letters would be negative
  // and pass for blanks.
  for (char c : Texte)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

std::string FormaterMontant(int64_t Montant) { return FormaterCentimes(Montant); }

std::string FormaterMontantReel(long double Montant) {
  if (!std::isfinite(Montant)) return FormaterCentimes(0);
  return FormaterCentimes(ArrondirReel(Montant));
}

std::string FormaterMontantDecimal(long double Valeur) {
  if (!std::isfinite(Valeur)) return FormaterCentimes(0);
  const long double c = std::fabs(Valeur) * 100.0L;
  // Stays under the int64 maximum, about 9.22e18, so the cast below is defined; larger values show
  // as "0,00".
  if (c >= 9.0e18L) return FormaterCentimes(0);
  // Hundredths are truncated, but a value that is a whole hundredth up to
  // its binary representation (0.29 is stored as 0.28999...) keeps it: the
  // truncation is meant for the third decimal, not for the last bit.
  const long double proche = std::nearbyintl(c);
  // The tolerance grows with the value but never falls below 1e-12. For 12.345, c is about 1234.5,
  // half a unit from the nearest whole number and far outside the tolerance, so it is truncated to
  // 1234.
  const long double tolerance = 1e-12L * (c > 1.0L ? c : 1.0L);
  const int64_t centimes = static_cast<int64_t>(std::fabs(c - proche) <= tolerance ? proche : std::truncl(c));
  return FormaterCentimes(Valeur < 0 && centimes != 0 ? -centimes : centimes);
}

int32_t TexteVersCentimes(const std::string& Texte) {
  // Works on a copy: " 1 234.5" becomes "1234,5" and gives 123450, while "12", having no comma, is
  // whole units and gives 1200.
  std::string t = Texte;
  SupprimerEspaces(t);
  RemplacerCaractere(t, '.', ',');
  int64_t centimes = 0;
  if (t.find(',') == std::string::npos) {
    if (!LireEntier(t, centimes)) return RefuserSaisie();
    centimes *= 100;
  } else if (!LireMontantAvecVirgule(t, centimes)) {
    return RefuserSaisie();
  }
  int32_t r = 0;
  // Beyond 21 474 836,47 the amount is refused rather than wrapped round to
  // some other amount.
  if (!VersInt32(centimes, r)) return RefuserSaisie();
  return r;
}

int32_t SaisieVersCentimes(const std::string& Texte) {
  if (Texte.find(',') != std::string::npos) return TexteVersCentimes(Texte);
  std::string_view t = Texte;
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
  int64_t unites = 0;
  int32_t r = 0;
  // LireEntier's limit keeps the product within int64, so VersInt32 judges the true amount.
  if (!LireEntier(t, unites) || !VersInt32(unites * 100, r)) return RefuserSaisie();
  return r;
}

long double TexteVersCentimesReel(const std::string& Texte) {
  std::string t = Texte;
  SupprimerEspaces(t);
  const std::size_t virgule = t.find(',');
  const std::string unites = t.substr(0, virgule);
  std::string decimales = virgule == std::string::npos ? std::string() : t.substr(virgule + 1);
  GarderChiffres(decimales);
  // Cut before the conversion, so a long run of decimals cannot raise the exception; only the
  // units can.
  if (decimales.size() > 2) decimales.resize(2);
  int64_t d = ChiffresVersEntier(decimales);
  if (decimales.size() == 1) d *= 10;
  // Widened before the multiplication, as int32 units times 100 could overflow.
  const int64_t centimes = static_cast<int64_t>(ChiffresVersEntier(unites)) * 100 + d;
  return static_cast<long double>(centimes);
}

int32_t ChiffresVersEntier(const std::string& Texte) {
  int64_t v = 0;
  for (char c : Texte) {
    if (!EstChiffre(c)) continue;
    v = v * 10 + (c - '0');
    // Tested at each digit, so the int64 never grows far past the int32 range however long the
    // text is.
    if (v > std::numeric_limits<int32_t>::max()) {
      std::string chiffres = Texte;
      GarderChiffres(chiffres);
      throw EErreurConversion("'" + chiffres + "' n'est pas une valeur entière valide.");
    }
  }
  return static_cast<int32_t>(v);
}

void SupprimerEspaces(std::string& Texte) {
  std::string r;
  r.reserve(Texte.size());
  std::size_t debut = 0, fin = Texte.size();
  while (debut < fin && static_cast<unsigned char>(Texte[debut]) <= ' ') ++debut;
  while (fin > debut && static_cast<unsigned char>(Texte[fin - 1]) <= ' ') --fin;
  // Only the space character is dropped inside the text; a tab between two words stays.
  for (std::size_t i = debut; i < fin; ++i)
    if (Texte[i] != ' ') r += Texte[i];
  Texte = std::move(r);
}

void RemplacerCaractere(std::string& Texte, char Ancien, char Nouveau) {
  for (char& c : Texte)
    if (c == Ancien) c = Nouveau;
}

void GarderChiffres(std::string& Texte) {
  std::string r;
  for (char c : Texte)
    if (EstChiffre(c)) r += c;
  Texte = std::move(r);
}

std::string CompleterEspaces(const std::string& Texte, int Longueur) {
  // Compared as int, so a negative length also returns the text unchanged.
  if (Longueur <= static_cast<int>(Texte.size())) return Texte;
  return std::string(static_cast<std::size_t>(Longueur) - Texte.size(), ' ') + Texte;
}

std::string CompleterZeros(const std::string& Texte, int Longueur) {
  if (Longueur <= static_cast<int>(Texte.size())) return Texte;
  return std::string(static_cast<std::size_t>(Longueur) - Texte.size(), '0') + Texte;
}

namespace {
constexpr std::string_view Separateurs = " .-&'";

std::string Capitaliser(std::string_view Partie) {
  std::string r;
  r.reserve(Partie.size());
  for (std::size_t i = 0; i < Partie.size(); ++i) r += i == 0 ? MajusculeAZ(Partie[i]) : MinusculeAZ(Partie[i]);
  return r;
}
}  // namespace

std::size_t PremierSeparateur(std::string_view Texte) { return Texte.find_first_of(Separateurs); }

std::string FormaterNomPropre(const std::string& Texte) {
  std::string_view t = Texte;
  while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ') t.remove_prefix(1);
  while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ') t.remove_suffix(1);
  if (t.empty()) return {};
  // A name in one part is capitalised whatever its length: "li" gives "Li", though the same two
  // letters beside a separator would stay as typed.
  if (PremierSeparateur(t) == std::string_view::npos) return Capitaliser(t);
  std::string r;
  r.reserve(t.size());
  while (!t.empty()) {
    const std::size_t p = PremierSeparateur(t);
    // Separators are copied one by one, so repeated ones survive and each turn of the loop
    // shortens the text. "jean de la tour" gives "Jean de la Tour".
    if (p == 0) {
      r += t[0];
      t.remove_prefix(1);
      continue;
    }
    const std::string_view partie = t.substr(0, p);  // to the end when npos
    r += partie.size() >= 3 ? Capitaliser(partie) : std::string(partie);
    t.remove_prefix(partie.size());
  }
  return r;
}

int CiviliteDepuisTexte(const std::string& Texte) {
  if (Texte.empty()) return 0;
  for (int i = 1; i < 4; ++i)
    if (ComparerSansCasse(Texte, TextesCivilite[i]) == 0) return i;
  return 0;
}

std::string DateVersAAMMJJ(TJour Jour) {
  int a, m, j;
  DecoderDate(Jour, a, m, j);
  auto deux = [](int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
  };
  // The double modulo keeps the two digits positive even for a negative year; 2005 gives "05".
  return deux(((a % 100) + 100) % 100) + deux(m) + deux(j);
}

int ComparerNumeros(std::string_view A, std::string_view B) {
  // Length decides first, which puts "9" before "10" and "Z" before "AA".
  if (A.size() != B.size()) return A.size() < B.size() ? -1 : 1;
  for (std::size_t i = 0; i < A.size(); ++i)
    if (A[i] != B[i]) return static_cast<unsigned char>(A[i]) - static_cast<unsigned char>(B[i]);
  return 0;
}

std::string CodeAlphaSuivant(std::string_view Code) {
  std::string c(Code.substr(0, 4));
  if (c.empty()) return "A";
  std::size_t i = c.size();
  while (i > 0 && c[i - 1] == 'Z') c[--i] = 'A';
  if (i == 0)
    c += 'A';
  else
    c[i - 1] = static_cast<char>(c[i - 1] + 1);
  if (c.size() > 4) c.resize(4);
  return c;
}

void CopierLignes(const std::vector<std::string>& Source, std::vector<std::string>& Cible) {
  if (&Source == &Cible) return;
  Cible = Source;
}
