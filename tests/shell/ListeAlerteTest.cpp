// The deposit alerts list: its display table, then the window over the
// open base's sales (the alert list, the suspension, the selection, the
// planning's date) and a stand-in for the sale editor.
#include <QAction>
#include <QPushButton>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "SupportReglages.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "shell/AlertesAcompte.h"
#include "shell/BoutonAffichage.h"
#include "shell/ListeAlerte.h"

namespace {

// Two sales in alert, in the list's order; day numbers of 2026.
std::vector<TLigneAlerte> DeuxVentes() {
  return {{4, "DUPONT Jean", 46100, 46220, "Chambre Lavande, 3 nuits"},
          {9, "H\xC9RAULT Zo\xE9", 46150, 46230, "G\xEEte des Oliviers, 7 nuits"}};
}

// The open base with three sales booked today (12 December 2026) and an
// alert 30 days before arrival: Dupont arriving on 20 December and Hérault
// on 27 December are in alert; Martin, arriving in March, is not.
class ListeAlerte : public TestReglages {
protected:
  TVente* Dupont = nullptr;
  TVente* Herault = nullptr;
  TVente* Martin = nullptr;
  int Modifications = 0;

  void SetUp() override {
    TestReglages::SetUp();
    CreerFichier();
    TKOVABase& B = *Base();
    B.JoursAvantArrivee = 30;
    Dupont = Vente("DUPONT", "Jean", "Chambre Lavande", EncoderDate(2026, 12, 20), 3);
    Herault = Vente("H\xC9RAULT", "Zo\xE9", "G\xEEte des Oliviers", EncoderDate(2026, 12, 27), 7);
    Martin = Vente("MARTIN", "Paul", "Studio", EncoderDate(2027, 3, 1), 2);
    ServicesEcrans().ModifierSelectionVente = [this] {
      ++Modifications;
      return true;
    };
    Messages.Vider();
  }

  // A sale of a new guest booked today, with one stay in a unit of its own.
  TVente* Vente(const std::string& Nom, const std::string& Prenom, const std::string& Unite, TJour Arrivee, int Nuits) {
    TKOVABase& B = *Base();
    THote* H = B.TableHote->CreerHote(Nom, "", 0);
    EXPECT_NE(H, nullptr);
    B.TableHote->SetPrenom(H, Prenom);
    THebergement* U = B.TableHebergement->CreerHebergement(Unite, TVente::SansCouleur, 0, 2, 0);
    TVente* V = B.TableVente->CreerVente(H->Id, Aujourdhui(), 0);
    EXPECT_TRUE(V && V->Facture() && U);
    EXPECT_NE(B.TableSejour->CreerSejour(V->Facture()->Id, Arrivee, Arrivee + Nuits - 1, U), nullptr);
    return V;
  }

  std::vector<TVente*> Alertes() const { return Base()->TableVente->AlertesAcompte; }
  std::vector<int32_t> VentesSelectionnees() const {
    std::vector<int32_t> Ids;
    for (int i = 0; i < Base()->TableVente->NombreSelectionnes(); ++i)
      Ids.push_back(Base()->TableVente->IdSelectionne(i));
    return Ids;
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
    // The two sales in alert, as the sales table found them.
    EXPECT_EQ(F.ListeVente->NombreLignes(), 3);
    ASSERT_EQ(F.Table.Nombre(), 2);
    const std::vector<int32_t> Attendues{Dupont->Id, Herault->Id};
    EXPECT_EQ(F.Table.Ventes(), Attendues);
    const TAffAlerte* L = F.Table.Ligne(1);
    EXPECT_EQ(L->Texte(0), "HÉRAULT Z.");
    EXPECT_EQ(L->Texte(1), "12/12/2026");
    EXPECT_EQ(L->Texte(2), "27/12/2026");
    EXPECT_EQ(L->Texte(3), "Gîte des Oliviers");
    // No selection: nothing to modify or suspend.
    EXPECT_FALSE(F.BtnModifier->isEnabled());
    EXPECT_FALSE(F.BtnSuspendreSelection->isEnabled());

    // A sale chosen: it alone is selected in the sales table with its stay,
    // and the planning goes to its arrival.
    Base()->TableVente->SelectionnerVente(Martin);
    CliquerLigne(F, 1);
    EXPECT_EQ(VentesSelectionnees(), std::vector<int32_t>{Herault->Id});
    ASSERT_EQ(Base()->TableSejour->NombreSelectionnes(), 1);
    EXPECT_EQ(Base()->TableSejour->SejourSelectionne(0)->PremiereNuit(), EncoderDate(2026, 12, 27));
    EXPECT_EQ(Mere->DatePlanning, EncoderDate(2026, 12, 27));
    EXPECT_TRUE(F.BtnModifier->isEnabled());
    EXPECT_TRUE(F.BtnSuspendreSelection->isEnabled());

    // "Modifier..." opens the sale editor; its change marks the base.
    Base()->Modifie = 0;
    QTest::mouseClick(F.BtnModifier, Qt::LeftButton);
    EXPECT_EQ(Modifications, 1);
    EXPECT_EQ(Base()->Modifie, 1);

    Base()->Modifie = 0;
    QTest::mouseClick(F.BtnSuspendreTout, Qt::LeftButton);
    EXPECT_TRUE(Alertes().empty());
    EXPECT_EQ(Dupont->AlerteAcompteCoupee, 1);
    EXPECT_EQ(Herault->AlerteAcompteCoupee, 1);
    EXPECT_EQ(Martin->AlerteAcompteCoupee, 0);
    EXPECT_EQ(F.Table.Nombre(), 0);
    EXPECT_EQ(F.ListeVente->NombreLignes(), 1);
    EXPECT_EQ(Base()->Modifie, 1);
    EXPECT_FALSE(F.BtnModifier->isEnabled());
    // The alert button still shows while the list is open.
    EXPECT_FALSE(FicheBoutonAffichage()->BtnAlerte->isHidden());
  });
  // Closed: the button bar has no alert left to show.
  EXPECT_TRUE(FicheBoutonAffichage()->BtnAlerte->isHidden());
  // The suspension is the sale's own: searched again, no sale is in alert.
  Menu->ItemSejourEnAlerte->trigger();
  EXPECT_TRUE(Messages.AMontre("Aucun séjour en alerte pour acompte non perçu."));
}

// "Suspendre toutes les alertes" acts on every sale of the list: it asks
// first, and Non leaves every alert, the list and the modified mark alone.
TEST_F(ListeAlerte, SuspendreToutDemandeAvantDAgir) {
  Ouvrir([this](TFicheListeAlerte& F) {
    Base()->Modifie = 0;
    Messages.Reponses = {mrNon};
    QTest::mouseClick(F.BtnSuspendreTout, Qt::LeftButton);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageSuspendreTout});
    EXPECT_EQ(Alertes(), (std::vector<TVente*>{Dupont, Herault}));
    EXPECT_EQ(Dupont->AlerteAcompteCoupee, 0);
    EXPECT_EQ(Herault->AlerteAcompteCoupee, 0);
    EXPECT_EQ(F.Table.Nombre(), 2);
    EXPECT_EQ(Base()->Modifie, 0);

    Messages.Vider();
    Messages.Reponses = {mrOui};
    QTest::mouseClick(F.BtnSuspendreTout, Qt::LeftButton);
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageSuspendreTout});
    EXPECT_TRUE(Alertes().empty());
    EXPECT_EQ(F.Table.Nombre(), 0);
    EXPECT_EQ(Base()->Modifie, 1);
  });
}

TEST_F(ListeAlerte, SuspendreLaSelectionSeulement) {
  Ouvrir([this](TFicheListeAlerte& F) {
    CliquerLigne(F, 0);
    QTest::mouseClick(F.BtnSuspendreSelection, Qt::LeftButton);
    EXPECT_EQ(Alertes(), std::vector<TVente*>{Herault});
    EXPECT_EQ(Dupont->AlerteAcompteCoupee, 1);
    ASSERT_EQ(F.Table.Nombre(), 1);
    EXPECT_EQ(F.Table.Ligne(0)->Ligne.IdVente, Herault->Id);
  });
  EXPECT_FALSE(FicheBoutonAffichage()->BtnAlerte->isHidden());
}

TEST_F(ListeAlerte, PlusieursVentesSelectionnees) {
  Ouvrir([this](TFicheListeAlerte& F) {
    CliquerLigne(F, 0);
    CliquerLigne(F, 1, Qt::ControlModifier);
    EXPECT_EQ(VentesSelectionnees(), (std::vector<int32_t>{Dupont->Id, Herault->Id}));
    EXPECT_EQ(Base()->TableSejour->NombreSelectionnes(), 2);
    EXPECT_EQ(Mere->DatePlanning, EncoderDate(2026, 12, 20));
    QTest::mouseClick(F.BtnSuspendreSelection, Qt::LeftButton);
    EXPECT_TRUE(Alertes().empty());
  });
}

// Enter in the list, as it opens or with a row chosen, closes it: no key
// suspends an alert, least of all every one.
TEST_F(ListeAlerte, EntreeFermeLaListeSansRienSuspendre) {
  for (const bool Choisie : {false, true}) {
    SCOPED_TRACE(Choisie ? "a row chosen" : "as it opens");
    Base()->Modifie = 0;
    bool Vue = false, Fermee = false;
    ScripterModaux({ModalDe<TFicheListeAlerte>([&](TFicheListeAlerte* F) {
      Vue = true;
      if (Choisie) CliquerLigne(*F, 0);
      ToucheModal(F, Qt::Key_Return);
      Traiter();
      Fermee = !F->isVisible();
      if (!Fermee) F->done(mrOK);
    })});
    Menu->ItemSejourEnAlerte->trigger();
    ASSERT_TRUE(Vue);
    EXPECT_TRUE(Fermee) << "Enter left the list open";
    EXPECT_EQ(Dupont->AlerteAcompteCoupee, 0);
    EXPECT_EQ(Herault->AlerteAcompteCoupee, 0);
    EXPECT_EQ(Base()->Modifie, 0);
  }
}
