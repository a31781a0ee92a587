/*
 * Edits one bank account of the open base, to add it or to change it. The constructor builds three
 * boxes and ends with FormCreate, which hands the base form its callbacks and fills the account
 * combo. Actualiser carries the model's values to the widgets; the account and journal handlers
 * write to the model and then call it again. The code and label wait in their edits until
 * Controler writes them, from ControlerSuivant or from Fermer. ModeModification decides what
 * leaving without OK means: in addition Annuler deletes the records, in modification it does
 * nothing.
 */
#include "accounting/SaisieCompteBancaire.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QVBoxLayout>
#include <tuple>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "accounting/OptionsCommunes.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/FluxTable.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "shell/FicheOnglet.h"
#include "shell/Glyphes.h"
#include "shell/ListeReference.h"
#include "shell/SaisieLibelle.h"

namespace {

// Counted from zero, so 4 stands for class 5; CBCompteSelect adds one where a class id is wanted.
constexpr uint8_t IndiceClasseCinqSaisieCompteBQ = 4;

// The grey goes into the box's palette, which Qt passes on to child widgets; that is why the
// constructor runs the labels and the combo through Normal.
QGroupBox* GroupeSaisieCompteBQ(QWidget* Parent, const char* Titre) {
  QGroupBox* G = Groupe(Parent, QString::fromUtf8(Titre), 13);
  QPalette Gris = G->palette();
  Gris.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  G->setPalette(Gris);
  return G;
}

TKOVASpeedButton* BoutonSaisieCompteBQ(QWidget* Parent, const char* Conseil, const char* Glyphe) {
  auto* B = new TKOVASpeedButton(Parent);
  B->setFixedSize(25, 25);
  B->setToolTip(QString::fromUtf8(Conseil));
  B->SetGlyph(GlypheProgramme(QString::fromLatin1(Glyphe)));
  return B;
}

}  // namespace

TFicheSaisieCompteBQ::TFicheSaisieCompteBQ(QWidget* AOwner) : TFicheSaisie(true, AOwner, true) {
  setWindowTitle(QStringLiteral("Compte bancaire"));
  auto* L = new QVBoxLayout(PanelPrincipal);
  L->setContentsMargins(8, 6, 8, 6);
  L->setSpacing(4);
  // The boxes' captions are grey and bold; what they hold is not.
  auto Normal = [](QWidget* W) {
    W->setFont(PoliceSaisie());
    QPalette Noir = W->palette();
    Noir.setColor(QPalette::WindowText, Qt::black);
    W->setPalette(Noir);
    return W;
  };

  QGroupBox* GBBanque = GroupeSaisieCompteBQ(PanelPrincipal, " Compte bancaire : ");
  auto* LB = new QGridLayout(GBBanque);
  EditCodeBQ = EditTexte(GBBanque);
  EditCodeBQ->setFixedWidth(200);
  EditLibelleBQ = EditTexte(GBBanque);
  for (QLineEdit* E : {EditCodeBQ, EditLibelleBQ}) {
    E->setFont(PoliceSaisie());
    StyleEditSaisie(*E);
  }
  LB->addWidget(Normal(new QLabel(QStringLiteral("Code : "), GBBanque)), 0, 0);
  LB->addWidget(EditCodeBQ, 0, 1, Qt::AlignLeft);
  LB->addWidget(Normal(new QLabel(QStringLiteral("Libellé : "), GBBanque)), 1, 0);
  LB->addWidget(EditLibelleBQ, 1, 1);
  LB->setColumnStretch(1, 1);
  L->addWidget(GBBanque);

  QGroupBox* GBCompte = GroupeSaisieCompteBQ(PanelPrincipal, " Compte du plan comptable : ");
  auto* LC = new QGridLayout(GBCompte);
  PanelClasse = new QLabel(GBCompte);
  Normal(PanelClasse)->setFont(PoliceSaisie(13, true));
  CBCompte = new QComboBox(GBCompte);
  Normal(CBCompte);
  BtnCompte = BoutonSaisieCompteBQ(GBCompte, "Gérer la liste...", "GERER_LISTE");
  LC->addWidget(Normal(new QLabel(QStringLiteral("Classe : "), GBCompte)), 0, 0);
  LC->addWidget(PanelClasse, 0, 1, 1, 2);
  LC->addWidget(Normal(new QLabel(QStringLiteral("Compte : "), GBCompte)), 1, 0);
  LC->addWidget(CBCompte, 1, 1);
  LC->addWidget(BtnCompte, 1, 2);
  LC->setColumnStretch(1, 1);
  L->addWidget(GBCompte);

  QGroupBox* GBJournal = GroupeSaisieCompteBQ(PanelPrincipal, " Journal correspondant : ");
  auto* LJ = new QHBoxLayout(GBJournal);
  PanelJournal = new QLabel(GBJournal);
  Normal(PanelJournal)->setFont(PoliceSaisie(13, true));
  BtnJournal = BoutonSaisieCompteBQ(GBJournal, "Renommer...", "GERER_LISTE");
  LJ->addWidget(PanelJournal, 1);
  LJ->addWidget(BtnJournal);
  L->addWidget(GBJournal);

  // textChanged also fires when the program sets the text, hence the signal blockers in
  // Actualiser; activated fires on a user's choice, so Actualiser can move the combo without
  // running CBCompteSelect.
  connect(EditCodeBQ, &QLineEdit::textChanged, this, [this] { EditCodeBQChange(); });
  connect(EditLibelleBQ, &QLineEdit::textChanged, this, [this] { EditLibelleBQChange(); });
  connect(CBCompte, &QComboBox::activated, this, [this](int I) { CBCompteSelect(I); });
  SurClicBouton(BtnCompte, [this] { BtnCompteMouseUp(); });
  SurClicBouton(BtnJournal, [this] { BtnJournalMouseUp(); });
  FixerTaille(250, 430);
  FormCreate();
}

void TFicheSaisieCompteBQ::FormCreate() {
  Modifie = 0;
  ModeModification = 0;
  SurControleValidation = [this](QObject*, QObject*) { return ControlerSuivant(); };
  SurAnnulation = [this](QObject*, QObject*) { Annuler(); };
  SurAffichage = [this](QObject*) { Afficher(); };
  SurFermeture = [this](QObject*, bool& CanClose) { Fermer(CanClose); };
  // The class is selected in the base's own table and not kept in the dialog: Actualiser reads it
  // back from there to fill PanelClasse.
  if (TKOVABase* B = BaseCourante()) B->TableClasseCompte->SelectionnerClasse(IndiceClasseCinqSaisieCompteBQ);
  RemplirComptes(IndiceClasseCinqSaisieCompteBQ);
}

// The row order matters: Actualiser finds a row with RangDansClasse and CBCompteSelect turns a row
// back into an account with CompteDeClasse, so the combo has to be refilled when the chart's list
// changes.
void TFicheSaisieCompteBQ::RemplirComptes(int IndiceClasse) {
  TListeCombo Liste;
  if (TKOVABase* B = BaseCourante()) B->TableCompte->RemplirComboClasse(Liste, IndiceClasse);
  const QSignalBlocker Bloque(CBCompte);
  RemplirComboBox(*CBCompte, Liste);
}

// In addition, the id of the account held on arrival is noted before the user can choose another.
// It is an id and not a pointer because Annuler looks the account up after deleting the bank
// account, when it may be gone as well.
void TFicheSaisieCompteBQ::SetCompteBancaire(TCompteBancaire* Compte) {
  CompteBancaire = Compte;
  FIdCompteCree = Compte && !ModeModification ? Compte->IdCompte : 0;
}

void TFicheSaisieCompteBQ::SetModeModification(bool Mode) {
  if ((ModeModification != 0) == Mode) return;
  ModeModification = Mode ? 1 : 0;
  if (Mode) FIdCompteCree = 0;
  SetAvecSuivant(!Mode);
}

void TFicheSaisieCompteBQ::FormShow() {
  ActualiserBoutons();
  Actualiser();
  EditCodeBQ->setFocus(Qt::OtherFocusReason);
}

void TFicheSaisieCompteBQ::showEvent(QShowEvent* E) {
  TFicheSaisie::showEvent(E);
  // Spontaneous show events come from the window system, as when a minimised window is restored; a
  // refresh then would pull the focus back to the code field.
  if (!E->spontaneous()) FormShow();
}

// FIdAffiche tells a plain refresh from a new bank account: after "Suivant" the id differs, so the
// edits are filled again.
void TFicheSaisieCompteBQ::Actualiser() {
  TKOVABase* B = BaseCourante();
  if (!B || !CompteBancaire) return;
  // Code and label reach the bank account at validation only: what is typed
  // stays while the account or the journal change.
  if (FIdAffiche != CompteBancaire->Id) {
    const QSignalBlocker A(EditCodeBQ), C(EditLibelleBQ);
    EditCodeBQ->setText(VersQString(CompteBancaire->Numero));
    EditLibelleBQ->setText(VersQString(CompteBancaire->Nom));
    FIdAffiche = CompteBancaire->Id;
  }
  CBCompte->setCurrentIndex(B->TableCompte->RangDansClasse(CompteBancaire->Compte()));
  const TClasseCompte* Classe = B->TableClasseCompte->ClasseSelectionnee();
  PanelClasse->setText(Classe ? VersQString(Classe->Code + "-" + Classe->Libelle) : QString());
  const TJournal* J = CompteBancaire->Journal();
  PanelJournal->setText(J ? VersQString(J->Code + "-" + J->Nom) : QString());
  ActualiserBoutons();
}

// Blanks alone count as empty, as in Controler. Cancel is withdrawn once a changed account or
// journal is in the model with no means of undoing it: with Modifie and ModeModification both 1
// the button goes off, while in addition (1 and 0) it stays on, since Annuler can still delete the
// records.
void TFicheSaisieCompteBQ::ActualiserBoutons() {
  const bool Rempli = !EditCodeBQ->text().trimmed().isEmpty() && !EditLibelleBQ->text().trimmed().isEmpty();
  SetValidationActive(Rempli);
  BtnSuivant->setEnabled(Rempli && !ModeModification);
  BtnAnnuler->setEnabled(!(Modifie && ModeModification));
  AnnulationPermise = BtnAnnuler->isEnabled() ? 1 : 0;
}

void TFicheSaisieCompteBQ::SignalerModification() {
  Modifie = 1;
  ActualiserBoutons();
}

// The code and label typed are written on "Valider" only: typing them
// changes nothing yet, the dialog may still be cancelled.
void TFicheSaisieCompteBQ::EditCodeBQChange() { ActualiserBoutons(); }

void TFicheSaisieCompteBQ::EditLibelleBQChange() { ActualiserBoutons(); }

bool TFicheSaisieCompteBQ::Controler() {
  TKOVABase* B = BaseCourante();
  if (!B || !CompteBancaire) return false;
  const std::string Code = Rogner(DepuisQString(EditCodeBQ->text()));
  const std::string Libelle = Rogner(DepuisQString(EditLibelleBQ->text()));
  if (Code.empty()) {
    AfficherErreur("Vous devez saisir un code.");
    EditCodeBQ->setFocus(Qt::OtherFocusReason);
    return false;
  }
  if (Libelle.empty()) {
    AfficherErreur("Vous devez saisir un libellé.");
    EditLibelleBQ->setFocus(Qt::OtherFocusReason);
    return false;
  }
  TTableCompteBancaire& T = *B->TableCompteBancaire;
  // Compared before the write, since afterwards the stored values would equal the typed ones.
  const bool Change = Code != CompteBancaire->Numero || Libelle != CompteBancaire->Nom;
  // The number and the name are written together or not at all.
  const TEcritureTexte Fait = T.Changer(CompteBancaire, Code, Libelle);
  if (!Fait) {
    if (!Fait.RefusDit) RefuserNomPris(TRefusNom::Seul);
    return false;
  }
  if (Change) Modifie = 1;
  SelectionnerCompteBancaire();
  return true;
}

void TFicheSaisieCompteBQ::SelectionnerCompteBancaire() {
  if (TKOVABase* B = BaseCourante(); B && CompteBancaire) B->TableCompteBancaire->SelectionnerSeul(CompteBancaire->Id);
}

// Writes the current bank account, then creates the next one and turns the dialog to it.
// SetCompteBancaire makes the new account the one Annuler would delete, so those entered earlier
// stay.
bool TFicheSaisieCompteBQ::ControlerSuivant() {
  if (!Controler()) return false;
  TKOVABase* B = BaseCourante();
  if (!B) return false;
  SelectionnerCompteBancaire();
  if (TCompteBancaire* Nouveau = B->TableCompteBancaire->AjouterCompteBancaire()) {
    SetCompteBancaire(Nouveau);
    // SetModifie reports a change, whatever its false suggests: Annuler has to put the file's note
    // back after the same call.
    B->SetModifie(false);
  }
  Modifie = 0;
  B->TableClasseCompte->SelectionnerClasse(IndiceClasseCinqSaisieCompteBQ);
  RemplirComptes(IndiceClasseCinqSaisieCompteBQ);
  Actualiser();
  EditCodeBQ->setFocus(Qt::OtherFocusReason);
  return true;
}

void TFicheSaisieCompteBQ::Afficher() {
  Actualiser();
  EditCodeBQ->setFocus(Qt::OtherFocusReason);
}

// Acts in addition alone. One closing can reach it twice, through the cancel callback and through
// Fermer; the pointer set to null makes the second call return at once.
void TFicheSaisieCompteBQ::Annuler() {
  TKOVABase* B = BaseCourante();
  if (!B || ModeModification || !CompteBancaire) return;
  // The bank account being added goes with its statements, its journal and
  // its account; the account made with it goes too when another one was
  // chosen meanwhile.
  if (!B->TableCompteBancaire->SupprimerCompteBancaire(CompteBancaire)) return;
  CompteBancaire = nullptr;
  // The lookup follows the deletion above: an account that went with the bank account is no longer
  // found, and one that is found goes when the table reports it free to delete.
  if (TCompte* Cree = B->TableCompte->ChercherParId(FIdCompteCree);
      Cree && B->TableCompte->EtatSuppression(Cree) == TTableCompte::SuppressionLibre)
    B->TableCompte->SupprimerCompte(Cree);
  FIdCompteCree = 0;
  // The change reported (the kept figures forget the records gone), the
  // file's note as it was: an account added then cancelled leaves the file
  // unmarked.
  const auto Note = std::tuple(B->Modifie, B->StructureModifiee, B->ModificationEnAttente, B->DateModification,
                               B->HeureModification);
  B->SetModifie(false);
  // The tuple above holds copies and std::tie refers to the live fields, so this assignment
  // restores all five after SetModifie.
  std::tie(B->Modifie, B->StructureModifiee, B->ModificationEnAttente, B->DateModification, B->HeureModification) =
      Note;
}

// On OK, Controler decides: an empty label makes it return false, so CanClose is false and the
// dialog stays open. Other results skip the check and let the dialog close.
void TFicheSaisieCompteBQ::Fermer(bool& CanClose) {
  // However it is cancelled, a bank account being added goes.
  if (ModalResult != mrOK) Annuler();
  CanClose = ModalResult != mrOK || Controler();
}

// The list editor hands its choice back through the chart table's selection. An account outside
// class 5 is refused and the bank account keeps the one it had.
void TFicheSaisieCompteBQ::BtnCompteMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !CompteBancaire) return;
  bool ListeModifiee = false;
  if (!GererListeOptions(GenreComptes, ListeModifiee)) return;
  if (const TCompte* C = B->TableCompte->CompteSelectionne(0)) {
    if (C->IndiceClasseSiNumero() == IndiceClasseCinqSaisieCompteBQ) {
      CompteBancaire->SetCompte(C);
      B->SetModifie(false);
      SignalerModification();
    } else {
      AfficherErreur(MessageClasseCinq);
      B->TableClasseCompte->SelectionnerClasse(IndiceClasseCinqSaisieCompteBQ);
    }
  }
  if (ListeModifiee) {
    const TClasseCompte* Classe = B->TableClasseCompte->ClasseSelectionnee();
    RemplirComptes(Classe ? Classe->IndiceClasse() : IndiceClasseCinqSaisieCompteBQ);
    B->SetModifie(false);
  }
  Actualiser();
}

// Index is a row within the class. activated also fires when the same row is chosen again; the
// comparison keeps that from counting as a change.
void TFicheSaisieCompteBQ::CBCompteSelect(int Index) {
  TKOVABase* B = BaseCourante();
  if (!B || !CompteBancaire) return;
  const TClasseCompte* Classe = B->ClasseCompteCourante();
  // The fallback is an id and not an index: 4 + 1 = 5.
  const TCompte* C = B->TableCompte->CompteDeClasse(Index, Classe ? Classe->Id : IndiceClasseCinqSaisieCompteBQ + 1);
  if (C && C != CompteBancaire->Compte()) {
    CompteBancaire->SetCompte(C);
    B->SetModifie(false);
    SignalerModification();
  }
  Actualiser();
}

void TFicheSaisieCompteBQ::BtnJournalMouseUp() {
  TKOVABase* B = BaseCourante();
  TJournal* J = CompteBancaire ? CompteBancaire->Journal() : nullptr;
  if (!B || !J) return;
  std::string Code = J->Code, Nom = J->Nom;
  // The model writes both or neither on "Valider"; a refusal keeps the
  // dialog open on what was typed. Left as it opened, nothing is written.
  bool Change = false;
  const auto Ecrire = [B, J, &Change](const std::string& C, const std::string& N) {
    // True accepts the entry while Change stays false, so the early return after the dialog skips
    // the refresh and the modification flag.
    if (C == J->Code && N == J->Nom) return true;
    const TEcritureTexte Fait = B->TableJournaux->Changer(J, C, N);
    if (!Fait && !Fait.RefusDit) RefuserNomPris(TRefusNom::Modification);
    Change = Change || Fait;
    return static_cast<bool>(Fait);
  };
  if (!SaisirCodeLibelle("Modifier", Code, Nom, Ecrire) || !Change) return;
  B->SetModifie(false);
  Actualiser();
  SignalerModification();
}

// The form lives on this stack frame and exec is modal, so the callback may hold F by reference.
// The mode is set before the account because SetCompteBancaire reads it.
void ExecuterSaisieCompteBancaire(TCompteBancaire* Compte, bool Modification, std::function<void()> SurValidation) {
  TFicheSaisieCompteBQ F(FenetreActive());
  F.SetModeModification(Modification);
  F.SetCompteBancaire(Compte);
  // The host hears of what was written only: a new account kept, or one
  // changed.
  if (SurValidation)
    F.SurValidation = [&F, SurValidation](QObject*) {
      if (F.ModalResult != mrAnnuler && (!F.ModeModification || F.Modifie)) SurValidation();
    };
  F.exec();
}
