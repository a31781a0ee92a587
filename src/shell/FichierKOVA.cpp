/*
 * Holds the rows for the backup copies found on the server, sorted newest first, with the name
 * settling equal dates. AjouterFichier turns one listed file into a row, and Fichier reads rows
 * back by position.
 */
#include "shell/FichierKOVA.h"

#include <limits>
#include <memory>

#include "LibKOVA/core/Cp1252.h"

namespace {

int ComparerFichiers(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TFichierKOVA*>(A);
  const auto* b = static_cast<const TFichierKOVA*>(B);
  if (a->Date != b->Date) return a->Date > b->Date ? -1 : 1;
  return a->NomFichier < b->NomFichier ? -1 : (b->NomFichier < a->NomFichier ? 1 : 0);
}

}  // namespace

TTableFichierKOVA::TTableFichierKOVA(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerFichiers});
  IndexCourant = 0;
}

TFichierKOVA* TTableFichierKOVA::Fichier(int Position) const {
  return static_cast<TFichierKOVA*>(Article(Position, 0, false));
}

TFichierKOVA* TTableFichierKOVA::AjouterFichier(TDateHeure Date, const std::string& NomDistant, int64_t Taille) {
  if (Taille < 0 || Taille > std::numeric_limits<int32_t>::max()) return nullptr;
  auto f = std::make_unique<TFichierKOVA>();
  f->Date = Date;
  std::string nom;
  Utf8VersCp1252(NomDistant, nom);
  // Windows-1252 uses one byte per character, so this cut cannot split one; NomDistant below keeps
  // the full UTF-8 name.
  f->NomFichier = nom.substr(0, 255);
  f->Taille = static_cast<int32_t>(Taille);
  f->TailleKo = static_cast<int32_t>(Taille / 1000);
  f->NomDistant = NomDistant;
  return Ajouter(true, std::move(f));
}
