/*
 * Shows and edits a sale's meals by day in two grids, the default meals above and the other meals
 * below, each with its own table and one column per day. Clicks and typed quantities are sent to
 * the sale, then the tables are reread, so the cells show what the sale really holds. The change
 * event fires when the sale reports that something changed. Day columns are rebuilt when the
 * number of days changes, and sizing follows them because it uses the column width computed there.
 */
#include "planning/SelectionSejourRepas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "LibKOVA/controls/EditionGrille.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Cp1252.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/Compte.h"
#include "model/KOVABase.h"
#include "model/Repas.h"
#include "model/Vente.h"
#include "planning/AffRepas.h"
#include "shell/BoutonsListes.h"
#include "planning/GrilleJours.h"
#include "planning/JoursVente.h"
#include "shell/OutilsEcran.h"
#include "planning/SaisieSupplementFacture.h"
#include "shell/PagesVente.h"
#include "shell/FicheAffichage.h"
#include "shell/ServicesEcrans.h"

namespace {


// Pixels of the panel's width withheld from the day columns. CreerColonnes and Dimensionner both
// use this value, so the column width and the count of visible days stay consistent.
constexpr int ReserveRepas = 144;
constexpr int SansJourRepas = 140;
constexpr TCouleur Orange = 0x0080FF;
// The index of the revenue accounts' class (7) among the account classes.
constexpr uint8_t IndiceClasseProduits = 6;

TKOVASpeedButton* BoutonRepas(QWidget* Parent, const char* Caption, const char* Conseil) {
  TKOVASpeedButton* B = BoutonListe(Parent, U8(Caption), QPixmap(), U8(Conseil));
  B->setFixedHeight(26);
  return B;
}

// The status row is tested first, so its meal id has no influence. Any id other than 1 or 2 falls
// through to "Offert"; the page queries that meal as id 0.
const char* LibelleRepas(const TLigneSupplementRepas& l) {
  if (l.Statut) return "+/-";
  if (l.IdRepas == 1) return "Adulte";
  if (l.IdRepas == 2) return "Enfant";
  return "Offert";
}

void PreparerGrilleRepas(TKOVAListe& L, const char* Nom) {
  L.setObjectName(QString::fromLatin1(Nom));
  PreparerGrilleJours(L);
  L.Options = OG_Modification;
}

}  // namespace

// Stacks three strips: the default meals at a fixed 193 pixels, the other meals taking the
// remaining height, and the buttons at 30. The grids have no day columns yet; these come with the
// first Actualiser, once a sale is set.
TFicheSelectionSejourRepas::TFicheSelectionSejourRepas(QWidget* AOwner)
    : QWidget(AOwner),
      TableRepas(std::make_unique<TTableLigneSupplementRepasDefaut>(BaseCourante())),
      TableAutreRepas(std::make_unique<TTableLigneSupplementAutreRepas>(BaseCourante())) {
  PanelPrincipal = CreerPanneauPrincipal(this);
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(0, 0, 0, 0);
  V->setSpacing(0);

  PanelRepas = new TPanneauJours(PanelPrincipal);
  PanelRepas->setFixedHeight(193);
  TitrePanneau(PanelRepas, " Repas par défaut :")->move(2, 1);
  ListeRepas = new TKOVAListe(PanelRepas);
  PreparerGrilleRepas(*ListeRepas, "ListeRepas");
  auto* Info = new QLabel(PanelRepas);
  Info->setObjectName(QStringLiteral("ImageInformation"));
  Info->setPixmap(GlypheAffichage(&TFicheAffichage::GlyphInformation, "INFORMATION"));
  // The picture (16 pixels) lies in the blanks that start the note.
  Info->setGeometry(4, 150, 16, 16);
  auto* Note = new QLabel(U8("      Un 'double-clic' sur la dernière ligne (+/-), réserve la table pour tous les "
                             "hôtes en chambre. Un deuxiéme 'double-clic' sur la même cellule annule la réservation."),
                          PanelRepas);
  Note->setObjectName(QStringLiteral("NoteRepas"));
  Note->setWordWrap(true);
  Note->setGeometry(4, 150, 700, 36);
  V->addWidget(PanelRepas);

  PanelAutreRepas = new QWidget(PanelPrincipal);
  TitrePanneau(PanelAutreRepas, " Autres repas :")->move(2, 1);
  ListeAutreRepas = new TKOVAListe(PanelAutreRepas);
  PreparerGrilleRepas(*ListeAutreRepas, "ListeAutreRepas");
  V->addWidget(PanelAutreRepas, 1);

  PanelBoutonRepas = new TPanneauJours(PanelPrincipal);
  PanelBoutonRepas->setFixedHeight(30);
  BtnReserver = BoutonRepas(PanelBoutonRepas, "Réserver pour la durée du séjour...",
                       "Réserve la table d'hôtes avec les repas par défaut selon l'occupation des hébergements");
  BtnAnnuler = BoutonRepas(PanelBoutonRepas, "Annuler toutes les réservations...", "Supprime tous les repas de la vente");
  BtnAjouterVente = BoutonRepas(PanelBoutonRepas, "Ajouter une vente...",
                           "Permet d'ajouter une vente de repas à une date qui n'est pas affichée");
  BtnAjouterSupplement = BoutonRepas(PanelBoutonRepas, "Ajouter un repas...",
                                "Permet de créer et d'ajouter une 'autre' repas à la liste des repas");
  PanelBoutonRepas->SurRetaille = [this] { PanelBoutonRepasResize(); };
  V->addWidget(PanelBoutonRepas);
  connect(BtnReserver, &QAbstractButton::clicked, this, [this] { BtnReserverTableMouseUp(); });
  connect(BtnAnnuler, &QAbstractButton::clicked, this, [this] { BtnAnnulerMouseUp(); });
  connect(BtnAjouterVente, &QAbstractButton::clicked, this, [this] { BtnAjouterVenteMouseUp(); });
  connect(BtnAjouterSupplement, &QAbstractButton::clicked, this, [this] { BtnAjouterRepasMouseUp(); });

  // Both grids share the same handlers, which find the right table from the sending grid through
  // TableDe.
  for (TKOVAListe* L : {ListeRepas, ListeAutreRepas}) {
    L->SurUpDownActif = [this](TKOVAListe* S, int C, int R, TypeUpDown U) { return ListeSurUpDownActif(S, C, R, U); };
    L->SurClickUpDown = [this](TKOVAListe* S, int C, int R, TypeUpDown U) { ListeSurClickUpDown(S, C, R, U); };
  }
  // The width of the day columns derives from this panel's width, so a resize rebuilds them.
  // Without a sale there is nothing to lay out.
  PanelRepas->SurRetaille = [this] {
    if (Vente) Actualiser();
  };
}

// The tables are members and go before the child grids, which the QWidget destructor deletes; the
// grids must let go of them first.
TFicheSelectionSejourRepas::~TFicheSelectionSejourRepas() {
  ListeRepas->SetTable(nullptr);
  ListeAutreRepas->SetTable(nullptr);
}

// Any grid other than ListeRepas maps to the other meals' table, so callers must pass one of the
// page's two grids.
TTableLigneSupplementRepas* TFicheSelectionSejourRepas::TableDe(const TKOVAListe* Liste) const {
  return Liste == ListeRepas ? TableRepas.get() : TableAutreRepas.get();
}

// Both tables must know the sale before Actualiser rereads them. Passing the sale already shown
// does nothing, not even a new reading of its lock.
void TFicheSelectionSejourRepas::SetVente(TVente* AVente) {
  if (AVente == Vente) return;
  Vente = AVente;
  TableRepas->Vente = Vente;
  TableAutreRepas->Vente = Vente;
  Verrouillee = Vente && Vente->Verrouillee != 0;
  const TOptionsListe Options = Verrouillee ? 0 : OG_Modification;
  ListeRepas->Options = Options;
  ListeAutreRepas->Options = Options;
  // BtnAjouterSupplement is left out: it creates a meal rather than changing the sale, so it stays
  // usable with a locked sale or none.
  for (TKOVASpeedButton* B : {BtnReserver, BtnAjouterVente, BtnAnnuler}) B->setEnabled(!Verrouillee && Vente);
  Actualiser();
}

// The order is needed: the tables supply the days, the columns are built from those days and set
// LargeurDefaut, and Dimensionner divides by that width.
void TFicheSelectionSejourRepas::Actualiser() {
  TableRepas->Actualiser();
  TableAutreRepas->Actualiser();
  CreerColonnes();
  Dimensionner();
}

void TFicheSelectionSejourRepas::CreerColonnes() {
  // The width is computed once, from the default meals' days, and applied to both grids so that
  // their columns have the same width.
  const int n = TableRepas->Jours.Nombre();
  LargeurDefaut = LargeurColonneJour(PanelRepas->width(), ListeRepas->BevelWidth, n, ReserveRepas, SansJourRepas);
  const auto Fixe = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerFixe(S, R, C, L); };
  const auto Cellule = [this](TKOVAListe* S, const QRect& R, int C, int L) { DessinerCellule(S, R, C, L); };
  const auto Modif = [this](TKOVAListe* S, const QRect& R, int C, int L, int, int, bool& Continuer) {
    Modifier(S, R, C, L, Continuer);
  };
  for (TKOVAListe* L : {ListeRepas, ListeAutreRepas}) {
    // The scroll position is noted before the columns go and restored after the table is attached
    // again, so a rebuild doesn't throw the user back to the first day.
    const int Gauche = L->ColonneGauche, Haut = L->LigneHaut;
    // The grid stays without a table while its columns are replaced, so it is not tied to days
    // that its columns don't match yet.
    L->SetTable(nullptr);
    L->SupprimerColonnes();
    L->AjouterColonne(QString(), QString(), 140, 140, 0, EnteteFixeJours(), Fixe, {}, {}, {}, {});
    CreerColonnesJours(*L, 1, TableDe(L)->Jours, LargeurDefaut, Cellule, Modif);
    L->SetTable(TableDe(L));
    if (Gauche >= 0) L->DefilerVers(Haut, Gauche);
  }
}

void TFicheSelectionSejourRepas::Dimensionner() {
  const int n = TableRepas->Jours.Nombre();
  for (TKOVAListe* L : {ListeRepas, ListeAutreRepas}) {
    const int Biseau = L->BevelWidth;
    // Whole day columns that fit, at most n. With a panel of 1000, a bevel of 1 and 14 days, 840
    // pixels remain: columns of 50 would allow 16, capped to 14, while columns of 80 show 10 and
    // the rest is reached by scrolling. The floor of 1 on the divisor avoids a division by zero.
    const int Visibles =
        std::max(0, std::min((PanelRepas->width() - 2 * Biseau - n - ReserveRepas) / std::max(1, LargeurDefaut), n));
    // The 141 is the fixed label column of 140 plus one pixel. Ten visible days of 80 with a bevel
    // of 1 give 2 + 800 + 141 = 943.
    const int Largeur = 2 * Biseau + Visibles * LargeurDefaut + 141;
    const int Lignes = L->NombreLignes();
    // When some days are hidden, 17 pixels are added instead of 1, to leave room for the
    // horizontal scroll bar.
    const int Hauteur = Lignes * L->HauteurLigneDefaut() + (Visibles < n ? 17 : 1) + 2 * L->LargeurBordure();
    QWidget* P = L->parentWidget();
    // The grid is clipped to its parent, starting 18 pixels down to leave the title free; beyond
    // that size it scrolls.
    L->setGeometry(2, 18, std::min(Largeur + 2 * L->LargeurBordure(), std::max(0, P->width() - 4)),
                   std::min(Hauteur, std::max(0, P->height() - 20)));
  }
  // The note follows the bottom of the grid but goes no lower than 150, where its 36 pixels end at
  // 186, inside the 193 of the panel. The picture uses the same formula to stay in the note's
  // leading blanks.
  if (QWidget* Note = PanelRepas->findChild<QWidget*>(QStringLiteral("NoteRepas")))
    Note->move(4, std::min(150, ListeRepas->geometry().bottom() + 4));
  if (QWidget* Info = PanelRepas->findChild<QWidget*>(QStringLiteral("ImageInformation")))
    Info->move(4, std::min(150, ListeRepas->geometry().bottom() + 4));
}

void TFicheSelectionSejourRepas::PanelBoutonRepasResize() {
  const int W = PanelBoutonRepas->width();
  // The last two buttons share what the first two leave. For a width of 1000 each gets 235: one
  // from 526 to 761, the other from 763 to 998. Below 530 they shrink to nothing.
  const int w = std::max(0, (W - 530) / 2);
  BtnReserver->setGeometry(2, 2, 260, 26);
  BtnAnnuler->setGeometry(264, 2, 260, 26);
  BtnAjouterVente->setGeometry(526, 2, w, 26);
  BtnAjouterSupplement->setGeometry(528 + w, 2, w, 26);
}

void TFicheSelectionSejourRepas::DessinerFixe(TKOVAListe* Sender, const QRect& Rect, int, int Ligne) {
  const TLigneSupplementRepas* l = TableDe(Sender)->Ligne(Ligne);
  if (!l) return;
  if (Sender == ListeRepas)
    Sender->EcrireTexte(U8(LibelleRepas(*l)), Rect, 2, 1, true);
  else
    Sender->EcrireTexte(QString::fromStdString(Cp1252VersUtf8(l->Nom)), Rect, 0, 1, true);
}

void TFicheSelectionSejourRepas::DessinerCellule(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne) {
  TTableLigneSupplementRepas* T = TableDe(Sender);
  const TLigneSupplementRepas* l = T->Ligne(Ligne);
  QPainter* P = Sender->Canvas();
  // The column number serves directly as the day's index, and the row may hold fewer quantities
  // than the grid has columns.
  if (!l || !P || !Vente || Colonne < 0 || Colonne >= int(l->Quantites.size())) return;
  if (!l->Statut) {
    const int32_t q = l->Quantites[size_t(Colonne)];
    // A negative quantity is a marker, not a count: the cell is greyed and ListeSurUpDownActif
    // gives it no arrows.
    if (q < 0)
      GriserCellule(Sender, Rect);
    else
      EcrireNombre(Sender, Rect, q, true);
    return;
  }
  // The day's status, over the arrows' strip too.
  QRect R = Rect;
  R.setRight(Rect.right() + 14);
  QFont F = P->font();
  F.setBold(true);
  P->setFont(F);
  const char* Texte = "+/-";
  // These starting values are the look of a partly booked day, which is why the Partiel case below
  // changes nothing.
  QColor Fond = VersQColor(Orange), Encre = Qt::black;
  switch (EtatRepasJour(*Vente, T->Jours.Element(Colonne))) {
    case TEtatRepasJour::HorsSejour:
      Texte = "hors séjour";
      Fond = VersQColor(clBtnFace);
      break;
    case TEtatRepasJour::Complet:
      Texte = "+";
      Fond = QColor(0, 128, 0);
      Encre = Qt::white;
      break;
    case TEtatRepasJour::Aucun:
      Texte = "-";
      Fond = Qt::red;
      break;
    case TEtatRepasJour::Partiel: break;
  }
  P->fillRect(R, Fond);
  P->setPen(Encre);
  Sender->EcrireTexte(U8(Texte), R, 2, 1, true);
}

// Up is offered from 0, down from 1, so arrows can't take a quantity below zero. Status rows and
// negative quantities get no arrows.
bool TFicheSelectionSejourRepas::ListeSurUpDownActif(TKOVAListe* Sender, int Colonne, int Ligne, TypeUpDown Sens) {
  if (!Vente || Verrouillee) return false;
  const TLigneSupplementRepas* l = TableDe(Sender)->Ligne(Ligne);
  if (!l || l->Statut || Colonne < 0 || Colonne >= int(l->Quantites.size())) return false;
  const int32_t q = l->Quantites[size_t(Colonne)];
  if (q < 0) return false;
  return Sens == TUp || q >= 1;
}

// Checks the arrow's conditions again before touching the sale. The arrows pass a step of 1,
// whereas a typed value goes in whole through FixerQuantiteRepasJour.
void TFicheSelectionSejourRepas::ListeSurClickUpDown(TKOVAListe* Sender, int Colonne, int Ligne, TypeUpDown Sens) {
  if (!ListeSurUpDownActif(Sender, Colonne, Ligne, Sens)) return;
  TTableLigneSupplementRepas* T = TableDe(Sender);
  const TLigneSupplementRepas* l = T->Ligne(Ligne);
  const TJour Jour = T->Jours.Element(Colonne);
  const bool Fait = Sens == TUp ? Vente->FixerRepasJour(l->IdRepas, Jour, 1)
                                : Vente->RetirerRepasJour(l->IdRepas, Jour, 1);
  // Refreshes even when the sale refused the change. The row l belongs to the table being reread
  // and must not be used afterwards.
  Rafraichir();
  if (Fait) Modifie();
}

void TFicheSelectionSejourRepas::Modifier(TKOVAListe* Sender, const QRect& Rect, int Colonne, int Ligne,
                                          bool& Continuer) {
  // Cleared before the guards, so that refused cells are treated as handled too.
  Continuer = false;
  TTableLigneSupplementRepas* T = TableDe(Sender);
  const TLigneSupplementRepas* l = T->Ligne(Ligne);
  if (!l || !Vente || Verrouillee || Colonne < 0 || Colonne >= T->Jours.Nombre()) return;
  const TJour Jour = T->Jours.Element(Colonne);
  if (l->Statut) {
    const TEtatRepasJour Etat = EtatRepasJour(*Vente, Jour);
    if (Etat == TEtatRepasJour::HorsSejour) return;
    bool Fait;
    // The status cell books the day only when all three default meals are at 0; any quantity makes
    // it cancel instead. A day with 0 adults and 2 children is therefore cleared, not completed.
    if (Vente->QuantiteRepasJour(1, Jour) == 0 && Vente->QuantiteRepasJour(2, Jour) == 0 &&
        Vente->QuantiteRepasJour(0, Jour) == 0)
      Fait = Vente->ReserverRepasJour(Jour);
    else
      Fait = Vente->AnnulerRepasJour(Jour);
    RafraichirApres(Sender);
    if (Fait) Modifie();
    return;
  }
  // The id and day are copied because the callbacks below run later, when the table may have been
  // reread and l no longer be valid.
  const int32_t IdRepas = l->IdRepas;
  const bool Defaut = Sender == ListeRepas;
  // Announced for the default meals' grid alone, and matched by FinSaisie in the closing callback
  // under the same condition.
  if (Defaut && DebutSaisie) DebutSaisie(this);
  // Shared by the two callbacks, which outlive this call: the first records whether the sale
  // changed, the second reads it.
  auto Fait = std::make_shared<bool>(false);
  Sender->SaisirTexte(
      Rect, QString::number(std::max(0, l->Quantites[size_t(Colonne)])), true, QString(),
      [this, IdRepas, Jour, Fait](const QString& Texte) {
        int32_t v = 0;
        // Text that can't be read as a quantity leaves Fait false; the refresh on closing then
        // shows the sale's own figure again and no event fires.
        if (Vente && LireEntierCellule(Texte, v, 0)) *Fait = Vente->FixerQuantiteRepasJour(IdRepas, Jour, v);
      },
      [this, Sender, Defaut, Fait] {
        RafraichirApres(Sender);
        if (*Fait) Modifie();
        if (Defaut && FinSaisie) FinSaisie(this);
      });
}

// Rebuilds the columns when the number of days differs from before the reread; otherwise
// repainting is enough and costs neither the layout nor the scroll position. Not for use from a
// cell being edited: see RafraichirApres.
void TFicheSelectionSejourRepas::Rafraichir() {
  const int Jours = TableRepas->Jours.Nombre();
  TableRepas->Actualiser();
  TableAutreRepas->Actualiser();
  if (TableRepas->Jours.Nombre() != Jours) {
    CreerColonnes();
    Dimensionner();
  }
  ListeRepas->update();
  ListeAutreRepas->update();
}

void TFicheSelectionSejourRepas::RafraichirApres(TKOVAListe* Grille) {
  // The quantities at once, the cell left showing what the sale holds while
  // Tab goes on; the day columns, should they change, once the grid's edit
  // has ended.
  const int Jours = TableRepas->Jours.Nombre();
  TableRepas->Actualiser();
  TableAutreRepas->Actualiser();
  ListeRepas->update();
  ListeAutreRepas->update();
  if (TableRepas->Jours.Nombre() != Jours)
    ApresSaisieGrille(Grille, this, [this] {
      CreerColonnes();
      Dimensionner();
    });
}

void TFicheSelectionSejourRepas::Modifie() {
  if (SurModification) SurModification(this);
}

// The sale decides what to book for the whole stay; the event fires only if it reports a change,
// so a second click that books nothing more stays silent.
void TFicheSelectionSejourRepas::BtnReserverTableMouseUp() {
  if (!Vente || Verrouillee) return;
  const bool Fait = Vente->ReserverRepasSejour();
  Rafraichir();
  if (Fait) Modifie();
}

void TFicheSelectionSejourRepas::BtnAnnulerMouseUp() {
  // A sale without meals returns before the confirmation, so the user is not asked about nothing.
  if (!Vente || Verrouillee || !Vente->AvecRepas()) return;
  if (!DemanderConfirmation("Voulez vous annuler toutes les réservations ?")) return;
  const bool Fait = Vente->AnnulerRepas();
  Rafraichir();
  if (Fait) Modifie();
}

void TFicheSelectionSejourRepas::BtnAjouterVenteMouseUp() {
  if (!Vente || Verrouillee) return;
  TJour Jour = Aujourdhui();
  TRepas* Repas = nullptr;
  int32_t Quantite = 1;
  // The dialog starts from today and a quantity of 1. Accepting it without choosing a meal is
  // treated like cancelling.
  if (!SaisirRepas("Ajouter un supplément :", Jour, Repas, Quantite) || !Repas) return;
  const bool Fait = Vente->FixerRepasJour(Repas->Id, Jour, Quantite);
  // The chosen day may lie outside the displayed ones, so the columns are rebuilt without
  // comparing day counts as Rafraichir does.
  Actualiser();
  if (Fait) Modifie();
}

// Works without a sale and on a locked one. The account class is selected before the assistant
// opens. The callback holds this page, which must still exist when the new meal is validated.
void TFicheSelectionSejourRepas::BtnAjouterRepasMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  B->TableClasseCompte->SelectionnerClasse(IndiceClasseProduits);
  if (const auto& Assistant = ServicesEcrans().AjouterRepas) Assistant([this] { FaireSurSaisieRepasValide(); });
}

// Rereads the tables so that the newly created meal can appear; with no sale shown there is
// nothing to refresh.
void TFicheSelectionSejourRepas::FaireSurSaisieRepasValide() {
  if (Vente) Actualiser();
}

void AfficherSelectionSejourRepas(QWidget* Panneau) { AfficherPage(PageRepas, Panneau); }

void LibererSelectionSejourRepas() { LibererPage(PageRepas); }

TFicheSelectionSejourRepas* FicheSelectionSejourRepas() { return PageAffichee<TFicheSelectionSejourRepas>(PageRepas); }
