// kova_generer FICHIER.kov [--unites N] [--annees N] [--hotes N] [--graine N]
// Writes a synthetic establishment (by default 200 units over ten years
// ending with the current year) and prints what it holds.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "GenerationEtablissement.h"
#include "model/KOVABase.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: kova_generer FICHIER.kov [--unites N] [--annees N] [--hotes N] [--graine N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || argv[1][0] == '-') return Usage();
  generation::TTaille taille;
  for (int i = 2; i + 1 < argc; i += 2) {
    char* fin = nullptr;
    const long n = std::strtol(argv[i + 1], &fin, 10);
    if (!fin || *fin || n <= 0 || n > 1000000) return Usage();
    if (!std::strcmp(argv[i], "--unites"))
      taille.Unites = static_cast<int>(n);
    else if (!std::strcmp(argv[i], "--annees"))
      taille.Annees = static_cast<int>(n);
    else if (!std::strcmp(argv[i], "--hotes"))
      taille.Hotes = static_cast<int>(n);
    else if (!std::strcmp(argv[i], "--graine"))
      taille.Graine = static_cast<uint32_t>(n);
    else
      return Usage();
  }
  if (argc % 2) return Usage();
  taille.Noms = std::max(1, taille.Hotes / 10);
  const auto debut = std::chrono::steady_clock::now();
  generation::TResume r;
  auto base = generation::Generer(taille, &r);
  // The base puts a name without a folder beside the program: the file goes
  // where the command line means it, from the current folder.
  std::error_code erreur;
  const std::string chemin = std::filesystem::absolute(argv[1], erreur).string();
  if (erreur || !base->Enregistrer(chemin)) {
    std::fprintf(stderr, "kova_generer : l'enregistrement de %s a échoué\n", argv[1]);
    return 1;
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - debut).count();
  std::printf(
      "%s : %d ventes, %d séjours, %lld nuits (occupation %.1f %%), %d paiements, %d factures validées "
      "(%d réémises), %d avoirs, %d coffrets, %d ventes partenaires, %d lignes de repas, %d de suppléments, "
      "%d réservations, %d dépenses, %d mouvements ; %.1f s\n",
      argv[1], r.Ventes, r.Sejours, static_cast<long long>(r.Nuits),
      r.NuitsOffertes ? 100.0 * double(r.Nuits) / double(r.NuitsOffertes) : 0.0, r.Paiements, r.FacturesValidees,
      r.Reemissions, r.Avoirs, r.Coffrets, r.VentesPartenaires, r.LignesRepas, r.LignesSupplements, r.Reservations,
      r.Depenses, r.Mouvements, s);
  return 0;
}
