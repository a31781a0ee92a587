// Stays: booking, moving and resizing against occupied nights, closures and
// the span's ends, persons night by night, copies and deletions, the walks,
// and the stays of superseded invoices.
#include <random>

#include "OutilsSejour.h"
#include "model/Compteur.h"
#include "model/Fermeture.h"
#include "model/Hote.h"
#include "model/RelationFactureRessource.h"
#include "model/RelationSejourForfait.h"
#include "model/SupplementCompteur.h"
#include "model/SupplementRessource.h"
#include "model/SupplementTaxe.h"
#include "model/TaxeSejour.h"
#include "model/Saison.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"

class SejourTest : public TestSejours {
protected:
  void SetUp() override {
    TestSejours::SetUp();
    A = Unite("A");
    B = Unite("B");
  }
  // The stays' nights of a walk, as (first, last) counted from day 0.
  std::vector<std::pair<int, int>> Nuits(const std::vector<TKOVAArticle*>& Liste) const {
    std::vector<std::pair<int, int>> v;
    for (const TKOVAArticle* a : Liste) {
      const auto* s = static_cast<const TSejour*>(a);
      v.emplace_back(s->PremiereNuit() - J(0), s->DerniereNuit() - J(0));
    }
    return v;
  }
  // Counts of a night: adults, children, free.
  std::vector<int32_t> Nuit(const TSejour* S, int N) const {
    return {S->NbAdultesJour(J(N)), S->NbEnfantsJour(J(N)), S->NbOffertsJour(J(N))};
  }
  THebergement* A = nullptr;
  THebergement* B = nullptr;
};

TEST_F(SejourTest, ReserverUnHebergement) {
  A->NbAdultesDefaut = 3;
  Base->HeureArrivee = 30;
  TSejour* s = Reserver(A, 10, 12);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->IdFacture(), 1);
  EXPECT_EQ(s->IdHebergement(), A->Id);
  EXPECT_EQ(s->Hebergement(), A);
  EXPECT_EQ(s->NomHebergement(), "A");
  EXPECT_EQ(s->NbAdultes(), 3);
  EXPECT_EQ(s->IndexHeureArrivee, 30);
  EXPECT_EQ(s->DateReservation, EncoderDate(2026, 12, 12));
  EXPECT_EQ(s->TauxPartenaireHebergement(), -1);
  EXPECT_EQ(s->NbNuits(), 3);
  EXPECT_EQ(s->NbNuitsEntre(J(11), J(20)), 2);
  for (int n = 10; n <= 12; ++n) EXPECT_EQ(Nuit(s, n), (std::vector<int32_t>{3, 0, 0}));
  EXPECT_EQ(Nuit(s, 13), (std::vector<int32_t>{0, 0, 0}));
  // The unit is busy on those nights only.
  EXPECT_FALSE(A->EstLibre(J(12), J(14)));
  EXPECT_FALSE(A->EstLibre(J(5), J(10)));
  EXPECT_TRUE(A->EstLibre(J(13), J(20)));
  EXPECT_TRUE(A->EstLibre(J(5), J(9)));
  EXPECT_TRUE(B->EstLibre(J(10), J(12)));
  // Without unit: 2 adults.
  TSejour* sans = Sejours().CreerSejour(2, J(1), J(1), nullptr);
  ASSERT_NE(sans, nullptr);
  EXPECT_EQ(sans->NbAdultes(), 2);
  EXPECT_EQ(sans->Hebergement(), nullptr);
  EXPECT_EQ(sans->NomHebergement(), "");
  EXPECT_EQ(sans->Couleur(), CouleurAucune);
  EXPECT_EQ(s->Couleur(), 0x00FF00) << "the unit's colour";
  // A last night before the first is no stay.
  EXPECT_EQ(Sejours().CreerSejour(1, J(5), J(4), A), nullptr);
  EXPECT_EQ(Sejours().Nombre(), 2);
}

TEST_F(SejourTest, AvancerOuReculerSelonLesNuitsVoisines) {
  TSejour* s = Reserver(A, 10, 12);
  EXPECT_TRUE(s->PeutAvancerArrivee());
  EXPECT_TRUE(s->PeutReculerDepart());
  EXPECT_TRUE(s->PeutRetarderArrivee());
  EXPECT_TRUE(s->PeutAvancerDepart());
  const TSejour* uneNuit = Reserver(B, 1, 1);
  EXPECT_FALSE(uneNuit->PeutRetarderArrivee());
  EXPECT_FALSE(uneNuit->PeutAvancerDepart());
  // An occupied night, an unavailable night, a closure: each stops the move.
  Reserver(A, 13, 15);
  EXPECT_FALSE(s->PeutReculerDepart());
  A->BasculerIndisponibilite(J(9), J(9));
  EXPECT_FALSE(s->PeutAvancerArrivee());
  A->BasculerIndisponibilite(J(9), J(9));
  EXPECT_TRUE(s->PeutAvancerArrivee());
  ASSERT_TRUE(Base->TableFermeture->AjouterFermeture(J(9), J(9)));
  EXPECT_FALSE(s->PeutAvancerArrivee());
  // The span's ends.
  TSejour* premier = Reserver(B, 0, 2);
  EXPECT_FALSE(premier->PeutAvancerArrivee());
  const int dernier = Base->DernierJour() - J(0);
  TSejour* fin = Reserver(B, dernier - 1, dernier);
  EXPECT_FALSE(fin->PeutReculerDepart());
  EXPECT_TRUE(fin->PeutAvancerArrivee());
}

TEST_F(SejourTest, ChangerLaPremiereEtLaDerniereNuit) {
  TSejour* s = Reserver(A, 10, 12);
  Sejours().SetNombreJour(s, GenreEnfant, 1, J(11));
  // Earlier arrival: new nights with the stay's counts.
  Sejours().ChangerPremiereNuit(s, J(8));
  EXPECT_EQ(s->PremiereNuit(), J(8));
  EXPECT_EQ(Nuit(s, 8), (std::vector<int32_t>{2, 0, 0}));
  EXPECT_EQ(Nuit(s, 11), (std::vector<int32_t>{2, 1, 0}));
  EXPECT_FALSE(A->EstLibre(J(8), J(8)));
  // Later arrival: the nights before go.
  Sejours().ChangerPremiereNuit(s, J(11));
  EXPECT_EQ(Nuit(s, 10), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_TRUE(A->EstLibre(J(8), J(10)));
  // Later departure, then earlier.
  Sejours().ChangerDerniereNuit(s, J(15));
  EXPECT_EQ(Nuit(s, 15), (std::vector<int32_t>{2, 0, 0}));
  EXPECT_FALSE(A->EstLibre(J(15), J(15)));
  Sejours().ChangerDerniereNuit(s, J(13));
  EXPECT_TRUE(A->EstLibre(J(14), J(15)));
  EXPECT_EQ(Nuit(s, 14), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(s->NbNuits(), 3);
  EXPECT_EQ(Occupations().Nombre(), 3);
  // A first night after the last (or the reverse) would leave no night.
  Sejours().ChangerPremiereNuit(s, J(14));
  Sejours().ChangerDerniereNuit(s, J(10));
  EXPECT_EQ(s->PremiereNuit(), J(11));
  EXPECT_EQ(s->DerniereNuit(), J(13));
  // Re-placed in the first-night order.
  Reserver(B, 12, 12);
  EXPECT_EQ(Sejours().SejourSelonIndex(0), s);
  Sejours().ChangerPremiereNuit(s, J(13));
  EXPECT_EQ(Sejours().SejourSelonIndex(1), s);
}

TEST_F(SejourTest, DeplacerUnSejour) {
  TSejour* s = Reserver(A, 10, 12);
  Sejours().SetNombreJour(s, GenreEnfant, 1, J(11));
  Sejours().DeplacerSejour(s, J(20));
  EXPECT_EQ(s->PremiereNuit(), J(20));
  EXPECT_EQ(s->DerniereNuit(), J(22));
  // The per-night difference is lost: every new night has the stay's counts.
  for (int n = 20; n <= 22; ++n) EXPECT_EQ(Nuit(s, n), (std::vector<int32_t>{2, 0, 0}));
  EXPECT_EQ(Occupations().Nombre(), 3);
  EXPECT_TRUE(A->EstLibre(J(10), J(19)));
  EXPECT_FALSE(A->EstLibre(J(22), J(25)));
  // To another unit.
  Sejours().ChangerHebergement(s, B);
  EXPECT_TRUE(A->EstLibre(J(20), J(22)));
  EXPECT_FALSE(B->EstLibre(J(20), J(22)));
  Sejours().ChangerHebergement(s, nullptr);
  EXPECT_EQ(s->IdHebergement(), 0);
  EXPECT_TRUE(B->EstLibre(J(20), J(22)));
}

TEST_F(SejourTest, LesPersonnesNuitParNuit) {
  TSejour* s = Reserver(A, 10, 12);
  Sejours().SetNbEnfants(s, 2);
  Sejours().SetNombreJour(s, GenreAdulte, 1, J(12));
  EXPECT_EQ(s->NbEnfants(), 2);
  EXPECT_EQ(s->NbAdultesTotal(), 5);
  EXPECT_EQ(s->NbEnfantsTotal(), 6);
  EXPECT_EQ(s->NbAdultesEntre(J(11), J(20)), 3);
  EXPECT_EQ(s->NbEnfantsEntre(J(0), J(10)), 2);
  // A night without record keeps none (only existing records are set).
  Occupations().SupprimerOccupationJour(s->Id, J(11));
  Sejours().SetNbAdultes(s, 4);
  EXPECT_EQ(Nuit(s, 11), (std::vector<int32_t>{0, 0, 0}));
  EXPECT_EQ(Nuit(s, 12), (std::vector<int32_t>{4, 2, 0}));
  // A free person on the stay and every night (the missing one made).
  s->AjouterOffert();
  EXPECT_EQ(s->NbOfferts(), 1);
  EXPECT_EQ(Nuit(s, 11), (std::vector<int32_t>{0, 0, 1}));
  s->RetirerOffert();
  s->RetirerOffert();
  EXPECT_EQ(s->NbOfferts(), 0);
  EXPECT_EQ(Occupations().ChercherOccupation(s->Id, J(11)), nullptr) << "left with nobody";
  EXPECT_EQ(Nuit(s, 10), (std::vector<int32_t>{4, 2, 0}));
}

TEST_F(SejourTest, CopierSurUneAutreFacture) {
  TSejour* s = Reserver(A, 10, 11);
  s->Confirme = 1;
  s->SetTauxPartenaireHebergement(1500);
  s->SetMontantRemiseHebergement(1000);
  s->SetTauxRemiseLitSupp(500);
  s->SetRegleLitSupp(300);
  s->SetHebergementFacture(0);
  s->TaxePointee = 1;
  s->DateReservation = J(1);
  s->IndexHeureArrivee = 40;
  Sejours().SetNombreJour(s, GenreOffert, 2, J(11));
  Sejours().SelectionnerSeul(s->Id);
  TSejour* c = Sejours().CopierSejour(2, s);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->IdFacture(), 2);
  EXPECT_EQ(c->IdHebergement(), A->Id);
  EXPECT_EQ(c->Confirme, 1);
  EXPECT_EQ(c->MontantRemiseHebergement(), 1000);
  EXPECT_EQ(c->TauxRemiseLitSupp(), 500);
  EXPECT_EQ(c->TauxPartenaireHebergement(), 1500);
  EXPECT_EQ(c->TauxPartenaireLitSupp(), -1);
  EXPECT_EQ(c->RegleLitSupp(), 300);
  EXPECT_EQ(c->HebergementFacture(), 0);
  EXPECT_EQ(c->IndexHeureArrivee, 40);
  EXPECT_EQ(c->TaxePointee, 0);
  EXPECT_EQ(c->DateReservation, EncoderDate(2026, 12, 12));
  EXPECT_EQ(Nuit(c, 11), (std::vector<int32_t>{2, 0, 2}));
  EXPECT_TRUE(c->EstSelectionne());
  EXPECT_FALSE(s->EstSelectionne());
  EXPECT_EQ(Sejours().CopierSejour(2, nullptr), nullptr);
}

TEST_F(SejourTest, SupprimerUnSejour) {
  // What hangs on the stay: the lines of a flat-rate tax of adults, a meter
  // reading, a booked package.
  ASSERT_NE(Base->TableTaxeSejourForfaitaire->AjouterTaxe(A->Id, 1, 1, 0, 0, 80, Base->PremierJour()), nullptr);
  TSejour* s = Reserver(A, 10, 11);
  const TCompteur* compteur = Base->TableCompteur->NouveauCompteur();
  ASSERT_NE(compteur, nullptr);
  ASSERT_NE(Base->TableSupplementCompteur->FixerReleves(s->Id, compteur->Id, 10, 0), nullptr);
  ASSERT_NE(Base->TableRelationSejourForfait->AjouterRelation(s, Base->TableForfaitSejour->NouveauForfait()), nullptr);
  const int32_t id = s->Id;
  auto Liens = [&] {
    std::vector<TKOVAArticle*> taxes, releves, forfaits;
    Base->TableSupplementTaxeForfaitaire->PourChaqueLigneSejour(id, &taxes, AjouterArticleListe);
    Base->TableSupplementCompteur->PourChaqueDuSejour(id, &releves, AjouterArticleListe);
    Base->TableRelationSejourForfait->PourChaqueDeSejour(id, &forfaits, AjouterArticleListe);
    return std::vector<size_t>{taxes.size(), releves.size(), forfaits.size()};
  };
  ASSERT_EQ(Liens(), (std::vector<size_t>{2, 1, 1}));
  EXPECT_TRUE(Sejours().SupprimerSejour(s, true, true));
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(Liens(), (std::vector<size_t>{0, 0, 0}));
  // The occupancy records stay; the unit is free.
  EXPECT_EQ(Occupations().NombreJour(id, J(10), GenreAdulte), 2);
  EXPECT_TRUE(A->EstLibre(J(10), J(11)));
  // The selected ones, and those of an invoice.
  for (int i = 0; i < 3; ++i) Sejours().Selectionner(Reserver(A, 20 + i, 20 + i)->Id);
  Sejours().Selectionner(12345);
  Sejours().SupprimerSelection(false, false);
  EXPECT_EQ(Sejours().Nombre(), 0);
  EXPECT_EQ(Sejours().NombreSelectionnes(), 0);
  Reserver(A, 1, 1, 7);
  Reserver(B, 1, 1, 7);
  Reserver(B, 3, 3, 8);
  Sejours().SupprimerSejoursFacture(7);
  ASSERT_EQ(Sejours().Nombre(), 1);
  EXPECT_EQ(Sejours().SejourPosition(0)->IdFacture(), 8);
}

TEST_F(SejourTest, ArriveesEtDeparts) {
  // Two sales: a and the third stay on the first's invoice, b and the
  // fourth on the second's.
  const int32_t un = Facture()->Id;
  TFacture* deux = Facture();
  TSejour* a = Reserver(A, 10, 12, un);
  TSejour* b = Reserver(B, 11, 12, deux->Id);
  Reserver(A, 12, 14, un);
  Reserver(B, 13, 13, deux->Id);
  // Arrivals on days 10 and 11, not 12.
  EXPECT_EQ(Sejours().NombreArrivees(J(10), J(12)), 2);
  EXPECT_EQ(Sejours().NombreArrivees(J(12), J(10)), 0);
  std::vector<TKOVAArticle*> departs;
  Sejours().PourChaqueDepart(J(13), &departs, AjouterArticleListe);
  EXPECT_EQ(departs.size(), 2u);
  // A stay whose invoice is not its sale's current one is skipped.
  NouvelleFactureVente(*Base, deux);
  departs.clear();
  Sejours().PourChaqueDepart(J(13), &departs, AjouterArticleListe);
  EXPECT_EQ(Ids(departs), (std::vector<int32_t>{a->Id}));
  std::vector<TKOVAArticle*> entre;
  Sejours().PourChaqueSejourEntre(J(10), J(13), &entre, AjouterArticleListe);
  EXPECT_EQ(Nuits(entre), (std::vector<std::pair<int, int>>{{10, 12}, {12, 14}}));
  std::vector<TKOVAArticle*> arrivees;
  Sejours().PourChaqueArrivee(J(11), &arrivees, AjouterArticleListe);
  EXPECT_TRUE(arrivees.empty());
  std::vector<TKOVAArticle*> facture;
  Sejours().PourChaqueSejourFacture(deux->Id, &facture, AjouterArticleListe);
  EXPECT_EQ(facture.size(), 2u);
  Sejours().SelectionnerSeul(b->Id);
  EXPECT_TRUE(Sejours().SelectionDansPeriode(J(11), J(11)));
  EXPECT_FALSE(Sejours().SelectionDansPeriode(J(12), J(20)));
}

TEST_F(SejourTest, UnSejourDUneFactureRemplaceeNOccupePlusRien) {
  // The sale's invoice 1 was re-issued as invoice 2, which holds a copy of
  // the stay; then the copy moved away. The stay left on invoice 1 must not
  // keep the nights busy while the planning shows them free.
  TFacture* un = Facture();
  TSejour* ancien = Reserver(A, 10, 12, un->Id);
  TSejour* copie = Sejours().CopierSejour(NouvelleFactureVente(*Base, un)->Id, ancien);
  Sejours().DeplacerSejour(copie, J(20));
  EXPECT_TRUE(A->EstLibre(J(10), J(12)));
  EXPECT_TRUE(A->SansSejour(J(10), J(12)));
  EXPECT_FALSE(A->EstLibre(J(20), J(20)));
  std::vector<TKOVAArticle*> libres;
  Unites().PourChaqueHebergementLibre(J(10), J(12), &libres, AjouterArticleListe);
  EXPECT_EQ(libres.size(), 2u);
  EXPECT_TRUE(A->BasculerIndisponibilite(J(11), J(11))) << "nothing holds night 11";
  // Whatever its invoice, the stay is still one of the unit's.
  std::vector<TKOVAArticle*> tous;
  A->PourChaqueSejour(J(0), J(30), &tous, AjouterArticleListe);
  EXPECT_EQ(tous.size(), 2u);
  EXPECT_TRUE(A->ASejours());
}

TEST_F(SejourTest, LesLiensDuSejourVersSaVente) {
  // The stay reads its sale through its invoice.
  THote* hote = Base->TableHote->CreerHote("Martin", "", 0);
  hote->Prenom = "Jeanne";
  TVente* v = Base->TableVente->CreerVente(hote->Id, J(0), 0);
  ASSERT_NE(v, nullptr);
  v->AjouterObservation(37);
  TSejour* s = Reserver(A, 10, 12, v->Facture()->Id);
  EXPECT_EQ(s->Vente(), v);
  EXPECT_EQ(s->IdVente(), v->Id);
  EXPECT_EQ(s->Hote(), hote);
  EXPECT_EQ(s->NomHote(), "Martin J.");
  EXPECT_EQ(s->NombreIconesVente(), 1);
  EXPECT_EQ(s->IconeVente(0), 37);
  EXPECT_EQ(s->TexteObservationVente(0), "Wi-fi");
  // The sale's colour first, the unit's without one.
  v->Couleur = CouleurAucune;
  EXPECT_EQ(s->Couleur(), 0x00FF00);
  v->Couleur = 0x0000FF;
  EXPECT_EQ(s->Couleur(), 0x0000FF);
  // A stay of an invoice that cannot be found has no sale.
  TSejour* t = Reserver(B, 1, 1, 999);
  EXPECT_EQ(t->Vente(), nullptr);
  EXPECT_EQ(t->IdVente(), 0);
  EXPECT_EQ(t->Hote(), nullptr);
  EXPECT_EQ(t->IconeVente(0), -1);

  // Removing nights takes the meals of those nights off the sale: meal 1 by
  // the adults, 2 by the children, 0 by the free persons.
  TTableRelationFactureRepas& repas = *Base->TableRelationFactureRepas;
  const int32_t f = v->Facture()->Id;
  for (const auto& [IdRepas, N] : {std::pair{1, 5}, std::pair{2, 4}, std::pair{0, 3}})
    for (int nuit : {11, 12}) ASSERT_NE(repas.AjouterQuantiteLigne(f, IdRepas, J(nuit), N), nullptr);
  Sejours().SetNombreJour(s, GenreEnfant, 1, J(12));
  Sejours().ChangerDerniereNuit(s, J(11));
  auto Quantite = [&](int32_t IdRepas, int Nuit) {
    const TRelationFactureRessource* l = repas.TrouverLigne(f, IdRepas);
    const TSupplementRessource* j = l ? Base->TableSupplementRepas->ChercherJour(l->Id, J(Nuit)) : nullptr;
    return j ? j->Quantite() : 0;
  };
  EXPECT_EQ(Quantite(1, 12), 3) << "two adults";
  EXPECT_EQ(Quantite(2, 12), 3) << "one child";
  EXPECT_EQ(Quantite(0, 12), 3) << "nobody free";
  EXPECT_EQ(Quantite(1, 11), 5) << "a night kept";

  // Validated invoices.
  EXPECT_FALSE(s->FactureValidee());
  EXPECT_FALSE(Sejours().FactureValideeSejour(s->Id));
  ValiderFacture(*Base, v->Facture());
  EXPECT_TRUE(s->FactureValidee());
  EXPECT_TRUE(Sejours().FactureValideeSejour(s->Id));
  EXPECT_FALSE(t->FactureValidee());
  EXPECT_TRUE(Sejours().FactureValideeSejour(t->Id)) << "an invoice that cannot be found";
  EXPECT_FALSE(Sejours().FactureValideeSejour(999));
}

TEST_F(SejourTest, UnNiveauDePersonnesUtiliseParUneNuit) {
  TTableTarifParPersonne& niveaux = *Base->TableTarifParPersonne;
  const TTarifParPersonne* deux = niveaux.NiveauDePersonnes(2);
  const TTarifParPersonne* trois = niveaux.CreerNiveau(3);
  TFacture* f = Facture();
  TSejour* s = Reserver(A, 10, 11, f->Id);
  EXPECT_TRUE(niveaux.NiveauUtilise(deux));
  EXPECT_FALSE(niveaux.NiveauUtilise(trois));
  Sejours().SetNombreJour(s, GenreEnfant, 1, J(11));
  EXPECT_TRUE(niveaux.NiveauUtilise(trois));
  // Not for a stay in a package, nor on a validated invoice.
  ASSERT_NE(Base->TableRelationSejourForfait->AjouterRelation(s, Base->TableForfaitSejour->NouveauForfait()), nullptr);
  EXPECT_FALSE(Sejours().NiveauPersonnesUtilise(trois));
  Base->TableRelationSejourForfait->SupprimerRelationsSejour(s->Id);
  EXPECT_TRUE(Sejours().NiveauPersonnesUtilise(trois));
  ValiderFacture(*Base, f);
  EXPECT_FALSE(Sejours().NiveauPersonnesUtilise(trois));
  EXPECT_FALSE(Sejours().NiveauPersonnesUtilise(nullptr));
}

TEST_F(SejourTest, LaVerificationDesSejours) {
  TSejour* s = Reserver(A, 10, 11);
  TSejour* t = Reserver(B, 10, 11);
  s->SetRegleHebergement(-5);
  s->SetRegleLitSupp(-1);
  // A unit that is gone (taken out of a damaged file's table): the stay has
  // none.
  const std::unique_ptr<THebergement> parti = Unites().Extraire(B);
  Base->VerifierTables();
  EXPECT_EQ(t->IdHebergement(), 0);
  EXPECT_EQ(s->RegleHebergement(), 0);
  EXPECT_EQ(s->RegleLitSupp(), 0);
  EXPECT_EQ(s->IdHebergement(), A->Id);
}

TEST_F(SejourTest, LaRechercheParHebergementEtNuitsDonneCeQueDonneraitLeParcoursDeTous) {
  // Many stays, some long, some moved, resized or sent to another unit,
  // some added behind the table's back: for any run of nights the stays
  // found for a unit are those that a walk over every stay would find.
  std::mt19937 alea(7);
  std::vector<THebergement*> unites{A, B, Unite("C")};
  auto nuit = [&](int Max) { return static_cast<int>(alea() % static_cast<unsigned>(Max)); };
  for (int i = 0; i < 300; ++i) {
    const int debut = nuit(700);
    const int longueur = nuit(10) == 0 ? nuit(200) : nuit(6);
    Reserver(unites[static_cast<size_t>(nuit(3))], debut, debut + longueur);
  }
  for (int i = 0; i < 100; ++i) {
    TSejour* s = Sejours().SejourPosition(nuit(Sejours().Nombre()));
    switch (nuit(4)) {
      case 0: Sejours().DeplacerSejour(s, J(nuit(700))); break;
      case 1: Sejours().ChangerDerniereNuit(s, s->DerniereNuit() + nuit(300)); break;
      case 2: Sejours().ChangerHebergement(s, unites[static_cast<size_t>(nuit(3))]); break;
      default: Sejours().SupprimerSejour(s, false, false);
    }
  }
  for (int i = 0; i < 5; ++i) {
    auto s = std::make_unique<TSejour>(&Sejours());
    s->SetIdHebergement(A->Id);
    const TJour premiere = J(nuit(700));
    s->SetNuits(premiere, premiere + 400);
    Sejours().Ajouter(true, std::move(s));
  }
  for (int q = 0; q < 2000; ++q) {
    const THebergement* h = unites[static_cast<size_t>(nuit(3))];
    const int de = nuit(1200), a = de + nuit(15);
    std::vector<TKOVAArticle*> trouves, attendus;
    h->PourChaqueSejour(J(de), J(a), &trouves, AjouterArticleListe);
    for (TKOVAArticle* x : Sejours().Articles) {
      const auto* s = static_cast<const TSejour*>(x);
      if (s->IdHebergement() == h->Id && s->PremiereNuit() <= J(a) && s->DerniereNuit() >= J(de)) attendus.push_back(x);
    }
    auto tri = [](std::vector<TKOVAArticle*>& v) {
      std::sort(v.begin(), v.end(), [](auto* x, auto* y) { return x->Id < y->Id; });
    };
    tri(trouves);
    tri(attendus);
    ASSERT_EQ(Ids(trouves), Ids(attendus)) << "unit " << h->Nom << ", nights " << de << " to " << a;
    ASSERT_EQ(h->SansSejour(J(de), J(a)), attendus.empty());
  }
}

TEST_F(SejourTest, LesTarifsDesNuitsDeSejoursValides) {
  // One invoice is validated: the nights it holds fix the tariffs that
  // price them; the other is not.
  TFacture* validee = Facture();
  const int32_t ouverte = Facture()->Id;
  ValiderFacture(*Base, validee);
  TTableTarifCompose& nuits = *Base->TableTarifHebergement;
  TTableTarifCompose& lits = *Base->TableTarifLitSupp;
  const int32_t saison = Base->TableSaison->SaisonSelonIndex(0)->Id;
  const int32_t niveau = Base->TableTarifParPersonne->NiveauDePersonnes(2)->Id;
  TTarifCompose* tarifA = nuits.TarifDuJour(J(0), A->Id, saison, niveau);
  TTarifCompose* tarifB = nuits.TarifDuJour(J(0), B->Id, saison, niveau);
  TSejour* s = Reserver(A, 10, 12, validee->Id);
  Reserver(B, 10, 12, ouverte);
  // Night 12 with 3 persons: an extra bed on the 2-person tariff, which
  // prices that night too.
  Sejours().SetNombreJour(s, GenreEnfant, 1, J(12));
  EXPECT_EQ(nuits.PremierJourNouveauTarif(A->Id, niveau, saison), J(13));
  EXPECT_FALSE(nuits.TarifModifiable(tarifA, J(0)));
  EXPECT_TRUE(nuits.TarifModifiable(tarifB, J(0))) << "an unvalidated invoice";
  EXPECT_EQ(nuits.PremierJourNouveauTarif(B->Id, niveau, saison), J(1)) << "the day after its start";
  EXPECT_FALSE(nuits.SupprimerTarif(tarifA));
  EXPECT_EQ(lits.PremierJourNouveauTarif(A->Id, 0, 0), J(13));
  EXPECT_FALSE(lits.TarifModifiable(lits.TarifDuJour(J(0), A->Id, 0, 0), J(0)));
  // In a stay package, the nights are the package's.
  ASSERT_NE(Base->TableRelationSejourForfait->AjouterRelation(s, Base->TableForfaitSejour->NouveauForfait()), nullptr);
  EXPECT_TRUE(nuits.TarifModifiable(tarifA, J(0)));
}

TEST_F(SejourTest, UnSejourAbimeSurDesMilliardsDeNuitsNeParcourtQueLesJoursDeLaBase) {
  // A damaged file's stay from the first to the last day number: the nights
  // walked are those of the base's span, so the changes end at once.
  auto abime = std::make_unique<TSejour>(&Sejours());
  abime->SetIdHebergement(A->Id);
  abime->SetNuits(INT32_MIN, INT32_MAX);
  TSejour* s = Sejours().Ajouter(true, std::move(abime));
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(A->EstLibre(J(100), J(100)));
  s->AjouterOffert();
  const int jours = Base->DernierJour() - Base->PremierJour() + 1;
  EXPECT_EQ(Occupations().Nombre(), jours);
  Sejours().SetNbAdultes(s, 3);
  EXPECT_EQ(s->NbAdultesJour(J(5)), 3);
  Sejours().ChangerDerniereNuit(s, J(10));
  EXPECT_EQ(Occupations().Nombre(), 11) << "the nights from the first day of the span to night 10";
  EXPECT_TRUE(Sejours().SupprimerSejour(s, true, true));
}
