#include <gtest/gtest.h>

#include "LibKOVA/core/Flux.h"
#include "LibKOVA/core/TableInt.h"

namespace {

std::vector<int32_t> Valeurs(const TTableInt& t) { return t.Valeurs; }

TEST(TableInt, SortedWithDuplicates) {
  TTableInt t(true, ComparerEntiers);
  for (int v : {5, 3, 5, 1}) EXPECT_TRUE(t.Ajouter(v));
  EXPECT_EQ(Valeurs(t), (std::vector<int32_t>{1, 3, 5, 5}));
  EXPECT_TRUE(t.Supprimer(5));
  EXPECT_EQ(Valeurs(t), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_FALSE(t.Supprimer(4));
  EXPECT_EQ(t.PositionInsertion(4), 2);
  EXPECT_EQ(t.PositionInsertion(0), 0);
  EXPECT_EQ(t.PositionInsertion(9), 3);
}

TEST(TableInt, UnsortedKeepsTheOrderOfAdditionAndRefusesDuplicatesWhenAsked) {
  TTableInt t(false, nullptr);
  for (int v : {7, 2, 9}) EXPECT_TRUE(t.Ajouter(v));
  EXPECT_FALSE(t.Ajouter(2));
  EXPECT_EQ(Valeurs(t), (std::vector<int32_t>{7, 2, 9}));
  int p = 0;
  EXPECT_TRUE(t.Chercher(9, p));
  EXPECT_EQ(p, 2);
  EXPECT_FALSE(t.Chercher(3, p));
  EXPECT_EQ(p, -1);

  // Membership follows values overwritten in place and resizing.
  t.FixerElement(0, 4);
  EXPECT_TRUE(t.Contient(4));
  EXPECT_FALSE(t.Contient(7));
  EXPECT_TRUE(t.Ajouter(7));
  t.FixerNombre(2);
  EXPECT_FALSE(t.Contient(9));
  EXPECT_TRUE(t.Ajouter(9));
}

TEST(TableInt, StreamFormRoundTripsAndGuardsItsCount) {
  TTableInt vide;
  TFluxMemoire f;
  vide.EcrireFlux(f);
  EXPECT_EQ(f.Texte(), std::string(4, '\0'));
  TTableInt lu;
  lu.Ajouter(3);
  f.SetPosition(0);
  EXPECT_TRUE(lu.LireFlux(f));
  EXPECT_EQ(lu.Nombre(), 0);

  TTableInt t;
  for (int v : {-1, 0, 123456}) t.Ajouter(v);
  TFluxMemoire g;
  t.EcrireFlux(g);
  EXPECT_EQ(g.Taille(), t.TailleFlux());
  g.SetPosition(0);
  TTableInt u;
  u.LireFlux(g);
  EXPECT_EQ(u.Valeurs, t.Valeurs);

  // A count larger than the stream holds is a read error, not an allocation.
  TFluxMemoire h;
  h.EcrireInt32(0x7FFFFFFF);
  h.SetPosition(0);
  EXPECT_THROW(u.LireFlux(h), EErreurLecture);
}

TEST(TablePoint, PositionsAndOutOfRange) {
  TTablePoint t;
  t.Ajouter(1, 2);
  t.Ajouter(3, 4);
  t.Ajouter(1, 2);
  EXPECT_EQ(t.Position(1, 2), 0);
  EXPECT_TRUE(t.Contient(3, 4));
  EXPECT_FALSE(t.Contient(4, 3));
  EXPECT_EQ(t.Element(3), (TPointEntier{-1, -1}));
  TTableBool b;
  b.FixerNombre(3);
  EXPECT_FALSE(static_cast<const TTableBool&>(b).Element(2));
  b.Element(2) = 1;
  EXPECT_TRUE(static_cast<const TTableBool&>(b).Element(2));
}

}  // namespace
