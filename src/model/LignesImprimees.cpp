/*
 * Gathers the nights, extra beds, tourist taxes and packages of an invoice into rows ready to
 * print. The three functions do not depend on each other: each starts an empty list, looks for a
 * row with the same key and adds to it, or appends a new one. Night and tax rows are then sorted
 * by their keys, while package rows keep the order in which they first appeared. Package rows also
 * hold a pointer to a relation of the base, so they must not outlive it.
 */
#include "model/LignesImprimees.h"

#include <algorithm>
#include <cstdint>
#include <tuple>

#include "model/Facture.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"
#include "model/TarifCompose.h"
#include "model/TaxeSejour.h"

// The VAT table is created with the row because GroupesNuits dereferences it without a test. A row
// that has been moved from no longer has one.
TGroupeNuits::TGroupeNuits() : AffichageTVA(std::make_unique<TTableAffichageTVA>()) {}
TGroupeNuits::TGroupeNuits(TGroupeNuits&&) noexcept = default;
TGroupeNuits& TGroupeNuits::operator=(TGroupeNuits&&) noexcept = default;
TGroupeNuits::~TGroupeNuits() = default;

std::vector<TGroupeNuits> GroupesNuits(const TSejour& S, bool LitsSupp) {
  std::vector<TGroupeNuits> r;
  const THebergement* h = S.Hebergement();
  if (!h) return r;
  // The reference points into r, and the next row added may move the whole list, so it is good
  // only until the next call. PrixHT is not part of the key: the first night's value stays.
  const auto groupe = [&r](int32_t Prix, int32_t TVA, int32_t PrixHT) -> TGroupeNuits& {
    for (TGroupeNuits& g : r)
      if (g.Prix == Prix && g.TVA == TVA) return g;
    TGroupeNuits& g = r.emplace_back();
    g.Prix = Prix;
    g.TVA = TVA;
    g.PrixHT = PrixHT;
    return g;
  };
  S.PourChaqueNuit(S.PremiereNuit(), S.DerniereNuit(), [&](TJour n) {
    // Prices and VAT are read for the tariff day, but persons and extra beds for the night itself.
    const TJour j = S.JourTarif(n);
    if (LitsSupp) {
      const int32_t q = S.NbLitsSuppJour(n);
      // Skips this night only, so that nights without an extra bed create no empty row.
      if (q <= 0) return;
      TGroupeNuits& g = groupe(h->PrixLitSupp(j), h->TVALitSupp(j), h->PrixLitSuppHT(j));
      // Counts beds times nights: 2 beds over 3 nights at one price give 6.
      g.Quantite += q;
      h->AjouterAffichageTVALitSupp(j, q, *g.AffichageTVA);
    } else {
      const int32_t p = S.PersonnesNuit(n);
      TGroupeNuits& g = groupe(h->PrixNuit(j, p), h->TVANuit(j, p), h->PrixNuitHT(j, p));
      // Counts nights, not guests; the number of persons only selects the price.
      g.Quantite += 1;
      h->AjouterAffichageTVANuit(j, p, *g.AffichageTVA);
    }
  });
  std::stable_sort(r.begin(), r.end(), [](const TGroupeNuits& A, const TGroupeNuits& B) {
    return std::tie(A.Prix, A.TVA) < std::tie(B.Prix, B.TVA);
  });
  return r;
}

std::vector<TGroupeTaxeImprime> GroupesTaxes(const TFacture& F) {
  std::vector<TGroupeTaxeImprime> r;
  std::vector<TKOVAArticle*> lignes;
  F.PourChaqueTaxeSejour(&lignes, AjouterArticleListe);
  for (const TKOVAArticle* a : lignes) {
    const auto* t = static_cast<const TSupplementTaxe*>(a);
    const TTaxeSejour* x = t->Facturee() ? t->Taxe() : nullptr;
    if (!x) continue;
    const int32_t unitaire = t->MontantUnitaire();
    auto g = std::find_if(r.begin(), r.end(),
                          [&](const TGroupeTaxeImprime& G) { return G.IdTaxe == x->Id && G.MontantUnitaire == unitaire; });
    // The label is the one valid on the first line's day. The iterator must be taken from insert,
    // since adding a row can invalidate the old one.
    if (g == r.end()) g = r.insert(r.end(), TGroupeTaxeImprime{x->Id, x->Libelle(t->Jour()), unitaire, 0});
    // Three lines of 2 persons at the same unit amount make one row of 6.
    g->Quantite += t->Personnes();
  }
  std::stable_sort(r.begin(), r.end(), [](const TGroupeTaxeImprime& A, const TGroupeTaxeImprime& B) {
    return std::tie(A.IdTaxe, A.MontantUnitaire) < std::tie(B.IdTaxe, B.MontantUnitaire);
  });
  return r;
}

std::vector<TGroupeForfait> GroupesForfaits(const TFacture& F, bool AvecPartenaire) {
  std::vector<TGroupeForfait> r;
  const TKOVABase* b = F.BaseFacture();
  const auto rang = [&r](int32_t Forfait, int32_t Prix, int32_t TVA, int32_t Remise, bool Partenaire) -> TGroupeForfait& {
    for (TGroupeForfait& g : r)
      if (g.IdForfait == Forfait && g.Prix == Prix && g.TVAUnitaire == TVA && g.RemiseReservation == Remise &&
          g.Partenaire == Partenaire)
        return g;
    TGroupeForfait& g = r.emplace_back();
    g.IdForfait = Forfait;
    g.Prix = Prix;
    g.TVAUnitaire = TVA;
    g.RemiseReservation = Remise;
    g.Partenaire = Partenaire;
    return g;
  };
  std::vector<TKOVAArticle*> sejours;
  F.PourChaqueSejour(&sejours, AjouterArticleListe);
  for (const TKOVAArticle* a : sejours) {
    const auto* S = static_cast<const TSejour*>(a);
    if (!S->EstDansForfait() || !b) {
      // Stays outside a package share a single row with Id 0 and no amounts; without a base, every
      // stay goes there.
      rang(0, 0, 0, 0, false).Sejours.push_back(S->Id);
      continue;
    }
    std::vector<TKOVAArticle*> relations;
    b->TableRelationSejourForfait->PourChaqueDeSejour(S->Id, &relations, AjouterArticleListe);
    for (const TKOVAArticle* x : relations) {
      const auto* f = static_cast<const TRelationSejourForfait*>(x);
      const TTarifCompose* t = f->Tarif();
      const int32_t prix = t ? t->Montant() : 0, tva = t ? t->MontantTVA() : 0;
      TGroupeForfait* g;
      if (f->AvecTauxPartenaire() && S->VentePrepayee()) {
        if (!AvecPartenaire) continue;
        g = &rang(f->IdForfait(), prix, tva, 0, true);
        g->Quantite += f->Quantite();
        // Recomputed from the running quantity rather than added up: with a VAT of 500, quantities
        // 2 and then 3 give 2500.
        g->MontantTVA = BornerMontant(int64_t{tva} * g->Quantite);
      } else {
        g = &rang(f->IdForfait(), prix, tva, f->Remise(), false);
        g->Quantite += f->Quantite();
        // The discount is also in the key, so only relations with equal discounts meet here: two
        // of 1000 give a total of 2000.
        g->Remise = BornerMontant(int64_t{g->Remise} + f->Remise());
        g->MontantTVA = BornerMontant(int64_t{g->MontantTVA} + f->TVADue());
      }
      // A stay with two relations in the same row is listed twice.
      g->Sejours.push_back(S->Id);
      if (!g->Premiere) g->Premiere = f;
    }
  }
  return r;
}
