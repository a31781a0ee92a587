/*
 * Lists the taxes of one accommodation unit as they stand on the table's day, one table class per
 * kind of tax. A change of unit or day calls the virtual Remplir, which picks the tax table of its
 * kind and hands it to RemplirDe. That walks the unit's taxes and calls the virtual AjouterTaxe,
 * where the row is created, completed with the common values and given to Placer. Rows are
 * snapshots of the day, so another day means a full refill.
 */
#include "sales/taxe/AffTaxe.h"

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Texte.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/TaxeSejour.h"

namespace {

template <class T>
int Comparer(const T& A, const T& B) {
  return A < B ? -1 : (B < A ? 1 : 0);
}

const TAffTaxeHebergement* Ligne(const TKOVAArticle* A) { return static_cast<const TAffTaxeHebergement*>(A); }

int ComparerDebut(const TKOVAArticle* A, const TKOVAArticle* B) {
  return Comparer(Ligne(A)->DebutTarif, Ligne(B)->DebutTarif);
}

}  // namespace

bool TAffTaxeHebergement::Activer(TJour Jour, bool Actif) {
  TTableTaxeSejour* Taxes = Taxe ? Taxe->Table() : nullptr;
  // The row's flag changes only once the tax table has accepted the switch, so a refusal leaves
  // the row as it was. The other values of the row are not read again here.
  if (!Taxes || !Taxes->ActiverTaxe(Taxe, Jour, Actif)) return false;
  Appliquee = Actif ? 1 : 0;
  return true;
}

TAffTableTaxe::TAffTableTaxe(TComposant* AOwner) : TTableArticle(AOwner, true), Jour(Aujourdhui()) {}

void TAffTableTaxe::AjouterTaxe(TTaxeSejour*) {}

void TAffTableTaxe::Remplir() { Vider(); }

void TAffTableTaxe::SetHebergement(THebergement* Valeur) {
  if (Valeur == Hebergement) return;
  Hebergement = Valeur;
  Remplir();
}

void TAffTableTaxe::SetJour(TJour Valeur) {
  if (Valeur == Jour) return;
  Jour = Valeur;
  Remplir();
}

void TAffTableTaxe::Completer(TAffTaxeHebergement& L, TTaxeSejour& Taxe) const {
  L.Taxe = &Taxe;
  L.DebutTarif = Taxe.DebutTarifJour(Jour);
  L.Appliquee = Taxe.AppliqueeJour(Jour) ? 1 : 0;
  L.TexteCompteCollecte = Taxe.TexteCompteCollecteJour(Jour);
  L.TexteCompteAReverser = Taxe.TexteCompteAReverserJour(Jour);
}

// Takes ownership of the row. The selection is looked up by the tax's Id but set by the row's own
// Id.
void TAffTableTaxe::Placer(std::unique_ptr<TAffTaxeHebergement> L, const TTaxeSejour& Taxe) {
  // A row the index refuses (same status and start day) is freed here.
  TAffTaxeHebergement* Garde = Ajouter(true, std::move(L));
  const TTableTaxeSejour* Taxes = Taxe.Table();
  if (Garde && Taxes && Taxes->EstSelectionne(Taxe.Id)) Selectionner(Garde->Id);
}

void TAffTableTaxe::RemplirDe(TTableTaxeSejour* Taxes) {
  // The qualified name bypasses virtual dispatch: a plain Remplir() would reach the derived
  // version, which calls RemplirDe again without end. Emptying comes before the null test, so a
  // missing unit leaves an empty table rather than old rows.
  TAffTableTaxe::Remplir();
  if (!Hebergement || !Taxes) return;
  Taxes->PourChaqueTaxeHebergement(
      Hebergement->Id, this,
      [](void*, TKOVAArticle* A, void* P) {
        // The callback captures nothing and gets its table back through P; the virtual call then
        // picks the row type.
        static_cast<TAffTableTaxe*>(P)->AjouterTaxe(static_cast<TTaxeSejour*>(A));
        return false;
      },
      nullptr);
}

// --- percentage taxes ------------------------------------------------------------------------------

TAffTableTaxePourcent::TAffTableTaxePourcent(TComposant* AOwner) : TAffTableTaxe(AOwner) {
  AjouterIndex(true, {ComparerDebut});
}

void TAffTableTaxePourcent::AjouterTaxe(TTaxeSejour* Taxe) {
  auto* T = dynamic_cast<TTaxeSejourPourcentage*>(Taxe);
  if (!T) return;
  auto L = std::make_unique<TAffTaxePourcent>(this);
  Completer(*L, *T);
  L->Plafond = T->PlafondJour(Jour);
  L->Taux = T->TauxJour(Jour);
  L->PlafondTexte = FormaterMontant(L->Plafond);
  L->TauxTexte = FormaterMontant(L->Taux);
  Placer(std::move(L), *T);
}

void TAffTableTaxePourcent::Remplir() {
  const TKOVABase* B = Hebergement ? KOVABaseProprietaire(Hebergement) : nullptr;
  // Called even with a null table, since RemplirDe also does the emptying.
  RemplirDe(B ? B->TableTaxeSejourPourcentage.get() : nullptr);
}

// --- flat-rate taxes -------------------------------------------------------------------------------

TAffTableTaxeForfaitaire::TAffTableTaxeForfaitaire(TComposant* AOwner) : TAffTableTaxe(AOwner) {
  // Duplicates are refused by this index, unlike the percentage one, so Ajouter can return null
  // for a row.
  AjouterIndex(false, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                         return ComparerSansCasse(static_cast<const TAffTaxeForfaitaire*>(A)->NomStatut,
                                                  static_cast<const TAffTaxeForfaitaire*>(B)->NomStatut);
                       },
                       ComparerDebut});
}

void TAffTableTaxeForfaitaire::AjouterTaxe(TTaxeSejour* Taxe) {
  auto* T = dynamic_cast<TTaxeSejourForfaitaire*>(Taxe);
  if (!T) return;
  auto L = std::make_unique<TAffTaxeForfaitaire>(this);
  Completer(*L, *T);
  // The cast of a null rate gives null, so a day without a rate in force shows an amount of 0.
  const auto* Tarif = dynamic_cast<const TTarifTaxeSejourForfaitaire*>(T->TarifDuJour(Jour));
  L->Montant = Tarif ? Tarif->Montant() : 0;
  L->NomStatut = T->NomStatut();
  L->MontantTexte = FormaterMontant(L->Montant);
  Placer(std::move(L), *T);
}

void TAffTableTaxeForfaitaire::Remplir() {
  const TKOVABase* B = Hebergement ? KOVABaseProprietaire(Hebergement) : nullptr;
  RemplirDe(B ? B->TableTaxeSejourForfaitaire.get() : nullptr);
}
