// Accommodation units: their record, tariffs, copies, deletion, the free-unit
// search and the table's check.
#include "Enregistrement.h"
#include "OutilsSejour.h"
#include "model/ComposantTarif.h"
#include "model/Fermeture.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"

class HebergementTest : public TestSejours {
protected:
  // The accommodation tariff of a unit on the base's first day for the
  // only season and the level of that many persons.
  TTarifCompose* TarifNuit(const THebergement* H, int32_t Niveau = 2) {
    const TTarifParPersonne* n = Base->TableTarifParPersonne->NiveauDePersonnes(Niveau);
    const TSaison* s = Base->TableSaison->SaisonSelonIndex(0);
    return Base->TableTarifHebergement->TarifDuJour(J(0), H->Id, s->Id, n->Id);
  }
  TTarifCompose* TarifLitSupp(const THebergement* H) { return Base->TableTarifLitSupp->TarifDuJour(J(0), H->Id, 0, 0); }
};

TEST_F(HebergementTest, UnNouvelHebergementEtSesTarifs) {
  THebergement* h = Unites().NouvelHebergement();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->Couleur, 16777215);
  EXPECT_EQ(h->NbAdultesDefaut, 2);
  EXPECT_EQ(h->Capacite, 2);
  EXPECT_EQ(h->NomGenre(), "Chambre");
  EXPECT_EQ(h->Genre(), Base->TableGenreHebergement->GenreParDefaut());
  EXPECT_TRUE(Base->TableGenreHebergement->EstUtilise(h->Genre())) << "a kind that a unit has";
  EXPECT_EQ(Unites().NouvelHebergement(), nullptr) << "a second unit with an empty name";
  // One extra-bed tariff, and one accommodation tariff per season and level,
  // from the base's first day, active.
  ASSERT_NE(TarifLitSupp(h), nullptr);
  EXPECT_EQ(TarifLitSupp(h)->Debut(), J(0));
  EXPECT_TRUE(TarifLitSupp(h)->Actif());
  ASSERT_NE(TarifNuit(h), nullptr);
  EXPECT_EQ(TarifNuit(h)->Debut(), J(0));
  EXPECT_EQ(Base->TableTarifHebergement->Nombre(), 1);
  // A new season: a tariff for each level on every unit.
  Base->TableTarifParPersonne->CreerNiveau(4);
  const int avant = Base->TableTarifHebergement->Nombre();
  Unites().CreerTarifsSaisonPartout(Base->TableSaison->CreerSaison("Haute", 0));
  EXPECT_EQ(Base->TableTarifHebergement->Nombre(), avant + 2);
  // Made by name: its extra-bed tariff is inactive; the name is cut to 50.
  THebergement* g = Unites().CreerHebergement(std::string(60, 'G'), 255, 1, 3, 2);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->Nom.size(), 50u);
  EXPECT_FALSE(TarifLitSupp(g)->Actif());
  EXPECT_EQ(g->IdGenre, 2);
  EXPECT_EQ(Unites().CreerHebergement(std::string(50, 'g'), 0, 0, 2, 1), nullptr) << "name taken";
  EXPECT_TRUE(Unites().AvecCompteurs());
  EXPECT_EQ(Unites().HebergementParNom(std::string(50, 'g')), g);
  // A name is free for the unit that bears it, whatever its case, and for
  // no other.
  EXPECT_TRUE(Unites().NomDisponible(std::string(50, 'g'), g));
  EXPECT_FALSE(Unites().NomDisponible(std::string(50, 'g'), h));
  EXPECT_FALSE(Unites().NomDisponible(std::string(50, 'G'), nullptr));
  EXPECT_TRUE(Unites().NomDisponible("Gite", h));
  // Renamed through the name index: a name another unit has is refused.
  EXPECT_FALSE(Unites().Renommer(g, ""));
  EXPECT_TRUE(Unites().Renommer(g, "Gite"));
  EXPECT_EQ(Unites().HebergementSelonIndex(1), g);
  EXPECT_EQ(Unites().CapaciteTotale(), 4);
  // Outside a base no unit is made.
  TTableHebergement seule(nullptr);
  EXPECT_EQ(seule.NouvelHebergement(), nullptr);
  EXPECT_EQ(seule.CreerHebergement("x", 0, 0, 2, 1), nullptr);
}

TEST_F(HebergementTest, LesLitsSupplementairesDUneNuit) {
  THebergement* h = Unite("Chambre");
  TarifNuit(h)->Composants()[0]->SetMontant(8000);
  TarifLitSupp(h)->Composants()[0]->SetMontant(1500);
  // 3 persons on the level of 2: one extra person; 2 persons: none.
  EXPECT_EQ(h->NbLitsSuppJour(J(5), 3), 1);
  EXPECT_EQ(h->NbLitsSuppJour(J(5), 2), 0);
  EXPECT_EQ(h->PrixNuit(J(5), 3), 8000);
  EXPECT_EQ(h->PrixLitSupp(J(5)), 1500);
  EXPECT_EQ(h->PrixNuitHT(J(5), 2) + h->TVANuit(J(5), 2), 8000);
  // An inactive tariff gives no extra person.
  TarifNuit(h)->SetActif(0);
  EXPECT_EQ(h->NbLitsSuppJour(J(5), 3), 0);
  // Outside a base: no tariff.
  THebergement seul(nullptr);
  EXPECT_EQ(seul.TarifDuJour(J(5), 2), nullptr);
  EXPECT_EQ(seul.PrixNuit(J(5), 2), 0);
  EXPECT_EQ(seul.PrixLitSupp(J(5)), 0);
}

TEST_F(HebergementTest, DupliquerUnHebergement) {
  THebergement* h = Unite("Chambre");
  h->Capacite = 5;
  h->SetAvecCompteur(1);
  h->NbAdultesDefaut = 3;
  h->IdGenre = 3;
  TarifNuit(h)->Composants()[0]->SetMontant(7000);
  TarifLitSupp(h)->SetActif(1);
  TarifLitSupp(h)->Composants()[0]->SetMontant(1200);
  Unites().DupliquerHebergement(h, 3);
  ASSERT_EQ(Unites().Nombre(), 3);
  for (const char* nom : {"Chambre 02", "Chambre 03"}) {
    SCOPED_TRACE(nom);
    const THebergement* c = Unites().HebergementParNom(nom);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Couleur, h->Couleur);
    EXPECT_EQ(c->IdGenre, 3);
    EXPECT_EQ(c->AvecCompteur(), 1);
    EXPECT_EQ(c->NbAdultesDefaut, 3);
    EXPECT_EQ(c->Capacite, 2);
    EXPECT_EQ(TarifNuit(c)->Montant(), 7000);
    EXPECT_TRUE(TarifLitSupp(c)->Actif()) << "the source's flag";
    EXPECT_EQ(TarifLitSupp(c)->Montant(), 1200);
  }
  // Again: the names taken are passed over, the new number is made.
  Unites().DupliquerHebergement(h, 4);
  EXPECT_EQ(Unites().Nombre(), 4);
  EXPECT_NE(Unites().HebergementParNom("Chambre 04"), nullptr);
  Unites().DupliquerHebergement(h, 1);
  EXPECT_EQ(Unites().Nombre(), 4);
}

TEST_F(HebergementTest, CopierLeTarifDuPremierSelectionne) {
  THebergement* source = Unite("A");
  THebergement* cible = Unite("B");
  TarifNuit(source)->Composants()[0]->SetMontant(9000);
  Unites().SelectionnerSeul(source->Id);
  const TTarifParPersonne* n = Base->TableTarifParPersonne->NiveauDePersonnes(2);
  const TSaison* s = Base->TableSaison->SaisonSelonIndex(0);
  // Valid on the first day: the target's tariff of that day is overwritten.
  TarifNuit(cible)->SetActif(0);
  Unites().CopierTarifHebergement(cible, J(0), s, n);
  EXPECT_TRUE(TarifNuit(cible)->Actif());
  EXPECT_EQ(TarifNuit(cible)->Montant(), 9000);
  EXPECT_EQ(TarifNuit(cible)->NombreComposants(), 1);
  // On a later day: a new tariff of the target from that day.
  Unites().CopierTarifLitSupp(cible, J(40));
  const TTarifCompose* lit = Base->TableTarifLitSupp->TarifDuJour(J(40), cible->Id, 0, 0);
  ASSERT_NE(lit, nullptr);
  EXPECT_EQ(lit->Debut(), J(40));
  // On the selected unit itself: nothing.
  const int avant = Base->TableTarifLitSupp->Nombre();
  Unites().CopierTarifLitSupp(source, J(50));
  EXPECT_EQ(Base->TableTarifLitSupp->Nombre(), avant);
}

TEST_F(HebergementTest, SupprimerUnHebergement) {
  THebergement* h = Unite("Chambre");
  TSejour* s = Reserver(h, 3, 4);
  EXPECT_TRUE(h->ASejours());
  EXPECT_FALSE(Unites().SupprimerHebergement(h)) << "a stay is booked on it";
  EXPECT_NE(h, nullptr);
  Sejours().SupprimerSejour(s, false, false);
  EXPECT_FALSE(h->ASejours());
  // Its tariffs of every season and level, and its extra bed's, go with it.
  ASSERT_GT(Base->TableTarifHebergement->Nombre(), 0);
  ASSERT_GT(Base->TableTarifLitSupp->Nombre(), 0);
  EXPECT_TRUE(Unites().SupprimerHebergement(h));
  EXPECT_EQ(h, nullptr);
  EXPECT_EQ(Unites().Nombre(), 0);
  EXPECT_EQ(Base->TableTarifHebergement->Nombre(), 0);
  EXPECT_EQ(Base->TableComposantTarifHebergement->Nombre(), 0);
  EXPECT_EQ(Base->TableTarifLitSupp->Nombre(), 0);
  EXPECT_EQ(Base->TableComposantTarifLitSupp->Nombre(), 0);
  THebergement* rien = nullptr;
  EXPECT_FALSE(Unites().SupprimerHebergement(rien));
}

TEST_F(HebergementTest, LesForfaitsDUnHebergementEtLaVerification) {
  THebergement* a = Unite("A");
  TForfaitSejour* f = Base->TableForfaitSejour->NouveauForfait();
  THebergement* b = Unite("B");
  EXPECT_TRUE(a->AvecForfait(f));
  EXPECT_FALSE(b->AvecForfait(f)) << "made after the package";
  EXPECT_TRUE(b->AjouterForfait(f));
  EXPECT_FALSE(b->AjouterForfait(f)) << "once";
  EXPECT_FALSE(b->AjouterForfait(nullptr));
  std::vector<TKOVAArticle*> forfaits;
  b->PourChaqueForfait(&forfaits, AjouterArticleListe);
  EXPECT_EQ(Ids(forfaits), (std::vector<int32_t>{f->Id}));
  EXPECT_TRUE(b->RetirerForfait(f));
  // The check drops the Ids of missing packages, two in a row included.
  a->Forfaits.Ajouter(77);
  a->Forfaits.Ajouter(78);
  a->Forfaits.Ajouter(f->Id);
  a->Forfaits.Ajouter(79);
  Base->VerifierTables();
  EXPECT_EQ(a->Forfaits.Valeurs, (std::vector<int32_t>{f->Id}));
}

TEST_F(HebergementTest, LesHebergementsLibres) {
  THebergement* a = Unite("A");
  THebergement* b = Unite("B");
  THebergement* c = Unite("C");
  Reserver(a, 10, 12);
  b->BasculerIndisponibilite(J(12), J(12));
  auto libres = [&](int De, int A) {
    std::vector<TKOVAArticle*> liste;
    Unites().PourChaqueHebergementLibre(J(De), J(A), &liste, AjouterArticleListe);
    return Ids(liste);
  };
  EXPECT_EQ(libres(5, 9), (std::vector<int32_t>{a->Id, b->Id, c->Id}));
  EXPECT_EQ(libres(12, 14), (std::vector<int32_t>{c->Id}));
  EXPECT_EQ(libres(13, 14), (std::vector<int32_t>{a->Id, b->Id, c->Id}));
  EXPECT_EQ(libres(9, 10), (std::vector<int32_t>{b->Id, c->Id}));
  // The callback stops the walk.
  EXPECT_TRUE(Unites().PourChaqueHebergementLibre(J(1), J(2), nullptr, ArreterAuPremier));
  // A closure in the range: no unit is free, nothing is called.
  ASSERT_TRUE(Base->TableFermeture->AjouterFermeture(J(20), J(20)));
  EXPECT_TRUE(libres(18, 22).empty());
  EXPECT_EQ(libres(21, 22).size(), 3u);
}

TEST_F(HebergementTest, LEnregistrementDUnHebergement) {
  // Two package Ids and one range: 55 + 17 + 12 + 20 = 104 bytes.
  THebergement* h = Unite("Gite");
  h->Couleur = 0x00112233;
  h->IdGenre = 2;
  h->NbAdultesDefaut = 4;
  h->SetAvecCompteur(1);
  h->Capacite = 6;
  h->Forfaits.Ajouter(9);
  h->Forfaits.Ajouter(3);
  h->BasculerIndisponibilite(J(30), J(33));
  EXPECT_EQ(h->TailleEnregistrement(), 104);
  const std::string attendu = Entete(1, 1) + TEnregistrement(104)
                                                 .Entier(0, 1)
                                                 .Chaine(4, "Gite", 50)
                                                 .Entier(55, 0x00112233)
                                                 .Entier(59, 2)
                                                 .Entier(63, 4)
                                                 .Octet(67, 1)
                                                 .Entier(68, 6)
                                                 .Entier(72, 2)
                                                 .Entier(76, 9)
                                                 .Entier(80, 3)
                                                 .Entier(84, 1)
                                                 .Entier(88, 1)
                                                 .Entier(92, 1)
                                                 .Entier(96, J(30))
                                                 .Entier(100, J(33))
                                                 .Octets;
  EXPECT_EQ(FluxDe(Unites()), attendu);
  AllerRetour(&TKOVABase::TableHebergement, *Base);
  // The bytes after the name's length come back as read.
  std::string autre = attendu;
  autre.replace(8 + 4 + 1 + 4, 46, std::string(46, 'z'));
  TKOVABase b;
  ASSERT_TRUE(LireDans(*b.TableHebergement, autre));
  EXPECT_EQ(FluxDe(*b.TableHebergement), autre);
  EXPECT_TRUE(b.TableHebergement->ChercherParId(1)->EstIndisponible(J(31)));
  // Each part of the record names its own unit when it is cut short (the
  // second record cut, the first long enough for the count to pass).
  THebergement* b2 = Unite("B");
  b2->BasculerIndisponibilite(J(3), J(3));
  for (int i = 0; i < 5; ++i) h->BasculerIndisponibilite(J(40 + 2 * i), J(40 + 2 * i));
  const std::string deux = FluxDe(Unites());
  const size_t second = 8 + static_cast<size_t>(h->TailleEnregistrement());
  ASSERT_EQ(deux.size(), second + 96);
  const struct {
    size_t Longueur;
    const char* Message;
  } cas[] = {{30, "WinRessource : erreur de lecture"},
             {60, "WinHebergement : Erreur de lecture"},
             {90, "WinIndisponibilite : Erreur de lecture"}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Message);
    TKOVABase r;
    EXPECT_EQ(MessageErreur([&] { LireDans(*r.TableHebergement, deux.substr(0, second + c.Longueur)); }), c.Message);
  }
}
