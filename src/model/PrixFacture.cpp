// An invoice priced in one pass, and its figures kept behind the base's
// pricing stamp (PrixFacture.h). Every formula here is the one of the
// per-total functions (SejourPrix.cpp, FactureTotaux.cpp), fed with amounts
// computed once.

#include "model/PrixFacture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "LibKOVA/core/Arrondi.h"
#include "model/CoffretCadeau.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NotesLivres.h"
#include "model/NuitsFacture.h"
#include "model/NuitsValideesGardees.h"
#include "model/OccupationSejour.h"
#include "model/Paiement.h"
#include "model/Periode.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/RelationSejourForfait.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"
#include "model/SupplementRessource.h"
#include "model/SupplementTaxe.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/TarifRetenu.h"
#include "model/Vente.h"
#include "model/livres/SoldesExercice.h"

namespace {

#if defined(KOVA_VERIFIER_PRIX)
// A build that defines KOVA_VERIFIER_PRIX starts with the checking mode on, another with it off;
// SetVerificationPrix can switch either at run time.
bool VerificationPrixActive = true;
#else
bool VerificationPrixActive = false;
#endif

// Moves as the checking mode is turned on or off and as a THistoireFactures
// is made or ends: an issued invoice is held to figures kept under the
// checking mode since then.
uint32_t EpoqueVerificationPrix = 0;
// Counts the THistoireFactures alive, so histories may overlap; Prix() holds an issued invoice to
// its kept figures only while this is 0.
int HistoiresFactures = 0;

int32_t PartPrixFacture(int64_t Montant, int32_t Taux) { return PartAuTaux(Montant, TFraction(Taux)); }
// Both operands are widened to 64 bits, so subtracting two 32-bit amounts cannot overflow before
// the result is brought back to 32 bits.
int32_t MoinsPrixFacture(int64_t A, int64_t B) { return BornerMontant(A - B); }
// Turns a fixed discount into a rate in ten-thousandths: 1500 off 20000 gives 10000 × 1500 / 20000
// = 750. The product is made in 64 bits, and a base of 0 or less gives 0 instead of a division by
// zero.
int32_t TauxEquivalentPrixFacture(int32_t Montant, int32_t Base) {
  return Base > 0 ? BornerMontant(DiviserArrondi(int64_t{10000} * Montant, Base)) : 0;
}

// The booked packages of a stay.
std::vector<TRelationSejourForfait*> ForfaitsPrixFacture(const TSejour& S, const TKOVABase& B) {
  std::vector<TRelationSejourForfait*> r;
  // The callback captures nothing, so the vector travels through the void pointer and is cast back
  // inside. It receives plain pointers, good only as long as the relations themselves live.
  B.TableRelationSejourForfait->PourChaqueDeSejour(S.Id, &r, [](void*, TKOVAArticle* A, void* P) {
    static_cast<std::vector<TRelationSejourForfait*>*>(P)->push_back(static_cast<TRelationSejourForfait*>(A));
    return false;
  });
  return r;
}

// Adds one figure over the packages in 64 bits and bounds the sum once at the end, so a partial
// sum cannot overflow. An empty list gives a sum of 0.
template <class F>
int32_t SommeForfaitsPrixFacture(const std::vector<TRelationSejourForfait*>& Relations, F&& Montant) {
  int64_t s = 0;
  for (const TRelationSejourForfait* r : Relations) s += Montant(*r);
  return BornerMontant(s);
}

}  // namespace

bool VerificationPrix() { return VerificationPrixActive; }
void SetVerificationPrix(bool Actif) {
  // The epoch moves only on a real change of mode; setting the same value again leaves the kept
  // figures comparable.
  if (Actif != VerificationPrixActive) ++EpoqueVerificationPrix;
  VerificationPrixActive = Actif;
}

// Start and end both move the epoch, so figures kept before or during a history are not the
// reference an issued invoice is held to afterwards.
THistoireFactures::THistoireFactures() {
  ++HistoiresFactures;
  ++EpoqueVerificationPrix;
}
THistoireFactures::~THistoireFactures() {
  --HistoiresFactures;
  ++EpoqueVerificationPrix;
}

namespace {

// A sale's postings, with or without invoice, and every invoice of it.
void NoterVentePrixFacture(TKOVABase& B, int32_t IdVente) {
  // Noted from the sale's id before the walk, so a sale without an invoice still has its postings
  // marked even though the walk then finds nothing.
  NoterChangementLivres(B, TSoldesExercices::DocumentVente, IdVente);
  B.TableFacture->PourChaqueDeVente(IdVente, nullptr, [](void*, TKOVAArticle* F, void*) {
    static_cast<const TFacture*>(F)->NoterChangementPrix();
    return false;
  });
}

// The invoices listed (those not validated alone, or every one): each
// one's stamp moves and its sale is marked for the books. The write counts
// as noted even when none is.
void NoterFacturesListees(TKOVABase& B, std::vector<int32_t>& Factures, bool Validees) {
  // Sorting comes first because std::unique drops only neighbouring duplicates: {7, 3, 7} becomes
  // {3, 7, 7}, then {3, 7}, and invoice 7 has its stamp moved once.
  std::sort(Factures.begin(), Factures.end());
  Factures.erase(std::unique(Factures.begin(), Factures.end()), Factures.end());
  B.NoterChangementPrixFacture();
  // Ids of 0 or less and ids that no longer name an invoice are skipped. With Validees false, an
  // invoice must also be not validated for its stamp to move.
  for (const int32_t f : Factures)
    if (const auto* x = f > 0 ? static_cast<const TFacture*>(B.TableFacture->ArticleParId(f)) : nullptr;
        x && (Validees || x->NonValidee()))
      x->NoterChangementPrix();
}

}  // namespace

// Notes a write as narrowly as the table's row allows. A case that can name what the write reaches
// notes just that and returns; one that cannot breaks out of the switch to the note for the whole
// base at the end.
void NoterChangementPrixTable(TKOVABase& B, const TTableArticle& Table, const TKOVAArticle* Article) {
  B.NoterEcritureTable(&Table);
  // What the write reaches, as the table's row says (NotesLivres.h); a
  // table with no row reaches the whole books.
  const TNoteTable* note = B.NoteTable(&Table);
  const TNoteTable::TPortee portee = note ? note->Portee : TNoteTable::Livres;
  // An id of 0 means that no record could be named. The invoice, sale and list cases test for it
  // and fall back to the broad note rather than miss an invoice.
  const int32_t id = note && note->Id ? note->Id(B, Article) : 0;
  // A row may name a sale in addition to its reach; that sale's books are marked whatever case
  // follows.
  if (note && note->Vente && Article)
    if (const int32_t vente = note->Vente(B, Article); vente > 0)
      NoterChangementLivres(B, TSoldesExercices::DocumentVente, vente);
  // The cases below may read through note without a test: a table with no row has the reach
  // Livres, whose case does not touch it.
  switch (portee) {
    case TNoteTable::Rien:
      B.NoterChangementPrixFacture();
      return;
    case TNoteTable::Facture:
      // The id must still name a stored invoice. If it does not, the write is treated as reaching
      // the whole base.
      if (const auto* f = id > 0 ? static_cast<const TFacture*>(B.TableFacture->ArticleParId(id)) : nullptr) {
        B.NoterChangementPrixFacture();
        f->NoterChangementPrix();
        return;
      }
      break;
    case TNoteTable::Document:
      // A document other than a sale has just its books marked here, with no invoice stamp moved,
      // and its id is passed on as it is, even when it is 0.
      if (note->Genre != TSoldesExercices::DocumentVente) {
        NoterChangementLivres(B, note->Genre, id);
        return;
      }
      // The sale's postings, with or without invoice, and every invoice of
      // it.
      if (id > 0) {
        NoterVentePrixFacture(B, id);
        return;
      }
      break;
    case TNoteTable::Ventes:
      // Each sale listed as a sale's own document (the table whole: the
      // whole books).
      if (id > 0) {
        std::vector<int32_t> ventes;
        note->Atteints(B, id, ventes);
        // Sorted and stripped of duplicates so that a sale listed twice is noted once, since each
        // note walks all the invoices of the sale.
        std::sort(ventes.begin(), ventes.end());
        ventes.erase(std::unique(ventes.begin(), ventes.end()), ventes.end());
        B.NoterChangementPrixFacture();
        for (const int32_t v : ventes)
          if (v > 0) NoterVentePrixFacture(B, v);
        return;
      }
      break;
    case TNoteTable::Tarifs: {
      // A dated tariff's write that the model checked, naming its item,
      // moves no validated invoice: the item's invoices not validated
      // alone, each as its own record's write. A raw write, or any while a
      // history is built, may: every invoice of the item, at the next
      // question. For an item whose tariff is looked up on a day, a write
      // but while a history is built reaches the invoices with a day of the
      // item among those the tariff prices alone (those not validated for a
      // checked one).
      const bool verifiee = EcritureTarifVerifiee() && !HistoireTarifs();
      // The two extremes stand for open ends. If both are still there after Jours has answered,
      // the write covers every day and the path by days is not taken, as it would narrow nothing.
      TJour du = INT32_MIN, au = INT32_MAX;
      // All of these must hold before days can narrow the write: a dated table, a known item, both
      // row functions, the record itself and no history being built. The bounds are read last
      // because Jours fills du and au within this same condition.
      if (note->Datee && id > 0 && note->AtteintsJours && note->Jours && Article && !HistoireTarifs() &&
          note->Jours(B, Article, du, au) && (du != INT32_MIN || au != INT32_MAX)) {
        std::vector<int32_t> factures;
        note->AtteintsJours(B, id, du, au, factures);
        // The flag is the reverse of verifiee: a raw write also moves the stamps of validated
        // invoices, a checked one leaves them alone.
        NoterFacturesListees(B, factures, !verifiee);
        return;
      }
      // Taken when the days could not narrow the write. verifiee already excludes a history being
      // built, so validated invoices can be left out here.
      if (note->Datee && id > 0 && note->Atteints && verifiee) {
        std::vector<int32_t> factures;
        note->Atteints(B, id, factures);
        NoterFacturesListees(B, factures, false);
        return;
      }
      // The invoices are not listed at this point: the row's function is handed over with the
      // item. That function may be null and the id 0, as neither was required to get here.
      B.NoterChangementTarifs(note->Atteints, id, TableLueParLesNuits(note->Table));
      return;
    }
    case TNoteTable::Livres:
      break;
  }
  // Reached by the Livres case and by each break above, when no narrower reach could be
  // established.
  B.NoterChangementPrix();
}

// For a caller that knows the invoice its change belongs to. An id of 0, or one that names no
// stored invoice, widens the note to the whole base instead of being ignored; a component outside
// any base notes nothing.
void NoterChangementPrixFacture(const TComposant& Composant, int32_t IdFacture) {
  TKOVABase* b = KOVABaseProprietaire(&Composant);
  if (!b) return;
  const auto* f = IdFacture > 0 ? static_cast<const TFacture*>(b->TableFacture->ArticleParId(IdFacture)) : nullptr;
  if (f) {
    f->NoterChangementPrix();
    b->NoterChangementPrixFacture();
  } else {
    b->NoterChangementPrix();
  }
}

namespace {

// A record changed in place: a record made for one of the base's stored
// tables but not in it yet reaches nothing (its coming in will be noted,
// as it is then).
void NoterChangementEnPlacePrixFacture(TKOVABase& B, const TTableArticle* Table, const TKOVAArticle* Article) {
  // Without a table the base follows, there is no row to give a reach, so the whole base is noted.
  if (!Table || !B.EstTableSuivie(Table)) {
    B.NoterChangementPrix();
    return;
  }
  // The test is on the address, not the id: a copy or a new record may bear the id of a stored one
  // without being it. A null Article skips the test and goes on as a write to the table as a
  // whole.
  if (Article && Table->ArticleParId(Article->Id) != Article) {
    B.NoterChangementPrixFacture();
    return;
  }
  NoterChangementPrixTable(B, *Table, Article);
}

}  // namespace

void NoterChangementPrix(const TTableArticle& Table, const TKOVAArticle* Article) {
  if (TKOVABase* b = KOVABaseProprietaire(&Table)) NoterChangementEnPlacePrixFacture(*b, &Table, Article);
}

void NoterChangementPrix(const TComposant* Composant) {
  TKOVABase* b = KOVABaseProprietaire(Composant);
  if (!b) return;
  // A component that is not a record gives null here, and so a null table, which takes the
  // whole-base path.
  const auto* a = dynamic_cast<const TKOVAArticle*>(Composant);
  NoterChangementEnPlacePrixFacture(*b, a ? a->TableProprietaire() : nullptr, a);
}

// Gives the name of the first field that differs, for the message printed before a stop, or
// nullptr when the listed fields agree. A field missing from the list would go unseen by both
// checks in Prix().
const char* TPrixFacture::PremiereDifference(const TPrixFacture& A) const {
#define KOVA_CHAMP_PRIX(C) \
  if (C != A.C) return #C;
  // The stays' parts come before the totals they feed, so a change in DuSejours is reported under
  // that name and not as TotalDu.
  KOVA_CHAMP_PRIX(MontantSejours)
  KOVA_CHAMP_PRIX(MontantBrutClientSejours)
  KOVA_CHAMP_PRIX(RemisesSejours)
  KOVA_CHAMP_PRIX(PartPartenaireSejours)
  KOVA_CHAMP_PRIX(NetPartenaireSejours)
  KOVA_CHAMP_PRIX(DuSejours)
  KOVA_CHAMP_PRIX(TVASejours)
  KOVA_CHAMP_PRIX(RegleSejours)
  KOVA_CHAMP_PRIX(TotalTaxeSejour)
  KOVA_CHAMP_PRIX(TotalCompteurs)
  KOVA_CHAMP_PRIX(MontantRepas)
  KOVA_CHAMP_PRIX(MontantSupplements)
  KOVA_CHAMP_PRIX(MontantPrestations)
  KOVA_CHAMP_PRIX(MontantSupplementsEx)
  KOVA_CHAMP_PRIX(TVASupplementsEx)
  KOVA_CHAMP_PRIX(MontantBrut)
  KOVA_CHAMP_PRIX(MontantBrutClient)
  KOVA_CHAMP_PRIX(TotalRemises)
  KOVA_CHAMP_PRIX(TotalPartPartenaire)
  KOVA_CHAMP_PRIX(TotalNetPartenaire)
  KOVA_CHAMP_PRIX(TotalDu)
  KOVA_CHAMP_PRIX(TotalTVAClient)
  KOVA_CHAMP_PRIX(TotalHTClient)
  KOVA_CHAMP_PRIX(TotalTVAPartenaire)
  KOVA_CHAMP_PRIX(TotalHTPartenaire)
  KOVA_CHAMP_PRIX(TotalRegle)
  KOVA_CHAMP_PRIX(TotalCoffrets)
  KOVA_CHAMP_PRIX(Recu)
  KOVA_CHAMP_PRIX(ResteDu)
  KOVA_CHAMP_PRIX(PaiementsVente)
  KOVA_CHAMP_PRIX(AvoirsVente)
#undef KOVA_CHAMP_PRIX
  return nullptr;
}

const char* TPrixFacture::PremiereDifferenceEmise(const TPrixFacture& A) const {
  TPrixFacture a = *this, b = A;
  // Works on copies with these four figures set to 0 on both sides. Money may still come in after
  // an invoice is issued, and a payment must not count as a change to the invoice.
  for (TPrixFacture* p : {&a, &b}) p->Recu = p->ResteDu = p->PaiementsVente = p->AvoirsVente = 0;
  return a.PremiereDifference(b);
}

// --- a stay ---------------------------------------------------------------------------------------

TPrixSejour TSejour::CalculerPrix() const {
  TPrixSejour r;
  const TKOVABase* b = Base();
  if (!b) return r;
  const THebergement* h = Hebergement();
  const std::vector<TRelationSejourForfait*> forfaits = ForfaitsPrixFacture(*this, *b);
  // One package is enough to take the whole stay off its nights: they are not walked, the
  // accommodation figures are summed from the packages and the extra beds count for 0.
  const bool forfait = !forfaits.empty();
  const bool hf = HebergementFacture() != 0;
  const bool lf = LitSuppFacture() != 0;
  // With packages, a single one with a partner rate makes the stay's accommodation a partner's.
  // Without, the sign decides: 0 is a valid partner rate and a negative value means there is none.
  const bool avecPPH = forfait ? std::any_of(forfaits.begin(), forfaits.end(),
                                             [](const TRelationSejourForfait* f) { return f->AvecTauxPartenaire(); })
                               : TauxPartenaireHebergement() >= 0;
  const bool avecPPL = !forfait && TauxPartenaireLitSupp() >= 0;
  const TVente* v = Vente();
  const bool prepaye = v && v->PrepayeePartenaire();

  // The nights walked once: the invoice's walk when it shares them.
  TNuitsSejour parcours;
  // Null when nothing needs the nights or when no walk is shared. The next line then walks them if
  // they are needed; otherwise parcours stays as it was made.
  const TNuitsSejour* partage = !forfait && h && (hf || lf) ? NuitsPartagees(*this) : nullptr;
  if (!partage && !forfait && h && (hf || lf)) parcours = ParcourirNuitsSejour(*this, *b, *h);
  // Binds to whichever walk was used without copying it, so parcours must be declared at this
  // level and outlive every use of nuits.
  const TNuitsSejour& nuits = partage ? *partage : parcours;

  // Accommodation.
  int32_t mh = 0, rh = 0, pph = 0, tvah = 0;
  if (forfait) {
    mh = SommeForfaitsPrixFacture(forfaits, [](const TRelationSejourForfait& f) { return f.MontantBrut(); });
    rh = SommeForfaitsPrixFacture(forfaits, [](const TRelationSejourForfait& f) { return f.Remise(); });
    pph = SommeForfaitsPrixFacture(forfaits, [](const TRelationSejourForfait& f) { return f.PartPartenaire(); });
    tvah = SommeForfaitsPrixFacture(forfaits, [](const TRelationSejourForfait& f) { return f.TVABrute(); });
  } else {
    mh = hf ? BornerMontant(nuits.Hebergement) : 0;
    // A fixed discount is capped at the amount it applies to: 5000 off a stay of 4000 takes 4000,
    // which leaves 0 and not a negative due.
    if (MontantRemiseHebergement() > 0)
      rh = std::min(mh, MontantRemiseHebergement());
    else if (TauxRemiseHebergement() > 0)
      rh = PartPrixFacture(mh, TauxRemiseHebergement());
    pph = avecPPH ? PartPrixFacture(mh, TauxPartenaireHebergement()) : 0;
    // With a shared walk the stay's own method gives the VAT. Otherwise it is built here from the
    // walk just made, by adding each tariff's VAT groups with the number found beside it and
    // taking the VAT of the whole.
    if (hf && h && partage) {
      tvah = TVAHebergement();
    } else if (hf && h) {
      TRepartitionTVA groupes;
      for (const auto& [t, n] : nuits.Tarifs) t->AjouterGroupesTVAApplicable(groupes, h->Id, n);
      tvah = groupes.MontantTVA(b);
    }
  }
  // Says who pays. For 20000 at a partner rate of 1000, the partner's part is 2000. If the partner
  // is prepaid, the guest's gross and due are 0 and the partner's net is 18000; if not, the
  // guest's gross is 20000, the due is 20000 less the discount and the partner's net is 0.
  const int32_t mhc = avecPPH && prepaye ? 0 : mh;
  const int32_t nph = !avecPPH || !prepaye ? 0 : MoinsPrixFacture(mh, pph);
  const int32_t duh = !hf || (avecPPH && prepaye) ? 0 : MoinsPrixFacture(mh, rh);
  // The discount as one rate, whichever way it was entered, so that the VAT can be reduced in the
  // same proportion. With 1500 off 20000 the rate is 750, and a VAT of 1818 loses 136 to leave
  // 1682.
  int32_t tauxEffH = 0;
  if (TauxRemiseHebergement() > 0)
    tauxEffH = TauxRemiseHebergement();
  else if (MontantRemiseHebergement() > 0)
    tauxEffH = TauxEquivalentPrixFacture(MontantRemiseHebergement(), mh);
  // A package's VAT due is its own (its discount, or whole at the
  // partner's rate); the nights' the stay's VAT less the discount's share.
  int32_t tvaduh = 0;
  if (hf && !(avecPPH && prepaye))
    tvaduh = forfait ? SommeForfaitsPrixFacture(forfaits, [](const TRelationSejourForfait& f) { return f.TVADue(); })
                     : MoinsPrixFacture(tvah, PartPrixFacture(tvah, tauxEffH));

  // Extra beds.
  const int32_t mls = !lf || forfait ? 0 : BornerMontant(nuits.LitSupp);
  // The beds have their own partner test, apart from the accommodation's, so in a prepaid sale the
  // partner may cover the nights while the beds stay on the guest's side.
  const int32_t mlsc = !lf || (avecPPL && prepaye) || forfait ? 0 : mls;
  int32_t rls = 0;
  if (MontantRemiseLitSupp() > 0)
    rls = std::min(mls, MontantRemiseLitSupp());
  else if (TauxRemiseLitSupp() > 0)
    rls = PartPrixFacture(mls, TauxRemiseLitSupp());
  const int32_t ppl = !avecPPL ? 0 : PartPrixFacture(mls, TauxPartenaireLitSupp());
  const int32_t npl = !hf || !avecPPL || !prepaye ? 0 : MoinsPrixFacture(mls, ppl);
  const int32_t dul = !hf || (avecPPL && prepaye) ? 0 : MoinsPrixFacture(mls, rls);
  // The walk of the nights already carries the beds' VAT, so no groups are built for it. A stay
  // with packages gives 0, like its bed amount.
  const int32_t tval = !h || !lf || forfait ? 0 : BornerMontant(nuits.TVALitSupp);
  int32_t tauxEffL = 0;
  if (TauxRemiseLitSupp() > 0)
    tauxEffL = TauxRemiseLitSupp();
  else if (MontantRemiseLitSupp() > 0)
    tauxEffL = TauxEquivalentPrixFacture(MontantRemiseLitSupp(), mls);
  // Must repeat the conditions that put the beds at the guest's charge: beds covered by a prepaid
  // partner leave no VAT for the guest to owe.
  const int32_t tvadul =
      forfait || !lf || (avecPPL && prepaye) ? 0 : MoinsPrixFacture(tval, PartPrixFacture(tval, tauxEffL));

  r.MontantHebergement = mh;
  r.MontantLitSupp = mls;
  r.MontantClient = BornerMontant(int64_t{mhc} + mlsc);
  // Added in 64 bits and not bounded here; the invoice bounds the sum over all its stays.
  r.Remises = int64_t{rh} + rls;
  r.PartPartenaire = int64_t{pph} + ppl;
  r.NetPartenaire = int64_t{nph} + npl;
  r.MontantDu = BornerMontant(int64_t{duh} + dul);
  r.TVADu = BornerMontant(int64_t{tvaduh} + tvadul);
  // Packages carry their own settled amounts, which replace the accommodation's. The amount
  // settled for the beds is added in both cases.
  const int32_t regleH =
      forfait ? SommeForfaitsPrixFacture(forfaits, [](const TRelationSejourForfait& f) { return f.Regle(); })
              : RegleHebergement();
  r.Regle = int64_t{regleH} + RegleLitSupp();
  r.TaxeSejour = MontantTaxeSejour();
  // The address of r.Compteurs goes through a void pointer and is read back as int64_t, so the
  // field must keep that type. Meters count only when the accommodation is invoiced and has one.
  if (hf && h && h->AvecCompteur())
    PourChaqueCompteur(&r.Compteurs, [](void*, TKOVAArticle* Ligne, void* Param) {
      *static_cast<int64_t*>(Param) += static_cast<const TSupplementCompteur*>(Ligne)->MontantTTC();
      return false;
    });
  return r;
}

// --- an invoice -----------------------------------------------------------------------------------

TPrixFacture TFacture::CalculerPrix() const {
  TPrixFacture p;
  const TKOVABase* b = BaseFacture();

  // Sums are kept in 64 bits and bounded once all the stays are in, so an overflow midway cannot
  // distort a total that ends within range.
  int64_t montant = 0, brutClient = 0, remises = 0, part = 0, netPart = 0, du = 0, tva = 0, regle = 0, taxe = 0,
          compteurs = 0;
  std::vector<TKOVAArticle*> sejours;
  // The stays are gathered first and priced afterwards, so their own walks over nights, packages
  // and meters do not run inside this one.
  PourChaqueSejour(&sejours, AjouterArticleListe);
  for (const TKOVAArticle* a : sejours) {
    const TPrixSejour s = static_cast<const TSejour*>(a)->CalculerPrix();
    montant += int64_t{s.MontantHebergement} + s.MontantLitSupp;
    brutClient += s.MontantClient;
    remises += s.Remises;
    part += s.PartPartenaire;
    netPart += s.NetPartenaire;
    du += s.MontantDu;
    tva += s.TVADu;
    regle += s.Regle;
    taxe += s.TaxeSejour;
    compteurs += s.Compteurs;
  }
  // The invoice totals further down start from these bounded figures and not from the raw sums, so
  // they agree with the stays' parts shown beside them.
  p.MontantSejours = BornerMontant(montant);
  p.MontantBrutClientSejours = BornerMontant(brutClient);
  p.RemisesSejours = BornerMontant(remises);
  p.PartPartenaireSejours = BornerMontant(part);
  p.NetPartenaireSejours = BornerMontant(netPart);
  p.DuSejours = BornerMontant(du);
  p.TVASejours = BornerMontant(tva);
  p.RegleSejours = BornerMontant(regle);
  p.TotalTaxeSejour = BornerMontant(taxe);
  p.TotalCompteurs = BornerMontant(compteurs);

  // The three kinds of lines, each in one walk.
  TTableRelationFactureRessource::TTotaux lignes;
  // A missing table counts as zeros for its kind. The gross is kept apart by kind, while lignes
  // gathers all the figures of the three kinds for the totals.
  for (TGenreLigne g : GenresLigne) {
    const TTableRelationFactureRessource* t = TableLignes(g);
    const TTableRelationFactureRessource::TTotaux l = t ? t->TotauxFacture(Id) : TTableRelationFactureRessource::TTotaux{};
    if (g == TGenreLigne::Repas) p.MontantRepas = l.Brut;
    if (g == TGenreLigne::Supplement) p.MontantSupplements = l.Brut;
    if (g == TGenreLigne::Prestation) p.MontantPrestations = l.Brut;
    lignes += l;
  }

  int64_t ex = 0, tvaEx = 0;
  {
    std::vector<TKOVAArticle*> liste;
    PourChaqueSupplementEx(&liste, AjouterArticleListe);
    for (const TKOVAArticle* a : liste) {
      const auto& x = *static_cast<const TSupplementEx*>(a);
      // The amount and its VAT are per unit, so both are multiplied by the quantity, in 64 bits: 3
      // at 1200 add 3600.
      ex += int64_t{x.MontantTTC()} * x.Quantite();
      tvaEx += int64_t{x.MontantTVA()} * x.Quantite();
    }
  }
  p.MontantSupplementsEx = BornerMontant(ex);
  p.TVASupplementsEx = BornerMontant(tvaEx);

  // When the tax is kept separate it stays in TotalTaxeSejour but enters neither the gross amounts
  // nor the due. With 20000 due and a tax of 300, TotalDu is 20000 if separate and 20300 if not.
  // The same option is part of the key in CleGardeActuelle, so switching it makes the kept prices
  // stale.
  const int64_t taxeComptee = b && b->TaxeSejourSeparee ? 0 : p.TotalTaxeSejour;
  p.MontantBrut = BornerMontant(int64_t{p.MontantSejours} + lignes.Brut + p.MontantSupplementsEx +
                                p.TotalCompteurs + taxeComptee);
  p.MontantBrutClient = BornerMontant(int64_t{p.MontantBrutClientSejours} + lignes.BrutHorsPartenaire +
                                      p.MontantSupplementsEx + p.TotalCompteurs + taxeComptee);
  p.TotalRemises = BornerMontant(int64_t{p.RemisesSejours} + lignes.Remise);
  p.TotalPartPartenaire = BornerMontant(int64_t{p.PartPartenaireSejours} + lignes.PartPartenaire);
  p.TotalNetPartenaire = BornerMontant(int64_t{p.NetPartenaireSejours} + lignes.NetPartenaire);
  // The extra supplements and the meters enter whole, as they do in the gross: no discount or
  // partner part is taken from them here.
  p.TotalDu = BornerMontant(int64_t{p.DuSejours} + lignes.Net + p.MontantSupplementsEx + p.TotalCompteurs +
                            taxeComptee);
  p.TotalTVAClient = BornerMontant(int64_t{p.TVASejours} + lignes.TVA + p.TVASupplementsEx);
  // Taken as what remains of the due once the VAT is out, not computed from rates, so the two
  // figures add back up to TotalDu.
  p.TotalHTClient = BornerMontant(int64_t{p.TotalDu} - p.TotalTVAClient);
  p.TotalTVAPartenaire = TotalTVAPartenaire();
  p.TotalHTPartenaire = BornerMontant(int64_t{p.TotalNetPartenaire} - p.TotalTVAPartenaire);
  p.TotalRegle = BornerMontant(int64_t{p.RegleSejours} + lignes.Regle);
  p.TotalCoffrets = TotalCoffrets();
  // Needs TotalRegle, and the next line needs TotalDu and Recu, so this order must be kept.
  p.Recu = BornerMontant(PaiementsEtAvoirs() + p.TotalRegle);
  // An overpayment leaves 0 and not a negative balance: 20000 due with 25000 received gives 0.
  p.ResteDu = BornerMontant(std::max<int64_t>(0, int64_t{p.TotalDu} - p.Recu));
  if (const TVente* v = Vente()) {
    // Carries both sums through the single void pointer that the callbacks are given. Without a
    // sale, neither figure is set here.
    struct TSommes {
      int64_t Paiements = 0, Avoirs = 0;
    } s;
    v->PourChaquePaiement(&s, [](void*, TKOVAArticle* A, void* Param) {
      static_cast<TSommes*>(Param)->Paiements += static_cast<const TPaiement*>(A)->Montant();
      return false;
    });
    v->PourChaqueAvoirImpute(&s, [](void*, TKOVAArticle* A, void* Param) {
      // The cast is checked, so an article that is not a TFactureAvoir adds nothing.
      if (const auto* a = dynamic_cast<const TFactureAvoir*>(A)) static_cast<TSommes*>(Param)->Avoirs += a->Montant();
      return false;
    });
    p.PaiementsVente = s.Paiements;
    p.AvoirsVente = s.Avoirs;
  }
  return p;
}

// Called by Prix() and Groupes() when a recomputed part differs from the kept one. The two keys
// tell the cause, and a sale is marked here only if the base's stamp moved between them.
void TFacture::NoterPartChangee(const TCleGarde& Avant, const TCleGarde& Apres) const {
  // The invoice's own changes and the options already mark the sale or
  // every year; a tariff's change marks only the sales it moved.
  if (Avant.Base == Apres.Base) return;
  if (TKOVABase* b = BaseFacture()) b->SoldesExercices().NoterDocument(TSoldesExercices::DocumentVente, IdVente());
}

// Refreshes the parts that were already kept and whose key is out of date; a part not asked for
// before is not computed. The results are dropped because the calls serve for their effect: a part
// that moved marks its sale through NoterPartChangee.
void TFacture::ActualiserPrixGardes() const {
  if (!PrixGarde.Garde || !BaseFacture()) return;
  const TGarde& g = *PrixGarde.Garde;
  const TCleGarde cle = CleGardeActuelle();
  if (g.AvecPrix && !(g.Cle == cle)) Prix();
  // Called without asking for the guest's VAT groups, yet they are refreshed too if they were
  // kept, as Groupes() carries that choice over.
  if (g.Groupes && !(g.CleGroupes == cle)) Groupes();
  if (g.Postes && !(g.ClePostes == cle)) Postes();
  if (g.TVA && !(g.CleTVA == cle)) TVAParTaux();
}

void TFacture::NoterChangementPrix() const {
  // With nothing kept there is nothing to make stale, so no store is created just to count. The
  // sale is marked in either case.
  if (PrixGarde.Garde) ++PrixGarde.Garde->Changements;
  // Its sale's postings read its figures.
  if (TKOVABase* b = BaseFacture()) NoterChangementLivres(*b, TSoldesExercices::DocumentVente, IdVente());
}

// Goes through Garde(), which creates the store if needed. From then on NoterChangementPrix has a
// counter to raise, and a caller that compares two readings will see the change.
uint64_t TFacture::ChangementsPrix() const { return Garde().Changements; }

// The key a kept part is compared with: the invoice's own changes, the base's stamp and the two
// options the prices depend on. It reads the counter as 0 when there is no store and does not
// create one.
TFacture::TCleGarde TFacture::CleGardeActuelle() const {
  TCleGarde c;
  c.Facture = PrixGarde.Garde ? PrixGarde.Garde->Changements : 0;
  if (const TKOVABase* b = BaseFacture()) {
    c.Base = b->EstampillePrix();
    // Each option takes one bit, so the first alone gives 1, the second alone 2 and both 3. They
    // are read directly, so a switched option changes the key even if no write was noted.
    c.Options = static_cast<uint8_t>((b->TarifDebutSejour != 0 ? 1 : 0) | (b->TaxeSejourSeparee != 0 ? 2 : 0));
  }
  return c;
}

TFacture::TGarde& TFacture::Garde() const {
  // Made on first use and not replaced here afterwards, so a reference to it stays good while the
  // figures inside are renewed.
  if (!PrixGarde.Garde) PrixGarde.Garde = std::make_unique<TGarde>();
  return *PrixGarde.Garde;
}

// Gives the kept figures if their key is current, and recomputes them if not or if the invoice has
// no base. The reference points into the invoice's store and the next recomputation overwrites it,
// so a caller that wants to compare before and after must copy.
const TPrixFacture& TFacture::Prix() const {
  TKOVABase* b = BaseFacture();
  TGarde& g = Garde();
  // Taken before the computation. If a change were noted while it runs, the figures would be kept
  // under the older key and computed again at the next question.
  const TCleGarde cle = CleGardeActuelle();
  if (!b || !g.AvecPrix || !(g.Cle == cle)) {
    // Lets the stays of this invoice use one walk of their nights for as long as this scope lasts.
    const TPartageNuits partage(*this);
    TPrixFacture nouveau = CalculerPrix();
    // Must come before g.Prix and g.Cle are replaced, as it compares with the old figures and
    // passes the old key.
    if (g.AvecPrix && !(nouveau == g.Prix)) NoterPartChangee(g.Cle, cle);
    // An issued invoice never changes what it shows: under the checking
    // mode, a change that moved one stops here, the invoice named (unless a
    // history was built since, or is being built, as no screen may, or the
    // mode was off since).
    if (VerificationPrixActive) {
      // The sum moves when either epoch does, so one number tells whether a history was built or
      // the mode switched since the figures were kept.
      const uint32_t epoque = EpoqueHistoireTarifs() + EpoqueVerificationPrix;
      // PrixEmis tells that the invoice was already validated when these figures were kept. An
      // invoice validated since then is not held to them, but to the ones being kept now.
      if (g.AvecPrix && g.PrixEmis && g.EpoquePrix == epoque && HistoiresFactures == 0 && !HistoireTarifs())
        if (const char* champ = nouveau.PremiereDifferenceEmise(g.Prix)) {
          std::fprintf(stderr, "Facture validée modifiée : facture n° %s (Id %d), %s\n", NumeroTexte().c_str(), Id,
                       champ);
          std::abort();
        }
      g.PrixEmis = Validee() != 0;
      g.EpoquePrix = epoque;
    }
    g.Prix = nouveau;
    g.AvecPrix = true;
    g.Cle = cle;
  } else if (VerificationPrixActive) {
    // The key says the figures are current, and the checking mode proves it by pricing the invoice
    // again without a shared walk of the nights. A difference means that some write was not noted,
    // so the program stops and names the invoice and the field.
    const TSansPartageNuits sans;
    const TPrixFacture frais = CalculerPrix();
    if (const char* champ = frais.PremiereDifference(g.Prix)) {
      std::fprintf(stderr, "Montant gardé périmé : facture %d, %s\n", Id, champ);
      std::abort();
    }
  }
  return g.Prix;
}

// --- the kept groups ------------------------------------------------------------------------------

TCompte* TGroupeCompteFacture::Compte(const TKOVABase& B) const {
  return IdCompte > 0 ? B.TableCompte->ChercherParId(IdCompte) : nullptr;
}
// The discount is taken off in 64 bits. The VAT below is worked out on this net amount, not on the
// gross.
int32_t TGroupeCompteFacture::MontantNet() const { return BornerMontant(int64_t{Montant} - Remise); }
int32_t TGroupeCompteFacture::MontantTVA(const TKOVABase& B) const {
  const TCompte* c = Compte(B);
  // An account that is not found, has no VAT, or names one not in the table gives 0, so the amount
  // excluding VAT then equals the net.
  const TTVA* t = c && c->IdTVA() > 0 ? B.TableTVA->ChercherParId(c->IdTVA()) : nullptr;
  return t ? TVAContenue(MontantNet(), t->Taux()) : 0;
}
int32_t TGroupeCompteFacture::MontantHT(const TKOVABase& B) const {
  return BornerMontant(int64_t{MontantNet()} - MontantTVA(B));
}

TTVA* TGroupeTVAFacture::TVA(const TKOVABase& B) const {
  // An id of 0 or less stands for no VAT and is not looked up; MontantTVA then gives 0.
  return IdTVA > 0 ? B.TableTVA->ChercherParId(IdTVA) : nullptr;
}
int32_t TGroupeTVAFacture::MontantNet() const { return BornerMontant(int64_t{Montant} - Deduit); }
int32_t TGroupeTVAFacture::MontantTVA(const TKOVABase& B) const {
  const TTVA* t = TVA(B);
  return t ? TVAContenue(MontantNet(), t->Taux()) : 0;
}

TCompte* TGroupeTaxeFacture::CompteCollecte(const TKOVABase& B) const {
  return IdCompteCollecte > 0 ? B.TableCompte->ChercherParId(IdCompteCollecte) : nullptr;
}
TCompte* TGroupeTaxeFacture::CompteAReverser(const TKOVABase& B) const {
  return IdCompteAReverser > 0 ? B.TableCompte->ChercherParId(IdCompteAReverser) : nullptr;
}

namespace {

// The group tables the kept groups are made in: one set per base and
// thread, emptied for each invoice, instead of four tables (with their
// indexes) made for each.
struct TTablesGroupesPrixFacture {
  explicit TTablesGroupesPrixFacture(TKOVABase* B) : Comptes(B), TVAClient(B), TVAPartenaire(B), TVA(B), Taxes(B) {}
  TTableGroupeCompte Comptes;
  TTableGroupeTVA TVAClient;
  TTableGroupeTVA TVAPartenaire;
  TTableGroupeTVA TVA;
  TTableGroupeTaxe Taxes;
};

TTablesGroupesPrixFacture& TablesGroupesPrixFacture(TKOVABase* B) {
  // One set per thread, so two threads do not fill the same tables. The reference returned is
  // working space: the next call on this thread empties it, and results must be copied out first.
  thread_local std::unique_ptr<TTablesGroupesPrixFacture> tables;
  // The tables belong to the base they were made for, so another base needs a new set.
  if (!tables || tables->Comptes.Owner != B) tables = std::make_unique<TTablesGroupesPrixFacture>(B);
  TTablesGroupesPrixFacture& t = *tables;
  t.Comptes.Vider();
  // These settings lie beside the rows and are put back by hand, so that the discount or key mode
  // of the previous invoice does not carry over into this one.
  t.Comptes.MontantRemise = 0;
  t.Comptes.TauxRemise = TFraction();
  t.Comptes.ParCle = 0;
  t.TVAClient.Vider();
  t.TVAPartenaire.Vider();
  t.TVA.Vider();
  t.Taxes.Vider();
  return t;
}

void CopierTVAPrixFacture(const TTableGroupeTVA& Table, std::vector<TGroupeTVAFacture>& Lignes) {
  Lignes.reserve(size_t(Table.Nombre()));
  for (int i = 0; i < Table.Nombre(); ++i) {
    const TGroupeTVA& g = *Table.Groupe(i);
    // The values are matched by position, and swapped ids would still compile: the order must
    // follow the fields of TGroupeTVAFacture.
    Lignes.push_back({g.IdTVA, g.IdElement, g.IdVente, g.IdDepense, g.IdPaiement, g.IdRelationPartenaire,
                      g.IdRelationCoffret, g.Montant, g.Deduit});
  }
}

// Fills the thread's working tables from the invoice, then copies their rows into plain vectors
// that the invoice can keep. Without AvecTVAClient, both the guest's and the merged VAT groups are
// left empty.
std::unique_ptr<TGroupesFacture> CalculerGroupesPrixFacture(const TFacture& F, bool AvecTVAClient) {
  TTablesGroupesPrixFacture& t = TablesGroupesPrixFacture(F.BaseFacture());
  F.RepartirParCompte(t.Comptes);
  if (AvecTVAClient) F.AjouterGroupesTVAClient(t.TVAClient);
  F.AjouterGroupesTVAPartenaire(t.TVAPartenaire);
  F.AjouterGroupesTaxe(t.Taxes);
  auto g = std::make_unique<TGroupesFacture>();
  g->Comptes.reserve(size_t(t.Comptes.Nombre()));
  for (int i = 0; i < t.Comptes.Nombre(); ++i) {
    const TGroupeCompte& c = *t.Comptes.Groupe(i);
    // Matched by position here too, in the order of the fields of TGroupeCompteFacture.
    g->Comptes.push_back({c.IdCompte, c.IdSource, c.Quantite, c.Remise, c.TVAComposants, c.Montant, c.ValeurCle});
  }
  CopierTVAPrixFacture(t.TVAPartenaire, g->TVAPartenaire);
  // Kept with the result so that Groupes() can tell empty guest's groups from groups that were not
  // computed.
  g->AvecTVAClient = AvecTVAClient;
  if (AvecTVAClient) {
    CopierTVAPrixFacture(t.TVAClient, g->TVAClient);
    // The partner's groups merged into the guest's only when there are any.
    if (t.TVAPartenaire.Nombre() > 0) {
      // t.TVA was emptied with the rest, so it holds these two sets alone: the guest's groups
      // first, then the partner's.
      t.TVAClient.AjouterA(t.TVA);
      t.TVAPartenaire.AjouterA(t.TVA);
      CopierTVAPrixFacture(t.TVA, g->TVA);
    } else {
      g->TVA = g->TVAClient;
    }
  }
  g->Taxes.reserve(size_t(t.Taxes.Nombre()));
  for (int i = 0; i < t.Taxes.Nombre(); ++i) {
    const TGroupeTaxe& x = *t.Taxes.Groupe(i);
    g->Taxes.push_back({x.IdTaxe, x.IdCompteCollecte, x.IdCompteAReverser, x.Montant});
  }
  return g;
}

// Where two sets of kept groups differ, nullptr when nowhere (the guest's
// and the merged VAT groups only when both have them).
const char* DifferenceGroupesPrixFacture(const TGroupesFacture& A, const TGroupesFacture& B) {
  if (A.Comptes != B.Comptes) return "GroupesCompte";
  if (A.AvecTVAClient && B.AvecTVAClient && A.TVAClient != B.TVAClient) return "GroupesTVAClient";
  if (A.TVAPartenaire != B.TVAPartenaire) return "GroupesTVAPartenaire";
  if (A.AvecTVAClient && B.AvecTVAClient && A.TVA != B.TVA) return "GroupesTVA";
  if (A.Taxes != B.Taxes) return "GroupesTaxe";
  return nullptr;
}

}  // namespace

// Works like Prix() for the groups by account, VAT and tax, with one more choice: the guest's VAT
// groups are computed only once somebody asks for them.
const TGroupesFacture& TFacture::Groupes(bool AvecTVAClient) const {
  TKOVABase* b = BaseFacture();
  TGarde& garde = Garde();
  const TCleGarde cle = CleGardeActuelle();
  // The last test recomputes even under a current key, when the guest's VAT groups are wanted and
  // the kept set was made without them.
  if (!b || !garde.Groupes || !(garde.CleGroupes == cle) || (AvecTVAClient && !garde.Groupes->AvecTVAClient)) {
    const TPartageNuits partage(*this);
    // The guest's VAT groups kept once they were asked.
    const bool avec = AvecTVAClient || (garde.Groupes && garde.Groupes->AvecTVAClient);
    std::unique_ptr<TGroupesFacture> nouveaux = CalculerGroupesPrixFacture(*this, avec);
    // Compared before the old set goes. Guest's groups that are merely being added do not count as
    // a difference, since they are compared only when both sets have them.
    if (garde.Groupes && DifferenceGroupesPrixFacture(*nouveaux, *garde.Groupes))
      NoterPartChangee(garde.CleGroupes, cle);
    // This frees the previous set, so vectors returned earlier by reference are gone. Asking for
    // GroupesTVA() after GroupesCompte() can do this without any change to the invoice.
    garde.Groupes = std::move(nouveaux);
    garde.CleGroupes = cle;
  } else if (VerificationPrixActive) {
    const TSansPartageNuits sans;
    // Made with the same choice as the kept set, so the check covers the guest's VAT groups
    // exactly when they were kept.
    const std::unique_ptr<TGroupesFacture> frais = CalculerGroupesPrixFacture(*this, garde.Groupes->AvecTVAClient);
    if (const char* champ = DifferenceGroupesPrixFacture(*frais, *garde.Groupes)) {
      std::fprintf(stderr, "Montant gardé périmé : facture %d, %s\n", Id, champ);
      std::abort();
    }
  }
  return *garde.Groupes;
}

const std::vector<TGroupeCompteFacture>& TFacture::GroupesCompte() const { return Groupes().Comptes; }
// Asks with true, as GroupesTVA does; the other three accessors leave the guest's VAT groups out
// if they have not been needed yet.
const std::vector<TGroupeTVAFacture>& TFacture::GroupesTVAClient() const { return Groupes(true).TVAClient; }
const std::vector<TGroupeTVAFacture>& TFacture::GroupesTVAPartenaire() const { return Groupes().TVAPartenaire; }
const std::vector<TGroupeTVAFacture>& TFacture::GroupesTVA() const { return Groupes(true).TVA; }
const std::vector<TGroupeTaxeFacture>& TFacture::GroupesTaxe() const { return Groupes().Taxes; }
