#include <string>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "SupportShell.h"
#include "model/Hebergement.h"
#include "model/Journal.h"
#include "model/Sejour.h"
#include "shell/SelectionSejours.h"

namespace {

const std::string QuestionRepas = "Voulez vous supprimer les repas liés aux réservations sélectionnées ?";
const std::string QuestionSupplements = "Voulez vous supprimer les suppléments liés aux réservations sélectionnées ?";

std::string QuestionSelection(int N) {
  return std::to_string(N) + " séjour(s) sélectionné(s).\nSouhaitez vous supprimer la sélection ?";
}

// Selected stays and service bookings as the tests set them; every deletion
// is written down.
class TSejoursEssai : public TSelectionSejours {
public:
  struct TSejour {
    int Numero;
    TJour PremiereNuit;
    bool Verrouillee, Repas, Supplements;
  };
  struct TSuppression {
    int Numero;
    bool Repas, Supplements;
    bool operator==(const TSuppression&) const = default;
  };
  std::vector<TSejour> Sejours;
  std::vector<TJour> Reservations;
  std::vector<TSuppression> Suppressions;

  int NombreSejours(TKOVABase&) const override { return int(Sejours.size()); }
  TJour PremiereNuit(TKOVABase&, int I) const override { return Sejours[size_t(I)].PremiereNuit; }
  bool VenteVerrouillee(TKOVABase&, int I) const override { return Sejours[size_t(I)].Verrouillee; }
  bool AvecRepas(TKOVABase&, int I) const override { return Sejours[size_t(I)].Repas; }
  bool AvecSupplements(TKOVABase&, int I) const override { return Sejours[size_t(I)].Supplements; }
  void SupprimerSejour(TKOVABase&, int I, bool Repas, bool Supplements) override {
    Suppressions.push_back({Sejours[size_t(I)].Numero, Repas, Supplements});
    Sejours.erase(Sejours.begin() + I);
  }
  int NombreReservations(TKOVABase&) const override { return int(Reservations.size()); }
  TJour JourReservation(TKOVABase&, int I) const override { return Reservations[size_t(I)]; }
};

class ServicesFicheMere : public TestShell {
protected:
  TSejoursEssai Sejours;

  void SetUp() override {
    TestShell::SetUp();
    CreerFichier();
    Base()->Modifie = 0;
    Messages.Vider();
    InstallerSelectionSejours(&Sejours);
  }
  void TearDown() override {
    InstallerSelectionSejours(nullptr);
    TestShell::TearDown();
  }
};

using S = TSejoursEssai::TSejour;
using D = TSejoursEssai::TSuppression;

}  // namespace

// The questions asked, in their order, the answers given and what is
// deleted with which lines.
TEST_F(ServicesFicheMere, SupprimerSelectionSejours) {
  struct Cas {
    const char* Nom;
    std::vector<S> Selection;
    std::vector<int> Reponses;  // answers to the questions in order
    bool Resultat;
    std::vector<std::string> Questions;
    std::vector<D> Supprimes;
    std::vector<int> Restants;
  };
  const Cas Table[] = {
      {"refusée", {{1, 10, false, true, true}}, {mrNon}, false, {QuestionSelection(1)}, {}, {1}},
      {"sans lignes liées",
       {{1, 10, false, false, false}, {2, 12, false, false, false}},
       {mrOui},
       true,
       {QuestionSelection(2)},
       {{1, false, false}, {2, false, false}},
       {}},
      {"repas puis suppléments",
       {{1, 10, false, false, true}, {2, 12, false, true, false}},
       {mrOui, mrOui, mrNon},
       true,
       {QuestionSelection(2), QuestionRepas, QuestionSupplements},
       {{1, true, false}, {2, true, false}},
       {}},
      {"repas d'une vente verrouillée non demandés",
       {{1, 10, true, true, false}, {2, 12, false, false, false}},
       {mrOui},
       true,
       {QuestionSelection(2)},
       {{2, false, false}},
       {1}},
      {"repas demandés au premier séjour modifiable",
       {{1, 10, true, true, false}, {2, 12, false, true, false}},
       {mrOui, mrNon},
       true,
       {QuestionSelection(2), QuestionRepas},
       {{2, false, false}},
       {1}},
      {"tout verrouillé: les suppléments restent demandés",
       {{1, 10, true, true, true}, {2, 12, true, true, false}},
       {mrOui, mrOui},
       true,
       {QuestionSelection(2), QuestionSupplements},
       {},
       {1, 2}},
      {"verrouillés gardés au milieu",
       {{1, 10, false, false, false}, {2, 11, true, false, false}, {3, 12, false, false, true}},
       {mrOui, mrOui},
       true,
       {QuestionSelection(3), QuestionSupplements},
       {{1, false, true}, {3, false, true}},
       {2}},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    Messages.Vider();
    Messages.Reponses.assign(c.Reponses.begin(), c.Reponses.end());
    Sejours.Sejours = c.Selection;
    Sejours.Suppressions.clear();
    Base()->Modifie = 0;
    EXPECT_EQ(Mere->SupprimerSelectionSejours(), c.Resultat);
    EXPECT_EQ(Messages.Textes(), c.Questions);
    for (const auto& B : Messages.Boites) EXPECT_EQ(B.Boutons, uint32_t(mbOui | mbNon));
    EXPECT_EQ(Sejours.Suppressions, c.Supprimes);
    std::vector<int> Restants;
    for (const S& R : Sejours.Sejours) Restants.push_back(R.Numero);
    EXPECT_EQ(Restants, c.Restants);
    EXPECT_EQ(Base()->Modifie, c.Resultat ? 1 : 0);
  }
}

TEST_F(ServicesFicheMere, CalerPlanningSurSelection) {
  struct Cas {
    const char* Nom;
    std::vector<TJour> PremieresNuits;
    std::vector<TJour> Reservations;
    TJour Attendu;
  };
  const TJour Aujourdhui_ = Aujourdhui();
  const Cas Table[] = {
      {"séjours",
       {EncoderDate(2027, 5, 3), EncoderDate(2027, 2, 1), EncoderDate(2027, 8, 9)},
       {EncoderDate(2026, 1, 1)},
       EncoderDate(2027, 2, 1)},
      {"réservations de prestation", {}, {EncoderDate(2027, 9, 9), EncoderDate(2027, 3, 4)}, EncoderDate(2027, 3, 4)},
      {"rien de sélectionné", {}, {}, Aujourdhui_},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    Sejours.Sejours.clear();
    for (TJour J : c.PremieresNuits) Sejours.Sejours.push_back({0, J, false, false, false});
    Sejours.Reservations = c.Reservations;
    Mere->DatePlanning = 1;
    Mere->CalerPlanningSurSelection();
    EXPECT_EQ(Mere->DatePlanning, c.Attendu);
  }
}

// Without an access installed, the selection is the base's selected stays.
TEST_F(ServicesFicheMere, LaSelectionDesSejoursDeLaBase) {
  InstallerSelectionSejours(nullptr);
  TTableSejour& T = *Base()->TableSejour;
  THebergement* H = Base()->TableHebergement->CreerHebergement("Chambre", 0, 0, 2, 1);
  const TJour Premier = Base()->PremierJour();
  TSejour* A = T.CreerSejour(1, Premier + 40, Premier + 41, H);
  TSejour* B = T.CreerSejour(1, Premier + 20, Premier + 22, H);
  T.CreerSejour(1, Premier + 5, Premier + 6, H);
  T.Selectionner(A->Id);
  T.Selectionner(B->Id);
  Mere->CalerPlanningSurSelection();
  EXPECT_EQ(Mere->DatePlanning, Premier + 20);
  EXPECT_TRUE(Mere->SupprimerSelectionSejours());
  EXPECT_TRUE(Messages.AMontre(QuestionSelection(2)));
  ASSERT_EQ(T.Nombre(), 1);
  EXPECT_EQ(T.SejourPosition(0)->PremiereNuit, Premier + 5);
  EXPECT_TRUE(H->EstLibre(Premier + 20, Premier + 41));
}

TEST_F(ServicesFicheMere, EditeursEtListesPartages) {
  EXPECT_EQ(Mere->GetDossierCourrier(), Dossier + "Courrier");

  // The bank accounts: the base is marked modified when the editor was left
  // without its validation after changing the list.
  struct Cas {
    bool Resultat, Modifie, BaseModifiee;
  };
  for (const Cas& c :
       {Cas{true, true, false}, Cas{false, true, true}, Cas{false, false, false}, Cas{true, false, false}}) {
    SCOPED_TRACE(std::to_string(c.Resultat) + std::to_string(c.Modifie));
    Base()->Modifie = 0;
    ServicesEcrans().GererListeArticle = [&](uint8_t Genre, bool& Modifie, bool AvecCommandes) {
      EXPECT_EQ(Genre, 6);
      EXPECT_TRUE(AvecCommandes);
      Modifie = c.Modifie;
      return c.Resultat;
    };
    EXPECT_EQ(Mere->GererComptesBancaires(), c.Resultat);
    EXPECT_EQ(Base()->Modifie, c.BaseModifiee ? 1 : 0);
  }

  // A new sale: the base is marked modified only when one was made.
  for (bool Faite : {false, true}) {
    Base()->Modifie = 0;
    ServicesEcrans().AjouterVente = [&] { return Faite; };
    EXPECT_EQ(Mere->AjouterVente(), Faite);
    EXPECT_EQ(Base()->Modifie, Faite ? 1 : 0);
  }

  // The expense editor's notices reach the screen that listens.
  std::vector<std::pair<int32_t, int32_t>> Notes;
  Mere->SurModificationDepense = [&](int32_t A, int32_t B) { Notes.push_back({A, B}); };
  ServicesEcrans().SaisirDepense = [](bool Nouvelle, std::function<void(int32_t, int32_t)> Signaler) {
    Signaler(Nouvelle ? 1 : 2, 7);
    return Nouvelle;
  };
  EXPECT_TRUE(Mere->AjouterDepense());
  EXPECT_FALSE(Mere->ModifierSelectionDepense());
  EXPECT_EQ(Notes, (std::vector<std::pair<int32_t, int32_t>>{{1, 7}, {2, 7}}));
  Mere->SurModificationDepense = nullptr;

  // The movement dialog: on a new movement of the journal, or on the
  // selection; True only when it saved.
  TJournal Journal(nullptr);
  TJournal* Vu = nullptr;
  int Enregistrements = 1;
  ServicesEcrans().SaisirMouvementCompte = [&](TJournal* J, std::function<void()> Enregistre) {
    Vu = J;
    for (int i = 0; i < Enregistrements; ++i) Enregistre();
  };
  Base()->Modifie = 0;
  EXPECT_TRUE(Mere->AjouterMouvementCompte(&Journal));
  EXPECT_EQ(Vu, &Journal);
  EXPECT_EQ(Base()->Modifie, 1);
  EXPECT_TRUE(Mere->ModifierSelectionMouvementCompte());
  EXPECT_EQ(Vu, nullptr);
  Enregistrements = 0;
  EXPECT_FALSE(Mere->AjouterMouvementCompte(&Journal));
  EXPECT_FALSE(Mere->ModifierSelectionMouvementCompte());
  EXPECT_EQ(Mere->MouvementEnregistre, 0);
}
