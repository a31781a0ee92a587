// The table of sales: stored form, indexes and lookups, walks, numbering,
// selections, creation and deletion, deposit alerts and the check.

#include <algorithm>

#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/FraisGeneraux.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"

namespace {
const char* const ErreurLectureVenteTable = "WinVente : Erreur de lecture";
const char* const ErreurEcritureVenteTable = "WinVente : Erreur d'écriture";

using flux_table::Comparer3;

// The cast is unchecked, so the comparators and keys below may be given only records of this
// table.
const TVente& V(const TKOVAArticle* A) { return *static_cast<const TVente*>(A); }

int ComparerHote(const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer3(V(A).IdHote, V(B).IdHote); }
int ComparerDate(const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer3(V(A).Date, V(B).Date); }
int ComparerExercice(const TKOVAArticle* A, const TKOVAArticle* B) {
  return Comparer3(V(A).IdExercice, V(B).IdExercice);
}
int ComparerNumero(const TKOVAArticle* A, const TKOVAArticle* B) { return Comparer3(V(A).Numero, V(B).Numero); }
int ComparerCode(const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerNumeros(V(A).Code, V(B).Code); }
// The guest comes first and the date second, in the same order as the comparators paired with this
// key in the constructor.
TCleIndex CleHoteDateVenteTable(const TKOVAArticle* A) { return {CodeCle(CodeCle(V(A).IdHote), CodeCle(V(A).Date)), 0}; }
TCleIndex CleDateHoteVenteTable(const TKOVAArticle* A) { return {CodeCle(CodeCle(V(A).Date), CodeCle(V(A).IdHote)), 0}; }
TCleIndex CleExerciceDateVenteTable(const TKOVAArticle* A) {
  return {CodeCle(CodeCle(V(A).IdExercice), CodeCle(V(A).Date)), 0};
}
TCleIndex CleNumeroVenteTable(const TKOVAArticle* A) { return {CodeCle(V(A).Numero), 0}; }
// The code's length, then its first eight bytes: a partial key of
// ComparerNumeros's order.
TCleIndex CleCodeVenteTable(const TKOVAArticle* A) {
  const std::string& c = V(A).Code;
  uint64_t octets = 0;
  // A code shorter than eight bytes is filled with zeros on the right: "AB" gives
  // 0x4142000000000000. The cast to uint8_t keeps a byte above 127 from spreading its sign over
  // the bytes gathered before it.
  for (size_t i = 0; i < 8; ++i) octets = octets << 8 | (i < c.size() ? static_cast<uint8_t>(c[i]) : 0u);
  return {c.size(), octets};
}

// The first position of an index whose sale does not come before the key.
template <class C>
int Debut(const std::vector<TKOVAArticle*>& Liste, C&& Avant) {
  // Found by halving, so Avant must hold for an unbroken run at the head of the list and for
  // nothing after it, which means testing the leading key of that same index. When it holds for
  // the whole list the result is the list's size, and a walk from there visits nothing.
  return static_cast<int>(std::partition_point(Liste.begin(), Liste.end(), Avant) - Liste.begin());
}

// The day's number prefix YYDDD (the last two digits of the year, the day
// of the year on three digits) and a number made of it and a sequence
// written on at least three digits, read as an integer (the text
// YY + DDD + NNN: 24005001).
int64_t NumeroDuJour(TJour Jour, int32_t Sequence) {
  // Adding 100 before the second modulo keeps the two digits within 0 to 99 even for a negative
  // year, where % leaves a negative remainder.
  const int64_t aa = ((AnneeDe(Jour) % 100) + 100) % 100;
  const int64_t prefixe = aa * 1000 + JourDansAnnee(Jour);
  // Starting at 1000 keeps three digits for small sequences, and longer ones widen the factor:
  // behind 24005, sequence 7 gives 24005007 and sequence 1000, with factor 10000, gives 240051000.
  // Sequence 0 gives the probe 24005000.
  int64_t facteur = 1000;
  while (Sequence >= facteur) facteur *= 10;
  return prefixe * facteur + Sequence;
}
}  // namespace

// Lookups and walks reach these indexes by number through Tri, so the order of the calls must
// agree with IndexHote, IndexDate, IndexExercice, IndexNumero and IndexCode.
TTableVente::TTableVente(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(true, {ComparerHote, ComparerDate}, CleHoteDateVenteTable);
  AjouterIndex(true, {ComparerDate, ComparerHote}, CleDateHoteVenteTable);
  AjouterIndex(true, {ComparerExercice, ComparerDate}, CleExerciceDateVenteTable);
  AjouterIndex(false, {ComparerNumero}, CleNumeroVenteTable);
  AjouterIndex(false, {ComparerCode}, CleCodeVenteTable, false);
  SurVerification = [this](TBase*) { Verifier(); };
}

// --- stored form ----------------------------------------------------------------------------

int64_t TTableVente::TailleFlux() { return flux_table::TailleTable<TVente>(*this); }

bool TTableVente::LireFlux(TFlux& Flux, int32_t& Nombre) {
  if (!flux_table::LireTable<TVente>(*this, Flux, Nombre, {ErreurLectureVenteTable})) return false;
  // When a guest has several sales, the last one in Articles decides, since each overwrites the
  // account. The lookup finds only guests already in TableHote, so that table has to be filled
  // before this step.
  if (VersionLueAnterieure(this, 4, 9, 9, 0)) {
    // Those files kept the customer account on the sale: each guest takes
    // the account of its sales.
    if (const TKOVABase* b = KOVABaseProprietaire(this))
      for (TKOVAArticle* a : Articles)
        if (THote* h = b->TableHote->ChercherParId(V(a).IdHote)) h->IdCompte = V(a).IdCompte;
  }
  return true;
}

bool TTableVente::EcrireFlux(TFlux& Flux) { return flux_table::EcrireTable<TVente>(*this, Flux, ErreurEcritureVenteTable); }

// AlertesAcompte holds bare pointers to the sales of this table, so it is emptied before they go.
void TTableVente::Vider() {
  AlertesAcompte.clear();
  TTableArticle::Vider();
}

// The base class's refusal comes first and is final. With nullptr its consent is enough, as there
// is no sale to examine.
bool TTableVente::PeutSupprimer(TKOVAArticle* Article) {
  if (!TTableArticle::PeutSupprimer(Article)) return false;
  if (!Article) return true;
  const TVente& v = V(Article);
  if (v.AvecFactureValidee() || !v.FacturePartenaireModifiable()) return false;
  // Without an owning base there are no credit notes or vouchers to consult, so the sale's own
  // invoices decide alone.
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return true;
  // A validated credit note carries a number of the shared series, and a
  // reimbursed voucher money paid out: both must keep their sale.
  const bool avoirValide = b->TableFactureAvoir->PourChaqueDeVente(
      v.Id, nullptr, [](void*, TKOVAArticle* A, void*) { return static_cast<const TFactureAvoir*>(A)->Validee != 0; });
  // The callback's answer serves as the walk's: True at the first reimbursed voucher ends it,
  // False throughout means there is none. The credit notes above are tested the same way.
  const bool bonRembourse = b->TableRelationFactureCoffret->PourChaqueDeVente(
      v.Id, nullptr,
      [](void*, TKOVAArticle* A, void*) { return static_cast<const TRelationFactureCoffret*>(A)->Rembourse != 0; });
  return !avoirValide && !bonRembourse;
}

// --- lookups -------------------------------------------------------------------------------------

TVente* TTableVente::ChercherParNumero(int32_t Numero) const {
  // The sales an import has just added are seen while they wait.
  TVente* trouvee = nullptr;
  // The first function skips the smaller numbers and the second stops at the first sale it is
  // given, so one sale at most is compared. If that sale has a larger number, the wanted one is
  // absent and nullptr is returned.
  ParcourirIndexDepuis(
      IndexNumero, [&](const TKOVAArticle* a) { return V(a).Numero < Numero; },
      [&](TKOVAArticle* a) {
        if (V(a).Numero == Numero) trouvee = static_cast<TVente*>(a);
        return true;
      });
  return trouvee;
}

// Passing the sale being edited lets it keep its own number; with nullptr, a number held by any
// sale is taken.
bool TTableVente::NumeroLibre(int32_t Numero, const TVente* Vente) const {
  const TVente* v = ChercherParNumero(Numero);
  return !v || v == Vente;
}

// The last sale in the order of ComparerNumeros, which need not be the one created last; nullptr
// for an empty table.
TVente* TTableVente::DerniereSelonCode() const {
  const auto& v = Tri(IndexCode)->Articles;
  return v.empty() ? nullptr : static_cast<TVente*>(v.back());
}

// --- walks ------------------------------------------------------------------------------------------

template <class C>
bool TTableVente::ParcourirDepuis(int NumeroIndex, int D, C&& Continuer, void* Param, TFonctionParcours Fonction,
                                  void* Sender) const {
  // The list is the live index, not a copy, so a callback must not change the keys of this index
  // or add or remove sales: positions would shift under i. True means that a callback stopped the
  // walk, False that it ran to its end.
  const auto& v = Tri(NumeroIndex)->Articles;
  for (size_t i = static_cast<size_t>(D); i < v.size() && Continuer(V(v[i])); ++i)
    if (Fonction(Sender, v[i], Param)) return true;
  return false;
}

// The index sorts by guest and then by date, so the guest's sales form one run, met from the
// earliest date to the latest. No guest gives False, like a walk nobody stopped.
bool TTableVente::PourChaqueDeHote(const THote* Hote, void* Param, TFonctionParcours Fonction, void* Sender) const {
  if (!Hote) return false;
  const int32_t id = Hote->Id;
  const int d = Debut(Tri(IndexHote)->Articles, [&](const TKOVAArticle* a) { return V(a).IdHote < id; });
  return ParcourirDepuis(
      IndexHote, d, [&](const TVente& s) { return s.IdHote == id; }, Param, Fonction, Sender);
}

// Works from the bare Id, so the fiscal year's record need not exist. The sales come in date
// order.
bool TTableVente::PourChaqueDExercice(int32_t IdExercice, void* Param, TFonctionParcours Fonction, void* Sender) const {
  const int d =
      Debut(Tri(IndexExercice)->Articles, [&](const TKOVAArticle* a) { return V(a).IdExercice < IdExercice; });
  return ParcourirDepuis(
      IndexExercice, d, [&](const TVente& s) { return s.IdExercice == IdExercice; }, Param, Fonction, Sender);
}

bool TTableVente::PourChaqueExercice(const TExercice* Exercice, void* Param, TFonctionParcours Fonction,
                                     void* Sender) const {
  return Exercice && PourChaqueDExercice(Exercice->Id, Param, Fonction, Sender);
}

bool TTableVente::PourChaqueExerciceCourant(void* Param, TFonctionParcours Fonction, void* Sender) const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b && PourChaqueExercice(b->ExerciceCourant(), Param, Fonction, Sender);
}

// Both days are included. If De is later than A, the first sale reached is already past A and
// nothing is visited.
bool TTableVente::PourChaqueEntreDates(TJour De, TJour A, void* Param, TFonctionParcours Fonction, void* Sender) const {
  const int d = Debut(Tri(IndexDate)->Articles, [&](const TKOVAArticle* a) { return V(a).Date < De; });
  return ParcourirDepuis(
      IndexDate, d, [&](const TVente& s) { return s.Date <= A; }, Param, Fonction, Sender);
}

// The counter travels as Param to CompterArticles, so the cost grows with the number of sales in
// the period.
int TTableVente::CompterEntreDates(TJour De, TJour A) const {
  int n = 0;
  PourChaqueEntreDates(De, A, &n, CompterArticles);
  return n;
}

int TTableVente::CompterExercice(int32_t IdExercice) const {
  int n = 0;
  PourChaqueDExercice(IdExercice, &n, CompterArticles);
  return n;
}

int TTableVente::CompterExerciceCourant() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  const TExercice* e = b ? b->ExerciceCourant() : nullptr;
  return e ? CompterExercice(e->Id) : 0;
}

// --- changes that keep the indexes right --------------------------------------------------------

void TTableVente::FixerHote(TVente* Vente, const THote* Hote) {
  // A nullptr guest leaves the sale with guest Id 0. IdHote is a key of two indexes, so it is
  // written through ChangerCle and must not be assigned directly on a sale already in the table.
  if (Vente) ChangerCle(Vente, &TVente::IdHote, Hote ? Hote->Id : 0);
}

// Date is a key of three indexes, which is why it too goes through ChangerCle; an unchanged day
// costs nothing.
void TTableVente::FixerDate(TVente* Vente, TJour Jour) {
  if (Vente && Vente->Date != Jour) ChangerCle(Vente, &TVente::Date, Jour);
}

void TTableVente::FixerCompteDeHote(const THote* Hote, const TCompte* Compte) {
  if (!Hote || !Compte) return;
  // The account passes through Param, a plain void*, hence the const_cast. The account is a key of
  // no index here, so setting it does not disturb the walk, and returning False carries it on to
  // the guest's last sale.
  PourChaqueDeHote(Hote, const_cast<TCompte*>(Compte), [](void*, TKOVAArticle* A, void* P) {
    static_cast<TVente*>(A)->SetCompte(static_cast<TCompte*>(P));
    return false;
  });
}

// --- numbering ------------------------------------------------------------------------------------------

int32_t TTableVente::NouveauNumero(TJour Jour) const {
  // 0 stands for a full day, and callers must test for it. The largest possible result, 993661000
  // for sequence 1000 on day 366 of a year ending in 99, still fits in 32 bits.
  const int32_t n = ProchainNumeroDuJour(Jour);
  return n > VentesParJourMax ? 0 : static_cast<int32_t>(NumeroDuJour(Jour, n));
}

// Gives the first sequence missing from the day's run, or VentesParJourMax + 1 when the day is
// full. With 24005001, 24005002 and 24005004 in use the answer is 3: a gap is filled before the
// run goes on.
int32_t TTableVente::ProchainNumeroDuJour(TJour Jour) const {
  // From the day's probe YYDDD000 on in the number index, count the run of
  // consecutive numbers YYDDD001, YYDDD002, ... YYDDD999. Numbers are
  // compared as integers: in the years 2000 to 2009 the number has no
  // leading zero (5005001), which a comparison of texts would never match.
  // A sale that holds the probe number itself (given by hand) is passed
  // over. The sales an import has just added are counted while they wait.
  const int64_t sonde = NumeroDuJour(Jour, 0);
  int32_t n = 1;
  // While importing, the run counted last for the day goes on where it
  // stopped: the walk from there meets what the walk from the probe would
  // meet at that point (between two consecutive numbers nothing sorts).
  if (!EnImport()) {
    // Outside an import sales may be renumbered or deleted between two calls, so no remembered run
    // is kept.
    SuitesNumero.clear();
  } else if (const auto s = SuitesNumero.find(Jour);
             s != SuitesNumero.end() && s->second.Nombre >= 0 && DernierId >= s->second.DernierId &&
             int64_t(Nombre()) - s->second.Nombre == int64_t(DernierId) - s->second.DernierId) {
    // The remembered run holds only if the table has grown by as many sales as Ids were given out
    // since. Saved at 10 sales and last Id 40, it is reused at 13 and 43, but at 12 and 43 a sale
    // is missing and the count restarts from 1.
    n = s->second.Suite;
  }
  if (n < VentesParJourMax) {
    // A fresh count starts on the probe itself, a resumed one on the next expected number: with n
    // at 3, on 24005003.
    const int64_t debut = sonde + (n == 1 ? 0 : n);
    bool premier = n == 1;
    ParcourirIndexDepuis(
        IndexNumero, [&](const TKOVAArticle* a) { return V(a).Numero < debut; },
        [&](TKOVAArticle* a) {
          // Only the first sale visited by a fresh count can be excused for holding the probe
          // number; it is skipped without raising n.
          const bool estSonde = premier && V(a).Numero == sonde;
          premier = false;
          if (estSonde) return false;
          // A number other than the expected one ends the run, whether it is a gap or another
          // day's. The test on n must stay: at 1000, sonde + n would be 24006000, the next day's
          // probe, and not this day's thousandth number.
          if (n >= VentesParJourMax || V(a).Numero != sonde + n) return true;
          ++n;
          return false;
        });
  }
  // The thousandth number has four digits: it sorts among other days'
  // numbers, so it is looked up alone. Taken, the day is full.
  if (n == VentesParJourMax && ChercherParNumero(static_cast<int32_t>(NumeroDuJour(Jour, n)))) ++n;
  // The count and last Id are saved with the run, since the reuse test above compares against
  // both.
  if (EnImport()) SuitesNumero[Jour] = {n, Nombre(), DernierId};
  return n;
}

// An empty text means that CreerVente can find a number: either the given one is free or the day
// still has room. A given number already taken is therefore no refusal by itself.
std::string TTableVente::MotifRefusVente(TJour Jour, int32_t Numero) const {
  if (Numero > 0 && NumeroLibre(Numero, nullptr)) return {};
  if (ProchainNumeroDuJour(Jour) <= VentesParJourMax) return {};
  return "Création impossible.\r\nPlus de numéro de vente libre le " + DateCourte(Jour) + " : un jour compte au plus " +
         std::to_string(VentesParJourMax) + " ventes.";
}

// --- uses ----------------------------------------------------------------------------------------------------

bool TTableVente::PartenaireUtilise(int32_t IdPartenaire) const {
  // No index covers the partner, so the sales are read one by one until the first match; a sale
  // without a partner is passed over.
  for (const TKOVAArticle* a : Articles)
    if (const TKOVAArticle* p = V(a).Partenaire(); p && p->Id == IdPartenaire) return true;
  return false;
}

bool TTableVente::FraisUtilise(int32_t IdFraisGeneral) const {
  // SiFaite may give nothing, and such a sale counts as not using the expense.
  for (const TKOVAArticle* a : Articles)
    if (const auto* t = V(a).TableFrais.SiFaite(); t && t->AvecFraisGeneral(IdFraisGeneral)) return true;
  return false;
}

bool TTableVente::CourrierUtilise(int32_t IdCourrierModele) const {
  for (const TKOVAArticle* a : Articles)
    if (const auto* t = V(a).TableSuivi.SiFaite(); t && t->AvecCourrier(IdCourrierModele)) return true;
  return false;
}

bool CompteUtiliseParVente(TKOVABase& Base, const TKOVAArticle& Compte) {
  for (const TKOVAArticle* a : Base.TableVente->Articles)
    if (V(a).IdCompte == Compte.Id) return true;
  return false;
}

// One pass notes the accounts of all the sales, where asking CompteUtiliseParVente for each
// account would walk the table again every time.
void ComptesUtilisesParVente(TKOVABase& Base, TUtilises& Utilises) {
  for (const TKOVAArticle* a : Base.TableVente->Articles) Utilises.Noter(V(a).IdCompte);
}

bool ExerciceUtiliseParVente(TKOVABase& Base, const TKOVAArticle& Exercice) {
  return Base.TableVente->CompterExercice(Exercice.Id) > 0;
}

// --- selections ----------------------------------------------------------------------------------------------

void TTableVente::ViderSelections() {
  // The linked tables are reached only through the base, but the sales' own selection is cleared
  // even without one.
  if (TKOVABase* b = KOVABaseProprietaire(this)) {
    b->TablePaiement->ViderSelection();
    b->TableSejour->ViderSelection();
    b->TableSupplementPrestation->ViderSelection();
    b->TableHote->ViderSelection();
  }
  ViderSelection();
}

// ToutesFactures widens the stays alone: the reservations come from the sale's Facture() in both
// cases.
void TTableVente::SelectionnerAnnexes(TVente* Vente, bool Selectionner, bool ToutesFactures) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !Vente) return;
  struct TContexte {
    TTableArticle* Table;
    bool Selectionner;
  };
  // The lambda captures nothing; the table to mark and the direction reach it through Ctx, the
  // Sender of the walk. It returns False so that no record is left out.
  auto marquer = [](void* Ctx, TKOVAArticle* A, void*) {
    auto& c = *static_cast<TContexte*>(Ctx);
    if (c.Selectionner)
      c.Table->Selectionner(A->Id);
    else
      c.Table->Deselectionner(A->Id);
    return false;
  };
  TContexte sejours{b->TableSejour.get(), Selectionner};
  if (ToutesFactures)
    Vente->PourChaqueSejourToutesFactures(nullptr, marquer, &sejours);
  else
    Vente->PourChaqueSejour(nullptr, marquer, &sejours);
  TContexte reservations{b->TableSupplementPrestation.get(), Selectionner};
  if (const TFacture* f = Vente->Facture())
    f->PourChaqueReservation(nullptr, marquer, &reservations);
  if (Selectionner)
    b->TableHote->Selectionner(Vente->IdHote);
  else
    b->TableHote->Deselectionner(Vente->IdHote);
}

// With nullptr the old selection is still cleared and nothing replaces it.
void TTableVente::SelectionnerVente(TVente* Vente) {
  ViderSelections();
  AjouterALaSelection(Vente);
}

void TTableVente::AjouterALaSelection(TVente* Vente) {
  if (!Vente) return;
  Selectionner(Vente->Id);
  SelectionnerAnnexes(Vente, true, false);
}

void TTableVente::AjouterIdALaSelection(int32_t Id) { AjouterALaSelection(VenteParId(Id)); }

// Selecting marks the stays given by PourChaqueSejour, but deselecting goes through those of all
// invoices, so that a stay marked by other means does not remain. The base class is named because
// its version takes an Id and touches this table alone.
void TTableVente::Deselectionner(TVente* Vente) {
  if (!Vente) return;
  TTableArticle::Deselectionner(Vente->Id);
  SelectionnerAnnexes(Vente, false, true);
}

// An Id that no longer finds a sale is still taken out of this table's selection; there are no
// linked records to follow.
void TTableVente::DeselectionnerId(int32_t Id) {
  if (TVente* v = VenteParId(Id))
    Deselectionner(v);
  else
    TTableArticle::Deselectionner(Id);
}

void TTableVente::RestreindreSelection(TJour De, TJour A) {
  // The sales to drop are gathered first, because deselecting while reading by position would
  // shift the positions still to be read. Sales dated De or A are kept.
  std::vector<TVente*> hors;
  for (int i = 0; i < NombreSelectionnes(); ++i)
    if (TVente* v = VenteSelectionnee(i); v && (v->Date < De || v->Date > A)) hors.push_back(v);
  for (TVente* v : hors) Deselectionner(v);
}

// --- creation and deletion -----------------------------------------------------------------------------------

TVente* TTableVente::CreerVente(int32_t IdHote, TJour Jour, int32_t Numero, std::string* Motif) {
  // With Motif the reason goes to the caller and nothing is displayed; without it the user sees
  // the message. Either way the caller gets nullptr.
  const auto refuser = [Motif](std::string Texte) -> TVente* {
    if (Motif)
      *Motif = std::move(Texte);
    else
      AfficherErreur(Texte);
    return nullptr;
  };
  // A requested number that is taken, zero or negative is silently replaced by the day's next one,
  // so callers must read the number from the sale returned.
  const int32_t numero = Numero > 0 && NumeroLibre(Numero, nullptr) ? Numero : NouveauNumero(Jour);
  if (numero == 0) return refuser(MotifRefusVente(Jour, 0));
  TKOVABase* b = KOVABaseProprietaire(this);
  // Number, fiscal year, guest, date and code are index keys, so they are set before Ajouter and
  // can be assigned directly while the sale is outside the table.
  auto v = std::make_unique<TVente>(this);
  v->Numero = numero;
  if (b) {
    TExercice* e = b->TableExercice->ChercherParDate(Jour);
    // A day outside the known fiscal years has the missing ones created; if that gives none, the
    // sale keeps fiscal year 0.
    if (!e) e = b->TableExercice->CreerJusquA(Jour);
    v->IdExercice = e ? e->Id : 0;
  }
  v->IdHote = IdHote;
  v->Date = Jour;
  if (b) b->CodePieceSuivant(v->Code);
  if (b) {
    // The guest's own customer account goes first, then the general one; with neither, IdCompte
    // keeps its initial value.
    const THote* h = b->TableHote->ChercherParId(IdHote);
    const TCompte* c = h ? h->CompteClient() : nullptr;
    if (!c) c = b->TableCompte->CompteClients();
    if (c) v->IdCompte = c->Id;
  }
  // The move leaves v empty, so the sale is reached through the returned pointer from here on.
  TVente* vente = Ajouter(true, std::move(v));
  if (!vente) return refuser("Création impossible.\r\nLa table des ventes refuse la vente n° " + std::to_string(numero) + ".");
  vente->AcompteParDefaut();
  // The invoice refers to the sale by Id, so it is created only once the table has accepted the
  // sale.
  if (b) b->TableFacture->CreerFacture(vente->Id, Maintenant());
  return vente;
}

void TTableVente::SupprimerFactures(TVente* Vente) {
  if (!Vente) return;
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableFacture->SupprimerDeVente(Vente->Id);
}

bool TTableVente::SupprimerVente(TVente*& Vente) {
  // The pointer must be the very sale the table holds under that Id. All refusals come before the
  // first deletion, so a False from this line leaves everything in place.
  if (!Vente || VenteParId(Vente->Id) != Vente || !PeutSupprimer(Vente)) return false;
  SupprimerFactures(Vente);
  // Nothing is left pointing at the sale: its open credit notes and its
  // partner relation go with it.
  if (TKOVABase* b = KOVABaseProprietaire(this)) {
    // The credit notes are listed before any is deleted, as deleting them during the walk would
    // change the table being walked.
    std::vector<TKOVAArticle*> avoirs;
    b->TableFactureAvoir->PourChaqueDeVente(Vente->Id, &avoirs, AjouterArticleListe);
    for (TKOVAArticle* a : avoirs) {
      auto* avoir = static_cast<TFactureAvoir*>(a);
      b->TableFactureAvoir->SupprimerAvoir(avoir);
    }
    if (TRelationVentePartenaire* r = b->TableRelationVentePartenaire->RelationDeVente(Vente->Id))
      b->TableRelationVentePartenaire->SupprimerRelation(r);
  }
  // The alert list holds bare pointers, so the sale leaves it before being deleted.
  std::erase(AlertesAcompte, Vente);
  return Supprimer(Vente);
}

// --- lock -------------------------------------------------------------------------------------------------------

int TTableVente::PeutVerrouiller(const TVente* Vente) const {
  // 0 is the favourable answer, so the result must not be read as a boolean: 1 means no sale or
  // one not settled, 2 a settled sale without a validated invoice.
  if (!Vente || !Vente->EstSoldeeAvecPartenaire()) return 1;
  return Vente->AvecFactureValidee() ? 0 : 2;
}

// The lock is set without consulting PeutVerrouiller; that question is left to the caller.
void TTableVente::Verrouiller(TVente* Vente) {
  if (!Vente) return;
  Vente->Verrouillee = 1;
  Vente->ConfirmerSejours(1);
}

// Only the flag is reset: the stays confirmed by Verrouiller are not touched.
void TTableVente::Deverrouiller(TVente* Vente) {
  if (Vente) Vente->Verrouillee = 0;
}

// --- deposit alerts -------------------------------------------------------------------------------------------

void TTableVente::FixerAlerteAcompteCoupee(TVente* Vente, uint8_t Valeur) {
  if (!Vente) return;
  Vente->AlerteAcompteCoupee = Valeur;
  const auto p = std::find(AlertesAcompte.begin(), AlertesAcompte.end(), Vente);
  // Value 0 puts the sale on the list at once, without the tests of VerifierAlerteAcompte; the
  // search keeps it from appearing twice.
  if (Valeur == 0 && p == AlertesAcompte.end()) AlertesAcompte.push_back(Vente);
  // Valeur is tested before p because the line above may have grown the list, which can invalidate
  // p.
  if (Valeur != 0 && p != AlertesAcompte.end()) AlertesAcompte.erase(p);
}

// Appends without looking for the sale in the list, so the caller must have checked that it is not
// there yet.
void TTableVente::VerifierAlerteAcompte(TVente* Vente) {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!Vente || !b || Vente->AlerteAcompteCoupee || Vente->AvecPaiement()) return;
  const TJour aujourdhui = Aujourdhui();
  const TJour arrivee = Vente->PremiereNuit();
  if (arrivee <= aujourdhui) return;
  // The limit is strict: with JoursAvantArrivee at 10, an arrival in 9 days raises the alert and
  // one in 10 days does not. A setting of 0 turns the rule off, and the 64-bit sum cannot
  // overflow.
  bool alerte = b->JoursAvantArrivee > 0 && int64_t(arrivee) < int64_t(aujourdhui) + b->JoursAvantArrivee;
  if (!alerte)
    alerte = b->JoursApresReservation > 0 &&
             int64_t(aujourdhui) > int64_t(Vente->DateReservation()) + b->JoursApresReservation;
  if (alerte) AlertesAcompte.push_back(Vente);
}

void TTableVente::RechercherAlertesAcompte() {
  AlertesAcompte.clear();
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  const TJour aujourdhui = Aujourdhui();
  // The number of arrivals sizes the progress window; with none, neither window nor walk is
  // needed.
  const int n = b->TableSejour->NombreArrivees(aujourdhui, b->DernierJour());
  if (n <= 0) return;
  TPatienceGuard patience("Recherche des ventes en alerte pour acompte non perçu.", n);
  b->TableSejour->PourChaqueSejourEntre(
      aujourdhui, b->DernierJour(), nullptr,
      [](void* Ctx, TKOVAArticle* A, void*) {
        auto& t = *static_cast<TTableVente*>(Ctx);
        if (auto* p = FichePatience()) p->Avancer(1);
        TVente* v = static_cast<TSejour*>(A)->Vente();
        // A sale with several stays is met several times, and this search keeps it on the list
        // once.
        if (v && std::find(t.AlertesAcompte.begin(), t.AlertesAcompte.end(), v) == t.AlertesAcompte.end())
          t.VerifierAlerteAcompte(v);
        return false;
      },
      this);
}

// --- the check ----------------------------------------------------------------------------------------------------

void TTableVente::Verifier() {
  TKOVABase* b = KOVABaseProprietaire(this);
  TInterfacePatience* p = FichePatience();
  const bool sansHote = b && b->EstVersionAnterieure(5, 1, 0, 4);
  // The loop runs over a copy of the list, so changes made to the table by the calls below cannot
  // disturb it.
  const std::vector<TKOVAArticle*> ventes = Articles;
  for (TKOVAArticle* a : ventes) {
    if (p) p->AvancerJauge2(1);
    auto* v = static_cast<TVente*>(a);
    // Only older files get this repair: a sale whose guest is not found receives the one at
    // position 0, or Id 0 if there is none.
    if (sansHote && !v->Hote()) FixerHote(v, b->TableHote->HoteSelonIndex(0));
    if (b) b->TableFacture->ReporterCoffrets(v->Id);
  }
}
