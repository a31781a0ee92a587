/*
 * Shows the open base's events in a modal list where they can be added, edited, deleted, suspended
 * or resumed. The grid works directly on the base's event table, which also holds the selection
 * that the buttons and commands read. Each command that changes something ends in Conclure, which
 * sets Modifie, calls the base's SetModifie and refreshes the grid and buttons. ListerEvenements
 * runs the whole cycle: it builds the dialog, sets the table's selection, refreshes, waits for the
 * user and returns Modifie.
 */
#include "planning/ListeEvenement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/Evenement.h"
#include "model/KOVABase.h"
#include "shell/OutilsEcran.h"
#include "planning/SaisieEvenement.h"
#include "shell/FicheAffichage.h"

namespace {
constexpr int ContexteAideListe = 10030;
constexpr int ColonneActif = 3;
}  // namespace

const char* LibelleFrequence(uint8_t Recurrence) {
  static const char* const Libelles[] = {"Ponctuelle",    "Hebdomadaire", "Mensuelle",
                                         "Trimestrielle", "Semestrielle", "Annuelle"};
  // Recurrence is unsigned, so one upper check covers every bad value: 5 gives "Annuelle", 6 and
  // above an empty string. The result is never null.
  return Recurrence < 6 ? Libelles[Recurrence] : "";
}

TFicheListeEvenement::TFicheListeEvenement(QWidget* AOwner) : QDialog(AOwner) {
  PreparerDialogue(*this, "Liste de tous les évenements : ", ContexteAideListe);
  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(6, 6, 6, 6);
  L->setSpacing(4);
  L->addWidget(TitrePanneau(this, "Liste de tous les évenements : "));
  ListeEvenement = new TKOVAListe(this);
  ListeEvenement->setObjectName(QStringLiteral("ListeEvenement"));
  ListeEvenement->GenreSelection = TKOVAListe::Sel_MultiLigne;
  ListeEvenement->Options = OG_Modification;
  ListeEvenement->SetScrollBarStyle(sbsVertical);
  ListeEvenement->SupprimerColonnes();
  // The painters receive a data row, while ArticleLigne also counts the fixed rows: with one
  // header row, data row 0 is asked for as row 1. The result can be null, so each painter tests
  // it.
  auto Ev = [](TKOVAListe* S, int Ligne) {
    return static_cast<const TEvenement*>(S->ArticleLigne(Ligne + S->NombreLignesFixes()));
  };
  ListeEvenement->AjouterColonne(U8("Commentaire"), QString(), 400, 400, 0, EcrireTitreColonne, {},
                                 [Ev](TKOVAListe* S, const QRect& R, int, int Ligne) {
                                   if (const TEvenement* e = Ev(S, Ligne))
                                     S->EcrireTexte(VersQString(e->Texte), R, 0, 1, true);
                                 },
                                 {}, {}, {});
  ListeEvenement->AjouterColonne(U8("Fréquence"), QString(), 100, 100, 0, EcrireTitreColonne, {},
                                 [Ev](TKOVAListe* S, const QRect& R, int, int Ligne) {
                                   if (const TEvenement* e = Ev(S, Ligne))
                                     S->EcrireTexte(U8(LibelleFrequence(e->Recurrence)), R, 2, 1, true);
                                 },
                                 {}, {}, {});
  // As wide as its title in the header's bold font.
  QFont Gras = ListeEvenement->font();
  Gras.setBold(true);
  // At least 100 pixels, with 8 added to the measured title: a title of 110 gives 118, one of 80
  // gives 100.
  const int LargeurCreation = std::max(100, QFontMetrics(Gras).horizontalAdvance(U8("Date de création")) + 8);
  ListeEvenement->AjouterColonne(U8("Date de création"), QString(), LargeurCreation, LargeurCreation, 0,
                                 EcrireTitreColonne, {},
                                 [Ev](TKOVAListe* S, const QRect& R, int, int Ligne) {
                                   if (const TEvenement* e = Ev(S, Ligne))
                                     S->EcrireTexte(QString::fromStdString(DateCourte(e->Date)), R, 2, 1, true);
                                 },
                                 {}, {}, {});
  ListeEvenement->AjouterColonne(
      U8("Actif"), QString(), 60, 60, 0, EcrireTitreColonne, {},
      [Ev](TKOVAListe* S, const QRect& R, int, int Ligne) {
        const TEvenement* e = Ev(S, Ligne);
        if (!e) return;
        const QPixmap G = e->Suspendu ? GlypheAffichage(&TFicheAffichage::GlyphCroixRouge, "CROIX_ROUGE")
                                      : GlypheAffichage(&TFicheAffichage::GlyphCocheVerte, "COCHE_VERTE");
        // Fitted in the cell, its proportions kept.
        const QSize T = G.size().scaled(R.adjusted(2, 2, -2, -2).size(), Qt::KeepAspectRatio);
        // T is the glyph scaled to the cell less 2 pixels on each side, then centred: a 32 x 32
        // glyph in a 60 x 20 cell is drawn 16 x 16.
        S->DessinerImage(G, QRect(R.center() - QPoint(T.width() / 2, T.height() / 2), T), true);
      },
      {}, {},
      [this](TKOVAListe*, const QRect&, int, int Ligne, int, int, bool& Continuer) {
        // The edit ends at once: the action is the whole change.
        Continuer = false;
        // Ligne is a data row here; BasculerActif adds the fixed rows itself.
        BasculerActif(Ligne);
      });
  ListeEvenement->SetNombreLignesFixes(1);
  // Without an open base the grid simply stays without a table. The date index is set on the
  // base's own table, so it remains in force after the dialog closes.
  if (TTableEvenement* T = Table()) {
    T->IndexCourant = TTableEvenement::IndexDate;
    ListeEvenement->SetTable(T);
  }
  ListeEvenement->SurSelection = [this](TKOVAListe*) { Actualiser(); };
  L->addWidget(ListeEvenement, 1);

  auto* LB = new QHBoxLayout;
  auto Bouton = [this, LB](const char* Texte) {
    auto* B = new TKOVABitBtn(this);
    B->setText(U8(Texte));
    B->setFixedSize(100, 25);
    LB->addWidget(B);
    return B;
  };
  BtnAjouter = Bouton("Ajouter");
  BtnModifier = Bouton("Modifier");
  BtnSupprimer = Bouton("Supprimer");
  LB->addStretch(1);
  BtnFermer = Bouton("Fermer");
  BtnFermer->SetCancel(true);
  L->addLayout(LB);
  connect(BtnAjouter, &QPushButton::clicked, this, [this] { BtnAjouterMouseUp(); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] { BtnModifierMouseUp(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { BtnSupprimerMouseUp(); });
  // The result code carries nothing: ListerEvenements ignores what exec returns and reads Modifie.
  connect(BtnFermer, &QPushButton::clicked, this, [this] { done(mrOK); });
  resize(700, 420);
}

// The table belongs to the base and outlives the dialog, so the grid lets go of it first. The grid
// is still valid here, since child widgets are destroyed after this body.
TFicheListeEvenement::~TFicheListeEvenement() { ListeEvenement->SetTable(nullptr); }

// Looked up at each call rather than kept, so it follows the open base; null when there is none.
TTableEvenement* TFicheListeEvenement::Table() const {
  const TKOVABase* B = BaseCourante();
  return B ? B->TableEvenement.get() : nullptr;
}

void TFicheListeEvenement::resizeEvent(QResizeEvent* E) {
  QDialog::resizeEvent(E);
  // The comment takes what the other columns leave.
  int Autres = 0;
  for (int c = 1; c < 4; ++c)
    if (const TColonne* Col = ListeEvenement->Colonne(c)) Autres += Col->Largeur;
  // For a grid 688 wide with a border of 1 and other columns of 100, 110 and 60: 688 - 2 - 270 -
  // 20 = 396. Below 100 the column stops shrinking.
  const int Reste = ListeEvenement->width() - 2 * ListeEvenement->LargeurBordure() - Autres - 20;
  ListeEvenement->SetLargeurColonne(0, std::max(100, Reste));
}

void TFicheListeEvenement::Actualiser() {
  ListeEvenement->Actualiser(false);
  const TTableEvenement* T = Table();
  // Adding needs only a base, while the other two commands also need a selection.
  const bool Choix = T && T->NombreSelectionnes() > 0;
  BtnAjouter->setEnabled(T != nullptr);
  BtnModifier->setEnabled(Choix);
  BtnSupprimer->setEnabled(Choix);
}

void TFicheListeEvenement::Conclure() {
  // Never set back to 0, so one change is enough for ListerEvenements to return true, whatever is
  // cancelled afterwards.
  Modifie = 1;
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
  Actualiser();
}

void TFicheListeEvenement::BasculerActif(int Ligne) {
  auto* e = static_cast<TEvenement*>(ListeEvenement->ArticleLigne(Ligne + ListeEvenement->NombreLignesFixes()));
  if (!e) return;
  // Written straight into the base's event, so the change stands however the dialog is closed.
  e->Suspendu = e->Suspendu ? 0 : 1;
  Conclure();
}

void TFicheListeEvenement::BtnAjouterMouseUp() {
  if (SaisirEvenement(Aujourdhui())) Conclure();
}

void TFicheListeEvenement::BtnModifierMouseUp() {
  TTableEvenement* T = Table();
  // Only the first selected event is edited, even when several are selected.
  if (T && ModifierEvenement(T->EvenementSelectionne(0))) Conclure();
}

void TFicheListeEvenement::BtnSupprimerMouseUp() {
  TTableEvenement* T = Table();
  if (!T || T->NombreSelectionnes() == 0) return;
  if (!DemanderConfirmation("Souhaitez vous supprimer la sélection ?")) return;
  // The ids are copied before the first deletion, so the loop below doesn't walk a selection whose
  // events are disappearing.
  std::vector<int32_t> Ids;
  for (int i = 0; i < T->NombreSelectionnes(); ++i) Ids.push_back(T->IdSelectionne(i));
  for (int32_t Id : Ids) {
    TEvenement* e = T->ChercherParId(Id);
    T->SupprimerEvenement(e);
  }
  // Cleared before Conclure, because its refresh enables Modifier and Supprimer from the number of
  // selected events.
  T->ViderSelection();
  Conclure();
}

bool ListerEvenements(TEvenement* Evenement) {
  TFicheListeEvenement F(QApplication::activeWindow());
  if (TTableEvenement* T = BaseCourante() ? BaseCourante()->TableEvenement.get() : nullptr) {
    if (Evenement)
      T->SelectionnerSeul(Evenement->Id);
    else
      T->ViderSelection();
  }
  // Needed after the selection is set: the constructor leaves the buttons' enabled state alone,
  // and the grid has yet to show the new selection.
  F.Actualiser();
  F.exec();
  return F.Modifie != 0;
}
