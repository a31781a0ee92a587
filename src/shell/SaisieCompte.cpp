/*
 * Runs the modal entry of one account on working copies of its values. Prendre loads the code,
 * label and rate of an account, Actualiser shows them, and the change handlers put what the user
 * types or picks back into the copies. The account itself is written when Controler accepts them,
 * after "Suivant" or on closing with OK. A new account is already in the table before the window
 * opens, so done has to remove it when the entry is abandoned. Compte may be null between two
 * accounts, and validation then passes without a check.
 */
#include "shell/SaisieCompte.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/TVA.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/FicheMere.h"

namespace {

constexpr int HauteurLigne = 21;


}  // namespace

TFicheSaisieCompte::TFicheSaisieCompte(QWidget* AOwner) : TFicheSaisie(true, AOwner, true) {
  auto* G = new QGridLayout(PanelPrincipal);
  G->setContentsMargins(8, 6, 8, 6);
  G->setHorizontalSpacing(6);
  G->setVerticalSpacing(4);
  LabelClasse = new QLabel(QStringLiteral("Classe : "), PanelPrincipal);
  LabelCode = new QLabel(QStringLiteral("Code : "), PanelPrincipal);
  LabelLibelle = new QLabel(QStringLiteral("Libellé : "), PanelPrincipal);
  LabelTVA = new QLabel(QStringLiteral("TVA : "), PanelPrincipal);
  CBClasse = new QComboBox(PanelPrincipal);
  EditCode = new TEditMasque(PanelPrincipal);
  EditLibelle = new TEditMasque(PanelPrincipal);
  CBTVA = new QComboBox(PanelPrincipal);
  for (QWidget* W : std::initializer_list<QWidget*>{CBClasse, EditCode, EditLibelle, CBTVA}) {
    StyleEditSaisie(*W);
    W->setFixedHeight(HauteurLigne + 2);
  }
  EditCode->setFixedWidth(120);
  BtnTVA = new TKOVASpeedButton(PanelPrincipal);
  BtnTVA->setFixedSize(25, 25);
  BtnTVA->setToolTip(QStringLiteral("Gérer la liste..."));
  BtnTVA->SetGlyph(GlypheProgramme(QStringLiteral("GERER_LISTE")));
  // A release outside the button does not count, so a press can be abandoned by dragging away
  // before letting go.
  BtnTVA->OnMouseUp = [this](QWidget*, Qt::MouseButton B, Qt::KeyboardModifiers, int X, int Y) {
    if (B == Qt::LeftButton && BtnTVA->rect().contains(X, Y)) BtnTVAClick();
  };
  G->addWidget(LabelClasse, 0, 0);
  G->addWidget(CBClasse, 0, 1, 1, 2);
  G->addWidget(LabelCode, 1, 0);
  G->addWidget(EditCode, 1, 1, Qt::AlignLeft);
  G->addWidget(LabelLibelle, 2, 0);
  G->addWidget(EditLibelle, 2, 1, 1, 2);
  G->addWidget(LabelTVA, 3, 0);
  G->addWidget(CBTVA, 3, 1);
  G->addWidget(BtnTVA, 3, 2);
  G->setColumnStretch(1, 1);

  if (TKOVABase* B = BaseOuverte(TSourceBase::Coeur)) {
    Classe = B->TableClasseCompte->ClasseSelectionnee();
    TListeCombo Liste;
    B->TableClasseCompte->RemplirCombo(Liste);
    RemplirComboBox(*CBClasse, Liste);
  }
  RemplirTVA();
  connect(EditCode, &QLineEdit::textChanged, this, [this] { EditCodeChange(); });
  connect(EditLibelle, &QLineEdit::textChanged, this, [this] { EditLibelleChange(); });
  // The activated signal comes from a choice by the user, so setCurrentIndex in Actualiser does
  // not run the two combo handlers.
  connect(CBTVA, &QComboBox::activated, this, [this](int i) { CBTVAChange(i); });
  connect(CBClasse, &QComboBox::activated, this, [this](int i) { CBClasseChange(i); });
  SurAffichage = [this](QObject*) {
    Actualiser();
    EditCode->setFocus(Qt::OtherFocusReason);
  };
  // "Suivant": the account passes its check, then the next one is made.
  SurControleValidation = [this](QObject*, QObject*) {
    // A refusal keeps the current account in the window; Compte moves on to the next one after the
    // check has passed.
    if (!Controler()) return false;
    TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
    // When no account can be made (its number taken), "Valider" closes on
    // the accounts kept.
    Prendre(B ? B->TableCompte->AjouterCompteDeClasse(Classe) : nullptr);
    return true;
  };
  FixerTaille(176 - PanelFermer->height(), 393);
  BtnAnnuler->setFocus(Qt::OtherFocusReason);
}

void TFicheSaisieCompte::RemplirTVA() {
  TListeCombo Liste;
  if (TKOVABase* B = BaseOuverte(TSourceBase::Coeur)) B->TableTVA->RemplirCombo(Liste);
  RemplirComboBox(*CBTVA, Liste);
}

// With nullptr the code, label and rate are emptied and PeutValider accepts the close. The class
// chosen is left alone, so the next account can be made in it.
void TFicheSaisieCompte::Prendre(TCompte* ACompte) {
  Compte = ACompte;
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  Code = Compte ? Compte->Numero : std::string();
  Libelle = Compte ? Compte->Libelle : std::string();
  TVA = B && Compte ? B->TableTVA->ChercherParId(Compte->IdTVA()) : nullptr;
  Actualiser();
  EditCode->setFocus(Qt::OtherFocusReason);
}

void TFicheSaisieCompte::Actualiser() {
  // Without the blockers, filling the edits would run their change handlers, and a kept label with
  // outer spaces would be replaced by its trimmed form.
  const QSignalBlocker A(EditCode), B2(EditLibelle);
  EditCode->setText(VersQString(Code));
  EditLibelle->setText(VersQString(Libelle));
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  // Row 0 means no rate, so the rates start one row lower: position 2 in the table shows as row 3,
  // and CBTVAChange turns row 3 back into TVATriee(2).
  CBTVA->setCurrentIndex(B && TVA ? B->TableTVA->Position(TVA, 0, false) + 1 : 0);
}

// A text of a single character is not kept: deleting "601" down to "6" leaves "60" in Code, the
// last text of two characters.
void TFicheSaisieCompte::EditCodeChange() {
  const std::string T = DepuisQString(EditCode->text().trimmed());
  if (T.size() > 1 && T != Code) Code = T;
}

void TFicheSaisieCompte::EditLibelleChange() {
  const std::string T = DepuisQString(EditLibelle->text().trimmed());
  if (!T.empty() && T != Libelle) Libelle = T;
}

void TFicheSaisieCompte::CBTVAChange(int Index) {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  TVA = B && Index > 0 ? B->TableTVA->TVATriee(Index - 1) : nullptr;
}

// Picking a class replaces the code typed with the class's number and keeps the label and the
// rate. The rows match ClasseTriee without an offset, since this combo has no row for "none". The
// account is not touched until Controler runs.
void TFicheSaisieCompte::CBClasseChange(int Index) {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  TClasseCompte* C = B ? B->TableClasseCompte->ClasseTriee(Index) : nullptr;
  if (!C) return;
  B->TableClasseCompte->SelectionnerSeul(C->Id);
  Classe = C;
  Code = std::to_string(C->Id);
  Actualiser();
}

void TFicheSaisieCompte::BtnTVAClick() {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B) return;
  bool Modifie = false;
  const bool Valide = GererListeArticle(GenreTVA, Modifie, true);
  if (Modifie) {
    RemplirTVA();
    B->SetModifie(false);
  }
  // The rate chosen may have been deleted in the list.
  if (TVA && B->TableTVA->ChercherParId(TVA->Id) != TVA) TVA = nullptr;
  // When the list returns true, the rate selected in it replaces the earlier choice; otherwise
  // that choice stays unless the check above cleared it.
  if (Valide) TVA = B->TableTVA->TVASelectionnee(0);
  Actualiser();
}

// Returns false in all cases, so that Controler can show the message, place the focus and refuse
// in one statement.
bool TFicheSaisieCompte::Refus(const std::string& Message, TEditMasque* Edit, bool Information) {
  if (Information)
    AfficherInformation(Message);
  else
    AfficherErreur(Message);
  Edit->setFocus(Qt::OtherFocusReason);
  return false;
}

// The checks run from the working copies to the account: empty texts first, then the rate, then
// the number and label through Changer. A refusal returns false with the focus on the field
// concerned, which keeps the window open.
bool TFicheSaisieCompte::Controler() {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B || !Compte) return false;
  if (Rogner(Code).empty()) return Refus("Vous devez saisir un code.", EditCode, true);
  if (Rogner(Libelle).empty()) return Refus("Vous devez saisir un libellé.", EditLibelle, true);
  // The VAT rate of an account that prices a validated invoice stays.
  if (!Compte->AccepterIdTVA(TVA ? TVA->Id : 0)) {
    TVA = B->TableTVA->ChercherParId(Compte->IdTVA());
    Actualiser();
    CBTVA->setFocus(Qt::OtherFocusReason);
    return false;
  }
  // Validated as it opened, an account already made is neither written nor
  // marked.
  const int32_t IdTVA = TVA ? TVA->Id : 0;
  // Worked out before Changer writes the account; afterwards the number and label would compare
  // equal and the change would go unseen.
  const bool Change =
      Creation || Rogner(Code) != Compte->Numero || Libelle != Compte->Libelle || IdTVA != Compte->IdTVA();
  // The number and the label are written together or not at all.
  const uint8_t r = B->TableCompte->Changer(Compte, Rogner(Code), Libelle);
  // Just the text that was too long goes back to the account's value; the other one stays as
  // typed.
  if (r == TTableCompte::NumeroTropLong || r == TTableCompte::LibelleTropLong) {
    // Refused in the model's box: the text kept shows.
    const bool Numero = r == TTableCompte::NumeroTropLong;
    (Numero ? Code : Libelle) = Numero ? Compte->Numero : Compte->Libelle;
    Actualiser();
    (Numero ? EditCode : EditLibelle)->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (r != TTableCompte::NumeroAccepte) {
    // The code shown is the class's number again.
    Code = Classe ? std::to_string(Classe->Id) : Compte->Numero;
    Actualiser();
    // Results of 4 and above share the last message, which keeps the index within 0 to 3: a result
    // of 2 reads entry 2, a result of 6 would read entry 3.
    return Refus(MessagesNumeroCompte[r < 4 ? r : 3], EditCode, false);
  }
  // Stored last, since a refused number or label has returned above and must leave the account's
  // rate as it was.
  Compte->SetIdTVA(IdTVA);
  // The account validated is the list's choice.
  B->TableCompte->SelectionnerSeul(Compte->Id);
  if (Change) B->SetModifie(false);
  return true;
}

int TFicheSaisieCompte::AjouterCompte() {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  Prendre(B ? B->TableCompte->AjouterCompteDeClasse(Classe) : nullptr);
  if (!Compte) return mrAnnuler;
  // Set before exec, because done reads it to decide whether the account is to be deleted.
  Creation = true;
  SetAvecSuivant(true);
  setWindowTitle(QStringLiteral("Ajouter un compte."));
  return exec();
}

int TFicheSaisieCompte::ModifierCompte() {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  TCompte* Choisi = B ? B->TableCompte->CompteSelectionne(0) : nullptr;
  if (!Choisi) return mrAnnuler;
  Prendre(Choisi);
  // Keeps done from deleting an account that existed before the window opened.
  Creation = false;
  SetAvecSuivant(false);
  setWindowTitle(QStringLiteral("Modifier un compte."));
  return exec();
}

// Accounts already validated with "Suivant" are kept, as Compte by then points to the next one.
// The isVisible test limits the deletion to a window still on screen.
void TFicheSaisieCompte::done(int R) {
  // The account being entered goes before the caller hears of the close.
  if (R != mrOK && isVisible() && Creation && Compte) {
    if (TKOVABase* B = BaseOuverte(TSourceBase::Coeur)) B->TableCompte->SupprimerCompte(Compte);
    // Cleared so that a later call cannot delete the same account twice.
    Compte = nullptr;
  }
  TFicheSaisie::done(R);
}
