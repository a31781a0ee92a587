// A cell of an accounting grid (the chart of accounts, the kinds of
// expenses, the options window's VAT rates and bank accounts) being typed
// when the user goes elsewhere: another view, Tab, Esc, Enter. The edit
// ends first, what was typed is kept (Esc alone drops it), and nothing of
// the screen it edits is freed under it. A text longer than the field holds
// is refused in one box, the old value kept; one of its width is taken.
#include <QTabBar>
#include <QTabWidget>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "SupportComptabilite.h"
#include "accounting/AffichageComptabilite.h"
#include "accounting/AffFraisGeneraux.h"
#include "accounting/ListeCompte.h"
#include "accounting/ListeFraisGeneraux.h"
#include "accounting/OptionCompteBancaire.h"
#include "accounting/OptionTVA.h"
#include "model/CompteBancaire.h"
#include "model/FraisGeneraux.h"
#include "model/TVA.h"
#include "shell/BoutonAffichage.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheOptions.h"
#include "shell/Vues.h"
#include "support/qt/EditeurGrille.h"

namespace {

// The base fixture supplies the database, the main window and the record of message boxes. This
// one adds the accounting screens and, for the rows that need it, an options window that the
// fixture itself owns. The test reaches its grids through MontrerSousVue and Ouvrir.
class EditionCelluleComptable : public TestComptabilite {
protected:
  void SetUp() override {
    TestComptabilite::SetUp();
    InstallerEcransComptabilite();
    B().SetReleveTVA(1);
    // The bank rows of the test require at least two lines in that page's table, so one account is
    // added before any screen is opened.
    ASSERT_NE(B().TableCompteBancaire->AjouterCompteBancaire(), nullptr);
  }
  void TearDown() override {
    // The window was built on Mere, which comes from the base fixture, so it goes before the base
    // fixture's own clean-up starts.
    Options.reset();
    TestComptabilite::TearDown();
  }
  // The options window on a page, shown (not modal).
  void Ouvrir(int Page) {
    Options = std::make_unique<TFicheOptions>(Mere);
    Options->ActualiserOngletTVA();
    // A page number is not a tab position: IndexOngletOptions turns one into the other. The tab is
    // selected and the page shown before Initialise is raised.
    Options->PageControl1->setCurrentIndex(IndexOngletOptions(Page, true));
    Options->AfficherPage(Page);
    Options->Initialise = true;
    Options->resize(640, 560);
    Options->show();
    Options->activateWindow();
    // The keystrokes typed later need the keyboard focus, which a window has only once it is
    // active.
    EXPECT_TRUE(QTest::qWaitForWindowActive(Options.get()));
    Traiter();
  }
  // The accounting section on the chart of accounts (SousVue 9) or the
  // journals; once shown, through its buttons.
  void MontrerSousVue(uint8_t SousVue) {
    // With the section already on screen the move is a click on one of its buttons, as a user
    // would make it. Otherwise the view is stored first, and the click that opens the section
    // comes after.
    if (auto* H = EcranVue<TFicheAffichageComptabilite>(40000000)) {
      Cliquer(SousVue == 9 ? H->BtnPlanComptable : H->BtnJournaux);
    } else {
      Affichage->SousVueComptabilite = SousVue;
      FicheBoutonAffichage()->BtnComptabiliteMouseUp();
    }
    Traiter();
  }
  // Null on the chart and expenses rows, since each row ends by resetting it. Code that
  // dereferences it must belong to a VAT or bank row.
  std::unique_ptr<TFicheOptions> Options;
};

// The options window's tab of that page, clicked.
void CliquerOnglet(TFicheOptions* O, int Page) {
  QTabBar* Barre = O->PageControl1->tabBar();
  // A real mouse click on the tab bar, where setCurrentIndex would change the page without any
  // mouse event reaching the window.
  QTest::mouseClick(Barre, Qt::LeftButton, Qt::NoModifier, Barre->tabRect(IndexOngletOptions(Page, true)).center());
}

// AutreEcran means another view for the chart and the expenses, and another tab for the two
// options pages. Fermer and CaseFermeture act on the options window, so only TVA and Banques rows
// may use them.
enum class TSortie { AutreEcran, Fermer, CaseFermeture, Echap, Entree, Tab };
enum TGrille { Plan, Frais, TVA, Banques };

// Each row of the table opens its grid, fills in the cell to click, the way out and a reader of
// the stored value, then lets one common sequence make the edit and check it. The rows share one
// database and run in order, so a text kept by one row is still there for the next unless its case
// puts the old one back.
TEST_F(EditionCelluleComptable, QuitterUneCelluleEnCoursDeSaisie) {
  TCompte* Essai = B().TableCompte->AjouterCompte("6076", "Essai");
  ASSERT_NE(Essai, nullptr);
  // Ids are kept rather than pointers: every row looks its record up again in the model.
  const int32_t IdEssai = Essai->Id;
  ASSERT_GT(B().TableFraisGeneraux->Nombre(), 0);
  const int32_t IdFrais = B().TableFraisGeneraux->Frais(0)->Id;
  const std::string NomFrais = B().TableFraisGeneraux->Frais(0)->Libelle;
  // A character more than the field holds, and the field's width.
  const std::string Plus121(121, 'x'), Juste120(120, 'x'), Plus51(51, 'y'), Juste50(50, 'y');
  // The table below holds bare pointers into these strings, so they must stay alive and unchanged
  // until the loop ends.
  const std::string Boite120 = MessageTexteTropLong(120), Boite50 = MessageTexteTropLong(50);
  // An empty Garde stands for the value read just before the edit. The 121-character label on the
  // chart therefore expects "Essai" again, which that case has just restored, without the row
  // having to name it.
  const struct {
    const char* Quoi;
    TGrille Grille;
    TSortie Sortie;
    const char* Texte;
    const char* Garde;  // the cell's value once the edit is over
    const char* Boite;  // the one box shown, if any
  } cas[] = {
      // An account's label.
      {"chart: a label, then the journals' button", Plan, TSortie::AutreEcran, "Achats divers", "Achats divers", nullptr},
      {"chart: a label, then Tab", Plan, TSortie::Tab, "Achats divers", "Achats divers", nullptr},
      {"chart: a label, then Esc", Plan, TSortie::Echap, "Achats divers", "Essai", nullptr},
      {"chart: a label too long, then Enter", Plan, TSortie::Entree, Plus121.c_str(), "", Boite120.c_str()},
      {"chart: a label of 120, then Enter", Plan, TSortie::Entree, Juste120.c_str(), Juste120.c_str(), nullptr},
      // The name of the first kind of expense.
      {"expenses: a name, then the chart's view", Frais, TSortie::AutreEcran, "Linge", "Linge", nullptr},
      {"expenses: a name, then Enter", Frais, TSortie::Entree, "Linge", "Linge", nullptr},
      {"expenses: a name, then Esc", Frais, TSortie::Echap, "Linge", "", nullptr},
      {"expenses: a name too long, then Enter", Frais, TSortie::Entree, Plus51.c_str(), "", Boite50.c_str()},
      {"expenses: a name of 50, then Enter", Frais, TSortie::Entree, Juste50.c_str(), Juste50.c_str(), nullptr},
      // The first VAT rate's label (the columns after it open the rate's
      // dialog: Tab stops at the label).
      {"VAT: a label, then the bank accounts' tab", TVA, TSortie::AutreEcran, "Taux essai", "Taux essai", nullptr},
      {"VAT: a label, then Fermer", TVA, TSortie::Fermer, "Taux essai", "Taux essai", nullptr},
      {"VAT: a label, then the close box", TVA, TSortie::CaseFermeture, "Taux essai", "Taux essai", nullptr},
      {"VAT: a label, then Tab", TVA, TSortie::Tab, "Taux essai", "Taux essai", nullptr},
      {"VAT: a label, then Esc", TVA, TSortie::Echap, "Taux essai", "", nullptr},
      {"VAT: a label too long, then Enter", TVA, TSortie::Entree, Plus51.c_str(), "", Boite50.c_str()},
      {"VAT: a label of 50, then Enter", TVA, TSortie::Entree, Juste50.c_str(), Juste50.c_str(), nullptr},
      // The first bank account's name.
      {"bank: a name, then the VAT tab", Banques, TSortie::AutreEcran, "Banque du village", "Banque du village",
       nullptr},
      {"bank: a name, then Fermer", Banques, TSortie::Fermer, "Banque du village", "Banque du village", nullptr},
      {"bank: a name, then the close box", Banques, TSortie::CaseFermeture, "Banque du village", "Banque du village",
       nullptr},
      {"bank: a name, then Tab", Banques, TSortie::Tab, "Banque du village", "Banque du village", nullptr},
      {"bank: a name, then Esc", Banques, TSortie::Echap, "Banque du village", "", nullptr},
      {"bank: a name too long, then Enter", Banques, TSortie::Entree, Plus51.c_str(), "", Boite50.c_str()},
      {"bank: a name of 50, then Enter", Banques, TSortie::Entree, Juste50.c_str(), Juste50.c_str(), nullptr},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Quoi);
    TKOVAListe* L = nullptr;
    QPoint Point;
    // Autre runs while the cell is still being edited. Valeur runs before and after the edit, so
    // it reads the model and never the grid, whose window may be closed by then.
    std::function<void()> Autre;
    std::function<std::string()> Valeur;
    std::string Avant;
    int PageSuivante = 0;  // the options page another tab shows
    const QString Texte = QString::fromUtf8(c.Texte);
    switch (c.Grille) {
      case Plan: {
        MontrerSousVue(9);
        TFicheListeCompte* P = FicheListeCompte();
        ASSERT_NE(P, nullptr);
        TCompte* C = B().TableCompte->ChercherParId(IdEssai);
        // An earlier row may have left "Achats divers" or the 120 characters here. The label goes
        // back to "Essai", and the list is refreshed to show it.
        ASSERT_TRUE(C && B().TableCompte->ChangerLibelle(C, "Essai"));
        P->Rafraichir();
        L = P->ListeCompte;
        for (int i = 0; i < P->Table.Nombre(); ++i)
          if (P->Table.Ligne(i)->IdCompte == IdEssai) {
            // Line i of the table is line i plus the fixed rows in the grid. Scrolling comes
            // first, because the cell's rectangle depends on what is scrolled into view.
            L->DefilerVers(i + L->NombreLignesFixes(), 1);
            Point = L->RectangleCellule({1, i + L->NombreLignesFixes()}).center();
          }
        Autre = [this] { MontrerSousVue(10); };
        Valeur = [this, IdEssai] { return B().TableCompte->ChercherParId(IdEssai)->Libelle; };
        break;
      }
      case Frais: {
        // The view is chosen before the section is shown, in the same order as in MontrerSousVue.
        Affichage->SousVueRessource = 7;
        Affichage->AfficherSection(Affichage->AffichageRessource);
        Traiter();
        TFicheListeFraisGeneraux* F = FicheListeFraisGeneraux();
        ASSERT_NE(F, nullptr);
        TFraisGeneraux* Frais = B().TableFraisGeneraux->FraisParId(IdFrais);
        ASSERT_NE(Frais, nullptr);
        // Renamed only when a previous row has kept another name, so the first expenses row makes
        // no call at all.
        if (Frais->Libelle != NomFrais) {
          ASSERT_EQ(RenommerFrais(B(), *Frais, NomFrais), TIssueFrais::Fait);
        }
        F->Actualiser();
        L = F->ListeFraisGeneraux;
        const int32_t Id = IdFrais;
        for (int i = 0; i < F->Table->Nombre(); ++i)
          if (F->Table->Ligne(i)->IdFrais == Id) Point = L->RectangleCellule({0, i + L->NombreLignesFixes()}).center();
        Autre = [this] { MontrerSousVue(9); };
        Valeur = [this, Id] { return B().TableFraisGeneraux->FraisParId(Id)->Libelle; };
        break;
      }
      case TVA: {
        Ouvrir(4);
        TFicheOptionTVA* P = Options->PageAffichee<TFicheOptionTVA>();
        ASSERT_NE(P, nullptr);
        L = P->ListeTVA;
        const auto* Premier = static_cast<const TTVA*>(L->ArticleLigne(L->NombreLignesFixes()));
        ASSERT_NE(Premier, nullptr);
        // Only the id leaves this block. The label is not restored here, so a later VAT row starts
        // from the text an earlier one kept, and Avant takes that into account.
        const int32_t Id = Premier->Id;
        Point = L->RectangleCellule({1, L->NombreLignesFixes()}).center();
        Autre = [this] { CliquerOnglet(Options.get(), 3); };
        PageSuivante = 3;
        Valeur = [this, Id] { return B().TableTVA->ChercherParId(Id)->Libelle; };
        break;
      }
      case Banques: {
        Ouvrir(3);
        TFicheOptionCompteBancaire* P = Options->PageAffichee<TFicheOptionCompteBancaire>();
        ASSERT_NE(P, nullptr);
        ASSERT_GE(P->Table->Nombre(), 2);
        L = P->ListeCompteBQ;
        TCompteBancaire* Premier = P->Table->Ligne(0)->CompteBancaire();
        const int32_t Id = Premier->Id;
        Point = L->RectangleCellule({1, L->NombreLignesFixes()}).center();
        // The mirror of the VAT case: page 3 leaves for page 4, and page 4 for page 3.
        Autre = [this] { CliquerOnglet(Options.get(), 4); };
        PageSuivante = 4;
        Valeur = [this, Id] {
          for (int i = 0; i < B().TableCompteBancaire->Nombre(); ++i)
            if (auto* C = static_cast<TCompteBancaire*>(B().TableCompteBancaire->ArticleParPosition(i)); C->Id == Id)
              return C->Nom;
          // Should the account vanish during the edit, the comparison fails on a readable word and
          // not on a null pointer.
          return std::string("gone");
        };
        break;
      }
    }
    ASSERT_NE(L, nullptr);
    Avant = Valeur();
    // Boxes raised while the screen was being set up are dropped, so the final check counts those
    // of the edit alone.
    Messages.Vider();
    // The way out is handed over as a step and not called here, since it has to happen with the
    // editor open and the text already typed.
    std::vector<TEtapeEditeur> Pas;
    switch (c.Sortie) {
      case TSortie::AutreEcran: Pas = {TaperEt(Texte, Autre)}; break;
      case TSortie::Fermer: Pas = {TaperEt(Texte, [this] { Cliquer(Options->BtnFermer); })}; break;
      case TSortie::CaseFermeture: Pas = {TaperEt(Texte, [this] { Options->close(); })}; break;
      case TSortie::Echap: Pas = {TaperPuis(Texte, Qt::Key_Escape)}; break;
      case TSortie::Entree: Pas = {TaperPuis(Texte, Qt::Key_Return)}; break;
      case TSortie::Tab: Pas = {TaperPuis(Texte, Qt::Key_Tab)}; break;
    }
    const size_t Etapes = Pas.size();
    // The steps must be in place before the double click, which is what opens the editor.
    auto Compte = PiloterEditeurs(L, Pas);
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Point);
    AttendreFinEditions(L);
    // What the edit put off (a view or a page shown, a window closed) runs now.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    // Without this check an Esc row would pass even if no editor had opened, the value being
    // unchanged either way.
    EXPECT_EQ(Compte->Faites, static_cast<int>(Etapes));
    Compte.reset();
    EXPECT_FALSE(EditionGrilleEnCours());
    if (c.Sortie == TSortie::Fermer || c.Sortie == TSortie::CaseFermeture) {
      // Closing only hides the window as far as this test is concerned: Options still owns it, so
      // it can be asked.
      EXPECT_FALSE(Options->isVisible());
    }
    // PageSuivante stays 0 for the chart and the expenses, which have no options window to look
    // at. On the others the page shown and the selected tab must agree.
    if (c.Sortie == TSortie::AutreEcran && PageSuivante) {
      EXPECT_EQ(Options->Page, PageSuivante);
      EXPECT_EQ(Options->PageControl1->currentIndex(), IndexOngletOptions(PageSuivante, true));
    }
    if (c.Sortie == TSortie::Echap && Options) {
      EXPECT_TRUE(Options->isVisible()) << "Esc in the cell leaves the window open";
    }
    EXPECT_EQ(Valeur(), *c.Garde ? CP(c.Garde) : Avant);
    // Comparing with a list of one text also fails if the same box appears twice.
    if (c.Boite)
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{c.Boite});
    else
      EXPECT_TRUE(Messages.Boites.empty()) << (Messages.Boites.empty() ? "" : Messages.Boites[0].Texte);
    // The window goes before the next row opens its own, and the events its end leaves behind are
    // handled here and not in the middle of that row.
    Options.reset();
    Traiter();
  }
}

}  // namespace
