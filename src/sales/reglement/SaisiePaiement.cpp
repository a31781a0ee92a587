/*
 * Runs the dialog that records a new payment on a sale or changes an existing one. FormCreate
 * builds the groups and connects the fields; SetVente then proposes defaults, and SetPaiement,
 * called after it for an existing payment, replaces them with that payment's values and switches
 * to modification. The bank account, bank statement and VAT statement chosen are held as members,
 * and the lists and panels are redrawn from them, mainly by Actualiser. Enregistrer gathers fields
 * and members into one entry and hands it to the model, either from Suivant, which prepares the
 * next payment, or from Fermeture when the dialog closes with OK.
 */
#include "sales/reglement/SaisiePaiement.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Calcul.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/ListeCombo.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/CompteBancaire.h"
#include "model/Journal.h"
#include "model/KOVABase.h"
#include "model/NaturePaiement.h"
#include "model/Paiement.h"
#include "model/Reference.h"
#include "model/ReleveBancaire.h"
#include "model/ReleveTVA.h"
#include "model/Vente.h"
#include "model/VentePaiement.h"
#include "sales/SaisieCentiemes.h"
#include "shell/ElementsListe.h"
#include "shell/FicheSaisie.h"
#include "shell/Glyphes.h"
#include "shell/ListeArticle.h"
#include "shell/SaisieDate.h"

namespace {

constexpr int Largeur = 460;
constexpr int GaucheChamp = 150;
// The field column runs from 150 to 150 + 270 = 420. On a row with a list, the combo is 242 wide
// and ends at 392, and the 24-pixel button sits from 396 to 420, so both widths must change
// together.
constexpr int LargeurChamp = 270;

// The list kinds of the reference-list editor.
constexpr uint8_t ListeNatures = 0;
constexpr uint8_t ListeRelevesTVA = 4;
constexpr uint8_t ListeComptesBancaires = 6;
constexpr uint8_t ListeRelevesBancaires = 7;

// The kit's group box, of that height, added to the column.
QGroupBox* GroupeColonne(QWidget* Parent, QVBoxLayout* V, const QString& Titre, int Hauteur) {
  QGroupBox* G = Groupe(Parent, Titre, 13);
  G->setFixedHeight(Hauteur);
  V->addWidget(G);
  return G;
}

// The kit's label on the left of a field's row.
QLabel* LibelleChamp(QWidget* Parent, const QString& Texte, int Y) {
  QLabel* L = Libelle(Parent, Texte, 13);
  // From 10 to 148 with the present constants, which leaves 2 pixels before the field column.
  L->setGeometry(10, Y, GaucheChamp - 12, 22);
  return L;
}

// A read-only panel in the field's column.
QLabel* Panneau(QWidget* Parent, int Y, int Largeur = LargeurChamp) {
  auto* P = new QLabel(Parent);
  P->setFont(PoliceSaisie(13, false));
  // Largeur is the parameter here and hides the dialog width constant of the same name.
  P->setGeometry(GaucheChamp, Y, Largeur, 22);
  P->setFrameShape(QFrame::Panel);
  P->setFrameShadow(QFrame::Sunken);
  P->setAutoFillBackground(true);
  return P;
}

QComboBox* Liste(QWidget* Parent, int Y) {
  auto* C = new QComboBox(Parent);
  C->setFont(PoliceSaisie(13, false));
  C->setGeometry(GaucheChamp, Y, LargeurChamp - 28, 22);
  return C;
}

TKOVASpeedButton* BoutonGererListe(QWidget* Parent, int Y) {
  TKOVASpeedButton* B = BoutonListe(Parent, QString(), GlypheProgramme(QStringLiteral("GERER_LISTE")),
                                    QStringLiteral("Gérer la liste..."));
  B->setGeometry(GaucheChamp + LargeurChamp - 24, Y, 24, 22);
  return B;
}

// Selects a row without emitting signals. An index at or past the end selects nothing (with 3
// rows, 3 becomes -1), and -1 passes through to the same effect, so callers can pass the result of
// a search directly.
void Choisir(QComboBox* C, int Index) {
  const QSignalBlocker Bloque(C);
  C->setCurrentIndex(Index < C->count() ? Index : -1);
}

// No account gives an empty text, which empties the panel it is written to.
std::string NumeroLibelle(const TCompte* C) {
  std::string T;
  if (C) C->TexteNumeroLibelle(T);
  return T;
}

}  // namespace

// The base class's paint is not called, so background, selection, icon and name must all be drawn
// by CBNatureDrawItem.
void TDessinNature::paint(QPainter* P, const QStyleOptionViewItem& Option, const QModelIndex& Index) const {
  Fiche->CBNatureDrawItem(P, Option.rect, Index.row(), Option.state & QStyle::State_Selected);
}

TFicheSaisiePaiement::TFicheSaisiePaiement(QWidget* AOwner) : TFicheListe(AOwner) { FormCreate(); }

// The sale's own base comes first, then the current one. The result can still be null, which is
// why callers test it before reaching a table.
TKOVABase* TFicheSaisiePaiement::Base() const {
  return Vente && Vente->BaseVente() ? Vente->BaseVente() : BaseCourante();
}

void TFicheSaisiePaiement::FormCreate() {
  setWindowTitle(QStringLiteral("Paiement"));
  Modification = 0;
  auto* V = new QVBoxLayout(PanelPrincipal);
  V->setContentsMargins(6, 4, 6, 4);
  V->setSpacing(4);

  // Rows start at 24 and step by 26, and a group's height is its last row plus 22 for the field
  // and 8 of margin: here 76 + 22 + 8 = 106. A row added to a group must raise its height by 26.
  GBEncaissement = GroupeColonne(PanelPrincipal, V, QStringLiteral(" Encaissement : "), 106);
  LabelMontant = LibelleChamp(GBEncaissement, QStringLiteral("Montant perçu : "), 24);
  EditMontantBrut = new QLineEdit(GBEncaissement);
  EditMontantBrut->setGeometry(GaucheChamp, 24, 110, 22);
  EditMontantBrut->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // The filter lets EditMontantBrutKeyPress see the field's events before the field handles them.
  EditMontantBrut->installEventFilter(this);
  LabelDate = LibelleChamp(GBEncaissement, QStringLiteral("Date paiement : "), 50);
  DTPDatePaiement = CreerChampDate(GBEncaissement, nullptr, 0);
  DTPDatePaiement->setGeometry(GaucheChamp, 50, 110, 22);
  LabelPiece = LibelleChamp(GBEncaissement, QStringLiteral("n° pièce/opération : "), 76);
  EditNumeroPiece = new QLineEdit(GBEncaissement);
  EditNumeroPiece->setGeometry(GaucheChamp, 76, 160, 22);
  for (QWidget* W : std::initializer_list<QWidget*>{EditMontantBrut, DTPDatePaiement, EditNumeroPiece})
    W->setFont(PoliceSaisie(13, false));

  GBComptabilite = GroupeColonne(PanelPrincipal, V, QStringLiteral(" Comptabilité : "), 80);
  LabelPaiement = LibelleChamp(GBComptabilite, QStringLiteral("Nature paiement : "), 24);
  CBNature = Liste(GBComptabilite, 24);
  CBNature->setItemDelegate(new TDessinNature(this));
  BtnNature = BoutonGererListe(GBComptabilite, 24);
  LabelEnvoi = LibelleChamp(GBComptabilite, QStringLiteral("Destination  : "), 50);
  PanelEnvoi = Panneau(GBComptabilite, 50, 110);

  GBBanque = GroupeColonne(PanelPrincipal, V, QStringLiteral(" Banque : "), 158);
  LabelJournalBQ = LibelleChamp(GBBanque, QStringLiteral("Journal : "), 24);
  PanelJournalBQ = Panneau(GBBanque, 24);
  LabelCompteBQ = LibelleChamp(GBBanque, QStringLiteral("Compte bancaire : "), 50);
  CBCompteBQ = Liste(GBBanque, 50);
  BtnCompteBQ = BoutonGererListe(GBBanque, 50);
  LabelReleveBancaire = LibelleChamp(GBBanque, QStringLiteral("Relevé de compte : "), 76);
  CBReleveBQ = Liste(GBBanque, 76);
  BtnReleveBancaire = BoutonGererListe(GBBanque, 76);
  LabelCompteCreditBQ = LibelleChamp(GBBanque, QStringLiteral("Compte :"), 102);
  PanelCompteCreditBQ = Panneau(GBBanque, 102);
  LabelMontantNet = LibelleChamp(GBBanque, QStringLiteral("Montant net : "), 128);
  PanelMontantNet = Panneau(GBBanque, 128, 110);
  PanelMontantNet->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  GBCaisse = GroupeColonne(PanelPrincipal, V, QStringLiteral(" Caisse : "), 80);
  LabelJournalCaisse = LibelleChamp(GBCaisse, QStringLiteral("Journal : "), 24);
  PanelJournalCaisse = Panneau(GBCaisse, 24);
  LabelCompteCaisse = LibelleChamp(GBCaisse, QStringLiteral("Compte :"), 50);
  PanelCompteCaisse = Panneau(GBCaisse, 50);

  GBTaxes = GroupeColonne(PanelPrincipal, V, QStringLiteral(" Taxes : "), 54);
  LabelReleve = LibelleChamp(GBTaxes, QStringLiteral("Relevé TVA : "), 24);
  CBReleveTVA = Liste(GBTaxes, 24);
  BtnReleveTVA = BoutonGererListe(GBTaxes, 24);
  V->addStretch(1);

  // textChanged and dateChanged also fire when code sets the value, so Defauts and SetPaiement
  // block these three fields while they fill them.
  connect(EditMontantBrut, &QLineEdit::textChanged, this, [this] { EditMontantBrutChange(); });
  connect(EditNumeroPiece, &QLineEdit::textChanged, this, [this] { EditNumeroPieceChange(); });
  connect(DTPDatePaiement, &QDateEdit::dateChanged, this, [this] { Actualiser(); });
  // activated fires on a user's choice only, so refilling or reselecting a list from code does not
  // come back into these handlers.
  connect(CBNature, &QComboBox::activated, this, [this](int I) { CBNatureSelect(I); });
  connect(CBCompteBQ, &QComboBox::activated, this, [this](int I) { CBCompteBQSelect(I); });
  connect(CBReleveBQ, &QComboBox::activated, this, [this](int I) { CBReleveBQSelect(I); });
  connect(CBReleveTVA, &QComboBox::activated, this, [this](int I) { CBReleveTVASelect(I); });
  connect(BtnNature, &QAbstractButton::clicked, this, [this] { BtnNatureMouseUp(); });
  connect(BtnCompteBQ, &QAbstractButton::clicked, this, [this] { BtnCompteBQMouseUp(); });
  connect(BtnReleveBancaire, &QAbstractButton::clicked, this, [this] { BtnReleveBancaireMouseUp(); });
  connect(BtnReleveTVA, &QAbstractButton::clicked, this, [this] { BtnReleveTVAMouseUp(); });

  // The proposed amount is selected whole, so that typing replaces it.
  SurAffichage = [this](QObject*) {
    EditMontantBrut->setFocus(Qt::OtherFocusReason);
    EditMontantBrut->selectAll();
  };
  SurControleValidation = [this](QObject*, QObject*) { return Suivant(); };
  SurFermeture = [this](QObject*, bool& CanClose) { Fermeture(CanClose); };

  RemplirNatures();
  if (TKOVABase* B = Base()) {
    // The account must be known before the bank statements are listed, because that list holds the
    // statements of one account and stays empty without one.
    CompteBancaire = B->TableCompteBancaire->CompteBancaireParDefaut();
    GBTaxes->setVisible(B->ReleveTVA != 0);
  }
  RemplirComptesBancaires();
  RemplirRelevesBancaires();
  RemplirRelevesTVA();
  // High enough for every group at its height, the taxes' one when shown.
  setFixedSize(Largeur, GBTaxes->isVisible() ? 586 : 530);
  ActualiserValidation();
}

// --- the fields ------------------------------------------------------------------------------

void TFicheSaisiePaiement::LireMontant() {
  const std::string T = DepuisQString(EditMontantBrut->text().trimmed());
  // A blank field counts as 0, which SaisieValide refuses.
  MontantLu = T.empty() ? 0 : TexteVersCentimes(T);
}

TJour TFicheSaisiePaiement::DatePaiement() const { return DepuisQDate(DTPDatePaiement->date()); }

std::string TFicheSaisiePaiement::NumeroPiece() const { return DepuisQString(EditNumeroPiece->text().trimmed()); }

// The combo's row serves directly as the index in the table, so the order given by RemplirCombo
// has to match that of NatureParType and Position. Null when no row is chosen or there is no base.
TNaturePaiement* TFicheSaisiePaiement::Nature() const {
  const TKOVABase* B = Base();
  const int i = CBNature->currentIndex();
  return B && i >= 0 ? B->TableNaturePaiement->NatureParType(i) : nullptr;
}

// Zero and negative amounts are refused, as is an empty piece number. The same test drives the
// validation button and guards both recording paths.
bool TFicheSaisiePaiement::SaisieValide() const { return Montant() > 0 && !NumeroPiece().empty(); }

void TFicheSaisiePaiement::ActualiserValidation() { SetValidationActive(SaisieValide()); }

void TFicheSaisiePaiement::EditMontantBrutChange() {
  // The amount is read first, as the validation state and the net amount shown both depend on it.
  LireMontant();
  ActualiserValidation();
  Actualiser();
}

void TFicheSaisiePaiement::EditNumeroPieceChange() {
  // Keeps the ASCII digits only and puts the caret back where it was among them: each character
  // dropped before the caret moves it one to the left. With "12a4" and the caret after the "a"
  // (3), the text becomes "124" and the caret 2. Values filled in by Defauts and SetPaiement
  // arrive with signals blocked and do not pass through here.
  const QString Avant = EditNumeroPiece->text();
  QString Chiffres;
  int Caret = EditNumeroPiece->cursorPosition();
  for (int i = 0; i < Avant.size(); ++i) {
    // isDigit accepts the digits of other scripts too; the limit of 128 leaves 0 to 9.
    if (Avant[i].isDigit() && Avant[i].unicode() < 128)
      Chiffres += Avant[i];
    else if (i < EditNumeroPiece->cursorPosition())
      --Caret;
  }
  if (Chiffres != Avant) {
    // Without the blocker, setText would call this handler again from within itself.
    const QSignalBlocker Bloque(EditNumeroPiece);
    EditNumeroPiece->setText(Chiffres);
    EditNumeroPiece->setCursorPosition(std::max(0, Caret));
  }
  ActualiserValidation();
}

// Receives each event of the amount field, not only key presses; returning true consumes the
// event.
bool TFicheSaisiePaiement::EditMontantBrutKeyPress(QEvent* E) { return Separateur(EditMontantBrut, E); }

bool TFicheSaisiePaiement::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == EditMontantBrut && EditMontantBrutKeyPress(E)) return true;
  return TFicheListe::eventFilter(Objet, E);
}

// --- the sale and the payment ------------------------------------------------------------------

void TFicheSaisiePaiement::SetVente(TVente* AVente) {
  // Must come before SetPaiement, since Defauts overwrites the fields and the statements held. The
  // sale is set first because Base depends on it. A null sale is accepted: the proposed amount is
  // then 0.
  Vente = AVente;
  if (TKOVABase* B = Base()) GBTaxes->setVisible(B->ReleveTVA != 0);
  Defauts();
}

// Runs when a sale is set and again after each payment recorded by Suivant, so the balance, piece
// number and statements are asked afresh each time.
void TFicheSaisiePaiement::Defauts() {
  TKOVABase* B = Base();
  const TJour Jour = Aujourdhui();
  {
    // With the signals blocked, no handler sees half-filled fields. MontantLu therefore has to be
    // set by hand, and the validation state and the panels are refreshed once at the end.
    const QSignalBlocker B1(EditMontantBrut), B2(DTPDatePaiement), B3(EditNumeroPiece);
    MontantLu = Vente ? Vente->SoldeProposeAuPaiement() : 0;
    EditMontantBrut->setText(U8(FormaterMontant(MontantLu)));
    DTPDatePaiement->setDate(VersQDate(Jour));
    std::string Piece;
    FormaterDateReference(Jour, Piece);
    // The piece number is the date text followed by the next payment id: with a last id of 41, the
    // text ends in 42. The id is widened to 64 bits before the addition so that the largest 32-bit
    // value cannot overflow.
    if (B) Piece += std::to_string(int64_t{B->TablePaiement->DernierId} + 1);
    // Cut to the width of a payment's reference; the cut takes characters from the end.
    EditNumeroPiece->setText(VersQString(Piece.substr(0, TPaiement::LongueurReference)));
    Choisir(CBNature, 0);
  }
  if (B) {
    // Today's statements when they exist: opening the dialog makes none, a
    // missing one is made when the payment is recorded.
    CompteBancaire = B->TableCompteBancaire->CompteBancaireParDefaut();
    ReleveBancaire = B->TableReleveBancaire->ChercherParDate(Jour, CompteBancaire);
    ReleveTVA = B->TableReleveTVA->ChercherParDate(Jour);
  }
  // Actualiser only reselects a row in the VAT list, so the list has to be refilled here; the bank
  // lists are refilled by Actualiser itself.
  RemplirRelevesTVA();
  ActualiserValidation();
  Actualiser();
}

void TFicheSaisiePaiement::SetPaiement(TPaiement* APaiement) {
  // With no payment the dialog stays as it was, ready to add one.
  if (!APaiement) return;
  Paiement = APaiement;
  // From here on Suivant refuses to record, and Enregistrer rewrites this payment instead of
  // adding one to the sale.
  Modification = 1;
  SetAvecSuivant(false);
  TKOVABase* B = Base();
  {
    const QSignalBlocker B1(EditMontantBrut), B2(DTPDatePaiement), B3(EditNumeroPiece);
    MontantLu = Paiement->Montant();
    EditMontantBrut->setText(U8(FormaterMontant(MontantLu)));
    DTPDatePaiement->setDate(VersQDate(Paiement->Date()));
    EditNumeroPiece->setText(VersQString(Paiement->Reference));
    const TNaturePaiement* N = Paiement->NaturePaiement();
    // A payment without a means shows the first row.
    Choisir(CBNature, N && B ? B->TableNaturePaiement->Position(N) : 0);
  }
  // The payment keeps its own statements (a reconciled one stays where it
  // was booked).
  ReleveBancaire = Paiement->ReleveBancaire();
  // The account follows the statement. A payment without a statement leaves the account already
  // held.
  if (ReleveBancaire) CompteBancaire = ReleveBancaire->CompteBancaire();
  ReleveTVA = Paiement->ReleveTVA();
  RemplirRelevesTVA();
  ActualiserValidation();
  Actualiser();
}

// --- lists ------------------------------------------------------------------------------------

void TFicheSaisiePaiement::RemplirNatures() {
  const TKOVABase* B = Base();
  TListeCombo L;
  if (B) B->TableNaturePaiement->RemplirCombo(L);
  // The row is remembered by position, before the refill.
  const int Avant = CBNature->currentIndex();
  const QSignalBlocker Bloque(CBNature);
  RemplirComboBox(*CBNature, L);
  // The closed list shows the icon of the means chosen too.
  for (int i = 0; B && i < CBNature->count(); ++i)
    if (const TNaturePaiement* N = B->TableNaturePaiement->NatureParType(i))
      CBNature->setItemIcon(i, IconeNature(N->Icone));
  // The remembered row is kept when the new list still has it, else the first row, else none: row
  // 4 in a list cut down to 3 entries becomes row 0. After an edit the same position may hold
  // another means, so BtnNatureMouseUp selects again by id.
  CBNature->setCurrentIndex(Avant >= 0 && Avant < CBNature->count() ? Avant : (CBNature->count() ? 0 : -1));
}

void TFicheSaisiePaiement::RemplirComptesBancaires() {
  TKOVABase* B = Base();
  TListeCombo L;
  if (B) B->TableCompteBancaire->RemplirCombo(L);
  RemplirComboBox(*CBCompteBQ, L);
  // Filling the list can also change the choice: with no account held, the default one is taken
  // and kept in the member.
  if (B && !CompteBancaire) CompteBancaire = B->TableCompteBancaire->CompteBancaireParDefaut();
  // IndiceTrie gives the row here and CompteBancaireTrie turns a row back into an account in
  // CBCompteBQSelect; the list must stay in that same order.
  Choisir(CBCompteBQ, B && CompteBancaire ? B->TableCompteBancaire->IndiceTrie(CompteBancaire) : -1);
}

void TFicheSaisiePaiement::RemplirRelevesBancaires() {
  TKOVABase* B = Base();
  TListeCombo L;
  if (B && CompteBancaire) B->TableReleveBancaire->RemplirCombo(L, CompteBancaire);
  RemplirComboBox(*CBReleveBQ, L);
  // The row is a rank within the account, and CBReleveBQSelect reads it back with ReleveDuCompte
  // for the same account. ReleveBancaire must therefore belong to CompteBancaire when this runs.
  Choisir(CBReleveBQ, B && ReleveBancaire ? B->TableReleveBancaire->RangDansCompte(ReleveBancaire) : -1);
}

void TFicheSaisiePaiement::RemplirRelevesTVA() {
  TKOVABase* B = Base();
  TListeCombo L;
  if (B) B->TableReleveTVA->RemplirCombo(L);
  RemplirComboBox(*CBReleveTVA, L);
  Choisir(CBReleveTVA, B && ReleveTVA ? B->TableReleveTVA->IndiceTrie(ReleveTVA) : -1);
}

void TFicheSaisiePaiement::CBNatureDrawItem(QPainter* P, const QRect& Rect, int Index, bool Selectionne) const {
  const TKOVABase* B = Base();
  TDessinElementCombo D;
  // The background is painted before the test below, so a row that has no entry to draw comes out
  // blank instead of keeping old pixels.
  P->fillRect(Rect, Selectionne ? QColor(0xCC, 0xE0, 0xFF) : QColor(Qt::white));
  if (!B || !B->TableNaturePaiement->DessinerElementCombo(Index, Rect.left(), Rect.top(), D)) return;
  if (D.Icone && !D.Icone->empty()) {
    const QPixmap Icone = IconeNature(*D.Icone);
    // The icon is centred on the height of the row: 16 pixels in a row of 22 start 3 lower.
    P->drawPixmap(QPoint(D.PositionIcone.X + 2, D.PositionIcone.Y + (Rect.height() - Icone.height()) / 2), Icone);
  }
  P->setPen(Qt::black);
  P->setFont(PoliceSaisie(13, false));
  P->drawText(QRect(D.PositionNom.X + 4, Rect.top(), Rect.right() - D.PositionNom.X, Rect.height()),
              Qt::AlignLeft | Qt::AlignVCenter, VersQString(D.Nom));
}

// --- refresh ----------------------------------------------------------------------------------

void TFicheSaisiePaiement::Actualiser() {
  TKOVABase* B = Base();
  // The VAT statement applies to cash and bank payments alike, so its row is set before the two
  // cases part.
  Choisir(CBReleveTVA, B && ReleveTVA ? B->TableReleveTVA->IndiceTrie(ReleveTVA) : -1);
  const TNaturePaiement* N = Nature();
  // No means chosen counts as a bank payment.
  const bool Caisse = N && !N->EstBancaire();
  if (Caisse) {
    PanelEnvoi->setText(QStringLiteral("caisse"));
    PanelMontantNet->clear();
    // Only the display is emptied: CompteBancaire and ReleveBancaire keep their values, so going
    // back to a bank means shows them again. Enregistrer has to leave them out itself for cash.
    CBCompteBQ->clear();
    CBReleveBQ->clear();
    PanelCompteCreditBQ->clear();
    PanelJournalBQ->clear();
    PanelCompteCaisse->setText(VersQString(NumeroLibelle(B ? B->TableCompte->CompteCaisse() : nullptr)));
    PanelJournalCaisse->setText(
        VersQString(TTableJournaux::TexteNomCode(B ? B->TableJournaux->JournalCaisse() : nullptr)));
  } else {
    PanelEnvoi->setText(QStringLiteral("banque"));
    // The net amount depends on the means, the date and the gross amount, so a change of any of
    // the three has to end in Actualiser.
    PanelMontantNet->setText(B ? U8(FormaterMontant(MontantNetPaiement(*B, N, DatePaiement(), Montant()))) : QString());
    // The statement decides the account, and this comes before the lists are refilled because the
    // statement list is limited to that account.
    if (ReleveBancaire) CompteBancaire = ReleveBancaire->CompteBancaire();
    RemplirComptesBancaires();
    RemplirRelevesBancaires();
    const TCompteBancaire* C = ReleveBancaire ? ReleveBancaire->CompteBancaire() : CompteBancaire;
    PanelCompteCreditBQ->setText(VersQString(NumeroLibelle(C ? C->Compte() : nullptr)));
    PanelJournalBQ->setText(VersQString(TTableJournaux::TexteNomCode(C ? C->Journal() : nullptr)));
    PanelCompteCaisse->clear();
    PanelJournalCaisse->clear();
  }
  for (QWidget* W : std::initializer_list<QWidget*>{CBCompteBQ, CBReleveBQ, BtnCompteBQ, BtnReleveBancaire, GBBanque})
    W->setEnabled(!Caisse);
  GBCaisse->setEnabled(Caisse);
}

void TFicheSaisiePaiement::CBNatureSelect(int) { Actualiser(); }

bool TFicheSaisiePaiement::GererListe(uint8_t Genre, bool& Modifie) {
  TKOVABase* B = Base();
  // Set before the early return, so the caller can always read it. The result and Modifie are
  // independent: a list can be edited and then left without a choice, and callers stop only when
  // both are false.
  Modifie = false;
  if (!B) return false;
  const bool Valide = GererListeArticle(Genre, Modifie, true);
  if (Modifie) B->SetModifie(false);
  return Valide;
}

// Finds the three choices again by id after a list editor has run, since it may have removed the
// objects the members point to. Callers read the ids before opening the editor and pass 0 for a
// choice not held. All three members are replaced, so all three ids must be given.
void TFicheSaisiePaiement::RetrouverChoix(int32_t IdCompte, int32_t IdReleve, int32_t IdReleveTVA) {
  TKOVABase* B = Base();
  CompteBancaire = B ? B->TableCompteBancaire->ChercherParId(IdCompte) : nullptr;
  ReleveBancaire = B ? B->TableReleveBancaire->ChercherParId(IdReleve) : nullptr;
  ReleveTVA = B ? B->TableReleveTVA->ChercherParId(IdReleveTVA) : nullptr;
}

void TFicheSaisiePaiement::BtnNatureMouseUp() {
  TKOVABase* B = Base();
  if (!B) return;
  const TNaturePaiement* Avant = Nature();
  // The id is taken now because Avant may no longer be valid once the editor has run.
  const int32_t IdAvant = Avant ? Avant->Id : 0;
  bool Modifie = false;
  const bool Valide = GererListe(ListeNatures, Modifie);
  if (!Valide && !Modifie) return;
  RemplirNatures();
  // Only Valider chooses; a list edited and left shows the same means.
  const TNaturePaiement* N =
      Valide ? B->TableNaturePaiement->NatureSelectionnee(0) : B->TableNaturePaiement->NatureParId(IdAvant);
  // When the means is no longer found, the row chosen by RemplirNatures stays.
  if (N) Choisir(CBNature, B->TableNaturePaiement->Position(N));
  Actualiser();
}

void TFicheSaisiePaiement::CBCompteBQSelect(int Index) {
  TKOVABase* B = Base();
  if (!B) return;
  CompteBancaire = B->TableCompteBancaire->CompteBancaireTrie(Index);
  // Looks for the new account's statement at the payment's date. When there is none, the account
  // is held alone, and Enregistrer passes it on for a new payment.
  ReleveBancaire = CompteBancaire ? B->TableReleveBancaire->ChercherParDate(DatePaiement(), CompteBancaire) : nullptr;
  RemplirRelevesBancaires();
  B->SetModifie(false);
  Actualiser();
}

void TFicheSaisiePaiement::BtnCompteBQMouseUp() {
  TKOVABase* B = Base();
  if (!B) return;
  const int32_t IdCompte = CompteBancaire ? CompteBancaire->Id : 0;
  const int32_t IdReleve = ReleveBancaire ? ReleveBancaire->Id : 0;
  const int32_t IdReleveTVA = ReleveTVA ? ReleveTVA->Id : 0;
  bool Modifie = false;
  const bool Valide = GererListe(ListeComptesBancaires, Modifie);
  if (!Valide && !Modifie) return;
  // Needed even when the editor was left without a choice, since its edits alone can make the held
  // pointers stale. A validated choice then replaces the account and its statement below.
  RetrouverChoix(IdCompte, IdReleve, IdReleveTVA);
  if (Valide) {
    CompteBancaire = B->CompteBancaireCourant();
    ReleveBancaire = CompteBancaire ? B->TableReleveBancaire->ChercherParDate(Aujourdhui(), CompteBancaire) : nullptr;
  }
  RemplirComptesBancaires();
  RemplirRelevesBancaires();
  RemplirRelevesTVA();
  Actualiser();
}

void TFicheSaisiePaiement::CBReleveBQSelect(int Index) {
  TKOVABase* B = Base();
  if (!B) return;
  ReleveBancaire = B->TableReleveBancaire->ReleveDuCompte(Index, CompteBancaire);
  Actualiser();
}

void TFicheSaisiePaiement::BtnReleveBancaireMouseUp() {
  TKOVABase* B = Base();
  if (!B) return;
  const int32_t IdCompte = CompteBancaire ? CompteBancaire->Id : 0;
  const int32_t IdReleve = ReleveBancaire ? ReleveBancaire->Id : 0;
  const int32_t IdReleveTVA = ReleveTVA ? ReleveTVA->Id : 0;
  bool Modifie = false;
  const bool Valide = GererListe(ListeRelevesBancaires, Modifie);
  if (!Valide && !Modifie) return;
  RetrouverChoix(IdCompte, IdReleve, IdReleveTVA);
  // The statement chosen in the editor is the one shown, and stored.
  if (TReleveBancaire* R = Valide ? B->TableReleveBancaire->ReleveSelectionneN(0) : nullptr) {
    ReleveBancaire = R;
    // The account is changed with the statement, otherwise the list filtered by account would not
    // contain it.
    CompteBancaire = R->CompteBancaire();
  }
  RemplirComptesBancaires();
  RemplirRelevesBancaires();
  Actualiser();
}

void TFicheSaisiePaiement::CBReleveTVASelect(int Index) {
  TKOVABase* B = Base();
  // No call to Actualiser: nothing else on display depends on the VAT statement.
  if (B) ReleveTVA = B->TableReleveTVA->ReleveTrie(Index);
}

void TFicheSaisiePaiement::BtnReleveTVAMouseUp() {
  TKOVABase* B = Base();
  if (!B) return;
  // The bank ids are saved although the VAT list is the one edited: RetrouverChoix resets all
  // three members, and a 0 here would lose the bank choice.
  const int32_t IdCompte = CompteBancaire ? CompteBancaire->Id : 0;
  const int32_t IdReleve = ReleveBancaire ? ReleveBancaire->Id : 0;
  const int32_t IdReleveTVA = ReleveTVA ? ReleveTVA->Id : 0;
  bool Modifie = false;
  const bool Valide = GererListe(ListeRelevesTVA, Modifie);
  if (!Valide && !Modifie) return;
  RetrouverChoix(IdCompte, IdReleve, IdReleveTVA);
  // Only a statement chosen in the list is taken: none chosen (today has
  // none yet), a new payment's is made with it when it is recorded.
  if (TReleveTVA* R = Valide ? B->TableReleveTVA->ReleveSelectionneN(0) : nullptr) ReleveTVA = R;
  // Refilled even when no statement was chosen, because the entries themselves may have changed.
  RemplirRelevesTVA();
}

// --- recording --------------------------------------------------------------------------------

bool TFicheSaisiePaiement::Enregistrer() {
  TSaisiePaiement S;
  S.Montant = Montant();
  S.Date = DatePaiement();
  S.NumeroPiece = NumeroPiece();
  S.Nature = Nature();
  const bool Caisse = S.Nature && !S.Nature->EstBancaire();
  // The member may still hold the statement of a bank means chosen earlier, so it is dropped for
  // cash.
  S.ReleveBancaire = Caisse ? nullptr : ReleveBancaire;
  S.ReleveTVA = ReleveTVA;
  if (!Modification) {
    // Only a new payment gets the account and the request for the day's VAT statement; a changed
    // one is given just the statements held, even if null.
    S.CompteBancaire = Caisse ? nullptr : CompteBancaire;
    S.ReleveTVADuJour = true;
  }
  // Ecrit is passed by address so that the call can report whether it wrote anything; Fermeture
  // relies on it.
  if (Modification) return Paiement && EnregistrerPaiement(*Paiement, S, &Ecrit);
  // Refused by the model (a piece number over its width, told in its box):
  // nothing written.
  if (!Vente || !Vente->AjouterNouveauPaiement(S)) return false;
  Ecrit = true;
  return true;
}

bool TFicheSaisiePaiement::Suivant() {
  // The order matters: Enregistrer writes, so it is reached only for a new payment with a valid
  // entry. On failure the fields are left as typed, ready to be corrected.
  if (Modification || !SaisieValide() || !Enregistrer()) return false;
  // Comes after the recording, so the balance proposed and the next piece number can take the new
  // payment into account.
  Defauts();
  if (SurModification) SurModification(this);
  return true;
}

void TFicheSaisiePaiement::Fermeture(bool& CanClose) {
  // Any other result closes without recording the entry on display. Payments already recorded by
  // Suivant stay.
  if (ModalResult != mrOK) return;
  if (!SaisieValide() || !Enregistrer()) {
    // Keeps the dialog open with its entry when it is incomplete or refused by the model.
    CanClose = false;
    return;
  }
  // A payment validated as it opened wrote nothing.
  if (SurModification && Ecrit) SurModification(this);
}
