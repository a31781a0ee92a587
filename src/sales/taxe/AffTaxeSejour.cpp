/*
 * Builds the tourist-tax register by going from the stays of the period to their sales, then back
 * to each sale's stays and their billed tax lines. Lines are summed into one row per stay, kind of
 * tax and tax, found again through the search index. The totals are computed last, from the
 * finished rows, except the nights, which are counted per stay. The check-off mark belongs to the
 * stay, so setting it on one row updates the stay's other rows too.
 */
#include "sales/taxe/AffTaxeSejour.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"

namespace {

const TAffTaxeSejour& LigneAffTaxeSejour(const TKOVAArticle* X) { return *static_cast<const TAffTaxeSejour*>(X); }

template <class T>
int OrdreAffTaxeSejour(const T& a, const T& b) {
  return a < b ? -1 : (a > b ? 1 : 0);
}

int ComparerAffichageAffTaxeSejour(const TKOVAArticle* X, const TKOVAArticle* Y) {
  const TAffTaxeSejour &A = LigneAffTaxeSejour(X), &B = LigneAffTaxeSejour(Y);
  if (int c = OrdreAffTaxeSejour(A.Arrivee, B.Arrivee)) return c;
  // Character codes: upper case before lower case.
  if (int c = A.TexteNom.compare(B.TexteNom)) return c < 0 ? -1 : 1;
  return 0;
}

// The kind is compared before the tax Id because flat-rate tax 3 and percentage tax 3 of the same
// stay are different taxes and need separate rows.
int ComparerRechercheAffTaxeSejour(const TKOVAArticle* X, const TKOVAArticle* Y) {
  const TAffTaxeSejour &A = LigneAffTaxeSejour(X), &B = LigneAffTaxeSejour(Y);
  if (int c = OrdreAffTaxeSejour(A.IdSejour, B.IdSejour)) return c;
  if (int c = OrdreAffTaxeSejour(A.GenreTaxe, B.GenreTaxe)) return c;
  return OrdreAffTaxeSejour(A.IdTaxe, B.IdTaxe);
}

}  // namespace

std::string TAffTaxeSejour::TexteMontant() const { return FormaterMontant(Montant); }

TTableAffichageTaxe::TTableAffichageTaxe(TComposant* AOwner) : TTableArticle(AOwner, true) {
  // The order of these two calls gives the indexes their numbers, which must match IndexAffichage
  // (0) and IndexRecherche (1).
  AjouterIndex(true, {ComparerVisibilite, ComparerAffichageAffTaxeSejour, ComparerId});
  AjouterIndex(false, {ComparerRechercheAffTaxeSejour});
}

TAffTaxeSejour* TTableAffichageTaxe::Chercher(int32_t IdSejour, uint8_t GenreTaxe, int32_t IdTaxe) const {
  // A throwaway row serves as search key; only the three fields read by the search comparison are
  // filled.
  TAffTaxeSejour Sonde;
  Sonde.IdSejour = IdSejour;
  Sonde.GenreTaxe = GenreTaxe;
  Sonde.IdTaxe = IdTaxe;
  const TObjetTri* T = Tri(IndexRecherche);
  // The position found may be that of a neighbouring row or lie past the end, hence the range test
  // and the final comparison before a row is returned.
  const int P = T->ChercherPositionForcee(&Sonde);
  if (P < 0 || P >= int(T->Articles.size())) return nullptr;
  auto* L = static_cast<TAffTaxeSejour*>(T->Articles[size_t(P)]);
  return ComparerRechercheAffTaxeSejour(L, &Sonde) == 0 ? L : nullptr;
}

void TTableAffichageTaxe::Remplir(TKOVABase& Base) {
  TotalNuits = TotalNombre = TotalMontant = 0;
  Vider();
  const TJour Debut = Base.DebutPeriode, Fin = Base.FinPeriode;
  // The sales of the stays arriving in the period, each once, in the order
  // met.
  std::vector<TKOVAArticle*> Sejours;
  Base.TableSejour->PourChaqueSejourEntre(Debut, Fin, &Sejours, AjouterArticleListe);
  std::vector<TVente*> Ventes;
  std::vector<int32_t> Vues;
  for (TKOVAArticle* X : Sejours) {
    TVente* V = static_cast<TSejour*>(X)->Vente();
    if (!V) continue;
    // Vues stays sorted by sale Id for the binary search, while Ventes keeps the order met: sales
    // met as 7, 3, 7 give Ventes 7, 3 and Vues 3, 7.
    auto P = std::lower_bound(Vues.begin(), Vues.end(), V->Id);
    if (P != Vues.end() && *P == V->Id) continue;
    Vues.insert(P, V->Id);
    Ventes.push_back(V);
  }

  TPatienceGuard Patience("Traitement en cours", int(Ventes.size()));
  int64_t Nuits = 0;
  std::vector<TKOVAArticle*> DeLaVente;
  for (TVente* V : Ventes) {
    DeLaVente.clear();
    V->PourChaqueSejour(&DeLaVente, AjouterArticleListe);
    for (TKOVAArticle* X : DeLaVente) {
      const auto* S = static_cast<const TSejour*>(X);
      // A sale can also hold stays that arrive outside the period, so the first night is tested
      // again; both period ends are included.
      if (S->PremiereNuit() < Debut || S->PremiereNuit() > Fin || !S->AvecTaxeSejourFacturee()) continue;
      AjouterSejour(Base, *S);
      // Counted once per stay, whatever its number of rows: 3 nights under two taxes add 3, not 6.
      Nuits += S->NbNuits();
    }
    if (TInterfacePatience* F = FichePatience()) F->Avancer(1);
  }
  int64_t Personnes = 0, Somme = 0;
  for (int i = 0; i < Nombre(); ++i) {
    const auto* L = static_cast<const TAffTaxeSejour*>(ArticleParPosition(i));
    // Person-nights are added per row, so a stay with two rows of 6 counts 12 here.
    Personnes += L->Nombre;
    Somme += L->Montant;
  }
  TotalNuits = Nuits;
  TotalNombre = Personnes;
  TotalMontant = Somme;
}

void TTableAffichageTaxe::AjouterSejour(TKOVABase& Base, const TSejour& Sejour) {
  struct TContexte {
    TTableAffichageTaxe* Table;
    TKOVABase* Base;
    const TSejour* Sejour;
    // Part of the row key, read by the callback through the context; it has to be set before each
    // walk.
    uint8_t Genre;
  } C{this, &Base, &Sejour, 0};
  const TFonctionParcours Ligne = [](void* Contexte, TKOVAArticle* X, void*) {
    auto& C = *static_cast<TContexte*>(Contexte);
    const auto* T = static_cast<const TSupplementTaxe*>(X);
    if (!T->Facturee()) return false;
    const TTaxeSejour* Taxe = T->Taxe();
    const TVente* Vente = C.Sejour->Vente();
    if (!Taxe || !Vente) return false;
    // The first billed line of a tax creates the row and gives it its label, taken at that line's
    // day; later lines only add to the sums.
    TAffTaxeSejour* L = C.Table->Chercher(C.Sejour->Id, C.Genre, T->IdTaxe());
    if (!L) {
      auto N = std::make_unique<TAffTaxeSejour>(C.Table);
      N->IdTaxe = T->IdTaxe();
      N->GenreTaxe = C.Genre;
      N->IdSejour = C.Sejour->Id;
      N->IdVente = Vente->Id;
      N->Arrivee = C.Sejour->PremiereNuit();
      N->Pointee = C.Sejour->TaxePointee;
      N->TexteDuree = std::to_string(C.Sejour->NbNuits());
      if (const THebergement* H = C.Sejour->Hebergement()) N->TexteGenre = H->NomGenre();
      N->TexteTaxe = Taxe->Libelle(T->Jour());
      N->TexteNom = C.Sejour->NomHote();
      // The departure is the morning after the last night: a last night on 10 June shows 11 June.
      N->TexteDepart = DateCourte(TJour(int64_t(C.Sejour->DerniereNuit()) + 1));
      N->TexteArrivee = DateCourte(C.Sejour->PremiereNuit());
      N->TexteVente = Vente->NumeroTexte();
      L = C.Table->TTableArticle::Ajouter(true, std::move(N));
      if (!L) return false;
    }
    // Neither sum is read by the two comparisons above, so it can grow after the row has been
    // placed in the indexes.
    L->Nombre += T->Personnes();
    L->Montant += T->Montant();
    return false;
  };
  // Flat-rate lines first, then percentage ones.
  Base.TableSupplementTaxeForfaitaire->PourChaqueLigneSejour(Sejour.Id, nullptr, Ligne, &C);
  C.Genre = 1;
  Base.TableSupplementTaxePourcentage->PourChaqueLigneSejour(Sejour.Id, nullptr, Ligne, &C);
}

bool TTableAffichageTaxe::SetPointee(TKOVABase& Base, TAffTaxeSejour& Ligne, uint8_t Valeur) {
  if (Ligne.Pointee == Valeur) return false;
  const int32_t IdSejour = Ligne.IdSejour;
  for (TKOVAArticle* X : Articles)
    if (auto* L = static_cast<TAffTaxeSejour*>(X); L->IdSejour == IdSejour) L->Pointee = Valeur;
  if (TSejour* S = Base.TableSejour->ChercherParId(IdSejour)) S->TaxePointee = Valeur;
  return true;
}

bool TTableAffichageTaxe::PointerSelection(TKOVABase& Base) {
  bool Change = false;
  for (int i = 0; i < NombreSelectionnes(); ++i)
    if (TAffTaxeSejour* L = LigneSelectionnee(i)) Change = SetPointee(Base, *L, 1) || Change;
  // True as soon as one row changed. When two selected rows share a stay, the first call marks
  // both and the second returns false, which must not erase the earlier result.
  return Change;
}
