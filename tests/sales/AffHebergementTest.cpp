// The accommodation units list without a display: its columns, its rows at
// the rate date, the selection rules, the tariffs its commands act on, the
// copy of a tariff to other units, the series of units made by the editor
// and the rows of the unit picker.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/ComposantTarif.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "model/Saison.h"
#include "model/TarifCompose.h"
#include "model/TarifParPersonne.h"
#include "sales/hebergement/AffHebergement.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

class AffHebergementTest : public TestKova {
protected:
  // Seasons "Eté" and "Hiver" beside the first one (S = 3) when asked, then
  // levels of 1 and 2 persons.
  static void Preparer(TBaseEssai& b, bool TroisSaisons) {
    if (TroisSaisons) {
      ASSERT_NE(b->TableSaison->CreerSaison("Et\xE9", 0x00FF00), nullptr);
      ASSERT_NE(b->TableSaison->CreerSaison("Hiver", 0x0000FF), nullptr);
    }
    b.Niveau(1);
    b.Niveau(2);
  }
  static TSaison* Saison(TBaseEssai& b, const std::string& Nom) {
    for (TKOVAArticle* a : b->TableSaison->Articles)
      if (static_cast<TSaison*>(a)->Nom == Nom) return static_cast<TSaison*>(a);
    return nullptr;
  }
  // The unit's tariff of (season, level of that many persons) valid that day.
  static TTarifCompose* Tarif(TBaseEssai& b, const THebergement* H, const TSaison* S, int Personnes, TJour Jour) {
    return b->TableTarifHebergement->TarifDuJour(Jour, H->Id, S->Id, b->TableTarifParPersonne->NiveauDePersonnes(Personnes)->Id);
  }
  // The data row of the unit's block for the season.
  static int LigneDe(const TTableAffHebergement& T, const std::string& Unite, const std::string& Saison) {
    for (int i = 0; i < T.Nombre(); ++i) {
      const TAffHebergement* L = T.Ligne(i);
      if (L->Hebergement()->Nom == Unite && L->Saison->Nom == Saison) return i;
    }
    return -1;
  }
  static std::vector<TPointEntier> Cellules(const TTableAffHebergement& T) { return T.Cellules.Points; }
};

}  // namespace

// The kind of each column, its level and its width, with one season and with
// three (the season column comes in and shifts the level pairs), and which
// commands a selected cell of each column enables.
TEST_F(AffHebergementTest, GenresEtEnsemblesDesColonnes) {
  struct TColonneAttendue {
    int Genre, Niveau, Largeur;
    bool Unite, Copie, Activation, VueTarifs;
  };
  const std::vector<TColonneAttendue> UneSaison = {
      {0, -1, 20, true, false, false, false},   {1, -1, 120, true, false, false, false},
      {2, -1, 120, true, false, false, false},  {3, -1, 20, false, false, true, true},
      {4, -1, 100, false, true, false, true},   {6, 0, 20, false, false, true, true},
      {7, 0, 180, false, true, false, true},    {6, 1, 20, false, false, true, true},
      {7, 1, 180, false, true, false, true}};
  const std::vector<TColonneAttendue> TroisSaisons = {
      {0, -1, 20, true, false, false, false},   {1, -1, 120, true, false, false, false},
      {2, -1, 120, true, false, false, false},  {3, -1, 20, false, false, true, true},
      {4, -1, 100, false, true, false, true},   {5, -1, 100, false, false, false, false},
      {6, 0, 20, false, false, true, true},     {7, 0, 180, false, true, false, true},
      {6, 1, 20, false, false, true, true},     {7, 1, 180, false, true, false, true}};
  for (const bool Trois : {false, true}) {
    SCOPED_TRACE(Trois ? "S = 3" : "S = 1");
    TBaseEssai b;
    Preparer(b, Trois);
    b.Hebergement("Chambre 1");
    TTableAffHebergement T;
    T.Remplir(b.Base.get(), b->PremierJour());
    const auto& Attendu = Trois ? TroisSaisons : UneSaison;
    ASSERT_EQ(T.NombreColonnes(), static_cast<int>(Attendu.size()));
    EXPECT_EQ(T.AvecColonneSaison(), Trois);
    EXPECT_EQ(T.Nombre(), Trois ? 3 : 1);
    for (int c = 0; c < T.NombreColonnes(); ++c) {
      SCOPED_TRACE(c);
      const TColonneAttendue& A = Attendu[size_t(c)];
      EXPECT_EQ(T.GenreColonne(c), A.Genre);
      EXPECT_EQ(T.IndexNiveau(c), A.Niveau);
      EXPECT_EQ(T.LargeurColonne(c), A.Largeur);
      if (A.Niveau >= 0) {
        EXPECT_EQ(T.Niveau(c)->Personnes(), A.Niveau + 1);
      }
      T.SelectionnerCellule(c, 0);
      EXPECT_EQ(T.SelectionContientGenre(TTableAffHebergement::GenresUnite), A.Unite);
      EXPECT_EQ(T.SelectionContientGenre(TTableAffHebergement::GenresCopie), A.Copie);
      EXPECT_EQ(T.SelectionContientGenre(TTableAffHebergement::GenresActivation), A.Activation);
      EXPECT_EQ(T.SelectionContientGenre(TTableAffHebergement::GenresVueTarifs), A.VueTarifs);
    }
  }
}

// Without person levels only the unit columns are shown; with three levels or
// more the prices are 60 pixels wide.
TEST_F(AffHebergementTest, ColonnesSelonLesNiveaux) {
  TBaseEssai b;
  b.Hebergement("Chambre 1");
  while (b->TableTarifParPersonne->Nombre() > 0) {
    TTarifParPersonne* N = b->TableTarifParPersonne->NiveauSelonIndex(0);
    ASSERT_TRUE(b->TableTarifParPersonne->SupprimerNiveau(N));
  }
  TTableAffHebergement T;
  T.Remplir(b.Base.get(), b->PremierJour());
  EXPECT_EQ(T.NombreColonnes(), 3);
  EXPECT_EQ(T.Nombre(), 1);
  for (int p : {1, 2, 3}) b.Niveau(p);
  T.Remplir(b.Base.get(), b->PremierJour());
  EXPECT_EQ(T.NombreColonnes(), 11);
  EXPECT_EQ(T.LargeurColonne(6), 60);
  EXPECT_EQ(T.LargeurColonne(10), 60);
  EXPECT_EQ(T.LargeurColonne(9), 20);
}

// One block per unit in name order (case ignored), one row per season in
// season-name order; the prices are those valid at the rate date (a
// tariff of two components on two VAT rates shows their sum, an inactive
// tariff and an inactive extra bed show "-").
TEST_F(AffHebergementTest, LignesEtPrixALaDateDesTarifs) {
  TBaseEssai b;
  Preparer(b, true);
  THebergement* B = b.Hebergement("b");
  b.Hebergement("A");
  b.Hebergement("C");
  TSaison* Ete = Saison(b, "Et\xE9");
  const TJour Premier = b->PremierJour();
  const TJour Juin = Jour(2026, 6, 1);
  TTarifCompose* Deux = Tarif(b, B, Ete, 2, Premier);
  b.Prix(Deux, 8000, "70612");
  b.Composant(Deux, 1050, "70613");
  TTarifCompose* DeuxJuin = b->TableTarifHebergement->AjouterTarif(Juin, B->Id, Ete->Id, Deux->IdNiveau());
  b.Prix(DeuxJuin, 9500, "70612");
  Tarif(b, B, Ete, 1, Premier)->SetActif(0);
  b.TarifLitSupp(B, Premier, 1500, "70613");
  b.TarifLitSupp(B, Juin, 1800, "70612")->SetActif(0);

  TTableAffHebergement T;
  T.Remplir(b.Base.get(), Jour(2026, 5, 31));
  ASSERT_EQ(T.Nombre(), 9);
  std::vector<std::string> Ordre;
  for (int i = 0; i < T.Nombre(); ++i) Ordre.push_back(T.Texte(1, i) + "/" + T.Texte(5, i));
  EXPECT_EQ(Ordre, (std::vector<std::string>{"A/Et\xE9", "A/Hiver", "A/Premi\xE8re saison", "b/Et\xE9", "b/Hiver",
                                             "b/Premi\xE8re saison", "C/Et\xE9", "C/Hiver", "C/Premi\xE8re saison"}));
  const int Ligne = LigneDe(T, "b", "Et\xE9");
  EXPECT_EQ(T.Texte(9, Ligne), "90,50");
  EXPECT_TRUE(T.Actif(8, Ligne));
  EXPECT_EQ(T.Texte(7, Ligne), "-");
  EXPECT_FALSE(T.Actif(6, Ligne));
  EXPECT_EQ(T.Texte(4, Ligne), "15,00");
  EXPECT_TRUE(T.Actif(3, Ligne));
  EXPECT_EQ(T.Ligne(Ligne)->PrixNiveau(1), 9050);

  // From June: the new tariff of the group, the extra bed switched off.
  T.Remplir(b.Base.get(), Juin);
  EXPECT_EQ(T.Texte(9, Ligne), "95,00");
  EXPECT_EQ(T.Texte(4, Ligne), "-");
  EXPECT_FALSE(T.Actif(3, Ligne));
  // Before the base's first day the first tariff of each group counts.
  T.Remplir(b.Base.get(), Premier - 10);
  EXPECT_EQ(T.Texte(9, Ligne), "90,50");
}

// A click in a unit column selects the unit's whole block with several
// seasons, one cell with one season; a level cell is one cell. The unit
// becomes the base's only selected unit, and after a refill the selection
// comes back on it even when its rows moved.
TEST_F(AffHebergementTest, SelectionDUneCelluleEtRetourApresRemplissage) {
  for (const bool Trois : {false, true}) {
    SCOPED_TRACE(Trois ? "S = 3" : "S = 1");
    TBaseEssai b;
    Preparer(b, Trois);
    b.Hebergement("B");
    THebergement* C = b.Hebergement("C");
    const int S = Trois ? 3 : 1;
    b->TableHebergement->ViderSelection();
    TTableAffHebergement T;
    T.Remplir(b.Base.get(), b->PremierJour());
    EXPECT_TRUE(T.Cellules.Nombre() == 0) << "no unit selected";
    const int Derniere = T.Nombre() - 1;  // C's last row
    T.SelectionnerCellule(1, Derniere);
    EXPECT_EQ(b->TableHebergement->HebergementSelectionne(0), C);
    EXPECT_EQ(T.Cellules.Nombre(), S);
    for (int r = S; r < 2 * S; ++r) EXPECT_TRUE(T.EstCelluleSelectionnee(1, r));
    EXPECT_EQ(T.LigneCible(), S + 2);

    // A unit named before C: C's block moves down, the selection with it.
    b.Hebergement("A");
    T.Remplir(b.Base.get(), b->PremierJour());
    EXPECT_EQ(T.Cellules.Nombre(), S);
    for (int r = 2 * S; r < 3 * S; ++r) EXPECT_TRUE(T.EstCelluleSelectionnee(1, r)) << r;

    // A level price cell: that cell alone, the same season after a refill.
    const int Colonne = Trois ? 9 : 8;
    T.SelectionnerCellule(Colonne, 3 * S - 1);
    EXPECT_EQ(Cellules(T), (std::vector<TPointEntier>{{Colonne, 3 * S - 1}}));
    b.Hebergement("0");
    T.Remplir(b.Base.get(), b->PremierJour());
    EXPECT_EQ(Cellules(T), (std::vector<TPointEntier>{{Colonne, 4 * S - 1}}));
    EXPECT_EQ(T.LigneCellule(0)->Hebergement(), C);
    EXPECT_NE(T.TarifSelectionne(), nullptr);

    b->TableHebergement->ViderSelection();
    T.Remplir(b.Base.get(), b->PremierJour());
    EXPECT_EQ(T.Cellules.Nombre(), 0);
  }
}

// What the commands act on: the level tariff of exactly one selected cell,
// the extra-bed tariff from its flag or price column, nothing on a cell
// whose row holds no tariff for the level.
TEST_F(AffHebergementTest, TarifsDesCommandes) {
  TBaseEssai b;
  Preparer(b, true);
  THebergement* A = b.Hebergement("A");
  TSaison* Hiver = Saison(b, "Hiver");
  TTableAffHebergement T;
  T.Remplir(b.Base.get(), b->PremierJour());
  const int Ligne = LigneDe(T, "A", "Hiver");
  T.SelectionnerCellule(9, Ligne);
  EXPECT_EQ(T.TarifSelectionne(), Tarif(b, A, Hiver, 2, b->PremierJour()));
  EXPECT_EQ(T.TarifActivation(), T.TarifSelectionne());
  EXPECT_EQ(T.NiveauCellule(0)->Personnes(), 2);
  EXPECT_EQ(T.SaisonCellule(0), Hiver);
  T.SelectionnerCellule(6, Ligne);
  EXPECT_EQ(T.TarifActivation(), Tarif(b, A, Hiver, 1, b->PremierJour()));
  T.SelectionnerCellule(3, Ligne);
  EXPECT_EQ(T.TarifActivation(), b->TableTarifLitSupp->TarifDuJour(b->PremierJour(), A->Id, 0, 0));
  EXPECT_EQ(T.TarifSelectionne(), nullptr) << "a block of cells";

  // A level made without its tariffs: "-", nothing to act on.
  ASSERT_NE(b->TableTarifParPersonne->CreerNiveau(3), nullptr);
  T.Remplir(b.Base.get(), b->PremierJour());
  ASSERT_EQ(T.NombreColonnes(), 12);
  T.SelectionnerCellule(11, Ligne);
  EXPECT_EQ(T.Texte(11, Ligne), "-");
  EXPECT_FALSE(T.Actif(10, Ligne));
  EXPECT_EQ(T.TarifSelectionne(), nullptr);
  EXPECT_EQ(T.TarifActivation(), nullptr);
}

// A user makes three units "A" with "Valider": "A 01" to "A 03", the same
// first-day tariffs; then copies the two-person summer tariff of "A 01" to
// the two others from a chosen day, and sees it in their rows, the days
// before keeping the old price.
TEST_F(AffHebergementTest, SerieDeTroisPuisTarifCopie) {
  TBaseEssai b;
  Preparer(b, true);
  TSaison* Ete = Saison(b, "Et\xE9");
  THebergement* H = b->TableHebergement->NouvelHebergement();
  ASSERT_NE(H, nullptr);
  b.Prix(Tarif(b, H, Ete, 2, b->PremierJour()), 7000, "70612");
  b.Composant(Tarif(b, H, Ete, 2, b->PremierJour()), 550, "70613");
  b.TarifLitSupp(H, b->PremierJour(), 1200, "70613");
  ASSERT_TRUE(CreerSerieHebergements(*b->TableHebergement, *H, "A", 3, true));
  EXPECT_EQ(H->Nom, "A 01");
  THebergement* A2 = b->TableHebergement->HebergementParNom("A 02");
  THebergement* A3 = b->TableHebergement->HebergementParNom("A 03");
  ASSERT_NE(A2, nullptr);
  ASSERT_NE(A3, nullptr);
  EXPECT_EQ(b->TableHebergement->Nombre(), 3);
  for (const THebergement* U : {A2, A3}) {
    EXPECT_EQ(Tarif(b, U, Ete, 2, b->PremierJour())->Montant(), 7550);
    EXPECT_EQ(b->TableTarifLitSupp->TarifDuJour(b->PremierJour(), U->Id, 0, 0)->Montant(), 1200);
  }

  // "A 01"'s summer tariff for two from 1 July: 80,00 + 8,80 on two VAT rates.
  const TJour Juillet = Jour(2026, 7, 1);
  TTarifCompose* Nouveau = b->TableTarifHebergement->AjouterTarif(Juillet, H->Id, Ete->Id, Tarif(b, H, Ete, 2, Juillet)->IdNiveau());
  b.Prix(Nouveau, 8000, "70612");
  b.Composant(Nouveau, 880, "70613");
  TTableAffHebergement T;
  T.Remplir(b.Base.get(), Juillet);
  T.SelectionnerCellule(9, LigneDe(T, "A 01", "Et\xE9"));
  EXPECT_TRUE(T.SelectionContientGenre(TTableAffHebergement::GenresCopie));
  TTableInt Choix(true, nullptr);
  Choix.Ajouter(A2->Id);
  Choix.Ajouter(A3->Id);
  T.AppliquerTarif(Choix);
  T.Remplir(b.Base.get(), Juillet);
  for (const char* U : {"A 02", "A 03"}) {
    SCOPED_TRACE(U);
    EXPECT_EQ(T.Texte(9, LigneDe(T, U, "Et\xE9")), "88,80");
    EXPECT_EQ(T.Texte(9, LigneDe(T, U, "Hiver")), "0,00") << "other seasons untouched";
  }
  T.Remplir(b.Base.get(), Juillet - 1);
  EXPECT_EQ(T.Texte(9, LigneDe(T, "A 02", "Et\xE9")), "75,50");

  // The extra bed's price copied from its price column.
  b.TarifLitSupp(H, Juillet, 2000, "70612");
  T.Remplir(b.Base.get(), Juillet);
  T.SelectionnerCellule(4, LigneDe(T, "A 01", "Hiver"));
  T.AppliquerTarif(Choix);
  T.Remplir(b.Base.get(), Juillet);
  EXPECT_EQ(T.Texte(4, LigneDe(T, "A 03", "Et\xE9")), "20,00");
}

// "Suivant" keeps the first unit's name; a final name taken by another unit
// leaves everything as it was: no copies made, the unit unnamed.
TEST_F(AffHebergementTest, SerieAvecSuivantEtNomRefuse) {
  TBaseEssai b;
  THebergement* H = b->TableHebergement->NouvelHebergement();
  ASSERT_TRUE(CreerSerieHebergements(*b->TableHebergement, *H, "Gite", 2, false));
  EXPECT_EQ(H->Nom, "Gite");
  EXPECT_NE(b->TableHebergement->HebergementParNom("Gite 02"), nullptr);

  THebergement* Autre = b.Hebergement("Studio 01");
  ASSERT_NE(Autre, nullptr);
  THebergement* N = b->TableHebergement->NouvelHebergement();
  ASSERT_NE(N, nullptr);
  const int Avant = b->TableHebergement->Nombre();
  EXPECT_FALSE(CreerSerieHebergements(*b->TableHebergement, *N, "studio", 3, true));
  EXPECT_EQ(b->TableHebergement->Nombre(), Avant);
  EXPECT_EQ(N->Nom, "");
  EXPECT_EQ(NomPremierHebergement("Studio", 1), "Studio");
}

// The picker's rows: every unit but the excluded one, in case-sensitive
// name order, only those of the kind filtered.
TEST_F(AffHebergementTest, LignesDuSelecteur) {
  TBaseEssai b;
  THebergement* A = b.Hebergement("a");
  THebergement* B = b.Hebergement("B");
  THebergement* C = b.Hebergement("C");
  TGenreHebergement* Gite = b->TableGenreHebergement->AjouterGenre("Gite");
  C->SetGenre(Gite);
  TTableSelectionHebergement T;
  T.Remplir(b.Base.get(), B, 0);
  ASSERT_EQ(T.Nombre(), 2);
  EXPECT_EQ(T.Ligne(0)->Hebergement(), C);
  EXPECT_EQ(T.Ligne(1)->Hebergement(), A);
  T.Remplir(b.Base.get(), B, Gite->Id);
  ASSERT_EQ(T.Nombre(), 1);
  EXPECT_EQ(T.Ligne(0)->Hebergement(), C);
  T.Remplir(b.Base.get(), C, Gite->Id);
  EXPECT_EQ(T.Nombre(), 0);
}
