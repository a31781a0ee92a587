#pragma once
// The benchmarks' establishment: the generator's file of that size, kept in
// the benchmarks' build folder (or in KOVA_BANC_DOSSIER) and made on the
// first run, opened into a new base.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "../Banc.h"
#include "GenerationEtablissement.h"
#include "model/KOVABase.h"

#ifndef KOVA_DOSSIER_BANC
#define KOVA_DOSSIER_BANC "."
#endif

inline std::string FichierBanc(const generation::TTaille& Taille = {}) {
  PreparerBanc();
  const char* dossier = std::getenv("KOVA_BANC_DOSSIER");
  const std::string d = dossier && *dossier ? dossier : KOVA_DOSSIER_BANC;
  generation::TResume r;
  const std::string chemin = generation::FichierEtablissement(Taille, d, &r);
  if (chemin.empty()) {
    std::fprintf(stderr, "L'établissement du banc n'a pu être enregistré dans %s\n", d.c_str());
    std::abort();
  }
  if (r.Ventes)
    std::fprintf(stderr, "%s : %d ventes, %d séjours, %d paiements, %d factures validées\n", chemin.c_str(), r.Ventes,
                 r.Sejours, r.Paiements, r.FacturesValidees);
  return chemin;
}

inline std::unique_ptr<TKOVABase> OuvrirBanc(const generation::TTaille& Taille = {}) {
  auto b = std::make_unique<TKOVABase>();
  if (!b->Ouvrir(FichierBanc(Taille))) std::abort();
  return b;
}
