/*
 * Reads a whole number or an amount typed in a small modal dialog. Two parsers turn the text into
 * an int32_t and leave their output untouched when they fail. The integer dialog parses when the
 * focus leaves its edit, the amount dialog while the user types; an entry refused brings up an
 * error box and the last accepted value is put back. SaisirEntier and SaisirMontant set the dialog
 * up, run it and copy that value to the caller after OK.
 */
#include "shell/SaisieEntier.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "LibKOVA/controls/Boutons.h"
#include "LibKOVA/controls/EditMasque.h"
#include "LibKOVA/controls/TexteQt.h"
#include "LibKOVA/core/Messages.h"
#include "LibKOVA/core/Texte.h"
#include "model/FluxTable.h"

namespace {

constexpr const char* MessageEntier = " Vous devez saisir un nombre entier.";
constexpr const char* MessageEntierPositif = " Vous devez saisir un nombre entier supérieur à 0.";
constexpr const char* MessageNombre = " Vous devez saisir un nombre.";

constexpr int HauteurCorps = 44;

}  // namespace

// The text is taken by value because SupprimerEspaces works on it in place.
bool LireEntierSaisi(std::string Texte, int32_t& Valeur) {
  SupprimerEspaces(Texte);
  size_t i = 0;
  bool Negatif = false;
  if (i < Texte.size() && (Texte[i] == '-' || Texte[i] == '+')) Negatif = Texte[i++] == '-';
  // Nothing after the optional sign: an empty text, "+" or "-" is refused.
  if (i == Texte.size()) return false;
  int64_t V = 0;
  for (; i < Texte.size(); ++i) {
    if (!EstChiffre(Texte[i])) return false;
    V = V * 10 + (Texte[i] - '0');
    // Lets the magnitude reach 2147483648, one above the largest int32_t, so that -2147483648 can
    // be read; without a minus sign that value is refused below. Stopping here also keeps a long
    // run of digits from overflowing V.
    if (V > int64_t(std::numeric_limits<int32_t>::max()) + 1) return false;
  }
  if (Negatif) V = -V;
  if (V < std::numeric_limits<int32_t>::min() || V > std::numeric_limits<int32_t>::max()) return false;
  Valeur = static_cast<int32_t>(V);
  return true;
}

// The result is in hundredths: "12,5" gives 1250. An empty text is a valid 0 here, whereas
// LireEntierSaisi refuses it.
bool LireMontantSaisi(const std::string& Saisie, int32_t& Montant) {
  const std::string Texte = Rogner(Saisie);
  if (Texte.empty()) {
    Montant = 0;
    return true;
  }
  size_t i = 0;
  bool Negatif = false;
  if (Texte[i] == '-' || Texte[i] == '+') Negatif = Texte[i++] == '-';
  // Units, then at most one separator and its decimals.
  int64_t Unites = 0;
  int Chiffres = 0;
  for (; i < Texte.size() && EstChiffre(Texte[i]); ++i, ++Chiffres) {
    Unites = Unites * 10 + (Texte[i] - '0');
    // The limit, about 1.1 million million, also keeps the multiplication by 10000 below well
    // inside an int64_t.
    if (Unites > int64_t(1) << 40) return false;  // far beyond any amount
  }
  std::string Decimales;
  if (i < Texte.size() && (Texte[i] == ',' || Texte[i] == '.')) {
    for (++i; i < Texte.size() && EstChiffre(Texte[i]); ++i) Decimales += Texte[i];
  }
  // Refuses leftover characters and a text without any digit: "12,3x" and "," fail, while "5," and
  // ",5" pass.
  if (i != Texte.size() || Chiffres + Decimales.size() == 0) return false;
  // Ten-thousandths, the fifth decimal and beyond rounding half to even.
  int64_t DixMilliemes = Unites * 10000;
  static constexpr int64_t Poids[4] = {1000, 100, 10, 1};
  for (size_t k = 0; k < 4 && k < Decimales.size(); ++k) DixMilliemes += (Decimales[k] - '0') * Poids[k];
  if (Decimales.size() > 4) {
    const char Cinquieme = Decimales[4];
    // Looks beyond the fifth decimal for anything that makes the rest more than an exact half.
    // "0,12345" stays at 1234, which is even; "0,12355" goes from 1235 to 1236; "0,123451" goes up
    // to 1235.
    const bool Reste = Decimales.find_first_not_of('0', 5) != std::string::npos;
    if (Cinquieme > '5' || (Cinquieme == '5' && (Reste || DixMilliemes % 2 == 1))) ++DixMilliemes;
  }
  // The division drops what is below a hundredth: "1,999" gives 199. The rounding above can still
  // carry into it: "0,00995" becomes 99, then 100, hence 1. The sign is applied afterwards, so
  // negative amounts are cut towards zero as well.
  int64_t Centimes = DixMilliemes / 100;
  if (Negatif) Centimes = -Centimes;
  // The largest amount accepted is 21474836,47.
  if (Centimes < std::numeric_limits<int32_t>::min() || Centimes > std::numeric_limits<int32_t>::max()) return false;
  Montant = static_cast<int32_t>(Centimes);
  return true;
}

// --- TFicheSaisieEntier -------------------------------------------------------------------

TFicheSaisieEntier::TFicheSaisieEntier(QWidget* AOwner) : TFicheSaisie(true, AOwner) {
  setWindowTitle(QStringLiteral("Nouvel entier"));
  FixerTaille(HauteurCorps);
  LabelNombre = new QLabel(QStringLiteral("Nombre : "), PanelPrincipal);
  EditNombre = new TEditMasque(PanelPrincipal);
  StyleEditSaisie(*EditNombre);
  EditNombre->installEventFilter(this);
  LabelNote = new QLabel(PanelPrincipal);
  LabelNote->setWordWrap(true);
  LabelNote->hide();
  // Leaving by "Annuler" reads nothing: the button does not take the focus.
  BtnAnnuler->setFocusPolicy(Qt::TabFocus);
  SetMasque("99;1; ");
  SurAffichage = [this](QObject*) { FormShow(); };
}

void TFicheSaisieEntier::SetMasque(const std::string& Masque) {
  EditNombre->SetMasque(U8(Masque));
  // As wide as the places of the mask, plus a margin.
  bool Garder = true;
  const QString Q = TEditMasque::ConvertirMasque(U8(Masque), Garder);
  // The index of the last semicolon in the converted mask serves as the number of places, at least
  // 1, and an empty mask counts as 10. Two places make the edit three zeros wide plus 10 pixels.
  const int Places = Q.isEmpty() ? 10 : std::max<int>(1, Q.lastIndexOf(QLatin1Char(';')));
  EditNombre->resize(EditNombre->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (Places + 1) + 10, 21);
}

void TFicheSaisieEntier::SetValeur(int32_t V) {
  Valeur = V;
  EditNombre->setText(QString::number(V));
}

void TFicheSaisieEntier::SetNote(const QString& Note) {
  LabelNote->setText(Note);
  LabelNote->setVisible(!Note.isEmpty());
}

// Lays the window out when it is shown, once the label, note and mask have their final sizes. The
// edit is placed from the right edge and the label to its left.
void TFicheSaisieEntier::FormShow() {
  LabelNombre->adjustSize();
  const bool AvecNote = !LabelNote->text().isEmpty();
  // A note is read on a few lines of a wider window, above the number.
  const int Largeur = std::max(AvecNote ? 340 : 221, LabelNombre->width() + EditNombre->width() + 28);
  setFixedWidth(Largeur);
  int HautNote = 0;
  if (AvecNote) {
    const int L = Largeur - 16;
    LabelNote->setGeometry(8, 8, L, LabelNote->heightForWidth(L));
    HautNote = LabelNote->height() + 8;
  }
  FixerTaille(HauteurCorps + HautNote);
  if (AvecNote) CentrerSurEcran(*this);
  // Centres the edit in the body below the note. Without a note an edit 21 high sits at 11; a note
  // 30 high takes 38 with its margin and moves it to 49.
  const int Haut = HautNote + (HauteurCorps - EditNombre->height()) / 2;
  EditNombre->move(Largeur - 4 - EditNombre->width(), Haut);
  LabelNombre->move(EditNombre->x() - 8 - LabelNombre->width(),
                    Haut + (EditNombre->height() - LabelNombre->height()) / 2);
  EditNombre->setFocus(Qt::OtherFocusReason);
  EditNombre->selectAll();
}

void TFicheSaisieEntier::LireEdit() {
  // The error box can move the focus and bring another FocusOut here before this call ends; the
  // flag makes that second reading return at once.
  if (EnLecture) return;
  EnLecture = true;
  int32_t Lu = 0;
  if (!LireEntierSaisi(DepuisQString(EditNombre->Texte()), Lu)) {
    AfficherErreur(MessageEntier);
    EditNombre->setText(QString::number(Valeur));
  } else if (StrictementPositif && Lu == 0) {
    AfficherErreur(MessageEntierPositif);
    EditNombre->setText(QString::number(Valeur));
  } else {
    Valeur = Lu;
  }
  EnLecture = false;
}

bool TFicheSaisieEntier::eventFilter(QObject* Objet, QEvent* E) {
  // Leaving the edit reads it (Enter moves the focus to "Valider" first);
  // the window losing the activation is no leaving.
  if (Objet == EditNombre && E->type() == QEvent::FocusOut &&
      static_cast<QFocusEvent*>(E)->reason() != Qt::ActiveWindowFocusReason &&
      static_cast<QFocusEvent*>(E)->reason() != Qt::PopupFocusReason)
    LireEdit();
  // Reading the edit does not consume the event, which goes on to the base class's filter.
  return TFicheSaisie::eventFilter(Objet, E);
}

bool SaisirEntier(const std::string& Caption, const std::string& Libelle, int32_t& Valeur, const std::string& Masque,
                  bool StrictementPositif, const std::string& Note) {
  TFicheSaisieEntier F(FenetreActive());
  F.setWindowTitle(U8(Caption));
  // The label, note and mask are given before exec because FormShow computes the window's width
  // and height from them.
  F.LabelNombre->setText(U8(Libelle));
  F.SetNote(U8(Note));
  F.SetMasque(Masque);
  F.SetValeur(Valeur);
  F.StrictementPositif = StrictementPositif ? 1 : 0;
  if (F.exec() != mrOK) return false;
  Valeur = F.Valeur;
  return true;
}

// --- TFicheSaisieMontant ------------------------------------------------------------------

TFicheSaisieMontant::TFicheSaisieMontant(QWidget* AOwner) : TFicheSaisie(true, AOwner) {
  setWindowTitle(QStringLiteral("Montant remise : "));
  FixerTaille(HauteurCorps, 221);
  LabelMontant = new QLabel(QStringLiteral("Montant : "), PanelPrincipal);
  LabelMontant->adjustSize();
  EditMontant = new QLineEdit(PanelPrincipal);
  StyleEditSaisie(*EditMontant);
  EditMontant->setGeometry(221 - 4 - 110, (HauteurCorps - 21) / 2, 110, 21);
  EditMontant->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  LabelMontant->move(EditMontant->x() - 8 - LabelMontant->width(),
                     EditMontant->y() + (EditMontant->height() - LabelMontant->height()) / 2);
  EditMontant->installEventFilter(this);
  // Unlike textChanged, textEdited is not emitted by setText, so showing an amount from code does
  // not parse it again.
  connect(EditMontant, &QLineEdit::textEdited, this, [this] { LireEdit(); });
  SurAffichage = [this](QObject*) {
    EditMontant->setFocus(Qt::OtherFocusReason);
    EditMontant->selectAll();
  };
}

void TFicheSaisieMontant::SetMontant(int32_t M) {
  Montant = M;
  EditMontant->setText(U8(FormaterMontant(M)));
}

void TFicheSaisieMontant::LireEdit() {
  int32_t Lu = 0;
  if (LireMontantSaisi(EditMontant->text().toStdString(), Lu)) {
    Montant = Lu;
    return;
  }
  AfficherErreur(MessageNombre);
  // A failed parse has written nothing, so Montant still holds the last amount read and its
  // formatted text replaces the entry.
  EditMontant->setText(U8(FormaterMontant(Montant)));
}

bool TFicheSaisieMontant::eventFilter(QObject* Objet, QEvent* E) {
  // Both separators type the program's decimal separator.
  if (Objet == EditMontant && E->type() == QEvent::KeyPress) {
    const QString T = static_cast<QKeyEvent*>(E)->text();
    if (T == QLatin1String(".") || T == QLatin1String(",")) {
      // Inserting at the cursor replaces any selected text, as ordinary typing would.
      EditMontant->insert(QStringLiteral(","));
      LireEdit();
      // The key stops here, or the edit would also type the character itself.
      return true;
    }
  }
  return TFicheSaisie::eventFilter(Objet, E);
}

bool SaisirMontant(const std::string& Caption, int32_t& Montant) {
  TFicheSaisieMontant F(FenetreActive());
  F.setWindowTitle(U8(Caption));
  F.SetMontant(Montant);
  if (F.exec() != mrOK) return false;
  Montant = F.Montant;
  return true;
}

// Works on a copy and answers true when the amount really differs: OK on 1250 when 1250 was given
// returns false.
bool ModifierMontant(const std::string& Caption, int32_t& Montant) {
  int32_t Saisi = Montant;
  if (!SaisirMontant(Caption, Saisi) || Saisi == Montant) return false;
  Montant = Saisi;
  return true;
}
