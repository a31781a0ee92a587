// The answers of LiensVenteAVenir.h, each given by the table that holds
// what is asked.

#include "model/LiensVenteAVenir.h"

#include <algorithm>
#include <vector>

#include "model/CoffretCadeau.h"
#include "model/Depense.h"
#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Groupes.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/Paiement.h"
#include "model/Partenaire.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationFactureSuppEx.h"
#include "model/RelationVente4999.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementRessource.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"

namespace avenir {

namespace {
// The cast is unchecked, so the article must really be a gift-box voucher relation, like the
// records PourChaqueCoffretFacture walks.
const TRelationFactureCoffret& Bon(const TKOVAArticle& C) { return static_cast<const TRelationFactureCoffret&>(C); }

// The invoice's base's line table of a kind; nullptr outside a base.
TTableRelationFactureRessource* TableLignes(const TFacture& F, TGenreLigne Genre) {
  // A const invoice still yields a modifiable table, because get() on a smart pointer does not
  // pass the const on. That lets the read-only walks and SupprimerLignesFacture share this one
  // lookup.
  const TKOVABase* b = F.BaseFacture();
  if (!b) return nullptr;
  switch (Genre) {
    case TGenreLigne::Repas: return b->TableRelationFactureRepas.get();
    case TGenreLigne::Supplement: return b->TableRelationFactureSupplement.get();
    case TGenreLigne::Prestation: return b->TableRelationFacturePrestation.get();
  }
  // Reached only for a value outside the three kinds. Callers treat it like an invoice outside a
  // base: no table, so no lines.
  return nullptr;
}

// The invoice's lines of one kind.
std::vector<const TRelationFactureRessource*> LignesDe(const TFacture& F, TGenreLigne Genre) {
  std::vector<const TRelationFactureRessource*> r;
  if (const TTableRelationFactureRessource* t = TableLignes(F, Genre))
    t->PourChaqueLigneFacture(F.Id, &r, [](void*, TKOVAArticle* A, void* P) {
      // P is the address of r, handed through the walk as an untyped pointer. The type in this
      // cast must stay the same as that of r.
      static_cast<std::vector<const TRelationFactureRessource*>*>(P)->push_back(
          static_cast<const TRelationFactureRessource*>(A));
      // False keeps the walk going; True would stop it after the first line and leave the list
      // short.
      return false;
    });
  return r;
}
}  // namespace

TLiensVenteAVenir LiensVenteNeutres() {
  // None of the lambdas below captures anything: each finds its base from its arguments at the
  // time of the call. The struct can therefore be copied or swapped without holding on to a base.
  TLiensVenteAVenir l;
  // --- payments ---
  l.PourChaquePaiementVente = [](const TVente& V, void* Param, TFonctionParcours Fonction, void* Contexte) {
    const TKOVABase* b = V.BaseVente();
    // A sale outside a base answers False, which a caller reads as a walk that nobody stopped.
    return b && b->TablePaiement->PourChaqueDeVente(V.Id, Param, Fonction, Contexte);
  };
  l.PourChaquePaiementFacture = [](const TFacture& F, void* Param, TFonctionParcours Fonction, void* Contexte) {
    const TKOVABase* b = F.BaseFacture();
    // The Id is tested before the table is asked: an invoice with Id 0 or below answers False
    // without a walk. SupprimerPaiementsFacture applies the same test and deletes nothing for such
    // an invoice.
    return b && F.Id > 0 && b->TablePaiement->PourChaqueDeFacture(F.Id, Param, Fonction, Contexte);
  };
  l.AffecterPaiementsFacture = [](TVente& V, TFacture& F) {
    // The base is the sale's and the invoice only gives its Id, so both records have to belong to
    // the same base.
    if (TKOVABase* b = V.BaseVente()) b->TablePaiement->AffecterFacture(V.Id, F.Id);
  };
  l.SupprimerPaiementsFacture = [](TFacture& F) {
    if (TKOVABase* b = F.BaseFacture(); b && F.Id > 0) b->TablePaiement->SupprimerPaiementsFacture(F.Id);
  };
  // --- credit notes ---
  l.PourChaqueAvoirVente = [](const TVente& V, void* Param, TFonctionParcours Fonction, void* Contexte) {
    const TKOVABase* b = V.BaseVente();
    return b && b->TableFactureAvoir->PourChaqueDeVente(V.Id, Param, Fonction, Contexte);
  };
  l.PourChaqueAvoirImputeFacture = [](const TFacture& F, void* Param, TFonctionParcours Fonction, void* Contexte) {
    const TKOVABase* b = F.BaseFacture();
    return b && F.Id > 0 && b->TableFactureAvoir->PourChaqueDeFacture(F.Id, Param, Fonction, Contexte);
  };
  l.ImputerAvoirFacture = [](TKOVAArticle& Avoir, TFacture& F) {
    TKOVABase* b = F.BaseFacture();
    auto* a = dynamic_cast<TFactureAvoir*>(&Avoir);
    // Being a credit note is not enough: looking its Id up again must give this very object. A
    // detached copy, or credit note 12 of another base while this base has its own 12, yields a
    // different pointer and is refused before Imputer is called.
    if (!b || !a || b->TableFactureAvoir->AvoirParId(a->Id) != a) return false;
    return b->TableFactureAvoir->Imputer(a, F.Id);
  };
  // --- gift-box vouchers (answered by their table) ---
  l.PourChaqueCoffretFacture = [](const TFacture& F, void* Param, TFonctionParcours Fonction, void* Contexte) {
    const TKOVABase* b = KOVABaseProprietaire(&F);
    return b && b->TableRelationFactureCoffret->PourChaqueDeFacture(F.Id, Param, Fonction, Contexte);
  };
  l.SupprimerCoffretsFacture = [](TFacture& F) {
    if (TKOVABase* b = KOVABaseProprietaire(&F)) b->TableRelationFactureCoffret->SupprimerCoffretsFacture(F.Id);
  };
  l.CodeCoffret = [](const TKOVAArticle& C) { return Bon(C).CodeCoffret; };
  // A reimbursed voucher's value is the partner's money already: it is not
  // taken back off the invoice's settled amounts.
  l.CoffretPropre = [](const TKOVAArticle& C) { return Bon(C).Rembourse != 0; };
  l.FactureDeCoffret = [](const TKOVAArticle& C) { return Bon(C).IdFacture; };
  l.ValeurCoffret = [](const TKOVAArticle& C) { return Bon(C).ValeurBruteCoffret(); };
  l.CopierCoffret = [](const TKOVAArticle& C, TFacture& F) {
    // The new voucher goes into the base that owns the target invoice; the source voucher is only
    // read.
    if (TKOVABase* b = KOVABaseProprietaire(&F)) b->TableRelationFactureCoffret->CopierCoffret(&Bon(C), F.Id);
  };
  l.PartenaireCoffretUtilise = [](const TKOVABase& B, int32_t IdPartenaire) {
    return B.TableRelationFactureCoffret->PartenaireUtilise(IdPartenaire);
  };
  // --- partner relation (answered by the partners' tables) ---
  l.RelationPartenaireVente = [](const TVente& V) -> TKOVAArticle* {
    const TKOVABase* b = KOVABaseProprietaire(&V);
    return b ? b->TableRelationVentePartenaire->RelationDeVente(V.Id) : nullptr;
  };
  l.ProduitPartenaireVente = [](const TVente& V) -> TKOVAArticle* {
    // The relation is asked of the sale rather than of the table, here and in the next two
    // answers. The static_cast leaves a null pointer null, so the test on r covers a sale without
    // a partner.
    const auto* r = static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire());
    return r ? r->Produit() : nullptr;
  };
  l.PartenaireVente = [](const TVente& V) -> TKOVAArticle* {
    const auto* r = static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire());
    return r ? r->Partenaire() : nullptr;
  };
  l.FacturePartenaireNumerotee = [](const TVente& V) {
    const auto* r = static_cast<const TRelationVentePartenaire*>(V.RelationPartenaire());
    return r && r->Numerotee;
  };
  l.TauxParGenre = [](const TKOVAArticle& Produit, uint8_t Genre) {
    // Unchecked cast: the article must be a partner product, such as the one
    // ProduitPartenaireVente returns.
    return static_cast<const TProduitPartenaire&>(Produit).TauxParGenre(Genre);
  };
  l.NumerosFacturesPartenaire = [](const TKOVABase& B, const std::function<void(int32_t)>& Fonction) {
    // Numbers come in the table's own order, neither sorted nor checked for duplicates. Fonction
    // must not add or remove partner relations, since the loop is running over that very list.
    for (const TKOVAArticle* a : B.TableRelationVentePartenaire->Articles) {
      const auto& r = *static_cast<const TRelationVentePartenaire*>(a);
      if (r.Numerotee) Fonction(r.NumeroFacture);
    }
  };
  // --- invoice lines ---
  l.PourChaqueLigne = [](const TFacture& F, TGenreLigne Genre, void* Param, TFonctionParcours Fonction,
                         void* Contexte) {
    const TTableRelationFactureRessource* t = TableLignes(F, Genre);
    return t && t->PourChaqueLigneFacture(F.Id, Param, Fonction, Contexte);
  };
  l.LigneActive = [](const TKOVAArticle& L) {
    // The accessors of a line check the type: an article that is not an invoice line gives a null
    // pointer here and counts as inactive, where the voucher accessors would cast it blindly.
    const auto* ligne = dynamic_cast<const TRelationFactureRessource*>(&L);
    return ligne && ligne->Actif != 0;
  };
  l.LigneAvecTauxPartenaire = [](const TKOVAArticle& L) {
    const auto* ligne = dynamic_cast<const TRelationFactureRessource*>(&L);
    return ligne && ligne->AvecTauxPartenaire();
  };
  l.RegleLigne = [](const TKOVAArticle& L) {
    const auto* ligne = dynamic_cast<const TRelationFactureRessource*>(&L);
    // 0 stands both for a line with nothing settled and for an article that is not a line.
    return ligne ? ligne->Regle : 0;
  };
  l.FixerRegleLigne = [](TKOVAArticle& L, int32_t Montant) {
    // The amount replaces the old one and is not added to it: a line settled at 3000 and then
    // given 1000 ends at 1000. Articles of another type are left alone.
    if (auto* ligne = dynamic_cast<TRelationFactureRessource*>(&L)) ligne->Regle = Montant;
  };
  l.SupprimerLignesFacture = [](TFacture& F) {
    for (TGenreLigne g : {TGenreLigne::Repas, TGenreLigne::Supplement, TGenreLigne::Prestation})
      if (TTableRelationFactureRessource* t = TableLignes(F, g)) t->SupprimerLignesFacture(F.Id);
  };
  l.PourChaqueReservationFacture = [](const TFacture& F, void* Param, TFonctionParcours Fonction, void* Contexte) {
    // Bookings are the day records of the service table, so Fonction receives those records and
    // not lines. It must not cast them to TRelationFactureRessource; DernierJourLignes shows the
    // type to use.
    const TTableRelationFactureRessource* t = TableLignes(F, TGenreLigne::Prestation);
    return t && t->PourChaqueJourFacture(F.Id, Param, Fonction, Contexte);
  };
  // --- extra supplements ---
  l.PourChaqueSupplementExFacture = [](const TFacture& F, void* Param, TFonctionParcours Fonction, void* Contexte) {
    const TKOVABase* b = F.BaseFacture();
    return b && b->TableRelationFactureSuppEx->PourChaqueSupplementFacture(F.Id, Param, Fonction, Contexte);
  };
  l.SupprimerLiensSupplementExFacture = [](TFacture& F) {
    if (TKOVABase* b = F.BaseFacture()) b->TableRelationFactureSuppEx->SupprimerLiensFacture(F.Id);
  };
  // --- conversion of old files ---
  l.ConvertirLignesVente4999 = [](TVente& V, TFacture& F) {
    // The name called here is the free function, not the member being filled, which a lambda
    // without captures cannot reach. The base is the one that owns the sale.
    if (TKOVABase* b = KOVABaseProprietaire(&V)) ConvertirLignesVente4999(*b, V, F);
  };
  // --- totals and amounts ---
  l.TotalFacture = [](const TFacture& F, TTotalFacture T) {
    // There is no default label, so a compiler can warn when a new total is added to the enum
    // without its case. Such a value would fall through to the 0 below.
    switch (T) {
      case TTotalFacture::MontantBrut: return F.MontantBrut();
      case TTotalFacture::MontantBrutClient: return F.MontantBrutClient();
      case TTotalFacture::MontantSejours: return F.MontantSejours();
      case TTotalFacture::MontantRepas: return F.MontantRepas();
      case TTotalFacture::MontantSupplements: return F.MontantSupplements();
      case TTotalFacture::MontantPrestations: return F.MontantPrestations();
      case TTotalFacture::TotalDu: return F.TotalDu();
    }
    return 0;
  };
  l.TotalRecuVente = [](const TVente& V) { return V.TotalRecu(); };
  l.AcompteVente = [](const TVente& V) { return V.Acompte(); };
  l.MontantPaiement = [](const TKOVAArticle& P) {
    const auto* p = dynamic_cast<const TPaiement*>(&P);
    return p ? p->Montant : 0;
  };
  l.NaturePaiement = [](const TKOVAArticle& P) {
    const auto* p = dynamic_cast<const TPaiement*>(&P);
    return p ? p->IdNaturePaiement : 0;
  };
  l.DatePaiement = [](const TKOVAArticle& P) -> TJour {
    const auto* p = dynamic_cast<const TPaiement*>(&P);
    return p ? p->Date : 0;
  };
  l.RelationPartenaireReglee = [](const TKOVAArticle& R) {
    const auto* r = dynamic_cast<const TRelationVentePartenaire*>(&R);
    return r && r->EstRegle();
  };
  // A stay's amounts from its pricing (a stay in packages: its package
  // relations' settled parts).
  l.MontantsSejour = [](const TSejour& S) {
    TMontantsFacturables m;
    // The first operand is widened so that the addition runs in 64 bits: 2,000,000,000 +
    // 500,000,000 would not fit in 32. The other two-part sums below do the same.
    m.Brut = int64_t{S.MontantHebergement()} + S.MontantLitSupp();
    m.BrutClient = S.MontantClient();
    m.Remise = int64_t{S.RemiseHebergement()} + S.RemiseLitSupp();
    m.PartPartenaire = int64_t{S.PartPartenaireHebergement()} + S.PartPartenaireLitSupp();
    m.NetPartenaire = int64_t{S.NetPartenaireHebergement()} + S.NetPartenaireLitSupp();
    m.Du = S.MontantDu();
    m.TVA = S.TVADu();
    m.Regle = int64_t{S.RegleHebergementForfaits()} + S.RegleLitSupp;
    return m;
  };
  l.MontantsLignes = [](const TFacture& F, TGenreLigne Genre) {
    // All the amounts start at 0 and stay there when the invoice has no line table.
    TMontantsFacturables m;
    if (const TTableRelationFactureRessource* t = TableLignes(F, Genre)) {
      m.Brut = t->TotalBrut(F.Id);
      m.BrutClient = t->TotalBrutHorsPartenaire(F.Id);
      m.Remise = t->TotalRemise(F.Id);
      m.PartPartenaire = t->TotalPartPartenaire(F.Id);
      m.NetPartenaire = t->TotalNetPartenaire(F.Id);
      m.Du = t->TotalNet(F.Id);
      m.TVA = t->TotalTVA(F.Id);
      m.Regle = t->TotalRegle(F.Id);
    }
    return m;
  };
  l.MontantCompteur = [](const TKOVAArticle& L) {
    const auto* ligne = dynamic_cast<const TSupplementCompteur*>(&L);
    return ligne ? ligne->MontantTTC() : 0;
  };
  l.GroupesTVASejour = [](const TSejour& S, TTableGroupeTVA& Table, bool Partenaire) {
    // One call adds one side only. Groups for both the guest and the partner take two calls, one
    // with each value of Partenaire.
    Partenaire ? S.AjouterGroupesTVAPartenaire(Table) : S.AjouterGroupesTVA(Table);
  };
  l.GroupesTVALignes = [](const TFacture& F, TGenreLigne Genre, TTableGroupeTVA& Table, bool Partenaire) {
    for (const TRelationFactureRessource* ligne : LignesDe(F, Genre))
      Partenaire ? ligne->AjouterGroupesTVAPartenaire(Table) : ligne->AjouterGroupesTVA(Table);
  };
  l.RepartirSejourParCompte = [](const TSejour& S, TTableGroupeCompte& Table) { S.AjouterGroupesCompte(Table); };
  l.RepartirLignesParCompte = [](const TFacture& F, TGenreLigne Genre, TTableGroupeCompte& Table) {
    // LignesDe returns lines whatever their flag, so inactive ones are kept out of the revenue
    // accounts here.
    for (const TRelationFactureRessource* ligne : LignesDe(F, Genre))
      if (ligne->Actif) ligne->RepartirParCompte(Table);
  };
  // A tax line's amount goes to the group of its tax and of the accounts
  // valid on its night; a line whose tax is gone counts nowhere.
  l.AjouterLigneTaxeAuGroupe = [](const TKOVAArticle& L, TTableGroupeTaxe& Table) {
    // Unchecked cast: the article must be a tourist-tax line, here and in RepartirLigneTaxe.
    const auto& ligne = static_cast<const TSupplementTaxe&>(L);
    const TTaxeSejour* taxe = ligne.Taxe();
    if (!taxe) return;
    // The accounts are those of the line's own day. If a tax changes account between two nights of
    // a stay, those nights therefore land in two groups.
    const TCompte* reverser = taxe->CompteAReverserJour(ligne.Jour);
    const TCompte* collecte = taxe->CompteCollecteJour(ligne.Jour);
    TGroupeTaxe* g = Table.ChercherGroupe(taxe, reverser, collecte);
    if (!g) {
      auto nouveau = std::make_unique<TGroupeTaxe>(&Table);
      // These are the same three values ChercherGroupe was given, so the next line with the same
      // tax and accounts can find this group instead of creating another.
      nouveau->SetTaxe(taxe);
      nouveau->SetCompteAReverser(reverser);
      nouveau->SetCompteCollecte(collecte);
      // The table takes ownership and nouveau is empty afterwards, so the group must be reached
      // through the returned pointer. When that is null the line is not counted.
      g = Table.Ajouter(true, std::move(nouveau));
      if (!g) return;
    }
    // The sum is made in 64 bits so that it cannot wrap before BornerMontant receives it.
    g->Montant = BornerMontant(int64_t{g->Montant} + ligne.Montant());
  };
  l.RepartirLigneTaxe = [](const TKOVAArticle& L, TTableGroupeCompte& Table, bool AReverser) {
    const auto& ligne = static_cast<const TSupplementTaxe&>(L);
    AReverser ? ligne.AjouterCompteAReverser(Table) : ligne.AjouterCompteCollecte(Table);
  };
  l.AnnulerRegleSejour = [](TSejour& S) { S.EffacerRegles(); };
  // Reste is read and written, so one variable can be carried from stay to stay: of 10000, a stay
  // that takes 6000 leaves 4000 for the next.
  l.RepartirSurSejour = [](TSejour& S, int32_t& Reste) { S.RepartirRegle(Reste); };
  l.NetLigne = [](const TKOVAArticle& L) {
    const auto* ligne = dynamic_cast<const TRelationFactureRessource*>(&L);
    return ligne ? ligne->MontantNet() : 0;
  };
  l.DernierJourLignes = [](const TFacture& F) {
    // One variable serves all three walks: meals up to day 105, supplements up to 103 and bookings
    // up to 107 give 107.
    TJour jour = 0;
    for (TGenreLigne g : {TGenreLigne::Repas, TGenreLigne::Supplement, TGenreLigne::Prestation})
      if (const TTableRelationFactureRessource* t = TableLignes(F, g))
        t->PourChaqueJourFacture(F.Id, &jour, [](void*, TKOVAArticle* A, void* P) {
          TJour& j = *static_cast<TJour*>(P);
          j = std::max(j, static_cast<const TSupplementRelation*>(A)->JourTarif());
          // Every record has to be seen, because nothing here relies on the walk being in day
          // order.
          return false;
        });
    return jour;
  };
  l.AjouterCoffretFacture = [](TFacture& F, TKOVAArticle& Coffret) {
    // Only the Id of Coffret is used, and it is taken as a gift box's Id. Passing a voucher
    // relation would send the wrong kind of Id.
    if (TKOVABase* b = F.BaseFacture()) b->TableRelationFactureCoffret->AjouterCoffret(F.Id, Coffret.Id);
  };
  // --- expenses and movements: the last of their code index ---
  l.PlusGrandCodeDepense = [](const TKOVABase& B, std::string& Code) {
    // With 7 expenses, position 6 is read. An empty table asks for position -1, and the False
    // answer then depends on DepenseTrie returning nullptr.
    const TDepense* d = B.TableDepense->DepenseTrie(B.TableDepense->Nombre() - 1, TTableDepense::IndexCode);
    // Code is left as it was when there is no expense, so the caller must look at the result
    // before using it.
    if (d) Code = d->Code;
    return d != nullptr;
  };
  l.PlusGrandCodeMouvement = [](const TKOVABase& B, std::string& Code) {
    const TTableMouvementCompte& t = *B.TableMouvementCompte;
    // Same method as for the expenses. The greatest code is the last in the order of the index,
    // which need not be the order of creation.
    const TMouvementCompte* m = t.MouvementTrie(t.Nombre() - 1, TTableMouvementCompte::IndexCode);
    if (m) Code = m->Code;
    return m != nullptr;
  };
  return l;
}

TLiensVenteAVenir& LiensVente() {
  // Built on the first call and kept until the program ends. Callers get a modifiable reference,
  // which is how TLiensVenteAVenirTemporaires swaps the answers; nothing here guards such a swap
  // against other threads.
  static TLiensVenteAVenir liens = LiensVenteNeutres();
  return liens;
}

}  // namespace avenir
