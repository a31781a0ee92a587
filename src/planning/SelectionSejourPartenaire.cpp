/*
 * Links a sale to gift boxes or to a partner's product, and refuses to mix the two. SetVente is
 * the way in: it stores the sale, its lock and its invoice, hands the invoice to the voucher
 * table, then redraws both halves. Three display tables feed the three grids, and the selection
 * handlers derive from them which buttons are enabled. A user action writes to the model, refills
 * the display table concerned, redraws, and reports the change through Modifie. The sale's partner
 * relation is never stored here: Relation looks it up on each use, so a caller must cope with
 * null.
 */
#include "planning/SelectionSejourPartenaire.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/CoffretCadeau.h"
#include "model/CompteBancaire.h"
#include "model/Facture.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/Partenaire.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"
#include "planning/AffRelationFactureCoffret.h"
#include "shell/ListeArticle.h"
#include "shell/OutilsEcran.h"
#include "shell/AffCoffret.h"
#include "shell/PagesVente.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/FicheSaisie.h"
#include "shell/ListeReference.h"
#include "shell/SaisieDate.h"
#include "shell/SaisieLibelle.h"
#include "shell/ServicesEcrans.h"

namespace {



// The background of a partner's heading row among the gift boxes.
const QColor FondPartenaire(0xFF, 0xFF, 0xA6);
// Shared by the thin separator between the two halves and by the product fields that Argente
// paints.
const QColor Argent(0xC0, 0xC0, 0xC0);

// Shown by AjouterCoffrets when the sale already has a partner product; the next message covers
// the opposite order, a product added to a sale that has gift boxes.
constexpr const char* ErreurCoffretAvecProduit =
    "Ajout impossible. Les coffrets cadeaux sont incompatibles avec les produits de vos partenaires.";
constexpr const char* ErreurProduitAvecCoffret =
    "Ajout impossible. Les produits de vos partenaires sont incompatibles avec les coffrets cadeaux.";
// Shown when the model refuses the product, that is when FixerProduitPartenaire returns false.
constexpr const char* ErreurFactureValidee = "Ajout impossible sur une vente avec une facture validée.";
// Shown when the date cell of a voucher not yet repaid is opened: such a voucher has no date to
// change.
constexpr const char* AvertissementDate = "Vous devez valider le solde pour modifier la date.";

// Common settings of the three grids. Options start at 0, so a caller that wants more must set
// them after this call, as the constructor does for ListeCoffretFacture.
TKOVAListe* NouvelleListe(QWidget* Parent, const char* Nom, TKOVAListe::TGenreSelection Selection) {
  auto* L = new TKOVAListe(Parent);
  L->setObjectName(QString::fromLatin1(Nom));
  L->setFont(PoliceSaisie());
  L->GenreSelection = Selection;
  L->Options = 0;
  L->SetScrollBarStyle(sbsVertical);
  L->SetHauteurLigneDefaut(20);
  return L;
}

// Stacks a title over Contenu, which takes all the spare height. Pile is handed back so that the
// caller can add notes or buttons below. The constructor reuses one variable for its three
// columns, so what belongs under a column must be added before the next call replaces Pile.
QWidget* Colonne(QWidget* Parent, const char* Titre, QWidget* Contenu, QVBoxLayout*& Pile) {
  auto* P = new QWidget(Parent);
  Pile = new QVBoxLayout(P);
  Pile->setContentsMargins(0, 0, 0, 0);
  Pile->setSpacing(0);
  Pile->addWidget(TitrePage(P, Titre));
  Contenu->setParent(P);
  Pile->addWidget(Contenu, 1);
  return P;
}

// The strip between two lists: 120 pixels wide for buttons of 100, held at mid-height by an equal
// stretch above and below. The two buttons are returned through the reference parameters, which
// are the page's own members.
QWidget* BoutonsMilieu(QWidget* Parent, TKOVASpeedButton*& Ajouter, TKOVASpeedButton*& Enlever, const char* NomAjouter,
                       const char* NomEnlever) {
  auto* Milieu = new QWidget(Parent);
  Milieu->setFixedWidth(120);
  auto* V = new QVBoxLayout(Milieu);
  V->addStretch(1);
  Ajouter = BoutonPage(Milieu, NomAjouter, "Ajouter", 100, 34);
  Enlever = BoutonPage(Milieu, NomEnlever, "Enlever", 100, 34);
  V->addWidget(Ajouter, 0, Qt::AlignHCenter);
  V->addWidget(Enlever, 0, Qt::AlignHCenter);
  V->addStretch(1);
  return Milieu;
}

// Sets three palette roles because Qt widgets paint their background from different ones: a line
// edit from Base, a label from Window, a combo box from Button. A label also needs the automatic
// fill, without which it stays transparent.
void Argente(QWidget* W) {
  QPalette P = W->palette();
  P.setColor(QPalette::Base, Argent);
  P.setColor(QPalette::Window, Argent);
  P.setColor(QPalette::Button, Argent);
  W->setPalette(P);
  W->setAutoFillBackground(true);
}

// A column of a list whose cells are drawn by one callback; a centred
// title on its fixed row.
TColonne* AjouterColonne(TKOVAListe* L, const char* Titre, int Largeur, TDessinColonne Cellule,
                         TEditionColonne Modification = {}) {
  return L->AjouterColonne(U8(Titre), QString(), Largeur, Largeur, 0, EcrireTitreColonne, {}, std::move(Cellule), {},
                           {}, std::move(Modification));
}

}  // namespace

// Both halves are built whatever modules the base has, and only their visibility differs, so the
// handlers can use any widget without testing for null. The order matters at the end: tables, then
// columns, then SetTable, then Actualiser, whose selection handlers read the tables.
TFicheSelectionSejourPartenaire::TFicheSelectionSejourPartenaire(QWidget* AOwner) : QWidget(AOwner) {
  QVBoxLayout* V = PanneauPage(this, PanelPrincipal);
  PanelPrincipal->hide();
  TKOVABase* B = BaseOuverte();
  const bool AvecCoffrets = B && B->AvecCoffrets != 0;
  const bool AvecPartenaires = B && B->AvecPartenaires != 0;

  // --- the gift boxes ---
  PanelCoffret = new QWidget(PanelPrincipal);
  PanelCoffret->setObjectName(QStringLiteral("PanelCoffret"));
  auto* HC = new QHBoxLayout(PanelCoffret);
  HC->setContentsMargins(0, 0, 0, 0);
  HC->setSpacing(0);
  QVBoxLayout* Pile = nullptr;
  // Made without a parent: Colonne puts the list in its panel, which then owns it.
  ListeCoffret = NouvelleListe(nullptr, "ListeCoffret", TKOVAListe::Sel_MultiLigne);
  PanelListeCoffret = Colonne(PanelCoffret, " Liste des coffrets cadeaux : ", ListeCoffret, Pile);
  Pile->addWidget(NotePage(
      PanelListeCoffret, "      Sélectionnez un ou plusieurs coffrets cadeaux et affectez les à la facture courante."));
  HC->addWidget(PanelListeCoffret, 1);
  HC->addWidget(BoutonsMilieu(PanelCoffret, BtnAjouterCFR, BtnEnleverCFR, "BtnAjouterCFR", "BtnEnleverCFR"));
  ListeCoffretFacture = NouvelleListe(nullptr, "ListeCoffretFacture", TKOVAListe::Sel_MonoLigne);
  // This is the one grid whose columns get edit callbacks in CreerColonnes, so it alone is given
  // this option.
  ListeCoffretFacture->Options = OG_Modification;
  PanelCoffretFacture = Colonne(PanelCoffret, " Coffrets cadeaux affectés à la facture : ", ListeCoffretFacture, Pile);
  PanelCmdCoffretFacture = new QWidget(PanelCoffretFacture);
  auto* VCmd = new QVBoxLayout(PanelCmdCoffretFacture);
  VCmd->setContentsMargins(2, 4, 2, 0);
  VCmd->setSpacing(2);
  BtnImprimerCoffret =
      BoutonPage(PanelCmdCoffretFacture, "BtnImprimerCoffret", "Imprimer la demande de remboursement...", 100, 24);
  SBModifierCoffret = BoutonPage(PanelCmdCoffretFacture, "SBModifierCoffret", "Modifier la référence...", 100, 24);
  for (TKOVASpeedButton* Btn : {BtnImprimerCoffret, SBModifierCoffret}) {
    // Dropping the minimum and lifting the maximum lets the layout stretch both buttons to the
    // panel's width, where the other buttons keep the size they were asked for.
    Btn->setMinimumWidth(0);
    Btn->setMaximumWidth(QWIDGETSIZE_MAX);
    VCmd->addWidget(Btn);
  }
  Pile->addWidget(PanelCmdCoffretFacture);
  Pile->addWidget(NotePage(PanelCoffretFacture,
                           "      Imprimez la demande de remboursement à renvoyer à votre partenaire. Soldez après "
                           "remboursement pour actualiser votre comptabilité."));
  HC->addWidget(PanelCoffretFacture, 1);
  V->addWidget(PanelCoffret, 1);

  PanelSep = new QWidget(PanelPrincipal);
  PanelSep->setFixedHeight(1);
  PanelSep->setAutoFillBackground(true);
  QPalette PS = PanelSep->palette();
  PS.setColor(QPalette::Window, Argent);
  PanelSep->setPalette(PS);
  V->addWidget(PanelSep);

  // --- the partner product ---
  PanelPartenaire = new QWidget(PanelPrincipal);
  PanelPartenaire->setObjectName(QStringLiteral("PanelPartenaire"));
  auto* HP = new QHBoxLayout(PanelPartenaire);
  HP->setContentsMargins(0, 0, 0, 0);
  HP->setSpacing(0);
  ListeProduitPRT = NouvelleListe(nullptr, "ListeProduitPRT", TKOVAListe::Sel_MonoLigne);
  PanelListePartenaire = Colonne(PanelPartenaire, " Liste des prodtuis des partenaires : ", ListeProduitPRT, Pile);
  Pile->addWidget(NotePage(PanelListePartenaire,
                           "      Sélectionnez le produit d'un partenaire et affectez le à la facture courante."));
  HP->addWidget(PanelListePartenaire, 1);
  HP->addWidget(BoutonsMilieu(PanelPartenaire, BtnAjouterPRT, BtnEnleverPRT, "BtnAjouterPRT", "BtnEnleverPRT"));
  auto* Produit = new QWidget(PanelPartenaire);
  auto* VP = new QVBoxLayout(Produit);
  VP->setContentsMargins(0, 0, 0, 0);
  VP->setSpacing(4);
  VP->addWidget(TitrePage(Produit, " Produit affecté à la facture : "));
  auto* Grille = new QGridLayout();
  Grille->setContentsMargins(8, 4, 8, 4);
  Grille->addWidget(new QLabel(U8("Produit : "), Produit), 0, 0);
  PanelProduit = new QLabel(Produit);
  PanelProduit->setObjectName(QStringLiteral("PanelProduit"));
  Argente(PanelProduit);
  Grille->addWidget(PanelProduit, 0, 1, 1, 2);
  Grille->addWidget(new QLabel(U8("Référence : "), Produit), 1, 0);
  EditReference = new QLineEdit(Produit);
  EditReference->setObjectName(QStringLiteral("EditReference"));
  Argente(EditReference);
  Grille->addWidget(EditReference, 1, 1);
  BtnModifierReference = BoutonPage(Produit, "BtnModifierReference", "Modifier...", 90, 24);
  Grille->addWidget(BtnModifierReference, 1, 2);
  CheckPrepaiement = new QCheckBox(U8("Facture prépayée au partenaire."), Produit);
  CheckPrepaiement->setObjectName(QStringLiteral("CheckPrepaiement"));
  Grille->addWidget(CheckPrepaiement, 2, 0, 1, 3);
  Grille->addWidget(new QLabel(U8("Relevé bancaire :"), Produit), 3, 0);
  CBReleveBQ = new QComboBox(Produit);
  CBReleveBQ->setObjectName(QStringLiteral("CBReleveBQ"));
  Argente(CBReleveBQ);
  Grille->addWidget(CBReleveBQ, 3, 1);
  BtnGererReleveBQ = BoutonPage(Produit, "BtnGererReleveBQ", "Gérer la liste...", 110, 24);
  Grille->addWidget(BtnGererReleveBQ, 3, 2);
  Grille->addWidget(new QLabel(U8("Relevé TVA :"), Produit), 4, 0);
  CBReleveTVA = new QComboBox(Produit);
  CBReleveTVA->setObjectName(QStringLiteral("CBReleveTVA"));
  Argente(CBReleveTVA);
  Grille->addWidget(CBReleveTVA, 4, 1);
  BtnGererReleveTVA = BoutonPage(Produit, "BtnGererReleveTVA", "Gérer la liste...", 110, 24);
  Grille->addWidget(BtnGererReleveTVA, 4, 2);
  // The field column absorbs the spare width, so labels and buttons keep their natural size.
  Grille->setColumnStretch(1, 1);
  VP->addLayout(Grille);
  BtnImpressionPRT = BoutonPage(Produit, "BtnImpressionPRT", " voir la facture destinée au partenaire", 260, 26);
  VP->addWidget(BtnImpressionPRT, 0, Qt::AlignHCenter);
  VP->addStretch(1);
  HP->addWidget(Produit, 1);
  V->addWidget(PanelPartenaire);

  // With one module on, its half fills the page; with both, the partners'
  // half keeps 260 pixels under the separator.
  PanelCoffret->setVisible(AvecCoffrets);
  // PanelPrincipal is still hidden, so this only records the choice: a half marked visible appears
  // when the page itself is shown.
  PanelPartenaire->setVisible(AvecPartenaires);
  PanelSep->setVisible(AvecCoffrets && AvecPartenaires);
  if (AvecCoffrets && AvecPartenaires)
    PanelPartenaire->setFixedHeight(260);
  else if (AvecPartenaires)
    V->setStretchFactor(PanelPartenaire, 1);

  SurClicBouton(BtnAjouterCFR, [this] { BtnAjouterCFRMouseUp(); });
  SurClicBouton(BtnEnleverCFR, [this] { BtnEnleverCFRMouseUp(); });
  SurClicBouton(BtnImprimerCoffret, [this] { BtnImprimerCoffretMouseUp(); });
  SurClicBouton(SBModifierCoffret, [this] { SBModifierCoffretMouseUp(); });
  SurClicBouton(BtnAjouterPRT, [this] { BtnAjouterPRTMouseUp(); });
  SurClicBouton(BtnEnleverPRT, [this] { BtnEnleverPRTMouseUp(); });
  SurClicBouton(BtnModifierReference, [this] { BtnModifierReferenceMouseUp(); });
  SurClicBouton(BtnGererReleveBQ, [this] { BtnGererReleveBQMouseUp(); });
  SurClicBouton(BtnGererReleveTVA, [this] { BtnGererReleveTVAMouseUp(); });
  SurClicBouton(BtnImpressionPRT, [this] { BtnImpressionPRTMouseUp(); });
  // The clicked signal fires for the user's clicks, not for setChecked. ActualiserPartenaire can
  // therefore set the box from the model without coming back into CheckPrepaiementMouseUp; toggled
  // would loop back there.
  connect(CheckPrepaiement, &QCheckBox::clicked, this, [this] { CheckPrepaiementMouseUp(); });
  // Likewise textEdited is sent for typing and not for setText, so a refresh of the field writes
  // nothing to the model.
  connect(EditReference, &QLineEdit::textEdited, this, [this] { EditReferenceChange(); });
  ListeCoffret->SurSelection = [this](TKOVAListe*) { ListeCoffretSurSelection(); };
  ListeCoffret->SurDoubleClick = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int, int, int, int) {
    ListeCoffretSurDoubleClick();
  };
  ListeCoffretFacture->SurSelection = [this](TKOVAListe*) { ListeCoffretFactureSurSelection(); };
  ListeProduitPRT->SurSelection = [this](TKOVAListe*) { ListeProduitPRTSurSelection(); };
  ListeProduitPRT->SurDoubleClick = [this](TKOVAListe*, Qt::MouseButton, Qt::KeyboardModifiers, int, int, int, int) {
    ListeProduitPRTSurDoubleClick();
  };
  for (QWidget* W : {PanelPrincipal, PanelCoffret, PanelListeCoffret, PanelCoffretFacture, PanelCmdCoffretFacture,
                     PanelListePartenaire, PanelPartenaire})
    W->installEventFilter(this);

  FTableCoffret = std::make_unique<TTableAffSelectionCoffret>();
  FTableRelation = std::make_unique<TTableAffRelationFactureCoffret>(B);
  FTableProduit = std::make_unique<TTableSelectionProduit>(B);
  // The gift box table is filled here once, and later refreshes only redraw it. The product table
  // is refilled on each ActualiserPartenaire, and the voucher table when the invoice or a voucher
  // changes.
  FTableCoffret->Remplir();
  CreerColonnes();
  ListeCoffret->SetTable(FTableCoffret.get());
  ListeCoffretFacture->SetTable(FTableRelation.get());
  ListeProduitPRT->SetTable(FTableProduit.get());
  Actualiser();
}

// The panel is deleted by hand because of C++ destruction order: the unique_ptr tables go right
// after this body, while QWidget deletes its remaining children later, in the base destructor.
// Left to Qt, the grids would outlive the tables they point to.
TFicheSelectionSejourPartenaire::~TFicheSelectionSejourPartenaire() {
  // The grids go before the tables they show.
  delete PanelPrincipal;
  PanelPrincipal = nullptr;
}

// Watches resizes of the panels without subclassing them. The event is passed on to the base
// filter, which does not consume it, so each panel still handles its own resize.
bool TFicheSelectionSejourPartenaire::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize) {
    if (Objet == PanelPrincipal) PanelPrincipalResize();
    if (Objet == PanelCoffret) PanelCoffretResize();
    if (Objet == PanelListeCoffret) PanelListeCoffretResize();
    if (Objet == PanelCoffretFacture) PanelCoffretFactureResize();
    if (Objet == PanelCmdCoffretFacture) PanelCmdCoffretFactureResize();
    if (Objet == PanelListePartenaire) PanelListePartenaireResize();
    if (Objet == PanelPartenaire) PanelPartenaireResize();
  }
  return QWidget::eventFilter(Objet, E);
}

// Columns are removed before being added, so a second call rebuilds the grids instead of doubling
// them. The widths given here are repeated in the resize handlers and must be changed in both
// places.
void TFicheSelectionSejourPartenaire::CreerColonnes() {
  // The gift boxes: a partner's heading is one band across the row.
  ListeCoffret->SupprimerColonnes();
  // Makes the drawing callback of one column, with the column number captured. The callback
  // receives a row counted without the fixed rows while ArticleLigne counts them: with one title
  // row, L = 0 reads grid row 1. The voucher and product grids do the same.
  const auto CelluleCoffret = [](int C) {
    return [C](TKOVAListe* S, const QRect& R, int, int L) {
      const auto* A = static_cast<const TAffSelectionCoffret*>(S->ArticleLigne(L + S->NombreLignesFixes()));
      // A row without an article is left blank.
      if (!A) return;
      if (A->Partenaire) {
        // Each cell paints its slice of the name laid across the whole row.
        QPainter* P = S->Canvas();
        P->fillRect(R, FondPartenaire);
        // Also paints the one pixel to the left of the cell, so that no gap cuts the band between
        // two columns. The first column has no neighbour on its left and skips it.
        if (C != 0) P->fillRect(QRect(R.left() - 1, R.top(), 1, R.height()), FondPartenaire);
        QFont Police = S->font();
        Police.setBold(true);
        // Save and restore keep the clip and the bold font from leaking into the cells drawn next
        // on the same painter.
        P->save();
        P->setClipRect(R);
        P->setFont(Police);
        // The text rectangle spans columns 0 to 2 while the clip keeps only this cell's part. A
        // name wider than the 80 pixels of the first column thus runs on unbroken into the next
        // ones.
        S->EcrireTexte(VersQString(A->NomPartenaire), S->RectangleColonnes(R, 0, 2), 0, 1, true);
        P->restore();
        return;
      }
      switch (C) {
        case 0: S->EcrireTexte(VersQString(A->NomPartenaire), R, 0, 1, true); break;
        case 1: S->EcrireTexte(VersQString(A->NomCoffret), R, 0, 1, true); break;
        default: S->EcrireTexte(VersQString(A->TexteMontant), R, 1, 1, true); break;
      }
    };
  };
  // The 80 of this column and the 60 of the amount are the fixed part; PanelListeCoffretResize
  // gives the middle column what is left.
  AjouterColonne(ListeCoffret, "Partenaires", 80, CelluleCoffret(0));
  AjouterColonne(ListeCoffret, "Nom du coffret", 100, CelluleCoffret(1));
  AjouterColonne(ListeCoffret, "Montant", 60, CelluleCoffret(2));
  ListeCoffret->SetNombreLignesFixes(1);

  // The vouchers of the invoice: each column's double-click has its action.
  ListeCoffretFacture->SupprimerColonnes();
  const auto LigneVoucher = [](TKOVAListe* S, int L) {
    return static_cast<const TAffRelationFactureCoffret*>(S->ArticleLigne(L + S->NombreLignesFixes()));
  };
  AjouterColonne(ListeCoffretFacture, "Coffret", 143, [LigneVoucher](TKOVAListe* S, const QRect& R, int, int L) {
    if (const auto* A = LigneVoucher(S, L)) S->EcrireTexte(VersQString(A->NomCoffret), R, 0, 1, true);
  });
  AjouterColonne(
      ListeCoffretFacture, "Référence", 100,
      [LigneVoucher](TKOVAListe* S, const QRect& R, int, int L) {
        if (const auto* A = LigneVoucher(S, L)) S->EcrireTexte(VersQString(A->Reference), R, 1, 1, true);
      },
      [this](TKOVAListe*, const QRect& R, int, int L, int, int, bool& Continuer) {
        // The edit is carried out here, in ModifierReferenceEnPlace, so the grid is told not to go
        // on.
        Continuer = false;
        ModifierReferenceEnPlace(R, L);
      });
  TColonne* Solde = AjouterColonne(
      ListeCoffretFacture, "Soldé", 45,
      [LigneVoucher](TKOVAListe* S, const QRect& R, int, int L) {
        const auto* A = LigneVoucher(S, L);
        if (!A) return;
        if (A->Rembourse)
          DessinerGlyphe(S, R, &TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
        else
          DessinerGlyphe(S, R, &TFicheAffichage::GlyphCroixRouge, "CROIX_ROUGE");
      },
      [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        BasculerRembourse(L);
      });
  // Soldé and Date act through a toggle or a prompt rather than by typing in the cell, and both
  // are marked as command columns; the reference, typed in place, is not.
  MarquerColonneCommande(ListeCoffretFacture, Solde);
  TColonne* DateSolde = AjouterColonne(
      ListeCoffretFacture, "Date", 75,
      [LigneVoucher](TKOVAListe* S, const QRect& R, int, int L) {
        const auto* A = LigneVoucher(S, L);
        // The date stays blank until the voucher is repaid, in step with
        // ModifierDateRemboursement, which refuses a date before then.
        if (A && A->Rembourse) S->EcrireTexte(VersQString(DateCourte(A->DateRemboursement)), R, 2, 1, true);
      },
      [this](TKOVAListe*, const QRect&, int, int L, int, int, bool& Continuer) {
        Continuer = false;
        ModifierDateRemboursement(L);
      });
  MarquerColonneCommande(ListeCoffretFacture, DateSolde);
  ListeCoffretFacture->SetNombreLignesFixes(1);

  ListeProduitPRT->SupprimerColonnes();
  const auto LigneProduit = [](TKOVAListe* S, int L) {
    return static_cast<const TSelectionProduit*>(S->ArticleLigne(L + S->NombreLignesFixes()));
  };
  AjouterColonne(ListeProduitPRT, "Partenaires", 110, [LigneProduit](TKOVAListe* S, const QRect& R, int, int L) {
    if (const auto* A = LigneProduit(S, L)) S->EcrireTexte(VersQString(A->NomPartenaire), R, 0, 1, true);
  });
  AjouterColonne(ListeProduitPRT, "Nom de la Produit", 100, [LigneProduit](TKOVAListe* S, const QRect& R, int, int L) {
    if (const auto* A = LigneProduit(S, L)) S->EcrireTexte(VersQString(A->NomProduit), R, 0, 1, true);
  });
  ListeProduitPRT->SetNombreLignesFixes(1);
}

// --- layout -----------------------------------------------------------------------------------------

void TFicheSelectionSejourPartenaire::PanelPrincipalResize() {
  // The layout gives the gift boxes the page's height less the partners'
  // 260 pixels and the separator.
}

void TFicheSelectionSejourPartenaire::PanelCoffretResize() {
  // Both lists are (width - 120) / 2 wide: the layout shares the width.
}

// The product half: its two columns share the width through the layout.
void TFicheSelectionSejourPartenaire::PanelPartenaireResize() {}

namespace {
// The column that takes the rest of the list's width.
void ColonneReste(TKOVAListe* L, int Colonne, int Autres) {
  // Autres is the sum of the other columns' widths. A list 500 pixels wide with a border of 1 and
  // 140 pixels of other columns leaves 500 - 2 - 140 - 18 = 340. In a very narrow list the result
  // could be negative, so the column never goes under 20.
  L->SetLargeurColonne(Colonne, std::max(20, L->width() - 2 * L->LargeurBordure() - Autres - 18));
}
}  // namespace

void TFicheSelectionSejourPartenaire::PanelListeCoffretResize() { ColonneReste(ListeCoffret, 1, 80 + 60); }

void TFicheSelectionSejourPartenaire::PanelCoffretFactureResize() {
  // The widths of Coffret, Soldé and Date as set in CreerColonnes, 263 in all; the reference
  // column takes the rest.
  ColonneReste(ListeCoffretFacture, 1, 143 + 45 + 75);
}

// The voucher commands span their panel less 2 pixels each side: the
// layout's margins keep them so.
void TFicheSelectionSejourPartenaire::PanelCmdCoffretFactureResize() {}

void TFicheSelectionSejourPartenaire::PanelListePartenaireResize() { ColonneReste(ListeProduitPRT, 1, 110); }

// --- the sale -----------------------------------------------------------------------------------------

void TFicheSelectionSejourPartenaire::SetVente(TVente* AVente) {
  // The sale already shown is not read again, so its lock and invoice stay as first stored. After
  // a change made to that same sale, call Actualiser instead.
  if (AVente == Vente) return;
  Vente = AVente;
  Verrouillee = Vente && Vente->Verrouillee != 0;
  Facture = Vente ? Vente->Facture() : nullptr;
  // The voucher table must have the new invoice before Actualiser redraws, or the grid would still
  // show the vouchers of the previous sale. With no sale it receives null.
  FTableRelation->SetFacture(Facture);
  Actualiser();
}

// Null when there is no sale or the sale has no partner product. Looked up on each call because an
// action, or a list opened from this page, may replace or remove the relation.
TRelationVentePartenaire* TFicheSelectionSejourPartenaire::Relation() const {
  return Vente ? static_cast<TRelationVentePartenaire*>(Vente->RelationPartenaire()) : nullptr;
}

// Goes from a grid row, counted without the title row, to its display row and then to the stored
// voucher. It serves the edit callbacks, which act on the row clicked; the buttons go through
// CoffretSelectionne. Callers must test the result for null.
TRelationFactureCoffret* TFicheSelectionSejourPartenaire::CoffretLigne(int Ligne) const {
  const auto* A = static_cast<const TAffRelationFactureCoffret*>(
      ListeCoffretFacture->ArticleLigne(Ligne + ListeCoffretFacture->NombreLignesFixes()));
  return FTableRelation->Relation(A);
}

TRelationFactureCoffret* TFicheSelectionSejourPartenaire::CoffretSelectionne() const {
  return FTableRelation->Relation(FTableRelation->LigneSelectionnee(0));
}

void TFicheSelectionSejourPartenaire::Modifie() {
  // The callback is optional: without one the change still stands in the model, but nobody is
  // told.
  if (Evenements.SurModification) Evenements.SurModification(this);
}

void TFicheSelectionSejourPartenaire::Actualiser() {
  ActualiserCoffret();
  ActualiserPartenaire();
}

// Redraws without refilling, so a caller that changed a voucher must refill FTableRelation first.
// The selection handlers are then called directly, which brings the buttons in line even if the
// redraw signals no selection change.
void TFicheSelectionSejourPartenaire::ActualiserCoffret() {
  ListeCoffretFacture->Actualiser(false);
  ListeCoffret->Actualiser(false);
  ListeCoffretSurSelection();
  ListeCoffretFactureSurSelection();
}

void TFicheSelectionSejourPartenaire::ListeCoffretSurSelection() {
  // Partner headings are rows that can be selected too. Two boxes selected together with a heading
  // therefore disable the button, just as an empty selection does.
  BtnAjouterCFR->setEnabled(Vente && !Verrouillee && FTableCoffret->NombreSelectionnes() > 0 &&
                            !FTableCoffret->SelectionContientPartenaire());
}

void TFicheSelectionSejourPartenaire::ListeCoffretFactureSurSelection() {
  // A locked sale still lets a voucher be printed or its reference changed; only removal also
  // depends on the lock.
  const bool Choisi = CoffretSelectionne() != nullptr;
  BtnImprimerCoffret->setEnabled(Choisi);
  SBModifierCoffret->setEnabled(Choisi);
  BtnEnleverCFR->setEnabled(Choisi && !Verrouillee);
}

// Empties both combo boxes and sets them and their two list buttons to the same state, so the four
// are enabled or disabled together.
void TFicheSelectionSejourPartenaire::ViderReleves(bool Actifs) {
  CBReleveBQ->clear();
  CBReleveTVA->clear();
  for (QWidget* W : std::initializer_list<QWidget*>{CBReleveBQ, CBReleveTVA, BtnGererReleveBQ, BtnGererReleveTVA})
    W->setEnabled(Actifs);
}

void TFicheSelectionSejourPartenaire::RemplirReleves(const TRelationVentePartenaire* R) {
  // Clearing first avoids duplicates when the page is refreshed. If there is no base or relation,
  // the lists stay enabled but empty.
  ViderReleves(true);
  TKOVABase* B = BaseOuverte();
  if (!B || !R) return;
  // The statements of the bank account of the relation's statement.
  if (const TReleveBancaire* Releve = R->ReleveBancaire()) {
    // Carries the combo box and the wanted id through the walk's untyped pointer. It lives on the
    // stack, so it is good only for the duration of the ParcourirCompte call.
    struct TReleves {
      QComboBox* Combo;
      int32_t Id;
      int Index = -1;
    } Releves{CBReleveBQ, Releve->Id};
    B->TableReleveBancaire->ParcourirCompte(
        Releve->IdCompteBancaire, &Releves,
        [](void*, TKOVAArticle* A, void* P) {
          auto* r = static_cast<TReleves*>(P);
          // The count is read before the item is added, so it is the position the item is about to
          // take: with two items already there, the match is index 2.
          if (A->Id == r->Id) r->Index = r->Combo->count();
          r->Combo->addItem(VersQString(static_cast<const TReleveBancaire*>(A)->Libelle));
          return false;
        },
        nullptr);
    // Index is still -1 if the relation's statement was not met in the walk, which leaves the
    // combo box with nothing selected.
    CBReleveBQ->setCurrentIndex(Releves.Index);
  }
  TListeCombo Liste;
  B->TableReleveTVA->RemplirCombo(Liste);
  for (const std::string& T : Liste.Elements) CBReleveTVA->addItem(VersQString(T));
  const TReleveTVA* TVA = R->ReleveTVA();
  // Qt makes the first item added to an empty combo box current, so -1 has to be set explicitly
  // when the relation has no VAT statement; otherwise the first one would look chosen.
  CBReleveTVA->setCurrentIndex(TVA ? B->TableReleveTVA->Position(TVA, 0, false) : -1);
}

// Sets the product half for three cases: no relation, where the fields are emptied and disabled; a
// prepaid sale, where the partner's invoice can be opened; and a sale not prepaid, where the
// statements are closed.
void TFicheSelectionSejourPartenaire::ActualiserPartenaire() {
  FTableProduit->Remplir();
  ListeProduitPRT->Actualiser(false);
  const bool Libre = Vente && !Verrouillee;
  // Called before the early return below because the add button must be right even when the sale
  // has no partner yet.
  ListeProduitPRTSurSelection();
  TRelationVentePartenaire* R = Relation();
  if (!R) {
    CheckPrepaiement->setChecked(false);
    CheckPrepaiement->setEnabled(false);
    ViderReleves(false);
    BtnModifierReference->setEnabled(false);
    BtnImpressionPRT->setEnabled(false);
    BtnEnleverPRT->setEnabled(false);
    PanelProduit->clear();
    EditReference->clear();
    EditReference->setEnabled(false);
    return;
  }
  PanelProduit->setText(VersQString(R->NomProduit()));
  // setText moves the caret to the end, so a field that already holds the reference is left alone;
  // a refresh that comes while the user types does not disturb it.
  if (DepuisQString(EditReference->text()) != R->Reference) EditReference->setText(VersQString(R->Reference));
  EditReference->setEnabled(true);
  BtnModifierReference->setEnabled(true);
  if (Vente->PrepayeePartenaire()) {
    BtnImpressionPRT->setEnabled(true);
    CheckPrepaiement->setChecked(true);
    // Once the relation is numbered, a prepaid sale can neither drop the product nor go back to
    // unpaid prepayment, even if the sale is not locked.
    const bool Ouvert = Libre && !R->Numerotee;
    BtnEnleverPRT->setEnabled(Ouvert);
    CheckPrepaiement->setEnabled(Ouvert);
    // The bank and VAT statements apply to a settled relation; until then the two lists stay empty
    // and disabled.
    if (R->EstRegle())
      RemplirReleves(R);
    else
      ViderReleves(false);
  } else {
    BtnImpressionPRT->setEnabled(false);
    CheckPrepaiement->setChecked(false);
    CheckPrepaiement->setEnabled(Libre);
    BtnEnleverPRT->setEnabled(Libre);
    ViderReleves(false);
  }
}

// --- gift boxes ------------------------------------------------------------------------------------

void TFicheSelectionSejourPartenaire::AjouterCoffrets() {
  TKOVABase* B = BaseOuverte();
  if (!Vente || !B) return;
  // Tested before the selection, so the user learns of the conflict whatever rows are chosen.
  if (Vente->AvecPartenaire()) {
    AfficherErreur(ErreurCoffretAvecProduit);
    return;
  }
  const std::vector<int32_t> Coffrets = FTableCoffret->CoffretsSelectionnes();
  // The button is disabled in these cases, but a double-click arrives here without going through
  // it, so the selection is checked again.
  if (Coffrets.empty() || FTableCoffret->SelectionContientPartenaire()) return;
  for (int32_t Id : Coffrets)
    if (TCoffretCadeau* C = B->TableCoffretCadeau->CoffretParId(Id)) Vente->AjouterCoffret(C);
  // The invoice is read again from the sale after the additions, and the voucher table pointed at
  // it, before anything is redrawn.
  Facture = Vente->Facture();
  FTableRelation->SetFacture(Facture);
  Actualiser();
  Modifie();
}

void TFicheSelectionSejourPartenaire::BtnAjouterCFRMouseUp() { AjouterCoffrets(); }

void TFicheSelectionSejourPartenaire::ListeCoffretSurDoubleClick() {
  // AjouterCoffrets does not test the lock itself; the button relies on being disabled, and the
  // double-click has to ask here.
  if (Vente && !Verrouillee) AjouterCoffrets();
}

// A voucher leaves an invoice only with the invoice's own operations.
void TFicheSelectionSejourPartenaire::BtnEnleverCFRMouseUp() {}

// Common end of the two ways to change a voucher's reference, typing in the cell and the button's
// prompt. Nothing is redrawn or reported unless the model took the new text.
void TFicheSelectionSejourPartenaire::ChangerReference(TRelationFactureCoffret* Coffret, const std::string& Texte) {
  // Retyped as it stands, it writes nothing; over its width, the model
  // refuses it in one box.
  auto* Table = dynamic_cast<TTableRelationFactureCoffret*>(Coffret->TableProprietaire());
  if (!Table || Texte == Coffret->Reference || !Table->SetReference(Coffret, Texte)) return;
  if (TBase* b = BaseProprietaire(Coffret)) b->SetModifie(false);
  FTableRelation->Remplir();
  ActualiserCoffret();
  Modifie();
}

void TFicheSelectionSejourPartenaire::ModifierReferenceEnPlace(const QRect& Rect, int Ligne) {
  TRelationFactureCoffret* C = CoffretLigne(Ligne);
  if (!C) return;
  // The id is captured, not the pointer, because the text callback runs later, when the voucher is
  // looked up again.
  const int32_t Id = C->Id;
  // Raised after the null test so that each start has its end: FinSaisie comes from the last
  // callback given to SaisirTexte. A return added between the two would leave the host believing
  // an edit is still open.
  if (Evenements.DebutSaisie) Evenements.DebutSaisie(this);
  ListeCoffretFacture->SaisirTexte(
      Rect, VersQString(C->Reference), false, QString(),
      [this, Id](const QString& Texte) {
        TKOVABase* B = BaseOuverte();
        // The voucher may have gone while the cell was edited.
        if (TRelationFactureCoffret* Coffret = B ? B->TableRelationFactureCoffret->RelationParId(Id) : nullptr)
          ChangerReference(Coffret, DepuisQString(Texte));
      },
      [this] {
        if (Evenements.FinSaisie) Evenements.FinSaisie(this);
      });
}

void TFicheSelectionSejourPartenaire::SBModifierCoffretMouseUp() {
  TRelationFactureCoffret* C = CoffretSelectionne();
  if (!C) return;
  // The prompt works on a copy, so a cancelled one leaves the voucher untouched.
  std::string Reference = C->Reference;
  if (!ModifierLibelle("Modifier numero pièce :", Reference)) return;
  ChangerReference(C, Reference);
}

void TFicheSelectionSejourPartenaire::BasculerRembourse(int Ligne) {
  TKOVABase* B = BaseOuverte();
  TRelationFactureCoffret* C = CoffretLigne(Ligne);
  if (!C || !B) return;
  B->TableRelationFactureCoffret->BasculerRembourse(C);
  // The display rows hold their own repaid flag and date, so they are refilled from the voucher
  // before the grid is redrawn.
  FTableRelation->Remplir();
  ActualiserCoffret();
  Modifie();
}

void TFicheSelectionSejourPartenaire::ModifierDateRemboursement(int Ligne) {
  TKOVABase* B = BaseOuverte();
  TRelationFactureCoffret* C = CoffretLigne(Ligne);
  if (!C || !B) return;
  if (!C->Rembourse) {
    AfficherAvertissement(AvertissementDate);
  } else {
    // The prompt opens on today's date, not on the one stored, and is given the base's first and
    // last days as bounds.
    TJour Jour = Aujourdhui();
    // The tests run in order: the prompt is accepted, the day differs from the stored one, the
    // model takes it. Failing any of them, nothing is refilled or reported; confirming the stored
    // date writes nothing.
    if (SaisirDate("Modifier la date", Jour, B->PremierJour(), B->DernierJour()) && Jour != C->DateRemboursement &&
        B->TableRelationFactureCoffret->FixerDateRemboursement(C, Jour)) {
      FTableRelation->Remplir();
      Modifie();
    }
  }
  ActualiserCoffret();
}

void TFicheSelectionSejourPartenaire::BtnImprimerCoffretMouseUp() {
  TRelationFactureCoffret* C = CoffretSelectionne();
  if (!C) return;
  // The screen is opened through an optional service. The rows are refilled afterwards in case the
  // voucher was changed there.
  if (ServicesEcrans().OuvrirFactureCoffret) ServicesEcrans().OuvrirFactureCoffret(C);
  FTableRelation->Remplir();
  ActualiserCoffret();
}

// --- partner product ---------------------------------------------------------------------------------

void TFicheSelectionSejourPartenaire::ListeProduitPRTSurSelection() {
  // The stored products take the rows' selection, which the refill copies
  // back.
  if (TKOVABase* B = BaseOuverte()) {
    B->TableProduitPartenaire->ViderSelection();
    if (const TProduitPartenaire* P = FTableProduit->ProduitSelectionne())
      B->TableProduitPartenaire->Selectionner(P->Id);
  }
  // A numbered partner invoice or a validated definitive invoice keeps the
  // partner (PartenaireModifiable).
  BtnAjouterPRT->setEnabled(Vente && !Verrouillee && FTableProduit->ProduitSelectionne() &&
                            Vente->PartenaireModifiable());
}

void TFicheSelectionSejourPartenaire::BtnAjouterPRTMouseUp() {
  if (!Vente || Vente->AvecCoffret()) {
    AfficherErreur(ErreurProduitAvecCoffret);
    return;
  }
  const TProduitPartenaire* P = FTableProduit->ProduitSelectionne();
  if (!P) return;
  // On refusal the page is left as it was, with neither redraw nor report.
  if (!Vente->FixerProduitPartenaire(P)) {
    AfficherErreur(ErreurFactureValidee);
    return;
  }
  // As after adding gift boxes, the invoice is read again before the redraw.
  Facture = Vente->Facture();
  FTableRelation->SetFacture(Facture);
  Actualiser();
  Modifie();
}

void TFicheSelectionSejourPartenaire::ListeProduitPRTSurDoubleClick() {
  // Only the sale and its lock are checked here, not PartenaireModifiable as for the button; a
  // partner that must be kept is then left to the result of FixerProduitPartenaire.
  if (Vente && !Verrouillee) BtnAjouterPRTMouseUp();
}

void TFicheSelectionSejourPartenaire::BtnEnleverPRTMouseUp() {
  if (!Vente) return;
  // Null stands for no product. Once the sale has no relation, the refresh empties and disables
  // the product fields.
  Vente->FixerProduitPartenaire(nullptr);
  Actualiser();
  Modifie();
}

void TFicheSelectionSejourPartenaire::CheckPrepaiementMouseUp() {
  if (!Vente || !Relation()) return;
  // Compared before the call, which may change the very state being compared. Ticking the box on a
  // sale not prepaid gives Change = true; if the model refuses, Pris is false, the refresh unticks
  // the box and nothing is reported.
  const bool Change = Vente->PrepayeePartenaire() != CheckPrepaiement->isChecked();
  const bool Pris = Vente->ChangerPrepaiementPartenaire(CheckPrepaiement->isChecked());
  ActualiserPartenaire();
  if (Change && Pris) Modifie();
}

void TFicheSelectionSejourPartenaire::EditReferenceChange() {
  TKOVABase* B = BaseOuverte();
  TRelationVentePartenaire* R = Relation();
  if (!B || !R) return;
  // Runs at each edit of the field, and an accepted text is written at once. Trimmed, "AB " equals
  // a stored "AB" and writes nothing. An emptied field keeps the stored reference, so the user can
  // clear it and type anew.
  const std::string Texte = Rogner(DepuisQString(EditReference->text()));
  if (Texte.empty() || Texte == R->Reference) return;
  if (B->TableRelationVentePartenaire->FixerReference(R, Texte)) {
    Modifie();
    return;
  }
  // Refused by the model in its box: the reference kept shown again.
  const QSignalBlocker Bloc(EditReference);
  EditReference->setText(VersQString(R->Reference));
}

void TFicheSelectionSejourPartenaire::BtnModifierReferenceMouseUp() {
  TKOVABase* B = BaseOuverte();
  TRelationVentePartenaire* R = Relation();
  if (!B || !R) return;
  std::string Reference = R->Reference;
  if (!SaisirLibelle("Référence :", Reference, false)) return;
  const std::string Texte = Rogner(Reference);
  // The reference it has, or none, writes nothing.
  if (Texte.empty() || Texte == R->Reference) return;
  if (!B->TableRelationVentePartenaire->FixerReference(R, Texte)) return;
  // The prompt leaves the field untouched, so it is refreshed here, unlike in EditReferenceChange,
  // where the user has just typed the text.
  ActualiserPartenaire();
  Modifie();
}

void TFicheSelectionSejourPartenaire::BtnGererReleveBQMouseUp() {
  TKOVABase* B = BaseOuverte();
  const TRelationVentePartenaire* Avant = Relation();
  if (!B || !Avant) return;
  // The lists open on the relation's statement and its bank account:
  // validated as they opened, they write nothing.
  if (const TReleveBancaire* R = Avant->ReleveBancaire()) {
    B->TableCompteBancaire->SelectionnerSeul(R->IdCompteBancaire);
    B->TableReleveBancaire->SelectionnerSeul(R->Id);
  }
  // Modifie1 and Modifie2 report changes made inside the two lists, Change a new statement on the
  // relation. Any one is enough to report the sale as modified, even if the second list is
  // cancelled. The statements open only once the accounts are validated.
  bool Modifie1 = false, Modifie2 = false, Change = false;
  if (GererListeArticle(GenreComptesBancaires, Modifie1, true) &&
      GererListeArticle(GenreRelevesBancaires, Modifie2, true)) {
    // The lists may have dropped the relation's sale: look it up again.
    // Only a statement chosen in the list is taken: none chosen (the bank
    // account has none of today), nothing is made.
    TRelationVentePartenaire* R = Relation();
    const TReleveBancaire* Choisi = B->TableReleveBancaire->ReleveSelectionneN(0);
    if (R && Choisi && Choisi->Id != R->IdReleveBancaire) {
      B->TableRelationVentePartenaire->FixerReleveBancaire(R, Choisi->Id);
      Change = true;
    }
  }
  if (Change || Modifie1 || Modifie2) Modifie();
  // Refreshed even after a cancel, since the lists may have altered the statements shown in the
  // combo boxes.
  ActualiserPartenaire();
}

void TFicheSelectionSejourPartenaire::BtnGererReleveTVAMouseUp() {
  TKOVABase* B = BaseOuverte();
  const TRelationVentePartenaire* Avant = Relation();
  if (!B || !Avant) return;
  // The list opens on the relation's statement: validated as it opened, it
  // writes nothing.
  if (Avant->IdReleveTVA) B->TableReleveTVA->SelectionnerSeul(Avant->IdReleveTVA);
  bool Modifie1 = false, Change = false;
  if (GererListeArticle(GenreRelevesTVA, Modifie1, true)) {
    // Only a statement chosen in the list is taken, none made.
    TRelationVentePartenaire* R = Relation();
    const TReleveTVA* Choisi = B->TableReleveTVA->ReleveSelectionneN(0);
    if (R && Choisi && Choisi->Id != R->IdReleveTVA) {
      B->TableRelationVentePartenaire->FixerReleveTVA(R, Choisi->Id);
      Change = true;
    }
  }
  if (Change || Modifie1) Modifie();
  ActualiserPartenaire();
}

void TFicheSelectionSejourPartenaire::BtnImpressionPRTMouseUp() {
  TRelationVentePartenaire* R = Relation();
  if (!R) return;
  if (ServicesEcrans().OuvrirFacturePartenaire) ServicesEcrans().OuvrirFacturePartenaire(R);
  // The partner's invoice screen may have changed the relation, for instance its number, which
  // decides what stays enabled.
  ActualiserPartenaire();
}

// Showing, freeing and finding the page go through the same PagePartenaire key, so the three
// functions must keep it in common.
void AfficherSelectionSejourPartenaire(QWidget* Panneau) { AfficherPage(PagePartenaire, Panneau); }

void LibererSelectionSejourPartenaire() { LibererPage(PagePartenaire); }

TFicheSelectionSejourPartenaire* FicheSelectionSejourPartenaire() { return PageAffichee<TFicheSelectionSejourPartenaire>(PagePartenaire); }
