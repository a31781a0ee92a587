// Every cell typed in the sale editor, left by every way the user has: the
// grids walked are found on the pages themselves (each grid shown with a
// column edited in place, on a sale that gives every one of them rows), a
// value that changes the sale is typed, the cell is left, and the sale
// opened again must hold the typed value (the old one after Esc). The
// program's own progress window is up, as it is for the user: it lets
// queued events run while it shows, so a page freed under its own rebuild
// shows here as it does in the program.
#include <QDate>
#include <QRegularExpression>
#include <algorithm>
#include <map>
#include <set>

#include "LibKOVA/controls/FichePatience.h"
#include "SupportPagesJours.h"
#include "model/CoffretCadeau.h"
#include "model/Observation.h"
#include "model/NaturePaiement.h"
#include "model/Partenaire.h"
#include "model/Prestation.h"
#include "model/SupplementRessource.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Saison.h"
#include "model/TarifParPersonne.h"
#include "model/VentePaiement.h"
#include "planning/SelectionSejourSupplement.h"
#include "support/qt/ParcoursGrilles.h"

void InstallerPageFacturation(TPagesVente& Pages);
void InstallerPageCaisse(TPagesVente& Pages);
void InstallerPagesFacture(TServicesEcrans& Services, TPagesVente& Pages);
void InstallerPageHebergement(TServicesEcrans& Services, TPagesVente& Pages);
void InstallerPagePrestation(TPagesVente& Pages);

namespace {

constexpr TSortieGrille Sorties[] = {TSortieGrille::AutreEcran, TSortieGrille::Valider, TSortieGrille::Annuler, TSortieGrille::CaseFermeture,
                               TSortieGrille::Tab,        TSortieGrille::ShiftTab, TSortieGrille::Echap,   TSortieGrille::Entree};

// A cell of the walk: the page, the grid (its rank among the page's grids
// that edit in place) and the display column, on the grid's first row.
struct TCelluleParcours {
  int Page = 0;
  int Grille = 0;
  int Colonne = 0;
  int Ligne = 0;  // the first data row whose cell opens the editor
  std::string Quoi;  // the page and the grid's name, for the messages
};

std::vector<TKOVAListe*> GrillesEditees(TFicheSelectionSejour& E) { return GrillesEditees(E.PanelAffichage); }

class ParcoursSaisies : public TestPagesJours {
protected:
  void SetUp() override {
    TestPagesJours::SetUp();
    InstallerInterfacePatience(&PatienceProgramme);
    InstallerPageFacturation(PagesVente());
    InstallerPageCaisse(PagesVente());
    InstallerPagesFacture(ServicesEcrans(), PagesVente());
    InstallerPageHebergement(ServicesEcrans(), PagesVente());
    InstallerPagePrestation(PagesVente());
    Chambre = Unite("Chambre");
    J1 = JourDe(2027, 3, 1);
    // A night at 80,00, whoever stays: a discount has an amount to take from.
    const int32_t Saison = B().TableSaison->SaisonSelonIndex(0)->Id;
    for (int Personnes = 1; Personnes <= 2; ++Personnes)
      if (const TTarifParPersonne* Niveau = B().TableTarifParPersonne->NiveauDePersonnes(Personnes))
        FixerPrix(B().TableTarifHebergement->TarifDuJour(B().PremierJour(), Chambre->Id, Saison, Niveau->Id), 8000);
    Dejeuner = Supplement("Petit déjeuner", 800);
    ASSERT_NE(Dejeuner, nullptr);
  }
  void TearDown() override {
    InstallerInterfacePatience(&Patience);
    TestPagesJours::TearDown();
  }
  // The sale the walk types into: a stay of three nights with a discount
  // of 5,00 on its nights, a second guest, a meal besides the day's own, a
  // supplement and a service on its first day, a gift-box voucher and a
  // payment.
  TVente* VenteGarnie() {
    THote* H = Hote("Fabre", "Lou");
    TVente* V = Vente(H, nullptr, J1, 3);
    if (!V) return nullptr;
    TSejour* Sejour = AjouterSejour(V, Chambre, J1, 3);
    EXPECT_NE(Sejour, nullptr);
    if (!Sejour) return nullptr;
    EXPECT_TRUE(V->FixerMontantRemiseHebergement(Sejour, 500));
    IdSejour = Sejour->Id;
    V->AjouterParticipant(Hote("Durand", "Lea"));
    if (TRepas* Gouter = Repas("Goûter")) V->FixerQuantiteRepasJour(Gouter->Id, J1, 1);
    V->FixerQuantiteSupplementJour(Dejeuner->Id, J1, 1);
    // An hour of a service on the first day: the billing page's services
    // grid has a row.
    if (TPrestation* Soin = B().TablePrestation->NouvellePrestation(); Soin && Soin->Renommer("Massage")) {
      Soin->PremierCreneau = 8 * 12;
      Soin->DernierCreneau = 17 * 12 - 1;
      EXPECT_NE(V->AjouterReservation(Soin, B().TableSupplementPrestation->CreneauDuJour(J1) + 10 * 12, 12), nullptr);
    }
    B().AvecCoffrets = 1;
    if (B().TablePartenaireCFR->AjouterPartenaire("Box Cadeaux"))
      V->AjouterCoffret(B().TableCoffretCadeau->AjouterCoffret(B().TablePartenaireCFR->Dernier()->Id, "Escapade", 8000, 800));
    TSaisiePaiement P;
    P.Montant = 5000;
    P.Date = J1;
    P.NumeroPiece = "100";
    P.Nature = B().TableNaturePaiement->NatureParDefaut();
    P.ReleveBancaire = B().TableReleveBancaire->ReleveParDefautDeLaDate(J1);
    P.ReleveTVA = B().TableReleveTVA->ReleveDeLaDate(J1);
    EXPECT_NE(V->AjouterNouveauPaiement(P), nullptr);
    return V;
  }
  // The editor opened on the sale, the page shown, Action run on it, then
  // closed with Valider if Action left it open: true when the editor
  // marked the sale modified.
  bool SurPage(TVente* V, int Page, std::function<void(TFicheSelectionSejour&)> Action) {
    B().TableVente->SelectionnerVente(V);
    bool Vu = false;
    ScripterModaux({ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
      Vu = true;
      Cliquer(E->BoutonsPages[static_cast<size_t>(Page)]);
      Action(*E);
      if (E->isVisible()) E->BtnValider->click();
    })});
    const bool Modifiee = ModifierSelectionVente();
    EXPECT_TRUE(Vu) << "the sale editor did not open";
    return Modifiee;
  }
  // The cells walked on the sale, as the pages show them: each editing
  // column of each grid of each page, on its first row that opens the
  // editor.
  std::vector<TCelluleParcours> CellulesParcourues(TVente* V) {
    std::vector<TCelluleParcours> Cellules;
    for (int Page = 0; Page < NombrePagesVente; ++Page)
      SurPage(V, Page, [&](TFicheSelectionSejour& E) {
        if (E.PageCourante != Page) return;
        const std::vector<TKOVAListe*> Grilles = GrillesEditees(E);
        for (size_t g = 0; g < Grilles.size(); ++g) {
          const std::string Quoi = "page " + std::to_string(Page) + ", grid " + Grilles[g]->objectName().toStdString();
          const int Lignes = Grilles[g]->NombreLignes() - Grilles[g]->NombreLignesFixes();
          EXPECT_GT(Lignes, 0) << Quoi << ": an editing grid without rows is not walked";
          if (Lignes <= 0) continue;
          for (int d : ColonnesEditees(*Grilles[g])) {
            // A column whose double click opens a window edits nothing in
            // place: it is marked so, and Tab passes over it.
            QString Fenetre;
            const int Ligne = LigneEditee(&E, *Grilles[g], d, Fenetre);
            EXPECT_EQ(Fenetre.toStdString(), "")
                << Quoi << ", column " << d << ": opens a window (then it is marked as a command) or nothing on the sale";
            if (Ligne >= 0) Cellules.push_back({Page, static_cast<int>(g), d, Ligne, Quoi});
          }
        }
      });
    EXPECT_FALSE(Cellules.empty());
    return Cellules;
  }
  // The cell's step on the sale's editor, its way out S being the editor's:
  // another page, Valider, Annuler, the close box, or the walk's keys.
  // True when the editor marked the sale modified.
  bool Pas(int32_t IdVente, const TCelluleParcours& C, TSortieGrille S, bool Taper, TPasSaisie& Fait) {
    TVente* V = B().TableVente->VenteParId(IdVente);
    EXPECT_NE(V, nullptr);
    if (!V) return false;
    return SurPage(V, C.Page, [&](TFicheSelectionSejour& E) {
      const std::vector<TKOVAListe*> Grilles = GrillesEditees(E);
      ASSERT_LT(C.Grille, static_cast<int>(Grilles.size()));
      TKOVASpeedButton* Autre =
          E.BoutonsPages[static_cast<size_t>(C.Page == PageFacturation ? PageRepas : PageFacturation)];
      Fait = SaisirEtQuitter(
          *Grilles[static_cast<size_t>(C.Grille)], C.Colonne, C.Ligne, S,
          [&] {
            switch (S) {
              case TSortieGrille::AutreEcran: Cliquer(Autre); break;
              case TSortieGrille::Valider: Cliquer(E.BtnValider); break;
              case TSortieGrille::Annuler: Cliquer(E.BtnAnnuler); break;
              default: E.close(); break;
            }
          },
          Taper);
      EXPECT_FALSE(EditionGrilleEnCours());
    });
  }
  // The text the cell's editor opens on, Esc then closing it.
  QString TexteCellule(TVente* V, const TCelluleParcours& C) {
    QString Texte = QStringLiteral("<no editor>");
    SurPage(V, C.Page, [&](TFicheSelectionSejour& E) {
      const std::vector<TKOVAListe*> Grilles = GrillesEditees(E);
      ASSERT_LT(C.Grille, static_cast<int>(Grilles.size()));
      Texte = TexteEditeurCellule(*Grilles[static_cast<size_t>(C.Grille)], C.Colonne, C.Ligne);
    });
    return Texte;
  }
  TPatienceQt PatienceProgramme;
  THebergement* Chambre = nullptr;
  TSupplement* Dejeuner = nullptr;
  TJour J1 = 0;
  int32_t IdSejour = 0;  // the stay of the sale VenteGarnie made
};

TEST_F(ParcoursSaisies, ChaqueCelluleSaisieQuitteeDeChaqueFaconGardeCeQuiFutTape) {
  // First row: a new sale's supplement, a day's cell typed "2", then the
  // "Facturation" button without Enter (the page was freed under its own
  // rebuild, the sale lost).
  {
    SCOPED_TRACE("a new sale's supplements: 2, then Facturation");
    int Faites = -1;
    uint8_t Page = 99;
    ScripterModaux({SaisirHote(QStringLiteral("Martin")), ModalDe<TFicheSelectionSejour>([&](TFicheSelectionSejour* E) {
                      Cliquer(E->BtnSupplement);
                      TFicheSelectionSejourSupplement* P = FicheSelectionSejourSupplement();
                      ASSERT_NE(P, nullptr);
                      auto Pilote = PiloterEditeurs(P->ListeSupplement, {TaperEt(QStringLiteral("2"), [E] { Cliquer(E->BtnFacturation); })});
                      QTest::mouseDClick(P->ListeSupplement, Qt::LeftButton, Qt::NoModifier, PointCellule(P->ListeSupplement, 0, 0));
                      AttendreFinEditions(P->ListeSupplement);
                      for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
                      Faites = Pilote->Faites;
                      Page = E->PageCourante;
                      E->BtnValider->click();
                    })});
    EXPECT_TRUE(AjouterVenteSejour({Chambre}, J1, J1 + 2));
    EXPECT_EQ(Faites, 1);
    EXPECT_EQ(Page, PageFacturation);
    ASSERT_EQ(NombreVentes(), 1);
    TVente* V = B().TableVente->Vente(0);
    EXPECT_EQ(V->QuantiteSupplementJour(Dejeuner->Id, J1), 2);
    EXPECT_TRUE(B().TableVente->SupprimerVente(V));
  }

  TVente* V = VenteGarnie();
  ASSERT_NE(V, nullptr);
  const int32_t IdVente = V->Id;
  const std::vector<TCelluleParcours> Cellules = CellulesParcourues(V);
  for (const TCelluleParcours& C : Cellules)
    for (TSortieGrille S : Sorties) {
      SCOPED_TRACE(C.Quoi + ", column " + std::to_string(C.Colonne) + ", left by " + NomSortie(S));
      Messages.Vider();
      TPasSaisie Fait;
      Pas(IdVente, C, S, true, Fait);
      const std::vector<std::string> Boites = Messages.Textes();
      VerifierPas(Fait, S, Boites, Fait.Faites >= 1 ? TexteCellule(B().TableVente->VenteParId(IdVente), C) : QString());
    }
}

// Every cell the walk above types in, opened and left by every way without
// a key typed: the sale's discount of 5,00 on its nights first (the "%"
// cell beside it opens on 0,00), then every other cell. The base stays as
// it was, table by table, no box shows, and neither the sale nor the file
// is marked modified.
TEST_F(ParcoursSaisies, ChaqueCelluleOuverteEtQuitteeSansFrappeNeChangeRien) {
  TVente* V = VenteGarnie();
  ASSERT_NE(V, nullptr);
  const int32_t IdVente = V->Id;
  std::vector<TCelluleParcours> Cellules = CellulesParcourues(V);
  std::stable_partition(Cellules.begin(), Cellules.end(),
                        [](const TCelluleParcours& C) { return C.Page == PageFacturation; });
  ASSERT_FALSE(Cellules.empty());
  ASSERT_EQ(Cellules.front().Page, PageFacturation);
  for (const TCelluleParcours& C : Cellules)
    for (TSortieGrille S : Sorties) {
      SCOPED_TRACE(C.Quoi + ", column " + std::to_string(C.Colonne) + ", left by " + NomSortie(S));
      B().Modifie = 0;
      const TEtatBase Avant = EtatBase(B());
      Messages.Vider();
      TPasSaisie Fait;
      const bool Modifiee = Pas(IdVente, C, S, false, Fait);
      const std::vector<std::string> Boites = Messages.Textes();
      VerifierPasIntact(Fait, Boites, Avant, EtatBase(B()), Modifiee || B().Modifie);
    }
  const TSejour* Sejour = B().TableSejour->ChercherParId(IdSejour);
  ASSERT_NE(Sejour, nullptr);
  EXPECT_EQ(Sejour->MontantRemiseHebergement(), 500);
  EXPECT_EQ(Sejour->TauxRemiseHebergement(), 0);
}

}  // namespace
