// What the sale editor reads of a sale: whether it is empty, and the
// neutral answers of the questions to the model not built yet.
#include <gtest/gtest.h>

#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/LiensEditeurAVenir.h"
#include "model/LiensVenteAVenir.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

class VenteEditeur : public TestKova {};

}  // namespace

TEST_F(VenteEditeur, UneVenteEstVideSansRienAFacturerNiRegler) {
  TBaseEssai b;
  THebergement* Ch = b.Hebergement("Chambre 1");
  TVente* V = b.Vente(Jour(2027, 3, 1));
  EXPECT_TRUE(V->EstVide());
  // A stay of its current invoice.
  TSejour* S = b.Sejour(V, Ch, Jour(2027, 3, 1), 2);
  EXPECT_FALSE(V->EstVide());
  // A stay of an older invoice only: empty again.
  b->TableFacture->CreerFacture(V->Id, Jour(2027, 3, 2) + 0.5);
  ASSERT_NE(V->Facture()->Id, S->IdFacture);
  EXPECT_TRUE(V->EstVide());

  // A payment, a billable line, a service line.
  avenir::TLiensVenteAVenirTemporaires Liens;
  struct TCas {
    const char* Nom;
    std::function<void()> Installer;
  } Cas[] = {
      {"paiement",
       [&] {
         avenir::LiensVente().PourChaquePaiementVente = [&](const TVente& v, void* P, TFonctionParcours F, void* C) {
           return &v == V && F(C, V, P);
         };
       }},
      {"ligne de prestation",
       [&] {
         avenir::LiensVente().PourChaqueLigne = [&](const TFacture&, avenir::TGenreLigne G, void* P,
                                                    TFonctionParcours F, void* C) {
           return G == avenir::TGenreLigne::Prestation && F(C, V, P);
         };
       }},
      {"repas facturable",
       [&] {
         avenir::LiensVente().PourChaqueLigne = [&](const TFacture&, avenir::TGenreLigne G, void* P,
                                                    TFonctionParcours F,
                                                    void* C) { return G == avenir::TGenreLigne::Repas && F(C, V, P); };
         avenir::LiensVente().LigneActive = [](const TKOVAArticle&) { return true; };
       }},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    avenir::LiensVente() = avenir::LiensVenteNeutres();
    C.Installer();
    EXPECT_FALSE(V->EstVide());
  }
}

// The editor's questions are answered by the sale itself: its general
// total, what it received, what the partner paid, and its entries (an empty
// sale still debits its customer account, by nothing, in the sales journal).
TEST_F(VenteEditeur, LesQuestionsDeLEditeurRepondentParLaVente) {
  TBaseEssai b;
  TVente* V = b.Vente(Jour(2027, 3, 1));
  avenir::TLiensVenteAVenirTemporaires Liens;
  avenir::LiensVente().TotalRecuVente = [](const TVente&) { return 1500; };
  EXPECT_EQ(avenir::TotalGeneral(*V), V->TotalGeneral());
  EXPECT_EQ(avenir::TotalRecu(*V), 1500);
  EXPECT_EQ(avenir::MontantPayeParPartenaire(*V), 0);
  std::vector<avenir::TLigneEcriture> Lignes(3);
  avenir::EcrituresVente(*V, Lignes);
  ASSERT_FALSE(Lignes.empty());
  EXPECT_EQ(Lignes.front().Genre, avenir::EcritureEnteteJournal);
  EXPECT_EQ(Lignes.back().Genre, avenir::EcritureTotal);
}

TEST_F(VenteEditeur, UnSejourAjouteVaSurLaFactureCouranteJamaisSurUneFactureValidee) {
  TBaseEssai b;
  THebergement* Ch = b.Hebergement("Chambre 1");
  TVente* V = b.Vente(Jour(2027, 3, 1));
  TSejour* S = V->AjouterSejour(Jour(2027, 3, 1), Jour(2027, 3, 3), Ch);
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->IdFacture, V->Facture()->Id);
  EXPECT_EQ(S->IdHebergement, Ch->Id);
  EXPECT_EQ(S->PremiereNuit, Jour(2027, 3, 1));
  EXPECT_EQ(S->DerniereNuit, Jour(2027, 3, 3));
  // Without a unit the stay is made all the same, as the stays' table
  // makes it: no unit, two adults on each of its nights.
  TSejour* SansHebergement = V->AjouterSejour(Jour(2027, 4, 1), Jour(2027, 4, 2), nullptr);
  ASSERT_NE(SansHebergement, nullptr);
  EXPECT_EQ(SansHebergement->IdFacture, V->Facture()->Id);
  EXPECT_EQ(SansHebergement->IdHebergement, 0);
  EXPECT_EQ(SansHebergement->NbAdultes, 2);
  EXPECT_EQ(SansHebergement->NbAdultesJour(Jour(2027, 4, 2)), 2);
  EXPECT_EQ(SansHebergement->IndexHeureArrivee, b->HeureArrivee);

  // A validated invoice keeps its stays as they were: the new stay goes to
  // the invoice the sale re-issues from it.
  TFacture* F = V->Facture();
  b->TableFacture->ChangerCle(
      F, [&] { F->Validee = 1; }, [] {});
  TSejour* T = V->AjouterSejour(Jour(2027, 4, 1), Jour(2027, 4, 2), Ch);
  ASSERT_NE(T, nullptr);
  EXPECT_NE(T->IdFacture, F->Id);
  EXPECT_EQ(T->IdFacture, V->Facture()->Id);
  EXPECT_EQ(F->NombreSejours(), 2);
  EXPECT_EQ(V->Facture()->NombreSejours(), 3);
}

TEST_F(VenteEditeur, UneReservationVaSurLaFactureCouranteJamaisSurUneFactureValidee) {
  TBaseEssai b;
  TPrestation* P = b->TablePrestation->NouvellePrestation();
  ASSERT_TRUE(P->Renommer("Sauna"));
  TVente* V = b.Vente(Jour(2027, 3, 1));
  TSupplementPrestation* R = V->AjouterReservation(P, 300, 12);
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(b->TableRelationFacturePrestation->ReservationLigne(V->Facture()->Id, P->Id, 300), R);
  EXPECT_EQ(R->Duree, 12);
  EXPECT_EQ(V->AjouterReservation(nullptr, 600, 6), nullptr);
  EXPECT_FALSE(V->EstVide());

  TFacture* F = V->Facture();
  b->TableFacture->ChangerCle(
      F, [&] { F->Validee = 1; }, [] {});
  TSupplementPrestation* Nouvelle = V->AjouterReservation(P, 600, 6);
  ASSERT_NE(Nouvelle, nullptr);
  EXPECT_EQ(b->TableRelationFacturePrestation->ReservationLigne(F->Id, P->Id, 600), nullptr);
  EXPECT_EQ(b->TableRelationFacturePrestation->ReservationLigne(V->Facture()->Id, P->Id, 600), Nouvelle);
  EXPECT_NE(b->TableRelationFacturePrestation->ReservationLigne(V->Facture()->Id, P->Id, 300), nullptr);
}
