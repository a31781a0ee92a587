// Stay packages booked with stays: their amounts, discounts and partner
// shares, the settled part kept within the due, the units, the copies and
// the stored layouts.
#include "Enregistrement.h"
#include "OutilsComptabilite.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

// Books a priced package on a stay through Preparer, then checks how the relation works out its
// gross, discount, partner share and due, and how the stay repeats those figures. The three
// pointers lead into the base that the test holds as its local b, so they are good only while that
// b lives. Amounts are in cents and rates in hundredths of a percent: 1000 is 10 %. A partner rate
// of -1 means no partner share, which is not the same as a rate of 0.
class RelationSejourForfaitTest : public TestKova {
protected:
  // A package priced 15000 from the base's first day, booked twice on a
  // stay of two nights.
  void Preparer(TBaseEssai& B) {
    THebergement* ch = B.Hebergement("Chambre 1");
    Forfait = B->TableForfaitSejour->NouveauForfait();
    // A failed ASSERT in this helper leaves Preparer alone; the calling test still runs on after
    // it.
    ASSERT_NE(Forfait, nullptr);
    TComposantTarif* c = Forfait->Tarif(B->PremierJour())->Composants()[0];
    c->SetMontant(15000);
    c->SetIdCompte(B->TableCompte->ChercherParNumero("70612")->Id);  // VAT at 20 %
    Sejour = B.Reservation(ch, Jour(2027, 3, 1), 2);
    Relation = B->TableRelationSejourForfait->AjouterRelation(Sejour, Forfait);
    ASSERT_NE(Relation, nullptr);
    // AjouterRelation books one unit, so this one makes the quantity 2 and the gross 30000 that
    // the tests below count on.
    B->TableRelationSejourForfait->AjouterUnite(Relation);
  }
  TForfaitSejour* Forfait = nullptr;
  TSejour* Sejour = nullptr;
  TRelationSejourForfait* Relation = nullptr;
};

TEST_F(RelationSejourForfaitTest, RemisePartDuPartenaireEtDu) {
  TBaseEssai b;
  Preparer(b);
  ASSERT_EQ(Relation->Quantite(), 2);
  EXPECT_TRUE(Sejour->EstDansForfait());
  EXPECT_EQ(b->TableRelationSejourForfait->AjouterRelation(Sejour, Forfait), nullptr) << "once a stay";

  // 10 % of 2 x 15000 is 3000, which leaves 27000 due; the stay must give the same three figures
  // for its accommodation.
  Relation->SetTauxRemise(1000);
  EXPECT_EQ(Relation->MontantBrut(), 30000);
  EXPECT_EQ(Relation->Remise(), 3000);
  EXPECT_EQ(Relation->Du(), 27000);
  EXPECT_EQ(Sejour->MontantHebergement(), 30000);
  EXPECT_EQ(Sejour->RemiseHebergement(), 3000);
  EXPECT_EQ(Sejour->DuHebergement(), 27000);
  EXPECT_EQ(Sejour->MontantLitSupp(), 0) << "no extra beds of its own";

  // The same as an amount: the equivalent rate, and a single VAT group
  // deducts the amount itself.
  Relation->SetMontantRemise(3000);
  // Rate and amount replace each other: setting the amount puts the typed rate back to 0, and the
  // equivalent is worked out from the gross, 3000 / 30000 = 1000.
  EXPECT_EQ(Relation->TauxRemise(), 0);
  EXPECT_EQ(Relation->TauxRemiseEquivalent(), 1000);
  TTableGroupeTVA client(b.Base.get());
  Relation->AjouterGroupesTVAClient(client);
  ASSERT_EQ(client.Nombre(), 1);
  EXPECT_EQ(client.Groupe(0)->Montant, 30000);
  EXPECT_EQ(client.Groupe(0)->Deduit, 3000);
  // Prices include VAT, so at 20 % the tax is a sixth of the amount: 30000 / 6 = 5000 before the
  // discount, 27000 / 6 = 4500 after it.
  EXPECT_EQ(Relation->TVABrute(), 5000);
  EXPECT_EQ(Relation->TVAClient(), 4500);

  // A partner share of 30 %: its share and net, the discount cleared. On a
  // sale the partner does not prepay (this one has no partner) the guest
  // owes the stay whole: its VAT groups are the package's, whole.
  Relation->SetTauxPartenaire(3000);
  EXPECT_EQ(Relation->MontantRemise(), 0);
  EXPECT_EQ(Relation->PartPartenaire(), 9000);
  EXPECT_EQ(Relation->NetPartenaire(), 21000);
  // The partner share brings the relation's own due to 0, yet the stay's due below is 30000, so
  // the stay does not simply copy the relation's figure here.
  EXPECT_EQ(Relation->Du(), 0);
  EXPECT_TRUE(Sejour->AvecPartPartenaireHebergement());
  EXPECT_FALSE(Sejour->VentePrepayee());
  EXPECT_EQ(Sejour->DuHebergement(), 30000);
  TTableGroupeTVA entier(b.Base.get());
  Relation->AjouterGroupesTVAClient(entier);
  ASSERT_EQ(entier.Nombre(), 1);
  EXPECT_EQ(entier.Groupe(0)->Montant, 30000);
  EXPECT_EQ(entier.Groupe(0)->Deduit, 0);
  TTableGroupeTVA partenaire(b.Base.get());
  Relation->AjouterGroupesTVAPartenaire(partenaire);
  ASSERT_EQ(partenaire.Nombre(), 1);
  // On the partner's side the 9000 share stands as the deduction, where the guest's group above
  // deducts nothing.
  EXPECT_EQ(partenaire.Groupe(0)->Deduit, 9000);
}

TEST_F(RelationSejourForfaitTest, LeRegleNeDepasseJamaisLeDu) {
  TBaseEssai b;
  Preparer(b);
  EXPECT_TRUE(Relation->FixerRegle(15000));
  // One cent above the 30000 due is refused, and the 15000 fixed just before is left as it was.
  EXPECT_FALSE(Relation->FixerRegle(30001));
  EXPECT_EQ(Relation->Regle(), 15000);
  // Every change that lowers the due lowers the settled part with it.
  const struct {
    const char* Nom;
    void (*Changer)(TRelationSejourForfait&);
    int32_t Regle;
  } cas[] = {
      {"discount amount", [](TRelationSejourForfait& r) { r.SetMontantRemise(20000); }, 10000},
      {"discount rate", [](TRelationSejourForfait& r) { r.SetTauxRemise(7000); }, 9000},
      {"partner rate", [](TRelationSejourForfait& r) { r.SetTauxPartenaire(3000); }, 0},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    // Undoes the previous case. Without it the first case would leave 10000 due, and FixerRegle
    // would refuse the 15000 that the next one starts from.
    Relation->SetTauxRemise(0);
    Relation->SetTauxPartenaire(-1);
    ASSERT_TRUE(Relation->FixerRegle(15000));
    c.Changer(*Relation);
    EXPECT_EQ(Relation->Regle(), c.Regle);
    EXPECT_LE(Relation->Regle(), Relation->Du());
  }
  // A unit taken off: the discount amount follows the new gross, and so
  // does the settled part.
  Relation->SetTauxPartenaire(-1);
  Relation->SetMontantRemise(20000);
  ASSERT_TRUE(Relation->FixerRegle(10000));
  // The gross falls from 30000 to 15000 and the discount of 20000 is cut to that, so nothing is
  // due and the 10000 settled goes to 0. The pointer is passed by reference and stays set while a
  // unit is left.
  b->TableRelationSejourForfait->RetirerUnite(Relation);
  ASSERT_NE(Relation, nullptr);
  EXPECT_EQ(Relation->Quantite(), 1);
  EXPECT_EQ(Relation->MontantRemise(), 15000);
  EXPECT_EQ(Relation->Du(), 0);
  EXPECT_EQ(Relation->Regle(), 0);
  // Regler takes what it can.
  Relation->SetMontantRemise(0);
  int32_t reste = 20000;
  // The money is passed by reference and comes back as what was not used: 20000 against 15000 due
  // leaves 5000.
  EXPECT_TRUE(Relation->Regler(reste));
  EXPECT_EQ(reste, 5000);
  EXPECT_EQ(Relation->Regle(), 15000);
  reste = 100;
  // The settled part starts over from the money handed in, so it ends at 100 and not 15100. The
  // result is false when 100 meets a due of 15000.
  EXPECT_FALSE(Relation->Regler(reste));
  EXPECT_EQ(reste, 0);
  EXPECT_EQ(Relation->Regle(), 100);
  // The last unit taken off deletes the relation.
  b->TableRelationSejourForfait->RetirerUnite(Relation);
  EXPECT_EQ(Relation, nullptr);
  EXPECT_EQ(b->TableRelationSejourForfait->Nombre(), 0);
  EXPECT_FALSE(Sejour->EstDansForfait());
}

TEST_F(RelationSejourForfaitTest, UneCopieGardeSesRemisesEtSonPartenaire) {
  TBaseEssai b;
  Preparer(b);
  Relation->SetTauxPartenaire(2500);
  Relation->SetRegle(0);
  TSejour* autre = b.Reservation(b->TableHebergement->HebergementSelonIndex(0), Jour(2027, 4, 1), 1);
  const TRelationSejourForfait* c = b->TableRelationSejourForfait->CopierRelation(autre, Relation);
  ASSERT_NE(c, nullptr);
  // The units are copied as they are, 2 of them, though the new stay has a single night.
  EXPECT_EQ(c->Quantite(), 2);
  EXPECT_EQ(c->TauxPartenaire(), 2500);
  EXPECT_EQ(c->TauxRemise(), 0);
  EXPECT_EQ(b->TableRelationSejourForfait->CopierRelation(autre, Relation), nullptr);
  // Charging no accommodation deletes the booked packages.
  b->TableSejour->BasculerFacturation(autre);
  // c pointed to the relation just deleted, so the check looks it up by its two ids instead of
  // going through c.
  EXPECT_EQ(b->TableRelationSejourForfait->ChercherRelation(autre->Id, Forfait->Id), nullptr);
  // The first stay still books the package: only the relation of the other stay went.
  EXPECT_TRUE(b->TableRelationSejourForfait->ForfaitUtilise(Forfait));
}

TEST_F(RelationSejourForfaitTest, LesDispositionsEnregistrees) {
  TBaseEssai b;
  Preparer(b);
  Relation->SetMontantRemise(1234);
  Relation->SetRegle(500);
  const std::string courant = FluxDe(*b->TableRelationSejourForfait);
  // Eight integers of four bytes make the 32. The header takes the last id and the number of
  // records. A discount typed as an amount is stored with a rate of 0.
  EXPECT_EQ(courant, Entete(Relation->Id, 1) + TEnregistrement(32)
                                                   .Entier(0, Relation->Id)
                                                   .Entier(4, Sejour->Id)
                                                   .Entier(8, Forfait->Id)
                                                   .Entier(12, 2)
                                                   .Entier(16, 1234)
                                                   .Entier(20, 0)
                                                   .Entier(24, -1)
                                                   .Entier(28, 500)
                                                   .Octets);
  AllerRetour(&TKOVABase::TableRelationSejourForfait, *b);
  // Files before 5.0.0.0: one ignored byte after the package; before
  // 4.9.10.0 a partner rate of 0 is no partner share.
  const std::string ancien = Entete(4, 1) + TEnregistrement(33)
                                                .Entier(0, 4)
                                                .Entier(4, 7)
                                                .Entier(8, 9)
                                                .Octet(12, 0xEE)
                                                .Entier(13, 3)
                                                .Entier(17, 100)
                                                .Entier(21, 0)
                                                .Entier(25, 0)
                                                .Entier(29, 50)
                                                .Octets;
  const struct {
    TVersionFichier Version;
    int32_t Partenaire;
  } cas[] = {{{4, 9, 9, 0}, -1}, {{4, 9, 10, 0}, 0}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Version.Revision);
    TKOVABase vieille;
    // Set before reading, because the reader takes the layout and the meaning of a partner rate of
    // 0 from the base's version.
    vieille.Version = c.Version;
    ASSERT_TRUE(LireDans(*vieille.TableRelationSejourForfait, ancien));
    const TRelationSejourForfait* r = vieille.TableRelationSejourForfait->RelationParId(4);
    ASSERT_NE(r, nullptr);
    // This new base has no stay 7 and no package 9: the reader keeps the ids without looking them
    // up.
    EXPECT_EQ(r->IdSejour(), 7);
    EXPECT_EQ(r->IdForfait(), 9);
    EXPECT_EQ(r->Quantite(), 3);
    EXPECT_EQ(r->MontantRemise(), 100);
    EXPECT_EQ(r->TauxPartenaire(), c.Partenaire);
    EXPECT_EQ(r->Regle(), 50);
  }
}

TEST_F(RelationSejourForfaitTest, LeTarifDUnForfaitFigeParUneFactureValidee) {
  TBaseEssai b;
  Preparer(b);
  const TTarifCompose* t = Relation->Tarif();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(b->TableSejour->DernierJourTarifForfait(t), t->Debut()) << "not validated yet";
  TFacture* f = Sejour->Vente()->Facture();
  b->TableFacture->MarquerDefinitive(f);
  f->SetValidee(1);
  // The day given is the stay's first, 1 March, not its second night on the 2nd.
  EXPECT_EQ(b->TableSejour->DernierJourTarifForfait(t), Jour(2027, 3, 1));
  EXPECT_EQ(b->TableSejour->DernierJourTarifForfait(nullptr), 0);
}
