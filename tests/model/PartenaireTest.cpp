// Partners, their products and sale relations; gift boxes and their
// vouchers: the worked numbers, the references and codes, the statements,
// the uses and the stored layouts, old ones included.
#include <functional>
#include <string>
#include <vector>

#include "Enregistrement.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "OutilsComptabilite.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/NaturePaiement.h"
#include "model/Partenaire.h"
#include "model/RelationFactureRessource.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Repas.h"
#include "model/Sejour.h"
#include "model/Utilisation.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

class PartenaireTest : public TestKova {
protected:
  TPartenaire* Partenaire(TTablePartenaire& Table, const std::string& Nom) {
    EXPECT_TRUE(Table.AjouterPartenaire(Nom)) << Nom;
    for (TKOVAArticle* a : Table.Articles)
      if (static_cast<TPartenaire*>(a)->Nom == Nom) return static_cast<TPartenaire*>(a);
    return nullptr;
  }
};

TEST_F(PartenaireTest, UnNouveauPartenaireEtSesComptes) {
  TBaseEssai b;
  TTablePartenaire& rms = *b->TablePartenaireRMS;
  TPartenaire* p = Partenaire(rms, "Agence");
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(rms.AjouterPartenaire("AGENCE")) << "names compared without regard to case";
  EXPECT_EQ(rms.Nombre(), 1);
  EXPECT_EQ(p->NatureRemboursement(), b->TableNaturePaiement->NatureDeType(4));
  EXPECT_EQ(p->NatureRemboursement()->Nom, "Virement");
  EXPECT_EQ(p->CompteBancaire(), b->CompteBancaireDefaut());
  ASSERT_NE(p->CompteBanque(), nullptr);
  ASSERT_NE(p->ComptePartenaire(), nullptr);
  // The next free numbers from 41000 and 4130 (the default chart holds the
  // first ones).
  EXPECT_EQ(p->ComptePartenaire()->Numero, "41001");
  EXPECT_EQ(p->ComptePartenaire()->Libelle, "Agence");
  ASSERT_NE(p->CompteAttenteReglement(), nullptr);
  EXPECT_EQ(p->CompteAttenteReglement()->Numero, "4132");
  EXPECT_EQ(p->CompteAttenteReglement()->Libelle, CP("Agence en attente de règlement"));
  TPartenaire* q = Partenaire(rms, "Plateforme");
  EXPECT_EQ(q->ComptePartenaire()->Numero, "41002");
  // Its accounts and its bank account are in use.
  for (const TCompte* c : {p->ComptePartenaire(), p->CompteAttenteReglement(), p->CompteBanque()}) {
    SCOPED_TRACE(c->Numero);
    EXPECT_TRUE(EstUtilise(*b, TReference::Compte, *c));
  }
  // Renaming into a taken name keeps the old one.
  EXPECT_FALSE(rms.Renommer(q, "agence"));
  EXPECT_EQ(q->Nom, "Plateforme");
  EXPECT_TRUE(rms.Renommer(q, "Centrale"));
  EXPECT_EQ(rms.PartenaireParNom(1), q);
  // Prepayment switched on shows the amounts on the invoice again.
  q->AfficherSurFacture = 0;
  q->SetPrepaiement(0);
  EXPECT_EQ(q->AfficherSurFacture, 0);
  q->SetPrepaiement(1);
  EXPECT_EQ(q->AfficherSurFacture, 1);
}

TEST_F(PartenaireTest, LesTauxDUnProduit) {
  TBaseEssai b;
  TPartenaire* p = Partenaire(*b->TablePartenaireRMS, "Agence");
  TTableProduitPartenaire& produits = *b->TableProduitPartenaire;
  TProduitPartenaire* x = produits.AjouterProduit(p);
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(produits.AjouterProduit(p), nullptr) << "a second product without name";
  const int32_t attendus[] = {3000, 3000, -1, -1, -1};
  for (int g = 0; g < 5; ++g) EXPECT_EQ(x->TauxParGenre(g), attendus[g]) << g;
  x->SetTauxParGenre(2, 0);
  x->SetTauxDefaut(2500);
  const int32_t apres[] = {2500, 2500, 0, -1, -1};
  for (int g = 0; g < 5; ++g) EXPECT_EQ(x->TauxParGenre(g), apres[g]) << g;
  EXPECT_TRUE(produits.Renommer(x, "Nuit"));
  TProduitPartenaire* y = produits.AjouterProduit(p);
  EXPECT_FALSE(produits.Renommer(y, "nuit"));
  EXPECT_EQ(y->Nom, "");
  EXPECT_EQ(x->Partenaire(), p);
}

TEST_F(PartenaireTest, LaRelationDUneVente) {
  TBaseEssai b;
  TPartenaire* p = Partenaire(*b->TablePartenaireRMS, "Agence");
  TProduitPartenaire* x = b->TableProduitPartenaire->AjouterProduit(p);
  TTableRelationVentePartenaire& relations = *b->TableRelationVentePartenaire;
  TVente* v1 = b.Vente(Jour(2027, 3, 1));
  TVente* v2 = b.Vente(Jour(2027, 3, 2));
  TVente* v3 = b.Vente(Jour(2027, 3, 3));
  // The clock is pinned on 12 December 2026.
  TRelationVentePartenaire* r1 = relations.AjouterRelation(v1->Id, x->Id);
  ASSERT_NE(r1, nullptr);
  EXPECT_EQ(r1->Reference, "261212001");
  EXPECT_EQ(relations.AjouterRelation(v1->Id, x->Id), nullptr) << "one relation a sale";
  EXPECT_EQ(relations.AjouterRelation(v2->Id, 999), nullptr) << "no such product";
  TRelationVentePartenaire* r2 = relations.AjouterRelation(v2->Id, x->Id);
  EXPECT_EQ(r2->Reference, "261212002");
  EXPECT_NE(r2->IdReleveBancaire, 0) << "the current bank statement";
  EXPECT_EQ(r2->Date, Aujourdhui());
  relations.SupprimerRelation(r1);
  EXPECT_EQ(relations.AjouterRelation(v3->Id, x->Id)->Reference, "261212001");
  // The sale follows its partner: prepaid, with its product and partner.
  EXPECT_TRUE(v2->PrepayeePartenaire());
  EXPECT_EQ(v2->ProduitPartenaire(), x);
  EXPECT_EQ(v2->Partenaire(), p);
  EXPECT_TRUE(b->TablePartenaireRMS->EstUtilise(p));
  EXPECT_TRUE(b->TableProduitPartenaire->EstUtilise(x));

  // Paid on a day: the statements covering it; a day of 0 clears both; a
  // later day keeps those chosen.
  r2->IdReleveBancaire = 0;
  ASSERT_TRUE(relations.FixerDateReglement(r2, Jour(2027, 4, 10)));
  ASSERT_NE(r2->ReleveBancaire(), nullptr);
  ASSERT_NE(r2->ReleveTVA(), nullptr);
  EXPECT_LE(r2->ReleveBancaire()->Debut, Jour(2027, 4, 10));
  EXPECT_GE(r2->ReleveBancaire()->Fin, Jour(2027, 4, 10));
  EXPECT_LE(r2->ReleveTVA()->Debut, Jour(2027, 4, 10));
  EXPECT_GE(r2->ReleveTVA()->Fin, Jour(2027, 4, 10));
  EXPECT_TRUE(r2->EstRegle());
  const int32_t banque = r2->IdReleveBancaire;
  relations.FixerDateReglement(r2, Jour(2027, 8, 1));
  EXPECT_EQ(r2->IdReleveBancaire, banque);
  relations.FixerDateReglement(r2, 0);
  EXPECT_EQ(r2->IdReleveBancaire, 0);
  EXPECT_EQ(r2->IdReleveTVA, 0);
  EXPECT_FALSE(r2->EstRegle());
  // Numbered with the shared document counter.
  EXPECT_EQ(relations.NombreNumerotees(), 0);
  relations.NumeroterFacture(r2);
  EXPECT_EQ(r2->Numerotee, 1);
  EXPECT_EQ(relations.NombreNumerotees(), 1);

  // Moved to another sale: refused when that sale has a relation with the
  // product; else the sale's relation is found where it went.
  TRelationVentePartenaire* r3 = relations.RelationDeVente(v3->Id);
  ASSERT_NE(r3, nullptr);
  EXPECT_FALSE(r3->SetIdVente(v2->Id));
  EXPECT_EQ(relations.RelationDeVente(v3->Id), r3);
  EXPECT_EQ(relations.RelationDeVente(v2->Id), r2);
  EXPECT_TRUE(r3->SetIdVente(v1->Id));
  EXPECT_EQ(relations.RelationDeVente(v1->Id), r3);
  EXPECT_EQ(relations.RelationDeVente(v3->Id), nullptr);
  EXPECT_EQ(v1->Partenaire(), p);
}

TEST_F(PartenaireTest, UneLigneDeFactureLitLeTauxDuProduit) {
  // A meal line of a sale through a partner takes the product's meal rate.
  TBaseEssai b;
  TPartenaire* p = Partenaire(*b->TablePartenaireRMS, "Agence");
  TProduitPartenaire* x = b->TableProduitPartenaire->AjouterProduit(p);
  x->SetTauxParGenre(2, 1500);
  TVente* v = b.Vente(Jour(2027, 3, 1));
  b->TableRelationVentePartenaire->AjouterRelation(v->Id, x->Id);
  TRepas* repas = b->TableRepas->NouveauRepas();
  const int32_t facture = v->Facture()->Id;
  b->TableRelationFactureRepas->AjouterQuantiteLigne(facture, repas->Id, Jour(2027, 3, 1), 2);
  TRelationFactureRessource* ligne = b->TableRelationFactureRepas->TrouverLigne(facture, repas->Id);
  ASSERT_NE(ligne, nullptr);
  ligne->AppliquerPartenaire(true);
  EXPECT_EQ(ligne->TauxPartenaire(), 1500);
  ligne->AppliquerProduitPartenaire(x);
  EXPECT_EQ(ligne->TauxPartenaire(), 1500);
  x->SetTauxParGenre(2, -1);
  ligne->AppliquerProduitPartenaire(x);
  EXPECT_EQ(ligne->TauxPartenaire(), -1);
}

TEST_F(PartenaireTest, LesDispositionsDesPartenairesEtProduits) {
  TBaseEssai b;
  TPartenaire* p = Partenaire(*b->TablePartenaireRMS, "Agence");
  p->NumeroTVA = "FR123";
  p->Prepaiement = 0;
  b->TableProduitPartenaire->AjouterProduit(p);
  TRelationVentePartenaire* r = b->TableRelationVentePartenaire->AjouterRelation(
      b.Vente(Jour(2027, 3, 1))->Id, b->TableProduitPartenaire->ProduitParId(1)->Id);
  r->SetLignesMemo({"Ligne 1", "Ligne 2"});
  Partenaire(*b->TablePartenaireCFR, "Coffrets");
  EXPECT_EQ(FluxDe(*b->TablePartenaireRMS).size(), 8u + 966);
  EXPECT_EQ(FluxDe(*b->TableProduitPartenaire).size(), 8u + 83);
  EXPECT_EQ(FluxDe(*b->TableRelationVentePartenaire).size(), 8u + 110 + 18);
  AllerRetour(&TKOVABase::TablePartenaireRMS, *b);
  AllerRetour(&TKOVABase::TablePartenaireCFR, *b);
  AllerRetour(&TKOVABase::TableProduitPartenaire, *b);
  AllerRetour(&TKOVABase::TableRelationVentePartenaire, *b);

  // Before 5.1.2.0: 948 bytes a product partner, 947 a gift-box partner;
  // both prepaid, both shown on the invoice.
  auto ancien = [](size_t Taille, uint8_t Affiche) {
    TEnregistrement e(Taille);
    e.Entier(0, 3).Chaine(4, "Vieux", 50);
    if (Taille == 948) e.Octet(947, Affiche);
    return Entete(3, 1) + e.Octets;
  };
  TKOVABase vieille;
  vieille.Version = TVersionFichier{5, 1, 1, 0};
  ASSERT_TRUE(LireDans(*vieille.TablePartenaireRMS, ancien(948, 0)));
  ASSERT_TRUE(LireDans(*vieille.TablePartenaireCFR, ancien(947, 0)));
  const TPartenaire* rms = vieille.TablePartenaireRMS->PartenaireParId(3);
  const TPartenaire* cfr = vieille.TablePartenaireCFR->PartenaireParId(3);
  ASSERT_TRUE(rms && cfr);
  EXPECT_EQ(rms->Nom, "Vieux");
  EXPECT_EQ(rms->AfficherSurFacture, 0);
  EXPECT_EQ(rms->Prepaiement, 1);
  EXPECT_EQ(cfr->AfficherSurFacture, 1);
  EXPECT_EQ(cfr->Prepaiement, 1);

  // Products from 4.9.7.0 to before 5.0.0.0: a rate of 0 is no share; before
  // 4.9.7.0, one byte a kind: set takes the default rate.
  const std::string produit497 = Entete(2, 1) + TEnregistrement(83)
                                                    .Entier(0, 2)
                                                    .Entier(4, 1)
                                                    .Chaine(8, "P", 50)
                                                    .Entier(59, 2000)
                                                    .Entier(63, 1500)
                                                    .Entier(67, 0)
                                                    .Entier(71, 0)
                                                    .Entier(75, 500)
                                                    .Entier(79, 2000)
                                                    .Octets;
  const std::string produit496 = Entete(2, 1) + TEnregistrement(68)
                                                    .Entier(0, 2)
                                                    .Entier(4, 1)
                                                    .Chaine(8, "P", 50)
                                                    .Octet(59, 1)
                                                    .Octet(60, 0)
                                                    .Octet(61, 1)
                                                    .Octet(62, 0)
                                                    .Octet(63, 0)
                                                    .Entier(64, 1200)
                                                    .Octets;
  const struct {
    TVersionFichier Version;
    const std::string& Octets;
    int32_t Taux[5];
  } cas[] = {{{4, 9, 7, 0}, produit497, {2000, 1500, -1, -1, 500}},
             {{4, 9, 6, 0}, produit496, {1200, 3000, 1200, -1, -1}}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Version.Revision);
    TKOVABase t;
    t.Version = c.Version;
    ASSERT_TRUE(LireDans(*t.TableProduitPartenaire, c.Octets));
    const TProduitPartenaire* x = t.TableProduitPartenaire->ProduitParId(2);
    ASSERT_NE(x, nullptr);
    for (int g = 0; g < 5; ++g) EXPECT_EQ(x->TauxParGenre(g), c.Taux[g]) << g;
  }
}

TEST_F(PartenaireTest, UneRelationAncienneAvecReglementEstNumerotee) {
  // Before 5.0.0.0: 211 bytes plus the memo; paid means numbered, number 0.
  TEnregistrement e(211);
  e.Entier(0, 6).Entier(4, 2).Entier(8, 3).Entier(12, 4).Entier(16, 5);
  e.Chaine(20, "ignore", 50).Chaine(71, "240315001", 50).Entier(122, Jour(2024, 3, 20));
  e.Entier(130, Jour(2024, 3, 15)).Chaine(134, "ignore", 50).Octet(185, 1).Entier(207, 4);
  const std::string octets = Entete(6, 1) + e.Octets + "Memo";
  TKOVABase t;
  t.Version = TVersionFichier{4, 9, 9, 9};
  ASSERT_TRUE(LireDans(*t.TableRelationVentePartenaire, octets));
  const TRelationVentePartenaire* r = t.TableRelationVentePartenaire->RelationParId(6);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->IdProduit(), 2);
  EXPECT_EQ(r->IdReleveBancaire, 3);
  EXPECT_EQ(r->IdReleveTVA, 4);
  EXPECT_EQ(r->IdVente(), 5);
  EXPECT_EQ(r->Reference, "240315001");
  EXPECT_EQ(r->DateReglement, Jour(2024, 3, 20));
  EXPECT_EQ(r->Date, Jour(2024, 3, 15));
  EXPECT_EQ(r->Pointe, 1);
  EXPECT_EQ(r->Numerotee, 1);
  EXPECT_EQ(r->NumeroFacture, 0);
  EXPECT_EQ(r->Memo, "Memo");
  EXPECT_EQ(t.TableRelationVentePartenaire->NombreNumerotees(), 1);
}

class CoffretCadeauTest : public PartenaireTest {};

TEST_F(CoffretCadeauTest, ValeurCommissionEtNet) {
  TBaseEssai b;
  TPartenaire* p = Partenaire(*b->TablePartenaireCFR, "Coffrets");
  TCoffretCadeau* c = b->TableCoffretCadeau->AjouterCoffret(p->Id, "Week-end", 10000, 0);
  ASSERT_NE(c, nullptr);
  c->SetTauxCommission(TFraction(1250));
  EXPECT_EQ(c->Commission(), 1250);
  EXPECT_EQ(c->MontantNet(), 8750);
  EXPECT_EQ(c->TauxCommission(), TFraction(25, 2));
  EXPECT_EQ(c->Partenaire(), p);
  // Truncated, exactly: 33,33 % of 100,01 is 33,333333 -> 33,33.
  c->SetValeur(10001);
  c->SetTauxCommission(TFraction(10000, 3));
  EXPECT_EQ(c->Commission(), 3333);
  c->SetValeur(0);
  EXPECT_EQ(c->TauxCommission(), TFraction(0));
  // Renamed through the index: a name of the same partner is refused.
  b->TableCoffretCadeau->AjouterCoffret(p->Id, "Semaine", 20000, 2000);
  c->SetNom("semaine");
  EXPECT_EQ(c->Nom, "Week-end");
  c->SetNom("Nuit");
  EXPECT_EQ(c->Nom, "Nuit");
}

TEST_F(CoffretCadeauTest, LesBonsDUneFacture) {
  TBaseEssai b;
  TPartenaire* p = Partenaire(*b->TablePartenaireCFR, "Coffrets");
  TTableCoffretCadeau& coffrets = *b->TableCoffretCadeau;
  TCoffretCadeau* c1 = coffrets.AjouterCoffret(p->Id, "A", 10000, 1000);
  TCoffretCadeau* c2 = coffrets.AjouterCoffret(p->Id, "B", 5000, 500);
  TCoffretCadeau* c3 = coffrets.AjouterCoffret(p->Id, "C", 5000, 500);
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TVente* w = b.Vente(Jour(2027, 3, 1));
  TTableRelationFactureCoffret& bons = *b->TableRelationFactureCoffret;
  TRelationFactureCoffret* b1 = bons.AjouterCoffret(v->Facture()->Id, c1->Id);
  ASSERT_NE(b1, nullptr);
  TRelationFactureCoffret* autre = bons.AjouterCoffret(w->Facture()->Id, c1->Id);
  TRelationFactureCoffret* b2 = bons.AjouterCoffret(v->Facture()->Id, c2->Id);
  EXPECT_EQ(b1->CodeCoffret, v->NumeroTexte() + "-01");
  EXPECT_EQ(b2->CodeCoffret, v->NumeroTexte() + "-02");
  EXPECT_EQ(autre->CodeCoffret, w->NumeroTexte() + "-01");
  // Today's reference numbered on the invoice alone.
  EXPECT_EQ(b1->Reference, "261212001");
  EXPECT_EQ(b2->Reference, "261212002");
  EXPECT_EQ(autre->Reference, "261212001");
  EXPECT_EQ(b1->IdVente, v->Id);
  EXPECT_EQ(b1->IdHote, v->IdHote);
  // Filed in the VAT statement of the day it is booked on: its sale's, not
  // yet reimbursed (today is before it).
  ASSERT_NE(b1->ReleveTVA(), nullptr);
  ASSERT_LT(Aujourdhui(), v->Date);
  EXPECT_LE(b1->ReleveTVA()->Debut, v->Date);
  EXPECT_GE(b1->ReleveTVA()->Fin, v->Date);
  EXPECT_EQ(b1->ValeurCoffret(), 9000);
  EXPECT_EQ(b1->CommissionCoffret(), 1000);
  // The codes go on after the greatest: -01 and -03 give -04.
  b2->CodeCoffret = v->NumeroTexte() + "-03";
  EXPECT_EQ(bons.CodeCoffret(v->Id), v->NumeroTexte() + "-04");
  // Uses.
  EXPECT_TRUE(coffrets.EstUtilise(c1));
  EXPECT_FALSE(coffrets.EstUtilise(c3));
  EXPECT_TRUE(b->TablePartenaireCFR->EstUtilise(p));
  EXPECT_TRUE(bons.FactureAvecPartenaire(v->Facture()->Id, p->Id));
  // The invoice's vouchers one by one, in the order of its walk.
  const TFacture* f = v->Facture();
  EXPECT_EQ(f->CoffretN(0), b1);
  EXPECT_EQ(f->CoffretN(1), b2);
  EXPECT_EQ(f->CoffretN(2), nullptr);
  EXPECT_EQ(f->CoffretN(-1), nullptr);

  // Reimbursed: today, on the statement of the partner's bank account; and
  // back: no date, no statement.
  ASSERT_TRUE(bons.BasculerRembourse(b1));
  EXPECT_EQ(b1->DateRemboursement, Aujourdhui());
  ASSERT_NE(b1->ReleveBancaire(), nullptr);
  EXPECT_EQ(b1->ReleveBancaire()->IdCompteBancaire, p->IdCompteBancaire);
  EXPECT_EQ(bons.EtatVerrou(b1), 2);
  EXPECT_FALSE(bons.SupprimerCoffret(b1)) << "a reimbursed voucher stays";
  ASSERT_TRUE(bons.FixerDateRemboursement(b1, Jour(2027, 5, 3)));
  EXPECT_LE(b1->ReleveBancaire()->Debut, Jour(2027, 5, 3));
  EXPECT_GE(b1->ReleveBancaire()->Fin, Jour(2027, 5, 3));
  ASSERT_TRUE(bons.BasculerRembourse(b1));
  EXPECT_EQ(b1->DateRemboursement, 0);
  EXPECT_EQ(b1->IdReleveBancaire, 0);
  EXPECT_FALSE(bons.FixerDateRemboursement(b1, Jour(2027, 5, 3))) << "not reimbursed";
  EXPECT_EQ(bons.EtatVerrou(b1), 0);
  EXPECT_TRUE(bons.SupprimerCoffret(b2));
  EXPECT_EQ(bons.NombreDeFacture(v->Facture()->Id), 1);
}

// A voucher deleted takes back off the invoice's settled parts the box's
// gross value it settled, whatever the partner keeps of it: the guest owes
// the whole price again. A family's stay (three adults and a child, an
// extra bed, 10,00 off it, nights at 20 % and extra beds at 10 %) of
// 210,00 and a meal of 30,00; the box settles part of the stay, or the
// stay and part of the meal.
TEST_F(CoffretCadeauTest, UnBonSupprimeRendSaValeurBruteAPayer) {
  const struct {
    const char* Nom;
    int32_t Valeur, Commission;
  } Cas[] = {{"sur le sejour", 6000, 1000}, {"sur le sejour et le repas", 23000, 3000}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TBaseEssai b;
    THebergement* h = b.Hebergement("Chambre 1");
    h->Capacite = 6;
    b.TarifNuit(h, 2, b->PremierJour(), 8000);
    b.TarifNuit(h, 3, b->PremierJour(), 9500);
    b.TarifLitSupp(h, b->PremierJour(), 1500, "70613");
    TSejour* s = b.Reservation(h, Jour(2027, 3, 1), 2);
    b.Personnes(s, 3, 1);
    s->FixerMontantRemiseLitSupp(1000);
    TVente* v = s->Vente();
    ASSERT_NE(b.LigneRepas(v, 3000, Jour(2027, 3, 1)), nullptr);
    ASSERT_EQ(v->TotalDu(), 24000);
    TCoffretCadeau* c = AjouterCoffretCadeau(*b, C.Valeur, C.Commission);
    v->AjouterCoffret(c);
    TRelationFactureCoffret* bon = b->TableRelationFactureCoffret->CoffretDeFacture(v->Facture()->Id, 0);
    ASSERT_NE(bon, nullptr);
    EXPECT_EQ(v->Solde(), 24000 - C.Valeur);
    ASSERT_TRUE(b->TableRelationFactureCoffret->SupprimerCoffret(bon));
    EXPECT_EQ(v->TotalRegle(), 0);
    EXPECT_EQ(v->Solde(), 24000);
  }
}

TEST_F(CoffretCadeauTest, LesDispositionsDesCoffretsEtDesBons) {
  TBaseEssai b;
  TPartenaire* p = Partenaire(*b->TablePartenaireCFR, "Coffrets");
  TCoffretCadeau* c = b->TableCoffretCadeau->AjouterCoffret(p->Id, "A", 10000, 1000);
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TRelationFactureCoffret* bon = b->TableRelationFactureCoffret->AjouterCoffret(v->Facture()->Id, c->Id);
  bon->SetLignesMemo({"Offert"});
  EXPECT_EQ(FluxDe(*b->TableCoffretCadeau), Entete(c->Id, 1) + TEnregistrement(67)
                                                                   .Entier(0, c->Id)
                                                                   .Entier(4, p->Id)
                                                                   .Chaine(8, "A", 50)
                                                                   .Entier(59, 10000)
                                                                   .Entier(63, 1000)
                                                                   .Octets);
  EXPECT_EQ(FluxDe(*b->TableRelationFactureCoffret).size(), 8u + 76 + 8);
  AllerRetour(&TKOVABase::TableCoffretCadeau, *b);
  AllerRetour(&TKOVABase::TableRelationFactureCoffret, *b);
  // A voucher of sale 0 is not read back.
  bon->IdVente = 0;
  const std::string sansVente = FluxDe(*b->TableRelationFactureCoffret);
  TKOVABase t;
  t.Version = VersionFichierCourante;
  EXPECT_TRUE(LireDans(*t.TableRelationFactureCoffret, sansVente));
  EXPECT_EQ(t.TableRelationFactureCoffret->Nombre(), 0);
  // Copied onto another invoice: that invoice's sale, and it survives a
  // save and a reading.
  bon->IdVente = v->Id;
  TVente* w = b.Vente(Jour(2027, 4, 1));
  const TRelationFactureCoffret* copie = b->TableRelationFactureCoffret->CopierCoffret(bon, w->Facture()->Id);
  ASSERT_NE(copie, nullptr);
  EXPECT_EQ(copie->IdVente, w->Id);
  EXPECT_EQ(copie->CodeCoffret, bon->CodeCoffret);
  EXPECT_EQ(copie->DateUtilisation, 0);
  const int32_t id = copie->Id;
  auto relue = b.Relue();
  const TRelationFactureCoffret* lu = relue->TableRelationFactureCoffret->RelationParId(id);
  ASSERT_NE(lu, nullptr);
  EXPECT_EQ(lu->IdFacture(), w->Facture()->Id);
  EXPECT_EQ(lu->LignesMemo(), std::vector<std::string>{"Offert"});
}

TEST_F(CoffretCadeauTest, LaVerificationDesBons) {
  TBaseEssai b;
  TPartenaire* p = Partenaire(*b->TablePartenaireCFR, "Coffrets");
  TCoffretCadeau* c = b->TableCoffretCadeau->AjouterCoffret(p->Id, "A", 10000, 1000);
  TVente* v = b.Vente(Jour(2027, 3, 1));
  TTableRelationFactureCoffret& bons = *b->TableRelationFactureCoffret;
  TRelationFactureCoffret* sansVente = bons.AjouterCoffret(v->Facture()->Id, c->Id);
  TRelationFactureCoffret* sansFacture = bons.AjouterCoffret(v->Facture()->Id, c->Id);
  TRelationFactureCoffret* rembourse = bons.AjouterCoffret(v->Facture()->Id, c->Id);
  bons.ChangerCle(sansVente, &TRelationFactureCoffret::IdVente, 0);
  sansFacture->SetIdFacture(999);
  rembourse->SetIdFacture(998);
  bons.BasculerRembourse(rembourse);
  bons.Verifier();
  // The voucher without sale takes its invoice's; the one whose invoice is
  // gone goes, unless it is reimbursed.
  EXPECT_EQ(sansVente->IdVente, v->Id);
  EXPECT_EQ(bons.Nombre(), 2);
  EXPECT_NE(bons.RelationParId(rembourse->Id), nullptr);
}

// A box's commission stays within its value, and as the validated invoices
// its vouchers settle were issued: each refusal said in its box, the
// commission and the value kept, nothing marked. Taken, it is what the
// box's vouchers book.
TEST_F(CoffretCadeauTest, LaCommissionDUnCoffretSeDecideDansLeModele) {
  const struct {
    const char* Nom;
    bool Validee;  // the voucher's invoice validated first
    std::function<bool(TCoffretCadeau&)> Ecrire;
    const char* Message;  // nullptr: taken
  } Cas[] = {
      {"négative", false, [](TCoffretCadeau& c) { return c.SetCommission(-1); }, MessageMontantTropEleve},
      {"au-delà de la valeur", false, [](TCoffretCadeau& c) { return c.SetCommission(8001); }, MessageMontantTropEleve},
      {"au-delà de la nouvelle valeur", false,
       [](TCoffretCadeau& c) { return c.FixerValeurEtCommission(5000, 6000); }, MessageMontantTropEleve},
      {"par son taux, au-delà de la valeur", false,
       [](TCoffretCadeau& c) { return c.SetTauxCommission(TFraction(20000)); }, MessageMontantTropEleve},
      {"sur une facture validée", true, [](TCoffretCadeau& c) { return c.SetCommission(1000); }, MessageCoffretFacture},
      {"avec la valeur, sur une facture validée", true,
       [](TCoffretCadeau& c) { return c.FixerValeurEtCommission(8000, 1000); }, MessageCoffretFacture},
      {"prise", false, [](TCoffretCadeau& c) { return c.SetCommission(1000); }, nullptr},
      {"prise avec la valeur", false, [](TCoffretCadeau& c) { return c.FixerValeurEtCommission(9000, 1000); },
       nullptr},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TBaseEssai b;
    THebergement* h = b.Hebergement("Chambre 1");
    b.PrixNuit(h, 10000);
    TVente* v = b.Vente(Jour(2027, 3, 1));
    ASSERT_NE(b.Sejour(v, h, Jour(2027, 3, 1), 2), nullptr);
    TRelationFactureCoffret* bon = AjouterBonCoffret(*b, v, 8000, 800);
    ASSERT_NE(bon, nullptr);
    TCoffretCadeau* c = bon->Coffret();
    if (C.Validee) ValiderFacture(*b, v->Facture());
    const int32_t Valeur = c->Valeur();
    b->Modifie = 0;
    Messages.Vider();
    EXPECT_EQ(C.Ecrire(*c), C.Message == nullptr);
    if (C.Message) {
      EXPECT_EQ(c->Commission(), 800);
      EXPECT_EQ(c->Valeur(), Valeur);
      EXPECT_EQ(b->Modifie, 0);
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{C.Message});
    } else {
      EXPECT_EQ(bon->CommissionCoffret(), 1000);
      EXPECT_EQ(bon->ValeurCoffret(), c->Valeur() - 1000);
      EXPECT_TRUE(Messages.Textes().empty());
    }
  }
  // A new box: its commission within its value, else none made.
  TBaseEssai b;
  TPartenaire* p = Partenaire(*b->TablePartenaireCFR, "Coffrets");
  Messages.Vider();
  EXPECT_EQ(b->TableCoffretCadeau->AjouterCoffret(p->Id, "Week-end", 5000, 5001), nullptr);
  EXPECT_EQ(b->TableCoffretCadeau->Nombre(), 0);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageMontantTropEleve});
}
