// The origins and companies as their lists show them: one row per stored
// item in name order, the number of guests naming it, the unused ones.
#include <string>
#include <vector>

#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Ressource.h"
#include "planning/AffRessourceHote.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

struct TLigne {
  std::string Nom;
  int32_t Hotes;
  bool operator==(const TLigne&) const = default;
};
std::ostream& operator<<(std::ostream& O, const TLigne& L) { return O << L.Nom << ":" << L.Hotes; }

std::vector<TLigne> Lignes(const TTableAffRessourceHote& T) {
  std::vector<TLigne> v;
  for (int i = 0; i < T.Nombre(); ++i) v.push_back({T.Ligne(i)->Nom, T.Ligne(i)->NombreHotes});
  return v;
}

}  // namespace

class AffRessourceHoteTest : public TestKova {};

TEST_F(AffRessourceHoteTest, ProvenancesComptees) {
  TBaseEssai b;
  TTableProvenance& P = *b->TableProvenance;
  P.Vider();
  TProvenance* web = P.AjouterProvenance("internet");
  TProvenance* ami = P.AjouterProvenance("Amis");
  TProvenance* salon = P.AjouterProvenance("salon");
  for (const char* n : {"A", "B", "C"}) b.Hote(n)->SetProvenance(web);
  b.Hote("D")->SetProvenance(ami);
  b.Hote("E");  // none
  P.SelectionnerSeul(salon->Id);

  TTableAffProvenance T(&*b);
  T.Remplir();
  // Name order without regard to case.
  EXPECT_EQ(Lignes(T), (std::vector<TLigne>{{"Amis", 1}, {"internet", 3}, {"salon", 0}}));
  EXPECT_EQ(T.RessourcesInutilisees(), std::vector<int32_t>{salon->Id});
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.LigneSelectionnee(0)->IdRessource, salon->Id);

  // The guest of "Amis" moves to "salon": at the next fill "Amis" is unused.
  b->TableHote->ChercherHote("D", "", "", "")->SetProvenance(salon);
  T.Remplir();
  EXPECT_EQ(Lignes(T), (std::vector<TLigne>{{"Amis", 0}, {"internet", 3}, {"salon", 1}}));
  EXPECT_EQ(T.RessourcesInutilisees(), std::vector<int32_t>{ami->Id});
}

TEST_F(AffRessourceHoteTest, SocietesComptees) {
  TBaseEssai b;
  TTableSociete& S = *b->TableSociete;
  TSociete* x = S.AjouterSociete("Xylo");
  TSociete* a = S.AjouterSociete("acme");
  b.Hote("A")->SetSociete(x);
  b.Hote("B")->SetSociete(x);
  // A guest naming a company that is gone counts for no row.
  b.Hote("C")->IdSociete = 999;
  S.SelectionnerSeul(a->Id);

  TTableAffSociete T(&*b);
  T.Remplir();
  EXPECT_EQ(Lignes(T), (std::vector<TLigne>{{"acme", 0}, {"Xylo", 2}}));
  EXPECT_EQ(T.RessourcesInutilisees(), std::vector<int32_t>{a->Id});
  // The companies' selection is not copied.
  EXPECT_EQ(T.NombreSelectionnes(), 0);
}

TEST_F(AffRessourceHoteTest, SansBaseLaTableEstVide) {
  TTableAffProvenance T(nullptr);
  T.Remplir();
  EXPECT_EQ(T.Nombre(), 0);
  EXPECT_TRUE(T.RessourcesInutilisees().empty());
}
