#include "model/NomsHotes.h"

#include <string_view>

#include "LibKOVA/core/Cp1252.h"
#include "model/FluxTable.h"
#include "model/Hote.h"

namespace {
// A hash (FNV-1a) of texts in capitals (A to Z), each followed by a
// separator. The guests found under a hash are checked against the texts:
// two keys of one hash cost a comparison, not a wrong answer.
struct THachage {
  uint64_t Valeur = 14695981039346656037ull;
  void Octet(unsigned char c) { Valeur = (Valeur ^ c) * 1099511628211ull; }
  void Texte(std::string_view T) {
    for (char c : T) Octet(static_cast<unsigned char>(c >= 'a' && c <= 'z' ? c - 32 : c));
    Octet(0);
    Octet(0xFF);
  }
};
const std::string THote::*const DetailsHote[3] = {&THote::Prenom, &THote::Adresse1, &THote::Adresse2};
const THote& H(const TKOVAArticle* A) { return *static_cast<const THote*>(A); }
}  // namespace

uint64_t TNomsHotes::Cle(const THote& H, int Details) {
  THachage h;
  h.Texte(H.Nom);
  for (int d = 0; d < 3; ++d)
    if (Details >> d & 1) h.Texte(H.*DetailsHote[d]);
  return h.Valeur;
}

void TNomsHotes::Construire(int Details) const {
  auto& m = ParDetails[Details];
  m.clear();
  m.reserve(Table.Articles.size());
  for (TKOVAArticle* a : Table.Articles) m.emplace(Cle(H(a), Details), static_cast<THote*>(a));
  Faits |= static_cast<uint8_t>(1u << Details);
}

void TNomsHotes::Noter(THote* Hote) {
  if (!Hote || Faits == 0) return;
  for (int d = 0; d < 8; ++d)
    if (Faits >> d & 1) ParDetails[d].emplace(Cle(*Hote, d), Hote);
}

void TNomsHotes::Oublier(const THote* Hote) {
  if (!Hote || Faits == 0) return;
  for (int d = 0; d < 8; ++d) {
    if (!(Faits >> d & 1)) continue;
    const uint64_t k = Cle(*Hote, d);
    for (auto i = ParDetails[d].find(k); i != ParDetails[d].end() && i->first == k; ++i)
      if (i->second == Hote) {
        ParDetails[d].erase(i);
        break;
      }
  }
}

std::vector<THote*> TNomsHotes::Homonymes(const std::string& Nom, const std::string& Prenom,
                                          const std::string& Adresse1, const std::string& Adresse2,
                                          size_t Limite) const {
  std::vector<THote*> r;
  const std::string nom = Rogner(Nom);
  if (nom.empty() || Limite == 0) return r;
  // The details given; a guest's must be the same text.
  const std::string* donnes[3] = {&Prenom, &Adresse1, &Adresse2};
  int details = 0;
  for (int d = 0; d < 3; ++d)
    if (!donnes[d]->empty()) details |= 1 << d;
  if (!(Faits >> details & 1)) Construire(details);
  const auto& m = ParDetails[details];
  THachage h;
  h.Texte(nom);
  for (int d = 0; d < 3; ++d)
    if (details >> d & 1) h.Texte(*donnes[d]);
  // The guests of one key stand side by side: walked from the first until
  // the limit is reached, not the whole run of them (a name without first
  // name may be that of thousands of guests). A guest is kept when its
  // texts are those looked up (not only their hash).
  for (auto i = m.find(h.Valeur); i != m.end() && i->first == h.Valeur; ++i) {
    const THote& g = *i->second;
    bool memes = ComparerSansCasse(g.Nom, nom) == 0;
    for (int d = 0; d < 3 && memes; ++d)
      if (details >> d & 1) memes = ComparerSansCasse(g.*DetailsHote[d], *donnes[d]) == 0;
    if (!memes) continue;
    r.push_back(i->second);
    if (r.size() == Limite) return r;
  }
  return r;
}
