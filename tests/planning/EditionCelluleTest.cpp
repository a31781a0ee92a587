// A cell being typed in the sale editor's grids when the user goes
// elsewhere: another page's button, the editor's buttons, its close box,
// Tab, Esc. The edit ends first, what was typed is kept (Esc alone drops
// it, a text that is no number is refused in one box), and nothing of the
// page it edits is freed under it.
#include <QTimer>

#include "SupportPagesJours.h"
#include "model/Repas.h"
#include "planning/SelectionSejourRepas.h"
#include "planning/SelectionSejourSupplement.h"
#include "support/qt/EditeurGrille.h"

// The billing page's installation alone: its display header's names (its
// row kinds) clash with the planning's own in this program's unity build.
void InstallerPageFacturation(TPagesVente& Pages);

namespace {

class EditionCellule : public TestPagesJours {
protected:
  void SetUp() override {
    TestPagesJours::SetUp();
    InstallerPageFacturation(PagesVente());
    Chambre = Unite("Chambre");
    J1 = JourDe(2027, 3, 1);
  }
  THebergement* Chambre = nullptr;
  TJour J1 = 0;
};

// How the user leaves the cell, with the editor open and a text typed.
enum class TSortie { BoutonFacturation, Valider, CaseFermeture, Echap, TabPuisEntree, LettreTab };

TEST_F(EditionCellule, QuitterUneCelluleEnCoursDeSaisieDansUneNouvelleVente) {
  TSupplement* Lit = Supplement("Lit", 500);
  ASSERT_NE(Lit, nullptr);
  const int32_t IdLit = Lit->Id;
  enum TGrille { Repas, Supplements };
  const struct {
    const char* Quoi;
    TGrille Grille;
    TSortie Sortie;
    bool VenteGardee;
    int32_t Jour0, Jour1;  // the quantities of the first two nights after
    uint8_t Page;          // the page shown once the edit is over
    const char* Boite;     // the one box shown, if any
  } cas[] = {
      {"meals: 2, then the Facturation page button", Repas, TSortie::BoutonFacturation, true, 2, 0, PageFacturation, nullptr},
      {"meals: 2, then Valider", Repas, TSortie::Valider, true, 2, 0, PageRepas, nullptr},
      {"meals: 2, then the close box", Repas, TSortie::CaseFermeture, false, 0, 0, PageRepas, nullptr},
      {"meals: 2, then Esc", Repas, TSortie::Echap, true, 0, 0, PageRepas, nullptr},
      {"meals: 2, Tab, 3, Enter", Repas, TSortie::TabPuisEntree, true, 2, 3, PageRepas, nullptr},
      {"meals: a letter, Tab", Repas, TSortie::LettreTab, true, 0, 0, PageRepas,
       " Vous devez saisir un nombre entier."},
      {"supplements: 2, then the Facturation page button", Supplements, TSortie::BoutonFacturation, true, 2, 0,
       PageFacturation, nullptr},
      {"supplements: 2, Tab, 3, Enter", Supplements, TSortie::TabPuisEntree, true, 2, 3, PageSupplement, nullptr},
      {"supplements: 2, then Esc", Supplements, TSortie::Echap, true, 0, 0, PageSupplement, nullptr},
  };
  // A new guest for each case: a name already met would ask first whether
  // it is the same guest.
  const char* const Noms[] = {"Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand", "Leroy"};
  static_assert(std::size(Noms) == std::size(cas));
  for (size_t i = 0; i < std::size(cas); ++i) {
    const auto& c = cas[i];
    SCOPED_TRACE(c.Quoi);
    Messages.Vider();
    uint8_t Page = 99;
    int Faites = -1;
    bool Ouverte = true;
    ScripterModaux({SaisirHote(QString::fromLatin1(Noms[i])), ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
                      Cliquer(c.Grille == Repas ? E->BtnRepas : E->BtnSupplement);
                      TKOVAListe* L = nullptr;
                      if (c.Grille == Repas) {
                        if (TFicheSelectionSejourRepas* P = FicheSelectionSejourRepas()) L = P->ListeRepas;
                      } else if (TFicheSelectionSejourSupplement* P = FicheSelectionSejourSupplement()) {
                        L = P->ListeSupplement;
                      }
                      ASSERT_NE(L, nullptr);
                      std::vector<TEtapeEditeur> Etapes;
                      switch (c.Sortie) {
                        case TSortie::BoutonFacturation:
                          Etapes = {TaperEt(QStringLiteral("2"), [E] { Cliquer(E->BtnFacturation); })};
                          break;
                        case TSortie::Valider: Etapes = {TaperEt(QStringLiteral("2"), [E] { Cliquer(E->BtnValider); })}; break;
                        case TSortie::CaseFermeture: Etapes = {TaperEt(QStringLiteral("2"), [E] { E->close(); })}; break;
                        case TSortie::Echap: Etapes = {TaperPuis(QStringLiteral("2"), Qt::Key_Escape)}; break;
                        case TSortie::TabPuisEntree:
                          Etapes = {TaperPuis(QStringLiteral("2"), Qt::Key_Tab), TaperPuis(QStringLiteral("3"), Qt::Key_Return)};
                          break;
                        case TSortie::LettreTab:
                          Etapes = {TaperPuis(QStringLiteral("x"), Qt::Key_Tab), TaperPuis(QString(), Qt::Key_Escape)};
                          break;
                      }
                      auto Compte = PiloterEditeurs(L, Etapes);
                      QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, PointCellule(L, 0, 0));
                      // What the edit put off (a page shown, the editor closed) runs now.
                      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                      Faites = Compte->Faites;
                      EXPECT_FALSE(EditionGrilleEnCours());
                      Page = E->PageCourante;
                      Ouverte = E->isVisible();
                      if (Ouverte) E->BtnValider->click();
                    })});
    const bool Gardee = AjouterVenteSejour({Chambre}, J1, J1 + 2);
    EXPECT_EQ(Faites, c.Sortie == TSortie::TabPuisEntree || c.Sortie == TSortie::LettreTab ? 2 : 1);
    EXPECT_EQ(Gardee, c.VenteGardee);
    EXPECT_EQ(Page, c.Page);
    EXPECT_EQ(Ouverte, c.Sortie != TSortie::Valider && c.Sortie != TSortie::CaseFermeture)
        << "Valider and the close box close the editor once the edit is over";
    if (c.Boite)
      EXPECT_EQ(Messages.Textes(), std::vector<std::string>{c.Boite});
    else
      EXPECT_TRUE(Messages.Boites.empty()) << (Messages.Boites.empty() ? "" : Messages.Boites[0].Texte);
    if (!c.VenteGardee) {
      EXPECT_EQ(NombreVentes(), 0);
      continue;
    }
    ASSERT_EQ(NombreVentes(), 1);
    TVente* V = B().TableVente->Vente(0);
    const auto Quantite = [&](TJour J) {
      return c.Grille == Repas ? V->QuantiteRepasJour(1, J) : V->QuantiteSupplementJour(IdLit, J);
    };
    EXPECT_EQ(Quantite(J1), c.Jour0);
    EXPECT_EQ(Quantite(J1 + 1), c.Jour1);
    B().TableVente->SupprimerVente(V);
  }
}

}  // namespace
