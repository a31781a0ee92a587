/*
 * Supplies the steps shared by the computed statements: gathering accounts, formatting texts,
 * finding the two fiscal years and sizing the progress window. SetExercice stores an Id and starts
 * the derived class's Calculer; the year's record is then looked up again by that Id at each
 * request, so no pointer to it is kept.
 */
#include "model/livres/CalculRubriques.h"

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Patience.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Vente.h"

std::vector<const TCompte*> CompteEtSousComptes(const TTableCompte& Comptes, const TCompte* Compte) {
  std::vector<const TCompte*> r;
  if (!Compte) return r;
  r.push_back(Compte);
  std::vector<TKOVAArticle*> sous;
  // Sub-accounts are collected as generic records, then cast and placed behind the account itself.
  Comptes.ParcourirSousComptes(Compte, &sous, AjouterArticleListe, nullptr);
  for (TKOVAArticle* a : sous) r.push_back(static_cast<const TCompte*>(a));
  return r;
}

std::string TexteUnites(int64_t Montant) { return std::to_string(DiviserArrondi(Montant, 100)); }

std::string LibelleAvecMarge(const TRubrique& Rubrique) {
  switch (Rubrique.Marge) {
    case 1:
      return "  " + Rubrique.Libelle;
    case 2:
      return "    " + Rubrique.Libelle;
    default:
      return Rubrique.Libelle;
  }
}

// --- TTableDataEtat ---------------------------------------------------------------------------------------

TTableDataEtat::TTableDataEtat(TKOVABase* Base) : TTableArticle(nullptr, true), BaseEtat(Base) {
  AjouterIndex(false, {ComparerId});
}

// The open base is asked for at each call, so a statement built without a base follows a change of
// it.
TKOVABase* TTableDataEtat::BaseDesDonnees() const { return BaseEtat ? BaseEtat : BaseCourante(); }

void TTableDataEtat::SetExercice(const TExercice* Exercice) {
  if (!Exercice) {
    IdExercice = 0;
    return;
  }
  IdExercice = Exercice->Id;
  Calculer();
}

TExercice* TTableDataEtat::Exercice() const {
  const TKOVABase* b = BaseDesDonnees();
  return b && IdExercice ? b->TableExercice->ChercherParId(IdExercice) : nullptr;
}

TExercice* TTableDataEtat::ExercicePrecedent() const {
  const TExercice* n = Exercice();
  if (!n) return nullptr;
  // The base needs no test here: Exercice() found a year, which it cannot do without one.
  const TTableExercice& t = *BaseDesDonnees()->TableExercice;
  // Position 0 is the first year and a negative one means not found; neither has a predecessor.
  const int p = t.Position(n, 0, false);
  return p > 0 ? t.ExerciceTrie(p - 1) : nullptr;
}

std::string TTableDataEtat::LibelleExercice() const {
  const TExercice* n = Exercice();
  return n ? n->Libelle : std::string();
}

std::string TTableDataEtat::LibelleExercicePrecedent() const {
  const TExercice* p = ExercicePrecedent();
  return p ? p->Libelle : std::string("Exercice n-1");
}

int TTableDataEtat::MaximumPatience(TKOVABase& Base, const TExercice& N, const TExercice* P, int Rubriques) {
  auto pieces = [&Base](int32_t Id) {
    return Base.TableDepense->CompterParExerciceId(Id) + Base.TableVente->CompterExercice(Id) +
           Base.TableMouvementCompte->CompterParExercice(Id);
  };
  // With 100 records in n, 80 in the year before and 30 headings, the maximum is 100 + 80 + 60 =
  // 240; without a previous year it is 130.
  return pieces(N.Id) + (P ? pieces(P->Id) : 0) + Rubriques * (P ? 2 : 1);
}

void TTableDataEtat::AvancerPatience() {
  if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
}
