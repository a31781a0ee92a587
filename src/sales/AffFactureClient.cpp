/*
 * Fills the list of a guest's invoices and unattached credit notes, one row per document across
 * the guest's sales. Remplir empties the table, walks the sales and, inside each, its invoices
 * then its credit notes, while a context passed through the callbacks gathers the totals. The rows
 * take their order from the index set up at construction.
 */
#include "sales/AffFactureClient.h"

#include <memory>

#include "LibKOVA/core/Texte.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Vente.h"

namespace {

// The cast is unchecked, so the index may only ever compare TAffFactureClient rows.
const TAffFactureClient& L(const TKOVAArticle* X) { return *static_cast<const TAffFactureClient*>(X); }

// Compares with < and > instead of subtracting, which serves texts as well as numbers and cannot
// overflow.
template <class T>
int Ordre(const T& a, const T& b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The first key that differs decides. Genre and IdDocument come last to separate documents whose
// displayed numbers are equal, such as an invoice and a credit note of one sale.
int ComparerLignes(const TKOVAArticle* X, const TKOVAArticle* Y) {
  if (int c = Ordre(L(X).CleTri, L(Y).CleTri)) return c;
  if (int c = Ordre(L(X).TexteNumeroVente, L(Y).TexteNumeroVente)) return c;
  if (int c = Ordre(L(X).TexteNumeroDocument, L(Y).TexteNumeroDocument)) return c;
  if (int c = Ordre(L(X).Genre, L(Y).Genre)) return c;
  return Ordre(L(X).IdDocument, L(Y).IdDocument);
}

// Handed to the callbacks as their void pointer, since lambdas used as plain function pointers
// cannot capture. Vente is the sale being walked, and the sums are 64-bit so that adding many
// 32-bit amounts does not overflow.
struct TRemplissage {
  TTableAffFactureClient* Table;
  const TVente* Vente;
  int64_t Recu = 0, Avoir = 0, NonSolde = 0;
};

}  // namespace

TTableAffFactureClient::TTableAffFactureClient() : TTableArticle(nullptr, true) {
  AjouterIndex(false, {ComparerLignes});
}

void TTableAffFactureClient::Remplir(TKOVABase* Base, const THote* AHote) {
  // Emptied and zeroed before the test, so a null base or guest leaves an empty list with zero
  // totals, not the previous guest's.
  Vider();
  Hote = AHote;
  TotalRecu = TotalAvoir = TotalNonSolde = 0;
  if (!Base || !Hote) return;
  TRemplissage R{this, nullptr};
  Base->TableVente->PourChaqueDeHote(
      Hote, &R,
      [](void*, TKOVAArticle* X, void* P) {
        auto& R = *static_cast<TRemplissage*>(P);
        R.Vente = static_cast<const TVente*>(X);
        R.Vente->PourChaqueFacture(&R, [](void*, TKOVAArticle* Y, void* P) {
          auto& R = *static_cast<TRemplissage*>(P);
          const auto* F = static_cast<const TFacture*>(Y);
          auto Ligne = std::make_unique<TAffFactureClient>(R.Table);
          Ligne->Genre = TAffFactureClient::DocumentFacture;
          Ligne->IdVente = R.Vente->Id;
          Ligne->IdDocument = F->Id;
          Ligne->DateVente = R.Vente->Date;
          Ligne->TexteNumeroVente = R.Vente->NumeroTexte();
          Ligne->TexteNumeroDocument = F->NumeroTexte();
          Ligne->Recu = F->Recu();
          Ligne->NonSolde = F->ResteDu();
          Ligne->TexteRecu = FormaterMontant(Ligne->Recu);
          Ligne->TexteNonSolde = FormaterMontant(Ligne->NonSolde);
          // The row has been moved into the table, so its amounts are read back through the
          // returned pointer. A null one adds nothing, which keeps the totals equal to the rows
          // held.
          if (const TAffFactureClient* K = R.Table->Ajouter(true, std::move(Ligne))) {
            R.Recu += K->Recu;
            R.NonSolde += K->NonSolde;
          }
          return false;
        });
        R.Vente->PourChaqueAvoir(&R, [](void*, TKOVAArticle* Y, void* P) {
          auto& R = *static_cast<TRemplissage*>(P);
          const auto* A = static_cast<const TFactureAvoir*>(Y);
          // An attached credit note gets no row and does not count in TotalAvoir.
          if (A->EstImputee()) return false;
          auto Ligne = std::make_unique<TAffFactureClient>(R.Table);
          Ligne->Genre = TAffFactureClient::DocumentAvoir;
          Ligne->IdVente = R.Vente->Id;
          Ligne->IdDocument = A->Id;
          Ligne->DateVente = R.Vente->Date;
          Ligne->TexteNumeroVente = R.Vente->NumeroTexte();
          Ligne->TexteNumeroDocument = A->NumeroTexte();
          Ligne->MontantAvoir = A->Montant;
          Ligne->TexteAvoir = FormaterMontant(A->Montant);
          if (const TAffFactureClient* K = R.Table->Ajouter(true, std::move(Ligne))) R.Avoir += K->MontantAvoir;
          return false;
        });
        return false;
      },
      nullptr);
  // Bounded once the walk is over, so that no partial sum is cut along the way.
  TotalRecu = BornerMontant(R.Recu);
  TotalAvoir = BornerMontant(R.Avoir);
  TotalNonSolde = BornerMontant(R.NonSolde);
}
