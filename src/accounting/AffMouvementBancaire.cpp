#include "accounting/AffMouvementBancaire.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <tuple>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/AffPiecesTresorerie.h"
#include "model/CoffretCadeau.h"
#include "model/Comptabilise.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/FluxTable.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/Vente.h"
#include "model/livres/PostesExercice.h"
#include "model/livres/SoldesExercice.h"

namespace {

int ComparerAffMouvementBancaire(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAffMouvementBancaire*>(A);
  const auto* b = static_cast<const TAffMouvementBancaire*>(B);
  if (a->Date != b->Date) return a->Date < b->Date ? -1 : 1;
  const int c = a->NumeroPiece.compare(b->NumeroPiece);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string LibelleNatureAffMouvementBancaire(const TNaturePaiement* N) { return N ? N->Nom : std::string(); }

int64_t CleDocumentBancaire(TSoldesExercices::TGenreDocument Genre, int32_t Id) {
  return int64_t{Genre} << 32 | static_cast<uint32_t>(Id);
}

// The documents whose records are filed in the bank account's statements
// before the statement, as the books note them (a payment, a voucher or a
// partner settlement as its sale), sorted; False when a record has no
// document to be noted by (a settlement without sale).
bool DocumentsAvantReleve(TKOVABase& B, const TReleveBancaire& R, std::vector<int64_t>& Cles) {
  Cles.clear();
  struct TContexte {
    std::vector<int64_t>* Cles;
    const TTableComptabilisee* Table;
    TSoldesExercices::TGenreDocument Genre;
    bool Suivis;
  } c{&Cles, nullptr, TSoldesExercices::DocumentVente, true};
  const TCompteBancaire* CB = R.CompteBancaire();
  const int Rang = B.TableReleveBancaire->RangDansCompte(&R);
  for (int n = 0; CB && n < Rang; ++n) {
    const TReleveBancaire* Avant = B.TableReleveBancaire->ReleveDuCompte(n, CB);
    if (!Avant) continue;
    for (const TTableComptabilisee* T : TablesComptabilisees(B)) {
      c.Table = T;
      T->PourChaqueDeReleveBancaire(Avant->Id, &c, [](void*, TKOVAArticle* a, void* p) {
        auto& c = *static_cast<TContexte*>(p);
        if (const int32_t v = c.Table->VenteEnregistrement(*a); v > 0)
          c.Cles->push_back(CleDocumentBancaire(TSoldesExercices::DocumentVente, v));
        else
          c.Suivis = false;
        return false;
      });
    }
    auto Document = [](void*, TKOVAArticle* a, void* p) {
      auto& c = *static_cast<TContexte*>(p);
      c.Cles->push_back(CleDocumentBancaire(c.Genre, a->Id));
      return false;
    };
    c.Genre = TSoldesExercices::DocumentDepense;
    B.TableDepense->ParcourirReleveBancaire(Avant->Id, &c, Document, nullptr);
    c.Genre = TSoldesExercices::DocumentMouvement;
    B.TableMouvementCompte->ParcourirReleveBancaire(Avant->Id, &c, Document, nullptr);
  }
  std::sort(Cles.begin(), Cles.end());
  Cles.erase(std::unique(Cles.begin(), Cles.end()), Cles.end());
  return c.Suivis;
}

}  // namespace

// --- the row ---------------------------------------------------------------------------------------------

TKOVABase* TAffMouvementBancaire::BaseLigne() const {
  const auto* T = dynamic_cast<const TTableAffMouvementBancaire*>(TableProprietaire());
  return T ? T->Source : nullptr;
}

TDepense* TAffMouvementBancaire::Depense() const {
  TKOVABase* B = BaseLigne();
  return B && Genre == GenreDepense ? B->TableDepense->ChercherParId(IdArticle) : nullptr;
}

TPaiement* TAffMouvementBancaire::Paiement() const {
  TKOVABase* B = BaseLigne();
  return B && Genre == GenrePaiement ? B->TablePaiement->PaiementParId(IdArticle) : nullptr;
}

TRelationFactureCoffret* TAffMouvementBancaire::Coffret() const {
  TKOVABase* B = BaseLigne();
  return B && Genre == GenreCoffret ? B->TableRelationFactureCoffret->RelationParId(IdArticle) : nullptr;
}

TRelationVentePartenaire* TAffMouvementBancaire::PartenaireVente() const {
  TKOVABase* B = BaseLigne();
  return B && Genre == GenrePartenaire ? B->TableRelationVentePartenaire->RelationParId(IdArticle) : nullptr;
}

TMouvementCompte* TAffMouvementBancaire::MouvementCompte() const {
  TKOVABase* B = BaseLigne();
  return B && Genre == GenreMouvement ? B->TableMouvementCompte->ChercherParId(IdArticle) : nullptr;
}

TVente* TAffMouvementBancaire::Vente() const {
  TKOVABase* B = BaseLigne();
  if (!B) return nullptr;
  if (const TPaiement* P = Paiement()) return P->Vente();
  if (const TRelationFactureCoffret* C = Coffret()) return B->TableVente->VenteParId(C->IdVente);
  if (const TRelationVentePartenaire* R = PartenaireVente()) return R->Vente();
  return nullptr;
}

TNaturePaiement* TAffMouvementBancaire::Nature() const {
  TKOVABase* B = BaseLigne();
  return B && IdNature != 0 ? B->TableNaturePaiement->NatureParId(IdNature) : nullptr;
}

uint8_t TAffMouvementBancaire::PointeEnregistrement() const {
  if (const TDepense* D = Depense()) return D->Pointe;
  if (const TPaiement* P = Paiement()) return P->Pointe;
  if (const TRelationFactureCoffret* C = Coffret()) return C->Pointe;
  if (const TRelationVentePartenaire* R = PartenaireVente()) return R->Pointe;
  if (const TMouvementCompte* M = MouvementCompte()) return M->Pointe;
  return Pointe;
}

void TAffMouvementBancaire::SetPointe(uint8_t Valeur) {
  if (Genre == GenrePosition || Valeur == Pointe) return;
  Pointe = Valeur;
  TKOVABase* B = BaseLigne();
  if (!B) return;
  // Counted as noted: the report that follows leaves the postings' and
  // the pricing stamps as they are (NotesLivres.h, Rien).
  B->NoterChangementPrixFacture();
  if (TDepense* D = Depense())
    D->Pointe = D->Pointe ? 0 : 1;
  else if (TPaiement* P = Paiement())
    B->TablePaiement->FixerPointe(*P, Valeur);
  else if (TRelationFactureCoffret* C = Coffret())
    B->TableRelationFactureCoffret->FixerPointe(*C, Valeur);
  else if (TRelationVentePartenaire* R = PartenaireVente())
    B->TableRelationVentePartenaire->FixerPointe(*R, Valeur);
  else if (TMouvementCompte* M = MouvementCompte())
    M->Pointe = Valeur;
}

// --- the table -------------------------------------------------------------------------------------------

TTableAffMouvementBancaire::TTableAffMouvementBancaire(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerAffMouvementBancaire});
}

TReleveBancaire* TTableAffMouvementBancaire::Releve() const {
  return Source && IdReleve != 0 ? Source->TableReleveBancaire->ChercherParId(IdReleve) : nullptr;
}

void TTableAffMouvementBancaire::ChangerReleve(const TReleveBancaire* R) {
  const int32_t Id = R ? R->Id : 0;
  if (Id == IdReleve && Source == BaseCourante()) return;
  IdReleve = Id;
  Remplir(false);
}

void TTableAffMouvementBancaire::SetReleve(const TReleveBancaire* R) {
  if (!R) return;
  IdReleve = R->Id;
  Remplir(true);
}

int32_t TTableAffMouvementBancaire::Ouverture(const TReleveBancaire& R) {
  TKOVABase& B = *Source;
  TSoldesExercices& S = B.SoldesExercices();
  TOuverture& O = FOuverture;
  std::vector<int64_t> Notes;
  if (O.Base == &B && O.IdReleve == R.Id && O.Prix == B.EstampillePrix() && O.Passation == B.EstampillePassation() &&
      S.NotesDepuis(O.Notes, Notes)) {
    bool Atteinte = false;
    if (!Notes.empty()) {
      std::vector<int64_t> Maintenant;
      Atteinte = !DocumentsAvantReleve(B, R, Maintenant);
      for (const int64_t Cle : Notes)
        Atteinte = Atteinte || static_cast<uint32_t>(Cle) == 0 ||
                   std::binary_search(O.Documents.begin(), O.Documents.end(), Cle) ||
                   std::binary_search(Maintenant.begin(), Maintenant.end(), Cle);
    }
    if (!Atteinte) {
      O.Notes = S.NombreNotes();
      return O.Montant;
    }
  }
  O = {};
  const bool Suivis = DocumentsAvantReleve(B, R, O.Documents);
  O.Montant = B.TableReleveBancaire->SoldeDebutReleve(&R);
  // Kept only when every document of those statements can be followed.
  if (Suivis) {
    O.Base = &B;
    O.IdReleve = R.Id;
    O.Prix = B.EstampillePrix();
    O.Passation = B.EstampillePassation();
    O.Notes = S.NombreNotes();
  }
  return O.Montant;
}

void TTableAffMouvementBancaire::RelirePointes() {
  for (int i = 0; i < Nombre(); ++i)
    if (TAffMouvementBancaire* L = Ligne(i); !L->EstPosition()) L->Pointe = L->PointeEnregistrement();
}

void TTableAffMouvementBancaire::SelectionnerSelonBase() {
  ViderSelection();
  if (!Source) return;
  TKOVABase& B = *Source;
  // In the order the fill added the rows.
  for (const TKOVAArticle* a : Articles) {
    const auto* L = static_cast<const TAffMouvementBancaire*>(a);
    bool Choisie = false;
    switch (L->Genre) {
      case TAffMouvementBancaire::GenreDepense: Choisie = B.TableDepense->EstSelectionne(L->IdArticle); break;
      case TAffMouvementBancaire::GenreMouvement: Choisie = B.TableMouvementCompte->EstSelectionne(L->IdArticle); break;
      case TAffMouvementBancaire::GenrePosition: break;
      default:
        if (const TVente* V = L->Vente()) Choisie = B.TableVente->EstSelectionne(V->Id);
        break;
    }
    if (Choisie) {
      Selectionner(L->Id);
      return;
    }
  }
}

void TTableAffMouvementBancaire::AjouterLigne(std::unique_ptr<TAffMouvementBancaire> Ligne, bool Selectionnee) {
  EcrireTextesTresorerie(*Ligne);
  TotalEntree = BornerMontant(int64_t{TotalEntree} + Ligne->MontantEntree);
  TotalSortie = BornerMontant(int64_t{TotalSortie} + Ligne->MontantSortie);
  // Only the first row whose record is selected in the base.
  const bool Choisie = Selectionnee && NombreSelectionnes() == 0;
  if (TAffMouvementBancaire* Garde = Ajouter(true, std::move(Ligne)); Garde && Choisie) Selectionner(Garde->Id);
}

std::unique_ptr<TAffMouvementBancaire> TTableAffMouvementBancaire::NouvelleLigne(const TPosteExercice& P,
                                                                                bool& Selectionnee) {
  TKOVABase& B = *Source;
  const std::string AValider = CP(TexteAValider);
  auto L = std::make_unique<TAffMouvementBancaire>(this);
  const TKOVAArticle* Document = P.Document;
  Selectionnee = false;
  L->Date = P.Date;
  auto Nature = [&](const TNaturePaiement* N) {
    L->IdNature = N ? N->Id : 0;
    L->LibelleNature = LibelleNatureAffMouvementBancaire(N);
  };
  if (const auto* Pa = dynamic_cast<const TPaiement*>(Document)) {
    L->Genre = TAffMouvementBancaire::GenrePaiement;
    L->IdArticle = Pa->Id;
    const TFacture* F = Pa->Facture();
    L->TexteFacture = F && F->Validee() ? F->NumeroTexte() : AValider;
    L->Pointe = Pa->Pointe;
    L->Libelle = Pa->NomHote();
    L->NumeroPiece = Couper(Pa->Reference, LongueurPiece);
    Nature(Pa->NaturePaiement());
    Selectionnee = B.TableVente->EstSelectionne(Pa->IdVente());
  } else if (const auto* D = dynamic_cast<const TDepense*>(Document)) {
    L->Genre = TAffMouvementBancaire::GenreDepense;
    L->IdArticle = D->Id;
    L->Pointe = D->Pointe;
    L->NumeroPiece = Couper(D->NumeroPiece, LongueurPiece);
    L->Libelle = D->Libelle;
    Nature(D->NaturePaiement());
    Selectionnee = B.TableDepense->EstSelectionne(D->Id);
  } else if (const auto* M = dynamic_cast<const TMouvementCompte*>(Document)) {
    L->Genre = TAffMouvementBancaire::GenreMouvement;
    L->IdArticle = M->Id;
    L->Pointe = M->Pointe;
    L->Libelle = M->Libelle;
    L->NumeroPiece = Couper(M->NumeroPiece, LongueurPiece);
    Nature(M->NaturePaiement());
    Selectionnee = B.TableMouvementCompte->EstSelectionne(M->Id);
  } else if (const auto* V = dynamic_cast<const TRelationFactureCoffret*>(Document)) {
    L->Genre = TAffMouvementBancaire::GenreCoffret;
    L->IdArticle = V->Id;
    const TFacture* F = B.TableFacture->FactureParId(V->IdFacture());
    L->TexteFacture = F && F->Validee() ? F->NumeroTexte() : AValider;
    L->Pointe = V->Pointe;
    L->NumeroPiece = Couper(V->CodeCoffret, LongueurPiece);
    if (const TPartenaire* Pt = V->Partenaire()) L->Libelle = Pt->Nom;
    Nature(V->NatureRemboursement());
    Selectionnee = B.TableVente->EstSelectionne(V->IdVente);
  } else if (const auto* Rp = dynamic_cast<const TRelationVentePartenaire*>(Document)) {
    L->Genre = TAffMouvementBancaire::GenrePartenaire;
    L->IdArticle = Rp->Id;
    L->TexteFacture = Rp->NumeroFacture != 0 ? Rp->NumeroFactureTexte() : AValider;
    L->Pointe = Rp->Pointe;
    L->NumeroPiece = Couper(Rp->Reference, LongueurPiece);
    L->Libelle = Rp->NomProduit();
    Nature(Rp->NatureRemboursement());
    Selectionnee = B.TableVente->EstSelectionne(Rp->IdVente());
  }
  return L;
}

void TTableAffMouvementBancaire::Remplir(bool SansPositions) {
  TotalEntree = TotalSortie = 0;
  Vider();
  Source = BaseCourante();
  const TReleveBancaire* R = Releve();
  const TCompteBancaire* CB = R ? R->CompteBancaire() : nullptr;
  if (!CB) return;
  TKOVABase& B = *Source;
  TPatienceGuard Patience(CP("Traitement en cours"), 0);

  // A row per piece filed in the statement: what the one posting rule
  // books on the bank account's account of the chart, debits in, credits
  // out; the row's texts are its document's.
  const TCompte* Compte = CB->Compte();
  TPiecesTresorerie<TAffMouvementBancaire> Pieces(
      [this](const TPosteExercice& P, bool& Choisie) { return NouvelleLigne(P, Choisie); },
      [this](std::unique_ptr<TAffMouvementBancaire> L, bool Choisie) { AjouterLigne(std::move(L), Choisie); });
  ParcourirPostesReleveBancaire(B, *R, CB->Journal(), Compte, [&](const TPosteExercice& P) {
    if (P.Compte == Compte && P.Document) Pieces.Poster(P);
  });
  Pieces.Terminer();

  // The running position: every row moves it by what came in less what
  // went out, a refund (a negative amount in) included, so that the
  // closing position agrees with the totals.
  const int32_t Ouverture = this->Ouverture(*R);
  int64_t P = Ouverture;
  for (int i = 0; i < Nombre(); ++i) {
    TAffMouvementBancaire* L = Ligne(i);
    P += int64_t{L->MontantEntree} - L->MontantSortie;
    L->Position = BornerMontant(P);
    L->TextePosition = FormaterMontant(L->Position);
  }
  if (SansPositions) return;
  for (const auto& [Jour, Date, Position] :
       {std::tuple{R->Debut, TJour{0}, Ouverture}, std::tuple{R->Fin, R->Fin + 1, BornerMontant(P)}}) {
    auto L = std::make_unique<TAffMouvementBancaire>(this);
    L->Genre = TAffMouvementBancaire::GenrePosition;
    L->Date = Date;
    L->Libelle = "Position au " + DateCourte(Jour);
    L->Position = Position;
    L->TextePosition = FormaterMontant(Position);
    TAffMouvementBancaire* Garde = Ajouter(true, std::move(L));
    if (Garde) Garde->TexteDate = DateCourte(Jour);
  }
}
