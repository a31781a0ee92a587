#include "model/livres/ExercicesClos.h"

#include <set>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Messages.h"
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

bool ChangerReleveTVA(TKOVABase& Base, uint8_t Valeur) {
  if ((Valeur != 0) == (Base.ReleveTVA != 0)) return true;
  const std::vector<const TExercice*> clos = ExercicesClos(Base);
  if (!clos.empty()) {
    std::string noms;
    for (const TExercice* e : clos) noms += (noms.empty() ? "" : ", ") + e->Libelle;
    AfficherErreur(std::string("Modification impossible.\r\nLa gestion des TVA changerait le résultat des exercices clos, "
                               "que leur écriture de clôture a reporté : ") +
                   noms + ".");
    return false;
  }
  Base.SetReleveTVA(Valeur);
  return true;
}
