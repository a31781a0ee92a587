// The small table of the guide in KOVABase.h ("how a stored table takes its
// place"), written as the guide shows it: it must keep working as shown.
#include <memory>
#include <string>

#include "OutilsComptabilite.h"
#include "model/FluxTable.h"

namespace {

int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B);

// --- as in the guide ---

class TSalle : public TKOVAArticle {
public:
  using TKOVAArticle::TKOVAArticle;
  std::string Nom;  // string[50]
  int32_t Etage = 0;
  int32_t Capacite = 0;  // stored from 5.1.0.0 on
  template <class V>
  void Champs(V& v) {
    v.Int32(Id);
    v.Chaine(Nom, 50);
    v.Int32(Etage);
    if (!v.EstVersionAnterieure(5, 1, 0, 0)) v.Int32(Capacite);
  }
};

class TTableSalle : public TTableArticle {
public:
  explicit TTableSalle(TComposant* AOwner, bool Possede = true) : TTableArticle(AOwner, Possede) {
    AjouterIndex(false, {ComparerNom});  // a name used twice is refused
  }
  int64_t TailleFlux() override { return flux_table::TailleTable<TSalle>(*this); }
  bool LireFlux(TFlux& F, int32_t& Nombre) override {
    return flux_table::LireTable<TSalle>(*this, F, Nombre, {"WinSalle : Erreur de lecture"});
  }
  bool EcrireFlux(TFlux& F) override {
    return flux_table::EcrireTable<TSalle>(*this, F, "WinSalle : Erreur d'écriture");
  }
  TSalle* AjouterSalle(const std::string& Nom) {
    auto s = std::make_unique<TSalle>(this);
    s->Nom = Couper(Nom, 50);
    return Ajouter(true, std::move(s));  // the kept record, or nullptr
  }
  bool Renommer(TSalle* Salle, const std::string& Nom) { return ChangerCle(Salle, &TSalle::Nom, Couper(Nom, 50)); }
};

// --- end of the guide's code ---

int ComparerNom(const TKOVAArticle* A, const TKOVAArticle* B) {
  return flux_table::Comparer3(static_cast<const TSalle*>(A)->Nom, static_cast<const TSalle*>(B)->Nom);
}

std::string Int32(int32_t V) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(V) >> (8 * i)) & 0xFF);
  return s;
}
std::string Chaine50(const std::string& S) {
  return std::string(1, static_cast<char>(S.size())) + S + std::string(50 - S.size(), '\0');
}

}  // namespace

class GuideTableTest : public TestKova {};

TEST_F(GuideTableTest, LaTableDuGuideLitEcritEtMesureDeSaDeclaration) {
  TKOVABase courante;
  TTableSalle t(&courante);
  TSalle* s = t.AjouterSalle("Bleue");
  ASSERT_NE(s, nullptr);
  s->Etage = 2;
  s->Capacite = 40;
  EXPECT_EQ(t.AjouterSalle("Bleue"), nullptr);
  EXPECT_EQ(FluxDe(t), Int32(1) + Int32(1) + Int32(1) + Chaine50("Bleue") + Int32(2) + Int32(40));

  // A file of 5.0.0.0 has no capacity: 59-byte records, read as they are;
  // what is written is the current layout.
  const std::string ancien =
      Int32(7) + Int32(2) + Int32(3) + Chaine50("Rouge") + Int32(1) + Int32(7) + Chaine50("Verte") + Int32(0);
  TKOVABase vieille;
  vieille.Version = {5, 0, 0, 0};
  TTableSalle lue(&vieille);
  ASSERT_TRUE(LireDans(lue, ancien));
  ASSERT_EQ(lue.Nombre(), 2);
  auto* verte = static_cast<TSalle*>(lue.ArticleParId(7));
  EXPECT_EQ(verte->Nom, "Verte");
  EXPECT_EQ(verte->Capacite, 0);
  EXPECT_EQ(lue.TailleFlux(), 8 + 2 * 63);
  // The same bytes are too short for two records of the current layout.
  TTableSalle courte(&courante);
  EXPECT_EQ(MessageErreur([&] { LireDans(courte, ancien); }), "WinSalle : Erreur de lecture");

  EXPECT_FALSE(lue.Renommer(verte, "Rouge"));
  EXPECT_EQ(verte->Nom, "Verte");
  EXPECT_TRUE(lue.Renommer(verte, "Jaune"));
  EXPECT_EQ(static_cast<TSalle*>(lue.Article(0, 0, false))->Nom, "Jaune");
}
