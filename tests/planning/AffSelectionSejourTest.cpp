// What the sale editor shows, decided without a display: the page buttons
// by the base's options and their places, the header by the editor's
// situation, and the form of the invoice page.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/Facture.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "planning/AffSelectionSejour.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

// The rows of the decision tables name only the fields that differ from the
// defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace {

// Checks the rules behind the sale editor on plain values: each test fills a throwaway base, calls
// one function and compares its result with literal expectations. The button tests go in two
// steps, first which pages the options make visible and active, then where the visible ones stand
// in a given width. The header test passes a sale together with a situation, and the invoice test
// tries one cause at a time and looks for the answer to change.
class AffEditeur : public TestKova {};

}  // namespace

TEST_F(AffEditeur, LesBoutonsDePagesSuiventLesOptionsDeLaBase) {
  TBaseEssai b;
  struct TCas {
    const char* Nom;
    uint8_t TableHotes, Annexes, Frais, Coffrets, Partenaires;
    // Pages that must be hidden; a page left out of this list must be visible. PagePartenaire
    // needs just one of Coffrets and Partenaires: the second and third rows each set a different
    // one and hide nothing.
    std::vector<int> Caches;
  } Cas[] = {
      {"défaut d'un nouveau fichier", 1, 0, 0, 0, 0, {PagePrestation, PageFrais, PagePartenaire}},
      {"tout", 1, 1, 1, 1, 0, {}},
      {"partenaires sans coffrets", 1, 1, 1, 0, 1, {}},
      {"rien", 0, 0, 0, 0, 0, {PageRepas, PagePrestation, PageFrais, PagePartenaire}},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    // One base serves every row, so all five options are written each time; one left out would
    // keep the value of the row before.
    b->AvecTableHotes = C.TableHotes;
    b->AvecPlanningsAnnexes = C.Annexes;
    b->AvecFrais = C.Frais;
    b->AvecCoffrets = C.Coffrets;
    b->AvecPartenaires = C.Partenaires;
    const TEtatBoutonsPages E = CalculerBoutonsPages(*b);
    for (int i = 0; i < NombrePagesVente; ++i) {
      const bool Cache = std::find(C.Caches.begin(), C.Caches.end(), i) != C.Caches.end();
      EXPECT_EQ(E.Visible[static_cast<size_t>(i)], !Cache) << BoutonsPagesVente[static_cast<size_t>(i)].Nom;
    }
    // No service is defined: the services button never acts.
    EXPECT_FALSE(E.Actif[PagePrestation]);
    EXPECT_TRUE(E.Actif[PageHebergement]);
    EXPECT_TRUE(E.Actif[PageOccupation]);
  }
}

TEST_F(AffEditeur, LesBoutonsVisiblesSePartagentLaLargeur) {
  struct TCas {
    int Largeur;
    std::vector<int> Caches;
    // The 30, 26 and 22 pixels taken off the panel are gaps of 2, one before each button and one
    // after the last, so 14 buttons have 15 gaps. Gauche1 is then 2 + 66 + 2 = 70.
    int Gauche1, Largeur1;  // the second visible button
  } Cas[] = {
      {960, {}, 70, 66},                                                      // 14: (960 - 30) div 14 = 66
      {960, {PageRepas, PageFrais}, 81, 77},                                  // 12: (960 - 26) div 12 = 77
      {960, {PageRepas, PagePrestation, PageFrais, PagePartenaire}, 97, 93},  // 10: 938 div 10
      {400, {}, 30, 26},                                                      // (400 - 30) div 14 = 26
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Largeur1);
    std::array<bool, NombrePagesVente> Visible;
    Visible.fill(true);
    for (int i : C.Caches) Visible[static_cast<size_t>(i)] = false;
    const auto P = DisposerBoutonsPages(C.Largeur, Visible);
    // Rank among the visible buttons. The expected left edge follows this rank and not the page
    // number, so a hidden page leaves no hole.
    int k = 0;
    for (int i = 0; i < NombrePagesVente; ++i) {
      if (!Visible[static_cast<size_t>(i)]) {
        EXPECT_EQ(P[static_cast<size_t>(i)].Largeur, 0);
        continue;
      }
      // The remainder of the division is not shared out: at 960 the 14 buttons and their gaps take
      // 2 + 14 * 68 = 954 pixels and 6 stay free.
      EXPECT_EQ(P[static_cast<size_t>(i)].Largeur, C.Largeur1);
      EXPECT_EQ(P[static_cast<size_t>(i)].Gauche, 2 + k * (C.Largeur1 + 2));
      if (k == 1) {
        EXPECT_EQ(P[static_cast<size_t>(i)].Gauche, C.Gauche1);
      }
      ++k;
    }
    // The last one ends inside the panel.
    EXPECT_LE(2 + k * (C.Largeur1 + 2), C.Largeur);
  }
}

TEST_F(AffEditeur, LEnteteSelonLaSituation) {
  TBaseEssai b;
  THote* H = b.Hote("Dupont", "Jean");
  H->IndexCivilite = 3;
  THebergement* Ch = b.Hebergement("Chambre 1");
  TVente* Pleine = b.Vente(H, Jour(2027, 3, 1));
  b.Sejour(Pleine, Ch, Jour(2027, 3, 1), 2);
  // Has no stay, unlike Pleine. In the middle of three sales its row expects three flags off that
  // the full sale has on there: the fourth, the sixth and the seventh.
  TVente* Vide = b.Vente(H, Jour(2027, 3, 5));
  TVente* Verrou = b.Vente(H, Jour(2027, 3, 6));
  b.Sejour(Verrou, Ch, Jour(2027, 3, 6), 1);
  Verrou->Verrouillee = 1;
  const std::string No = "Vente n°: " + Pleine->NumeroTexte();
  const std::string Nom = "Mme et M. Dupont Jean";
  const std::string Nouvelle = "Nouvelle vente :", Detail = "Détail de la vente sélectionnée ";
  struct TCas {
    const char* Cas;
    TVente* Vente;
    // The last two numbers are the sale's position, from 0, and the number of sales: 1 and 3 give
    // "2/3". The rows with a count of 1 expect an empty text.
    TSituationEditeur S;
    TEnteteVente E;
  } Cas[] = {
      {"nouvelle vente",
       Pleine,
       {false, false, 0, 1},
       {Nouvelle, No, Nom, true, true, false, true, false, false, false, ""}},
      {"une vente modifiée",
       Pleine,
       {true, false, 0, 1},
       {Detail, No, Nom, true, true, false, true, false, false, false, ""}},
      {"première de trois",
       Pleine,
       {true, true, 0, 3},
       {Detail, No, Nom, true, true, false, true, true, false, true, "1/3"}},
      {"deuxième de trois",
       Pleine,
       {true, true, 1, 3},
       {Detail, No, Nom, true, true, false, true, true, true, true, "2/3"}},
      {"troisième de trois",
       Pleine,
       {true, true, 2, 3},
       {Detail, No, Nom, true, true, false, true, true, true, false, "3/3"}},
      {"vente vide au milieu",
       Vide,
       {true, true, 1, 3},
       {Detail, "Vente n°: " + Vide->NumeroTexte(), Nom, true, true, false, false, true, false, false, "2/3"}},
      {"vente verrouillée",
       Verrou,
       {true, false, 0, 1},
       {Detail, "Vente n°: " + Verrou->NumeroTexte(), Nom, false, false, true, true, false, false, false, ""}},
      {"sans vente", nullptr, {true, false, -1, 0}, {Detail}},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Cas);
    EXPECT_EQ(CalculerEnteteVente(C.Vente, C.S), C.E);
  }
}

TEST_F(AffEditeur, LaPageFactureMontreLesPagesSiLaVenteLeDemande) {
  TBaseEssai b;
  THote* H = b.Hote("Martin");
  TVente* V = b.Vente(H, Jour(2027, 3, 1));
  EXPECT_FALSE(AvecPagesFacture(*V));
  // A second invoice.
  b->TableFacture->CreerFacture(V->Id, Jour(2027, 3, 2));
  EXPECT_TRUE(AvecPagesFacture(*V));
  // A sale without guest.
  TVente* SansHote = b->TableVente->CreerVente(0, Jour(2027, 3, 3), 0);
  EXPECT_TRUE(AvecPagesFacture(*SansHote));
  // A credit note.
  TVente* W = b.Vente(H, Jour(2027, 3, 4));
  // A fresh sale, since V already answers true for its second invoice. The false here shows that
  // the credit note alone changes the answer.
  EXPECT_FALSE(AvecPagesFacture(*W));
  ASSERT_NE(b->TableFactureAvoir->CreerAvoir(W->Id, 1000), nullptr);
  EXPECT_TRUE(AvecPagesFacture(*W));
}
