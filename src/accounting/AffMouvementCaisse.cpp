#include "accounting/AffMouvementCaisse.h"

#include <memory>
#include <utility>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/FluxTable.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Vente.h"

namespace {

int ComparerAffMouvementCaisse(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAffMouvementCaisse*>(A);
  const auto* b = static_cast<const TAffMouvementCaisse*>(B);
  if (a->Date != b->Date) return a->Date < b->Date ? -1 : 1;
  if (a->Genre != b->Genre) return a->Genre < b->Genre ? -1 : 1;
  const int c = a->NumeroPiece.compare(b->NumeroPiece);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool EstCaisseAffMouvementCaisse(const TNaturePaiement* Nature) { return Nature && Nature->Caisse != 0; }

}  // namespace

// --- the row ---------------------------------------------------------------------------------------------

TKOVABase* TAffMouvementCaisse::BaseLigne() const {
  const auto* T = dynamic_cast<const TTableAffMouvementCaisse*>(TableProprietaire());
  return T ? T->Source : nullptr;
}

TPaiement* TAffMouvementCaisse::Paiement() const {
  TKOVABase* B = BaseLigne();
  return B && Origine == OriginePaiement ? B->TablePaiement->PaiementParId(IdArticle) : nullptr;
}

TVente* TAffMouvementCaisse::Vente() const {
  const TPaiement* P = Paiement();
  return P ? P->Vente() : nullptr;
}

TDepense* TAffMouvementCaisse::Depense() const {
  TKOVABase* B = BaseLigne();
  return B && Origine == OrigineDepense ? B->TableDepense->ChercherParId(IdArticle) : nullptr;
}

TMouvementCompte* TAffMouvementCaisse::MouvementCompte() const {
  TKOVABase* B = BaseLigne();
  return B && Origine == OrigineMouvement ? B->TableMouvementCompte->ChercherParId(IdArticle) : nullptr;
}

// --- the table -------------------------------------------------------------------------------------------

TTableAffMouvementCaisse::TTableAffMouvementCaisse(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerAffMouvementCaisse});
}

void TTableAffMouvementCaisse::Remplir(bool SansLignesMois) {
  if (TKOVABase* B = BaseCourante()) {
    Remplir(*B, SansLignesMois);
    return;
  }
  Vider();
  Source = nullptr;
  SoldeInitial = 0;
}

void TTableAffMouvementCaisse::Remplir(TKOVABase& Base, bool SansLignesMois) {
  Source = &Base;
  Debut = Base.DebutPeriode;
  Fin = Base.FinPeriode;
  const TJour Premier = Base.PremierJour();
  TPatienceGuard Patience(CP("Traitement en cours"), Base.TablePaiement->CompterEntreDates(Premier, Fin) +
                                                         Base.TableDepense->CompterEntreDates(Premier, Fin) +
                                                         Base.TableMouvementCompte->CompterEntreDates(Premier, Fin));
  Vider();
  Solde = 0;
  // Each table's date order: what lies after the period end is never
  // visited.
  auto Parcourir = [this](const TTableArticle& T, int Index, auto&& Ajouter, auto&& DateDe) {
    for (TKOVAArticle* A : T.Tri(Index)->Articles) {
      if (DateDe(A) > Fin) break;
      Ajouter(A);
      if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
    }
  };
  Parcourir(
      *Base.TablePaiement, TTablePaiement::IndexDate,
      [this](TKOVAArticle* A) { AjouterPaiement(*static_cast<TPaiement*>(A)); },
      [](TKOVAArticle* A) { return static_cast<TPaiement*>(A)->Date(); });
  Parcourir(
      *Base.TableDepense, TTableDepense::IndexDate,
      [this](TKOVAArticle* A) { AjouterDepense(*static_cast<TDepense*>(A)); },
      [](TKOVAArticle* A) { return static_cast<TDepense*>(A)->Date; });
  Parcourir(
      *Base.TableMouvementCompte, TTableMouvementCompte::IndexDate,
      [this](TKOVAArticle* A) { AjouterMouvement(*static_cast<TMouvementCompte*>(A)); },
      [](TKOVAArticle* A) { return static_cast<TMouvementCompte*>(A)->Date; });
  SoldeInitial = BornerMontant(Solde);
  if (!SansLignesMois) AjouterLignesMois();
  CalculerPositions();
}

TAffMouvementCaisse* TTableAffMouvementCaisse::AjouterLigne(std::unique_ptr<TAffMouvementCaisse> Ligne,
                                                            bool Selectionnee) {
  Ligne->TexteDate = DateCourte(Ligne->Date);
  if (Ligne->MontantEntree != 0) Ligne->TexteEntree = FormaterMontant(Ligne->MontantEntree);
  if (Ligne->MontantSortie != 0) Ligne->TexteSortie = FormaterMontant(Ligne->MontantSortie);
  TAffMouvementCaisse* Garde = Ajouter(true, std::move(Ligne));
  if (Garde && Selectionnee) Selectionner(Garde->Id);
  return Garde;
}

void TTableAffMouvementCaisse::AjouterPaiement(const TPaiement& Paiement) {
  if (!Source || !EstCaisseAffMouvementCaisse(Paiement.NaturePaiement()) || Paiement.Date() > Fin) return;
  // What the till keeps of it, as the books post it: the amount less a
  // fee its nature would keep.
  if (Paiement.Date() < Debut) {
    Solde += Paiement.MontantEncaisse();
    return;
  }
  auto L = std::make_unique<TAffMouvementCaisse>(this);
  L->IdArticle = Paiement.Id;
  L->Origine = TAffMouvementCaisse::OriginePaiement;
  const TVente* V = Paiement.Vente();
  if (V) {
    L->Libelle = Couper(CP("Vente n°") + V->NumeroTexte(), LongueurLibelle);
    L->LibelleExercice = V->LibelleExercice();
  }
  L->NumeroPiece = Couper(Paiement.Reference, LongueurPiece);
  L->Date = Paiement.Date();
  L->MontantEntree = Paiement.MontantEncaisse();
  AjouterLigne(std::move(L), V && Source->TableVente->EstSelectionne(V->Id));
}

void TTableAffMouvementCaisse::AjouterDepense(const TDepense& Depense) {
  if (!Source || !EstCaisseAffMouvementCaisse(Depense.NaturePaiement()) || Depense.Date > Fin) return;
  const int32_t Montant = Depense.MontantTTC();
  if (Depense.Date < Debut) {
    Solde -= Montant;
    return;
  }
  auto L = std::make_unique<TAffMouvementCaisse>(this);
  L->IdArticle = Depense.Id;
  L->Origine = TAffMouvementCaisse::OrigineDepense;
  L->Libelle = Couper(Depense.Libelle + "-" + Depense.NumeroFacture, LongueurLibelle);
  if (const TExercice* E = Depense.Exercice()) L->LibelleExercice = E->Libelle;
  L->NumeroPiece = Couper(Depense.NumeroPiece, LongueurPiece);
  L->Date = Depense.Date;
  L->MontantSortie = Montant;
  AjouterLigne(std::move(L), Source->TableDepense->EstSelectionne(Depense.Id));
}

void TTableAffMouvementCaisse::AjouterMouvement(const TMouvementCompte& Mouvement) {
  if (!Source || Mouvement.Date > Fin) return;
  const TCompte* Caisse = Source->TableCompte->CompteCaisse();
  if (!Caisse) return;
  // The cash account on both sides counts as money in.
  const bool Entree = Mouvement.IdCompteDebit == Caisse->Id;
  if (!Entree && Mouvement.IdCompteCredit != Caisse->Id) return;
  if (Mouvement.Date < Debut) {
    Solde += Entree ? int64_t{Mouvement.Montant} : -int64_t{Mouvement.Montant};
    return;
  }
  auto L = std::make_unique<TAffMouvementCaisse>(this);
  L->IdArticle = Mouvement.Id;
  L->Origine = TAffMouvementCaisse::OrigineMouvement;
  L->Libelle = Couper(Mouvement.Libelle, LongueurLibelle);
  L->NumeroPiece = Couper(Mouvement.NumeroPiece, LongueurPiece);
  L->LibelleExercice = Mouvement.LibelleExercice();
  L->Date = Mouvement.Date;
  (Entree ? L->MontantEntree : L->MontantSortie) = Mouvement.Montant;
  AjouterLigne(std::move(L), Source->TableMouvementCompte->EstSelectionne(Mouvement.Id));
}

void TTableAffMouvementCaisse::AjouterLignesMois() {
  if (Fin < Debut) return;
  int Annee = 0, Mois = 0, J = 0;
  DecoderDate(Debut, Annee, Mois, J);
  TJour Ouverture = Debut;
  while (Ouverture <= Fin) {
    const TJour FinMois = DernierJourMois(Annee, Mois);
    const TJour Cloture = FinMois < Fin ? FinMois : Fin;
    for (const auto& [Genre, Jour] : {std::pair{TAffMouvementCaisse::GenreOuverture, Ouverture},
                                      std::pair{TAffMouvementCaisse::GenreCloture, Cloture}}) {
      auto L = std::make_unique<TAffMouvementCaisse>(this);
      L->Genre = Genre;
      L->Date = Jour;
      L->TexteDateMois = DateCourte(Jour);
      AjouterLigne(std::move(L), false);
    }
    Ouverture = FinMois + 1;
    if (++Mois > 12) {
      Mois = 1;
      ++Annee;
    }
  }
}

void TTableAffMouvementCaisse::CalculerPositions() {
  int64_t P = SoldeInitial, Entrees = 0, Sorties = 0;
  for (int i = 0; i < Nombre(); ++i) {
    TAffMouvementCaisse* L = Ligne(i);
    switch (L->Genre) {
      case TAffMouvementCaisse::GenreOuverture:
        Entrees = Sorties = 0;
        L->Position = BornerMontant(P);
        L->TextePosition = FormaterMontant(L->Position);
        break;
      case TAffMouvementCaisse::GenreCloture:
        L->Position = BornerMontant(P);
        L->TextePosition = FormaterMontant(L->Position);
        L->MontantEntree = BornerMontant(Entrees);
        L->MontantSortie = BornerMontant(Sorties);
        L->TexteEntree = FormaterMontant(L->MontantEntree);
        L->TexteSortie = FormaterMontant(L->MontantSortie);
        break;
      default:
        Entrees += L->MontantEntree;
        Sorties += L->MontantSortie;
        P += int64_t{L->MontantEntree} - L->MontantSortie;
        break;
    }
  }
}
