/*
 * Shows the detail rows of one sale in a read-only grid. The sale arrives in two ways: the guest
 * account pushes it through SetVente, or Actualiser takes the first one selected in the base. Both
 * pass it to the table, which builds the rows, and then redraw the list. Vente is a borrowed
 * pointer that must be cleared with SetVente(nullptr) before the sale is deleted.
 */
#include "sales/compte/AffichageDetailFacture.h"

#include <algorithm>

#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "shell/FicheMere.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagDetailFacture = 30202010;
constexpr int LargeurPrestationDetail = 232, LargeurDateDetail = 100, LargeurMontantDetail = 100;

}  // namespace

TFicheAffichageDetailFacture::TFicheAffichageDetailFacture(QWidget* AOwner) : QWidget(AOwner), Table(nullptr) {
  setObjectName(QStringLiteral("FicheAffichageDetailFacture"));
  PanelPrincipal = PanneauBlanc(this);
  ListeDetail = new TKOVAListe(PanelPrincipal);
  ListeDetail->setObjectName(QStringLiteral("ListeDetail"));
  ListeDetail->SetColor(Qt::white);
  ListeDetail->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeDetail->Options = 0;
  ListeDetail->SetHauteurLigneDefaut(HauteurLigne);
  ListeDetail->SetAlign(TKOVAListe::alClient);
  ListeDetail->SupprimerColonnes();
  const struct {
    const char* Titre;
    int Largeur;
  } Colonnes[3] = {{"Prestation", LargeurPrestationDetail}, {"Date", LargeurDateDetail}, {"Montant", LargeurMontantDetail}};
  for (const auto& C : Colonnes)
    ListeDetail->AjouterColonne(
        QString::fromUtf8(C.Titre), {}, C.Largeur, C.Largeur, 0, EcrireTitreColonne, {},
        [this](TKOVAListe* S, const QRect& R, int Col, int L) { DessinerCellule(S, R, Col, L); }, {}, {}, {});
  // One fixed row for the titles, which DessinerCellule adds to its row number.
  ListeDetail->SetNombreLignesFixes(1);
  ListeDetail->SetTable(&Table);
}

// The list is a child widget and outlives the Table member, so it is detached before Table goes.
TFicheAffichageDetailFacture::~TFicheAffichageDetailFacture() { ListeDetail->SetTable(nullptr); }

void TFicheAffichageDetailFacture::SetVente(const TVente* AVente) {
  // The sale already shown is ignored, even if its contents changed; Actualiser handles that case.
  // nullptr always goes through, so the grid is emptied and redrawn.
  if (AVente == Vente && AVente) return;
  Vente = AVente;
  Table.SetVente(AVente);
  ListeDetail->Actualiser(true);
}

void TFicheAffichageDetailFacture::Actualiser() {
  const TKOVABase* B = BaseOuverte();
  // Only the first selected sale counts; no open base or an empty selection clears the view.
  const TVente* Premiere = B && B->TableVente->NombreSelectionnes() > 0 ? B->TableVente->VenteSelectionnee(0) : nullptr;
  if (!Premiere) {
    Vente = nullptr;
    Table.SetVente(nullptr);
  } else if (Premiere == Vente) {
    Table.SetVente(Premiere);
    // The table's SetVente does nothing more for an unchanged Id, so the rows are rebuilt
    // explicitly to pick up edits made to the same sale. In the branch below, a new Id triggers
    // the rebuild by itself.
    Table.Remplir();
  } else {
    Vente = Premiere;
    Table.SetVente(Premiere);
  }
  ListeDetail->Actualiser(true);
}

void TFicheAffichageDetailFacture::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne 0 is the first detail row, which the list numbers 1 because of the title row.
  const auto* L = dynamic_cast<const TAffDetailVente*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  const std::string& Texte = Colonne == 0 ? L->Libelle : Colonne == 1 ? L->Date : L->Montant;
  S->EcrireTexte(VersQString(Texte), Rect, Colonne == 0 ? 0 : 1, 1, true);
}

// The panel's OnResize: the grid fills it and PanelPrincipalResize re-lays
// the columns.
void TFicheAffichageDetailFacture::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelPrincipal->setGeometry(rect());
  ListeDetail->setGeometry(PanelPrincipal->rect());
  // Must follow setGeometry, since the first column is worked out from the list's new width.
  PanelPrincipalResize();
}

void TFicheAffichageDetailFacture::PanelPrincipalResize() {
  // Less the vertical scroll bar, so that "Montant" is never cut.
  const int Reste = ListeDetail->width() - ListeDetail->LargeurColonne(1) - ListeDetail->LargeurColonne(2) - 3 - 1 -
                    2 * ListeDetail->LargeurBordure() - 18;
  // For a list 600 wide, two columns of 100 and a border of 1, the first column gets 600 - 200 - 4
  // - 2 - 18 = 376. A narrow panel never brings it below 40.
  ListeDetail->SetLargeurColonne(0, std::max(40, Reste));
}

// --- the view --------------------------------------------------------------------------------------

TFicheAffichageDetailFacture* FicheAffichageDetailFacture() {
  return EcranVue<TFicheAffichageDetailFacture>(TagDetailFacture);
}

// PanelPrincipalResize is also registered as Retailler, so the shell can have the columns laid out
// again without a resize event.
void EnregistrerDetailFacture(TTableVues& Table) {
  TEcranVue<TFicheAffichageDetailFacture> E;
  E.Tag = TagDetailFacture;
  E.Actualiser = &TFicheAffichageDetailFacture::Actualiser;
  E.Retailler = &TFicheAffichageDetailFacture::PanelPrincipalResize;
  EnregistrerEcran(Table, std::move(E));
}
