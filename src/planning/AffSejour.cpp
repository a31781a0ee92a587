/*
 * Turns the stays of a period into rows that can be sorted by column and grouped under heading
 * rows, with totals and occupancy rates. Remplir has AjouterLigne make the rows and add up the
 * totals, then ends with Regrouper, which writes the sort keys and makes and sums the heading
 * rows. Changing the sort column runs Regrouper alone. Heading rows share the table with the
 * stays, so code that walks the rows has to test EstRegroupement. Deletion does not use these
 * rows: it starts from the stays selected in the base.
 */
#include "planning/AffSejour.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <unordered_map>
#include <unordered_set>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Patience.h"
#include "LibKOVA/core/Texte.h"
#include "model/Facture.h"
#include "model/Fermeture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "reports/Graphe.h"

// --- columns ---------------------------------------------------------------------------------------

namespace {

constexpr TEnteteColonneSejour Entetes[NombreColonnesSejour] = {
    {"Arrivée", "", 80},       {"Hôte", "", 150},         {"Hébergement", "", 150},  {"Pays", "", 150},
    {"Provenance", "", 150},   {"Nombre", "adultes", 60}, {"Nombre", "enfants", 60}, {"Durée", "en nuits", 60},
    {"Nuitées", "adulte", 60}, {"Nuitées", "enfant", 60}, {"Repas", "adulte", 60},   {"Repas", "enfant", 60},
    {"Montant", "TTC", 90},
};

}  // namespace

TColonneSejour ColonneInterne(int Visible, bool AvecRepas) {
  if (Visible < 0 || Visible >= NombreColonnesVisibles(AvecRepas)) return csAucune;
  // Without the two meal columns, positions 0 to 10 are left of the thirteen, and position 10,
  // normally the adult meals, holds the amount.
  if (!AvecRepas && Visible >= csRepasAdulte) return csMontant;
  return static_cast<TColonneSejour>(Visible);
}

int ColonneVisible(TColonneSejour Colonne, bool AvecRepas) {
  if (Colonne < 0 || Colonne >= NombreColonnesSejour) return -1;
  if (AvecRepas || Colonne < csRepasAdulte) return Colonne;
  // The reverse of ColonneInterne: the amount takes the place of the first meal column, and the
  // hidden meal columns have no position.
  return Colonne == csMontant ? int(csRepasAdulte) : -1;
}

int NombreColonnesVisibles(bool AvecRepas) { return AvecRepas ? NombreColonnesSejour : NombreColonnesSejour - 2; }

bool EstColonneNumerique(TColonneSejour Colonne) { return Colonne >= csAdultes && Colonne <= csMontant; }

const TEnteteColonneSejour& EnteteColonneSejour(TColonneSejour Colonne) {
  // A column outside the range gets the nearest header instead of reading outside the array.
  return Entetes[std::clamp<int>(Colonne, 0, NombreColonnesSejour - 1)];
}

// --- texts -----------------------------------------------------------------------------------------

std::string TexteNombreSejour(int64_t N) { return CompleterEspaces(std::to_string(N), 3); }

std::string TexteMontantSejour(int64_t Montant) {
  if (Montant >= std::numeric_limits<int32_t>::min() && Montant <= std::numeric_limits<int32_t>::max())
    return FormaterMontant(static_cast<int32_t>(Montant));
  // Amounts too large for FormaterMontant's 32 bits are written here from cents: -3000000005 gives
  // "-30000000,05". The sign is removed in unsigned arithmetic, since the lowest 64-bit value has
  // no positive counterpart.
  const uint64_t m = Montant < 0 ? 0 - static_cast<uint64_t>(Montant) : static_cast<uint64_t>(Montant);
  return (Montant < 0 ? "-" : "") + std::to_string(m / 100) + "," + CompleterZeros(std::to_string(m % 100), 2);
}

std::string TexteTaux(int64_t Numerateur, int64_t Diviseur) {
  int64_t t = 0;
  if (Diviseur > 0 && Numerateur > 0) {
    // Trunc(rate x 100) with the rate in percent: the hundredths of a
    // percent, rounded toward zero. The product cannot overflow: a count of
    // nights stays far below 2^49.
    t = Numerateur <= std::numeric_limits<int64_t>::max() / 10000 ? Numerateur * 10000 / Diviseur
                                                                  : std::numeric_limits<int64_t>::max() / 10000;
  }
  std::string Texte = std::to_string(t / 100);
  const int64_t d = t % 100;
  // The decimals are shortened where they can be: 1 of 2 gives 5000 and "50%", 1 of 8 gives 1250
  // and "12,5%", 1 of 3 gives 3333 and "33,33%". A single hundredth digit keeps its zero: 505
  // gives "5,05%".
  if (d != 0) Texte += "," + (d % 10 == 0 ? std::to_string(d / 10) : CompleterZeros(std::to_string(d), 2));
  return Texte + "%";
}

namespace {

// A number as a key: the value moved into the non-negative range and padded
// with zeros to one width, so that the keys of any two values of 64 bits
// compare as the values do (negatives first, 1000 after 999).
std::string CleNombre(int64_t V) {
  // Flipping the sign bit adds 2^63: -1 becomes 9223372036854775807 and 0 becomes
  // 9223372036854775808. The largest result has 20 digits, hence the width.
  const uint64_t decale = static_cast<uint64_t>(V) ^ (uint64_t(1) << 63);
  return CompleterZeros(std::to_string(decale), 20);
}

// The wording for an empty name also serves as sort key and group title, so the stays without a
// country form a group of their own.
std::string TextePays(const std::string& Nom) { return Nom.empty() ? CP("Non précisé") : Nom; }
std::string TexteProvenance(const std::string& Nom) { return Nom.empty() ? CP("Non précisée") : Nom; }

std::string CleTexte(const std::string& Texte) { return Couper(Texte, TAffSejour::LongueurCle); }

// The index: first key, second key (both without regard to case), then the
// stay. A grouping row comes before a stay with the same keys, so that it
// heads its group whatever the keys; two grouping rows with the same keys
// are one too many (refused).
int ComparerLignes(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto& a = *static_cast<const TAffSejour*>(A);
  const auto& b = *static_cast<const TAffSejour*>(B);
  if (const int c = ComparerSansCasse(a.Cle1, b.Cle1)) return Signe(c);
  if (const int c = ComparerSansCasse(a.Cle2, b.Cle2)) return Signe(c);
  // Stays with equal keys are ordered by stay Id, so that two different stays never compare equal.
  if (!a.EstRegroupement() && !b.EstRegroupement()) return a.IdSejour < b.IdSejour ? -1 : a.IdSejour > b.IdSejour;
  if (a.EstRegroupement() && b.EstRegroupement()) return 0;
  return a.EstRegroupement() ? -1 : 1;
}

}  // namespace

int64_t TAffSejour::Valeur(TColonneSejour Colonne) const {
  switch (Colonne) {
    case csAdultes: return NbAdultes;
    case csEnfants: return NbEnfants;
    case csDuree: return NbNuits;
    case csNuiteesAdulte: return NbNuiteesAdulte;
    case csNuiteesEnfant: return NbNuiteesEnfant;
    case csRepasAdulte: return NbRepasAdulte;
    case csRepasEnfant: return NbRepasEnfant;
    case csMontant: return Montant;
    default: return 0;
  }
}

std::string TAffSejour::Texte(TColonneSejour Colonne) const {
  // The amount comes first because EstColonneNumerique is true for it too, and its cents would
  // otherwise be printed as a plain count.
  if (Colonne == csMontant) return TexteMontantSejour(Montant);
  if (EstColonneNumerique(Colonne)) return TexteNombreSejour(Valeur(Colonne));
  // A heading row has sums for the numeric columns but nothing of its own for the others; its
  // wording is in Titre.
  if (EstRegroupement()) return {};
  switch (Colonne) {
    case csArrivee: return DateCourte(Arrivee);
    case csHote: return NomHote;
    case csHebergement: return NomHebergement;
    case csPays: return TextePays(NomPays);
    case csProvenance: return TexteProvenance(NomProvenance);
    default: return {};
  }
}

// --- the table -------------------------------------------------------------------------------------

TTableAffSejour::TTableAffSejour(TComposant* AOwner) : TTableArticle(AOwner, true) {
  NumeroIndex = AjouterIndex(false, {ComparerLignes});
}

std::string TTableAffSejour::PremiereCle(const TAffSejour& L, TColonneSejour Colonne) {
  switch (Colonne) {
    case csArrivee: return CleNombre(L.Arrivee);
    case csHote: return CleTexte(MajusculesAZ(L.NomHote));
    case csHebergement: return CleTexte(L.NomHebergement);
    case csPays: return CleTexte(TextePays(L.NomPays));
    case csProvenance: return CleTexte(TexteProvenance(L.NomProvenance));
    // Without a sort column the first keys are all empty, and the second key, the arrival, decides
    // the order.
    case csAucune:
    case NombreColonnesSejour: return {};
    default: return CleNombre(L.Valeur(Colonne));
  }
}

std::string TTableAffSejour::SecondeCle(const TAffSejour& L, TColonneSejour Colonne) {
  // Stays of the same arrival day are ordered by guest name; under the other columns equal first
  // keys are ordered by arrival.
  return Colonne == csArrivee ? CleTexte(MajusculesAZ(L.NomHote)) : CleNombre(L.Arrivee);
}

std::string TTableAffSejour::CleGroupe(const TAffSejour& L, TColonneSejour Colonne) {
  switch (Colonne) {
    // A group's key must not sort after the first key of its stays, nor before the stays of the
    // previous group. The first of the month does both: an arrival on 17 March is grouped under 1
    // March, after the February stays and ahead of those of March. The guest's initial works
    // likewise, "D" coming before "DUPONT".
    case csArrivee: return CleNombre(PremierJourMois(AnneeDe(L.Arrivee), MoisDe(L.Arrivee)));
    case csHote: return MajusculesAZ(L.NomHote.substr(0, 1));
    default: return PremiereCle(L, Colonne);
  }
}

std::string TTableAffSejour::TitreGroupe(const TAffSejour& L, TColonneSejour Colonne) {
  const std::string n = TexteNombreSejour(L.Valeur(Colonne));
  switch (Colonne) {
    case csArrivee: return CP(NomMois(MoisDe(L.Arrivee))) + " " + std::to_string(AnneeDe(L.Arrivee));
    case csHote: return MajusculesAZ(L.NomHote.substr(0, 1));
    case csHebergement: return L.NomHebergement;
    case csPays: return TextePays(L.NomPays);
    case csProvenance: return TexteProvenance(L.NomProvenance);
    case csAdultes: return CP("Séjours de ") + n + " adultes";
    case csEnfants: return CP("Séjours de ") + n + " enfants";
    case csDuree: return CP("Séjours de ") + n + " nuits";
    case csNuiteesAdulte:
    case csNuiteesEnfant: return CP("Séjours de ") + n + CP(" nuitées");
    case csRepasAdulte:
      return L.NbRepasAdulte == 0 ? CP("Séjours sans repas adulte") : CP("Séjours avec ") + n + " repas adulte";
    case csRepasEnfant:
      return L.NbRepasEnfant == 0 ? CP("Séjours sans repas enfant") : CP("Séjours avec ") + n + " repas enfant";
    default: return {};
  }
}

void TTableAffSejour::Remplir(TKOVABase& Base) { Remplir(Base, Base.DebutPeriode, Base.FinPeriode); }

void TTableAffSejour::Remplir(TKOVABase& Base, TJour De, TJour A) {
  // Forgets the sales of the previous fill; otherwise AjouterLigne would take their meals as
  // already counted and leave them out.
  VentesComptees.Vider();
  TPatienceGuard Patience(CP("Traitement en cours"), Base.TableSejour->NombreArrivees(De, A));
  Vider();
  // The bounds must be set before the stays are read, since AjouterLigne counts nights and meals
  // between Debut and Fin.
  Debut = De;
  Fin = A;
  AvecRepas = Base.AvecTableHotes != 0;
  TotalNuiteesAdulte = TotalNuiteesEnfant = TotalNuits = TotalAdultes = TotalEnfants = 0;
  TotalRepasAdulte = TotalRepasEnfant = TotalMontant = 0;
  TauxOccupationHebergement = TauxOccupationPersonne = 0;

  // What the units offer: their nights over the open days, less the nights
  // each unit is unavailable (counted once per unit, and at its capacity
  // for the persons).
  const int64_t JoursOuverts = int64_t(A) - De + 1 - Base.TableFermeture->NombreJoursFermes(De, A);
  int32_t NuitsIndisponibles = 0, PlacesIndisponibles = 0;
  Base.TableHebergement->StatistiquesIndisponibilite(De, A, NuitsIndisponibles, PlacesIndisponibles);
  // Both bounds are counted: 30 days with 2 closed leave 28, so 5 units with 6 unavailable nights
  // offer 5 x 28 - 6 = 134 nights. The count is widened to 64 bits before it is multiplied.
  NuitsDisponibles = int64_t(Base.TableHebergement->Nombre()) * JoursOuverts - NuitsIndisponibles;
  NuiteesDisponibles = int64_t(Base.TableHebergement->CapaciteTotale()) * JoursOuverts - PlacesIndisponibles;

  // The rows are loaded without sort keys; they get them from Regrouper at the end.
  DebutChargement();
  struct TContexte {
    TTableAffSejour* Table;
    TKOVABase* Base;
  } Contexte{this, &Base};
  Base.TableSejour->PourChaqueSejourEntre(
      De, A, nullptr,
      [](void* C, TKOVAArticle* S, void*) {
        auto& c = *static_cast<TContexte*>(C);
        c.Table->AjouterLigne(*c.Base, *static_cast<TSejour*>(S));
        return false;
      },
      &Contexte);
  FinChargement();

  const int64_t Nuitees = TotalNuiteesAdulte + TotalNuiteesEnfant;
  // The rates stay at 0 when nothing is on offer, which also avoids dividing by zero. For example,
  // 67 nights taken out of 134 give 50.
  if (NuiteesDisponibles > 0) TauxOccupationPersonne = (long double)Nuitees * 100 / NuiteesDisponibles;
  if (NuitsDisponibles > 0) TauxOccupationHebergement = (long double)TotalNuits * 100 / NuitsDisponibles;
  Regrouper();
}

void TTableAffSejour::AjouterLigne(TKOVABase& Base, TSejour& S) {
  if (TInterfacePatience* p = FichePatience()) p->Avancer(1);
  auto L = std::make_unique<TAffSejour>(this);
  L->IdSejour = S.Id;
  L->Arrivee = S.PremiereNuit();
  L->NomHote = S.NomHote();
  L->Couleur = S.Couleur();
  L->NomHebergement = S.NomHebergement();
  // The nights are those within the period, whereas the persons and the amount are asked of the
  // stay without any bounds. A stay that runs past the period thus has its nights cut but not its
  // amount.
  L->NbNuits = S.NbNuitsEntre(Debut, Fin);
  L->NbNuiteesAdulte = S.NbAdultesEntre(Debut, Fin);
  L->NbNuiteesEnfant = S.NbEnfantsEntre(Debut, Fin);
  L->NbAdultes = S.NbAdultes();
  L->NbEnfants = S.NbEnfants();
  L->Montant = S.NetTotal();
  const TVente* V = S.Vente();
  // A stay without a sale still gets a row, with no country, origin or meals, and
  // AppliquerSelection then follows the stay itself.
  if (V) {
    L->IdVente = V->Id;
    if (const THote* H = V->Hote()) {
      L->NomPays = H->NomPays();
      L->NomProvenance = H->NomProvenance();
    }
    // A sale's meals of the period go on its first stay of the period.
    if (!VentesComptees.Contient(V->Id)) {
      V->PourChaqueRepas([&](const TRepasVente& R) {
        if (R.Jour < Debut || R.Jour > Fin) return false;
        // A meal that is not found, or is of any type but Enfant, counts as an adult meal.
        const auto* Repas = dynamic_cast<const TRepas*>(Base.TableRepas->ChercherParId(R.IdRepas));
        (Repas && Repas->TypeRepas == TRepas::Enfant ? L->NbRepasEnfant : L->NbRepasAdulte) += R.Quantite;
        return false;
      });
      // Marking the sale keeps its meals from being counted again: a sale with two stays and 4
      // meals adds 4 to the totals, not 8.
      VentesComptees.Ajouter(V->Id);
    }
  }
  // The totals are read from the row before it is handed to Ajouter, as L is empty after the move.
  // Heading rows do not pass here, so their sums never enter the totals.
  TotalAdultes += L->NbAdultes;
  TotalEnfants += L->NbEnfants;
  TotalRepasAdulte += L->NbRepasAdulte;
  TotalRepasEnfant += L->NbRepasEnfant;
  TotalNuits += L->NbNuits;
  TotalNuiteesAdulte += L->NbNuiteesAdulte;
  TotalNuiteesEnfant += L->NbNuiteesEnfant;
  TotalMontant += L->Montant;
  const bool Choisie = V && Base.TableVente->EstSelectionne(V->Id);
  if (TAffSejour* Garde = Ajouter(true, std::move(L)); Garde && Choisie) Selectionner(Garde->Id);
}

void TTableAffSejour::SetColonneTri(int Colonne) {
  // The stays are not read again: rows, totals and rates remain those of the last Remplir.
  ColonneTri = Colonne;
  Regrouper();
}

void TTableAffSejour::SupprimerRegroupements() {
  // In one pass over the rows and each index.
  ExtraireSi([](const TKOVAArticle* a) { return static_cast<const TAffSejour*>(a)->EstRegroupement(); });
}

void TTableAffSejour::Regrouper() {
  const TColonneSejour Colonne = ColonneTriInterne();
  // The old heading rows go first; left in place, they would be given keys and grouped as if they
  // were stays.
  SupprimerRegroupements();
  const bool AvecGroupes = Colonne != csAucune && Colonne != csMontant;
  // The keys change while the index is set aside; the loading's end sorts it
  // once with the grouping rows.
  DebutChargement();
  // Maps each upper-cased group key to the first stay met with it, while Ordre keeps the keys in
  // the order met, so that heading rows are not made in the map's arbitrary order.
  std::unordered_map<std::string, const TAffSejour*> Groupes;
  std::vector<std::string> Ordre;
  for (TKOVAArticle* a : std::vector<TKOVAArticle*>(Articles)) {
    auto& L = *static_cast<TAffSejour*>(a);
    L.Cle1 = PremiereCle(L, Colonne);
    L.Cle2 = SecondeCle(L, Colonne);
    if (!AvecGroupes) continue;
    std::string Cle = CleTexte(CleGroupe(L, Colonne));
    // Keys that differ only in case share one group, because the index compares without case and
    // would refuse a second heading row with an equal key.
    if (Groupes.emplace(MajusculesAZ(Cle), &L).second) Ordre.push_back(std::move(Cle));
  }
  for (const std::string& Cle : Ordre) {
    auto G = std::make_unique<TAffSejour>(this);
    // Cle2 stays empty, which puts the heading row ahead of stays that have the same first key and
    // a second one.
    G->Cle1 = Cle;
    // The title is taken from the first stay met, so TitreGroupe has to give an equivalent title
    // for all stays that share a group key.
    G->Titre = Couper(TitreGroupe(*Groupes[MajusculesAZ(Cle)], Colonne), TAffSejour::LongueurTexte);
    Ajouter(true, std::move(G));
  }
  FinChargement();
  // Each grouping row sums the stays that follow it up to the next one.
  TAffSejour* Groupe = nullptr;
  // This walk relies on the sorted order and so must follow FinChargement. Two stays of 2 and 3
  // adults behind a heading row bring its count to 5; the next heading row starts again from its
  // own zeros.
  for (int i = 0; i < Nombre(); ++i) {
    TAffSejour* L = Ligne(i);
    if (L->EstRegroupement()) {
      Groupe = L;
      continue;
    }
    // Reached when the column makes no groups, as with the amount: there is nothing to add to.
    if (!Groupe) continue;
    Groupe->Montant += L->Montant;
    Groupe->NbAdultes += L->NbAdultes;
    Groupe->NbEnfants += L->NbEnfants;
    Groupe->NbNuits += L->NbNuits;
    Groupe->NbNuiteesAdulte += L->NbNuiteesAdulte;
    Groupe->NbNuiteesEnfant += L->NbNuiteesEnfant;
    Groupe->NbRepasAdulte += L->NbRepasAdulte;
    Groupe->NbRepasEnfant += L->NbRepasEnfant;
  }
}

// --- selection -------------------------------------------------------------------------------------

TJour TTableAffSejour::AppliquerSelection(TKOVABase& Base) {
  // The chosen stays are noted before the base's and the table's selections are emptied and
  // rebuilt. Choosing one stay selects its whole sale, so the sale's other rows become selected
  // too.
  std::vector<TAffSejour*> Choisies;
  for (int i = 0; i < NombreSelectionnes(); ++i)
    if (auto* L = static_cast<TAffSejour*>(ArticleSelectionne(i)); L && !L->EstRegroupement()) Choisies.push_back(L);
  Base.TableVente->ViderSelections();
  for (const TAffSejour* L : Choisies) {
    // The row only holds an Id; a stay no longer in the base is passed over.
    TSejour* S = Base.TableSejour->ChercherParId(L->IdSejour);
    if (TVente* V = S ? S->Vente() : nullptr)
      Base.TableVente->AjouterALaSelection(V);
    else if (S)
      Base.TableSejour->Selectionner(S->Id);
  }
  // The rows of the selected sales, and of the selected stays without sale.
  ViderSelection();
  TJour Premiere = 0;
  for (TKOVAArticle* a : Articles) {
    const auto* L = static_cast<const TAffSejour*>(a);
    if (L->EstRegroupement()) continue;
    const bool Choisie =
        L->IdVente ? Base.TableVente->EstSelectionne(L->IdVente) : Base.TableSejour->EstSelectionne(L->IdSejour);
    if (!Choisie) continue;
    Selectionner(L->Id);
    // 0 means that no arrival has been kept yet, and it is also the answer when no row ends up
    // selected.
    if (Premiere == 0 || L->Arrivee < Premiere) Premiere = L->Arrivee;
  }
  return Premiere;
}

// Ends in AppliquerSelection so that the base's selection follows the rows; the date returned is
// the one found there.
TJour TTableAffSejour::ToutSelectionner(TKOVABase& Base) {
  for (TKOVAArticle* a : Articles)
    if (!static_cast<TAffSejour*>(a)->EstRegroupement()) Selectionner(a->Id);
  return AppliquerSelection(Base);
}

std::vector<int32_t> TTableAffSejour::SejoursSelectionnes() const {
  std::vector<int32_t> Ids;
  // Walking the rows rather than the selection gives the Ids in displayed order.
  for (int i = 0; i < Nombre(); ++i)
    if (const TAffSejour* L = Ligne(i); !L->EstRegroupement() && EstSelectionne(L->Id)) Ids.push_back(L->IdSejour);
  return Ids;
}

// --- charts ----------------------------------------------------------------------------------------

bool TTableAffSejour::AvecStatistiques() const {
  const TColonneSejour c = ColonneTriInterne();
  return c == csArrivee || c == csHebergement || c == csPays || c == csProvenance;
}

bool TTableAffSejour::RemplirGraphe(TTableGraphe& Graphe, std::string& Titre, uint8_t& Masque) const {
  // Leaves the chart, the title and the mask untouched when the sort column has no chart.
  if (!AvecStatistiques()) return false;
  const TColonneSejour Colonne = ColonneTriInterne();
  Graphe.Debut = Debut;
  Graphe.Fin = Fin;
  Graphe.EnCentimes = false;
  for (int i = 0; i < Nombre(); ++i) {
    const TAffSejour* L = Ligne(i);
    // The sums of a heading row repeat those of its stays and would count them twice.
    if (L->EstRegroupement()) continue;
    const int32_t Nuitees = BornerMontant(L->NbNuiteesAdulte + L->NbNuiteesEnfant);
    switch (Colonne) {
      case csArrivee:
        // Arrivals feed two series, one by day and one by month. Stays arriving on 3 and 20 March
        // with 4 and 6 person-nights make two entries in the first and a single 10 in the second.
        // A stay's nights all go to its arrival, even those spent in the following month.
        CumulerParCle(Graphe.SerieDatee, "", L->Arrivee, Nuitees);
        CumulerParCle(Graphe.SerieLibellee, LibelleMois(L->Arrivee),
                      PremierJourMois(AnneeDe(L->Arrivee), MoisDe(L->Arrivee)), Nuitees);
        break;
      case csHebergement: CumulerParLibelle(Graphe.SerieLibellee, L->NomHebergement, 0, Nuitees); break;
      case csPays: CumulerParLibelle(Graphe.SerieLibellee, TextePays(L->NomPays), 0, Nuitees); break;
      default: CumulerParLibelle(Graphe.SerieLibellee, TexteProvenance(L->NomProvenance), 0, Nuitees); break;
    }
  }
  const std::string Periode = DateCourte(Debut) + " au " + DateCourte(Fin);
  switch (Colonne) {
    case csArrivee: Titre = CP("Nombre de nuitées du : ") + Periode; break;
    case csHebergement: Titre = CP("Nombre de nuitées par hébergement : ") + Periode; break;
    case csPays: Titre = CP("Nombre de nuitées par pays : ") + Periode; break;
    default: Titre = CP("Nombre de nuitées par provenance : ") + Periode; break;
  }
  // The arrival column, the only one that fills SerieDatee, has one more bit set than the others.
  Masque = Colonne == csArrivee ? 7 : 6;
  return true;
}

std::string TTableAffSejour::TitrePeriode() const {
  return "Séjours du " + DateCourte(Debut) + " au " + DateCourte(Fin);
}

// --- deleting --------------------------------------------------------------------------------------

std::vector<TSejourConserve> SupprimerSejoursSelectionnes(TKOVABase& Base) {
  TTableSejour& Sejours = *Base.TableSejour;
  std::vector<TSejourConserve> Conserves;
  // Works on a copy of the Ids, since deselecting and deleting change the selection during the
  // loop.
  const std::vector<int32_t> Ids = Sejours.Selection.Valeurs;
  for (int32_t Id : Ids) {
    TSejour* S = Sejours.ChercherParId(Id);
    if (!S) {
      Sejours.Deselectionner(Id);
      continue;
    }
    TVente* V = S->Vente();
    // A locked sale rules out both ways of deleting below, whatever the state of the invoice.
    const bool Verrouillee = V && V->Verrouillee != 0;
    if (!Verrouillee && S->FactureValidee()) {
      // Deleted from the invoice the sale re-issues: the validated one keeps
      // its own stay, untouched.
      TFacture* F = V ? V->FactureModifiable() : nullptr;
      // The copy is looked for by lodging and first night, and only in an invoice other than the
      // stay's own, so that the validated stay cannot be found as its own copy.
      TSejour* Copie = F && F->Id != S->IdFacture() ? F->SejourDe(S->IdHebergement(), S->PremiereNuit()) : nullptr;
      if (Copie) {
        // The validated stay remains stored, so it has to be deselected here, while the copy is
        // what gets deleted.
        Sejours.Deselectionner(Id);
        Sejours.SupprimerSejour(Copie, true, false);
        continue;
      }
    } else if (!Verrouillee) {
      Sejours.SupprimerSejour(S, true, false);
      continue;
    }
    // Reached by the stays of a locked sale and by validated stays without a copy to delete. They
    // remain selected, and the flag tells the message which reason to give.
    Conserves.push_back({S->NomHote(), S->NomHebergement(), S->PremiereNuit(), Verrouillee});
  }
  return Conserves;
}

std::string MessageSejoursConserves(const std::vector<TSejourConserve>& Conserves) {
  if (Conserves.empty()) return {};
  std::string Texte = Conserves.size() == 1
                          ? "Ce séjour n'a pas été supprimé :"
                          : "Ces " + std::to_string(Conserves.size()) + " séjours n'ont pas été supprimés :";
  // The names are converted from Windows-1252 because the sentences around them are UTF-8.
  for (const TSejourConserve& C : Conserves)
    Texte += "\r\n- " + Cp1252VersUtf8(C.NomHote) + ", " + Cp1252VersUtf8(C.NomHebergement) + ", arrivée le " +
             DateCourte(C.Arrivee) +
             (C.VenteVerrouillee ? " : la vente est verrouillée." : " : sa facture est validée.");
  return Texte;
}
