// An invoice's VAT by rate, kept behind the pricing stamps (PrixFacture.h):
// the one split that the invoice prints, the books post and the VAT
// statements declare.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "LibKOVA/core/Arrondi.h"
#include "model/ComposantTarif.h"
#include "model/Compteur.h"
#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementEx.h"
#include "model/SupplementRessource.h"
#include "model/TVA.h"
#include "model/TarifCompose.h"

namespace {

// An item's gross amount at one of its rates: its tariffs' components at
// that rate, quantity times (every rate its accounts carry, exempt rates
// included, as the invoice's VAT summary lists them).
struct TLigneTaux {
  int32_t IdTVA = 0;
  int32_t Taux = 0;
  int64_t Montant = 0;
};

class TLignesTaux {
public:
  void Ajouter(const TTarifCompose* Tarif, int64_t Quantite) {
    if (!Tarif || Quantite == 0) return;
    for (const TComposantTarif* c : Tarif->Composants()) {
      const TTVA* t = c->TVA();
      if (!t || t->Id <= 0) continue;
      auto l = std::find_if(Lignes.begin(), Lignes.end(), [&](const TLigneTaux& x) { return x.IdTVA == t->Id; });
      if (l == Lignes.end()) l = Lignes.insert(Lignes.end(), TLigneTaux{t->Id, t->Taux(), 0});
      l->Montant += Quantite * c->Montant();
    }
  }
  std::vector<TLigneTaux> Lignes;
};

bool AvantTaux(int32_t TauxA, int32_t IdA, int32_t TauxB, int32_t IdB) {
  return TauxA != TauxB ? TauxA < TauxB : IdA < IdB;
}

TTauxFacture& TauxDe(std::vector<TTauxFacture>& Cible, int32_t IdTVA, int32_t Taux) {
  auto r = std::find_if(Cible.begin(), Cible.end(), [&](const TTauxFacture& x) { return x.IdTVA == IdTVA; });
  if (r == Cible.end()) r = Cible.insert(Cible.end(), TTauxFacture{IdTVA, Taux, 0, 0, 0});
  return *r;
}

// THE ROUNDING RULE. Where figures split over rates leave a remainder (an
// item at several rates, the partner's VAT groups against what it is
// billed), the row of the highest rate takes it, the highest VAT Id among
// equal rates: the last row in rate order. Every split of this file asks
// this one function which row that is.
template <class T>
T& LigneArrondi(std::vector<T>& Lignes) {
  return *std::max_element(Lignes.begin(), Lignes.end(),
                           [](const T& A, const T& B) { return AvantTaux(A.Taux, A.IdTVA, B.Taux, B.IdTVA); });
}

// An item's figures (its VAT and its amount, VAT included) counted at its
// rates: all of them at its rate when it has one; else each rate but the
// rounding row (LigneArrondi) takes its gross amount less its share of what
// the item's amount leaves off the gross (in proportion to that gross) and
// the VAT that net contains, and the rounding row what remains. An item
// without a rate adds nothing: its amount falls to the row without VAT.
void Compter(TLignesTaux& Item, int64_t TVA, int64_t TTC, std::vector<TTauxFacture>& Cible) {
  std::vector<TLigneTaux>& l = Item.Lignes;
  if (l.empty()) return;
  const TLigneTaux* arrondi = &LigneArrondi(l);
  int64_t brut = 0;
  for (const TLigneTaux& x : l) brut += x.Montant;
  const int64_t deduit = brut - TTC;
  int64_t donneTVA = 0, donneTTC = 0;
  for (const TLigneTaux& x : l) {
    if (&x == arrondi) continue;
    const int64_t t = brut != 0 ? x.Montant - DiviserArrondi(deduit * x.Montant, brut) : 0;
    const int64_t v = TVAContenue(t, x.Taux);
    donneTVA += v;
    donneTTC += t;
    TTauxFacture& r = TauxDe(Cible, x.IdTVA, x.Taux);
    r.TVA += v;
    r.TTC += t;
  }
  TTauxFacture& r = TauxDe(Cible, arrondi->IdTVA, arrondi->Taux);
  r.TVA += TVA - donneTVA;
  r.TTC += TTC - donneTTC;
}

// The partner's net of an item it is billed for, at the item's exempt
// rates: the net split over the item's rates as Compter splits an amount,
// the rows at a rate without VAT kept. The partner's VAT groups give its
// taxed rows (an exempt rate has no group), and the rounding row what the
// net leaves (Completer).
void CompterExonere(TLignesTaux& Item, int64_t Net, std::vector<TTauxFacture>& Cible) {
  std::vector<TLigneTaux>& l = Item.Lignes;
  if (l.empty()) return;
  const TLigneTaux* arrondi = &LigneArrondi(l);
  int64_t brut = 0;
  for (const TLigneTaux& x : l) brut += x.Montant;
  const int64_t deduit = brut - Net;
  int64_t donne = 0;
  for (const TLigneTaux& x : l) {
    if (&x == arrondi) continue;
    const int64_t t = brut != 0 ? x.Montant - DiviserArrondi(deduit * x.Montant, brut) : 0;
    donne += t;
    if (x.Taux <= 0) TauxDe(Cible, x.IdTVA, x.Taux).TTC += t;
  }
  if (arrondi->Taux <= 0) TauxDe(Cible, arrondi->IdTVA, arrondi->Taux).TTC += Net - donne;
}

// The nights of a stay outside packages, or its extra beds: each night's
// tariff (the extra beds' its extra persons times), in runs.
void LignesNuits(const TSejour& S, const THebergement& H, bool LitsSupp, TLignesTaux& Lignes) {
  // The invoice's walk of the stay's nights, when it shares them: each
  // tariff's amounts add up by quantity, whatever the runs.
  if (const TNuitsSejour* n = &H == S.Hebergement() ? NuitsPartagees(S) : nullptr) {
    for (const auto& [t, q] : LitsSupp ? n->LitsSupp : n->TousTarifs) Lignes.Ajouter(t, q);
    return;
  }
  const TTarifCompose* suite = nullptr;
  int64_t n = 0;
  S.PourChaqueNuit(S.PremiereNuit(), S.DerniereNuit(), [&](TJour Nuit) {
    const TJour j = S.JourTarif(Nuit);
    int64_t q = 1;
    const TTarifCompose* t = nullptr;
    if (LitsSupp) {
      q = S.NbLitsSuppJour(Nuit);
      if (q > 0) t = H.TarifLitSuppDuJour(j);
    } else {
      t = H.TarifDuJour(j, S.PersonnesNuit(Nuit));
    }
    if (!t) return;
    if (t != suite) {
      Lignes.Ajouter(suite, n);
      suite = t;
      n = 0;
    }
    n += q;
  });
  Lignes.Ajouter(suite, n);
}

void AjouterSejour(const TSejour& S, TTVAFacture& R) {
  if (!S.HebergementFacture()) return;
  if (S.EstDansForfait()) {
    // Each booked package: its price less its discount, with the VAT of
    // that; one at the partner's rate whole (its discount is cleared). The
    // partner collects the stay when one carries its rate on a prepaid sale.
    const bool partenaire = S.AvecPartPartenaireHebergement() && S.VentePrepayee();
    std::vector<TKOVAArticle*> forfaits;
    S.PourChaqueForfait(&forfaits, AjouterArticleListe);
    for (const TKOVAArticle* a : forfaits) {
      const auto& f = *static_cast<const TRelationSejourForfait*>(a);
      TLignesTaux l;
      l.Ajouter(f.Tarif(), f.Quantite());
      std::vector<TTauxFacture>& cible = partenaire ? R.PartenaireImprime : R.Client;
      if (f.AvecTauxPartenaire()) {
        Compter(l, f.TVABrute(), f.MontantBrut(), cible);
        if (partenaire) CompterExonere(l, f.NetPartenaire(), R.Partenaire);
      } else
        Compter(l, f.TVAClient(), int64_t{f.MontantBrut()} - f.Remise(), cible);
    }
    return;
  }
  const THebergement* h = S.Hebergement();
  if (!h) return;
  {
    TLignesTaux l;
    LignesNuits(S, *h, false, l);
    if (S.AvecPartPartenaireHebergement() && S.VentePrepayee()) {
      Compter(l, S.TVAHebergement(), S.MontantHebergement(), R.PartenaireImprime);
      CompterExonere(l, S.NetPartenaireHebergement(), R.Partenaire);
    } else
      Compter(l, S.TVADuHebergement(), S.DuHebergement(), R.Client);
  }
  if (S.LitSuppFacture()) {
    TLignesTaux l;
    LignesNuits(S, *h, true, l);
    if (S.AvecPartPartenaireLitSupp() && S.VentePrepayee()) {
      Compter(l, S.TVALitSupp(), S.MontantLitSupp(), R.PartenaireImprime);
      CompterExonere(l, S.NetPartenaireLitSupp(), R.Partenaire);
    } else
      Compter(l, S.TVADuLitSupp(), S.DuLitSupp(), R.Client);
  }
  if (!S.AvecCompteur()) return;
  std::vector<TKOVAArticle*> releves;
  S.PourChaqueCompteur(&releves, AjouterArticleListe);
  for (const TKOVAArticle* a : releves) {
    const auto& m = *static_cast<const TSupplementCompteur*>(a);
    const TCompteur* c = m.Compteur();
    const int32_t q = m.Consommation();
    if (!c || q <= 0) continue;
    TLignesTaux l;
    l.Ajouter(c->Tarif(S.PremiereNuit()), q);
    Compter(l, m.MontantTVA(), m.MontantTTC(), R.Client);
  }
}

// A meal, supplement or service line: the guest's, its VAT and net; the
// partner's, whole (its discount taken off), as the invoice prints it.
void AjouterLigne(const TRelationFactureRessource& L, TTVAFacture& R) {
  if (!L.Element() || !L.Table() || !L.Actif()) return;
  TLignesTaux l;
  if (!L.AvecTauxPartenaire()) {
    TRelationFactureRessource::TTarifsJours tampon;
    for (const auto& [t, q] : L.TarifsJours(tampon)) l.Ajouter(t, q);
    const TRelationFactureRessource::TMontants m = L.Montants();
    Compter(l, m.TVA, m.Net, R.Client);
    return;
  }
  TTableGroupeTarif g(L.Base());
  L.GroupesTarifRemises(g);
  int64_t tva = 0, ttc = 0;
  for (int i = 0; i < g.Nombre(); ++i) {
    const TGroupeTarif& x = *g.Groupe(i);
    l.Ajouter(x.Tarif(), x.Quantite);
    tva += x.MontantTVA();
    ttc += x.MontantNet();
  }
  Compter(l, tva, ttc, R.PartenaireImprime);
  CompterExonere(l, L.Montants().NetPartenaire, R.Partenaire);
}

void Trier(std::vector<TTauxFacture>& T) {
  std::sort(T.begin(), T.end(),
            [](const TTauxFacture& A, const TTauxFacture& B) { return AvantTaux(A.Taux, A.IdTVA, B.Taux, B.IdTVA); });
}

// The rows in rate order, each with what its amount leaves once its VAT
// is out.
void Finir(std::vector<TTauxFacture>& T) {
  Trier(T);
  for (TTauxFacture& r : T) r.HT = r.TTC - r.TVA;
}

// The rows' amounts brought to Total: the guest's by the row without VAT
// (what no item carries at a rate: the tourist tax), the partner's by the
// rounding row (LigneArrondi).
void Completer(std::vector<TTauxFacture>& T, int64_t Total, bool Arrondi) {
  int64_t s = 0;
  for (const TTauxFacture& r : T) s += r.TTC;
  if (s != Total) {
    if (Arrondi && !T.empty())
      LigneArrondi(T).TTC += Total - s;
    else
      TauxDe(T, 0, 0).TTC += Total - s;
  }
  Finir(T);
}

std::unique_ptr<TTVAFacture> CalculerTVAFacture(const TFacture& F) {
  auto r = std::make_unique<TTVAFacture>();
  TKOVABase* b = F.BaseFacture();
  if (!b) return r;
  std::vector<TKOVAArticle*> sejours;
  F.PourChaqueSejour(&sejours, AjouterArticleListe);
  for (const TKOVAArticle* a : sejours) AjouterSejour(*static_cast<const TSejour*>(a), *r);
  for (TGenreLigne g : GenresLigne) {
    std::vector<TKOVAArticle*> lignes;
    F.PourChaqueLigne(g, &lignes, AjouterArticleListe);
    for (const TKOVAArticle* a : lignes) AjouterLigne(*static_cast<const TRelationFactureRessource*>(a), *r);
  }
  std::vector<TKOVAArticle*> supplements;
  F.PourChaqueSupplementEx(&supplements, AjouterArticleListe);
  for (const TKOVAArticle* a : supplements) {
    const auto* x = dynamic_cast<const TSupplementEx*>(a);
    if (!x) continue;
    TLignesTaux l;
    l.Ajouter(x->Tarif(), x->Quantite());
    Compter(l, int64_t{x->MontantTVA()} * x->Quantite(), int64_t{x->MontantTTC()} * x->Quantite(), r->Client);
  }
  for (const TGroupeTVAFacture& g : F.GroupesTVAPartenaire()) {
    const TTVA* t = g.TVA(*b);
    if (!t) continue;
    TTauxFacture& p = TauxDe(r->Partenaire, t->Id, t->Taux());
    p.TTC += g.MontantNet();
    p.TVA += g.MontantTVA(*b);
  }
  const TPrixFacture& prix = F.Prix();
  Completer(r->Client, prix.TotalDu, false);
  Completer(r->Partenaire, prix.TotalNetPartenaire, true);
  // The items the partner collects print whole: nothing to bring them to.
  Finir(r->PartenaireImprime);
  return r;
}

}  // namespace

const TTVAFacture& TFacture::TVAParTaux() const {
  TKOVABase* b = BaseFacture();
  TGarde& garde = Garde();
  const TCleGarde cle = CleGardeActuelle();
  if (!b || !garde.TVA || !(garde.CleTVA == cle)) {
    const TPartageNuits partage(*this);
    std::unique_ptr<TTVAFacture> nouveaux = CalculerTVAFacture(*this);
    if (garde.TVA && !(*nouveaux == *garde.TVA)) NoterPartChangee(garde.CleTVA, cle);
    garde.TVA = std::move(nouveaux);
    garde.CleTVA = cle;
  } else if (VerificationPrix()) {
    const TSansPartageNuits sans;
    const std::unique_ptr<TTVAFacture> frais = CalculerTVAFacture(*this);
    if (!(*frais == *garde.TVA)) {
      std::fprintf(stderr, "Montant gardé périmé : facture %d, TVAParTaux\n", Id);
      std::abort();
    }
  }
  return *garde.TVA;
}

std::vector<TTauxFacture> TFacture::TauxImprimes(bool AvecPartenaire) const {
  const TTVAFacture& t = TVAParTaux();
  std::vector<TTauxFacture> r;
  const auto Ajouter = [&](const std::vector<TTauxFacture>& Taux) {
    for (const TTauxFacture& x : Taux) {
      if (x.IdTVA == 0) continue;
      TTauxFacture& c = TauxDe(r, x.IdTVA, x.Taux);
      c.TVA += x.TVA;
      c.HT += x.HT;
      c.TTC += x.TTC;
    }
  };
  Ajouter(t.Client);
  if (AvecPartenaire) Ajouter(t.PartenaireImprime);
  Trier(r);
  return r;
}

std::vector<int64_t> TFacture::PartagerTVA(const std::vector<std::pair<int32_t, int64_t>>& Parts) const {
  const TKOVABase* b = BaseFacture();
  const bool avecTVA = !b || b->ReleveTVA != 0;
  // The VAT the invoice holds at each rate.
  std::vector<std::pair<int32_t, int64_t>> taux;
  if (avecTVA) {
    const TTVAFacture& t = TVAParTaux();
    for (const std::vector<TTauxFacture>* l : {&t.Client, &t.Partenaire})
      for (const TTauxFacture& x : *l) {
        auto c = std::find_if(taux.begin(), taux.end(), [&](const auto& y) { return y.first == x.IdTVA; });
        if (c == taux.end()) c = taux.insert(taux.end(), {x.IdTVA, 0});
        c->second += x.TVA;
      }
  }
  std::vector<int64_t> r(Parts.size());
  for (size_t i = 0; i < Parts.size(); ++i) {
    const int32_t id = Parts[i].first;
    if (id == 0 && avecTVA) {
      r[i] = Parts[i].second;
      continue;
    }
    const auto c = std::find_if(taux.begin(), taux.end(), [&](const auto& y) { return y.first == id; });
    const int64_t cible = c == taux.end() ? 0 : c->second;
    int64_t poids = 0;
    size_t derniere = i;
    for (size_t k = 0; k < Parts.size(); ++k)
      if (Parts[k].first == id) {
        poids += Parts[k].second;
        derniere = k;
      }
    if (i != derniere) {
      r[i] = poids != 0 ? DiviserArrondi(cible * Parts[i].second, poids) : 0;
      continue;
    }
    int64_t donne = 0;
    for (size_t k = 0; k < i; ++k)
      if (Parts[k].first == id) donne += r[k];
    r[i] = cible - donne;
  }
  return r;
}
