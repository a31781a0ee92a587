/*
 * Lets the user pick a guest's credit notes to set against a sale. SelectionnerAvoirs runs the
 * dialog modally: it lends the caller's list to the form, SetHote fills the table, and each change
 * of selection rebuilds that list and the state of "Solder". A row copies the values it shows and
 * keeps the credit note's Id, by which the note is looked up again in the base once the row is
 * selected. The list has to be attached before SetHote, which brings it in line with the
 * selection.
 */
#include "sales/reglement/SelectionAvoir.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <memory>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Texte.h"
#include "model/FactureAvoir.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "sales/EnteteListe.h"

// --- TTableAffAvoir --------------------------------------------------------------------------

TTableAffAvoir::TTableAffAvoir() : TTableArticle(nullptr, true) {
  // Compares without subtracting, which could overflow for numbers far apart. Two credit notes of
  // one sale compare equal, so the index has to accept duplicates.
  AjouterIndex(true, {[](const TKOVAArticle* A, const TKOVAArticle* B) {
                 const int32_t a = static_cast<const TAffAvoir*>(A)->NumeroVente;
                 const int32_t b = static_cast<const TAffAvoir*>(B)->NumeroVente;
                 return a < b ? -1 : (a > b ? 1 : 0);
               }});
}

void TTableAffAvoir::Remplir(TKOVABase& Base, const THote* AHote) {
  Vider();
  Hote = AHote;
  if (!Hote) return;
  // The table travels as the walk's parameter because the callback captures nothing. It returns
  // false for a skipped note and for an added one alike, so that the walk goes on.
  Base.TableHote->PourChaqueAvoirHote(
      Hote, this,
      [](void*, TKOVAArticle* A, void* P) {
        auto* T = static_cast<TTableAffAvoir*>(P);
        const auto* Avoir = static_cast<const TFactureAvoir*>(A);
        // A credit note still open, or set against an invoice already, cannot
        // settle this sale.
        if (!Avoir->Validee || Avoir->EstImputee()) return false;
        auto L = std::make_unique<TAffAvoir>(T);
        L->IdAvoir = Avoir->Id;
        const TVente* V = Avoir->Vente();
        // A credit note without a sale is still listed, under number 0.
        L->NumeroVente = V ? V->Numero : 0;
        L->Date = Avoir->Date;
        L->NumeroAvoir = Avoir->Numero;
        L->Montant = Avoir->Montant();
        T->Ajouter(true, std::move(L));
        return false;
      },
      nullptr);
}

// --- TFicheSelectionAvoir --------------------------------------------------------------------

namespace {

// The order here must match the cases of DessinerCellule, which also reads the alignment by column
// index.
const std::vector<TColonneGrille>& Colonnes() {
  static const std::vector<TColonneGrille> C = {{"Vente", "n°", 80, 1},
                                                {"Facture d'avoir", "date", 80, 2},
                                                {"Facture d'avoir", "n°", 80, 1},
                                                {"Montant", "", 90, 1}};
  return C;
}

}  // namespace

TFicheSelectionAvoir::TFicheSelectionAvoir(QWidget* AOwner) : TFicheSaisie(true, AOwner) {
  setWindowTitle(QStringLiteral(" Solder une ou plusieurs factures d'avoir"));
  FixerTaille(260, 360);
  BtnValider->setText(QStringLiteral("Solder"));
  auto* L = new QVBoxLayout(PanelPrincipal);
  L->setContentsMargins(6, 4, 6, 4);
  L->setSpacing(2);
  PanelTitre = new QLabel(QStringLiteral(" Factures d'avoir non soldés : "), PanelPrincipal);
  PanelTitre->setFont(PoliceSaisie(13, true));
  L->addWidget(PanelTitre);
  ListeFacture = new TKOVAListe(PanelPrincipal);
  ListeFacture->setFont(PoliceSaisie());
  ListeFacture->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeFacture->SetScrollBarStyle(sbsVertical);
  // The columns have to exist before the heading of column 3 is replaced below.
  CreerColonnesGrille(*ListeFacture, Colonnes(),
                      [this](TKOVAListe* S, const QRect& R, int C, int Li) { DessinerCellule(S, R, C, Li); });
  // "Montant" spans both header rows.
  ListeFacture->Colonne(3)->DessinEntete = [](TKOVAListe* S, const QRect& R, int, int Ligne) {
    QRect Bloc = R;
    // On the second header row the block is stretched up over the first: with a first row 20 high
    // and a rectangle starting at 21, the top becomes 0. Filling it first covers what was already
    // painted there.
    if (Ligne == 1) Bloc.setTop(R.top() - S->HauteurLigne(0) - 1);
    if (QPainter* P = S->Canvas()) P->fillRect(Bloc, P->brush());
    S->EcrireTexte(QStringLiteral("Montant"), Bloc, 2, 1, true);
  };
  L->addWidget(ListeFacture, 1);
  ListeFacture->SetTable(&Table);
  ListeFacture->SurSelection = [this](TKOVAListe*) { ListeFactureSurSelection(); };
  SetValidationActive(false);
}

// Table is a member and dies before the base class deletes the child widgets, so the grid must let
// go of it here or it would keep a dangling pointer.
TFicheSelectionAvoir::~TFicheSelectionAvoir() { ListeFacture->SetTable(nullptr); }

void TFicheSelectionAvoir::SetHote(const THote* AHote) {
  // The same guest is not read again while rows are shown; an empty table is filled again even for
  // the same guest.
  if (AHote == Table.Hote && Table.Nombre() > 0) return;
  if (TKOVABase* B = BaseCourante())
    Table.Remplir(*B, AHote);
  else
    Table.Vider();
  ListeFacture->Actualiser(false);
  ListeFactureSurSelection();
}

// Rebuilds the list from scratch, so it follows the order of selection. A row whose credit note is
// no longer found is left out, which is why the button depends on the list and not on the number
// of selected rows.
void TFicheSelectionAvoir::ListeFactureSurSelection() {
  TKOVABase* B = BaseCourante();
  if (Liste) {
    Liste->clear();
    for (int i = 0; B && i < Table.NombreSelectionnes(); ++i) {
      const auto* L = static_cast<const TAffAvoir*>(Table.ArticleSelectionne(i));
      if (TFactureAvoir* A = L ? B->TableFactureAvoir->AvoirParId(L->IdAvoir) : nullptr) Liste->push_back(A);
    }
  }
  SetValidationActive(Liste && !Liste->empty());
}

void TFicheSelectionAvoir::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne counts from the first data row while ArticleLigne counts the header rows too: with two
  // of them, Ligne 0 asks for row 2.
  const auto* L = static_cast<const TAffAvoir*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  QString T;
  switch (Colonne) {
    case 0: T = QString::number(L->NumeroVente); break;
    case 1: T = U8(DateCourte(L->Date)); break;
    case 2: T = QString::number(L->NumeroAvoir); break;
    default: T = U8(FormaterMontant(L->Montant)); break;
  }
  S->EcrireTexte(T, Rect, Colonnes()[size_t(Colonne)].Alignement, 1, false);
}

bool SelectionnerAvoirs(const THote* Hote, std::vector<TFactureAvoir*>& Liste) {
  TFicheSelectionAvoir F(FenetreActive());
  F.Liste = &Liste;
  F.SetHote(Hote);
  // After a cancel the list may still hold the last selection, so the caller must go by the
  // result.
  return F.exec() == mrOK && !Liste.empty();
}
