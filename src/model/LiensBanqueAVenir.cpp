// The answers of LiensBanqueAVenir.h: the neutral ones until a table is
// built, then the table's own. A table built later puts its real answer in
// place of the neutral one here.

#include "model/LiensBanqueAVenir.h"

#include <algorithm>

#include "model/CoffretCadeau.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"

namespace avenir {

namespace {
// A kind of record of which nothing is booked anywhere.
TGenreComptabilise GenreVide() {
  TGenreComptabilise g;
  g.ParcourirReleveBancaire = [](TKOVABase&, int32_t, void*, TFonctionParcours, void*) { return false; };
  g.ParcourirReleveTVA = [](TKOVABase&, int32_t, void*, TFonctionParcours, void*) { return false; };
  g.FixerPointe = [](TKOVAArticle&, uint8_t) {};
  g.MontantBanque = [](const TKOVAArticle&) { return int64_t{0}; };
  g.IdVente = [](const TKOVAArticle&) { return 0; };
  return g;
}

const TRelationFactureCoffret& Bon(const TKOVAArticle& A) { return static_cast<const TRelationFactureCoffret&>(A); }
const TRelationVentePartenaire& Relation(const TKOVAArticle& A) {
  return static_cast<const TRelationVentePartenaire&>(A);
}

// Gift-box vouchers: booked by their bank and VAT statements; the bank
// receives the box's value less its commission.
TGenreComptabilise GenreCoffrets() {
  TGenreComptabilise g;
  g.ParcourirReleveBancaire = [](TKOVABase& B, int32_t Id, void* P, TFonctionParcours F, void* C) {
    return B.TableRelationFactureCoffret->PourChaqueDeReleveBancaire(Id, P, F, C);
  };
  g.ParcourirReleveTVA = [](TKOVABase& B, int32_t Id, void* P, TFonctionParcours F, void* C) {
    return B.TableRelationFactureCoffret->PourChaqueDeReleveTVA(Id, P, F, C);
  };
  g.FixerPointe = [](TKOVAArticle& A, uint8_t Pointe) { static_cast<TRelationFactureCoffret&>(A).Pointe = Pointe; };
  g.MontantBanque = [](const TKOVAArticle& A) { return int64_t{Bon(A).ValeurCoffret()}; };
  g.IdVente = [](const TKOVAArticle& A) { return Bon(A).IdVente; };
  return g;
}

// Partner-sale relations: booked by their bank and VAT statements. What
// the bank receives is the partner net total of the sale, which the sale's
// amounts give (nothing until they are built).
TGenreComptabilise GenreRelationsPartenaire() {
  TGenreComptabilise g = GenreVide();
  g.ParcourirReleveBancaire = [](TKOVABase& B, int32_t Id, void* P, TFonctionParcours F, void* C) {
    return B.TableRelationVentePartenaire->PourChaqueDeReleveBancaire(Id, P, F, C);
  };
  g.ParcourirReleveTVA = [](TKOVABase& B, int32_t Id, void* P, TFonctionParcours F, void* C) {
    return B.TableRelationVentePartenaire->PourChaqueDeReleveTVA(Id, P, F, C);
  };
  g.FixerPointe = [](TKOVAArticle& A, uint8_t Pointe) { static_cast<TRelationVentePartenaire&>(A).Pointe = Pointe; };
  g.IdVente = [](const TKOVAArticle& A) { return Relation(A).IdVente; };
  return g;
}

// Payments: booked by their bank and VAT statements; the bank receives
// their amount credited.
TGenreComptabilise GenrePaiements() {
  TGenreComptabilise g;
  g.ParcourirReleveBancaire = [](TKOVABase& B, int32_t Id, void* P, TFonctionParcours F, void* C) {
    return B.TablePaiement->PourChaqueDeReleveBancaire(Id, P, F, C);
  };
  g.ParcourirReleveTVA = [](TKOVABase& B, int32_t Id, void* P, TFonctionParcours F, void* C) {
    return B.TablePaiement->PourChaqueDeReleveTVA(Id, P, F, C);
  };
  g.FixerPointe = [](TKOVAArticle& A, uint8_t Pointe) { static_cast<TPaiement&>(A).Pointe = Pointe; };
  g.MontantBanque = [](const TKOVAArticle& A) { return int64_t{static_cast<const TPaiement&>(A).MontantEncaisse()}; };
  g.IdVente = [](const TKOVAArticle& A) { return static_cast<const TPaiement&>(A).IdVente; };
  return g;
}

bool PartenaireSurCompte(const TTableArticle& Partenaires, int32_t IdCompteBancaire) {
  return std::any_of(Partenaires.Articles.begin(), Partenaires.Articles.end(), [&](const TKOVAArticle* a) {
    return static_cast<const TPartenaire*>(a)->IdCompteBancaire == IdCompteBancaire;
  });
}
}  // namespace

TLiensBanqueAVenir LiensBanqueNeutres() {
  TLiensBanqueAVenir l;
  // --- payments, gift-box vouchers, partner-sale relations ---
  l.Paiements = GenrePaiements();
  l.Coffrets = GenreCoffrets();
  l.RelationsPartenaire = GenreRelationsPartenaire();
  l.RelationPartenaireReglee = [](const TKOVAArticle& A) { return Relation(A).EstRegle(); };
  // --- partners ---
  l.PartenaireAvecCompteBancaire = [](TKOVABase& B, int32_t IdCompteBancaire) {
    return IdCompteBancaire != 0 && (PartenaireSurCompte(*B.TablePartenaireCFR, IdCompteBancaire) ||
                                     PartenaireSurCompte(*B.TablePartenaireRMS, IdCompteBancaire));
  };
  // --- sales ---
  l.GroupesTVAClient = [](TKOVABase&, int32_t, TTableGroupeTVA&) {};
  l.GroupesTVAPartenaire = [](TKOVABase&, int32_t, TTableGroupeTVA&) {};
  // --- the chart's bank account ---
  l.ReporterPaiementsSurCompteBanque = [](TKOVABase& B, TCompte* Compte) {
    B.TablePaiement->ReporterSurCompteBanque(Compte);
  };
  return l;
}

TLiensBanqueAVenir& LiensBanque() {
  static TLiensBanqueAVenir liens = LiensBanqueNeutres();
  return liens;
}

}  // namespace avenir
