// The three walks over a record's declared fields: a record with a fixed
// part, a reserved block, bytes of old files only and a nested table (as a
// sale keeps some of its lines) reads, writes and sizes from its one
// declaration, in the current layout and in an old one.
#include <array>
#include <memory>
#include <string>

#include "OutilsComptabilite.h"
#include "model/FluxTable.h"

namespace {

struct TLigneEssai : TKOVAArticle {
  using TKOVAArticle::TKOVAArticle;
  int32_t Quantite = 0;
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Int32(Quantite);
  }
};

struct TTableLignesEssai : TTableArticle {
  explicit TTableLignesEssai(TComposant* AOwner) : TTableArticle(AOwner, true) {}
  int64_t TailleFlux() override { return flux_table::TailleTable<TLigneEssai>(*this); }
  bool LireFlux(TFlux& F, int32_t& Nombre) override {
    return flux_table::LireTable<TLigneEssai>(*this, F, Nombre, {"WinLigne : Erreur de lecture", false});
  }
  bool EcrireFlux(TFlux& F) override {
    return flux_table::EcrireTable<TLigneEssai>(*this, F, "WinLigne : Erreur d'écriture", false);
  }
};

struct TPieceEssai : TKOVAArticle {
  explicit TPieceEssai(TComposant* AOwner) : TKOVAArticle(AOwner), Lignes(this) {}
  std::string Nom;
  TDateHeure Date = 0;
  std::array<uint8_t, 3> Drapeaux{};
  TTableLignesEssai Lignes;
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Nom, 20);
    v.Double(Date);
    v.Octets(Drapeaux);
    v.Ignorer(3);                                          // reserved
    if (v.EstVersionAnterieure(5, 0, 0, 0)) v.Ignorer(2);  // old files only
    v.Variable(TTableImbriquee{Lignes});
  }
};

struct TTablePiecesEssai : TTableArticle {
  explicit TTablePiecesEssai(TComposant* AOwner) : TTableArticle(AOwner, true) {}
  int64_t TailleFlux() override { return flux_table::TailleTable<TPieceEssai>(*this); }
  bool LireFlux(TFlux& F, int32_t& Nombre) override {
    return flux_table::LireTable<TPieceEssai>(*this, F, Nombre, {"WinPiece : Erreur de lecture"});
  }
  bool EcrireFlux(TFlux& F) override {
    return flux_table::EcrireTable<TPieceEssai>(*this, F, "WinPiece : Erreur d'écriture");
  }
};

constexpr size_t TailleFixe = 4 + 21 + 8 + 3 + 3;  // before the nested table

}  // namespace

class FluxTableTest : public TestKova {
protected:
  // Two records: one without lines, one with three.
  void Remplir(TTablePiecesEssai& T) {
    auto a = std::make_unique<TPieceEssai>(&T);
    a->Nom = "vide";
    ASSERT_NE(T.Ajouter(true, std::move(a)), nullptr);
    auto b = std::make_unique<TPieceEssai>(&T);
    b->Nom = "pleine";
    b->Date = 46000.5;
    b->Drapeaux = {1, 2, 3};
    for (int q : {5, 6, 7}) {
      auto l = std::make_unique<TLigneEssai>(&b->Lignes);
      l->Quantite = q;
      b->Lignes.Ajouter(true, std::move(l));
    }
    ASSERT_NE(T.Ajouter(true, std::move(b)), nullptr);
  }
};

TEST_F(FluxTableTest, UnePartieVariableSeLitSEcritEtSeMesureParEnregistrement) {
  TKOVABase base;
  TTablePiecesEssai t(&base);
  Remplir(t);
  const std::string octets = FluxDe(t);  // its length is what TailleFlux says
  EXPECT_EQ(octets.size(), 8 + (TailleFixe + 8) + (TailleFixe + 8 + 3 * 8));
  // The reserved block is written as zeros.
  EXPECT_EQ(octets.substr(8 + 4 + 21 + 8 + 3, 3), std::string(3, '\0'));

  TKOVABase autre;
  TTablePiecesEssai lue(&autre);
  ASSERT_TRUE(LireDans(lue, octets));
  ASSERT_EQ(lue.Nombre(), 2);
  auto* pleine = static_cast<TPieceEssai*>(lue.ArticleParId(2));
  EXPECT_EQ(pleine->Nom, "pleine");
  EXPECT_EQ(pleine->Date, 46000.5);
  EXPECT_EQ(pleine->Drapeaux, (std::array<uint8_t, 3>{1, 2, 3}));
  ASSERT_EQ(pleine->Lignes.Nombre(), 3);
  EXPECT_EQ(static_cast<TLigneEssai*>(pleine->Lignes.ArticleParId(3))->Quantite, 7);
  EXPECT_EQ(FluxDe(lue), octets);
}

TEST_F(FluxTableTest, UnFichierAncienALesOctetsDeSonTempsEtSeReecritAuCourant) {
  TKOVABase base;
  TTablePiecesEssai t(&base);
  Remplir(t);
  std::string octets = FluxDe(t);
  // The same records in the layout of a 4.9.9.0 file: two more bytes each
  // before the nested table.
  const size_t premier = 8 + TailleFixe, second = premier + 8 + TailleFixe;
  octets.insert(second, "\x11\x22");
  octets.insert(premier, "\x33\x44");
  TKOVABase vieille;
  vieille.Version = {4, 9, 9, 0};
  TTablePiecesEssai lue(&vieille);
  ASSERT_TRUE(LireDans(lue, octets));
  ASSERT_EQ(lue.Nombre(), 2);
  EXPECT_EQ(static_cast<TPieceEssai*>(lue.ArticleParId(2))->Lignes.Nombre(), 3);
  EXPECT_EQ(FluxDe(lue), FluxDe(t));
}

TEST_F(FluxTableTest, UneTableImbriqueeEndommageeArreteLaLecture) {
  TKOVABase base;
  TTablePiecesEssai t(&base);
  Remplir(t);
  std::string octets = FluxDe(t);
  // The nested count of the first record: far more lines than the stream.
  const size_t compte = 8 + TailleFixe + 4;
  octets.replace(compte, 4, std::string("\xFF\xFF\xFF\x0F", 4));
  TKOVABase autre;
  TTablePiecesEssai lue(&autre);
  EXPECT_EQ(MessageErreur([&] { LireDans(lue, octets); }), "WinLigne : Erreur de lecture");
  // Cut inside the fixed part of the second record: the table's own text.
  TTablePiecesEssai coupee(&autre);
  EXPECT_EQ(MessageErreur([&] { LireDans(coupee, FluxDe(t).substr(0, 8 + TailleFixe + 8 + 10)); }),
            "WinPiece : Erreur de lecture");
}
