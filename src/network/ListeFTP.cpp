/*
 * Turns the text of an FTP folder listing into TEntreeFTP items. Both parsers take their lines
 * from LignesServeur, skip those they cannot read and keep the server's order. The MLSD form names
 * its facts and gives its dates in UTC, which DepuisUTC converts to local time. The LIST form
 * relies on the position of its fields, and its times are kept as written. The functions keep no
 * state between calls.
 */
#include "network/ListeFTP.h"

#include <ctime>

namespace {

// The digits of an unsigned decimal number, -1 when there are none or when
// it does not fit.
int64_t LireNombre(const std::string& Texte) {
  // Eighteen digits always fit in an int64_t, so the sum below cannot overflow. A sign or a blank
  // is refused like any other character that is no digit.
  if (Texte.empty() || Texte.size() > 18) return -1;
  int64_t v = 0;
  for (char c : Texte) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

// Changes ASCII letters only, whatever the locale; UTF-8 bytes pass through unchanged.
std::string Minuscules(std::string T) {
  for (char& c : T)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return T;
}

// A calendar date and time given in UTC, as local time; 0 when it is no
// date and time.
TDateHeure DepuisUTC(int Annee, int Mois, int Jour, int Heure, int Minute, int Seconde) {
  if (Annee < 1 || !DateValide(Annee, Mois, Jour) || Heure < 0 || Heure > 23 || Minute < 0 || Minute > 59 ||
      Seconde < 0 || Seconde > 59)
    return 0;
  std::tm u{};
  u.tm_year = Annee - 1900;
  u.tm_mon = Mois - 1;
  u.tm_mday = Jour;
  u.tm_hour = Heure;
  u.tm_min = Minute;
  u.tm_sec = Seconde;
  // timegm reads the fields as UTC and localtime_r applies the system's time zone, which can
  // change the day: 23:30 becomes 00:30 of the next day one hour east. The date is therefore
  // checked again afterwards.
  const std::time_t t = ::timegm(&u);
  std::tm l{};
  if (::localtime_r(&t, &l) == nullptr || !DateValide(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday)) return 0;
  return EncoderDate(l.tm_year + 1900, l.tm_mon + 1, l.tm_mday) + EncoderHeure(l.tm_hour, l.tm_min, l.tm_sec);
}

// Knows the English three-letter names in any case and answers 1 to 12, or 0 for anything else, a
// full name such as "June" included.
int NumeroMois(const std::string& Nom) {
  static const char* const mois[] = {"jan", "feb", "mar", "apr", "may", "jun",
                                     "jul", "aug", "sep", "oct", "nov", "dec"};
  const std::string n = Minuscules(Nom);
  for (int i = 0; i < 12; ++i)
    if (n == mois[i]) return i + 1;
  return 0;
}

}  // namespace

std::vector<std::string> LignesServeur(const std::string& Texte) {
  std::vector<std::string> l;
  size_t d = 0;
  while (d < Texte.size()) {
    size_t f = Texte.find('\n', d);
    // A last line without a line end is still taken; d then passes the size and the loop ends.
    if (f == std::string::npos) f = Texte.size();
    std::string ligne = Texte.substr(d, f - d);
    if (!ligne.empty() && ligne.back() == '\r') ligne.pop_back();
    if (!ligne.empty()) l.push_back(ligne);
    d = f + 1;
  }
  return l;
}

std::vector<TEntreeFTP> AnalyserListeMLSD(const std::string& Texte) {
  std::vector<TEntreeFTP> r;
  for (const std::string& ligne : LignesServeur(Texte)) {
    // The first blank ends the facts, so the name keeps its own blanks: "type=file;size=12; a
    // b.txt" gives "a b.txt". A line without a name is skipped.
    const size_t espace = ligne.find(' ');
    if (espace == std::string::npos || espace + 1 >= ligne.size()) continue;
    TEntreeFTP e;
    e.Nom = ligne.substr(espace + 1);
    bool taille = false;
    const std::string faits = ligne.substr(0, espace);
    size_t d = 0;
    while (d < faits.size()) {
      size_t f = faits.find(';', d);
      if (f == std::string::npos) f = faits.size();
      const std::string fait = faits.substr(d, f - d);
      d = f + 1;
      const size_t egal = fait.find('=');
      if (egal == std::string::npos) continue;
      const std::string cle = Minuscules(fait.substr(0, egal));
      const std::string valeur = fait.substr(egal + 1);
      if (cle == "type") {
        // Anything but "file" counts as no file. Entries for the folder itself or its parent
        // ("cdir", "pdir") are not filtered out, so callers receive them when the server lists
        // them.
        e.EstFichier = Minuscules(valeur) == "file";
      } else if (cle == "size") {
        const int64_t t = LireNombre(valeur);
        taille = t >= 0;
        e.Taille = taille ? t : 0;
      } else if (cle == "modify" && valeur.size() >= 14) {
        // Reads l digits at p: for "20240131120000", n(4, 2) is 1 and n(6, 2) is 31.
        const auto n = [&](size_t p, size_t l) { return static_cast<int>(LireNombre(valeur.substr(p, l))); };
        // The 14 characters must all be digits before they are cut up. Fractions of a second after
        // them are ignored, and an unreadable date stays 0.
        if (LireNombre(valeur.substr(0, 14)) >= 0)
          e.Date = DepuisUTC(n(0, 4), n(4, 2), n(6, 2), n(8, 2), n(10, 2), n(12, 2));
      }
    }
    r.push_back(e);
  }
  return r;
}

std::vector<TEntreeFTP> AnalyserListeLIST(const std::string& Texte, TDateHeure Maintenant) {
  std::vector<TEntreeFTP> r;
  int annee, mois, jour;
  // Only the day of Maintenant matters; it serves to guess the year of dates given without one.
  DecoderDate(JourDe(Maintenant), annee, mois, jour);
  for (const std::string& ligne : LignesServeur(Texte)) {
    // Eight fields separated by blanks, then the name as it stands.
    std::vector<std::string> champs;
    // In "-rw-r--r-- 1 u g 1024 Jan 5 12:30 a b.txt" field 4 is the size, 5 the month, 6 the day
    // and 7 the time or year. A short line such as "total 12" runs out of fields and is skipped.
    size_t p = 0;
    while (champs.size() < 8) {
      while (p < ligne.size() && ligne[p] == ' ') ++p;
      const size_t d = p;
      while (p < ligne.size() && ligne[p] != ' ') ++p;
      if (d == p) break;
      champs.push_back(ligne.substr(d, p - d));
    }
    if (champs.size() < 8 || p >= ligne.size()) continue;
    // p is on the blank that ends the eighth field. Just that one is dropped, so further blanks
    // belong to the name.
    std::string nom = ligne.substr(p + 1);
    const int m = NumeroMois(champs[5]);
    const int64_t j = LireNombre(champs[6]);
    const int64_t taille = LireNombre(champs[4]);
    if (nom.empty() || m == 0 || j < 1 || j > 31 || taille < 0) continue;
    TEntreeFTP e;
    e.EstFichier = champs[0][0] == '-';
    // A symbolic link is listed as "name -> target"; the target is cut off, and EstFichier stays
    // false.
    if (champs[0][0] == 'l') {
      const size_t fleche = nom.find(" -> ");
      if (fleche != std::string::npos) nom.erase(fleche);
      if (nom.empty()) continue;
    }
    e.Nom = nom;
    e.Taille = taille;
    const std::string& hy = champs[7];
    // With a time instead of a year, this year is assumed unless the date would be ahead. On 10
    // March 2024, "Mar 11" stays in 2024, the one day of margin allowing for a server ahead of
    // local time, while "Mar 12" and "Dec 5" go to 2023.
    int a = annee, h = 0, mi = 0;
    if (hy.size() == 5 && hy[2] == ':') {
      h = static_cast<int>(LireNombre(hy.substr(0, 2)));
      mi = static_cast<int>(LireNombre(hy.substr(3, 2)));
      if (h < 0 || h > 23 || mi < 0 || mi > 59) continue;
      // A date without year is within the last twelve months.
      if (m > mois || (m == mois && j > jour + 1)) a = annee - 1;
    } else {
      // A field that is no number gives -1 and falls to the range test. The time stays at
      // midnight, as the line tells none.
      a = static_cast<int>(LireNombre(hy));
      if (a < 1900 || a > 9999) continue;
    }
    // The day was only checked against 31; now that the year is known, 30 February or 29 February
    // of a common year drops the line.
    if (!DateValide(a, m, static_cast<int>(j))) continue;
    e.Date = EncoderDate(a, m, static_cast<int>(j)) + EncoderHeure(h, mi);
    r.push_back(e);
  }
  return r;
}
