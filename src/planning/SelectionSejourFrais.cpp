/*
 * Lets the user attach cost kinds to a sale: the left list shows the open base's
 * TableFraisGeneraux, the right one the TableFrais of the sale set by SetVente. The column
 * painters read Vente each time a cell is drawn, so the amounts follow the sale without being
 * stored here. Buttons and arrows change the sale through its own methods, then pass through
 * Modifie, which refreshes the right list and the buttons and tells the editor through
 * Evenements.SurModification. Selections are read from the tables, not from the list widgets. The
 * page is created, found and freed through the shared page helpers under PageFrais.
 */
#include "planning/SelectionSejourFrais.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/FraisGeneraux.h"
#include "model/FraisSejour.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "shell/OutilsEcran.h"
#include "shell/PagesVente.h"
#include "shell/FicheMere.h"
#include "shell/FicheSaisie.h"

namespace {



// These widths are used twice, when the columns are created and when PanelPrincipalResize
// subtracts them from the list's width, so both places must keep using the same constants.
constexpr int LargeurMontantFrais = 44;
constexpr int LargeurMontantSejour = 69;

// The four title arrays are indexed by column number and read in step with the width arrays in
// CreerColonnes: a column added to one must be added to all, and to the 4 given to the loops and
// header painters.
const char* const TitresFrais[] = {"Libellé", "Montant", "Montant", "Application"};
const char* const SousTitresFrais[] = {"", "fixe", "%", ""};
const char* const TitresSejour[] = {"Libellé", "Montant", "Montant", "Montant"};
const char* const SousTitresSejour[] = {"", "fixe", "%", "total"};

// Both lists select a single row, which the button handlers rely on: they act on selected item 0
// and ignore the rest.
TKOVAListe* NouvelleListe(QWidget* Parent, const char* Nom) {
  auto* L = new TKOVAListe(Parent);
  L->setObjectName(QString::fromLatin1(Nom));
  L->setFont(PoliceSaisie());
  L->GenreSelection = TKOVAListe::Sel_MonoLigne;
  L->Options = 0;
  L->SetScrollBarStyle(sbsVertical);
  L->SetHauteurLigneDefaut(20);
  return L;
}

}  // namespace

TFicheSelectionSejourFrais::TFicheSelectionSejourFrais(QWidget* AOwner) : QWidget(AOwner) {
  // PanneauPage returns the layout and also fills PanelPrincipal, which is null until this call;
  // the next line and the widgets below depend on it.
  QVBoxLayout* V = PanneauPage(this, PanelPrincipal);
  PanelPrincipal->hide();

  auto* Listes = new QWidget(PanelPrincipal);
  auto* H = new QHBoxLayout(Listes);
  H->setContentsMargins(0, 0, 0, 0);
  H->setSpacing(0);
  PanelListeGauche = new QWidget(Listes);
  auto* VG = new QVBoxLayout(PanelListeGauche);
  VG->setContentsMargins(0, 0, 0, 0);
  VG->setSpacing(0);
  VG->addWidget(TitrePage(PanelListeGauche, " Liste de sélection des frais : "));
  ListeFrais = NouvelleListe(PanelListeGauche, "ListeFrais");
  VG->addWidget(ListeFrais, 1);
  H->addWidget(PanelListeGauche, 1);

  auto* Milieu = new QWidget(Listes);
  Milieu->setFixedWidth(120);
  auto* VM = new QVBoxLayout(Milieu);
  VM->addStretch(1);
  BtnAjouter = BoutonPage(Milieu, "BtnAjouter", "Ajouter", 100, 34);
  BtnEnlever = BoutonPage(Milieu, "BtnEnlever", "Enlever", 100, 34);
  VM->addWidget(BtnAjouter, 0, Qt::AlignHCenter);
  VM->addWidget(BtnEnlever, 0, Qt::AlignHCenter);
  VM->addStretch(1);
  H->addWidget(Milieu);

  PanelListeDroit = new QWidget(Listes);
  auto* VDr = new QVBoxLayout(PanelListeDroit);
  VDr->setContentsMargins(0, 0, 0, 0);
  VDr->setSpacing(0);
  VDr->addWidget(TitrePage(PanelListeDroit, " Liste des frais à déduire du séjour :  "));
  ListeFraisSejour = NouvelleListe(PanelListeDroit, "ListeFraisSejour");
  VDr->addWidget(ListeFraisSejour, 1);
  H->addWidget(PanelListeDroit, 1);
  V->addWidget(Listes, 1);
  V->addWidget(NotePage(PanelPrincipal,
                        "      Sélectionnez et ajoutez les frais à votre charge (ex : blanchisserie, commission "
                        "centrale de réservation,...), occasionnés par cette réservation pour calculer le montant "
                        "du bénéfice net (dans la liste des recettes). Ne pas confondre avec les suppléments à la "
                        "charge de l'hôte."));

  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnEnlever, [this] { BtnEnleverMouseUp(); });
  ListeFrais->SurSelection = [this](TKOVAListe*) { ListeFraisSurSelection(); };
  ListeFraisSejour->SurSelection = [this](TKOVAListe*) { ListeFraisSejourSurSelection(); };
  // The column is dropped because CreerColonnes gives arrows to column 1 alone; the direction
  // becomes a bool, true for up.
  ListeFraisSejour->SurUpDownActif = [this](TKOVAListe*, int, int Ligne, TypeUpDown Sens) {
    return ListeFraisSejourSurUpDownActif(Ligne, Sens == TUp);
  };
  ListeFraisSejour->SurClickUpDown = [this](TKOVAListe*, int, int Ligne, TypeUpDown Sens) {
    ListeFraisSejourSurClickUpDown(Ligne, Sens == TUp);
  };
  // The layout shares out the width between the lists, so the columns are fitted on the lists' own
  // resize events, caught in eventFilter.
  ListeFrais->installEventFilter(this);
  ListeFraisSejour->installEventFilter(this);

  CreerColonnes();
  // The left list gets its table once, here; SetVente later refreshes it but does not attach it
  // again. With no base open it stays without a table.
  if (TKOVABase* B = BaseOuverte()) ListeFrais->SetTable(B->TableFraisGeneraux.get());
  // Vente is still null here, so these two calls start both buttons disabled.
  ListeFraisSurSelection();
  ListeFraisSejourSurSelection();
}

TFicheSelectionSejourFrais::~TFicheSelectionSejourFrais() = default;

// Either list's resize refits the columns of both. The event is then passed on, not swallowed, so
// the list still handles it itself.
bool TFicheSelectionSejourFrais::eventFilter(QObject* Objet, QEvent* E) {
  if (E->type() == QEvent::Resize && (Objet == ListeFrais || Objet == ListeFraisSejour)) PanelPrincipalResize();
  return QWidget::eventFilter(Objet, E);
}

// The painters are local lambdas, so each column's callback keeps its own copy of them together
// with its column number c; a reference would dangle once this method returns.
void TFicheSelectionSejourFrais::CreerColonnes() {
  const auto EnteteFrais = [](TKOVAListe* S, const QRect& R, int C, int L) {
    DessinerEnteteDeuxLignes(S, R, C, L, TitresFrais, SousTitresFrais, 4);
  };
  const auto EnteteSejour = [](TKOVAListe* S, const QRect& R, int C, int L) {
    DessinerEnteteDeuxLignes(S, R, C, L, TitresSejour, SousTitresSejour, 4);
  };
  // The cost kinds, valued at the sale's first night.
  const auto CelluleFrais = [this](TKOVAListe* S, const QRect& R, int C, int L) {
    const TFraisGeneraux* G = FraisGeneralLigne(L);
    if (!G) return;
    // Without a sale the amounts are asked for day 0; SetVente refreshes this list too, as another
    // sale can have another first night.
    const TJour Jour = Vente ? Vente->PremiereNuit() : 0;
    switch (C) {
      case 0: S->EcrireTexte(VersQString(G->Libelle), R, 0, 1, true); break;
      case 1: S->EcrireTexte(VersQString(FormaterMontant(G->MontantJour(Jour))), R, 1, 1, true); break;
      case 2: S->EcrireTexte(VersQString(FormaterMontant(G->TauxJour(Jour))), R, 1, 1, true); break;
      default: S->EcrireTexte(VersQString(G->LibelleBase()), R, 0, 1, true); break;
    }
  };
  const auto CelluleSejour = [this](TKOVAListe* S, const QRect& R, int C, int L) {
    const TFraisSejour* F = FraisSejourLigne(L);
    const TFraisGeneraux* G = F ? F->FraisGeneral() : nullptr;
    // A cost whose kind cannot be found leaves its cells blank, as does a page without a sale.
    if (!G || !Vente) return;
    switch (C) {
      case 0: S->EcrireTexte(VersQString(G->Libelle), R, 0, 1, true); break;
      // The fixed amount and the total are computed by the sale for this cost line, whereas the
      // percentage is the kind's own rate at the first night.
      case 1: S->EcrireTexte(VersQString(FormaterMontant(Vente->MontantFraisFixe(F))), R, 1, 1, true); break;
      case 2: S->EcrireTexte(VersQString(FormaterMontant(G->TauxJour(Vente->PremiereNuit()))), R, 1, 1, true); break;
      default: S->EcrireTexte(VersQString(FormaterMontant(Vente->MontantFrais(F))), R, 1, 1, true); break;
    }
  };
  // Clearing first lets this method run again without doubling the columns.
  ListeFrais->SupprimerColonnes();
  ListeFraisSejour->SupprimerColonnes();
  const int LargeursFrais[] = {100, LargeurMontantFrais, LargeurMontantFrais, 100};
  for (int c = 0; c < 4; ++c)
    ListeFrais->AjouterColonne(
        U8(TitresFrais[c]), U8(SousTitresFrais[c]), LargeursFrais[c], LargeursFrais[c], 0, EnteteFrais, {},
        [CelluleFrais, c](TKOVAListe* S, const QRect& R, int, int L) { CelluleFrais(S, R, c, L); }, {}, {}, {});
  ListeFrais->SetNombreLignesFixes(2);
  const int LargeursSejour[] = {100, LargeurMontantSejour, LargeurMontantSejour, LargeurMontantSejour};
  for (int c = 0; c < 4; ++c) {
    TColonne* Col = ListeFraisSejour->AjouterColonne(
        U8(TitresSejour[c]), U8(SousTitresSejour[c]), LargeursSejour[c], LargeursSejour[c], 0, EnteteSejour, {},
        [CelluleSejour, c](TKOVAListe* S, const QRect& R, int, int L) { CelluleSejour(S, R, c, L); }, {}, {}, {});
    // The arrows sit on the fixed amount, since they change the quantity that
    // ListeFraisSejourSurUpDownActif tests.
    if (c == 1) Col->AvecUpDown = 1;
  }
  ListeFraisSejour->SetNombreLignesFixes(2);
}

// The text columns take what the amounts leave. With a list 401 wide and a border of 1, the left
// one has 401 - 2 - 88 = 311, split into 155 and 156 so that the odd pixel is not lost; the right
// one has 401 - 2 - 207 = 192 for its label. A column never goes below 20, even when the list is
// too narrow.
void TFicheSelectionSejourFrais::PanelPrincipalResize() {
  const int Gauche = ListeFrais->width() - 2 * ListeFrais->LargeurBordure() - 2 * LargeurMontantFrais;
  ListeFrais->SetLargeurColonne(0, std::max(20, Gauche / 2));
  ListeFrais->SetLargeurColonne(3, std::max(20, Gauche - Gauche / 2));
  const int Droite = ListeFraisSejour->width() - 2 * ListeFraisSejour->LargeurBordure() - 3 * LargeurMontantSejour;
  ListeFraisSejour->SetLargeurColonne(0, std::max(20, Droite));
}

// Ligne counts from the first data row while ArticleLigne counts the header rows too: with two
// fixed rows, data row 0 is list row 2. The cast holds because this list is only given
// TableFraisGeneraux.
TFraisGeneraux* TFicheSelectionSejourFrais::FraisGeneralLigne(int Ligne) const {
  return static_cast<TFraisGeneraux*>(ListeFrais->ArticleLigne(Ligne + ListeFrais->NombreLignesFixes()));
}

TFraisSejour* TFicheSelectionSejourFrais::FraisSejourLigne(int Ligne) const {
  return static_cast<TFraisSejour*>(ListeFraisSejour->ArticleLigne(Ligne + ListeFraisSejour->NombreLignesFixes()));
}

// The same sale again returns at once, so changes made to it elsewhere are not picked up by this
// call. The sale is not owned; nullptr detaches its table and disables both buttons.
void TFicheSelectionSejourFrais::SetVente(TVente* AVente) {
  if (AVente == Vente) return;
  Vente = AVente;
  ListeFraisSejour->SetTable(Vente ? Vente->TableFrais.get() : nullptr);
  ListeFraisSejour->Actualiser(false);
  ListeFrais->Actualiser(false);
  ListeFraisSurSelection();
  ListeFraisSejourSurSelection();
}

// The event comes last, so that a listener finds the list and buttons already up to date.
void TFicheSelectionSejourFrais::Modifie() {
  ListeFraisSejour->Actualiser(false);
  ListeFraisSurSelection();
  ListeFraisSejourSurSelection();
  if (Evenements.SurModification) Evenements.SurModification(this);
}

void TFicheSelectionSejourFrais::BtnAjouterMouseUp() {
  TKOVABase* B = BaseOuverte();
  const TFraisGeneraux* G = B && B->TableFraisGeneraux->NombreSelectionnes() > 0
                                ? static_cast<const TFraisGeneraux*>(B->TableFraisGeneraux->ArticleSelectionne(0))
                                : nullptr;
  if (!G || !Vente) return;
  // A refused addition leaves the page as it is and sends no event.
  if (!Vente->AjouterFrais(G)) return;
  Modifie();
}

void TFicheSelectionSejourFrais::BtnEnleverMouseUp() {
  if (!Vente || Vente->TableFrais->NombreSelectionnes() == 0) return;
  if (!DemanderConfirmation("Voulez vous retirer ces frais du séjour ?")) return;
  // The cost is fetched after the confirmation, not before, so no pointer into the table is held
  // while the dialog is open.
  const TFraisSejour* F = Vente->FraisSelectionne(0);
  if (!F || !Vente->SupprimerFrais(F->Id)) return;
  Modifie();
}

void TFicheSelectionSejourFrais::ListeFraisSurSelection() {
  TKOVABase* B = BaseOuverte();
  BtnAjouter->setEnabled(Vente && B && B->TableFraisGeneraux->NombreSelectionnes() > 0);
}

void TFicheSelectionSejourFrais::ListeFraisSejourSurSelection() {
  BtnEnlever->setEnabled(Vente && Vente->TableFrais->NombreSelectionnes() > 0);
}

// Arrows need a kind with a fixed amount at the first night. Up is then open without limit; down
// needs a quantity above 0, so at quantity 0 up alone remains.
bool TFicheSelectionSejourFrais::ListeFraisSejourSurUpDownActif(int Ligne, bool Haut) const {
  const TFraisSejour* F = FraisSejourLigne(Ligne);
  const TFraisGeneraux* G = F ? F->FraisGeneral() : nullptr;
  if (!G || !Vente || !G->AvecMontantJour(Vente->PremiereNuit())) return false;
  return Haut || F->Quantite > 0;
}

void TFicheSelectionSejourFrais::ListeFraisSejourSurClickUpDown(int Ligne, bool Haut) {
  const TFraisSejour* F = FraisSejourLigne(Ligne);
  const TFraisGeneraux* G = F ? F->FraisGeneral() : nullptr;
  if (!G || !Vente) return;
  if (Haut) {
    // Up makes the same call as the Ajouter button, on the row's kind instead of the left list's
    // selection.
    if (!Vente->AjouterFrais(G)) return;
  } else {
    // The removal is given the kind, not the cost line, and its outcome is not tested: Modifie
    // runs in either case.
    Vente->TableFrais->RetirerFrais(G);
  }
  Modifie();
}

void AfficherSelectionSejourFrais(QWidget* Panneau) { AfficherPage(PageFrais, Panneau); }

void LibererSelectionSejourFrais() { LibererPage(PageFrais); }

TFicheSelectionSejourFrais* FicheSelectionSejourFrais() { return PageAffichee<TFicheSelectionSejourFrais>(PageFrais); }
