// The nights of the validated stays, walked once and kept
// (NuitsValideesGardees.h).

#include "model/NuitsValideesGardees.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <utility>

#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/PrixFacture.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"

namespace {

[[noreturn]] void ArreterPerime(const char* Quoi, int32_t Id) {
  std::fprintf(stderr, "Nuits validées gardées périmées : %s %d\n", Quoi, Id);
  std::abort();
}

}  // namespace

bool TableLueParLesNuits(const char* Table) {
  // A night is priced by its unit's accommodation and extra-bed tariffs,
  // chosen by the season of its day and the level of its persons: every
  // other table of tariffs prices what the invoice bills besides.
  static const char* const Hors[] = {
      "TablePrestation",        "TableTarifPrestation",        "TableComposantTarifPrestation",
      "TableCompteur",          "TableTarifCompteur",          "TableComposantTarifCompteur",
      "TableForfaitSejour",     "TableTarifForfaitSejour",     "TableComposantTarifForfaitSejour",
      "TableForfaitPrestation", "TableTarifForfaitPrestation", "TableComposantTarifForfaitPrestation",
      "TableSupplement",        "TableTarifSupplement",        "TableComposantTarifSupplement",
      "TableRepas",             "TableTarifRepas",             "TableComposantTarifRepas",
      "TableSupplementEx",      "TableTarifSupplementEx",      "TableComposantTarifSupplementEx",
  };
  if (!Table) return true;
  return std::none_of(std::begin(Hors), std::end(Hors), [Table](const char* h) { return std::strcmp(h, Table) == 0; });
}

bool TNuitsValideesGardees::AJour() const {
  return Construit && EstampilleNuits == Base.EstampilleNuits() && EstampilleNonNotee == Base.EstampilleNonNotee() &&
         EstampilleLivres == Base.EstampilleLivres() && Regle == (Base.TarifDebutSejour != 0);
}

void TNuitsValideesGardees::Parcourir(TSejourGarde& G) {
  const THebergement* h = G.Sejour->Hebergement();
  if (!h) ArreterPerime("séjour sans hébergement", G.IdSejour);
  ParcourirNuitsSejour(*G.Sejour, Base, *h, G.Nuits);
  if (G.Perime) --Perimes;
  G.Perime = false;
}

void TNuitsValideesGardees::FaireParPremiere() const {
  if (AvecParPremiere) return;
  AvecParPremiere = true;
  ParPremiere.resize(FSejours.size());
  EcartMax = 0;
  for (size_t i = 0; i < FSejours.size(); ++i) {
    ParPremiere[i] = static_cast<uint32_t>(i);
    EcartMax = std::max(EcartMax, int64_t{FSejours[i].Derniere} - FSejours[i].Premiere);
  }
  std::stable_sort(ParPremiere.begin(), ParPremiere.end(),
                   [this](uint32_t a, uint32_t b) { return FSejours[a].Premiere < FSejours[b].Premiere; });
}

namespace {

// Whether a stay from Premiere to Derniere has a night within one of the
// ranges (in day order, apart).
bool DansLesJours(const std::vector<std::pair<TJour, TJour>>& Jours, TJour Premiere, TJour Derniere) {
  const auto p = std::lower_bound(Jours.begin(), Jours.end(), Premiere,
                                  [](const std::pair<TJour, TJour>& j, TJour d) { return j.second < d; });
  return p != Jours.end() && p->first <= Derniere;
}

}  // namespace

std::vector<uint32_t> TNuitsValideesGardees::SejoursDesJours(const std::vector<std::pair<TJour, TJour>>& Jours) const {
  FaireParPremiere();
  std::vector<uint32_t> r;
  for (const auto& [du, au] : Jours) {
    // A stay reaching Du starts at most EcartMax days before it.
    const int64_t depuis = int64_t{du} - EcartMax;
    auto p = std::lower_bound(ParPremiere.begin(), ParPremiere.end(), depuis,
                              [this](uint32_t i, int64_t d) { return FSejours[i].Premiere < d; });
    for (; p != ParPremiere.end() && FSejours[*p].Premiere <= au; ++p)
      if (FSejours[*p].Derniere >= du) r.push_back(*p);
  }
  std::sort(r.begin(), r.end());
  r.erase(std::unique(r.begin(), r.end()), r.end());
  if (VerificationPrix()) {
    // Every kept stay's days against the ranges.
    std::vector<uint32_t> tous;
    for (size_t i = 0; i < FSejours.size(); ++i)
      if (DansLesJours(Jours, FSejours[i].Premiere, FSejours[i].Derniere)) tous.push_back(static_cast<uint32_t>(i));
    if (tous != r) ArreterPerime("séjours des jours, séjours", static_cast<int32_t>(FSejours.size()));
  }
  return r;
}

void TNuitsValideesGardees::FaireParUnite() const {
  if (AvecParUnite) return;
  AvecParUnite = true;
  for (auto& [u, positions] : ParUnite) positions.clear();
  for (size_t i = 0; i < FSejours.size(); ++i) ParUnite[FSejours[i].IdHebergement].push_back(static_cast<uint32_t>(i));
}

bool TNuitsValideesGardees::EnPlace(bool Tous, bool& Change) {
  size_t k = 0;
  const TTableFacture& factures = *Base.TableFacture;
  for (const TKOVAArticle* a : Base.TableSejour->Articles) {
    const auto* s = static_cast<const TSejour*>(a);
    const TFacture* f = factures.FactureParId(s->IdFacture());
    if (!f || !f->Validee()) continue;
    const uint64_t changements = f->ChangementsPrix();
    // A kept stay whose invoice did not move: its own records (its
    // package, unit and days among them) are as they were.
    if (!Tous && k < FSejours.size() && FSejours[k].Sejour == s && FSejours[k].IdSejour == s->Id &&
        FSejours[k].IdFacture == f->Id && FSejours[k].ChangementsFacture == changements) {
      ++k;
      continue;
    }
    if (s->EstDansForfait()) continue;
    const THebergement* h = s->Hebergement();
    if (!h) continue;
    if (k >= FSejours.size() || FSejours[k].Sejour != s || FSejours[k].IdSejour != s->Id) return false;
    TSejourGarde& g = FSejours[k++];
    // Walked again now: its persons and days go by its own records.
    Change = true;
    g.IdFacture = f->Id;
    g.ChangementsFacture = changements;
    if (g.Premiere != s->PremiereNuit() || g.Derniere != s->DerniereNuit()) AvecParPremiere = false;
    g.Premiere = s->PremiereNuit();
    g.Derniere = s->DerniereNuit();
    if (g.IdHebergement != h->Id) AvecParUnite = false;
    g.IdHebergement = h->Id;
    if (g.Perime) --Perimes;
    g.Perime = false;
    ParcourirNuitsSejour(*s, Base, *h, g.Nuits);
  }
  return k == FSejours.size();
}

void TNuitsValideesGardees::Actualiser(const TConcernee& Concernee) {
  Rassembler();
  Rattraper(Concernee);
}

void TNuitsValideesGardees::Rassembler() {
  if (!Reprendre.empty()) {
    // The stays of the units whose tariffs went.
    FaireParUnite();
    for (const auto& [u, saison] : Reprendre)
      if (const auto p = ParUnite.find(u); p != ParUnite.end())
        for (const uint32_t i : p->second)
          if (TSejourGarde& g = FSejours[i]; !g.Perime) {
            g.Perime = true;
            ++Perimes;
          }
    Reprendre.clear();
  }
  if (!AJour()) {
    const bool regle = Base.TarifDebutSejour != 0;
    // A change that nothing noted: every stay is walked again, its persons
    // too.
    const bool tous = !Construit || EstampilleNonNotee != Base.EstampilleNonNotee();
    if (tous || EstampilleNuits != Base.EstampilleNuits() || Regle != regle) {
      // What prices the nights moved: every walk is out of date.
      for (TSejourGarde& g : FSejours) g.Perime = true;
      Perimes = FSejours.size();
      RegleNeutre.reset();
    }
    bool change = false;
    if (Construit && EstampilleLivres != Base.EstampilleLivres() && EnPlace(tous, change)) {
      // The same stays in the same order: their positions hold.
    } else if (!Construit || EstampilleLivres != Base.EstampilleLivres()) {
      // The stays of the validated invoices as they stand, in the table's
      // order: the kept ones in the same order, found in step, a stay
      // whose invoice moved walked again into its storage, a new one
      // walked.
      std::unordered_map<const TSejour*, size_t> anciens;
      bool avecAnciens = false;
      size_t k = 0;
      std::vector<TSejourGarde> sejours = std::move(Tampon);
      sejours.clear();
      sejours.reserve(static_cast<size_t>(Base.TableSejour->Nombre()));
      std::vector<bool> repris(FSejours.size(), false);
      Perimes = 0;
      const TTableFacture& factures = *Base.TableFacture;
      for (const TKOVAArticle* a : Base.TableSejour->Articles) {
        const auto* s = static_cast<const TSejour*>(a);
        if (s->EstDansForfait()) continue;
        const TFacture* f = factures.FactureParId(s->IdFacture());
        if (!f || !f->Validee()) continue;
        const THebergement* h = s->Hebergement();
        if (!h) continue;
        const uint64_t changements = f->ChangementsPrix();
        TSejourGarde* ancien = nullptr;
        if (k < FSejours.size() && FSejours[k].Sejour == s && !repris[k]) {
          ancien = &FSejours[k];
          repris[k++] = true;
        } else {
          if (!avecAnciens) {
            avecAnciens = true;
            anciens.reserve(FSejours.size());
            for (size_t i = 0; i < FSejours.size(); ++i) anciens.emplace(FSejours[i].Sejour, i);
          }
          if (const auto p = anciens.find(s); p != anciens.end() && !repris[p->second]) {
            ancien = &FSejours[p->second];
            repris[p->second] = true;
            k = p->second + 1;
          }
        }
        if (ancien && ancien->IdSejour == s->Id && ancien->IdFacture == f->Id &&
            ancien->ChangementsFacture == changements && ancien->IdHebergement == h->Id &&
            ancien->Premiere == s->PremiereNuit() && ancien->Derniere == s->DerniereNuit() && !tous) {
          sejours.push_back(std::move(*ancien));
          Perimes += sejours.back().Perime;
          continue;
        }
        // Walked (again) now: its persons and days go by its own records.
        change = true;
        sejours.push_back(ancien ? std::move(*ancien) : TSejourGarde{});
        TSejourGarde& g = sejours.back();
        g.Sejour = s;
        g.IdSejour = s->Id;
        g.IdFacture = f->Id;
        g.ChangementsFacture = changements;
        g.Premiere = s->PremiereNuit();
        g.Derniere = s->DerniereNuit();
        g.IdHebergement = h->Id;
        g.Perime = false;
        ParcourirNuitsSejour(*s, Base, *h, g.Nuits);
      }
      change = change || sejours.size() != FSejours.size();
      Tampon = std::move(FSejours);
      Tampon.clear();
      FSejours = std::move(sejours);
      AvecParUnite = false;
      AvecParPremiere = false;
    }
    if (change) RegleNeutre.reset();
    Construit = true;
    EstampilleNuits = Base.EstampilleNuits();
    EstampilleNonNotee = Base.EstampilleNonNotee();
    EstampilleLivres = Base.EstampilleLivres();
    Regle = regle;
  }
  if (VerificationPrix()) {
    // Every walk up to date against a fresh one, the persons and days of
    // those out of date too; each fresh walk kept as the "before" of the
    // check that follows.
    Controle.resize(FSejours.size());
    for (size_t i = 0; i < FSejours.size(); ++i) {
      const TSejourGarde& g = FSejours[i];
      const THebergement* h = g.Sejour->Hebergement();
      if (!h) ArreterPerime("séjour", g.IdSejour);
      ParcourirNuitsSejour(*g.Sejour, Base, *h, Controle[i]);
      if (g.Perime ? Controle[i].Personnes != g.Nuits.Personnes || g.Premiere != g.Sejour->PremiereNuit() ||
                         g.Derniere != g.Sejour->DerniereNuit()
                   : !(Controle[i] == g.Nuits))
        ArreterPerime("séjour", g.IdSejour);
    }
  }
}

void TNuitsValideesGardees::Rattraper(const TConcernee& Concernee) {
  if (Perimes == 0) return;
  for (size_t i = 0; i < FSejours.size(); ++i)
    if (TSejourGarde& g = FSejours[i]; g.Perime && (!Concernee || Concernee(g))) {
      Parcourir(g);
      if (VerificationPrix() && (i >= Controle.size() || !(Controle[i] == g.Nuits)))
        ArreterPerime("séjour rattrapé", g.IdSejour);
    }
}

void TNuitsValideesGardees::Rattraper(const std::vector<uint32_t>& Positions) {
  if (Perimes == 0) return;
  for (const uint32_t i : Positions)
    if (TSejourGarde& g = FSejours[i]; g.Perime) {
      Parcourir(g);
      if (VerificationPrix() && (i >= Controle.size() || !(Controle[i] == g.Nuits)))
        ArreterPerime("séjour rattrapé", g.IdSejour);
    }
}

bool TNuitsValideesGardees::Inchange(const TSejourGarde& G, const TNuitsSejour& Avant) const {
  const THebergement* h = G.Sejour->Hebergement();
  if (!h) return false;
  ParcourirNuitsSejour(*G.Sejour, Base, *h, Essai);
  return Essai == Avant;
}

bool TNuitsValideesGardees::Verifier(bool Reponse) const {
  if (!VerificationPrix()) return Reponse;
  // The answer of every stay, against its walk before the change.
  if (Controle.size() != FSejours.size()) ArreterPerime("contrôle, séjours", static_cast<int32_t>(FSejours.size()));
  bool tous = true;
  for (size_t i = 0; tous && i < FSejours.size(); ++i) tous = Inchange(FSejours[i], Controle[i]);
  if (tous != Reponse) ArreterPerime("réponse des séjours concernés, séjours", static_cast<int32_t>(FSejours.size()));
  return Reponse;
}

bool TNuitsValideesGardees::Inchangees(const std::vector<uint32_t>& Positions) const {
  bool r = true;
  for (const uint32_t i : Positions) {
    const TSejourGarde& g = FSejours[i];
    if (g.Perime && VerificationPrix()) ArreterPerime("séjour concerné non parcouru", g.IdSejour);
    if (g.Perime || !Inchange(g, g.Nuits)) {
      r = false;
      break;
    }
  }
  return Verifier(r);
}

bool TNuitsValideesGardees::Inchangees(const TConcernee& Concernee, const std::function<void(bool)>& Changer) {
  bool r = true;
  std::vector<uint32_t> lot;
  size_t taille = 64;
  for (size_t i = 0; r && i < FSejours.size(); taille *= 2) {
    // The next batch of stays the check reaches.
    lot.clear();
    bool perimes = false;
    for (; i < FSejours.size() && lot.size() < taille; ++i)
      if (Concernee(FSejours[i])) {
        lot.push_back(static_cast<uint32_t>(i));
        perimes = perimes || FSejours[i].Perime;
      }
    // Those out of date walked as before the change, the change undone
    // once for them.
    if (perimes) {
      Changer(false);
      for (const uint32_t j : lot)
        if (TSejourGarde& g = FSejours[j]; g.Perime) {
          Parcourir(g);
          if (VerificationPrix() && (j >= Controle.size() || !(Controle[j] == g.Nuits)))
            ArreterPerime("séjour parcouru avant le changement", g.IdSejour);
        }
      Changer(true);
    }
    for (const uint32_t j : lot)
      if (!Inchange(FSejours[j], FSejours[j].Nuits)) {
        r = false;
        break;
      }
  }
  return Verifier(r);
}

void TNuitsValideesGardees::Confirmer() {
  if (!Construit) return;
  EstampilleNuits = Base.EstampilleNuits();
  EstampilleNonNotee = Base.EstampilleNonNotee();
  EstampilleLivres = Base.EstampilleLivres();
  Regle = Base.TarifDebutSejour != 0;
  // Under the other rule the nights may go otherwise since.
  RegleNeutre.reset();
}

std::optional<bool> TNuitsValideesGardees::TarifPrice(const TTarifCompose& Tarif, bool LitSupp) {
  if (!AJour()) return std::nullopt;
  // An extra-bed tariff counts the beds its unit's accommodation tariffs
  // choose, of any season.
  const int32_t u = Tarif.IdElement();
  for (const auto& [unite, saison] : Reprendre)
    if (unite == u && (LitSupp || saison == Tarif.IdSaison())) return std::nullopt;
  // The unit's stays, those out of date walked again.
  FaireParUnite();
  const auto p = ParUnite.find(u);
  if (p == ParUnite.end()) return false;
  bool r = false;
  for (const uint32_t i : p->second) {
    TSejourGarde& g = FSejours[i];
    if (g.Perime) Parcourir(g);
    const TNuitsSejour::TSuites& suites = LitSupp ? g.Nuits.LitsSupp : g.Nuits.TousTarifs;
    if (!r && std::any_of(suites.begin(), suites.end(), [&Tarif](const auto& x) { return x.first == &Tarif; }))
      r = true;
  }
  return r;
}

std::optional<bool> TNuitsValideesGardees::NuitDePersonnes(int32_t IdHebergement, int32_t Personnes, TJour Du,
                                                           TJour Au) const {
  // The counts of persons go by the stays' own records alone.
  if (!AJour() || Personnes < 0 || Personnes >= 63) return std::nullopt;
  FaireParUnite();
  const auto p = ParUnite.find(IdHebergement);
  if (p == ParUnite.end()) return std::nullopt;
  for (const uint32_t i : p->second) {
    const TSejourGarde& g = FSejours[i];
    if (g.Premiere >= Du && g.Derniere <= Au && (g.Nuits.Personnes >> Personnes & 1)) return true;
  }
  return std::nullopt;
}

void TNuitsValideesGardees::TarifSupprime(int32_t IdHebergement, int32_t IdSaison) {
  Reprendre.emplace_back(IdHebergement, IdSaison);
  EstampilleNuits = Base.EstampilleNuits();
  EstampilleNonNotee = Base.EstampilleNonNotee();
  EstampilleLivres = Base.EstampilleLivres();
  RegleNeutre.reset();
}
