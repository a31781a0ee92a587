/*
 * Prices service packages and manages their table. A package carries no price itself: Tarif looks
 * it up by Id in the tariff table of the owning base, and the price methods build on that, falling
 * back to zero when there is no base or no tariff. Creating or deleting a package also updates the
 * services' lists and the tariffs, so both go through the table.
 */
#include "model/ForfaitPrestation.h"

#include "LibKOVA/core/Cp1252.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/TarifCompose.h"

namespace {
const char* const ErreurLectureForfaitPrestation = "WinForfaitPrestation : Erreur de lecture";
const char* const ErreurEcritureForfaitPrestation = "WinForfaitPrestation : Erreur d'écriture";

int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TForfaitPrestation*>(A)->Nom,
                           static_cast<const TForfaitPrestation*>(B)->Nom);
}
}  // namespace

TTarifCompose* TForfaitPrestation::Tarif(TJour Jour) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // The two zeros fill the parts of the tariff key that these packages do not use, person level
  // and season.
  return b ? b->TableTarifForfaitPrestation->TarifDuJour(Jour, Id, 0, 0) : nullptr;
}

int32_t TForfaitPrestation::PrixTTC(TJour Jour) const {
  const TTarifCompose* t = Tarif(Jour);
  return t ? t->Montant() : 0;
}

std::string TForfaitPrestation::PrixTexte(TJour Jour) const {
  const TTarifCompose* t = Tarif(Jour);
  return t ? t->MontantTexte() : "0";
}

TTableForfaitPrestation::TTableForfaitPrestation(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerNom});
}

int64_t TTableForfaitPrestation::TailleFlux() { return flux_table::TailleTable<TForfaitPrestation>(*this); }

bool TTableForfaitPrestation::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TForfaitPrestation>(*this, F, Nombre, {ErreurLectureForfaitPrestation});
}

bool TTableForfaitPrestation::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TForfaitPrestation>(*this, F, ErreurEcritureForfaitPrestation);
}

bool TTableForfaitPrestation::PeutSupprimer(TKOVAArticle* Article) {
  // A null article is refused. Without a base ForfaitUtilise gives false, so the package then
  // counts as deletable.
  return Article && !ForfaitUtilise(static_cast<TForfaitPrestation*>(Article));
}

bool TTableForfaitPrestation::ForfaitUtilise(const TForfaitPrestation* Forfait) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return Forfait && b && b->TableRelationFacturePrestation->ForfaitUtilise(Forfait->Id);
}

TEcritureTexte TTableForfaitPrestation::Renommer(TForfaitPrestation* Forfait, const std::string& Nom) {
  if (!TexteAccepte(TForfaitPrestation::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  return TEcritureTexte::Selon(ChangerCle(Forfait, &TForfaitPrestation::Nom, Nom));
}

TForfaitPrestation* TTableForfaitPrestation::NouveauForfait() {
  // The new package has an empty name, which is its key in index 0, so a second call before the
  // first package is renamed gets nullptr here.
  TForfaitPrestation* f = Ajouter(true, std::make_unique<TForfaitPrestation>(this));
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!f || !b) return f;
  b->TableTarifForfaitPrestation->AjouterTarifDebut(f->Id, 0, 0);
  b->TablePrestation->AjouterForfaitPartout(f);
  return f;
}

bool TTableForfaitPrestation::Supprimer(TForfaitPrestation*& Forfait) {
  // The lookup by Id proves that this very object is in this table, and not another package that
  // happens to have the same Id.
  if (!Forfait || ArticleParId(Forfait->Id) != Forfait || !PeutSupprimer(Forfait)) return false;
  // Kept because the package cannot be read once it is deleted, while both cleanups below need its
  // Id.
  const int32_t id = Forfait->Id;
  if (!TTableArticle::Supprimer(Forfait)) return false;
  // The package gone, none of its tariffs is kept.
  if (TKOVABase* b = KOVABaseProprietaire(this)) {
    b->TablePrestation->RetirerForfaitPartout(id);
    b->TableTarifForfaitPrestation->SupprimerTarifsElement(id, 0, 0);
  }
  return true;
}
