// The answers of LiensBanqueAVenir.h, each given by the table that holds
// what is asked.

#include "model/LiensBanqueAVenir.h"

#include <algorithm>

#include "model/CoffretCadeau.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/Vente.h"

namespace avenir {

namespace {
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

// The sale of that Id in the base; nullptr when it is gone.
const TVente* VenteDe(const TKOVABase& B, int32_t IdVente) { return B.TableVente->VenteParId(IdVente); }

// Partner-sale relations: booked by their bank and VAT statements. The bank
// receives what the sale bills to the partner once the partner has paid,
// when the relation names a product. A relation gets a bank statement as
// soon as it is made: until it is paid it brings nothing, as in the bank
// journal. A relation whose sale is gone brings nothing.
TGenreComptabilise GenreRelationsPartenaire() {
  TGenreComptabilise g;
  g.ParcourirReleveBancaire = [](TKOVABase& B, int32_t Id, void* P, TFonctionParcours F, void* C) {
    return B.TableRelationVentePartenaire->PourChaqueDeReleveBancaire(Id, P, F, C);
  };
  g.ParcourirReleveTVA = [](TKOVABase& B, int32_t Id, void* P, TFonctionParcours F, void* C) {
    return B.TableRelationVentePartenaire->PourChaqueDeReleveTVA(Id, P, F, C);
  };
  g.FixerPointe = [](TKOVAArticle& A, uint8_t Pointe) { static_cast<TRelationVentePartenaire&>(A).Pointe = Pointe; };
  g.MontantBanque = [](const TKOVAArticle& A) {
    const TRelationVentePartenaire& r = Relation(A);
    const TKOVABase* b = r.Base();
    const TVente* v = b && r.IdProduit != 0 && r.EstRegle() ? VenteDe(*b, r.IdVente) : nullptr;
    return int64_t{v ? v->TotalNetPartenaire() : 0};
  };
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
  // --- sales: the VAT groups of their current invoice (none for a sale
  // that is gone) ---
  l.GroupesTVAClient = [](TKOVABase& B, int32_t IdVente, TTableGroupeTVA& Groupes) {
    if (const TVente* v = VenteDe(B, IdVente)) v->AjouterGroupesTVAClient(Groupes);
  };
  l.GroupesTVAPartenaire = [](TKOVABase& B, int32_t IdVente, TTableGroupeTVA& Groupes) {
    if (const TVente* v = VenteDe(B, IdVente)) v->AjouterGroupesTVAPartenaire(Groupes);
  };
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
