// The audit of payments.

#include "model/AuditPaiement.h"

#include <algorithm>
#include <cmath>

#include "LibKOVA/core/Horloge.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Vente.h"

namespace {

const char* const ErreurLectureAuditPaiement = "WinAuditPaiement : Erreur de lecture";
const char* const ErreurEcritureAuditPaiement = "WinAuditPaiement : Erreur d'écriture";

TDateHeure Horodatage(const TKOVAArticle* A) { return static_cast<const TAuditPaiement*>(A)->Horodatage; }

// A total order of the stamps, so that a damaged file whose stamps are not
// numbers still sorts: those come first, then the numbers ascending.
int ComparerHorodatages(TDateHeure X, TDateHeure Y) {
  const bool nx = std::isnan(X), ny = std::isnan(Y);
  // Not-a-number against 3 gives -1, 3 against it gives 1, and two of them are equal. A plain <
  // would make such a stamp equal to all numbers, and the order would no longer be consistent.
  if (nx || ny) return nx == ny ? 0 : (nx ? -1 : 1);
  return X < Y ? -1 : (Y < X ? 1 : 0);
}

}  // namespace

TTableAuditPaiement::TTableAuditPaiement(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // PourChaqueEntreDates does its binary search with this same comparison; the two must stay alike
  // or the search would miss entries.
  AjouterIndex(true, {[](const TKOVAArticle* X, const TKOVAArticle* Y) {
                 return ComparerHorodatages(Horodatage(X), Horodatage(Y));
               }});
}

int64_t TTableAuditPaiement::TailleFlux() { return flux_table::TailleTable<TAuditPaiement>(*this); }

bool TTableAuditPaiement::LireFlux(TFlux& F, int32_t& Nombre) {
  return flux_table::LireTable<TAuditPaiement>(*this, F, Nombre, {ErreurLectureAuditPaiement});
}

bool TTableAuditPaiement::EcrireFlux(TFlux& F) {
  return flux_table::EcrireTable<TAuditPaiement>(*this, F, ErreurEcritureAuditPaiement);
}

std::unique_ptr<TAuditPaiement> TTableAuditPaiement::CreerAudit(const TPaiement& Paiement, uint8_t Genre) {
  auto a = std::make_unique<TAuditPaiement>(this);
  a->Montant = Paiement.Montant();
  a->IdPaiement = Paiement.Id;
  a->Horodatage = Maintenant();
  a->Reference = Couper(Paiement.Reference, TAuditPaiement::LongueurReference);
  // The copy is taken from the reference already cut, so both texts are equal in a new entry.
  a->CopieReference = a->Reference;
  if (const TNaturePaiement* n = Paiement.NaturePaiement()) a->NomNature = Couper(n->Nom, TAuditPaiement::LongueurNom);
  if (const TFacture* f = Paiement.Facture()) {
    const TVente* v = Paiement.Vente();
    // The payment's own sale comes first, the invoice's sale second. Without an invoice neither is
    // consulted, and issuer and numbers stay empty.
    if (!v) v = f->Vente();
    if (v) {
      if (const THote* h = v->Hote()) a->Emetteur = Couper(h->NomAffiche(4), TAuditPaiement::LongueurNom);
      a->NumeroVente = Couper(v->NumeroTexte(), TAuditPaiement::LongueurNumero);
    }
    if (f->Validee()) a->NumeroFacture = Couper(f->NumeroTexte(), TAuditPaiement::LongueurNumero);
  }
  a->Genre = Genre;
  return a;
}

TAuditPaiement* TTableAuditPaiement::AjouterAudit(std::unique_ptr<TAuditPaiement> Audit) {
  return Audit ? Ajouter(true, std::move(Audit)) : nullptr;
}

bool TTableAuditPaiement::PourChaqueEntreDates(TJour Premier, TJour Fin, void* Param, TFonctionParcours Fonction,
                                               void* Sender) const {
  const auto& v = Tri(0)->Articles;
  // A whole number is midnight of that day. Stamps that are not numbers sort before it, so the
  // search passes over them.
  const TDateHeure debut = Premier;
  const auto d = std::lower_bound(v.begin(), v.end(), debut, [](const TKOVAArticle* a, TDateHeure x) {
    return ComparerHorodatages(Horodatage(a), x) < 0;
  });
  // The matching entries are gathered first, so Fonction runs over a separate list and not over
  // the index. With Fin = 11, a stamp of 10.75 has day 10 and is taken; 11.0 ends the loop.
  std::vector<TKOVAArticle*> entrees;
  // The entry's day is the whole part of its stamp.
  for (auto i = d; i != v.end() && std::trunc(Horodatage(*i)) < Fin; ++i) entrees.push_back(*i);
  return ParcourirListe(entrees, Param, Fonction, Sender);
}
