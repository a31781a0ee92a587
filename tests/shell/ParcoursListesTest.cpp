// Every cell the reference-list editor edits in place, in each of its
// fourteen kinds of list (each with rows), typed and left by each of the
// user's ways (ParcoursGrilles.h): the grids walked are found on the editor
// shown, a value that changes the cell is typed, the cell is left (another
// account class where the kind has one, "Valider", "Annuler", the close
// box, Tab, Shift+Tab, Esc, Enter), and the editor opened again must show
// the base holding the typed value (the old one after Esc). Each step starts
// from a new base of the same content, so that no step lengthens what an
// earlier one typed. Every window the walk meets is answered by a script or
// by the walk's probes; a walk that still hangs ends the program, so that
// ctest goes on.
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "LibKOVA/controls/Boutons.h"
#include "SupportSaisie.h"
#include "model/CoffretCadeau.h"
#include "model/Compte.h"
#include "model/ModeleExportICS.h"
#include "model/Partenaire.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/ServicesEcrans.h"
#include "support/qt/ParcoursGrilles.h"

namespace {

// Ends the program when the walk has not returned within its time: a hang
// (a modal window nobody answers, an edit loop that never ends) fails at
// once instead of holding the test command to its time limit.
class TGardeDuree {
public:
  explicit TGardeDuree(std::chrono::seconds Limite)
      : Fil([this, Limite] {
          std::unique_lock Verrou(Mutex);
          if (!Fin.wait_for(Verrou, Limite, [this] { return Fini; })) {
            std::fprintf(stderr, "the reference lists' walk still runs after %lld s: it hangs\n",
                         static_cast<long long>(Limite.count()));
            std::fflush(stderr);
            std::abort();
          }
        }) {}
  ~TGardeDuree() {
    {
      std::lock_guard Verrou(Mutex);
      Fini = true;
    }
    Fin.notify_one();
    Fil.join();
  }

private:
  std::mutex Mutex;
  std::condition_variable Fin;
  bool Fini = false;
  std::thread Fil;
};

// The class of the chart the accounts' list shows (its index: class 8).
constexpr uint8_t ClasseComptes = 7;

struct TCelluleListe {
  uint8_t Genre = 0;
  TRepereGrille Grille;
  int Colonne = 0, Ligne = 0;
  bool AutreClasse = false;  // the kind shows one class of accounts: another one is a way out
  std::string Quoi;
};

class ParcoursListes : public TestSaisie {
protected:
  void SetUp() override {
    TestSaisie::SetUp();
    NouvelleBase();
  }
  void TearDown() override {
    ServicesEcrans() = TServicesEcrans{};
    TestSaisie::TearDown();
  }

  // A new base, with what the default content lacks for every kind to show
  // rows: an export model, a gift box of a partner; the first account of
  // the class shown numbered so that one less keeps it in its class.
  void NouvelleBase() {
    auto B = std::make_unique<TKOVABase>();
    B->PreparerNouveauFichier();
    ASSERT_NE(B->TableModeleExportICS->AjouterModele(), nullptr);
    ASSERT_TRUE(B->TablePartenaireCFR->AjouterPartenaire("Alpha cadeaux"));
    ASSERT_NE(B->TableCoffretCadeau->AjouterCoffret(B->TablePartenaireCFR->Dernier()->Id, "Nuit", 12050, 1000),
              nullptr);
    TCompte* Engagements = B->TableCompte->ChercherParNumero("80");
    ASSERT_NE(Engagements, nullptr);
    ASSERT_EQ(B->TableCompte->ChangerNumero(Engagements, "81"), TTableCompte::NumeroAccepte);
    B->TableClasseCompte->SelectionnerClasse(ClasseComptes);
    B->Modifie = 0;
    Acces.Base = B.get();
    Base = std::move(B);
  }

  // The editor on the kind, Action run on it once it is up, then closed with
  // "Annuler" if Action left it open; Modifie is what the editor reported.
  bool SurListe(uint8_t Genre, const std::function<void(TFicheListeArticle&)>& Action) {
    bool Vu = false;
    QuandModal([&](QWidget* M) {
      auto* F = Fiche<TFicheListeArticle>(M);
      ASSERT_NE(F, nullptr);
      Vu = true;
      Action(*F);
      if (F->isVisible()) F->done(mrAnnuler);
    });
    Base->TableClasseCompte->SelectionnerClasse(ClasseComptes);
    Modifie = false;
    GererListeArticle(Genre, Modifie, true);
    QCoreApplication::processEvents();
    return Vu;
  }

  // The cells of every kind's grids that open the editor in place.
  std::vector<TCelluleListe> CellulesListes() {
    std::vector<TCelluleListe> Cellules;
    for (uint8_t Genre = 0; Genre < NombreGenresListe; ++Genre)
      EXPECT_TRUE(SurListe(Genre, [&](TFicheListeArticle& F) {
        const std::string Liste = F.windowTitle().toStdString();
        const std::vector<TKOVAListe*> Grilles = GrillesEditees(&F);
        EXPECT_FALSE(Grilles.empty()) << Liste;
        for (size_t g = 0; g < Grilles.size(); ++g) {
          const std::string Quoi = Liste + ", grid " + Grilles[g]->objectName().toStdString();
          EXPECT_GT(Grilles[g]->NombreLignes(), Grilles[g]->NombreLignesFixes())
              << Quoi << ": a list without rows is not walked";
          const TRepereGrille Repere = RepereGrille(Grilles, g);
          const TSondageGrille Sondage = SonderGrille(&F, *Grilles[g]);
          VerifierSondage(*Grilles[g], Sondage, Quoi);
          for (const auto& [d, Ligne] : Sondage.EnPlace)
            Cellules.push_back({Genre, Repere, d, Ligne, F.PanelSelection->isVisibleTo(&F), Quoi});
        }
      })) << "the editor of kind " << int(Genre) << " did not open";
    // The kinds whose cells are typed in place: the natures, the accounts
    // (code and label), the VAT rates (code and label), the seasons, the
    // VAT statements (code and label), the statuses, the bank accounts
    // (code and label), the bank statements, the accommodation kinds.
    EXPECT_EQ(Cellules.size(), 13u);
    return Cellules;
  }

  // The cell's step, its way out S being the list's own or the walk's
  // keys; Boites: the boxes it showed.
  TPasSaisie Pas(const TCelluleListe& C, TSortieGrille S, bool Taper, std::vector<std::string>& Boites) {
    TPasSaisie Fait;
    SurListe(C.Genre, [&](TFicheListeArticle& F) {
      TKOVAListe* G = GrilleDuRepere(GrillesEditees(&F), C.Grille);
      ASSERT_NE(G, nullptr);
      Messages.Vider();
      Fait = SaisirEtQuitter(
          *G, C.Colonne, C.Ligne, S,
          [&] {
            switch (S) {
              case TSortieGrille::AutreEcran:
                // The class before chosen in the combo, from the keyboard.
                F.CBClasse->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(F.CBClasse, Qt::Key_Up);
                break;
              case TSortieGrille::Valider: F.BtnValider->click(); break;
              case TSortieGrille::Annuler: F.BtnAnnuler->click(); break;
              default: F.close(); break;
            }
          },
          Taper);
      TraiterEvenements();
      EXPECT_FALSE(EditionGrilleEnCours());
      Boites = Messages.Textes();
    });
    return Fait;
  }

  static std::string Trace(const TCelluleListe& C, TSortieGrille S) {
    return C.Quoi + ", column " + std::to_string(C.Colonne) + ", left by " +
           (S == TSortieGrille::AutreEcran ? "another class" : NomSortie(S));
  }

  bool Modifie = false;
};

constexpr TSortieGrille Sorties[] = {TSortieGrille::AutreEcran, TSortieGrille::Valider, TSortieGrille::Annuler,
                                     TSortieGrille::CaseFermeture, TSortieGrille::Tab, TSortieGrille::ShiftTab,
                                     TSortieGrille::Echap, TSortieGrille::Entree};

TEST_F(ParcoursListes, ChaqueCelluleSaisieDUneListeGardeCeQuiFutTape) {
  const TGardeDuree Duree(std::chrono::seconds(60));
  for (const TCelluleListe& C : CellulesListes())
    for (TSortieGrille S : Sorties) {
      if (S == TSortieGrille::AutreEcran && !C.AutreClasse) continue;
      SCOPED_TRACE(Trace(C, S));
      NouvelleBase();
      std::vector<std::string> Boites;
      const TPasSaisie Fait = Pas(C, S, true, Boites);
      if (S == TSortieGrille::Echap) {
        EXPECT_FALSE(Modifie) << "Esc changes nothing";
      } else if (Fait.Faites >= 1 && Boites.empty()) {
        EXPECT_EQ(Base->Modifie, 1) << "the base is marked modified";
      }
      QString Garde;
      if (Fait.Faites >= 1)
        SurListe(C.Genre, [&](TFicheListeArticle& F) {
          TKOVAListe* G = GrilleDuRepere(GrillesEditees(&F), C.Grille);
          ASSERT_NE(G, nullptr);
          Garde = TexteCelluleOuLigneDeplacee(*G, C.Colonne, C.Ligne, S == TSortieGrille::Echap ? Fait.Ancien : Fait.Tape);
        });
      VerifierPas(Fait, S, Boites, Garde);
    }
}

// The same cells opened and left by every way without a key typed: the
// base as it was, table by table, no box, nothing marked modified (neither
// the base nor what the list reports).
TEST_F(ParcoursListes, ChaqueCelluleOuverteEtQuitteeSansFrappeNeChangeRien) {
  const TGardeDuree Duree(std::chrono::seconds(60));
  for (const TCelluleListe& C : CellulesListes())
    for (TSortieGrille S : Sorties) {
      if (S == TSortieGrille::AutreEcran && !C.AutreClasse) continue;
      SCOPED_TRACE(Trace(C, S));
      NouvelleBase();
      const TEtatBase Avant = EtatBase(*Base);
      std::vector<std::string> Boites;
      const TPasSaisie Fait = Pas(C, S, false, Boites);
      VerifierPasIntact(Fait, Boites, Avant, EtatBase(*Base), Modifie || Base->Modifie);
    }
}

}  // namespace
