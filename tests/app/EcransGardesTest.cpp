// The books' screens opened through the main window's commands on a
// generated establishment of two years: a screen is built once when it is
// shown, and the general ledger kept with the open file, so that a refresh
// after a change, another year and back, or the view shown again bring the
// kept ledger up to date instead of computing it anew. A ledger computed
// anew opens the progress window ("Traitement en cours"); one brought up to
// date does not: the recorded progress window counts the computations.
#include <QDir>
#include <QEvent>

#include "SupportApp.h"
#include "GenerationEtablissement.h"
#include "LibKOVA/controls/FichePatience.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Patience.h"
#include "accounting/AffichageExercice.h"
#include "accounting/Comptabilite.h"
#include "accounting/ListeEcriture.h"
#include "accounting/ListeGrandLivre.h"
#include "exchange/Echanges.h"
#include "model/Exercice.h"
#include "model/Paiement.h"
#include "model/livres/GrandLivre.h"
#include "planning/Planning.h"
#include "sales/Ventes.h"
#include "shell/BoutonAffichage.h"
#include "shell/Evenements.h"

namespace {

class EcransGardes : public TestProgramme {
protected:
  void SetUp() override {
    TestQt::SetUp();
    DemarrerProgramme({1280, 800});
    generation::TTaille T = generation::Petite();
    T.Unites = 4;
    T.Annees = 2;
    T.Hotes = 60;
    T.Noms = 12;
    const std::string Chemin = CheminBase("Etablissement.kov");
    ASSERT_TRUE(generation::Generer(T)->Enregistrer(Chemin));
    OuvrirFichier(Chemin);
    ASSERT_NE(Base(), nullptr);
    ASSERT_GE(Base()->TableExercice->Nombre(), 2);
  }

  // The ledgers computed anew while Action runs.
  int Calculs(const std::function<void()>& Action) {
    const size_t Avant = Patience.Titres.size();
    Action();
    Traiter();
    int N = 0;
    for (size_t i = Avant; i < Patience.Titres.size(); ++i) N += Patience.Titres[i] == "Traitement en cours";
    return N;
  }

  // The main window's command of the ledger.
  void Commande() { FicheBoutonAffichage()->CmdResultatClic(2); }

  // The ledger shown is the one computed anew from the base.
  void LeLivreEstJuste(const char* Quand) {
    SCOPED_TRACE(Quand);
    TFicheListeGrandLivre* P = FicheListeGrandLivre();
    ASSERT_NE(P, nullptr);
    TTableData Neuf;
    Neuf.BaseDonnees = Base();
    Neuf.Calculer();
    const TTableData& T = P->Table();
    ASSERT_EQ(T.Nombre(), Neuf.Nombre());
    ASSERT_GT(T.Nombre(), 0);
    EXPECT_EQ(P->ListeGrandLivre->NombreLignes(), T.Nombre());
    for (int i = 0; i < T.Nombre(); ++i) {
      const TData& a = *T.Ligne(i);
      const TData& b = *Neuf.Ligne(i);
      ASSERT_EQ(std::tie(a.Genre, a.NumeroCompte(), a.LibellePiece(), a.Date, a.Debit, a.Credit, a.Solde),
                std::tie(b.Genre, b.NumeroCompte(), b.LibellePiece(), b.Date, b.Debit, b.Credit, b.Solde))
          << "row " << i;
    }
  }

  void ChoisirAnnee(TExercice* E) {
    FicheListeGrandLivre()->Selecteur->CBExerciceSelect(Base()->TableExercice->Position(E, 0, false));
  }
};

TEST_F(EcransGardes, LeGrandLivreEstConstruitUneFoisPuisGardeTantQueLeFichierEstOuvert) {
  TKOVABase& B = *Base();
  TExercice* Dernier = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 1);
  TExercice* Avant = B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 2);
  B.TableExercice->SelectionnerSeul(Dernier->Id);

  // Opened through the main window's command: one computation.
  EXPECT_EQ(Calculs([&] { Commande(); }), 1);
  LeLivreEstJuste("opened");
  TTableData* Garde = &FicheListeGrandLivre()->Table();

  // The program's refresh after a payment's amount changed as the payment
  // dialog changes it: the kept ledger brought up to date.
  TPaiement* Paiement = nullptr;
  for (TKOVAArticle* a : B.TablePaiement->Articles)
    if (auto* p = static_cast<TPaiement*>(a); p->Date() >= Dernier->Debut && p->Montant() > 100 && p->Vente())
      Paiement = p;
  ASSERT_NE(Paiement, nullptr);
  EXPECT_EQ(Calculs([&] {
              B.TablePaiement->FixerMontant(Paiement, Paiement->Montant() - 100);
              Affichage->ActualiserAffichage();
            }),
            0);
  LeLivreEstJuste("after a payment's change");
  EXPECT_EQ(&FicheListeGrandLivre()->Table(), Garde);

  // Another year picked in the page's selector, then back.
  EXPECT_EQ(Calculs([&] { ChoisirAnnee(Avant); }), 1);
  LeLivreEstJuste("the year before");
  EXPECT_EQ(Calculs([&] { ChoisirAnnee(Dernier); }), 0);
  LeLivreEstJuste("back");

  // Another screen, then the ledger again through the command, twice.
  FicheBoutonAffichage()->CmdFinanceClick(0);
  Traiter();
  EXPECT_EQ(FicheListeGrandLivre(), nullptr);
  EXPECT_EQ(Calculs([&] { Commande(); }), 0);
  EXPECT_EQ(Calculs([&] { Commande(); }), 0);
  LeLivreEstJuste("shown again");

  // Another file: nothing of the ledger kept for it.
  const std::string Chemin = B.NomFichier + B.Nom;
  SansFenetres(Messages, [&] { Mere->FermerBase(); });
  SansFenetres(Messages, [&] {
    PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 0, Chemin);
    Traiter();
  });
  ASSERT_NE(Base(), nullptr);
  Base()->TableExercice->SelectionnerSeul(Base()->TableExercice->ExerciceTrie(Base()->TableExercice->Nombre() - 1)->Id);
  EXPECT_EQ(Calculs([&] { Commande(); }), 1);
  LeLivreEstJuste("in the file opened again");
}

// The program's own progress window over the books of a small file: the
// ledger opened, refreshed and another year picked, each in well under the
// window's minimum duration, show no window and disable none.
TEST_F(EcransGardes, UnPetitLivreNeMontrePasLaFenetreDePatience) {
  struct TEspion : QObject {
    int Montrees = 0, Desactivations = 0;
    bool eventFilter(QObject* O, QEvent* E) override {
      if (E->type() == QEvent::Show && qobject_cast<TFichePatience*>(O)) ++Montrees;
      if (E->type() == QEvent::EnabledChange && O->isWidgetType() && static_cast<QWidget*>(O)->isWindow() &&
          !static_cast<QWidget*>(O)->isEnabled())
        ++Desactivations;
      return false;
    }
  } Espion;
  TPatienceQt Fenetre;
  InstallerInterfacePatience(&Fenetre);
  qApp->installEventFilter(&Espion);
  TKOVABase& B = *Base();
  Commande();
  ASSERT_NE(FicheListeGrandLivre(), nullptr);
  Affichage->ActualiserAffichage();
  ChoisirAnnee(B.TableExercice->ExerciceTrie(B.TableExercice->Nombre() - 2));
  Traiter();
  qApp->removeEventFilter(&Espion);
  InstallerInterfacePatience(&Patience);
  EXPECT_EQ(Espion.Montrees, 0);
  EXPECT_EQ(Espion.Desactivations, 0);
  EXPECT_TRUE(Mere->isEnabled());
}

}  // namespace
