/*
 * Carries the day-by-day edits of a sale from the editor's pages to TVente, which does the work
 * and reports whether it took them. Nothing is kept here between calls. The edits take the sale by
 * reference and go through its methods, so the choice between current invoice and issued copy
 * stays in one place. The readings of quantities, default meals and tax persons change nothing.
 * Filling the meals of whole stays is the one edit that loops here, over the nights of the
 * invoice.
 */
#include "planning/EditionVente.h"

#include "LibKOVA/core/TableInt.h"
#include "model/Facture.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"

namespace edition {

// Without an invoice, or with a validated one, FactureModifiable is asked, and it may give the
// sale another invoice. A pointer taken from Vente.Facture() before this call can therefore be out
// of date.
TFacture* FactureAModifier(TVente& Vente) {
  TFacture* f = Vente.Facture();
  if (f && f->NonValidee()) return f;
  return Vente.FactureModifiable();
}

// A stay of invoice 12 asked for on invoice 12 comes back as itself; asked for on invoice 15, it
// is looked up there by unit and first night, because its own Id names the row on 12.
TSejour* SejourSurFacture(const TFacture& Facture, const TSejour& Sejour) {
  if (Sejour.IdFacture() == Facture.Id) return const_cast<TSejour*>(&Sejour);
  return Facture.SejourDe(Sejour.IdHebergement(), Sejour.PremiereNuit());
}

bool SetNombreJour(TVente& Vente, const TSejour& Sejour, int Genre, int32_t N, TJour Nuit) {
  return Vente.SetNombreJour(const_cast<TSejour*>(&Sejour), Genre, N, Nuit);
}

int32_t QuantiteRepasJour(const TVente& Vente, int32_t IdRepas, TJour Jour) {
  return Vente.QuantiteRepasJour(IdRepas, Jour);
}

int32_t QuantiteSupplementJour(const TVente& Vente, int32_t IdSupplement, TJour Jour) {
  return Vente.QuantiteSupplementJour(IdSupplement, Jour);
}

bool AjouterRepasJour(TVente& V, int32_t Id, TJour J, int32_t Q) { return V.FixerRepasJour(Id, J, Q); }
bool RetirerRepasJour(TVente& V, int32_t Id, TJour J, int32_t Q) { return V.RetirerRepasJour(Id, J, Q); }
bool FixerQuantiteRepasJour(TVente& V, int32_t Id, TJour J, int32_t Q) { return V.FixerQuantiteRepasJour(Id, J, Q); }
bool AjouterSupplementJour(TVente& V, int32_t Id, TJour J, int32_t Q) { return V.FixerSupplementJour(Id, J, Q); }
bool RetirerSupplementJour(TVente& V, int32_t Id, TJour J, int32_t Q) { return V.RetirerSupplementJour(Id, J, Q); }
bool FixerQuantiteSupplementJour(TVente& V, int32_t Id, TJour J, int32_t Q) {
  return V.FixerQuantiteSupplementJour(Id, J, Q);
}

// Reads the current invoice and never asks for a modifiable one, so showing the defaults cannot
// issue a copy. A meal other than 0, 1 or 2 has no default and gives 0.
int32_t RepasParDefautJour(const TVente& Vente, int IdRepas, TJour Jour) {
  const TFacture* f = Vente.Facture();
  if (!f) return 0;
  if (IdRepas == 1) return f->AdultesJour(Jour);
  if (IdRepas == 2) return f->EnfantsJour(Jour);
  if (IdRepas == 0) return f->OffertsJour(Jour);
  return 0;
}

bool SupprimerRepasDuJour(TVente& Vente, TJour Jour) { return Vente.SupprimerRepasDuJour(Jour); }

bool RepasSelonPersonnesJour(TVente& Vente, TJour Jour) { return Vente.RepasSelonPersonnesJour(Jour); }

// The modifiable invoice is taken first, so that the nights listed are those of the invoice the
// bookings will change. They are gathered in a local table before the loop, which the bookings
// therefore cannot disturb.
bool RepasSelonPersonnesSejours(TVente& Vente) {
  TFacture* f = FactureAModifier(Vente);
  if (!f) return false;
  TTableInt Nuits(false, ComparerEntiers);
  f->ListerNuits(Nuits);
  for (int i = 0; i < Nuits.Nombre(); ++i) Vente.RepasSelonPersonnesJour(Nuits.Element(i));
  return true;
}

bool SupprimerTousRepas(TVente& Vente) { return Vente.SupprimerTousRepas(); }

// The lines are reached through the tax's own table; a tax outside a table, or a table without
// lines, counts as 0 persons.
int32_t PersonnesTaxe(const TSejour& Sejour, const TTaxeSejour& Taxe, TJour Nuit) {
  const TTableTaxeSejour* tt = Taxe.Table();
  const TTableSupplementTaxe* l = tt ? tt->TableLignes() : nullptr;
  return l ? l->PersonnesLigne(Sejour.Id, Taxe.Id, Nuit) : 0;
}

bool ChangerPersonnesTaxe(TVente& Vente, const TSejour& Sejour, const TTaxeSejour& Taxe, TJour Nuit, int Sens) {
  return Vente.ChangerPersonnesTaxe(const_cast<TSejour*>(&Sejour), Taxe, Nuit, Sens);
}

bool FixerReleve(TVente& Vente, const TSejour& Sejour, int32_t IdCompteur, bool Depart, int32_t Valeur) {
  return Vente.FixerReleve(const_cast<TSejour*>(&Sejour), IdCompteur, Depart, Valeur);
}

}  // namespace edition
