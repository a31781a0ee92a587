// The receipts, sales and products lists with the widest figures the model
// makes, at both common screen sizes (offscreen): nights at twenty
// million, month sums past a hundred million, payments' pieces of twelve
// and thirteen digits, supplements sold by the thousand, guests' names of
// thirty letters. No figure and no column title is drawn cut, in the rows
// as in the totals, whatever column the list is sorted by; the list takes
// the window's width, its main label the room left.
#include <QDir>
#include <QTest>

#include "../shell/SupportShell.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteCoupe.h"
#include "LibKOVA/core/Horloge.h"
#include "model/Facture.h"
#include "model/Hebergement.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/RelationFactureRessource.h"
#include "model/Sejour.h"
#include "model/TarifCompose.h"
#include "model/Vente.h"
#include "sales/Ventes.h"
#include "sales/listes/ListeFacture.h"
#include "sales/listes/ListeProduit.h"
#include "sales/listes/ListeVente.h"
#include "shell/BoutonAffichage.h"
#include "support/BaseEssai.h"
#include "support/qt/Disposition.h"

namespace {

class LargeursListes : public TestShell {
protected:
  // Fifty-two nights at 20 000 000,00 from March 2 on (a month's sum of
  // 600 million, the totals past a billion), the first five paid whole
  // with pieces of twelve and thirteen digits, the others due; the first
  // five with a supplement sold 9 999 times, on one account: its group
  // sums 49 995, wider than any of its rows.
  void SetUp() override {
    TestQt::SetUp();
    Demarrer(EnregistrerVuesVentes);
    FixerHorloge(Jour(2026, 3, 25) + EncoderHeure(10, 0));
    TBaseEssai b;
    b->DebutPeriode = Jour(2026, 3, 1);
    b->FinPeriode = Jour(2026, 4, 30);
    THebergement* h = b.Hebergement("Chambre 1");
    b.TarifNuit(h, 2, b->PremierJour(), 2000000000, "70612");
    const char* const Pieces[] = {"260101145301", "2601011453012", "9999999999999", "260101145302", "2601011453013"};
    for (int k = 0; k < 52; ++k) {
      const TJour J = Jour(2026, 3, 2) + k;
      TVente* v = b.Vente(b.Hote("Famille Montmorency-Laval" + std::to_string(1100 + k), "Jean"), J);
      b.Personnes(b.Sejour(v, h, J, 1), 2);
      if (k < 5) {
        TRelationFactureRessource* l = b.LigneSupplement(v, 1000, J);
        ASSERT_NE(l, nullptr);
        b->TableRelationFactureSupplement->AjouterQuantiteLigne(v->Facture()->Id, l->IdArticle(), J, 9998);
      }
      if (k < 5) b.Paiement(v, 2000000000)->Reference = Pieces[k];
      b->TableFacture->MarquerDefinitive(v->Facture());
    }
    QDir().mkpath(QString::fromStdString(DossierBases()));
    const std::string Chemin = DossierBases() + "Largeurs.kov";
    ASSERT_TRUE(b->Enregistrer(Chemin));
    ASSERT_TRUE(Mere->OuvrirBase(Chemin));
    Traiter();
    ASSERT_NE(Base(), nullptr);
    Messages.Vider();
  }

  // The texts drawn cut in the window's grids: every column title, and in
  // the rows and totals every figure; the list's grid scrolled over all its
  // rows and columns page by page, or over that many pages spread along
  // its rows.
  static QStringList Coupes(QWidget* Fenetre, TKOVAListe* G, int Pages = 0) {
    QStringList C;
    SurTexteCoupe() = [&C](const TKOVAListe& L, const QString& Texte, const QString& Ecrit, const QRect& Cellule) {
      if (Cellule.top() < L.HautDonnees || ChiffreDisposition(Texte))
        C << QStringLiteral("%1 : «%2» écrit «%3»").arg(L.objectName(), Texte, Ecrit);
    };
    for (int Ligne = G->NombreLignesFixes();;) {
      for (int Colonne = 0;;) {
        G->DefilerVers(Ligne, Colonne);
        Traiter();
        (void)Fenetre->grab();
        if (G->ColonneDroite >= G->NombreColonnes() - 1 || G->ColonneDroite < Colonne) break;
        Colonne = G->ColonneDroite;
      }
      if (G->LigneBas >= G->NombreLignes() - 1 || G->LigneBas <= Ligne) break;
      Ligne = Pages > 0 ? std::max(G->LigneBas, Ligne + G->NombreLignes() / Pages) : G->LigneBas;
    }
    SurTexteCoupe() = nullptr;
    C.removeDuplicates();
    return C;
  }

  static void CliquerEntete(TKOVAListe* G, int Col) {
    G->DefilerVers(G->NombreLignesFixes(), Col);
    Traiter();
    const QRect R = G->RectangleCellule(TCellule{Col, G->NombreLignesFixes() - 1});
    QTest::mouseMove(G, R.center() + QPoint(R.width() / 4, 0));
    QTest::mouseMove(G, R.center());
    QTest::mouseClick(G, Qt::LeftButton, Qt::NoModifier, R.center());
    Traiter();
  }

  // The list shown by its command, then sorted by each column in turn:
  // nothing cut; the grid as wide as its window leaves it.
  template <class TFiche>
  void Verifier(int Commande, TFiche* (*Fiche)(), const QString& Nom, int Pages = 0) {
    FicheBoutonAffichage()->CmdFinanceClick(Commande);
    Traiter();
    TFiche* F = Fiche();
    ASSERT_NE(F, nullptr);
    TKOVAListe* G = F->Grille;
    EXPECT_EQ(G->width(), F->PanelPrincipal->width() - 4) << Nom.toStdString();
    for (int c = 0; c < G->NombreColonnes(); ++c) {
      SCOPED_TRACE(Nom.toStdString() + ", trié par la colonne " + std::to_string(c));
      CliquerEntete(G, c);
      EXPECT_EQ(F->Table.ColonneTri, c);
      EXPECT_EQ(Coupes(F, G, Pages).join(QLatin1Char('\n')).toStdString(), "");
    }
  }

  // At each screen size, the invoices shown beside each list of sales, none
  // chosen, before the grid is scrolled: the invoice of the first row's sale
  // shows in the panel, and no figure or column title of the narrowed grid
  // and of its totals is drawn cut.
  void VerifierFacturesACote() {
    const auto Verifier = [](auto* F) {
      ASSERT_NE(F, nullptr);
      ASSERT_EQ(F->NombreSelectionnes(), 0);
      QTest::mouseClick(F->BtnAffFacture, Qt::LeftButton, Qt::NoModifier, F->BtnAffFacture->rect().center());
      Traiter();
      ASSERT_TRUE(F->PanelAffichage->isVisible());
      EXPECT_NE(F->VenteCourante, nullptr) << "panneau des factures vide";
      QStringList C;
      SurTexteCoupe() = [&C](const TKOVAListe& L, const QString& Texte, const QString& Ecrit, const QRect& Cellule) {
        if (Cellule.top() < L.HautDonnees || ChiffreDisposition(Texte))
          C << QStringLiteral("%1 : «%2» écrit «%3»").arg(L.objectName(), Texte, Ecrit);
      };
      (void)F->grab();
      SurTexteCoupe() = nullptr;
      C.removeDuplicates();
      EXPECT_EQ(C.join(QLatin1Char('\n')).toStdString(), "");
      QTest::mouseClick(F->BtnAffFacture, Qt::LeftButton, Qt::NoModifier, F->BtnAffFacture->rect().center());
      Traiter();
    };
    for (const TEcranDispositionFenetres& E : EcransDispositionFenetres) {
      Mere->showNormal();
      Mere->resize(E.Largeur, E.Hauteur - BarresDispositionFenetres);
      Traiter();
      SCOPED_TRACE(std::to_string(E.Largeur) + "x" + std::to_string(E.Hauteur));
      {
        SCOPED_TRACE("recettes");
        FicheBoutonAffichage()->CmdFinanceClick(0);
        Traiter();
        Verifier(FicheListeFacture());
      }
      {
        SCOPED_TRACE("ventes");
        FicheBoutonAffichage()->CmdFinanceClick(1);
        Traiter();
        Verifier(FicheListeVente());
      }
      {
        SCOPED_TRACE("produits");
        FicheBoutonAffichage()->CmdFinanceClick(2);
        Traiter();
        Verifier(FicheListeProduit());
      }
    }
  }
};

}  // namespace

TEST_F(LargeursListes, AucunChiffreNiTitreCoupe) {
  Mere->show();
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres) {
    SCOPED_TRACE(std::to_string(E.Largeur) + "x" + std::to_string(E.Hauteur));
    Mere->resize(E.Largeur, E.Hauteur - BarresDispositionFenetres);
    Traiter();
    Verifier(0, &FicheListeFacture, QStringLiteral("recettes"));
    Verifier(1, &FicheListeVente, QStringLiteral("ventes"));
    Verifier(2, &FicheListeProduit, QStringLiteral("produits"));
    // The invoices beside the list: the grid scrolls sideways, its figures
    // still whole.
    FicheBoutonAffichage()->CmdFinanceClick(0);
    Traiter();
    TFicheListeFacture* F = FicheListeFacture();
    ASSERT_NE(F, nullptr);
    QTest::mouseClick(F->BtnAffFacture, Qt::LeftButton, Qt::NoModifier, F->BtnAffFacture->rect().center());
    Traiter();
    ASSERT_TRUE(F->PanelAffichage->isVisible());
    EXPECT_EQ(F->Grille->width(), F->PanelPrincipal->width() - TPanneauFactures::LargeurPanelAffichage - 4);
    EXPECT_EQ(Coupes(F, F->Grille).join(QLatin1Char('\n')).toStdString(), "");
    QTest::mouseClick(F->BtnAffFacture, Qt::LeftButton, Qt::NoModifier, F->BtnAffFacture->rect().center());
    Traiter();
  }
}

TEST_F(LargeursListes, LesFacturesACoteDeLaListeSansVenteChoisie) {
  Mere->show();
  VerifierFacturesACote();
}

// The same over a generated establishment (kova_generer), its last year as
// the working period, each list sorted by each column and looked at in
// eight places along its rows: run by hand, with KOVA_ETABLISSEMENT naming
// a copy of the file (offscreen, or under a real X server with a window
// manager).
TEST_F(LargeursListes, DISABLED_Etablissement) {
  const QByteArray Fichier = qgetenv("KOVA_ETABLISSEMENT");
  if (Fichier.isEmpty()) GTEST_SKIP() << "KOVA_ETABLISSEMENT names no file";
  ASSERT_TRUE(Mere->OuvrirBase(Fichier.toStdString()));
  Traiter();
  ASSERT_NE(Base(), nullptr);
  PeriodeAnneeDerniereVente(*Base());
  Mere->show();
  for (const TEcranDispositionFenetres& E : EcransDispositionFenetres) {
    SCOPED_TRACE(std::to_string(E.Largeur) + "x" + std::to_string(E.Hauteur));
    Mere->showNormal();
    Mere->resize(E.Largeur, E.Hauteur - BarresDispositionFenetres);
    Traiter();
    Verifier(0, &FicheListeFacture, QStringLiteral("recettes"), 8);
    Verifier(1, &FicheListeVente, QStringLiteral("ventes"), 8);
    Verifier(2, &FicheListeProduit, QStringLiteral("produits"), 8);
  }
}

// The invoices beside each list, as above, on a generated establishment:
// run by hand with KOVA_ETABLISSEMENT naming a copy of the file.
TEST_F(LargeursListes, DISABLED_EtablissementFacturesACote) {
  const QByteArray Fichier = qgetenv("KOVA_ETABLISSEMENT");
  if (Fichier.isEmpty()) GTEST_SKIP() << "KOVA_ETABLISSEMENT names no file";
  ASSERT_TRUE(Mere->OuvrirBase(Fichier.toStdString()));
  Traiter();
  ASSERT_NE(Base(), nullptr);
  PeriodeAnneeDerniereVente(*Base());
  Mere->show();
  VerifierFacturesACote();
}
