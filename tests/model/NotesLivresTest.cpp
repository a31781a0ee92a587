// The one table of what a write reaches: every stored table of the base has
// its row, and every kind of document the books post is complete (its
// value, how its postings are made again, its stored table, a table routed
// to it). A table or a kind added without them fails here.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "LibKOVA/core/Cp1252.h"
#include "model/Commission.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/NotesLivres.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/SoldesExercice.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

TEST(NotesLivres, ChaqueTableStockeeASaLigne) {
  std::set<std::string> inscrites;
  for (const TInscriptionTable& t : TKOVABase::Registre()) {
    inscrites.insert(t.Nom);
    const TNoteTable* n = NoteTable(t.Nom);
    EXPECT_NE(n, nullptr) << t.Nom << " : aucune ligne";
    if (!n) continue;
    // What reaches an invoice, a document or a unit's tariffs says which.
    if (n->Portee == TNoteTable::Facture || n->Portee == TNoteTable::Document || n->Portee == TNoteTable::Tarifs ||
        n->Portee == TNoteTable::Ventes) {
      EXPECT_NE(n->Id, nullptr) << t.Nom;
    }
    // What reaches some sales lists them.
    if (n->Portee == TNoteTable::Ventes) {
      EXPECT_NE(n->Atteints, nullptr) << t.Nom;
    }
  }
  std::set<std::string> vues;
  for (const TNoteTable& n : NotesTables()) {
    EXPECT_TRUE(inscrites.count(n.Table)) << n.Table << " : ligne d'une table qui n'est pas stockée";
    EXPECT_TRUE(vues.insert(n.Table).second) << n.Table << " : deux lignes";
  }
  // The base routes by the rows it found for its tables.
  TKOVABase b;
  for (const TInscriptionTable& t : TKOVABase::Registre()) {
    if (const TTableArticle* table = t.Table(b)) {
      EXPECT_EQ(b.NoteTable(table), NoteTable(t.Nom)) << t.Nom;
    }
  }
}

TEST(NotesLivres, ChaqueGenreDeDocumentASesQuatrePlaces) {
  for (int g = 1; g <= TSoldesExercices::DernierGenreDocument; ++g) {
    const auto genre = static_cast<TSoldesExercices::TGenreDocument>(g);
    const TSoldesExercices::TGenreInscrit* inscrit = TSoldesExercices::Genre(genre);
    ASSERT_NE(inscrit, nullptr) << "genre " << g << " : aucune ligne de Genres()";
    EXPECT_NE(inscrit->Passer, nullptr) << inscrit->Nom;
    ASSERT_NE(inscrit->Table, nullptr) << inscrit->Nom;
    TKOVABase b;
    EXPECT_TRUE(b.EstTableSuivie(inscrit->Table(b))) << inscrit->Nom;
    bool routee = false;
    for (const TNoteTable& n : NotesTables()) routee = routee || (n.Portee == TNoteTable::Document && n.Genre == genre);
    EXPECT_TRUE(routee) << inscrit->Nom << " : aucune table ne le marque";
  }
  for (const TSoldesExercices::TGenreInscrit& g : TSoldesExercices::Genres())
    EXPECT_TRUE(g.Genre >= 1 && g.Genre <= TSoldesExercices::DernierGenreDocument) << g.Nom;
}

namespace {

// A write as the screens make it, on a small base whose records' Ids do
// not line up across the tables a row relates (a bank fee and its means of
// payment, an extra bed's tariff and the unit's accommodation tariffs):
// with the checking mode off (as users run), the years' ends kept before
// the write are those of a fresh walk after it.
class NotesLivresEcriture : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    InstallerFicheMere(&Fiche);
    SetVerificationPrix(false);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    TestKova::TearDown();
  }

  // The year's end kept, brought up to date, against a fresh walk's; the
  // balance of the account of that number in each.
  static void ComparerFinGardee(TKOVABase& B, const TExercice* E, const std::string& Numero) {
    const TCompte* c = B.TableCompte->ChercherParNumero(Numero);
    ASSERT_NE(c, nullptr) << Numero;
    const TSoldesExercice* garde = B.SoldesExercices().Soldes(E);
    TSoldesExercices frais(B);
    const TSoldesExercice* calcule = frais.Soldes(E);
    ASSERT_TRUE(garde && calcule);
    const TSommesCompte* g = garde->Sommes(c->Id);
    const TSommesCompte* f = calcule->Sommes(c->Id);
    EXPECT_EQ(g ? g->Debit - g->Credit : 0, f ? f->Debit - f->Credit : 0) << Numero << " : gardé / calculé";
    EXPECT_EQ(garde->Capitaux, calcule->Capitaux);
    EXPECT_TRUE(*garde == *calcule) << "fin de l'exercice gardée périmée";
  }

  TFicheMereEssai Fiche;
};

}  // namespace

// A card's bank fee changed: the sales it paid are posted again (the bank
// gets less). Another means of payment's fee made first, so that the
// card's fee's Id is not the card's.
TEST_F(NotesLivresEcriture, LaCommissionDUneNatureAtteintLesVentesQuElleRegle) {
  TBaseEssai b;
  THebergement* h = b.Hebergement("Chambre 1");
  b.TarifNuit(h, 2, b->PremierJour(), 10000);
  TSejour* s = b.Reservation(h, Jour(2026, 12, 1), 2);
  ASSERT_NE(s, nullptr);
  TVente* v = s->Vente();
  const TNaturePaiement* carte = b->TableNaturePaiement->NatureParNom(CP("Carte de crédit"));
  const TNaturePaiement* cheque = b->TableNaturePaiement->NatureParNom(CP("Chèque"));
  ASSERT_TRUE(carte && cheque);
  ASSERT_NE(b->TableCommissionNature->AjouterValeurDatee(cheque->Id, b->PremierJour(), 0, 50), nullptr);
  TCommission* frais = b->TableCommissionNature->AjouterValeurDatee(carte->Id, b->PremierJour(), 0, 97);
  ASSERT_NE(frais, nullptr);
  ASSERT_NE(frais->Id, carte->Id);
  std::unique_ptr<TPaiement> p = b->TablePaiement->NouveauPaiement(v);
  p->SetMontant(20000);
  p->SetHote(v->Hote());
  p->SetNaturePaiement(carte);
  TPaiement* paiement = b->TablePaiement->AjouterPaiement(std::move(p), v->Facture()->Id);
  ASSERT_NE(paiement, nullptr);
  const int32_t encaisse = paiement->MontantEncaisse();
  ASSERT_LT(encaisse, 20000);
  b->SetModifie(false);
  const TExercice* e = b->TableExercice->ChercherParDate(Jour(2026, 12, 1));
  ASSERT_NE(b->SoldesExercices().Soldes(e), nullptr);

  frais->SetTaux(95);
  b->SetModifie(false);
  ASSERT_NE(paiement->MontantEncaisse(), encaisse);
  ComparerFinGardee(*b, e, "5121");
}

// An extra bed's price changed: the invoices of its unit are priced again
// and their sales posted again. A first unit with its accommodation
// tariffs, so that the second unit's extra-bed tariff has the Id of one of
// the first unit's accommodation tariffs.
TEST_F(NotesLivresEcriture, LeLitSupplementaireAtteintLesFacturesDeSonHebergement) {
  TBaseEssai b;
  THebergement* autre = b.Hebergement("Chambre 1");
  b.TarifNuit(autre, 2, b->PremierJour(), 7000);
  b.TarifNuit(autre, 3, b->PremierJour(), 9000);
  THebergement* h = b.Hebergement("Chambre 2");
  h->Capacite = 6;
  b.TarifNuit(h, 2, b->PremierJour(), 8000);
  b.TarifNuit(h, 3, b->PremierJour(), 9500);
  TTarifCompose* lit = b.TarifLitSupp(h, b->PremierJour(), 1500, "70613");
  ASSERT_NE(lit, nullptr);
  const auto* homonyme = static_cast<const TTarifCompose*>(b->TableTarifHebergement->ArticleParId(lit->Id));
  ASSERT_NE(homonyme, nullptr);
  ASSERT_NE(homonyme->IdElement(), h->Id);
  TSejour* s = b.Reservation(h, Jour(2026, 12, 1), 2);
  ASSERT_NE(s, nullptr);
  b.Personnes(s, 3, 1);
  const TFacture* f = s->Vente()->Facture();
  const int32_t du = f->Prix().TotalDu;
  b->SetModifie(false);
  const TExercice* e = b->TableExercice->ChercherParDate(Jour(2026, 12, 1));
  ASSERT_NE(b->SoldesExercices().Soldes(e), nullptr);

  ASSERT_FALSE(lit->Composants().empty());
  lit->Composants().front()->SetMontant(2500);
  b->SetModifie(false);
  ComparerFinGardee(*b, e, s->Vente()->Compte()->Numero);
  EXPECT_EQ(f->Prix().TotalDu, du + 2 * 1000);
}
