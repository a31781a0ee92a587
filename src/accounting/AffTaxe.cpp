/*
 * Builds the table of VAT rows for the first selected statement of the open base. Remplir has the
 * statement compute its VAT groups and hands each group to one of four adders, according to which
 * document id it carries. An adder looks up its document, fills rows through Completer, adds their
 * amounts to the table's totals and ends in AjouterLigne, which makes the sort keys before the
 * index takes the row. Subtotals are rows of the same table marked by SousTotal; they are made by
 * walking the sorted index, so they have to come after the detail rows and go before any change of
 * sort.
 */
#include "accounting/AffTaxe.h"

#include <memory>
#include <utility>
#include <vector>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/FluxTable.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/ReleveTVA.h"
#include "model/TVA.h"
#include "model/Vente.h"
#include "model/livres/Passation.h"

namespace {

// Row keys and subtotal keys are both cut to this length. Were one of them left longer, a long
// payment nature name would no longer equal its subtotal's key and the two would sort apart.
constexpr size_t LongueurCleAffTaxe = 80;

// compare may return any negative or positive number, so it is brought down to -1, 0 or 1. The
// order is that of the bytes: capitals before small letters, accented letters after all the plain
// ones.
int ComparerTexteAffTaxe(const std::string& A, const std::string& B) {
  const int c = A.compare(B);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// Cle2 is compared before the subtotal flag, and a subtotal has an empty Cle2. So the subtotal
// ("CB", "") comes ahead of its row ("CB", "45000"); the flag decides only when both keys are
// equal.
int ComparerAffTaxe(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto* a = static_cast<const TAffTaxe*>(A);
  const auto* b = static_cast<const TAffTaxe*>(B);
  if (int c = ComparerTexteAffTaxe(a->Cle1, b->Cle1)) return c;
  if (int c = ComparerTexteAffTaxe(a->Cle2, b->Cle2)) return c;
  if (a->SousTotal != b->SousTotal) return a->SousTotal < b->SousTotal ? -1 : 1;
  // The Id settles what is left, which keeps rows with the same keys in a fixed order.
  return a->Id < b->Id ? -1 : (a->Id > b->Id ? 1 : 0);
}

}  // namespace

// --- the row ---------------------------------------------------------------------------------------------

TKOVABase* TAffTaxe::BaseLigne() const {
  // A row that does not belong to a TTableAffTaxe has no base, and the three lookups below then
  // return nullptr, as they do for an id of 0.
  const auto* T = dynamic_cast<const TTableAffTaxe*>(TableProprietaire());
  return T ? T->Source : nullptr;
}

TNaturePaiement* TAffTaxe::Nature() const {
  TKOVABase* B = BaseLigne();
  return B && IdNature != 0 ? B->TableNaturePaiement->NatureParId(IdNature) : nullptr;
}

TVente* TAffTaxe::Vente() const {
  TKOVABase* B = BaseLigne();
  return B && IdVente != 0 ? B->TableVente->VenteParId(IdVente) : nullptr;
}

TDepense* TAffTaxe::Depense() const {
  TKOVABase* B = BaseLigne();
  return B && IdDepense != 0 ? B->TableDepense->ChercherParId(IdDepense) : nullptr;
}

std::string TAffTaxe::GetMontantCollecte() const { return FormaterMontant(MontantCollecte); }
std::string TAffTaxe::GetMontantDeductible() const { return FormaterMontant(MontantDeductible); }
std::string TAffTaxe::GetTVACollectee() const { return FormaterMontant(TVACollectee); }
std::string TAffTaxe::GetTVADeductible() const { return FormaterMontant(TVADeductible); }

// Keys are texts even for dates and amounts. Days compare in date order as long as their numbers
// have the same count of digits. Kinds 2, 4, 5, 6, 7, 8 and 9 read texts or amounts that the
// adders and Completer set, so the row must be complete before this call.
void TAffTaxe::CalculerCles(uint8_t Tri) {
  const std::string Document = CompleterEspaces(NumeroDocument, 12);
  const std::string JourFacture = std::to_string(DateFacture);
  switch (Tri) {
    case 0: Cle1 = std::to_string(DatePaiement), Cle2 = Document; break;
    case 1: Cle1 = JourFacture, Cle2 = Document; break;
    case 2: Cle1 = Document, Cle2 = TexteDateFacture; break;
    case 3: Cle1 = CompleterEspaces(Piece, 16), Cle2 = Document; break;
    case 4: Cle1 = LibelleNature, Cle2 = JourFacture; break;
    case 5: Cle1 = CompleterEspaces(GetMontantCollecte(), 12), Cle2 = JourFacture; break;
    case 6: Cle1 = CompleterEspaces(GetMontantDeductible(), 12), Cle2 = JourFacture; break;
    case 7: Cle1 = CompleterEspaces(TexteTaux, 12), Cle2 = JourFacture; break;
    case 8: Cle1 = CompleterEspaces(GetTVACollectee(), 12), Cle2 = JourFacture; break;
    case 9: Cle1 = CompleterEspaces(GetTVADeductible(), 12), Cle2 = JourFacture; break;
    // An unknown kind leaves the keys as they were, apart from the cut below.
    default: break;
  }
  Cle1 = Couper(Cle1, LongueurCleAffTaxe);
  Cle2 = Couper(Cle2, LongueurCleAffTaxe);
}

// --- the table -------------------------------------------------------------------------------------------

TTableAffTaxe::TTableAffTaxe(TComposant* AOwner) : TTableArticle(AOwner, true) {
  // This is index 0, the one Element(i) reads and so the order in which GrouperPar meets the rows.
  AjouterIndex(true, {ComparerAffTaxe});
}

// Everything is reset before the statement is looked for, so without a base or a selected
// statement the table ends up empty, with zero totals and dates.
void TTableAffTaxe::Remplir(bool SansSousTotaux) {
  Debut = Fin = 0;
  TotalCollecte = TotalTVACollectee = TotalDeductible = TotalTVADeductible = 0;
  // The three sets must be emptied with the rows: a settlement still in them would be taken as
  // counted and get no row in the new fill.
  PaiementsComptes.clear();
  CoffretsComptes.clear();
  PartenairesComptes.clear();
  Vider();
  // Source is set before any row is made, because the rows and the adders find their documents
  // through it.
  Source = BaseCourante();
  const TReleveTVA* S = Source ? Source->TableReleveTVA->ReleveSelectionneN(0) : nullptr;
  if (!S) return;
  TKOVABase& B = *Source;
  Debut = S->Debut;
  Fin = S->Fin;
  TPatienceGuard Patience(CP("Traitement en cours"), B.TablePaiement->CompterDeReleveTVA(S->Id) +
                                                         B.TableRelationFactureCoffret->CompterDeReleveTVA(S->Id) +
                                                         B.TableDepense->CompterParReleveTVA(S->Id));
  TTableGroupeTVA Groupes(&B);
  S->CalculerGroupesTVA(Groupes);
  if (TInterfacePatience* p = FichePatience()) p->DemarrerJauge2(Groupes.Nombre());
  for (int i = 0; i < Groupes.Nombre(); ++i) {
    const TGroupeTVA& G = *Groupes.Groupe(i);
    // The first id that is not 0 decides the kind of document; a group with none of the four makes
    // no row.
    if (G.IdDepense != 0)
      AjouterDepense(G);
    else if (G.IdPaiement != 0)
      AjouterPaiement(G);
    else if (G.IdRelationCoffret != 0)
      AjouterCoffret(G);
    else if (G.IdRelationPartenaire != 0)
      AjouterPartenaire(G);
    // Advanced once per group, even when the group added nothing, so the gauge ends at the count
    // it was started with. The window is asked for each time, since there may be none.
    if (TInterfacePatience* p = FichePatience()) p->AvancerJauge2(1);
  }
  // Subtotals need all the rows in the index: each one closes a run of neighbours.
  if (!SansSousTotaux) Grouper();
}

// Fills the texts that CalculerCles sorts on, so it has to run before AjouterLigne. Without a VAT
// record the rate stays 0 and its text empty, with no lone percent sign.
void TTableAffTaxe::Completer(TAffTaxe& Ligne, const TTVA* T) {
  if (T) {
    Ligne.TauxTVA = T->Taux();
    T->TexteTaux(Ligne.TexteTaux);
    Ligne.TexteTaux += "%";
  }
  if (const TNaturePaiement* N = Ligne.Nature()) Ligne.LibelleNature = N->Nom;
  // A text already there is kept: AjouterPartenaire gives the date of the partner's invoice, which
  // must not be replaced by the sale's.
  if (Ligne.TexteDateFacture.empty() && Ligne.DateFacture != 0) Ligne.TexteDateFacture = DateCourte(Ligne.DateFacture);
  if (Ligne.DatePaiement != 0) Ligne.TexteDatePaiement = DateCourte(Ligne.DatePaiement);
}

// The keys come first because Ajouter places the row in the index by them. The table owns the row
// afterwards.
void TTableAffTaxe::AjouterLigne(std::unique_ptr<TAffTaxe> Ligne) {
  Ligne->CalculerCles(ColonneTri);
  Ajouter(true, std::move(Ligne));
}

// No set guards the expenses as it does the settlements: the amounts are the group's own, so each
// group makes its own row and repeats nothing.
void TTableAffTaxe::AjouterDepense(const TGroupeTVA& Groupe) {
  const TDepense* D = Source ? Source->TableDepense->ChercherParId(Groupe.IdDepense) : nullptr;
  if (!D) return;
  auto L = std::make_unique<TAffTaxe>(this);
  L->IdDepense = D->Id;
  // An expense has a single date, used both as its invoice day and as its payment day.
  L->DateFacture = L->DatePaiement = D->Date;
  L->IdNature = D->IdNaturePaiement;
  L->MontantDeductible = Groupe.MontantNet();
  L->TVADeductible = Groupe.MontantTVA();
  L->NumeroDocument = D->NumeroFacture;
  L->Piece = D->NumeroPiece;
  Completer(*L, Groupe.TVA());
  // The totals are the sums of the rows.
  TotalTVADeductible += L->TVADeductible;
  // Both totals are added before the move below, which leaves L empty.
  TotalDeductible += L->MontantDeductible;
  AjouterLigne(std::move(L));
}

// A settlement of a sale gives one row per rate of its sale's VAT, the share
// that the books move for it (PartsTVAReglement): made once, whatever the
// number of the statement's groups of that settlement. What it settles
// beyond (an amount without VAT, at an exempt rate, or paid over what is
// due) is subject to no VAT: in no row, in no total.
void TTableAffTaxe::AjouterReglement(const TVente& V, const TKOVAArticle& Reglement, const TAffTaxe& Modele) {
  for (const TPartTVA& P : PartsTVAReglement(V, Reglement)) {
    auto L = std::make_unique<TAffTaxe>(this);
    L->IdVente = V.Id;
    L->DateFacture = Modele.DateFacture;
    L->DatePaiement = Modele.DatePaiement;
    L->IdNature = Modele.IdNature;
    L->TexteDateFacture = Modele.TexteDateFacture;
    L->TVACollectee = P.TVA;
    L->MontantCollecte = P.Montant;
    L->NumeroDocument = V.NumeroTexte();
    L->Piece = Modele.Piece;
    // A rate that is not found gives nullptr, and the row is still added, without rate text.
    Completer(*L, Source ? Source->TableTVA->ChercherParId(P.IdTVA) : nullptr);
    TotalTVACollectee += L->TVACollectee;
    TotalCollecte += L->MontantCollecte;
    AjouterLigne(std::move(L));
  }
}

void TTableAffTaxe::AjouterPaiement(const TGroupeTVA& Groupe) {
  const TVente* V = Source ? Source->TableVente->VenteParId(Groupe.IdVente) : nullptr;
  const TPaiement* P = Source ? Source->TablePaiement->PaiementParId(Groupe.IdPaiement) : nullptr;
  // The insertion is tested last, so an id is recorded only once the sale and the payment are both
  // found. If payment 12 has two groups, the first call makes the rows of all its rates and the
  // second stops here.
  if (!V || !P || !PaiementsComptes.insert(P->Id).second) return;
  // M only carries dates, nature, piece and date text to AjouterReglement. It belongs to no table
  // and is never added to one.
  TAffTaxe M;
  M.DateFacture = V->Date;
  M.DatePaiement = P->Date();
  M.IdNature = P->IdNaturePaiement();
  // The piece the books post it under: its reference, the sale's number
  // when it has none.
  M.Piece = P->Reference.empty() ? V->NumeroTexte() : P->Reference;
  AjouterReglement(*V, *P, M);
}

void TTableAffTaxe::AjouterCoffret(const TGroupeTVA& Groupe) {
  const TVente* V = Source ? Source->TableVente->VenteParId(Groupe.IdVente) : nullptr;
  const TRelationFactureCoffret* C =
      Source ? Source->TableRelationFactureCoffret->RelationParId(Groupe.IdRelationCoffret) : nullptr;
  if (!V || !C || !CoffretsComptes.insert(C->Id).second) return;
  TAffTaxe M;
  M.DateFacture = V->Date;
  M.DatePaiement = TPassationExercice::DateCoffret(*C);
  // Without a repayment nature IdNature stays 0, and Completer then leaves the nature's name
  // empty.
  if (const TNaturePaiement* N = C->NatureRemboursement()) M.IdNature = N->Id;
  M.Piece = V->NumeroTexte();
  AjouterReglement(*V, *C, M);
}

void TTableAffTaxe::AjouterPartenaire(const TGroupeTVA& Groupe) {
  const TVente* V = Source ? Source->TableVente->VenteParId(Groupe.IdVente) : nullptr;
  const TRelationVentePartenaire* R =
      Source ? Source->TableRelationVentePartenaire->RelationParId(Groupe.IdRelationPartenaire) : nullptr;
  // The partner pays its whole bill at once.
  if (!V || !R || !PartenairesComptes.insert(R->Id).second) return;
  // Unlike the other settlements, this one sets TexteDateFacture itself, while DateFacture stays
  // the sale's day. The row therefore shows the partner's invoice date but sorts by the sale's day
  // in the kinds that use JourFacture.
  TAffTaxe M;
  M.DateFacture = V->Date;
  M.DatePaiement = R->DateReglement;
  if (const TNaturePaiement* N = R->NatureRemboursement()) M.IdNature = N->Id;
  M.Piece = R->Reference.empty() ? V->NumeroTexte() : R->Reference;
  // The invoice to the partner carries the relation's day.
  M.TexteDateFacture = R->DateTexte();
  AjouterReglement(*V, *R, M);
}

// --- subtotals ---------------------------------------------------------------------------------------------

template <class TCle, class TNouveau>
void TTableAffTaxe::GrouperPar(TCle Cle, TNouveau Nouveau) {
  // The rows are listed before any subtotal is added, since an addition shifts the positions that
  // Element reads. Subtotals already present are passed over, not summed again.
  std::vector<TAffTaxe*> Lignes;
  for (int i = 0; i < Nombre(); ++i)
    if (TAffTaxe* L = Element(i); !L->SousTotal) Lignes.push_back(L);
  std::vector<std::unique_ptr<TAffTaxe>> Groupes;
  for (size_t i = 0; i < Lignes.size(); ++i) {
    const TAffTaxe& L = *Lignes[i];
    // Compares neighbours only, so rows with the same key must follow one another in the index.
    // Natures A, A, B with collected VAT of 1000, 550 and 200 give two subtotals, 1550 and 200.
    // The test on i keeps the first row from looking at one before it.
    if (i == 0 || Cle(*Lignes[i - 1]) != Cle(L)) {
      Groupes.push_back(std::make_unique<TAffTaxe>(this));
      TAffTaxe& G = *Groupes.back();
      G.SousTotal = 1;
      Nouveau(G, L);
      // Cle1 must match the rows' Cle1 to the character, hence the same cut. Cle2 is left empty,
      // which puts the subtotal ahead of its rows.
      G.Cle1 = Couper(G.Cle1, LongueurCleAffTaxe);
    }
    TAffTaxe& G = *Groupes.back();
    G.MontantCollecte += L.MontantCollecte;
    G.MontantDeductible += L.MontantDeductible;
    G.TVACollectee += L.TVACollectee;
    G.TVADeductible += L.TVADeductible;
  }
  // Appended, then each index takes them in as adding them one by one
  // places them (each before its equals), in one pass.
  DebutChargement();
  for (auto& G : Groupes) Ajouter(true, std::move(G));
  FinChargementAjouts();
}

// Adds subtotals without looking for older ones, so those must have been removed first, by Vider
// or SupprimerGroupes.
void TTableAffTaxe::Grouper() {
  switch (ColonneTri) {
    case 2: GrouperParDocument(); break;
    case 4: GrouperParNature(); break;
    case 7: GrouperParTaux(); break;
    default: break;
  }
}

void TTableAffTaxe::GrouperParDocument() {
  // Both ids make the key, so a sale and an expense never share a subtotal: sale 5 gives {5, 0}
  // and expense 5 gives {0, 5}.
  GrouperPar([](const TAffTaxe& L) { return std::pair{L.IdVente, L.IdDepense}; },
             [](TAffTaxe& G, const TAffTaxe& L) {
               // Same text and same width as in sort kind 2 of CalculerCles; change both together.
               G.Cle1 = CompleterEspaces(L.NumeroDocument, 12);
               if (L.IdDepense != 0) {
                 G.IdDepense = L.IdDepense;
                 const TDepense* D = L.Depense();
                 G.LibelleSousTotal = CP("Dépense n°") + L.NumeroDocument + "-" + (D ? D->Libelle : std::string());
               } else {
                 G.IdVente = L.IdVente;
                 const TVente* V = L.Vente();
                 G.LibelleSousTotal = CP("Vente n°") + L.NumeroDocument + "-" + (V ? V->NomHote(0) : std::string());
               }
             });
}

// Runs are cut by the nature's id while the index sorts by its name. Rows without nature have id 0
// and an empty key, so they come first under a subtotal without a label.
void TTableAffTaxe::GrouperParNature() {
  GrouperPar([](const TAffTaxe& L) { return L.IdNature; },
             [](TAffTaxe& G, const TAffTaxe& L) {
               G.IdNature = L.IdNature;
               G.LibelleSousTotal = G.Cle1 = L.LibelleNature;
             });
}

void TTableAffTaxe::GrouperParTaux() {
  // The rate's text is compared, not its record: two VAT records that read the same share one
  // subtotal.
  GrouperPar([](const TAffTaxe& L) { return L.TexteTaux; },
             [](TAffTaxe& G, const TAffTaxe& L) {
               G.TexteTaux = L.TexteTaux;
               G.TauxTVA = L.TauxTVA;
               G.LibelleSousTotal = "TVA " + L.TexteTaux;
               // Padded to 12 like the rows' key of sort kind 7, so the subtotal lands with them.
               G.Cle1 = CompleterEspaces(L.TexteTaux, 12);
             });
}

// The table's totals need no correction here, because subtotals were never added to them.
void TTableAffTaxe::SupprimerGroupes() {
  // In one pass over the rows and each index.
  ExtraireSi([](const TKOVAArticle* A) { return static_cast<const TAffTaxe*>(A)->SousTotal != 0; });
}

// The order matters. Subtotals leave first, or they would be given row keys and stay beside the
// new ones. The keys are then rewritten in place, which makes the index wrong until TrierIndex,
// and Grouper needs the sorted order. A table filled without subtotals gets them here if the new
// kind has any.
void TTableAffTaxe::SetColonneTri(uint8_t Tri) {
  if (Tri == ColonneTri || Tri > 9) return;
  SupprimerGroupes();
  ColonneTri = Tri;
  for (TKOVAArticle* A : Articles) static_cast<TAffTaxe*>(A)->CalculerCles(Tri);
  TrierIndex();
  Grouper();
}
