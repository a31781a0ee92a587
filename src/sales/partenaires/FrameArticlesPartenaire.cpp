/*
 * Lists one partner's products in a grid with a title above and three buttons below. The table
 * comes from outside through AttacherTable; SetPartenaire then has RemplirTable fill it and
 * Rafraichir show it. The selection is read from the table, not from the grid, and decides with
 * the partner which buttons can be used.
 */
#include "sales/partenaires/FrameArticlesPartenaire.h"

#include <QLabel>
#include <QResizeEvent>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Article.h"

namespace {

constexpr int HauteurTitreArticlesPRT = 22;
constexpr int HauteurBoutonsArticlesPRT = 24;

}  // namespace

// Outside the unnamed namespace, so other files can use it too. At 22 high in a strip of 24, a
// button placed at y = 1 has one pixel free above and below.
TKOVABitBtn* BoutonListePartenaire(QWidget* Parent, const char* Texte) {
  auto* B = new TKOVABitBtn(Parent);
  B->setText(U8(Texte));
  QFont F = B->font();
  F.setBold(true);
  B->setFont(F);
  B->resize(100, HauteurBoutonsArticlesPRT - 2);
  return B;
}

TFrameArticlesPartenaire::TFrameArticlesPartenaire(QWidget* AOwner, const char* Nom, const char* NomListe,
                                                   TKOVAListe::TGenreSelection Selection)
    : QFrame(AOwner) {
  setObjectName(QString::fromLatin1(Nom));
  FondBlanc(this);

  PanelListe = new QWidget(this);
  PanelTitreListe = new QLabel(U8(" Produits du partenaire : "), PanelListe);
  QFont F = PanelTitreListe->font();
  F.setBold(true);
  PanelTitreListe->setFont(F);
  Grille = new TKOVAListe(PanelListe);
  Grille->setObjectName(QString::fromLatin1(NomListe));
  Grille->GenreSelection = Selection;
  Grille->Options = OG_Modification;
  Grille->SetScrollBarStyle(sbsVertical);
  Grille->SetHauteurLigneDefaut(20);
  Grille->SupprimerColonnes();

  PanelBoutonListe = new QWidget(PanelListe);
  BtnAjouter = BoutonListePartenaire(PanelBoutonListe, "Ajouter");
  BtnModifier = BoutonListePartenaire(PanelBoutonListe, "Modifier...");
  BtnSupprimer = BoutonListePartenaire(PanelBoutonListe, "Supprimer");
  // Buttons 100 wide at 2, 104 and 206 leave 2 pixels between them.
  BtnAjouter->move(2, 1);
  BtnModifier->move(104, 1);
  BtnSupprimer->move(206, 1);
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { BtnAjouterMouseUp(); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] { BtnModifierMouseUp(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { BtnSupprimerMouseUp(); });
}

void TFrameArticlesPartenaire::AttacherTable(TTableArticle* ATable) {
  FTable = ATable;
  Grille->SetTable(FTable);
  ActualiserBoutons();
}

// The width follows the grid's columns and not the frame, so it changes when columns do.
int TFrameArticlesPartenaire::GetLargeur() const { return Grille->LargeurTotale(); }

void TFrameArticlesPartenaire::PanelListeResize() {
  const int H = PanelListe->height();
  PanelTitreListe->setGeometry(0, 0, PanelListe->width(), HauteurTitreArticlesPRT);
  PanelBoutonListe->setGeometry(0, H - HauteurBoutonsArticlesPRT, PanelListe->width(), HauteurBoutonsArticlesPRT);
  // At a height of 300 the grid runs from 22 to 276, where the buttons start. Under 46 the
  // difference would be negative, so it is held at 0.
  Grille->setGeometry(0, HauteurTitreArticlesPRT, GetLargeur(),
                      std::max(0, H - HauteurTitreArticlesPRT - HauteurBoutonsArticlesPRT));
}

void TFrameArticlesPartenaire::resizeEvent(QResizeEvent* E) {
  QFrame::resizeEvent(E);
  PanelListe->setGeometry(rect());
  // PanelListe is a plain widget without a layout: its children are placed by this call, once it
  // has its new size.
  PanelListeResize();
}

void TFrameArticlesPartenaire::SetPartenaire(TPartenaire* APartenaire) {
  FPartenaire = APartenaire;
  // The table is filled first, because Rafraichir draws from it and reads its selection for the
  // buttons.
  RemplirTable(APartenaire);
  Rafraichir();
}

void TFrameArticlesPartenaire::Rafraichir() {
  Grille->SetTable(FTable);
  Grille->Actualiser(false);
  ActualiserBoutons();
}

void TFrameArticlesPartenaire::ActualiserBoutons() {
  // Without a table nothing counts as selected. Adding needs only a partner, so it stays possible
  // on an empty list.
  const bool Choix = FTable && FTable->NombreSelectionnes() > 0;
  BtnModifier->setEnabled(Choix);
  BtnSupprimer->setEnabled(Choix);
  BtnAjouter->setEnabled(FPartenaire != nullptr);
}
