/*
 * Reads an amount typed as text into hundredths, cutting extra decimals instead of rounding.
 * Valeur is written only when the answer is Lue.
 */
#include "accounting/LectureCentiemes.h"

#include <cstdint>
#include <limits>

namespace {

// In Windows-1252, \xA0 is the non-breaking space.
bool EstBlancLectureCentiemes(char C) { return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\xA0'; }

}  // namespace

TLectureCentiemes LireCentiemesTronques(const std::string& Texte, int32_t& Valeur) {
  size_t Debut = 0, Fin = Texte.size();
  while (Debut < Fin && EstBlancLectureCentiemes(Texte[Debut])) ++Debut;
  while (Fin > Debut && EstBlancLectureCentiemes(Texte[Fin - 1])) --Fin;
  size_t i = Debut;
  bool Negatif = false;
  if (i < Fin && (Texte[i] == '-' || Texte[i] == '+')) Negatif = Texte[i++] == '-';
  int64_t Unites = 0;
  int ChiffresUnites = 0, ChiffresDecimaux = 0;
  int64_t Decimales = 0;  // the first two decimal digits, as hundredths
  bool Separateur = false;
  constexpr int64_t Plafond = int64_t{std::numeric_limits<int32_t>::max()} + 1;
  for (; i < Fin; ++i) {
    const char C = Texte[i];
    if (C >= '0' && C <= '9') {
      if (!Separateur) {
        Unites = Unites * 10 + (C - '0');
        // Testing at each digit keeps a long number from overflowing: 21474836 units pass,
        // 21474837 do not.
        if (Unites * 100 > Plafond) return TLectureCentiemes::Illisible;
        ++ChiffresUnites;
      } else {
        // For "-12,345", 3 adds 30, 4 adds 4 and 5 is dropped, which gives -1234.
        if (ChiffresDecimaux < 2) Decimales += (C - '0') * (ChiffresDecimaux == 0 ? 10 : 1);
        ++ChiffresDecimaux;
      }
    } else if ((C == ',' || C == '.') && !Separateur) {
      Separateur = true;
    } else {
      return TLectureCentiemes::Illisible;
    }
  }
  // A lone sign or separator counts as empty too.
  if (ChiffresUnites == 0 && ChiffresDecimaux == 0) return TLectureCentiemes::Vide;
  const int64_t Centiemes = (Unites * 100 + Decimales) * (Negatif ? -1 : 1);
  // The ceiling above admits one hundredth too many, needed for -21474836,48; its positive twin is
  // refused here.
  if (Centiemes > std::numeric_limits<int32_t>::max() || Centiemes < std::numeric_limits<int32_t>::min())
    return TLectureCentiemes::Illisible;
  Valeur = static_cast<int32_t>(Centiemes);
  return TLectureCentiemes::Lue;
}
