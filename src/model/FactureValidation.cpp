// The numbering series that definitive invoices, credit notes and partner
// invoices share, and the validation of invoices (numbered, dated and, for a
// definitive invoice, sealed).

#include <algorithm>
#include <span>
#include <vector>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Horloge.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/Sceau.h"
#include "model/Vente.h"

namespace {

// Fonction(number) for each numbered partner invoice.
template <class F>
void PourChaqueNumeroPartenaire(const TKOVABase& B, F&& Fonction) {
  for (const TKOVAArticle* a : B.TableRelationVentePartenaire->Numerotees())
    Fonction(static_cast<const TRelationVentePartenaire*>(a)->NumeroFacture);
}

// Fonction(number) for each number issued in the series: the validated
// definitive invoices (but those of the conversion of older files, which
// carry their sale's number), the validated credit notes and the numbered
// partner invoices.
template <class F>
void PourChaqueNumeroEmis(const TKOVABase& B, F&& Fonction) {
  for (const TKOVAArticle* a : B.TableFacture->Articles) {
    const auto& f = *static_cast<const TFacture*>(a);
    if (!f.Definitive() || !f.Validee()) continue;
    const TVente* v = B.TableVente->VenteParId(f.IdVente());
    if (v && v->Numero == f.Numero) continue;
    Fonction(f.Numero);
  }
  for (const TKOVAArticle* a : B.TableFactureAvoir->Articles) {
    const auto& c = *static_cast<const TFactureAvoir*>(a);
    if (c.Validee) Fonction(c.Numero);
  }
  PourChaqueNumeroPartenaire(B, Fonction);
}

// The invoice validated with that number, date and seal, re-placed in the
// indexes.
bool MarquerValidee(TTableFacture& Table, TFacture* Facture, int32_t Numero, TDateHeure Date,
                    const std::string& Sceau) {
  if (!Table.ChangerCle(
          Facture,
          [&] {
            Facture->Numero = Numero;
            Facture->Sceau = Sceau;
          },
          [] {}))
    return false;
  return Facture->SetDate(Date) && Facture->SetValidee(1);
}

int NombreFacturesPartenaireNumerotees(const TKOVABase& B) {
  return static_cast<int>(B.TableRelationVentePartenaire->Numerotees().size());
}

}  // namespace

// --- the series ---------------------------------------------------------------------------------

int32_t TKOVABase::CompteurNumerotation() const {
  const int64_t compte = int64_t{TableFacture->NombreNumerotees()} + PremierNumeroFacture +
                         NombreFacturesPartenaireNumerotees(*this) + TableFactureAvoir->NombreNumerotes();
  const int64_t apres = int64_t{PlusGrandNumeroEmis()} + 1;
  return static_cast<int32_t>(std::clamp<int64_t>(std::max(compte, apres), 1, INT32_MAX));
}

int32_t TKOVABase::PlusGrandNumeroEmis() const {
  // Each validation asks this: every table keeps its numbered documents in
  // the order of their numbers.
  int32_t n = std::max(TableFacture->PlusGrandNumero(), TableFactureAvoir->PlusGrandNumero());
  const std::span<TKOVAArticle* const> partenaires = TableRelationVentePartenaire->Numerotees();
  if (!partenaires.empty())
    n = std::max(n, static_cast<const TRelationVentePartenaire*>(partenaires.back())->NumeroFacture);
  return n;
}

int32_t TKOVABase::PlusPetitNumeroEmis() const {
  int32_t n = 0;
  PourChaqueNumeroEmis(*this, [&](int32_t Numero) {
    if (Numero > 0 && (n == 0 || Numero < n)) n = Numero;
  });
  return n;
}

// --- validation -----------------------------------------------------------------------------------

bool TFacture::MontantsDansLesLimites() const {
  const uint64_t avant = NombreMontantsBornes();
  (void)CalculerPrix();
  return NombreMontantsBornes() == avant;
}

bool TTableFacture::Valider(TFacture* Facture) {
  if (!Facture || Facture->Validee() || FactureParId(Facture->Id) != Facture || !Facture->MontantsDansLesLimites())
    return false;
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return false;
  const TVente* v = Facture->Vente();
  // The number is read while the invoice still counts as not validated.
  const int32_t numero = b->CompteurNumerotation();
  const TDateHeure date = Maintenant();
  std::string sceau;
  if (!CalculerSceau(b, numero, Facture->IdVente(), date, v ? v->Numero : 0, Facture->PrenomHote(), Facture->NomHote(),
                     sceau))
    return false;
  return MarquerValidee(*this, Facture, numero, date, sceau);
}

bool TTableFacture::ValiderPreFacture(TFacture* Facture) {
  if (!Facture || Facture->Validee() || FactureParId(Facture->Id) != Facture || !Facture->MontantsDansLesLimites())
    return false;
  const TVente* v = Facture->Vente();
  const TDateHeure date = Maintenant();
  // The sale's number followed by the two-digit count of its validated
  // pre-invoices. That number passes the int32 field for the sales of 2022
  // on: the field then keeps the count alone, and NumeroComplet puts the
  // sale's number back in front.
  const int32_t rang = (v ? v->NombrePreFacturesValidees() : 0) + 1;
  const int64_t complet = (v ? int64_t{v->Numero} * 100 : 0) + rang;
  const int32_t numero = complet <= INT32_MAX ? static_cast<int32_t>(complet) : rang;
  return MarquerValidee(*this, Facture, numero, date, std::string());
}

int64_t TFacture::NumeroComplet() const {
  if (!Validee()) return 0;
  if (FDefinitive) return Numero;
  const TVente* v = Vente();
  if (!v) return Numero;
  const int64_t debut = int64_t{v->Numero} * 100;
  // The whole number when it fitted the field, else the count alone.
  if (Numero > 99 && Numero / 100 == v->Numero) return Numero;
  if (Numero >= 1 && Numero <= 99) return debut + Numero;
  // A number that is neither (a field that overflowed in an older file):
  // the rank of its validation among the sale's validated pre-invoices,
  // which sort by validation time.
  int rang = 0;
  for (int i = 0;; ++i) {
    const TFacture* f = v->FactureNumero(i);
    if (!f || !f->Validee()) break;
    if (!f->Definitive()) ++rang;
    if (f == this) break;
  }
  return debut + rang;
}
