/*
 * Fills two display tables from stored records and leads from a displayed row back to its record.
 * A fill copies the texts and values into new rows, so a later change to a record shows only after
 * another fill. Each row keeps the record's Id in a field apart from its own Id, and the way back
 * looks that Id up in the open base, found through the table's owner.
 */
#include "planning/AffRelationFactureCoffret.h"

#include <memory>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"

namespace {

int ComparerCoffrets(const TKOVAArticle* A, const TKOVAArticle* B) {
  return Signe(ComparerSansCasse(static_cast<const TAffRelationFactureCoffret*>(A)->NomCoffret,
                                 static_cast<const TAffRelationFactureCoffret*>(B)->NomCoffret));
}

int ComparerProduits(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TSelectionProduit*>(A);
  const auto* b = static_cast<const TSelectionProduit*>(B);
  // The product name counts only between equal partners: "ABC" with "Vin" comes before "abd" with
  // "Bain".
  if (const int c = ComparerSansCasse(a->NomPartenaire, b->NomPartenaire)) return Signe(c);
  return Signe(ComparerSansCasse(a->NomProduit, b->NomProduit));
}

}  // namespace

TTableAffRelationFactureCoffret::TTableAffRelationFactureCoffret(TComposant* AOwner, bool PossedeArticles)
    : TTableArticle(AOwner, PossedeArticles) {
  AjouterIndex(true, {ComparerCoffrets});
}

void TTableAffRelationFactureCoffret::SetFacture(const TFacture* AFacture) {
  FFacture = AFacture;
  // Remplir reads FFacture, so it runs after the assignment. The invoice is pointed to, not owned:
  // it must stay alive while the table can still be refilled from it.
  Remplir();
}

void TTableAffRelationFactureCoffret::Remplir() {
  Vider();
  if (!FFacture) return;
  FFacture->PourChaqueCoffret(this, [](void*, TKOVAArticle* A, void* Param) {
    auto* T = static_cast<TTableAffRelationFactureCoffret*>(Param);
    const auto* R = static_cast<const TRelationFactureCoffret*>(A);
    auto l = std::make_unique<TAffRelationFactureCoffret>(T);
    l->IdRelation = R->Id;
    l->Reference = R->Reference;
    // A voucher whose gift box is not found still gets its row, with an empty name.
    if (const TCoffretCadeau* C = R->Coffret()) l->NomCoffret = C->Nom;
    l->Rembourse = R->Rembourse;
    l->DateRemboursement = R->DateRemboursement;
    TAffRelationFactureCoffret* Ligne = T->Ajouter(true, std::move(l));
    // The voucher's state is read, but the row is selected under its own Id. Ajouter can give no
    // row, hence the test.
    if (Ligne && R->EstSelectionne()) T->Selectionner(Ligne->Id);
    return false;
  });
}

TRelationFactureCoffret* TTableAffRelationFactureCoffret::Relation(const TAffRelationFactureCoffret* Ligne) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && Ligne ? b->TableRelationFactureCoffret->RelationParId(Ligne->IdRelation) : nullptr;
}

TTableSelectionProduit::TTableSelectionProduit(TComposant* AOwner, bool PossedeArticles)
    : TTableArticle(AOwner, PossedeArticles) {
  AjouterIndex(true, {ComparerProduits});
}

void TTableSelectionProduit::Remplir() {
  Vider();
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  for (const TKOVAArticle* a : b->TableProduitPartenaire->Articles) {
    const auto* P = static_cast<const TProduitPartenaire*>(a);
    auto l = std::make_unique<TSelectionProduit>(this);
    l->IdProduit = P->Id;
    if (const TPartenaire* Partenaire = P->Partenaire()) l->NomPartenaire = Partenaire->Nom;
    l->NomProduit = P->Nom;
    l->Taux = FormaterMontant(P->TauxDefaut) + "%";
    TSelectionProduit* Ligne = Ajouter(true, std::move(l));
    if (Ligne && a->EstSelectionne()) Selectionner(Ligne->Id);
  }
}

TProduitPartenaire* TTableSelectionProduit::ProduitSelectionne() const {
  // Only the first selected row counts, however many are selected.
  const auto* l = static_cast<const TSelectionProduit*>(ArticleSelectionne(0));
  const TKOVABase* b = KOVABaseProprietaire(this);
  return l && b ? b->TableProduitPartenaire->ProduitParId(l->IdProduit) : nullptr;
}
