// Stay packages.
#include "Enregistrement.h"
#include "OutilsSejour.h"
#include "model/ComposantTarif.h"
#include "model/RelationSejourForfait.h"
#include "model/TarifCompose.h"

// Checks how stay packages are created, renamed, booked, deleted, priced and stored, against the
// base and units the fixture sets up. A package comes from the package table, which links it to
// the existing units and gives it a first tariff; a booking is a separate relation between stay
// and package, and it blocks deletion. The storage test builds the expected bytes by hand and
// compares them with the table's stream.
class ForfaitSejourTest : public TestSejours {};

TEST_F(ForfaitSejourTest, UnNouveauForfaitEstProposeParChaqueHebergement) {
  THebergement* a = Unite("A");
  THebergement* b = Unite("B");
  TTableForfaitSejour& t = *Base->TableForfaitSejour;
  TForfaitSejour* f = t.NouveauForfait();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->Nom, "");
  EXPECT_EQ(f->Tarification(), TForfaitSejour::ParSejour);
  EXPECT_TRUE(a->AvecForfait(f));
  EXPECT_TRUE(b->AvecForfait(f));
  EXPECT_EQ(t.NouveauForfait(), nullptr) << "a second package without name";
  // One tariff from the base's first day, of amount 0.
  ASSERT_NE(f->Tarif(J(0)), nullptr);
  EXPECT_EQ(f->Tarif(J(0))->Debut(), J(0));
  EXPECT_EQ(f->PrixTexte(J(0)), "0,00");
  f->Tarif(J(0))->Composants()[0]->SetMontant(12550);
  // The single tariff has no end: the 12550 set on the first day is still the price 300 days
  // later.
  EXPECT_EQ(f->PrixTTC(J(300)), 12550);
  EXPECT_EQ(f->PrixTexte(J(300)), "125,50");
  // Renamed; a name another package has, in any case, keeps the old one.
  t.SelectionnerSeul(f->Id);
  const std::string avant = f->Nom;
  EXPECT_FALSE(t.Renommer(f, std::string(121, 'w'))) << "over 120 characters: refused, never cut";
  EXPECT_EQ(f->Nom, avant);
  EXPECT_TRUE(t.Renommer(f, std::string(120, 'w')));
  // A second package can be created now because the first has a name.
  TForfaitSejour* g = t.NouveauForfait();
  EXPECT_TRUE(t.Renommer(g, "Semaine"));
  EXPECT_FALSE(t.Renommer(f, "SEMAINE"));
  EXPECT_EQ(f->Nom, std::string(120, 'w'));
  EXPECT_TRUE(f->EstSelectionne());
  EXPECT_EQ(t.ForfaitSelectionne(0), f);
  // The index follows the names, not the order of creation: "Semaine" comes before the run of w,
  // though g was made second.
  EXPECT_EQ(t.ForfaitSelonIndex(0), g);
  TForfaitSejour seul(nullptr);
  EXPECT_FALSE(t.Renommer(&seul, "Autre")) << "not in the table";
  // Without tariff the price text is "0".
  EXPECT_EQ(seul.PrixTexte(J(0)), "0");
  EXPECT_EQ(seul.PrixTTC(J(0)), 0);
}

TEST_F(ForfaitSejourTest, SupprimerUnForfait) {
  THebergement* a = Unite("A");
  TTableForfaitSejour& t = *Base->TableForfaitSejour;
  TForfaitSejour* f = t.NouveauForfait();
  // Kept aside because a successful SupprimerForfait sets the caller's pointer to null, and the
  // checks after it still need the Id.
  const int32_t id = f->Id;
  // A later tariff: the package gone, none of its tariffs stays.
  Base->TableTarifForfaitSejour->AjouterTarif(J(100), id, 0, 0);
  // Booked on a stay: refused.
  TSejour* s = Reserver(a, 10, 12);
  ASSERT_NE(Base->TableRelationSejourForfait->AjouterRelation(s, f), nullptr);
  EXPECT_FALSE(t.SupprimerForfait(f));
  EXPECT_TRUE(a->AvecForfait(f));
  Base->TableRelationSejourForfait->SupprimerRelationsSejour(s->Id);
  EXPECT_TRUE(t.SupprimerForfait(f));
  EXPECT_EQ(f, nullptr);
  EXPECT_EQ(t.Nombre(), 0);
  EXPECT_FALSE(a->Forfaits.Contient(id));
  int restants = 0;
  for (const TKOVAArticle* x : Base->TableTarifForfaitSejour->Articles) {
    const auto* tarif = static_cast<const TTarifCompose*>(x);
    if (tarif->IdElement() != id) continue;
    ++restants;
    EXPECT_EQ(tarif->NombreComposants(), 0);
  }
  EXPECT_EQ(restants, 0);
}

TEST_F(ForfaitSejourTest, LEnregistrementDUnForfait) {
  TTableForfaitSejour& t = *Base->TableForfaitSejour;
  TForfaitSejour* f = t.NouveauForfait();
  t.Renommer(f, "Semaine");
  f->FixerTarification(TForfaitSejour::ParNuit);
  // 126 bytes: the Id at 0 to 3, the name's length at 4, its 120 characters at 5 to 124, the
  // pricing at 125.
  const std::string attendu =
      Entete(1, 1) + TEnregistrement(126).Entier(0, 1).Chaine(4, "Semaine", 120).Octet(125, 1).Octets;
  EXPECT_EQ(FluxDe(t), attendu);
  AllerRetour(&TKOVABase::TableForfaitSejour, *Base);
  // The bytes after the name's length come back as read.
  const std::string autre =
      Entete(1, 1) + TEnregistrement(126).Entier(0, 1).Chaine(4, "Semaine", 120, 'q').Octet(125, 1).Octets;
  TKOVABase b;
  ASSERT_TRUE(LireDans(*b.TableForfaitSejour, autre));
  EXPECT_EQ(FluxDe(*b.TableForfaitSejour), autre);
  TKOVABase c;
  // 100 bytes end inside the sole record, which alone takes 126.
  EXPECT_EQ(MessageErreur([&] { LireDans(*c.TableForfaitSejour, autre.substr(0, 100)); }),
            "WinForfaitSejour : Erreur de lecture");
}

// A package is priced per stay or per night, nothing else: another value
// is refused, the pricing kept and nothing marked.
TEST_F(ForfaitSejourTest, LaTarificationDUnForfaitNePrendQueSesDeuxValeurs) {
  TForfaitSejour* f = Base->TableForfaitSejour->NouveauForfait();
  ASSERT_NE(f, nullptr);
  for (const uint8_t Valeur : {uint8_t{2}, uint8_t{255}}) {
    SCOPED_TRACE(int(Valeur));
    // Reset on each turn, since creating the package may already have marked the base; what is
    // read below then comes from the refused call alone.
    Base->Modifie = 0;
    EXPECT_FALSE(f->FixerTarification(Valeur));
    EXPECT_EQ(f->Tarification(), TForfaitSejour::ParSejour);
    EXPECT_EQ(Base->Modifie, 0);
  }
  EXPECT_TRUE(f->FixerTarification(TForfaitSejour::ParNuit));
  EXPECT_EQ(f->Tarification(), TForfaitSejour::ParNuit);
}
