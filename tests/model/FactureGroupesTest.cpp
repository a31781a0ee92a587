// What an invoice groups and settles through its tourist-tax lines, its
// gift-box vouchers and its stays booked in packages.
#include <memory>

#include "OutilsLignes.h"

#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/Partenaire.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

class FactureGroupesTest : public TestKova {};

// The charged tax lines of the invoice's stays add up per tax and per pair
// of accounts valid on their nights; the account groups take them on the
// collected or the to-pay-over account. A line switched off counts nowhere.
TEST_F(FactureGroupesTest, LaTaxeDeSejourSeRegroupeParTaxeEtParComptes) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  ch->Capacite = 4;
  TCompte* collecte = b->TableCompte->AjouterCompte("447101", "Collecte");
  TCompte* reverser = b->TableCompte->AjouterCompte("447201", "Reverser");
  TCompte* autre = b->TableCompte->AjouterCompte("447102", "Collecte 2");
  TTableTaxeSejourForfaitaire& taxes = *b->TableTaxeSejourForfaitaire;
  TTaxeSejourForfaitaire* adultes = taxes.AjouterTaxe(ch->Id, 1, 1, collecte->Id, reverser->Id, 80, b->PremierJour());
  TTaxeSejourForfaitaire* enfants = taxes.AjouterTaxe(ch->Id, 2, 1, autre->Id, reverser->Id, 40, b->PremierJour());
  ASSERT_TRUE(adultes && enfants);
  TSejour* s = b.Reservation(ch, Jour(2027, 3, 1), 3);
  b->TableSejour->SetNbAdultes(s, 2);
  b->TableSejour->SetNbEnfants(s, 1);
  TFacture* f = s->Vente()->Facture();

  TTableGroupeTaxe groupes(b.Base.get());
  f->AjouterGroupesTaxe(groupes);
  ASSERT_EQ(groupes.Nombre(), 2);
  const TGroupeTaxe* ga = groupes.ChercherGroupe(adultes, reverser, collecte);
  const TGroupeTaxe* ge = groupes.ChercherGroupe(enfants, reverser, autre);
  ASSERT_TRUE(ga && ge);
  EXPECT_EQ(ga->Montant, 3 * 160);
  EXPECT_EQ(ge->Montant, 3 * 40);

  TTableGroupeCompte collectee(b.Base.get()), aReverser(b.Base.get());
  f->RepartirTaxeCollectee(collectee);
  f->RepartirTaxeAReverser(aReverser);
  ASSERT_NE(collectee.ChercherParCompte(collecte->Id), nullptr);
  EXPECT_EQ(collectee.ChercherParCompte(collecte->Id)->Montant, 480);
  EXPECT_EQ(collectee.ChercherParCompte(autre->Id)->Montant, 120);
  EXPECT_EQ(collectee.ChercherParCompte(reverser->Id), nullptr);
  ASSERT_NE(aReverser.ChercherParCompte(reverser->Id), nullptr);
  EXPECT_EQ(aReverser.ChercherParCompte(reverser->Id)->Montant, 600);
  // The sale forwards to its current invoice.
  TTableGroupeTaxe parVente(b.Base.get());
  s->Vente()->AjouterGroupesTaxe(parVente);
  EXPECT_EQ(parVente.Nombre(), 2);

  // The children's tax not charged any more.
  s->Vente()->BasculerFacturationTaxe(enfants);
  TTableGroupeTaxe sansEnfants(b.Base.get());
  f->AjouterGroupesTaxe(sansEnfants);
  ASSERT_EQ(sansEnfants.Nombre(), 1);
  EXPECT_EQ(sansEnfants.Groupe(0)->IdTaxe, adultes->Id);
  TTableGroupeCompte sansEnfantsComptes(b.Base.get());
  f->RepartirTaxeCollectee(sansEnfantsComptes);
  EXPECT_EQ(sansEnfantsComptes.ChercherParCompte(autre->Id), nullptr);
}

// A stay booked in a package is settled through its package relation: what
// the relation settles is the stay's settled accommodation.
TEST_F(FactureGroupesTest, LeRegleDUnSejourEnForfaitEstCeluiDeSesForfaits) {
  TBaseEssai b;
  THebergement* ch = b.Hebergement("Chambre 1");
  TSejour* s = b.Reservation(ch, Jour(2027, 3, 1), 2);
  TForfaitSejour* forfait = b->TableForfaitSejour->NouveauForfait();
  ASSERT_NE(forfait, nullptr);
  TRelationSejourForfait* r = b->TableRelationSejourForfait->AjouterRelation(s, forfait);
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(s->EstDansForfait());
  r->SetRegle(12000);
  const TFacture* f = s->Vente()->Facture();
  EXPECT_EQ(s->RegleHebergementForfaits(), 12000);
  EXPECT_EQ(f->RegleSejours(), 12000);
  EXPECT_EQ(f->TotalRegle(), 12000);
}

class BonCadeauTest : public TestLignes {};

// A gift-box voucher is recorded on the sale's invoice and settles what it
// owes, up to the box's value.
TEST_F(BonCadeauTest, UnBonCadeauReduitCeQuiResteDu) {
  TRepas* menu = Repas("Menu", 8000);
  Vente->AjouterRepasJour(menu->Id, J(10), 1);
  ASSERT_TRUE(Base().TablePartenaireCFR->AjouterPartenaire("Coffrets"));
  const auto* cadeaux = static_cast<TPartenaire*>(Base().TablePartenaireCFR->Articles.front());
  TCoffretCadeau* coffret = Base().TableCoffretCadeau->AjouterCoffret(cadeaux->Id, "Week-end", 5000, 0);
  ASSERT_NE(coffret, nullptr);
  ASSERT_EQ(Vente->Solde(), 8000);

  Vente->AjouterCoffret(coffret);
  EXPECT_EQ(Base().TableRelationFactureCoffret->NombreDeFacture(Facture->Id), 1);
  EXPECT_EQ(Facture->Definitive(), 1);
  EXPECT_EQ(Vente->TotalCoffrets(), 5000);
  EXPECT_EQ(Vente->TotalRegle(), 5000);
  EXPECT_EQ(Vente->Solde(), 3000);
  EXPECT_EQ(Facture->ResteDu(), 3000);
}
