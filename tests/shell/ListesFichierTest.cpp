// The reference lists inside the program, on a file made, saved and opened
// again through the main window.
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "SupportShell.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "shell/BandeauCompte.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/SaisieCompte.h"

namespace {

class ListesFichier : public TestShell {
protected:
  static void Ecrire(QLineEdit* E, const QString& Texte) {
    E->setFocus();
    E->selectAll();
    E->del();
    QTest::keyClicks(E, Texte);
  }
  static void Cliquer(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    QCoreApplication::processEvents();
  }
};

}  // namespace

// From the account strip's "Gérer la liste...", an account is added, picked
// with "Valider", shown in the strip, and found again after the file is
// saved and opened again.
TEST_F(ListesFichier, CompteAjouteDepuisLeBandeau) {
  CreerFichier();
  QWidget Hote;
  Hote.resize(420, 60);
  TFicheAffichageCompte* Bandeau = nullptr;
  AfficherFicheAffichageCompte(Bandeau, &Hote);
  Hote.show();
  int Annonces = 0;
  Bandeau->SurModification = [&](QObject*) { ++Annonces; };
  const int Lignes = Bandeau->CBCompte->count();

  QuandFenetre<TFicheListeArticle>([&](TFicheListeArticle* L) {
    EXPECT_EQ(L->windowTitle(), QStringLiteral("Liste des comptes"));
    // The revenue accounts.
    L->CBClasse->setCurrentIndex(6);
    L->CBClasseSelect(6);
    QuandFenetre<TFicheSaisieCompte>([&](TFicheSaisieCompte* D) {
      EXPECT_EQ(D->EditCode->text(), QStringLiteral("7"));
      Ecrire(D->EditCode, QStringLiteral("706300"));
      Ecrire(D->EditLibelle, QStringLiteral("Locations saisonnieres"));
      ToucheModal(D, Qt::Key_Return);
    });
    Cliquer(L->BtnAjouter);
    // The new account is the row chosen: "Valider".
    ASSERT_EQ(L->ListeSelection->NombreLignesSelectionnees(), 1);
    EXPECT_EQ(L->Liste->Texte(L->ListeSelection->ArticleLigne(L->ListeSelection->LigneSelection(0)), 0), "706300");
    Cliquer(L->BtnValider);
  });
  Bandeau->BtnCompteMouseUp();
  ASSERT_NE(Bandeau->Compte, nullptr);
  EXPECT_EQ(Bandeau->Compte->Numero, "706300");
  EXPECT_EQ(Bandeau->CBCompte->count(), Lignes + 1);
  EXPECT_EQ(Bandeau->CBCompte->currentText(), QStringLiteral("706300-Locations saisonnieres"));
  EXPECT_EQ(Annonces, 1);
  EXPECT_TRUE(Base()->Modifie);
  LibererFicheAffichageCompte(Bandeau);

  EnregistrerSous("Comptes.kov");
  Mere->FermerBase();
  ASSERT_TRUE(Mere->OuvrirBase(DossierBases() + "Comptes.kov"));
  Traiter();
  ASSERT_NE(Base(), nullptr);
  TCompte* Relu = Base()->TableCompte->ChercherParNumero("706300");
  ASSERT_NE(Relu, nullptr);
  EXPECT_EQ(Relu->Libelle, "Locations saisonnieres");
  AfficherFicheAffichageCompte(Bandeau, &Hote);
  Bandeau->SetCompte(Relu);
  EXPECT_EQ(Bandeau->CBCompte->currentText(), QStringLiteral("706300-Locations saisonnieres"));
  LibererFicheAffichageCompte(Bandeau);
}

// The bank accounts from the main window: a bank account added in the
// editor left with Esc still marks the file modified, and stays.
TEST_F(ListesFichier, CompteBancaireAjoutePuisAnnuler) {
  CreerFichier();
  Base()->Modifie = 0;
  const int Avant = Base()->TableCompteBancaire->Nombre();
  QuandFenetre<TFicheListeArticle>([&](TFicheListeArticle* L) {
    EXPECT_EQ(L->windowTitle(), QStringLiteral("Liste des comptes bancaires"));
    const int Lignes = L->ListeSelection->NombreLignes();
    Cliquer(L->BtnAjouter);
    EXPECT_EQ(L->ListeSelection->NombreLignes(), Lignes + 1);
    Base()->Modifie = 0;
    ToucheModal(L, Qt::Key_Escape);
  });
  EXPECT_FALSE(Mere->GererComptesBancaires());
  EXPECT_EQ(Base()->TableCompteBancaire->Nombre(), Avant + 1);
  EXPECT_TRUE(Base()->Modifie);
}
