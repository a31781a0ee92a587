// The table of invoices: order per sale, lookups, creation, marks, deletion
// with everything that hangs on an invoice, and the gift-box vouchers'
// carry-over.

#include <algorithm>
#include <cmath>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/LignesTexte.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/Sceau.h"
#include "model/Sejour.h"
#include "model/Vente.h"

namespace {
const char* const ErreurLectureFactureTable = "WinFacture : Erreur de lecture";
const char* const ErreurEcritureFactureTable = "WinFacture : Erreur d'écriture";

using flux_table::Comparer3;

// The cast is unchecked, so the table's indexes must hold invoices and nothing else.
const TFacture& F(const TKOVAArticle* A) { return *static_cast<const TFacture*>(A); }

int ComparerVente(const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer3(F(A).IdVente(), F(B).IdVente()); }
int ComparerValideeDabord(const TKOVAArticle* A, const TKOVAArticle* B) {
  return Comparer3(F(B).Validee(), F(A).Validee());
}
// Pre-invoices come first in this order, which serves the two indexes led by the sale;
// ComparerDefinitiveDabord is the reverse and serves the index of numbered invoices.
int ComparerDefinitive(const TKOVAArticle* A, const TKOVAArticle* B) {
  return Comparer3(F(A).Definitive(), F(B).Definitive());
}
int ComparerDefinitiveDabord(const TKOVAArticle* A, const TKOVAArticle* B) {
  return Comparer3(F(B).Definitive(), F(A).Definitive());
}
int ComparerDate(const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer3(F(A).Date(), F(B).Date()); }
int ComparerNumeroFactureTable(const TKOVAArticle* A, const TKOVAArticle* B) {
  return Comparer3(F(A).Numero, F(B).Numero);
}
// The same orders as extracted keys: "first" flags as 255 minus the flag.
TCleIndex CleVenteValideeDefinitiveDateFactureTable(const TKOVAArticle* A) {
  // The validated flag takes the high byte and the definitive flag the low one. Within a sale this
  // gives 65024 for a validated pre-invoice, 65025 for a validated definitive invoice, 65280 for
  // an open pre-invoice and 65281 for an open definitive one. The date decides between equals.
  const TFacture& f = F(A);
  return {CodeCle(CodeCle(f.IdVente()), (255u - f.Validee()) << 8 | f.Definitive()), CodeCle(f.Date())};
}
TCleIndex CleDateVenteFactureTable(const TKOVAArticle* A) { return {CodeCle(F(A).Date()), CodeCle(F(A).IdVente())}; }
TCleIndex CleDefinitiveValideeNumeroFactureTable(const TKOVAArticle* A) {
  // Both flags are inverted, so a definitive validated invoice gets the lowest value, 254 << 8 |
  // 254 = 65278. NombreNumerotees depends on these coming first.
  return {(255u - F(A).Definitive()) << 8 | (255u - F(A).Validee()), CodeCle(F(A).Numero)};
}
TCleIndex CleVenteDefinitiveValideeDateFactureTable(const TKOVAArticle* A) {
  const TFacture& f = F(A);
  // The definitive flag now has the high byte: pre-invoices get 254 or 255 and definitive ones 510
  // or 511, so the definitive invoices of a sale form one block at its end.
  return {CodeCle(CodeCle(f.IdVente()), uint64_t{f.Definitive()} << 8 | (255u - f.Validee())), CodeCle(f.Date())};
}

// Position of the first invoice of the index not before the key, by a
// comparison of the key with an invoice (Cle(invoice) < 0: the invoice comes
// before the key).
template <class C>
size_t Debut(const std::vector<TKOVAArticle*>& V, C&& Avant) {
  // Avant must be true for a leading part of V and false for the rest, otherwise the binary search
  // has no meaningful result.
  return static_cast<size_t>(std::partition_point(V.begin(), V.end(), Avant) - V.begin());
}
}  // namespace

TTableFacture::TTableFacture(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // The lookups name the indexes by position, so the order of these calls matters: the third one
  // makes index 2. The comparers and the key function of a call must describe the same order.
  AjouterIndex(true, {ComparerVente, ComparerValideeDabord, ComparerDefinitive, ComparerDate},
               CleVenteValideeDefinitiveDateFactureTable);
  AjouterIndex(true, {ComparerDate, ComparerVente}, CleDateVenteFactureTable);
  AjouterIndex(true, {ComparerDefinitiveDabord, ComparerValideeDabord, ComparerNumeroFactureTable},
               CleDefinitiveValideeNumeroFactureTable);
  AjouterIndex(true, {ComparerVente, ComparerDefinitive, ComparerValideeDabord, ComparerDate},
               CleVenteDefinitiveValideeDateFactureTable);
}

int64_t TTableFacture::TailleFlux() { return flux_table::TailleTable<TFacture>(*this); }

bool TTableFacture::LireFlux(TFlux& Flux, int32_t& Nombre) {
  return flux_table::LireTable<TFacture>(*this, Flux, Nombre, {ErreurLectureFactureTable});
}

bool TTableFacture::EcrireFlux(TFlux& Flux) { return flux_table::EcrireTable<TFacture>(*this, Flux, ErreurEcritureFactureTable); }

// --- order per sale ---------------------------------------------------------------------

void TTableFacture::BornesVente(int32_t IdVente, size_t& D, size_t& Fin) const {
  const auto& v = Tri(IndexVente)->Articles;
  // The run is [D, Fin), and both are equal for a sale without invoices. The positions hold until
  // an invoice is added, removed or re-keyed.
  D = Debut(v, [&](const TKOVAArticle* a) { return F(a).IdVente() < IdVente; });
  Fin = Debut(v, [&](const TKOVAArticle* a) { return F(a).IdVente() <= IdVente; });
}

TFacture* TTableFacture::PremiereDeVente(int32_t IdVente) const { return FactureDeVente(IdVente, 0); }

TFacture* TTableFacture::DerniereDeVente(int32_t IdVente) const {
  // The end of the sale's invoices is enough: the one before it, when of
  // the sale.
  const auto& v = Tri(IndexVente)->Articles;
  const size_t f = Debut(v, [&](const TKOVAArticle* a) { return F(a).IdVente() <= IdVente; });
  // The entry before the end may belong to a lower sale, hence the check: with sales 3, 3, 7 and
  // IdVente 5, f is 2 and entry 1 is of sale 3, so the answer is nullptr. "Last" follows the
  // index, where open invoices come after validated ones whatever their dates.
  return f > 0 && F(v[f - 1]).IdVente() == IdVente ? static_cast<TFacture*>(v[f - 1]) : nullptr;
}

TFacture* TTableFacture::FactureDeVente(int32_t IdVente, int N) const {
  size_t d, f;
  BornesVente(IdVente, d, f);
  // A negative N is refused before the cast, which would wrap it to a huge position.
  if (N < 0 || d + static_cast<size_t>(N) >= f) return nullptr;
  return static_cast<TFacture*>(Tri(IndexVente)->Articles[d + static_cast<size_t>(N)]);
}

int TTableFacture::NombreDeVente(int32_t IdVente) const {
  size_t d, f;
  BornesVente(IdVente, d, f);
  return static_cast<int>(f - d);
}

bool TTableFacture::PourChaqueDeVente(int32_t IdVente, void* Param, TFonctionParcours Fonction, void* Sender) const {
  size_t d, f;
  BornesVente(IdVente, d, f);
  return ParcourirTranche(IndexVente, d, f, Param, Fonction, Sender);
}

bool TTableFacture::PourChaqueDefinitiveJusqua(int32_t IdVente, const TFacture* Facture, void* Param,
                                               TFonctionParcours Fonction, void* Sender) const {
  const auto& v = Tri(IndexVenteDefinitive)->Articles;
  // Skips the lower sales and then the pre-invoices of this one, landing on its first definitive
  // invoice.
  const size_t d = Debut(v, [&](const TKOVAArticle* a) {
    return F(a).IdVente() < IdVente || (F(a).IdVente() == IdVente && F(a).Definitive() < 1);
  });
  for (size_t i = d; i < v.size() && F(v[i]).IdVente() == IdVente; ++i) {
    if (Fonction(Sender, v[i], Param)) return true;
    // The test comes after the call, so Facture itself is handed over too: with definitive
    // invoices 1, 2, 3 and Facture 2, the walk covers 1 and 2. When Facture is null or not among
    // them, it covers the sale's definitive invoices to the end.
    if (v[i] == Facture) break;
  }
  return false;
}

bool TTableFacture::PourChaqueEntreDates(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                         void* Sender) const {
  // The loop reads the live index while Fonction runs, so Fonction must not add, delete or re-date
  // an invoice.
  const auto& v = Tri(IndexDate)->Articles;
  // The end is the start of the day after A, excluded, so the hours of the last day are covered:
  // De = A = 100 takes the dates from 100.0 up to, but not including, 101.0. Adding in double also
  // keeps the largest day from overflowing.
  const double debut = De, fin = double(A) + 1.0;
  for (size_t i = Debut(v, [&](const TKOVAArticle* a) { return F(a).Date() < debut; });
       i < v.size() && F(v[i]).Date() < fin; ++i)
    if (Fonction(Sender, v[i], Param)) return true;
  return false;
}

int TTableFacture::CompterEntreDates(TJour De, TJour A) const {
  int n = 0;
  PourChaqueEntreDates(De, A, &n, CompterArticles);
  return n;
}

bool TTableFacture::AvecFactureValidee(int32_t IdVente) const {
  size_t d, f;
  BornesVente(IdVente, d, f);
  const auto& v = Tri(IndexVente)->Articles;
  // Validated invoices lead the sale, so the loop can stop at the first one that is not. It must
  // go past the validated pre-invoices, which sort before the definitive ones.
  for (size_t i = d; i < f && F(v[i]).Validee(); ++i)
    if (F(v[i]).Definitive()) return true;
  return false;
}

bool TTableFacture::PeutTransformer(const TFacture* Facture) const {
  if (!Facture || Facture->Definitive()) return false;
  size_t d, f;
  BornesVente(Facture->IdVente(), d, f);
  const auto& v = Tri(IndexVente)->Articles;
  bool apres = false;
  // An invoice is refused when a definitive one follows it in the sale's order; those before it do
  // not matter. With a validated pre-invoice, a validated definitive invoice and an open
  // pre-invoice, the first is refused and the last accepted.
  for (size_t i = d; i < f; ++i) {
    if (v[i] == Facture)
      apres = true;
    else if (apres && F(v[i]).Definitive())
      return false;
  }
  // Still false when the loop has not met the invoice, so one that this table does not hold is
  // refused.
  return apres;
}

bool TTableFacture::PartenaireUtilise(int32_t IdPartenaire) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && b->TableRelationFactureCoffret->PartenaireUtilise(IdPartenaire);
}

void TTableFacture::Libelle(const TFacture* Facture, std::string& Texte) const {
  Texte.clear();
  if (!Facture) return;
  size_t d, f;
  BornesVente(Facture->IdVente(), d, f);
  const auto& v = Tri(IndexVente)->Articles;
  // Each kind is numbered apart by its rank in the sale's order, not by Numero. In the order
  // pre-invoice, definitive, pre-invoice, the last one is the second pre-invoice although it
  // stands third. Since validated invoices sort first, a rank can change when an invoice is
  // validated.
  int definitives = 0, preFactures = 0;
  for (size_t i = d; i < f; ++i) {
    if (v[i] == Facture) {
      Texte = Facture->Definitive() ? CP("Facture n°") + std::to_string(definitives + 1)
                                  : CP("Pré-facture n°") + std::to_string(preFactures + 1);
      return;
    }
    ++(F(v[i]).Definitive() ? definitives : preFactures);
  }
}

int TTableFacture::NombreNumerotees() const {
  // Index 2 puts the definitive validated invoices first.
  const auto& v = Tri(IndexDefinitive)->Articles;
  return static_cast<int>(Debut(v, [](const TKOVAArticle* a) { return F(a).Definitive() && F(a).Validee(); }));
}

int32_t TTableFacture::PlusGrandNumero() const {
  // The validated definitive invoices lead index 2 in the order of their
  // numbers: the highest is the last one that is not a conversion's.
  const TKOVABase* b = KOVABaseProprietaire(this);
  const auto& v = Tri(IndexDefinitive)->Articles;
  // Runs backwards over the numbered block: the test lowers i before the body uses it, so the body
  // sees the last position first and an empty block is skipped.
  for (size_t i = static_cast<size_t>(NombreNumerotees()); i-- > 0;) {
    const TFacture& f = F(v[i]);
    // Numbers fall from here on, so no positive one can follow.
    if (f.Numero <= 0) break;
    const TVente* vente = b ? b->TableVente->VenteParId(f.IdVente()) : nullptr;
    // Resceller gives an invoice its sale's number, and such an invoice must not push the series
    // up. With 5, 6 and 40, where 40 is also the number of its sale, the answer is 6.
    if (vente && vente->Numero == f.Numero) continue;
    return f.Numero;
  }
  return 0;
}

bool TTableFacture::AvecValidee() const {
  const auto& v = Tri(IndexDefinitive)->Articles;
  // The whole index is scanned because validated pre-invoices lie behind the definitive invoices,
  // outside the leading block that NombreNumerotees counts.
  return std::any_of(v.begin(), v.end(), [](const TKOVAArticle* a) { return F(a).Validee() != 0; });
}

// --- creation, marks and deletion ------------------------------------------------------------

TFacture* TTableFacture::CreerFacture(int32_t IdVente, TDateHeure Date) {
  // The keys are written directly while the invoice is still outside the indexes; Ajouter then
  // places it and takes ownership.
  auto f = std::make_unique<TFacture>(this);
  f->FIdVente = IdVente;
  f->FDate = Date;
  // A sale that already has a validated definitive invoice, a payment or a gift-box voucher gets a
  // definitive invoice at once; otherwise the new one starts as a pre-invoice.
  bool definitive = AvecFactureValidee(IdVente);
  if (!definitive) {
    const TKOVABase* b = KOVABaseProprietaire(this);
    const TVente* v = b ? b->TableVente->VenteParId(IdVente) : nullptr;
    definitive = v && (v->AvecPaiement() || v->AvecCoffret());
  }
  f->FDefinitive = definitive ? 1 : 0;
  f->Texte = LignesVersTexte(TexteDefaut);
  return Ajouter(true, std::move(f));
}

TFacture* TTableFacture::Reemettre(const TFacture* Ancienne) {
  if (!Ancienne) return nullptr;
  // The new invoice has today's date, and its definitive flag is decided afresh by CreerFacture
  // rather than copied. The old invoice is not modified.
  TFacture* f = CreerFacture(Ancienne->IdVente(), Aujourdhui());
  if (!f) return nullptr;
  f->Texte = Ancienne->Texte;
  TKOVABase* b = KOVABaseProprietaire(this);
  // Outside a base there are no stays, lines or vouchers to copy, so the invoice is returned with
  // its text alone.
  if (!b) return f;
  std::vector<TKOVAArticle*> a;
  // The stays are listed before any is copied, because a copy goes into the very table being
  // walked. The lines, vouchers and links below follow the same pattern, with the list cleared
  // between uses.
  Ancienne->PourChaqueSejour(&a, AjouterArticleListe);
  for (TKOVAArticle* s : a) b->TableSejour->CopierSejour(f->Id, static_cast<TSejour*>(s));
  TTableRelationFactureRessource* const lignes[] = {b->TableRelationFactureRepas.get(),
                                                    b->TableRelationFactureSupplement.get(),
                                                    b->TableRelationFacturePrestation.get()};
  for (TTableRelationFactureRessource* t : lignes) {
    a.clear();
    t->PourChaqueLigneFacture(Ancienne->Id, &a, AjouterArticleListe);
    for (TKOVAArticle* l : a) t->CopierLigne(f->Id, static_cast<TRelationFactureRessource*>(l));
  }
  a.clear();
  Ancienne->PourChaqueCoffret(&a, AjouterArticleListe);
  for (TKOVAArticle* c : a) b->TableRelationFactureCoffret->CopierCoffret(static_cast<TRelationFactureCoffret*>(c), f->Id);
  a.clear();
  b->TableRelationFactureSuppEx->PourChaqueLienFacture(Ancienne->Id, &a, AjouterArticleListe);
  // The link is made anew to the same supplement, so both invoices refer to it by the same Id.
  for (TKOVAArticle* l : a)
    b->TableRelationFactureSuppEx->AjouterLien(f->Id, static_cast<TRelationFactureSuppEx*>(l)->IdSupplementEx());
  return f;
}

TFacture* TTableFacture::Transformer(TFacture* Facture) {
  // This also rejects a null invoice and one that is already definitive.
  if (!PeutTransformer(Facture)) return nullptr;
  TFacture* f = Facture;
  // A validated pre-invoice keeps its number of the sale's series and is
  // never changed again.
  if (Facture->Validee()) {
    TVente* v = Facture->Vente();
    // The invoice made definitive may therefore differ from the one passed in, so callers must go
    // on with the returned pointer. It is nullptr when the sale is missing or has no invoice to
    // offer.
    f = v ? v->FactureModifiable() : nullptr;
    if (!f) return nullptr;
  }
  MarquerDefinitive(f);
  return f;
}

void TTableFacture::MarquerDefinitive(TFacture* Facture) {
  if (!Facture || Facture->Definitive()) return;
  // The definitive flag is a sort key of three of the four indexes, so it changes through a
  // re-keying. The second function puts back 0, the value it must have had since a definitive
  // invoice has returned above.
  ChangerCle(
      Facture, [&] { Facture->FDefinitive = 1; }, [&] { Facture->FDefinitive = 0; });
}

void TTableFacture::Resceller(TFacture* Facture) {
  if (!Facture) return;
  TKOVABase* b = KOVABaseProprietaire(this);
  const TVente* v = Facture->Vente();
  const THote* h = v ? v->Hote() : nullptr;
  ChangerCle(
      Facture,
      [&] {
        // The invoice takes its sale's number, not the next one of a series, and this must be set
        // before the seal, which covers it. Unlike the validation of a credit note, the invoice
        // keeps its date, and the seal uses that date.
        Facture->Numero = v ? v->Numero : 0;
        Facture->FValidee = 1;
        std::string sceau;
        CalculerSceau(b, Facture->Numero, Facture->IdVente(), Facture->Date(), v ? v->Numero : 0,
                      h ? h->Prenom : std::string(), h ? h->Nom : std::string(), sceau);
        Facture->Sceau = sceau;
      },
      [] {});
}

bool TTableFacture::SupprimerFacture(TFacture*& Facture) {
  // The Id must lead back to this same object, so an invoice that is not in this table is refused
  // before anything attached to it is touched.
  if (!Facture || FactureParId(Facture->Id) != Facture) return false;
  if (TKOVABase* b = KOVABaseProprietaire(this)) {
    // What hangs on the invoice is found through its Id, so it must go while the invoice still
    // exists: stays, lines of each kind, supplement links, vouchers, then payments.
    Facture->SupprimerSejours();
    for (TGenreLigne g : GenresLigne)
      Facture->TableLignes(g)->SupprimerLignesFacture(Facture->Id);
    b->TableRelationFactureSuppEx->SupprimerLiensFacture(Facture->Id);
    b->TableRelationFactureCoffret->SupprimerCoffretsFacture(Facture->Id);
    // Payments are deleted for a positive Id alone.
    if (Facture->Id > 0) b->TablePaiement->SupprimerPaiementsFacture(Facture->Id);
  }
  return Supprimer(Facture);
}

void TTableFacture::SupprimerDeVente(int32_t IdVente) {
  // The invoices are copied to a list first, because each deletion shortens the index that the
  // walk would be reading.
  std::vector<TKOVAArticle*> factures;
  PourChaqueDeVente(IdVente, &factures, AjouterArticleListe);
  for (TKOVAArticle* a : factures) {
    // SupprimerFacture takes its pointer by reference and may clear it, so it is given a local
    // variable of the exact type.
    auto* f = static_cast<TFacture*>(a);
    SupprimerFacture(f);
  }
}

void TTableFacture::ReporterCoffrets(int32_t IdVente) {
  std::vector<TKOVAArticle*> factures;
  PourChaqueDeVente(IdVente, &factures, AjouterArticleListe);
  // Each invoice receives from the one before it, in the sale's order. The vouchers are listed
  // again at each turn, so one that sits on the first invoice reaches the second at i = 1 and the
  // third at i = 2.
  for (size_t i = 1; i < factures.size(); ++i) {
    auto& avant = *static_cast<TFacture*>(factures[i - 1]);
    auto& apres = *static_cast<TFacture*>(factures[i]);
    std::vector<TKOVAArticle*> bons, presents;
    avant.PourChaqueCoffret(&bons, AjouterArticleListe);
    apres.PourChaqueCoffret(&presents, AjouterArticleListe);
    for (TKOVAArticle* a : bons) {
      const auto* bon = static_cast<const TRelationFactureCoffret*>(a);
      // A voucher is recognised by its code, so one already carried over is not copied again on a
      // later call.
      const bool present = std::any_of(presents.begin(), presents.end(), [&](const TKOVAArticle* p) {
        return static_cast<const TRelationFactureCoffret*>(p)->CodeCoffret == bon->CodeCoffret;
      });
      if (!present)
        if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableRelationFactureCoffret->CopierCoffret(bon, apres.Id);
    }
  }
}

bool TTableFacture::AnnulerCoffret(const TKOVAArticle* Coffret) {
  const auto* bon = static_cast<const TRelationFactureCoffret*>(Coffret);
  // A reimbursed voucher's value is the partner's money already: it is not
  // taken back off the invoice's settled amounts.
  if (!bon || bon->Rembourse != 0) return false;
  TFacture* f = FactureParId(bon->IdFacture());
  // The settled amounts of a validated invoice are not changed, and an unknown invoice is refused
  // in the same way.
  if (!f || f->Validee()) return false;
  int32_t reste = bon->ValeurBruteCoffret();
  // The settled parts of the invoice's stays and lines change in place.
  NoterChangementPrixFacture(*this, f->Id);
  // The stays are drawn on first; reste comes back with what they did not absorb, and the lines
  // give up the remainder kind by kind.
  f->AnnulerRegleSejours(reste);
  for (TGenreLigne genre : GenresLigne) {
    if (reste <= 0) break;
    f->PourChaqueLigne(genre, &reste, [](void*, TKOVAArticle* A, void* Param) {
      int32_t& r = *static_cast<int32_t*>(Param);
      auto& ligne = *static_cast<TRelationFactureRessource*>(A);
      // With 50 left and lines settled at 30 and 40, the first drops to 0 and the second gives 20
      // and keeps 20. A negative settled amount gives nothing.
      const int32_t pris = std::min(r, std::max(ligne.Regle(), 0));
      if (pris > 0) ligne.SetRegle(ligne.Regle() - pris);
      r -= pris;
      // True stops the walk as soon as the voucher's value is used up; the test on reste above
      // then ends the loop over the kinds.
      return r <= 0;
    });
  }
  // The answer is true even when the settled amounts were too small to absorb the whole value.
  return true;
}

TVente* TTableFacture::VenteDeFacture(int32_t IdFacture) const {
  const TFacture* f = FactureParId(IdFacture);
  const TKOVABase* b = KOVABaseProprietaire(this);
  return f && b ? b->TableVente->VenteParId(f->IdVente()) : nullptr;
}

bool TTableFacture::EstFactureCourante(int32_t IdFacture) const {
  const TFacture* f = FactureParId(IdFacture);
  const TKOVABase* b = KOVABaseProprietaire(this);
  // An unknown invoice, a missing base or a missing sale counts as current, so false means that
  // the sale exists and another invoice comes last in its order.
  if (!f || !b || !b->TableVente->VenteParId(f->IdVente())) return true;
  return DerniereDeVente(f->IdVente()) == f;
}

TFacture* TTableFacture::Remplacante(const TFacture* Facture) const {
  if (!Facture || FactureParId(Facture->Id) != Facture) return nullptr;
  size_t d, f;
  BornesVente(Facture->IdVente(), d, f);
  const auto& v = Tri(IndexVente)->Articles;
  // Testing i + 1 < f leaves out the last invoice, which has no successor, and avoids computing f
  // - 1, which would wrap when f is 0.
  for (size_t i = d; i + 1 < f; ++i)
    if (v[i] == Facture) return static_cast<TFacture*>(v[i + 1]);
  return nullptr;
}

bool TTableFacture::ValideeParId(int32_t IdFacture) const {
  const TFacture* f = FactureParId(IdFacture);
  // An unknown Id answers false here and in NonValideeParId as well, so one cannot be used as the
  // negation of the other.
  return f && f->Validee();
}

bool TTableFacture::NonValideeParId(int32_t IdFacture) const {
  const TFacture* f = FactureParId(IdFacture);
  return f && !f->Validee();
}
