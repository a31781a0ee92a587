/*
 * Copies the dated settings of one tax into display rows that hold plain values and ready-made
 * texts. A row keeps just the Id of its setting, and Tarif() finds the setting again through the
 * table that owns the row. Changing the tax or the rate table empties and rebuilds the rows, so a
 * row pointer taken earlier must not be used after a refill.
 */
#include "sales/taxe/AffTarifTaxe.h"

#include <vector>

#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/TaxeSejour.h"

namespace {

const TAffTarifTaxe& LigneTarifTaxe(const TKOVAArticle* A) { return *static_cast<const TAffTarifTaxe*>(A); }

template <class T>
int Comparer3AffTarifTaxe(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

std::string TexteCompteAffTarifTaxe(const TCompte* C) {
  std::string s;
  if (C) C->TexteNumeroLibelle(s);
  return s;
}

}  // namespace

void TAffTarifTaxe::Remplir(const TTarifTaxeSejour& T) {
  IdTarif = T.Id;
  Debut = T.Debut();
  Active = T.Appliquee();
  TexteDate = DateCourte(T.Debut());
  TexteCompteCollecte = TexteCompteAffTarifTaxe(T.CompteCollecte());
  TexteCompteReversion = TexteCompteAffTarifTaxe(T.CompteAReverser());
  // All three figures are cleared first because a setting fills only those of its own kind: a
  // flat-rate one of 150 leaves Montant 150, Taux 0 and Plafond 0.
  Montant = Taux = Plafond = 0;
  if (const auto* F = dynamic_cast<const TTarifTaxeSejourForfaitaire*>(&T)) Montant = F->Montant();
  if (const auto* P = dynamic_cast<const TTarifTaxeSejourPourcentage*>(&T)) {
    Taux = P->Taux();
    Plafond = P->Plafond();
  }
}

TTarifTaxeSejour* TAffTarifTaxe::Tarif() const {
  const auto* Table = dynamic_cast<const TTableAffTarifTaxe*>(TableProprietaire());
  if (!Table || !Table->TableTarifs || IdTarif <= 0) return nullptr;
  return Table->TableTarifs->TarifParId(IdTarif);
}

std::string TAffTarifTaxe::TexteMontant() const { return FormaterMontant(Montant); }
std::string TAffTarifTaxe::TexteTaux() const { return FormaterMontant(Taux); }
std::string TAffTarifTaxe::TextePlafond() const { return FormaterMontant(Plafond); }

TTableAffTarifTaxe::TTableAffTarifTaxe(TComposant* AOwner) : TTableArticle(AOwner, true) {
  // The operands are swapped here so that visible rows lead: with A visible and B hidden the
  // comparison is (0, 1), which gives -1 and places A first. The Id settles equal start days.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return Comparer3AffTarifTaxe(B->Visible, A->Visible);
                      },
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return Comparer3AffTarifTaxe(LigneTarifTaxe(A).Debut, LigneTarifTaxe(B).Debut);
                      },
                      [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        return Comparer3AffTarifTaxe(LigneTarifTaxe(A).IdTarif, LigneTarifTaxe(B).IdTarif);
                      }});
}

void TTableAffTarifTaxe::SetTaxe(int32_t Valeur) {
  if (Valeur == IdTaxe) return;
  IdTaxe = Valeur;
  Remplir();
}

void TTableAffTarifTaxe::SetTableTarifs(TTableTarifTaxeSejour* Valeur) {
  if (Valeur == TableTarifs) return;
  TableTarifs = Valeur;
  Remplir();
}

void TTableAffTarifTaxe::Remplir() {
  Vider();
  if (!TableTarifs) return;
  std::vector<TKOVAArticle*> Tarifs;
  TableTarifs->PourChaqueTarifTaxe(IdTaxe, &Tarifs, AjouterArticleListe);
  for (const TKOVAArticle* A : Tarifs) {
    auto L = std::make_unique<TAffTarifTaxe>(this);
    L->Remplir(*static_cast<const TTarifTaxeSejour*>(A));
    // Two different Ids are at work: the rate table is asked with the setting's Id, while this
    // table selects the row by the row's own Id. A row that Ajouter refuses comes back null and is
    // skipped.
    const bool Choisi = TableTarifs->EstSelectionne(A->Id);
    if (TAffTarifTaxe* Garde = Ajouter(true, std::move(L)); Garde && Choisi) Selectionner(Garde->Id);
  }
}
