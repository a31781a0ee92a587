/*
 * Edits one dated tourist-tax setting in modal dialogs and writes the accepted values into the
 * rate table. A base dialog holds the start day, the applies flag and a frame with two accounts;
 * two derived dialogs add a flat amount, or a rate with its ceiling. Control handlers copy what
 * the user enters into plain members, and Afficher copies the members back to the controls, so the
 * members are the reference and a refused entry is overwritten by the last accepted one.
 * AppliquerFicheTaxeSejour reads those members, asks whether the change is allowed, offers each
 * value to the table and has the tax lines redone when something changed.
 */
#include "sales/taxe/SaisieTaxeSejour.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/ComboQt.h"
#include "LibKOVA/controls/DatesQt.h"
#include "LibKOVA/controls/KitEcran.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/AccesShell.h"
#include "LibKOVA/core/Horloge.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/Compte.h"
#include "model/KOVABase.h"
#include "model/TaxeSejour.h"
#include "sales/tarifs/AffComposant.h"
#include "shell/ListeArticle.h"
#include "shell/ListeReference.h"
#include "shell/SaisieDate.h"

namespace {

constexpr const char* MessageNombreTaxeSejour = " Vous devez saisir un nombre.";
constexpr int ClasseTaxeSejour = 4;  // the accounts offered: class 4 (third parties)

// Without an open base the text stays empty and the label beside the amount shows nothing.
QString SymboleDeviseTaxeSejour() {
  std::string s;
  if (const TKOVABase* B = BaseCourante()) B->SymboleDevise(s);
  return VersQString(s);
}

QLabel* LibelleGrisTaxeSejour(QWidget* Parent, const QString& Texte) {
  QLabel* L = Libelle(Parent, Texte, 13);
  QPalette P = L->palette();
  P.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  L->setPalette(P);
  return L;
}

QLineEdit* EditArgentTaxeSejour(QWidget* Parent, int Largeur) {
  auto* E = new QLineEdit(Parent);
  E->setFont(PoliceSaisie(13));
  E->setFixedWidth(Largeur);
  E->setAlignment(Qt::AlignRight);
  QPalette P = E->palette();
  P.setColor(QPalette::Base, QColor(0xC0, 0xC0, 0xC0));
  E->setPalette(P);
  return E;
}

}  // namespace

bool LireValeurTaxeSejour(const std::string& Texte, int32_t& Valeur) { return LireMontantTronque(Texte, Valeur); }

bool LireCentimesTaxeSejour(const std::string& Texte, int32_t& Valeur) {
  const int32_t V = TexteVersCentimes(Texte);
  // Zero is ambiguous here: TexteVersCentimes gives it for a true zero and for a text it cannot
  // read. The second reader settles it: "0,00" reads as 0 and is accepted, while "abc" fails and
  // gives false. On false, Valeur is left untouched.
  if (V == 0) {
    int32_t Zero = 0;
    if (!LireMontantTronque(Texte, Zero) || Zero != 0) return false;
  }
  Valeur = V;
  return true;
}

bool EditKeyPress(QLineEdit* Edit, QKeyEvent* E) {
  // The test is on the character produced, not on the key code, so the main keyboard and the
  // numeric keypad are treated alike.
  const QString T = E->text();
  if (T != QLatin1String(".") && T != QLatin1String(",")) return false;
  // The comma goes in at the cursor and replaces any selected text, as a typed character would.
  // The caller must then swallow the key event, or the edit would add its own separator after this
  // one.
  Edit->insert(QStringLiteral(","));
  return true;
}

// --- the accounts ------------------------------------------------------------------------------------

TFrameSaisieCompteTaxeSejour::TFrameSaisieCompteTaxeSejour(QWidget* AOwner) : QFrame(AOwner) {
  setObjectName(QStringLiteral("FrameSaisieCompteTaxeSejour"));
  // Builds one row and stores its three controls through references to the members; Haut is the
  // top of the row. With tops at 4 and 34 the labels fall at 7 and 37, in line with the text of
  // the combos.
  auto Ligne = [this](const QString& Texte, QLabel*& Label, QComboBox*& Combo, TKOVASpeedButton*& Btn, int Haut) {
    Label = LibelleGrisTaxeSejour(this, Texte);
    Label->setGeometry(8, Haut + 3, 150, 18);
    Combo = new QComboBox(this);
    Combo->setFont(PoliceSaisie(13));
    Combo->setGeometry(160, Haut, 415, 24);
    Btn = ::Bouton(this, QStringLiteral("..."), QStringLiteral("Gérer la liste..."));
    Btn->setGeometry(579, Haut, 24, 24);
  };
  Ligne(QStringLiteral("Compte de collecte : "), LabelCompteDBT, CBCompteCLT, BtnCompteCLT, 4);
  Ligne(QStringLiteral("Compte de reversion : "), LabelCompteCRD, CBCompteRVS, BtnCompteRVS, 34);
  if (TKOVABase* B = BaseCourante()) {
    // SelectionnerClasse and RemplirComboClasse are given an index counted from 0, so 3 for class
    // 4, whereas NumeroClasse and CompteDeClasse work with 4 itself. Keep the two forms apart when
    // changing the class.
    B->TableClasseCompte->SelectionnerClasse(ClasseTaxeSejour - 1);
    CompteCollecte = B->TableCompte->CompteTaxeSejourCollectee();
    CompteReversion = B->TableCompte->CompteTaxeSejourAReverser();
  }
  // The combos must be filled before Afficher, since a row can be made current only once it
  // exists.
  RemplirCombos();
  Afficher();
  // The activated signal comes from a choice by the user and not from setCurrentIndex, so Afficher
  // can move the rows without calling the click handlers.
  connect(CBCompteCLT, qOverload<int>(&QComboBox::activated), this, [this](int) { CBCompteCLTClick(); });
  connect(CBCompteRVS, qOverload<int>(&QComboBox::activated), this, [this](int) { CBCompteRVSClick(); });
  SurClicBouton(BtnCompteCLT, [this] { BtnCompteCLTMouseUp(); });
  SurClicBouton(BtnCompteRVS, [this] { BtnCompteRVSMouseUp(); });
  setMinimumSize(610, 64);
}

void TFrameSaisieCompteTaxeSejour::RemplirCombos() {
  // The row number is the only link between a combo and the accounts: Afficher turns an account
  // into its rank, and the click handlers turn the row back into an account. The list must
  // therefore keep the order of the table within the class.
  TListeCombo Liste;
  if (TKOVABase* B = BaseCourante()) B->TableCompte->RemplirComboClasse(Liste, ClasseTaxeSejour - 1);
  RemplirComboBox(*CBCompteCLT, Liste);
  RemplirComboBox(*CBCompteRVS, Liste);
}

void TFrameSaisieCompteTaxeSejour::Afficher() {
  TKOVABase* B = BaseCourante();
  // The answer is -1, which leaves the combo with no current row, when there is no base, no
  // account, or an account of another class. The member itself is not changed by this.
  auto Rang = [B](const TCompte* C) {
    return B && C && C->NumeroClasse() == ClasseTaxeSejour ? B->TableCompte->RangDansClasse(C) : -1;
  };
  CBCompteCLT->setCurrentIndex(Rang(CompteCollecte));
  CBCompteRVS->setCurrentIndex(Rang(CompteReversion));
}

void TFrameSaisieCompteTaxeSejour::CBCompteCLTClick() {
  TKOVABase* B = BaseCourante();
  // A row that leads to no account, such as -1, leaves the earlier choice in place.
  if (TCompte* C = B ? B->TableCompte->CompteDeClasse(CBCompteCLT->currentIndex(), ClasseTaxeSejour) : nullptr)
    CompteCollecte = C;
}

void TFrameSaisieCompteTaxeSejour::CBCompteRVSClick() {
  TKOVABase* B = BaseCourante();
  if (TCompte* C = B ? B->TableCompte->CompteDeClasse(CBCompteRVS->currentIndex(), ClasseTaxeSejour) : nullptr)
    CompteReversion = C;
}

// Serves both "..." buttons; Collecte tells which of the two accounts receives the choice.
void TFrameSaisieCompteTaxeSejour::GererComptes(bool Collecte) {
  TKOVABase* B = BaseCourante();
  if (!B) return;
  bool Modifie = false;
  const bool Valide = GererListeArticle(GenreComptes, Modifie, true);
  // The list answers two separate questions: was it closed with a choice, and were accounts
  // edited. Leaving it without a choice after an edit gives Valide false and Modifie true: no new
  // account is taken, but the steps for an edited chart still run.
  if (!Valide && !Modifie) return;
  // Only Valider chooses.
  if (TCompte* C = Valide ? B->TableCompte->CompteSelectionne(0) : nullptr)
    (Collecte ? CompteCollecte : CompteReversion) = C;
  if (Modifie) {
    // The chart may have lost an account: a pointer to it is dropped.
    if (CompteCollecte && B->TableCompte->ChercherParId(CompteCollecte->Id) != CompteCollecte) CompteCollecte = nullptr;
    if (CompteReversion && B->TableCompte->ChercherParId(CompteReversion->Id) != CompteReversion)
      CompteReversion = nullptr;
    TListeCombo Liste;
    B->TableCompte->RemplirComboClasse(Liste, ClasseTaxeSejour - 1);
    RemplirComboBox(Collecte ? *CBCompteCLT : *CBCompteRVS, Liste);
    B->SetModifie(false);
  }
  Afficher();
}

void TFrameSaisieCompteTaxeSejour::BtnCompteCLTMouseUp() { GererComptes(true); }
void TFrameSaisieCompteTaxeSejour::BtnCompteRVSMouseUp() { GererComptes(false); }

// --- the dialog ------------------------------------------------------------------------------------------

TFicheSaisieTaxeSejour::TFicheSaisieTaxeSejour(QWidget* AOwner) : QDialog(AOwner) {
  PreparerDialogue(*this, "Taxe de séjour", 0);
  QFont Police(QStringLiteral("Arial Narrow"));
  Police.setPixelSize(13);
  setFont(Police);
  auto* V = new QVBoxLayout(this);
  V->setContentsMargins(0, 0, 0, 0);
  V->setSpacing(0);

  PanelDate = new QWidget(this);
  PanelDate->setFixedHeight(33);
  CBActivation = new QCheckBox(QStringLiteral("Active le"), PanelDate);
  CBActivation->setFont(PoliceSaisie(13));
  CBActivation->setGeometry(8, 6, 90, 22);
  DTPDateActivation = CreerChampDate(PanelDate);
  DTPDateActivation->setGeometry(100, 5, 120, 24);
  V->addWidget(PanelDate);

  PanelMontant = new QWidget(this);
  PanelMontant->setFixedHeight(41);
  V->addWidget(PanelMontant);
  PanelCompte = new QWidget(this);
  V->addWidget(PanelCompte, 1);
  PanelFermer = new QWidget(this);
  PanelFermer->setFixedHeight(31);
  V->addWidget(PanelFermer);
  auto* H = new QHBoxLayout(PanelFermer);
  H->setContentsMargins(4, 2, 4, 3);
  H->addStretch(1);
  auto BoutonFiche = [this](const QString& Texte, int Resultat) {
    auto* B = new TKOVABitBtn(PanelFermer);
    B->setText(Texte);
    B->setFont(PoliceSaisie(13, true));
    B->setFixedWidth(100);
    B->ModalResult = Resultat;
    return B;
  };
  BtnValider = BoutonFiche(QStringLiteral("Valider"), mrOK);
  BtnAnnuler = BoutonFiche(QStringLiteral("Annuler"), mrAnnuler);
  BtnAnnuler->SetCancel(true);
  H->addWidget(BtnValider);
  H->addWidget(BtnAnnuler);

  // Creation: applies, today, from the base's first day on.
  Active = 1;
  DateActivation = Aujourdhui();
  if (TKOVABase* B = BaseCourante()) {
    // The days offered are those the base covers. Without a base both bounds are today, so the
    // picker has a single possible day.
    DateMinimum = B->PremierJour();
    DateMaximum = B->DernierJour();
  } else {
    DateMinimum = DateActivation;
    DateMaximum = DateActivation;
  }
  DTPDateActivation->setDateRange(VersQDate(DateMinimum), VersQDate(DateMaximum));
  FrameCompte = new TFrameSaisieCompteTaxeSejour(PanelCompte);
  FrameCompte->move(0, 0);
  // Only the base part of the dialog exists at this point, so the version of this class is named
  // outright. The derived constructors call Afficher again once their amount frame is built.
  TFicheSaisieTaxeSejour::Afficher();
  connect(DTPDateActivation, &QDateEdit::dateChanged, this, [this](const QDate&) { DTPDateActivationChange(); });
  // The clicked signal is not emitted by setChecked, so showing Active in Afficher does not toggle
  // it back.
  connect(CBActivation, &QCheckBox::clicked, this, [this](bool) { CBActivationMouseUp(); });
  // The terms are the panel heights from top to bottom, 173 in all. The account panel has no fixed
  // height and receives what the others leave, 173 - 105 = 68, enough for the frame's minimum of
  // 64. Change a panel height and this sum together.
  setFixedSize(612, 33 + 41 + 68 + 31);
}

void TFicheSaisieTaxeSejour::SetDateMinimum(TJour Jour) {
  // Stored before the picker is touched: narrowing its range can move its date and emit
  // dateChanged, and that handler compares the day with DateMinimum.
  DateMinimum = Jour;
  const TJour Min = DepuisQDate(DTPDateActivation->minimumDate());
  if (Jour < Min) DTPDateActivation->clearMinimumDate();
  // The bound is capped because Qt raises the maximum when given a later minimum. With DateMaximum
  // at 400 and Jour at 500, the picker's minimum becomes 400 and its maximum stays 400.
  DTPDateActivation->setMinimumDate(VersQDate(std::min(Jour, DateMaximum)));
  // A start day set earlier can be moved by this call: with 10 stored and a new minimum of 15, it
  // becomes 15.
  if (DateActivation < Jour) DateActivation = Jour;
  Afficher();
}

void TFicheSaisieTaxeSejour::SetDateActivation(TJour Jour) {
  DateActivation = Jour;
  Afficher();
}

void TFicheSaisieTaxeSejour::SetActive(uint8_t Valeur) {
  if (Valeur == Active) return;
  Active = Valeur;
  Afficher();
}

void TFicheSaisieTaxeSejour::SetCompteCollecte(TCompte* Compte) {
  // The accounts are held by the frame alone and the dialog only forwards them. A null account is
  // accepted and shows as an empty choice.
  if (Compte == FrameCompte->CompteCollecte) return;
  FrameCompte->CompteCollecte = Compte;
  FrameCompte->Afficher();
}

void TFicheSaisieTaxeSejour::SetCompteReversion(TCompte* Compte) {
  if (Compte == FrameCompte->CompteReversion) return;
  FrameCompte->CompteReversion = Compte;
  FrameCompte->Afficher();
}

TCompte* TFicheSaisieTaxeSejour::CompteCollecte() const { return FrameCompte->CompteCollecte; }
TCompte* TFicheSaisieTaxeSejour::CompteReversion() const { return FrameCompte->CompteReversion; }

void TFicheSaisieTaxeSejour::Afficher() {
  // Without the blocker, setDate would call DTPDateActivationChange, which would store the
  // picker's day, possibly brought back within its range, over DateActivation.
  const QSignalBlocker Bloque(DTPDateActivation);
  DTPDateActivation->setDate(VersQDate(DateActivation));
  CBActivation->setChecked(Active != 0);
}

void TFicheSaisieTaxeSejour::DTPDateActivationChange() {
  const TJour Jour = DepuisQDate(DTPDateActivation->date());
  // A day before DateMinimum is not stored, and the Afficher that follows puts the picker back.
  // This can happen when the minimum lies after DateMaximum, as the picker's own bound is then the
  // lower one.
  if (Jour >= DateMinimum) DateActivation = Jour;
  Afficher();
}

// Toggles the member instead of reading the box, which works as long as the box showed Active
// before the click. Any nonzero value becomes 0.
void TFicheSaisieTaxeSejour::CBActivationMouseUp() { Active = Active ? 0 : 1; }

void TFicheSaisieTaxeSejour::reject() {
  // Qt brings both Escape and the window's close box here. They end with the same result as
  // "Annuler", but only if BoutonAnnulation answers true for this dialog; otherwise it stays open.
  if (TKOVABitBtn::BoutonAnnulation(this)) done(mrAnnuler);
}

void TFicheSaisieTaxeSejour::keyPressEvent(QKeyEvent* E) {
  // Enter in an edit does not close the dialog: "Valider" does.
  if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
    E->ignore();
    return;
  }
  QDialog::keyPressEvent(E);
}

// --- flat-rate ----------------------------------------------------------------------------------------------

TFrameSaisieMontantTaxeForfaitaire::TFrameSaisieMontantTaxeForfaitaire(QWidget* AOwner) : QFrame(AOwner) {
  LabelMontant = LibelleGrisTaxeSejour(this, QStringLiteral("Montant : "));
  LabelMontant->setGeometry(8, 11, 150, 18);
  EditMontant = EditArgentTaxeSejour(this, 68);
  EditMontant->move(160, 8);
  LabelDevise = Libelle(this, SymboleDeviseTaxeSejour(), 13);
  LabelDevise->setGeometry(234, 11, 40, 18);
  setFixedSize(300, 41);
}

TFicheSaisieTaxeForfaitaire::TFicheSaisieTaxeForfaitaire(QWidget* AOwner) : TFicheSaisieTaxeSejour(AOwner) {
  setWindowTitle(QStringLiteral("Taxe forfaitaire :"));
  FrameMontant = new TFrameSaisieMontantTaxeForfaitaire(PanelMontant);
  // The dialog watches the edit's events itself, so a plain QLineEdit is enough and the values
  // stay in the dialog.
  FrameMontant->EditMontant->installEventFilter(this);
  Afficher();
}

void TFicheSaisieTaxeForfaitaire::SetMontant(int32_t Valeur) {
  if (Valeur == Montant) return;
  Montant = Valeur;
  Afficher();
}

void TFicheSaisieTaxeForfaitaire::Afficher() {
  TFicheSaisieTaxeSejour::Afficher();
  if (FrameMontant) FrameMontant->EditMontant->setText(U8(FormaterMontant(Montant)));
}

void TFicheSaisieTaxeForfaitaire::EditMontantKeyUp() {
  const std::string Texte = DepuisQString(FrameMontant->EditMontant->text().trimmed());
  // An emptied edit is not taken as 0: Montant keeps its value while the user retypes, and leaving
  // the edit empty shows that value again.
  if (Texte.empty()) return;
  int32_t V = 0;
  // On success the edit is not rewritten, or the text would be reformatted under the cursor at
  // each key. After "12,349" Montant is 1234 and the edit shows it in its formatted form only when
  // it loses the focus.
  if (LireValeurTaxeSejour(Texte, V)) {
    Montant = V;
    return;
  }
  AfficherErreur(MessageNombreTaxeSejour);
  Afficher();
}

void TFicheSaisieTaxeForfaitaire::EditMontantExit() { Afficher(); }

bool TFicheSaisieTaxeForfaitaire::eventFilter(QObject* Objet, QEvent* E) {
  if (FrameMontant && Objet == FrameMontant->EditMontant) {
    // Only a handled separator stops here. Key releases and the loss of focus are acted on and
    // then passed along, because the edit needs them for its own work.
    if (E->type() == QEvent::KeyPress && EditKeyPress(FrameMontant->EditMontant, static_cast<QKeyEvent*>(E)))
      return true;
    if (E->type() == QEvent::KeyRelease) EditMontantKeyUp();
    if (E->type() == QEvent::FocusOut) EditMontantExit();
  }
  return TFicheSaisieTaxeSejour::eventFilter(Objet, E);
}

// --- percentage ------------------------------------------------------------------------------------------------

TFrameSaisieMontantTaxePourcent::TFrameSaisieMontantTaxePourcent(QWidget* AOwner) : QFrame(AOwner) {
  LabelMontant = LibelleGrisTaxeSejour(this, QStringLiteral("Montant en pourcentage : "));
  LabelMontant->setGeometry(8, 11, 160, 18);
  EditPourcent = EditArgentTaxeSejour(this, 68);
  EditPourcent->move(170, 8);
  LabelPourcent = Libelle(this, QStringLiteral("%"), 13);
  LabelPourcent->setGeometry(242, 11, 16, 18);
  LabelPlafond = LibelleGrisTaxeSejour(this, QStringLiteral("Plafond en numéraire : "));
  LabelPlafond->setGeometry(276, 11, 150, 18);
  EditPlafond = EditArgentTaxeSejour(this, 68);
  EditPlafond->move(430, 8);
  LabelDevise = Libelle(this, SymboleDeviseTaxeSejour(), 13);
  LabelDevise->setGeometry(502, 11, 40, 18);
  setFixedSize(560, 41);
}

TFicheSaisieTaxePourcentage::TFicheSaisieTaxePourcentage(QWidget* AOwner) : TFicheSaisieTaxeSejour(AOwner) {
  setWindowTitle(QStringLiteral("Taxe en pourcentage :"));
  FrameMontant = new TFrameSaisieMontantTaxePourcent(PanelMontant);
  FrameMontant->EditPourcent->installEventFilter(this);
  FrameMontant->EditPlafond->installEventFilter(this);
  Afficher();
}

void TFicheSaisieTaxePourcentage::SetTaux(int32_t Valeur) {
  if (Valeur == Taux) return;
  Taux = Valeur;
  Afficher();
}

void TFicheSaisieTaxePourcentage::SetPlafond(int32_t Valeur) {
  if (Valeur == Plafond) return;
  Plafond = Valeur;
  Afficher();
}

void TFicheSaisieTaxePourcentage::Afficher() {
  TFicheSaisieTaxeSejour::Afficher();
  if (!FrameMontant) return;
  // Rate and ceiling are both kept in hundredths, so one formatter serves for both; a rate of 550
  // stands for 5.5 percent.
  FrameMontant->EditPourcent->setText(U8(FormaterMontant(Taux)));
  FrameMontant->EditPlafond->setText(U8(FormaterMontant(Plafond)));
}

void TFicheSaisieTaxePourcentage::EditPourcentKeyUp() {
  const std::string Texte = DepuisQString(FrameMontant->EditPourcent->text().trimmed());
  if (Texte.empty()) return;
  int32_t V = 0;
  // The rate goes through the truncating reader, which is silent, so the message is shown here.
  // The ceiling's reader reports by itself, and EditPlafondKeyUp adds no message of its own.
  if (LireValeurTaxeSejour(Texte, V)) {
    Taux = V;
    return;
  }
  AfficherErreur(MessageNombreTaxeSejour);
  Afficher();
}

void TFicheSaisieTaxePourcentage::EditPlafondKeyUp() {
  const std::string Texte = DepuisQString(FrameMontant->EditPlafond->text().trimmed());
  if (Texte.empty()) return;
  // An unreadable ceiling is reported (by the reading itself) and leaves
  // the ceiling as it was.
  int32_t V = 0;
  if (LireCentimesTaxeSejour(Texte, V))
    Plafond = V;
  else
    FrameMontant->EditPlafond->setText(U8(FormaterMontant(Plafond)));
}

void TFicheSaisieTaxePourcentage::EditExit() { Afficher(); }

bool TFicheSaisieTaxePourcentage::eventFilter(QObject* Objet, QEvent* E) {
  if (FrameMontant && (Objet == FrameMontant->EditPourcent || Objet == FrameMontant->EditPlafond)) {
    // The cast holds because the object was just compared with the two edits. For the same reason
    // the else branch below can only be the ceiling.
    auto* Edit = static_cast<QLineEdit*>(Objet);
    if (E->type() == QEvent::KeyPress && EditKeyPress(Edit, static_cast<QKeyEvent*>(E))) return true;
    if (E->type() == QEvent::KeyRelease) {
      if (Edit == FrameMontant->EditPourcent)
        EditPourcentKeyUp();
      else
        EditPlafondKeyUp();
    }
    if (E->type() == QEvent::FocusOut) EditExit();
  }
  return TFicheSaisieTaxeSejour::eventFilter(Objet, E);
}

// --- a setting modified through the dialog --------------------------------------------------------------------

int AppliquerFicheTaxeSejour(TTableTaxeSejour& Taxes, TTaxeSejour& Taxe, TTarifTaxeSejour& Tarif,
                             const TFicheSaisieTaxeSejour& Fiche) {
  TTableTarifTaxeSejour* Tarifs = Taxes.TableTarif;
  if (!Tarifs) return ModificationAucune;
  // Read before any setter runs, since SetDateDebut may change what Debut answers.
  const TJour Ancien = Tarif.Debut();
  // The check covers the earlier of the two days: moving the start from 100 to 90 checks from 90,
  // moving it from 100 to 120 checks from 100.
  const TJour Depuis = std::min(Ancien, Fiche.DateActivation);
  // This must stay ahead of the setters, so that a refusal leaves the setting exactly as it was.
  if (!Taxes.PeutReprendreDepuis(Taxe.IdHebergement, Depuis, Fiche.Active != 0)) return ModificationRefusee;
  bool Change = false;
  // The |= operator evaluates its right side even when Change is already true; with || the later
  // setters would be skipped after the first success.
  Change |= Tarifs->SetDateDebut(&Tarif, Fiche.DateActivation);
  Change |= Tarifs->SetAppliquee(&Tarif, Fiche.Active);
  if (const auto* F = dynamic_cast<const TFicheSaisieTaxeForfaitaire*>(&Fiche)) {
    Change |= Tarifs->SetMontantForfait(&Tarif, F->Montant);
  } else if (const auto* P = dynamic_cast<const TFicheSaisieTaxePourcentage*>(&Fiche)) {
    // If the setting is not a percentage one, T is null and both the rate and the ceiling are left
    // out.
    auto* T = dynamic_cast<TTarifTaxeSejourPourcentage*>(&Tarif);
    Change |= T && T->Taux() != P->Taux && Tarifs->SetTaux(&Tarif, P->Taux);
    Change |= T && T->Plafond() != P->Plafond && Tarifs->SetPlafond(&Tarif, P->Plafond);
  }
  Change |= Tarifs->SetCompteCollecte(&Tarif, Fiche.CompteCollecte());
  Change |= Tarifs->SetCompteAReverser(&Tarif, Fiche.CompteReversion());
  if (!Change) return ModificationAucune;
  // The start day is read again because the table may have declined the new one. Going from 100 to
  // 90 redoes the lines from 90 if accepted, and from 100 if not.
  Taxes.ReprendreDepuis(&Taxe, std::min(Ancien, Tarif.Debut()));
  return ModificationFaite;
}
