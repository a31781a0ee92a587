/*
 * Builds the agenda's rows in memory from the open base, one table per day shown.
 * TTableAgenda::SetDate works out the first day of the grid and calls Remplir, which makes a new
 * table for each day, lets it load its events, adds the bookings and one row per unit, then writes
 * the guests of the stays over the unit rows. Visibility is taken from the main window's state
 * while rows are made, and AppliquerFiltres sets it again without a rebuild. Both indexes of a day
 * use the label, so a row already filed changes its label through ChangerLibelle.
 */
#include "model/AffEvenement.h"

#include <algorithm>
#include <unordered_map>

#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "model/Evenement.h"
#include "model/FluxTable.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Prestation.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"

namespace {

// The cast is unchecked: it relies on the rows being TAffEvenement objects, which is what
// AjouterLigne makes.
const TAffEvenement& L(const TKOVAArticle* A) { return *static_cast<const TAffEvenement*>(A); }

int ComparerGenre(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(L(A).Genre, L(B).Genre);
}
int ComparerNomTri(const TKOVAArticle* A, const TKOVAArticle* B) { return ComparerSansCasse(L(A).NomTri, L(B).NomTri); }
int ComparerLibelle(const TKOVAArticle* A, const TKOVAArticle* B) {
  return ComparerSansCasse(L(A).Libelle, L(B).Libelle);
}

// The view state the rows follow: whether the agenda is the active view and
// its three check boxes (every box off without a main window).
struct TEtatAgenda {
  bool Actif = false;
  bool Occupation = false;
  bool Prestations = false;
  bool RendezVous = false;
};
TEtatAgenda EtatAgenda() {
  TEtatAgenda e;
  if (const TAccesFicheMere* f = FicheMere()) {
    e.Actif = f->AgendaActif();
    e.Occupation = f->AgendaOccupation != 0;
    e.Prestations = f->AgendaAutresPlannings != 0;
    e.RendezVous = f->AgendaRendezVous != 0;
  }
  return e;
}

}  // namespace

// --- TAffEvenement -------------------------------------------------------------------------------

TEvenement* TAffEvenement::Evenement() const {
  const TKOVABase* b = BaseCourante();
  // The kind is tested before the lookup because unit and booking rows leave IdSource at 0, which
  // is no event's reference.
  if (Genre != GenreEvenement || !b) return nullptr;
  return b->TableEvenement->ChercherParId(IdSource);
}

// --- TTableAffEvenement --------------------------------------------------------------------------

TTableAffEvenement::TTableAffEvenement(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  // The order of these two calls gives the indexes their numbers, IndexAffichage (0) and
  // IndexGenre (1); swapping them would swap the sort orders callers ask for.
  AjouterIndex(true, {ComparerVisibilite, ComparerGenre, ComparerNomTri, ComparerLibelle});
  AjouterIndex(true, {ComparerGenre, ComparerNomTri, ComparerLibelle});
}

void TTableAffEvenement::SetDate(TJour Jour) {
  // The same day returns without reading the base again; to pick up changed events for an
  // unchanged day, call Remplir.
  if (Jour == Date) return;
  Date = Jour;
  Remplir();
}

TAffEvenement* TTableAffEvenement::AjouterLigne(uint8_t Genre, const std::string& Libelle, const std::string& NomTri,
                                                int32_t Couleur, bool Visible, int32_t IdSource) {
  // The row is filled before Ajouter files it, since kind, sort name, label and visibility are all
  // index keys.
  auto l = std::make_unique<TAffEvenement>(this);
  l->Genre = Genre;
  l->Libelle = Couper(Libelle, 255);
  l->NomTri = Couper(NomTri, 255);
  l->Couleur = Couleur;
  l->IdSource = IdSource;
  l->Visible = Visible ? 1 : 0;
  return Ajouter(true, std::move(l));
}

void TTableAffEvenement::ChangerLibelle(TAffEvenement* Ligne, const std::string& Libelle) {
  ChangerCle(Ligne, &TAffEvenement::Libelle, Couper(Libelle, 255));
}

void TTableAffEvenement::Remplir() {
  Vider();
  const TKOVABase* b = BaseCourante();
  if (!b) return;
  const TEtatAgenda etat = EtatAgenda();
  // Outside the agenda view the events show whatever the check box says.
  const bool visible = !etat.Actif || etat.RendezVous;
  for (const TKOVAArticle* a : b->TableEvenement->Articles) {
    const auto& e = *static_cast<const TEvenement*>(a);
    if (!e.Suspendu && e.TombeLe(Date)) AjouterLigne(TAffEvenement::GenreEvenement, e.Texte, "", 0, visible, e.Id);
  }
}

// --- TTableAgenda --------------------------------------------------------------------------------

TTableAgenda::TTableAgenda(TComposant* AOwner) : TComposant(AOwner) {}
TTableAgenda::~TTableAgenda() = default;

namespace {
bool VueSemaine() {
  const TAccesFicheMere* f = FicheMere();
  return f && f->ZoomReduit;
}
}  // namespace

TJour TTableAgenda::PremierJourAffiche(TJour Jour) {
  int64_t j = Jour;
  // For a TJour, JourDe gives the day of the month. Month view, the 17th of a month whose 1st is a
  // Thursday: 16 days back to the 1st, then 4 - 1 = 3 back to the Monday. The 64-bit count keeps
  // the subtractions from wrapping near the lowest day.
  if (!VueSemaine()) j -= JourDe(Jour) - 1;
  j -= JourDeLaSemaine(static_cast<TJour>(j)) - 1;
  return static_cast<TJour>(std::max<int64_t>(j, INT32_MIN));
}

TJour TTableAgenda::DernierJourAffiche() const {
  // These offsets must agree with the 7 and 42 days made by Remplir. Six weeks hold any month: at
  // most 6 days before the 1st plus 31 makes 37.
  return static_cast<TJour>(std::min<int64_t>(int64_t(PremierJour) + (VueSemaine() ? 6 : 41), INT32_MAX));
}

void TTableAgenda::SetDate(TDateHeure Jour) {
  Date = JourDe(Jour);
  const TJour premier = PremierJourAffiche(Date);
  // Another day of the same grid changes Date alone. The test for an empty grid forces the first
  // build even when the first day equals the initial 0.
  if (premier == PremierJour && !Jours.empty()) return;
  PremierJour = premier;
  Remplir();
}

TTableAffEvenement* TTableAgenda::JourSelonIndex(int I) const {
  return I >= 0 && I < NombreJours() ? Jours[static_cast<size_t>(I)].get() : nullptr;
}

void TTableAgenda::Remplir() {
  // This destroys the day tables, so pointers got earlier from JourSelonIndex, and their rows, are
  // no longer valid.
  Jours.clear();
  const TKOVABase* b = BaseCourante();
  const TEtatAgenda etat = EtatAgenda();
  const int nombre = VueSemaine() ? 7 : 42;
  const bool prestationsVisibles = !etat.Actif || etat.Prestations;
  for (int i = 0; i < nombre; ++i) {
    const TJour jour = static_cast<TJour>(int64_t(PremierJour) + i);
    auto t = std::make_unique<TTableAffEvenement>(this);
    // Date is set directly because SetDate would skip the fill for day 0, the value a new table
    // starts with.
    t->Date = jour;
    t->Remplir();
    if (b) {
      // The bookings of the day, in start order; a booking counts on its
      // sale's current invoice only (a superseded invoice keeps copies).
      std::vector<TKOVAArticle*> reservations;
      b->TableSupplementPrestation->PourChaqueDuJour(jour, &reservations, AjouterArticleListe);
      for (TKOVAArticle* a : reservations) {
        const auto* r = static_cast<const TSupplementPrestation*>(a);
        if (!r->SurFactureCourante()) continue;
        const TPrestation* p = r->Prestation();
        const std::string nom = p ? p->Nom : std::string();
        // The service's name is the sort key, so a day's bookings group by service first and then
        // follow the label, which begins with the start time.
        t->AjouterLigne(TAffEvenement::GenrePrestation, r->HeureDebutTexte() + " " + nom + ": " + NomHoteSupplement(r),
                        nom, p ? p->Couleur : 0, prestationsVisibles);
      }
    }
    Jours.push_back(std::move(t));
  }
  if (!b) return;

  // One row per unit in every day, then the nights of the stays drawn on
  // them: every stay of its sale's current invoice whose nights meet the
  // grid, also one that began before the first day shown.
  const TJour dernier = DernierJourAffiche();
  const bool unitesVisibles = etat.Actif && etat.Occupation;
  // One map per day, in step with Jours, from a unit's Id to its row, so that each night finds its
  // row without a search.
  std::vector<std::unordered_map<int32_t, TAffEvenement*>> lignes(Jours.size());
  for (const TKOVAArticle* a : b->TableHebergement->Articles) {
    const auto* h = static_cast<const THebergement*>(a);
    for (size_t i = 0; i < Jours.size(); ++i)
      lignes[i][h->Id] =
          Jours[i]->AjouterLigne(TAffEvenement::GenreHebergement, h->Nom, h->Nom, h->Couleur, unitesVisibles);
  }
  for (const TKOVAArticle* a : b->TableHebergement->Articles) {
    std::vector<TKOVAArticle*> sejours;
    b->TableSejour->PourChaqueSejourHebergement(a->Id, PremierJour, dernier, &sejours, AjouterArticleListe);
    for (const TKOVAArticle* s : sejours) {
      const auto& sejour = *static_cast<const TSejour*>(s);
      if (!sejour.EstDansFactureVente()) continue;
      // The nights are clipped to the grid: with nights 3 to 9 and a grid from day 5, days 5 to 9
      // are visited, at positions 0 to 4.
      const TJour de = std::max(sejour.PremiereNuit(), PremierJour), a2 = std::min(sejour.DerniereNuit(), dernier);
      // The 64-bit counter lets the loop end even when the last night is the highest TJour.
      for (int64_t nuit = de; nuit <= a2; ++nuit) {
        TAffEvenement* l = lignes[static_cast<size_t>(nuit - PremierJour)][a->Id];
        if (!l) continue;
        // The guest replaces the unit's name as label, but NomTri keeps that name, so the row
        // stays in unit order.
        Jours[static_cast<size_t>(nuit - PremierJour)]->ChangerLibelle(l, sejour.NomHote());
        l->Confirme = sejour.Confirme;
        // The comparisons use the stay's real nights, not the clipped ones: a stay begun before
        // the grid gets no arrival mark. A single night takes both marks, 1 | 2 = 3.
        if (nuit == sejour.PremiereNuit()) l->Marques |= TAffEvenement::MarqueArrivee;
        if (nuit == sejour.DerniereNuit()) l->Marques |= TAffEvenement::MarqueDerniereNuit;
        if (nuit != sejour.PremiereNuit() && nuit != sejour.DerniereNuit()) l->Marques |= TAffEvenement::MarqueNuit;
      }
    }
  }
}

void TTableAgenda::AppliquerFiltres() {
  const TEtatAgenda etat = EtatAgenda();
  // The loop walks a copy of the list, because visibility is a key of the display index and
  // SetVisible acts on a filed row.
  for (const auto& t : Jours)
    for (TKOVAArticle* a : std::vector<TKOVAArticle*>(t->Articles)) {
      const uint8_t g = L(a).Genre;
      a->SetVisible((g == TAffEvenement::GenreHebergement && etat.Occupation) ||
                    (g == TAffEvenement::GenrePrestation && etat.Prestations) ||
                    (g == TAffEvenement::GenreEvenement && etat.RendezVous));
    }
}
