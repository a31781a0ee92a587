/*
 * Keeps the fees of one sale and works out what they cost. Index 0 sorts the fees by kind, and
 * adding or removing a kind searches it first, so a kind already there changes its quantity
 * instead of taking a second row. The sale's operations find each fee's kind in the catalogue of
 * the owning base, read its amount or rate at the sale's first night, and bring every result back
 * within bounds with BornerMontant.
 */
#include "model/FraisSejour.h"

#include <algorithm>
#include <limits>

#include "LibKOVA/core/Arrondi.h"
#include "LibKOVA/core/Calcul.h"
#include "model/FluxTable.h"
#include "model/FraisGeneraux.h"
#include "model/KOVABase.h"
#include "model/Vente.h"

namespace {
const char* const ErreurLectureFraisSejour = "WinFraisSejour : Erreur de lecture";
const char* const ErreurEcritureFraisSejour = "WinFraisSejour : Erreur d'écriture";

// The cast is unchecked: only articles of a fee table may come here.
const TFraisSejour& FS(const TKOVAArticle* A) { return *static_cast<const TFraisSejour*>(A); }

int ComparerFraisGeneral(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(FS(A).IdFraisGeneraux, FS(B).IdFraisGeneraux);
}

}  // namespace

TFraisGeneraux* TFraisSejour::FraisGeneral() const {
  if (IdFraisGeneraux <= 0) return nullptr;
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableFraisGeneraux->FraisParId(IdFraisGeneraux) : nullptr;
}

// --- the fees of a sale --------------------------------------------------------------------

TTableFraisSejour::TTableFraisSejour(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // The Id as second key keeps the order of two fees of one kind defined.
  AjouterIndex(false, {ComparerFraisGeneral, ComparerId});
}

int64_t TTableFraisSejour::TailleFlux() { return flux_table::TailleTable<TFraisSejour>(*this); }

bool TTableFraisSejour::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TFraisSejour>(*this, Flux, Nombre, {ErreurLectureFraisSejour, false});
}

bool TTableFraisSejour::EcrireFlux(TFlux& Flux) {
  return flux_table::EcrireTable<TFraisSejour>(*this, Flux, ErreurEcritureFraisSejour, false);
}

TFraisSejour* TTableFraisSejour::FraisDeGeneral(const TFraisGeneraux* FraisGeneral) const {
  if (!FraisGeneral) return nullptr;
  const auto& v = Tri(0)->Articles;
  // The binary search holds because index 0 sorts by kind first; among fees of one kind it stops
  // at the lowest Id.
  auto p = std::lower_bound(v.begin(), v.end(), FraisGeneral->Id,
                            [](const TKOVAArticle* a, int32_t id) { return FS(a).IdFraisGeneraux < id; });
  return p != v.end() && FS(*p).IdFraisGeneraux == FraisGeneral->Id ? static_cast<TFraisSejour*>(*p) : nullptr;
}

bool TTableFraisSejour::AvecFraisGeneral(int32_t IdFraisGeneral) const {
  for (const TKOVAArticle* a : Articles)
    if (FS(a).IdFraisGeneraux == IdFraisGeneral) return true;
  return false;
}

bool TTableFraisSejour::AjouterFrais(TJour Jour, const TFraisGeneraux* FraisGeneral) {
  if (!FraisGeneral) return false;
  if (TFraisSejour* f = FraisDeGeneral(FraisGeneral)) {
    if (!FraisGeneral->AvecMontantJour(Jour)) return false;
    ++f->Quantite;
    return true;
  }
  auto f = std::make_unique<TFraisSejour>(this);
  f->IdFraisGeneraux = FraisGeneral->Id;
  f->Quantite = 1;
  // Read before the fee goes in, so the first fee of a sale gets 0.
  f->Ordre = Nombre();
  return Ajouter(true, std::move(f)) != nullptr;
}

void TTableFraisSejour::RetirerFrais(const TFraisGeneraux* FraisGeneral) {
  TFraisSejour* f = FraisDeGeneral(FraisGeneral);
  if (!f) return;
  // A quantity of 0 or less, as a stored record may hold, also deletes the fee.
  if (f->Quantite < 2)
    Supprimer(f);
  else
    --f->Quantite;
}

bool TTableFraisSejour::SupprimerFrais(int32_t Id) {
  TFraisSejour* f = FraisParId(Id);
  return f && Supprimer(f);
}

// --- the sale's operations on its fees -------------------------------------------------------

bool TVente::AjouterFrais(const TFraisGeneraux* FraisGeneral) {
  return TableFrais->AjouterFrais(PremiereNuit(), FraisGeneral);
}

bool TVente::SupprimerFrais(int32_t Id) { return TableFrais->SupprimerFrais(Id); }

TFraisSejour* TVente::FraisSelectionne(int I) const {
  return TableFrais.Faite() ? TableFrais->FraisSelectionne(I) : nullptr;
}

int32_t TVente::MontantFraisFixe(const TFraisSejour* Frais) const {
  const TFraisGeneraux* g = Frais ? Frais->FraisGeneral() : nullptr;
  if (!g) return 0;
  // Multiplied in 64 bits, then bounded: 250 a unit with a quantity of 3 gives 750.
  return BornerMontant(int64_t(g->MontantJour(PremiereNuit())) * Frais->Quantite);
}

int32_t TVente::MontantFraisTaux(const TFraisSejour* Frais) const {
  const TFraisGeneraux* g = Frais ? Frais->FraisGeneral() : nullptr;
  // A base number outside the known ones gives no amount, so the switch needs no default.
  if (!g || g->BaseFrais >= NombreBasesFrais) return 0;
  int32_t base = 0;
  switch (g->BaseFrais) {
    case bfMontantTotal: base = MontantBrut(); break;
    case bfNuitees: base = MontantSejours(); break;
    case bfRepas: base = MontantRepas(); break;
    case bfSupplements: base = MontantSupplements(); break;
    case bfPrestations: base = MontantPrestations(); break;
  }
  // The rate is in hundredths of a percent, hence 10000: a rate of 550 (5.5 %) on a base of 20000
  // gives 1100. The quantity plays no part here.
  return BornerMontant(DiviserArrondi(int64_t(g->TauxJour(PremiereNuit())) * base, 10000));
}

int32_t TVente::MontantFrais(const TFraisSejour* Frais) const {
  return BornerMontant(int64_t(MontantFraisFixe(Frais)) + MontantFraisTaux(Frais));
}

int32_t TVente::TotalFrais() const {
  int64_t total = 0;
  if (!TableFrais.Faite()) return 0;
  // A fee whose kind is no longer found in the catalogue is passed over.
  for (const TKOVAArticle* a : TableFrais->Articles)
    if (FS(a).FraisGeneral()) total += MontantFrais(&FS(a));
  return BornerMontant(total);
}
