// The persons of a stay night by night.
#include "Enregistrement.h"
#include "OutilsSejour.h"

class OccupationSejourTest : public TestSejours {};

TEST_F(OccupationSejourTest, UneNuitParSejourEtLesNombresParGenre) {
  TTableOccupationSejour& t = Occupations();
  TOccupationSejour* o = t.AjouterOccupation(5, J(10), 2, 1, 0);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(t.AjouterOccupation(5, J(10), 1, 1, 1), nullptr) << "a second record of the same night";
  EXPECT_EQ(t.Nombre(), 1);
  t.AjouterOccupation(5, J(9), 3, 0, 0);
  t.AjouterOccupation(4, J(11), 1, 0, 0);
  t.AjouterOccupation(6, J(1), 1, 0, 0);
  EXPECT_EQ(t.ChercherOccupation(5, J(10)), o);
  EXPECT_EQ(t.ChercherOccupation(5, J(11)), nullptr);
  EXPECT_EQ(t.NombreJour(5, J(9), GenreAdulte), 3);
  EXPECT_EQ(t.NombreJour(5, J(10), GenreEnfant), 1);
  EXPECT_EQ(t.NombreJour(5, J(10), 3), 0) << "no such kind";
  // A stay without records counts nobody, whatever the kind.
  for (int g : {GenreAdulte, GenreEnfant, GenreOffert}) EXPECT_EQ(t.NombreJour(7, J(10), g), 0);
  // The stay's records in night order, and nothing of the others.
  std::vector<TKOVAArticle*> nuits;
  t.PourChaqueOccupation(5, &nuits, AjouterArticleListe);
  ASSERT_EQ(nuits.size(), 2u);
  EXPECT_EQ(static_cast<TOccupationSejour*>(nuits[0])->Jour(), J(9));
  EXPECT_EQ(nuits[1], o);
  // Setting a count touches only an existing record.
  t.FixerNombreJour(5, J(10), GenreOffert, 4);
  t.FixerNombreJour(5, J(12), GenreOffert, 4);
  EXPECT_EQ(o->NbOfferts(), 4);
  EXPECT_EQ(t.ChercherOccupation(5, J(12)), nullptr);
  // Copied for another stay, in night order with new Ids.
  t.CopierOccupation(5, 8);
  EXPECT_EQ(t.NombreJour(8, J(10), GenreOffert), 4);
  EXPECT_EQ(t.NombreJour(8, J(9), GenreAdulte), 3);
  EXPECT_EQ(t.ChercherOccupation(8, J(9))->Id, 5);
  EXPECT_EQ(t.ChercherOccupation(8, J(10))->Id, 6);
  t.SupprimerOccupationJour(8, J(9));
  EXPECT_EQ(t.ChercherOccupation(8, J(9)), nullptr);
  EXPECT_TRUE(t.ChercherOccupation(5, J(9)));
}

TEST_F(OccupationSejourTest, AugmenterEtDiminuerUnNombre) {
  TTableOccupationSejour& t = Occupations();
  // Raised on a night without record: the record is made with that count
  // only.
  t.AugmenterNombreJour(1, J(3), GenreOffert, 2);
  const TOccupationSejour* o = t.ChercherOccupation(1, J(3));
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(o->NbAdultes(), 0);
  EXPECT_EQ(o->NbEnfants(), 0);
  EXPECT_EQ(o->NbOfferts(), 2);
  // Lowered by more than it holds: 0, and a record left with nobody goes.
  t.DiminuerNombreJour(1, J(3), GenreOffert, 3);
  EXPECT_EQ(t.ChercherOccupation(1, J(3)), nullptr);
  // With an adult left, the record stays.
  t.AjouterOccupation(1, J(4), 1, 0, 2);
  t.DiminuerNombreJour(1, J(4), GenreOffert, 3);
  ASSERT_NE(t.ChercherOccupation(1, J(4)), nullptr);
  EXPECT_EQ(t.ChercherOccupation(1, J(4))->NbAdultes(), 1);
  EXPECT_EQ(t.ChercherOccupation(1, J(4))->NbOfferts(), 0);
  t.DiminuerNombreJour(1, J(5), GenreAdulte, 1);
  EXPECT_EQ(t.Nombre(), 1) << "nothing on a missing record";
}

TEST_F(OccupationSejourTest, LesNuitsDUnSejourDeLaBase) {
  THebergement* h = Unite("Chambre");
  TSejour* s = Reserver(h, 10, 12);
  ASSERT_NE(s, nullptr);
  // The stay's nights got its own counts.
  EXPECT_EQ(Occupations().Nombre(), 3);
  Occupations().Vider();
  s->SetNbEnfants(1);
  Occupations().CreerOccupationSejour(s->Id);
  EXPECT_EQ(Occupations().Nombre(), 3);
  EXPECT_EQ(Occupations().NombreJour(s->Id, J(12), GenreEnfant), 1);
  EXPECT_EQ(Occupations().NombreJour(s->Id, J(12), GenreAdulte), 2);
  // No stay of that Id: nothing made.
  Occupations().CreerOccupationJour(999, J(1));
  Occupations().CreerOccupationSejour(999);
  EXPECT_EQ(Occupations().Nombre(), 3);
}

TEST_F(OccupationSejourTest, LaTableEtSesEnregistrementsDe24Octets) {
  TTableOccupationSejour& t = Occupations();
  t.AjouterOccupation(7, 46000, 2, 1, 3);
  const std::string attendu =
      Entete(1, 1) +
      TEnregistrement(24).Entier(0, 1).Entier(4, 46000).Entier(8, 7).Entier(12, 2).Entier(16, 1).Entier(20, 3).Octets;
  EXPECT_EQ(FluxDe(t), attendu);
  AllerRetour(&TKOVABase::TableOccupationSejour, *Base);
  // A record whose (stay, night) repeats is left out; the reading goes on.
  const std::string double_ = Entete(3, 3) + TEnregistrement(24).Entier(0, 1).Entier(4, 10).Entier(8, 7).Octets +
                              TEnregistrement(24).Entier(0, 2).Entier(4, 10).Entier(8, 7).Octets +
                              TEnregistrement(24).Entier(0, 3).Entier(4, 11).Entier(8, 7).Octets;
  TKOVABase b;
  ASSERT_TRUE(LireDans(*b.TableOccupationSejour, double_));
  EXPECT_EQ(b.TableOccupationSejour->Nombre(), 2);
  EXPECT_EQ(b.TableOccupationSejour->ChercherOccupation(7, 10)->Id, 1);
  TKOVABase c;
  EXPECT_EQ(MessageErreur([&] { LireDans(*c.TableOccupationSejour, double_.substr(0, 8 + 30)); }),
            "WinOccupationSejour : Erreur de lecture");
}

TEST_F(OccupationSejourTest, LaTableAncienneDUnSejour) {
  // Kept by night, a repeated night left out; never written in a file but
  // read and sized as a table of 20-byte records.
  const std::string octets = Entete(3, 3) + TEnregistrement(20).Entier(0, 1).Entier(4, 11).Entier(8, 2).Octets +
                             TEnregistrement(20).Entier(0, 2).Entier(4, 10).Entier(8, 1).Entier(16, 1).Octets +
                             TEnregistrement(20).Entier(0, 3).Entier(4, 11).Entier(8, 5).Octets;
  TTableOccupationHebergementAvt514 ancienne(nullptr);
  ASSERT_TRUE(LireDans(ancienne, octets));
  EXPECT_EQ(ancienne.Nombre(), 2);
  EXPECT_EQ(ancienne.TailleFlux(), 8 + 2 * 20);
  // Converted in Id order with new Ids.
  Occupations().AjouterOccupation(9, J(0), 1, 0, 0);
  Occupations().ConvertirAncienneOccupation(ancienne, 4);
  EXPECT_EQ(Occupations().ChercherOccupation(4, 11)->Id, 2);
  EXPECT_EQ(Occupations().ChercherOccupation(4, 11)->NbAdultes(), 2);
  EXPECT_EQ(Occupations().ChercherOccupation(4, 10)->Id, 3);
  EXPECT_EQ(Occupations().ChercherOccupation(4, 10)->NbOfferts(), 1);
  TTableOccupationHebergementAvt514 abimee(nullptr);
  EXPECT_EQ(MessageErreur([&] { LireDans(abimee, octets.substr(0, 20)); }),
            "WinSupplementOccupationHebergement : Erreur de lecture");
}
