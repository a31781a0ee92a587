// A guest's account on screen (offscreen), driven as the user does: shown
// in a panel for the chosen guest with the invoice detail docked under it,
// as the display engine docks them beside the guests list; documents chosen
// with the mouse and the four buttons. The establishment is
// SupportCompteTaxe.h's.
#include <QDir>
#include <QLabel>
#include <QTest>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "SupportCompteTaxe.h"
#include "reports/QRFactureClient.h"
#include "sales/Ventes.h"
#include "sales/compte/AffichageCompteHote.h"
#include "sales/compte/AffichageDetailFacture.h"
#include "shell/FicheAffichage.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

namespace {

class CompteHote : public TestShell {
protected:
  int32_t IdDupont = 0, IdVenteA = 0, IdVenteB = 0, NumA = 0, NumB = 0;
  int ModificationsVente = 0;
  bool ReponseEditeur = false;

  void SetUp() override {
    TestQt::SetUp();
    Demarrer(EnregistrerVuesVentes);
    TBaseEssai b;
    const TCompteTaxeEssai E = PreparerCompteTaxe(b);
    IdDupont = E.Dupont->Id;
    NumA = E.VenteA->Numero;
    NumB = E.VenteB->Numero;
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + "Compte.kov";
    ASSERT_TRUE(b->Enregistrer(Chemin));
    ASSERT_TRUE(Mere->OuvrirBase(Chemin));
    Traiter();
    ASSERT_NE(Base(), nullptr);
    IdVenteA = Base()->TableVente->ChercherParNumero(NumA)->Id;
    IdVenteB = Base()->TableVente->ChercherParNumero(NumB)->Id;
    // The sale editor: counted, answering as the test says.
    ServicesEcrans().ModifierSelectionVente = [this] {
      ++ModificationsVente;
      return ReponseEditeur;
    };
    Messages.Vider();
  }

  void TearDown() override {
    TableVues().Liberer(30202010);
    TableVues().Liberer(30202000);
    Hote.reset();
    TestShell::TearDown();
  }

  std::unique_ptr<QWidget> Hote;
  TFicheAffichageCompteHote* F() const { return FicheAffichageCompteHote(); }
  TFicheAffichageDetailFacture* D() const { return FicheAffichageDetailFacture(); }

  // Dupont chosen in the guests' selection, his account shown in a panel of
  // that size, the detail docked in its lower panel.
  void MontrerCompte(QSize Taille = QSize(520, 700)) {
    TableVues().Liberer(30202010);
    TableVues().Liberer(30202000);
    Base()->TableHote->SelectionnerSeul(IdDupont);
    Hote = std::make_unique<QWidget>();
    Hote->resize(Taille);
    Hote->show();
    TableVues().Afficher(30202000, Hote.get());
    ASSERT_NE(F(), nullptr);
    TableVues().Afficher(30202010, F()->PanelAffichage);
    TableVues().Actualiser(30202000);
    TableVues().Actualiser(30202010);
    Traiter();
  }
  std::vector<std::string> Lignes() const {
    std::vector<std::string> V;
    for (int i = 0; i < F()->Table.Nombre(); ++i) {
      const TAffCompteClient* L = F()->Table.Ligne(i);
      V.push_back(L->TexteNumeroVente + "|" + L->TexteNumeroDocument + "|" + L->TexteRecu + "|" + L->TexteAvoir + "|" +
                  L->TexteNonSolde);
    }
    return V;
  }
  static void Cliquer(TKOVAListe* G, int Ligne, Qt::KeyboardModifiers Touches = {}) {
    const QRect R = G->RectangleCellule(TCellule{1, Ligne + G->NombreLignesFixes()});
    QTest::mouseClick(G, Qt::LeftButton, Touches, R.center());
    Traiter();
  }
  static void Presser(QWidget* W) {
    QTest::mouseClick(W, Qt::LeftButton, Qt::NoModifier, QPoint(W->width() / 2, W->height() / 2));
    Traiter();
  }
  bool BoutonsDeLigne() const {
    const bool M = F()->BtnModifier->isEnabled();
    EXPECT_EQ(F()->BtnSupprimer->isEnabled(), M);
    EXPECT_EQ(F()->BtnImprimer->isEnabled(), M);
    return M;
  }
};

}  // namespace

TEST_F(CompteHote, LeCompteMontrePercuAvoirEtNonSoldeEtLeDetailDeLaFactureChoisie) {
  MontrerCompte();
  EXPECT_FALSE(EstVueVide(TableVues(), 30202000));
  EXPECT_FALSE(EstVueVide(TableVues(), 30202010));
  const std::string A = Base()->TableVente->VenteParId(IdVenteA)->NumeroTexte();
  const std::string B = Base()->TableVente->VenteParId(IdVenteB)->NumeroTexte();
  const std::string NumFacture = Base()->TableVente->VenteParId(IdVenteA)->Facture()->NumeroTexte();
  ASSERT_FALSE(NumFacture.empty());
  // Paid 100,00 and a credit note of 20,00 attached; the pre-invoice
  // without number; the free credit note on its own row.
  EXPECT_EQ(Lignes(), (std::vector<std::string>{A + "|" + NumFacture + "|120,00||270,70", B + "||0,00||183,20",
                                                B + "|||15,00|"}));
  EXPECT_TRUE(F()->LabelInfo->isVisible());
  EXPECT_FALSE(BoutonsDeLigne());
  EXPECT_TRUE(F()->BtnAjouter->isEnabled());

  // One row: the three buttons, and the detail of that sale's invoice.
  Cliquer(F()->ListeFacture, 0);
  EXPECT_TRUE(BoutonsDeLigne());
  ASSERT_NE(D(), nullptr);
  EXPECT_TRUE(D()->isVisible());
  EXPECT_EQ(D()->Table.Nombre(), 10);
  EXPECT_EQ(Cp1252VersUtf8(D()->Table.Ligne(0)->Libelle), "Chambre 1 du 03/07/2027 au 06/07/2027");
  EXPECT_EQ(D()->Table.Ligne(0)->Montant, "333,00");
  EXPECT_TRUE(Base()->TableVente->EstSelectionnee(IdVenteA));
  EXPECT_TRUE(Base()->TableHote->EstSelectionne(IdDupont)) << "the guests list keeps its guest";
  // "Prestation" takes the width that "Date" and "Montant" leave.
  TKOVAListe* G = D()->ListeDetail;
  EXPECT_EQ(G->LargeurColonne(0),
            G->width() - G->LargeurColonne(1) - G->LargeurColonne(2) - 4 - 2 * G->LargeurBordure() - 18);
  EXPECT_FALSE(F()->LabelInfo->isVisible()) << "the detail covers the hint";

  // Two rows: no row command, the detail stays on its sale.
  Cliquer(F()->ListeFacture, 1, Qt::ControlModifier);
  EXPECT_EQ(F()->Table.NombreSelectionnes(), 2);
  EXPECT_FALSE(BoutonsDeLigne());
  EXPECT_EQ(D()->Table.Vente()->Id, IdVenteA);

  // The pre-invoice alone: a meal deleted since is offered.
  Cliquer(F()->ListeFacture, 1);
  EXPECT_EQ(D()->Table.Vente()->Id, IdVenteB);
  EXPECT_EQ(Cp1252VersUtf8(D()->Table.Ligne(1)->Libelle), "1 Repas offert(s)");
  EXPECT_EQ(D()->Table.Ligne(1)->Montant, "0,00");
}

TEST_F(CompteHote, ModifierSupprimerEtImprimerPortentSurLaVenteDeLaLigne) {
  MontrerCompte();
  // "Imprimer..." loads the current invoice of the row's sale.
  Cliquer(F()->ListeFacture, 0);
  TQRFactureClient* Q = F()->PreparerImpression();
  ASSERT_NE(Q, nullptr);
  EXPECT_EQ(Q->Facture, Base()->TableVente->VenteParId(IdVenteA)->Facture());
  EXPECT_EQ(SansFenetres(Messages, [&] { Presser(F()->BtnImprimer); }), 1) << "the preview";

  // "Modifier" opens the editor on that sale alone.
  ReponseEditeur = true;
  Base()->Modifie = 0;
  Presser(F()->BtnModifier);
  EXPECT_EQ(ModificationsVente, 1);
  EXPECT_EQ(Base()->TableVente->NombreSelectionnes(), 1);
  EXPECT_TRUE(Base()->Modifie);

  // A validated invoice's sale is not deleted.
  ASSERT_NE(F(), nullptr);
  Cliquer(F()->ListeFacture, 0);
  Presser(F()->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Suppression impossible. Cet article est utilisé."));
  EXPECT_NE(Base()->TableVente->VenteParId(IdVenteA), nullptr);

  // The pre-invoice's sale goes on "Oui", its two rows with it; the guests
  // list is refreshed.
  Messages.Vider();
  Cliquer(F()->ListeFacture, 1);
  Messages.Reponses = {mrOui};
  Presser(F()->BtnSupprimer);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer cet article ?"));
  EXPECT_EQ(Base()->TableVente->VenteParId(IdVenteB), nullptr);
  EXPECT_EQ(F()->Table.Nombre(), 1);
  EXPECT_FALSE(BoutonsDeLigne());
}

TEST_F(CompteHote, AjouterCreeUneVenteDuJourQueLAnnulationProposeDeSupprimer) {
  MontrerCompte();
  const int Avant = Base()->TableVente->Nombre();
  // The editor cancelled, "Non": the new sale stays, dated today.
  ReponseEditeur = false;
  Messages.Reponses = {mrNon};
  Presser(F()->BtnAjouter);
  EXPECT_EQ(ModificationsVente, 1);
  EXPECT_TRUE(Messages.AMontre("Souhaitez vous supprimer cet article ?"));
  ASSERT_EQ(Base()->TableVente->Nombre(), Avant + 1);
  const TVente* Nouvelle = Base()->TableVente->VenteSelectionnee(0);
  ASSERT_NE(Nouvelle, nullptr);
  EXPECT_EQ(Nouvelle->Date, Aujourdhui());
  EXPECT_EQ(Nouvelle->IdHote, IdDupont);
  // Again, "Oui": the new sale goes.
  Messages.Vider();
  Messages.Reponses = {mrOui};
  Presser(F()->BtnAjouter);
  EXPECT_EQ(Base()->TableVente->Nombre(), Avant + 1);
  EXPECT_EQ(F()->Table.Nombre(), 4);
}

// At the heights of both screen sizes, in the width the guests list leaves
// it, the account, its buttons and the detail fit.
TEST_F(CompteHote, LaDispositionTientAuxDeuxTaillesDEcran) {
  for (const int Hauteur : {768 - 140, 1080 - 140}) {
    SCOPED_TRACE(Hauteur);
    MontrerCompte(QSize(520, Hauteur));
    Cliquer(F()->ListeFacture, 0);
    const QRect Fiche = F()->rect();
    EXPECT_GE(F()->width(), F()->ListeFacture->LargeurTotale()) << "every column shows";
    QWidget* Pieces[] = {F()->ListeFacture, F()->BtnAjouter, F()->BtnModifier, F()->BtnSupprimer, F()->BtnImprimer,
                         F()->PanelAffichage};
    std::vector<QRect> Rects;
    for (QWidget* W : Pieces) {
      const QRect R(W->mapTo(F(), QPoint(0, 0)), W->size());
      SCOPED_TRACE(W->objectName().toStdString());
      EXPECT_TRUE(Fiche.contains(R)) << "cut";
      Rects.push_back(R);
    }
    for (size_t i = 0; i < Rects.size(); ++i)
      for (size_t j = i + 1; j < Rects.size(); ++j) {
        SCOPED_TRACE(std::to_string(i) + " / " + std::to_string(j));
        EXPECT_FALSE(Rects[i].intersects(Rects[j]));
      }
    if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
      Hote->grab().save(QString::fromLocal8Bit(D) + QStringLiteral("/compte-hote-%1.png").arg(Hauteur));
  }
}
