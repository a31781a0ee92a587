// The deposit alerts list: its display table, then the window over a small
// stand-in for the sales table (the list, the suspension, the selection, the
// planning's date and the sale editor).
#include <QAction>
#include <QPushButton>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Messages.h"
#include "SupportReglages.h"
#include "shell/BoutonAffichage.h"
#include "shell/ListeAlerte.h"

namespace {

// Two sales in alert, in the list's order; day numbers of 2026.
std::vector<TLigneAlerte> DeuxVentes() {
  return {{4, "DUPONT Jean", 46100, 46220, "Chambre Lavande, 3 nuits"},
          {9, "H\xC9RAULT Zo\xE9", 46150, 46230, "G\xEEte des Oliviers, 7 nuits"}};
}

class ListeAlerte : public TestReglages {
protected:
  std::vector<TLigneAlerte> Alertes = DeuxVentes();
  std::vector<int32_t> Selection;
  int Modifications = 0;

  void SetUp() override {
    TestReglages::SetUp();
    CreerFichier();
    auto& S = ServicesEcrans();
    S.RechercherAlertesAcompte = [this](TKOVABase&) { return int(Alertes.size()); };
    S.NombreAlertesAcompte = [this](const TKOVABase&) { return int(Alertes.size()); };
    S.AlertesAcompte = [this](TKOVABase&) { return Alertes; };
    S.SuspendreAlerteAcompte = [this](TKOVABase&, int32_t Id) {
      std::erase_if(Alertes, [Id](const TLigneAlerte& L) { return L.IdVente == Id; });
    };
    S.SelectionnerVentes = [this](TKOVABase&, const std::vector<int32_t>& Ids) { Selection = Ids; };
    // The planning goes to the earliest arrival of the selection.
    S.CalerPlanningSurSelection = [this] {
      for (const TLigneAlerte& L : DeuxVentes())
        if (std::find(Selection.begin(), Selection.end(), L.IdVente) != Selection.end())
          Mere->DatePlanning = L.DateArrivee;
    };
    S.ModifierSelectionVente = [this] {
      ++Modifications;
      return true;
    };
  }

  // The list opened from the menu, Action run in it, then "Fermer".
  void Ouvrir(std::function<void(TFicheListeAlerte&)> Action) {
    EXPECT_TRUE(DansFenetre<TFicheListeAlerte>([this] { Menu->ItemSejourEnAlerte->trigger(); }, Action));
  }

  // A click on a row of the list (0: the first sale).
  static void CliquerLigne(TFicheListeAlerte& F, int Ligne, Qt::KeyboardModifiers Touches = {}) {
    const QRect R = F.ListeVente->RectangleCellule(TCellule{0, Ligne + 1});
    QTest::mouseClick(F.ListeVente, Qt::LeftButton, Touches, R.center());
  }
};

}  // namespace

TEST(TableAffAlerte, UneLigneParVenteDansLOrdreDeLaListe) {
  TTableAffAlerte T;
  T.Remplir(DeuxVentes());
  ASSERT_EQ(T.Nombre(), 2);
  const TAffAlerte* L = T.Ligne(1);
  EXPECT_EQ(L->Texte(0), "HÉRAULT Zoé");
  EXPECT_EQ(L->Texte(1), "08/05/2026");
  EXPECT_EQ(L->Texte(2), "27/07/2026");
  EXPECT_EQ(L->Texte(3), "Gîte des Oliviers, 7 nuits");
  EXPECT_EQ(T.Ventes(), (std::vector<int32_t>{4, 9}));
  T.Selectionner(L->Id);
  EXPECT_EQ(T.VentesSelectionnees(), (std::vector<int32_t>{9}));
  // Filled again: the selection goes with the old rows.
  T.Remplir({DeuxVentes()[0]});
  EXPECT_EQ(T.Nombre(), 1);
  EXPECT_TRUE(T.VentesSelectionnees().empty());
  // A sale without a booking date shows an empty cell.
  T.Remplir({{1, "X", 0, 46220, ""}});
  EXPECT_EQ(T.Ligne(0)->Texte(1), "");
}

TEST_F(ListeAlerte, LaSelectionPlaceLePlanningEtSuspendreToutVideLaListe) {
  Ouvrir([this](TFicheListeAlerte& F) {
    EXPECT_EQ(F.windowTitle(), QStringLiteral("Liste des séjours en alerte pour acompte non perçu"));
    const char* Titres[4][2] = {{"Hôte", ""}, {"Réservation du", ""}, {"Arrivée", "prévue le"}, {"Hébergement", ""}};
    ASSERT_EQ(F.ListeVente->NombreColonnes(), 4);
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(F.ListeVente->Colonne(c)->Titre, QString::fromUtf8(Titres[c][0]));
      EXPECT_EQ(F.ListeVente->Colonne(c)->SousTitre, QString::fromUtf8(Titres[c][1]));
    }
    EXPECT_EQ(F.ListeVente->LargeurColonne(0), 150);
    EXPECT_EQ(F.ListeVente->HauteurLigne(0), 40);
    EXPECT_EQ(F.ListeVente->NombreLignes(), 3);
    // No selection: nothing to modify or suspend.
    EXPECT_FALSE(F.BtnModifier->isEnabled());
    EXPECT_FALSE(F.BtnSuspendreSelection->isEnabled());

    CliquerLigne(F, 1);
    EXPECT_EQ(Selection, (std::vector<int32_t>{9}));
    EXPECT_EQ(Mere->DatePlanning, 46230);
    EXPECT_TRUE(F.BtnModifier->isEnabled());
    EXPECT_TRUE(F.BtnSuspendreSelection->isEnabled());

    // "Modifier..." opens the sale editor; its change marks the base.
    Base()->Modifie = 0;
    QTest::mouseClick(F.BtnModifier, Qt::LeftButton);
    EXPECT_EQ(Modifications, 1);
    EXPECT_EQ(Base()->Modifie, 1);

    Base()->Modifie = 0;
    QTest::mouseClick(F.BtnSuspendreTout, Qt::LeftButton);
    EXPECT_TRUE(Alertes.empty());
    EXPECT_EQ(F.Table.Nombre(), 0);
    EXPECT_EQ(F.ListeVente->NombreLignes(), 1);
    EXPECT_EQ(Base()->Modifie, 1);
    EXPECT_FALSE(F.BtnModifier->isEnabled());
    // The alert button still shows while the list is open.
    EXPECT_FALSE(FicheBoutonAffichage()->BtnAlerte->isHidden());
  });
  // Closed: the button bar has no alert left to show.
  EXPECT_TRUE(FicheBoutonAffichage()->BtnAlerte->isHidden());
}

TEST_F(ListeAlerte, SuspendreLaSelectionSeulement) {
  Ouvrir([this](TFicheListeAlerte& F) {
    CliquerLigne(F, 0);
    QTest::mouseClick(F.BtnSuspendreSelection, Qt::LeftButton);
    ASSERT_EQ(Alertes.size(), 1u);
    EXPECT_EQ(Alertes[0].IdVente, 9);
    ASSERT_EQ(F.Table.Nombre(), 1);
    EXPECT_EQ(F.Table.Ligne(0)->Ligne.IdVente, 9);
  });
  EXPECT_FALSE(FicheBoutonAffichage()->BtnAlerte->isHidden());
}

TEST_F(ListeAlerte, PlusieursVentesSelectionnees) {
  Ouvrir([this](TFicheListeAlerte& F) {
    CliquerLigne(F, 0);
    CliquerLigne(F, 1, Qt::ControlModifier);
    EXPECT_EQ(Selection, (std::vector<int32_t>{4, 9}));
    QTest::mouseClick(F.BtnSuspendreSelection, Qt::LeftButton);
    EXPECT_TRUE(Alertes.empty());
  });
}
