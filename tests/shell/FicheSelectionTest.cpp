// The pick list of the screens: positions returned, "Valider" only with a
// choice, the guest search.
#include <QDateEdit>
#include <QLineEdit>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/Colonne.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/TableInt.h"
#include "SupportSaisie.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/NaturePaiement.h"
#include "model/TarifCompose.h"
#include "shell/FicheSelection.h"
#include "shell/ServicesEcrans.h"

namespace {

class FicheSelection : public TestSaisie {
protected:
  void TearDown() override {
    ServicesEcrans() = TServicesEcrans{};
    TestSaisie::TearDown();
  }
  // A stay package offered by every unit, priced from the base's first day
  // and, when given, from a later day.
  TForfaitSejour* Forfait(const std::string& Nom, uint8_t Tarification, int32_t Prix, TJour Jour = 0,
                          int32_t Prix2 = 0) {
    TTableForfaitSejour& T = *Base->TableForfaitSejour;
    TForfaitSejour* F = T.NouveauForfait();
    if (!F || !T.Renommer(F, Nom)) return nullptr;
    F->FixerTarification(Tarification);
    F->Tarif(Base->PremierJour())->Composants()[0]->SetMontant(Prix);
    if (Jour) Base->TableTarifForfaitSejour->AjouterTarif(Jour, F->Id, 0, 0)->Composants()[0]->SetMontant(Prix2);
    return F;
  }
  static void Choisir(TFicheSelection* F, int Ligne) {
    TKOVAListe* L = F->ListeSelection;
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier,
                      L->RectangleCellule({0, Ligne + L->NombreLignesFixes()}).center());
    QCoreApplication::processEvents();
  }
  // SelectionnerListe with the row chosen (-1: none, then Esc) and Enter.
  bool Selectionner(uint8_t Genre, int Ligne, TTableInt& Resultat, int32_t Decalage = 0) {
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSelection>(M);
      ASSERT_NE(F, nullptr);
      EXPECT_FALSE(F->BtnValider->isEnabled());
      if (Ligne < 0) {
        Touche(M, Qt::Key_Escape);
        return;
      }
      Choisir(F, Ligne);
      EXPECT_TRUE(F->BtnValider->isEnabled());
      Touche(M, Qt::Key_Return);
    });
    return SelectionnerListe(Genre, Resultat, false, Decalage);
  }
  THote* Hote(const std::string& Nom, const std::string& Prenom) {
    THote* H = Base->TableHote->NouvelHote();
    Base->TableHote->SetNom(H, Nom);
    Base->TableHote->SetPrenom(H, Prenom);
    return H;
  }
};

}  // namespace

TEST_F(FicheSelection, PositionsDesGenresFixes) {
  const struct {
    uint8_t Genre;
    int Ligne;
    int32_t Decalage;
    int32_t Position;
  } Cas[] = {{TFicheSelection::GenreCivilite, 0, 0, 0}, {TFicheSelection::GenreCivilite, 1, 0, 1},
             {TFicheSelection::GenreCivilite, 3, 0, 3}, {TFicheSelection::GenreFrais, 4, 0, 4},
             {TFicheSelection::GenrePresence, 1, 1, 0}, {TFicheSelection::GenreCivilite, -1, 0, -1}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(std::to_string(c.Genre) + " " + std::to_string(c.Ligne));
    TTableInt Resultat;
    EXPECT_EQ(Selectionner(c.Genre, c.Ligne, Resultat, c.Decalage), c.Ligne >= 0);
    if (c.Ligne >= 0)
      EXPECT_EQ(Resultat.Valeurs, (std::vector<int32_t>{c.Position}));
    else
      EXPECT_EQ(Resultat.Nombre(), 0);
  }
}

// The table kinds: the position in the table's own order.
TEST_F(FicheSelection, PositionsDesTables) {
  TTableNaturePaiement& N = *Base->TableNaturePaiement;
  N.SelectionnerSeul(N.NatureParType(5)->Id);
  TTableInt Resultat;
  ASSERT_TRUE(Selectionner(TFicheSelection::GenreNature, 2, Resultat));
  EXPECT_EQ(Resultat.Valeurs, (std::vector<int32_t>{2}));
  // The natures' selection emptied first, then the row chosen.
  EXPECT_EQ(N.NombreSelectionnes(), 1);
  EXPECT_EQ(N.NatureSelectionnee(0), N.NatureParType(2));

  Resultat.Vider();
  ASSERT_TRUE(Selectionner(TFicheSelection::GenreCompte, 7, Resultat));
  EXPECT_EQ(Resultat.Valeurs, (std::vector<int32_t>{7}));

  // Guests: their place in the guest table's alphabetical order.
  for (const char* Nom : {"Martin", "Durand", "Bernard", "Petit"}) Hote(Nom, "Anne");
  Resultat.Vider();
  ASSERT_TRUE(Selectionner(TFicheSelection::GenreHote, 1, Resultat));
  ASSERT_EQ(Resultat.Nombre(), 1);
  EXPECT_EQ(Base->TableHote->HoteSelonIndex(Resultat.Element(0))->Nom, "Durand");
}

// The search lands on the first guest at or after the name typed; the guest
// table stays as it was.
TEST_F(FicheSelection, RechercheHote) {
  for (const char* Nom : {"Martin", "Durand", "Bernard", "Petit", "Dupont", "Leroy"}) Hote(Nom, "Paul");
  THote* Sans = Hote("Dupont", "");
  const int Nombre = Base->TableHote->Nombre();
  const int32_t DernierId = Base->TableHote->DernierId;
  TTableInt Resultat;
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSelection>(M);
    ASSERT_NE(F, nullptr);
    EXPECT_TRUE(F->PanelRechercher->isVisible());
    ASSERT_NE(F->ListeSelection->Colonne(0), nullptr);
    EXPECT_EQ(F->ListeSelection->Colonne(0)->Titre, QStringLiteral("Hôte"));
    auto Choisi = [F]() -> std::string {
      const auto* L = F->TableHote.LigneSelectionnee(0);
      const THote* H = L ? F->TableHote.Hote(L) : nullptr;
      return H ? H->Nom + "/" + H->Prenom : std::string("-");
    };
    const struct {
      const char* Texte;
      const char* Hote;
    } Cas[] = {{"d", "Dupont/"},     {"dupont", "Dupont/"}, {"Dur", "Durand/Paul"},
               {"Le", "Leroy/Paul"}, {"Lf", "Martin/Paul"}, {"Zorro", "-"},
               {"  ", "-"},          {"pe", "Petit/Paul"}};
    for (const auto& c : Cas) {
      SCOPED_TRACE(c.Texte);
      F->EditRechercher->selectAll();
      F->EditRechercher->del();
      Taper(F->EditRechercher, QString::fromUtf8(c.Texte));
      EXPECT_EQ(Choisi(), c.Hote);
      EXPECT_EQ(F->BtnValider->isEnabled(), std::string(c.Hote) != "-");
    }
    Touche(M, Qt::Key_Return);
  });
  ASSERT_TRUE(SelectionnerListe(TFicheSelection::GenreHote, Resultat, false, 0));
  EXPECT_EQ(Base->TableHote->HoteSelonIndex(Resultat.Element(0))->Nom, "Petit");
  EXPECT_EQ(Base->TableHote->Nombre(), Nombre);
  EXPECT_EQ(Base->TableHote->DernierId, DernierId);
  EXPECT_EQ(Base->TableHote->ChercherParId(Sans->Id), Sans);
}

// A service without packages offers only "Aucun", which may be chosen.
TEST_F(FicheSelection, ForfaitAucun) {
  for (bool Valider : {true, false}) {
    SCOPED_TRACE(Valider);
    int32_t Id = 12;
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheSelection>(M);
      ASSERT_NE(F, nullptr);
      EXPECT_TRUE(F->PanelAjouter->isVisible());
      EXPECT_FALSE(F->PanelDate->isVisible());
      EXPECT_EQ(F->ListeSelection->NombreLignes(), 2);
      EXPECT_FALSE(F->BtnValider->isEnabled());
      if (!Valider) {
        Clic(F->BtnAnnuler);
        return;
      }
      Choisir(F, 0);
      Clic(F->BtnValider);
    });
    EXPECT_EQ(SelectionnerForfaitPrestation(nullptr, Id), Valider);
    EXPECT_EQ(Id, 0);
  }
}

// The packages of a unit: "Aucun" first, then its packages by name with
// their price at the date shown; a new date changes the prices and keeps
// the top row; a package made by "Ajouter un forfait" is listed.
TEST_F(FicheSelection, ForfaitsDUnHebergement) {
  THebergement* Chambre = Base->TableHebergement->CreerHebergement("Chambre 1", 0, 0, 2, 1);
  THebergement* Vide = Base->TableHebergement->CreerHebergement("Chambre 2", 0, 0, 2, 1);
  ASSERT_TRUE(Chambre && Vide);
  const TJour Juin = EncoderDate(2027, 6, 1);
  for (int i = 0; i < 12; ++i)
    ASSERT_TRUE(Forfait("Semaine " + std::to_string(10 + i), TForfaitSejour::ParSejour, 15000, Juin, 18000 + i));
  TForfaitSejour* Nuit = Forfait("Nuit confort", TForfaitSejour::ParNuit, 4000);
  ASSERT_TRUE(Nuit);
  for (TKOVAArticle* a : Base->TableForfaitSejour->Articles) Vide->RetirerForfait(static_cast<TForfaitSejour*>(a));
  Base->TableCompte->ViderSelection();

  ServicesEcrans().AjouterForfait = [&](bool Prestation, std::function<void()> SurFin) {
    EXPECT_FALSE(Prestation);
    Vide->RetirerForfait(Forfait("Escapade", TForfaitSejour::ParSejour, 9900));
    SurFin();
  };
  int32_t Id = -1;
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSelection>(M);
    ASSERT_NE(F, nullptr);
    EXPECT_TRUE(F->PanelDate->isVisible());
    EXPECT_TRUE(F->PanelAjouter->isVisible());
    EXPECT_EQ(F->DTPForfait->date(), QDate(2027, 1, 15));
    TTableSelectionForfait& T = *F->TableForfait;
    ASSERT_EQ(T.Nombre(), 14);
    EXPECT_EQ(T.Ligne(0)->IdForfait, 0);
    EXPECT_EQ(T.Ligne(1)->Nom, "Nuit confort");
    EXPECT_EQ(PrixForfaitSejour(*Base, T.Ligne(2)->IdForfait, F->DatePrix), 15000);
    EXPECT_FALSE(ForfaitParNuit(*Base, T.Ligne(2)->IdForfait));
    EXPECT_TRUE(ForfaitParNuit(*Base, T.Ligne(1)->IdForfait));
    // Down the list, then a new date.
    F->ListeSelection->DefilerVers(5, 0);
    const int Haut = F->ListeSelection->LigneHaut;
    ASSERT_GT(Haut, 1);
    F->DTPForfait->setDate(QDate(2027, 7, 1));
    EXPECT_EQ(F->DatePrix, EncoderDate(2027, 7, 1));
    EXPECT_EQ(F->ListeSelection->LigneHaut, Haut);
    EXPECT_EQ(PrixForfaitSejour(*Base, T.Ligne(2)->IdForfait, F->DatePrix), 18000);
    Clic(F->BtnAjouter);
    ASSERT_EQ(T.Nombre(), 15);
    EXPECT_EQ(T.Ligne(1)->Nom, "Escapade");
    Choisir(F, 1);
    Touche(M, Qt::Key_Return);
  });
  ASSERT_TRUE(SelectionnerForfaitSejour(Chambre, EncoderDate(2027, 1, 15), Id));
  EXPECT_EQ(Base->TableForfaitSejour->ForfaitParId(Id)->Nom, "Escapade");
  // The revenue accounts' class is the one selected for a new package.
  EXPECT_EQ(Base->TableClasseCompte->ClasseSelectionnee()->Id, 7);

  // A unit without packages: only "Aucun", which may be chosen.
  QuandModal([&](QWidget* M) {
    auto* F = Fiche<TFicheSelection>(M);
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(F->ListeSelection->NombreLignes(), 2);
    Choisir(F, 0);
    Touche(M, Qt::Key_Return);
  });
  EXPECT_TRUE(SelectionnerForfaitSejour(Vide, Base->PremierJour(), Id));
  EXPECT_EQ(Id, 0);

  // The units, in their name order.
  TTableInt Resultat;
  ASSERT_TRUE(Selectionner(TFicheSelection::GenreHebergement, 1, Resultat));
  EXPECT_EQ(Base->TableHebergement->HebergementSelonIndex(Resultat.Element(0)), Vide);
}
