/*
 * Runs the dialog that adds person levels to the tariffs of the open base. The members Propose and
 * Date hold what is on offer: Proposer computes them from the base and Actualiser copies them into
 * the edit and the date strip, so the first must run before the second. Both validation routes,
 * the SurControleValidation callback and done, go through ControlerNiveau, then mark the base
 * modified.
 */
#include "shell/SaisieTarifParPersonne.h"

#include <QGroupBox>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Patience.h"
#include "model/KOVABase.h"
#include "model/TarifParPersonne.h"
#include "shell/BandeauDate.h"
#include "shell/SaisieEntier.h"

namespace {

constexpr int HauteurEdit = 21;

}  // namespace

TFicheSaisieTarifParPersonne::TFicheSaisieTarifParPersonne(QWidget* AOwner) : TFicheSaisie(true, AOwner, true) {
  setWindowTitle(QStringLiteral("Tarif par nombre de personnes : "));
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(4, 2, 4, 4);
  V->setSpacing(2);
  PanelDate = new QWidget(PanelPrincipal);
  PanelDate->setFixedHeight(50);
  V->addWidget(PanelDate);
  GroupNombre = new QGroupBox(QStringLiteral(" Nombre de personnes : "), PanelPrincipal);
  GroupNombre->setFont(PoliceSaisie(13, true));
  V->addWidget(GroupNombre, 1);
  EditNombre = new TEditMasque(GroupNombre);
  EditNombre->setFont(PoliceSaisie());
  EditNombre->SetMasque(QStringLiteral("99;1; "));
  StyleEditSaisie(*EditNombre);
  EditNombre->resize(40, HauteurEdit);
  EditNombre->setAlignment(Qt::AlignCenter);
  GroupNombre->installEventFilter(this);
  setFixedSize(312, 147);

  AfficherFicheAffichageDate(FicheDate, PanelDate);
  // A date picked in the strip is copied to Date at once, so ControlerNiveau reads the member and
  // a later Actualiser shows the picked day again.
  FicheDate->SurModification = [this](QObject*) { Date = FicheDate->Date; };

  SurAffichage = [this](QObject*) {
    Actualiser();
    EditNombre->setFocus(Qt::OtherFocusReason);
    EditNombre->selectAll();
  };
  // "Suivant": the level is made, then the next count proposed.
  SurControleValidation = [this](QObject*, QObject*) {
    if (!ControlerNiveau()) return false;
    MarquerModifie();
    Proposer();
    return true;
  };
  Proposer();
  BtnAnnuler->setFocus(Qt::OtherFocusReason);
}

TFicheSaisieTarifParPersonne::~TFicheSaisieTarifParPersonne() { LibererFicheAffichageDate(FicheDate); }

TTableTarifParPersonne* TFicheSaisieTarifParPersonne::Table() const {
  TKOVABase* B = BaseCourante();
  return B ? B->TableTarifParPersonne.get() : nullptr;
}

// Changes only the members; the controls keep their old contents until Actualiser runs. Without an
// open base Propose is 0, which Actualiser shows as an empty edit.
void TFicheSaisieTarifParPersonne::Proposer() {
  TKOVABase* B = BaseCourante();
  Propose = B ? B->TableTarifParPersonne->PersonnesLibres() : 0;
  Date = B ? B->PremierJour() : 0;
}

void TFicheSaisieTarifParPersonne::MarquerModifie() {
  if (TKOVABase* B = BaseCourante()) B->SetModifie(false);
}

void TFicheSaisieTarifParPersonne::Actualiser() {
  FicheDate->SetDate(Date);
  EditNombre->setText(Propose > 0 ? QString::number(Propose) : QString());
}

// Each refusal past the base test calls Actualiser, which puts the proposed count back in place of
// the typed text and keeps the picked date.
bool TFicheSaisieTarifParPersonne::ControlerNiveau() {
  TTableTarifParPersonne* T = Table();
  if (!T) return false;
  const QString Texte = EditNombre->Texte().trimmed();
  if (Texte.isEmpty()) {
    AfficherErreur(" Vous devez saisir un nombre entier supérieur à 0.");
    Actualiser();
    return false;
  }
  int32_t Nombre = 0;
  if (!LireEntierSaisi(DepuisQString(Texte), Nombre)) {
    AfficherErreur(" Vous devez saisir un nombre entier.");
    Actualiser();
    return false;
  }
  // Refused in the model's box when the count is taken or the level would
  // price a night of a validated invoice otherwise, nothing made.
  TTarifParPersonne* Nouveau = T->CreerNiveauSaisi(Nombre, Date);
  if (!Nouveau) {
    Actualiser();
    return false;
  }
  Niveau = Nouveau;
  // The new level becomes the table's only selected one, whatever was selected before.
  T->SelectionnerSeul(Niveau->Id);
  return true;
}

// Only an OK on a visible dialog makes a level; other results go straight to the base class. On a
// refusal ModalResult is reset and the base done is not reached, so the dialog stays open for
// another count.
void TFicheSaisieTarifParPersonne::done(int R) {
  if (R == mrOK && isVisible()) {
    if (!ControlerNiveau()) {
      ModalResult = mrAucun;
      return;
    }
    MarquerModifie();
  }
  TFicheSaisie::done(R);
}

// The box has no layout for its edit, so each resize places it by hand, 6 pixels below the middle
// to clear the title. In a box 304 by 80, the edit goes to x = (304 - 40) / 2 = 132 and y = (80 -
// 21) / 2 + 6 = 35.
bool TFicheSaisieTarifParPersonne::eventFilter(QObject* Objet, QEvent* E) {
  // The edit centred across the box.
  if (Objet == GroupNombre && E->type() == QEvent::Resize)
    EditNombre->move((GroupNombre->width() - EditNombre->width()) / 2, (GroupNombre->height() - HauteurEdit) / 2 + 6);
  return TFicheSaisie::eventFilter(Objet, E);
}
