// The counters screen (30410000) shown by the display engine beside the
// rates view, driven with the mouse: the hint or the rates of the first
// selected counter, deleting a partly used selection, renaming through the
// label dialog; and the quick sale offered by the menu once the sales
// screens are installed.
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "model/Compteur.h"
#include "model/Sejour.h"
#include "model/SupplementCompteur.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "sales/Ventes.h"
#include "sales/articles/AffichageListeRessource.h"
#include "sales/articles/ListeCompteur.h"
#include "sales/facturation/SaisieVenteRapide.h"
#include "sales/tarifs/FicheAffichageTarifArticle.h"

namespace {

class ListeCompteurEcran : public TestShell {
protected:
  void SetUp() override {
    TestShell::SetUp();
    Demarrer(EnregistrerVuesVentes);
    CreerFichier();
    ASSERT_NE(Base(), nullptr);
    Messages.Vider();
  }
  TFicheListeCompteur* Montrer() {
    Affichage->AfficherRessources();
    Affichage->SousVueRessource = 4;
    Affichage->AfficherSousVue(Affichage->AffichageRessource);
    Traiter();
    return EcranVue<TFicheListeCompteur>(TFicheListeCompteur::Tag);
  }
  TCompteur* Compteur(const std::string& Nom) {
    TCompteur* C = Base()->TableCompteur->NouveauCompteur();
    EXPECT_TRUE(C && Base()->TableCompteur->Renommer(C, Nom));
    return C;
  }
  // A reading of the counter on a stay of a new sale.
  void Relever(TCompteur* C) {
    TVente* V = Base()->TableVente->CreerVente(0, Aujourdhui(), 0);
    ASSERT_NE(V, nullptr);
    TSejour* S = V->AjouterSejour(Aujourdhui(), Aujourdhui() + 1, nullptr);
    ASSERT_NE(S, nullptr);
    ASSERT_NE(Base()->TableSupplementCompteur->FixerReleves(S->Id, C->Id, 120, 100), nullptr);
  }
  static int Ligne(TFicheListeCompteur& F, int32_t Id) {
    const TTableAffListeCompteur& T = F.ListeCompteur()->TableAff;
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->IdCompteur == Id) return i;
    return -1;
  }
  static void Cliquer(TFicheListeCompteur& F, int32_t Id, Qt::KeyboardModifiers Touches = {}) {
    TKOVAListe* G = F.ListeCompteur()->FListeRessource;
    const int L = Ligne(F, Id);
    ASSERT_GE(L, 0);
    QTest::mouseClick(G, Qt::LeftButton, Touches, G->RectangleCellule({0, L + G->NombreLignesFixes()}).center());
    Traiter();
  }
  static void Clic(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    Traiter();
  }
};

}  // namespace

// No selection: the hint, no rates, nothing to rename or delete. A click:
// the rates of that counter in the rates view docked right of the list.
// Three selected of which one is read on a stay: "1/3 ...", Oui, the two
// others go and the base is marked.
TEST_F(ListeCompteurEcran, TarifsEtSuppressionPartielle) {
  EXPECT_FALSE(EstVueVide(TableVues(), TFicheListeCompteur::Tag));
  TCompteur* Eau = Compteur("Eau");
  TCompteur* Gaz = Compteur("Gaz");
  TCompteur* Fioul = Compteur("Fioul");
  Relever(Eau);
  TFicheListeCompteur* F = Montrer();
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->LabelInfo->isVisible());
  EXPECT_EQ(F->LabelInfo->text(), QString::fromUtf8(TFrameAffichageListeRessource::TexteInfo));
  EXPECT_FALSE(F->PanelAffichage->isVisible());
  EXPECT_FALSE(F->ListeCompteur()->BtnSupprimer->isEnabled());
  EXPECT_FALSE(F->ListeCompteur()->BtnModifier->isEnabled());
  const TTableAffListeCompteur& T = F->ListeCompteur()->TableAff;
  ASSERT_GE(Ligne(*F, Eau->Id), 0);
  EXPECT_EQ(T.Ligne(Ligne(*F, Eau->Id))->Utilise, 1);
  EXPECT_EQ(T.Ligne(Ligne(*F, Gaz->Id))->Utilise, 0);

  Cliquer(*F, Gaz->Id);
  EXPECT_TRUE(F->PanelAffichage->isVisible());
  EXPECT_FALSE(F->LabelInfo->isVisible());
  auto* Tarifs = TFicheListeCompteur::VueTarif();
  ASSERT_NE(Tarifs, nullptr);
  EXPECT_EQ(Tarifs->TableTarif, Base()->TableTarifCompteur.get());
  EXPECT_EQ(Tarifs->Article, Gaz->Id);
  EXPECT_TRUE(F->PanelAffichage->isAncestorOf(Tarifs));
  EXPECT_EQ(F->PanelAffichage->x(), F->LargeurListe() + 4);
  EXPECT_TRUE(F->ListeCompteur()->BtnSupprimer->isEnabled());

  Cliquer(*F, Eau->Id, Qt::ControlModifier);
  Cliquer(*F, Fioul->Id, Qt::ControlModifier);
  EXPECT_EQ(Base()->TableCompteur->NombreSelectionnes(), 3);
  const int Avant = Base()->TableCompteur->Nombre();
  Base()->Modifie = 0;
  Messages.Vider();
  Messages.Reponses = {mrOui};
  Clic(F->ListeCompteur()->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{
                                   "1/3 supplément(s) ne peuvent être supprimé(s).\r\nVoulez vous continuer ?"});
  EXPECT_EQ(Base()->TableCompteur->Nombre(), Avant - 2);
  EXPECT_NE(Base()->TableCompteur->CompteurParId(Eau->Id), nullptr);
  EXPECT_EQ(Ligne(*F, Gaz->Id), -1);
  EXPECT_EQ(Base()->Modifie, 1);

  // Only the used one left selected: refused.
  Cliquer(*F, Eau->Id);
  Messages.Vider();
  Clic(F->ListeCompteur()->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Suppression impossible. Cet article est utilisé."});
  EXPECT_NE(Base()->TableCompteur->CompteurParId(Eau->Id), nullptr);
}

// "Modifier...": the label dialog titled as the screen has it; a name that
// differs from another's in case only is refused, a free one taken.
TEST_F(ListeCompteurEcran, RenommerParLeDialogue) {
  TCompteur* Eau = Compteur("Eau");
  TCompteur* Gaz = Compteur("Gaz");
  TFicheListeCompteur* F = Montrer();
  ASSERT_NE(F, nullptr);
  Cliquer(*F, Gaz->Id);
  QString Titre;
  ScripterModaux({ModalDe<QDialog>([&](QDialog* M) {
    Titre = M->windowTitle();
    SaisirDansModal(M, QStringLiteral("EAU"));
  })});
  Messages.Vider();
  Clic(F->ListeCompteur()->BtnModifier);
  EXPECT_EQ(Titre, QString::fromUtf8("Renommer un supplément."));
  EXPECT_TRUE(Messages.AMontre("Modification impossible.\r\nCe nom est déjà dans la liste."));
  EXPECT_EQ(Gaz->Nom, "Gaz");
  ScripterModaux({ModalDe<QDialog>([&](QDialog* M) { SaisirDansModal(M, QStringLiteral("Propane")); })});
  Base()->Modifie = 0;
  Clic(F->ListeCompteur()->BtnModifier);
  EXPECT_EQ(Gaz->Nom, "Propane");
  EXPECT_EQ(Eau->Nom, "Eau");
  EXPECT_EQ(F->ListeCompteur()->TableAff.Ligne(Ligne(*F, Gaz->Id))->Nom, "Propane");
  EXPECT_EQ(Base()->Modifie, 1);
}

// Renamed by the dialog or in its cell: the name it has, or one over the
// field's 50 characters, writes nothing and leaves the file unmodified; the
// longer name is refused in one box, never cut.
TEST_F(ListeCompteurEcran, UnNomInchangeOuTropLongNeChangeRien) {
  TCompteur* Gaz = Compteur("Gaz");
  TFicheListeCompteur* F = Montrer();
  ASSERT_NE(F, nullptr);
  const std::string Long50(50, 'a');
  const struct {
    std::string Tape, Attendu;
    bool Boite;
  } Cas[] = {{"Gaz", "Gaz", false}, {"Gaz ", "Gaz", false}, {Long50 + "b", "Gaz", true}, {Long50, Long50, false}};
  for (const auto& c : Cas) {
    SCOPED_TRACE(c.Tape);
    Cliquer(*F, Gaz->Id);
    const std::string Avant = Gaz->Nom;
    ScripterModaux({ModalDe<QDialog>([&](QDialog* M) { SaisirDansModal(M, QString::fromStdString(c.Tape)); })});
    Messages.Vider();
    Base()->Modifie = 0;
    Clic(F->ListeCompteur()->BtnModifier);
    EXPECT_EQ(Gaz->Nom, c.Attendu);
    EXPECT_EQ(Messages.AMontre(MessageTexteTropLong(50)), c.Boite);
    EXPECT_EQ(Base()->Modifie, c.Attendu != Avant ? 1 : 0);
  }
}

// Installed with the sales screens, the menu's quick sale opens the dialog.
TEST_F(ListeCompteurEcran, LaVenteRapideEstInstallee) {
  InstallerVenteRapide(ServicesEcrans());
  ASSERT_TRUE(static_cast<bool>(ServicesEcrans().VenteRapide));
  bool Vu = false;
  ScripterModaux({ModalDe<TFicheSaisieVenteRapide>([&](TFicheSaisieVenteRapide* M) {
    Vu = M->Vente != nullptr && M->Vente->IdHote == 0;
    M->reject();
  })});
  const int Avant = Base()->TableVente->Nombre();
  Menu->CmdAjouterVenteClick();
  Traiter();
  EXPECT_TRUE(Vu);
  EXPECT_EQ(Base()->TableVente->Nombre(), Avant);
  ServicesEcrans().VenteRapide = nullptr;
}

// Pictures of the counters screen and of the quick sale's pages, run by
// hand on a real X server with a window manager (the whole screen is
// taken), on a new file or on the file KOVA_FICHIER:
//   KOVA_IMAGES=/tmp KOVA_PREFIXE=vide QT_QPA_PLATFORM=xcb build/release/tests/test_sales
//     --gtest_also_run_disabled_tests --gtest_filter="*ListeCompteurEcran.DISABLED_Images*"
TEST_F(ListeCompteurEcran, DISABLED_Images) {
  const QString Dossier = qEnvironmentVariable("KOVA_IMAGES", QDir::currentPath());
  const QString Prefixe = Dossier + QLatin1Char('/') + qEnvironmentVariable("KOVA_PREFIXE", QStringLiteral("vue"));
  if (const QString Fichier = qEnvironmentVariable("KOVA_FICHIER"); !Fichier.isEmpty()) {
    Base()->Modifie = 0;
    // As the program opens a file: the screens of the old base go before
    // any repaint.
    ASSERT_TRUE(Mere->OuvrirBase(Fichier.toStdString()));
    Mere->ActualiserApresOuverture();
    Traiter();
  }
  TCompteur* Eau = Compteur("Eau");
  Compteur("Gaz");
  Relever(Eau);
  Mere->showMaximized();
  Boucle(800);
  auto Prendre = [&](const char* Nom) {
    Boucle(700);
    QGuiApplication::primaryScreen()->grabWindow(0).save(Prefixe + QLatin1Char('-') + QLatin1String(Nom) +
                                                         QStringLiteral(".png"));
  };
  TFicheListeCompteur* F = Montrer();
  ASSERT_NE(F, nullptr);
  Prendre("compteurs");
  Cliquer(*F, Eau->Id);
  Prendre("compteurs-tarifs");

  TFicheSaisieVenteRapide V;
  V.show();
  Boucle(300);
  TFrameListeRepas* Repas = V.FrameRessource->ListeRepas;
  TKOVAListe* G = Repas->FListeRessource;
  if (G->NombreLignes() > G->NombreLignesFixes()) {
    QTest::mouseClick(G, Qt::LeftButton, {}, G->RectangleCellule({0, G->NombreLignesFixes()}).center());
    Traiter();
    QTest::mouseClick(V.FrameRessource->BtnAjouterRessource, Qt::LeftButton, {},
                      V.FrameRessource->BtnAjouterRessource->rect().center());
    Traiter();
  }
  Prendre("vente-rapide-repas");
  for (auto [Bouton, Nom] : {std::pair{V.BtnProduit, "vente-rapide-supplements"},
                             std::pair{V.BtnCaisse, "vente-rapide-caisse"},
                             std::pair{V.BtnFacture, "vente-rapide-facture"}}) {
    Clic(Bouton);
    Prendre(Nom);
  }
  V.reject();
  Traiter();
}
