/*
 * Fills a table with the pieces of one bank statement, each row carrying the account's running
 * position, and lets the user's marks flow back to the records. Remplir walks the statement's
 * postings, builds rows through NouvelleLigne and AjouterLigne, then adds the opening balance and
 * the movements up row by row. Rows hold a kind and an Id rather than a pointer, and find their
 * record again through the table's Source, which must therefore be set first. The opening balance
 * is costly to walk, so it is kept and reused until a noted document change could touch it.
 */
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

// Date first, then piece number as plain text, so "10" comes before "9". The casts are unchecked:
// the index may hold rows of this class only.
int ComparerAffMouvementBancaire(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAffMouvementBancaire*>(A);
  const auto* b = static_cast<const TAffMouvementBancaire*>(B);
  if (a->Date != b->Date) return a->Date < b->Date ? -1 : 1;
  const int c = a->NumeroPiece.compare(b->NumeroPiece);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string LibelleNatureAffMouvementBancaire(const TNaturePaiement* N) { return N ? N->Nom : std::string(); }

// The kind sits in the high 32 bits and the Id in the low ones: kind 2 with Id 5 gives 8589934597.
// Going through uint32_t keeps a negative Id from spreading its sign over the kind.
int64_t CleDocumentBancaire(TSoldesExercices::TGenreDocument Genre, int32_t Id) {
  return int64_t{Genre} << 32 | static_cast<uint32_t>(Id);
}

// The document a posting of a statement belongs to, as the books note it
// (a payment, a voucher or a partner settlement as its sale); 0 for none.
int64_t CleDocumentPoste(const TPosteExercice& P) {
  // The posting's own links come first; its document is examined only when all three are null. A
  // null document fails each cast and ends in 0.
  if (P.Vente) return CleDocumentBancaire(TSoldesExercices::DocumentVente, P.Vente->Id);
  if (P.Depense) return CleDocumentBancaire(TSoldesExercices::DocumentDepense, P.Depense->Id);
  if (P.Mouvement) return CleDocumentBancaire(TSoldesExercices::DocumentMouvement, P.Mouvement->Id);
  int32_t Vente = 0;
  if (const auto* Pa = dynamic_cast<const TPaiement*>(P.Document))
    Vente = Pa->IdVente();
  else if (const auto* C = dynamic_cast<const TRelationFactureCoffret*>(P.Document))
    Vente = C->IdVente;
  else if (const auto* Rp = dynamic_cast<const TRelationVentePartenaire*>(P.Document))
    Vente = Rp->IdVente();
  return Vente > 0 ? CleDocumentBancaire(TSoldesExercices::DocumentVente, Vente) : 0;
}

// The Ids of the bank account's statements before the statement, sorted.
std::vector<int32_t> RelevesAvant(TKOVABase& B, const TReleveBancaire& R) {
  // Ranks run from 0 up to, but not including, the statement's own. Without a bank account the
  // list is empty. The final sort is what allows DocumentAvantReleve to search it by halves.
  std::vector<int32_t> Ids;
  const TCompteBancaire* CB = R.CompteBancaire();
  const int Rang = B.TableReleveBancaire->RangDansCompte(&R);
  for (int n = 0; CB && n < Rang; ++n)
    if (const TReleveBancaire* Avant = B.TableReleveBancaire->ReleveDuCompte(n, CB)) Ids.push_back(Avant->Id);
  std::sort(Ids.begin(), Ids.end());
  return Ids;
}

// True when the document noted (a sale, an expense or a movement, as the
// books note them) has a record that the statements before the statement
// now post: a payment or voucher of the sale filed in one of them, or any
// partner settlement of it; the expense filed in one of them; any movement
// of the bank account.
bool DocumentAvantReleve(TKOVABase& B, const TReleveBancaire& R, const std::vector<int32_t>& Avant, int64_t Cle) {
  // Takes the key apart again: low half for the Id, high half for the kind. Only the records as
  // they stand now are looked at; what a document contributed earlier is the business of
  // TOuverture::Note.
  const int32_t Id = static_cast<int32_t>(static_cast<uint32_t>(Cle));
  auto Avant1 = [&](int32_t IdReleve) { return std::binary_search(Avant.begin(), Avant.end(), IdReleve); };
  switch (static_cast<TSoldesExercices::TGenreDocument>(Cle >> 32)) {
    case TSoldesExercices::DocumentVente: {
      const TVente* V = B.TableVente->VenteParId(Id);
      // A sale that can't be found has nothing left to post, so it can't reach the earlier
      // statements now.
      if (!V) return false;
      for (const TPaiement* P : ListeParcourue<TPaiement>([&](void* X, TFonctionParcours F) {
             return V->PourChaquePaiement(X, F);
           }))
        if (Avant1(P->IdReleveBancaire)) return true;
      for (const TRelationFactureCoffret* C :
           ListeParcourue<TRelationFactureCoffret>([&](void* X, TFonctionParcours F) {
             return B.TableRelationFactureCoffret->PourChaqueDeVente(Id, X, F);
           }))
        if (Avant1(C->IdReleveBancaire)) return true;
      // A sale may have a partner settlement for each of its products: one
      // of them is taken as reaching the statements before.
      return V->RelationPartenaire() != nullptr;
    }
    case TSoldesExercices::DocumentDepense: {
      const auto* D = static_cast<const TDepense*>(B.TableDepense->ArticleParId(Id));
      return D && Avant1(D->IdReleveBancaire);
    }
    case TSoldesExercices::DocumentMouvement: {
      const TMouvementCompte* M = B.TableMouvementCompte->ChercherParId(Id);
      const TCompteBancaire* C = M ? M->CompteBancaire() : nullptr;
      // Compares the account, not the statement: a movement of this account counts whatever its
      // date. The price is at most a needless new walk.
      return C && C->Id == R.IdCompteBancaire;
    }
    // An unknown kind counts as reaching them, which forces the balance to be worked out again.
    default: return true;
  }
}

}  // namespace

// --- the row ---------------------------------------------------------------------------------------------

TKOVABase* TAffMouvementBancaire::BaseLigne() const {
  // Null when the row belongs to no table of this type or the table has no base yet; the record
  // lookups below then all answer null.
  const auto* T = dynamic_cast<const TTableAffMouvementBancaire*>(TableProprietaire());
  return T ? T->Source : nullptr;
}

// IdArticle means nothing without Genre, since expense 12 and payment 12 are different records.
// Each lookup therefore checks the kind first, and at most one of the five can answer for a given
// row.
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
  // Payments, vouchers and partner settlements lead to a sale; expenses, movements and position
  // rows fall through to null.
  if (const TPaiement* P = Paiement()) return P->Vente();
  if (const TRelationFactureCoffret* C = Coffret()) return B->TableVente->VenteParId(C->IdVente);
  if (const TRelationVentePartenaire* R = PartenaireVente()) return R->Vente();
  return nullptr;
}

TNaturePaiement* TAffMouvementBancaire::Nature() const {
  TKOVABase* B = BaseLigne();
  return B && IdNature != 0 ? B->TableNaturePaiement->NatureParId(IdNature) : nullptr;
}

// Reads the mark from the record behind the row. The row's own copy is the answer when there is no
// record to read, as for a position row or one whose record is not found.
uint8_t TAffMouvementBancaire::PointeEnregistrement() const {
  if (const TDepense* D = Depense()) return D->Pointe;
  if (const TPaiement* P = Paiement()) return P->Pointe;
  if (const TRelationFactureCoffret* C = Coffret()) return C->Pointe;
  if (const TRelationVentePartenaire* R = PartenaireVente()) return R->Pointe;
  if (const TMouvementCompte* M = MouvementCompte()) return M->Pointe;
  return Pointe;
}

void TAffMouvementBancaire::SetPointe(uint8_t Valeur) {
  // Stopping on an equal value matters: the expense branch below flips the record's mark instead
  // of storing Valeur, so a repeated call would undo the first.
  if (Genre == GenrePosition || Valeur == Pointe) return;
  // The row changes even without a base; the record is written only once a base is known.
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
  // Looked up by Id at each call instead of keeping a pointer to the statement.
  return Source && IdReleve != 0 ? Source->TableReleveBancaire->ChercherParId(IdReleve) : nullptr;
}

void TTableAffMouvementBancaire::ChangerReleve(const TReleveBancaire* R) {
  const int32_t Id = R ? R->Id : 0;
  // The base is compared as well, because the same Id in another base is another statement. A null
  // statement becomes Id 0, which makes Remplir leave the table empty.
  if (Id == IdReleve && Source == BaseCourante()) return;
  IdReleve = Id;
  Remplir(false);
}

void TTableAffMouvementBancaire::SetReleve(const TReleveBancaire* R) {
  // Unlike ChangerReleve, null leaves the table as it was, and a given statement is refilled even
  // when already shown, without the two position rows.
  if (!R) return;
  IdReleve = R->Id;
  Remplir(true);
}

// A kind of document added to the books needs its place here.
static_assert(TSoldesExercices::DernierGenreDocument == 3);

void TTableAffMouvementBancaire::TOuverture::Noter(int64_t Cle) {
  // Kinds 1 to 3 become indexes 0 to 2. Kind 0 wraps round to a huge unsigned value, so the single
  // test on 3 turns it away too.
  const size_t Genre = size_t(Cle >> 32) - 1, Id = static_cast<uint32_t>(Cle);
  if (Genre >= 3) return;
  // Grows to at least double, so rising Ids don't cause a resize each time: with 100 places, Id
  // 100 gives 200 and Id 500 gives 501.
  if (Documents[Genre].size() <= Id) Documents[Genre].resize(std::max(Id + 1, 2 * Documents[Genre].size()));
  Documents[Genre][Id] = true;
}

bool TTableAffMouvementBancaire::TOuverture::Note(int64_t Cle) const {
  const size_t Genre = size_t(Cle >> 32) - 1, Id = static_cast<uint32_t>(Cle);
  // An unknown kind answers true, as if counted, so that the caller drops the kept balance; an Id
  // past the end was never noted.
  return Genre >= 3 || (Id < Documents[Genre].size() && Documents[Genre][Id]);
}

// Gives the statement's opening balance, from the kept value when possible. That value holds for
// one base, one statement and one pair of stamps, and only if the documents noted since can be
// listed and none of them matters.
int64_t TTableAffMouvementBancaire::Ouverture(const TReleveBancaire& R) {
  TKOVABase& B = *Source;
  TSoldesExercices& S = B.SoldesExercices();
  TOuverture& O = FOuverture;
  std::vector<int64_t> Notes;
  if (O.Base == &B && O.IdReleve == R.Id && O.Prix == B.EstampillePrix() && O.Passation == B.EstampillePassation() &&
      S.NotesDepuis(O.Notes, Notes)) {
    bool Atteinte = false;
    if (!Notes.empty()) {
      const std::vector<int32_t> Avant = RelevesAvant(B, R);
      // A change matters if its key has no Id, if the document was in the balance, or if it is
      // now. Both last tests are needed: an expense taken out of an earlier statement is seen only
      // by Note, one moved into it only by DocumentAvantReleve.
      for (const int64_t Cle : Notes)
        Atteinte = Atteinte || static_cast<uint32_t>(Cle) == 0 ||
                   O.Note(Cle) ||
                   DocumentAvantReleve(B, R, Avant, Cle);
    }
    if (!Atteinte) {
      // Moves the mark forward so that the next call doesn't check the same notes again.
      O.Notes = S.NombreNotes();
      return O.Montant;
    }
  }
  // What the postings of the statements before it left on the bank
  // account, and the documents of those postings, in one walk.
  O = {};
  // One posting without a document key is enough to clear this: a change to it could not be
  // recognised later. The amount is still returned, but the cache keys stay reset and the next
  // call walks again.
  bool Suivis = true;
  O.Montant = B.TableReleveBancaire->SoldeDebutReleve(&R, [&](const TPosteExercice& P) {
    const int64_t Cle = CleDocumentPoste(P);
    if (Cle != 0)
      O.Noter(Cle);
    else
      Suivis = false;
  });
  // Kept only when every posting there comes from a document the books note.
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
  // Refreshes the marks in place, without a refill. Position rows are left out, having no record
  // behind them.
  for (int i = 0; i < Nombre(); ++i)
    if (TAffMouvementBancaire* L = Ligne(i); !L->EstPosition()) L->Pointe = L->PointeEnregistrement();
}

void TTableAffMouvementBancaire::SelectionnerSelonBase() {
  // Mirrors the base's selection onto at most one row: the first match wins, and without a match
  // nothing stays selected.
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
        // The three sale-related kinds are selected through their sale, so of several payments of
        // one selected sale the first row is taken.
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
  // Texts and totals are done while Ligne still owns the row; after the move into Ajouter the
  // pointer is null. Ajouter's result is tested before use as it may hold no row.
  EcrireTextesTresorerie(*Ligne);
  TotalEntree += Ligne->MontantEntree;
  TotalSortie += Ligne->MontantSortie;
  // Only the first row whose record is selected in the base.
  const bool Choisie = Selectionnee && NombreSelectionnes() == 0;
  if (TAffMouvementBancaire* Garde = Ajouter(true, std::move(Ligne)); Garde && Choisie) Selectionner(Garde->Id);
}

// Builds a row from the type of the posting's document, copying the kind and Id that the row's
// lookups need later. Amounts are not set here. A document of none of the five types yields a row
// with just a date. Selectionnee tells whether the record, or its sale, is selected in the base.
std::unique_ptr<TAffMouvementBancaire> TTableAffMouvementBancaire::NouvelleLigne(const TPosteExercice& P,
                                                                                bool& Selectionnee) {
  TKOVABase& B = *Source;
  const std::string AValider = CP(TexteAValider);
  auto L = std::make_unique<TAffMouvementBancaire>(this);
  const TKOVAArticle* Document = P.Document;
  Selectionnee = false;
  L->Date = P.Date;
  // Keeps 0 for a missing nature, the value TAffMouvementBancaire::Nature tests for.
  auto Nature = [&](const TNaturePaiement* N) {
    L->IdNature = N ? N->Id : 0;
    L->LibelleNature = LibelleNatureAffMouvementBancaire(N);
  };
  if (const auto* Pa = dynamic_cast<const TPaiement*>(Document)) {
    L->Genre = TAffMouvementBancaire::GenrePaiement;
    L->IdArticle = Pa->Id;
    const TFacture* F = Pa->Facture();
    // A missing invoice and one not yet validated show the same waiting text.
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
    // Without a partner the label keeps its initial value.
    if (const TPartenaire* Pt = V->Partenaire()) L->Libelle = Pt->Nom;
    Nature(V->NatureRemboursement());
    Selectionnee = B.TableVente->EstSelectionne(V->IdVente);
  } else if (const auto* Rp = dynamic_cast<const TRelationVentePartenaire*>(Document)) {
    L->Genre = TAffMouvementBancaire::GenrePartenaire;
    L->IdArticle = Rp->Id;
    // A settlement carries its invoice number itself, with 0 standing for none, so no invoice is
    // looked up here.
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
  // Reset before the early return below, so a missing statement or bank account shows zero totals
  // with an empty table.
  TotalEntree = TotalSortie = 0;
  Vider();
  // Must precede Releve, which searches in Source.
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
    // The walk can also give postings on other accounts; those are the other side of a piece and
    // would distort the bank's amounts. A document is required because NouvelleLigne takes the
    // row's contents from it.
    if (P.Compte == Compte && P.Document) Pieces.Poster(P);
  });
  // Has to come before the positions, which are worked out from the rows already in the table.
  Pieces.Terminer();

  // The running position: every row moves it by what came in less what
  // went out, a refund (a negative amount in) included, so that the
  // closing position agrees with the totals.
  const int64_t Ouverture = this->Ouverture(*R);
  // From an opening of 100000, a row with 5000 in gives 105000, one with 2000 out gives 103000,
  // and a refund of -500 in gives 102500. The subtraction is done in 64 bits.
  int64_t P = Ouverture;
  for (int i = 0; i < Nombre(); ++i) {
    TAffMouvementBancaire* L = Ligne(i);
    P += int64_t{L->MontantEntree} - L->MontantSortie;
    L->Position = P;
    L->TextePosition = FormaterMontant(L->Position);
  }
  // The rows already have their positions; what is skipped is the pair of opening and closing
  // rows.
  if (SansPositions) return;
  // The dates here serve for sorting: day 0 puts the opening row ahead of the pieces, and Fin + 1
  // puts the closing row after those dated up to Fin.
  for (const auto& [Jour, Date, Position] :
       {std::tuple{R->Debut, TJour{0}, Ouverture}, std::tuple{R->Fin, R->Fin + 1, P}}) {
    auto L = std::make_unique<TAffMouvementBancaire>(this);
    L->Genre = TAffMouvementBancaire::GenrePosition;
    L->Date = Date;
    L->Libelle = "Position au " + DateCourte(Jour);
    L->Position = Position;
    L->TextePosition = FormaterMontant(Position);
    TAffMouvementBancaire* Garde = Ajouter(true, std::move(L));
    // Written from Jour because the row's Date is only a sort key; a closing row for a statement
    // ending on the 31st must show the 31st, not the 1st.
    if (Garde) Garde->TexteDate = DateCourte(Jour);
  }
}
