/*
 * Builds the cash statement in one pass over the cash account's postings, then completes it in two
 * more steps. Remplir sums what falls before the period into the opening balance and groups the
 * rest by piece, with NouvelleLigne making each row and AjouterLigne storing it. AjouterLignesMois
 * then inserts month rows among them, and CalculerPositions walks the sorted result to carry the
 * balance. Rows keep only an Id and an origin, and find their record again through the table's
 * Source.
 */
#include "accounting/AffMouvementCaisse.h"

#include <memory>
#include <utility>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/AffPiecesTresorerie.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Exercice.h"
#include "model/FluxTable.h"
#include "model/Groupes.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Vente.h"
#include "model/livres/PostesExercice.h"

namespace {

// The kind comes before the piece number so that, on one day, an opening row precedes the
// movements and a closing row follows them. A payment dated the 31st (kind 1) therefore sorts
// ahead of that day's closing row (kind 2) and is counted in its month. CalculerPositions depends
// on this order.
int ComparerAffMouvementCaisse(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAffMouvementCaisse*>(A);
  const auto* b = static_cast<const TAffMouvementCaisse*>(B);
  if (a->Date != b->Date) return a->Date < b->Date ? -1 : 1;
  if (a->Genre != b->Genre) return a->Genre < b->Genre ? -1 : 1;
  const int c = a->NumeroPiece.compare(b->NumeroPiece);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace

// --- the row ---------------------------------------------------------------------------------------------

TKOVABase* TAffMouvementCaisse::BaseLigne() const {
  // A row whose owner is not a cash statement table gets nullptr here, and so do the record
  // lookups built on it.
  const auto* T = dynamic_cast<const TTableAffMouvementCaisse*>(TableProprietaire());
  return T ? T->Source : nullptr;
}

TPaiement* TAffMouvementCaisse::Paiement() const {
  TKOVABase* B = BaseLigne();
  // IdArticle means something only together with Origine, which names the table it is looked up
  // in; without the test, an expense's Id could bring back an unrelated payment.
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
  // The count starts at Premier, not Debut, because the walk below also goes through the postings
  // before the period.
  TPatienceGuard Patience(CP("Traitement en cours"), Base.TablePaiement->CompterEntreDates(Premier, Fin) +
                                                         Base.TableDepense->CompterEntreDates(Premier, Fin));
  Vider();
  Solde = 0;
  // The postings of the one rule on the cash account, from the first day
  // to the period's end: before the period they make the opening balance,
  // in it a row per piece.
  const TCompte* Caisse = Base.TableCompte->CompteCaisse();
  if (Caisse) {
    TPiecesTresorerie<TAffMouvementCaisse> Pieces(
        [this](const TPosteExercice& P, bool& Choisie) { return NouvelleLigne(P, Choisie); },
        [this](std::unique_ptr<TAffMouvementCaisse> L, bool Choisie) { AjouterLigne(std::move(L), Choisie); });
    ParcourirPostesTresorerie(Base, Premier, Fin, Base.TableJournaux->JournalCaisse(), Caisse,
                              [&](const TPosteExercice& P) {
                                // Postings on other accounts, or without a document, enter neither
                                // the opening balance nor the rows.
                                if (P.Compte != Caisse || !P.Document) return;
                                if (P.Date < Debut) {
                                  // With amounts in hundredths, a debit of 10000 then a credit of
                                  // 2550 before Debut leave 7450.
                                  Solde += P.AuCredit ? -P.Montant : P.Montant;
                                  return;
                                }
                                Pieces.Poster(P);
                              });
    Pieces.Terminer();
  }
  // Postings inside the period never touch Solde, so at this point it holds only what came before
  // Debut.
  SoldeInitial = Solde;
  if (!SansLignesMois) AjouterLignesMois();
  // Has to come last: it reads the rows in index order and needs the month rows in place. Without
  // them no row receives a position.
  CalculerPositions();
}

// The old selection is dropped even when there is no base. Month rows and rows of no known origin
// are never selected.
void TTableAffMouvementCaisse::SelectionnerSelonBase() {
  ViderSelection();
  if (!Source) return;
  for (const TKOVAArticle* a : Articles) {
    const auto* L = static_cast<const TAffMouvementCaisse*>(a);
    bool Choisie = false;
    switch (L->Origine) {
      case TAffMouvementCaisse::OriginePaiement:
        // A payment follows its sale, so all the rows paying one selected sale become selected
        // together.
        if (const TVente* V = L->Vente()) Choisie = Source->TableVente->EstSelectionne(V->Id);
        break;
      case TAffMouvementCaisse::OrigineDepense: Choisie = Source->TableDepense->EstSelectionne(L->IdArticle); break;
      case TAffMouvementCaisse::OrigineMouvement:
        Choisie = Source->TableMouvementCompte->EstSelectionne(L->IdArticle);
        break;
      default: break;
    }
    if (Choisie) Selectionner(L->Id);
  }
}

// The row must arrive with its date, kind and piece number set, since index 0 sorts on them. Its
// texts are written first, while this function still owns it.
TAffMouvementCaisse* TTableAffMouvementCaisse::AjouterLigne(std::unique_ptr<TAffMouvementCaisse> Ligne,
                                                            bool Selectionnee) {
  EcrireTextesTresorerie(*Ligne);
  TAffMouvementCaisse* Garde = Ajouter(true, std::move(Ligne));
  if (Garde && Selectionnee) Selectionner(Garde->Id);
  return Garde;
}

// The document's actual type decides the origin, the texts and which table's selection is
// consulted. Amounts are left at zero here.
std::unique_ptr<TAffMouvementCaisse> TTableAffMouvementCaisse::NouvelleLigne(const TPosteExercice& P,
                                                                            bool& Selectionnee) {
  auto L = std::make_unique<TAffMouvementCaisse>(this);
  L->Date = P.Date;
  Selectionnee = false;
  if (const auto* Paiement = dynamic_cast<const TPaiement*>(P.Document)) {
    L->IdArticle = Paiement->Id;
    L->Origine = TAffMouvementCaisse::OriginePaiement;
    // A payment without a sale keeps an empty label and is not selected.
    if (const TVente* V = Paiement->Vente()) {
      L->Libelle = Couper(CP("Vente n°") + V->NumeroTexte(), LongueurLibelle);
      L->LibelleExercice = V->LibelleExercice();
      Selectionnee = Source->TableVente->EstSelectionne(V->Id);
    }
    L->NumeroPiece = Couper(Paiement->Reference, LongueurPiece);
  } else if (const auto* Depense = dynamic_cast<const TDepense*>(P.Document)) {
    L->IdArticle = Depense->Id;
    L->Origine = TAffMouvementCaisse::OrigineDepense;
    L->Libelle = Couper(Depense->Libelle + "-" + Depense->NumeroFacture, LongueurLibelle);
    if (const TExercice* E = Depense->Exercice()) L->LibelleExercice = E->Libelle;
    L->NumeroPiece = Couper(Depense->NumeroPiece, LongueurPiece);
    Selectionnee = Source->TableDepense->EstSelectionne(Depense->Id);
  } else if (const auto* Mouvement = dynamic_cast<const TMouvementCompte*>(P.Document)) {
    L->IdArticle = Mouvement->Id;
    L->Origine = TAffMouvementCaisse::OrigineMouvement;
    L->Libelle = Couper(Mouvement->Libelle, LongueurLibelle);
    L->NumeroPiece = Couper(Mouvement->NumeroPiece, LongueurPiece);
    L->LibelleExercice = Mouvement->LibelleExercice();
    Selectionnee = Source->TableMouvementCompte->EstSelectionne(Mouvement->Id);
  } else {
    // Any other kind of document keeps OrigineAucune, so the row's record lookups return nullptr;
    // its number comes from the posting itself.
    L->NumeroPiece = Couper(std::string(P.NumeroPiece), LongueurPiece);
  }
  return L;
}

// Works month by month, cutting the first and last to the period. From 15 January to 10 March the
// pairs are 15 and 31 January, the first and last days of February, then 1 and 10 March.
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
    // Ouverture and the Annee/Mois pair must advance together, because the next month's end is
    // computed from the pair.
    Ouverture = FinMois + 1;
    if (++Mois > 12) {
      Mois = 1;
      ++Annee;
    }
  }
}

// From an initial balance of 10000, an entry of 5000 and an exit of 2000 give a closing row with
// totals 5000 and 2000 and position 13000. The next opening row shows 13000 again.
void TTableAffMouvementCaisse::CalculerPositions() {
  int64_t P = SoldeInitial, Entrees = 0, Sorties = 0;
  for (int i = 0; i < Nombre(); ++i) {
    TAffMouvementCaisse* L = Ligne(i);
    switch (L->Genre) {
      case TAffMouvementCaisse::GenreOuverture:
        // Only the month's totals restart; the balance P runs on across months.
        Entrees = Sorties = 0;
        L->Position = P;
        L->TextePosition = FormaterMontant(L->Position);
        break;
      case TAffMouvementCaisse::GenreCloture:
        L->Position = P;
        L->TextePosition = FormaterMontant(L->Position);
        L->MontantEntree = Entrees;
        L->MontantSortie = Sorties;
        L->TexteEntree = FormaterMontant(L->MontantEntree);
        L->TexteSortie = FormaterMontant(L->MontantSortie);
        break;
      default:
        Entrees += L->MontantEntree;
        Sorties += L->MontantSortie;
        P += L->MontantEntree - L->MontantSortie;
        break;
    }
  }
}
