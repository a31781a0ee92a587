#pragma once
// The base as its file holds it, part by part: what a test compares before
// and after an operation that must leave the base as it found it.
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Flux.h"
#include "model/KOVABase.h"

// The file's frame (its header and settings), then each table written (its
// last Id given, its count, its records), by its name.
using TEtatBase = std::vector<std::pair<std::string, std::string>>;
inline TEtatBase EtatBase(TKOVABase& B) {
  TEtatBase R;
  TFluxMemoire Cadre;
  B.EcrireSignature(Cadre);
  B.EcrireEntete(Cadre);
  B.EcrireParametres(Cadre);
  R.emplace_back("the file's header and settings", Cadre.Texte());
  for (const TInscriptionTable& T : TKOVABase::Registre()) {
    TTableArticle* Table = T.Table(B);
    if (!Table || T.Ancienne) continue;
    TFluxMemoire F;
    Table->EcrireFlux(F);
    R.emplace_back(T.Nom, F.Texte());
  }
  return R;
}
// The parts of the base that differ, by their names.
inline std::string PartiesChangees(const TEtatBase& Avant, const TEtatBase& Apres) {
  if (Avant.size() != Apres.size()) return "the tables written";
  std::string R;
  for (size_t i = 0; i < Avant.size(); ++i)
    if (Avant[i] != Apres[i]) R += (R.empty() ? "" : ", ") + Apres[i].first;
  return R;
}
