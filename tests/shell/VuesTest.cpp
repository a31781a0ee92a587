// The table of views keeps the one window of each registered screen, and the
// sale editor's set keeps the one form of each page: made by the first show,
// freed by Liberer or with the panel that holds it.
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>
#include <vector>

#include "shell/Ancrage.h"
#include "shell/PagesVente.h"
#include "shell/Vues.h"
#include "support/TableEssai.h"
#include "support/qt/EditeurGrille.h"
#include "support/qt/SupportQt.h"

namespace {

class EcranEssai : public QWidget {
public:
  explicit EcranEssai(QWidget* Parent) : QWidget(Parent) {}
  int Actualisations = 0;
};

class PageEssai : public QWidget {
public:
  PageEssai() : PanelPrincipal(new QWidget(this)) {}
  QWidget* PanelPrincipal;
  TVente* Vente = nullptr;
};

// A screen whose grid edits a name in place: its callbacks use the screen
// once the editor has ended, as the screens' callbacks do.
class EcranGrille : public QWidget {
public:
  explicit EcranGrille(QWidget* Parent = nullptr)
      : QWidget(Parent), PanelPrincipal(new QWidget(this)), Grille(new TKOVAListe(PanelPrincipal)) {
    Table.Ajout("a");
    Table.Ajout("b");
    resize(300, 200);
    PanelPrincipal->resize(300, 200);
    Grille->resize(300, 200);
    Grille->SetNombreColonnes(2);
    Grille->SetNombreLignesFixes(1);
    Grille->SetTable(&Table);
    Grille->Options = OG_Modification;
    Grille->Colonne(1)->Modification = [this](TKOVAListe* S, const QRect& R, int, int L, int, int, bool& Continuer) {
      auto* e = static_cast<TEnr*>(S->ArticleLigne(L + 1));
      Continuer = true;
      // The screen's own members, once the editor has ended.
      S->SaisirTexte(
          R, QString::fromStdString(e->Nom), true, QString(), [e](const QString& Texte) { e->Nom = Texte.toStdString(); },
          [this] { ++Saisies; });
    };
  }
  ~EcranGrille() override { Grille->SetTable(nullptr); }
  QWidget* PanelPrincipal;
  TTableEnr Table;
  TKOVAListe* Grille;
  int Saisies = 0;
};

constexpr int32_t Tag = 40100000;

class Vues : public TestQt {
protected:
  void TearDown() override {
    TableVues().Vider();
    TestQt::TearDown();
  }
};

TEST_F(Vues, LaTableGardeLUniqueFenetreDeLEcran) {
  std::vector<std::string> Evenements;
  TEcranVue<EcranEssai> E;
  E.Tag = Tag;
  E.Montrer = [&](EcranEssai&) { Evenements.push_back("montrer"); };
  E.Liberer = [&](EcranEssai&) { Evenements.push_back("liberer"); };
  E.Actualiser = [](EcranEssai& F) { ++F.Actualisations; };
  E.ToutSelectionner = [&](EcranEssai&) { Evenements.push_back("tout"); };
  ASSERT_TRUE(EnregistrerEcran(TableVues(), E));
  EXPECT_FALSE(EnregistrerEcran(TableVues(), E)) << "the Tag is taken";
  const TProceduresVue* P = TableVues().Chercher(Tag);
  ASSERT_NE(P, nullptr);
  EXPECT_FALSE(P->Imprimer) << "a command the screen does not give stays empty";
  EXPECT_TRUE(EstEcranDe<EcranEssai>(TableVues(), Tag));

  // Nothing shown: the commands do nothing, there is no window.
  P->Actualiser();
  P->ToutSelectionner();
  EXPECT_EQ(EcranVue<EcranEssai>(Tag), nullptr);

  auto Panneau = std::make_unique<QWidget>();
  TableVues().Afficher(Tag, Panneau.get());
  QPointer<EcranEssai> Ecran = EcranVue<EcranEssai>(Tag);
  ASSERT_TRUE(Ecran);
  EXPECT_EQ(Ecran->parentWidget(), Panneau.get());
  TableVues().Afficher(Tag, Panneau.get());
  EXPECT_EQ(Panneau->findChildren<EcranEssai*>().size(), 1) << "shown once";
  TableVues().Actualiser(Tag);
  P->ToutSelectionner();
  EXPECT_EQ(Ecran->Actualisations, 1);

  TableVues().Liberer(Tag);
  EXPECT_FALSE(Ecran) << "freed by Liberer";
  EXPECT_EQ(EcranVue<EcranEssai>(Tag), nullptr);
  EXPECT_EQ(Evenements, (std::vector<std::string>{"montrer", "tout", "liberer"}));

  // Shown again, then gone with its panel: the table forgets it.
  TableVues().Afficher(Tag, Panneau.get());
  Ecran = EcranVue<EcranEssai>(Tag);
  ASSERT_TRUE(Ecran);
  Panneau.reset();
  EXPECT_FALSE(Ecran);
  EXPECT_EQ(EcranVue<EcranEssai>(Tag), nullptr);
  TableVues().Liberer(Tag);
  EXPECT_EQ(Evenements.back(), "montrer") << "nothing left to free";
}

TEST_F(Vues, UnePageGardeSonUniqueFiche) {
  TPagesVente Pages;
  int Liberations = 0;
  TPageEditeur<PageEssai> D;
  D.SetVente = [](PageEssai& F, TVente* Vente, const TEvenementsPageVente&) { F.Vente = Vente; };
  D.Liberer = [&](PageEssai&) { ++Liberations; };
  Pages.Pages[PageFrais] = PageEditeur(std::move(D));
  TPageVente& Page = Pages.Pages[PageFrais];

  QWidget Hote;
  new QVBoxLayout(&Hote);
  QWidget* Panneau = Page.Afficher(&Hote);
  QPointer<PageEssai> Fiche = PageAffichee<PageEssai>(Page);
  ASSERT_TRUE(Fiche);
  EXPECT_EQ(Panneau, Fiche->PanelPrincipal);
  EXPECT_EQ(Panneau->parentWidget(), &Hote) << "its main panel docked";
  EXPECT_EQ(Page.Afficher(&Hote), Panneau) << "the same form";
  // An opaque sale: the page only keeps it.
  int Jeton = 0;
  auto* Vente = reinterpret_cast<TVente*>(&Jeton);
  Page.SetVente(Vente, {});
  EXPECT_EQ(Fiche->Vente, Vente);

  Page.Liberer();
  EXPECT_FALSE(Fiche);
  EXPECT_EQ(Liberations, 1);
  EXPECT_TRUE(Hote.findChildren<QWidget*>().isEmpty()) << "the panel went with its form";
  Page.Liberer();
  Page.SetVente(Vente, {});
  EXPECT_EQ(Liberations, 1);
}

// A docked piece is kept in the table under its class and host: one per
// host, found there and given again to whoever docks that class into the
// host, moved with its entry, out of the table once freed by its owner or
// gone with its host.
TEST_F(Vues, UnePieceAncreeParHote) {
  auto Hote1 = std::make_unique<QWidget>();
  QWidget Hote2;
  PageEssai* A = nullptr;
  AncrerPiece(A, Hote1.get());
  ASSERT_NE(A, nullptr);
  EXPECT_EQ(A->PanelPrincipal->parentWidget(), Hote1.get());
  EXPECT_EQ(PieceAncree<PageEssai>(Hote1.get()), A);
  EXPECT_EQ(PieceAncree<PageEssai>(&Hote2), nullptr);
  EXPECT_EQ(PieceAncree<EcranEssai>(Hote1.get()), nullptr) << "another class";
  PageEssai* B = nullptr;
  AncrerPiece(B, Hote1.get(), true);
  EXPECT_EQ(B, A) << "made once per host";
  EXPECT_EQ(Hote1->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 1);

  AncrerPiece(A, &Hote2);
  EXPECT_EQ(A->PanelPrincipal->parentWidget(), &Hote2);
  EXPECT_EQ(PieceAncree<PageEssai>(&Hote2), A);
  EXPECT_EQ(PieceAncree<PageEssai>(Hote1.get()), nullptr) << "moved";

  QPointer<PageEssai> Garde(A);
  LibererPiece(A);
  EXPECT_EQ(A, nullptr);
  EXPECT_FALSE(Garde);
  EXPECT_EQ(PieceAncree<PageEssai>(&Hote2), nullptr);
  EXPECT_TRUE(Hote2.findChildren<QWidget*>().isEmpty()) << "the panel went with its form";

  PageEssai* C = nullptr;
  AncrerPiece(C, Hote1.get());
  Garde = C;
  ASSERT_TRUE(Garde);
  Hote1.reset();
  EXPECT_FALSE(Garde) << "freed with its host";
}

}  // namespace

// A view freed by what the user clicks (another view chosen) while one of
// its cells is being typed: the edit ends first, what was typed is kept,
// and the view goes once the edit has returned, never under it.
TEST_F(Vues, UneVueLibereeEnPleineEditionPartApres) {
  TEcranVue<EcranGrille> E;
  E.Tag = Tag;
  ASSERT_TRUE(EnregistrerEcran(TableVues(), E));
  QWidget Hote;
  new QVBoxLayout(&Hote);
  Hote.resize(300, 200);
  Hote.show();
  TableVues().Afficher(Tag, &Hote);
  EcranGrille* Ecran = EcranVue<EcranGrille>(Tag);
  ASSERT_NE(Ecran, nullptr);
  ASSERT_TRUE(Ecran->Grille->isVisible());
  const QPointer<EcranGrille> Garde(Ecran);
  std::string Nom;
  int Saisies = -1;
  bool LibereSousLEdition = true;
  auto Pilote = PiloterEditeurs(Ecran->Grille, {TaperEt(QStringLiteral("nouveau"), [&] {
                                  TableVues().Liberer(Tag);
                                  LibereSousLEdition = !Garde;
                                })});
  // Read on the screen once the editor has ended, before the screen goes.
  Ecran->Grille->SurFinEdition = [&](TKOVAListe*, int, int) {
    Nom = static_cast<TEnr*>(Garde->Grille->ArticleLigne(1))->Nom;
    Saisies = Garde->Saisies;
  };
  QTest::mouseDClick(Ecran->Grille, Qt::LeftButton, Qt::NoModifier, PointCellule(Ecran->Grille, 1, 0));
  AttendreFinEditions(Ecran->Grille);
  EXPECT_FALSE(LibereSousLEdition);
  EXPECT_EQ(Nom, "nouveau");
  EXPECT_EQ(Saisies, 1) << "the walk stopped after the cell";
  EXPECT_EQ(Pilote->Faites, 1);
  QCoreApplication::processEvents();
  EXPECT_FALSE(Garde) << "freed once the edit is over";
  EXPECT_EQ(EcranVue<EcranGrille>(Tag), nullptr);
  EXPECT_FALSE(EditionGrilleEnCours());
}
