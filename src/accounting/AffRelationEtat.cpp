/*
 * Rebuilds the rows of one heading from its stored links, and keeps their order and the totals in
 * step as rows come and go. The sequence of steps is here; the derived table supplies the links,
 * the kind of row, the reading of a link and the counting.
 */
#include "accounting/AffRelationEtat.h"

#include <vector>

#include "LibKOVA/core/AccesShell.h"
#include "model/Compte.h"
#include "model/KOVABase.h"
#include "model/Rubrique.h"

TCompte* TAffRelationEtat::Compte() const {
  const TRelationCompteRubrique* l = LienRubrique();
  return l ? l->Compte() : nullptr;
}

TTableAffRelationEtat::TTableAffRelationEtat() : TTableArticle(nullptr, true) {
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const TCompte* a = static_cast<const TAffRelationEtat*>(A)->Compte();
                 const TCompte* b = static_cast<const TAffRelationEtat*>(B)->Compte();
                 // Two rows without account compare equal, and one without comes before one with.
                 // Numbers then compare as text, so "1012" comes before "12".
                 if (!a || !b) return (a != nullptr) == (b != nullptr) ? 0 : a ? 1 : -1;
                 const int c = a->Numero.compare(b->Numero);
                 return c < 0 ? -1 : c > 0 ? 1 : 0;
               }});
}

void TTableAffRelationEtat::Remplir() {
  ViderSelection();
  Vider();
  RemettreTotaux();
  TKOVABase* b = BaseCourante();
  const TRubrique* rubrique = RubriqueEtat();
  if (!rubrique || !b) return;
  std::vector<TKOVAArticle*> liens;
  TableLiens(*b).ParcourirRubrique(rubrique->Id, &liens, AjouterArticleListe, nullptr);
  for (TKOVAArticle* l : liens) AjouterLigneEtat(*static_cast<TRelationCompteRubrique*>(l));
}

TAffRelationEtat* TTableAffRelationEtat::AjouterLigneEtat(const TRelationCompteRubrique& Lien) {
  // The row belongs to the table before it reads the statement's sums.
  TAffRelationEtat* r = TTableArticle::Ajouter(true, NouvelleLigne());
  if (!r) return nullptr;
  LireLien(*r, Lien);
  // The row was added before it had a link; now that its account number can be read, its place in
  // the index has to be found again.
  Replacer(r);
  Compter(*r, 1);
  return r;
}

bool TTableAffRelationEtat::SupprimerLienEtat(TAffRelationEtat* Ligne) {
  if (!Ligne) return false;
  TKOVABase* b = BaseCourante();
  TRelationCompteRubrique* l = Ligne->LienRubrique();
  // With no link left nothing changes: the row and the totals stay as they are.
  if (!b || !l) return false;
  // Taken from the totals while the row still reads its link.
  Compter(*Ligne, -1);
  const bool r = TableLiens(*b).SupprimerLien(l);
  TKOVAArticle* a = Ligne;
  Supprimer(a);
  return r;
}
