/*
 * Shows the sales documents of the current guest and keeps the rest of the application in step
 * with the rows chosen. Actualiser and Rafraichir refill the table for HoteCourant, then call
 * GererSelection, which turns the selected rows into the base's sales selection, sets the buttons
 * and passes a single chosen sale to the detail view. The commands start from the same selected
 * rows, except for adding, which starts from the guest. Since the detail view keeps a bare pointer
 * to its sale, it must let go of it before that sale is deleted.
 */
#include "sales/compte/AffichageCompteHote.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Affichage.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/Navigation.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/Facture.h"
#include "model/Hote.h"
#include "model/KOVABase.h"
#include "model/Paiement.h"
#include "model/Sejour.h"
#include "model/SupplementRessource.h"
#include "model/Vente.h"
#include "reports/QRFactureClient.h"
#include "reports/QRSortie.h"
#include "sales/compte/AffichageDetailFacture.h"
#include "sales/listes/ListePeriode.h"
#include "shell/FicheAffichage.h"
#include "shell/FicheMere.h"
#include "shell/ServicesEcrans.h"
#include "shell/Vues.h"

namespace {

constexpr int32_t TagCompteHote = 30202000;

constexpr const char* TitresCompteHote[6] = {"Vente", "Facture", "Facture", "Montant", "Montant", "Montant"};
constexpr const char* SousTitresCompteHote[6] = {"n°", "date", "n°", "perçu", "avoir", "non soldé"};
// The first width is only a minimum: the constructor widens the column if eight digits need more
// room.
constexpr int LargeursCompteHote[6] = {60, 70, 60, 90, 90, 90};

// After a change made through the sale editor: the views under the root
// refreshed, the base modified.
void ApresModificationCompteHote() {
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichagePere->ActualiserFils();
  if (TKOVABase* B = BaseOuverte()) B->SetModifie(false);
}

}  // namespace

TFicheAffichageCompteHote::TFicheAffichageCompteHote(QWidget* AOwner)
    : QWidget(AOwner), QRFactureClient(std::make_unique<TQRFactureClient>()) {
  setObjectName(QStringLiteral("FicheAffichageCompteHote"));
  PanelPrincipal = PanneauBlanc(this);
  PanelListeFacture = new QWidget(PanelPrincipal);
  PanelListeFacture->setObjectName(QStringLiteral("PanelListeFacture"));
  ListeFacture = new TKOVAListe(PanelListeFacture);
  ListeFacture->setObjectName(QStringLiteral("ListeFacture"));
  ListeFacture->SetColor(Qt::white);
  ListeFacture->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeFacture->Options = OG_Modification;
  ListeFacture->SetHauteurLigneDefaut(HauteurLigne);
  ListeFacture->SupprimerColonnes();
  // The sale-number column holds a whole eight-digit number in the grid's font.
  const int LargeurNumero =
      std::max(LargeursCompteHote[0], ListeFacture->fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 10);
  for (int c = 0; c < 6; ++c)
    ListeFacture->AjouterColonne(
        QString::fromUtf8(TitresCompteHote[c]), QString::fromUtf8(SousTitresCompteHote[c]),
        c == 0 ? LargeurNumero : LargeursCompteHote[c], c == 0 ? LargeurNumero : LargeursCompteHote[c], 0, [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerEntete(S, R, C, L); },
        {}, [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); }, {}, {}, {});
  // Two fixed rows, one for each line of the headings; DessinerCellule adds them back when it
  // looks up a row.
  ListeFacture->SetNombreLignesFixes(2);
  ListeFacture->SurSelection = [this](TKOVAListe*) { ListeFactureSurSelection(); };
  ListeFacture->SetTable(&Table);

  PanelBoutonListe = new QWidget(PanelListeFacture);
  BtnAjouter = BoutonPage(PanelBoutonListe, "BtnAjouter", "Ajouter...", 100, 22);
  BtnModifier = BoutonPage(PanelBoutonListe, "BtnModifier", "Modifier", 100, 22);
  BtnSupprimer = BoutonPage(PanelBoutonListe, "BtnSupprimer", "Supprimer", 100, 22);
  BtnImprimer = BoutonPage(PanelBoutonListe, "BtnImprimer", "Imprimer...", 100, 22);
  SurClicBouton(BtnAjouter, [this] { BtnAjouterMouseUp(); });
  SurClicBouton(BtnModifier, [this] { BtnModifierMouseUp(); });
  SurClicBouton(BtnSupprimer, [this] { BtnSupprimerMouseUp(); });
  SurClicBouton(BtnImprimer, [this] { BtnImprimerMouseUp(); });

  PanelAffichage = new QWidget(PanelPrincipal);
  PanelAffichage->setObjectName(QStringLiteral("PanelAffichage"));
  auto* Disposition = new QVBoxLayout(PanelAffichage);
  Disposition->setContentsMargins(0, 0, 0, 0);
  LabelInfo = new QLabel(QStringLiteral("Sélectionnez une facture dans la liste pour afficher les détails."),
                         PanelAffichage);
  LabelInfo->setAlignment(Qt::AlignCenter);
  LabelInfo->setWordWrap(true);
  Disposition->addWidget(LabelInfo);
  // Lends this panel to the account view's entry as the place for its child view, the invoice
  // detail. The Liberer function in EnregistrerCompteHote takes it back.
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageCompteHote->Panneau = PanelAffichage;
  for (TKOVASpeedButton* B : {BtnModifier, BtnSupprimer, BtnImprimer}) B->setEnabled(false);
}

// Table is a member and is destroyed before QWidget deletes the child widgets, so the list must
// drop its pointer to it first.
TFicheAffichageCompteHote::~TFicheAffichageCompteHote() { ListeFacture->SetTable(nullptr); }

THote* TFicheAffichageCompteHote::HoteCourant() const {
  const TKOVABase* B = BaseOuverte();
  if (!B) return nullptr;
  const int N = B->TableHote->NombreSelectionnes();
  if (N == 0) return nullptr;
  const TFichePanelNavigation* Barre = PanelNavigation();
  // The bar's position is brought into the range of the selection: position 5 with three guests
  // selected gives index 2. Without a bar the first selected guest is used.
  return B->TableHote->HoteSelectionne(std::clamp(Barre ? Barre->Position : 0, 0, N - 1));
}

int32_t TFicheAffichageCompteHote::GetLargeurListe() const {
  return ListeFacture->LargeurTotale() + 2 * ListeFacture->LargeurBordure() + 18;
}

void TFicheAffichageCompteHote::Actualiser() {
  // Selection is looked up by row Id, so it is emptied before another guest's rows come in.
  // GererSelection has to follow the refill because it reads both the rows and their selection.
  Table.ViderSelection();
  Table.Remplir(BaseOuverte(), HoteCourant());
  ListeFacture->ViderSelection();
  GererSelection();
  ListeFacture->Actualiser(true);
}

// Goes from rows to sales through IdVente. A sale appears once even if several of its documents
// are selected: an invoice and a credit note of sale 12 give one entry. Rows whose sale is no
// longer in the base are skipped.
std::vector<TVente*> TFicheAffichageCompteHote::VentesSelectionnees() const {
  std::vector<TVente*> V;
  const TKOVABase* B = BaseOuverte();
  if (!B) return V;
  // In the order of the rows.
  for (int i = 0; i < Table.Nombre(); ++i)
    if (const TAffCompteClient* L = Table.Ligne(i); L && Table.EstSelectionne(L->Id))
      if (TVente* X = B->TableVente->VenteParId(L->IdVente); X && std::find(V.begin(), V.end(), X) == V.end())
        V.push_back(X);
  return V;
}

void TFicheAffichageCompteHote::GererSelection() {
  TKOVABase* B = BaseOuverte();
  if (B) {
    // The guests' selection is the guests list's, on which this account
    // stands: it is kept (the sales' guest is the current guest).
    TTableVente& Ventes = *B->TableVente;
    // Selections left from earlier choices are emptied first, so that the base ends up with
    // exactly the sales of the selected rows.
    B->TablePaiement->ViderSelection();
    B->TableSejour->ViderSelection();
    B->TableSupplementPrestation->ViderSelection();
    Ventes.ViderSelection();
    for (TVente* V : VentesSelectionnees()) Ventes.AjouterALaSelection(V);
  }
  // Comes after the sales selection is rebuilt, since the planning is set from it.
  if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
  // Counts rows, not sales: two documents of the same sale also disable the three buttons.
  const bool Un = Table.NombreSelectionnes() == 1;
  BtnImprimer->setEnabled(Un);
  BtnModifier->setEnabled(Un);
  BtnSupprimer->setEnabled(Un);
  if (Un) {
    // The detail covers the hint from then on.
    LabelInfo->hide();
    const std::vector<TVente*> V = VentesSelectionnees();
    // With no row or several, this is not reached and the detail view keeps the sale it had.
    if (TFicheAffichageDetailFacture* D = FicheAffichageDetailFacture(); D && !V.empty()) D->SetVente(V.front());
  }
}

void TFicheAffichageCompteHote::Rafraichir() {
  Table.Remplir(BaseOuverte(), HoteCourant());
  ListeFacture->ViderSelection();
  GererSelection();
  ListeFacture->Actualiser(true);
}

// --- commands --------------------------------------------------------------------------------------

void TFicheAffichageCompteHote::BtnAjouterMouseUp() {
  TKOVABase* B = BaseOuverte();
  const THote* H = HoteCourant();
  if (!B || !H) return;
  TTableVente& Ventes = *B->TableVente;
  // The sale is created in the base before the editor opens, because the editor works on the
  // selected sale. Leaving the editor without accepting therefore needs the deletion steps below.
  TVente* V = Ventes.CreerVente(H->Id, Aujourdhui(), 0);
  if (!V) return;
  Ventes.SelectionnerVente(V);
  const auto& Modifier = ServicesEcrans().ModifierSelectionVente;
  // A missing editor service is handled like an edit that was not accepted.
  if (Modifier && Modifier()) {
    ApresModificationCompteHote();
    return;
  }
  if (!Ventes.PeutSupprimer(V)) {
    AfficherAvertissement("Suppression impossible. Cet article est utilisé.");
    return;
  }
  // Answering no leaves the newly created sale in the base.
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  // The detail view does not own its sale; clearing it here keeps it from holding a pointer to a
  // deleted one.
  if (TFicheAffichageDetailFacture* D = FicheAffichageDetailFacture(); D && D->Vente == V) D->SetVente(nullptr);
  Ventes.SupprimerVente(V);
  // Refilled only after the deletion, so that the rows and the selection no longer refer to the
  // sale. The guests list is then updated too.
  Rafraichir();
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageListeHote->Actualiser();
  B->SetModifie(false);
}

// Edits the first selected sale in row order and returns true only if the editor accepted the
// change; the views are refreshed in that case alone.
bool TFicheAffichageCompteHote::ModifierSelectionCompte() {
  TKOVABase* B = BaseOuverte();
  const std::vector<TVente*> V = VentesSelectionnees();
  if (!B || V.empty()) return false;
  B->TableVente->SelectionnerVente(V.front());
  const auto& Modifier = ServicesEcrans().ModifierSelectionVente;
  if (!Modifier || !Modifier()) return false;
  ApresModificationCompteHote();
  return true;
}

// Deletes the whole sale behind the first selected row, not just the document on that row:
// choosing a credit note removes its sale as well. Whether the sale may be deleted is checked
// before the user is asked.
void TFicheAffichageCompteHote::BtnSupprimerMouseUp() {
  TKOVABase* B = BaseOuverte();
  const std::vector<TVente*> V = VentesSelectionnees();
  if (!B || V.empty()) return;
  TTableVente& Ventes = *B->TableVente;
  TVente* Vente = V.front();
  if (!Ventes.PeutSupprimer(Vente)) {
    AfficherAvertissement("Suppression impossible. Cet article est utilisé.");
    return;
  }
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  // As when adding, the detail view gives up the sale before it is destroyed.
  if (TFicheAffichageDetailFacture* D = FicheAffichageDetailFacture(); D && D->Vente == Vente) D->SetVente(nullptr);
  Ventes.SupprimerVente(Vente);
  Rafraichir();
  if (TFicheAffichage* A = TFicheAffichage::Instance()) A->AffichageListeHote->Actualiser();
  B->SetModifie(false);
}

TQRFactureClient* TFicheAffichageCompteHote::PreparerImpression() {
  const std::vector<TVente*> V = VentesSelectionnees();
  // The sale's current invoice is taken, whichever of its documents is selected.
  const TFacture* F = V.empty() ? nullptr : V.front()->Facture();
  if (!F) return nullptr;
  QRFactureClient->SetFacture(F);
  // The view keeps ownership of the layout, and the next call loads another invoice into the same
  // object.
  return QRFactureClient.get();
}

void TFicheAffichageCompteHote::BtnImprimerMouseUp() {
  if (TQRFactureClient* Q = PreparerImpression()) Apercu(*Q, this);
}

// --- painting --------------------------------------------------------------------------------------

void TFicheAffichageCompteHote::DessinerEntete(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  DessinerEnteteDeuxLignes(S, Rect, Colonne, Ligne, TitresCompteHote, SousTitresCompteHote, 6);
}

void TFicheAffichageCompteHote::DessinerCellule(TKOVAListe* S, const QRect& Rect, int Colonne, int Ligne) {
  // Ligne counts from the first row under the headings, while ArticleLigne counts the headings
  // too: Ligne 0 asks for row 2. A row without an article gives nullptr and is left blank.
  const auto* L = dynamic_cast<const TAffCompteClient*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!L) return;
  // A replaced invoice: which invoice replaced it, across the amount columns.
  if (!L->TexteRemplacement.empty() && Colonne >= 3) {
    EcrireDansZonePeriode(S, VersQString(L->TexteRemplacement), Rect, S->RectangleColonnes(Rect, 3, 5),
                          Colonne > 3 ? 1 : 0);
    return;
  }
  std::string Texte;
  switch (Colonne) {
    case 0: Texte = L->TexteNumeroVente; break;
    case 1: Texte = DateCourte(L->DateVente); break;
    case 2: Texte = L->TexteNumeroDocument; break;
    case 3: Texte = L->TexteRecu; break;
    case 4: Texte = L->TexteAvoir; break;
    default: Texte = L->TexteNonSolde; break;
  }
  S->EcrireTexte(VersQString(Texte), Rect, Colonne == 1 ? 0 : 1, 1, true);
}

// --- layout ----------------------------------------------------------------------------------------

// The panel's OnResize does nothing of its own: the list keeps its height,
// the detail panel takes the rest.
void TFicheAffichageCompteHote::resizeEvent(QResizeEvent* E) {
  QWidget::resizeEvent(E);
  PanelPrincipal->setGeometry(rect());
  const int W = width(), H = height();
  // At a height of 500 the list takes 271, the buttons start at 271 and the detail gets the 200
  // left below 300. At 200 the list shrinks to 171 and the detail to 0; the max calls keep heights
  // from going negative.
  const int HL = std::min(HauteurListe, H);
  PanelListeFacture->setGeometry(0, 0, W, HL);
  ListeFacture->setGeometry(0, 0, W, std::max(0, HL - HauteurBoutons));
  PanelBoutonListe->setGeometry(0, std::max(0, HL - HauteurBoutons), W, HauteurBoutons);
  BtnAjouter->setGeometry(2, 4, 100, 22);
  BtnModifier->setGeometry(104, 4, 100, 22);
  BtnSupprimer->setGeometry(206, 4, 100, 22);
  BtnImprimer->setGeometry(308, 4, 100, 22);
  PanelAffichage->setGeometry(0, HL, W, std::max(0, H - HL));
}

// --- the view --------------------------------------------------------------------------------------

TFicheAffichageCompteHote* FicheAffichageCompteHote() { return EcranVue<TFicheAffichageCompteHote>(TagCompteHote); }

// Describes the view to the shell: its tag, how to refresh it, the width it asks for and what to
// undo when it is released.
void EnregistrerCompteHote(TTableVues& Table) {
  TEcranVue<TFicheAffichageCompteHote> E;
  E.Tag = TagCompteHote;
  E.Liberer = [](TFicheAffichageCompteHote& F) {
    // The panel is withdrawn only if it is still this screen's own, so one set meanwhile by
    // another instance stays in place.
    if (TFicheAffichage* A = TFicheAffichage::Instance(); A && A->AffichageCompteHote->Panneau == F.PanelAffichage)
      A->AffichageCompteHote->Panneau = nullptr;
  };
  E.Actualiser = &TFicheAffichageCompteHote::Actualiser;
  E.Largeur = &TFicheAffichageCompteHote::GetLargeurListe;
  EnregistrerEcran(Table, std::move(E));
}
