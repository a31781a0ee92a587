// The one table of what a write reaches: every stored table of the base has
// its row, and every kind of document the books post is complete (its
// value, how its postings are made again, its stored table, a table routed
// to it). A table or a kind added without them fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "model/Commission.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/Compteur.h"
#include "model/Exercice.h"
#include "model/Facture.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/NotesLivres.h"
#include "model/NuitsFacture.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/RelationSejourForfait.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "model/livres/SoldesExercice.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"
#include "support/MontantPaiement.h"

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
  EXPECT_TRUE(EnregistrerMontant(*p, 20000));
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

// A tariff's write reaches the open invoices of every day it prices, each
// boundary day included, and only those: the last night of a stay that is
// a new evolution's first day (nights priced each on its own day), the
// nights before the start of a group's first tariff (which prices them),
// a stay package's or a meter's new evolution from a stay's first night.
// Beside each stay on the boundary, another on the day before, which the
// write must leave as it was. After the write every invoice's kept figures
// are those of a fresh pricing, and the year's end kept that of a fresh
// walk.
TEST_F(NotesLivresEcriture, UnTarifAtteintLesFacturesDeSesJoursBornesComprises) {
  const TJour j20 = Jour(2026, 12, 20), j21 = Jour(2026, 12, 21);
  struct TEcriture {
    std::vector<TSejour*> Touches, Intacts;  // stays whose invoice the write moves, or not
    std::function<void()> Ecrire;
  };
  const struct {
    const char* Cas;
    std::function<TEcriture(TBaseEssai&)> Preparer;
    int32_t Hausse;  // what the write adds to each reached invoice
  } Cas[] = {
      {"nouvelle évolution du prix des nuits le jour de la dernière nuit",
       [&](TBaseEssai& b) {
         EXPECT_TRUE(ChangerTarifDebutSejour(*b, 0));
         THebergement* h = b.Hebergement("Chambre 1");
         b.TarifNuit(h, 2, b->PremierJour(), 10000);
         TEcriture e{{b.Reservation(h, j20, 2)}, {b.Reservation(h, j20 - 2, 2)}, {}};
         e.Ecrire = [&b, h, j21] { b.TarifNuit(h, 2, j21, 15000); };
         return e;
       },
       5000},
      {"prix du premier tarif des nuits, avant son début",
       [&](TBaseEssai& b) {
         THebergement* h = b.Hebergement("Chambre 1");
         TTarifCompose* t = b.TarifNuit(h, 2, b->PremierJour(), 10000);
         EXPECT_TRUE(t->SetDebut(j21));
         TEcriture e{{b.Reservation(h, j20 - 1, 1), b.Reservation(h, j20, 1)}, {}, {}};
         e.Ecrire = [&b, t] { b.Prix(t, 15000, "70612"); };
         return e;
       },
       5000},
      {"nouvelle évolution du forfait de séjour le jour de la première nuit",
       [&](TBaseEssai& b) {
         THebergement* h = b.Hebergement("Chambre 1");
         b.TarifNuit(h, 2, b->PremierJour(), 10000);
         TForfaitSejour* f = b->TableForfaitSejour->NouveauForfait();
         b.Prix(f->Tarif(j20), 15000, "70612");
         TSejour* touche = b.Reservation(h, j21, 1);
         TSejour* intact = b.Reservation(h, j20, 1);
         EXPECT_NE(b->TableRelationSejourForfait->AjouterRelation(touche, f), nullptr);
         EXPECT_NE(b->TableRelationSejourForfait->AjouterRelation(intact, f), nullptr);
         TEcriture e{{touche}, {intact}, {}};
         e.Ecrire = [&b, f, j21] {
           b.Prix(b->TableTarifForfaitSejour->AjouterTarif(j21, f->Id, 0, 0), 20000, "70612");
         };
         return e;
       },
       5000},
      {"nouvelle évolution du compteur le jour de la première nuit",
       [&](TBaseEssai& b) {
         THebergement* h = b.Hebergement("Chambre 1");
         b.TarifNuit(h, 2, b->PremierJour(), 10000);
         h->SetAvecCompteur(1);
         TCompteur* eau = b->TableCompteur->NouveauCompteur();
         b.Prix(eau->Tarif(j20), 15, "70612");
         TSejour* touche = b.Reservation(h, j21, 1);
         TSejour* intact = b.Reservation(h, j20, 1);
         for (TSejour* s : {touche, intact})
           EXPECT_NE(b->TableSupplementCompteur->FixerReleves(s->Id, eau->Id, 1200, 1100), nullptr);
         TEcriture e{{touche}, {intact}, {}};
         e.Ecrire = [&b, eau, j21] { b.Prix(b->TableTarifCompteur->AjouterTarif(j21, eau->Id, 0, 0), 20, "70612"); };
         return e;
       },
       100 * 5},
  };
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Cas);
    TBaseEssai b;
    // Tariffs numbered apart from their items and from one another's.
    int32_t decalage = 100;
    for (TTableArticle* t : std::initializer_list<TTableArticle*>{
             b->TableTarifHebergement.get(), b->TableTarifForfaitSejour.get(), b->TableTarifCompteur.get()}) {
      t->DernierId += decalage;
      decalage += 100;
    }
    TEcriture e = c.Preparer(b);
    ASSERT_TRUE(e.Ecrire);
    std::vector<std::pair<TSejour*, int32_t>> avant;
    for (TSejour* s : e.Touches) avant.emplace_back(s, s->Vente()->Facture()->Prix().TotalDu);
    for (TSejour* s : e.Intacts) avant.emplace_back(s, s->Vente()->Facture()->Prix().TotalDu);
    b->SetModifie(false);
    const TExercice* x = b->TableExercice->ChercherParDate(j20);
    ASSERT_NE(b->SoldesExercices().Soldes(x), nullptr);

    e.Ecrire();
    b->SetModifie(false);
    for (const auto& [s, du] : avant) {
      const bool touche = std::find(e.Touches.begin(), e.Touches.end(), s) != e.Touches.end();
      SCOPED_TRACE(DateCourte(s->PremiereNuit()) + (touche ? " (atteint)" : " (intact)"));
      const TFacture* f = s->Vente()->Facture();
      EXPECT_EQ(f->CalculerPrix().TotalDu, du + (touche ? c.Hausse : 0));
      EXPECT_EQ(f->Prix(), f->CalculerPrix()) << "figures gardées périmées";
      ComparerFinGardee(*b, x, s->Vente()->Compte()->Numero);
    }
  }
}
