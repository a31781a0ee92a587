// The table of stays: its indexes (and the free-unit search they allow), its
// stream, the walks, and every change of a stay (creation, copy, deletion,
// nights, unit, persons).

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Patience.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/Facture.h"
#include "model/FraisGeneraux.h"
#include "model/RelationFactureRessource.h"
#include "model/Vente.h"
#include "model/OccupationSejour.h"
#include "model/Sejour.h"
#include "model/TarifParPersonne.h"
#include "model/PrixFacture.h"

namespace {
const char* const ErreurLectureSejourTable = "WinSejour : Erreur de lecture";
const char* const ErreurEcritureSejourTable = "WinSejour : Erreur d'écriture";

template <int32_t TSejour::*Champ>
int ComparerChamp(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TSejour*>(A)->*Champ, static_cast<const TSejour*>(B)->*Champ);
}

template <int32_t TSejour::*Champ>
TCleIndex CleChampSejourTable(const TKOVAArticle* A) {
  return {CodeCle(static_cast<const TSejour*>(A)->*Champ), 0};
}
TCleIndex CleHebergementPremiereNuitSejourTable(const TKOVAArticle* A) {
  const auto* s = static_cast<const TSejour*>(A);
  return {CodeCle(CodeCle(s->IdHebergement()), CodeCle(s->PremiereNuit())), 0};
}

int64_t Longueur(const TSejour& S) { return std::max<int64_t>(0, int64_t(S.DerniereNuit()) - S.PremiereNuit()); }

TJour VersJour(int64_t J) { return BornerMontant(J); }
}  // namespace

TTableSejour::TTableSejour(TComposant* AOwner, bool Possede) : TTableArticle(AOwner, Possede) {
  AjouterIndex(true, {ComparerChamp<&TSejour::IdVenteAvant50>}, CleChampSejourTable<&TSejour::IdVenteAvant50>);
  AjouterIndex(true, {ComparerChamp<&TSejour::FIdFacture>}, CleChampSejourTable<&TSejour::FIdFacture>);
  AjouterIndex(true, {ComparerChamp<&TSejour::FPremiereNuit>}, CleChampSejourTable<&TSejour::FPremiereNuit>);
  AjouterIndex(true, {ComparerChamp<&TSejour::FDerniereNuit>}, CleChampSejourTable<&TSejour::FDerniereNuit>);
  AjouterIndex(true, {ComparerChamp<&TSejour::FIdHebergement>}, CleChampSejourTable<&TSejour::FIdHebergement>);
  AjouterIndex(true, {ComparerChamp<&TSejour::FIdHebergement>, ComparerChamp<&TSejour::FPremiereNuit>},
               CleHebergementPremiereNuitSejourTable);
  SurVerification = [this](TBase*) { Verifier(); };
}

TTableSejour::~TTableSejour() = default;

// --- stream --------------------------------------------------------------------------------------

int64_t TTableSejour::TailleFlux() { return flux_table::TailleTable<TSejour>(*this); }

bool TTableSejour::LireFlux(TFlux& F, int32_t& Nombre) {
  // A file older than 5.1.4.0 brings the stays' nights in blocks after each
  // stay: they go into the occupancy table in bulk (its index built once at
  // the end, whatever order the stays come in). The temporary table of the
  // blocks lives while the stays are read; both end whatever ends the
  // reading.
  TTableOccupationSejour* occupations = VersionLueAnterieure(this, 5, 1, 4, 0) ? Occupations() : nullptr;
  if (occupations) occupations->DebutChargement();
  struct TFin {
    TTableSejour& T;
    TTableOccupationSejour* Occupations;
    ~TFin() {
      if (Occupations) Occupations->FinChargement();
      T.OccupationAncienne.reset();
      T.Durees.Nombre = -1;
    }
  } fin{*this, occupations};
  return flux_table::LireTable<TSejour>(*this, F, Nombre, {ErreurLectureSejourTable});
}

bool TTableSejour::EcrireFlux(TFlux& F) { return flux_table::EcrireTable<TSejour>(*this, F, ErreurEcritureSejourTable); }

void TTableSejour::Vider() {
  TTableArticle::Vider();
  Durees.Nombre = -1;
}

TTableOccupationHebergementAvt514& TTableSejour::TableOccupationAncienne() {
  if (!OccupationAncienne) OccupationAncienne = std::make_unique<TTableOccupationHebergementAvt514>(this);
  return *OccupationAncienne;
}

TTableOccupationSejour* TTableSejour::Occupations() const {
  TKOVABase* b = KOVABaseProprietaire(this);
  return b ? b->TableOccupationSejour.get() : nullptr;
}

// --- the longest stay of each unit ---------------------------------------------------------------

const TTableSejour::TDurees& TTableSejour::DureesAJour() const {
  if (Durees.Nombre == Nombre() && Durees.DernierId == DernierId) return Durees;
  Durees.Max.clear();
  for (const TKOVAArticle* a : Articles) {
    const auto* s = static_cast<const TSejour*>(a);
    int64_t& m = Durees.Max[s->IdHebergement()];
    m = std::max(m, Longueur(*s));
  }
  Durees.Nombre = Nombre();
  Durees.DernierId = DernierId;
  return Durees;
}

void TTableSejour::NoterDuree(const TSejour& S) {
  // Called by the table's own operations, which bring the lengths up to
  // date before changing anything (DureesAJour): the change is noted here
  // and the table's count and last Id are those of the noted state.
  int64_t& m = Durees.Max[S.IdHebergement()];
  m = std::max(m, Longueur(S));
  Durees.Nombre = Nombre();
  Durees.DernierId = DernierId;
}

// --- walks ---------------------------------------------------------------------------------------

int TTableSejour::PositionDebut(int NumeroIndex, const TSejour& Sonde) const {
  return Tri(NumeroIndex)->ChercherPositionForcee(&Sonde);
}

namespace {
// Walks an index from the probe's place while Garder(stay) holds, calling
// Fonction for the stays that Retenir accepts.
template <class FGarder, class FRetenir>
bool ParcourirDepuis(const std::vector<TKOVAArticle*>& V, int Debut, FGarder Garder, FRetenir Retenir, void* Param,
                     TFonctionParcours Fonction, void* Contexte) {
  for (size_t i = static_cast<size_t>(Debut); i < V.size(); ++i) {
    auto* s = static_cast<TSejour*>(V[i]);
    if (!Garder(*s)) break;
    if (Retenir(*s) && Fonction(Contexte, s, Param)) return true;
  }
  return false;
}
bool Toujours(const TSejour&) { return true; }
}  // namespace

bool TTableSejour::PourChaqueSejourFacture(int32_t IdFacture, void* Param, TFonctionParcours Fonction, void* Contexte) {
  TSejour sonde;
  sonde.FIdFacture = IdFacture;
  // Found once while the invoice is priced (NuitsFacture.h).
  if (TListePartagee* l = ListePartagee(*this, IdFacture)) {
    if (!l->Lue) {
      ParcourirDepuis(
          Tri(IndexFacture)->Articles, PositionDebut(IndexFacture, sonde),
          [&](const TSejour& s) { return s.IdFacture() == IdFacture; }, Toujours, &l->Articles, AjouterArticleListe,
          nullptr);
      l->Lue = true;
    }
    if (VerificationPrix()) {
      std::vector<TKOVAArticle*> frais;
      ParcourirDepuis(
          Tri(IndexFacture)->Articles, PositionDebut(IndexFacture, sonde),
          [&](const TSejour& s) { return s.IdFacture() == IdFacture; }, Toujours, &frais, AjouterArticleListe, nullptr);
      if (frais != l->Articles) {
        std::fprintf(stderr, "Montant gardé périmé : facture %d, séjours\n", IdFacture);
        std::abort();
      }
    }
    for (TKOVAArticle* a : l->Articles)
      if (Fonction(Contexte, a, Param)) return true;
    return false;
  }
  return ParcourirDepuis(
      Tri(IndexFacture)->Articles, PositionDebut(IndexFacture, sonde),
      [&](const TSejour& s) { return s.IdFacture() == IdFacture; }, Toujours, Param, Fonction, Contexte);
}

bool TTableSejour::PourChaqueSejourVente4999(int32_t IdVente, void* Param, TFonctionParcours Fonction, void* Contexte) {
  TSejour sonde;
  sonde.IdVenteAvant50 = IdVente;
  return ParcourirDepuis(
      Tri(IndexVenteAvant50)->Articles, PositionDebut(IndexVenteAvant50, sonde),
      [&](const TSejour& s) { return s.IdVenteAvant50 == IdVente; }, Toujours, Param, Fonction, Contexte);
}

bool TTableSejour::PourChaqueSejourHebergementTous(int32_t IdHebergement, void* Param, TFonctionParcours Fonction,
                                                   void* Contexte) {
  TSejour sonde;
  sonde.FIdHebergement = IdHebergement;
  return ParcourirDepuis(
      Tri(IndexHebergement)->Articles, PositionDebut(IndexHebergement, sonde),
      [&](const TSejour& s) { return s.IdHebergement() == IdHebergement; }, Toujours, Param, Fonction, Contexte);
}

template <class F>
bool TTableSejour::ParcourirHebergement(int32_t IdHebergement, TJour De, TJour A, F&& Fonction) const {
  const TDurees& d = DureesAJour();
  const auto it = d.Max.find(IdHebergement);
  if (it == d.Max.end()) return false;  // no stay on the unit
  // A stay overlapping [De, A] starts at most on A and at least its length
  // before De. The index's own order (unit, then first night), searched
  // without its comparator chain; the stays an import has just added are
  // seen while they wait to be placed.
  const TJour debut = VersJour(int64_t(De) - it->second);
  bool trouve = false;
  ParcourirIndexDepuis(
      IndexHebergementNuit,
      [&](const TKOVAArticle* x) {
        const auto* s = static_cast<const TSejour*>(x);
        return s->IdHebergement() < IdHebergement ||
               (s->IdHebergement() == IdHebergement && s->PremiereNuit() < debut);
      },
      [&](TKOVAArticle* x) {
        auto* s = static_cast<TSejour*>(x);
        if (s->IdHebergement() != IdHebergement || s->PremiereNuit() > A) return true;
        trouve = s->DerniereNuit() >= De && Fonction(s);
        return trouve;
      });
  return trouve;
}

bool TTableSejour::PourChaqueSejourHebergement(int32_t IdHebergement, TJour De, TJour A, void* Param,
                                               TFonctionParcours Fonction, void* Contexte) {
  return ParcourirHebergement(IdHebergement, De, A, [&](TSejour* s) { return Fonction(Contexte, s, Param); });
}

bool TTableSejour::HebergementOccupe(int32_t IdHebergement, TJour De, TJour A) const {
  const TKOVABase* b = nullptr;
  return ParcourirHebergement(IdHebergement, De, A, [&](TSejour* s) {
    if (!b) b = KOVABaseProprietaire(this);
    return !b || b->TableFacture->EstFactureCourante(s->IdFacture());
  });
}

bool TTableSejour::PourChaqueSejourEntre(TJour De, TJour A, void* Param, TFonctionParcours Fonction, void* Contexte) {
  TSejour sonde;
  sonde.FPremiereNuit = De;
  return ParcourirDepuis(
      Tri(IndexPremiereNuit)->Articles, PositionDebut(IndexPremiereNuit, sonde),
      [&](const TSejour& s) { return s.PremiereNuit() <= A; }, [](const TSejour& s) { return s.EstDansFactureVente(); },
      Param, Fonction, Contexte);
}

bool TTableSejour::PourChaqueArrivee(TJour Jour, void* Param, TFonctionParcours Fonction, void* Contexte) {
  return PourChaqueSejourEntre(Jour, Jour, Param, Fonction, Contexte);
}

bool TTableSejour::PourChaqueDepart(TJour Jour, void* Param, TFonctionParcours Fonction, void* Contexte) {
  const int64_t veille = int64_t(Jour) - 1;
  if (veille < INT32_MIN) return false;
  TSejour sonde;
  sonde.FDerniereNuit = static_cast<TJour>(veille);
  return ParcourirDepuis(
      Tri(IndexDerniereNuit)->Articles, PositionDebut(IndexDerniereNuit, sonde),
      [&](const TSejour& s) { return s.DerniereNuit() == veille; },
      [](const TSejour& s) { return s.EstDansFactureVente(); }, Param, Fonction, Contexte);
}

int TTableSejour::NombreArrivees(TJour De, TJour A) const {
  TSejour debut, fin;
  debut.FPremiereNuit = De;
  fin.FPremiereNuit = A;
  return std::max(0, PositionDebut(IndexPremiereNuit, fin) - PositionDebut(IndexPremiereNuit, debut));
}

bool TTableSejour::SelectionDansPeriode(TJour De, TJour A) const {
  for (int i = 0; i < NombreSelectionnes(); ++i)
    if (const TSejour* s = SejourSelectionne(i); s && s->PremiereNuit() >= De && s->PremiereNuit() <= A) return true;
  return false;
}

bool TTableSejour::NuitAvecPersonnes(int32_t Personnes) const {
  const TKOVABase* b = KOVABaseProprietaire(this);
  const TTableOccupationSejour* occupations = Occupations();
  if (!b || !occupations) return false;
  // The nights with that many persons, then their stays.
  for (const TKOVAArticle* a : occupations->Articles) {
    const auto* o = static_cast<const TOccupationSejour*>(a);
    if (int64_t(o->NbAdultes()) + o->NbEnfants() != Personnes) continue;
    const TSejour* s = ChercherParId(o->IdSejour());
    if (s && !s->EstDansForfait() && !b->TableFacture->ValideeParId(s->IdFacture())) return true;
  }
  return false;
}

bool TTableSejour::NiveauPersonnesUtilise(const TTarifParPersonne* Niveau) const {
  return Niveau && NuitAvecPersonnes(Niveau->Personnes());
}

bool TTableSejour::FactureValideeSejour(int32_t IdSejour) const {
  const TSejour* s = ChercherParId(IdSejour);
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!s) return false;
  return !b || !b->TableFacture->NonValideeParId(s->IdFacture());
}

// --- creating, copying, deleting -----------------------------------------------------------------

void TTableSejour::CreerOccupations(TSejour& Sejour, int64_t De, int64_t A) {
  TTableOccupationSejour* o = Occupations();
  if (!o) return;
  Sejour.PourChaqueNuit(De, A, [&](TJour J) {
    o->AjouterOccupation(Sejour.Id, J, Sejour.NbAdultes(), Sejour.NbEnfants(), Sejour.NbOfferts());
  });
}

TSejour* TTableSejour::CreerSejour(int32_t IdFacture, TJour PremiereNuit, TJour DerniereNuit,
                                   THebergement* Hebergement) {
  // A last night before the first would make a stay of no night or fewer.
  if (DerniereNuit < PremiereNuit) return nullptr;
  DureesAJour();
  auto nouveau = std::make_unique<TSejour>(this);
  nouveau->FIdFacture = IdFacture;
  nouveau->FPremiereNuit = PremiereNuit;
  nouveau->FDerniereNuit = DerniereNuit;
  nouveau->DateReservation = Aujourdhui();
  if (Hebergement) {
    nouveau->FIdHebergement = Hebergement->Id;
    nouveau->FNbAdultes = Hebergement->NbAdultesDefaut;
  }
  TSejour* s = Ajouter(true, std::move(nouveau));
  if (!s) return nullptr;
  NoterDuree(*s);
  if (const TKOVABase* b = KOVABaseProprietaire(this)) s->IndexHeureArrivee = b->HeureArrivee;
  CreerOccupations(*s, s->PremiereNuit(), s->DerniereNuit());
  // Each fee of the catalogue whose automatic flag is set goes to the sale.
  if (TKOVABase* b = KOVABaseProprietaire(this)) b->TableFraisGeneraux->AppliquerFraisAutomatiques(*s);
  CreerLignesTaxe(s);
  return s;
}

TSejour* TTableSejour::CopierSejour(int32_t IdFacture, TSejour* Source) {
  if (!Source) return nullptr;
  DureesAJour();
  auto nouveau = std::make_unique<TSejour>(this);
  nouveau->FIdFacture = IdFacture;
  nouveau->FPremiereNuit = Source->FPremiereNuit;
  nouveau->FDerniereNuit = Source->FDerniereNuit;
  nouveau->FIdHebergement = Source->FIdHebergement;
  TSejour* c = Ajouter(true, std::move(nouveau));
  if (!c) return nullptr;
  NoterDuree(*c);
  c->Confirme = Source->Confirme;
  c->FNbAdultes = Source->FNbAdultes;
  c->FNbEnfants = Source->FNbEnfants;
  c->FNbOfferts = Source->FNbOfferts;
  c->IndexHeureArrivee = Source->IndexHeureArrivee;
  c->FMontantRemiseHebergement = Source->FMontantRemiseHebergement;
  c->FTauxRemiseHebergement = Source->FTauxRemiseHebergement;
  c->FMontantRemiseLitSupp = Source->FMontantRemiseLitSupp;
  c->FTauxRemiseLitSupp = Source->FTauxRemiseLitSupp;
  c->FTauxPartenaireHebergement = Source->FTauxPartenaireHebergement;
  c->FTauxPartenaireLitSupp = Source->FTauxPartenaireLitSupp;
  c->FRegleHebergement = Source->FRegleHebergement;
  c->FRegleLitSupp = Source->FRegleLitSupp;
  c->FHebergementFacture = Source->FHebergementFacture;
  c->FLitSuppFacture = Source->FLitSuppFacture;
  c->DateReservation = Aujourdhui();
  c->TaxePointee = 0;
  if (TTableOccupationSejour* o = Occupations()) o->CopierOccupation(Source->Id, c->Id);
  c->CopierLiens(*Source);
  if (EstSelectionne(Source->Id)) {
    Deselectionner(Source->Id);
    Selectionner(c->Id);
  }
  return c;
}

void TTableSejour::SupprimerSupplementsNuit(TVente& Vente, TJour Nuit) {
  // Every supplement day record of that night on the sale's current invoice.
  const TFacture* f = Vente.Facture();
  if (TKOVABase* b = Vente.BaseVente(); f && b) b->TableRelationFactureSupplement->SupprimerJourFacture(f->Id, Nuit);
}

void TTableSejour::RetirerRepasNuit(TSejour& Sejour, TVente& Vente, TJour Nuit) {
  // The default adult meal (1) by the night's adults, the default child
  // meal (2) by its children, meal 0 by its persons staying free.
  // Taken off the sale's current invoice, as it stands.
  const TFacture* f = Vente.Facture();
  TKOVABase* b = Vente.BaseVente();
  if (!f || !b) return;
  for (const auto& [IdRepas, N] : {std::pair{1, Sejour.NbAdultesJour(Nuit)}, std::pair{2, Sejour.NbEnfantsJour(Nuit)},
                                   std::pair{0, Sejour.NbOffertsJour(Nuit)}})
    if (N > 0) b->TableRelationFactureRepas->RetirerQuantiteLigne(f->Id, IdRepas, Nuit, N);
}

namespace {
// The sale whose current invoice holds the stay, open: its meals and
// supplements of the stay's nights may be taken off with them. nullptr
// when the stay is on a validated invoice (never changed) or on an invoice
// that is no longer the sale's current one (what it holds is its own).
TVente* VenteModifiableDuSejour(const TSejour& Sejour) {
  TVente* v = Sejour.Vente();
  const TFacture* f = v ? v->Facture() : nullptr;
  return f && f->Id == Sejour.IdFacture() && f->NonValidee() ? v : nullptr;
}
}  // namespace

bool TTableSejour::SupprimerSejour(TSejour*& Sejour, bool RetirerRepas, bool RetirerSupplements) {
  if (!Sejour) return false;
  if (TVente* v = VenteModifiableDuSejour(*Sejour)) {
    Sejour->PourChaqueNuit(Sejour->PremiereNuit(), Sejour->DerniereNuit(), [&](TJour Nuit) {
      if (RetirerRepas) RetirerRepasNuit(*Sejour, *v, Nuit);
      if (RetirerSupplements) SupprimerSupplementsNuit(*v, Nuit);
    });
  }
  Sejour->SupprimerLiens();
  // The occupancy records stay: no operation reaches them any more, since a
  // stay's Id is never given again. A shorter table keeps the upper bounds
  // of the lengths right.
  DureesAJour();
  if (!Supprimer(Sejour)) return false;
  Durees.Nombre = Nombre();
  return true;
}

void TTableSejour::SupprimerSelection(bool RetirerRepas, bool RetirerSupplements) {
  while (NombreSelectionnes() > 0) {
    TSejour* s = SejourSelectionne(0);
    if (!s || !SupprimerSejour(s, RetirerRepas, RetirerSupplements)) {
      // A selected Id that names no stay, or a stay that may not go: out of
      // the selection, so that the loop ends.
      Deselectionner(IdSelectionne(0));
    }
  }
}

void TTableSejour::SupprimerSejoursFacture(int32_t IdFacture) {
  std::vector<TKOVAArticle*> liste;
  PourChaqueSejourFacture(IdFacture, &liste, AjouterArticleListe);
  for (TKOVAArticle* a : liste) {
    auto* s = static_cast<TSejour*>(a);
    SupprimerSejour(s, false, false);
  }
}

void TTableSejour::RelierFactures(int32_t IdVente, int32_t IdFacture) {
  std::vector<TKOVAArticle*> liste;
  PourChaqueSejourVente4999(IdVente, &liste, AjouterArticleListe);
  for (TKOVAArticle* a : liste) ChangerCle(static_cast<TSejour*>(a), &TSejour::FIdFacture, IdFacture);
}

void TTableSejour::CreerLignesTaxe(TSejour* Sejour) {
  if (!Sejour || !Sejour->Hebergement()) return;
  Sejour->RenouvelerTaxesPourcentage();
  Sejour->RenouvelerTaxesForfaitaires();
}

void TTableSejour::BasculerTaxeFacturee(int32_t IdFacture, int32_t IdTaxe) {
  std::vector<TKOVAArticle*> liste;
  PourChaqueSejourFacture(IdFacture, &liste, AjouterArticleListe);
  for (TKOVAArticle* a : liste) static_cast<TSejour*>(a)->BasculerLignesTaxe(IdTaxe);
}

void TTableSejour::RecalculerTaxesHebergement(int32_t IdHebergement, TJour De) {
  const TKOVABase* b = KOVABaseProprietaire(this);
  if (!b) return;
  std::vector<TKOVAArticle*> liste;
  PourChaqueSejourHebergement(IdHebergement, De, b->DernierJour(), &liste, AjouterArticleListe);
  for (TKOVAArticle* a : liste) {
    auto& s = *static_cast<TSejour*>(a);
    s.RenouvelerTaxesForfaitaires();
    s.RenouvelerTaxesPourcentage();
  }
}

// --- changing nights, unit and persons -----------------------------------------------------------

void TTableSejour::RetirerNuit(TSejour& Sejour, TJour Nuit) {
  if (TVente* v = VenteModifiableDuSejour(Sejour)) {
    RetirerRepasNuit(Sejour, *v, Nuit);
    SupprimerSupplementsNuit(*v, Nuit);
  }
  if (TTableOccupationSejour* o = Occupations()) o->SupprimerOccupationJour(Sejour.Id, Nuit);
  Sejour.VerifierLitSupp();
  Sejour.SupprimerLignesTaxe(Nuit, Nuit);
}

void TTableSejour::ChangerPremiereNuit(TSejour* Sejour, TJour Jour) {
  if (!Sejour || Jour == Sejour->PremiereNuit() || Jour > Sejour->DerniereNuit()) return;
  DureesAJour();
  if (Jour > Sejour->PremiereNuit()) {
    Sejour->PourChaqueNuit(Sejour->PremiereNuit(), int64_t(Jour) - 1, [&](TJour N) { RetirerNuit(*Sejour, N); });
    ChangerCle(Sejour, &TSejour::FPremiereNuit, Jour);
  } else {
    CreerOccupations(*Sejour, Jour, int64_t(Sejour->PremiereNuit()) - 1);
    ChangerCle(Sejour, &TSejour::FPremiereNuit, Jour);
    CreerLignesTaxe(Sejour);
  }
  NoterDuree(*Sejour);
}

void TTableSejour::ChangerDerniereNuit(TSejour* Sejour, TJour Jour) {
  if (!Sejour || Jour == Sejour->DerniereNuit() || Jour < Sejour->PremiereNuit()) return;
  DureesAJour();
  if (Jour > Sejour->DerniereNuit()) {
    CreerOccupations(*Sejour, int64_t(Sejour->DerniereNuit()) + 1, Jour);
    ChangerCle(Sejour, &TSejour::FDerniereNuit, Jour);
    CreerLignesTaxe(Sejour);
  } else {
    Sejour->PourChaqueNuit(int64_t(Jour) + 1, Sejour->DerniereNuit(), [&](TJour N) { RetirerNuit(*Sejour, N); });
    ChangerCle(Sejour, &TSejour::FDerniereNuit, Jour);
  }
  NoterDuree(*Sejour);
}

void TTableSejour::DeplacerSejour(TSejour* Sejour, TJour Jour) {
  if (!Sejour || Jour == Sejour->PremiereNuit()) return;
  const int64_t longueur = int64_t(Sejour->DerniereNuit()) - Sejour->PremiereNuit();
  // The moved stay must still end on a day number.
  if (longueur < 0 || int64_t(Jour) + longueur > INT32_MAX) return;
  DureesAJour();
  Sejour->PourChaqueNuit(Sejour->PremiereNuit(), Sejour->DerniereNuit(), [&](TJour N) { RetirerNuit(*Sejour, N); });
  ChangerCle(
      Sejour,
      [&] {
        Sejour->FPremiereNuit = Jour;
        Sejour->FDerniereNuit = static_cast<TJour>(int64_t(Jour) + longueur);
      },
      [] {});
  NoterDuree(*Sejour);
  CreerOccupations(*Sejour, Sejour->PremiereNuit(), Sejour->DerniereNuit());
  CreerLignesTaxe(Sejour);
}

void TTableSejour::ChangerHebergement(TSejour* Sejour, THebergement* Hebergement) {
  if (!Sejour) return;
  const int32_t id = Hebergement ? Hebergement->Id : 0;
  if (Sejour->IdHebergement() == id) return;
  DureesAJour();
  ChangerCle(Sejour, &TSejour::FIdHebergement, id);
  NoterDuree(*Sejour);
  Sejour->SupprimerLignesTaxe(INT32_MIN, INT32_MAX);
  CreerLignesTaxe(Sejour);
}

void TTableSejour::SetNbAdultes(TSejour* Sejour, int32_t N) {
  if (!Sejour) return;
  NoterChangementPrix(*this, Sejour);
  Sejour->FNbAdultes = N;
  Sejour->PourChaqueNuit(Sejour->PremiereNuit(), Sejour->DerniereNuit(),
                         [&](TJour J) { SetNombreJour(Sejour, GenreAdulte, N, J); });
}

void TTableSejour::SetNbEnfants(TSejour* Sejour, int32_t N) {
  if (!Sejour) return;
  NoterChangementPrix(*this, Sejour);
  Sejour->FNbEnfants = N;
  Sejour->PourChaqueNuit(Sejour->PremiereNuit(), Sejour->DerniereNuit(),
                         [&](TJour J) { SetNombreJour(Sejour, GenreEnfant, N, J); });
}

void TTableSejour::SetNombreJour(TSejour* Sejour, int Genre, int32_t N, TJour Jour) {
  if (!Sejour) return;
  NoterChangementPrix(*this, Sejour);
  if (TTableOccupationSejour* o = Occupations()) o->FixerNombreJour(Sejour->Id, Jour, Genre, N);
  // The flat-rate tax counts the adults for guest status 1 and the children
  // for guest status 2.
  if (Sejour->Hebergement() && (Genre == GenreAdulte || Genre == GenreEnfant))
    Sejour->FixerLigneTaxeStatut(Genre == GenreAdulte ? 1 : 2, Jour, N);
}

// --- check ---------------------------------------------------------------------------------------

void TTableSejour::Verifier() {
  const TKOVABase* b = KOVABaseProprietaire(this);
  // The stays whose unit is gone get none; the indexes are sorted again
  // once at the end (re-placing each stay could cost a walk over the
  // stays for each).
  bool sansHebergement = false;
  for (TKOVAArticle* a : Articles) {
    auto* s = static_cast<TSejour*>(a);
    if (b && s->IdHebergement() != 0 && !b->TableHebergement->ChercherParId(s->IdHebergement())) {
      s->FIdHebergement = 0;
      sansHebergement = true;
    }
    if (auto* p = FichePatience()) p->AvancerJauge2(1);
    if (s->FRegleHebergement < 0) s->FRegleHebergement = 0;
    if (s->FRegleLitSupp < 0) s->FRegleLitSupp = 0;
    s->VerifierLitSupp();
  }
  if (sansHebergement) {
    TrierIndex();
    Durees.Nombre = -1;
  }
}
