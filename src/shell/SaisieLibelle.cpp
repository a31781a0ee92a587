/*
 * Asks for one label, or for a code and a label, and hands the texts back only when the dialog
 * closes on OK. In the label form, each change of the edit reaches EditLibelleChange, which keeps
 * the trimmed text in FLibelle; Actualiser writes FLibelle back only when the two differ, which
 * ends the loop between them. "Suivant" and done() both ask ControleLibelle, and a refusal keeps
 * the form open on its text. The Saisir and Modifier functions run the forms modally and convert
 * between the model's texts and QString.
 */
#include "shell/SaisieLibelle.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <utility>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "shell/Ancrage.h"
#include "shell/FicheMere.h"

namespace {

constexpr int HauteurLigne = 21;

// The label check in force: the main window's, set by the caller.
const std::function<bool(const std::string&)>* ControleLibelleCourant() {
  TFicheMere* M = TFicheMere::Instance();
  // The pointer leads into the main window and is null without one; the function it leads to may
  // be empty as well, so a caller tests both.
  return M ? &M->SurControleLibelle : nullptr;
}

}  // namespace

// --- TFicheSaisieLibelle --------------------------------------------------------------------------

TFicheSaisieLibelle::TFicheSaisieLibelle(QWidget* AOwner) : TFicheSaisie(true, AOwner, true) {
  resize(420, 40 + PanelFermer->height());
  LabelLibelle = new QLabel(QStringLiteral(" libellé : "), PanelPrincipal);
  LabelLibelle->adjustSize();
  EditLibelle = new TEditMasque(PanelPrincipal);
  EditLibelle->setFont(PoliceSaisie(13, true));
  StyleEditSaisie(*EditLibelle);
  EditLibelle->resize(EditLibelle->width(), HauteurLigne);
  // The main panel is watched, not the form: once docked elsewhere it is resized without the form.
  PanelPrincipal->installEventFilter(this);
  connect(EditLibelle, &QLineEdit::textEdited, this, [this](const QString& T) { LibelleEdite(T); });
  connect(EditLibelle, &QLineEdit::textChanged, this, [this] { EditLibelleChange(); });
  SurAffichage = [this](QObject*) { FormShow(); };
  SurControleValidation = [this](QObject*, QObject*) {
    if (!ControleLibelle()) return false;
    FLibelle.clear();
    Actualiser();
    return true;
  };
  Actualiser();
}

void TFicheSaisieLibelle::SetLibelle(const QString& Texte) {
  // A longer label shows whole, never cut: it may be validated as it is,
  // not made longer.
  FLimite = std::max<qsizetype>(LongueurMax, Texte.size());
  if (Texte == FLibelle) return;
  FLibelle = Texte;
  Actualiser();
}

void TFicheSaisieLibelle::Actualiser() {
  // Compared trimmed, so that a blank typed at the end survives: with "Hiver " in the edit and
  // "Hiver" kept, nothing is written back and the user can go on to a second word.
  if (EditLibelle->text().trimmed() != FLibelle) EditLibelle->setText(FLibelle);
  SetValidationActive(!EditLibelle->text().trimmed().isEmpty());
}

void TFicheSaisieLibelle::LibelleEdite(const QString& Texte) {
  // With the limit at 120 and 118 characters in the edit, a paste of 5 gives 123 and is undone,
  // while one of 2 passes.
  if (Texte.size() <= FLimite) return;
  // A key or a paste that would make the label longer is refused whole, in
  // one box: the edit keeps what it had.
  {
    // Unblocked, setText would run EditLibelleChange and SurModification from inside this handler.
    // The block ends with these braces, before the box opens.
    const QSignalBlocker Bloque(EditLibelle);
    EditLibelle->setText(FTexteGarde);
  }
  AfficherErreur(MessageTexteTropLong(static_cast<size_t>(FLimite)));
}

void TFicheSaisieLibelle::EditLibelleChange() {
  // Read from the edit, not from the signal: after a refused key it holds the text put back by
  // LibelleEdite.
  FTexteGarde = EditLibelle->text();
  const QString T = FTexteGarde.trimmed();
  if (T != FLibelle) FLibelle = T;
  Actualiser();
  if (SurModification) SurModification(this);
}

void TFicheSaisieLibelle::FocaliserLibelle() { EditLibelle->setFocus(Qt::OtherFocusReason); }

void TFicheSaisieLibelle::FormShow() {
  // Actualiser alone would leave blanks around the label, since it compares trimmed texts; this
  // shows FLibelle exactly.
  EditLibelle->setText(FLibelle);
  Actualiser();
  FocaliserLibelle();
}

bool TFicheSaisieLibelle::ControleLibelle() {
  if (Controle) return Controle(DepuisQString(FLibelle));
  const auto* Courant = ControleLibelleCourant();
  return !Courant || !*Courant || (*Courant)(DepuisQString(FLibelle));
}

void TFicheSaisieLibelle::done(int R) {
  // isVisible() limits the check to a form on screen. ModalResult goes back to mrAucun so that the
  // refused close leaves no result behind.
  if (R != mrAnnuler && isVisible() && !ControleLibelle()) {
    ModalResult = mrAucun;
    return;
  }
  TFicheSaisie::done(R);
}

void TFicheSaisieLibelle::DisposerPanneau() {
  const int L = LabelLibelle->width();
  const int H = PanelPrincipal->height();
  LabelLibelle->move(2, (H - LabelLibelle->height()) / 2);
  // The edit starts 4 pixels after the label and stops 2 before the panel's right side: a label of
  // 50 in a panel of 420 gives x 54 and width 364, ending at 418. A narrow panel still leaves it
  // 10 pixels.
  EditLibelle->setGeometry(L + 4, (H - HauteurLigne) / 2, std::max(10, PanelPrincipal->width() - L - 6), HauteurLigne);
}

bool TFicheSaisieLibelle::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == PanelPrincipal && E->type() == QEvent::Resize) DisposerPanneau();
  return TFicheSaisie::eventFilter(Objet, E);
}

void AfficherFicheSaisieLibelle(TFicheSaisieLibelle*& Page, QWidget* Parent) { AncrerPiece(Page, Parent); }

void LibererFicheSaisieLibelle(TFicheSaisieLibelle*& Page) { LibererPiece(Page); }

bool SaisirLibelle(const std::string& Caption, std::string& Libelle, bool AvecSuivant,
                   std::function<bool(const std::string&)> Ecrire) {
  TFicheSaisieLibelle F(FenetreActive());
  F.SetAvecSuivant(AvecSuivant);
  F.setWindowTitle(U8(Caption));
  F.SetLibelle(VersQString(Libelle));
  // With "Suivant" the form keeps no Controle, and ControleLibelle falls back on the main window's
  // check.
  if (!AvecSuivant) F.Controle = std::move(Ecrire);
  if (F.exec() != mrOK) return false;
  Libelle = DepuisQString(F.EditLibelle->text());
  return true;
}

// --- TFicheSaisieCodeLibelle ------------------------------------------------------------------------

TFicheSaisieCodeLibelle::TFicheSaisieCodeLibelle(QWidget* AOwner) : TFicheSaisie(false, AOwner) {
  setWindowTitle(QStringLiteral("Nouvelle saison"));
  auto* G = new QGridLayout(PanelPrincipal);
  G->setContentsMargins(10, 10, 10, 10);
  G->setHorizontalSpacing(8);
  G->setVerticalSpacing(6);
  LabelCode = new QLabel(QStringLiteral("Code :"), PanelPrincipal);
  LabelNom = new QLabel(QStringLiteral("Libellé : "), PanelPrincipal);
  EditCode = new TEditMasque(PanelPrincipal);
  EditNom = new TEditMasque(PanelPrincipal);
  EditCode->setFixedSize(200, HauteurLigne);
  EditNom->setFixedSize(367, HauteurLigne);
  for (TEditMasque* E : {EditCode, EditNom}) {
    StyleEditSaisie(*E);
    E->installEventFilter(this);
    connect(E, &QLineEdit::textChanged, this, [this] { Actualiser(); });
  }
  G->addWidget(LabelCode, 0, 0);
  G->addWidget(EditCode, 0, 1, Qt::AlignLeft);
  G->addWidget(LabelNom, 1, 0);
  G->addWidget(EditNom, 1, 1, Qt::AlignLeft);
  SurAffichage = [this](QObject*) { EditCode->setFocus(Qt::OtherFocusReason); };
  SurFermeture = [this](QObject*, bool& CanClose) {
    // Only OK asks the caller; a Cancel closes without its word. The texts are trimmed as
    // SaisirCodeLibelle trims them for the result, so the two agree.
    if (ModalResult == mrOK && Controle)
      CanClose = Controle(DepuisQString(EditCode->text().trimmed()), DepuisQString(EditNom->text().trimmed()));
  };
  G->setColumnStretch(1, 1);
  FixerTaille(76, 460);
  Actualiser();
}

void TFicheSaisieCodeLibelle::Actualiser() {
  BtnValider->setEnabled(!EditCode->text().isEmpty() && !EditNom->text().isEmpty());
}

bool TFicheSaisieCodeLibelle::eventFilter(QObject* Objet, QEvent* E) {
  if ((Objet == EditCode || Objet == EditNom) && E->type() == QEvent::KeyRelease) {
    const int K = static_cast<QKeyEvent*>(E)->key();
    if (K == Qt::Key_Escape) {
      done(mrAnnuler);
      return true;
    }
    if ((K == Qt::Key_Return || K == Qt::Key_Enter) && BtnValider->isEnabled()) {
      done(mrOK);
      return true;
    }
  }
  return TFicheSaisie::eventFilter(Objet, E);
}

bool SaisirCodeLibelle(const std::string& Caption, std::string& Code, std::string& Libelle,
                       std::function<bool(const std::string&, const std::string&)> Controle) {
  TFicheSaisieCodeLibelle F(FenetreActive());
  F.Controle = std::move(Controle);
  F.setWindowTitle(U8(Caption));
  F.EditCode->setText(VersQString(Code));
  F.EditNom->setText(VersQString(Libelle));
  if (F.exec() != mrOK) return false;
  Code = DepuisQString(F.EditCode->text().trimmed());
  Libelle = DepuisQString(F.EditNom->text().trimmed());
  return true;
}

bool ModifierLibelle(const std::string& Caption, std::string& Libelle,
                     std::function<bool(const std::string&)> Ecrire) {
  TFicheSaisieLibelle F(FenetreActive());
  F.SetAvecSuivant(false);
  F.setWindowTitle(U8(Caption));
  F.SetLibelle(VersQString(Libelle));
  const QString Ouvert = F.EditLibelle->text();
  if (Ecrire)
    F.Controle = [&F, &Ouvert, &Ecrire](const std::string& Texte) {
      // Opened on "Hiver" and validated as it is, this accepts without calling Ecrire, and
      // ModifierLibelle then returns false.
      return F.EditLibelle->text() == Ouvert || Ecrire(Texte);
    };
  const int R = F.exec();
  if (R != mrOK || F.EditLibelle->text() == Ouvert) return false;
  Libelle = DepuisQString(F.EditLibelle->text());
  return true;
}
