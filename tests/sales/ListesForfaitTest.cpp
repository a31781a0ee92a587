// The supplements, meals and stay packages screens, the package links
// frame, the service packages screen and the tariff article dialog on
// screen (offscreen), driven with the mouse and the keyboard.
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "SupportVente.h"
#include "model/Facture.h"
#include "model/ForfaitPrestation.h"
#include "model/ForfaitSejour.h"
#include "model/Hebergement.h"
#include "model/Hote.h"
#include "model/Prestation.h"
#include "model/RelationFactureRessource.h"
#include "model/Repas.h"
#include "model/Supplement.h"
#include "model/Vente.h"
#include "sales/Ventes.h"
#include "sales/articles/AffichageListeRessource.h"
#include "sales/articles/LienForfait.h"
#include "sales/articles/ListeForfaitPrestation.h"
#include "sales/articles/ListeTarifArticle.h"
#include "sales/tarifs/FicheAffichageTarifArticle.h"
#include "sales/tarifs/FrameAffichageTarifArticle.h"
#include "sales/tarifs/SaisieTarif.h"
#include "shell/BandeauOptions.h"
#include "shell/FicheAffichage.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"
#include "support/BaseEssai.h"
#include "support/qt/EditeurGrille.h"

namespace {

class ListesForfait : public TestVente {
protected:
  void TearDown() override {
    ChoisirVueForfait(0);
    TestVente::TearDown();
  }

  TSupplement* Supplement(const std::string& Nom, int32_t Montant) {
    TSupplement* S = Base->TableSupplement->NouveauSupplement();
    EXPECT_TRUE(S && Base->TableSupplement->Renommer(S, Nom));
    Composer(Base->TableTarifSupplement->TarifDuJour(Base->PremierJour(), S->Id, 0, 0), {{Compte20, Montant}});
    return S;
  }
  TForfaitSejour* Forfait(const std::string& Nom, int32_t Montant) {
    TForfaitSejour* F = Base->TableForfaitSejour->NouveauForfait();
    EXPECT_TRUE(F && Base->TableForfaitSejour->Renommer(F, Nom));
    Composer(F->Tarif(Base->PremierJour()), {{Compte20, Montant}});
    return F;
  }
  // A validated invoice billing one of the supplement that day.
  void FacturerSupplement(TSupplement* S, TJour Jour, bool Valider) {
    const THote* H = Base->TableHote->CreerHote("Client", "", 0);
    TVente* V = Base->TableVente->CreerVente(H->Id, Jour, 0);
    ASSERT_NE(V, nullptr);
    Base->TableRelationFactureSupplement->AjouterQuantiteLigne(V->Facture()->Id, S->Id, Jour, 1);
    if (Valider) ValiderFacture(*Base, V->Facture());
  }

  static QPoint Centre(TKOVAListe* G, int Colonne, int Ligne) {
    return G->RectangleCellule(TCellule{Colonne, Ligne + G->NombreLignesFixes()}).center();
  }
  static void CliquerLigne(TKOVAListe* G, int Ligne, Qt::KeyboardModifiers Touches = {}) {
    QTest::mouseClick(G, Qt::LeftButton, Touches, Centre(G, 0, Ligne));
    QCoreApplication::processEvents();
  }
  static void DoubleCliquer(TKOVAListe* G, int Colonne, int Ligne) {
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, Centre(G, Colonne, Ligne));
    QTest::mouseDClick(G, Qt::LeftButton, Qt::NoModifier, Centre(G, Colonne, Ligne));
    AttendreFinEditions(G);
    QCoreApplication::processEvents();
  }
  // A double click on a name cell, the text typed in its editor, Enter.
  static void Renommer(TKOVAListe* G, int Ligne, const QString& Texte) {
    QTimer::singleShot(0, G, [G, Texte] {
      TEditeurListe* E = G->Editeur;
      ASSERT_NE(E, nullptr);
      E->selectAll();
      E->del();
      Taper(E, Texte);
      QTest::keyClick(E, Qt::Key_Return);
    });
    DoubleCliquer(G, 0, Ligne);
  }
  // The names shown, in display order.
  static std::vector<std::string> Noms(const TTableAffSupplement& T) {
    std::vector<std::string> V;
    for (int i = 0; i < T.Nombre(); ++i) V.push_back(T.Ligne(i)->Nom);
    return V;
  }
  // The label of the dialog replaced by that text.
  static void Libelle(TFicheListeTarifArticle* D, const QString& Texte) {
    TEditMasque* E = D->FicheLibelle->EditLibelle;
    E->setFocus();
    E->selectAll();
    E->del();
    Taper(E, Texte);
    QCoreApplication::processEvents();
  }
};

}  // namespace

// With nothing selected the hint stands right of the list and the rates
// are hidden; a selection shows the rates of the first selected item.
// Three supplements selected of which one is used: "2/3 ...", Oui, two go.
TEST_F(ListesForfait, SupplementsSelectionEtSuppressionPartielle) {
  TSupplement* Vin = Supplement("Vin", 1500);
  Supplement("Bois", 2500);
  Supplement("Eau", 300);
  FacturerSupplement(Vin, Jour(2026, 12, 1), false);
  TFrameAffichageListeSupplement F;
  F.resize(1100, 500);
  F.show();
  TKOVAListe* G = F.FrameListe->FListeRessource;
  ASSERT_EQ(F.FrameListe->FListeRessource->Table->Nombre(), 3);
  EXPECT_FALSE(F.PanelAffichage->isVisible());
  EXPECT_TRUE(F.LabelInfo->isVisible());
  EXPECT_GT(F.LabelInfo->x(), F.LargeurListe());
  EXPECT_FALSE(F.FrameListe->BtnModifier->isEnabled());
  EXPECT_FALSE(F.FrameListe->BtnSupprimer->isEnabled());

  CliquerLigne(G, 0);
  CliquerLigne(G, 1, Qt::ControlModifier);
  CliquerLigne(G, 2, Qt::ControlModifier);
  EXPECT_EQ(Base->TableSupplement->NombreSelectionnes(), 3);
  EXPECT_TRUE(F.PanelAffichage->isVisible());
  EXPECT_FALSE(F.LabelInfo->isVisible());
  ASSERT_NE(F.FrameTarif, nullptr);
  EXPECT_EQ(F.FrameTarif->Article, Base->TableSupplement->ArticleSelectionne(0)->Id);
  EXPECT_EQ(F.PanelAffichage->x(), F.LargeurListe() + 4);
  EXPECT_TRUE(F.FrameListe->BtnSupprimer->isEnabled());

  Messages.Vider();
  Messages.Reponses = {mrOui};
  Clic(F.FrameListe->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"2/3 suppléments vont être supprimés.\r\nVoulez vous continuer ?"});
  EXPECT_EQ(Base->TableSupplement->Nombre(), 1);
  EXPECT_EQ(Noms(static_cast<TFrameListeSupplement*>(F.FrameListe)->TableAff), std::vector<std::string>{"Vin"});
  EXPECT_EQ(Base->Modifie, 1);

  // A frame narrower than the list and the rates: the list gives way.
  CliquerLigne(G, 0);
  F.resize(F.LargeurListe() + F.GetLargeurTarif() - 50, 500);
  QCoreApplication::processEvents();
  EXPECT_EQ(F.PanelListeRessource->width(), F.width() - F.GetLargeurTarif() - 4);
}

// Renamed in its cell: another's name in another case is refused and the
// old name stays; a free name is taken and the base marked.
TEST_F(ListesForfait, SupplementRenommeDansSaCellule) {
  Supplement("Vin", 1500);
  Supplement("Bois", 2500);
  TFrameListeSupplement F;
  F.resize(F.LargeurListe(), 300);
  F.show();
  auto& T = F.TableAff;
  Renommer(F.FListeRessource, 0, QStringLiteral("VIN"));
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(Noms(T), (std::vector<std::string>{"Bois", "Vin"}));
  EXPECT_EQ(Base->Modifie, 0);
  Renommer(F.FListeRessource, 0, U8("Bûches"));
  EXPECT_EQ(Noms(T), (std::vector<std::string>{CP("Bûches"), "Vin"}));
  EXPECT_EQ(Base->Modifie, 1);
}

// "Montant": the tariff of the rate date in the tariff dialog, unless a
// validated invoice uses it.
TEST_F(ListesForfait, MontantDuJourSaufTarifUtilise) {
  TSupplement* Vin = Supplement("Vin", 1500);
  TForfaitSejour* Golf = Forfait("Golf", 9000);
  {
    TFrameListeForfaitSejour F;
    F.resize(F.LargeurListe() + 40, 300);
    F.show();
    std::string Titre;
    QuandModal([&](QWidget* M) {
      auto* D = Fiche<TFicheSaisieTarif>(M);
      ASSERT_NE(D, nullptr);
      Titre = D->Titre;
      EXPECT_EQ(D->Tarif, Golf->Tarif(Jour(2026, 12, 12)));
      EXPECT_FALSE(D->PanelDate->isVisibleTo(D)) << "a tariff from the first day";
      Touche(M, Qt::Key_Escape);
    });
    DoubleCliquer(F.FListeRessource, 3, 0);
    EXPECT_EQ(Titre, "Modifier tarif : Golf");
  }
  FacturerSupplement(Vin, Jour(2027, 4, 2), true);
  TFrameListeSupplement F;
  F.resize(F.LargeurListe(), 300);
  F.show();
  Messages.Vider();
  bool Ouvert = false;
  QuandModal(
      [&](QWidget* M) {
        Ouvert = true;
        Touche(M, Qt::Key_Escape);
      },
      200);
  DoubleCliquer(F.FListeRessource, 1, 0);
  EXPECT_FALSE(Ouvert);
  const TTarifCompose* T = Vin->TarifDuJour(Jour(2027, 4, 2));
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{T->Table()->MessageTarifUtilise(*T)});
}

// A default meal's kind does not change (its name does); another meal's
// kind switches on a double click.
TEST_F(ListesForfait, GenreDesRepas) {
  TRepas* Brunch = Base->TableRepas->NouveauRepas();
  ASSERT_TRUE(Brunch && Base->TableRepas->Renommer(Brunch, "Brunch"));
  TFrameListeRepas F;
  F.resize(F.LargeurListe(), 300);
  F.show();
  const uint8_t Avant = Base->TableRepas->RepasParId(1)->TypeRepas;
  DoubleCliquer(F.FListeRessource, 1, 0);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Modification impossible.\r\nIl s'agit de valeur par défaut."});
  EXPECT_EQ(Base->TableRepas->RepasParId(1)->TypeRepas, Avant);
  EXPECT_EQ(Base->Modifie, 0);
  ASSERT_EQ(F.TableAff.Ligne(2)->IdRepas, Brunch->Id);
  DoubleCliquer(F.FListeRessource, 1, 2);
  EXPECT_EQ(Brunch->TypeRepas, 1);
  EXPECT_EQ(F.TableAff.Ligne(2)->Genre, 1);
  EXPECT_EQ(Base->Modifie, 1);
  static int Enfants;
  Enfants = 0;
  Base->TableRepas->PourChaqueRepasDeType(
      1, nullptr,
      [](void*, TKOVAArticle*, void*) {
        ++Enfants;
        return false;
      },
      nullptr);
  EXPECT_EQ(Enfants, 2) << "the kind index knows the meal's new kind";
}

// Switching a package's mode keeps the list scrolled where it was; sorted
// on "séjour", the package moves.
TEST_F(ListesForfait, ModeDesForfaitsEtDefilement) {
  for (int i = 0; i < 40; ++i) Forfait("Forfait " + std::string(i < 10 ? "0" : "") + std::to_string(i), 100 + i);
  TFrameListeForfaitSejour F;
  F.resize(F.LargeurListe(), 300);
  F.show();
  TKOVAListe* G = F.FListeRessource;
  G->DefilerVers(G->NombreLignesFixes() + 20, G->ColonneGauche);
  const int Haut = G->LigneHaut;
  ASSERT_GT(Haut, G->NombreLignesFixes());
  const int Ligne = Haut - G->NombreLignesFixes() + 1;
  TAffForfaitSejour* L = F.TableAff.Ligne(Ligne);
  TForfaitSejour* P = L->Forfait();
  DoubleCliquer(G, 2, Ligne);
  EXPECT_EQ(P->Tarification(), TForfaitSejour::ParNuit);
  EXPECT_EQ(G->LigneHaut, Haut);
  EXPECT_EQ(Base->Modifie, 1);
  DoubleCliquer(G, 2, Ligne);
  EXPECT_EQ(P->Tarification(), TForfaitSejour::ParSejour) << "nuitée switches back";

  F.FListeRessourceSurTriChange(2);
  EXPECT_NE(F.TableAff.Ligne(0)->IdForfait, P->Id);
  P->FixerTarification(TForfaitSejour::ParNuit);
  F.Actualiser();
  EXPECT_EQ(F.TableAff.Ligne(0)->IdForfait, P->Id) << "the packages per night first";
}

// The tariff article dialog: a changed option disables "Annuler", Esc
// still closes without the close check; Return runs it, an empty name or a
// taken one keeps the dialog open.
TEST_F(ListesForfait, DialogueTarifArticleTouches) {
  Forfait("Golf", 9000);
  TForfaitSejour* Spa = Forfait("Spa", 9000);
  Base->TableForfaitSejour->SelectionnerSeul(Spa->Id);
  Base->Modifie = 0;
  TFrameListeForfaitSejour F;

  std::vector<std::string> Vus;
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheListeTarifArticle>(M);
    ASSERT_NE(D, nullptr);
    EXPECT_EQ(D->windowTitle(), QStringLiteral("Modifier :"));
    EXPECT_TRUE(D->BtnAnnuler->isEnabled());
    // "nuitée" chosen: written at once, and "Annuler" goes grey.
    ASSERT_NE(D->FicheOptions, nullptr);
    D->FicheOptions->SurOptionMouseUp(D->FicheOptions->Options[1]);
    EXPECT_EQ(Spa->Tarification(), TForfaitSejour::ParNuit);
    EXPECT_FALSE(D->BtnAnnuler->isEnabled());
    Libelle(D, QStringLiteral("Golf"));
    Touche(M, Qt::Key_Escape);
  });
  F.Modifier();
  EXPECT_EQ(Spa->Nom, "Spa") << "Esc: no close check, no rename";
  EXPECT_EQ(Spa->Tarification(), TForfaitSejour::ParNuit) << "the option stays";
  EXPECT_EQ(Base->Modifie, 1);

  bool Ferme = false;
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheListeTarifArticle>(M);
    ASSERT_NE(D, nullptr);
    Messages.Vider();
    Libelle(D, QString());
    Touche(M, Qt::Key_Return);
    EXPECT_TRUE(D->isVisible());
    Libelle(D, QStringLiteral("golf"));
    Touche(M, Qt::Key_Return);
    EXPECT_TRUE(D->isVisible());
    Vus = Messages.Textes();
    Libelle(D, QStringLiteral("Spa royal"));
    Touche(M, Qt::Key_Return);
    Ferme = !D->isVisible();
  });
  F.Modifier();
  EXPECT_EQ(Vus, (std::vector<std::string>{"Vous devez saisir un libellé.",
                                           "Modification impossible.\r\nCe nom est déjà dans la liste."}));
  EXPECT_TRUE(Ferme);
  EXPECT_EQ(Spa->Nom, "Spa royal");
}

// A package name of 70 characters: validated unchanged it stays whole,
// typed anew it is kept whole; a supplement's name over 50 is refused in
// one box, never cut, the dialog left open on it.
TEST_F(ListesForfait, NomLongDansLeDialogue) {
  const std::string Long(70, 'x'), Autre = std::string(69, 'y') + "z";
  TForfaitSejour* P = Forfait(Long, 9000);
  Base->TableForfaitSejour->SelectionnerSeul(P->Id);
  TFrameListeForfaitSejour F;
  QuandModal([&](QWidget* M) { Clic(Fiche<TFicheListeTarifArticle>(M)->BtnValider); });
  F.Modifier();
  EXPECT_EQ(P->Nom, Long);
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheListeTarifArticle>(M);
    Libelle(D, QString::fromStdString(Autre));
    Clic(D->BtnValider);
  });
  F.Modifier();
  EXPECT_EQ(P->Nom, Autre);

  TSupplement* S = Supplement("Vin", 100);
  Base->TableSupplement->SelectionnerSeul(S->Id);
  TFrameListeSupplement FS;
  Messages.Vider();
  QuandModal([&](QWidget* M) {
    auto* D = Fiche<TFicheListeTarifArticle>(M);
    Libelle(D, QString::fromStdString(Autre));
    Clic(D->BtnValider);
    EXPECT_TRUE(D->isVisible());
    Clic(D->BtnAnnuler);
  });
  FS.Modifier();
  EXPECT_EQ(S->Nom, "Vin");
  const std::vector<std::string> Boites = Messages.Textes();
  EXPECT_EQ(std::count(Boites.begin(), Boites.end(), MessageTexteTropLong(50)), 1);
}

// The links frame: a double click on "Lié" unlinks the unit, a second
// links it again, each marking the base; the bar walks the selected
// packages.
TEST_F(ListesForfait, LiensBascules) {
  THebergement* Chalet = Base->TableHebergement->CreerHebergement("Chalet", TVente::SansCouleur, 0, 2, 0);
  Base->TableHebergement->CreerHebergement("Yourte", TVente::SansCouleur, 0, 2, 0);
  TForfaitSejour* Golf = Forfait("Golf", 100);
  TForfaitSejour* Spa = Forfait("Spa", 100);
  Base->TableForfaitSejour->Selectionner(Golf->Id);
  Base->TableForfaitSejour->Selectionner(Spa->Id);
  Base->Modifie = 0;
  TFrameLienForfait F;
  F.resize(F.GetLargeurListe(), 400);
  F.show();
  F.Actualiser();
  EXPECT_EQ(F.Navigation->Nombre, 2);
  EXPECT_EQ(F.TableAff.ForfaitSejour, Golf);
  ASSERT_EQ(F.TableAff.Ligne(0)->IdArticle, Chalet->Id);
  DoubleCliquer(F.ListeActivation, 2, 0);
  EXPECT_FALSE(Chalet->AvecForfait(Golf));
  EXPECT_EQ(F.TableAff.Ligne(0)->Lie, 0);
  EXPECT_EQ(Base->Modifie, 1);
  Base->Modifie = 0;
  DoubleCliquer(F.ListeActivation, 2, 0);
  EXPECT_TRUE(Chalet->AvecForfait(Golf));
  EXPECT_EQ(Base->Modifie, 1);

  DoubleCliquer(F.ListeActivation, 2, 0);
  Clic(F.Navigation->BtnSuivant);
  EXPECT_EQ(F.TableAff.ForfaitSejour, Spa);
  EXPECT_EQ(F.TableAff.Ligne(0)->Lie, 1) << "the second package's links are its own";
  EXPECT_FALSE(Chalet->AvecForfait(Golf));
}

// The stay packages screen shows the links once asked, and keeps showing
// them when it is made again.
TEST_F(ListesForfait, VueDesLiensGardee) {
  TForfaitSejour* Golf = Forfait("Golf", 100);
  Base->TableForfaitSejour->SelectionnerSeul(Golf->Id);
  {
    TFrameAffichageListeForfaitSejour F;
    F.resize(1200, 500);
    F.show();
    ASSERT_NE(F.FrameTarif, nullptr);
    EXPECT_EQ(F.FrameLien, nullptr);
    Clic(F.BtnAffLien);
    EXPECT_EQ(F.FrameTarif, nullptr);
    ASSERT_NE(F.FrameLien, nullptr);
    EXPECT_EQ(F.GetLargeurTarif(), F.FrameLien->GetLargeurListe());
  }
  TFrameAffichageListeForfaitSejour F;
  F.show();
  EXPECT_NE(F.FrameLien, nullptr);
  EXPECT_EQ(VueForfaitAffichee(), 1);
}

// The service packages screen: always in name order; deleting 4 of which
// one is used asks "3/4 ...", and the unused ones go with their button.
TEST_F(ListesForfait, ForfaitsPrestation) {
  TTableForfaitPrestation& T = *Base->TableForfaitPrestation;
  std::vector<TForfaitPrestation*> P;
  for (const char* Nom : {"Delta", "alpha", "Charlie", "Bravo", "Echo"}) {
    P.push_back(T.NouveauForfait());
    ASSERT_TRUE(T.Renommer(P.back(), Nom));
  }
  // "Delta" sold through a service line of an invoice.
  const THote* H = Base->TableHote->CreerHote("Client", "", 0);
  TVente* V = Base->TableVente->CreerVente(H->Id, Jour(2026, 12, 1), 0);
  ASSERT_NE(V, nullptr);
  TPrestation* S = Base->TablePrestation->NouvellePrestation();
  ASSERT_TRUE(S && S->Renommer("Sauna"));
  const int32_t Debut = (Jour(2026, 12, 1) - Base->PremierJour()) * 288 + 120;
  ASSERT_NE(Base->TableRelationFacturePrestation->AjouterReservation(V->Facture()->Id, S->Id, Debut, 12), nullptr);
  TRelationFactureRessource* L = Base->TableRelationFacturePrestation->TrouverLigne(V->Facture()->Id, S->Id);
  ASSERT_TRUE(L && L->FixerForfait(P[0]));
  TFicheListeForfaitPrestation F;
  F.resize(1200, 500);
  F.show();
  auto Noms = [&F] {
    std::vector<std::string> V;
    for (int i = 0; i < F.TableAff.Nombre(); ++i) V.push_back(F.TableAff.Ligne(i)->Libelle);
    return V;
  };
  const std::vector<std::string> ParNom{"alpha", "Bravo", "Charlie", "Delta", "Echo"};
  EXPECT_EQ(Noms(), ParNom);
  QTest::mouseClick(F.ListeForfait, Qt::LeftButton, {}, Centre(F.ListeForfait, 1, -2));
  EXPECT_EQ(Noms(), ParNom) << "the amount header leaves the name order";
  EXPECT_FALSE(F.BtnSupprimer->isEnabled());
  EXPECT_TRUE(F.LabelInfo->isVisible());

  for (int i = 0; i < 4; ++i) CliquerLigne(F.ListeForfait, i, i ? Qt::ControlModifier : Qt::NoModifier);
  EXPECT_EQ(T.NombreSelectionnes(), 4);
  EXPECT_TRUE(F.BtnSupprimer->isEnabled());
  EXPECT_TRUE(F.PanelFondAffichage->isVisible());
  Messages.Vider();
  Messages.Reponses = {mrOui};
  Clic(F.BtnSupprimer);
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"3/4 forfaits vont être supprimés.\r\nVoulez vous continuer ?"});
  EXPECT_EQ(Noms(), (std::vector<std::string>{"Delta", "Echo"}));

  Messages.Vider();
  Clic(F.BtnSupprimerNul);
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Vous allez supprimer 1 forfaits non utilisé(s).\n\rVoulez vous continuer ?"});
  EXPECT_EQ(Noms(), std::vector<std::string>{"Delta"});
  Messages.Vider();
  Clic(F.BtnSupprimerNul);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Suppression impossible.\n\rAucun forfait non utilisé."});
}

namespace {

class VuesForfait : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    Demarrer(EnregistrerVuesVentes);
    CreerFichier();
    ASSERT_NE(Base(), nullptr);
    Messages.Vider();
  }
  void Montrer(uint8_t SousVue) {
    Affichage->AfficherRessources();
    Affichage->SousVueRessource = SousVue;
    Affichage->AfficherSousVue(Affichage->AffichageRessource);
    Traiter();
  }
};

}  // namespace

// Each Tag shows its own screen; a new file offers the wizard of packages
// and supplements from there. The service packages screen shows the rates
// of the selected package in the rates view, or its links with the
// services.
TEST_F(VuesForfait, LesEcransEtLeursVues) {
  for (int32_t Tag : {30300000, 30400000, 30500000, 30510000}) EXPECT_FALSE(EstVueVide(TableVues(), Tag)) << Tag;
  Montrer(2);
  ASSERT_NE(EcranVue<TFrameAffichageListeSupplement>(30300000), nullptr);
  Montrer(5);
  auto* Sejours = EcranVue<TFrameAffichageListeForfaitSejour>(30500000);
  ASSERT_NE(Sejours, nullptr);
  EXPECT_TRUE(Sejours->FrameListe->BtnAjouter->isEnabled());

  TTableForfaitPrestation& T = *Base()->TableForfaitPrestation;
  TForfaitPrestation* Zen = T.NouveauForfait();
  ASSERT_TRUE(Zen && T.Renommer(Zen, "Zen"));
  Montrer(6);
  TFicheListeForfaitPrestation* F = FicheListeForfaitPrestation();
  ASSERT_NE(F, nullptr);
  EXPECT_FALSE(F->PanelFondAffichage->isVisible());
  const QPoint P = F->ListeForfait->RectangleCellule({0, F->ListeForfait->NombreLignesFixes()}).center();
  QTest::mouseClick(F->ListeForfait, Qt::LeftButton, {}, P);
  Traiter();
  EXPECT_TRUE(F->PanelFondAffichage->isVisible());
  auto* Tarifs = EcranVue<TFicheAffichageTarifArticle>(30301000);
  ASSERT_NE(Tarifs, nullptr);
  EXPECT_EQ(Tarifs->Article, Zen->Id);
  EXPECT_EQ(Tarifs->TableTarif, Base()->TableTarifForfaitPrestation.get());
  ASSERT_NE(PanelNavigation(), nullptr);
  EXPECT_EQ(PanelNavigation()->Nombre, 1);

  QTest::mouseClick(F->BtnAffLien, Qt::LeftButton, {}, F->BtnAffLien->rect().center());
  Traiter();
  EXPECT_EQ(Affichage->LienForfait, 1);
  EXPECT_EQ(EcranVue<TFicheAffichageTarifArticle>(30301000), nullptr);
  ASSERT_NE(F->FrameLien, nullptr);
  EXPECT_EQ(F->FrameLien->TableAff.ForfaitPrestation, Zen);
}

// Pictures of the four screens, the tariff article dialog and the article
// wizard, run by hand on a real X server with a window manager (the whole
// screen is taken), on a new file or on the file KOVA_FICHIER:
//   KOVA_IMAGES=/tmp KOVA_PREFIXE=vide QT_QPA_PLATFORM=xcb build/release/tests/test_sales
//     --gtest_also_run_disabled_tests --gtest_filter="*DISABLED_Images*"
TEST_F(VuesForfait, DISABLED_Images) {
  const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
  const QString Prefixe = Dossier + QLatin1Char('/') + qEnvironmentVariable("KOVA_PREFIXE", QStringLiteral("vue"));
  if (const QString Fichier = qEnvironmentVariable("KOVA_FICHIER"); !Fichier.isEmpty()) {
    Base()->Modifie = 0;
    ASSERT_TRUE(Mere->OuvrirBase(Fichier.toStdString()));
    Traiter();
  }
  Mere->showMaximized();
  Boucle(800);
  auto Prendre = [&](const char* Nom) {
    Boucle(700);
    QGuiApplication::primaryScreen()->grabWindow(0).save(Prefixe + QLatin1Char('-') + QLatin1String(Nom) +
                                                         QStringLiteral(".png"));
  };
  auto Premiere = [](TKOVAListe* G) {
    if (G->NombreLignes() <= G->NombreLignesFixes()) return;
    QTest::mouseClick(G, Qt::LeftButton, {}, G->RectangleCellule({0, G->NombreLignesFixes()}).center());
    Traiter();
  };
  Montrer(2);
  Premiere(EcranVue<TFrameAffichageListeSupplement>(30300000)->FrameListe->FListeRessource);
  Prendre("supplements");
  Montrer(3);
  Premiere(EcranVue<TFrameAffichageListeRepas>(30400000)->FrameListe->FListeRessource);
  Prendre("repas");
  Montrer(5);
  auto* S = EcranVue<TFrameAffichageListeForfaitSejour>(30500000);
  Prendre("forfaits-vide");
  Premiere(S->FrameListe->FListeRessource);
  Prendre("forfaits-tarifs");
  QTest::mouseClick(S->BtnAffLien, Qt::LeftButton, {}, S->BtnAffLien->rect().center());
  Prendre("forfaits-liens");
  QTest::mouseClick(S->BtnAffTarif, Qt::LeftButton, {}, S->BtnAffTarif->rect().center());
  if (Base()->TableForfaitSejour->NombreSelectionnes() > 0) {
    QuandModal([&](QWidget* M) {
      Prendre("dialogue");
      ToucheModal(M, Qt::Key_Escape);
    });
    S->FrameListe->Modifier();
  }
  QuandModal([&](QWidget* M) {
    Prendre("assistant-forfait");
    ToucheModal(M, Qt::Key_Escape);
  });
  QTest::mouseClick(S->FrameListe->BtnAjouter, Qt::LeftButton, {}, S->FrameListe->BtnAjouter->rect().center());
  Montrer(6);
  Premiere(FicheListeForfaitPrestation()->ListeForfait);
  Prendre("prestations");
}
