// A stay's nights walked once for its invoice (NuitsFacture.h).

#include "model/NuitsFacture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Calcul.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NuitsValideesGardees.h"
#include "model/OccupationSejour.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/TarifRetenu.h"

namespace {

void AjouterSuiteNuits(TNuitsSejour::TSuites& Suites, const TTarifCompose* Tarif, int32_t Quantite) {
  if (!Suites.empty() && Suites.back().first == Tarif)
    Suites.back().second = BornerMontant(int64_t{Suites.back().second} + Quantite);
  else
    Suites.emplace_back(Tarif, Quantite);
}

// The invoice whose pricing shares its stays' walks on this thread;
// nullptr when none does.
thread_local const TPartageNuits* PartageCourant = nullptr;

// The kept figures (TFacture::TGarde) of the one invoice that keeps its
// walks; nullptr when none does.
const void* PorteurNuits = nullptr;

}  // namespace

TNuitsSejour ParcourirNuitsSejour(const TSejour& S, const TKOVABase& B, const THebergement& H) {
  TNuitsSejour r;
  ParcourirNuitsSejour(S, B, H, r);
  return r;
}

void ParcourirNuitsSejour(const TSejour& S, const TKOVABase& B, const THebergement& H, TNuitsSejour& r) {
  r.Hebergement = r.LitSupp = r.TVALitSupp = 0;
  r.Tarifs.clear();
  r.TousTarifs.clear();
  r.LitsSupp.clear();
  r.TVAHebergement.reset();
  r.Personnes = 0;
  // The stay's occupations, in a list each thread keeps from one walk to
  // the next.
  thread_local std::vector<TOccupationSejour*> occupations;
  occupations.clear();
  B.TableOccupationSejour->OccupationsEntre(S.Id, S.PremiereNuit(), S.DerniereNuit(), occupations);
  size_t o = 0;
  const bool debut = B.TarifDebutSejour != 0;
  const bool facture = S.HebergementFacture() != 0;
  // The tariffs, looked up again only where they may change.
  TTarifRetenu rechercheTarif, rechercheCompte, rechercheLit;
  const auto nuit = [&H](TJour J, int32_t P, TJour* Jusqua) { return H.TarifDuJour(J, P, Jusqua); };
  const TTarifCompose* tarif = nullptr;
  int32_t montantTarif = 0;  // the tariff's amount, read once for its nights
  // The tariff that counts the extra beds, and the persons above which it
  // counts them (read once for its nights).
  const TTarifCompose* compte = nullptr;
  bool compteLu = false;
  std::optional<int32_t> seuil;
  const auto compter = [&](const TTarifCompose* C) {
    if (compteLu && C == compte) return;
    compte = C;
    compteLu = true;
    seuil = SeuilLitsSupp(C);
  };
  const TTarifCompose* lit = nullptr;
  int32_t montantLit = 0, tvaLit = 0;  // the extra bed's tariff's amounts, read once for its nights
  S.PourChaqueNuit(S.PremiereNuit(), S.DerniereNuit(), [&](TJour n) {
    while (o < occupations.size() && occupations[o]->Jour() < n) ++o;
    const TOccupationSejour* occ = o < occupations.size() && occupations[o]->Jour() == n ? occupations[o] : nullptr;
    const int32_t p = occ ? BornerMontant(int64_t{occ->NbAdultes()} + occ->NbEnfants()) : 0;
    r.Personnes |= uint64_t{1} << std::clamp(p, 0, 63);
    const TJour jt = debut ? S.PremiereNuit() : n;
    if (const TTarifCompose* t = rechercheTarif(jt, p, nuit); t != tarif) {
      tarif = t;
      montantTarif = t ? t->Montant() : 0;
    }
    if (tarif) {
      if (facture) r.Hebergement += montantTarif;
      AjouterSuiteNuits(r.TousTarifs, tarif, 1);
      if (tarif->Actif()) AjouterSuiteNuits(r.Tarifs, tarif, 1);
    }
    // The count of extra beds follows the night's own tariff.
    compter(jt == n ? tarif : rechercheCompte(n, p, nuit));
    const int32_t nb = LitsSupp(seuil, p);
    if (nb > 0) {
      const TTarifCompose* l = rechercheLit(jt, 0, [&](TJour J, int32_t, TJour* Jusqua) {
        return B.TableTarifLitSupp->TarifDuJour(J, H.Id, 0, 0, Jusqua);
      });
      if (l != lit) {
        lit = l;
        montantLit = l ? l->Montant() : 0;
        tvaLit = l ? l->MontantTVA() : 0;
      }
      if (lit) {
        r.LitSupp += int64_t{nb} * montantLit;
        r.TVALitSupp += int64_t{nb} * tvaLit;
        AjouterSuiteNuits(r.LitsSupp, lit, nb);
      }
    }
  });
}

const TNuitsSejour* NuitsPartagees(const TSejour& S) {
  const TPartageNuits* p = PartageCourant;
  if (!p || !p->Nuits || S.IdFacture() != p->Facture.Id) return nullptr;
  for (const std::unique_ptr<TNuitsFacture::TEntree>& e : p->Nuits->Sejours)
    if (e->Sejour == &S) {
      if (VerificationPrix()) {
        // The kept walk against a fresh one.
        const TKOVABase* b = S.Base();
        const THebergement* h = S.Hebergement();
        if (!b || !h || !(ParcourirNuitsSejour(S, *b, *h) == e->Nuits)) {
          std::fprintf(stderr, "Montant gardé périmé : facture %d, nuits du séjour %d\n", p->Facture.Id, S.Id);
          std::abort();
        }
      }
      return &e->Nuits;
    }
  // Only the invoice's own stays, as the base holds them: a copy or a
  // record not in its table yet walks its own nights.
  const TKOVABase* b = S.Base();
  const THebergement* h = S.Hebergement();
  if (!b || !h || b != p->Facture.BaseFacture() || b->TableSejour->ArticleParId(S.Id) != &S) return nullptr;
  auto e = std::make_unique<TNuitsFacture::TEntree>();
  e->Sejour = &S;
  e->Nuits = ParcourirNuitsSejour(S, *b, *h);
  p->Nuits->Sejours.push_back(std::move(e));
  return &p->Nuits->Sejours.back()->Nuits;
}

TJoursLigne* JoursPartages(const TRelationFactureRessource& L) {
  const TPartageNuits* p = PartageCourant;
  if (!p || !p->Nuits || L.IdFacture() != p->Facture.Id) return nullptr;
  for (const std::unique_ptr<TNuitsFacture::TEntreeLigne>& e : p->Nuits->Lignes)
    if (e->Ligne == &L) return &e->Jours;
  // Only the invoice's own lines, as the base holds them.
  const TTableRelationFactureRessource* t = L.Table();
  if (!t || L.Base() != p->Facture.BaseFacture() || t->ArticleParId(L.Id) != &L) return nullptr;
  auto e = std::make_unique<TNuitsFacture::TEntreeLigne>();
  e->Ligne = &L;
  p->Nuits->Lignes.push_back(std::move(e));
  return &p->Nuits->Lignes.back()->Jours;
}

TListePartagee* ListePartagee(const TTableArticle& Table, int32_t IdFacture) {
  const TPartageNuits* p = PartageCourant;
  if (!p || !p->Nuits || IdFacture != p->Facture.Id) return nullptr;
  for (auto& [t, l] : p->Nuits->Listes)
    if (t == &Table) return l.get();
  if (KOVABaseProprietaire(&Table) != p->Facture.BaseFacture()) return nullptr;
  p->Nuits->Listes.emplace_back(&Table, std::make_unique<TListePartagee>());
  return p->Nuits->Listes.back().second.get();
}

TPartageNuits::TPartageNuits(const TFacture& F)
    : Facture(F), Nuits(F.BaseFacture() ? F.NuitsGardees() : nullptr), Precedent(PartageCourant) {
  PartageCourant = this;
}

TPartageNuits::~TPartageNuits() { PartageCourant = Precedent; }

TSansPartageNuits::TSansPartageNuits() : Precedent(PartageCourant) { PartageCourant = nullptr; }

TSansPartageNuits::~TSansPartageNuits() { PartageCourant = Precedent; }

std::shared_ptr<TNuitsFacture> TFacture::NuitsGardees() const {
  TGarde& g = Garde();
  const TCleGarde cle = CleGardeActuelle();
  if (PorteurNuits != &g) {
    // The invoice priced before lets its walks go.
    if (PorteurNuits) static_cast<TGarde*>(const_cast<void*>(PorteurNuits))->Nuits.reset();
    PorteurNuits = &g;
  }
  if (!g.Nuits || !(g.CleNuits == cle)) {
    g.Nuits = std::make_shared<TNuitsFacture>();
    g.CleNuits = cle;
  }
  return g.Nuits;
}

TFacture::TGarde::~TGarde() {
  if (PorteurNuits == this) PorteurNuits = nullptr;
}

// --- the validated stays' nights ------------------------------------------------------------------

namespace {

// The validated stays of a unit (of every unit for 0) priced by the nights.
std::vector<const TSejour*> SejoursValides(const TKOVABase& B, int32_t IdHebergement) {
  std::vector<TKOVAArticle*> liste;
  if (IdHebergement != 0)
    B.TableSejour->PourChaqueSejourHebergementTous(IdHebergement, &liste, AjouterArticleListe);
  else
    liste = B.TableSejour->Articles;
  std::vector<const TSejour*> r;
  for (const TKOVAArticle* a : liste) {
    const auto* s = static_cast<const TSejour*>(a);
    if (!s->EstDansForfait() && B.TableFacture->ValideeParId(s->IdFacture())) r.push_back(s);
  }
  return r;
}

}  // namespace

TNuitsValidees::TNuitsValidees(const TKOVABase& B, int32_t IdHebergement) : Base(B) {
  for (const TSejour* s : SejoursValides(B, IdHebergement))
    if (const THebergement* h = s->Hebergement()) Sejours.emplace_back(s, ParcourirNuitsSejour(*s, B, *h));
}

bool TNuitsValidees::Inchangees() const {
  for (const auto& [s, nuits] : Sejours) {
    const THebergement* h = s->Hebergement();
    if (!h || !(ParcourirNuitsSejour(*s, Base, *h) == nuits)) return false;
  }
  return true;
}

bool ChangerTarifDebutSejour(TKOVABase& B, uint8_t Valeur) {
  const uint8_t ancien = B.TarifDebutSejour;
  if ((Valeur != 0) == (ancien != 0)) {
    B.TarifDebutSejour = Valeur;
    return true;
  }
  // The validated nights as kept, walked again under the other rule until
  // one is priced otherwise (a walk out of date made first under the rule
  // as it is); the answer is kept with them (it holds both ways).
  TNuitsValideesGardees& nuits = B.NuitsValideesGardees();
  const auto tous = [](const TNuitsValideesGardees::TSejourGarde&) { return true; };
  nuits.Rassembler();
  const auto essayer = [&] {
    B.TarifDebutSejour = Valeur;
    const bool r = nuits.Inchangees(tous, [&](bool Apres) { B.TarifDebutSejour = Apres ? Valeur : ancien; });
    B.TarifDebutSejour = ancien;
    return r;
  };
  if (!nuits.RegleNeutre) {
    nuits.RegleNeutre = essayer();
  } else if (VerificationPrix() && essayer() != *nuits.RegleNeutre) {
    std::fprintf(stderr, "Nuits validées gardées périmées : règle de calcul\n");
    std::abort();
  }
  if (*nuits.RegleNeutre) {
    B.TarifDebutSejour = Valeur;
    // Every validated night is priced the same under the new rule, and the
    // old one.
    nuits.Confirmer();
    nuits.RegleNeutre = true;
    return true;
  }
  AfficherAvertissement(MessageRegleFacturee);
  return false;
}
