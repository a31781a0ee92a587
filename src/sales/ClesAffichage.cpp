/*
 * Turns numbers and texts into sort keys, and amounts and days into captions. CleNombre and
 * CleNombreDans write a number as fixed-width digits, so comparing the characters compares the
 * values. TClesNiveaux handles several levels at once: each added level is reduced to ranks with
 * the bits they need, Cles packs these from the top of a 128-bit key, and Debut masks a key back
 * to its first levels. Levels must be added from the most important to the least, and Cles must
 * run before LibererRangs empties the ranks.
 */
#include "sales/ClesAffichage.h"

#include <bit>
#include <unordered_map>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/Hote.h"

namespace {
constexpr int64_t Decalage = DecalageCleNombre;
}

// The clamp keeps the moved value between 0 and 2^63 - 1, which fits in 19 digits. For example -1
// gives 4611686018427387903 and 0 gives 4611686018427387904, so the negative sorts first.
std::string CleNombre(int64_t Valeur) {
  if (Valeur < -Decalage) Valeur = -Decalage;
  if (Valeur > Decalage - 1) Valeur = Decalage - 1;
  return CompleterZeros(std::to_string(static_cast<uint64_t>(Valeur + Decalage)), 19);
}

void CleNombreDans(std::string& Cle, int64_t Valeur) {
  if (Valeur < -Decalage) Valeur = -Decalage;
  if (Valeur > Decalage - 1) Valeur = Decalage - 1;
  uint64_t u = static_cast<uint64_t>(Valeur + Decalage);
  char Chiffres[19];
  // Filled from the last digit back; once u reaches 0 the remaining places get '0', which gives
  // the same padding as CleNombre.
  for (int i = 18; i >= 0; --i, u /= 10) Chiffres[i] = static_cast<char>('0' + u % 10);
  Cle.assign(Chiffres, sizeof Chiffres);
}

std::string CleMax() { return CleNombre(std::numeric_limits<int32_t>::max()); }

std::string TexteMontant64(int64_t Montant) {
  if (Montant >= std::numeric_limits<int32_t>::min() && Montant <= std::numeric_limits<int32_t>::max())
    return FormaterMontant(static_cast<int32_t>(Montant));
  // The negation is done unsigned because the opposite of the lowest int64 does not fit in an
  // int64. As an example, 5000000000 gives "50000000,00".
  const uint64_t m = Montant < 0 ? 0 - static_cast<uint64_t>(Montant) : static_cast<uint64_t>(Montant);
  return (Montant < 0 ? "-" : "") + std::to_string(m / 100) + "," + CompleterZeros(std::to_string(m % 100), 2);
}

std::string TexteMontantPositif(int64_t Montant) { return Montant > 0 ? TexteMontant64(Montant) : std::string(); }

std::string TexteMoisAnnee(TJour Jour) {
  return CP(NomMois(MoisDe(Jour))) + " " + CompleterZeros(std::to_string(AnneeDe(Jour)), 4);
}

std::string TexteMoisCourtAnnee(TJour Jour) {
  return CP(NomMoisCourt(MoisDe(Jour))) + " " + CompleterZeros(std::to_string(AnneeDe(Jour)), 4);
}

TJour DebutMois(TJour Jour) { return PremierJourMois(AnneeDe(Jour), MoisDe(Jour)); }

// --- complete keys by levels -----------------------------------------------------------------------

void TClesNiveaux::Ajouter(std::vector<uint32_t> R, uint32_t Plus) {
  // Plus is the highest rank, so five distinct values, ranked 1 to 5, take 3 bits.
  Largeurs.push_back(static_cast<unsigned>(std::bit_width(Plus)));
  Rangs.push_back(std::move(R));
}

// Lu keeps the row each value came from, so the rank found after the sort goes back to that row.
// Values 7, 3, 7 give the ranks 2, 1, 2.
void TClesNiveaux::AjouterNombres(const std::vector<TCleIndex>& Valeurs) {
  std::vector<TCleLue> c(n), tampon;
  for (size_t i = 0; i < n; ++i) c[i] = {Valeurs[i], static_cast<uint32_t>(i)};
  TrierClesLues(c, tampon);
  std::vector<uint32_t> R(n);
  uint32_t r = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i == 0 || !(c[i].Cle == c[i - 1].Cle)) ++r;
    R[c[i].Lu] = r;
  }
  Ajouter(std::move(R), r);
}

// The views in v point into the strings held by Noms. An unordered_map leaves its elements in
// place when it grows, so they stay valid until AjouterTextes returns.
void TClesNiveaux::AjouterNomsHotes(const std::vector<const THote*>& Hotes) {
  std::unordered_map<const THote*, std::string> Noms;
  std::vector<std::string_view> v(Hotes.size());
  for (size_t i = 0; i < Hotes.size(); ++i) {
    auto [it, Nouveau] = Noms.try_emplace(Hotes[i]);
    if (Nouveau) {
      it->second = Hotes[i] ? Hotes[i]->NomAffiche(4) : std::string();
      if (it->second.empty()) it->second = " ";
    }
    v[i] = it->second;
  }
  AjouterTextes(v, true);
}

void TClesNiveaux::AjouterTextes(const std::vector<std::string_view>& Textes, bool SansCasse) {
  // The distinct texts (rows next to each other often share theirs), then
  // their order.
  std::unordered_map<std::string_view, uint32_t> Numeros;
  std::vector<std::string_view> Distincts;
  std::vector<uint32_t> R(n);
  for (size_t i = 0; i < n; ++i) {
    const std::string_view t = Textes[i];
    if (i > 0 && t == Textes[i - 1]) {
      R[i] = R[i - 1];
      continue;
    }
    const auto [it, Nouveau] = Numeros.try_emplace(t, static_cast<uint32_t>(Distincts.size()));
    if (Nouveau) Distincts.push_back(t);
    R[i] = it->second;
  }
  std::vector<uint32_t> Ordre(Distincts.size());
  for (uint32_t k = 0; k < Ordre.size(); ++k) Ordre[k] = k;
  auto Comparer = [&](uint32_t a, uint32_t b) {
    return SansCasse ? ComparerSansCasse(Distincts[a], Distincts[b]) : Distincts[a].compare(Distincts[b]);
  };
  std::sort(Ordre.begin(), Ordre.end(), [&](uint32_t a, uint32_t b) { return Comparer(a, b) < 0; });
  // Texts equal once folded share their rank.
  std::vector<uint32_t> RangDe(Distincts.size());
  uint32_t r = 0;
  for (size_t k = 0; k < Ordre.size(); ++k) {
    if (k == 0 || Comparer(Ordre[k - 1], Ordre[k]) != 0) ++r;
    RangDe[Ordre[k]] = r;
  }
  // Until here R held each text's number in order of first appearance; that number is now replaced
  // by its sorted rank.
  for (uint32_t& x : R) x = RangDe[x];
  Ajouter(std::move(R), r);
}

std::vector<TCleIndex> TClesNiveaux::Cles() const {
  std::vector<TCleIndex> C(n);
  unsigned Haut = 128;  // the bit above the next level
  for (size_t k = 0; k < Rangs.size() && k < NiveauxMax; ++k) {
    // With widths 2 and 3, the first ranks are shifted by 126 and the second by 123, so ranks 2
    // and 4 give the leading bits 10 100.
    Haut -= Largeurs[k];
    for (size_t i = 0; i < n; ++i) {
      const unsigned __int128 v = static_cast<unsigned __int128>(Rangs[k][i]) << Haut;
      C[i].Haut |= static_cast<uint64_t>(v >> 64);
      C[i].Bas |= static_cast<uint64_t>(v);
    }
  }
  return C;
}

TCleIndex TClesNiveaux::Debut(TCleIndex Cle, int Niveaux) const {
  unsigned Garde = 0;
  for (int k = 0; k < Niveaux && k < static_cast<int>(Largeurs.size()); ++k) Garde += Largeurs[k];
  // Leaving early also avoids a shift by 128, which is undefined on a 128-bit type.
  if (Garde == 0) return {};
  if (Garde >= 128) return Cle;
  const unsigned __int128 Masque = ~static_cast<unsigned __int128>(0) << (128 - Garde);
  return {Cle.Haut & static_cast<uint64_t>(Masque >> 64), Cle.Bas & static_cast<uint64_t>(Masque)};
}
