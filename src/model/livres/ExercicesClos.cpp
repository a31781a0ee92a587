/*
 * Gathers the year Ids of movements whose journal is a closing one, then walks the years in their
 * sorted order and returns those found; the set makes several closing movements count for one
 * year.
 */
#include "model/livres/ExercicesClos.h"

#include <set>

#include "model/Exercice.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"

std::vector<const TExercice*> ExercicesClos(const TKOVABase& Base) {
  std::set<int32_t> clos;
  for (const TKOVAArticle* a : Base.TableMouvementCompte->Articles) {
    const auto* m = static_cast<const TMouvementCompte*>(a);
    if (const TJournal* j = m->Journal(); j && j->Genre == TJournal::GenreCloture) clos.insert(m->IdExercice);
  }
  std::vector<const TExercice*> r;
  for (int i = 0; i < Base.TableExercice->Nombre(); ++i)
    if (const TExercice* e = Base.TableExercice->ExerciceTrie(i); clos.count(e->Id)) r.push_back(e);
  return r;
}
