// What the sale editor reads of a sale: whether it is empty, its amounts
// and its entries.
#include <gtest/gtest.h>

#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"
#include "model/livres/EcritureGeneree.h"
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
  ASSERT_NE(V->Facture()->Id, S->IdFacture());
  EXPECT_TRUE(V->EstVide());

  // A payment, a billable meal, a service line: each on a sale of its own
  // whose only stay is on an older invoice too.
  struct TCas {
    const char* Nom;
    std::function<void(TVente&)> Ajouter;
  } Cas[] = {
      {"paiement", [&](TVente& W) { b.Paiement(&W, 1500); }},
      {"ligne de prestation",
       [&](TVente& W) { ASSERT_NE(b->TableRelationFacturePrestation->NouvelleLigne(W.Facture()->Id, 1), nullptr); }},
      {"repas facturable",
       [&](TVente& W) {
         ASSERT_NE(b->TableRelationFactureRepas->AjouterQuantiteLigne(W.Facture()->Id, 1, Jour(2027, 3, 1), 2), nullptr);
       }},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    TVente* W = b.Vente(Jour(2027, 3, 1));
    b.Sejour(W, Ch, Jour(2027, 5, 1), 2);
    b->TableFacture->CreerFacture(W->Id, Jour(2027, 3, 2) + 0.5);
    ASSERT_TRUE(W->EstVide());
    C.Ajouter(*W);
    EXPECT_FALSE(W->EstVide());
  }
}

// The editor's questions are answered by the sale itself: its general
// total, what it received, what the partner paid, and its entries (an empty
// sale still debits its customer account, by nothing, in the sales journal).
TEST_F(VenteEditeur, LesQuestionsDeLEditeurRepondentParLaVente) {
  TBaseEssai b;
  TVente* V = b.Vente(Jour(2027, 3, 1));
  b.Paiement(V, 1500);
  EXPECT_EQ(V->TotalRecu(), 1500);
  EXPECT_EQ(V->MontantPayeParPartenaire(), 0);
  const std::vector<TLigneEcriture> Lignes = TTableEcritureVente::LignesVente(*V);
  ASSERT_FALSE(Lignes.empty());
  EXPECT_EQ(Lignes.front().Genre, TEcritureGeneree::GenreEntete);
  EXPECT_EQ(Lignes.back().Genre, TEcritureGeneree::GenreTotal);
}

TEST_F(VenteEditeur, UnSejourAjouteVaSurLaFactureCouranteJamaisSurUneFactureValidee) {
  TBaseEssai b;
  THebergement* Ch = b.Hebergement("Chambre 1");
  TVente* V = b.Vente(Jour(2027, 3, 1));
  TSejour* S = V->AjouterSejour(Jour(2027, 3, 1), Jour(2027, 3, 3), Ch);
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->IdFacture(), V->Facture()->Id);
  EXPECT_EQ(S->IdHebergement(), Ch->Id);
  EXPECT_EQ(S->PremiereNuit(), Jour(2027, 3, 1));
  EXPECT_EQ(S->DerniereNuit(), Jour(2027, 3, 3));
  // Without a unit the stay is made all the same, as the stays' table
  // makes it: no unit, two adults on each of its nights.
  TSejour* SansHebergement = V->AjouterSejour(Jour(2027, 4, 1), Jour(2027, 4, 2), nullptr);
  ASSERT_NE(SansHebergement, nullptr);
  EXPECT_EQ(SansHebergement->IdFacture(), V->Facture()->Id);
  EXPECT_EQ(SansHebergement->IdHebergement(), 0);
  EXPECT_EQ(SansHebergement->NbAdultes(), 2);
  EXPECT_EQ(SansHebergement->NbAdultesJour(Jour(2027, 4, 2)), 2);
  EXPECT_EQ(SansHebergement->IndexHeureArrivee, b->HeureArrivee);

  // A validated invoice keeps its stays as they were: the new stay goes to
  // the invoice the sale re-issues from it.
  TFacture* F = V->Facture();
  F->SetValidee(1);
  TSejour* T = V->AjouterSejour(Jour(2027, 4, 1), Jour(2027, 4, 2), Ch);
  ASSERT_NE(T, nullptr);
  EXPECT_NE(T->IdFacture(), F->Id);
  EXPECT_EQ(T->IdFacture(), V->Facture()->Id);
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
  F->SetValidee(1);
  TSupplementPrestation* Nouvelle = V->AjouterReservation(P, 600, 6);
  ASSERT_NE(Nouvelle, nullptr);
  EXPECT_EQ(b->TableRelationFacturePrestation->ReservationLigne(F->Id, P->Id, 600), nullptr);
  EXPECT_EQ(b->TableRelationFacturePrestation->ReservationLigne(V->Facture()->Id, P->Id, 600), Nouvelle);
  EXPECT_NE(b->TableRelationFacturePrestation->ReservationLigne(V->Facture()->Id, P->Id, 300), nullptr);
}
