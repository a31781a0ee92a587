/*
 * Shows the sales whose deposit is late in a modal dialog, where their alerts can be suspended or
 * the selected sales opened for changes. OuvrirListeAlerte fills the table, refreshes the grid,
 * then runs the dialog; Remplir changes the rows alone, so Actualiser has to follow it for the
 * grid and the buttons to match. Both suspend buttons end in Suspendre, which writes to the base
 * and rebuilds the rows from it. A selection made in the grid is carried to the base and to the
 * planning of the main window. The base is fetched afresh at each use, as there may be none.
 */
#include "shell/ListeAlerte.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/Messages.h"
#include "model/KOVABase.h"
#include "model/Vente.h"
#include "shell/AlertesAcompte.h"
#include "shell/BoutonAffichage.h"
#include "shell/FicheMere.h"
#include "shell/FicheOnglet.h"
#include "shell/ServicesEcrans.h"

namespace {


struct TColonneAlerte {
  const char* Titre;
  const char* SousTitre;
  int Largeur;
  int Alignement;  // 0 left, 1 right
};
// The first three widths add up to 150 + 100 + 100 = 350, which is LargeursFixes: resizeEvent
// relies on that sum to size the fourth column, so they change together. The count 4 is written
// out in the loop and in the bounds checks below and has to follow a new column as well.
constexpr TColonneAlerte Colonnes[] = {{"Hôte", "", 150, 0},
                                       {"Réservation du", "", 100, 1},
                                       {"Arrivée", "prévue le", 100, 1},
                                       {"Hébergement", "", 200, 0}};

}  // namespace

TFicheListeAlerte::TFicheListeAlerte(QWidget* AOwner) : QDialog(AOwner) {
  setWindowTitle(QStringLiteral("Liste des séjours en alerte pour acompte non perçu"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(QFont(QStringLiteral("Arial"), 9));
  auto* L = new QVBoxLayout(this);
  PanelCommande = new QWidget(this);
  auto* LC = new QHBoxLayout(PanelCommande);
  LC->setContentsMargins(0, 0, 0, 0);
  auto Bouton = [this, LC](const QString& Texte) {
    auto* B = new TKOVABitBtn(PanelCommande);
    B->setText(Texte);
    B->setMinimumSize(B->fontMetrics().horizontalAdvance(Texte) + 24, 26);
    LC->addWidget(B);
    return B;
  };
  BtnSuspendreTout = Bouton(QStringLiteral("Suspendre toutes les alertes"));
  BtnModifier = Bouton(QStringLiteral("Modifier..."));
  BtnModifier->setToolTip(QStringLiteral("Voir les caractèristiques des séjours sélectionnés"));
  BtnSuspendreSelection = Bouton(QStringLiteral("Suspendre la sélection"));
  LC->addStretch(1);
  BtnFermer = BoutonFermer(PanelCommande);
  BtnFermer->setMinimumHeight(26);
  LC->addWidget(BtnFermer);
  // Enter closes the list: no key suspends alerts, least of all every one.
  for (TKOVABitBtn* B : {BtnSuspendreTout, BtnModifier, BtnSuspendreSelection}) B->setAutoDefault(false);
  BtnFermer->setDefault(true);
  L->addWidget(PanelCommande);

  ListeVente = new TKOVAListe(this);
  ListeVente->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeVente->SetHauteurLigneDefaut(HauteurLigne);
  ListeVente->SupprimerColonnes();
  for (int c = 0; c < 4; ++c) {
    const TColonneAlerte& C = Colonnes[c];
    ListeVente->AjouterColonne(
        QString::fromUtf8(C.Titre), QString::fromUtf8(C.SousTitre), C.Largeur, C.Largeur, 0,
        [this](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerEntete(S, R, Co, Li); }, {},
        [this](TKOVAListe* S, const QRect& R, int Co, int Li) { DessinerCellule(S, R, Co, Li); }, {}, {}, {});
  }
  ListeVente->SetNombreLignesFixes(1);
  ListeVente->SetTable(&Table);
  // After SetNombreLignesFixes, which makes row 0 the heading. Its 40 pixels hold the two lines of
  // 20 that DessinerEntete draws for "Arrivée" / "prévue le".
  ListeVente->SetHauteurLigne(0, HauteurTitre);
  ListeVente->SurSelection = [this](TKOVAListe*) { ListeVenteSurSelection(); };
  L->addWidget(ListeVente, 1);

  connect(BtnSuspendreTout, &QPushButton::clicked, this, [this] { BtnSuspendreToutClick(); });
  connect(BtnSuspendreSelection, &QPushButton::clicked, this, [this] { BtnSuspendreSelectionClick(); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] { BtnModifierClick(); });
  resize(760, 420);
}

void TFicheListeAlerte::DessinerEntete(TKOVAListe* S, const QRect& R, int Colonne, int) {
  if (Colonne < 0 || Colonne >= 4) return;
  const TColonneAlerte& C = Colonnes[Colonne];
  const QString SousTitre = QString::fromUtf8(C.SousTitre);
  if (SousTitre.isEmpty()) {
    S->EcrireTexte(QString::fromUtf8(C.Titre), R, 2, 1, true);
    return;
  }
  // A title of two lines: the first in the top 20 pixels, the second below.
  const QRect Haut(R.left(), R.top(), R.width(), HauteurLigne);
  const QRect Bas(R.left(), R.top() + HauteurLigne, R.width(), R.height() - HauteurLigne);
  S->EcrireTexte(QString::fromUtf8(C.Titre), Haut, 2, 1, true);
  S->EcrireTexte(SousTitre, Bas, 2, 1, true);
}

void TFicheListeAlerte::DessinerCellule(TKOVAListe* S, const QRect& R, int Colonne, int Ligne) {
  // Ligne counts from the first row under the heading, ArticleLigne from the top of the grid: with
  // one fixed row, Ligne 0 is grid row 1. The cast gives null for a missing row or one of another
  // type, and nothing is written.
  const auto* A = dynamic_cast<const TAffAlerte*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  if (!A || Colonne < 0 || Colonne >= 4) return;
  S->EcrireTexte(QString::fromStdString(A->Texte(Colonne)), R, Colonnes[Colonne].Alignement, 1, true);
}

// With a list 760 pixels wide and a border of 1, the last column gets 760 - 2 - 350 = 408. The
// floor of 5 keeps the width positive when the window is narrower than the fixed columns.
void TFicheListeAlerte::resizeEvent(QResizeEvent* E) {
  QDialog::resizeEvent(E);
  // "Hébergement" takes the rest of the width.
  ListeVente->SetLargeurColonne(3, std::max(5, ListeVente->width() - 2 * ListeVente->LargeurBordure() - LargeursFixes));
}

void TFicheListeAlerte::Remplir() {
  const TKOVABase* B = BaseOuverte(TSourceBase::FicheMereSeule);
  // Without an open base the table is emptied, so no row refers to a sale that is gone.
  Table.Remplir(B ? LignesAlertesAcompte(*B) : std::vector<TLigneAlerte>{});
}

void TFicheListeAlerte::Actualiser() {
  ListeVente->Actualiser(false);
  const bool Selection = Table.NombreSelectionnes() > 0;
  BtnModifier->setEnabled(Selection);
  BtnSuspendreSelection->setEnabled(Selection);
}

void TFicheListeAlerte::ListeVenteSurSelection() {
  TKOVABase* B = BaseOuverte(TSourceBase::FicheMereSeule);
  if (B) SelectionnerVentes(*B, Table.VentesSelectionnees());
  Actualiser();
  if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
}

void TFicheListeAlerte::Suspendre(const std::vector<int32_t>& Ventes) {
  TKOVABase* B = BaseOuverte(TSourceBase::FicheMereSeule);
  // An empty choice leaves before SetModifie, so a click with nothing selected does not touch the
  // base.
  if (!B || Ventes.empty()) return;
  // Each sale's alert switched off: it leaves the list.
  for (int32_t Id : Ventes)
    if (TVente* V = B->TableVente->VenteParId(Id)) B->TableVente->FixerAlerteAcompteCoupee(V, 1);
  B->SetModifie(false);
  // Ventes may be the table's own list, which this refills: it is not to be read after this point.
  Remplir();
  Actualiser();
}

void TFicheListeAlerte::BtnSuspendreToutClick() {
  // Every sale of the list at once: only on the user's word.
  if (Table.Ventes().empty() || !DemanderConfirmation(MessageSuspendreTout)) return;
  Suspendre(Table.Ventes());
}

void TFicheListeAlerte::BtnSuspendreSelectionClick() { Suspendre(Table.VentesSelectionnees()); }

void TFicheListeAlerte::BtnModifierClick() {
  const auto& S = ServicesEcrans();
  // The service may not be installed, and the click then does nothing. It takes no argument: the
  // selection reached the base earlier, through ListeVenteSurSelection.
  if (Table.NombreSelectionnes() == 0 || !S.ModifierSelectionVente) return;
  if (!S.ModifierSelectionVente()) return;
  Actualiser();
  if (TKOVABase* B = BaseOuverte(TSourceBase::FicheMereSeule)) B->SetModifie(false);
}

void OuvrirListeAlerte() {
  {
    // The inner block destroys the dialog before the alert button is brought up to date.
    TFicheListeAlerte F(TFicheMere::Instance());
    F.Remplir();
    F.Actualiser();
    F.exec();
  }
  if (TFicheBoutonAffichage* B = FicheBoutonAffichage()) B->ActualiserAlerte();
}
