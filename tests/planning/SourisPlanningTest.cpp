// What the mouse work on the planning reads and says, without a display:
// the runs a range or a resize may cover, and the texts of the hints and of
// the questions.
#include <gtest/gtest.h>

#include "LibKOVA/core/Cp1252.h"
#include "OutilsPlanning.h"
#include "model/Observation.h"
#include "planning/AffPlanning.h"
#include "planning/LignePlanning.h"
#include "planning/SourisPlanning.h"

namespace {

class SourisPlanningTest : public TestPlanning {
protected:
  void SetUp() override {
    TestPlanning::SetUp();
    Plage = PlageAnnee(2027);
    Lignes = std::make_unique<TTableLignePlanning>(Base.get());
  }
  int I(TJour Jour) const { return static_cast<int>(Jour - Plage.PremierJour); }

  TPlageAnnee Plage;
  std::unique_ptr<TTableLignePlanning> Lignes;
};

TEST_F(SourisPlanningTest, LesPlagesSArretentAuxSejoursIndisponibilitesEtFermetures) {
  THebergement* A = Unite("Chambre A");
  Reserver(A, Vente("Dupont"), D(10, 3, 2027), D(12, 3, 2027));
  ASSERT_TRUE(A->BasculerIndisponibilite(D(20, 3, 2027), D(22, 3, 2027)));
  Essai->Fermer(D(1, 4, 2027), D(3, 4, 2027));
  Lignes->Remplir(Plage.PremierJour, Plage.DernierJour);
  const TLignePlanning& L = *Lignes->LigneParHebergement(A);
  struct TCas {
    const char* Nom;
    TJour Depart;
    bool Indisponibles;
    TJour Fin;
  };
  const TCas Cas[] = {
      {"free up to the next stay", D(5, 3, 2027), false, D(9, 3, 2027)},
      {"free up to the unavailability", D(13, 3, 2027), false, D(19, 3, 2027)},
      {"free up to the closure", D(23, 3, 2027), false, D(31, 3, 2027)},
      {"unavailable run", D(20, 3, 2027), true, D(22, 3, 2027)},
      {"next day taken", D(9, 3, 2027), false, D(9, 3, 2027)},
      {"to the end of the range", D(5, 1, 2028), false, Plage.DernierJour},
  };
  for (const TCas& c : Cas) {
    SCOPED_TRACE(c.Nom);
    EXPECT_EQ(FinPlage(L, I(c.Depart), c.Indisponibles), I(c.Fin));
  }
  // Walking left: back to the day after the stay, the unavailability, the
  // closure, or the start of the range.
  EXPECT_EQ(DebutPlageLibre(L, I(D(19, 3, 2027))), I(D(13, 3, 2027)));
  EXPECT_EQ(DebutPlageLibre(L, I(D(10, 3, 2027))), 0);
  EXPECT_EQ(DebutPlageLibre(L, I(D(9, 4, 2027))), I(D(4, 4, 2027)));
  EXPECT_EQ(DebutPlageLibre(L, I(D(23, 3, 2027))), I(D(23, 3, 2027)));
}

TEST_F(SourisPlanningTest, TextesDesConseilsEtDesQuestions) {
  EXPECT_EQ(DateLongue(D(12, 12, 2026)), "samedi 12 décembre 2026");
  EXPECT_EQ(ConseilPlage(D(14, 12, 2026), D(16, 12, 2026)),
            "Arrivée le lundi 14 décembre 2026\r\nDépart le jeudi 17 décembre 2026\r\n3 nuit(s)");
  // The unit's name is cut to fit the message: 94 characters to add, 93
  // to remove (the name is stored in Windows-1252: é is one character).
  const std::string Nom = CP("Gîte ") + std::string(95, 'x');
  EXPECT_EQ(QuestionIndisponibilite(true, Nom),
            "Voulez vous ajouter une indisponibilité sur Gîte " + std::string(89, 'x'));
  EXPECT_EQ(QuestionIndisponibilite(false, Nom),
            "Voulez vous enlever une indisponibilité de Gîte " + std::string(88, 'x'));
  EXPECT_EQ(QuestionIndisponibilite(true, "Roulotte"), "Voulez vous ajouter une indisponibilité sur Roulotte");
}

TEST_F(SourisPlanningTest, ConseilDUnSejour) {
  THebergement* A = Unite("Chambre A");
  TVente* V = Vente("DUPONT", "Jean");
  TSejour* S = Reserver(A, V, D(14, 12, 2026), D(16, 12, 2026));
  ASSERT_NE(S, nullptr);
  S->IndexHeureArrivee = 35;
  Base->TableSejour->SetNbEnfants(S, 1);
  const TObservation* o = Base->TableObservation->ObservationSelonIndex(0);
  ASSERT_NE(o, nullptr);
  V->AjouterObservation(o->Id);
  const std::string Tete = "lundi 14 décembre 2026\r\ndu 14/12/2026 au 17/12/2026 : 3 nuit(s)\r\n" +
                           Cp1252VersUtf8(S->Hote()->NomAffiche(5));
  // The arrival hour on the first night only; the children when there are
  // some; the sale's remarks last.
  EXPECT_EQ(ConseilJour(D(14, 12, 2026), S, D(14, 12, 2026)),
            Tete + "\r\nArrivée à 17h30\r\n2 adulte(s)\r\n1 enfant(s)\r\n" + Cp1252VersUtf8(o->Libelle));
  EXPECT_EQ(ConseilJour(D(14, 12, 2026), S, D(15, 12, 2026)),
            Tete + "\r\n2 adulte(s)\r\n1 enfant(s)\r\n" + Cp1252VersUtf8(o->Libelle));
  EXPECT_EQ(ConseilJour(D(14, 12, 2026), nullptr, 0), "lundi 14 décembre 2026");
}

}  // namespace
