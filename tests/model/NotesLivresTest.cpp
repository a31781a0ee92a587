// The one table of what a write reaches: every stored table of the base has
// its row, and every kind of document the books post is complete (its
// value, how its postings are made again, its stored table, a table routed
// to it). A table or a kind added without them fails here.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/KOVABase.h"
#include "model/NotesLivres.h"
#include "model/livres/SoldesExercice.h"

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
