// The other reference lists on screen: the four lists, the commands each
// offers, origins added in a row, renames refused, natures protected, the
// purge of the unused items.
#include <QLabel>
#include <QTimer>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/TexteQt.h"
#include "SupportPlanning.h"
#include "model/Hote.h"
#include "model/NaturePaiement.h"
#include "model/Ressource.h"
#include "shell/SaisieLibelle.h"
#include "shell/Vues.h"

namespace {

const char* const Doublon = "Création impossible.\r\nCe nom est déjà dans la liste.";

}  // namespace

class ListeAutreRessourceTest : public TestEcransPlanning {
protected:
  TFicheListeAutreRessource* Ecran(uint8_t Liste) {
    Affichage->SousVueRessource = 11;
    Affichage->SousVueAutreRessource = Liste;
    Affichage->AfficherSection(Affichage->AffichageRessource);
    Traiter();
    TFicheListeAutreRessource* F = EcranVue<TFicheListeAutreRessource>(31000000);
    EXPECT_NE(F, nullptr);
    return F;
  }
  // The data row of an origin or a company, -1 when not listed.
  static int Ligne(const TTableAffRessourceHote& T, const std::string& Nom) {
    for (int i = 0; i < T.Nombre(); ++i)
      if (T.Ligne(i)->Nom == Nom) return i;
    return -1;
  }
  // The label typed into the label dialog as the keyboard sends it, then
  // the key.
  static void Taper(TFicheSaisieLibelle* M, const char* Texte, Qt::Key Touche) {
    M->EditLibelle->clear();
    QTest::keyClicks(M->EditLibelle, QString::fromUtf8(Texte));
    QTest::keyClick(M->EditLibelle, Touche);
    Traiter();
  }
};

TEST_F(ListeAutreRessourceTest, ChaqueListeSesCommandes) {
  TFicheListeAutreRessource* F = Ecran(0);
  ASSERT_NE(F, nullptr);
  const struct {
    TKOVASpeedButton* TFicheListeAutreRessource::*Bouton;
    uint8_t Liste;
    int Hauteur;
    bool Ajouter, Purge, Commentaire;
    const char* Titre;
  } Cas[] = {
      {&TFicheListeAutreRessource::BtnNature, 1, 20, true, false, false, " les natures paiement : "},
      {&TFicheListeAutreRessource::BtnProvenance, 2, 20, true, true, false, " les provenances : "},
      {&TFicheListeAutreRessource::BtnSociete, 3, 20, true, true, false, " les sociétés : "},
      {&TFicheListeAutreRessource::BtnObservation, 0, 40, false, false, true, " les observations : "},
  };
  F->resize(900, 600);
  for (const auto& C : Cas) {
    SCOPED_TRACE(C.Titre);
    QTest::mouseClick(F->*(C.Bouton), Qt::LeftButton);
    Traiter();
    EXPECT_EQ(Affichage->SousVueAutreRessource, C.Liste);
    EXPECT_EQ(F->PanelTitre->text(), QString::fromUtf8(C.Titre));
    EXPECT_EQ(F->ListeRessource->HauteurLigne(1), C.Hauteur);
    EXPECT_EQ(F->BtnAjouter->isVisible(), C.Ajouter);
    EXPECT_EQ(F->BtnSupprimer->isVisible(), C.Ajouter);
    EXPECT_EQ(F->PanelRessourceInutile->isVisible(), C.Purge);
    EXPECT_EQ(F->PanelCommentaire->isVisible(), C.Commentaire);
    // Nothing selected: nothing to modify.
    EXPECT_FALSE(F->BtnModifier->isEnabled());
    Photo(*F, std::string("autres-listes-") + std::to_string(C.Liste));
  }
}

TEST_F(ListeAutreRessourceTest, DeuxProvenancesDeSuiteEtUnDoublonQuiGardeLaFenetre) {
  TFicheListeAutreRessource* F = Ecran(2);
  ASSERT_NE(F, nullptr);
  Base()->TableProvenance->AjouterProvenance("Web");
  const int Avant = Base()->TableProvenance->Nombre();
  bool ResteOuverte = false;
  QuandFenetre<TFicheSaisieLibelle>([&](TFicheSaisieLibelle* M) {
    EXPECT_EQ(M->windowTitle(), QStringLiteral("Ajouter une provenance"));
    Taper(M, "Salon du tourisme", Qt::Key_PageDown);
    Taper(M, "web", Qt::Key_PageDown);
    ResteOuverte = M->isVisible();
    Taper(M, "Bouche a oreille", Qt::Key_Return);
  });
  F->BtnAjouter->click();
  Traiter();
  EXPECT_TRUE(ResteOuverte);
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{Doublon});
  EXPECT_EQ(Base()->TableProvenance->Nombre(), Avant + 2);
  EXPECT_GE(Ligne(*F->TableAffProvenance, "Salon du tourisme"), 0);
  EXPECT_GE(Ligne(*F->TableAffProvenance, "Bouche a oreille"), 0);
  EXPECT_TRUE(Base()->Modifie);
  // The label check belongs to the dialog's time only.
  EXPECT_FALSE(Mere->SurControleLibelle);
}

TEST_F(ListeAutreRessourceTest, RenommerUneSocieteEnUneAutreEstRefuse) {
  TTableSociete& S = *Base()->TableSociete;
  S.AjouterSociete("Acme");
  S.AjouterSociete("Zeta");
  TFicheListeAutreRessource* F = Ecran(3);
  ASSERT_NE(F, nullptr);
  Clic(F->ListeRessource, 0, Ligne(*F->TableAffSociete, "Zeta"));
  ASSERT_TRUE(F->BtnModifier->isEnabled());
  QuandFenetre<TFicheSaisieLibelle>([](TFicheSaisieLibelle* M) {
    EXPECT_EQ(M->windowTitle(), QString::fromUtf8("Renommer une société."));
    Taper(M, "acme", Qt::Key_Return);
  });
  F->BtnModifier->click();
  Traiter();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Modification impossible.\r\nCe nom est déjà dans la liste."});
  EXPECT_NE(S.SocieteParNom("Zeta"), nullptr);
  EXPECT_EQ(Ligne(*F->TableAffSociete, "Zeta") >= 0, true);

  // The in-place edit: a double-click, a new name, Enter.
  QTimer::singleShot(50, F, [F] {
    ASSERT_NE(F->ListeRessource->Editeur, nullptr);
    F->ListeRessource->Editeur->setText(QStringLiteral("Zorro"));
    QTest::keyClick(F->ListeRessource->Editeur, Qt::Key_Return);
  });
  DoubleClic(F->ListeRessource, 0, Ligne(*F->TableAffSociete, "Zeta"));
  EXPECT_NE(S.SocieteParNom("Zorro"), nullptr);
  EXPECT_EQ(S.SocieteParNom("Zeta"), nullptr);
  EXPECT_GE(Ligne(*F->TableAffSociete, "Zorro"), 0);
}

TEST_F(ListeAutreRessourceTest, LaPurgeRetireLesProvenancesSansHote) {
  TTableProvenance& P = *Base()->TableProvenance;
  TProvenance* Gardee = P.ProvenanceSelonIndex(0);
  THote* H = Base()->TableHote->CreerHote("Martin", "", 0);
  H->SetProvenance(Gardee);
  TFicheListeAutreRessource* F = Ecran(2);
  ASSERT_NE(F, nullptr);
  ASSERT_GT(P.Nombre(), 1);
  // A used origin cannot be deleted.
  Clic(F->ListeRessource, 0, Ligne(*F->TableAffProvenance, Gardee->Nom));
  F->BtnSupprimer->click();
  Traiter();
  EXPECT_EQ(Messages.Textes(), (std::vector<std::string>{"Souhaitez vous supprimer cet article ?",
                                                         "Suppression impossible. Cet article est utilisé."}));
  Messages.Vider();
  Messages.Reponses = {mrNon};
  F->BtnSupprimerNoUse->click();
  Traiter();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Voulez vous supprimer les provenances non utilisées ?"});
  EXPECT_GT(P.Nombre(), 1);
  F->BtnSupprimerNoUse->click();
  Traiter();
  ASSERT_EQ(P.Nombre(), 1);
  EXPECT_EQ(P.ProvenancePosition(0), Gardee);
  EXPECT_EQ(F->TableAffProvenance->Nombre(), 1);
  EXPECT_TRUE(Base()->Modifie);
}

TEST_F(ListeAutreRessourceTest, LesNaturesParDefautRestentEtLaDestinationBascule) {
  TTableNaturePaiement& N = *Base()->TableNaturePaiement;
  TNaturePaiement* Ajoutee = N.AjouterNature("Bon cadeau");
  ASSERT_NE(Ajoutee, nullptr);
  TFicheListeAutreRessource* F = Ecran(1);
  ASSERT_NE(F, nullptr);
  const int LigneAjoutee = N.Position(Ajoutee);
  const uint8_t Caisse = Ajoutee->Caisse;
  DoubleClic(F->ListeRessource, 2, LigneAjoutee);
  EXPECT_NE(Ajoutee->Caisse, Caisse);
  EXPECT_TRUE(Base()->Modifie);

  Clic(F->ListeRessource, 1, 0);
  F->BtnSupprimer->click();
  Traiter();
  EXPECT_EQ(Messages.Textes(),
            std::vector<std::string>{"Suppression impossible. Il s'agit d'un article créé par défaut."});
  Messages.Vider();
  Clic(F->ListeRessource, 1, LigneAjoutee);
  F->BtnSupprimer->click();
  Traiter();
  EXPECT_EQ(Messages.Textes(), std::vector<std::string>{"Souhaitez vous supprimer cet article ?"});
  EXPECT_EQ(N.NatureParNom("Bon cadeau"), nullptr);
}
