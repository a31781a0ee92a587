// The accounting page's rows come from the entries the model derives from
// the sale: its payments in the cash journal, the sales journal and the
// invoices to issue, with their texts.
#include <memory>
#include <string>
#include <vector>

#include "SupportComptabilite.h"
#include "accounting/AffEcritureVente.h"
#include "model/ComposantTarif.h"
#include "model/Facture.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/TarifCompose.h"

namespace {

class EcrituresVente : public TestComptabilite {};

TEST_F(EcrituresVente, LesLignesDeLaPageSontLesEcrituresDeLaVente) {
  TKOVABase& b = B();
  b.ReleveTVA = 0;
  THote* hote = b.TableHote->CreerHote("Vidal", "", 0);
  TVente* v = b.TableVente->CreerVente(hote->Id, b.PremierJour() + 10, 0);
  ASSERT_NE(v, nullptr);
  // A meal of 100,00, paid 40,00 in cash.
  TRepas* menu = b.TableRepas->NouveauRepas();
  ASSERT_NE(menu, nullptr);
  menu->TarifDuJour(b.PremierJour())->Composants().front()->Montant = 10000;
  ASSERT_NE(b.TableRelationFactureRepas->AjouterQuantiteLigne(v->Facture()->Id, menu->Id, b.PremierJour() + 10, 1),
            nullptr);
  std::unique_ptr<TPaiement> p = b.TablePaiement->NouveauPaiement(v);
  p->Montant = 4000;
  p->SetNaturePaiement(b.TableNaturePaiement->NatureParNom(CP("Espèce")));
  ASSERT_NE(b.TablePaiement->AjouterPaiement(std::move(p), v->Facture()->Id), nullptr);

  TTableAffEcritureVente t;
  t.BaseEcritures = &b;
  t.SetVente(v);
  struct TRangee {
    int Genre;
    std::string Journal, Compte, Debit, Credit;
    bool operator==(const TRangee&) const = default;
  };
  std::vector<TRangee> rangees;
  for (int i = 0; i < t.Nombre(); ++i) {
    const TAffEcritureVente* l = t.Ligne(i);
    rangees.push_back({l->Ligne.Genre, l->NomJournal(), l->NumeroCompte(), l->TexteDebit(), l->TexteCredit()});
  }
  ASSERT_EQ(rangees.size(), 13u);
  EXPECT_EQ(rangees[0], (TRangee{avenir::EcritureEnteteJournal, "Caisse", "", "-", "-"}));
  EXPECT_EQ(rangees[1], (TRangee{avenir::EcritureCompte, "Caisse", "53", "40,00", "-"}));
  EXPECT_EQ(rangees[2], (TRangee{avenir::EcritureCompte, "Caisse", "411", "-", "40,00"}));
  EXPECT_EQ(rangees[3], (TRangee{avenir::EcritureSousTotal, "", "", "40,00", "40,00"}));
  EXPECT_EQ(rangees[4].Journal, "Ventes");
  EXPECT_EQ(rangees[9], (TRangee{avenir::EcritureCompte, "Opérations diverses", "4131", "60,00", "-"}));
  EXPECT_EQ(rangees[10], (TRangee{avenir::EcritureCompte, "Opérations diverses", "411", "-", "60,00"}));
  EXPECT_EQ(rangees[12].Genre, avenir::EcritureTotal);
  EXPECT_EQ(rangees[12].Debit, "200,00");
}

}  // namespace
