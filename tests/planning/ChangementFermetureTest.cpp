// Closures changed as the closures screen changes them, without a display:
// drags that close and open, merges and splits, a closure given new days,
// refusals that leave everything as it was.
#include <string>
#include <vector>

#include "model/Fermeture.h"
#include "model/Hebergement.h"
#include "planning/ChangementFermeture.h"
#include "support/BaseEssai.h"
#include "support/Support.h"

namespace {

// Both ends are closed days, so {10, 10} is a closure of one day. The default equality lets whole
// lists of ranges be compared at once.
struct TPlage {
  int Du, Au;  // days of March 2027
  bool operator==(const TPlage&) const = default;
};
// Lets a failed comparison print its ranges as 10..12.
std::ostream& operator<<(std::ostream& O, const TPlage& P) { return O << P.Du << ".." << P.Au; }

TJour M(int J) { return Jour(2027, 3, J); }

// Follows the index order of the table, and the vector comparison is sensitive to order, so the
// expected ranges must be listed in that order.
std::vector<TPlage> Plages(const TTableFermeture& T) {
  std::vector<TPlage> v;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TFermeture* F = T.FermetureSelonIndex(i);
    v.push_back({JourDe(F->PremierJour), JourDe(F->DernierJour)});
  }
  return v;
}

}  // namespace

class ChangementFermetureTest : public TestKova {
protected:
  // Closures of March 2027 made in a fresh base with one stay from the 25th
  // to the 27th.
  std::unique_ptr<TBaseEssai> Base(const std::vector<TPlage>& Fermetures) {
    auto b = std::make_unique<TBaseEssai>();
    b->Reservation(b->Hebergement("Chambre 1"), M(25), 3);
    // A case whose starting closures are not accepted fails here, before its change is judged.
    for (const TPlage& P : Fermetures) EXPECT_TRUE((*b)->TableFermeture->AjouterFermeture(M(P.Du), M(P.Au)));
    return b;
  }
};

// The state of the starting day picks the action: open, the drag closes the range; closed, it
// opens it. With 10..12 closed, a drag from 11 to 16 frees 11 and 12, leaves 13 to 16 open and
// keeps 10..10.
TEST_F(ChangementFermetureTest, GlisserFermeOuOuvre) {
  const struct {
    const char* Cas;
    std::vector<TPlage> Avant;
    // Either may be the earlier day: 12 to 10 gives the same result as 10 to 12.
    int Depart, Arrivee;
    TResultatFermeture Resultat;
    // Equal to Avant when refused: a drag from 20 to 26 meets the stay on the 25th, and not even
    // 20 to 24 get closed.
    std::vector<TPlage> Apres;
  } Cas[] = {
      {"fermer à côté d'une fermeture la prolonge", {{13, 20}}, 10, 12, TResultatFermeture::Changee, {{10, 20}}},
      {"dans l'autre sens", {{13, 20}}, 12, 10, TResultatFermeture::Changee, {{10, 20}}},
      {"entre deux fermetures les réunit", {{1, 4}, {8, 9}}, 5, 7, TResultatFermeture::Changee, {{1, 9}}},
      {"depuis un jour fermé, ouvre sans fermer", {{10, 12}}, 11, 16, TResultatFermeture::Changee, {{10, 10}}},
      {"le milieu de trois jours", {{10, 12}}, 11, 11, TResultatFermeture::Changee, {{10, 10}, {12, 12}}},
      {"une fermeture entière", {{10, 12}, {14, 15}}, 10, 15, TResultatFermeture::Changee, {}},
      {"un séjour commence dans la plage", {{1, 2}}, 20, 26, TResultatFermeture::Refusee, {{1, 2}}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    auto b = Base(C.Avant);
    TTableFermeture& T = *(*b)->TableFermeture;
    EXPECT_EQ(GlisserFermeture(T, M(C.Depart), M(C.Arrivee)), C.Resultat);
    EXPECT_EQ(Plages(T), C.Apres);
  }
}

// The new days replace the old ones, so 10..12 moved to 1..3 leaves only 1..3. Touching a
// neighbour merges: 10..15 beside 16..18 becomes 10..18.
TEST_F(ChangementFermetureTest, NouveauxJoursDUneFermeture) {
  const struct {
    const char* Cas;
    std::vector<TPlage> Avant;  // the first one is changed
    // Unlike in a drag, the order matters here: 12 to 10 is refused, not swapped.
    int Du, Au;
    TResultatFermeture Resultat;
    std::vector<TPlage> Apres;
  } Cas[] = {
      {"les deux bouts à la fois", {{10, 12}}, 8, 15, TResultatFermeture::Changee, {{8, 15}}},
      {"raccourcie des deux côtés", {{10, 20}}, 12, 14, TResultatFermeture::Changee, {{12, 14}}},
      {"déplacée loin de ses jours", {{10, 12}}, 1, 3, TResultatFermeture::Changee, {{1, 3}}},
      {"déplacée juste après", {{10, 12}}, 13, 15, TResultatFermeture::Changee, {{13, 15}}},
      {"jusqu'à sa voisine", {{10, 12}, {16, 18}}, 10, 15, TResultatFermeture::Changee, {{10, 18}}},
      {"un seul jour", {{10, 12}}, 12, 12, TResultatFermeture::Changee, {{12, 12}}},
      {"les mêmes jours", {{10, 12}}, 10, 12, TResultatFermeture::Inchangee, {{10, 12}}},
      {"sur le séjour: rien ne change", {{20, 22}}, 18, 26, TResultatFermeture::Refusee, {{20, 22}}},
      {"à l'envers: refusé", {{10, 12}}, 12, 10, TResultatFermeture::Refusee, {{10, 12}}},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    auto b = Base(C.Avant);
    TTableFermeture& T = *(*b)->TableFermeture;
    // Avant needs at least one range, since front() on an empty vector is undefined.
    const TFermeture* F = T.FermetureDuJour(M(C.Avant.front().Du));
    // Stops the test before F is dereferenced; the remaining cases are then not run.
    ASSERT_NE(F, nullptr);
    EXPECT_EQ(ChangerFermeture(T, *F, M(C.Du), M(C.Au)), C.Resultat);
    EXPECT_EQ(Plages(T), C.Apres);
  }
}
