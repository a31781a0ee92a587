#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "LibKOVA/core/Horloge.h"
#include "SupportShell.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Journal.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/Supplement.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"
#include "shell/SelectionSejours.h"
#include "ListeArticleEssai.h"

namespace {

const std::string QuestionRepas = "Voulez vous supprimer les repas liés aux réservations sélectionnées ?";
const std::string QuestionSupplements = "Voulez vous supprimer les suppléments liés aux réservations sélectionnées ?";

std::string QuestionSelection(int N) {
  return std::to_string(N) + " séjour(s) sélectionné(s).\nSouhaitez vous supprimer la sélection ?";
}

// The meal that the meal lines carry (the default adult meal, taken off by
// the night's adults).
constexpr int32_t RepasAdulte = 1;
constexpr int Nuits = 2;

// A selected stay as a case describes it: its number, and its sale's state.
struct TSejourCas {
  int Numero;
  bool Verrouillee = false;
  bool Repas = false;        // the sale's invoice has the adults' meals of the stay's nights
  bool Supplements = false;  // and one supplement on each of its nights
  bool Validee = false;      // the sale's invoice is validated
};

class ServicesFicheMere : public TestShell {
protected:
  int Unites = 0;
  // A validated invoice's stay has no copy on its sale's current invoice.
  bool SansCopie = false;

  void SetUp() override {
    TestShell::SetUp();
    CreerFichier();
    Base()->Modifie = 0;
    Messages.Vider();
  }

  // A sale of a new guest with a stay of two nights in a unit of its own,
  // on its current invoice, with the lines and state the case says.
  TSejour* Sejour(const TSejourCas& C, TJour PremiereNuit) {
    TKOVABase& B = *Base();
    const std::string Nom = "Unite " + std::to_string(++Unites);
    THebergement* H = B.TableHebergement->CreerHebergement(Nom, TVente::SansCouleur, 0, 2, 0);
    THote* Hote = B.TableHote->CreerHote("Hote " + std::to_string(Unites), "", 0);
    TVente* V = H && Hote ? B.TableVente->CreerVente(Hote->Id, PremiereNuit, 0) : nullptr;
    TFacture* F = V ? V->Facture() : nullptr;
    TSejour* S = F ? B.TableSejour->CreerSejour(F->Id, PremiereNuit, PremiereNuit + Nuits - 1, H) : nullptr;
    EXPECT_NE(S, nullptr) << C.Numero;
    if (!S) return nullptr;
    for (TJour J = PremiereNuit; J < PremiereNuit + Nuits; ++J) {
      if (C.Repas) B.TableRelationFactureRepas->AjouterQuantiteLigne(F->Id, RepasAdulte, J, 2);
      if (C.Supplements) B.TableRelationFactureSupplement->AjouterQuantiteLigne(F->Id, IdSupplement(), J, 1);
    }
    V->Verrouillee = C.Verrouillee;
    if (C.Validee)
      F->SetValidee(1);
    if (C.Validee && SansCopie) {
      // The sale has already re-issued its invoice, and the stay's copy went
      // from the new one: the validated invoice's stay has nothing to change.
      TFacture* N = V->FactureModifiable();
      TSejour* Copie = N ? N->SejourDe(H->Id, PremiereNuit) : nullptr;
      EXPECT_NE(Copie, nullptr);
      if (Copie) B.TableSejour->SupprimerSejour(Copie, false, false);
    }
    return S;
  }

  int32_t IdSupplement() {
    TTableSupplement& T = *Base()->TableSupplement;
    if (T.Nombre() == 0) T.Renommer(T.NouveauSupplement(), "Draps");
    return T.SupplementPosition(0)->Id;
  }
};

}  // namespace

// The questions asked, in their order, the answers given, the stays deleted
// and the lines of their nights taken off with them or kept; the stays of
// locked sales and of validated invoices stay selected, their lines as they
// were.
TEST_F(ServicesFicheMere, SupprimerSelectionSejours) {
  // A stay of a validated invoice that its sale re-issued without it.
  SansCopie = true;
  struct Cas {
    const char* Nom;
    std::vector<TSejourCas> Selection;
    std::vector<int> Reponses;  // answers to the questions in order
    bool Resultat;
    std::vector<std::string> Questions;
    std::vector<int> Restants;  // still selected, in order; the others are deleted
    bool RepasRetires = false, SupplementsRetires = false;
  };
  const Cas Table[] = {
      {"refusée", {{1, false, true, true}}, {mrNon}, false, {QuestionSelection(1)}, {1}},
      {"sans lignes liées", {{1}, {2}}, {mrOui}, true, {QuestionSelection(2)}, {}},
      {"repas puis suppléments",
       {{1, false, false, true}, {2, false, true, false}},
       {mrOui, mrOui, mrNon},
       true,
       {QuestionSelection(2), QuestionRepas, QuestionSupplements},
       {},
       true,
       false},
      {"repas d'une vente verrouillée non demandés",
       {{1, true, true, false}, {2}},
       {mrOui},
       true,
       {QuestionSelection(2)},
       {1}},
      {"repas demandés au premier séjour modifiable",
       {{1, true, true, false}, {2, false, true, false}},
       {mrOui, mrNon},
       true,
       {QuestionSelection(2), QuestionRepas},
       {1}},
      {"tout verrouillé: les suppléments restent demandés",
       {{1, true, true, true}, {2, true, true, false}},
       {mrOui, mrOui},
       true,
       {QuestionSelection(2), QuestionSupplements},
       {1, 2},
       false,
       true},
      {"verrouillés gardés au milieu",
       {{1}, {2, true}, {3, false, false, true}},
       {mrOui, mrOui},
       true,
       {QuestionSelection(3), QuestionSupplements},
       {2},
       false,
       true},
      {"facture validée gardée telle quelle",
       {{1, false, true, true, true}, {2, false, true, false}},
       {mrOui, mrOui, mrOui},
       true,
       {QuestionSelection(2), QuestionRepas, QuestionSupplements},
       {1},
       true,
       true},
  };
  TJour Nuit = Base()->PremierJour() + 40;
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    TTableSejour& T = *Base()->TableSejour;
    T.ViderSelection();
    std::map<int, int32_t> Ids;
    std::map<int32_t, TSejourCas> CasDe;
    for (const TSejourCas& S : c.Selection) {
      TSejour* s = Sejour(S, Nuit += 10);
      ASSERT_NE(s, nullptr);
      Ids[S.Numero] = s->Id;
      CasDe[s->Id] = S;
      T.Selectionner(s->Id);
    }
    // The lines of each sale's invoice, by stay.
    std::map<int32_t, int32_t> Facture;
    for (const auto& [Id, S] : CasDe) Facture[Id] = T.ChercherParId(Id)->IdFacture();
    Messages.Vider();
    Messages.Reponses.assign(c.Reponses.begin(), c.Reponses.end());
    Base()->Modifie = 0;
    EXPECT_EQ(Mere->SupprimerSelectionSejours(), c.Resultat);
    EXPECT_EQ(Messages.Textes(), c.Questions);
    for (const auto& B : Messages.Boites) EXPECT_EQ(B.Boutons, uint32_t(mbOui | mbNon));
    std::vector<int> Restants;
    for (int i = 0; i < T.NombreSelectionnes(); ++i)
      for (const auto& [Numero, Id] : Ids)
        if (T.IdSelectionne(i) == Id) Restants.push_back(Numero);
    EXPECT_EQ(Restants, c.Restants);
    for (const auto& [Id, S] : CasDe) {
      SCOPED_TRACE(S.Numero);
      const bool Restant = std::find(c.Restants.begin(), c.Restants.end(), S.Numero) != c.Restants.end();
      EXPECT_EQ(T.ChercherParId(Id) != nullptr, Restant);
      const int32_t F = Facture[Id];
      if (S.Repas) {
        EXPECT_EQ(Base()->TableRelationFactureRepas->LigneQuantite(F, RepasAdulte),
                  !Restant && c.RepasRetires ? 0 : 2 * Nuits);
      }
      if (S.Supplements) {
        EXPECT_EQ(Base()->TableRelationFactureSupplement->LigneQuantite(F, IdSupplement()),
                  !Restant && c.SupplementsRetires ? 0 : Nuits);
      }
    }
    EXPECT_EQ(Base()->Modifie, c.Resultat ? 1 : 0);
  }
}

// A stay of a validated invoice whose sale re-issues it: the sealed invoice
// keeps its stay and its meals, the copy on the new invoice goes with its
// meals, and the stay leaves the selection.
TEST_F(ServicesFicheMere, SejourDUneFactureValideeSupprimeDeSaReemission) {
  TKOVABase& B = *Base();
  TSejour* S = Sejour({1, false, true, false, true}, B.PremierJour() + 50);
  ASSERT_NE(S, nullptr);
  const int32_t Id = S->Id, Scellee = S->IdFacture();
  B.TableSejour->Selectionner(Id);
  Messages.Reponses = {mrOui, mrOui};
  EXPECT_TRUE(Mere->SupprimerSelectionSejours());
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{QuestionSelection(1), QuestionRepas}));
  EXPECT_EQ(B.TableSejour->NombreSelectionnes(), 0);
  ASSERT_NE(B.TableSejour->ChercherParId(Id), nullptr);
  EXPECT_EQ(B.TableRelationFactureRepas->LigneQuantite(Scellee, RepasAdulte), 2 * Nuits);
  const TFacture* Nouvelle = B.TableSejour->ChercherParId(Id)->Vente()->Facture();
  ASSERT_NE(Nouvelle->Id, Scellee);
  EXPECT_EQ(Nouvelle->NombreSejours(), 0);
  EXPECT_EQ(B.TableRelationFactureRepas->LigneQuantite(Nouvelle->Id, RepasAdulte), 0);
}

// The planning goes to the earliest first night of the selected stays, else
// to the earliest day of the selected service bookings, else to today.
TEST_F(ServicesFicheMere, CalerPlanningSurSelection) {
  TKOVABase& B = *Base();
  const TJour P = B.PremierJour();
  TSejour* Mai = Sejour({1}, P + 120);
  TSejour* Fevrier = Sejour({2}, P + 31);
  TSejour* Aout = Sejour({3}, P + 220);
  ASSERT_TRUE(Mai && Fevrier && Aout);
  TPrestation* Massage = B.TablePrestation->NouvellePrestation();
  ASSERT_NE(Massage, nullptr);
  Massage->Renommer("Massage");
  TTableSupplementPrestation& Reservations = *B.TableSupplementPrestation;
  auto Reserver = [&](TJour J) {
    TSupplementPrestation* r = B.TableRelationFacturePrestation->AjouterReservation(
        Mai->IdFacture(), Massage->Id, Reservations.CreneauDuJour(J) + 100, 6);
    EXPECT_NE(r, nullptr);
    return r ? r->Id : 0;
  };
  const int32_t Septembre = Reserver(P + 250), Mars = Reserver(P + 62), Janvier = Reserver(P + 3);
  struct Cas {
    const char* Nom;
    std::vector<int32_t> Sejours, Reservations;
    TJour Attendu;
  };
  const Cas Table[] = {
      {"séjours, avant les réservations", {Mai->Id, Fevrier->Id, Aout->Id}, {Janvier}, P + 31},
      {"réservations de prestation", {}, {Septembre, Mars}, P + 62},
      {"rien de sélectionné", {}, {}, Aujourdhui()},
  };
  for (const Cas& c : Table) {
    SCOPED_TRACE(c.Nom);
    B.TableSejour->ViderSelection();
    Reservations.ViderSelection();
    for (int32_t Id : c.Sejours) B.TableSejour->Selectionner(Id);
    for (int32_t Id : c.Reservations) Reservations.Selectionner(Id);
    Mere->DatePlanning = 1;
    Mere->CalerPlanningSurSelection();
    EXPECT_EQ(Mere->DatePlanning, c.Attendu);
  }
}

// A stay made by the table alone (no sale behind its invoice) goes like
// any other, and frees its unit.
TEST_F(ServicesFicheMere, SejourSansVente) {
  TTableSejour& T = *Base()->TableSejour;
  THebergement* H = Base()->TableHebergement->CreerHebergement("Chambre", 0, 0, 2, 1);
  const TJour Premier = Base()->PremierJour();
  TSejour* A = T.CreerSejour(0, Premier + 40, Premier + 41, H);
  T.CreerSejour(0, Premier + 5, Premier + 6, H);
  T.Selectionner(A->Id);
  EXPECT_TRUE(Mere->SupprimerSelectionSejours());
  EXPECT_TRUE(Messages.AMontre(QuestionSelection(1)));
  ASSERT_EQ(T.Nombre(), 1);
  EXPECT_EQ(T.SejourPosition(0)->PremiereNuit(), Premier + 5);
  EXPECT_TRUE(H->EstLibre(Premier + 40, Premier + 41));
}

TEST_F(ServicesFicheMere, EditeursEtListesPartages) {
  EXPECT_EQ(Mere->GetDossierCourrier(), Dossier + "Courrier");

  // The bank accounts: the base is marked modified when the list was
  // changed, validated or not; an account chosen marks nothing.
  struct Cas {
    bool Resultat, Modifie, BaseModifiee;
  };
  for (const Cas& c :
       {Cas{true, true, true}, Cas{false, true, true}, Cas{false, false, false}, Cas{true, false, false}}) {
    SCOPED_TRACE(std::to_string(c.Resultat) + std::to_string(c.Modifie));
    Base()->Modifie = 0;
    RepondreListeArticle([&](uint8_t Genre, bool& Modifie, bool AvecCommandes) {
      EXPECT_EQ(Genre, 6);
      EXPECT_TRUE(AvecCommandes);
      Modifie = c.Modifie;
      return c.Resultat;
    });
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
