// The split of invoice lines by VAT rate, by tariff and by revenue account.
// It always goes back to the tariffs of the line's day records: each
// record's tariff is a sum of components, each booked to a revenue account
// that carries a VAT rate. A line billed to the guest carries its discount
// into the split; a line sold through a partner carries the partner's share.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/NuitsFacture.h"
#include "model/PrixFacture.h"
#include "model/RelationFactureRessource.h"
#include "model/SupplementRessource.h"
#include "model/TarifCompose.h"

namespace {

using TTarifsLigne = std::vector<std::pair<const TTarifCompose*, int32_t>>;

// Each record of the line that has a tariff: its tariff and quantity.
TTarifsLigne ParcourirTarifs(const TRelationFactureRessource& Ligne) {
  TTarifsLigne r;
  Ligne.PourChaqueJour(&r, [](void*, TKOVAArticle* A, void* Param) {
    const auto* x = static_cast<const TSupplementRelation*>(A);
    if (const TTarifCompose* t = x->Tarif()) static_cast<TTarifsLigne*>(Param)->emplace_back(t, x->QuantiteTarif());
    return false;
  });
  return r;
}

void Perime(const TRelationFactureRessource& Ligne, const char* Quoi) {
  std::fprintf(stderr, "Montant gardé périmé : facture %d, ligne %d, %s\n", Ligne.IdFacture(), Ligne.Id, Quoi);
  std::abort();
}

// Calls F(tariff, quantity) for each record of the line that has a tariff:
// from the invoice's walk of the line when its pricing shares it
// (NuitsFacture.h).
template <class F>
void PourChaqueTarif(const TRelationFactureRessource& Ligne, F&& Fonction) {
  if (JoursPartages(Ligne)) {
    TTarifsLigne tampon;
    for (const auto& [t, q] : Ligne.TarifsJours(tampon)) Fonction(*t, q);
    return;
  }
  Ligne.PourChaqueJour(&Fonction, [](void*, TKOVAArticle* A, void* Param) {
    const auto* r = static_cast<const TSupplementRelation*>(A);
    if (const TTarifCompose* t = r->Tarif()) (*static_cast<F*>(Param))(*t, r->QuantiteTarif());
    return false;
  });
}

}  // namespace

const TRelationFactureRessource::TTarifsJours& TRelationFactureRessource::TarifsJours(TTarifsJours& Tampon) const {
  if (TJoursLigne* j = JoursPartages(*this)) {
    if (!j->AvecTarifs) {
      j->Tarifs = ParcourirTarifs(*this);
      j->AvecTarifs = true;
    } else if (VerificationPrix() && ParcourirTarifs(*this) != j->Tarifs) {
      Perime(*this, "tarifs");
    }
    return j->Tarifs;
  }
  Tampon = ParcourirTarifs(*this);
  return Tampon;
}

void TRelationFactureRessource::AjouterAuxGroupesTarif(TTableGroupeTarif& Groupes) const {
  if (!FActif) return;
  PourChaqueTarif(*this, [&](const TTarifCompose& T, int32_t Q) { Groupes.Ajouter(&T, Q); });
}

namespace {
// The line's tariff groups, on the tariff table of its kind.
struct TGroupesTarifLigne {
  TTableGroupeTarif Groupes;
  // Remplir: the line's records' tariffs added (else the caller adds them).
  explicit TGroupesTarifLigne(const TRelationFactureRessource& Ligne, bool Remplir = true) : Groupes(Ligne.Base()) {
    const TTableRelationFactureRessource* t = Ligne.Table();
    Groupes.TableTarif = t ? t->TableTarif() : nullptr;
    if (Remplir) Ligne.AjouterAuxGroupesTarif(Groupes);
  }
};
}  // namespace

void TRelationFactureRessource::AppliquerRemise(TTableGroupeTarif& Groupes) const {
  if (FMontantRemise > 0)
    Groupes.FixerMontantRemise(FMontantRemise);
  else if (FTauxRemiseSaisi > 0)
    Groupes.FixerTauxRemise(TFraction(FTauxRemiseSaisi));
}

void TRelationFactureRessource::GroupesTarifRemises(TTableGroupeTarif& Groupes) const {
  const TTableRelationFactureRessource* t = Table();
  Groupes.TableTarif = t ? t->TableTarif() : nullptr;
  AjouterAuxGroupesTarif(Groupes);
  AppliquerRemise(Groupes);
}

int32_t TRelationFactureRessource::MontantTVA() const {
  if (AvecTauxPartenaire()) return 0;
  TGroupesTarifLigne g(*this);
  AppliquerRemise(g.Groupes);
  return g.Groupes.MontantTVA();
}

TRelationFactureRessource::TMontants TRelationFactureRessource::Montants() const {
  TJoursLigne* j = JoursPartages(*this);
  if (!j) return CalculerMontants();
  const auto lire = [](const std::array<int32_t, 7>& A) {
    return TMontants{A[0], A[1], A[2], A[3], A[4], A[5], A[6]};
  };
  if (j->AvecMontants) {
    if (VerificationPrix()) {
      const TMontants frais = CalculerMontants();
      const std::array<int32_t, 7> f{frais.Brut, frais.BrutHorsPartenaire, frais.Remise, frais.Net,
                                     frais.PartPartenaire, frais.NetPartenaire, frais.TVA};
      if (f != j->Montants) Perime(*this, "montants");
    }
    return lire(j->Montants);
  }
  const TMontants m = CalculerMontants();
  j->Montants = {m.Brut, m.BrutHorsPartenaire, m.Remise, m.Net, m.PartPartenaire, m.NetPartenaire, m.TVA};
  j->AvecMontants = true;
  return m;
}

TRelationFactureRessource::TMontants TRelationFactureRessource::CalculerMontants() const {
  TMontants m;
  if (!FActif) {
    // Nothing walked: each amount is its function's answer for an inactive line.
    m.Remise = Remise();
    m.TVA = MontantTVA();
    return m;
  }
  const bool partenaire = AvecTauxPartenaire();
  // The records' amounts and, for a line billed to the guest, their tariffs.
  // Every record is of this line: the line's tariff table is read once, and
  // a tariff with its amount once for the days it holds for (as
  // TSupplementRelation::Tarif and Montant give them record by record).
  struct TParcours {
    int64_t Somme = 0;
    // The tariffs and their quantities, as TTableGroupeTarif::Ajouter groups
    // them (nullptr: a partner's line, whose VAT is not asked).
    std::vector<std::pair<const TTarifCompose*, int32_t>>* Groupes = nullptr;
    // Each record's tariff and quantity, for the invoice's shared walk of
    // the line when it has none yet (TarifsJours: the same tariffs).
    TTarifsLigne* Liste = nullptr;
    bool LigneLue = false, TarifCherche = false;
    const TTableTarifCompose* Tarifs = nullptr;
    int32_t Element = 0;
    const TTarifCompose* Tarif = nullptr;
    int32_t MontantTarif = 0;
    TJour Du = 0, Au = 0;
  };
  std::vector<std::pair<const TTarifCompose*, int32_t>> groupes;
  TParcours p;
  if (!partenaire) p.Groupes = &groupes;
  TJoursLigne* partage = JoursPartages(*this);
  if (partage && !partage->AvecTarifs) p.Liste = &partage->Tarifs;
  PourChaqueJour(&p, [](void*, TKOVAArticle* A, void* Param) {
    auto& q = *static_cast<TParcours*>(Param);
    const auto* r = static_cast<const TSupplementRelation*>(A);
    if (!q.LigneLue) {
      q.LigneLue = true;
      const TRelationFactureRessource* l = r->Ligne();
      const TTableRelationFactureRessource* t = l ? l->Table() : nullptr;
      q.Tarifs = t && t->Element(l->IdArticle()) ? t->TableTarif() : nullptr;
      q.Element = l ? l->IdArticle() : 0;
    }
    if (!q.Tarifs) return false;
    const TJour jour = r->JourTarif();
    if (!q.TarifCherche || jour < q.Du || jour > q.Au) {
      TJour jusqua = INT32_MAX;
      q.Tarif = q.Tarifs->TarifDuJour(jour, q.Element, 0, 0, &jusqua);
      q.MontantTarif = q.Tarif ? q.Tarif->Montant() : 0;
      q.TarifCherche = true;
      q.Du = jour;
      q.Au = jusqua;
    }
    if (!q.Tarif) return false;
    if (q.Liste) q.Liste->emplace_back(q.Tarif, r->QuantiteTarif());
    q.Somme += BornerMontant(int64_t(q.MontantTarif) * r->QuantiteTarif());
    if (const int32_t quantite = r->QuantiteTarif(); q.Groupes && quantite > 0) {
      auto g = std::find_if(q.Groupes->begin(), q.Groupes->end(), [&](const auto& G) { return G.first == q.Tarif; });
      if (g == q.Groupes->end()) g = q.Groupes->insert(g, {q.Tarif, 0});
      g->second = BornerMontant(int64_t{g->second} + quantite);
    }
    return false;
  });
  if (p.Liste) partage->AvecTarifs = true;
  m.Brut = BrutDesJours() ? BornerMontant(p.Somme) : MontantBrutLigne();
  if (partenaire) {
    m.Remise = FTauxRemiseSaisi > 0 ? PartAuTaux(m.Brut, TFraction(FTauxRemiseSaisi)) : FMontantRemise;
    m.PartPartenaire = PartAuTaux(m.Brut, TFraction(FTauxPartenaire));
    m.NetPartenaire = BornerMontant(int64_t(m.Brut) - m.PartPartenaire);
    return m;
  }
  m.BrutHorsPartenaire = m.Brut;
  m.Remise = FTauxRemiseSaisi > 0 ? PartAuTaux(m.Brut, TFraction(FTauxRemiseSaisi)) : FMontantRemise;
  m.Net = BornerMontant(int64_t(m.Brut) - m.Remise);
  // AppliquerRemise's discount.
  m.TVA = MontantTVATarifs(groupes, FMontantRemise > 0 ? FMontantRemise : 0,
                           FMontantRemise <= 0 && FTauxRemiseSaisi > 0 ? TFraction(FTauxRemiseSaisi) : TFraction(0), this);
  return m;
}

int32_t TRelationFactureRessource::MontantTVAPartenaire() const {
  if (!AvecTauxPartenaire()) return 0;
  TGroupesTarifLigne g(*this);
  g.Groupes.FixerTauxRemise(TFraction(FTauxPartenaire));
  return g.Groupes.MontantTVA();
}

void TRelationFactureRessource::AjouterGroupesTVA(TTableGroupeTVA& Cible) const {
  if (!FActif || AvecTauxPartenaire()) return;
  TRepartitionTVA groupes;
  PourChaqueTarif(*this,
                  [&](const TTarifCompose& T, int32_t Q) { T.AjouterGroupesTVAApplicable(groupes, FIdArticle, Q); });
  if (FMontantRemise > 0) {
    // One rate: the discount itself; several: the equivalent (truncated)
    // rate on each, which may differ from the amount by a few hundredths.
    // With an exempt part, the discount shared to the cent over the rates
    // and that part, as the invoice spreads the line over its rates.
    TTarifsJours tampon;
    const TTarifsJours& tarifs = TarifsJours(tampon);
    if (groupes.Nombre() == 1 || groupes.AvecPartSansGroupe(tarifs))
      groupes.DeduireMontant(FMontantRemise, tarifs, Base());
    else
      groupes.AppliquerTaux(TFraction(TauxRemise()));
  } else if (FTauxRemiseSaisi > 0) {
    groupes.AppliquerTaux(TFraction(FTauxRemiseSaisi));
  }
  groupes.AjouterA(Cible);
}

void TRelationFactureRessource::AjouterGroupesTVAPartenaire(TTableGroupeTVA& Cible) const {
  if (!FActif || !AvecTauxPartenaire()) return;
  TRepartitionTVA groupes;
  PourChaqueTarif(*this, [&](const TTarifCompose& T, int32_t Q) { T.AjouterGroupesTVA(groupes, FIdArticle, Q); });
  groupes.AppliquerTaux(TFraction(FTauxPartenaire));
  groupes.AjouterA(Cible);
}

void TRelationFactureRessource::RepartirParCompte(TTableGroupeCompte& Cible) const {
  if (!FActif) return;
  TRepartitionCompte groupes(Cible.ParCle);
  RepartirParCompte(groupes);
  groupes.AjouterA(Cible);
}

void TRelationFactureRessource::RepartirParCompte(TRepartitionCompte& Lignes) const {
  if (!FActif) return;
  PourChaqueTarif(*this, [&](const TTarifCompose& T, int32_t Q) { T.AjouterGroupesCompte(Lignes, Q); });
  if (FMontantRemise > 0)
    Lignes.SetMontantRemise(FMontantRemise);
  else if (FTauxRemiseSaisi > 0)
    Lignes.SetTauxRemise(TFraction(FTauxRemiseSaisi));
  else if (AvecTauxPartenaire())
    Lignes.SetTauxRemise(TFraction(FTauxPartenaire));
}

void TRelationFactureRessource::AjouterAffichageTVAJour(const TSupplementRelation& Enregistrement,
                                                        TTableAffichageTVA& Cible) const {
  TTableAffichageTVA lignes(Base());
  Enregistrement.AjouterAffichageTVA(lignes);
  if (const int32_t taux = TauxRemise(); taux > 0)
    for (TKOVAArticle* a : lignes.Articles) {
      auto* l = static_cast<TAffichageTVA*>(a);
      l->Montant = BornerMontant(int64_t(l->Montant) - PartAuTaux(l->Montant, TFraction(taux)));
    }
  lignes.CumulerDans(Cible);
}

void TRelationFactureRessource::AjouterAffichageTVA(TTableAffichageTVA& Cible) const {
  if (AvecTauxPartenaire()) return;
  struct TContexte {
    const TRelationFactureRessource* Ligne;
    TTableAffichageTVA* Cible;
  } c{this, &Cible};
  PourChaqueJour(
      nullptr,
      [](void* Ctx, TKOVAArticle* R, void*) {
        const auto& c = *static_cast<TContexte*>(Ctx);
        c.Ligne->AjouterAffichageTVAJour(*static_cast<TSupplementRelation*>(R), *c.Cible);
        return false;
      },
      &c);
}

// --- an invoice's lines -------------------------------------------------------------------------------

void TTableRelationFactureRessource::RepartirParCompteFacture(int32_t IdFacture, TTableGroupeCompte& Cible) const {
  for (const TRelationFactureRessource* l : LignesFacture(IdFacture))
    if (l->FActif) l->RepartirParCompte(Cible);
}

void TTableRelationFactureRessource::AjouterGroupesTVAFacture(int32_t IdFacture, TTableGroupeTVA& Cible) const {
  for (const TRelationFactureRessource* l : LignesFacture(IdFacture)) l->AjouterGroupesTVA(Cible);
}

void TTableRelationFactureRessource::AjouterGroupesTVAPartenaireFacture(int32_t IdFacture,
                                                                        TTableGroupeTVA& Cible) const {
  for (const TRelationFactureRessource* l : LignesFacture(IdFacture)) l->AjouterGroupesTVAPartenaire(Cible);
}

void TTableRelationFactureRessource::AjouterAffichageTVA(int32_t IdFacture, int32_t IdArticle,
                                                         TTableAffichageTVA& Cible) const {
  if (const TRelationFactureRessource* l = TrouverLigne(IdFacture, IdArticle)) l->AjouterAffichageTVA(Cible);
}
