/*
 * Keeps a grid's columns as articles of a table whose index 0 sorts them by visibility, then by
 * creation position. Adding a column also records its Id in Ids, and emptying the table empties
 * Ids with it. Header hover is exclusive: setting it on one column clears the others.
 */
#include "LibKOVA/controls/Colonne.h"

#include <algorithm>

TColonne::TColonne(TComposant* AOwner) : TKOVAArticle(AOwner) {
  if (auto* t = dynamic_cast<TTableArticle*>(AOwner)) Position = t->Nombre();
}

void TColonne::SetLargeur(int32_t Valeur) {
  if (Valeur == Largeur) return;
  // A request for 3 is stored as 5.
  Largeur = std::max<int32_t>(5, Valeur);
}

void TColonne::SetEnteteSurvole(bool Valeur) {
  if ((EnteteSurvole != 0) == Valeur) return;
  EnteteSurvole = Valeur ? 1 : 0;
  if (SurChangement) SurChangement(this);
  // Clearing ends here, so the calls made below on the other columns go no deeper.
  if (!Valeur) return;
  // The loop walks a copy of the list, so a SurChangement that alters the table does not
  // invalidate the iteration.
  if (TTableArticle* t = TableProprietaire())
    for (TKOVAArticle* a : std::vector<TKOVAArticle*>(t->Articles))
      if (a != this)
        if (auto* c = dynamic_cast<TColonne*>(a)) c->SetEnteteSurvole(false);
}

namespace {
int ComparerPositionColonne(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int32_t a = static_cast<const TColonne*>(A)->Position;
  const int32_t b = static_cast<const TColonne*>(B)->Position;
  return a < b ? -1 : (a > b ? 1 : 0);
}
}  // namespace

TListeColonne::TListeColonne(TComposant* AOwner, bool APossedeArticles) : TTableArticle(AOwner, APossedeArticles) {
  AjouterIndex(true, {ComparerVisibilite, ComparerPositionColonne});
}

TColonne* TListeColonne::AjouterColonne() {
  auto nouvelle = std::make_unique<TColonne>(this);
  nouvelle->Position = Nombre();
  TColonne* c = Ajouter(true, std::move(nouvelle));
  if (c) Ids.Ajouter(c->Id);
  return c;
}

TColonne* TListeColonne::ColonneVisible(int N) const { return static_cast<TColonne*>(Article(N, 0, false)); }

TColonne* TListeColonne::Colonne(int N) const { return static_cast<TColonne*>(ArticleParPosition(N)); }

int TListeColonne::NumeroCreation(const TColonne* C) const {
  if (!C) return -1;
  const int p = PositionId(C->Id);
  // The slot must hold this very object: a column of another table with an equal Id gives -1.
  return (p >= 0 && Articles[static_cast<size_t>(p)] == C) ? p : -1;
}

int TListeColonne::NumeroAffichage(const TColonne* C) const { return C ? Position(C, 0, false) : -1; }

void TListeColonne::Vider() {
  TTableArticle::Vider();
  Ids.Vider();
}
