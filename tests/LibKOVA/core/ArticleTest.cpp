#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Article.h"
#include "LibKOVA/core/Base.h"
#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/SuiviTables.h"

namespace {

struct TNomme : TKOVAArticle {
  explicit TNomme(TComposant* O, std::string N = {}) : TKOVAArticle(O), Nom(std::move(N)) {}
  std::string Nom;
};

int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  const auto& a = static_cast<const TNomme*>(A)->Nom;
  const auto& b = static_cast<const TNomme*>(B)->Nom;
  return a < b ? -1 : (a > b ? 1 : 0);
}

// The keys of the same orders as ComparerNom and ComparerVisibilite then
// ComparerNom, for names of at most eight bytes: the name's bytes as one
// big-endian word.
uint64_t CodeNom(const TKOVAArticle* A) {
  uint64_t c = 0;
  const std::string& n = static_cast<const TNomme*>(A)->Nom;
  for (size_t i = 0; i < 8; ++i) c = c << 8 | (i < n.size() ? static_cast<uint8_t>(n[i]) : 0u);
  return c;
}
TCleIndex CleNom(const TKOVAArticle* A) { return {CodeNom(A), 0}; }
TCleIndex CleVisibiliteNom(const TKOVAArticle* A) { return {A->Visible ? 0u : 1u, CodeNom(A)}; }
// Partial keys: the name's first byte only, the comparators deciding
// between names that share it.
TCleIndex CleInitiale(const TKOVAArticle* A) { return {CodeNom(A) >> 56, 0}; }
TCleIndex CleVisibiliteInitiale(const TKOVAArticle* A) { return {A->Visible ? 0u : 1u, CodeNom(A) >> 56}; }

struct TTableNoms : TTableArticle {
  explicit TTableNoms(bool Unique, bool Visibilite = false) : TTableArticle(nullptr, true) {
    if (Visibilite)
      AjouterIndex(Unique ? false : true, {ComparerVisibilite, ComparerNom});
    else
      AjouterIndex(!Unique, {ComparerNom});
  }
  TNomme* Nouveau(const std::string& N, bool Visible = true) {
    auto a = std::make_unique<TNomme>(this, N);
    a->Visible = Visible ? 1 : 0;
    return Ajouter(true, std::move(a));
  }
  std::string Ordre(int Index = 0) const {
    std::string s;
    const int n = Index < NombreIndex() ? static_cast<int>(Tri(Index)->Articles.size()) : Nombre();
    for (int i = 0; i < n; ++i) s += static_cast<TNomme*>(Article(i, Index, false))->Nom + " ";
    return s;
  }
};

TEST(TableArticle, IdsAreGivenInSequenceAndNeverReused) {
  TTableArticle t(nullptr, true);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(t.Ajouter(true, std::make_unique<TKOVAArticle>(&t)));
  EXPECT_EQ(t.ArticleParPosition(2)->Id, 3);
  TKOVAArticle* trois = t.ArticleParId(3);
  ASSERT_TRUE(t.Supprimer(trois));
  EXPECT_EQ(trois, nullptr);
  TKOVAArticle* quatre = t.Ajouter(true, std::make_unique<TKOVAArticle>(&t));
  EXPECT_EQ(quatre->Id, 4);
  t.Vider();
  EXPECT_EQ(t.Nombre(), 0);
  TKOVAArticle* cinq = t.Ajouter(true, std::make_unique<TKOVAArticle>(&t));
  EXPECT_EQ(cinq->Id, 5);
}

TEST(TableArticle, AddingWithAnIdRaisesButNeverLowersTheLastId) {
  TTableArticle t(nullptr, true);
  t.DernierId = 4;
  auto nouveau = std::make_unique<TKOVAArticle>(&t);
  nouveau->Id = 10;
  TKOVAArticle* dix = t.AjouterAvecId(std::move(nouveau));
  EXPECT_EQ(t.DernierId, 10);
  nouveau = std::make_unique<TKOVAArticle>(&t);
  nouveau->Id = 2;
  TKOVAArticle* deux = t.AjouterAvecId(std::move(nouveau));
  EXPECT_EQ(t.DernierId, 10);
  EXPECT_EQ(t.ArticleParPosition(0), deux);  // kept in Id order

  // A repeated Id is skipped: the answer is True, nothing is inserted.
  auto double10 = std::make_unique<TKOVAArticle>(&t);
  double10->Id = 10;
  EXPECT_TRUE(t.AjouterLu(std::move(double10)));
  EXPECT_EQ(t.Nombre(), 2);
  EXPECT_EQ(t.ArticleParId(10), dix);
  EXPECT_EQ(t.NombreIgnores, 1);
}

TEST(TableArticle, NoNewIdPastTheLargestOne) {
  // A damaged file may set the last Id to the largest int32: a new article
  // is refused rather than given a wrapped, negative Id.
  TTableArticle t(nullptr, true);
  auto premier = std::make_unique<TKOVAArticle>(&t);
  premier->Id = INT32_MAX;
  TKOVAArticle* max = t.AjouterAvecId(std::move(premier));
  ASSERT_TRUE(max);
  EXPECT_EQ(t.DernierId, INT32_MAX);
  auto nouveau = std::make_unique<TKOVAArticle>(&t);
  EXPECT_FALSE(t.Ajouter(true, std::move(nouveau)));
  EXPECT_EQ(t.Nombre(), 1);
  EXPECT_EQ(t.NombreVisibles, 1);
  EXPECT_EQ(t.DernierId, INT32_MAX);
  EXPECT_EQ(nouveau->Id, 0);  // refused, it stayed with the caller
  EXPECT_EQ(t.Dernier(), max);
}

TEST(TableArticle, LookupsAtTheEdges) {
  TTableArticle t(nullptr, true);
  EXPECT_EQ(t.ArticleParId(1), nullptr);
  EXPECT_EQ(t.Dernier(), nullptr);
  EXPECT_EQ(t.PositionInsertionId(7), 0);
  for (int id : {2, 4, 6}) {
    auto a = std::make_unique<TKOVAArticle>(&t);
    a->Id = id;
    t.AjouterAvecId(std::move(a));
  }
  EXPECT_EQ(t.ArticleParPosition(t.Nombre()), nullptr);
  EXPECT_EQ(t.ArticleParPosition(-1), nullptr);
  EXPECT_EQ(t.PositionId(4), 1);
  EXPECT_EQ(t.PositionId(5), -1);
  EXPECT_EQ(t.PositionInsertionId(5), 2);
  EXPECT_EQ(t.PositionInsertionId(4), 1);
  EXPECT_EQ(t.PositionInsertionId(9), 3);
  EXPECT_EQ(t.Dernier()->Id, 6);
}

TEST(TableArticle, VisibilityCountAndSelection) {
  TTableNoms t(false);
  TNomme* a = t.Nouveau("a");
  t.Nouveau("b", false);
  TNomme* c = t.Nouveau("c");
  EXPECT_EQ(t.NombreVisibles, 2);

  EXPECT_FALSE(t.Selectionner(99));
  EXPECT_EQ(t.NombreSelectionnes(), 0);
  EXPECT_TRUE(t.Selectionner(c->Id));
  EXPECT_FALSE(t.Selectionner(c->Id));
  EXPECT_TRUE(t.Selectionner(a->Id));
  EXPECT_EQ(t.IdSelectionne(0), c->Id);  // in the order of selection
  EXPECT_EQ(t.ArticleSelectionne(1), a);
  EXPECT_EQ(t.ArticleSelectionne(2), nullptr);

  c->SetVisible(false);
  EXPECT_EQ(t.NombreVisibles, 1);
  EXPECT_FALSE(c->EstSelectionne());
  c->SetVisible(true);
  EXPECT_FALSE(c->EstSelectionne());  // showing again does not reselect
  EXPECT_EQ(t.NombreVisibles, 2);

  c->MasquageDurable = 1;
  c->SetVisible(false);
  t.AfficherTout();
  EXPECT_EQ(t.NombreVisibles, 2);  // "b" shown again, "c" stays hidden
  EXPECT_FALSE(c->Visible);

  TKOVAArticle* ex = a;
  const std::unique_ptr<TKOVAArticle> sorti = t.Extraire(ex);
  ASSERT_TRUE(sorti);
  EXPECT_FALSE(t.Extraire(ex));
  EXPECT_EQ(t.NombreSelectionnes(), 0);
  EXPECT_EQ(t.Tri(0)->Articles.size(), 2u);
}

TEST(TableArticle, DeleteGuardsRefuseWithoutChange) {
  struct TGardee : TTableArticle {
    TGardee() : TTableArticle(nullptr, true) {}
    bool PeutSupprimer(TKOVAArticle* A) override { return A->Id != 1; }
  } t;
  t.Ajouter(true, std::make_unique<TKOVAArticle>(&t));
  t.Ajouter(true, std::make_unique<TKOVAArticle>(&t));
  TKOVAArticle* un = t.ArticleParId(1);
  EXPECT_FALSE(t.Supprimer(un));
  EXPECT_NE(un, nullptr);
  t.SurAutoriserSuppression = [](TKOVAArticle*) { return false; };
  TKOVAArticle* deux = t.ArticleParId(2);
  EXPECT_FALSE(t.Supprimer(deux));
  EXPECT_EQ(t.Nombre(), 2);
}

TEST(TableArticle, IndexRefusingEqualKeysLeavesTheTableUnchanged) {
  TTableNoms t(true);
  ASSERT_NE(t.Nouveau("Dupont"), nullptr);
  const int32_t dernier = t.DernierId;
  EXPECT_EQ(t.Nouveau("Dupont"), nullptr);
  EXPECT_EQ(t.Nombre(), 1);
  EXPECT_EQ(t.DernierId, dernier);
  EXPECT_EQ(t.NombreVisibles, 1);
  EXPECT_EQ(t.Tri(0)->Articles.size(), 1u);
}

TEST(TableArticle, EqualKeysPutTheLaterArticleFirst) {
  TTableNoms t(false);
  TNomme* b1 = t.Nouveau("b");
  t.Nouveau("a");
  TNomme* b2 = t.Nouveau("b");
  t.Nouveau("c");
  EXPECT_EQ(t.Ordre(), "a b b c ");
  EXPECT_EQ(t.Article(1, 0, false), b2);
  EXPECT_EQ(t.Article(2, 0, false), b1);
  EXPECT_EQ(t.Position(b1, 0, false), 2);
  EXPECT_EQ(b2->Suivant(0), b1);
  EXPECT_EQ(b1->Precedent(0), b2);
  EXPECT_EQ(b1->Suivant(5), t.ArticleParId(2));  // Id order past the indexes

  // Rebuilding the index gives the order of one-by-one insertion.
  auto avant = t.Tri(0)->Articles;
  t.TrierIndex();
  EXPECT_EQ(t.Tri(0)->Articles, avant);
}

TEST(TableArticle, ReversedPositionsRunOverTheVisibleArticles) {
  TTableNoms t(false, true);
  TNomme* a = t.Nouveau("a");
  t.Nouveau("b");
  TNomme* c = t.Nouveau("c");
  a->SetVisible(false);
  EXPECT_EQ(t.Ordre(), "b c a ");  // hidden behind the visible ones
  EXPECT_EQ(t.Article(0, 0, true), c);
  EXPECT_EQ(t.Position(c, 0, true), 0);
  EXPECT_EQ(t.Article(2, 0, true), nullptr);
  for (bool inv : {false, true}) EXPECT_EQ(t.Article(0, 1, inv), a);  // Id order
  EXPECT_EQ(t.PositionIdOrdre(0, 0, false), 1);
  EXPECT_EQ(t.PositionIdDansIndex(a->Id, 0, false), 2);
  EXPECT_EQ(t.AjouterIndex(true, {}), -1);
  EXPECT_EQ(t.NombreIndex(), 1);
}

TEST(TableArticle, PositionsThroughAnIndexAndBackAgree) {
  // Every mapping between the Id order and an index, plain and reversed,
  // on a table whose index puts the visible articles first.
  TTableNoms t(false, true);
  for (const char* nom : {"d", "b", "e", "a", "c", "b"}) t.Nouveau(nom);
  t.ArticleParId(3)->SetVisible(false);
  t.ArticleParId(4)->SetVisible(false);
  ASSERT_EQ(t.Ordre(), "b b c d a e ");
  const int n = t.Nombre(), visibles = t.NombreVisibles;
  for (bool inverse : {false, true}) {
    const int fin = inverse ? visibles : n;
    for (int p = 0; p < fin; ++p) {
      TKOVAArticle* a = t.Article(p, 0, inverse);
      ASSERT_NE(a, nullptr) << p << " " << inverse;
      if (inverse) {
        EXPECT_EQ(a, t.Article(visibles - 1 - p, 0, false));
      }
      EXPECT_EQ(t.Position(a, 0, inverse), p);
      EXPECT_EQ(t.PositionIdDansIndex(a->Id, 0, inverse), p);
      const int idOrdre = t.PositionIdOrdre(p, 0, inverse);
      EXPECT_EQ(t.ArticleParPosition(idOrdre), a);
      EXPECT_EQ(t.PositionDansIndex(idOrdre, 0, inverse), p);
    }
    // Out of range: nothing, and -1 for the mappings.
    for (int p : {-1, fin, n}) {
      if (p < n && p >= 0) continue;
      EXPECT_EQ(t.Article(p, 0, inverse), nullptr) << p;
      EXPECT_EQ(t.PositionIdOrdre(p, 0, inverse), -1) << p;
    }
    EXPECT_EQ(t.Article(visibles, 0, true), nullptr);  // reversed: visible part only
    EXPECT_EQ(t.PositionDansIndex(n, 0, inverse), -1);
    EXPECT_EQ(t.PositionIdDansIndex(99, 0, inverse), -1);
    // Past the indexes, the Id order whatever the flag.
    for (int p = 0; p < n; ++p) {
      EXPECT_EQ(t.Article(p, 1, inverse), t.ArticleParPosition(p));
      EXPECT_EQ(t.Position(t.ArticleParPosition(p), 1, inverse), p);
      EXPECT_EQ(t.PositionIdOrdre(p, 1, inverse), p);
    }
  }
  // Walking the index with Suivant and back with Precedent, ends included.
  std::string avant, arriere;
  TKOVAArticle* a = t.Article(0, 0, false);
  EXPECT_EQ(a->Precedent(0), nullptr);
  for (; a; a = a->Suivant(0)) {
    avant += static_cast<TNomme*>(a)->Nom;
    if (!a->Suivant(0)) break;
  }
  for (; a; a = a->Precedent(0)) arriere = static_cast<TNomme*>(a)->Nom + arriere;
  EXPECT_EQ(avant, "bbcdae");
  EXPECT_EQ(arriere, avant);
  EXPECT_EQ(t.Dernier()->Suivant(-1), nullptr);
  EXPECT_EQ(t.ArticleParPosition(0)->Precedent(7), nullptr);
  EXPECT_EQ(t.ArticleParPosition(0)->Suivant(7), t.ArticleParPosition(1));
  TNomme seul(nullptr, "x");
  EXPECT_EQ(seul.Suivant(0), nullptr);
  EXPECT_EQ(seul.Precedent(-1), nullptr);
  EXPECT_FALSE(seul.EstSelectionne());
}

TEST(TableArticle, ReplacingAnArticleOutsideTheTableOnlyDeselectsItsId) {
  TTableNoms t(false);
  TNomme* a = t.Nouveau("a");
  t.Nouveau("b");
  ASSERT_TRUE(t.Selectionner(a->Id));
  // Extracted, the article is no longer re-placed; its Id left the selection
  // with it.
  TKOVAArticle* x = a;
  const std::unique_ptr<TKOVAArticle> sorti = t.Extraire(x);
  ASSERT_TRUE(sorti);
  EXPECT_EQ(t.NombreSelectionnes(), 0);
  a->Nom = "0";
  t.Replacer(a);
  EXPECT_EQ(t.Ordre(), "b ");

  // An article that is not the table's, under an Id the table has: the Id
  // leaves the selection, the table's own article stays in its index.
  TNomme* b = static_cast<TNomme*>(t.ArticleParPosition(0));
  ASSERT_TRUE(t.Selectionner(b->Id));
  TNomme intrus(&t, "z");
  intrus.Id = b->Id;
  t.Replacer(&intrus);
  EXPECT_EQ(t.NombreSelectionnes(), 0);
  EXPECT_EQ(t.Ordre(), "b ");

  // A table without index: nothing at all.
  TTableArticle sans(nullptr, true);
  sans.Ajouter(true, std::make_unique<TKOVAArticle>(&sans));
  ASSERT_TRUE(sans.Selectionner(1));
  TKOVAArticle autre(&sans);
  autre.Id = 1;
  sans.Replacer(&autre);
  EXPECT_EQ(sans.NombreSelectionnes(), 1);
}

TEST(TableArticle, ReplacerFollowsAChangedKey) {
  TTableNoms t(false);
  TNomme* a = t.Nouveau("a");
  t.Nouveau("m");
  a->Nom = "z";
  t.Replacer(a);
  EXPECT_EQ(t.Ordre(), "m z ");
}

TEST(TableArticle, WalksStopAtTheFirstTrueAnswer) {
  TTableNoms t(false);
  t.Nouveau("c");
  t.Nouveau("a");
  t.Nouveau("b");
  int n = 0;
  EXPECT_FALSE(t.Parcourir(&n, -1, CompterArticles));
  EXPECT_EQ(n, 3);
  EXPECT_TRUE(t.Parcourir(nullptr, 0, ArreterAuPremier));
  std::vector<TKOVAArticle*> liste;
  t.Parcourir(&liste, 0, AjouterArticleListe);
  EXPECT_EQ(static_cast<TNomme*>(liste[0])->Nom, "a");
  liste.clear();
  t.Parcourir(&liste, t.NombreIndex(), AjouterArticleListe);  // Id order
  EXPECT_EQ(static_cast<TNomme*>(liste[0])->Nom, "c");
}

TEST(TableArticle, StreamHeaderOfAnEmptyTableIsEightBytes) {
  TTableArticle t(nullptr, true);
  t.DernierId = 7;
  TFluxMemoire f;
  ASSERT_TRUE(t.EcrireFlux(f));
  EXPECT_EQ(t.TailleFlux(), 8);
  EXPECT_EQ(f.Texte(), std::string("\x07\0\0\0\0\0\0\0", 8));
  TTableArticle u(nullptr, true);
  f.SetPosition(0);
  int32_t n = -1;
  ASSERT_TRUE(u.LireFlux(f, n));
  EXPECT_EQ(u.DernierId, 7);
  EXPECT_EQ(n, 0);
  EXPECT_FALSE(u.LireFlux(f, n));  // nothing left
}

TEST(TableArticle, BulkLoadingMatchesOneByOneAdding) {
  // The same records, with repeated names, loaded both ways.
  const std::vector<std::string> noms = {"d", "b", "d", "a", "b", "c", "a"};
  TTableNoms un(true), bloc(true);
  for (size_t i = 0; i < noms.size(); ++i) {
    auto a = std::make_unique<TNomme>(&un, noms[i]);
    a->Id = static_cast<int32_t>(i + 1);
    un.AjouterAvecId(std::move(a));
  }
  bloc.DebutChargement();
  for (size_t i = 0; i < noms.size(); ++i) {
    auto a = std::make_unique<TNomme>(&bloc, noms[i]);
    a->Id = static_cast<int32_t>(i + 1);
    bloc.AjouterLu(std::move(a));
  }
  EXPECT_EQ(bloc.FinChargement(), 3);
  EXPECT_EQ(bloc.Ordre(), un.Ordre());
  EXPECT_EQ(bloc.Nombre(), un.Nombre());
  EXPECT_EQ(bloc.NombreVisibles, un.NombreVisibles);
  for (int i = 0; i < un.Nombre(); ++i) EXPECT_EQ(bloc.ArticleParPosition(i)->Id, un.ArticleParPosition(i)->Id);
}

TEST(TableArticle, BulkLoadingOutOfOrderIdsMatchesOneByOneAdding) {
  // Ids out of order, one repeated (the first read wins), names repeated.
  const std::vector<std::pair<int32_t, std::string>> lus = {{9, "d"}, {3, "b"}, {7, "d"}, {3, "x"},
                                                            {1, "a"}, {8, "c"}, {2, "a"}};
  TTableNoms un(true), bloc(true);
  for (const auto& [id, nom] : lus) {
    auto a = std::make_unique<TNomme>(&un, nom);
    a->Id = id;
    un.AjouterLu(std::move(a));
  }
  bloc.DebutChargement();
  for (const auto& [id, nom] : lus) {
    auto a = std::make_unique<TNomme>(&bloc, nom);
    a->Id = id;
    bloc.AjouterLu(std::move(a));
  }
  bloc.FinChargement();
  EXPECT_EQ(bloc.NombreIgnores, 1);
  EXPECT_EQ(bloc.Ordre(), un.Ordre());
  EXPECT_EQ(bloc.Ordre(), "a b c d ");
  ASSERT_EQ(bloc.Nombre(), un.Nombre());
  EXPECT_EQ(bloc.NombreVisibles, un.NombreVisibles);
  for (int i = 0; i < un.Nombre(); ++i) EXPECT_EQ(bloc.ArticleParPosition(i)->Id, un.ArticleParPosition(i)->Id);
  EXPECT_EQ(bloc.DernierId, 9);
}

TEST(TableArticle, BulkLoadingOfRandomRecordsMatchesOneByOneAdding) {
  // Records with repeated Ids, Ids out of order, repeated names and hidden
  // ones, over a table that refuses equal names in one index and allows them
  // in another; some articles are there before the loading and the header's
  // last Id may be below the Ids read.
  // Two more tables sort extracted keys of the same orders, complete or
  // partial.
  struct TDeux : TTableArticle {
    explicit TDeux(int Cles = 0) : TTableArticle(nullptr, true) {
      AjouterIndex(false, {ComparerNom}, Cles == 1 ? CleNom : Cles == 2 ? CleInitiale : nullptr, Cles != 2);
      AjouterIndex(true, {ComparerVisibilite, ComparerNom},
                   Cles == 1 ? CleVisibiliteNom : Cles == 2 ? CleVisibiliteInitiale : nullptr, Cles != 2);
    }
  };
  struct TLu {
    int32_t Id;
    std::string Nom;
    uint8_t Visible;
  };
  auto Etat = [](const TDeux& t) {
    std::string s = "ids:";
    for (TKOVAArticle* a : t.Articles)
      s += " " + std::to_string(a->Id) + static_cast<TNomme*>(a)->Nom + (a->Visible ? "" : "*");
    for (int k = 0; k < t.NombreIndex(); ++k) {
      s += " | index " + std::to_string(k) + ":";
      for (TKOVAArticle* a : t.Tri(k)->Articles) s += " " + std::to_string(a->Id);
    }
    s += " | visibles " + std::to_string(t.NombreVisibles) + " dernier " + std::to_string(t.DernierId);
    return s;
  };
  uint32_t graine = 12345;
  auto Hasard = [&](uint32_t n) {
    graine = graine * 1103515245u + 12345u;
    return (graine >> 16) % n;
  };
  for (int essai = 0; essai < 1000; ++essai) {
    std::vector<TLu> lus(Hasard(12));
    const bool enOrdre = Hasard(3) == 0;
    // Every other trial, names of one to three letters: keys that differ in
    // several of their bytes.
    const bool longs = essai % 2 == 1;
    auto nom = [&] {
      if (!longs) return std::string(1, static_cast<char>('a' + Hasard(6)));
      std::string n(1 + Hasard(3), 'a');
      for (char& c : n) c = static_cast<char>('a' + Hasard(3));
      return n;
    };
    int32_t id = 0;
    for (auto& l : lus) {
      id = enOrdre ? id + 1 + static_cast<int32_t>(Hasard(3)) : static_cast<int32_t>(1 + Hasard(15));
      l = {id, nom(), static_cast<uint8_t>(Hasard(4) != 0)};
    }
    const int32_t entete = static_cast<int32_t>(Hasard(20));
    const int avant = static_cast<int>(Hasard(3));

    TDeux un, bloc, cles(1), partielles(2);
    for (TDeux* t : {&un, &bloc, &cles, &partielles}) {
      for (int i = 0; i < avant; ++i) t->Ajouter(true, std::make_unique<TNomme>(t, "pre" + std::to_string(i)));
      t->DernierId = entete;  // as read from the header
    }
    int refusesUn = 0;
    for (const auto& l : lus) {
      auto a = std::make_unique<TNomme>(&un, l.Nom);
      a->Id = l.Id;
      a->Visible = l.Visible;
      if (!un.AjouterLu(std::move(a))) ++refusesUn;
    }
    std::string lecture;
    for (const auto& l : lus) lecture += std::to_string(l.Id) + l.Nom + (l.Visible ? " " : "* ");
    for (TDeux* t : {&bloc, &cles, &partielles}) {
      t->DebutChargement();
      for (const auto& l : lus) {
        auto a = std::make_unique<TNomme>(t, l.Nom);
        a->Id = l.Id;
        a->Visible = l.Visible;
        t->AjouterLu(std::move(a));
      }
      const int refusesBloc = t->FinChargement();
      ASSERT_EQ(Etat(*t), Etat(un)) << "records: " << lecture << "header: " << entete << ", before: " << avant
                                    << (t == &cles ? ", keys" : t == &partielles ? ", partial keys" : "");
      EXPECT_EQ(refusesBloc, refusesUn) << "essai " << essai;
      EXPECT_EQ(t->NombreIgnores, un.NombreIgnores) << "essai " << essai;
    }
  }
}

// A table kept between fills (the books' listings): some records taken
// out in one pass, others added in a loading that only adds; each index
// as taking them out one by one and adding them in a loading sorted whole
// leaves it, equal names included (a new one before the equals already
// there, the later added first).
TEST(TableArticle, RecordsTakenOutAndAddedInPlaceMatchASortedLoading) {
  struct TDeux : TTableArticle {
    explicit TDeux(bool Cles) : TTableArticle(nullptr, true) {
      AjouterIndex(true, {ComparerNom}, Cles ? CleInitiale : nullptr, !Cles);
      AjouterIndex(true, {ComparerVisibilite, ComparerNom}, nullptr);
    }
  };
  auto Etat = [](const TDeux& t) {
    std::string s;
    for (TKOVAArticle* a : t.Articles) s += " " + std::to_string(a->Id) + static_cast<TNomme*>(a)->Nom;
    for (int k = 0; k < t.NombreIndex(); ++k) {
      s += " |";
      for (TKOVAArticle* a : t.Tri(k)->Articles) s += " " + std::to_string(a->Id);
    }
    return s + " | " + std::to_string(t.NombreVisibles) + " " + std::to_string(t.NombreSelectionnes());
  };
  uint32_t graine = 777;
  auto Hasard = [&](uint32_t n) {
    graine = graine * 1103515245u + 12345u;
    return (graine >> 16) % n;
  };
  for (int essai = 0; essai < 300; ++essai) {
    const bool cles = essai % 2 == 1;
    TDeux garde(cles), triee(cles);
    for (TDeux* t : {&garde, &triee})
      for (int i = 0; i < 20; ++i) {
        auto a = std::make_unique<TNomme>(t, std::string(1, static_cast<char>('a' + i * 7 % 5)) +
                                                 static_cast<char>('a' + i * 3 % 2));
        a->Visible = i % 4 != 0;
        t->Ajouter(true, std::move(a));
        if (i % 3 == 0) t->Selectionner(t->DernierId);
      }
    std::vector<int32_t> retires;
    for (int32_t id = 1; id <= 20; ++id)
      if (Hasard(3) == 0) retires.push_back(id);
    std::vector<std::string> ajouts(Hasard(8));
    for (std::string& n : ajouts) n = {static_cast<char>('a' + Hasard(5)), static_cast<char>('a' + Hasard(2))};
    auto retire = [&](const TKOVAArticle* A) {
      return std::find(retires.begin(), retires.end(), A->Id) != retires.end();
    };
    const auto extraits = garde.ExtraireSi(retire);
    ASSERT_EQ(extraits.size(), retires.size());
    for (size_t i = 0; i < extraits.size(); ++i) EXPECT_EQ(extraits[i]->Id, retires[i]);
    for (int32_t id : retires) {
      TKOVAArticle* a = triee.ArticleParId(id);
      triee.Supprimer(a);
    }
    for (TDeux* t : {&garde, &triee}) {
      t->DebutChargement();
      for (const std::string& n : ajouts) t->Ajouter(true, std::make_unique<TNomme>(t, n));
    }
    garde.FinChargementAjouts();
    triee.FinChargement();
    ASSERT_EQ(Etat(garde), Etat(triee)) << "essai " << essai;
  }
}

TEST(TableArticle, BulkLoadingInAnIndexOrderMatchesOneByOneAdding) {
  // Records read already in an index's order (runs of equal keys put the
  // later read first), or in order but for the last one; one article in
  // three hidden, so that the second index is in order only sometimes.
  struct TPermise : TTableArticle {
    explicit TPermise(bool Cles = false) : TTableArticle(nullptr, true) {
      AjouterIndex(true, {ComparerNom}, Cles ? CleNom : nullptr);
      AjouterIndex(true, {ComparerVisibilite, ComparerNom}, Cles ? CleVisibiliteNom : nullptr);
    }
  };
  const std::vector<std::vector<std::string>> cas = {
      {}, {"x"}, {"a", "b", "c", "d"}, {"a", "a", "b", "b", "b", "c"}, {"c", "c", "c"}, {"a", "b", "b", "c", "a"},
  };
  for (const auto& noms : cas) {
    std::string trace;
    for (const std::string& n : noms) trace += n;
    SCOPED_TRACE(trace);
    TPermise un, bloc, cles(true);
    bloc.DebutChargement();
    cles.DebutChargement();
    for (size_t i = 0; i < noms.size(); ++i)
      for (TPermise* t : {&un, &bloc, &cles}) {
        auto a = std::make_unique<TNomme>(t, noms[i]);
        a->Id = static_cast<int32_t>(i + 1);
        a->Visible = i % 3 != 2;
        t->AjouterLu(std::move(a));
      }
    EXPECT_EQ(bloc.FinChargement(), 0);
    EXPECT_EQ(cles.FinChargement(), 0);
    for (int k = 0; k < un.NombreIndex(); ++k) {
      std::string attendu, obtenu, parCles;
      for (TKOVAArticle* a : un.Tri(k)->Articles) attendu += std::to_string(a->Id) + " ";
      for (TKOVAArticle* a : bloc.Tri(k)->Articles) obtenu += std::to_string(a->Id) + " ";
      for (TKOVAArticle* a : cles.Tri(k)->Articles) parCles += std::to_string(a->Id) + " ";
      EXPECT_EQ(obtenu, attendu) << "index " << k;
      EXPECT_EQ(parCles, attendu) << "index " << k << ", keys";
    }
  }
}

TEST(TableArticle, ShowingEverythingMatchesShowingOneByOneInIdOrder) {
  // Two indexes: one that puts the visible articles first, one whose keys do
  // not see visibility (showing an article there moves it before its
  // equals). Some hidden articles stay hidden for good.
  struct TDeux : TTableArticle {
    TDeux() : TTableArticle(nullptr, true) {
      AjouterIndex(true, {ComparerVisibilite, ComparerNom});
      AjouterIndex(true, {ComparerNom});
    }
  };
  auto Etat = [](const TDeux& t) {
    std::string s;
    for (int k = 0; k < t.NombreIndex(); ++k) {
      s += "index " + std::to_string(k) + ":";
      for (TKOVAArticle* a : t.Tri(k)->Articles) s += " " + std::to_string(a->Id) + (a->Visible ? "" : "*");
      s += " | ";
    }
    s += "visibles " + std::to_string(t.NombreVisibles) + " selection";
    for (int i = 0; i < t.NombreSelectionnes(); ++i) s += " " + std::to_string(t.IdSelectionne(i));
    return s;
  };
  uint32_t graine = 777;
  auto Hasard = [&](uint32_t n) {
    graine = graine * 1103515245u + 12345u;
    return (graine >> 16) % n;
  };
  for (int essai = 0; essai < 500; ++essai) {
    TDeux tout, un;
    const int n = static_cast<int>(Hasard(14));
    for (int i = 0; i < n; ++i) {
      const std::string nom(1, static_cast<char>('a' + Hasard(4)));
      for (TDeux* t : {&tout, &un}) t->Ajouter(true, std::make_unique<TNomme>(t, nom));
    }
    // The same history of hiding, lasting hiding and selecting on both.
    for (int k = Hasard(2 * n + 1); k > 0; --k) {
      const int32_t id = 1 + static_cast<int32_t>(Hasard(static_cast<uint32_t>(n)));
      const int action = static_cast<int>(Hasard(4));
      for (TDeux* t : {&tout, &un}) {
        TKOVAArticle* a = t->ArticleParId(id);
        if (action == 0)
          t->Selectionner(id);
        else if (action == 3)
          a->MasquageDurable = 1;
        else
          a->SetVisible(!a->Visible);
      }
    }
    ASSERT_EQ(Etat(tout), Etat(un));
    tout.AfficherTout();
    const std::vector<TKOVAArticle*> copie = un.Articles;
    for (TKOVAArticle* a : copie)
      if (!a->Visible && !a->MasquageDurable) a->SetVisible(true);
    ASSERT_EQ(Etat(tout), Etat(un)) << "essai " << essai;
  }
}

// A list sorted again on another column: every record's key changes, then
// each index is sorted once (TrierIndex); the order is the one that
// re-placing the records one by one in Id order gives (each before its equals, so of
// equal keys the higher Id first), with or without keys, complete or
// partial, hidden records and Ids left free by deletions included.
TEST(TableArticle, ResortingMatchesReplacingEachRecordInIdOrder) {
  struct TDeux : TTableArticle {
    TDeux(int Cles, bool Refuser) : TTableArticle(nullptr, true) {
      AjouterIndex(true, {ComparerNom}, Cles == 1 ? CleNom : Cles == 2 ? CleInitiale : nullptr, Cles != 2);
      AjouterIndex(!Refuser, {ComparerVisibilite, ComparerNom},
                   Cles == 1 ? CleVisibiliteNom : Cles == 2 ? CleVisibiliteInitiale : nullptr, Cles != 2);
    }
  };
  auto Etat = [](const TDeux& t) {
    std::string s;
    for (int k = 0; k < t.NombreIndex(); ++k) {
      s += "index " + std::to_string(k) + ":";
      for (TKOVAArticle* a : t.Tri(k)->Articles) s += " " + std::to_string(a->Id) + static_cast<TNomme*>(a)->Nom;
      s += " | ";
    }
    return s + "visibles " + std::to_string(t.NombreVisibles);
  };
  uint32_t graine = 4242;
  auto Hasard = [&](uint32_t n) {
    graine = graine * 1103515245u + 12345u;
    return (graine >> 16) % n;
  };
  for (int essai = 0; essai < 300; ++essai) {
    // Up to 400 records (the sort of the keys serves the larger lists) over
    // a few letters: long runs of equal names, and names sharing their
    // first letter that the partial keys leave to the comparators.
    const int n = static_cast<int>(Hasard(essai % 3 == 0 ? 400 : 40));
    const uint32_t lettres = 1 + Hasard(4);
    auto nom = [&] {
      std::string m(1 + Hasard(2), 'a');
      for (char& c : m) c = static_cast<char>('a' + Hasard(lettres));
      return m;
    };
    std::vector<std::string> noms, nouveaux;
    std::vector<uint8_t> visibles, supprimes;
    for (int i = 0; i < n; ++i) {
      noms.push_back(nom());
      nouveaux.push_back(nom());
      visibles.push_back(Hasard(5) != 0);
      supprimes.push_back(Hasard(6) == 0);
    }
    for (int cles = 0; cles < 3; ++cles) {
      SCOPED_TRACE(cles == 0 ? "comparators" : cles == 1 ? "keys" : "partial keys");
      // Every other trial the second index refuses equal (visibility, name)
      // pairs as they come (the records it takes are the same in both
      // tables): a few dozen at most.
      TDeux tout(cles, essai % 2 == 1), un(cles, essai % 2 == 1);
      for (TDeux* t : {&tout, &un}) {
        for (int i = 0; i < n; ++i) {
          auto a = std::make_unique<TNomme>(t, noms[size_t(i)]);
          a->Visible = visibles[size_t(i)];
          t->Ajouter(true, std::move(a));
        }
        for (TKOVAArticle* a : std::vector<TKOVAArticle*>(t->Articles))
          if (supprimes[size_t(a->Id - 1)]) t->Supprimer(a);
      }
      // Every key changed, then one sort; or each key changed and its
      // record re-placed in turn.
      for (TKOVAArticle* a : tout.Articles) static_cast<TNomme*>(a)->Nom = nouveaux[size_t(a->Id - 1)];
      tout.TrierIndex();
      for (TKOVAArticle* a : std::vector<TKOVAArticle*>(un.Articles)) {
        static_cast<TNomme*>(a)->Nom = nouveaux[size_t(a->Id - 1)];
        un.Replacer(a);
      }
      ASSERT_EQ(Etat(tout), Etat(un)) << "essai " << essai;
      // A list sorted apart in an index's order is in that order too.
      std::vector<TKOVAArticle*> liste(tout.Articles.rbegin(), tout.Articles.rend());
      tout.Tri(0)->TrierListe(liste);
      EXPECT_EQ(liste, tout.Tri(0)->Articles) << "essai " << essai;
    }
  }
}

TEST(TableArticle, LongRunsOfEqualKeysCostNoComparisonPerEqual) {
  // A list sorted on a column that most rows share: adding, hiding, showing
  // again and extracting must not compare each article with the whole run
  // of its equals.
  struct TCle : TKOVAArticle {
    using TKOVAArticle::TKOVAArticle;
    int Cle = 0;
  };
  long comparaisons = 0;
  TTableArticle t(nullptr, true);
  t.AjouterIndex(true, {ComparerVisibilite, [&](const TKOVAArticle* A, const TKOVAArticle* B) {
                          ++comparaisons;
                          const int a = static_cast<const TCle*>(A)->Cle, b = static_cast<const TCle*>(B)->Cle;
                          return a < b ? -1 : (a > b ? 1 : 0);
                        }});
  const int n = 4000;
  const long plafond = 64L * n;  // a few halvings per article; a walk over the run is n * n / 2
  for (int i = 0; i < n; ++i) {
    auto a = std::make_unique<TCle>(&t);
    a->Cle = i % 50 == 0 ? 1 : 0;
    ASSERT_TRUE(t.Ajouter(true, std::move(a)));
  }
  EXPECT_LT(comparaisons, plafond) << "adding";
  comparaisons = 0;
  for (int i = 0; i < n; i += 2) t.ArticleParPosition(i)->SetVisible(false);
  EXPECT_LT(comparaisons, plafond) << "hiding";
  comparaisons = 0;
  t.AfficherTout();
  EXPECT_LT(comparaisons, plafond) << "showing";
  comparaisons = 0;
  for (int i = 0; i < n; i += 3) {
    TKOVAArticle* a = t.ArticleParPosition(i);
    ASSERT_GE(t.Position(a, 0, false), 0);
  }
  EXPECT_LT(comparaisons, plafond) << "positions";
  comparaisons = 0;
  while (t.Nombre() > 0) {
    TKOVAArticle* a = t.ArticleParPosition(t.Nombre() / 2);
    ASSERT_TRUE(t.Supprimer(a));
  }
  EXPECT_LT(comparaisons, plafond) << "deleting";
  EXPECT_TRUE(t.Tri(0)->Articles.empty());
}

TEST(TableArticle, BaseIsTheNearestOwnerThatIsABase) {
  TBase base;
  TComposant milieu(&base);
  TTableArticle t(&milieu, true);
  EXPECT_EQ(t.Base(), &base);
  TTableArticle seule(nullptr, true);
  EXPECT_EQ(seule.Base(), nullptr);
}

}  // namespace

namespace {

// A table with a unique name index and an index by value that allows equal
// values, for the key changes.
struct TValeur : TNomme {
  TValeur(TComposant* O, std::string N, int V) : TNomme(O, std::move(N)), Valeur(V) {}
  int Valeur;
};
int ComparerValeur(const TKOVAArticle* A, const TKOVAArticle* B) {
  const int a = static_cast<const TValeur*>(A)->Valeur, b = static_cast<const TValeur*>(B)->Valeur;
  return a < b ? -1 : (a > b ? 1 : 0);
}
// The value's key, complete, and a partial one (two values a code).
TCleIndex CleValeur(const TKOVAArticle* A) { return {CodeCle(static_cast<const TValeur*>(A)->Valeur), 0}; }
TCleIndex CleValeurPaire(const TKOVAArticle* A) { return {CodeCle(static_cast<const TValeur*>(A)->Valeur) >> 1, 0}; }
enum TClesValeurs { SansCles, ClesCompletes, ClesPartielles };
struct TTableValeurs : TTableArticle {
  explicit TTableValeurs(TClesValeurs Cles = SansCles) : TTableArticle(nullptr, true) {
    const bool partielles = Cles == ClesPartielles;
    AjouterIndex(false, {ComparerNom}, Cles == SansCles ? nullptr : partielles ? CleInitiale : CleNom, !partielles);
    AjouterIndex(true, {ComparerValeur}, Cles == SansCles ? nullptr : partielles ? CleValeurPaire : CleValeur,
                 !partielles);
  }
  TValeur* Nouveau(const std::string& N, int V) { return Ajouter(true, std::make_unique<TValeur>(this, N, V)); }
  std::string Etat() const {
    std::string s;
    for (int k = 0; k < NombreIndex(); ++k) {
      for (TKOVAArticle* a : Tri(k)->Articles) s += static_cast<TNomme*>(a)->Nom + " ";
      s += "| ";
    }
    for (int i = 0; i < NombreSelectionnes(); ++i) s += std::to_string(IdSelectionne(i)) + " ";
    return s + "visibles " + std::to_string(NombreVisibles);
  }
};

}  // namespace

TEST(TableArticle, AKeyChangeGoesThroughOrIsUndoneWithTheSelectionKept) {
  struct TCas {
    const char* Quoi;
    const char* Article;  // the record whose name changes
    const char* Nom;      // its new name
    bool Accepte;
    const char* Etat;  // the indexes, the selection, the visible count after
  };
  const TCas cas[] = {
      {"a free name re-places it", "b", "z", true, "a c d z | z a c d | 3 2 1 visibles 3"},
      {"a taken name is refused", "b", "d", false, "a b c d | b a c d | 3 2 1 visibles 3"},
      {"its own name again", "c", "c", true, "a b c d | b a c d | 3 2 1 visibles 3"},
  };
  for (const TCas& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TTableValeurs t;
    // b and a share a value: b, added later, stands first among the equals.
    t.Nouveau("c", 3);
    t.Nouveau("a", 1);
    t.Nouveau("b", 1);
    t.Nouveau("d", 4)->SetVisible(false);
    for (int32_t id : {3, 2, 1}) t.Selectionner(id);
    TNomme* a = nullptr;
    for (TKOVAArticle* x : t.Articles)
      if (static_cast<TNomme*>(x)->Nom == c.Article) a = static_cast<TNomme*>(x);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(t.ChangerCle(a, &TNomme::Nom, std::string(c.Nom)), c.Accepte);
    EXPECT_EQ(a->Nom, c.Accepte ? c.Nom : c.Article);
    EXPECT_EQ(t.Etat(), c.Etat);
    EXPECT_EQ(t.Nombre(), 4);
  }
}

TEST(TableArticle, AKeyChangeOutsideTheTableChangesNothingThere) {
  TTableValeurs t, autre;
  TValeur* a = t.Nouveau("a", 1);
  t.Nouveau("b", 2);
  const std::string avant = t.Etat();
  // Not one of this table's records: refused, the record left as it was.
  EXPECT_FALSE(autre.ChangerCle(a, &TNomme::Nom, std::string("z")));
  EXPECT_EQ(a->Nom, "a");
  TValeur* rien = nullptr;
  EXPECT_FALSE(t.ChangerCle(rien, &TNomme::Nom, std::string("z")));
  EXPECT_EQ(t.Etat(), avant);
  // A record's own change: through its table when it is in one, directly
  // when it is in none.
  EXPECT_FALSE(a->ChangerCle(&TNomme::Nom, std::string("b")));
  EXPECT_EQ(a->Nom, "a");
  TValeur seul(nullptr, "x", 0);
  EXPECT_TRUE(seul.ChangerCle(&TNomme::Nom, std::string("b")));
  EXPECT_EQ(seul.Nom, "b");
}

// What the table operations tell, in order: the record's Id, 0 for none.
std::vector<int32_t>* ChangementsNotes = nullptr;
void NoterChangementEssai(const TTableArticle&, const TKOVAArticle* Article) {
  if (ChangementsNotes) ChangementsNotes->push_back(Article ? Article->Id : 0);
}

TEST(TableArticle, ImportingMatchesOneByOneAdding) {
  // The same operations on a table adding one by one and on one importing:
  // adds (names repeated, so that the unique index refuses some; few
  // values, so that the other index has long runs of equals), lookups by
  // value through the waiting records, and now and then a read of an
  // index, a record taken out, a value changed. Enough adds in some trials
  // that the waiting records are placed on the way.
  struct TEtape {
    int Genre;  // 0 add, 1 lookup, 2 read an index, 3 take out, 4 change a value
    std::string Nom;
    int Valeur;
  };
  uint32_t graine = 4242;
  auto Hasard = [&](uint32_t n) {
    graine = graine * 1103515245u + 12345u;
    return (graine >> 16) % n;
  };
  auto Cherche = [](const TTableValeurs& t, int Valeur) {
    std::string s;
    t.ParcourirIndexDepuis(
        1, [&](const TKOVAArticle* a) { return static_cast<const TValeur*>(a)->Valeur < Valeur; },
        [&](TKOVAArticle* a) {
          if (static_cast<const TValeur*>(a)->Valeur != Valeur) return true;
          s += static_cast<TNomme*>(a)->Nom + " ";
          return false;
        });
    return s;
  };
  std::vector<int32_t> notesUn, notesImport;
  InstallerSuiviTables(NoterChangementEssai);
  for (int essai = 0; essai < 60; ++essai) {
    SCOPED_TRACE("essai " + std::to_string(essai));
    const int etapes = essai % 6 == 5 ? 1500 : static_cast<int>(Hasard(40));
    std::vector<TEtape> script;
    for (int i = 0; i < etapes; ++i) {
      const uint32_t g = Hasard(20);
      script.push_back({g < 11 ? 0 : g < 15 ? 1 : g < 16 ? 2 : g < 18 ? 3 : 4,
                        "n" + std::to_string(Hasard(etapes + 5)), static_cast<int>(Hasard(7))});
    }
    // The importing table's indexes searched by the chain, by complete keys
    // or by partial keys, against the chain's one-by-one adding.
    TTableValeurs un, import(static_cast<TClesValeurs>(essai / 6 % 3));
    const int avant = static_cast<int>(Hasard(3)) * 200;
    for (TTableValeurs* t : {&un, &import})
      for (int i = 0; i < avant; ++i) t->Nouveau("p" + std::to_string(i), i % 5);
    auto Jouer = [&](TTableValeurs& t, std::vector<int32_t>& Notes) {
      std::vector<std::string> reponses;
      Notes.clear();
      ChangementsNotes = &Notes;
      for (const TEtape& e : script) {
        switch (e.Genre) {
          case 0: {
            const TValeur* a = t.Nouveau(e.Nom, e.Valeur);
            reponses.push_back(a ? std::to_string(a->Id) : "refusé");
            break;
          }
          case 1: reponses.push_back(Cherche(t, e.Valeur)); break;
          case 2: reponses.push_back(t.Etat()); break;
          case 3:
          case 4: {
            if (t.Nombre() == 0) break;
            auto* a = static_cast<TValeur*>(t.ArticleParPosition(e.Valeur * 7919 % t.Nombre()));
            if (e.Genre == 3) {
              TKOVAArticle* x = a;
              reponses.push_back(t.Supprimer(x) ? "retiré" : "gardé");
            } else {
              reponses.push_back(t.ChangerCle(a, &TValeur::Valeur, e.Valeur + 1) ? "changé" : "refusé");
            }
            break;
          }
        }
      }
      ChangementsNotes = nullptr;
      return reponses;
    };
    const std::vector<std::string> attendu = Jouer(un, notesUn);
    std::vector<std::string> obtenu;
    {
      TImportTables garde({&import});
      obtenu = Jouer(import, notesImport);
    }
    EXPECT_FALSE(import.EnImport());
    for (int k = 0; k < import.NombreIndex(); ++k) EXPECT_TRUE(import.Tris[static_cast<size_t>(k)]->Attente.empty());
    ASSERT_EQ(obtenu, attendu);
    EXPECT_EQ(import.Etat(), un.Etat());
    std::vector<int32_t> ids, idsUn;
    for (TKOVAArticle* a : import.Articles) ids.push_back(a->Id);
    for (TKOVAArticle* a : un.Articles) idsUn.push_back(a->Id);
    EXPECT_EQ(ids, idsUn);
    EXPECT_EQ(import.DernierId, un.DernierId);
    EXPECT_EQ(notesImport, notesUn);
  }
  InstallerSuiviTables(nullptr);
}

TEST(TableArticle, AnImportEndedByAnExceptionLeavesEveryIndexPlaced) {
  TTableValeurs t;
  t.Nouveau("m", 5);
  try {
    TImportTables import({&t});
    TImportTables interieur({&t});  // nested, as a caller's import may be
    for (int i = 0; i < 10; ++i) t.Nouveau("n" + std::to_string(i), 10 - i);
    throw std::runtime_error("interrompu");
  } catch (const std::runtime_error&) {
  }
  EXPECT_FALSE(t.EnImport());
  for (int k = 0; k < t.NombreIndex(); ++k) {
    const TObjetTri& index = *t.Tris[static_cast<size_t>(k)];
    EXPECT_TRUE(index.Attente.empty());
    ASSERT_EQ(index.Articles.size(), 11u);
    for (size_t i = 1; i < index.Articles.size(); ++i)
      EXPECT_LE(index.Comparer(index.Articles[i - 1], index.Articles[i]), 0) << "index " << k << " place " << i;
  }
}

TEST(TableArticle, AnOwningTableTakesWhatItKeepsAndHandsBackWhatIsTakenOut) {
  TTableValeurs t, autre;
  TValeur* a = t.Nouveau("a", 1);
  // Refused by the name index: the record stays with the caller.
  auto double_ = std::make_unique<TValeur>(&t, "a", 2);
  EXPECT_EQ(t.Ajouter(true, std::move(double_)), nullptr);
  ASSERT_NE(double_, nullptr);
  EXPECT_EQ(double_->Nom, "a");
  // Taken out, the record is the caller's, and can go to another table.
  std::unique_ptr<TValeur> sorti = t.Extraire(a);
  ASSERT_EQ(sorti.get(), a);
  EXPECT_EQ(t.Nombre(), 0);
  EXPECT_EQ(t.Extraire(a), nullptr);
  sorti->Owner = &autre;
  EXPECT_EQ(autre.AjouterAvecId(std::move(sorti)), a);
  EXPECT_EQ(autre.ArticleParId(a->Id), a);
  // An Id already taken: nothing inserted, the answer is the table's record
  // of that Id, and the repeated record goes with the caller's pointer.
  auto meme = std::make_unique<TValeur>(&autre, "autre", 3);
  meme->Id = a->Id;
  EXPECT_EQ(autre.AjouterAvecId(std::move(meme)), a);
  EXPECT_EQ(autre.Nombre(), 1);
  EXPECT_EQ(autre.NombreIgnores, 1);
  // The forms for tables that only refer are refused.
  EXPECT_EQ(autre.AjouterReference(meme.get()), nullptr);
  EXPECT_FALSE(autre.RetirerReference(a));
  EXPECT_EQ(autre.Nombre(), 1);
}

TEST(TableArticle, ATableThatOnlyRefersNeverFreesItsRecords) {
  // The records belong to their table; the index refers to them. Under the
  // sanitizers a record freed by the index would be freed twice.
  TTableValeurs proprietaire;
  for (const char* n : {"a", "b", "c", "d"}) proprietaire.Nouveau(n, 1);
  struct TIndex : TTableArticle {
    TIndex() : TTableArticle(nullptr, false) { AjouterIndex(true, {ComparerNom}); }
  };
  {
    TIndex index;
    for (TKOVAArticle* a : proprietaire.Articles) EXPECT_EQ(index.AjouterReference(a), a);
    TKOVAArticle* b = proprietaire.ArticleParId(2);
    // A repeated Id: the record kept for it is the answer.
    EXPECT_EQ(index.AjouterReference(b), b);
    EXPECT_EQ(index.Nombre(), 4);
    // No owned record can be given to it.
    auto neuf = std::make_unique<TValeur>(&index, "e", 1);
    EXPECT_EQ(index.Ajouter(true, std::move(neuf)), nullptr);
    EXPECT_NE(neuf, nullptr);
    EXPECT_EQ(index.Extraire(b), nullptr);
    // Taking out and deleting leave the record to its owner.
    EXPECT_TRUE(index.RetirerReference(b));
    EXPECT_FALSE(index.RetirerReference(b));
    TKOVAArticle* c = proprietaire.ArticleParId(3);
    EXPECT_TRUE(index.Supprimer(c));
    EXPECT_EQ(c, nullptr);
    EXPECT_EQ(index.Nombre(), 2);
    // Loaded in bulk with a repeated Id: the repeated one is skipped, not
    // freed.
    index.Vider();
    index.DebutChargement();
    for (int32_t id : {4, 1, 4, 2}) index.AjouterReference(proprietaire.ArticleParId(id));
    index.FinChargement();
    EXPECT_EQ(index.Nombre(), 3);
    EXPECT_EQ(index.NombreIgnores, 1);
  }
  // Every record is still its owner's.
  ASSERT_EQ(proprietaire.Nombre(), 4);
  std::string noms;
  for (TKOVAArticle* a : proprietaire.Articles) noms += static_cast<TNomme*>(a)->Nom;
  EXPECT_EQ(noms, "abcd");
}

namespace {

TEST(CleIndex, DateTimeCodesKeepTheNumbersOrder) {
  // In increasing order; 0 and -0 share a code, NaN comes after every number.
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<double> suite = {-inf, -1e300, -2.5, -1, -std::numeric_limits<double>::denorm_min(), 0,
                                     std::numeric_limits<double>::denorm_min(), 1, 46000.75, 1e300, inf};
  for (size_t i = 0; i + 1 < suite.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_LT(CodeCle(suite[i]), CodeCle(suite[i + 1]));
  }
  EXPECT_EQ(CodeCle(-0.0), CodeCle(0.0));
  EXPECT_GT(CodeCle(std::numeric_limits<double>::quiet_NaN()), CodeCle(inf));
  EXPECT_EQ(CodeCle(-std::numeric_limits<double>::quiet_NaN()), CodeCle(std::numeric_limits<double>::quiet_NaN()));
  // Integers: the sign's order, then two codes in one word.
  EXPECT_LT(CodeCle(INT32_MIN), CodeCle(-1));
  EXPECT_LT(CodeCle(-1), CodeCle(0));
  EXPECT_LT(CodeCle(INT32_MAX - 1), CodeCle(INT32_MAX));
  EXPECT_LT(CodeCle(CodeCle(-1), CodeCle(INT32_MAX)), CodeCle(CodeCle(0), CodeCle(INT32_MIN)));
}

}  // namespace

// Records made while a table reads come from its arena: a few blocks, each
// freed with the last of its records, whichever way the records go (the
// sanitizer build reads every record left after the others went).
TEST(AreneArticles, RecordsOutliveTheirNeighboursAndTheirTableWhateverTheOrder) {
  struct TCas {
    const char* Nom;
    int Nombre;
  };
  for (const TCas& cas : {TCas{"one record", 1}, TCas{"one block", 50}, TCas{"several blocks", 20000}}) {
    SCOPED_TRACE(cas.Nom);
    auto table = std::make_unique<TTableNoms>(false);
    size_t blocs = 0;
    {
      arene::TCurseur curseur(sizeof(TNomme), static_cast<size_t>(cas.Nombre));
      table->DebutChargement();
      for (int i = 0; i < cas.Nombre; ++i) {
        auto a = std::make_unique<TNomme>(table.get(), "nom-assez-long-pour-le-tas-" + std::to_string(i));
        a->Id = i + 1;
        EXPECT_TRUE(table->AjouterLu(std::move(a)));
      }
      // A record of another size made meanwhile comes from the heap.
      struct TAutre : TNomme {
        using TNomme::TNomme;
        int64_t Plus = 7;
      };
      auto autre = std::make_unique<TAutre>(nullptr, "autre");
      EXPECT_EQ(autre->Plus, 7);
      blocs = curseur.NombreBlocs();
      EXPECT_EQ(table->FinChargement(), 0);
    }
    EXPECT_LE(blocs, static_cast<size_t>(cas.Nombre) / 500 + 1);
    ASSERT_EQ(table->Nombre(), cas.Nombre);
    // One record taken out and kept past its table, one deleted, every
    // other freed with the table; the heap used again meanwhile.
    auto garde = table->Extraire(static_cast<TNomme*>(table->ArticleParId(1)));
    ASSERT_TRUE(garde);
    if (TKOVAArticle* dernier = table->ArticleParId(cas.Nombre)) {
      EXPECT_TRUE(table->Supprimer(dernier));
    }
    table.reset();
    TTableNoms autre(false);
    for (int i = 0; i < 100; ++i) autre.Nouveau("x" + std::to_string(i));
    EXPECT_EQ(garde->Nom, "nom-assez-long-pour-le-tas-0");
    TTableNoms recoit(false);
    TNomme* repris = recoit.AjouterAvecId(std::move(garde));
    ASSERT_TRUE(repris);
    EXPECT_EQ(repris->Nom, "nom-assez-long-pour-le-tas-0");
  }
}

// Cursors nest (a record that reads a table of its own): the inner one
// serves its size until it goes, then the outer one serves again; with no
// cursor, records come from the heap.
TEST(AreneArticles, NestedCursorsServeTheirOwnSizes) {
  struct TPetit : TKOVAArticle {
    using TKOVAArticle::TKOVAArticle;
  };
  struct TGrand : TKOVAArticle {
    using TKOVAArticle::TKOVAArticle;
    char Octets[200] = {};
  };
  std::vector<std::unique_ptr<TKOVAArticle>> faits;
  arene::TCurseur exterieur(sizeof(TGrand), 4);
  EXPECT_EQ(arene::TCurseur::Actif(), &exterieur);
  faits.push_back(std::make_unique<TGrand>(nullptr));
  {
    arene::TCurseur interieur(sizeof(TPetit), 3);
    EXPECT_EQ(arene::TCurseur::Actif(), &interieur);
    for (int i = 0; i < 3; ++i) faits.push_back(std::make_unique<TPetit>(nullptr));
    faits.push_back(std::make_unique<TGrand>(nullptr));  // not the inner cursor's size: the heap
    EXPECT_EQ(interieur.NombreBlocs(), 1u);
  }
  EXPECT_EQ(arene::TCurseur::Actif(), &exterieur);
  faits.push_back(std::make_unique<TGrand>(nullptr));
  EXPECT_EQ(exterieur.NombreBlocs(), 1u);
  // Records of one cursor's block lie one after the other.
  const auto* g0 = reinterpret_cast<const char*>(faits[0].get());
  const auto* g1 = reinterpret_cast<const char*>(faits[5].get());
  EXPECT_GT(g1, g0);
  EXPECT_LT(g1 - g0, 2 * static_cast<std::ptrdiff_t>(sizeof(TGrand)) + 64);
  // Freed in an order unrelated to their blocks.
  faits.erase(faits.begin() + 2);
  faits.erase(faits.begin());
  faits.clear();
}

TEST(Arene, AnImportsRecordsOfEverySizeLieInBlocksAndOutliveTheImport) {
  struct TGrand : TNomme {
    using TNomme::TNomme;
    char Octets[300] = {};
  };
  auto table = std::make_unique<TTableNoms>(true);
  std::vector<TNomme*> faits;
  std::unique_ptr<TNomme> refuse;
  {
    TImportTables import({table.get()});
    TImportTables interieur({table.get()});
    // More than a megabyte of records of two sizes, one after the other.
    for (int i = 0; i < 6000; ++i) {
      if (i % 2)
        faits.push_back(table->Ajouter(true, std::make_unique<TGrand>(table.get(), "g" + std::to_string(i))));
      else
        faits.push_back(table->Ajouter(true, std::make_unique<TNomme>(table.get(), "p" + std::to_string(i))));
      ASSERT_NE(faits.back(), nullptr);
    }
    const auto ecart = reinterpret_cast<const char*>(faits[2]) - reinterpret_cast<const char*>(faits[1]);
    EXPECT_GT(ecart, 0);
    EXPECT_LT(ecart, static_cast<std::ptrdiff_t>(sizeof(TGrand)) + 32);
    // Refused by the unique index: it stays with the caller, beyond the
    // import; one deleted during the import.
    refuse = std::make_unique<TNomme>(table.get(), "p0");
    EXPECT_EQ(table->Ajouter(true, std::move(refuse)), nullptr);
    ASSERT_TRUE(refuse);
    TKOVAArticle* a = faits[10];
    EXPECT_TRUE(table->Supprimer(a));
  }
  EXPECT_FALSE(table->EnImport());
  // After the import, a record taken out outlives its table; the others go
  // with it.
  auto garde = table->Extraire(faits[4999]);
  ASSERT_TRUE(garde);
  table.reset();
  TTableNoms autre(true);
  for (int i = 0; i < 100; ++i) autre.Nouveau("x" + std::to_string(i));
  EXPECT_EQ(garde->Nom, "g4999");
  EXPECT_EQ(refuse->Nom, "p0");
}
