// The guests list on screen (offscreen), driven as the user does: shown from
// the button bar, sorted by a click on a header, several guests selected and
// paged through with the navigation bar, the side views chosen, the delete
// commands and the guest form's entry.
#include <QLabel>
#include <QTest>

#include "LibKOVA/controls/Navigation.h"
#include "SupportListes.h"
#include "planning/ListeHote.h"
#include "planning/SaisieHote.h"
#include "LibKOVA/controls/EditMasque.h"
#include "shell/FicheAffichage.h"
#include "support/Support.h"

namespace {

class ListeHote : public TestListes {
protected:
  THote *Dupont = nullptr, *Martin = nullptr, *Durand = nullptr, *Petit = nullptr;

  void SetUp() override {
    TestListes::SetUp();
    // A case run before in the same process may have installed the
    // program's screens, the real guest form among them.
    InstallerSaisieAjoutHote({});
    Dupont = Client("Dupont", "France", "Jean");
    Martin = Client("Martin", "Belgique");
    Durand = Client("Durand", "France");
    Petit = Client("Petit", "");
    VenteDe(Martin, Jour(2026, 7, 1));
  }
  void TearDown() override {
    InstallerSaisieAjoutHote({});
    TestListes::TearDown();
  }

  TFicheListeHote* F() const { return FicheListeHote(); }
  std::vector<std::string> Lignes() const {
    std::vector<std::string> L;
    for (int i = 0; i < F()->Table->Nombre(); ++i) L.push_back(Cp1252VersUtf8(F()->Table->Ligne(i)->NomAffiche));
    return L;
  }
  int LigneDe(const THote* H) const {
    for (int i = 0; i < F()->Table->Nombre(); ++i)
      if (F()->Table->Ligne(i)->IdHote == H->Id) return i;
    return -1;
  }
};

}  // namespace

TEST_F(ListeHote, LaVueMontreLesHotesSousLeurInitialeEtTrieParPays) {
  MontrerListeHotes();
  ASSERT_NE(F(), nullptr);
  EXPECT_FALSE(EstVueVide(TableVues(), 30200000));
  EXPECT_EQ(F()->LabelTitre->text(), QStringLiteral("  Liste des contacts : "));
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"D", "Dupont J.", "Durand", "M", "Martin", "P", "Petit"}));
  // The guests without invoice are painted red: all but Martin.
  EXPECT_TRUE(F()->Table->Ligne(LigneDe(Dupont))->SansFacture);
  EXPECT_FALSE(F()->Table->Ligne(LigneDe(Martin))->SansFacture);
  CliquerEntete(F()->ListeHote, chPays);
  EXPECT_EQ(Mere->TriHotes, chPays);
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"Non précisé 1 (25,00%)", "Petit", "Belgique :  1 (25,00%)", "Martin",
                                                "France :  2 (50,00%)", "Dupont J.", "Durand"}));
  CliquerEntete(F()->ListeHote, chCode);
  EXPECT_EQ(F()->Table->Nombre(), 4) << "no headings under \"Code\"";
  // The column is kept when the view goes, and back.
  FicheBoutonAffichage()->CmdRessourceClic(0);
  Traiter();
  EXPECT_EQ(F(), nullptr);
  EXPECT_EQ(Mere->TriHotes, chCode);
  MontrerListeHotes();
  EXPECT_EQ(F()->Table->Nombre(), 4);
}

TEST_F(ListeHote, PlusieursHotesChoisisSeParcourentAvecLaBarre) {
  MontrerListeHotes();
  ASSERT_NE(PanelNavigation(), nullptr);
  CliquerLigne(F()->ListeHote, LigneDe(Dupont));
  EXPECT_EQ(B().TableHote->NombreSelectionnes(), 1);
  EXPECT_FALSE(PanelNavigation()->PanelPrincipal->isVisible()) << "the bar shows from two guests";
  EXPECT_TRUE(F()->PanelFondAffichage->isVisible());
  EXPECT_FALSE(F()->LabelInfoAffichage->isVisible());
  CliquerLigne(F()->ListeHote, LigneDe(Durand), Qt::ControlModifier);
  CliquerLigne(F()->ListeHote, LigneDe(Petit), Qt::ControlModifier);
  CliquerLigne(F()->ListeHote, 0, Qt::ControlModifier);  // a heading is not kept
  EXPECT_EQ(B().TableHote->NombreSelectionnes(), 3);
  EXPECT_FALSE(F()->Table->EstSelectionne(F()->Table->Ligne(0)->Id));
  EXPECT_TRUE(PanelNavigation()->PanelPrincipal->isVisible());
  EXPECT_EQ(PanelNavigation()->Nombre, 3);
  EXPECT_EQ(F()->HoteCourant(), Dupont);
  EXPECT_EQ(PanelNavigation()->LabelTitre->text(), QStringLiteral("M. Dupont J."));
  Cliquer(PanelNavigation()->BtnSuivant);
  EXPECT_EQ(F()->IndexHoteCourant, 1);
  EXPECT_EQ(F()->HoteCourant(), Durand);
  EXPECT_EQ(PanelNavigation()->LabelTitre->text(), QStringLiteral("M. Durand"));
  Cliquer(PanelNavigation()->BtnDernier);
  EXPECT_EQ(F()->HoteCourant(), Petit);
  // "Tout sélectionner" of the menu: every guest.
  Menu->CmdToutSelectionnerClick();
  Traiter();
  EXPECT_EQ(B().TableHote->NombreSelectionnes(), 4);
  EXPECT_EQ(PanelNavigation()->Nombre, 4);
}

TEST_F(ListeHote, LesBoutonsDAffichageChoisissentLaVueLaterale) {
  MontrerListeHotes();
  // No guest chosen: the side view waits for one.
  EXPECT_EQ(Affichage->SousVueHote, 1);
  EXPECT_FALSE(F()->PanelFondAffichage->isVisible());
  EXPECT_TRUE(F()->LabelInfoAffichage->isVisible());
  CliquerLigne(F()->ListeHote, LigneDe(Martin));
  EXPECT_TRUE(F()->PanelFondAffichage->isVisible());
  Cliquer(F()->BtnAffFacture);
  EXPECT_EQ(Affichage->SousVueHote, 2);
  EXPECT_TRUE(Affichage->EstAffiche(30202000));
  EXPECT_FALSE(Affichage->EstAffiche(30201000));
  EXPECT_EQ(F()->PanelTitreAffichage->text(), QStringLiteral(" Factures du contact sélectionné : "));
  EXPECT_TRUE(F()->BtnAffFacture->Down());
  Cliquer(F()->BtnAffMail);
  EXPECT_TRUE(Affichage->EstAffiche(30202020));
  EXPECT_EQ(F()->PanelTitreAffichage->text(), QStringLiteral(" Mails du contact sélectionné : "));
  // The list alone: no side view, the list takes the width.
  Cliquer(F()->BtnAffListe);
  EXPECT_EQ(Affichage->SousVueHote, 0);
  EXPECT_FALSE(Affichage->EstAffiche(30202020));
  EXPECT_FALSE(F()->PanelFondAffichage->isVisible());
  EXPECT_FALSE(F()->LabelInfoAffichage->isVisible());
  Cliquer(F()->BtnAffProfil);
  EXPECT_TRUE(Affichage->EstAffiche(30201000));
  EXPECT_GE(F()->PanelFondAffichage->width(), 480);
}

// "Fiche du contact sélectionné": the guest form beside the list, on the
// guest chosen; what is typed there shows in the list's row.
TEST_F(ListeHote, LaFicheDuContactSelectionneMontreEtModifieLHote) {
  MontrerListeHotes();
  CliquerLigne(F()->ListeHote, LigneDe(Dupont));
  CliquerLigne(F()->ListeHote, LigneDe(Durand), Qt::ControlModifier);
  ASSERT_EQ(Affichage->SousVueHote, 1);
  ASSERT_TRUE(Affichage->EstAffiche(30201000));
  EXPECT_FALSE(EstVueVide(TableVues(), 30201000));
  auto* Fiche = qobject_cast<TFicheSaisieHote*>(Affichage->FicheSaisieHote.data());
  ASSERT_NE(Fiche, nullptr);
  EXPECT_TRUE(Fiche->EditNom->isVisible());
  EXPECT_TRUE(F()->PanelFondAffichage->isAncestorOf(Fiche->EditNom));
  EXPECT_EQ(Fiche->Hote, Dupont);
  EXPECT_EQ(Fiche->EditNom->text(), QStringLiteral("Dupont"));
  // The navigation bar moves the form to the next guest.
  Cliquer(PanelNavigation()->BtnSuivant);
  EXPECT_EQ(Fiche->Hote, Durand);
  EXPECT_EQ(Fiche->EditNom->text(), QStringLiteral("Durand"));
  // A change typed there is the guest's, and its row follows.
  Fiche->EditNom->setFocus();
  Fiche->EditNom->selectAll();
  QTest::keyClicks(Fiche->EditNom, QStringLiteral("Duran"));
  QTest::keyClick(Fiche->EditNom, Qt::Key_Tab);
  Traiter();
  EXPECT_EQ(Durand->Nom, "Duran");
  EXPECT_NE(LigneDe(Durand), -1);
  EXPECT_EQ(Cp1252VersUtf8(F()->Table->Ligne(LigneDe(Durand))->NomAffiche), "Duran");
}

TEST_F(ListeHote, SupprimerEtSupprimerLesHotesSansFacture) {
  MontrerListeHotes();
  CliquerLigne(F()->ListeHote, LigneDe(Martin));
  Cliquer(F()->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{
                "Suppression impossible. \r\nVous devez d'abord supprimer les factures liées à la sélection."}));
  EXPECT_EQ(B().TableHote->Nombre(), 4);
  Messages.Vider();
  CliquerLigne(F()->ListeHote, LigneDe(Petit));
  B().Modifie = 0;
  Cliquer(F()->BtnSupprimer);
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Souhaitez vous supprimer la sélection ?"}));
  EXPECT_EQ(B().TableHote->Nombre(), 3);
  EXPECT_EQ(B().Modifie, 1);
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"D", "Dupont J.", "Durand", "M", "Martin"}));
  Messages.Vider();
  Cliquer(F()->BtnSupprimerHotesNuls);
  EXPECT_EQ(Messages.Textes(),
            (std::vector<std::string>{"Vous allez supprimer 2 hôtes sans facture.\r\nVoulez vous continuer ?"}));
  EXPECT_EQ(Lignes(), (std::vector<std::string>{"M", "Martin"}));
}

TEST_F(ListeHote, AjouterPasseParLaFicheDeLHote) {
  MontrerListeHotes();
  // Nothing happens while no guest form is installed.
  Cliquer(F()->BtnAjouter);
  EXPECT_EQ(B().TableHote->Nombre(), 4);
  // The form: a name typed, "Suivant", a second name, then "Annuler".
  std::vector<int32_t> Vus;
  InstallerSaisieAjoutHote([&](TAjoutHote& A) {
    THote* H = A.HoteCree();
    Vus.push_back(H->Id);
    EXPECT_EQ(B().TableHote->Nombre(), 5);
    B().TableHote->SetNom(H, "Nouveau");
    THote* Suivant = A.Suivant(H);
    ASSERT_NE(Suivant, nullptr);
    Vus.push_back(Suivant->Id);
    EXPECT_NE(FicheListeHote()->Table->LigneHote(H->Id), nullptr) << "the list is refilled at once";
    A.Annuler();
  });
  Cliquer(F()->BtnAjouter);
  ASSERT_EQ(Vus.size(), 2u);
  EXPECT_NE(B().TableHote->ChercherParId(Vus[0]), nullptr);
  EXPECT_EQ(B().TableHote->ChercherParId(Vus[1]), nullptr);
  EXPECT_EQ(B().TableHote->Nombre(), 5);
  EXPECT_TRUE(B().TableHote->EstSelectionne(Vus[0]));
}

TEST_F(ListeHote, Capture) {
  const char* Pays[] = {"France", "Espagne", "France", "Allemagne", ""};
  for (int i = 0; i < 30; ++i) {
    THote* H = Client("Client" + std::to_string(i), Pays[i % 5], i % 2 ? "Anne" : "");
    if (i % 3) VenteDe(H, Jour(2026, 7, 1) + i);
  }
  Mere->resize(1280, 720);
  MontrerListeHotes();
  CliquerEntete(F()->ListeHote, chPays);
  CliquerLigne(F()->ListeHote, 2);
  CliquerLigne(F()->ListeHote, 4, Qt::ControlModifier);
  EXPECT_EQ(B().TableHote->NombreSelectionnes(), 2);
  const QImage I = Mere->grab().toImage();
  EXPECT_FALSE(I.isNull());
  if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
    I.save(QString::fromLocal8Bit(D) + QStringLiteral("/liste-hotes-essai.png"));
}
