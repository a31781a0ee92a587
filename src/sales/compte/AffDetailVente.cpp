/*
 * Turns the current invoice of one sale into display rows. SetVente notes the sale and, when its
 * Id differs from the last one, has Remplir empty the table and walk the invoice's stays, meals,
 * supplements, tourist taxes and services. Rows go through Ajouter, which formats the amount and
 * gives the row to the table. The order of these passes does not set the order on screen: the
 * index made in the constructor does.
 */
#include "sales/compte/AffDetailVente.h"

#include <memory>

#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Texte.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Ressource.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/SupplementTaxe.h"
#include "model/Vente.h"

namespace {

// The cast is unchecked: it relies on this table holding TAffDetailVente rows only, which is what
// Ajouter creates.
const TAffDetailVente& LigneDetailVente(const TKOVAArticle* X) { return *static_cast<const TAffDetailVente*>(X); }

// Kinds compare by enum value: stays (0), services (1), meals and supplements (4), taxes (5). A
// result of 0 leaves the tie to ComparerId.
int ComparerDetailVente(const TKOVAArticle* X, const TKOVAArticle* Y) {
  const TAffDetailVente &A = LigneDetailVente(X), &B = LigneDetailVente(Y);
  if (A.Genre != B.Genre) return A.Genre < B.Genre ? -1 : 1;
  // Byte order: upper case before lower case.
  if (int c = A.Libelle.compare(B.Libelle)) return c < 0 ? -1 : 1;
  return 0;
}

// Gives an empty name for nullptr or another kind of article, so the caller's label is then just
// the quantity and a space.
std::string NomRessourceDetailVente(const TKOVAArticle* E) {
  if (const auto* R = dynamic_cast<const TRessource*>(E)) return R->Nom;
  if (const auto* P = dynamic_cast<const TPrestation*>(E)) return P->Nom;
  return {};
}

}  // namespace

TTableAffDetailVente::TTableAffDetailVente(TComposant* AOwner) : TTableArticle(AOwner, true) {
  AjouterIndex(true, {ComparerDetailVente, ComparerId});
}

void TTableAffDetailVente::SetVente(const TVente* AVente) {
  const int32_t Id = AVente ? AVente->Id : 0;
  FVente = AVente;
  // The pointer is replaced even when the Id is the same, but the rows are not rebuilt then: to
  // show changes within the same sale, call Remplir.
  if (Id == FIdVente) return;
  FIdVente = Id;
  Remplir();
}

// Genre and Libelle, which the index compares, are set before the row goes in. Callers add only
// the date and link Ids afterwards, after testing the result for nullptr.
TAffDetailVente* TTableAffDetailVente::Ajouter(uint8_t Genre, std::string Libelle, int32_t Montant) {
  auto L = std::make_unique<TAffDetailVente>(this);
  L->Genre = Genre;
  L->Libelle = std::move(Libelle);
  L->Montant = FormaterMontant(Montant);
  return TTableArticle::Ajouter(true, std::move(L));
}

void TTableAffDetailVente::Remplir() {
  Vider();
  FIdVente = FVente ? FVente->Id : 0;
  const TFacture* F = FVente ? FVente->Facture() : nullptr;
  if (!F) return;
  std::vector<TKOVAArticle*> Elements;

  // The callback appends each stay to Elements, which has to be cleared before each later pass, or
  // earlier articles would be cast to the wrong type.
  F->PourChaqueSejour(&Elements, AjouterArticleListe);
  for (TKOVAArticle* X : Elements) {
    const auto* S = static_cast<const TSejour*>(X);
    // The label ends on the departure day, one day after the last night: nights from 10 to 12 July
    // read as 10 to 13 July.
    if (TAffDetailVente* L = Ajouter(TAffDetailVente::DetailSejour,
                                     S->NomHebergement() + " du " + DateCourte(S->PremiereNuit()) + " au " +
                                         DateCourte(TJour(int64_t(S->DerniereNuit()) + 1)),
                                     S->MontantDu())) {
      L->Date = DateCourte(S->PremiereNuit());
      L->IdSejour = S->Id;
    }
  }

  Elements.clear();
  F->PourChaqueLigneRepas(&Elements, AjouterArticleListe);
  for (TKOVAArticle* X : Elements) {
    const auto* R = static_cast<const TRelationFactureRepas*>(X);
    const TRepas* Repas = R->Repas();
    // A line without a meal stands for free meals: it is shown at amount 0 without the Actif test,
    // and IdRepas stays 0.
    if (!Repas) {
      Ajouter(TAffDetailVente::DetailRepasSupplement, std::to_string(R->Quantite()) + " Repas offert(s)", 0);
    } else if (R->Actif()) {
      if (TAffDetailVente* L = Ajouter(TAffDetailVente::DetailRepasSupplement,
                                       std::to_string(R->Quantite()) + " " + Repas->Nom, R->MontantNet()))
        L->IdRepas = Repas->Id;
    }
  }

  Elements.clear();
  F->PourChaqueLigneSupplement(&Elements, AjouterArticleListe);
  for (TKOVAArticle* X : Elements) {
    const auto* R = static_cast<const TRelationFactureRessource*>(X);
    if (!R->Actif()) continue;
    if (TAffDetailVente* L = Ajouter(TAffDetailVente::DetailRepasSupplement,
                                     std::to_string(R->Quantite()) + " " + NomRessourceDetailVente(R->Element()),
                                     R->MontantNet()))
      L->IdSupplement = R->IdArticle();
  }

  Elements.clear();
  F->PourChaqueTaxeSejour(&Elements, AjouterArticleListe);
  for (TKOVAArticle* X : Elements) {
    const auto* T = static_cast<const TSupplementTaxe*>(X);
    if (!T->Facturee()) continue;
    if (TAffDetailVente* L = Ajouter(TAffDetailVente::DetailTaxe,
                                     std::to_string(T->Personnes()) + " " + T->Libelle(), T->Montant()))
      L->IdTaxe = T->IdTaxe();
  }

  Elements.clear();
  F->PourChaqueLignePrestation(&Elements, AjouterArticleListe);
  for (TKOVAArticle* X : Elements) {
    const auto* R = static_cast<const TRelationFactureRessource*>(X);
    if (!R->Actif()) continue;
    // The link is the Id of the invoice line, not of the service, so two lines for the same
    // service stay distinct.
    if (TAffDetailVente* L = Ajouter(TAffDetailVente::DetailPrestation,
                                     std::to_string(R->Quantite()) + " " + NomRessourceDetailVente(R->Element()),
                                     R->MontantNet()))
      L->IdLignePrestation = R->Id;
  }
}
