// A cell being typed in the sale editor's grids (meals, supplements,
// remarks, gift-box vouchers, billing) when the user goes elsewhere: another
// page's button, the editor's buttons, its close box, Tab, Esc. The edit
// ends first, what was typed is kept (Esc alone drops it, a text that
// cannot be taken is refused in one box), and nothing of the page it edits
// is freed under it.
#include <QTimer>

#include "SupportPagesJours.h"
#include "model/CoffretCadeau.h"
#include "model/Observation.h"
#include "model/Partenaire.h"
#include "model/Repas.h"
#include "shell/AffCoffret.h"
#include "planning/SelectionSejourObservation.h"
#include "planning/SelectionSejourPartenaire.h"
#include "planning/SelectionSejourRepas.h"
#include "planning/SelectionSejourSupplement.h"
#include "support/qt/EditeurGrille.h"

void InstallerPageFacturation(TPagesVente& Pages);

namespace {

class EditionCellule : public TestPagesJours {
protected:
  void SetUp() override {
    TestPagesJours::SetUp();
    InstallerPageFacturation(PagesVente());
    Chambre = Unite("Chambre");
    J1 = JourDe(2027, 3, 1);
    // Two remarks only: the first row is "Bébé".
    while (B().TableObservation->Nombre() > 0) {
      TKOVAArticle* A = B().TableObservation->ArticleParPosition(0);
      B().TableObservation->Supprimer(A);
    }
    Bebe = B().TableObservation->AjouterObservation(CP("Bébé"))->Id;
    B().TableObservation->AjouterObservation("Chien");
    // One gift box on sale: the picker's rows are its partner's heading, then it.
    B().AvecCoffrets = 1;
    ASSERT_TRUE(B().TablePartenaireCFR->AjouterPartenaire("Box Cadeaux"));
    ASSERT_NE(B().TableCoffretCadeau->AjouterCoffret(B().TablePartenaireCFR->Dernier()->Id, "Escapade", 8000, 800), nullptr);
  }
  // The sale's first voucher's reference, and whether it is marked
  // reimbursed.
  std::string Reference(const TVente* V) {
    for (int i = 0; i < B().TableRelationFactureCoffret->Nombre(); ++i) {
      const auto* R = static_cast<const TRelationFactureCoffret*>(B().TableRelationFactureCoffret->ArticleParPosition(i));
      if (R->IdVente == V->Id) return R->Reference + (R->Rembourse ? " reimbursed" : "");
    }
    return "no voucher";
  }
  static int32_t TauxRemise(const TVente* V) {
    int32_t Taux = -1;
    V->PourChaqueSejour(&Taux, [](void*, TKOVAArticle* S, void* P) {
      *static_cast<int32_t*>(P) = static_cast<TSejour*>(S)->TauxRemiseHebergement();
      return true;
    });
    return Taux;
  }
  THebergement* Chambre = nullptr;
  TJour J1 = 0;
  int32_t Bebe = 0;
};

// How the user leaves the cell, with the editor open and a text typed.
enum class TSortie { AutrePage, Valider, CaseFermeture, Echap, TabPuisEntree, LettreTab, Entree, Tab, ShiftTab };
TEST_F(EditionCellule, QuitterUneCelluleEnCoursDeSaisieDansUneNouvelleVente) {
  enum TGrille { Repas, Supplements, Observations, Coffrets, Facturation };
  TSupplement* Lit = Supplement("Lit", 500);
  ASSERT_NE(Lit, nullptr);
  const int32_t IdLit = Lit->Id;
  const char* const Doublon = "Modification impossible.\r\nCe nom est déjà dans la liste.";
  const struct {
    const char* Quoi;
    TGrille Grille;
    TSortie Sortie;
    const char* Texte;  // typed in the first editor
    bool VenteGardee;
    const char* Garde;  // what the grid's cell holds once the sale is saved
    uint8_t Page;       // the page shown once the edit is over
    const char* Boite;  // the one box shown, if any
  } cas[] = {
      // The quantities of the first two nights.
      {"meals: 2, then the Facturation page button", Repas, TSortie::AutrePage, "2", true, "2 0", PageFacturation, nullptr},
      {"meals: 2, then Valider", Repas, TSortie::Valider, "2", true, "2 0", PageRepas, nullptr},
      {"meals: 2, then the close box", Repas, TSortie::CaseFermeture, "2", false, "", PageRepas, nullptr},
      {"meals: 2, then Esc", Repas, TSortie::Echap, "2", true, "0 0", PageRepas, nullptr},
      {"meals: 2, Tab, 3, Enter", Repas, TSortie::TabPuisEntree, "2", true, "2 3", PageRepas, nullptr},
      {"meals: a letter, Tab", Repas, TSortie::LettreTab, "x", true, "0 0", PageRepas, " Vous devez saisir un nombre entier."},
      {"supplements: 2, then the Facturation page button", Supplements, TSortie::AutrePage, "2", true, "2 0", PageFacturation,
       nullptr},
      {"supplements: 2, Tab, 3, Enter", Supplements, TSortie::TabPuisEntree, "2", true, "2 3", PageSupplement, nullptr},
      {"supplements: 2, then Esc", Supplements, TSortie::Echap, "2", true, "0 0", PageSupplement, nullptr},
      // The first remark's name, and whether the sale has it ticked.
      {"remarks: renamed, then the Repas page button", Observations, TSortie::AutrePage, "Animal", true, "Animal", PageRepas,
       nullptr},
      {"remarks: renamed, then Valider", Observations, TSortie::Valider, "Animal", true, "Animal", PageObservation, nullptr},
      {"remarks: renamed, then Tab", Observations, TSortie::Tab, "Animal", true, "Animal", PageObservation, nullptr},
      // Shift+Tab passes over the tick.
      {"remarks: renamed, then Shift+Tab", Observations, TSortie::ShiftTab, "Animal", true, "Animal", PageObservation, nullptr},
      {"remarks: renamed, then Esc", Observations, TSortie::Echap, "Animal", true, "Bébé", PageObservation, nullptr},
      {"remarks: another remark's name, Enter", Observations, TSortie::Entree, "Chien", true, "Bébé", PageObservation, Doublon},
      // The reference of the voucher added on the page.
      {"voucher: a reference, then the Facturation page button", Coffrets, TSortie::AutrePage, "A12", true, "A12",
       PageFacturation, nullptr},
      {"voucher: a reference, then Valider", Coffrets, TSortie::Valider, "A12", true, "A12", PagePartenaire, nullptr},
      // Tab passes over the columns that run a command ("Soldé", "Date").
      {"voucher: a reference, then Tab", Coffrets, TSortie::Tab, "A12", true, "A12", PagePartenaire, nullptr},
      // The reference the voucher was given when added: the day, then its number.
      {"voucher: a reference, then Esc", Coffrets, TSortie::Echap, "A12", true, "261212001", PagePartenaire, nullptr},
      {"voucher: a reference, then the close box", Coffrets, TSortie::CaseFermeture, "A12", false, "", PagePartenaire, nullptr},
      // The stay's discount rate, in hundredths of a percent.
      {"billing: 10 %, then the Repas page button", Facturation, TSortie::AutrePage, "10", true, "1000", PageRepas, nullptr},
      {"billing: 10 %, then Valider", Facturation, TSortie::Valider, "10", true, "1000", PageFacturation, nullptr},
      // Tab goes on to the gift-box cell, which the sale without a voucher refuses.
      {"billing: 10 %, then Tab", Facturation, TSortie::Tab, "10", true, "1000", PageFacturation,
       "Modification impossible. Aucun coffret cadeau affecté à la facture."},
      {"billing: 10 %, then Esc", Facturation, TSortie::Echap, "10", true, "0", PageFacturation, nullptr},
      {"billing: a letter, Enter", Facturation, TSortie::Entree, "x", true, "0", PageFacturation,
       "Vous devez saisir une valeur entière."},
      {"billing: 10 %, then the close box", Facturation, TSortie::CaseFermeture, "10", false, "", PageFacturation, nullptr},
  };
  // A new guest for each case: a name already met would ask first whether
  // it is the same guest.
  const char* const Noms[] = {"Martin", "Bernard", "Dubois",  "Thomas",  "Robert", "Richard", "Petit",  "Durand", "Leroy",
                              "Moreau", "Simon",   "Laurent", "Lefebvre", "Michel", "Garcia",  "David",  "Bertrand", "Roux",
                              "Vincent", "Fournier", "Morel", "Girard",  "Andre",  "Mercier", "Dupont", "Lambert"};
  static_assert(std::size(Noms) == std::size(cas));
  for (size_t i = 0; i < std::size(cas); ++i) {
    const auto& c = cas[i];
    SCOPED_TRACE(c.Quoi);
    Messages.Vider();
    B().TableObservation->ChercherParId(Bebe)->SetLibelle(CP("Bébé"));
    uint8_t Page = 99;
    int Faites = -1;
    size_t Etapes = 0;
    bool Ouverte = true;
    ScripterModaux({SaisirHote(QString::fromLatin1(Noms[i])), ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
                      TKOVAListe* L = nullptr;
                      QPoint Point;
                      TKOVASpeedButton* Autre = E->BtnFacturation;
                      switch (c.Grille) {
                        case Repas:
                          Cliquer(E->BtnRepas);
                          if (TFicheSelectionSejourRepas* P = FicheSelectionSejourRepas()) L = P->ListeRepas;
                          break;
                        case Supplements:
                          Cliquer(E->BtnSupplement);
                          if (TFicheSelectionSejourSupplement* P = FicheSelectionSejourSupplement()) L = P->ListeSupplement;
                          break;
                        case Observations:
                          Cliquer(E->BtnObservation);
                          Autre = E->BtnRepas;
                          // The name, after the tick and the picture.
                          if (TFicheSelectionSejourObservation* P = FicheSelectionSejourObservation()) L = P->ListeObservation;
                          if (L) Point = L->RectangleCellule({2, L->NombreLignesFixes()}).center();
                          break;
                        case Coffrets:
                          Cliquer(E->BtnPartenaire);
                          if (TFicheSelectionSejourPartenaire* P = FicheSelectionSejourPartenaire()) {
                            QTest::mouseClick(P->ListeCoffret, Qt::LeftButton, Qt::NoModifier,
                                              P->ListeCoffret->RectangleCellule({1, P->ListeCoffret->NombreLignesFixes() + 1}).center());
                            Cliquer(P->BtnAjouterCFR);
                            L = P->ListeCoffretFacture;
                            // The reference, after the gift box's name.
                            Point = L->RectangleCellule({1, L->NombreLignesFixes()}).center();
                          }
                          break;
                        case Facturation:
                          Cliquer(E->BtnFacturation);
                          Autre = E->BtnRepas;
                          // The page's one grid, the only one shown; the
                          // stay's row first, its discount rate after the
                          // label, billed, package, quantity, total and fixed
                          // discount columns.
                          for (TKOVAListe* G : E->findChildren<TKOVAListe*>())
                            if (G->isVisible()) {
                              EXPECT_EQ(L, nullptr) << "one grid on the billing page";
                              L = G;
                            }
                          if (L) Point = L->RectangleCellule({6, L->NombreLignesFixes()}).center();
                          break;
                      }
                      ASSERT_NE(L, nullptr);
                      if (Point.isNull()) Point = PointCellule(L, 0, 0);
                      const QString Texte = QString::fromUtf8(c.Texte);
                      std::vector<TEtapeEditeur> Pas;
                      switch (c.Sortie) {
                        case TSortie::AutrePage: Pas = {TaperEt(Texte, [Autre] { Cliquer(Autre); })}; break;
                        case TSortie::Valider: Pas = {TaperEt(Texte, [E] { Cliquer(E->BtnValider); })}; break;
                        case TSortie::CaseFermeture: Pas = {TaperEt(Texte, [E] { E->close(); })}; break;
                        case TSortie::Echap: Pas = {TaperPuis(Texte, Qt::Key_Escape)}; break;
                        case TSortie::Entree: Pas = {TaperPuis(Texte, Qt::Key_Return)}; break;
                        case TSortie::Tab: Pas = {TaperPuis(Texte, Qt::Key_Tab)}; break;
                        case TSortie::ShiftTab: Pas = {TaperPuis(Texte, Qt::Key_Backtab, Qt::ShiftModifier)}; break;
                        case TSortie::TabPuisEntree:
                          Pas = {TaperPuis(Texte, Qt::Key_Tab), TaperPuis(QStringLiteral("3"), Qt::Key_Return)};
                          break;
                        case TSortie::LettreTab: Pas = {TaperPuis(Texte, Qt::Key_Tab), TaperPuis(QString(), Qt::Key_Escape)}; break;
                      }
                      Etapes = Pas.size();
                      auto Compte = PiloterEditeurs(L, Pas);
                      QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Point);
                      AttendreFinEditions(L);
                      // What the edit put off (a page shown, the editor closed) runs now.
                      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                      Faites = Compte->Faites;
                      EXPECT_FALSE(EditionGrilleEnCours());
                      Page = E->PageCourante;
                      Ouverte = E->isVisible();
                      if (Ouverte) E->BtnValider->click();
                    })});
    const bool Gardee = AjouterVenteSejour({Chambre}, J1, J1 + 2);
    EXPECT_EQ(Faites, static_cast<int>(Etapes));
    EXPECT_EQ(Gardee, c.VenteGardee);
    EXPECT_EQ(Page, c.Page);
    EXPECT_EQ(Ouverte, c.Sortie != TSortie::Valider && c.Sortie != TSortie::CaseFermeture)
        << "Valider and the close box close the editor once the edit is over";
    // The program's boxes and the standard error box alike.
    std::vector<std::string> Boites = Messages.Textes();
    Boites.insert(Boites.end(), Messages.ErreursStandard.begin(), Messages.ErreursStandard.end());
    EXPECT_EQ(Boites, c.Boite ? std::vector<std::string>{c.Boite} : std::vector<std::string>{});
    if (!c.VenteGardee) {
      EXPECT_EQ(NombreVentes(), 0);
      continue;
    }
    ASSERT_EQ(NombreVentes(), 1);
    TVente* V = B().TableVente->Vente(0);
    std::string Garde;
    switch (c.Grille) {
      case Repas: Garde = std::to_string(V->QuantiteRepasJour(1, J1)) + " " + std::to_string(V->QuantiteRepasJour(1, J1 + 1)); break;
      case Supplements:
        Garde = std::to_string(V->QuantiteSupplementJour(IdLit, J1)) + " " + std::to_string(V->QuantiteSupplementJour(IdLit, J1 + 1));
        break;
      case Observations:
        Garde = B().TableObservation->ChercherParId(Bebe)->Libelle + (V->AObservation(Bebe) ? " ticked" : "");
        break;
      case Coffrets: Garde = Reference(V); break;
      case Facturation: Garde = std::to_string(TauxRemise(V)); break;
    }
    EXPECT_EQ(Garde, CP(c.Garde));
    B().TableRelationFactureCoffret->SupprimerCoffretsFacture(V->Facture()->Id);
    EXPECT_TRUE(B().TableVente->SupprimerVente(V));
  }
}

}  // namespace
