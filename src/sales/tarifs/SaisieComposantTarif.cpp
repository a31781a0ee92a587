/*
 * Edits one component of a tariff: its account, chosen through an account class, and its amount,
 * typed either gross or without VAT. Choices and keystrokes are written to the component at once,
 * and Actualiser then copies its state back onto the controls. Validation therefore checks and
 * notifies the host, while cancelling an addition has to delete the component. The chosen class is
 * held as the selection of the base's class table, so that selection must be set before the
 * account combo is filled.
 */
#include "sales/tarifs/SaisieComposantTarif.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/ComposantTarif.h"
#include "model/Compte.h"
#include "model/KOVABase.h"
#include "sales/tarifs/AffComposant.h"
#include "shell/FicheMere.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"

namespace {

// Left edge shared by the input fields; labels run from 8 to 192, four pixels short of it.
constexpr int GaucheChamp = 196;


}  // namespace

TFicheSaisieComposantTarif::TFicheSaisieComposantTarif(QWidget* AOwner) : TFicheListe(AOwner) {
  setWindowTitle(QStringLiteral("Composant du tarif"));
  PanelPrincipal->setFont(PoliceSaisie());
  auto Label = [this](const QString& Texte, int Y) {
    auto* L = new QLabel(Texte, PanelPrincipal);
    L->setFont(PoliceSaisie(13, true));
    L->setGeometry(8, Y, GaucheChamp - 12, 24);
    return L;
  };
  LabelClasse = Label(QStringLiteral("Sélectionnez une classe : "), 10);
  LabelCompte = Label(QStringLiteral("Sélectionnez un compte : "), 42);
  LabelMontantBrut = Label(QStringLiteral("Saisissez un montant brut : "), 76);
  LabelMontantHT = new QLabel(QStringLiteral("ou hors-taxe :"), PanelPrincipal);
  LabelMontantHT->setFont(PoliceSaisie(13, true));
  LabelMontantHT->setGeometry(GaucheChamp + 118, 76, 100, 24);

  CBClasse = new QComboBox(PanelPrincipal);
  CBClasse->setGeometry(GaucheChamp, 10, 340, 24);
  CBCompte = new QComboBox(PanelPrincipal);
  CBCompte->setGeometry(GaucheChamp, 42, 312, 24);
  BtnCompte = new TKOVASpeedButton(PanelPrincipal);
  BtnCompte->SetFlat(true);
  BtnCompte->SetGlyph(GlypheProgramme(QStringLiteral("GERER_LISTE")));
  BtnCompte->setToolTip(QStringLiteral("Gérer la liste..."));
  // The 312 pixel combo, a gap of 4 and this 24 pixel button end at the same right edge as the 340
  // pixel class combo.
  BtnCompte->setGeometry(GaucheChamp + 316, 42, 24, 24);
  auto Edit = [this](int X) {
    auto* E = new QLineEdit(PanelPrincipal);
    E->setGeometry(X, 76, 100, 24);
    E->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    StyleEditSaisie(*E);
    // The filter sees keys before the edit does, which lets it replace the decimal separator.
    E->installEventFilter(this);
    return E;
  };
  EditMontantBrut = Edit(GaucheChamp);
  EditMontantHT = Edit(GaucheChamp + 240);
  setFixedSize(GaucheChamp + 350, 150);

  // QComboBox::activated fires on user choices and not on setCurrentIndex, so Actualiser can set
  // the combo's row without coming back here.
  connect(CBClasse, &QComboBox::activated, this, [this](int I) { CBClasseSelect(I); });
  connect(CBCompte, &QComboBox::activated, this, [this](int I) { CBCompteSelect(I); });
  connect(BtnCompte, &QAbstractButton::clicked, this, [this] { BtnCompteMouseUp(); });
  FormCreate();
}

void TFicheSaisieComposantTarif::RemplirCombos() {
  if (TKOVABase* B = BaseOuverte(TSourceBase::Coeur)) {
    TListeCombo Liste;
    B->TableClasseCompte->RemplirCombo(Liste);
    RemplirComboBox(*CBClasse, Liste);
  }
  RemplirComptes();
}

void TFicheSaisieComposantTarif::FormCreate() {
  RemplirCombos();
  SurAffichage = [this](QObject*) { FormShow(); };
  // "Suivant": the component kept, the next one of the same tariff begun
  // on the same account.
  SurControleValidation = [this](QObject*, QObject*) {
    // Success guarantees a component with an account, which the Composant->IdCompte() call below
    // relies on.
    if (!Controler()) return false;
    TComposantTarif* Suivant =
        TableComposant ? TableComposant->AjouterComposantCompte(IdTarif, Composant->IdCompte()) : nullptr;
    // The validated component stays in the table, and a later cancel removes just the new one. If
    // none could be added, the current one remains shown.
    if (Suivant) SetComposant(Suivant);
    if (SurValidationHote) SurValidationHote(this);
    return true;
  };
  SurAnnulation = [this](QObject*, QObject*) { AbandonnerComposant(); };
}

// Returns 0 without a base or a selected class.
int32_t TFicheSaisieComposantTarif::IdClasseSelectionnee() const {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  const TClasseCompte* C = B ? B->TableClasseCompte->ClasseSelectionnee() : nullptr;
  return C ? C->Id : 0;
}

void TFicheSaisieComposantTarif::RemplirComptes() {
  TListeCombo Liste;
  // Class numbers start at 1 and the index passed at 0: class 4 gives 3, and no selected class
  // gives -1.
  if (TKOVABase* B = BaseOuverte(TSourceBase::Coeur)) B->TableCompte->RemplirComboClasse(Liste, IdClasseSelectionnee() - 1);
  RemplirComboBox(*CBCompte, Liste);
}

void TFicheSaisieComposantTarif::SetComposant(TComposantTarif* AComposant) {
  Composant = AComposant;
  // The combos show the class of the component's account.
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  const TCompte* C = Composant ? Composant->Compte() : nullptr;
  // The class is selected before the combos are refilled because RemplirComptes reads that
  // selection. An account already in the selected class needs no refill.
  if (B && C && C->NumeroClasse() > 0 && C->NumeroClasse() != IdClasseSelectionnee()) {
    B->TableClasseCompte->SelectionnerClasse(static_cast<uint8_t>(C->IndiceClasse()));
    RemplirCombos();
  }
  Actualiser();
}

void TFicheSaisieComposantTarif::SetModification(bool B) {
  Modification = B ? 1 : 0;
  // "Suivant" is offered for additions alone, as it starts a new component.
  SetAvecSuivant(!B);
}

void TFicheSaisieComposantTarif::FormShow() {
  // With no edit marked as being typed in, Actualiser writes both amounts.
  EditEnCours = nullptr;
  if (Modification && PlanComptableEdite && AnnulationPermise) InterdireAnnulation();
  Actualiser();
  EditMontantBrut->setFocus(Qt::OtherFocusReason);
  EditMontantBrut->selectAll();
}

// Copies the component onto the controls. The edit being typed in is skipped, so its text and
// cursor stay put while the other amount follows. Without a component the fields keep their text
// and validation is disabled.
void TFicheSaisieComposantTarif::Actualiser() {
  if (!Composant) {
    SetValidationActive(false);
    return;
  }
  if (EditEnCours != EditMontantBrut) EditMontantBrut->setText(U8(FormaterMontant(Composant->Montant())));
  if (EditEnCours != EditMontantHT) EditMontantHT->setText(U8(FormaterMontant(Composant->MontantHT())));
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  TCompte* C = Composant->Compte();
  // -1 leaves the combo blank when the component has no account or its account belongs to another
  // class than the selected one.
  int Rang = -1;
  if (B && C) {
    B->TableCompte->SelectionnerSeul(C->Id);
    if (C->NumeroClasse() == IdClasseSelectionnee()) Rang = B->TableCompte->RangDansClasse(C);
  }
  CBCompte->setCurrentIndex(Rang);
  // Same two conditions as Controler, so the button is active when that check would pass.
  SetValidationActive(Composant->Montant() >= 1 && C != nullptr);
}

void TFicheSaisieComposantTarif::LireMontant(QLineEdit* Edit, bool HorsTaxe) {
  if (!Composant) return;
  int32_t Montant = 0;
  EditEnCours = Edit;
  if (!LireMontantTronque(DepuisQString(Edit->text()), Montant)) {
    AfficherErreur(MessageNombre);
    // The stored amount is put back here because Actualiser skips the edit named by EditEnCours.
    Edit->setText(U8(FormaterMontant(HorsTaxe ? Composant->MontantHT() : Composant->Montant())));
  } else if (HorsTaxe) {
    Composant->SetMontantHT(Montant);
  } else {
    Composant->SetMontant(Montant);
  }
  Actualiser();
  EditEnCours = nullptr;
}

// Both separators are typed as a comma: the keys 12.5 show 12,5. Traite makes the event filter
// swallow the key, otherwise the edit would insert it a second time.
void TFicheSaisieComposantTarif::EditMontantKeyPress(QLineEdit* Edit, QKeyEvent* E, bool& Traite) {
  const QString T = E->text();
  if (T != QLatin1String(".") && T != QLatin1String(",")) return;
  Edit->insert(QStringLiteral(","));
  Traite = true;
}

void TFicheSaisieComposantTarif::EditMontantBrutKeyUp() { LireMontant(EditMontantBrut, false); }

void TFicheSaisieComposantTarif::EditMontantHTKeyUp() { LireMontant(EditMontantHT, true); }

void TFicheSaisieComposantTarif::CBClasseSelect(int Index) {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B) return;
  const TClasseCompte* Classe = B->TableClasseCompte->ClasseTriee(Index);
  if (!Classe) return;
  // Must precede RemplirComptes, which lists the accounts of the selected class.
  if (Classe->Id != IdClasseSelectionnee()) B->TableClasseCompte->SelectionnerSeul(Classe->Id);
  RemplirComptes();
  const TCompte* C = Composant ? Composant->Compte() : nullptr;
  // A component on a class 6 account moves to the first account of class 7 when 7 is chosen;
  // choosing 6 again keeps its account.
  if (Composant && TableComposant && (!C || C->NumeroClasse() != Classe->Id))
    TableComposant->SetCompte(Composant, B->TableCompte->PremierCompteDeClasse(Classe->Id));
  Actualiser();
}

void TFicheSaisieComposantTarif::CBCompteSelect(int Index) {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B || !Composant || !TableComposant) return;
  // Index is a rank within the selected class, the reverse of the RangDansClasse lookup in
  // Actualiser.
  TableComposant->SetCompte(Composant, B->TableCompte->CompteDeClasse(Index, IdClasseSelectionnee()));
  Actualiser();
}

void TFicheSaisieComposantTarif::BtnCompteMouseUp() {
  TKOVABase* B = BaseOuverte(TSourceBase::Coeur);
  if (!B) return;
  bool Modifie = false;
  const bool Valide = GererListeArticle(GenreComptes, Modifie, true);
  if (Modifie) B->SetModifie(false);
  // The account is taken from the table's selection, and only if the list was validated.
  TCompte* Choisi = Valide ? B->TableCompte->CompteSelectionne(0) : nullptr;
  if (Choisi && Composant && TableComposant) TableComposant->SetCompte(Composant, Choisi);
  const TCompte* C = Composant ? Composant->Compte() : nullptr;
  // The class selection is brought back to the component's account before the refill. The test on
  // the index matters: -1 cast to uint8_t would become 255.
  if ((Choisi || Modifie) && C && C->IndiceClasse() >= 0)
    B->TableClasseCompte->SelectionnerClasse(static_cast<uint8_t>(C->IndiceClasse()));
  if (Choisi || Modifie) RemplirCombos();
  PlanComptableEdite = 1;
  // Once the account list has been opened, a modification can no longer be cancelled, even if
  // nothing was changed there. The flag makes FormShow apply the same rule on a later showing.
  if (Modification && AnnulationPermise) InterdireAnnulation();
  Actualiser();
}

bool TFicheSaisieComposantTarif::Controler() {
  if (!Composant || !Composant->Compte()) {
    AfficherAvertissement("Vous devez sélectionnez un compte.");
    return false;
  }
  if (Composant->Montant() <= 0) {
    AfficherAvertissement("Vous devez saisir un montant supérieur à 0");
    return false;
  }
  // The accepted component is left as the sole selection of its table before the host is notified.
  if (TableComposant) TableComposant->SelectionnerSeul(Composant->Id);
  return true;
}

void TFicheSaisieComposantTarif::AbandonnerComposant() {
  // A component being modified existed before the dialog, so it is kept.
  if (Modification || !Composant || !TableComposant) return;
  TableComposant->SupprimerComposant(Composant);
  // Cleared because both SurAnnulation and done can come here; a second call then does nothing.
  Composant = nullptr;
}

void TFicheSaisieComposantTarif::done(int R) {
  if (isVisible() && R == mrOK) {
    if (!Controler()) {
      // A failed check resets the result and skips the base class's done, so the dialog stays
      // open.
      ModalResult = mrAucun;
      return;
    }
    if (SurValidationHote) SurValidationHote(this);
  } else if (isVisible()) {
    AbandonnerComposant();
  }
  TFicheListe::done(R);
}

bool TFicheSaisieComposantTarif::eventFilter(QObject* Objet, QEvent* E) {
  auto* Edit = qobject_cast<QLineEdit*>(Objet);
  if (Edit && (Edit == EditMontantBrut || Edit == EditMontantHT)) {
    if (E->type() == QEvent::KeyPress) {
      bool Traite = false;
      EditMontantKeyPress(Edit, static_cast<QKeyEvent*>(E), Traite);
      // Returning true keeps the original key from reaching the edit.
      if (Traite) return true;
    } else if (E->type() == QEvent::KeyRelease && !static_cast<QKeyEvent*>(E)->isAutoRepeat()) {
      // Only a key that typed something (not Enter, Tab nor the arrows).
      const QKeyEvent* K = static_cast<QKeyEvent*>(E);
      // The amount is read on release, once the edit holds the new text. Auto-repeat releases are
      // ignored, so a held key is read when let go.
      if (!K->text().isEmpty() && K->text().at(0).isPrint()) {
        Edit == EditMontantBrut ? EditMontantBrutKeyUp() : EditMontantHTKeyUp();
      } else if (K->key() == Qt::Key_Backspace || K->key() == Qt::Key_Delete) {
        Edit == EditMontantBrut ? EditMontantBrutKeyUp() : EditMontantHTKeyUp();
      }
    }
  }
  return TFicheListe::eventFilter(Objet, E);
}
