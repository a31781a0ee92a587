// The guest account, its invoice detail and the tourist-tax register, as
// tables, from one establishment (SupportCompteTaxe.h): what each row says,
// in which order, and the totals.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Texte.h"
#include "SupportCompteTaxe.h"
#include "model/Hote.h"
#include "model/RelationFactureRessource.h"
#include "model/Supplement.h"
#include "sales/compte/AffCompteClient.h"
#include "sales/compte/AffDetailVente.h"
#include "sales/taxe/AffTaxeSejour.h"
#include "support/Support.h"

namespace {

class AffCompteTaxe : public TestKova {
protected:
  std::unique_ptr<TBaseEssai> B;
  TCompteTaxeEssai E;
  void SetUp() override {
    TestKova::SetUp();
    B = std::make_unique<TBaseEssai>();
    E = PreparerCompteTaxe(*B);
  }
  TKOVABase& Base() { return **B; }
};

std::string U8(const std::string& S) { return Cp1252VersUtf8(S); }

}  // namespace

TEST_F(AffCompteTaxe, LeDetailListeLaFactureCouranteParGenrePuisLibelle) {
  TTableAffDetailVente T;
  T.SetVente(E.VenteA);
  // The nights: 3 x 90,00 less 10 % = 243,00, and two extra beds a night
  // 3 x 2 x 15,00 = 90,00.
  std::vector<std::string> Lignes;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TAffDetailVente* L = T.Ligne(i);
    Lignes.push_back(std::to_string(L->Genre) + "|" + U8(L->Libelle) + "|" + L->Date + "|" + L->Montant);
  }
  ASSERT_EQ(Lignes.size(), 10u);
  EXPECT_EQ(Lignes[0], "0|Chambre 1 du 03/07/2027 au 06/07/2027|03/07/2027|333,00");
  // The items are named after their Ids by the fixture.
  EXPECT_EQ(Lignes[1], "1|1 Prestation 1||30,00");
  EXPECT_EQ(Lignes[2], "4|1 Repas 3||12,50");
  EXPECT_EQ(Lignes[3], "4|1 Supplement 1||8,00");
  // One tax row per line (night and tax): adults then children by label.
  for (int i = 4; i < 7; ++i) EXPECT_EQ(Lignes[size_t(i)], "5|2 Taxe adulte||1,60");
  for (int i = 7; i < 10; ++i) EXPECT_EQ(Lignes[size_t(i)], "5|2 Taxe enfant||0,80");
  EXPECT_EQ(T.Ligne(0)->IdSejour, E.SejourA->Id);

  // The same sale again changes nothing; another sale rebuilds: a meal that
  // was deleted is offered.
  T.SetVente(E.VenteB);
  std::vector<std::string> B2;
  for (int i = 0; i < T.Nombre(); ++i)
    B2.push_back(std::to_string(T.Ligne(i)->Genre) + "|" + U8(T.Ligne(i)->Libelle) + "|" + T.Ligne(i)->Montant);
  EXPECT_EQ(B2, (std::vector<std::string>{"0|Chambre 1 du 20/07/2027 au 22/07/2027|180,00", "4|1 Repas offert(s)|0,00",
                                         "5|2 Taxe adulte|1,60", "5|2 Taxe adulte|1,60"}));
  T.SetVente(nullptr);
  EXPECT_EQ(T.Nombre(), 0);
}

TEST_F(AffCompteTaxe, LeDetailTrieLesLibellesEnRespectantLaCasse) {
  // Upper case sorts before lower case among meals and supplements.
  TRelationFactureRessource* a = B->LigneRepas(E.VenteB, 100, Jour(2027, 7, 21));
  TRelationFactureRessource* b = B->LigneSupplement(E.VenteB, 200, Jour(2027, 7, 21));
  Base().TableRepas->Renommer(static_cast<TRepas*>(a->Element()), "b");
  Base().TableSupplement->Renommer(static_cast<TSupplement*>(b->Element()), "C");
  TTableAffDetailVente T;
  T.SetVente(E.VenteB);
  std::vector<std::string> Quatre;
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Ligne(i)->Genre == TAffDetailVente::DetailRepasSupplement) Quatre.push_back(T.Ligne(i)->Libelle);
  EXPECT_EQ(Quatre, (std::vector<std::string>{"1 C", "1 Repas offert(s)", "1 b"}));
}

TEST_F(AffCompteTaxe, LeCompteDonnePercuAvoirEtNonSolde) {
  TTableAffCompteClient T;
  T.Remplir(&Base(), E.Dupont);
  ASSERT_EQ(T.Nombre(), 3);
  // Sale A: 333,00 + 12,50 + 8,00 + 30,00 + the tax 7,20 = 390,70 due;
  // received 100,00 paid + 20,00 of the attached credit note.
  const TAffCompteClient* A = T.Ligne(0);
  EXPECT_EQ(A->IdVente, E.VenteA->Id);
  EXPECT_FALSE(A->TexteNumeroDocument.empty());
  EXPECT_EQ(A->TexteRecu, "120,00");
  EXPECT_EQ(A->TexteNonSolde, "270,70");
  EXPECT_EQ(A->TexteAvoir, "");
  // Sale B: the pre-invoice without number, 180,00 + 3,20 due; the free
  // credit note on a row of its own.
  std::vector<std::string> RangsB;
  for (int i = 1; i < 3; ++i) {
    const TAffCompteClient* L = T.Ligne(i);
    EXPECT_EQ(L->IdVente, E.VenteB->Id);
    RangsB.push_back(L->TexteNumeroVente + "|" + L->TexteNumeroDocument + "|" + L->TexteRecu + "|" + L->TexteAvoir +
                     "|" + L->TexteNonSolde);
  }
  const std::string N = E.VenteB->NumeroTexte();
  EXPECT_EQ(RangsB, (std::vector<std::string>{N + "||0,00||183,20", N + "|||15,00|"}));
  EXPECT_EQ(T.TotalRecu, 12000);
  EXPECT_EQ(T.TotalAvoir, 1500);
  EXPECT_EQ(T.TotalNonSolde, 27070 + 18320);

  // A guest without sale, and no guest: no rows.
  T.Remplir(&Base(), B->Hote("Sans vente"));
  EXPECT_EQ(T.Nombre(), 0);
  T.Remplir(&Base(), nullptr);
  EXPECT_EQ(T.Nombre(), 0);
}

TEST_F(AffCompteTaxe, LeRegistreCompteLesLignesFactureesDesArriveesDeLaPeriode) {
  TTableAffichageTaxe T;
  T.Remplir(Base());
  std::vector<std::string> Lignes;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TAffTaxeSejour* L = T.Ligne(i);
    Lignes.push_back(U8(L->TexteNom) + "|" + L->TexteArrivee + "|" + L->TexteDepart + "|" + L->TexteDuree + "|" +
                     U8(L->TexteTaxe) + "|" + L->TexteNombre() + "|" + L->TexteMontant());
  }
  EXPECT_EQ(Lignes, (std::vector<std::string>{
                        // two rows for adults and children, the nights once
                        "Dupont J.|03/07/2027|06/07/2027|3|Taxe adulte|6|4,80",
                        "Dupont J.|03/07/2027|06/07/2027|3|Taxe enfant|6|2,40",
                        // the sale's stay of 30 June is left out, this one counts
                        "Petit|10/07/2027|12/07/2027|2|Taxe adulte|4|3,20",
                        // Roux (15 July, nothing charged) has no row; the same
                        // night by name, upper case first
                        "Dupont J.|20/07/2027|22/07/2027|2|Taxe adulte|4|3,20",
                        "Moreau|20/07/2027|21/07/2027|1|Taxe adulte|2|1,60",
                        "martin|20/07/2027|21/07/2027|1|Taxe adulte|2|1,60",
                    }));
  EXPECT_EQ(T.TotalNuits, 3 + 2 + 2 + 1 + 1);
  EXPECT_EQ(T.TotalNombre, 24);
  EXPECT_EQ(T.TotalMontant, 480 + 240 + 320 + 320 + 160 + 160);
  EXPECT_EQ(T.Ligne(0)->TexteVente, E.VenteA->NumeroTexte());
  EXPECT_EQ(T.Ligne(0)->IdVente, E.VenteA->Id);
  EXPECT_EQ(T.Ligne(0)->IdSejour, E.SejourA->Id);
  EXPECT_EQ(Patience.Titres.empty() ? std::string() : Patience.Titres.back(), "Traitement en cours");

  // A cleared line counts nowhere: Dupont's children of 3 July go.
  E.SejourA->BasculerLignesTaxe(E.Enfants->Id);
  T.Remplir(Base());
  EXPECT_EQ(T.Nombre(), 5);
  EXPECT_EQ(T.TotalNombre, 18);
  EXPECT_EQ(T.TotalMontant, 1680 - 240);
  EXPECT_EQ(T.TotalNuits, 9);

  // A period without charged arrivals: empty, totals 0.
  Base().DebutPeriode = Jour(2027, 8, 1);
  Base().FinPeriode = Jour(2027, 8, 31);
  T.Remplir(Base());
  EXPECT_EQ(T.Nombre(), 0);
  EXPECT_EQ(T.TotalNuits + T.TotalNombre + T.TotalMontant, 0);
}

TEST_F(AffCompteTaxe, PointerMarqueLeSejourEtNeDecocheJamais) {
  TTableAffichageTaxe T;
  T.Remplir(Base());
  TAffTaxeSejour* Adultes = T.Ligne(0);
  TAffTaxeSejour* Enfants = T.Ligne(1);
  ASSERT_EQ(Adultes->IdSejour, Enfants->IdSejour);
  T.Selectionner(Adultes->Id);
  EXPECT_TRUE(T.PointerSelection(Base()));
  EXPECT_EQ(E.SejourA->TaxePointee, 1);
  EXPECT_EQ(Enfants->Pointee, 1) << "the stay's other row shows its mark";
  EXPECT_FALSE(T.PointerSelection(Base())) << "already checked off: nothing changes";
  T.Remplir(Base());
  EXPECT_EQ(T.Ligne(1)->Pointee, 1);
  // The switch of the "." cell, twice, restores the mark.
  TAffTaxeSejour* L = T.Ligne(0);
  EXPECT_TRUE(T.SetPointee(Base(), *L, 0));
  EXPECT_EQ(E.SejourA->TaxePointee, 0);
  EXPECT_TRUE(T.SetPointee(Base(), *L, 1));
  EXPECT_EQ(E.SejourA->TaxePointee, 1);
  EXPECT_FALSE(T.SetPointee(Base(), *L, 1));
  // A stay deleted since the fill: the row changes, nothing else fails.
  TSejour* S = E.SejourMoreau;
  TAffTaxeSejour* M = nullptr;
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Ligne(i)->IdSejour == S->Id) M = T.Ligne(i);
  ASSERT_NE(M, nullptr);
  ASSERT_TRUE(Base().TableSejour->SupprimerSejour(S, false, false));
  EXPECT_TRUE(T.SetPointee(Base(), *M, 1));
}

// Amounts of tax past 21 474 836,47 in all (2^31 hundredths): three stays
// of two adults two nights at 5 000 000,00 an adult a night, each row
// 20 000 000,00; the register's total carries the whole sum.
TEST_F(AffCompteTaxe, LeTotalDuRegistreDepasse2Puissance31Centimes) {
  THebergement* h = B->Hebergement("Chambre 4");
  B->TarifNuit(h, 2, Base().PremierJour(), 5000, "70612");
  B->TaxeForfait(h, 1, 500000000);
  for (int i = 0; i < 3; ++i) {
    const TJour arrivee = Jour(2027, 7, 5 + 3 * i);
    SejourDeCompteTaxe(*B, B->Vente(B->Hote("Grand " + std::to_string(i)), arrivee), h, arrivee, 2, 2);
  }
  TTableAffichageTaxe T;
  T.Remplir(Base());
  ASSERT_EQ(T.Nombre(), 6 + 3);
  int grands = 0;
  for (int i = 0; i < T.Nombre(); ++i)
    if (T.Ligne(i)->Montant == 2000000000) ++grands;
  EXPECT_EQ(grands, 3);
  EXPECT_EQ(T.TotalNombre, 24 + 3 * 4);
  EXPECT_EQ(T.TotalMontant, 1680 + 3 * int64_t{2000000000});
}
