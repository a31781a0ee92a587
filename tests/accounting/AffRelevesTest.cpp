// The bank and VAT statements without a display: the statements made up to
// a chosen month, the dialogs' month and year lists, the questions before a
// deletion and what goes, and the VAT statement's check mark kept in the
// statement through a save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Horloge.h"
#include "accounting/AffReleves.h"
#include "model/CompteBancaire.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "shell/AffBancaire.h"
#include "support/BaseEssai.h"
#include "support/FicheMereEssai.h"
#include "support/Support.h"

namespace {

class TFicheMereReleves : public TFicheMereEssai {
public:
  TKOVABase* Base = nullptr;
  TKOVABase* GetBase(int) const override { return Base; }
};

class Releves : public TestKova {
protected:
  void SetUp() override {
    TestKova::SetUp();
    Essai = std::make_unique<TBaseEssai>();
    Fiche.Base = &**Essai;
    InstallerFicheMere(&Fiche);
  }
  void TearDown() override {
    InstallerFicheMere(nullptr);
    Essai.reset();
    TestKova::TearDown();
  }
  TKOVABase& B() { return **Essai; }
  const TCompteBancaire* Banque() { return B().CompteBancaireDefaut(); }

  template <class R>
  static std::vector<std::string> Libelles(const std::vector<R*>& Releves) {
    std::vector<std::string> L;
    for (const R* r : Releves) L.push_back(r->Libelle);
    return L;
  }

  std::unique_ptr<TBaseEssai> Essai;
  TFicheMereReleves Fiche;
};

std::vector<std::string> TextesMoisReleves(const std::vector<TMoisReleve>& Mois) {
  std::vector<std::string> T;
  for (const TMoisReleve& M : Mois) T.push_back(M.Texte);
  return T;
}

}  // namespace

// From the day after the last statement to the end chosen in the dialog's
// list, as "Ajouter..." makes them.
TEST_F(Releves, LesRelevesFaitsJusquAuMoisChoisi) {
  struct TCas {
    const char* Nom;
    bool Tva;
    uint8_t Trimestriel;
    TJour DernierJour;  // the last statement holds it; 0: none
    int Annee;          // the year and the item chosen in the month list
    int Element;
    std::vector<const char*> Attendus;
  };
  const TCas Cas[] = {
      {"banque, fin janvier, avril choisi", false, 0, Jour(2026, 1, 31), 2026, 2,
       {"février 2026", "mars 2026", "avril 2026"}},
      {"TVA par trimestre, fin mars, deuxième élément", true, 1, Jour(2026, 3, 31), 2026, 1,
       {"2ème trimestre 2026", "3ème trimestre 2026"}},
      {"TVA par mois, fin janvier, avril choisi", true, 0, Jour(2026, 1, 31), 2026, 2,
       {"février 2026", "mars 2026", "avril 2026"}},
      {"TVA par trimestre jusqu'à la fin de l'année suivante", true, 1, Jour(2026, 12, 31), 2027, 3,
       {"1er trimestre 2027", "2ème trimestre 2027", "3ème trimestre 2027", "4ème trimestre 2027"}},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Nom);
    B().TableReleveBancaire->Vider();
    B().TableReleveTVA->Vider();
    B().ReleveTVATrimestriel = C.Trimestriel;
    // The last statement: a month, or a quarter when it ends one.
    if (C.Tva) {
      B().ReleveTVATrimestriel = C.Trimestriel && MoisDe(C.DernierJour) % 3 == 0 ? 1 : 0;
      ASSERT_NE(B().TableReleveTVA->ReleveDeLaDate(C.DernierJour), nullptr);
      B().ReleveTVATrimestriel = C.Trimestriel;
    } else {
      ASSERT_NE(B().TableReleveBancaire->ReleveDeLaDate(C.DernierJour, Banque()), nullptr);
    }
    const TJour Debut = C.Tva ? B().TableReleveTVA->DebutProchainReleve()
                              : B().TableReleveBancaire->DebutProchainReleve(Banque()->Id);
    EXPECT_EQ(Debut, C.DernierJour + 1);
    const std::vector<TMoisReleve> Mois =
        C.Tva ? MoisReleveTVA(Debut, C.Annee, C.Trimestriel != 0) : MoisReleveBancaire(Debut, C.Annee);
    ASSERT_LT(C.Element, static_cast<int>(Mois.size()));
    const TJour Fin = FinReleve(C.Annee, Mois[static_cast<size_t>(C.Element)].Mois);
    std::vector<std::string> Attendus;
    for (const char* A : C.Attendus) Attendus.push_back(CP(A));
    if (C.Tva)
      EXPECT_EQ(Libelles(CreerRelevesTVA(B(), Debut, Fin)), Attendus);
    else
      EXPECT_EQ(Libelles(CreerRelevesBancaires(B(), Banque(), Debut, Fin)), Attendus);
    EXPECT_EQ(C.Tva ? B().TableReleveTVA->Nombre() : B().TableReleveBancaire->Nombre(),
              static_cast<int>(Attendus.size()) + 1);
  }
}

// Nothing between a month's last day and the end of that month; nothing
// without bank account; a long run of quarters steps over none.
TEST_F(Releves, LesBornesDesCreations) {
  B().TableReleveBancaire->Vider();
  B().TableReleveTVA->Vider();
  const TJour Dernier = Jour(2026, 5, 31);
  EXPECT_TRUE(CreerRelevesBancaires(B(), Banque(), Dernier, FinReleve(2026, 5)).empty());
  EXPECT_TRUE(CreerRelevesTVA(B(), Dernier, FinReleve(2026, 5)).empty());
  EXPECT_TRUE(CreerRelevesBancaires(B(), nullptr, Jour(2026, 1, 1), FinReleve(2026, 12)).empty());
  EXPECT_EQ(B().TableReleveBancaire->Nombre() + B().TableReleveTVA->Nombre(), 0);

  // Forty years of quarters (the dialog offers as many): each once.
  B().ReleveTVATrimestriel = 1;
  const std::vector<TReleveTVA*> T = CreerRelevesTVA(B(), Jour(2026, 1, 1), FinReleve(2065, 12));
  ASSERT_EQ(T.size(), 160u);
  for (size_t i = 1; i < T.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(T[i]->Debut, T[i - 1]->Fin + 1);
  }
  // Every month of a year for a bank account.
  EXPECT_EQ(CreerRelevesBancaires(B(), Banque(), Jour(2027, 1, 1), FinReleve(2027, 12)).size(), 12u);
}

TEST_F(Releves, LesListesDuDialogue) {
  EXPECT_EQ(AnneesReleve(Jour(2026, 2, 1), 2029), (std::vector<int>{2026, 2027, 2028, 2029}));
  EXPECT_EQ(AnneesReleve(Jour(2026, 2, 1), 2020), (std::vector<int>{2026}));

  const std::vector<std::string> Banque = TextesMoisReleves(MoisReleveBancaire(Jour(2026, 2, 1), 2026));
  ASSERT_EQ(Banque.size(), 11u);
  EXPECT_EQ(Banque.front(), CP("28 février"));
  EXPECT_EQ(Banque.back(), CP("31 décembre"));
  // A later year starts in January; February of a leap year has 29 days.
  const std::vector<std::string> Bissextile = TextesMoisReleves(MoisReleveBancaire(Jour(2026, 2, 1), 2028));
  ASSERT_EQ(Bissextile.size(), 12u);
  EXPECT_EQ(Bissextile[0], "31 janvier");
  EXPECT_EQ(Bissextile[1], CP("29 février"));

  EXPECT_EQ(TextesMoisReleves(MoisReleveTVA(Jour(2026, 4, 1), 2026, true)),
            (std::vector<std::string>{"30 juin", "30 septembre", CP("31 décembre")}));
  EXPECT_EQ(TextesMoisReleves(MoisReleveTVA(Jour(2026, 2, 1), 2026, true)),
            (std::vector<std::string>{"30 avril", "31 juillet", "31 octobre"}));
  for (const TJour Debut : {Jour(2026, 11, 1), Jour(2026, 12, 1)}) {
    EXPECT_TRUE(MoisReleveTVA(Debut, 2026, true).empty());
    EXPECT_EQ(TextesMoisReleves(MoisReleveTVA(Debut, 2027, true)),
              (std::vector<std::string>{"31 mars", "30 juin", "30 septembre", CP("31 décembre")}));
  }
  const std::vector<TMoisReleve> Mensuel = MoisReleveTVA(Jour(2026, 10, 1), 2026, false);
  ASSERT_EQ(Mensuel.size(), 3u);
  EXPECT_EQ(Mensuel[0].Texte, "1er octobre");
  EXPECT_EQ(Mensuel[2].Texte, CP("1er décembre"));
  EXPECT_EQ(Mensuel[2].Mois, 12);
  EXPECT_EQ(FinReleve(2028, 2), Jour(2028, 2, 29));
}

// Three selected statements, one of them in use: the question says how many
// cannot go, out of how many; the two others go.
TEST_F(Releves, LaSuppressionDesRelevesBancaires) {
  TTableReleveBancaire& T = *B().TableReleveBancaire;
  TReleveBancaire* Mars = T.ReleveDeLaDate(Jour(2026, 3, 1), Banque());
  TReleveBancaire* Avril = T.ReleveDeLaDate(Jour(2026, 4, 1), Banque());
  TReleveBancaire* Mai = T.ReleveDeLaDate(Jour(2026, 5, 1), Banque());
  TPaiement* P = Essai->Paiement(Essai->Vente(Jour(2026, 4, 2)), 5000);
  B().TablePaiement->FixerReleveBancaire(P, Avril);
  const int Avant = T.Nombre();
  struct TCas {
    std::vector<TReleveBancaire*> Choisis;
    std::string Message;
    bool Question;
    size_t Partants;
  };
  const TCas Cas[] = {
      {{Avril}, "Suppression impossible. Cet article est utilisé.", false, 0},
      {{Mars, Mai}, "Souhaitez vous supprimer la sélection ?", true, 2},
      {{Mars, Avril, Mai}, "1/3 relevé(s) ne peuvent être supprimé(s).\r\nVoulez vous continuer ?", true, 2},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Message);
    T.ViderSelection();
    for (TReleveBancaire* R : C.Choisis) T.Selectionner(R->Id);
    TTableAffReleveBancaire Lignes;
    Lignes.Remplir();
    ASSERT_EQ(Lignes.NombreSelectionnes(), static_cast<int>(C.Choisis.size()));
    const TSuppressionReleves S = PreparerSuppressionRelevesBancaires(Lignes);
    EXPECT_EQ(S.Message, C.Message);
    EXPECT_EQ(S.Question, C.Question);
    EXPECT_EQ(S.Ids.size(), C.Partants);
  }
  TTableAffReleveBancaire Lignes;
  Lignes.Remplir();
  EXPECT_EQ(SupprimerRelevesBancaires(B(), PreparerSuppressionRelevesBancaires(Lignes).Ids), 2);
  EXPECT_EQ(T.Nombre(), Avant - 2);
  EXPECT_EQ(T.ChercherParId(Avril->Id), Avril);
  // Nothing selected: nothing to ask.
  TTableAffReleveBancaire Vide;
  const TSuppressionReleves S = PreparerSuppressionRelevesBancaires(Vide);
  EXPECT_TRUE(S.Message.empty());
  EXPECT_TRUE(S.Ids.empty());
}

// VAT statements stay while they are the current one, have begun or are in
// use; the partial question has its own wording.
TEST_F(Releves, LaSuppressionDesRelevesTVA) {
  TTableReleveTVA& T = *B().TableReleveTVA;
  TReleveTVA* Commence = T.ReleveDeLaDate(Jour(2026, 5, 1));  // before today (12 December 2026)
  TReleveTVA* T1 = T.ReleveDeLaDate(Jour(2027, 2, 1));
  TReleveTVA* T2 = T.ReleveDeLaDate(Jour(2027, 5, 1));
  TReleveTVA* T3 = T.ReleveDeLaDate(Jour(2027, 8, 1));
  TPaiement* P = Essai->Paiement(Essai->Vente(Jour(2026, 4, 2)), 5000);
  B().TablePaiement->FixerReleveTVA(P, T1);
  struct TCas {
    std::vector<TReleveTVA*> Choisis;  // the first is the current statement
    std::string Message;
    bool Question;
    size_t Partants;
  };
  const TCas Cas[] = {
      {{Commence}, "Suppression impossible. Cet article est utilisé.", false, 0},
      {{T2}, "Suppression impossible. Cet article est utilisé.", false, 0},
      {{Commence, T2, T3}, "1/3 relelvé (s) ne peuvent être supprimé(s).\r\nVoulez vous continuer ?", true, 2},
      {{Commence, T1, T2, T3}, "2/4 relelvé (s) ne peuvent être supprimé(s).\r\nVoulez vous continuer ?", true, 2},
  };
  for (const TCas& C : Cas) {
    SCOPED_TRACE(C.Message);
    T.ViderSelection();
    for (TReleveTVA* R : C.Choisis) T.Selectionner(R->Id);
    TTableAffReleveTVA Lignes;
    Lignes.Remplir();
    ASSERT_EQ(Lignes.NombreSelectionnes(), static_cast<int>(C.Choisis.size()));
    const TSuppressionReleves S = PreparerSuppressionRelevesTVA(Lignes);
    EXPECT_EQ(S.Message, C.Message);
    EXPECT_EQ(S.Question, C.Question);
    EXPECT_EQ(S.Ids.size(), C.Partants);
  }
  TTableAffReleveTVA Lignes;
  Lignes.Remplir();
  const int Avant = T.Nombre();
  EXPECT_EQ(SupprimerRelevesTVA(B(), PreparerSuppressionRelevesTVA(Lignes).Ids), 2);
  EXPECT_EQ(T.Nombre(), Avant - 2);
  EXPECT_EQ(T.ChercherParId(T1->Id), T1);
  EXPECT_EQ(T.ChercherParId(Commence->Id), Commence);
}

// Without a selected statement the rows make today's one the selected one,
// which may not go, when it exists, and make none when it is missing (the
// list may be left by Annuler); a statement not begun and unused may go.
TEST_F(Releves, LesLignesTVASansSelection) {
  TTableReleveTVA& T = *B().TableReleveTVA;
  T.Vider();
  B().ReleveTVATrimestriel = 1;
  T.ReleveDeLaDate(Jour(2027, 2, 1));
  T.ViderSelection();
  TTableAffReleveTVA Lignes;
  Lignes.Remplir();
  ASSERT_EQ(Lignes.Nombre(), 1);
  EXPECT_EQ(T.Nombre(), 1);
  EXPECT_EQ(T.NombreSelectionnes(), 0);
  EXPECT_EQ(Lignes.Ligne(0)->NonSupprimable, 0);
  // Today's made (by the list's "Ajouter", or a payment recorded).
  T.ReleveDeLaDate(Aujourdhui());
  T.ViderSelection();
  Lignes.Remplir();
  ASSERT_EQ(Lignes.Nombre(), 2);
  ASSERT_EQ(T.NombreSelectionnes(), 1);
  EXPECT_EQ(T.ReleveSelectionneN(0)->Libelle, CP("4ème trimestre 2026"));
  EXPECT_EQ(Lignes.Ligne(0)->NonSupprimable, 1);
  EXPECT_EQ(Lignes.LigneSelectionnee(0), Lignes.Ligne(0));
  EXPECT_EQ(Lignes.Ligne(1)->NonSupprimable, 0);
}

// The VAT statement's check mark is the statement's own: it comes back in
// rows made again and in the file read back; unticking clears it.
TEST_F(Releves, LaCocheDUnReleveTVAEstGardee) {
  TReleveTVA* R = B().TableReleveTVA->ReleveDeLaDate(Jour(2027, 5, 1));
  TTableAffReleveTVA Lignes;
  Lignes.Remplir();
  TAffReleveTVA* L = Lignes.LigneDe(R->Id);
  ASSERT_NE(L, nullptr);
  L->SetPointe(true);
  EXPECT_EQ(R->Drapeau, 1);
  Lignes.Remplir();
  EXPECT_EQ(Lignes.LigneDe(R->Id)->Drapeau, 1);
  {
    auto Relue = Essai->Relue();
    const TReleveTVA* Lu = Relue->TableReleveTVA->ChercherParId(R->Id);
    ASSERT_NE(Lu, nullptr);
    EXPECT_EQ(Lu->Drapeau, 1);
  }
  Lignes.LigneDe(R->Id)->SetPointe(false);
  EXPECT_EQ(R->Drapeau, 0);
  EXPECT_EQ(Essai->Relue()->TableReleveTVA->ChercherParId(R->Id)->Drapeau, 0);
}

// A bank statement's label given from "Renommer": longer than its 50
// characters, refused in one box and the label kept; 50 taken whole.
TEST_F(Releves, UnLibelleTropLongEstRefuse) {
  TReleveBancaire* R = B().TableReleveBancaire->ReleveDeLaDate(EncoderDate(2027, 3, 1), Banque());
  ASSERT_NE(R, nullptr);
  const std::string Avant = R->Libelle;
  Messages.Vider();
  EXPECT_FALSE(RenommerReleveBancaire(*R, std::string(51, 'L')));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{" Vous devez saisir au plus 50 caractères."});
  EXPECT_EQ(R->Libelle, Avant);
  Messages.Vider();
  EXPECT_TRUE(RenommerReleveBancaire(*R, std::string(50, 'L')));
  EXPECT_TRUE(Messages.Textes().empty());
  EXPECT_EQ(R->Libelle, std::string(50, 'L'));
}
