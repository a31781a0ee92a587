/*
 * Builds the rows of what a sale has received from three sources: its payments, the vouchers of
 * its current invoice and the credit notes set against its invoices. Remplir walks the sources in
 * turn and gives each record to the matching Ajouter method, which copies its ids, amount and
 * display texts into a new row. The rows are therefore a snapshot and need a new Remplir after a
 * change to the model. To act on a record, Paiement, Coffret and Avoir go back from the row's id
 * to the base.
 */
#include "sales/reglement/AffPaiement.h"

#include <memory>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"

namespace {

const TAffPaiement& A(const TKOVAArticle* X) { return *static_cast<const TAffPaiement*>(X); }

template <class T>
int Ordre(const T& a, const T& b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

// Rows of one day are ordered by piece number regardless of case, and the row's Id settles what is
// left, so two rows with the same date and number remain distinct for the index.
int ComparerLignes(const TKOVAArticle* X, const TKOVAArticle* Y) {
  if (int c = Ordre(A(X).Date, A(Y).Date)) return c;
  if (int c = Ordre(MajusculesAZ(A(X).NumeroPiece), MajusculesAZ(A(Y).NumeroPiece))) return c;
  return Ordre(X->Id, Y->Id);
}

// Cuts by bytes, which are characters in Windows-1252: a reference of 20 keeps its first 16, a
// shorter one stays whole.
std::string Tronquer(const std::string& Texte, size_t Longueur) { return Texte.substr(0, Longueur); }

std::string TexteReleveTVA(const TReleveTVA* R) { return R ? R->Libelle : std::string("-"); }

}  // namespace

TTableAffPaiement::TTableAffPaiement() : TTableArticle(nullptr, true) { AjouterIndex(false, {ComparerLignes}); }

TKOVABase* TTableAffPaiement::BaseVente() const { return Vente ? Vente->BaseVente() : nullptr; }

void TTableAffPaiement::Remplir(TVente* AVente) {
  Vider();
  // Stored even when null, after the old rows are gone: without a sale, BaseVente gives nullptr
  // and the table stays empty.
  Vente = AVente;
  TKOVABase* B = BaseVente();
  if (!B) return;
  // The table itself travels as the context pointer, as the callbacks capture nothing; they return
  // false so that the walk covers every record.
  B->TablePaiement->PourChaqueDeVente(
      Vente->Id, this,
      [](void*, TKOVAArticle* X, void* T) {
        static_cast<TTableAffPaiement*>(T)->AjouterPaiement(*static_cast<const TPaiement*>(X));
        return false;
      },
      nullptr);
  if (const TFacture* F = Vente->Facture())
    F->PourChaqueCoffret(this, [](void*, TKOVAArticle* X, void* T) {
      static_cast<TTableAffPaiement*>(T)->AjouterCoffret(*static_cast<const TRelationFactureCoffret*>(X));
      return false;
    });
  Vente->PourChaqueAvoirImpute(this, [](void*, TKOVAArticle* X, void* T) {
    static_cast<TTableAffPaiement*>(T)->AjouterAvoir(*static_cast<const TFactureAvoir*>(X));
    return false;
  });
}

// Links that the payment lacks leave their id at 0, which readers of the row must take as none.
void TTableAffPaiement::AjouterPaiement(const TPaiement& P) {
  auto L = std::make_unique<TAffPaiement>(this);
  L->IdPaiement = P.Id;
  L->Date = P.Date();
  L->Montant = P.Montant();
  L->NumeroPiece = Tronquer(P.Reference, TAffPaiement::LongueurNumeroPiece);
  if (const THote* H = P.Hote()) {
    L->IdEmetteur = H->Id;
    L->NomEmetteur = Tronquer(H->NomAffiche(4), TAffPaiement::LongueurNomEmetteur);
  }
  if (const TCompte* C = P.CompteClient()) L->IdCompteCrediter = C->Id;
  // The treasury account as the payment stands (reading it files nothing).
  if (const TNaturePaiement* N = P.NaturePaiement()) {
    // The treasury account is asked for within this test, so a payment without a nature keeps
    // IdCompteTresorerie at 0.
    L->IdNature = N->Id;
    if (const TCompte* T = P.CompteTresorerie()) L->IdCompteTresorerie = T->Id;
  }
  if (const TReleveTVA* R = P.ReleveTVA()) L->IdReleveTVA = R->Id;
  L->TexteReleveTVA = TexteReleveTVA(P.ReleveTVA());
  if (const TReleveBancaire* R = P.ReleveBancaire()) L->IdReleveBancaire = R->Id;
  L->TexteDate = P.DateTexte();
  L->TexteMontant = FormaterMontant(L->Montant);
  Ajouter(true, std::move(L));
}

void TTableAffPaiement::AjouterCoffret(const TRelationFactureCoffret& C) {
  auto L = std::make_unique<TAffPaiement>(this);
  L->IdCoffret = C.Id;
  L->Date = C.DateUtilisation;
  L->Montant = C.ValeurBruteCoffret();
  // The voucher counts at its value: the part no line took is named.
  for (const TPartCoffret& P : Vente->PartsCoffrets())
    if (P.IdRelation == C.Id) L->CoffretNonReparti = P.NonRepartie();
  // For a voucher worth 5000 of which 1200 was not taken by any line, Montant stays 5000,
  // CoffretNonReparti is 1200 and the caption shows that part in brackets. At 0 the caption stays
  // empty.
  if (L->CoffretNonReparti != 0) L->TexteNonReparti = " (" + FormaterMontant(L->CoffretNonReparti) + CP(" non réparti)");
  L->NumeroPiece = Tronquer(C.CodeCoffret, TAffPaiement::LongueurNumeroPiece);
  if (const TCompte* X = C.CompteClient()) L->IdCompteCrediter = X->Id;
  if (const TCompte* X = C.CompteBanque()) L->IdCompteTresorerie = X->Id;
  if (const TNaturePaiement* N = C.NatureRemboursement()) L->IdNature = N->Id;
  if (const TReleveTVA* R = C.ReleveTVA()) L->IdReleveTVA = R->Id;
  L->TexteReleveTVA = TexteReleveTVA(C.ReleveTVA());
  if (const THote* H = C.Hote()) {
    L->IdEmetteur = H->Id;
    L->NomEmetteur = Tronquer(H->NomAffiche(4), TAffPaiement::LongueurNomEmetteur);
  }
  // The bank statement is linked just for a refunded voucher; otherwise its id stays 0.
  if (C.Rembourse)
    if (const TReleveBancaire* R = C.ReleveBancaire()) L->IdReleveBancaire = R->Id;
  L->TexteDate = DateCourte(L->Date);
  L->TexteMontant = FormaterMontant(L->Montant);
  Ajouter(true, std::move(L));
}

// A credit note row has no payer, nature or accounts: those ids stay 0, and the VAT text is the
// dash that stands for no return.
void TTableAffPaiement::AjouterAvoir(const TFactureAvoir& Av) {
  auto L = std::make_unique<TAffPaiement>(this);
  L->IdAvoir = Av.Id;
  L->Date = Av.Date;
  L->Montant = Av.Montant();
  L->NumeroPiece = std::to_string(Av.Numero);
  L->TexteReleveTVA = TexteReleveTVA(nullptr);
  L->TexteDate = DateCourte(L->Date);
  L->TexteMontant = FormaterMontant(L->Montant);
  Ajouter(true, std::move(L));
}

// Expects a real payment id: voucher and credit note rows hold 0 in IdPaiement, so 0 does not mean
// "no row" here.
TAffPaiement* TTableAffPaiement::LigneDePaiement(int32_t IdPaiement) const {
  for (TKOVAArticle* X : Articles)
    if (static_cast<TAffPaiement*>(X)->IdPaiement == IdPaiement) return static_cast<TAffPaiement*>(X);
  return nullptr;
}

// The id is tested first because a row of another kind holds 0 there; Coffret and Avoir follow the
// same pattern.
TPaiement* TTableAffPaiement::Paiement(const TAffPaiement& Ligne) const {
  const TKOVABase* B = BaseVente();
  return B && Ligne.IdPaiement ? B->TablePaiement->PaiementParId(Ligne.IdPaiement) : nullptr;
}

TRelationFactureCoffret* TTableAffPaiement::Coffret(const TAffPaiement& Ligne) const {
  const TKOVABase* B = BaseVente();
  return B && Ligne.IdCoffret ? B->TableRelationFactureCoffret->RelationParId(Ligne.IdCoffret) : nullptr;
}

TFactureAvoir* TTableAffPaiement::Avoir(const TAffPaiement& Ligne) const {
  const TKOVABase* B = BaseVente();
  return B && Ligne.IdAvoir ? B->TableFactureAvoir->AvoirParId(Ligne.IdAvoir) : nullptr;
}
