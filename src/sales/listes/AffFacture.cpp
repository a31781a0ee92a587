/*
 * Builds the rows of the receipts list, sorts them, adds heading and subtotal rows, and feeds the
 * chart. A fill gathers each visible sale invoiced in the period once, turns it into payment,
 * voucher, credit-note and partner rows, keys these rows for the sort column, sorts the index,
 * then groups the sorted rows. A change of sort column reuses the rows already made and repeats
 * the steps from the keys on. The order of these steps matters: the keys depend on the sort
 * column, and the grouping reads both the sorted index and the key widths left in Niveaux.
 */
#include "sales/listes/AffFacture.h"

#include <algorithm>
#include <set>
#include <string_view>
#include <unordered_map>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"
#include "reports/Graphe.h"
#include "sales/ClesAffichage.h"

namespace {

constexpr TEnteteColonneFacture Entetes[NombreColonnesFacture] = {
    {"Vente", "date"},        {"Vente", "n°"},          {"Vente", "nom"},     {"", ""},
    {"Facture", "date"},      {"Facture", "n°"},        {"Paiement", "date"}, {"Paiement", "n°pièce"},
    {"Paiement", "nature"},   {"Relevé", "cais/banc."}, {"Relevé", "TVA"},    {"Hôte et partenaire", "perçu"},
    {"Hôte et partenaire", "non soldé"},
};

// The sort levels' values. A number as CleNombre orders it; a missing
// number or day after every other; a payment's day, then its rank among its
// invoice's payments.
TCleIndex NombreTri(int64_t Valeur) {
  // The shift makes signed values sort correctly as unsigned ones: 0 becomes DecalageCleNombre,
  // and -1 becomes one less, so it comes just before. Clamping first keeps the sum within the
  // unsigned range.
  return {0, static_cast<uint64_t>(std::clamp(Valeur, -DecalageCleNombre, DecalageCleNombre - 1) + DecalageCleNombre)};
}
// Zero and negative values both count as missing and take the place of INT32_MAX.
uint64_t JourOuMax(int32_t Valeur) { return CodeCle(Valeur > 0 ? Valeur : INT32_MAX); }
TCleIndex NombreOuMax(int32_t Valeur) { return {0, JourOuMax(Valeur)}; }
// The rank separates two payments of the same day, so they keep the order in which AjouterFacture
// numbered them.
TCleIndex Paiement(const TAffFacture& L) { return {JourOuMax(L.DatePaiement), CodeCle(L.RangPaiement)}; }
// A statement's first day, or else the payment: the day alone goes before
// a payment of that day.
template <class TReleve>
TCleIndex ReleveOuPaiement(const TReleve* R, const TAffFacture& L) {
  // The second part is 0 here and at least 1 for a payment of rank 0, which is what puts a
  // statement starting on 12 March before a payment made on 12 March.
  if (R) return {CodeCle(R->Debut), 0};
  return {JourOuMax(L.DatePaiement), 1 + CodeCle(L.RangPaiement)};
}
// The nature as the list groups it: "{" (after the letters) for none.
std::string_view Nature(const TAffFacture& L) {
  // The kind of row is tested first because voucher and credit-note rows are not given a
  // NaturePaiement. The result is a view on a literal or on the nature's own name, so it is valid
  // as long as that name is.
  if (L.Genre == gafCoffret) return "Coffret cadeau";
  if (L.Genre == gafAvoir) return "Facture d'avoir";
  if (L.NaturePaiement && !L.NaturePaiement->Nom.empty()) return L.NaturePaiement->Nom;
  return "{";
}

}  // namespace

const TEnteteColonneFacture& EnteteColonneFacture(int Interne) {
  // An index out of range gets the first or the last heading instead of reading outside the array.
  return Entetes[std::clamp(Interne, 0, NombreColonnesFacture - 1)];
}

// --- rows ------------------------------------------------------------------------------------------

std::string TAffFacture::GetNom() const { return Hote ? Hote->NomAffiche(4) : std::string(); }

std::string TAffFacture::GetNumeroVente() const { return std::to_string(NumeroVente); }

std::string TAffFacture::GetDateVente() const { return DateCourte(DateVente); }

std::string TAffFacture::GetDateFacture() const {
  // A day below 1 means no date. The star marks a date taken from the sale's billed days because
  // the invoice is not validated.
  if (DateFacture < 1) return {};
  return DateCourte(DateFacture) + (DateApprochee ? "*" : "");
}

std::string TAffFacture::GetNumeroFacture() const {
  // Padded to eight digits, so invoice 123 reads 00000123; a number below 1 gives an empty cell.
  return NumeroFacture < 1 ? std::string() : CompleterZeros(std::to_string(NumeroFacture), 8);
}

std::string TAffFacture::GetDatePaiement() const { return DatePaiement > 0 ? DateCourte(DatePaiement) : std::string(); }

std::string TAffFacture::GetNature() const {
  // The amount in brackets appears as soon as part of the voucher is not spread. Grouping uses
  // Nature instead, so vouchers with and without a remainder stay in one group.
  if (Genre == gafCoffret)
    return CoffretNonReparti == 0 ? std::string("Coffret cadeau")
                                  : "Coffret cadeau (" + FormaterMontant(CoffretNonReparti) + CP(" non réparti)");
  if (Genre == gafAvoir) return "Facture d'avoir";
  return NaturePaiement ? NaturePaiement->Nom : std::string();
}

std::string TAffFacture::GetReleveBancaire() const {
  // A payment whose nature is not a bank one shows its own day in this column. A row without a
  // nature goes on to the statement, if it has one.
  if (NaturePaiement && !NaturePaiement->EstBancaire()) return GetDatePaiement();
  if (!ReleveBancaire) return {};
  // Month and year of the statement's first day: one starting on 1 March 2024 reads 03/2024.
  return CompleterZeros(std::to_string(MoisDe(ReleveBancaire->Debut)), 2) + "/" +
         std::to_string(AnneeDe(ReleveBancaire->Debut));
}

std::string TAffFacture::GetReleveTVA() const { return ReleveTVA ? ReleveTVA->LibelleCourt : std::string(); }

std::string TAffFacture::GetMontantPercu() const { return TexteMontantPositif(MontantPercu); }

std::string TAffFacture::GetMontantNonSolde() const { return TexteMontantPositif(MontantNonSolde); }

std::string TAffFacture::TexteColonne(int Interne) const {
  if (Genre == gafSousTotal) {
    if (Interne == cfPercu) return GetMontantPercu();
    if (Interne == cfNonSolde) return GetMontantNonSolde();
    return {};
  }
  switch (Interne) {
    case cfDateVente: return GetDateVente();
    case cfNumeroVente: return GetNumeroVente();
    // Sale headings and partner rows carry their text in Libelle; the other rows show the guest.
    case cfNom: return Genre == gafVente || Genre == gafPartenaire ? Libelle : GetNom();
    case cfPointage: return {};
    case cfDateFacture: return GetDateFacture();
    case cfNumeroFacture: return GetNumeroFacture();
    case cfDatePaiement: return GetDatePaiement();
    case cfPiece: return NumeroPiece;
    case cfNature: return GetNature();
    case cfReleveBancaire: return GetReleveBancaire();
    case cfReleveTVA: return GetReleveTVA();
    case cfPercu: return GetMontantPercu();
    case cfNonSolde: return GetMontantNonSolde();
    default: return {};
  }
}

// --- table -----------------------------------------------------------------------------------------

TTableAffFacture::TTableAffFacture(TComposant* AOwner, bool PossedeArticles) : TTableArticle(AOwner, PossedeArticles) {
  // The comparison and the key function both read CleTri, so they agree on the order. CleTri is a
  // stored value: changing a row's fields does not move the row until CalculerCles has run again
  // and the index has been sorted.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const TCleIndex &a = static_cast<const TAffFacture*>(A)->CleTri,
                                 &b = static_cast<const TAffFacture*>(B)->CleTri;
                 return a < b ? -1 : (b < a ? 1 : 0);
               }},
               [](const TKOVAArticle* A) { return static_cast<const TAffFacture*>(A)->CleTri; });
}

int TTableAffFacture::IndexColonneInterne(int Affichee) const {
  if (Affichee < 0 || Affichee >= NombreColonnesAffichees()) return -1;
  // With the VAT statement column hidden, the columns from its place on shift by one: shown column
  // 10 is internal column 11 (cfPercu), while shown column 9 stays 9.
  return !ReleveTVAAffiche && Affichee >= cfReleveTVA ? Affichee + 1 : Affichee;
}

int TTableAffFacture::IndexColonneAffichee(int Interne) const {
  if (Interne < 0 || Interne >= NombreColonnesFacture) return -1;
  if (ReleveTVAAffiche || Interne < cfReleveTVA) return Interne;
  // The inverse of IndexColonneInterne: with the column hidden, internal 11 gives 10, and
  // cfReleveTVA itself gives -1 because it has no place on screen.
  return Interne == cfReleveTVA ? -1 : Interne - 1;
}

void TTableAffFacture::CalculerCles() {
  // The levels of each column, in turn; texts compared as ComparerSansCasse
  // folds them.
  const size_t n = Articles.size();
  // Levels are added from the most to the least significant, so the order of the Niveau calls in
  // each case below is the order of precedence.
  TClesNiveaux C(n);
  auto Niveau = [&](auto Valeur) {
    std::vector<TCleIndex> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = Valeur(*static_cast<const TAffFacture*>(Articles[i]));
    C.AjouterNombres(v);
  };
  auto NiveauTexte = [&](auto Texte) {
    std::vector<std::string_view> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = Texte(*static_cast<const TAffFacture*>(Articles[i]));
    C.AjouterTextes(v, true);
  };
  auto Numero = [](const TAffFacture& L) { return NombreTri(L.NumeroVente); };
  auto NumeroFacture = [](const TAffFacture& L) { return NombreOuMax(L.NumeroFacture); };
  // Unlike the Paiement level, this one puts rows without a payment day first, since 0 sorts below
  // any real day.
  auto DatePaiement = [](const TAffFacture& L) { return NombreTri(L.DatePaiement); };
  switch (GetColonneTri()) {
    case cfNumeroVente: Niveau(Numero), Niveau(NumeroFacture), Niveau(Paiement); break;
    case cfNom: {
      std::vector<const THote*> Hotes(n);
      for (size_t i = 0; i < n; ++i) Hotes[i] = static_cast<const TAffFacture*>(Articles[i])->Hote;
      C.AjouterNomsHotes(Hotes);
      Niveau(Numero), Niveau(NumeroFacture), Niveau(Paiement);
      break;
    }
    case cfPointage:
      // Checked-off rows get 0 and so come before the others.
      Niveau([](const TAffFacture& L) { return TCleIndex{0, L.Pointee ? 0u : 1u}; });
      Niveau(Numero), Niveau([](const TAffFacture& L) { return NombreTri(L.DateFacture); });
      break;
    case cfDateFacture:
      Niveau([](const TAffFacture& L) { return NombreTri(L.DateFacture); }), Niveau(Numero), Niveau(NumeroFacture);
      break;
    case cfNumeroFacture: Niveau(NumeroFacture), Niveau(Numero); break;
    case cfDatePaiement: Niveau(Paiement), Niveau(Numero), Niveau(NumeroFacture); break;
    case cfPiece: {
      // Rows without piece number last, whatever the numbers are made of.
      std::vector<std::string> Pieces(n);
      std::vector<std::string_view> v(n);
      for (size_t i = 0; i < n; ++i) {
        const std::string& p = static_cast<const TAffFacture*>(Articles[i])->NumeroPiece;
        // The leading digit decides before the piece number does: "0" plus the number for a real
        // one, "1" alone for none. A piece "999" becomes "0999" and still comes before "1".
        Pieces[i] = p.empty() ? std::string("1") : "0" + p;
        v[i] = Pieces[i];
      }
      C.AjouterTextes(v, true);
      Niveau(DatePaiement);
      break;
    }
    case cfNature: NiveauTexte(Nature), Niveau(Numero), Niveau(Paiement); break;
    case cfReleveBancaire:
      Niveau([](const TAffFacture& L) { return ReleveOuPaiement(L.ReleveBancaire, L); }), Niveau(Numero),
          Niveau(Paiement);
      break;
    case cfReleveTVA:
      Niveau([](const TAffFacture& L) { return ReleveOuPaiement(L.ReleveTVA, L); }), Niveau(Numero), Niveau(Paiement);
      break;
    case cfPercu: Niveau([](const TAffFacture& L) { return NombreTri(L.MontantPercu); }), Niveau(DatePaiement); break;
    case cfNonSolde:
      Niveau([](const TAffFacture& L) { return NombreTri(L.MontantNonSolde); }), Niveau(DatePaiement);
      break;
    // Also taken when GetColonneTri gives -1 for a sort column out of range: the rows are then
    // ordered by sale date, and Regrouper adds no groups.
    default:
      Niveau([](const TAffFacture& L) { return NombreTri(L.DateVente); }), Niveau(Numero), Niveau(NumeroFacture),
          Niveau(Paiement);
  }
  // The keys are taken out before the ranks are released. What is left of C moves to Niveaux,
  // which Regrouper needs to cut keys for the rows it inserts.
  const std::vector<TCleIndex> Cles = C.Cles();
  for (size_t i = 0; i < n; ++i) static_cast<TAffFacture*>(Articles[i])->CleTri = Cles[i];
  C.LibererRangs();
  Niveaux = std::move(C);
}

// What the invoices of one sale share while their rows are made. AjouterVente creates it for a
// single sale, so voucher codes are compared within that sale and not across sales.
struct TTableAffFacture::TRemplissage {
  TKOVABase& Base;
  TVente& Vente;
  int64_t Solde;  // the guest's
  // The current invoice's vouchers and the part each carries.
  std::vector<TPartCoffret> PartsCoffrets;
  // The codes of the vouchers listed: a re-issued invoice carries copies
  // of its vouchers under the same codes, and a voucher is listed once.
  std::set<std::string> Codes;
};

// Makes a row with the fields every row of a sale has in common. Genre keeps its default,
// gafPaiement, unless the caller changes it. The row is not in the table until Placer is called.
std::unique_ptr<TAffFacture> TTableAffFacture::NouvelleLigne(TVente& Vente) const {
  // The row's constructor takes a non-const owner, hence the cast in this const method.
  auto L = std::make_unique<TAffFacture>(const_cast<TTableAffFacture*>(this));
  L->Vente = &Vente;
  L->Hote = Vente.Hote();
  L->NumeroVente = Vente.Numero;
  L->DateVente = Vente.Date;
  L->Pointee = Vente.Coche;
  return L;
}

void TTableAffFacture::Placer(TKOVABase& Base, std::unique_ptr<TAffFacture> L) {
  // Read before the move, since L is empty afterwards. A row starts selected when its sale is
  // selected in the sales table.
  const bool Choisie = L->Vente && Base.TableVente->EstSelectionne(L->Vente->Id);
  if (TAffFacture* Garde = Ajouter(true, std::move(L)); Garde && Choisie) Selectionner(Garde->Id);
}

void TTableAffFacture::Remplir(TKOVABase& Base) {
  // Set before any key is computed: it decides how the shown sort column translates into an
  // internal one.
  ReleveTVAAffiche = Base.ReleveTVA != 0;
  Vider();
  TotalPercu = TotalNonSolde = 0;
  TTableFacture& Factures = *Base.TableFacture;
  std::vector<TVente*> Ventes;
  {
    TPatienceGuard Patience(CP("Traitement en cours"), Factures.CompterEntreDates(Base.DebutPeriode, Base.FinPeriode));
    // Keyed by the sale's Id, so a sale with two invoices in the period is listed once.
    std::set<int32_t> Vues;
    struct TContexte {
      std::vector<TVente*>* Ventes;
      std::set<int32_t>* Vues;
    } Contexte{&Ventes, &Vues};
    // The period selects the sales, not their invoices: AjouterVente then lists all the definitive
    // invoices of a chosen sale, including those dated outside the period.
    Factures.PourChaqueEntreDates(
        Base.DebutPeriode, Base.FinPeriode, nullptr,
        [](void* C, TKOVAArticle* A, void*) {
          auto& c = *static_cast<TContexte*>(C);
          if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
          TVente* V = static_cast<TFacture*>(A)->Vente();
          if (V && V->Visible && c.Vues->insert(V->Id).second) c.Ventes->push_back(V);
          return false;
        },
        &Contexte);
    // The rows appended, then their keys taken out and sorted once.
    DebutChargement();
    for (TVente* V : Ventes) AjouterVente(Base, *V);
    CalculerCles();
    FinChargement();
    if (TInterfacePatience* p = FichePatience()) p->DemarrerJauge2(Nombre());
    // Needs the index sorted by FinChargement, because groups are found by comparing neighbouring
    // rows.
    if (!SansRegroupement) Regrouper(Base);
  }
}

void TTableAffFacture::AjouterVente(TKOVABase& Base, TVente& Vente) {
  // The last invoice decides what is listed. If it is definitive, all the sale's definitive
  // invoices are; otherwise it stands alone and earlier ones are left out. A sale without an
  // invoice gives no row.
  TFacture* Derniere = Vente.DerniereFacture();
  if (!Derniere) return;
  const TPartsVente Parts = Vente.Parts();
  // The guest's remaining amount and the voucher parts are worked out once for the sale, and each
  // of its invoices draws on them.
  TRemplissage R{Base, Vente, Parts.ResteClient, Vente.PartsCoffrets(), {}};
  if (Derniere->Definitive()) {
    std::vector<TKOVAArticle*> Toutes;
    Vente.PourChaqueFacture(&Toutes, AjouterArticleListe);
    std::vector<const TFacture*> Definitives;
    for (TKOVAArticle* a : Toutes)
      if (static_cast<TFacture*>(a)->Definitive()) Definitives.push_back(static_cast<TFacture*>(a));
    // The sale's balance goes on the last invoice listed only: listing it
    // on each re-issue would count it again.
    for (size_t i = 0; i < Definitives.size(); ++i) AjouterFacture(R, *Definitives[i], i + 1 == Definitives.size());
  } else {
    AjouterFacture(R, *Derniere, true);
  }
  // A partner row is made for a sale prepaid to the partner even when the partner's net is zero.
  if (Vente.AvecPartenaire() && (Vente.PrepayeePartenaire() || Parts.NetPartenaire != 0))
    AjouterPartenaire(Base, Vente, Parts);
}

// Adds the rows of one invoice: its payments, or one row if it has none, then its vouchers, then
// its credit notes. R.Codes grows from one invoice to the next, so the invoices of a sale must go
// through the same R.
void TTableAffFacture::AjouterFacture(TRemplissage& R, const TFacture& Facture, bool PorteSolde) {
  // A negative balance counts as nothing due: -500 gives 0 here and leaves TotalNonSolde
  // unchanged.
  const int64_t B = PorteSolde && R.Solde > 0 ? R.Solde : 0;
  auto DateDe = [&](TAffFacture& L, const TFacture& F) {
    if (F.Validee()) {
      L.DateFacture = F.JourFacture();
      L.NumeroFacture = F.Numero;
    } else {
      // An invoice that is not validated has no number to show: NumeroFacture stays 0, which sorts
      // last and displays as empty.
      L.DateFacture = R.Vente.DerniereDateFacturee();
      L.DateApprochee = 1;
    }
  };
  std::vector<TKOVAArticle*> Paiements;
  // Payments are read for a definitive invoice only, so any other gets the single row below.
  if (Facture.Definitive()) Facture.PourChaquePaiement(&Paiements, AjouterArticleListe);
  // By date, then in the order entered: the balance goes on the last one.
  std::stable_sort(Paiements.begin(), Paiements.end(), [](const TKOVAArticle* A, const TKOVAArticle* B) {
    const auto& a = *static_cast<const TPaiement*>(A);
    const auto& b = *static_cast<const TPaiement*>(B);
    return a.Date() != b.Date() ? a.Date() < b.Date() : a.Id < b.Id;
  });
  // Added even when vouchers or credit notes follow, because the balance is carried by this row or
  // by the last payment and never by those.
  if (Paiements.empty()) {
    auto L = NouvelleLigne(R.Vente);
    DateDe(*L, Facture);
    L->MontantNonSolde = B;
    TotalNonSolde += B;
    Placer(R.Base, std::move(L));
  }
  for (size_t i = 0; i < Paiements.size(); ++i) {
    const auto& P = *static_cast<const TPaiement*>(Paiements[i]);
    auto L = NouvelleLigne(R.Vente);
    DateDe(*L, Facture);
    L->DatePaiement = P.Date();
    L->RangPaiement = int32_t(i);
    L->NumeroPiece = P.Reference;
    L->MontantPercu = P.Montant();
    L->NaturePaiement = P.NaturePaiement();
    L->ReleveBancaire = P.ReleveBancaire();
    L->ReleveTVA = P.ReleveTVA();
    TotalPercu += P.Montant();
    // With payments of 3000 and 2000 and a balance of 1500, the rows read 3000 / 0 and 2000 /
    // 1500, so the balance is counted once.
    if (i + 1 == Paiements.size()) {
      L->MontantNonSolde = B;
      TotalNonSolde += B;
    }
    Placer(R.Base, std::move(L));
  }
  std::vector<TKOVAArticle*> Coffrets;
  Facture.PourChaqueCoffret(&Coffrets, AjouterArticleListe);
  for (TKOVAArticle* a : Coffrets) {
    const auto& C = *static_cast<const TRelationFactureCoffret*>(a);
    // A voucher with an empty code cannot be recognised as a copy, so it is listed each time it is
    // met.
    if (!C.CodeCoffret.empty() && !R.Codes.insert(C.CodeCoffret).second) continue;
    auto L = NouvelleLigne(R.Vente);
    L->Genre = gafCoffret;
    L->DatePaiement = C.DateUtilisation;
    L->NumeroPiece = C.CodeCoffret;
    // The part it settled: found on the current invoice by the voucher, or
    // by its code for a copy on an invoice re-issued since; none when the
    // current invoice no longer holds it.
    for (const TPartCoffret& P : R.PartsCoffrets)
      if (P.IdRelation == C.Id || (!C.CodeCoffret.empty() && P.Code == C.CodeCoffret)) {
        L->MontantPercu = P.Repartie;
        L->CoffretNonReparti = P.NonRepartie();
        break;
      }
    L->ReleveTVA = C.ReleveTVA();
    L->ReleveBancaire = C.ReleveBancaire();
    // The voucher's invoice, validated or not.
    const TFacture* De = R.Base.TableFacture->FactureParId(C.IdFacture());
    DateDe(*L, De ? *De : Facture);
    TotalPercu += L->MontantPercu;
    Placer(R.Base, std::move(L));
  }
  std::vector<TKOVAArticle*> Avoirs;
  Facture.PourChaqueAvoirImpute(&Avoirs, AjouterArticleListe);
  for (TKOVAArticle* a : Avoirs) {
    // An article of another type in the list is passed over.
    const auto* A = dynamic_cast<const TFactureAvoir*>(a);
    if (!A) continue;
    auto L = NouvelleLigne(R.Vente);
    L->Genre = gafAvoir;
    DateDe(*L, Facture);
    // The day the credit note was set against the invoice, or its own date when that day is not
    // known.
    L->DatePaiement = A->DateImputation > 0 ? A->DateImputation : A->Date;
    L->NumeroPiece = A->NumeroTexte();
    L->MontantPercu = A->Montant();
    TotalPercu += L->MontantPercu;
    Placer(R.Base, std::move(L));
  }
}

// Adds the partner's single row. Its amounts come from the same Parts as the guest's balance, so
// the two sides of the sale are split in one place.
void TTableAffFacture::AjouterPartenaire(TKOVABase& Base, TVente& Vente, const TPartsVente& Parts) {
  auto* Relation = dynamic_cast<TRelationVentePartenaire*>(Vente.RelationPartenaire());
  if (!Relation) return;
  auto L = NouvelleLigne(Vente);
  L->Genre = gafPartenaire;
  // Whose the row's money is: the partner's, named.
  const auto* Partenaire = dynamic_cast<const TPartenaire*>(Vente.Partenaire());
  L->Libelle = CP("Partenaire ") + (Partenaire ? Partenaire->Nom : std::string());
  L->DateFacture = Relation->Date;
  // Without a number, the partner's invoice shows neither nature nor statements, whatever the
  // relation holds.
  if (Relation->Numerotee) {
    L->NumeroFacture = Relation->NumeroFacture;
    L->NaturePaiement = Relation->NatureRemboursement();
    L->ReleveBancaire = Relation->ReleveBancaire();
    L->ReleveTVA = Relation->ReleveTVA();
  }
  L->MontantPercu = Parts.PayePartenaire;
  L->MontantNonSolde = Parts.RestePartenaire;
  // Until the partner has settled, the row takes the sale's last billed day, so it still has a
  // place when sorted by payment date.
  L->DatePaiement = Relation->EstRegle() ? Relation->DateReglement : Vente.DerniereDateFacturee();
  TotalPercu += L->MontantPercu;
  TotalNonSolde += L->MontantNonSolde;
  Placer(Base, std::move(L));
}

// Walks the sorted rows once and makes a subtotal for each run of neighbours in the same group,
// plus a heading for each sale when sorted by sale date. CalculerCles must have run for the
// current column, and no heading or subtotal may be in the table yet, or it would be summed as a
// row.
void TTableAffFacture::Regrouper(TKOVABase& Base) {
  const int Colonne = GetColonneTri();
  // These columns get no groups; a negative column is one that is not shown.
  if (Colonne == cfNumeroFacture || Colonne == cfPiece || Colonne == cfPercu || Colonne == cfNonSolde || Colonne < 0)
    return;
  // A copy, so the order walked stays the same once new rows enter the index.
  const std::vector<TKOVAArticle*> Ordre = Tri(0)->Articles;
  // The group of a row: a number (a month's first day, a statement's, a
  // sale's number, a name's first byte), Aucun for none; or the nature.
  constexpr int64_t Aucun = INT64_MIN;
  struct TGroupe {
    int64_t Nombre;
    std::string_view Texte;
    bool operator==(const TGroupe&) const = default;
  };
  auto Mois = [&](TJour Jour) -> int64_t { return Jour > 0 ? DebutMois(Jour) : Aucun; };
  auto Groupe = [&](const TAffFacture& L) -> TGroupe {
    switch (Colonne) {
      case cfDateVente: return {DebutMois(L.DateVente), {}};
      case cfNumeroVente: return {L.NumeroVente, {}};
      // The first byte of the name shown (NomAffiche(4) begins with the
      // name), a blank for none.
      case cfNom: return {L.Hote && !L.Hote->Nom.empty() ? static_cast<unsigned char>(L.Hote->Nom[0]) : ' ', {}};
      case cfPointage: return {L.Pointee ? 0 : 1, {}};
      case cfDateFacture: return {DebutMois(L.DateFacture), {}};
      case cfDatePaiement: return {Mois(L.DatePaiement), {}};
      case cfNature: return {0, Nature(L)};
      // A row without a statement joins the month of its payment: one paid on 12 March shares the
      // group of a statement starting on 1 March.
      case cfReleveBancaire: return {L.ReleveBancaire ? L.ReleveBancaire->Debut : Mois(L.DatePaiement), {}};
      default: return {L.ReleveTVA ? L.ReleveTVA->Debut : Aucun, {}};
    }
  };
  auto Libelle = [&](const TAffFacture& L, const TGroupe& G) -> std::string {
    switch (Colonne) {
      case cfDateVente:
      case cfDateFacture:
      case cfDatePaiement:
      case cfReleveBancaire: return G.Nombre == Aucun ? std::string() : TexteMoisAnnee(static_cast<TJour>(G.Nombre));
      case cfNumeroVente: return CP("Vente n°") + std::to_string(G.Nombre);
      case cfNom: return G.Nombre == ' ' ? CP("Vente rapide (sans nom)") : std::string(1, static_cast<char>(G.Nombre));
      case cfPointage: return {};
      case cfNature: return G.Texte == "{" ? CP("Non précisée") : std::string(G.Texte);
      default: return L.ReleveTVA ? L.ReleveTVA->Libelle : CP("Non précisé");
    }
  };
  // The rows made, and whether each is selected.
  std::vector<std::pair<std::unique_ptr<TAffFacture>, bool>> Nouvelles;
  int64_t Brut = 0, Percu = 0, NonSolde = 0;
  size_t Debut = 0;  // the first row of the group
  // The group now being summed; it changes when its subtotal is made.
  TGroupe G = Ordre.empty() ? TGroupe{} : Groupe(*static_cast<const TAffFacture*>(Ordre[0]));
  for (size_t i = 0; i < Ordre.size(); ++i) {
    if (TInterfacePatience* p = FichePatience()) p->AvancerJauge2(1);
    const auto& L = *static_cast<const TAffFacture*>(Ordre[i]);
    const auto* Suivante = i + 1 < Ordre.size() ? static_cast<const TAffFacture*>(Ordre[i + 1]) : nullptr;
    Percu += L.MontantPercu;
    NonSolde += L.MontantNonSolde;
    // Rows of one sale are neighbours here, as the sale's number is the second sort level, so a
    // change of sale marks its last row. This step comes before the group test so that the last
    // sale's gross amount is in Brut when the subtotal is made.
    if (Colonne == cfDateVente && L.Vente && (!Suivante || Suivante->Vente != L.Vente)) {
      // The sale heading row, once its last row has been passed: before
      // the rows of its sale (its day and number, nothing after).
      TVente& V = *L.Vente;
      auto E = std::make_unique<TAffFacture>(this);
      E->Genre = gafVente;
      E->DateVente = V.Date;
      E->NumeroVente = V.Numero;
      E->Libelle = CP("Vente n°") + std::to_string(V.Numero);
      E->MontantBrut = V.MontantBrut();
      // The heading's amounts come from the sale itself, not from adding up the rows walked.
      const TPartsVente Parts = V.Parts();
      E->MontantPercu = Parts.Recu();
      E->MontantNonSolde = Parts.NonSolde();
      E->Pointee = V.Coche;
      // The first two levels are the sale's date and number, which place the heading ahead of that
      // sale's rows and after those of the sale before.
      E->CleTri = Niveaux.Debut(L.CleTri, 2);
      Brut += E->MontantBrut;
      Nouvelles.emplace_back(std::move(E), Base.TableVente->EstSelectionne(V.Id));
    }
    const TGroupe GSuivante = Suivante ? Groupe(*Suivante) : TGroupe{};
    // Suivante is tested as well because the empty group after the last row equals a real one,
    // that of the checked-off rows (0): without the test their subtotal could be lost at the end
    // of the list.
    if (Suivante && GSuivante == G) continue;
    auto S = std::make_unique<TAffFacture>(this);
    S->Genre = gafSousTotal;
    S->Pointee = L.Pointee;
    S->Libelle = Libelle(L, G);
    // With rows of 3000 and 2000 in March and 1000 in April, the March subtotal is made on the
    // second row with 5000, and the sums restart from zero for April.
    S->MontantPercu = Percu;
    S->MontantNonSolde = NonSolde;
    if (Colonne == cfDateVente) {
      S->DateVente = DebutMois(L.DateVente);
      S->MontantBrut = Brut;
    }
    // Just before the first row of its group (and, by sale date, before
    // the heading of that row's sale).
    S->CleTri = Niveaux.Debut(static_cast<const TAffFacture*>(Ordre[Debut])->CleTri, 1);
    Nouvelles.emplace_back(std::move(S), false);
    Brut = Percu = NonSolde = 0;
    Debut = i + 1;
    G = GSuivante;
  }
  // Appended, then the index takes them in as adding them one by one
  // places them (each before its equals), in one pass.
  DebutChargement();
  // Headings follow the selection of their sale; subtotals were stored with false and are never
  // selected here.
  for (auto& [S, Choisie] : Nouvelles)
    if (TAffFacture* Garde = Ajouter(true, std::move(S)); Garde && Choisie) Selectionner(Garde->Id);
  FinChargementAjouts();
}

void TTableAffFacture::SetColonneTri(TKOVABase& Base, int Colonne) {
  // Both sides are shown column numbers, not internal ones.
  if (Colonne == ColonneTri) return;
  // Changed before the keys are computed, since CalculerCles and Regrouper read the column from
  // here.
  ColonneTri = Colonne;
  TPatienceGuard Patience(CP("Traitement en cours"), Nombre());
  // The sale heading and subtotal rows out, in one pass; every row's key
  // for the new column taken out once, then the index sorted once on the
  // keys: the order a fill in that column gives (the rows keep the Ids of
  // their fill), without reading the sales again.
  ExtraireSi([](const TKOVAArticle* a) {
    const uint8_t g = static_cast<const TAffFacture*>(a)->Genre;
    return g == gafSousTotal || g == gafVente;
  });
  CalculerCles();
  TrierIndex();
  if (TInterfacePatience* p = FichePatience()) p->DemarrerJauge2(Nombre());
  if (!SansRegroupement) Regrouper(Base);
  // Last, so that the headings just made are covered too.
  SynchroniserSelection(Base);
}

void TTableAffFacture::SynchroniserSelection(TKOVABase& Base) {
  SelectionnerSelonVentes<TAffFacture>(*this, *Base.TableVente);
}

int TTableAffFacture::NombreVentesSelectionnees() const { return NombreVentesDistinctes<TAffFacture>(*this); }

// Internal columns 0 to 6 qualify; -1, given for a column not shown, does not.
bool StatistiquesFacture(int Interne) { return Interne >= 0 && Interne < cfPiece; }

// Reads the table in its current order and adds to the two series of Graphe without clearing them.
// When the column has no statistics, Graphe is left with its EnCentimes flag set and no points.
void AjouterFacturesPourStat(const TTableAffFacture& Table, TTableGraphe& Graphe) {
  const int Colonne = Table.GetColonneTri();
  Graphe.EnCentimes = true;
  if (!StatistiquesFacture(Colonne) || Colonne == cfPointage) return;
  // A sale has one row per payment, so its general total must be added at the first of them only:
  // a sale of 5000 paid in three parts counts 5000, not 15000.
  std::set<const TVente*> Vues;
  auto Ajouter = [&Graphe](TJour Jour, int64_t Montant) {
    // The day is the key of the first series and the first day of its month that of the second, so
    // payments of 3 and 20 March make two dated points and one monthly point.
    CumulerParCle(Graphe.SerieDatee, DateCourte(Jour), Jour, Montant);
    CumulerParCle(Graphe.SerieLibellee, LibelleMois(Jour), DebutMois(Jour), Montant);
  };
  for (int i = 0; i < Table.Nombre(); ++i) {
    const TAffFacture* L = Table.GetLigneTriee(i);
    // Relies on the order of TGenreAffFacture, where subtotals and headings come before
    // gafPaiement; their amounts would count the rows twice.
    if (!L || L->Genre < gafPaiement) continue;
    switch (Colonne) {
      case cfDateVente:
      case cfNumeroVente:
      case cfNom:
        if (L->Vente && Vues.insert(L->Vente).second) Ajouter(L->Vente->Date, L->Vente->TotalGeneral());
        break;
      case cfDateFacture:
      case cfNumeroFacture:
        if (L->DateFacture > 0) Ajouter(L->DateFacture, L->MontantPercu);
        break;
      default:
        // A row still carrying a balance is left out whole, including what was received on it. An
        // invoice's balance is on its last payment row, so its earlier payments still count.
        if (L->DatePaiement > 0 && L->MontantNonSolde <= 0) Ajouter(L->DatePaiement, L->MontantPercu);
    }
  }
}
