/*
 * Edits the current base's closure periods through a calendar and a list that show the same table.
 * A drag on the calendar, the three buttons and a click on a date cell all change the table
 * directly, then hand the outcome to Conclure, which records a change or reports a refusal and
 * refreshes both views. The table belongs to the base and is fetched again when needed, so
 * pointers to closures are looked up afresh after a dialog. An event filter on the application
 * handles Esc and is lifted while a cell's date dialog is open.
 */
#include "planning/FicheFermeture.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Aide.h"
#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/Dessin.h"
#include "LibKOVA/controls/KOVACalendrier.h"
#include "LibKOVA/controls/KOVAListe.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "model/Fermeture.h"
#include "model/KOVABase.h"
#include "shell/OutilsEcran.h"
#include "shell/FicheAffichage.h"
#include "shell/Glyphes.h"
#include "shell/SaisieDate.h"

namespace {

constexpr int ContexteAideFermetures = 11040;
constexpr int HauteurBoutons = 26;
const char* const MessageRefus = "Fermeture impossible. Au moins un séjour est présent sur la période.";

}  // namespace

// Builds the panels from top to bottom, then attaches the table and the callbacks. Buttons are not
// given their enabled state here: the caller runs Actualiser once before showing the form.
TFicheFermeture::TFicheFermeture(QWidget* AOwner) : QDialog(AOwner) {
  PreparerDialogue(*this, "Périodes de fermeture", ContexteAideFermetures);

  auto* L = new QVBoxLayout(this);
  L->setContentsMargins(6, 6, 6, 6);
  L->setSpacing(6);
  PanelCalendrier = new QWidget(this);
  auto* LC = new QVBoxLayout(PanelCalendrier);
  LC->setContentsMargins(0, 0, 0, 0);
  LC->addWidget(TitrePanneau(PanelCalendrier, " Calendrier des fermetures :"));
  KOVACalendrier1 = new TKOVACalendrier(PanelCalendrier);
  KOVACalendrier1->setObjectName(QStringLiteral("KOVACalendrier1"));
  KOVACalendrier1->GenreSelection = Sel_MultiCellule;
  KOVACalendrier1->setMinimumHeight(230);
  LC->addWidget(KOVACalendrier1, 1);
  L->addWidget(PanelCalendrier, 3);

  PanelListe = new QWidget(this);
  auto* LL = new QVBoxLayout(PanelListe);
  LL->setContentsMargins(0, 0, 0, 0);
  LL->setSpacing(2);
  LL->addWidget(TitrePanneau(PanelListe, " Liste des fermetures :"));
  auto* LB = new QHBoxLayout;
  auto Bouton = [this](const char* Texte, const char* Conseil) {
    auto* B = new TKOVABitBtn(PanelListe);
    B->setText(U8(Texte));
    B->setToolTip(U8(Conseil));
    B->setFixedHeight(HauteurBoutons);
    return B;
  };
  BtnAjouter = Bouton("Ajouter", "Ajouter une période de fermeture.");
  BtnModifier = Bouton("Modifier", "Modifier la période sélectionnée.");
  BtnSupprimer = Bouton("Supprimer", "Supprimer la période sélectionnée.");
  for (TKOVABitBtn* B : {BtnAjouter, BtnModifier, BtnSupprimer}) LB->addWidget(B, 1);
  LL->addLayout(LB);
  ListeFermeture = new TKOVAListe(PanelListe);
  ListeFermeture->setObjectName(QStringLiteral("ListeFermeture"));
  // With a single row selectable, FermetureSelectionnee(0) is the whole selection for the rest of
  // the form.
  ListeFermeture->GenreSelection = TKOVAListe::Sel_MonoLigne;
  ListeFermeture->Options = OG_Modification;
  ListeFermeture->SetScrollBarStyle(sbsVertical);
  LL->addWidget(ListeFermeture, 1);
  L->addWidget(PanelListe, 2);

  auto* PanelCommentaire = new QWidget(this);
  auto* LCo = new QHBoxLayout(PanelCommentaire);
  LCo->setContentsMargins(0, 0, 0, 0);
  auto* Info = new QLabel(PanelCommentaire);
  Info->setPixmap(GlypheAffichage(&TFicheAffichage::GlyphInformation, "INFORMATION"));
  Info->setAlignment(Qt::AlignTop);
  LCo->addWidget(Info);
  auto* Texte = new QLabel(PanelCommentaire);
  Texte->setWordWrap(true);
  Texte->setText(
      U8("<i>      Faîtes un cliquer-glisser diectement sur le calendrier pour saisir ou modifier des "
         "périodes de fermeture qui seront visibles sur le planning.</i>"));
  LCo->addWidget(Texte, 1);
  L->addWidget(PanelCommentaire);

  auto* LF = new QHBoxLayout;
  LF->addStretch(1);
  BtnFermer = new TKOVABitBtn(this);
  BtnFermer->setText(U8("Fermer"));
  BtnFermer->setFixedSize(90, HauteurBoutons);
  LF->addWidget(BtnFermer);
  L->addLayout(LF);

  // The base's closures, in date order.
  if (TTableFermeture* T = Table()) {
    // The table outlives the form, so a selection may remain from earlier use; it is emptied
    // before the list is attached.
    T->ViderSelection();
    T->IndexCourant = TTableFermeture::IndexPremierJour;
  }
  KOVACalendrier1->SetDateCourante(Aujourdhui());
  // Called for each painted day, so a change in the table shows at the next repaint with nothing
  // to keep in step.
  KOVACalendrier1->SurCouleurCellule = [this](QObject*, int Jour) -> TCouleur {
    const TTableFermeture* T = Table();
    return T && T->FermetureDuJour(Jour) ? clRed : clBtnFace;
  };
  // The colours are the reverse of the ordinary ones: a selected open day turns red and a selected
  // closed day turns plain, so the selection stands out over both.
  KOVACalendrier1->SurCouleurSelection = [this](QObject*, int Jour) -> TCouleur {
    const TTableFermeture* T = Table();
    return T && T->FermetureDuJour(Jour) ? clBtnFace : clRed;
  };
  KOVACalendrier1->SurSelection = [this](QObject*, int Debut, int Fin) { KOVACalendrier1SurSelection(Debut, Fin); };

  ListeFermeture->SupprimerColonnes();
  // c is captured by value, so each column keeps its own number after the loop: 0 writes the first
  // day, 1 the last.
  for (int c = 0; c < 2; ++c)
    ListeFermeture->AjouterColonne(
        U8(c == 0 ? "Début" : "Fin"), QString(), 100, 100, 0, EcrireTitreColonne, {},
        [c](TKOVAListe* S, const QRect& R, int, int Ligne) {
          if (const auto* F = static_cast<const TFermeture*>(S->ArticleLigne(Ligne + S->NombreLignesFixes())))
            S->EcrireTexte(QString::fromStdString(DateCourte(c == 0 ? F->PremierJour : F->DernierJour)), R, 2, 1, true);
        },
        {}, {},
        [this](TKOVAListe*, const QRect&, int C, int Ligne, int, int, bool& Continuer) {
          // The click is answered by a date dialog, which ModifierDate runs along with the checks
          // and the change to the table.
          Continuer = false;
          ModifierDate(C, Ligne);
        });
  ListeFermeture->SetNombreLignesFixes(1);
  ListeFermeture->SetTable(Table());
  ListeFermeture->SurSelection = [this](TKOVAListe*) { Actualiser(); };
  ListeFermeture->installEventFilter(this);

  connect(BtnAjouter, &QPushButton::clicked, this, [this] { BtnAjouterMouseUp(); });
  connect(BtnModifier, &QPushButton::clicked, this, [this] { BtnModifierMouseUp(); });
  connect(BtnSupprimer, &QPushButton::clicked, this, [this] { BtnSupprimerMouseUp(); });
  connect(BtnFermer, &QPushButton::clicked, this, [this] { reject(); });
  InstallerEchap();
  resize(450, 596);
}

// The application's filter is taken off while the form is still whole, before its child widgets
// are destroyed.
TFicheFermeture::~TFicheFermeture() { RetirerEchap(); }

// Null when no base is open, a case the callers test for. The table stays owned by the base.
TTableFermeture* TFicheFermeture::Table() const {
  const TKOVABase* B = BaseCourante();
  return B ? B->TableFermeture.get() : nullptr;
}

// Esc closes the form while it is the active window, whichever control
// has the focus; not while a date dialog of a cell is open.
void TFicheFermeture::InstallerEchap() {
  // The flag keeps the calls paired, so that a repeated install or removal does nothing. It is
  // also read by eventFilter.
  if (FEchap) return;
  qApp->installEventFilter(this);
  FEchap = true;
}

void TFicheFermeture::RetirerEchap() {
  if (!FEchap) return;
  qApp->removeEventFilter(this);
  FEchap = false;
}

// Serves two installations: one on the list, for its resizes, and one on the application, for Esc.
// The list's stays in place when the other is lifted, so events still arrive here during a date
// dialog, and FEchap has to be tested as well.
bool TFicheFermeture::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == ListeFermeture && E->type() == QEvent::Resize) DisposerColonnes();
  // The key counts only if it is aimed at a widget of this window while the window is active.
  // Answering true stops it there, so the control with the focus does not act on it too.
  if (FEchap && E->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(E)->key() == Qt::Key_Escape &&
      QApplication::activeWindow() == this && Objet->isWidgetType() && static_cast<QWidget*>(Objet)->window() == this) {
    reject();
    return true;
  }
  return QDialog::eventFilter(Objet, E);
}

void TFicheFermeture::resizeEvent(QResizeEvent* E) {
  QDialog::resizeEvent(E);
  DisposerColonnes();
}

// The two columns share the width left by the borders and 18 pixels for the scroll bar: 438 pixels
// with a border of 1 give (438 - 2 - 18) / 2 = 209 each. The floor of 5 keeps the width positive
// while the list is still very small.
void TFicheFermeture::DisposerColonnes() {
  const int L = std::max(5, (ListeFermeture->width() - 2 * ListeFermeture->LargeurBordure() - 18) / 2);
  ListeFermeture->SetLargeurColonne(0, L);
  ListeFermeture->SetLargeurColonne(1, L);
}

// Runs after each change and on each selection in the list. A selected closure also brings the
// calendar to its first day; without one the calendar keeps its place.
void TFicheFermeture::Actualiser() {
  TTableFermeture* T = Table();
  ListeFermeture->Actualiser(false);
  KOVACalendrier1->update();
  BtnAjouter->setEnabled(T != nullptr);
  const TFermeture* F = T ? T->FermetureSelectionnee(0) : nullptr;
  BtnModifier->setEnabled(F != nullptr);
  BtnSupprimer->setEnabled(F != nullptr);
  // A closure outside the calendar's years leaves it where it is.
  if (F) KOVACalendrier1->SetDateCourante(F->PremierJour);
}

// The common end of the edits. A change sets Modifie, which GererFermetures returns to its caller,
// and is passed to the base; a refusal is explained before the refresh. The refresh follows in all
// three cases, which also clears from the views whatever the attempt left displayed.
void TFicheFermeture::Conclure(TResultatFermeture Resultat) {
  switch (Resultat) {
    case TResultatFermeture::Changee:
      Modifie = 1;
      if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
      break;
    case TResultatFermeture::Refusee: AfficherErreur(MessageRefus); break;
    case TResultatFermeture::Inchangee: break;
  }
  Actualiser();
}

void TFicheFermeture::KOVACalendrier1SurSelection(TJour Debut, TJour Fin) {
  TTableFermeture* T = Table();
  if (!T) return;
  const TResultatFermeture R = GlisserFermeture(*T, Debut, Fin);
  // With the selection emptied, the Actualiser inside Conclure finds no closure to jump to, and
  // the calendar stays on the days just dragged over.
  if (R == TResultatFermeture::Changee) T->ViderSelection();
  Conclure(R);
}

void TFicheFermeture::BtnAjouterMouseUp() {
  TTableFermeture* T = Table();
  if (!T) return;
  // The dialog opens on a period of one day, today.
  TJour Debut = Aujourdhui(), Fin = Debut;
  if (!SaisirPeriode("Nouvelle période :", Debut, Fin)) return;
  // AjouterFermeture answers only yes or no, so a failure is shown as a refusal; there is no
  // unchanged outcome on this path.
  Conclure(T->AjouterFermeture(Debut, Fin) ? TResultatFermeture::Changee : TResultatFermeture::Refusee);
}

void TFicheFermeture::BtnModifierMouseUp() {
  TTableFermeture* T = Table();
  const TFermeture* F = T ? T->FermetureSelectionnee(0) : nullptr;
  if (!F) return;
  TJour Debut = F->PremierJour, Fin = F->DernierJour;
  if (!SaisirPeriode("Modifier une période :", Debut, Fin)) return;
  // The selection is read again after the dialog, as the pointer obtained before it may no longer
  // be good.
  F = T->FermetureSelectionnee(0);
  // The days it has write nothing.
  if (!F || (Debut == F->PremierJour && Fin == F->DernierJour)) return;
  // F is not used once the change is made: the closure is found again by a day it must cover,
  // whichever row now holds it.
  const TResultatFermeture R = ChangerFermeture(*T, *F, Debut, Fin);
  // The closure that holds the new days is the one selected.
  if (R == TResultatFermeture::Changee)
    if (const TFermeture* N = T->FermetureDuJour(Debut)) T->SelectionnerSeul(N->Id);
  Conclure(R);
}

void TFicheFermeture::ModifierDate(int Colonne, int Ligne) {
  TTableFermeture* T = Table();
  const TKOVABase* B = BaseCourante();
  // The 1 is the fixed title row set in the constructor, which ArticleLigne counts and Ligne does
  // not.
  const auto* F = static_cast<const TFermeture*>(ListeFermeture->ArticleLigne(Ligne + 1));
  if (!T || !B || !F) return;
  // The id outlasts the dialog; the pointer is replaced from it afterwards.
  const int32_t Id = F->Id;
  // The first day stays no later than the last and the last no earlier
  // than the first: a closure is never turned inside out.
  TJour Jour = Colonne == 0 ? F->PremierJour : F->DernierJour;
  // For a closure from day 10 to day 15, the first day may go from the base's first day up to 15,
  // and the last from 10 up to the base's last day. Both limits allow a closure of a single day.
  const TJour Minimum = Colonne == 0 ? B->PremierJour() : F->PremierJour;
  const TJour Maximum = Colonne == 0 ? F->DernierJour : B->DernierJour();
  RetirerEchap();
  const bool Ok = SaisirDate(Colonne == 0 ? "Modifier date début" : "Modifier date fin", Jour, Minimum, Maximum);
  // Put back before the test on Ok, so that a cancelled dialog also leaves Esc working.
  InstallerEchap();
  if (!Ok) return;
  F = static_cast<const TFermeture*>(T->ArticleParId(Id));
  if (!F || Jour == (Colonne == 0 ? F->PremierJour : F->DernierJour)) return;
  // The end not edited comes from the closure as it is now: for days 10 to 15, choosing 18 in
  // column 1 gives Du = 10 and Au = 18.
  const TJour Du = Colonne == 0 ? Jour : F->PremierJour, Au = Colonne == 0 ? F->DernierJour : Jour;
  const TResultatFermeture R = ChangerFermeture(*T, *F, Du, Au);
  if (R == TResultatFermeture::Changee)
    if (const TFermeture* N = T->FermetureDuJour(Du)) T->SelectionnerSeul(N->Id);
  Conclure(R);
}

void TFicheFermeture::BtnSupprimerMouseUp() {
  TTableFermeture* T = Table();
  // An empty selection leaves before the question, so a confirmed deletion has something to delete
  // and can be concluded as a change.
  if (!T || T->NombreSelectionnes() == 0) return;
  if (!DemanderConfirmation("Souhaitez vous supprimer cet article ?")) return;
  T->SupprimerSelection();
  Conclure(TResultatFermeture::Changee);
}

// Opens the form modally and answers whether at least one change was made, even if later ones were
// refused.
bool GererFermetures() {
  TFicheFermeture F(QApplication::activeWindow());
  // Sets the buttons' first state, which depends on the table and its selection.
  F.Actualiser();
  F.exec();
  return F.Modifie != 0;
}
