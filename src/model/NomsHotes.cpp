#include "model/NomsHotes.h"

#include <algorithm>

#include "LibKOVA/core/Cp1252.h"
#include "model/FluxTable.h"
#include "model/Hote.h"

namespace {
// A text in capitals (A to Z) with its length in front, so that the texts
// of a key cannot run into each other.
void AjouterCle(std::string& Cle, const std::string& Texte) {
  const auto n = static_cast<uint32_t>(Texte.size());
  Cle.append(reinterpret_cast<const char*>(&n), sizeof n);
  Cle += MajusculesAZ(Texte);
}
const std::string THote::*const DetailsHote[3] = {&THote::Prenom, &THote::Adresse1, &THote::Adresse2};
const THote& H(const TKOVAArticle* A) { return *static_cast<const THote*>(A); }
}  // namespace

std::string TNomsHotes::Cle(const THote& H, int Details) {
  std::string c;
  AjouterCle(c, H.Nom);
  for (int d = 0; d < 3; ++d)
    if (Details >> d & 1) AjouterCle(c, H.*DetailsHote[d]);
  return c;
}

void TNomsHotes::Construire(int Details) const {
  auto& m = ParDetails[Details];
  m.clear();
  m.reserve(Table.Articles.size());
  for (TKOVAArticle* a : Table.Articles) m[Cle(H(a), Details)].push_back(static_cast<THote*>(a));
  Faits |= static_cast<uint8_t>(1u << Details);
}

void TNomsHotes::Noter(THote* Hote) {
  if (!Hote) return;
  for (int d = 0; d < 8; ++d)
    if (Faits >> d & 1) ParDetails[d][Cle(*Hote, d)].push_back(Hote);
}

void TNomsHotes::Oublier(const THote* Hote) {
  if (!Hote) return;
  for (int d = 0; d < 8; ++d) {
    if (!(Faits >> d & 1)) continue;
    const auto i = ParDetails[d].find(Cle(*Hote, d));
    if (i == ParDetails[d].end()) continue;
    std::erase(i->second, Hote);
    if (i->second.empty()) ParDetails[d].erase(i);
  }
}

std::vector<THote*> TNomsHotes::Homonymes(const std::string& Nom, const std::string& Prenom,
                                          const std::string& Adresse1, const std::string& Adresse2,
                                          size_t Limite) const {
  std::vector<THote*> r;
  const std::string nom = Rogner(Nom);
  if (nom.empty() || Limite == 0) return r;
  // The details given; a guest's may be empty or the same text.
  const std::string* donnes[3] = {&Prenom, &Adresse1, &Adresse2};
  int details = 0;
  for (int d = 0; d < 3; ++d)
    if (!donnes[d]->empty()) details |= 1 << d;
  if (!(Faits >> details & 1)) Construire(details);
  const auto& m = ParDetails[details];
  // Each subset of the details given taken empty on the guest's side.
  for (int vides = details;; vides = (vides - 1) & details) {
    std::string c;
    AjouterCle(c, nom);
    for (int d = 0; d < 3; ++d)
      if (details >> d & 1) AjouterCle(c, vides >> d & 1 ? std::string() : *donnes[d]);
    if (const auto i = m.find(c); i != m.end())
      for (THote* h : i->second) {
        r.push_back(h);
        if (r.size() == Limite) return r;
      }
    if (vides == 0) break;
  }
  return r;
}
