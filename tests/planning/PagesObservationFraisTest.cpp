// The observations and costs pages of the sale editor: remarks ticked and
// renamed, the sale's comment, the costs the house bears valued at the
// sale's first night, with their arrows; neither page looks at the lock.
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "SupportEditeur.h"
#include "model/Commission.h"
#include "model/FraisGeneraux.h"
#include "model/FraisSejour.h"
#include "model/Observation.h"
#include "planning/AffObservation.h"
#include "planning/SelectionSejourFrais.h"
#include "planning/SelectionSejourObservation.h"
#include "support/qt/EditeurGrille.h"

namespace {

class PagesVenteAnnexes : public TestEditeur {
protected:
  static QPoint Centre(TKOVAListe* L, int Colonne, int Ligne) {
    return L->RectangleCellule({Colonne, Ligne + L->NombreLignesFixes()}).center();
  }
  static void DoubleClic(TKOVAListe* L, int Colonne, int Ligne) {
    QTest::mouseDClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, Colonne, Ligne));
    AttendreFinEditions(L);
    QCoreApplication::processEvents();
  }
  static void Clic(TKOVAListe* L, int Colonne, int Ligne) {
    QTest::mouseClick(L, Qt::LeftButton, Qt::NoModifier, Centre(L, Colonne, Ligne));
    QCoreApplication::processEvents();
  }
  // The remarks' texts in the order of the page's rows, "+" before a ticked one.
  static std::vector<std::string> Lignes(const TFicheSelectionSejourObservation& P) {
    std::vector<std::string> L;
    for (int i = 0; i < P.Table->Nombre(); ++i) {
      const TAffObservation* A = P.Table->LigneTriee(i);
      L.push_back((A->Coche ? "+" : "") + P.Table->Libelle(A));
    }
    return L;
  }
  // A sale of one stay, locked or not, opened in the editor on the page of
  // that button; Action runs there.
  void SurPage(TVente* V, TKOVASpeedButton* TFicheSelectionSejour::*Bouton,
               std::function<void(TFicheSelectionSejour&)> Action) {
    B().TableVente->SelectionnerVente(V);
    ScripterModaux({DansEditeur(
        [&](TFicheSelectionSejour& E) {
          Cliquer(E.*Bouton);
          Action(E);
        },
        true)});
    ModifierSelectionVente();
  }
  // The editor painted into a PNG when KOVA_CAPTURES names a folder.
  static void Capture(QWidget& W, const char* Nom) {
    if (const QByteArray D = qgetenv("KOVA_CAPTURES"); !D.isEmpty())
      W.grab().save(QString::fromLocal8Bit(D) + "/" + QString::fromLatin1(Nom) + ".png");
  }
  void GarderTroisObservations() {
    while (B().TableObservation->Nombre() > 0) {
      TKOVAArticle* A = B().TableObservation->ArticleParPosition(0);
      B().TableObservation->Supprimer(A);
    }
    for (const char* T : {"Chien", "Arrivée tardive", "Bébé"}) B().TableObservation->AjouterObservation(CP(T));
  }
};

}  // namespace

TEST_F(PagesVenteAnnexes, ObservationsCocheesEnTeteEtRenommees) {
  GarderTroisObservations();
  TVente* V = Vente(Hote("Morel"), Unite("Chambre 1"), JourDe(2027, 6, 1), 3);
  V->Verrouillee = 1;
  SurPage(V, &TFicheSelectionSejour::BtnObservation, [&](TFicheSelectionSejour& E) {
    TFicheSelectionSejourObservation* P = FicheSelectionSejourObservation();
    ASSERT_NE(P, nullptr);
    EXPECT_EQ(Lignes(*P), (std::vector<std::string>{CP("Arrivée tardive"), CP("Bébé"), "Chien"}));
    // A double-click on the tick column ticks, even on a locked sale; the
    // ticked remark comes first.
    DoubleClic(P->ListeObservation, 0, 2);
    EXPECT_EQ(Lignes(*P), (std::vector<std::string>{"+Chien", CP("Arrivée tardive"), CP("Bébé")}));
    EXPECT_TRUE(V->AObservation(B().TableObservation->ChercherParLibelleExact("Chien")->Id));
    EXPECT_TRUE(E.VenteModifiee);
    // Renamed in place to another remark's name: refused, old name kept.
    QTimer::singleShot(50, P, [P] {
      ASSERT_NE(P->ListeObservation->Editeur, nullptr);
      P->ListeObservation->Editeur->setText(QString::fromUtf8("Bébé"));
      QTest::keyClick(P->ListeObservation->Editeur, Qt::Key_Return);
    });
    DoubleClic(P->ListeObservation, 2, 1);
    EXPECT_EQ(Messages.Textes(),
              std::vector<std::string>{"Modification impossible.\r\nCe nom est déjà dans la liste."});
    EXPECT_EQ(Lignes(*P), (std::vector<std::string>{"+Chien", CP("Arrivée tardive"), CP("Bébé")}));
    // Renamed to a free name: the rows follow.
    QTimer::singleShot(50, P, [P] {
      ASSERT_NE(P->ListeObservation->Editeur, nullptr);
      P->ListeObservation->Editeur->setText(QStringLiteral("Animal"));
      QTest::keyClick(P->ListeObservation->Editeur, Qt::Key_Return);
    });
    DoubleClic(P->ListeObservation, 2, 0);
    EXPECT_EQ(Lignes(*P), (std::vector<std::string>{"+Animal", CP("Arrivée tardive"), CP("Bébé")}));
    Capture(E, "page-observations");
    // Ticked again: unticked.
    DoubleClic(P->ListeObservation, 0, 0);
    EXPECT_EQ(V->NombreObservations(), 0);
  });
}

TEST_F(PagesVenteAnnexes, LeCommentaireSuitLaSaisieDans255Caracteres) {
  TVente* V = Vente(Hote("Morel"), Unite("Chambre 1"), JourDe(2027, 6, 1), 3);
  int Modifications = 0;
  SurPage(V, &TFicheSelectionSejour::BtnObservation, [&](TFicheSelectionSejour& E) {
    TFicheSelectionSejourObservation* P = FicheSelectionSejourObservation();
    ASSERT_NE(P, nullptr);
    auto Evenement = P->Evenements.SurModification;
    P->Evenements.SurModification = [&](QObject* S) {
      ++Modifications;
      Evenement(S);
    };
    P->MemoCommentaire->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(P->MemoCommentaire, QStringLiteral("Porte 12"));
    EXPECT_EQ(V->Commentaire, "Porte 12");
    EXPECT_EQ(Modifications, 8) << "one change per character typed";
    EXPECT_FALSE(E.BtnAnnuler->isEnabled());
    P->MemoCommentaire->setPlainText(QString::fromUtf8("Clé à l'accueil"));
    EXPECT_EQ(V->Commentaire, CP("Clé à l'accueil"));
    Capture(E, "page-commentaire");
    // Pasted over 255 characters: refused in one box, never cut; the memo
    // shows the comment kept.
    Messages.Vider();
    P->MemoCommentaire->setPlainText(QString(256, QChar('x')));
    EXPECT_EQ(V->Commentaire, CP("Clé à l'accueil"));
    EXPECT_EQ(P->MemoCommentaire->toPlainText(), QString::fromUtf8("Clé à l'accueil"));
    EXPECT_EQ(Messages.Textes(), std::vector<std::string>{MessageTexteTropLong(255)});
    P->MemoCommentaire->setPlainText(QString(255, QChar('x')));
    EXPECT_EQ(V->Commentaire, std::string(255, 'x'));
  });
}

TEST_F(PagesVenteAnnexes, FraisAjoutesEtFlechesSelonLeMontantFixe) {
  B().AvecFrais = 1;
  TFraisGeneraux* Linge = B().TableFraisGeneraux->ChercherParLibelle("Blanchisserie");
  TFraisGeneraux* Commission = B().TableFraisGeneraux->ChercherParLibelle(CP("Commission réservation"));
  ASSERT_NE(Linge, nullptr);
  ASSERT_NE(Commission, nullptr);
  THebergement* Ch = Unite("Chambre 1");
  TVente* V = Vente(Hote("Morel"), Ch, JourDe(2027, 6, 1), 3);
  V->Verrouillee = 1;
  V->TableFrais->Vider();
  // The laundry costs 4,00 from 1 June 2027 on.
  B().TableCommissionFrais->AjouterValeurDatee(Linge->Id, JourDe(2027, 6, 1), 400, 0);
  SurPage(V, &TFicheSelectionSejour::BtnFrais, [&](TFicheSelectionSejour& E) {
    TFicheSelectionSejourFrais* P = FicheSelectionSejourFrais();
    ASSERT_NE(P, nullptr);
    // The note under the lists reads as French is written.
    bool Note = false;
    for (const QLabel* L : E.findChildren<QLabel*>())
      if (L->text().contains(QStringLiteral("Ne pas confondre"))) {
        Note = true;
        EXPECT_TRUE(L->text().contains(QStringLiteral("suppléments à la charge de l'hôte."))) << L->text().toStdString();
        EXPECT_FALSE(L->text().contains(QStringLiteral("''")));
      }
    EXPECT_TRUE(Note);
    EXPECT_FALSE(P->BtnAjouter->isEnabled());
    EXPECT_FALSE(P->BtnEnlever->isEnabled());
    auto LigneDe = [&](const TFraisGeneraux* G) {
      for (int i = 0; i < B().TableFraisGeneraux->Nombre(); ++i)
        if (P->ListeFrais->ArticleLigne(i + 2) == G) return i;
      return -1;
    };
    auto Ajouter = [&](const TFraisGeneraux* G) {
      Clic(P->ListeFrais, 0, LigneDe(G));
      ASSERT_TRUE(P->BtnAjouter->isEnabled());
      Cliquer(P->BtnAjouter);
    };
    // Twice the laundry: one cost of two; twice the commission (a rate
    // only): one cost of one.
    Ajouter(Linge);
    Ajouter(Linge);
    Ajouter(Commission);
    Ajouter(Commission);
    ASSERT_EQ(V->TableFrais->Nombre(), 2);
    const TFraisSejour* FL = V->TableFrais->FraisDeGeneral(Linge);
    const TFraisSejour* FC = V->TableFrais->FraisDeGeneral(Commission);
    EXPECT_EQ(FL->Quantite, 2);
    EXPECT_EQ(FC->Quantite, 1);
    EXPECT_EQ(V->MontantFraisFixe(FL), 800) << "valued at the sale's first night";
    EXPECT_TRUE(E.VenteModifiee);
    // The arrows: only a kind with a fixed amount has them.
    const int LL = FL->Ordre, LC = FC->Ordre;
    const struct {
      int Ligne;
      TypeUpDown Sens;
      bool Actif;
    } Fleches[] = {{LL, TUp, true}, {LL, TDown, true}, {LC, TUp, false}, {LC, TDown, false}};
    for (const auto& F : Fleches) {
      SCOPED_TRACE(testing::Message() << "ligne " << F.Ligne << (F.Sens == TUp ? " haut" : " bas"));
      EXPECT_EQ(P->ListeFraisSejour->SurUpDownActif(P->ListeFraisSejour, 1, F.Ligne, F.Sens), F.Actif);
    }
    Capture(E, "page-frais");
    P->ListeFraisSejourSurClickUpDown(LL, false);
    EXPECT_EQ(V->TableFrais->FraisDeGeneral(Linge)->Quantite, 1);
    // Down on a quantity of one removes the cost.
    P->ListeFraisSejourSurClickUpDown(LL, false);
    EXPECT_EQ(V->TableFrais->FraisDeGeneral(Linge), nullptr);
    // "Enlever" asks first.
    Clic(P->ListeFraisSejour, 0, 0);
    ASSERT_TRUE(P->BtnEnlever->isEnabled());
    Messages.Reponses = {mrNon, mrOui};
    Cliquer(P->BtnEnlever);
    EXPECT_EQ(V->TableFrais->Nombre(), 1);
    Cliquer(P->BtnEnlever);
    EXPECT_EQ(V->TableFrais->Nombre(), 0);
    EXPECT_EQ(Messages.Textes(), (std::vector<std::string>(2, "Voulez vous retirer ces frais du séjour ?")));
  });
}

TEST_F(PagesVenteAnnexes, SansLeModuleDesFraisPasDePage) {
  B().AvecFrais = 0;
  TVente* V = Vente(Hote("Morel"), Unite("Chambre 1"), JourDe(2027, 6, 1), 3);
  B().TableVente->SelectionnerVente(V);
  bool Visible = true;
  ScripterModaux({DansEditeur([&](TFicheSelectionSejour& E) { Visible = E.BtnFrais->isVisible(); }, true)});
  ModifierSelectionVente();
  EXPECT_FALSE(Visible);
}
