/*
 * Enters or changes one account movement, working on the stored object itself: the handlers write
 * a choice straight to Mouvement, then SignalerModification sets the flag and recomputes the
 * buttons. Actualiser goes the other way, from the movement to the widgets. Three embedded parts
 * (label page, fiscal-year selector, date band) sit in host panels and report through callbacks
 * set in FormCreate. In creation the movement exists before the form opens, so giving up means
 * deleting it; in modification cancel is forbidden from the first change. The mode and Mouvement
 * must be set before exec.
 */
#include "accounting/SaisieMouvementCompte.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QShowEvent>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "LibKOVA/core/TexteSaisi.h"
#include "accounting/AffMouvementCompte.h"
#include "accounting/AffichageExercice.h"
#include "model/Compte.h"
#include "model/Exercice.h"
#include "model/FluxTable.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/MouvementCompte.h"
#include "model/NaturePaiement.h"
#include "model/TVA.h"
#include "shell/BandeauDate.h"
#include "shell/FicheOnglet.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"
#include "shell/SaisieLibelle.h"

namespace {

// These two values tell GererListeArticle which list to open, so they must match the kinds it
// expects.
constexpr uint8_t GenreListeNaturesSaisieMouvement = 0;
constexpr uint8_t GenreListeComptesSaisieMouvement = 1;

// An account item: "number-label", bold for a two-character number, else
// italic for one ending in "9", and its VAT rate 50 pixels from the right.
class TDelegueCompteSaisieMouvement : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base class paints the whole item first; the rate then goes over its right end, on a strip
  // filled with the background so that a long label does not show through. PreparerComptes stores
  // the rate under UserRole + 1, and an item without one keeps its full width.
  void paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const override {
    QStyleOptionViewItem O = Option;
    initStyleOption(&O, Index);
    const QString Taux = Index.data(Qt::UserRole + 1).toString();
    QStyledItemDelegate::paint(P, O, Index);
    if (Taux.isEmpty()) return;
    P->save();
    P->setFont(O.font);
    P->setPen(O.state & QStyle::State_Selected ? O.palette.highlightedText().color() : O.palette.text().color());
    // QRect::right() is left + width - 1. For an item at 0 and 300 wide it is 299: the strip
    // starts at 249 and its 51 pixels end at 299, while the text starts at 250, one pixel inside.
    P->fillRect(QRect(O.rect.right() - 50, O.rect.top(), 51, O.rect.height()),
                O.state & QStyle::State_Selected ? O.palette.highlight() : O.palette.base());
    P->drawText(O.rect.adjusted(O.rect.width() - 50, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, Taux);
    P->restore();
  }
};

TKOVASpeedButton* BoutonGererSaisieMouvement(QWidget* Parent) {
  auto* B = new TKOVASpeedButton(Parent);
  B->setFixedSize(25, 25);
  B->setToolTip(QStringLiteral("Gérer la liste..."));
  B->SetGlyph(GlypheProgramme(QStringLiteral("GERER_LISTE")));
  return B;
}

}  // namespace

TFicheSaisieMouvementCompte::TFicheSaisieMouvementCompte(QWidget* AOwner) : TFicheSaisie(true, AOwner, true) {
  setWindowTitle(QString());
  auto* L = new QVBoxLayout(PanelPrincipal);
  L->setContentsMargins(6, 4, 6, 4);
  L->setSpacing(3);
  PanelSuperieur = new QWidget(PanelPrincipal);
  auto* LS = new QHBoxLayout(PanelSuperieur);
  LS->setContentsMargins(0, 0, 0, 0);
  PanelExercice = new QWidget(PanelSuperieur);
  PanelExercice->setFixedHeight(50);
  GBLettrage = Groupe(PanelSuperieur, QStringLiteral(" Lettrage des écritures : "), 13);
  auto* LL = new QHBoxLayout(GBLettrage);
  LabelLettrage = new QLabel(GBLettrage);
  LabelLettrage->setFont(PoliceSaisie(13, true));
  LL->addWidget(LabelLettrage);
  GBLettrage->setFixedWidth(170);
  LS->addWidget(PanelExercice, 1);
  LS->addWidget(GBLettrage);
  L->addWidget(PanelSuperieur);

  PanelHaut = new QWidget(PanelPrincipal);
  auto* LH = new QHBoxLayout(PanelHaut);
  LH->setContentsMargins(0, 0, 0, 0);
  PanelDate = new QWidget(PanelHaut);
  // The date band's title over its date and its 20-pixel button.
  PanelDate->setFixedHeight(40);
  LH->addWidget(PanelDate);
  LH->addStretch(1);
  L->addWidget(PanelHaut);

  PanelLibelle = new QWidget(PanelPrincipal);
  PanelLibelle->setFixedHeight(60);
  L->addWidget(PanelLibelle);

  GBEcriture = Groupe(PanelPrincipal, QStringLiteral(" Ecriture : "), 13);
  auto* G = new QGridLayout(GBEcriture);
  G->setVerticalSpacing(3);
  auto Etiquette = [this](const char* Texte) {
    auto* E = new QLabel(QString::fromUtf8(Texte), GBEcriture);
    E->setFont(PoliceSaisie());
    return E;
  };
  LabelCompteADebiter = Etiquette("Compte à débiter : ");
  LabelCompteACrediter = Etiquette("Compte à créditer : ");
  LabelJournal = Etiquette("Journal : ");
  LabelPiece = Etiquette("n° pièce/opération : ");
  LabelPaiement = Etiquette("Nature opération : ");
  LabelMontant = Etiquette("Montant TTC : ");
  CBDebit = new QComboBox(GBEcriture);
  CBDebit->setObjectName(QStringLiteral("CBDebit"));
  CBCredit = new QComboBox(GBEcriture);
  CBCredit->setObjectName(QStringLiteral("CBCredit"));
  CBJournaux = new QComboBox(GBEcriture);
  CBJournaux->setObjectName(QStringLiteral("CBJournaux"));
  CBNature = new QComboBox(GBEcriture);
  CBNature->setObjectName(QStringLiteral("CBNature"));
  // One delegate per combo, as Qt warns against sharing an instance between combo boxes; being its
  // child, it goes with the combo.
  for (QComboBox* C : {CBDebit, CBCredit}) C->setItemDelegate(new TDelegueCompteSaisieMouvement(C));
  for (QComboBox* C : {CBDebit, CBCredit, CBJournaux, CBNature}) {
    C->setFont(PoliceSaisie());
    C->setMaxVisibleItems(20);
  }
  BtnCompteADebiter = BoutonGererSaisieMouvement(GBEcriture);
  BtnCompteACrediter = BoutonGererSaisieMouvement(GBEcriture);
  BtnNature = BoutonGererSaisieMouvement(GBEcriture);
  EditNumeroPiece = EditTexte(GBEcriture);
  EditNumeroPiece->setObjectName(QStringLiteral("EditNumeroPiece"));
  EditMontant = EditTexte(GBEcriture);
  EditMontant->setMaxLength(20);
  EditMontant->setObjectName(QStringLiteral("EditMontant"));
  EditMontant->setAlignment(Qt::AlignRight);
  for (QLineEdit* E : {EditNumeroPiece, EditMontant}) {
    E->setFont(PoliceSaisie());
    E->setFixedWidth(150);
    StyleEditSaisie(*E);
  }
  G->addWidget(LabelCompteADebiter, 0, 0);
  G->addWidget(CBDebit, 0, 1, 1, 3);
  G->addWidget(BtnCompteADebiter, 0, 4);
  G->addWidget(LabelCompteACrediter, 1, 0);
  G->addWidget(CBCredit, 1, 1, 1, 3);
  G->addWidget(BtnCompteACrediter, 1, 4);
  G->addWidget(LabelJournal, 2, 0);
  G->addWidget(CBJournaux, 2, 1, 1, 3);
  G->addWidget(LabelPiece, 3, 0);
  G->addWidget(EditNumeroPiece, 3, 1);
  G->addWidget(LabelPaiement, 4, 0);
  G->addWidget(CBNature, 4, 1, 1, 3);
  G->addWidget(BtnNature, 4, 4);
  G->addWidget(LabelMontant, 5, 0);
  G->addWidget(EditMontant, 5, 1);
  G->setColumnStretch(3, 1);
  L->addWidget(GBEcriture);

  auto* Info = new QWidget(PanelPrincipal);
  auto* LI = new QHBoxLayout(Info);
  LI->setContentsMargins(0, 0, 0, 0);
  ImageInfoAlerte = new QLabel(Info);
  ImageInfoAlerte->setPixmap(GlypheProgramme(QStringLiteral("ALERTE")));
  ImageInfoAlerte->setFixedWidth(24);
  LabelInfo = new QLabel(QStringLiteral("      Avertissement : les opérations de crédit et débit dans les relevès de "
                                        "caisse et de banque sont inversées dans les écritures comptables."),
                         Info);
  LabelInfo->setWordWrap(true);
  LabelInfo->setFont(PoliceSaisie(11));
  LI->addWidget(ImageInfoAlerte);
  LI->addWidget(LabelInfo, 1);
  L->addWidget(Info);

  // activated and textEdited answer to the user and stay quiet when the program sets a value, so
  // Actualiser can fill these fields without the handlers writing back to the movement.
  connect(CBDebit, &QComboBox::activated, this, [this](int I) { CBDebitSelect(I); });
  connect(CBCredit, &QComboBox::activated, this, [this](int I) { CBCreditSelect(I); });
  connect(CBJournaux, &QComboBox::activated, this, [this](int I) { CBJournauxSelect(I); });
  connect(CBNature, &QComboBox::activated, this, [this](int I) { CBNatureSelect(I); });
  connect(EditNumeroPiece, &QLineEdit::textEdited, this, [this] { EditNumeroPieceChange(); });
  connect(EditMontant, &QLineEdit::textEdited, this, [this] { EditMontantChange(); });
  SurClicBouton(BtnCompteADebiter, [this] { BtnCompteADebiterMouseUp(); });
  SurClicBouton(BtnCompteACrediter, [this] { BtnCompteACrediterMouseUp(); });
  SurClicBouton(BtnNature, [this] { BtnNatureMouseUp(); });
  FormCreate();
  // The body as tall as its parts ask at the form's width (the warning
  // wraps), so that none is squeezed over another.
  constexpr int Largeur = 578;
  // The height is the largest of three: 361 (401 - 40) as a floor, the layout's minimum, and the
  // height it needs at 578 wide. If the layout has no height for width, Qt returns -1 and the
  // maximum ignores it.
  FixerTaille(std::max({401 - 40, L->minimumSize().height(), L->heightForWidth(Largeur)}), Largeur);
}

// This body runs before the QWidget destructor deletes the child widgets, so the embedded parts
// are released while their host panels still exist.
TFicheSaisieMouvementCompte::~TFicheSaisieMouvementCompte() { LibererPieces(); }

void TFicheSaisieMouvementCompte::FormCreate() {
  AfficherFicheSaisieLibelle(PageLibelle, PanelLibelle);
  PageLibelle->SurModification = [this](QObject*) { SurChangementLibelle(); };
  AfficherSelecteurExercice(Selecteur, PanelExercice);
  Selecteur->SurChangement = [this](QObject*) { SurChangementExercice(); };
  AfficherFicheAffichageDate(BandeauDate, PanelDate);
  BandeauDate->SetTitre(QStringLiteral(" Date du mouvement : "));
  // Room for the title plus 160 pixels, with 200 as the least: a best width of 30 gives 190, hence
  // 200; one of 90 gives 250.
  PanelDate->setFixedWidth(std::max(200, BandeauDate->LargeurOptimale() + 160));
  BandeauDate->SurModification = [this](QObject*) { SurChangementDate(); };
  PreparerComptes();
  if (TKOVABase* B = BaseCourante()) {
    TListeCombo Liste;
    B->TableNaturePaiement->RemplirCombo(Liste);
    RemplirComboBox(*CBNature, Liste);
    B->TableJournaux->RemplirCombo(Liste);
    RemplirComboBox(*CBJournaux, Liste);
  }
  Modifie = 0;
  ModeModification = 0;
  SurControleValidation = [this](QObject*, QObject*) { return ControlerSuivant(); };
  SurAnnulation = [this](QObject*, QObject*) { Annuler(); };
  SurAffichage = [this](QObject*) { Afficher(); };
  SurFermeture = [this](QObject*, bool& CanClose) { Fermer(CanClose); };
}

void TFicheSaisieMouvementCompte::LibererPieces() {
  LibererFicheSaisieLibelle(PageLibelle);
  LibererSelecteurExercice(Selecteur);
  LibererFicheAffichageDate(BandeauDate);
}

// Row i of both combos is account i of the sorted chart. The select handlers (CompteTrie) and
// Actualiser (IndiceTrie) count on that, so no account may be skipped here. Clearing loses the
// current choice, which a later Actualiser puts back.
void TFicheSaisieMouvementCompte::PreparerComptes() {
  for (QComboBox* C : {CBDebit, CBCredit}) {
    const QSignalBlocker Bloque(C);
    C->clear();
  }
  TKOVABase* B = BaseCourante();
  if (!B) return;
  const TTableCompte& T = *B->TableCompte;
  for (int i = 0; i < T.Nombre(); ++i) {
    const TCompte* C = T.CompteTrie(i);
    std::string Texte;
    C->TexteNumeroLibelle(Texte);
    QFont F = PoliceSaisie();
    if (C->EstCompteRegroupement())
      F.setBold(true);
    else if (C->FinitParNeuf())
      F.setItalic(true);
    QString Taux;
    // An account whose VAT record is not found gets an empty rate, which the delegate takes as
    // nothing to draw.
    if (const TTVA* V = B->TableTVA->ChercherParId(C->IdTVA())) Taux = VersQString(FormaterMontant(V->Taux()) + "%");
    for (QComboBox* Combo : {CBDebit, CBCredit}) {
      const QSignalBlocker Bloque(Combo);
      Combo->addItem(VersQString(Texte));
      Combo->setItemData(i, F, Qt::FontRole);
      Combo->setItemData(i, Taux, Qt::UserRole + 1);
    }
  }
}

// To be called before the form is shown: the buttons, Annuler and Fermer read the mode.
void TFicheSaisieMouvementCompte::SetModeModification(bool Mode) {
  if ((ModeModification != 0) == Mode) return;
  ModeModification = Mode ? 1 : 0;
  SetAvecSuivant(!Mode);
}

void TFicheSaisieMouvementCompte::FormShow() {
  Actualiser();
  PageLibelle->FocaliserLibelle();
}

void TFicheSaisieMouvementCompte::showEvent(QShowEvent* E) {
  TFicheSaisie::showEvent(E);
  // A show event sent by the window system, as on restoring a minimised window, must not refill
  // the fields or move the focus.
  if (!E->spontaneous()) FormShow();
}

// The buttons come first so that they are right even when there is no movement to show. Should an
// embedded part report the value it is given here, its handler finds the movement already holding
// it and writes nothing.
void TFicheSaisieMouvementCompte::Actualiser() {
  ActualiserBoutons();
  TKOVABase* B = BaseCourante();
  if (!B || !Mouvement) return;
  TMouvementCompte& M = *Mouvement;
  LabelLettrage->setText(VersQString(M.Code));
  {
    const QSignalBlocker A(EditMontant), P(EditNumeroPiece);
    PageLibelle->SetLibelle(VersQString(M.Libelle));
    BandeauDate->SetDate(M.Date);
    Selecteur->SetExercice(M.Exercice());
    EditMontant->setText(VersQString(FormaterMontant(M.Montant)));
    EditNumeroPiece->setText(VersQString(M.NumeroPiece));
  }
  const QSignalBlocker A(CBNature), D(CBDebit), C(CBCredit), J(CBJournaux);
  // An index of -1 leaves the combo without a choice, for a movement that has no nature yet; the
  // three below do the same.
  CBNature->setCurrentIndex(M.NaturePaiement() ? B->TableNaturePaiement->Position(M.NaturePaiement()) : -1);
  CBDebit->setCurrentIndex(M.CompteDebit() ? B->TableCompte->IndiceTrie(M.CompteDebit()) : -1);
  CBCredit->setCurrentIndex(M.CompteCredit() ? B->TableCompte->IndiceTrie(M.CompteCredit()) : -1);
  CBJournaux->setCurrentIndex(M.Journal() ? B->TableJournaux->Position(M.Journal(), 0, false) : -1);
}

bool TFicheSaisieMouvementCompte::EstComplet() const { return Mouvement && MouvementComplet(*Mouvement); }

// BoutonsSaisieMouvement derives the states from completeness, mode and the modification flag.
// Cancel can be withdrawn here but is not given back.
void TFicheSaisieMouvementCompte::ActualiserBoutons() {
  const TBoutonsSaisieMouvement E = BoutonsSaisieMouvement(EstComplet(), ModeModification != 0, Modifie != 0);
  SetValidationActive(E.Valider);
  BtnValider->setEnabled(E.Valider);
  BtnSuivant->setEnabled(E.Suivant);
  if (!E.Annuler && AnnulationPermise) InterdireAnnulation();
}

// In creation cancel stays available after a change, because Annuler can still delete the whole
// movement.
void TFicheSaisieMouvementCompte::SignalerModification() {
  Modifie = 1;
  // Every change is made on the stored movement itself.
  if (ModeModification) InterdireAnnulation();
  ActualiserBoutons();
}

// Index is a rank in the sorted chart. The setter is skipped when the rank gives no account or the
// one already held.
void TFicheSaisieMouvementCompte::CBDebitSelect(int Index) {
  TKOVABase* B = BaseCourante();
  if (!B || !Mouvement) return;
  TCompte* C = B->TableCompte->CompteTrie(Index);
  if (C && C != Mouvement->CompteDebit()) Mouvement->SetCompteDebit(C);
  SignalerModification();
}

void TFicheSaisieMouvementCompte::CBCreditSelect(int Index) {
  TKOVABase* B = BaseCourante();
  if (!B || !Mouvement) return;
  TCompte* C = B->TableCompte->CompteTrie(Index);
  if (C && C != Mouvement->CompteCredit()) Mouvement->SetCompteCredit(C);
  SignalerModification();
}

void TFicheSaisieMouvementCompte::CBJournauxSelect(int Index) {
  TKOVABase* B = BaseCourante();
  if (!B || !Mouvement) return;
  Mouvement->SetJournal(B->TableJournaux->JournalTrie(Index));
  SignalerModification();
}

// The row number is passed to NatureParType, while Actualiser finds the row with Position: both
// must agree with the order in which RemplirCombo lists the natures.
void TFicheSaisieMouvementCompte::CBNatureSelect(int Index) {
  TKOVABase* B = BaseCourante();
  if (!B || !Mouvement) return;
  Mouvement->SetNaturePaiement(B->TableNaturePaiement->NatureParType(Index));
  SignalerModification();
}

// Debit says which side of the movement receives the account. The list editor returns its choice
// through the chart table's selection, not through a parameter.
void TFicheSaisieMouvementCompte::GererComptes(bool Debit) {
  TKOVABase* B = BaseCourante();
  if (!B || !Mouvement) return;
  bool ListeModifiee = false;
  const bool Ok = GererListeArticle(GenreListeComptesSaisieMouvement, ListeModifiee, true);
  if (Ok) {
    TCompte* C = B->TableCompte->CompteSelectionne(0);
    if (C && C != (Debit ? Mouvement->CompteDebit() : Mouvement->CompteCredit())) {
      if (Debit)
        Mouvement->SetCompteDebit(C);
      else
        Mouvement->SetCompteCredit(C);
      SignalerModification();
    }
  }
  // Tested apart from Ok, since the list may have been edited without an account being picked. The
  // refilled combos have lost their choice, so Actualiser must follow.
  if (ListeModifiee) {
    PreparerComptes();
    B->SetModifie(false);
  }
  Actualiser();
}

// Works as GererComptes does, for the nature of payment.
void TFicheSaisieMouvementCompte::BtnNatureMouseUp() {
  TKOVABase* B = BaseCourante();
  if (!B || !Mouvement) return;
  bool ListeModifiee = false;
  if (GererListeArticle(GenreListeNaturesSaisieMouvement, ListeModifiee, true)) {
    TNaturePaiement* N = B->TableNaturePaiement->NatureSelectionnee(0);
    if (N && N != Mouvement->NaturePaiement()) {
      Mouvement->SetNaturePaiement(N);
      SignalerModification();
    }
  }
  if (ListeModifiee) {
    TListeCombo Liste;
    B->TableNaturePaiement->RemplirCombo(Liste);
    const QSignalBlocker Bloque(CBNature);
    RemplirComboBox(*CBNature, Liste);
    B->SetModifie(false);
  }
  Actualiser();
}

// Keeps the digits of what is typed and offers them to the model. A stray letter in "124" leaves
// the digits as they were: the text is cleaned, but nothing is written or marked as changed, so
// cancel stays possible in modification.
void TFicheSaisieMouvementCompte::EditNumeroPieceChange() {
  if (!Mouvement) return;
  const std::string Texte = DepuisQString(EditNumeroPiece->text());
  std::string Chiffres = Texte;
  GarderChiffres(Chiffres);
  // A copy, because SetNumeroPiece may replace the field before the comparison at the end.
  const std::string NumeroAvant = Mouvement->NumeroPiece;
  // More digits than the piece number holds: refused by the model, the
  // number stays.
  if (Chiffres != NumeroAvant && !Mouvement->SetNumeroPiece(Chiffres)) {
    const QSignalBlocker Bloque(EditNumeroPiece);
    EditNumeroPiece->setText(VersQString(Mouvement->NumeroPiece));
    return;
  }
  if (Chiffres != Texte) {
    // The caret stays after the digits it followed.
    std::string Avant = DepuisQString(EditNumeroPiece->text().left(EditNumeroPiece->cursorPosition()));
    // With "12a4" and the caret after the "a", the text before it is "12a", which becomes "12":
    // the field shows "124" with the caret at 2.
    GarderChiffres(Avant);
    const QSignalBlocker Bloque(EditNumeroPiece);
    EditNumeroPiece->setText(VersQString(Chiffres));
    EditNumeroPiece->setCursorPosition(int(Avant.size()));
  }
  if (Mouvement->NumeroPiece != NumeroAvant)
    SignalerModification();
  else
    ActualiserBoutons();
}

// The text is read into a local, so a refused amount leaves the movement untouched and the field
// returns to the stored one. An accepted amount is not rewritten in the field: it stays as typed
// until Actualiser formats it.
void TFicheSaisieMouvementCompte::EditMontantChange() {
  if (!Mouvement) return;
  int32_t Montant = Mouvement->Montant;
  if (!LireMontantMouvement(DepuisQString(EditMontant->text()), Montant)) {
    AfficherErreur(MessageMontantMouvement);
    const QSignalBlocker Bloque(EditMontant);
    EditMontant->setText(VersQString(FormaterMontant(Mouvement->Montant)));
    ActualiserBoutons();
    return;
  }
  Mouvement->Montant = Montant;
  SignalerModification();
}

void TFicheSaisieMouvementCompte::SurChangementLibelle() {
  if (!Mouvement) return;
  const std::string Libelle = DepuisQString(PageLibelle->Libelle());
  // A label equal to the stored one must not count as a change, which would forbid cancel in
  // modification.
  if (Libelle == Mouvement->Libelle) {
    ActualiserBoutons();
  } else if (Mouvement->SetLibelle(Libelle)) {
    SignalerModification();
  } else {
    // Refused in the model's box: the page shows the label kept.
    PageLibelle->SetLibelle(VersQString(Mouvement->Libelle));
  }
}

void TFicheSaisieMouvementCompte::SurChangementDate() {
  if (!Mouvement || BandeauDate->Date == Mouvement->Date) return;
  Mouvement->SetDate(BandeauDate->Date);
  SignalerModification();
}

// A selector without a fiscal year is ignored, so the movement keeps the one it has.
void TFicheSaisieMouvementCompte::SurChangementExercice() {
  if (!Mouvement || !Selecteur->Exercice || Selecteur->Exercice == Mouvement->Exercice()) return;
  Mouvement->SetExercice(Selecteur->Exercice);
  SignalerModification();
}

// Keeps the current movement, already stored, and replaces it with a new one that takes over the
// journal and nature shown in the combos. EstComplet also rules out a null movement before
// Mouvement->Id is read. If no new movement can be made, the form stays on the current one.
bool TFicheSaisieMouvementCompte::ControlerSuivant() {
  TKOVABase* B = BaseCourante();
  if (!B || !EstComplet()) return false;
  B->TableMouvementCompte->SelectionnerSeul(Mouvement->Id);
  TJournal* J = B->TableJournaux->JournalTrie(CBJournaux->currentIndex());
  TNaturePaiement* N = B->TableNaturePaiement->NatureParType(CBNature->currentIndex());
  TMouvementCompte* Nouveau = NouveauMouvement(*B, J, N);
  if (!Nouveau) return false;
  Mouvement = Nouveau;
  Modifie = 0;
  return true;
}

// Setting the pointer to null keeps Fermer from deleting the same movement again, and makes
// EstComplet false.
void TFicheSaisieMouvementCompte::Annuler() {
  TKOVABase* B = BaseCourante();
  if (ModeModification || !B || !Mouvement) return;
  B->TableMouvementCompte->SupprimerMouvement(Mouvement);
  Mouvement = nullptr;
}

// On OK an incomplete movement holds the form open; a complete one is left as the sole selection.
// Leaving otherwise in modification deletes nothing, as the changes are already in the stored
// movement.
void TFicheSaisieMouvementCompte::Fermer(bool& CanClose) {
  TKOVABase* B = BaseCourante();
  if (ModalResult == mrOK) {
    CanClose = EstComplet();
    if (CanClose && B && Mouvement) B->TableMouvementCompte->SelectionnerSeul(Mouvement->Id);
  } else if (!ModeModification && B && Mouvement) {
    // Closed another way than OK (the window's close box): the movement
    // being entered goes, as on cancel.
    B->TableMouvementCompte->SupprimerMouvement(Mouvement);
    Mouvement = nullptr;
  }
}

// A null Journal asks for modification of the first selected movement; otherwise a new one is made
// in that journal, without a nature. The movement is obtained before the form is built, so nothing
// opens when there is none.
void ExecuterSaisieMouvementCompte(TJournal* Journal, std::function<void()> SurEnregistrement) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  TMouvementCompte* M = nullptr;
  const bool Modification = Journal == nullptr;
  if (Modification) {
    M = B->TableMouvementCompte->MouvementSelectionne(0);
    if (!M) return;
  } else {
    M = NouveauMouvement(*B, Journal, nullptr);
    if (!M) return;
  }
  TFicheSaisieMouvementCompte F(FenetreActive());
  F.SetModeModification(Modification);
  // The callback set next reads this pointer after the closing: null there means that the movement
  // was deleted, and the caller is not told. It may hold F by reference because exec returns
  // before F is destroyed.
  F.Mouvement = M;
  F.SurValidation = [&F, SurEnregistrement](QObject*) {
    // The base's close query also runs on cancel: only a kept movement
    // counts.
    if (F.ModalResult != mrAnnuler && F.Mouvement && SurEnregistrement) SurEnregistrement();
  };
  F.exec();
}
