// Accommodation units and their table. The unavailability ranges are in
// Indisponibilite.cpp.

#include "model/Hebergement.h"

#include <algorithm>
#include <map>
#include <optional>

#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/Texte.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
#include "model/Fermeture.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/TarifRetenu.h"
#include "model/TaxeSejour.h"

// --- the unit ------------------------------------------------------------------------------------

THebergement::THebergement(TComposant* AOwner)
    : TRessource(AOwner), Indisponibilites(std::make_unique<TTableIndisponibilite>(this)) {}

THebergement::~THebergement() = default;

// Returns true when the unit ends up holding Valeur, including when it already did, so setting the
// same value again neither warns nor walks the stays. False means the change was refused and the
// field is untouched.
bool THebergement::SetAvecCompteur(uint8_t Valeur) {
  if (Valeur == FAvecCompteur) return true;
  // The meter lines of a validated invoice stay on it, or off it.
  if (CompteursSurFactureValidee()) {
    AfficherAvertissement(MessageCompteursFactures);
    return false;
  }
  EcrireChampPrix(*this, FAvecCompteur, Valeur);
  return true;
}

// The size, reading and writing all go through flux_table on this same object. LireFlux and
// EcrireFlux hand over an error message and always return true, so a caller learns nothing of a
// failure from their result.
int THebergement::TailleEnregistrement() const { return static_cast<int>(flux_table::TailleChamps(*this)); }

bool THebergement::LireFlux(TFlux& F) {
  flux_table::LireChamps(F, *this, ErreurLecture);
  return true;
}

bool THebergement::EcrireFlux(TFlux& F) {
  flux_table::EcrireChamps(F, *this, ErreurEcriture);
  return true;
}

TKOVABase* THebergement::Base() const { return KOVABaseProprietaire(this); }

// The kind is looked up from IdGenre at each call, so no pointer to it is kept. An IdGenre of 0
// means no kind; null comes back then, without a base, or when the Id is not found.
TGenreHebergement* THebergement::Genre() const {
  const TKOVABase* b = Base();
  return b && IdGenre != 0 ? b->TableGenreHebergement->ChercherParId(IdGenre) : nullptr;
}

// Returns whether the kind changed, not whether the call was valid: a null G clears the kind by
// storing 0, and giving the same kind twice returns false the second time.
bool THebergement::SetGenre(const TGenreHebergement* G) {
  const int32_t id = G ? G->Id : 0;
  if (id == IdGenre) return false;
  IdGenre = id;
  return true;
}

std::string THebergement::NomGenre() const {
  const TGenreHebergement* g = Genre();
  return g ? Couper(g->Nom, 50) : std::string();
}

// The unit holds only the Ids of its stay packages. A null package is never contained, added or
// removed: these three methods then return false.
bool THebergement::AvecForfait(const TForfaitSejour* Forfait) const {
  return Forfait && Forfaits.Contient(Forfait->Id);
}

bool THebergement::AjouterForfait(const TForfaitSejour* Forfait) { return Forfait && Forfaits.Ajouter(Forfait->Id); }

bool THebergement::RetirerForfait(const TForfaitSejour* Forfait) { return Forfait && Forfaits.Supprimer(Forfait->Id); }

// Returns true as soon as Fonction returns true, which also ends the walk, and false when the list
// runs out or there is no base.
bool THebergement::PourChaqueForfait(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  const TKOVABase* b = Base();
  if (!b) return false;
  // The walk runs over a copy of the Ids, so Fonction may add or remove packages of this unit
  // without upsetting the loop. An Id that no longer resolves to a package is skipped.
  const std::vector<int32_t> ids = Forfaits.Valeurs;
  for (int32_t id : ids)
    if (TForfaitSejour* f = b->TableForfaitSejour->ForfaitParId(id); f && Fonction(Contexte, f, Param)) return true;
  return false;
}

// Asks for one night tariff for each person level of the base, all starting on the base's first
// day, so that a new season has a tariff at every level for this unit. Nothing is done without a
// base or a season.
void THebergement::CreerTarifsSaison(const TSaison* Saison) {
  TKOVABase* b = Base();
  if (!b || !Saison) return;
  for (const TKOVAArticle* n : b->TableTarifParPersonne->Articles)
    b->TableTarifHebergement->AjouterTarif(b->PremierJour(), Id, Saison->Id, n->Id);
}

// --- tariffs of a day ----------------------------------------------------------------------------

TTarifCompose* THebergement::TarifDuJour(TJour Jour, int32_t NbPersonnes, TJour* Jusqua) const {
  // Jusqua is passed on to the tariff table and is left as the caller set it when there is no
  // base.
  const TKOVABase* b = Base();
  return b ? b->TableTarifHebergement->TarifParPersonnes(Jour, Id, NbPersonnes, Jusqua) : nullptr;
}

// A night without a tariff gives 0, which can't be told from a tariff that amounts to 0; a caller
// that needs the difference must use TarifDuJour. The other amounts of the night and of the extra
// bed follow the same rule.
int32_t THebergement::PrixNuit(TJour Jour, int32_t NbPersonnes) const {
  const TTarifCompose* t = TarifDuJour(Jour, NbPersonnes);
  return t ? t->Montant() : 0;
}

int32_t THebergement::PrixNuitHT(TJour Jour, int32_t NbPersonnes) const {
  const TTarifCompose* t = TarifDuJour(Jour, NbPersonnes);
  return t ? t->MontantHT() : 0;
}

int32_t THebergement::TVANuit(TJour Jour, int32_t NbPersonnes) const {
  const TTarifCompose* t = TarifDuJour(Jour, NbPersonnes);
  return t ? t->MontantTVA() : 0;
}

// The number of persons attached to the tariff's level, from which the extra beds are worked out.
// No value is returned for a missing tariff, an inactive one or one without a person level, so
// that these cases stay distinct from a threshold of 0.
std::optional<int32_t> SeuilLitsSupp(const TTarifCompose* Tarif) {
  if (!Tarif || !Tarif->Actif() || !Tarif->NiveauPersonnes()) return std::nullopt;
  return Tarif->PersonnesNiveau();
}

// NbPersonnes serves twice: it picks the tariff of the day, whose level gives the threshold, and
// it is then compared with that threshold by LitsSupp.
int32_t THebergement::NbLitsSuppJour(TJour Jour, int32_t NbPersonnes) const {
  return LitsSupp(SeuilLitsSupp(TarifDuJour(Jour, NbPersonnes)), NbPersonnes);
}

// Extra bed tariffs depend on the unit and the day only, hence 0 for both the season and the
// level. CreerTarifs, CopierTarifLitSupp and DupliquerHebergement use the same pair of zeros, and
// must go on doing so for the tariff to be found here.
TTarifCompose* THebergement::TarifLitSuppDuJour(TJour Jour) const {
  const TKOVABase* b = Base();
  return b ? b->TableTarifLitSupp->TarifDuJour(Jour, Id, 0, 0) : nullptr;
}

int32_t THebergement::PrixLitSupp(TJour Jour) const {
  const TTarifCompose* t = TarifLitSuppDuJour(Jour);
  return t ? t->Montant() : 0;
}

int32_t THebergement::PrixLitSuppHT(TJour Jour) const {
  const TTarifCompose* t = TarifLitSuppDuJour(Jour);
  return t ? t->MontantHT() : 0;
}

int32_t THebergement::TVALitSupp(TJour Jour) const {
  const TTarifCompose* t = TarifLitSuppDuJour(Jour);
  return t ? t->MontantTVA() : 0;
}

// A night counts once whatever the number of persons, since that number already chose the tariff;
// extra beds are counted by Quantite in the method below.
void THebergement::AjouterAffichageTVANuit(TJour Jour, int32_t NbPersonnes, TTableAffichageTVA& Table) const {
  if (const TTarifCompose* t = TarifDuJour(Jour, NbPersonnes)) t->AjouterAffichageTVA(Table, 1);
}

void THebergement::AjouterAffichageTVALitSupp(TJour Jour, int32_t Quantite, TTableAffichageTVA& Table) const {
  if (const TTarifCompose* t = TarifLitSuppDuJour(Jour)) t->AjouterAffichageTVA(Table, Quantite);
}

// --- stays and unavailability --------------------------------------------------------------------

bool THebergement::PourChaqueSejour(TJour De, TJour A, void* Param, TFonctionParcours Fonction, void* Contexte) const {
  TKOVABase* b = Base();
  return b && b->TableSejour->PourChaqueSejourHebergement(Id, De, A, Param, Fonction, Contexte);
}

bool THebergement::PourChaqueSejourTous(void* Param, TFonctionParcours Fonction, void* Contexte) const {
  TKOVABase* b = Base();
  return b && b->TableSejour->PourChaqueSejourHebergementTous(Id, Param, Fonction, Contexte);
}

// The walk is stopped at its first stay, so the result is true as soon as one stay exists,
// whatever its dates.
bool THebergement::ASejours() const { return PourChaqueSejourTous(nullptr, ArreterAuPremier); }

// A unit outside a base has no stays to look at and counts as free of them.
bool THebergement::SansSejour(TJour De, TJour A) const {
  const TKOVABase* b = Base();
  return !b || !b->TableSejour->HebergementOccupe(Id, De, A);
}

bool THebergement::SansIndisponibilite(TJour De, TJour A) const { return !Indisponibilites->Chevauche(De, A); }

bool THebergement::EstIndisponible(TJour Jour) const { return Indisponibilites->IndisponibiliteDuJour(Jour); }

// Free means neither a stay nor an unavailability over the period. An empty period, such as De =
// 20 and A = 19, is free by definition, and both tables are left unasked.
bool THebergement::EstLibre(TJour De, TJour A) const {
  const TKOVABase* b = Base();
  if (!b || A < De) return true;
  return !b->TableSejour->HebergementOccupe(Id, De, A) && SansIndisponibilite(De, A);
}

bool THebergement::PourChaqueIndisponibilite(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                             void* Contexte) const {
  return Indisponibilites->PourChaqueIndisponibilite(De, A, Param, Fonction, Contexte);
}

bool THebergement::BasculerIndisponibilite(TJour De, TJour A) { return Indisponibilites->Basculer(De, A); }

// --- the table -----------------------------------------------------------------------------------

TTableHebergement::TTableHebergement(TComposant* AOwner, bool Possede) : TTableRessource(AOwner, Possede) {
  // The callback keeps the address of this table, so the table must stay where it was built for as
  // long as SurVerification can be called.
  SurVerification = [this](TBase*) { Verifier(); };
}

bool TTableHebergement::LireFlux(TFlux& F, int32_t& Nombre) {
  return LireRessources<THebergement>(F, Nombre, THebergement::ErreurLecture);
}

// Refuses a null article, one that is not an accommodation unit, and a unit with a stay at any
// date. SupprimerHebergement relies on this test before it touches anything.
bool TTableHebergement::PeutSupprimer(TKOVAArticle* Article) {
  const auto* h = dynamic_cast<const THebergement*>(Article);
  return h && !h->ASejours();
}

int TTableHebergement::PositionSelectionne(int I) const {
  const THebergement* h = HebergementSelectionne(I);
  // No selected unit, or one whose index position is negative, gives 0, so the result never falls
  // below the first position.
  return h ? std::max(0, PositionDansIndex(h)) : 0;
}

THebergement* TTableHebergement::HebergementParNom(const std::string& Nom) const {
  return static_cast<THebergement*>(ChercherParNom(Nom));
}

// A unit does not clash with itself: passing it as Hebergement lets it keep its own name. With a
// null Hebergement, as for a unit still to be created, the name must be borne by no unit.
bool TTableHebergement::NomDisponible(const std::string& Nom, const THebergement* Hebergement) const {
  const THebergement* Porteur = HebergementParNom(Nom);
  return !Porteur || Porteur == Hebergement;
}

bool TTableHebergement::AvecCompteurs() const {
  return std::any_of(Articles.begin(), Articles.end(),
                     [](const TKOVAArticle* a) { return static_cast<const THebergement*>(a)->AvecCompteur() != 0; });
}

bool TTableHebergement::AvecTaxeSejour() const {
  // A unit with a flat-rate or a percentage tax.
  const TKOVABase* b = KOVABaseProprietaire(this);
  return b && std::any_of(Articles.begin(), Articles.end(), [b](const TKOVAArticle* a) {
           return b->TableTaxeSejourForfaitaire->HebergementAvecTaxe(a->Id) ||
                  b->TableTaxeSejourPourcentage->HebergementAvecTaxe(a->Id);
         });
}

// Covers both the flat-rate and the percentage taxes of the unit. The base's first day is the
// floor: it is returned for a null unit or when no line is later, and it is 0 without a base.
TJour TTableHebergement::DernierJourLignesTaxe(const THebergement* Hebergement) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TJour premier = b ? b->PremierJour() : 0;
  if (!b || !Hebergement) return premier;
  // The latest day of a tax line of one of the unit's taxes.
  TJour jour = premier;
  // The two tables have different types, and a braced list needs a single one, hence the casts to
  // their common base.
  for (const TTableTaxeSejour* taxes : {static_cast<const TTableTaxeSejour*>(b->TableTaxeSejourForfaitaire.get()),
                                        static_cast<const TTableTaxeSejour*>(b->TableTaxeSejourPourcentage.get())}) {
    std::vector<TKOVAArticle*> liste;
    taxes->PourChaqueTaxeHebergement(Hebergement->Id, &liste, AjouterArticleListe);
    // A tax without a usable last day makes DernierJourTaxe return false and is ignored. With a
    // first day of 10 and taxes ending on 40 and 25, the result is 40.
    for (const TKOVAArticle* t : liste)
      if (TJour j = 0; taxes->TableLignes()->DernierJourTaxe(t->Id, j)) jour = std::max(jour, j);
  }
  return jour;
}

// Unlike DernierJourLignesTaxe, this takes the day DebutTaxe gives for each tax and not the last
// day of its lines. The latest of them is returned, never earlier than the base's first day.
TJour TTableHebergement::DernierJourTaxeVerrouille(int32_t IdHebergement) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TJour premier = b ? b->PremierJour() : 0;
  if (!b) return premier;
  TJour jour = premier;
  for (const TTableTaxeSejour* taxes : {static_cast<const TTableTaxeSejour*>(b->TableTaxeSejourForfaitaire.get()),
                                        static_cast<const TTableTaxeSejour*>(b->TableTaxeSejourPourcentage.get())}) {
    std::vector<TKOVAArticle*> liste;
    taxes->PourChaqueTaxeHebergement(IdHebergement, &liste, AjouterArticleListe);
    for (const TKOVAArticle* t : liste) jour = std::max(jour, taxes->DebutTaxe(t->Id));
  }
  return jour;
}

int32_t TTableHebergement::CapaciteTotale() const {
  int64_t total = 0;
  for (const TKOVAArticle* a : Articles) total += static_cast<const THebergement*>(a)->Capacite;
  return static_cast<int32_t>(total);
}

// Counts, over all the units, the unavailable nights from De to A, both included, and the places
// they stand for, which are the nights times the unit's capacity. Both results are written even
// when nothing is found, as 0.
void TTableHebergement::StatistiquesIndisponibilite(TJour De, TJour A, int32_t& NbNuits, int32_t& NbPlaces) const {
  int64_t nuits = 0, places = 0;
  for (const TKOVAArticle* a : Articles) {
    const auto* h = static_cast<const THebergement*>(a);
    std::vector<TKOVAArticle*> plages;
    h->PourChaqueIndisponibilite(De, A, &plages, AjouterArticleListe);
    for (const TKOVAArticle* p : plages) {
      const auto* r = static_cast<const TIndisponibilite*>(p);
      // Only the part of the range inside the period counts. For De = 10, A = 20 and a range from
      // 15 to 25, the nights are 20 - 15 + 1 = 6, and a unit of capacity 4 adds 24 places. The
      // subtraction is done in 64 bits, and a range that misses the period gives 0 or less and is
      // skipped.
      const int64_t n = int64_t(std::min(A, r->DernierJour)) - std::max(De, r->PremierJour) + 1;
      if (n <= 0) continue;
      nuits += n;
      places += n * h->Capacite;
    }
  }
  NbNuits = static_cast<int32_t>(nuits);
  NbPlaces = static_cast<int32_t>(places);
}

// True means that Fonction stopped the walk; false covers a walk that ran to its end, no free unit
// at all, and a closure.
bool TTableHebergement::PourChaqueHebergementLibre(TJour De, TJour A, void* Param, TFonctionParcours Fonction,
                                                   void* Contexte) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // A closure during the period applies to the whole establishment, so no unit is offered,
  // whatever its own state.
  if (b && b->TableFermeture->FermeturePendant(De, A)) return false;
  for (TKOVAArticle* a : Articles) {
    const auto* h = static_cast<const THebergement*>(a);
    if (h->SansSejour(De, A) && h->SansIndisponibilite(De, A) && Fonction(Contexte, a, Param)) return true;
  }
  return false;
}

void TTableHebergement::AjouterForfaitPartout(const TForfaitSejour* Forfait) {
  for (TKOVAArticle* a : Articles) static_cast<THebergement*>(a)->AjouterForfait(Forfait);
}

// Works from the Id alone, so it needs no package object, unlike AjouterForfaitPartout.
void TTableHebergement::RetirerForfaitPartout(int32_t IdForfait) {
  for (TKOVAArticle* a : Articles) static_cast<THebergement*>(a)->Forfaits.Supprimer(IdForfait);
}

void TTableHebergement::CreerTarifsSaisonPartout(const TSaison* Saison) {
  for (TKOVAArticle* a : Articles) static_cast<THebergement*>(a)->CreerTarifsSaison(Saison);
}

// True when at least one stay of the unit meets three conditions together: its accommodation is
// invoiced, that invoice is validated, and the stay has a meter. SetAvecCompteur depends on it to
// refuse a change.
bool THebergement::CompteursSurFactureValidee() const {
  const TKOVABase* b = Base();
  if (!b) return false;
  std::vector<TKOVAArticle*> sejours;
  b->TableSejour->PourChaqueSejourHebergementTous(Id, &sejours, AjouterArticleListe);
  return std::any_of(sejours.begin(), sejours.end(), [b](const TKOVAArticle* a) {
    const auto* s = static_cast<const TSejour*>(a);
    // The inner function stops at the first meter, so the walk only tells whether there is one.
    return s->HebergementFacture() && b->TableFacture->ValideeParId(s->IdFacture()) &&
           s->PourChaqueCompteur(nullptr, [](void*, TKOVAArticle*, void*) { return true; });
  });
}

namespace {

// True when a validated stay of the unit that its nights' tariffs price (not
// booked in a stay package) has a night priced on or after Jour (at all when
// Tous).
bool NuitValideeDepuis(const TKOVABase& B, const THebergement& H, TJour Jour, bool Tous) {
  std::vector<TKOVAArticle*> sejours;
  B.TableSejour->PourChaqueSejourHebergementTous(H.Id, &sejours, AjouterArticleListe);
  return std::any_of(sejours.begin(), sejours.end(), [&](const TKOVAArticle* a) {
    const auto* s = static_cast<const TSejour*>(a);
    // Only the tariff day of the stay's last night is compared. With Jour = 100, a stay whose last
    // night is priced on day 99 does not count, and one priced on day 100 does. Tous drops the
    // date test but still requires a validated invoice and a stay outside any package.
    return !s->EstDansForfait() && B.TableFacture->ValideeParId(s->IdFacture()) &&
           (Tous || s->JourTarif(s->DerniereNuit()) >= Jour);
  });
}

}  // namespace

// Copies the source's tariff of the day onto the target, for one season and level. False is
// returned only when validated nights forbid it; having nothing to copy, or the same unit on both
// sides, is a success without effect.
bool TTableHebergement::CopierTarif(TTableTarifCompose& Table, const THebergement& Source, THebergement& Cible,
                                    TJour Jour, int32_t IdSaison, int32_t IdNiveau) {
  const TTarifCompose* source = Table.TarifDuJour(Jour, Source.Id, IdSaison, IdNiveau);
  if (!source || &Source == &Cible) return true;
  TKOVABase* b = KOVABaseProprietaire(this);
  TTarifCompose* cible = Table.TarifDuJour(Jour, Cible.Id, IdSaison, IdNiveau);
  // The copy prices the target's nights from Jour on, and every night
  // before its group's first tariff when it becomes that one.
  const TTarifCompose* precedent = cible ? Table.Voisin(cible, -1) : nullptr;
  // True when no earlier tariff of the same group precedes the copy. If the target's first tariff
  // starts on day 50 and Jour is 100, the copy comes second and only nights from 100 on matter. If
  // it starts on day 100 or later, the copy becomes the first, also prices the nights before it,
  // and any validated stay blocks it.
  const bool premier = !cible || (cible->Debut() >= Jour && !(precedent && precedent->MemeGroupe(*cible)));
  if (b && NuitValideeDepuis(*b, Cible, Jour, premier)) return false;
  // A tariff that starts exactly on Jour is reused and made active again. One that starts on
  // another day is left alone and a new one is added at Jour, so the prices of the days before
  // keep their own tariff.
  if (cible && cible->Debut() == Jour)
    cible->SetActif(1);
  else
    cible = Table.AjouterTarif(Jour, Cible.Id, IdSaison, IdNiveau);
  if (!cible) return true;
  // The target's components are emptied first, so that a reused tariff keeps nothing of its former
  // price.
  cible->ViderComposants();
  cible->CopierComposants(*source);
  return true;
}

bool TTableHebergement::CopierTarifHebergement(THebergement* Hebergement, TJour Jour, const TSaison* Saison,
                                               const TTarifParPersonne* Niveau) {
  TKOVABase* b = KOVABaseProprietaire(this);
  // The source is the first selected unit; Hebergement is the target. Without a selection nothing
  // is copied and the result is still true.
  const THebergement* source = HebergementSelectionne(0);
  if (!b || !Hebergement || !source) return true;
  return CopierTarif(*b->TableTarifHebergement, *source, *Hebergement, Jour, Saison ? Saison->Id : 0,
                     Niveau ? Niveau->Id : 0);
}

bool TTableHebergement::CopierTarifLitSupp(THebergement* Hebergement, TJour Jour) {
  TKOVABase* b = KOVABaseProprietaire(this);
  const THebergement* source = HebergementSelectionne(0);
  if (!b || !Hebergement || !source) return true;
  return CopierTarif(*b->TableTarifLitSupp, *source, *Hebergement, Jour, 0, 0);
}

// Gives a unit its starting tariffs, all from the base's first day: one for the extra bed, then
// one for each pair of season and level. With 3 seasons and 4 levels, that makes 12 night tariffs.
// They are tied to the unit by H.Id, so the unit must already have been added to the table.
void TTableHebergement::CreerTarifs(const THebergement& H, bool LitSuppActif) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  const TJour premier = b->PremierJour();
  // The extra bed tariff is created in both cases, and only switched off when LitSuppActif is
  // false, so it can be found and activated later.
  if (TTarifCompose* t = b->TableTarifLitSupp->AjouterTarif(premier, H.Id, 0, 0); t && !LitSuppActif) t->SetActif(0);
  for (const TKOVAArticle* s : b->TableSaison->Articles)
    for (const TKOVAArticle* n : b->TableTarifParPersonne->Articles)
      b->TableTarifHebergement->AjouterTarif(premier, H.Id, s->Id, n->Id);
}

// Adds a unit with the default kind, if the base has one, and an active extra bed tariff. Null is
// returned without a base or when the unit could not be added, and no tariff is created then.
THebergement* TTableHebergement::NouvelHebergement() {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return nullptr;
  auto nouveau = std::make_unique<THebergement>(this);
  if (const TGenreHebergement* g = b->TableGenreHebergement->GenreParDefaut()) nouveau->IdGenre = g->Id;
  THebergement* h = Ajouter(true, std::move(nouveau));
  if (h) CreerTarifs(*h, true);
  return h;
}

// Adds a unit with the given values; its extra bed tariff starts inactive, unlike that of
// NouvelHebergement. The fields are set before Ajouter, so the unit enters the table with its
// final name, cut to the allowed length.
THebergement* TTableHebergement::CreerHebergement(const std::string& Nom, int32_t Couleur, uint8_t AvecCompteur,
                                                  int32_t NbAdultesDefaut, int32_t IdGenre) {
  if (!KOVABaseProprietaire(this)) return nullptr;
  auto nouveau = std::make_unique<THebergement>(this);
  nouveau->Nom = Couper(Nom, TRessource::LongueurNom);
  nouveau->Couleur = Couleur;
  nouveau->SetAvecCompteur(AvecCompteur);
  nouveau->NbAdultesDefaut = NbAdultesDefaut;
  nouveau->IdGenre = IdGenre;
  THebergement* h = Ajouter(true, std::move(nouveau));
  if (h) CreerTarifs(*h, false);
  return h;
}

void TTableHebergement::DupliquerHebergement(const THebergement* Hebergement, int Nombre) {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b || !Hebergement) return;
  const TJour premier = b->PremierJour();
  // Both tariffs must exist, which CreerHebergement has seen to for the copy. The active state is
  // carried over as well, since the new extra bed tariff starts inactive whatever the original's
  // state.
  auto copierTarif = [&](TTableTarifCompose& Table, const THebergement& Copie, int32_t IdSaison, int32_t IdNiveau) {
    const TTarifCompose* source = Table.TarifDuJour(premier, Hebergement->Id, IdSaison, IdNiveau);
    TTarifCompose* cible = Table.TarifDuJour(premier, Copie.Id, IdSaison, IdNiveau);
    if (!source || !cible) return;
    cible->SetActif(source->Actif());
    cible->CopierComposants(*source);
  };
  // Numbering starts at 2, the original standing for the first, so Nombre is the total wanted: 3
  // tries the numbers 2 and 3, and 1 or less creates nothing. Only the tariffs in force on the
  // base's first day are copied.
  for (int n = 2; n <= Nombre; ++n) {
    const std::string nom = Couper(Hebergement->Nom + " " + CompleterZeros(std::to_string(n), 2), 50);
    // A number whose name a unit has already is passed over.
    THebergement* copie = CreerHebergement(nom, Hebergement->Couleur, Hebergement->AvecCompteur(),
                                           Hebergement->NbAdultesDefaut, Hebergement->IdGenre);
    if (!copie) continue;
    for (const TKOVAArticle* s : b->TableSaison->Articles)
      for (const TKOVAArticle* niveau : b->TableTarifParPersonne->Articles)
        copierTarif(*b->TableTarifHebergement, *copie, s->Id, niveau->Id);
    copierTarif(*b->TableTarifLitSupp, *copie, 0, 0);
  }
}

bool TTableHebergement::SupprimerHebergement(THebergement*& Hebergement) {
  if (!Hebergement || !PeutSupprimer(Hebergement)) return false;
  // The Id is read before the removal, because the unit can't be relied on afterwards and its
  // taxes and tariffs are found by that Id. They are deleted only once the removal has succeeded,
  // so a unit that stays keeps its prices.
  const int32_t id = Hebergement->Id;
  if (!Supprimer(Hebergement)) return false;
  // The unit gone, none of its taxes and tariffs is kept: those of every
  // season and level, and its extra bed's.
  if (TKOVABase* b = KOVABaseProprietaire(this)) {
    b->TableTaxeSejourForfaitaire->SupprimerTaxesHebergement(id);
    b->TableTaxeSejourPourcentage->SupprimerTaxesHebergement(id);
    b->TableTarifHebergement->SupprimerTarifsDeElement(id);
    b->TableTarifLitSupp->SupprimerTarifsDeElement(id);
  }
  return true;
}

// Drops from each unit the package Ids that no longer match a package of the base. It runs through
// the SurVerification callback set in the constructor, and does nothing without a base, as every
// Id would then look unknown.
void TTableHebergement::Verifier() {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  for (TKOVAArticle* a : Articles) {
    TTableInt& forfaits = static_cast<THebergement*>(a)->Forfaits;
    // The list made again from the Ids kept, in their order (taking them
    // out one by one would move the rest each time).
    const std::vector<int32_t> ids = forfaits.Valeurs;
    forfaits.Vider();
    for (int32_t id : ids)
      if (b->TableForfaitSejour->ForfaitParId(id)) forfaits.Ajouter(id);
  }
}

// Moves the flat-rate tax lines of the units' stays onto copies of the taxes that belong to each
// unit. The map is rebuilt for each unit, so two units that shared a tax end up with separate
// ones.
void TTableHebergement::ConvertirTaxesForfaitaires() {
  TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  for (TKOVAArticle* a : Articles) {
    const auto* h = static_cast<const THebergement*>(a);
    std::vector<TKOVAArticle*> sejours;
    h->PourChaqueSejourTous(&sejours, AjouterArticleListe);
    // All the lines of the unit are gathered before any changes tax, so the changes below can't
    // disturb the walk over the stays.
    std::vector<TKOVAArticle*> lignes, lignesSejour;
    for (const TKOVAArticle* s : sejours) {
      static_cast<const TSejour*>(s)->LignesTaxeForfaitaire(lignesSejour);
      lignes.insert(lignes.end(), lignesSejour.begin(), lignesSejour.end());
    }
    // The first time a tax is met for this unit, the unit gets its own copy.
    std::map<int32_t, int32_t> copies;
    TTableTaxeSejourForfaitaire& taxes = *b->TableTaxeSejourForfaitaire;
    for (TKOVAArticle* a : lignes) {
      auto& l = *static_cast<TSupplementTaxe*>(a);
      auto it = copies.find(l.IdTaxe());
      if (it == copies.end()) {
        // A copy of the tax (its guest status, its dated rates) for the unit;
        // 0 when none was made.
        const auto* t = static_cast<const TTaxeSejourForfaitaire*>(taxes.ChercherParId(l.IdTaxe()));
        const TTaxeSejourForfaitaire* copie = t ? taxes.CopierTaxe(t, h->Id) : nullptr;
        // A failed copy is remembered as 0, so it is not tried again for the next line, and the
        // lines concerned keep their tax. If three lines carry tax 7 and its copy gets Id 12, the
        // copy is made once and all three move to 12.
        it = copies.emplace(l.IdTaxe(), copie ? copie->Id : 0).first;
      }
      if (it->second != 0)
        if (TTableSupplementTaxe* t = l.Table()) t->ChangerTaxe(&l, it->second);
    }
  }
  // This must come after the last unit: the taxes without a unit may be the originals that the
  // loop still has to copy from.
  b->TableTaxeSejourForfaitaire->SupprimerTaxesSansHebergement();
}
