/*
 * Shows one day of the current base in three lists: arrivals, departures and events. SetDateAgenda
 * is the centre: the date field, the day arrows and the event search all end there, and it refills
 * the three tables, then has Actualiser bring lists, "nothing" labels and buttons in line. The
 * stay tables hold copied rows with ids, from which a selection finds the sales again and passes
 * them to the planning. The event buttons run their dialog first and then go through
 * ApresChangement, which rebuilds the event rows.
 */
#include "planning/FicheAgenda.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedLayout>
#include <QVBoxLayout>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/AffEvenement.h"
#include "model/Evenement.h"
#include "model/KOVABase.h"
#include "model/Sejour.h"
#include "model/Vente.h"
#include "planning/AffSejour.h"
#include "planning/DispositionAgenda.h"
#include "planning/ListeEvenement.h"
#include "shell/OutilsEcran.h"
#include "planning/SaisieEvenement.h"
#include "shell/FicheMere.h"
#include "shell/SaisieDate.h"

namespace {

constexpr int ContexteAideAgenda = 10030;
constexpr int LargeurNomHote = 250;

// A stay row of the day window: the guest and the unit.
bool AjouterSejourJour(void* Contexte, TKOVAArticle* Article, void*) {
  // The table to fill travels as the untyped context of PourChaqueArrivee and PourChaqueDepart, so
  // both lists share this callback. The row copies names and ids and keeps no pointer to the stay.
  auto& Table = *static_cast<TTableAffSejour*>(Contexte);
  const auto& S = *static_cast<const TSejour*>(Article);
  auto L = std::make_unique<TAffSejour>(&Table);
  L->IdSejour = S.Id;
  L->Arrivee = S.PremiereNuit();
  L->NomHote = S.NomHote();
  L->NomHebergement = S.NomHebergement();
  L->Cle1 = L->NomHote;
  if (const TVente* V = S.Vente()) L->IdVente = V->Id;
  Table.Ajouter(true, std::move(L));
  return false;
}

// The one column of the stays lists: the guest's name in its first 250
// pixels, then the unit in brackets against the right edge.
void ColonneHote(TKOVAListe* Liste) {
  Liste->SupprimerColonnes();
  Liste->AjouterColonne(
      U8("Hôte"), QString(), 400, 400, 0, EcrireTitreColonne, {},
      [](TKOVAListe* S, const QRect& R, int, int Ligne) {
        // Ligne is counted without the fixed rows while ArticleLigne counts them: with one fixed
        // row, data row 0 is asked for as row 1.
        const auto* L = static_cast<const TAffSejour*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
        if (!L) return;
        // In a 400 pixel cell the name is held to the first 250 pixels; in one of 200 it may use
        // all 200. The unit is written over the full cell, so in a narrow one the two can meet.
        S->EcrireTexte(VersQString(L->NomHote),
                       QRect(R.left(), R.top(), std::min(LargeurNomHote, R.width()), R.height()), 0, 1, true);
        S->EcrireTexte(QStringLiteral("(") + VersQString(L->NomHebergement) + QStringLiteral(")"), R, 1, 1, true);
      },
      {}, {}, {});
  Liste->SetNombreLignesFixes(1);
}

// A list over its "nothing" panel: the list shows only when it has rows.
QWidget* ListeSurPanneau(QWidget* Parent, TKOVAListe*& Liste, QLabel*& Aucun, const char* Nom, const char* Vide) {
  auto* Pile = new QWidget(Parent);
  auto* L = new QStackedLayout(Pile);
  // With StackAll the layout leaves both widgets visible, which lets Actualiser decide by itself
  // which of the two shows.
  L->setStackingMode(QStackedLayout::StackAll);
  Liste = new TKOVAListe(Pile);
  Liste->setObjectName(QString::fromLatin1(Nom));
  Liste->GenreSelection = TKOVAListe::Sel_MultiLigne;
  Liste->SetScrollBarStyle(sbsVertical);
  Aucun = new QLabel(U8(Vide), Pile);
  Aucun->setAlignment(Qt::AlignCenter);
  L->addWidget(Liste);
  L->addWidget(Aucun);
  return Pile;
}

}  // namespace

// The three tables are made before the lists that point to them, and the first SetDateAgenda comes
// last because it uses the lists, labels, buttons and date field together.
TFicheAgenda::TFicheAgenda(QWidget* AOwner) : QDialog(AOwner) {
  PreparerDialogue(*this, "Agenda KOVA", ContexteAideAgenda);
  Departs = std::make_unique<TTableAffSejour>();
  Arrivees = std::make_unique<TTableAffSejour>();
  Evenements = std::make_unique<TTableAffEvenement>(nullptr);

  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(6, 6, 6, 6);
  L->setSpacing(4);
  auto* LJour = new QHBoxLayout;
  auto Nav = [this, LJour](const char* Texte, const char* Conseil) {
    auto* B = new TKOVASpeedButton(this);
    B->SetCaption(U8(Texte));
    B->setToolTip(U8(Conseil));
    B->setFixedSize(34, 24);
    LJour->addWidget(B);
    return B;
  };
  BtnEvenementPrecedent = Nav("<<", "Afficher l'évenement précédent");
  BtnJourPrecedent = Nav("<", "Afficher le jour précédent");
  DTPAgenda = CreerChampDate(this, "DTPAgenda", 0);
  DTPAgenda->setDisplayFormat(QStringLiteral("dddd dd MMMM yyyy"));
  LJour->addWidget(DTPAgenda, 1);
  BtnJourSuivant = Nav(">", "Afficher le jour suivant");
  BtnEvenementSuivant = Nav(">>", "Afficher l'évenement suivant");
  L->addLayout(LJour);

  L->addWidget(TitrePanneau(this, " Arrivées :"));
  L->addWidget(ListeSurPanneau(this, ListeArrivee, LabelAucuneArrivee, "ListeArrivee", "Aucun hôte à l'arrivée."), 1);
  L->addWidget(TitrePanneau(this, " Départs :"));
  L->addWidget(ListeSurPanneau(this, ListeDepart, LabelAucunDepart, "ListeDepart", "Aucun hôte au départ."), 1);
  L->addWidget(TitrePanneau(this, " Evénements :"));
  L->addWidget(ListeSurPanneau(this, ListeEvenement, LabelAucunEvenement, "ListeEvenement", "Aucun évenement ce jour."),
               1);

  auto* LB = new QHBoxLayout;
  auto Bouton = [this, LB](const char* Texte, const char* Conseil) {
    auto* B = new TKOVABitBtn(this);
    B->setText(U8(Texte));
    if (Conseil) B->setToolTip(U8(Conseil));
    B->setFixedSize(95, 25);
    LB->addWidget(B);
    return B;
  };
  BtnAjouter = Bouton("Ajouter...", "Ajouter un événement");
  BtnModifier = Bouton("Modifier...", "Modifier l'événement sélectionné");
  BtnSupprimer = Bouton("Supprimer...", "Supprimer l'événement sélectionné");
  BtnHistorique = Bouton("Historique...", nullptr);
  LB->addStretch(1);
  BtnFermer = Bouton("Fermer", nullptr);
  BtnFermer->SetCancel(true);
  L->addLayout(LB);

  ColonneHote(ListeArrivee);
  ColonneHote(ListeDepart);
  ListeEvenement->SupprimerColonnes();
  ListeEvenement->AjouterColonne(
      U8("Commentaire"), QString(), 400, 400, 0, EcrireTitreColonne, {},
      [](TKOVAListe* S, const QRect& R, int, int Ligne) {
        const auto* E = static_cast<const TAffEvenement*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
        if (E) S->EcrireTexte(VersQString(E->Libelle), R, 0, 1, true);
      },
      {}, {}, {});
  ListeEvenement->SetNombreLignesFixes(1);
  // The lists receive plain pointers; the tables stay owned by the form, which has to detach them
  // before they go.
  ListeArrivee->SetTable(Arrivees.get());
  ListeDepart->SetTable(Departs.get());
  Evenements->IndexCourant = TTableAffEvenement::IndexGenre;
  ListeEvenement->SetTable(Evenements.get());

  // The range is set before dateChanged is connected: narrowing it can move the field's date, and
  // that must not count as a day chosen by the user.
  if (const TKOVABase* B = BaseCourante())
    DTPAgenda->setDateRange(VersQDate(B->PremierJour()), VersQDate(B->DernierJour()));
  connect(DTPAgenda, &QDateEdit::dateChanged, this, [this] { DTPAgendaChange(); });
  connect(BtnJourPrecedent, &QAbstractButton::clicked, this, [this] { ChangerJour(-1); });
  connect(BtnJourSuivant, &QAbstractButton::clicked, this, [this] { ChangerJour(1); });
  connect(BtnEvenementPrecedent, &QAbstractButton::clicked, this, [this] { ChercherEvenement(-1); });
  connect(BtnEvenementSuivant, &QAbstractButton::clicked, this, [this] { ChercherEvenement(1); });
  ListeArrivee->SurSelection = [this](TKOVAListe* S) { SelectionnerSejours(S); };
  ListeDepart->SurSelection = [this](TKOVAListe* S) { SelectionnerSejours(S); };
  // Selecting an event only refreshes the buttons, whereas selecting stays also moves the
  // planning.
  ListeEvenement->SurSelection = [this](TKOVAListe*) { Actualiser(); };
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { BtnAjouterMouseUp(); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] { BtnModifierMouseUp(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { BtnSupprimerMouseUp(); });
  connect(BtnHistorique, &QPushButton::clicked, this, [this] { BtnHistoriqueMouseUp(); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrOK); });
  for (TKOVAListe* Liste : {ListeArrivee, ListeDepart, ListeEvenement}) Liste->installEventFilter(this);
  resize(520, 560);
  SetDateAgenda(Aujourdhui());
}

// For a list 480 pixels wide with a border of 1, the column gets 480 - 2 - 18 = 460 pixels, and
// never less than 50. The event is passed on afterwards, so the list still handles its own resize.
bool TFicheAgenda::eventFilter(QObject* Objet, QEvent* E) {
  // Each list's one column takes its width (its scroll bar aside).
  if (E->type() == QEvent::Resize)
    if (auto* Liste = qobject_cast<TKOVAListe*>(Objet))
      Liste->SetLargeurColonne(0, std::max(50, Liste->width() - 2 * Liste->LargeurBordure() - 18));
  return QDialog::eventFilter(Objet, E);
}

// The tables are members and are destroyed before the base class deletes the child widgets.
// Without this the lists would for a while point to freed tables.
TFicheAgenda::~TFicheAgenda() {
  for (TKOVAListe* Liste : {ListeArrivee, ListeDepart, ListeEvenement}) Liste->SetTable(nullptr);
}

void TFicheAgenda::RemplirEvenements() {
  // The date has to be in place before Remplir, which takes no day as argument.
  Evenements->Date = DateAgenda;
  Evenements->Remplir();
  // Every event of the day shows here, whatever the agenda screen hides.
  Evenements->AfficherTout();
}

// Shows the given day without checking it against the base's range; the callers that step or
// search keep to that range themselves. Without a base the two stay lists are simply left empty.
void TFicheAgenda::SetDateAgenda(TJour Jour) {
  DateAgenda = Jour;
  RemplirEvenements();
  // The selections are emptied while the rows they refer to still exist, then the rows are
  // removed.
  Arrivees->ViderSelection();
  Departs->ViderSelection();
  Arrivees->Vider();
  Departs->Vider();
  if (TKOVABase* B = BaseCourante()) {
    B->TableSejour->PourChaqueArrivee(Jour, nullptr, AjouterSejourJour, Arrivees.get());
    B->TableSejour->PourChaqueDepart(Jour, nullptr, AjouterSejourJour, Departs.get());
  }
  // setDate emits dateChanged, which leads back to DTPAgendaChange. The flag makes that call
  // return at once, so the day is not loaded a second time from inside its own loading.
  FSynchro = true;
  DTPAgenda->setDate(VersQDate(Jour));
  FSynchro = false;
  Actualiser();
}

// Brings the window in line with the tables without refilling them, so it can run on every
// selection change. Modify and Delete need at least one selected event.
void TFicheAgenda::Actualiser() {
  const std::pair<TKOVAListe*, QLabel*> Listes[] = {
      {ListeArrivee, LabelAucuneArrivee}, {ListeDepart, LabelAucunDepart}, {ListeEvenement, LabelAucunEvenement}};
  for (const auto& [Liste, Aucun] : Listes) {
    Liste->Actualiser(false);
    const bool Lignes = Liste->Table && Liste->Table->Nombre() > 0;
    Liste->setVisible(Lignes);
    Aucun->setVisible(!Lignes);
  }
  const bool Choix = Evenements->NombreSelectionnes() > 0;
  BtnModifier->setEnabled(Choix);
  BtnSupprimer->setEnabled(Choix);
}

void TFicheAgenda::DTPAgendaChange() {
  if (FSynchro) return;
  const TJour Jour = DepuisQDate(DTPAgenda->date());
  if (Jour != DateAgenda) SetDateAgenda(Jour);
}

// The sum is made in 64 bits, so it cannot wrap before the range test. On the base's last day, a
// step of 1 is dropped silently and the day shown stays.
void TFicheAgenda::ChangerJour(int Sens) {
  const TKOVABase* B = BaseCourante();
  const int64_t Jour = int64_t(DateAgenda) + Sens;
  if (B && (Jour < B->PremierJour() || Jour > B->DernierJour())) return;
  SetDateAgenda(static_cast<TJour>(Jour));
}

void TFicheAgenda::ChercherEvenement(int Sens) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TJour Jour = 0;
  {
    TPatienceGuard Patience("Recherche en cours", 0);
    Jour = JourAgendaVoisin(*B, DateAgenda, Sens);
  }
  if (Jour == 0) {
    AfficherInformation(Sens < 0 ? "Pas d'évenement précédent." : "Pas d'évenement suivant.");
    return;
  }
  SetDateAgenda(Jour);
}

// Replaces the selection of the base's sales with those of the selected stay rows. The sales are
// gathered first and the old selection is emptied afterwards; a row whose sale id finds nothing is
// passed over. If no row is selected, the sales end up with no selection, and the planning is
// still told.
void TFicheAgenda::SelectionnerSejours(TKOVAListe* Liste) {
  TKOVABase* B = BaseCourante();
  auto* Table = static_cast<TTableAffSejour*>(Liste->Table);
  if (!B || !Table) return;
  std::vector<TVente*> Ventes;
  for (int i = 0; i < Table->NombreSelectionnes(); ++i)
    if (const auto* L = static_cast<const TAffSejour*>(Table->ArticleSelectionne(i)))
      if (TVente* V = B->TableVente->VenteParId(L->IdVente)) Ventes.push_back(V);
  B->TableVente->ViderSelections();
  for (TVente* V : Ventes) B->TableVente->AjouterALaSelection(V);
  if (TFicheMere* M = TFicheMere::Instance()) M->CalerPlanningSurSelection();
}

// The events are reread even when the dialog reports no change, so the rows match the base on
// return in either case. Only a reported change goes on to SetModifie.
void TFicheAgenda::ApresChangement(bool Change) {
  RemplirEvenements();
  Actualiser();
  if (Change)
    if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

// The dialog runs while the argument is evaluated, hence before the refresh.
void TFicheAgenda::BtnAjouterMouseUp() { ApresChangement(SaisirEvenement(DateAgenda)); }

// Works on the first selected row, although the list allows several. A row that no longer leads to
// an event opens no dialog but still has the list refreshed.
void TFicheAgenda::BtnModifierMouseUp() {
  const TAffEvenement* L = Evenements->LigneSelectionnee(0);
  TEvenement* E = L ? L->Evenement() : nullptr;
  ApresChangement(E && ModifierEvenement(E));
}

void TFicheAgenda::BtnSupprimerMouseUp() {
  const TAffEvenement* L = Evenements->LigneSelectionnee(0);
  TEvenement* E = L ? L->Evenement() : nullptr;
  TKOVABase* B = BaseCourante();
  // The tests run from left to right, so the question is put only when there are an event and a
  // base to act on.
  if (!E || !B || !DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  B->TableEvenement->SupprimerEvenement(E);
  // The deleted event's row is still in the table here; the refill removes it, and L and E must
  // not be used after that.
  ApresChangement(true);
}

void TFicheAgenda::BtnHistoriqueMouseUp() { ApresChangement(ListerEvenements(nullptr)); }

void OuvrirAgenda() {
  // The form lives on the stack for the length of exec, so closing it also frees its tables.
  TFicheAgenda F(QApplication::activeWindow());
  F.exec();
}
