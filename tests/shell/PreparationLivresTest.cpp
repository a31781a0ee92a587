// The books of a file made ready in the background once it is open: every
// fiscal year's end kept when the event loop has run a while, a key typed
// meanwhile handled between two slices, and a change made in the middle
// (a payment, a tariff, the file closed) ending with the books a walk
// from nothing gives.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GenerationEtablissement.h"
#include "SupportShell.h"
#include "model/ComposantTarif.h"
#include "model/Exercice.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/PrixFacture.h"
#include "model/livres/PreparationLivres.h"
#include "model/livres/SoldesExercice.h"
#include "shell/Evenements.h"
#include "shell/PreparationFond.h"
#include "support/MontantPaiement.h"

namespace {

class PreparationLivres : public TestShell {
public:
  // A small generated establishment of three years, saved and opened as
  // the user opens it.
  std::string Chemin;
  void Ouvrir() {
    if (Chemin.empty()) {
      generation::TTaille T = generation::Petite();
      T.Unites = 4;
      T.Hotes = 60;
      T.Noms = 12;
      T.Annees = 3;
      std::unique_ptr<TKOVABase> B = generation::Generer(T);
      QDir().mkpath(QString::fromStdString(DossierBases()));
      Chemin = DossierBases() + "Etablissement.kov";
      ASSERT_TRUE(B->Enregistrer(Chemin));
    }
    SansFenetres(Messages, [&] {
      PosterMessage(Mere, WM_APP_OuvrirFichier, 0, 0, Chemin);
      Traiter();
    });
    Messages.Vider();
    ASSERT_NE(Base(), nullptr);
  }

  TPreparationFond& Fond() const { return *Mere->PreparationLivres; }

  // The event loop run until the condition holds (at most 60 s).
  static bool Attendre(const std::function<bool()>& Condition) {
    QElapsedTimer t;
    t.start();
    while (!Condition()) {
      if (t.elapsed() > 60000) return false;
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
  }

  // Every year kept with no walk left for the last one (the checking mode
  // off for the question), and each equal to a walk from nothing.
  static void VerifierLivres(TKOVABase& B) {
    const TTableExercice& t = *B.TableExercice;
    ASSERT_GE(t.Nombre(), 3);
    TSoldesExercices& soldes = B.SoldesExercices();
    std::vector<TSoldesExercice> gardes;
    for (int i = 0; i < t.Nombre(); ++i) EXPECT_TRUE(soldes.EstGarde(t.ExerciceTrie(i))) << i;
    {
      const bool verification = VerificationPrix();
      SetVerificationPrix(false);
      EXPECT_EQ(soldes.DocumentsAParcourir(t.ExerciceTrie(t.Nombre() - 1)), 0);
      for (int i = 0; i < t.Nombre(); ++i) gardes.push_back(*soldes.Soldes(t.ExerciceTrie(i)));
      SetVerificationPrix(verification);
    }
    soldes.Oublier();
    for (int i = 0; i < t.Nombre(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(*soldes.Soldes(t.ExerciceTrie(i)), gardes[static_cast<size_t>(i)]);
    }
  }
};

}  // namespace

// Once open, the books are made ready slice after slice (one piece each
// here): a key typed in the middle is handled at the next pass of the
// event loop, the work still under way; the loop left to run, every year
// is kept and the timer only watches.
TEST_F(PreparationLivres, LesExercicesSontPretsApresLOuvertureSansBloquerLaSaisie) {
  Fond().Tranche = std::chrono::milliseconds(0);
  Ouvrir();
  ASSERT_TRUE(Fond().EnCours());
  QLineEdit champ;
  champ.show();
  champ.setFocus();
  QCoreApplication::processEvents();
  ASSERT_TRUE(Fond().EnCours());
  QKeyEvent touche(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
  QCoreApplication::postEvent(&champ, touche.clone());
  QCoreApplication::processEvents();
  EXPECT_EQ(champ.text(), QStringLiteral("a"));
  EXPECT_TRUE(Fond().EnCours());
  EXPECT_FALSE(Base()->PreparationLivres().Terminee());

  ASSERT_TRUE(Attendre([&] { return !Fond().EnCours(); }));
  EXPECT_TRUE(Fond().Actif());
  EXPECT_TRUE(Base()->PreparationLivres().Terminee());
  VerifierLivres(*Base());
}

// A change in the middle of the work, or once it is done (the timer sees it
// and works again), ends with every year kept as a walk from nothing gives
// it; the file closed stops the timer, and the file opened again is made
// ready anew.
TEST_F(PreparationLivres, UnChangementPendantLaPreparation) {
  const struct {
    const char* Nom;
    bool Fini;  // the change made once the work is done
    std::function<void()> Changer;
  } cas[] = {
      {"paiement modifié", false,
       [this] {
         TPaiement* p = PremierPaiementModifiable(*Base()->TablePaiement);
         ASSERT_NE(p, nullptr);
         EXPECT_TRUE(EnregistrerMontant(*p, p->Montant() + 1234));
         Base()->SetModifie(false);
       }},
      {"tarif modifié", false,
       [this] {
         auto* c = static_cast<TComposantTarif*>(Base()->TableComposantTarifHebergement->Articles.front());
         c->SetMontant(c->Montant() + 500);
         Base()->SetModifie(false);
       }},
      {"tarif modifié une fois prêts", true,
       [this] {
         auto* c = static_cast<TComposantTarif*>(Base()->TableComposantTarifHebergement->Articles.front());
         c->SetMontant(c->Montant() + 500);
         Base()->SetModifie(false);
       }},
      {"fichier fermé", false,
       [this] {
         Mere->FermerBase();
         ASSERT_EQ(Base(), nullptr);
         EXPECT_FALSE(Fond().Actif());
         Ouvrir();
       }},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom);
    Fond().Tranche = std::chrono::milliseconds(0);
    Ouvrir();
    if (c.Fini) {
      ASSERT_TRUE(Attendre([&] { return !Fond().EnCours(); }));
    } else {
      for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
      ASSERT_FALSE(Base()->PreparationLivres().Terminee());
    }
    c.Changer();
    ASSERT_NE(Base(), nullptr);
    EXPECT_FALSE(Base()->PreparationLivres().Terminee());
    ASSERT_TRUE(Attendre([&] { return Base()->PreparationLivres().Terminee() && !Fond().EnCours(); }));
    VerifierLivres(*Base());
    Mere->FermerBase();
    Messages.Vider();
  }
}
