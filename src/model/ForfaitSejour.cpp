/*
 * Handles stay packages: their per-stay or per-night pricing, their dated price and VAT, and the
 * table that names, creates and deletes them. Prices and VAT start from Tarif, which finds the
 * package's tariff for a day in the owning base; when there is none, amounts are 0 and nothing is
 * added to the VAT tables. NouveauForfait and SupprimerForfait keep the tariffs and the
 * accommodation units' lists in step with the table.
 */
#include "model/ForfaitSejour.h"

#include "LibKOVA/core/Cp1252.h"
#include "model/FluxTable.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/RelationSejourForfait.h"
#include "model/TarifCompose.h"

namespace {
const char* const ErreurLectureForfaitSejour = "WinForfaitSejour : Erreur de lecture";
const char* const ErreurEcritureForfaitSejour = "WinForfait : Erreur d'écriture";

int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(static_cast<const TForfaitSejour*>(A)->Nom, static_cast<const TForfaitSejour*>(B)->Nom);
}
}  // namespace

// --- a package -----------------------------------------------------------------------------------

bool TForfaitSejour::FixerTarification(uint8_t Valeur) {
  if (Valeur != ParSejour && Valeur != ParNuit) return false;
  // Setting the current value again succeeds too, so true means that the value is accepted, not
  // that it changed: with ParNuit set, 1 gives true and 2 gives false.
  if (Valeur == FTarification) return true;
  FTarification = Valeur;
  return true;
}

TTarifCompose* TForfaitSejour::Tarif(TJour Jour) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableTarifForfaitSejour->TarifDuJour(Jour, Id, 0, 0) : nullptr;
}

int32_t TForfaitSejour::PrixTTC(TJour Jour) const {
  const TTarifCompose* t = Tarif(Jour);
  // 0 can mean no tariff or a tariff of 0; call Tarif to tell them apart.
  return t ? t->Montant() : 0;
}

int32_t TForfaitSejour::MontantTVA(TJour Jour) const {
  const TTarifCompose* t = Tarif(Jour);
  return t ? t->MontantTVA() : 0;
}

std::string TForfaitSejour::PrixTexte(TJour Jour) const {
  const TTarifCompose* t = Tarif(Jour);
  return t ? t->MontantTexte() : "0";
}

void TForfaitSejour::AjouterAffichageTVA(TJour Jour, TTableAffichageTVA& Table, int32_t Quantite) const {
  if (const TTarifCompose* t = Tarif(Jour)) t->AjouterAffichageTVA(Table, Quantite);
}

void TForfaitSejour::AjouterGroupesTVA(TJour Jour, TTableGroupeTVA& Table, int32_t Quantite) const {
  // The package's Id goes along as the owner of the VAT groups; the display table takes no owner.
  if (const TTarifCompose* t = Tarif(Jour)) t->AjouterGroupesTVA(Table, Id, Quantite);
}

// --- the table -----------------------------------------------------------------------------------

TTableForfaitSejour::TTableForfaitSejour(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(false, {ComparerNom});
}

int64_t TTableForfaitSejour::TailleFlux() { return flux_table::TailleTable<TForfaitSejour>(*this); }

bool TTableForfaitSejour::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TForfaitSejour>(*this, F, Nombre, {ErreurLectureForfaitSejour});
}

bool TTableForfaitSejour::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TForfaitSejour>(*this, F, ErreurEcritureForfaitSejour);
}

bool TTableForfaitSejour::PeutSupprimer(TKOVAArticle* Article) {
  // Without a base no booking can be looked up, so any package that is not null may then be
  // deleted.
  const TKOVABase* b = KOVABaseProprietaire(this);
  // A package booked by a stay stays.
  return Article && !(b && b->TableRelationSejourForfait->ForfaitUtilise(Article->Id));
}

TEcritureTexte TTableForfaitSejour::Renommer(TForfaitSejour* Forfait, const std::string& Nom) {
  // The length is tested first so that the caller can tell a name that is too long from one that
  // ChangerCle refuses.
  if (!TexteAccepte(TForfaitSejour::LongueurNom, Nom)) return TEcritureTexte::TropLong();
  return TEcritureTexte::Selon(ChangerCle(Forfait, &TForfaitSejour::Nom, Nom));
}

TForfaitSejour* TTableForfaitSejour::NouveauForfait() {
  TForfaitSejour* f = Ajouter(true, std::make_unique<TForfaitSejour>(this));
  TKOVABase* b = KOVABaseProprietaire(this);
  // With no base the package is still returned, but it has no tariff and is in no unit's list.
  if (!f || !b) return f;
  b->TableTarifForfaitSejour->AjouterTarif(b->PremierJour(), f->Id, 0, 0);
  b->TableHebergement->AjouterForfaitPartout(f);
  return f;
}

bool TTableForfaitSejour::SupprimerForfait(TForfaitSejour*& Forfait) {
  if (!Forfait || !PeutSupprimer(Forfait)) return false;
  // Read before the deletion, since the cleanups that follow it work by Id and can no longer ask
  // the package.
  const int32_t id = Forfait->Id;
  if (!Supprimer(Forfait)) return false;
  // The package gone, none of its tariffs is kept.
  if (TKOVABase* b = KOVABaseProprietaire(this)) {
    b->TableHebergement->RetirerForfaitPartout(id);
    b->TableTarifForfaitSejour->SupprimerTarifsElement(id, 0, 0);
  }
  return true;
}
