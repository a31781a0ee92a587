// The amounts of a stay: nights by their tariff day, extra beds, discounts,
// partner shares, what is due with and without VAT, the settled parts and
// the charged flags.
#include "OutilsComptabilite.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/Groupes.h"
#include "model/Hebergement.h"
#include "model/Partenaire.h"
#include "model/Periode.h"
#include "model/PrixFacture.h"
#include "model/Saison.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"

class SejourPrixTest : public TestKova {
protected:
  // A unit whose nights cost 8000 and extra beds 1500 from the base's first
  // day, both on the 20 % revenue account; a stay of two nights on it.
  void Preparer(TBaseEssai& B) {
    Unite = B.Hebergement("Chambre 1");
    const TTarifParPersonne* n = B->TableTarifParPersonne->NiveauDePersonnes(2);
    Saison = B->TableSaison->SaisonSelonIndex(0)->Id;
    Niveau = n->Id;
    Vingt = B->TableCompte->ChercherParNumero("70612")->Id;
    Fixer(B->TableTarifHebergement->TarifDuJour(B->PremierJour(), Unite->Id, Saison, Niveau), 8000);
    TTarifCompose* lit = B->TableTarifLitSupp->TarifDuJour(B->PremierJour(), Unite->Id, 0, 0);
    lit->SetActif(1);
    Fixer(lit, 1500);
    Sejour = B.Reservation(Unite, Jour(2027, 3, 1), 2);
    ASSERT_NE(Sejour, nullptr);
  }
  void Fixer(TTarifCompose* T, int32_t Montant) {
    ASSERT_NE(T, nullptr);
    T->Composants()[0]->SetMontant(Montant);
    T->Composants()[0]->SetIdCompte(Vingt);
  }
  THebergement* Unite = nullptr;
  TSejour* Sejour = nullptr;
  int32_t Saison = 0, Niveau = 0, Vingt = 0;
};

TEST_F(SejourPrixTest, LesNuitsAuTarifDuJourDArriveeOuDeLaNuit) {
  TBaseEssai b;
  Preparer(b);
  // From 2 March the night costs 10000.
  Fixer(b->TableTarifHebergement->AjouterTarif(Jour(2027, 3, 2), Unite->Id, Saison, Niveau), 10000);
  b->TarifDebutSejour = 1;
  EXPECT_EQ(Sejour->PrixNuit(Jour(2027, 3, 2)), 8000);
  EXPECT_EQ(Sejour->MontantHebergement(), 16000);
  b->TarifDebutSejour = 0;
  EXPECT_EQ(Sejour->PrixNuit(Jour(2027, 3, 2)), 10000);
  EXPECT_EQ(Sejour->MontantHebergement(), 18000);
  EXPECT_EQ(Sejour->TVAHebergement(), 3000);
  EXPECT_EQ(Sejour->HTHebergement(), 15000);
  // Not charged: nothing.
  b->TableSejour->BasculerFacturation(Sejour);
  EXPECT_EQ(Sejour->PrixNuit(Jour(2027, 3, 2)), 0);
  EXPECT_EQ(Sejour->MontantHebergement(), 0);
  EXPECT_EQ(Sejour->DuHebergement(), 0);
}

// A stay's nights are priced by looking a tariff up once for the nights it
// holds for: over tariffs that change, a season in the middle of the stay
// and persons that change night by night, the stay's amounts stay the sums
// of its nights', priced one by one.
TEST_F(SejourPrixTest, LesNuitsDUnLongSejourSontCellesCompteesUneAUne) {
  TBaseEssai b;
  Preparer(b);
  Unite->Capacite = 5;
  const TJour debut = Jour(2027, 3, 1);
  Sejour = b.Reservation(Unite, debut + 30, 20);
  ASSERT_NE(Sejour, nullptr);
  Fixer(b->TableTarifHebergement->AjouterTarif(debut + 35, Unite->Id, Saison, Niveau), 9000);
  Fixer(b->TableTarifHebergement->AjouterTarif(debut + 42, Unite->Id, Saison, Niveau), 9500);
  Fixer(b->TableTarifLitSupp->AjouterTarif(debut + 40, Unite->Id, 0, 0), 1700);
  const TSaison* haute = b->TableSaison->CreerSaison("Haute", 0);
  ASSERT_NE(haute, nullptr);
  ASSERT_TRUE(b->TablePeriode->InsererPeriode(debut + 38, debut + 41, haute));
  Fixer(b->TableTarifHebergement->AjouterTarif(b->PremierJour(), Unite->Id, haute->Id, Niveau), 12000);
  // A tariff for three persons and more.
  TTarifParPersonne* trois = b->TableTarifParPersonne->CreerNiveau(3);
  ASSERT_NE(trois, nullptr);
  Fixer(b->TableTarifHebergement->AjouterTarif(b->PremierJour(), Unite->Id, Saison, trois->Id), 11000);
  // Two, three or four persons, changing within each tariff's days.
  const int persons[] = {2, 3, 3, 4, 2, 2, 3, 4, 4, 3, 2, 2, 2, 3, 3, 3, 4, 2, 3, 2};
  for (int i = 0; i < 20; ++i)
    b->TableOccupationSejour->FixerNombreJour(Sejour->Id, debut + 30 + i, GenreAdulte, persons[i]);
  for (const int tarifDebut : {0, 1}) {
    SCOPED_TRACE(tarifDebut ? "tarif du jour d'arrivée" : "tarif de chaque nuit");
    b->TarifDebutSejour = static_cast<uint8_t>(tarifDebut);
    int64_t nuits = 0, lits = 0;
    Sejour->PourChaqueNuit(Sejour->PremiereNuit(), Sejour->DerniereNuit(), [&](TJour n) {
      nuits += Sejour->PrixNuit(n);
      lits += Sejour->MontantLitSuppJour(n);
    });
    EXPECT_GT(lits, 0);
    EXPECT_EQ(Sejour->MontantHebergement(), nuits);
    EXPECT_EQ(Sejour->MontantLitSupp(), lits);
    const TPrixSejour p = Sejour->CalculerPrix();
    EXPECT_EQ(p.MontantHebergement, nuits);
    EXPECT_EQ(p.MontantLitSupp, lits);
  }
}

TEST_F(SejourPrixTest, LesLitsSupplementaires) {
  TBaseEssai b;
  Preparer(b);
  Unite->Capacite = 4;
  b->TableSejour->SetNbAdultes(Sejour, 3);
  EXPECT_EQ(Sejour->NbLitsSuppJour(Jour(2027, 3, 1)), 1);
  EXPECT_EQ(Sejour->NbLitsSupp(), 2);
  EXPECT_TRUE(Sejour->AvecLitsSupp());
  EXPECT_EQ(Sejour->MontantLitSupp(), 3000);
  EXPECT_EQ(Sejour->TVALitSupp(), 500);
  EXPECT_EQ(Sejour->MontantForfait(), 19000);
  EXPECT_EQ(b->TableSejour->TaxePourcentageNuit(Sejour->Id, 0, Jour(2027, 3, 1)), 0) << "no such tax";
  // The discount of the extra beds leaves their partner rate.
  Sejour->SetTauxPartenaireLitSupp(2000);
  Sejour->FixerMontantRemiseLitSupp(1000);
  EXPECT_EQ(Sejour->TauxPartenaireLitSupp(), 2000);
  EXPECT_EQ(Sejour->RemiseLitSupp(), 1000);
  EXPECT_EQ(Sejour->TauxRemiseEffectifLitSupp(), 3333);
  // Back to two persons: the extra-bed settings go.
  b->TableSejour->SetNbAdultes(Sejour, 2);
  EXPECT_TRUE(Sejour->VerifierLitSupp());
  EXPECT_EQ(Sejour->MontantRemiseLitSupp(), 0);
  EXPECT_EQ(Sejour->TauxPartenaireLitSupp(), -1);
  EXPECT_FALSE(Sejour->VerifierLitSupp());
  // Extra beds no longer charged: nothing, and their settings cleared.
  b->TableSejour->SetNbAdultes(Sejour, 3);
  Sejour->FixerTauxRemiseLitSupp(1000);
  b->TableSejour->BasculerFacturationLitSupp(Sejour);
  EXPECT_EQ(Sejour->MontantLitSupp(), 0);
  EXPECT_EQ(Sejour->TauxRemiseLitSupp(), 0);
}

TEST_F(SejourPrixTest, LesRemisesDeLHebergement) {
  TBaseEssai b;
  Preparer(b);
  Fixer(b->TableTarifHebergement->TarifDuJour(b->PremierJour(), Unite->Id, Saison, Niveau), 6000);
  b->TableSejour->ChangerDerniereNuit(Sejour, Jour(2027, 3, 1));
  Fixer(b->TableTarifHebergement->TarifDuJour(b->PremierJour(), Unite->Id, Saison, Niveau), 12345);
  const struct {
    const char* Nom;
    int32_t Montant, Taux, Remise, TauxEffectif;
  } cas[] = {
      {"amount above the price", 20000, 0, 12345, 16201},
      {"rate, ties to even", 0, 1000, 1234, 1000},
      {"amount", 2469, 0, 2469, 2000},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    Sejour->SetTauxPartenaireHebergement(3000);
    if (c.Montant) Sejour->FixerMontantRemiseHebergement(c.Montant);
    if (c.Taux) Sejour->FixerTauxRemiseHebergement(c.Taux);
    EXPECT_EQ(Sejour->TauxPartenaireHebergement(), -1) << "a discount clears the partner rate";
    EXPECT_EQ(Sejour->RemiseHebergement(), c.Remise);
    EXPECT_EQ(Sejour->TauxRemiseEffectifHebergement(), c.TauxEffectif);
    EXPECT_EQ(Sejour->DuHebergement(), 12345 - c.Remise);
  }
  // The stays list shows the stay's amount net of its discount.
  Sejour->FixerMontantRemiseHebergement(2345);
  EXPECT_EQ(Sejour->NetTotal(), 10000);
  // The settled part follows a larger discount down.
  Sejour->FixerMontantRemiseHebergement(0);
  ASSERT_TRUE(Sejour->FixerRegleHebergement(10000));
  EXPECT_FALSE(Sejour->FixerRegleHebergement(12346));
  EXPECT_EQ(Sejour->RegleHebergement(), 10000);
  Sejour->FixerMontantRemiseHebergement(5000);
  EXPECT_EQ(Sejour->RegleHebergement(), 7345);
  Sejour->EffacerRemises();
  EXPECT_EQ(Sejour->RemiseHebergement(), 0);
}

TEST_F(SejourPrixTest, RepartirEtReprendreUnReglement) {
  TBaseEssai b;
  Preparer(b);
  Unite->Capacite = 4;
  b->TableSejour->SetNbAdultes(Sejour, 3);
  Fixer(b->TableTarifHebergement->TarifDuJour(b->PremierJour(), Unite->Id, Saison, Niveau), 4000);
  ASSERT_EQ(Sejour->DuHebergement(), 8000);
  ASSERT_EQ(Sejour->DuLitSupp(), 3000);
  int32_t reste = 10000;
  Sejour->RepartirRegle(reste);
  EXPECT_EQ(Sejour->RegleHebergement(), 8000);
  EXPECT_EQ(Sejour->RegleLitSupp(), 2000);
  EXPECT_EQ(reste, 0);
  // Taken back on the invoice: the accommodation first.
  reste = 9000;
  b->TableSejour->ReduireRegles(Sejour->IdFacture(), reste);
  EXPECT_EQ(Sejour->RegleHebergement(), 0);
  EXPECT_EQ(Sejour->RegleLitSupp(), 1000);
  EXPECT_EQ(reste, 0);
  // Charging no accommodation clears everything; charging it again changes
  // nothing else.
  Sejour->FixerTauxRemiseHebergement(500);
  b->TableSejour->BasculerFacturation(Sejour);
  EXPECT_EQ(Sejour->HebergementFacture(), 0);
  EXPECT_EQ(Sejour->LitSuppFacture(), 0);
  EXPECT_EQ(Sejour->TauxRemiseHebergement(), 0);
  EXPECT_EQ(Sejour->RegleLitSupp(), 0);
  EXPECT_EQ(Sejour->TauxPartenaireHebergement(), -1);
  b->TableSejour->BasculerFacturation(Sejour);
  EXPECT_EQ(Sejour->HebergementFacture(), 1);
  EXPECT_EQ(Sejour->LitSuppFacture(), 0);
}

TEST_F(SejourPrixTest, UnSejourPrepayeAuPartenaire) {
  TBaseEssai b;
  Preparer(b);
  Unite->Capacite = 4;
  b->TableSejour->SetNbAdultes(Sejour, 3);
  ASSERT_TRUE(b->TablePartenaireRMS->AjouterPartenaire("Agence"));
  const TPartenaire* p = b->TablePartenaireRMS->PartenaireParNom(0);
  TProduitPartenaire* x = b->TableProduitPartenaire->AjouterProduit(p);
  x->SetTauxParGenre(1, -1);  // no share on the extra beds
  ASSERT_NE(b->TableRelationVentePartenaire->AjouterRelation(Sejour->Vente()->Id, x->Id), nullptr);
  ASSERT_TRUE(Sejour->VentePrepayee());
  Sejour->AppliquerProduitPartenaire(x);
  EXPECT_EQ(Sejour->TauxPartenaireHebergement(), 3000);
  EXPECT_EQ(Sejour->TauxPartenaireLitSupp(), -1);
  // The accommodation goes through the partner: the guest owes nothing on
  // it, neither VAT nor amount without VAT.
  EXPECT_EQ(Sejour->MontantHebergement(), 16000);
  EXPECT_EQ(Sejour->PartPartenaireHebergement(), 4800);
  EXPECT_EQ(Sejour->NetPartenaireHebergement(), 11200);
  EXPECT_EQ(Sejour->MontantHebergementClient(), 0);
  EXPECT_EQ(Sejour->DuHebergement(), 0);
  EXPECT_EQ(Sejour->TVADuHebergement(), 0);
  EXPECT_EQ(Sejour->HTDuHebergement(), 0);
  EXPECT_EQ(Sejour->TVANetPartenaireHebergement(), 2667 - 800);
  // The extra beds have no partner share: the guest owes them, and their
  // amount without VAT is not taken for the accommodation's.
  EXPECT_EQ(Sejour->DuLitSupp(), 3000);
  EXPECT_EQ(Sejour->TVADuLitSupp(), 500);
  EXPECT_EQ(Sejour->HTDuLitSupp(), 2500);
  EXPECT_EQ(Sejour->MontantDu(), 3000);
  // The VAT: the guest part leaves out the accommodation the partner
  // collects; the partner part is the nights less the partner's share.
  TTableGroupeTVA client(b.Base.get()), partenaire(b.Base.get());
  Sejour->AjouterGroupesTVA(client);
  Sejour->AjouterGroupesTVAPartenaire(partenaire);
  ASSERT_EQ(client.Nombre(), 1);
  EXPECT_EQ(client.Groupe(0)->Montant, 3000);
  ASSERT_EQ(partenaire.Nombre(), 1);
  EXPECT_EQ(partenaire.Groupe(0)->Montant, 16000);
  EXPECT_EQ(partenaire.Groupe(0)->Deduit, 4800);
  // Accounts: the nights less the partner share, the extra beds whole.
  TTableGroupeCompte comptes(b.Base.get());
  Sejour->AjouterGroupesCompte(comptes);
  EXPECT_EQ(comptes.MontantTotal(), 19000);
  EXPECT_EQ(comptes.Groupe(0)->MontantNet(), 19000 - 4800);

  // Not prepaid, the establishment collects the nights: the guest owes them
  // whole with their VAT, the partner is billed nothing, and the revenue is
  // the whole nights (the partner's commission is not taken off the sale).
  Sejour->Vente()->FixerPrepayeePartenaire(0);
  ASSERT_FALSE(Sejour->VentePrepayee());
  EXPECT_EQ(Sejour->MontantHebergementClient(), 16000);
  EXPECT_EQ(Sejour->DuHebergement(), 16000);
  EXPECT_EQ(Sejour->TVADuHebergement(), 2667);
  EXPECT_EQ(Sejour->HTDuHebergement(), 13333);
  EXPECT_EQ(Sejour->NetPartenaireHebergement(), 0);
  EXPECT_EQ(Sejour->TVANetPartenaireHebergement(), 0);
  TTableGroupeTVA client2(b.Base.get()), partenaire2(b.Base.get());
  Sejour->AjouterGroupesTVA(client2);
  Sejour->AjouterGroupesTVAPartenaire(partenaire2);
  ASSERT_EQ(client2.Nombre(), 1);
  EXPECT_EQ(client2.Groupe(0)->MontantNet(), 19000);
  EXPECT_EQ(partenaire2.Nombre(), 0);
  TTableGroupeCompte comptes2(b.Base.get());
  Sejour->AjouterGroupesCompte(comptes2);
  ASSERT_EQ(comptes2.Nombre(), 1);
  EXPECT_EQ(comptes2.Groupe(0)->MontantNet(), 19000);
}

TEST_F(SejourPrixTest, LesCompteursDuSejour) {
  // The meter readings of a charged stay on a unit with meters: their
  // amount, and their counter's tariff in the guest's VAT and accounts.
  TBaseEssai b;
  Preparer(b);
  Unite->SetAvecCompteur(1);
  TCompteur* compteur = b->TableCompteur->NouveauCompteur();
  ASSERT_NE(compteur, nullptr);
  Fixer(compteur->Tarif(Sejour->PremiereNuit()), 15);
  TSupplementCompteur* releve = b->TableSupplementCompteur->FixerReleves(Sejour->Id, compteur->Id, 1200, 1150);
  ASSERT_NE(releve, nullptr);
  EXPECT_EQ(Sejour->MontantCompteurs(), 750);
  TTableGroupeTVA tva(b.Base.get());
  Sejour->AjouterGroupesTVA(tva);
  ASSERT_EQ(tva.Nombre(), 1);
  EXPECT_EQ(tva.Groupe(0)->Montant, 16000 + 750);
  TTableGroupeCompte comptes(b.Base.get());
  Sejour->AjouterGroupesCompte(comptes);
  EXPECT_EQ(comptes.MontantTotal(), 16000 + 750);
  // An inactive reading bills nothing; nor does a unit without meters.
  releve->SetActif(0);
  EXPECT_EQ(Sejour->MontantCompteurs(), 0);
  TTableGroupeTVA sans(b.Base.get());
  Sejour->AjouterGroupesTVA(sans);
  EXPECT_EQ(sans.Groupe(0)->Montant, 16000);
  releve->SetActif(1);
  Unite->SetAvecCompteur(0);
  EXPECT_EQ(Sejour->MontantCompteurs(), 0);
}
