/*
 * Runs two modal entries on values held by the caller: a code with its label, and a label with two
 * days. The free functions build the form on the stack, copy the values into its fields, run it
 * and copy the fields back, so the model is not touched here. The currency form handles Enter and
 * Esc itself through an event filter and enables validation from its two texts; the fiscal-year
 * form lays out its fields and leaves keys and buttons to the base class.
 */
#include "accounting/SaisieDevise.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/TexteQt.h"
#include "shell/FicheOnglet.h"
#include "shell/SaisieDate.h"

namespace {

QLineEdit* EditSaisieDevise(QWidget* Parent) {
  QLineEdit* E = EditTexte(Parent);
  StyleEditSaisie(*E);
  return E;
}

// The text as typed, in Windows-1252: the model refuses one over its
// field's width.
std::string TexteSaisieDevise(const QString& Texte) { return DepuisQString(Texte); }

}  // namespace

// --- currency -----------------------------------------------------------------------------------

TFicheSaisieDevise::TFicheSaisieDevise(QWidget* AOwner) : TFicheSaisie(false, AOwner) {
  setWindowTitle(QStringLiteral("Nouvelle devise :"));
  auto* G = new QGridLayout(PanelPrincipal);
  G->setContentsMargins(12, 10, 12, 10);
  G->setHorizontalSpacing(8);
  G->setVerticalSpacing(6);
  EditSymbole = EditSaisieDevise(PanelPrincipal);
  EditSymbole->setFixedWidth(60);
  EditLibelle = EditSaisieDevise(PanelPrincipal);
  G->addWidget(new QLabel(QStringLiteral("Code :"), PanelPrincipal), 0, 0);
  G->addWidget(EditSymbole, 0, 1, Qt::AlignLeft);
  G->addWidget(new QLabel(QStringLiteral("Libellé : "), PanelPrincipal), 1, 0);
  G->addWidget(EditLibelle, 1, 1);
  G->setColumnStretch(1, 1);
  for (QLineEdit* E : {EditSymbole, EditLibelle}) {
    connect(E, &QLineEdit::textChanged, this, [this] { EditChaineChange(); });
    // An event filter sees a key before the edit does, which lets the form decide on Enter and Esc
    // first.
    E->installEventFilter(this);
  }
  FixerTaille(76, 330);
  ActualiserBoutons();
}

void TFicheSaisieDevise::ActualiserBoutons() {
  SetValidationActive(!EditSymbole->text().isEmpty() && !EditLibelle->text().isEmpty());
}

void TFicheSaisieDevise::EditChaineChange() { ActualiserBoutons(); }

// Despite its name it runs on the key press, from eventFilter. Enter tests the button's state
// because done closes the form directly, without going through the button; with "Valider"
// disabled, Enter does nothing.
void TFicheSaisieDevise::EditKeyUp(int Touche) {
  if (Touche == Qt::Key_Escape)
    done(mrAnnuler);
  else if ((Touche == Qt::Key_Return || Touche == Qt::Key_Enter) && BtnValider->isEnabled())
    done(mrOK);
}

void TFicheSaisieDevise::FormShow() { EditSymbole->setFocus(Qt::OtherFocusReason); }

bool TFicheSaisieDevise::eventFilter(QObject* Objet, QEvent* E) {
  if ((Objet == EditSymbole || Objet == EditLibelle) && E->type() == QEvent::KeyPress) {
    const int Touche = static_cast<QKeyEvent*>(E)->key();
    if (Touche == Qt::Key_Escape || Touche == Qt::Key_Return || Touche == Qt::Key_Enter) {
      EditKeyUp(Touche);
      // The key is consumed even when Enter had no effect; passed on, it could reach the dialog's
      // own Enter and Esc handling and act a second time.
      return true;
    }
  }
  return TFicheSaisie::eventFilter(Objet, E);
}

void TFicheSaisieDevise::showEvent(QShowEvent* E) {
  TFicheSaisie::showEvent(E);
  FormShow();
}

bool SaisirDevise(const std::string& Caption, std::string& Symbole, std::string& Nom) {
  TFicheSaisieDevise F(FenetreActive());
  // The caption is decoded as UTF-8, while the two values go through VersQString, the counterpart
  // of the conversion used on the way back.
  F.setWindowTitle(QString::fromStdString(Caption));
  F.EditSymbole->setText(VersQString(Symbole));
  F.EditLibelle->setText(VersQString(Nom));
  F.ActualiserBoutons();
  if (F.exec() != mrOK) return false;
  Symbole = TexteSaisieDevise(F.EditSymbole->text().trimmed());
  Nom = TexteSaisieDevise(F.EditLibelle->text().trimmed());
  return true;
}

// --- fiscal year --------------------------------------------------------------------------------

TFicheSaisieExercice::TFicheSaisieExercice(QWidget* AOwner) : TFicheSaisie(true, AOwner) {
  setWindowTitle(QStringLiteral("Nouvel exercice : "));
  auto* G = new QGridLayout(PanelPrincipal);
  G->setContentsMargins(12, 10, 12, 10);
  G->setHorizontalSpacing(8);
  G->setVerticalSpacing(6);
  EditLibelle = EditSaisieDevise(PanelPrincipal);
  auto Calendrier = [this] {
    auto* D = CreerChampDate(PanelPrincipal, nullptr, 0);
    return D;
  };
  DTPDebut = Calendrier();
  DTPFin = Calendrier();
  G->addWidget(new QLabel(QStringLiteral("Libellé : "), PanelPrincipal), 0, 0);
  // The label spans the three columns that hold the two dates and "au : " below it; columns 1 and
  // 3 share the spare width.
  G->addWidget(EditLibelle, 0, 1, 1, 3);
  G->addWidget(new QLabel(QStringLiteral("du : "), PanelPrincipal), 1, 0);
  G->addWidget(DTPDebut, 1, 1);
  G->addWidget(new QLabel(QStringLiteral("au : "), PanelPrincipal), 1, 2);
  G->addWidget(DTPFin, 1, 3);
  G->setColumnStretch(1, 1);
  G->setColumnStretch(3, 1);
  FixerTaille(80, 360);
}

// The three references are overwritten on cancel too, so a caller that needs its old values must
// pass copies. The order of the two days is not checked here.
bool SaisirExercice(std::string& Libelle, TJour& Debut, TJour& Fin) {
  TFicheSaisieExercice F(FenetreActive());
  F.EditLibelle->setText(VersQString(Libelle));
  F.DTPDebut->setDate(VersQDate(Debut));
  F.DTPFin->setDate(VersQDate(Fin));
  const bool Ok = F.exec() == mrOK;
  Libelle = TexteSaisieDevise(F.EditLibelle->text());
  Debut = DepuisQDate(F.DTPDebut->date());
  Fin = DepuisQDate(F.DTPFin->date());
  return Ok;
}
