/*
 * Measures the advances of the 256 one-byte characters of a font once and keeps them by font key;
 * the map's entries do not move, so the returned reference stays valid.
 */
#include "LibKOVA/controls/AvancesPolice.h"

#include <QFont>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "LibKOVA/controls/TexteQt.h"

const TAvancesTexte& AvancesPolice(const QFont& Police) {
  static std::map<QString, TAvancesTexte> Polices;
  // The font asked last, found again without making its key (a grid asks
  // at each refresh).
  static QFont& Derniere = *new QFont;
  static const TAvancesTexte* DernieresAvances = nullptr;
  if (DernieresAvances && Police == Derniere) return *DernieresAvances;
  auto [it, Nouvelle] = Polices.try_emplace(Police.key());
  if (Nouvelle) {
    const QFontMetricsF M(Police);
    for (int c = 0; c < 256; ++c) {
      const double A = M.horizontalAdvance(VersQString(std::string(1, static_cast<char>(c))));
      // In 1/64 pixel, rounded up: 7.3 gives 467.2, stored as 468; a negative advance becomes 0.
      it->second.Avances[size_t(c)] = static_cast<uint32_t>(std::max(0.0, std::ceil(A * 64)));
    }
  }
  Derniere = Police;
  DernieresAvances = &it->second;
  return it->second;
}
