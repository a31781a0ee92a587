/*
 * Edits one VAT rate in a modal dialog, writing to the live record rather than to a copy. The
 * direction, the rate and the two accounts are stored as soon as they are changed, while the code
 * and the label wait for Controler at validation. SetTVA must therefore come before the dialog is
 * shown: it takes the snapshot that Restaurer puts back on cancelling. A rate being added is
 * deleted instead, if nothing uses it. After "Suivant" the same dialog goes on with a newly added
 * rate and a new snapshot. ExecuterSaisieTVA makes these calls in the right order.
 */
#include "accounting/SaisieTVA.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QRadioButton>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <tuple>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "accounting/LectureCentiemes.h"
#include "accounting/OptionComptabilite.h"
#include "accounting/OptionsCommunes.h"
#include "model/Compte.h"
#include "model/FluxTable.h"
#include "model/KOVABase.h"
#include "model/NomPris.h"
#include "model/TVA.h"
#include "shell/FicheOnglet.h"
#include "shell/Glyphes.h"
#include "shell/ListeReference.h"

namespace {

constexpr int HauteurElementSaisieTVA = 16;

// The account combos paint their items through the dialog.
class TDelegueCompteSaisieTVA : public QStyledItemDelegate {
public:
  // The dialog is kept as a plain pointer, not owned: the delegate is a child of its combo, which
  // itself belongs to the dialog.
  TDelegueCompteSaisieTVA(TFicheSaisieTVA* Fiche, QObject* Parent) : QStyledItemDelegate(Parent), FFiche(Fiche) {}
  // The row number is handed over as a position in the chart's sorted list, so the combo's items
  // must stay in the order of CompteTrie.
  void paint(QPainter* P, const QStyleOptionViewItem& O, const QModelIndex& I) const override {
    FFiche->CBCompteDrawItem(*P, O.rect, I.row(), (O.state & QStyle::State_Selected) != 0);
  }
  QSize sizeHint(const QStyleOptionViewItem& O, const QModelIndex& I) const override {
    return QSize(QStyledItemDelegate::sizeHint(O, I).width(), HauteurElementSaisieTVA);
  }

private:
  TFicheSaisieTVA* FFiche;
};

}  // namespace

TFicheSaisieTVA::TFicheSaisieTVA(QWidget* AOwner) : TFicheSaisie(true, AOwner, true) {
  setWindowTitle(QStringLiteral("Taux de TVA"));
  auto* G = new QGridLayout(PanelPrincipal);
  G->setContentsMargins(10, 8, 10, 8);
  G->setHorizontalSpacing(6);
  G->setVerticalSpacing(6);
  FGroupeSens = new QButtonGroup(this);
  RBCollecte = new QRadioButton(QStringLiteral("TVA collectée"), PanelPrincipal);
  RBDeductible = new QRadioButton(QStringLiteral("TVA déductible"), PanelPrincipal);
  // The button ids are the values of Sens(): RBGenreMouseUp stores the id clicked, and Actualiser
  // checks the button whose id is the stored direction.
  FGroupeSens->addButton(RBCollecte, 0);
  FGroupeSens->addButton(RBDeductible, 1);
  EditTaux = new QLineEdit(PanelPrincipal);
  EditTaux->setFixedWidth(121);
  EditCode = EditTexte(PanelPrincipal);
  EditCode->setFixedWidth(200);
  EditLibelle = EditTexte(PanelPrincipal);
  for (QLineEdit* E : {EditTaux, EditCode, EditLibelle}) StyleEditSaisie(*E);
  // Takes both pointers by reference, so that one body creates and fills in the members of either
  // account row.
  auto Combo = [this](QComboBox*& C, TKOVASpeedButton*& B) {
    C = new QComboBox(PanelPrincipal);
    C->setItemDelegate(new TDelegueCompteSaisieTVA(this, C));
    C->view()->setMinimumWidth(420);
    // A list of the chart's length, not a screenful.
    C->setStyleSheet(QStringLiteral("QComboBox { combobox-popup: 0; }"));
    C->setMaxVisibleItems(20);
    // An account whose label the box cuts reads whole in its tooltip.
    connect(C, &QComboBox::currentTextChanged, C, [C](const QString& Texte) { C->setToolTip(Texte); });
    B = new TKOVASpeedButton(PanelPrincipal);
    B->setFixedSize(25, 25);
    B->setToolTip(QStringLiteral("Gérer la liste..."));
    B->SetGlyph(GlypheProgramme(QStringLiteral("GERER_LISTE")));
  };
  Combo(CBCompteTVA, BtnCompteTVA);
  Combo(CBCompteCPS, BtnCompteCPS);

  auto* Sens = new QHBoxLayout;
  Sens->addWidget(RBCollecte);
  Sens->addWidget(RBDeductible);
  Sens->addStretch(1);
  auto* Taux = new QHBoxLayout;
  Taux->addWidget(EditTaux);
  Taux->addWidget(new QLabel(QStringLiteral("%"), PanelPrincipal));
  Taux->addStretch(1);
  G->addWidget(new QLabel(QStringLiteral("Préciser : "), PanelPrincipal), 0, 0);
  G->addLayout(Sens, 0, 1, 1, 2);
  G->addWidget(new QLabel(QStringLiteral("Taux : "), PanelPrincipal), 1, 0);
  G->addLayout(Taux, 1, 1, 1, 2);
  G->addWidget(new QLabel(QStringLiteral("Code :"), PanelPrincipal), 2, 0);
  G->addWidget(EditCode, 2, 1, 1, 2, Qt::AlignLeft);
  G->addWidget(new QLabel(QStringLiteral("Libellé : "), PanelPrincipal), 3, 0);
  G->addWidget(EditLibelle, 3, 1, 1, 2);
  G->addWidget(new QLabel(QStringLiteral("Compte de TVA : "), PanelPrincipal), 4, 0);
  G->addWidget(CBCompteTVA, 4, 1);
  G->addWidget(BtnCompteTVA, 4, 2);
  G->addWidget(new QLabel(QStringLiteral("Compte de compensation : "), PanelPrincipal), 5, 0);
  G->addWidget(CBCompteCPS, 5, 1);
  G->addWidget(BtnCompteCPS, 5, 2);
  G->setColumnStretch(1, 1);

  connect(FGroupeSens, &QButtonGroup::idClicked, this, [this](int Tag) { RBGenreMouseUp(Tag); });
  // textEdited, like idClicked and activated below, answers to the user and not to setText or
  // setCurrentIndex; Actualiser can thus refill the fields without writing to the rate. The dot is
  // replaced first, so that the text is read with its comma.
  connect(EditTaux, &QLineEdit::textEdited, this, [this] {
    EditTauxKeyPress();
    EditTauxKeyUp();
  });
  EditTaux->installEventFilter(this);
  connect(CBCompteTVA, &QComboBox::activated, this, [this](int I) { CBCompteTVAChange(I); });
  connect(CBCompteCPS, &QComboBox::activated, this, [this](int I) { CBCompteCPSChange(I); });
  SurClicBouton(BtnCompteTVA, [this] { BtnCompteTVAMouseUp(); });
  SurClicBouton(BtnCompteCPS, [this] { BtnCompteCPSMouseUp(); });
  FixerTaille(200, 470);
  FormCreate();
}

// Binds the dialog's events to this class and fills the account combos, which is why the
// constructor calls it last, once the widgets exist.
void TFicheSaisieTVA::FormCreate() {
  SurControleValidation = [this](QObject*, QObject*) { return ControlerSuivant(); };
  SurAnnulation = [this](QObject*, QObject*) { Annuler(); };
  SurAffichage = [this](QObject*) { Afficher(); };
  SurFermeture = [this](QObject*, bool& CanClose) { Fermer(CanClose); };
  RemplirComptes(*CBCompteTVA);
  RemplirComptes(*CBCompteCPS);
}

// Starts the editing of a rate, at the opening and again after "Suivant". A null rate is ignored
// and leaves the current one with its snapshot.
void TFicheSaisieTVA::SetTVA(TTVA* ATVA) {
  if (!ATVA) return;
  TVA = ATVA;
  FAvant = {TVA->Sens(), TVA->Taux(), TVA->IdCompte, TVA->IdCompteGeneral, TVA->Code, TVA->Libelle};
  TKOVABase* B = BaseCourante();
  // The file's modification note is kept beside the values, because Restaurer reports its own
  // changes through SetModifie before putting the note back.
  if (B)
    FNoteAvant = {B->Modifie, B->StructureModifiee, B->ModificationEnAttente, B->DateModification,
                  B->HeureModification};
  FComptesModifies = false;
  FAnnulee = false;
  FFigee = B && B->TableTVA->SurFactureValidee(TVA);
}

// Puts the rate back as SetTVA found it. Change gathers whether anything really moved, so that
// cancelling an untouched rate reports no change to the base.
void TFicheSaisieTVA::Restaurer() {
  TKOVABase* B = BaseCourante();
  if (!TVA || !B) return;
  // Compared before the two setters run; afterwards the difference would be gone.
  bool Change = TVA->Sens() != FAvant.Sens || TVA->Taux() != FAvant.Taux;
  TVA->SetSens(FAvant.Sens);
  TVA->SetTaux(FAvant.Taux);
  // An account deleted meanwhile in the chart's editor is not brought back.
  const auto Compte = [&](int32_t& Id, int32_t Avant) {
    // An earlier Id of 0 means no account and is put back without a lookup. With 7 before and 12
    // now, 12 gives way to 7 if account 7 is still in the chart, and stays otherwise.
    if (Id == Avant || (Avant && !B->TableCompte->ChercherParId(Avant))) return;
    Id = Avant;
    Change = true;
  };
  Compte(TVA->IdCompte, FAvant.IdCompte);
  Compte(TVA->IdCompteGeneral, FAvant.IdCompteGeneral);
  // A label or a code validated before the dialog was cancelled goes back.
  if (TVA->Libelle != FAvant.Libelle && B->TableTVA->ChangerLibelle(TVA, FAvant.Libelle)) Change = true;
  // An empty earlier code is not put back: the rate then keeps the code it has now.
  if (!FAvant.Code.empty() && TVA->Code != FAvant.Code &&
      B->TableTVA->ChangerCode(FAvant.Code, TVA) == TTableTVA::CodeAccepte)
    Change = true;
  // The change reported moves the pricing stamps (figures priced while the
  // typed rate stood are priced again); the file's note goes back.
  if (Change) B->SetModifie(false);
  // Changes made to the chart of accounts are not undone by cancelling, so the file must stay
  // marked as modified.
  if (FComptesModifies) return;
  B->Modifie = FNoteAvant.Modifie;
  B->StructureModifiee = FNoteAvant.StructureModifiee;
  B->ModificationEnAttente = FNoteAvant.EnAttente;
  B->DateModification = FNoteAvant.Date;
  B->HeureModification = FNoteAvant.Heure;
}

// Makes the list again with signals blocked. Without an open base the combo is left empty.
void TFicheSaisieTVA::RemplirComptes(QComboBox& Combo) {
  const QSignalBlocker Bloque(&Combo);
  Combo.clear();
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TListeCombo Liste;
  B->TableCompte->RemplirComboAvecTVA(Liste, -1);
  RemplirComboBox(Combo, Liste);
  // The blocked signals also silence the connection that updates the tooltip, so it is set by
  // hand.
  Combo.setToolTip(Combo.currentText());
}

void TFicheSaisieTVA::FormShow() { Actualiser(); }

void TFicheSaisieTVA::showEvent(QShowEvent* E) {
  TFicheSaisie::showEvent(E);
  // A spontaneous event comes from the window system, for instance when a minimised window is
  // restored; refilling the fields then would wipe a code or label typed but not yet validated.
  if (!E->spontaneous()) FormShow();
}

// Shows the stored rate in all the fields. An account combo gets index -1, no choice, when the
// rate has no such account.
void TFicheSaisieTVA::Actualiser() {
  TKOVABase* B = BaseCourante();
  if (!TVA || !B) return;
  CocherSeul(FGroupeSens, TVA->Sens());
  const QSignalBlocker A(EditTaux);
  EditTaux->setText(U8(FormaterMontant(TVA->Taux())));
  EditCode->setText(VersQString(TVA->Code));
  EditLibelle->setText(VersQString(TVA->Libelle));
  const TCompte* C = TVA->Compte();
  CBCompteTVA->setCurrentIndex(C ? B->TableCompte->IndiceTrie(C) : -1);
  const TCompte* G = TVA->CompteGeneral();
  CBCompteCPS->setCurrentIndex(G ? B->TableCompte->IndiceTrie(G) : -1);
}

// Paints one account: number and label on the left, its own VAT rate on the right. An index
// without an account gets its background alone.
void TFicheSaisieTVA::CBCompteDrawItem(QPainter& Canvas, const QRect& Rect, int Index, bool Selectionne) {
  TKOVABase* B = BaseCourante();
  const TCompte* C = B ? B->TableCompte->CompteTrie(Index) : nullptr;
  Canvas.save();
  Canvas.fillRect(Rect, Selectionne ? palette().color(QPalette::Highlight) : QColor(Qt::white));
  Canvas.setPen(Selectionne ? palette().color(QPalette::HighlightedText) : QColor(Qt::black));
  if (C) {
    QFont F = PoliceSaisie();
    // Bold has priority: a grouping account whose number also ends in nine is not shown in
    // italics.
    if (C->EstCompteRegroupement())
      F.setBold(true);
    else if (C->FinitParNeuf())
      F.setItalic(true);
    Canvas.setFont(F);
    std::string Texte;
    C->TexteNumeroLibelle(Texte);
    // The right end is reserved for the rate. In a row whose right edge is at 419, the label is
    // cut at 363 and the rate starts at 369.
    Canvas.drawText(Rect.adjusted(2, 0, -56, 0), Qt::AlignLeft | Qt::AlignVCenter, VersQString(Texte));
    if (const TTVA* T = B->TableTVA->ChercherParId(C->IdTVA())) {
      std::string Taux;
      T->TexteTaux(Taux);
      Canvas.drawText(QRect(Rect.right() - 50, Rect.top(), 50, Rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
                      VersQString(Taux + "%"));
    }
  }
  Canvas.restore();
}

// Turns a typed dot into the decimal comma: "19.6" becomes "19,6". setText moves the cursor to the
// end, hence its position is saved; one character replaces another, so that position remains
// valid.
void TFicheSaisieTVA::EditTauxKeyPress() {
  QString T = EditTaux->text();
  if (!T.contains(QLatin1Char('.'))) return;
  const int Curseur = EditTaux->cursorPosition();
  T.replace(QLatin1Char('.'), QLatin1Char(','));
  EditTaux->setText(T);
  EditTaux->setCursorPosition(Curseur);
}

// Stores the rate at each edit of the field, without waiting for validation; undoing it is left to
// Restaurer.
void TFicheSaisieTVA::EditTauxKeyUp() {
  TKOVABase* B = BaseCourante();
  if (!TVA || !B) return;
  int32_t Taux = 0;
  const TLectureCentiemes Lecture = LireCentiemesTronques(DepuisQString(EditTaux->text()), Taux);
  // An empty field leaves the rate alone, so the user can clear it before typing another;
  // EditTauxExit shows the stored rate again if nothing follows. An unchanged value does not mark
  // the file.
  if (Lecture == TLectureCentiemes::Vide || (Lecture == TLectureCentiemes::Lue && Taux == TVA->Taux())) return;
  // Unreadable, or refused by the rate (it prices a validated invoice): the
  // field shows the rate again.
  if (Lecture == TLectureCentiemes::Illisible) AfficherErreur(MessageNombreOptions);
  // SetTaux is tried on a readable number alone, since the left-hand test ends the condition
  // first; its refusal takes the same way back as an unreadable text.
  if (Lecture == TLectureCentiemes::Illisible || !TVA->SetTaux(Taux)) {
    const QSignalBlocker A(EditTaux);
    EditTaux->setText(U8(FormaterMontant(TVA->Taux())));
    return;
  }
  B->SetModifie(false);
}

void TFicheSaisieTVA::EditTauxExit() {
  if (!TVA) return;
  const QSignalBlocker A(EditTaux);
  EditTaux->setText(U8(FormaterMontant(TVA->Taux())));
}

bool TFicheSaisieTVA::eventFilter(QObject* Objet, QEvent* E) {
  // Leaving the field replaces what was typed by the stored rate in its usual format. The event
  // still goes on to the base class, so the field handles its loss of focus.
  if (Objet == EditTaux && E->type() == QEvent::FocusOut) EditTauxExit();
  return TFicheSaisie::eventFilter(Objet, E);
}

// SetSens may refuse the new direction; the refresh that follows then checks the button of the
// stored one again.
void TFicheSaisieTVA::RBGenreMouseUp(int Tag) {
  TKOVABase* B = BaseCourante();
  if (!TVA || !B) return;
  if (Tag != TVA->Sens() && TVA->SetSens(static_cast<uint8_t>(Tag))) B->SetModifie(false);
  Actualiser();
}

// The account chosen is compared with the current one, so picking the same entry again does not
// mark the file.
void TFicheSaisieTVA::CBCompteTVAChange(int Index) {
  TKOVABase* B = BaseCourante();
  if (!TVA || !B || B->TableCompte->CompteTrie(Index) == TVA->Compte()) return;
  TVA->SetCompte(B->TableCompte->CompteTrie(Index));
  B->SetModifie(false);
}

void TFicheSaisieTVA::CBCompteCPSChange(int Index) {
  TKOVABase* B = BaseCourante();
  if (!TVA || !B || B->TableCompte->CompteTrie(Index) == TVA->CompteGeneral()) return;
  TVA->SetCompteGeneral(B->TableCompte->CompteTrie(Index));
  B->SetModifie(false);
}

// Opens the chart's editor, then gives the rate the first account selected there: its own VAT
// account if Propre, the compensation account if not.
void TFicheSaisieTVA::GererComptes(bool Propre) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  bool Modifie = false;
  const bool Valide = GererListeOptions(GenreComptes, Modifie);
  // Changes made in the editor count even when it was not validated; leaving here is right when it
  // was neither validated nor changed.
  if (!Valide && !Modifie) return;
  // The rate may have gone with an account deleted meanwhile: it is looked
  // for again.
  if (TVA && B->TableTVA->ChercherParId(TVA->Id) != TVA) TVA = nullptr;
  if (TVA && B->TableCompte->NombreSelectionnes() > 0) {
    const TCompte* C = B->TableCompte->CompteSelectionne(0);
    if (Propre)
      TVA->SetCompte(C);
    else
      TVA->SetCompteGeneral(C);
    B->SetModifie(false);
  }
  if (Modifie) {
    // Tells Restaurer to leave the file's modification note alone.
    FComptesModifies = true;
    RemplirComptes(Propre ? *CBCompteTVA : *CBCompteCPS);
    B->SetModifie(false);
  }
  // Refilling a combo loses its current choice, so the fields are set again from the rate.
  Actualiser();
}

void TFicheSaisieTVA::BtnCompteTVAMouseUp() { GererComptes(true); }
void TFicheSaisieTVA::BtnCompteCPSMouseUp() { GererComptes(false); }

// Checks the trimmed code and label and writes them to the rate. False keeps the dialog open, with
// the focus moved to the field at fault when a text is too long.
bool TFicheSaisieTVA::Controler() {
  TKOVABase* B = BaseCourante();
  if (!TVA || !B) return false;
  const std::string Libelle = Rogner(DepuisQString(EditLibelle->text()));
  const std::string Code = Rogner(DepuisQString(EditCode->text()));
  const char* Erreur = nullptr;
  if (Libelle.empty()) {
    Erreur = "Vous devez saisir un libellé.";
  } else if (Code.empty()) {
    Erreur = "Vous devez saisir un code.";
  } else {
    // The code and the label are written together or not at all.
    const bool Change = Code != TVA->Code || Libelle != TVA->Libelle;
    const uint8_t Reponse = B->TableTVA->Changer(TVA, Code, Libelle);
    if (Reponse == TTableTVA::LibelleTropLong) {
      // Refused in the model's box: the label kept shows, the code stays as
      // typed.
      EditLibelle->setText(VersQString(TVA->Libelle));
      EditLibelle->setFocus(Qt::OtherFocusReason);
      return false;
    }
    if (Reponse == TTableTVA::CodeTropLong) {
      EditCode->setText(VersQString(TVA->Code));
      EditCode->setFocus(Qt::OtherFocusReason);
      return false;
    }
    if (Reponse == TTableTVA::CodeRefuse) {
      // A code another rate holds: the code kept shows, the label stays as
      // typed.
      RefuserNomPris(TRefusNom::Creation);
      EditCode->setText(VersQString(TVA->Code));
      return false;
    }
    if (Change) B->SetModifie(false);
  }
  if (!Erreur) return true;
  // Nothing written: what was typed stays.
  AfficherErreur(Erreur);
  return false;
}

void TFicheSaisieTVA::SelectionnerTVA() {
  if (TKOVABase* B = BaseCourante(); B && TVA) B->TableTVA->SelectionnerSeul(TVA->Id);
}

// Keeps the current rate, then adds the next one and edits it in the same dialog. The selection
// must come before SetTVA, which replaces the rate it refers to.
bool TFicheSaisieTVA::ControlerSuivant() {
  if (!Controler()) return false;
  SelectionnerTVA();
  TKOVABase* B = BaseCourante();
  if (TTVA* Nouvelle = B ? B->TableTVA->AjouterTVA() : nullptr) {
    // The snapshot is taken before the file is marked, so cancelling the new rate does not restore
    // the mark made on the next line.
    SetTVA(Nouvelle);
    B->SetModifie(false);
  }
  return true;
}

void TFicheSaisieTVA::FocaliserTaux() {
  EditTaux->setFocus(Qt::OtherFocusReason);
  // With the whole text selected, the first digit typed replaces the rate shown.
  EditTaux->selectAll();
}

void TFicheSaisieTVA::Afficher() {
  Actualiser();
  FocaliserTaux();
}

// May run twice for one cancellation, from SurAnnulation and from Fermer. After a deletion TVA is
// null and the second call returns at once; after a restoration the values already match the
// snapshot.
void TFicheSaisieTVA::Annuler() {
  TKOVABase* B = BaseCourante();
  if (!TVA || !B) return;
  FAnnulee = true;
  // AvecSuivant stands for a rate being added; an existing rate is never deleted here, as the
  // condition stops before the call.
  if (AvecSuivant && B->TableTVA->SupprimerSiInutilisee(TVA)) {
    TVA = nullptr;
    // The change reported, the file's note as it was: a rate added then
    // cancelled leaves the file unmarked.
    const auto Note = std::tuple(B->Modifie, B->StructureModifiee, B->ModificationEnAttente, B->DateModification,
                                 B->HeureModification);
    B->SetModifie(false);
    std::tie(B->Modifie, B->StructureModifiee, B->ModificationEnAttente, B->DateModification, B->HeureModification) =
        Note;
    return;
  }
  // A rate modified, or a new one kept because something refers to it:
  // what was typed goes.
  Restaurer();
}

void TFicheSaisieTVA::Fermer(bool& CanClose) {
  // However it is cancelled, a new rate goes.
  if (ModalResult != mrOK) Annuler();
  // Controler runs for an OK alone, and its refusal keeps the dialog open; a cancelled dialog
  // closes whatever its fields hold.
  CanClose = ModalResult != mrOK || Controler();
  if (CanClose && ModalResult == mrOK) SelectionnerTVA();
}

// Runs the dialog to its end. AvecSuivant also tells Annuler that the rate is new and may be
// deleted, so it must be false for an existing one.
void ExecuterSaisieTVA(TTVA* TVA, bool AvecSuivant, std::function<void()> SurValidation) {
  TFicheSaisieTVA F(FenetreActive());
  F.SetAvecSuivant(AvecSuivant);
  F.SetTVA(TVA);
  if (SurValidation)
    F.SurValidation = [&F, SurValidation](QObject*) {
      // Drops a notification that arrives once the entry was cancelled. Capturing F by reference
      // holds because exec returns before F is destroyed.
      if (!F.Annulee()) SurValidation();
    };
  F.exec();
}
