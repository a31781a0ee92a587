// The contact page of the sale editor, and the whole way of a booking: a
// new sale given up, then one booked and reopened on its accounting page.
#include <QLabel>

#include "LibKOVA/controls/KOVAListe.h"
#include "SupportEditeur.h"
#include "accounting/AffichageExercice.h"
#include "model/Compte.h"
#include "model/Journal.h"
#include "planning/SelectionSejourContact.h"
#include "support/BaseEssai.h"

namespace {

class Contact : public TestEditeur {};

}  // namespace

TEST_F(Contact, UnAutreHoteChoisiDevientCeluiDeLaVenteUnTelephoneNon) {
  THebergement* Ch = Unite("Chambre 1");
  THote* Fabre = Hote("Fabre", "Lou");
  THote* Autre = Hote("Gauthier", "Noe");
  TVente* V = Vente(Fabre, Ch, JourDe(2027, 5, 1), 2);
  B().TableVente->SelectionnerVente(V);
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& E) {
        Cliquer(E.BtnContact);
        TFicheSelectionSejourContact* Page = FicheSelectionSejourContact();
        ASSERT_NE(Page, nullptr);
        TFicheSaisieHote* F = Page->FicheHote;
        EXPECT_TRUE(F->PanelSelection->isVisible());
        EXPECT_EQ(F->Hote, Fabre);
        EXPECT_EQ(F->EditNom->text(), QStringLiteral("Fabre"));
        // The guest's own details: no change for the editor.
        F->EditTel1->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(F->EditTel1, QStringLiteral("0600"));
        Quitter(F->EditTel1);
        EXPECT_EQ(Fabre->Tel1, "0600");
        EXPECT_FALSE(E.VenteModifiee);
        EXPECT_TRUE(E.BtnAnnuler->isEnabled());
        // Another guest (as "Sélectionner dans la liste..." gives it): the
        // sale's, the editor marks it modified and shows the name.
        F->SetHote(Autre);
        F->SurModification(F);
        EXPECT_EQ(V->Hote(), Autre);
        EXPECT_TRUE(E.VenteModifiee);
        EXPECT_FALSE(E.BtnAnnuler->isEnabled());
        EXPECT_EQ(E.LabelNomHote->text(), QStringLiteral("M. Gauthier Noe"));
      },
      true)});
  EXPECT_TRUE(ModifierSelectionVente());
  EXPECT_EQ(FicheSelectionSejourContact(), nullptr);
  // The sale moved in the guest index.
  int Ventes = 0;
  B().TableVente->PourChaqueDeHote(Autre, &Ventes, CompterArticles);
  EXPECT_EQ(Ventes, 1);
}

TEST_F(Contact, LaPageIgnoreLeVerrou) {
  THebergement* Ch = Unite("Chambre 1");
  TVente* V = Vente(Hote("Robin"), Ch, JourDe(2027, 5, 1), 2);
  V->Verrouillee = 1;
  B().TableVente->SelectionnerVente(V);
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& E) {
        Cliquer(E.BtnContact);
        TFicheSaisieHote* F = FicheSelectionSejourContact()->FicheHote;
        EXPECT_TRUE(F->EditNom->isEnabled());
        F->EditMail->setFocus(Qt::OtherFocusReason);
        QTest::keyClicks(F->EditMail, QStringLiteral("robin@exemple.fr"));
        Quitter(F->EditMail);
      },
      true)});
  ModifierSelectionVente();
  EXPECT_EQ(V->Hote()->Mail, "robin@exemple.fr");
}

// A new sale typed then given up leaves nothing; a booking made is found
// again with its accounting entries.
TEST_F(Contact, NouvelleVenteAbandonneePuisReservationRouverteAvecSesEcritures) {
  THebergement* Ch = Unite("Chambre 1");
  FixerPrixNuit(B(), Ch, 7500);
  const int Hotes = NombreHotes();
  ScripterModaux({SaisirHote(QStringLiteral("Lemaire")), DansEditeur(nullptr, false)});
  EXPECT_FALSE(AjouterVente());
  EXPECT_EQ(NombreHotes(), Hotes);
  EXPECT_EQ(NombreVentes(), 0);

  ScripterModaux({SaisirHote(QStringLiteral("Lemaire")), DansEditeur(nullptr, true)});
  ASSERT_TRUE(AjouterVenteSejour({Ch}, JourDe(2027, 8, 1), JourDe(2027, 8, 4)));
  ASSERT_EQ(NombreVentes(), 1);
  TVente* V = B().TableVente->Vente(0);
  EXPECT_EQ(NombreHotes(), Hotes + 1);
  EXPECT_TRUE(B().TableVente->EstSelectionnee(V->Id));

  // The entries the model derives for the sale.
  const std::vector<TLigneEcriture> Attendues = TTableEcritureVente::LignesVente(*V);
  int Lignes = -1;
  std::string Debit;
  ScripterModaux({DansEditeur(
      [&](TFicheSelectionSejour& E) {
        EXPECT_EQ(E.VenteCourante, V);
        Cliquer(E.BtnComptabilite);
        TFicheSelectionSejourComptabilite* P = TFicheSelectionSejourComptabilite::Instance();
        ASSERT_NE(P, nullptr);
        EXPECT_TRUE(P->PanelPrincipal->isVisible());
        Lignes = P->ListeMouvement->NombreLignes() - P->ListeMouvement->NombreLignesFixes();
        Debit = P->Ecritures.Ligne(1)->TexteDebit();
        EXPECT_EQ(P->LabelLettrage->text().toStdString(), V->Code);
      },
      true)});
  ModifierSelectionVente();
  ASSERT_GE(Attendues.size(), 3u);
  EXPECT_EQ(Lignes, static_cast<int>(Attendues.size()));
  EXPECT_EQ(Debit, "300,00") << "four nights of 75,00 owed by the guest";
}
