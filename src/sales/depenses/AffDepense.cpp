/*
 * Turns the expenses dated in the working period into the sorted rows of a display table, with
 * subtotals, and gives the text of each cell. A row keeps the Ids of its expense and component and
 * looks them up at each reading, while the whole expense's amounts are copied into it at the fill.
 * Remplir creates the rows, CalculerCles writes the text keys that index 0 compares, and Regrouper
 * walks that index to add a subtotal wherever the group changes. Visibility and keys must
 * therefore be set before a row is added, and subtotals removed before the rows are sorted again.
 */
#include "sales/depenses/AffDepense.h"

#include <algorithm>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Depense.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/ReleveTVA.h"
#include "model/TarifCompose.h"
#include "reports/Graphe.h"
#include "sales/ClesAffichage.h"

namespace {

// Indexed by TColonneDepense, so the entries keep the order of its enumerators. The third field
// marks the four columns that disappear without VAT statements.
constexpr TEnteteColonneDepense Entetes[NombreColonnesDepense] = {
    {"Factures", "date", false},      {"Factures", "numéro", false}, {"Paiements", "nature", false},
    {"Paiements", "n° pièce", false}, {"Relevés", "TVA", true},      {"Lettrages", "", false},
    {"Libellés", "", false},          {"Comptes", "", false},        {"Taux", "TVA", true},
    {"Montants", "TTC", false},       {"Montants", "TVA", true},     {"Montants", "HT", true},
};

}  // namespace

const TEnteteColonneDepense& EnteteColonneDepense(int Interne) {
  // A number out of range takes the nearest end: -1 gives the date column, 12 the HT column.
  return Entetes[std::clamp(Interne, 0, NombreColonnesDepense - 1)];
}

// --- rows ------------------------------------------------------------------------------------------

TDepense* TAffDepense::Depense() const {
  // Null on a subtotal row, whose IdDepense is 0, and without a base; each caller tests for it.
  return IdDepense && Base && Base->TableDepense ? Base->TableDepense->ChercherParId(IdDepense) : nullptr;
}

TComposantTarif* TAffDepense::Composant() const {
  // Expense and subtotal rows have IdComposant 0 and stop here, so a null result sends the amount
  // methods below to the row's own fields.
  if (!IdComposant || !Base || !Base->TableComposantTarifDepense) return nullptr;
  return static_cast<TTableComposantTarif*>(Base->TableComposantTarifDepense.get())->ChercherParId(IdComposant);
}

TJour TAffDepense::GetDate() const {
  const TDepense* D = Depense();
  if (!D) return 0;
  // An expense report moves to its reimbursement date once it has one; until then it keeps its own
  // date. The date keys, the month subtotals and the statistics all follow this date.
  return D->NoteDeFrais && D->DateRemboursement > 0 ? D->DateRemboursement : D->Date;
}

std::string TAffDepense::GetNumeroFacture() const {
  const TDepense* D = Depense();
  // Cut here and not at display, so the sort key made from it is cut as well: numbers that differ
  // only after the sixteenth character sort as equal on this key.
  return D ? Couper(D->NumeroFacture, 16) : std::string();
}

std::string TAffDepense::GetNumeroPiece() const {
  const TDepense* D = Depense();
  return D ? Couper(D->NumeroPiece, 16) : std::string();
}

std::string TAffDepense::GetLettrage() const {
  const TDepense* D = Depense();
  return D ? Couper(D->Code, 4) : std::string();
}

std::string TAffDepense::GetLibelle() const {
  const TDepense* D = Depense();
  return D ? Couper(D->Libelle, 50) : std::string();
}

std::string TAffDepense::GetNature() const {
  const TDepense* D = Depense();
  const TNaturePaiement* N = D ? D->NaturePaiement() : nullptr;
  return N ? Couper(N->Nom, 50) : std::string();
}

std::string TAffDepense::GetReleveTVA() const {
  const TDepense* D = Depense();
  const TReleveTVA* R = D ? D->ReleveTVA() : nullptr;
  return R ? Couper(R->LibelleCourt, 10) : std::string();
}

TCompte* TAffDepense::Compte() const {
  // A component row has the account of its rate component, any other row that of the expense.
  if (const TComposantTarif* C = Composant()) return C->Compte();
  const TDepense* D = Depense();
  // A component row whose component is no longer found gives no account, rather than the account
  // of the whole expense.
  return D && !EstComposant() ? D->Compte() : nullptr;
}

std::string TAffDepense::GetNumeroCompte() const {
  const TCompte* C = Compte();
  return C ? Couper(C->Numero, 10) : std::string();
}

std::string TAffDepense::GetCompteTexte() const {
  const TCompte* C = Compte();
  return C ? C->Numero + "-" + C->Libelle : std::string();
}

std::string TAffDepense::GetTauxTVATexte() const {
  if (!Depense()) return {};
  const TComposantTarif* C = Composant();
  // An expense row has no component and gets the zero rate here. TexteColonne leaves that cell
  // empty, but the text still serves as the row's sort key in the rate column.
  return CompleterEspaces(FormaterMontant(C ? C->TauxTVA() : 0), 5) + "%";
}

bool TAffDepense::EstNoteDeFraisNonRemboursee() const {
  const TDepense* D = Depense();
  return D && D->NoteDeFrais && D->DateRemboursement == 0;
}

int64_t TAffDepense::MontantTTCPropre() const {
  const TComposantTarif* C = Composant();
  // TTC on a component row is the whole expense's amount, so a component's own amount has to be
  // read through here. For an expense of 120.00 split into 100.00 and 20.00, all three rows hold
  // TTC 12000 and this returns 12000, 10000 and 2000.
  return C ? C->Montant() : TTC;
}

// Without VAT statements the books charge each account its amount with
// VAT: no row takes VAT off.
bool TAffDepense::SansTVA() const { return Base && !Base->ReleveTVA; }

int64_t TAffDepense::MontantTVAPropre() const {
  if (SansTVA()) return 0;
  const TComposantTarif* C = Composant();
  return C ? C->MontantTVA() : TVA;
}

int64_t TAffDepense::MontantHTPropre() const {
  // Goes with the zero VAT above: with nothing taken off, the amount without VAT is the full
  // amount.
  if (SansTVA()) return MontantTTCPropre();
  const TComposantTarif* C = Composant();
  return C ? TDepense::MontantHTComposant(*C) : HT;
}

std::string TAffDepense::TexteColonne(int Interne) const {
  // The amounts come first because every kind of row has them; the subtotal and component tests
  // below then blank the other cells.
  switch (Interne) {
    case cdTTC: return TexteMontant64(MontantTTCPropre());
    case cdTVA: return TexteMontant64(MontantTVAPropre());
    case cdHT: return TexteMontant64(MontantHTPropre());
    default: break;
  }
  if (EstSousTotal()) return {};
  // A component row shows its account, rate and amounts only.
  if (EstComposant() && Interne < cdCompte) return {};
  switch (Interne) {
    case cdDate: return DateCourte(GetDate());
    case cdNumeroFacture: return GetNumeroFacture();
    case cdNature: return GetNature();
    case cdPiece: return GetNumeroPiece();
    case cdReleveTVA: return GetReleveTVA();
    case cdLettrage: return GetLettrage();
    case cdLibelle: return GetLibelle();
    case cdCompte: return GetCompteTexte();
    case cdTauxTVA: return EstComposant() ? GetTauxTVATexte() : std::string();
    default: return {};
  }
}

// --- statistics ------------------------------------------------------------------------------------

void AjouterPointGraphe(TGraphe& Serie, const std::string& Libelle, int64_t Valeur, int32_t Cle) {
  CumulerParCle(Serie, Libelle, Cle, Valeur);
}

void AjouterDepensePourStatParDate(const TTableAffDepense& Table, TTableGraphe& Graphe) {
  for (int i = 0; i < Table.Nombre(); ++i) {
    const TAffDepense* L = Table.Ligne(i);
    // Expense rows only, shown or not; an expense report not yet
    // reimbursed counts here, though not in the totals.
    if (!L || L->EstSousTotal() || L->EstComposant()) continue;
    // Component rows were skipped because their expense row already carries the full amount;
    // adding both would count it twice.
    const TJour Jour = L->GetDate();
    const int64_t Montant = L->TTC;
    AjouterPointGraphe(Graphe.SerieDatee, DateCourte(Jour), Montant, Jour);
    // The first day of the month is the key, so the 5th and the 20th of March add up in one point,
    // while the dated series keeps two.
    AjouterPointGraphe(Graphe.SerieLibellee, LibelleMois(Jour), Montant, DebutMois(Jour));
  }
}

// --- table -----------------------------------------------------------------------------------------

TTableAffDepense::TTableAffDepense(TComposant* AOwner, bool PossedeArticles) : TTableArticle(AOwner, PossedeArticles) {
  // Builds a three-way comparison on one text field. The cast holds because this table is only
  // filled with TAffDepense rows.
  auto Cle = [](std::string TAffDepense::*Champ) {
    return [Champ](const TKOVAArticle* A, const TKOVAArticle* B) {
      const std::string& a = static_cast<const TAffDepense*>(A)->*Champ;
      const std::string& b = static_cast<const TAffDepense*>(B)->*Champ;
      const int c = a.compare(b);
      return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
  };
  auto Entier = [](int32_t TAffDepense::*Champ) {
    return [Champ](const TKOVAArticle* A, const TKOVAArticle* B) {
      const int32_t a = static_cast<const TAffDepense*>(A)->*Champ, b = static_cast<const TAffDepense*>(B)->*Champ;
      return a < b ? -1 : (a > b ? 1 : 0);
    };
  };
  // Index 0, the display order. Visibility is compared first, so shown and hidden rows form
  // separate blocks; then come the three keys, and the two Ids settle equal keys so that the order
  // does not depend on insertion.
  AjouterIndex(true, {ComparerVisibilite, Cle(&TAffDepense::Cle1), Cle(&TAffDepense::Cle2), Cle(&TAffDepense::Cle3),
                      Entier(&TAffDepense::IdComposant), Entier(&TAffDepense::IdDepense)});
  // GetDate looks the expense up during the comparison, so a row needs its Base and IdDepense
  // before it is added.
  AjouterIndex(true, {Entier(&TAffDepense::IdDepense), [](const TKOVAArticle* A, const TKOVAArticle* B) {
                        const TJour a = static_cast<const TAffDepense*>(A)->GetDate();
                        const TJour b = static_cast<const TAffDepense*>(B)->GetDate();
                        return a < b ? -1 : (a > b ? 1 : 0);
                      }});
}

int TTableAffDepense::NombreColonnesAffichees() const {
  // The 4 is the number of columns flagged AvecTVA in Entetes, leaving 8 of 12; the two must
  // change together.
  return ReleveTVAAffiche ? NombreColonnesDepense : NombreColonnesDepense - 4;
}

int TTableAffDepense::IndexColonneInterne(int Affichee) const {
  if (Affichee < 0) return -1;
  // The counter advances on shown columns only. Without VAT statements, shown column 4 is the
  // lettering, internal 5, because internal 4 is skipped. A number beyond the last shown column
  // gives -1.
  for (int i = 0, n = 0; i < NombreColonnesDepense; ++i)
    if ((ReleveTVAAffiche || !Entetes[i].AvecTVA) && n++ == Affichee) return i;
  return -1;
}

int TTableAffDepense::IndexColonneAffichee(int Interne) const {
  if (Interne < 0 || Interne >= NombreColonnesDepense || (!ReleveTVAAffiche && Entetes[Interne].AvecTVA)) return -1;
  int n = 0;
  // Counts the shown columns before this one. Without VAT statements the TTC column, internal 9,
  // has two hidden columns before it and is shown as number 7.
  for (int i = 0; i < Interne; ++i) n += ReleveTVAAffiche || !Entetes[i].AvecTVA ? 1 : 0;
  return n;
}

void TTableAffDepense::CalculerCles(TAffDepense& L) const {
  // The index compares texts, so numbers go through CleNombre: as plain digits, "10" would sort
  // before "9".
  const std::string Lettrage = L.GetLettrage(), Composant = CleNombre(L.IdComposant);
  const std::string Date = CleNombre(L.GetDate()), Compte = CompleterEspaces(L.GetNumeroCompte(), 8);
  switch (GetColonneTri()) {
    // Unused keys are cleared because SetColonneTri reuses the rows, which would otherwise keep a
    // key from the previous column.
    case cdNumeroFacture: L.Cle1 = L.GetNumeroFacture(), L.Cle2 = Composant, L.Cle3.clear(); break;
    case cdNature: {
      const TDepense* D = L.Depense();
      const TNaturePaiement* N = D ? D->NaturePaiement() : nullptr;
      // Natures sort by their position in the nature table, not by name; a row without a nature
      // takes -1. Regrouper uses this same key to tell the groups apart.
      L.Cle1 = CleNombre(N && L.Base ? L.Base->TableNaturePaiement->Position(N) : -1);
      L.Cle2 = Lettrage, L.Cle3 = Composant;
      break;
    }
    case cdPiece: L.Cle1 = CompleterEspaces(L.GetNumeroPiece(), 16), L.Cle2 = Lettrage, L.Cle3 = Composant; break;
    case cdReleveTVA: L.Cle1 = L.GetReleveTVA(), L.Cle2 = Lettrage, L.Cle3 = Composant; break;
    case cdLettrage: L.Cle1 = Lettrage, L.Cle2 = Composant, L.Cle3.clear(); break;
    case cdLibelle: L.Cle1 = L.GetLibelle(), L.Cle2 = Date, L.Cle3 = Composant; break;
    case cdCompte: L.Cle1 = Compte, L.Cle2 = Date, L.Cle3 = Lettrage; break;
    case cdTauxTVA: L.Cle1 = L.GetTauxTVATexte(), L.Cle2 = Lettrage, L.Cle3 = Compte; break;
    // The key is the whole expense's amount on component rows too, so they share their expense's
    // first key instead of being scattered by their own amounts.
    case cdTTC: L.Cle1 = CleNombre(L.TTC), L.Cle2 = Lettrage, L.Cle3 = Composant; break;
    case cdTVA: L.Cle1 = CleNombre(L.TVA), L.Cle2 = Lettrage, L.Cle3 = Composant; break;
    case cdHT: L.Cle1 = CleNombre(L.HT), L.Cle2 = Lettrage, L.Cle3 = Composant; break;
    default: L.Cle1 = Date, L.Cle2 = Lettrage, L.Cle3 = Composant;
  }
}

bool TTableAffDepense::VisibleSelonDeploiement(const TAffDepense& L) const {
  if (L.EstSousTotal()) return true;
  if (L.EstComposant()) return Deploye;
  const int Colonne = GetColonneTri();
  // Sorted by account or by rate, a deployed list shows the components alone, since they carry the
  // account and the rate. Showing their expense as well would count it twice in the account
  // subtotals.
  return !(Deploye && (Colonne == cdCompte || Colonne == cdTauxTVA));
}

void TTableAffDepense::Remplir(TKOVABase& Base) {
  // Read before any row is made, because GetColonneTri, and through it the keys and the
  // visibility, depends on which columns are shown.
  ReleveTVAAffiche = Base.ReleveTVA != 0;
  TTableDepense& Depenses = *Base.TableDepense;
  const int Nombre = Depenses.CompterEntreDates(Base.DebutPeriode, Base.FinPeriode);
  Vider();
  TotalTTC = TotalHT = TotalTVA = 0;
  {
    TPatienceGuard Patience(CP("Traitement en cours"), Nombre);
    // The walk takes a plain function and an untyped pointer, so the callback cannot capture; the
    // table and the base travel in this structure.
    struct TContexte {
      TTableAffDepense* Table;
      TKOVABase* Base;
    } Contexte{this, &Base};
    // The rows appended, then sorted once.
    DebutChargement();
    Depenses.ParcourirEntreDates(
        Base.DebutPeriode, Base.FinPeriode, nullptr,
        [](void* C, TKOVAArticle* A, void*) {
          auto& c = *static_cast<TContexte*>(C);
          TTableAffDepense& T = *c.Table;
          const auto* D = static_cast<const TDepense*>(A);
          // The order matters: SansTVA reads Base, and the visibility and the keys read the Ids
          // and amounts, so they are set last, just before the row enters the indexes.
          auto Nouvelle = [&](int32_t IdComposant) {
            auto L = std::make_unique<TAffDepense>(&T);
            L->Base = c.Base;
            L->IdDepense = D->Id;
            L->IdComposant = IdComposant;
            L->TTC = D->MontantTTC();
            L->TVA = L->SansTVA() ? 0 : D->MontantTVA();
            L->HT = L->SansTVA() ? L->TTC : D->MontantHT();
            L->Visible = T.VisibleSelonDeploiement(*L) ? 1 : 0;
            T.CalculerCles(*L);
            return L;
          };
          // The totals add up the expense rows, what the books charge
          // (their components add up to them).
          if (const TAffDepense* L = T.Ajouter(true, Nouvelle(0)); L && !L->EstNoteDeFraisNonRemboursee()) {
            T.TotalTTC += L->TTC;
            T.TotalHT += L->HT;
            T.TotalTVA += L->TVA;
          }
          std::vector<TKOVAArticle*> Composants;
          D->ParcourirComposants(&Composants, AjouterArticleListe, nullptr);
          for (TKOVAArticle* k : Composants) T.Ajouter(true, Nouvelle(k->Id));
          // One step per expense, whatever its number of components, to match the count given to
          // the guard.
          if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
          return false;
        },
        &Contexte);
    FinChargement();
    // After the load has ended, because grouping reads the rows in the sorted order of index 0.
    if (Regroupement) Regrouper();
  }
  TotalTTCTexte = TexteMontant64(TotalTTC);
  TotalTVATexte = TexteMontant64(TotalTVA);
  TotalHTTexte = TexteMontant64(TotalHT);
  // Vider removed the old rows, so the selection is rebuilt from the one the expense table holds.
  SelectionnerSelonDepenses(Depenses);
}

void TTableAffDepense::SelectionnerSelonDepenses(const TTableDepense& Depenses) {
  // Rows are selected by their own Id but tested by their expense's, so one selected expense
  // selects its row and its component rows, hidden ones included.
  ViderSelection();
  for (TKOVAArticle* a : Articles)
    if (const auto* L = static_cast<const TAffDepense*>(a); L->IdDepense && Depenses.EstSelectionne(L->IdDepense))
      Selectionner(L->Id);
}

void TTableAffDepense::SetColonneTri(TKOVABase& Base, int Colonne) {
  if (Colonne == ColonneTri) return;
  ColonneTri = Colonne;
  TPatienceGuard Patience(CP("Traitement en cours"), Nombre());
  // The subtotals belong to the old column. Left in, they would be keyed again as if they were
  // expenses.
  SupprimerRegroupements();
  // Every row out in Id order, its keys and whether it shows set for the
  // new column, and back in with its Id: the indexes sorted once, in the
  // order a fill in that column gives, without reading the expenses again.
  std::vector<std::unique_ptr<TKOVAArticle>> Lignes = ExtraireSi([](const TKOVAArticle*) { return true; });
  DebutChargement();
  for (std::unique_ptr<TKOVAArticle>& a : Lignes) {
    auto& L = static_cast<TAffDepense&>(*a);
    L.Visible = VisibleSelonDeploiement(L) ? 1 : 0;
    CalculerCles(L);
    Ajouter(false, std::move(a));
  }
  FinChargement();
  if (Regroupement) Regrouper();
  SelectionnerSelonDepenses(*Base.TableDepense);
}

void TTableAffDepense::SetDeploye(bool Valeur) {
  if (Valeur == Deploye) return;
  // Taken out while the old state still holds; grouping at the end makes them anew from the rows
  // then shown.
  SupprimerRegroupements();
  Deploye = Valeur;
  // A copy, so that the loop does not depend on what Replacer does to the table's own list.
  const std::vector<TKOVAArticle*> Lignes = Articles;
  for (TKOVAArticle* a : Lignes) {
    const bool Visible = VisibleSelonDeploiement(*static_cast<TAffDepense*>(a));
    if (Visible == (a->Visible != 0)) continue;
    a->SetVisible(Visible);
    // Visibility is the first criterion of index 0, so a row that changes it must move. The keys
    // do not depend on the deployed state and stay as they are.
    Replacer(a);
  }
  if (Regroupement) Regrouper();
}

void TTableAffDepense::SupprimerRegroupements() {
  // In one pass over the rows and each index.
  ExtraireSi([](const TKOVAArticle* a) { return static_cast<const TAffDepense*>(a)->EstSousTotal(); });
}

void TTableAffDepense::Regrouper() {
  const int Colonne = GetColonneTri();
  // The other columns, and a sort column that is not shown (-1), get no subtotals.
  if (Colonne != cdDate && Colonne != cdNature && Colonne != cdReleveTVA && Colonne != cdCompte && Colonne != cdTauxTVA)
    return;
  // The rows of the walk, in display order.
  std::vector<TAffDepense*> Marche;
  for (TKOVAArticle* a : Tri(0)->Articles) {
    auto* L = static_cast<TAffDepense*>(a);
    if (L->EstSousTotal()) continue;
    if (Colonne == cdCompte) {
      // Either the expense rows or the component rows are visible in this column, not both, so no
      // amount enters a sum twice.
      if (L->Visible) Marche.push_back(L);
    } else if (Colonne == cdTauxTVA) {
      // Shown components form the first block when the list is deployed, so the first other row
      // ends the walk. In a compact list the walk stops at once and no rate subtotal is made.
      if (!L->EstComposant() || !L->Visible) break;
      Marche.push_back(L);
    } else if (!L->EstComposant()) {
      // Hidden expense rows have no place in these columns, and components are left out because
      // their expense already includes them.
      Marche.push_back(L);
    }
  }
  auto Groupe = [&](const TAffDepense& L) -> std::string {
    switch (Colonne) {
      case cdDate: return std::to_string(DebutMois(L.GetDate()));
      case cdNature: return L.Cle1;
      case cdReleveTVA: return L.GetReleveTVA();
      case cdCompte: return L.GetNumeroCompte();
      default: return L.GetTauxTVATexte();
    }
  };
  std::vector<std::unique_ptr<TAffDepense>> Nouvelles;
  int64_t TTC = 0, TVA = 0, HT = 0;
  for (size_t i = 0; i < Marche.size(); ++i) {
    const TAffDepense& L = *Marche[i];
    // An expense report not reimbursed counts in no sum, as in the totals.
    if (!L.EstNoteDeFraisNonRemboursee()) {
      TTC += L.MontantTTCPropre();
      TVA += L.MontantTVAPropre();
      HT += L.MontantHTPropre();
    }
    const std::string G = Groupe(L);
    // A group closes on its last row, which works because the sort puts equal groups side by side.
    // Rows of 100.00 on 5 March, 50.00 on 20 March and 30.00 on 2 April give subtotals of 150.00
    // and 30.00.
    if (i + 1 < Marche.size() && Groupe(*Marche[i + 1]) == G) continue;
    // IdDepense stays 0, which is what makes the row a subtotal. Its second and third keys stay
    // empty, so it sorts ahead of the rows that share its first key.
    auto S = std::make_unique<TAffDepense>(this);
    S->Base = L.Base;
    S->TTC = TTC, S->TVA = TVA, S->HT = HT;
    switch (Colonne) {
      case cdDate:
        // The first day of the month is no later than any date in the group, so the subtotal heads
        // its month.
        S->Cle1 = CleNombre(DebutMois(L.GetDate()));
        S->Libelle = TexteMoisAnnee(DebutMois(L.GetDate()));
        break;
      case cdNature: S->Cle1 = L.Cle1, S->Libelle = L.GetNature(); break;
      case cdReleveTVA: S->Cle1 = G, S->Libelle = G; break;
      // Padded to 8 as in CalculerCles; another width would separate the subtotal from its
      // account's rows.
      case cdCompte: S->Cle1 = CompleterEspaces(G, 8), S->Libelle = L.GetCompteTexte(); break;
      default: S->Cle1 = G, S->Libelle = G;
    }
    S->Libelle = Couper(S->Libelle, TAffDepense::LongueurLibelle);
    Nouvelles.push_back(std::move(S));
    // The sums restart only when a group closes. A group made of unreimbursed expense reports
    // alone still gets its row, with zero amounts.
    TTC = TVA = HT = 0;
  }
  // Appended, then each index takes them in as adding them one by one
  // places them (each before its equals), in one pass.
  DebutChargement();
  for (auto& S : Nouvelles) Ajouter(true, std::move(S));
  FinChargementAjouts();
}
