// The nights of the validated stays, walked once and kept
// (NuitsValideesGardees.h).

#include "model/NuitsValideesGardees.h"

#include <cstdio>
#include <cstdlib>
#include <set>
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

bool TNuitsValideesGardees::AJour() const {
  return Construit && EstampillePrix == Base.EstampillePrix() && EstampilleLivres == Base.EstampilleLivres() &&
         Regle == (Base.TarifDebutSejour != 0);
}

void TNuitsValideesGardees::Compter(const TNuitsSejour& Nuits, int Sens) const {
  if (!Comptes) return;
  const auto compter = [Sens](std::unordered_map<const TTarifCompose*, int32_t>& Compte,
                              const TNuitsSejour::TSuites& Suites) {
    for (const auto& [t, n] : Suites) {
      if (!t) continue;
      int32_t& c = Compte[t];
      c += Sens;
      if (c == 0) Compte.erase(t);
    }
  };
  compter(Tarifs, Nuits.TousTarifs);
  compter(LitsSupp, Nuits.LitsSupp);
}

void TNuitsValideesGardees::Compter() const {
  if (Comptes) return;
  Comptes = true;
  for (const TSejourGarde& g : FSejours) Compter(g.Nuits, 1);
}

void TNuitsValideesGardees::Actualiser() {
  if (!AJour() || !Reprendre.empty()) {
    const bool regle = Base.TarifDebutSejour != 0;
    if (!Construit || EstampillePrix != Base.EstampillePrix() || Regle != regle) {
      // The tariffs' side moved: every stay is walked again.
      FSejours.clear();
      Tarifs.clear();
      LitsSupp.clear();
      Comptes = false;
      Reprendre.clear();
    }
    std::set<int32_t> unites;
    for (const auto& [u, saison] : Reprendre) unites.insert(u);
    Reprendre.clear();
    std::unordered_map<int32_t, size_t> anciens;
    anciens.reserve(FSejours.size());
    for (size_t i = 0; i < FSejours.size(); ++i) anciens.emplace(FSejours[i].IdSejour, i);
    // The new walks go into the buffer the walks before last left (the
    // allocator gives the small blocks freed back at once, and is asked for
    // no large one).
    std::vector<TSejourGarde> sejours = std::move(Tampon);
    sejours.clear();
    sejours.reserve(static_cast<size_t>(Base.TableSejour->Nombre()));
    std::vector<bool> repris(FSejours.size(), false);
    const TTableFacture& factures = *Base.TableFacture;
    for (const TKOVAArticle* a : Base.TableSejour->Articles) {
      const auto* s = static_cast<const TSejour*>(a);
      if (s->EstDansForfait()) continue;
      const TFacture* f = factures.FactureParId(s->IdFacture());
      if (!f || !f->Validee()) continue;
      const THebergement* h = s->Hebergement();
      if (!h) continue;
      const uint64_t changements = f->ChangementsPrix();
      if (const auto p = anciens.find(s->Id); p != anciens.end()) {
        TSejourGarde& g = FSejours[p->second];
        if (g.Sejour == s && g.IdFacture == f->Id && g.ChangementsFacture == changements &&
            g.IdHebergement == h->Id && g.Premiere == s->PremiereNuit() && g.Derniere == s->DerniereNuit() &&
            !unites.count(h->Id)) {
          repris[p->second] = true;
          sejours.push_back(std::move(g));
          continue;
        }
      }
      TSejourGarde g;
      g.Sejour = s;
      g.IdSejour = s->Id;
      g.IdFacture = f->Id;
      g.ChangementsFacture = changements;
      g.Premiere = s->PremiereNuit();
      g.Derniere = s->DerniereNuit();
      g.IdHebergement = h->Id;
      g.Nuits = ParcourirNuitsSejour(*s, Base, *h);
      Compter(g.Nuits, 1);
      sejours.push_back(std::move(g));
    }
    for (size_t i = 0; i < FSejours.size(); ++i)
      if (!repris[i]) Compter(FSejours[i].Nuits, -1);
    Tampon = std::move(FSejours);
    Tampon.clear();
    FSejours = std::move(sejours);
    ParUnite.clear();
    AvecParUnite = false;
    Construit = true;
    EstampillePrix = Base.EstampillePrix();
    EstampilleLivres = Base.EstampilleLivres();
    Regle = regle;
    RegleNeutre.reset();
  }
  if (VerificationPrix())
    for (const TSejourGarde& g : FSejours) {
      const THebergement* h = g.Sejour->Hebergement();
      if (!h || !(ParcourirNuitsSejour(*g.Sejour, Base, *h) == g.Nuits)) ArreterPerime("séjour", g.IdSejour);
    }
}

bool TNuitsValideesGardees::Inchangees(const std::function<bool(const TSejourGarde&)>& Concernee) const {
  const auto inchange = [this](const TSejourGarde& g) {
    const THebergement* h = g.Sejour->Hebergement();
    return h && ParcourirNuitsSejour(*g.Sejour, Base, *h) == g.Nuits;
  };
  bool r = true;
  for (const TSejourGarde& g : FSejours)
    if (Concernee(g) && !inchange(g)) {
      r = false;
      break;
    }
  if (VerificationPrix()) {
    bool tous = true;
    for (const TSejourGarde& g : FSejours)
      if (!inchange(g)) {
        tous = false;
        break;
      }
    if (tous != r) ArreterPerime("réponse des séjours concernés, séjours", static_cast<int32_t>(FSejours.size()));
  }
  return r;
}

void TNuitsValideesGardees::Confirmer() {
  if (!Construit) return;
  EstampillePrix = Base.EstampillePrix();
  EstampilleLivres = Base.EstampilleLivres();
  Regle = Base.TarifDebutSejour != 0;
  // Under the other rule the nights may go otherwise since.
  RegleNeutre.reset();
}

std::optional<bool> TNuitsValideesGardees::TarifPrice(const TTarifCompose& Tarif, bool LitSupp) const {
  if (!AJour()) return std::nullopt;
  const int32_t u = Tarif.IdElement();
  // An extra-bed tariff counts the beds its unit's accommodation tariffs
  // choose, of any season.
  for (const auto& [unite, saison] : Reprendre)
    if (unite == u && (LitSupp || saison == Tarif.IdSaison())) return std::nullopt;
  Compter();
  const auto& compte = LitSupp ? LitsSupp : Tarifs;
  return compte.count(&Tarif) > 0;
}

std::optional<bool> TNuitsValideesGardees::NuitDePersonnes(int32_t IdHebergement, int32_t Personnes, TJour Du,
                                                           TJour Au) const {
  // The counts of persons go by the stays' own records alone.
  if (!AJour() || Personnes < 0 || Personnes >= 63) return std::nullopt;
  if (!AvecParUnite) {
    AvecParUnite = true;
    for (size_t i = 0; i < FSejours.size(); ++i)
      ParUnite[FSejours[i].IdHebergement].push_back(static_cast<uint32_t>(i));
  }
  const auto p = ParUnite.find(IdHebergement);
  if (p == ParUnite.end()) return std::nullopt;
  for (const uint32_t i : p->second) {
    const TSejourGarde& g = FSejours[i];
    if (g.Premiere >= Du && g.Derniere <= Au && (g.Nuits.Personnes >> Personnes & 1)) return true;
  }
  return std::nullopt;
}

void TNuitsValideesGardees::TarifSupprime(int32_t IdHebergement, int32_t IdSaison) {
  Reprendre.emplace(IdHebergement, IdSaison);
  EstampillePrix = Base.EstampillePrix();
  EstampilleLivres = Base.EstampilleLivres();
  RegleNeutre.reset();
}
