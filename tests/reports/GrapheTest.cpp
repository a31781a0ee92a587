/*
 * Checks how points gather into a chart series and what the charts then draw from it. Rows are
 * added to a TGraphe one by one, or cumulated onto the point that already has their key or label,
 * and Contenu turns the result into plain values that can be compared whole. The later tests go
 * from a TTableGraphe to the labels and heights that PointsLibelles and PointsCourbe give, and
 * from a mask to the charts it permits.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "reports/Graphe.h"

namespace {

// The cut at 50 falls exactly between the letters and the digits, so a label cut one character too
// late would show a digit.
const std::string Long60 = std::string(50, 'a') + "0123456789";

// The labels, keys and values of a series, in order.
struct TAttendu {
  std::string Libelle;
  int32_t Cle;
  int64_t Valeur;
  // Lets EXPECT_EQ compare whole vectors, so a missing point, a wrong order and a wrong sum fail
  // alike.
  bool operator==(const TAttendu&) const = default;
};
std::vector<TAttendu> Contenu(const TGraphe& G) {
  std::vector<TAttendu> R;
  for (int i = 0; i < G.NombrePoints(); ++i) R.push_back({G.Point(i)->Libelle, G.Point(i)->Cle, G.Point(i)->Valeur});
  return R;
}
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TAttendu; without it a failure would not show the fields by value.
void PrintTo(const TAttendu& A, std::ostream* O) { *O << "{" << A.Libelle << ", " << A.Cle << ", " << A.Valeur << "}"; }

}  // namespace

TEST(Graphe, UneSerieGardeSesPointsDansLOrdreEtCoupeLesLibellesA50) {
  TGraphe G;
  EXPECT_TRUE(G.Titre.empty());
  EXPECT_EQ(G.NombrePoints(), 0);
  EXPECT_EQ(G.Point(0), nullptr);
  TPointGraphe* A = G.AjouterPoint("mars", 3, 30);
  G.AjouterPoint(Long60, 0, 10);
  G.AjouterPoint("mars", 5, 7);   // a second point of the same label
  G.AjouterPoint("avril", 3, 1);  // and of the same key
  EXPECT_EQ(G.NombrePoints(), 4);
  // The pointer given by the first addition still designates point 0 after three more, so a
  // growing series does not move its points.
  EXPECT_EQ(G.Point(0), A);
  EXPECT_EQ(G.Point(4), nullptr);
  EXPECT_EQ(G.Point(-1), nullptr);
  EXPECT_EQ(G.Point(1)->Libelle, Long60.substr(0, 50));

  // The lookups run while this array is built, so the four points must have been added before it.
  const struct {
    const char* Cas;
    TPointGraphe* Obtenu;
    int Attendu;  // index of the point, -1: none
  } Cas[] = {
      {"the first point of a key", G.PointParCle(3), 0},
      {"a key of no point", G.PointParCle(4), -1},
      {"the first point of a label", G.PointParLibelle("mars"), 0},
      {"a long label, cut to 50 on both sides", G.PointParLibelle(Long60.substr(0, 50) + "zz"), 1},
      {"labels are compared exactly (case)", G.PointParLibelle("Mars"), -1},
      {"labels are compared exactly (spaces)", G.PointParLibelle("mars "), -1},
      {"a shorter label is another label", G.PointParLibelle(Long60.substr(0, 49)), -1},
  };
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Cas);
    // Pointers are compared, not contents: points 0 and 2 are both "mars", and only the address
    // tells that the first one was found.
    EXPECT_EQ(C.Obtenu, C.Attendu < 0 ? nullptr : G.Point(C.Attendu));
  }

  G.TablePoints.Vider();
  EXPECT_EQ(G.NombrePoints(), 0);
  EXPECT_EQ(G.PointParCle(3), nullptr);
  EXPECT_EQ(G.PointParLibelle("mars"), nullptr);
  G.AjouterPoint("mai", 3, 2);
  // Key 3 belonged to "mars" before the series was emptied; finding "mai" shows that no old entry
  // answers for it.
  EXPECT_EQ(G.PointParCle(3)->Libelle, "mai");
}

TEST(Graphe, LesLignesDUnEcranSeCumulentParJourEtParMois) {
  // Rows of a list screen: (day, amount in hundredths), as a receipts list
  // gives them.
  const TJour J10 = EncoderDate(2024, 1, 10), J31 = EncoderDate(2024, 1, 31), F2 = EncoderDate(2024, 2, 2);
  // Traced by day: 10000 - 500 = 9500 and 2550 + 1 = 2551. Traced by month: January makes 9500 +
  // 2551 = 12051. Points stand in the order their key first came, so later rows of 10 January do
  // not move it.
  const struct {
    TJour Jour;
    int32_t Montant;
  } Lignes[] = {{J10, 10000}, {J31, 2550}, {J10, -500}, {F2, 123456}, {J31, 1}};
  TTableGraphe T;
  EXPECT_EQ(T.Debut, 0);
  EXPECT_EQ(T.Fin, 0);
  EXPECT_FALSE(T.EnCentimes);
  for (const auto& L : Lignes) {
    CumulerParCle(T.SerieDatee, DateCourte(L.Jour), L.Jour, L.Montant);
    // The first day of the month serves as key, which is what brings 10 and 31 January onto one
    // point.
    CumulerParCle(T.SerieLibellee, LibelleMois(L.Jour), PremierJourMois(AnneeDe(L.Jour), MoisDe(L.Jour)), L.Montant);
  }
  EXPECT_EQ(Contenu(T.SerieDatee),
            (std::vector<TAttendu>{{"10/01/2024", J10, 9500}, {"31/01/2024", J31, 2551}, {"02/02/2024", F2, 123456}}));
  EXPECT_EQ(Contenu(T.SerieLibellee), (std::vector<TAttendu>{{"janvier2024", EncoderDate(2024, 1, 1), 12051},
                                                             {CP("février2024"), EncoderDate(2024, 2, 1), 123456}}));

  // Groups that are not periods: by label, key 0.
  TGraphe Pays;
  for (const char* P : {"France", "Belgique", "France", "Suisse", "Belgique", "France"})
    CumulerParLibelle(Pays, P, 0, 2);
  EXPECT_EQ(Contenu(Pays), (std::vector<TAttendu>{{"France", 0, 6}, {"Belgique", 0, 4}, {"Suisse", 0, 2}}));
}

TEST(Graphe, UneSommePasseLesEntiersDe32BitsSansBorne) {
  // Held in 64 bits so that 2 * Max and Min - 1 in the table below do not overflow while the
  // expected sums are computed.
  constexpr int64_t Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();
  const struct {
    int64_t Premier, Second, Attendu;
  } Cas[] = {{Max - 5, 5, Max}, {Max - 5, 6, Max + 1}, {Max, Max, 2 * Max}, {Min + 1, -2, Min - 1}, {Max, Min, -1}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(testing::Message() << C.Premier << " + " << C.Second);
    TGraphe G;
    CumulerParCle(G, "", 1, C.Premier);
    // The key differs from the first call's but the label is the same empty one, so the amount
    // must join the existing point; a search by key would leave two points.
    CumulerParLibelle(G, "", 2, C.Second);
    EXPECT_EQ(G.NombrePoints(), 1);
    EXPECT_EQ(G.Point(0)->Valeur, C.Attendu);
  }
}

TEST(Graphe, LeLibelleDUnMoisEstSonNomLongSuiviDeLAnnee) {
  const struct {
    TJour Jour;
    const char* Attendu;  // UTF-8
  } Cas[] = {{EncoderDate(2024, 2, 29), "février2024"},
             {EncoderDate(2025, 8, 1), "août2025"},
             {EncoderDate(2025, 12, 31), "décembre2025"},
             {EncoderDate(1999, 1, 1), "janvier1999"}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Attendu);
    EXPECT_EQ(LibelleMois(C.Jour), CP(C.Attendu));
  }
}

TEST(Graphe, CeQueLesGraphiquesMontrentDesPoints) {
  // In hundredths, 123456 reads 1234,56 and stands 1234.56 high; otherwise the integer serves as
  // it is. The case of -50 checks that the sign survives when the whole part is 0.
  const struct {
    bool EnCentimes;
    int32_t Valeur;
    const char* Libelle;
    double Hauteur;
  } Cas[] = {{true, 123456, "Gîte:1234,56", 1234.56},
             {false, 123456, "Gîte:123456", 123456},
             {true, -50, "Gîte:-0,50", -0.5},
             {true, 0, "Gîte:0,00", 0},
             {false, 7, "Gîte:7", 7}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Libelle);
    TTableGraphe T;
    T.EnCentimes = C.EnCentimes;
    T.SerieLibellee.AjouterPoint(CP("Gîte"), 0, C.Valeur);
    T.SerieDatee.AjouterPoint("", EncoderDate(2024, 7, 14), C.Valeur);
    EXPECT_EQ(PointsLibelles(T), (std::vector<TPointTrace>{{CP(C.Libelle), C.Hauteur}}));
    // The line chart labels each point with the date of its key, whatever
    // its own label.
    EXPECT_EQ(PointsCourbe(T), (std::vector<TPointTrace>{{"14/07/2024", C.Hauteur}}));
  }
  TTableGraphe Vide;
  EXPECT_TRUE(PointsLibelles(Vide).empty());
  EXPECT_TRUE(PointsCourbe(Vide).empty());
}

TEST(Graphe, LeMasqueDitLesGraphiquesPermisEtLePremierMontre) {
  // Bit values as the cases show them: 1 for ggCourbe, 2 for ggSecteur, 4 for ggHisto. Thus 5
  // permits the first and the last, and ggCourbe comes first. When none of these bits is set, as
  // in 0 and 0xF8, PremierGraphe still answers ggHisto although it is not permitted.
  const struct {
    uint8_t Masque;
    bool Courbe, Secteur, Histo;
    int Premier;
  } Cas[] = {
      {7, true, true, true, ggCourbe},   {6, false, true, true, ggSecteur}, {5, true, false, true, ggCourbe},
      {4, false, false, true, ggHisto},  {3, true, true, false, ggCourbe},  {2, false, true, false, ggSecteur},
      {1, true, false, false, ggCourbe}, {0, false, false, false, ggHisto}, {0xF8, false, false, false, ggHisto}};
  for (const auto& C : Cas) {
    SCOPED_TRACE(int(C.Masque));
    EXPECT_EQ(GrapheAutorise(C.Masque, ggCourbe), C.Courbe);
    EXPECT_EQ(GrapheAutorise(C.Masque, ggSecteur), C.Secteur);
    EXPECT_EQ(GrapheAutorise(C.Masque, ggHisto), C.Histo);
    // 0xF8 has the bit of value 8 set, yet chart 3 is refused: the number must be a known chart,
    // whatever the mask holds.
    EXPECT_FALSE(GrapheAutorise(C.Masque, 3));
    EXPECT_EQ(PremierGraphe(C.Masque), C.Premier);
  }
}
