/*
 * Lists a guest's invoices and unattached credit notes, one row per document, and adds up the
 * amounts received, credited and still owed. Remplir walks the guest's sales and, inside each, its
 * invoices and then its credit notes. The walks share one TRemplissage, which holds the sale being
 * visited and the running sums. Its Ajouter builds a row, hands it to the table and counts its
 * amounts, and the sums reach the table's totals after the last sale.
 */
#include "sales/reglement/AffFactureClient.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Vente.h"

namespace {

const TAffFactureClient& L(const TKOVAArticle* X) { return *static_cast<const TAffFactureClient*>(X); }

template <class T>
int Ordre(const T& a, const T& b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The first difference decides. Genre comes before IdDocument because an invoice and a credit note
// are looked up in different tables, so their ids alone do not tell them apart.
int ComparerLignes(const TKOVAArticle* X, const TKOVAArticle* Y) {
  if (int c = Ordre(L(X).CleTri, L(Y).CleTri)) return c;
  if (int c = Ordre(L(X).TexteNumeroVente, L(Y).TexteNumeroVente)) return c;
  if (int c = Ordre(L(X).TexteNumeroDocument, L(Y).TexteNumeroDocument)) return c;
  if (int c = Ordre(L(X).Genre, L(Y).Genre)) return c;
  return Ordre(L(X).IdDocument, L(Y).IdDocument);
}

// Vente must be set before Ajouter is called, since each row copies the sale's id, date and number
// from it; the outer walk sets it for every sale.
struct TRemplissage {
  TTableAffFactureClient* Table;
  const TKOVABase* Base;
  const TVente* Vente;
  int64_t Recu = 0, Avoir = 0, NonSolde = 0;

  // A row of the sale's document; its amounts count in the totals once the
  // index has taken it.
  void Ajouter(uint8_t Genre, int32_t IdDocument, const std::string& Numero, int64_t MontantRecu,
               int64_t MontantNonSolde, int64_t MontantAvoir, const TFacture* Remplacante = nullptr) {
    std::unique_ptr<TAffFactureClient> L = Table->NouvelleLigne();
    L->Genre = Genre;
    L->IdVente = Vente->Id;
    L->IdDocument = IdDocument;
    L->DateVente = Vente->Date;
    L->TexteNumeroVente = Vente->NumeroTexte();
    L->TexteNumeroDocument = Numero;
    L->Recu = MontantRecu;
    L->NonSolde = MontantNonSolde;
    L->MontantAvoir = MontantAvoir;
    // The kind decides which texts are filled: a replaced invoice gets its notice and no amount
    // text, another invoice its received and unsettled amounts, a credit note its own amount. The
    // texts left empty give blank cells.
    if (Remplacante) {
      L->IdRemplacante = Remplacante->Id;
      const std::string N = Remplacante->NumeroTexte();
      L->TexteRemplacement = N.empty() ? CP("remplacée par la facture en cours") : CP("remplacée par n° ") + N;
    } else if (Genre == TAffFactureClient::DocumentFacture) {
      L->TexteRecu = FormaterMontant(MontantRecu);
      L->TexteNonSolde = FormaterMontant(MontantNonSolde);
    } else {
      L->TexteAvoir = FormaterMontant(MontantAvoir);
    }
    const TAffFactureClient* Pris = Table->Ajouter(true, std::move(L));
    if (!Pris) return;
    Recu += Pris->Recu;
    NonSolde += Pris->NonSolde;
    Avoir += Pris->MontantAvoir;
  }
};

}  // namespace

// Virtual, so that a derived table can supply its own kind of row while the fill stays the same.
std::unique_ptr<TAffFactureClient> TTableAffFactureClient::NouvelleLigne() {
  return std::make_unique<TAffFactureClient>(this);
}

TTableAffFactureClient::TTableAffFactureClient() : TTableArticle(nullptr, true) {
  AjouterIndex(false, {ComparerLignes});
}

void TTableAffFactureClient::Remplir(TKOVABase* Base, const THote* AHote) {
  Vider();
  Hote = AHote;
  // Cleared before the early return, so a call without base or guest leaves an empty list with
  // zero totals.
  TotalRecu = TotalAvoir = TotalNonSolde = 0;
  if (!Base || !Hote) return;
  TRemplissage R{this, Base, nullptr};
  Base->TableVente->PourChaqueDeHote(
      Hote, &R,
      [](void*, TKOVAArticle* X, void* P) {
        auto& R = *static_cast<TRemplissage*>(P);
        R.Vente = static_cast<const TVente*>(X);
        R.Vente->PourChaqueFacture(&R, [](void*, TKOVAArticle* Y, void* P) {
          auto& R = *static_cast<TRemplissage*>(P);
          const auto* F = static_cast<const TFacture*>(Y);
          // A replaced invoice counts nothing: the current one received the
          // same payments and owes what is left.
          if (const TFacture* Remplacante = R.Base->TableFacture->Remplacante(F))
            R.Ajouter(TAffFactureClient::DocumentFacture, F->Id, F->NumeroTexte(), 0, 0, 0, Remplacante);
          else if (F == R.Vente->Facture()) {
            // The current invoice: what the guest paid and owes, the
            // sale's guest part (the partner's is not the guest's).
            const TPartsVente P = R.Vente->Parts();
            // With 30000 received from the guest and 20000 left to pay, the row adds 300.00 to
            // Recu and 200.00 to NonSolde.
            R.Ajouter(TAffFactureClient::DocumentFacture, F->Id, F->NumeroTexte(), P.RecuClient, P.ResteClient, 0);
          } else
            R.Ajouter(TAffFactureClient::DocumentFacture, F->Id, F->NumeroTexte(), F->Prix().Recu, F->Prix().ResteDu,
                      0);
          return false;
        });
        R.Vente->PourChaqueAvoir(&R, [](void*, TKOVAArticle* Y, void* P) {
          auto& R = *static_cast<TRemplissage*>(P);
          const auto* A = static_cast<const TFactureAvoir*>(Y);
          // Returning false here passes over this credit note and lets the walk go on to the next.
          if (A->EstImputee()) return false;
          R.Ajouter(TAffFactureClient::DocumentAvoir, A->Id, A->NumeroTexte(), 0, 0, A->Montant());
          return false;
        });
        return false;
      },
      nullptr);
  TotalRecu = R.Recu;
  TotalAvoir = R.Avoir;
  TotalNonSolde = R.NonSolde;
}
