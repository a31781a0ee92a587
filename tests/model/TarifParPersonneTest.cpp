// Person levels: the level that fits a count, new levels with their
// accommodation tariffs, deletion, and the older record.
#include <memory>

#include "OutilsComptabilite.h"
#include "model/ComposantTarif.h"
#include "model/Hebergement.h"
#include "model/Saison.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"

class TarifParPersonneTest : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Base = NouvelleBase();
  }
  TTableTarifParPersonne& Niveaux() { return *Base->TableTarifParPersonne; }
  // Accommodation units, added without tariffs of their own.
  void AjouterUnites(int N) {
    for (int i = 0; i < N; ++i) {
      auto u = std::make_unique<THebergement>(Base->TableHebergement.get());
      u->Nom = "U" + std::to_string(Base->TableHebergement->Nombre() + 1);
      ASSERT_NE(Base->TableHebergement->Ajouter(true, std::move(u)), nullptr);
    }
  }
  std::unique_ptr<TKOVABase> Base;
};

TEST_F(TarifParPersonneTest, LeNiveauQuiConvientAUnNombreDePersonnes) {
  ASSERT_EQ(Niveaux().Nombre(), 1);
  EXPECT_EQ(Niveaux().NiveauSelonIndex(0)->Personnes(), 2);
  EXPECT_EQ(Niveaux().NiveauSelonIndex(0)->Date, EncoderDate(2026, 12, 12));
  Niveaux().CreerNiveau(1);
  Niveaux().CreerNiveau(4);
  EXPECT_EQ(Niveaux().CreerNiveau(4), nullptr);
  EXPECT_EQ(Niveaux().CreerNiveau(0), nullptr);
  EXPECT_EQ(Niveaux().NiveauDePersonnes(4)->Date, Base->PremierJour());
  const struct { int Personnes, Niveau; } cas[] = {{3, 2}, {6, 4}, {0, 1}, {1, 1}, {2, 2}, {4, 4}};
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Personnes);
    EXPECT_EQ(Niveaux().NiveauPourPersonnes(c.Personnes)->Personnes(), c.Niveau);
  }
  EXPECT_EQ(Niveaux().NiveauSelonIndexDecroissant(0)->Personnes(), 4);
  EXPECT_EQ(Niveaux().NiveauDePersonnes(3), nullptr);
  TTableTarifParPersonne vide(nullptr);
  EXPECT_EQ(vide.NiveauPourPersonnes(2), nullptr);
  // A count taken keeps the old one.
  TTarifParPersonne* un = Niveaux().NiveauDePersonnes(1);
  Niveaux().SelectionnerSeul(un->Id);
  EXPECT_FALSE(Niveaux().SetPersonnes(un, 4));
  EXPECT_FALSE(Niveaux().SetPersonnes(un, 0));
  EXPECT_EQ(un->Personnes(), 1);
  EXPECT_TRUE(Niveaux().SetPersonnes(un, 3));
  EXPECT_EQ(Niveaux().NiveauSelonIndex(1), un);
  EXPECT_TRUE(un->EstSelectionne());
  EXPECT_FALSE(Niveaux().NiveauUtilise(un));
}

TEST_F(TarifParPersonneTest, LeNiveauSuivantEstLePlusPetitNombreLibre) {
  Niveaux().CreerNiveau(3);
  EXPECT_EQ(Niveaux().AjouterNiveauSuivant()->Personnes(), 1);  // levels 2 and 3
  EXPECT_EQ(Niveaux().AjouterNiveauSuivant()->Personnes(), 4);  // levels 1, 2, 3
}

TEST_F(TarifParPersonneTest, UnNiveauVientAvecSesTarifsEtPartAvecEux) {
  AjouterUnites(3);
  Base->TableSaison->CreerSaison("Haute", 0);
  TTableTarifCompose& tarifs = *Base->TableTarifHebergement;
  TTarifParPersonne* quatre = Niveaux().AjouterNiveau(4);
  ASSERT_NE(quatre, nullptr);
  ASSERT_EQ(tarifs.Nombre(), 6);
  for (int i = 0; i < 6; ++i) {
    const TTarifCompose* t = tarifs.TarifPosition(i);
    EXPECT_EQ(t->Debut(), Base->PremierJour());
    EXPECT_EQ(t->IdNiveau(), quatre->Id);
    ASSERT_EQ(t->NombreComposants(), 1);
    EXPECT_EQ(t->Composants().front()->IdCompte(), tarifs.IdCompteDefaut);
  }
  // The default level's tariffs, one of them with a later one.
  tarifs.AjouterTarifsNiveau(Niveaux().NiveauDePersonnes(2)->Id);
  tarifs.AjouterTarif(EncoderDate(2027, 1, 1), 1, 1, quatre->Id);
  ASSERT_EQ(tarifs.Nombre(), 13);
  // Deleting level 4 takes its 7 tariffs and their components, no other.
  ASSERT_TRUE(Niveaux().SupprimerNiveau(quatre));
  EXPECT_EQ(quatre, nullptr);
  ASSERT_EQ(tarifs.Nombre(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(tarifs.TarifPosition(i)->PersonnesNiveau(), 2);
  EXPECT_EQ(Base->TableComposantTarifHebergement->Nombre(), 6);
}

TEST_F(TarifParPersonneTest, LesEnregistrementsDAvant4980NOntPasDeDate) {
  // Levels 1 and 3, then a repeated 3 that is dropped.
  std::string octets;
  TFluxMemoire f;
  for (int32_t v : {3, 3, 1, 1, 2, 3, 3, 3}) f.EcrireInt32(v);
  TKOVABase ancienne;
  ancienne.Version = {4, 9, 7, 0};
  ASSERT_TRUE(LireDans(*ancienne.TableTarifParPersonne, f.Texte()));
  TTableTarifParPersonne& t = *ancienne.TableTarifParPersonne;
  ASSERT_EQ(t.Nombre(), 2);
  EXPECT_EQ(t.NiveauParId(1)->Date, ancienne.PremierJour());
  EXPECT_EQ(t.NiveauParId(2)->Personnes(), 3);
  EXPECT_EQ(FluxDe(t).size(), 8u + 2 * 12);
  AllerRetour(&TKOVABase::TableTarifParPersonne, *Base);
  EXPECT_EQ(MessageErreur([&] { LireDans(t, std::string("\1\0\0\0\1\0\0\0\1\0\0\0", 12)); }),
            "WinTarifParPersonne : Erreur de lecture");
}
