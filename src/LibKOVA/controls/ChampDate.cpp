#include "LibKOVA/controls/ChampDate.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "LibKOVA/core/Dates.h"
#include "LibKOVA/core/Messages.h"

namespace {

const QString FormatJour = QStringLiteral("dd/MM/yyyy");
constexpr int DebutPartie[3] = {0, 3, 6};
constexpr int LargeurPartie[3] = {2, 2, 4};

int PartieDe(int Position) { return Position < 3 ? 0 : Position < 6 ? 1 : 2; }

// The day of a text typed, read by the program's one rule for dates (a year
// of two digits is 20yy); invalid when it is no day of the calendar.
QDate LireJour(const QString& Texte) {
  TJour J = 0;
  if (!LireDateCourte(Texte.toStdString(), J)) return QDate();
  int A = 0, M = 0, D = 0;
  DecoderDate(J, A, M, D);
  return QDate(A, M, D);
}

}  // namespace

TChampDate::TChampDate(QWidget* Parent) : QDateEdit(Parent) {
  // The date is read when the field is left, not at each digit.
  setKeyboardTracking(false);
  lineEdit()->installEventFilter(this);
}

bool TChampDate::FormatJour() const { return displayFormat() == ::FormatJour; }

bool TChampDate::SaisieEnCours() const { return !FTexte.isEmpty() && lineEdit()->text() == FTexte; }

std::string TChampDate::MotifRefus(const QString& Texte, const QDate& Minimum, const QDate& Maximum) {
  const QDate D = LireJour(Texte);
  if (!D.isValid()) return "Saisie de la date impossible.\r\nLa date " + Texte.toStdString() + " n'existe pas.";
  // A year of two digits is told as it was read.
  const std::string Saisie = D.toString(::FormatJour).toStdString();
  if (D < Minimum || D > Maximum)
    return "Saisie de la date impossible.\r\nLa date " + Saisie + " est en dehors de la période permise, du " +
           Minimum.toString(::FormatJour).toStdString() + " au " + Maximum.toString(::FormatJour).toStdString() + ".";
  return {};
}

QString TChampDate::TexteLu() const {
  // Two digits typed in the year: "dd/MM/yy", whose year is 20yy.
  return FChiffresAnnee == 2 ? FTexte.left(6) + FTexte.mid(8, 2) : FTexte;
}

bool TChampDate::PrendreSaisie() {
  if (!SaisieEnCours() || FPrise) return true;
  const QString Texte = TexteLu();
  const std::string Motif = MotifRefus(Texte, minimumDate(), maximumDate());
  if (!Motif.empty()) {
    // The field shows its date before the box takes the focus from it.
    OublierSaisie();
    FPrise = true;
    AfficherErreur(Motif);
    FPrise = false;
    return false;
  }
  FTexte.clear();
  FChiffres = 0;
  FChiffresAnnee = 0;
  setDate(LireJour(Texte));
  return true;
}

void TChampDate::OublierSaisie() {
  const bool EnCours = SaisieEnCours();
  FTexte.clear();
  FChiffres = 0;
  FChiffresAnnee = 0;
  if (!EnCours) return;
  // The date edit would lay the typed text's selection over the date
  // written back, across its parts ("05/0"): it goes first, and the part
  // being typed is selected whole again.
  {
    const QSignalBlocker Bloque(lineEdit());
    lineEdit()->deselect();
  }
  // The same date again: the text is written from it, no change is told.
  setDate(date());
  ChoisirPartie(FPartie);
}

int TChampDate::PartieCourante() const {
  if (SaisieEnCours()) return FPartie;
  const QLineEdit* L = lineEdit();
  return PartieDe(L->hasSelectedText() ? L->selectionStart() : L->cursorPosition());
}

void TChampDate::SelectionnerPartie() {
  QLineEdit* L = lineEdit();
  const QSignalBlocker Bloque(L);
  if (FChiffres == 0)
    L->setSelection(DebutPartie[FPartie], LargeurPartie[FPartie]);
  else
    L->setCursorPosition(DebutPartie[FPartie] + LargeurPartie[FPartie]);
}

void TChampDate::Ecrire(const QString& Texte) {
  FTexte = Texte;
  QLineEdit* L = lineEdit();
  {
    const QSignalBlocker Bloque(L);
    FEcriture = true;
    L->setText(Texte);
    FEcriture = false;
  }
  SelectionnerPartie();
}

void TChampDate::ChoisirPartie(int Partie) {
  FPartie = std::clamp(Partie, 0, 2);
  FChiffres = 0;
  if (SaisieEnCours()) {
    SelectionnerPartie();
  } else {
    setCurrentSectionIndex(FPartie);
    setSelectedSection(sectionAt(FPartie));
  }
}

void TChampDate::Chiffre(QChar C) {
  QLineEdit* L = lineEdit();
  const QString Texte = L->text();
  // Over the whole date selected the typing starts again at the day.
  const bool Tout = L->hasSelectedText() && L->selectedText().size() >= Texte.size();
  if (!SaisieEnCours()) {
    FPartie = PartieCourante();
    FChiffres = 0;
    FChiffresAnnee = 0;
    FTexte = Texte;
  }
  if (Tout) {
    FPartie = 0;
    FChiffres = 0;
    FChiffresAnnee = 0;
  }
  QString Nouveau = FTexte;
  const int Debut = DebutPartie[FPartie], Largeur = LargeurPartie[FPartie];
  // The part fills from its right: "1" then "5" show 01 then 15.
  const QString Partie = FChiffres == 0 ? QString(Largeur, QLatin1Char('0')) : Nouveau.mid(Debut, Largeur);
  Nouveau.replace(Debut, Largeur, Partie.mid(1) + C);
  if (FPartie == 2) FChiffresAnnee = FChiffres + 1;
  if (++FChiffres == Largeur) {
    FChiffres = 0;
    if (FPartie < 2) {
      ++FPartie;
      FAvance = true;
    }
  }
  Ecrire(Nouveau);
}

void TChampDate::Reculer() {
  if (!SaisieEnCours() || FChiffres == 0) {
    ChoisirPartie(PartieCourante() - 1);
    return;
  }
  QString Nouveau = FTexte;
  const int Debut = DebutPartie[FPartie], Largeur = LargeurPartie[FPartie];
  Nouveau.replace(Debut, Largeur, QLatin1Char('0') + Nouveau.mid(Debut, Largeur - 1));
  --FChiffres;
  if (FPartie == 2) FChiffresAnnee = FChiffres;
  Ecrire(Nouveau);
}

void TChampDate::keyPressEvent(QKeyEvent* E) {
  if (!FormatJour() || isReadOnly()) {
    QDateEdit::keyPressEvent(E);
    return;
  }
  const QString Texte = E->text();
  const bool Commande = E->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  // A part just filled has taken the typing to the next one: a "/" typed
  // then ("31/02") is that same step.
  const bool Avance = std::exchange(FAvance, false) && SaisieEnCours();
  if (!Commande) {
    if (Texte.size() == 1 && Texte[0] >= QLatin1Char('0') && Texte[0] <= QLatin1Char('9')) {
      Chiffre(Texte[0]);
      E->accept();
      return;
    }
    if (Texte == QLatin1String("/")) {
      if (!Avance) ChoisirPartie(PartieCourante() + 1);
      E->accept();
      return;
    }
    switch (E->key()) {
      case Qt::Key_Left:
      case Qt::Key_Right:
        ChoisirPartie(PartieCourante() + (E->key() == Qt::Key_Left ? -1 : 1));
        E->accept();
        return;
      case Qt::Key_Home:
      case Qt::Key_End:
        ChoisirPartie(E->key() == Qt::Key_Home ? 0 : 2);
        E->accept();
        return;
      case Qt::Key_Backspace:
        Reculer();
        E->accept();
        return;
      case Qt::Key_Delete:
        E->accept();
        return;
      case Qt::Key_Escape:
        if (SaisieEnCours()) {
          OublierSaisie();
          E->accept();
          return;
        }
        break;
      default:
        // Any other character is no part of a date.
        if (!Texte.isEmpty() && Texte[0].isPrint()) {
          E->accept();
          return;
        }
        break;
    }
  } else if (E->matches(QKeySequence::SelectAll)) {
    // The whole date selected, what is typed kept until the next digit.
    const QSignalBlocker Bloque(lineEdit());
    lineEdit()->selectAll();
    E->accept();
    return;
  } else if (E->matches(QKeySequence::Paste) || E->matches(QKeySequence::Cut) || E->matches(QKeySequence::Undo) ||
             E->matches(QKeySequence::Redo)) {
    E->accept();
    return;
  }
  // Enter, the arrows up and down, the calendar's keys: the date typed is
  // taken first; refused, the key goes no further.
  const int Partie = PartieCourante();
  if (SaisieEnCours()) {
    if (!PrendreSaisie()) {
      E->accept();
      return;
    }
    setCurrentSectionIndex(Partie);
  }
  if (E->key() == Qt::Key_Return || E->key() == Qt::Key_Enter) {
    // The date is told once, when it changed; the key goes on to the
    // window (its default button).
    setCurrentSectionIndex(Partie);
    E->ignore();
    emit editingFinished();
    return;
  }
  QDateEdit::keyPressEvent(E);
}

void TChampDate::focusInEvent(QFocusEvent* E) {
  FTexte.clear();
  FChiffres = 0;
  FChiffresAnnee = 0;
  QDateEdit::focusInEvent(E);
}

void TChampDate::focusOutEvent(QFocusEvent* E) {
  PrendreSaisie();
  QDateEdit::focusOutEvent(E);
}

void TChampDate::mousePressEvent(QMouseEvent* E) {
  // The calendar opens on the date typed; refused, it does not open.
  if (!PrendreSaisie()) {
    E->accept();
    return;
  }
  QDateEdit::mousePressEvent(E);
}

void TChampDate::wheelEvent(QWheelEvent* E) {
  if (!PrendreSaisie()) {
    E->accept();
    return;
  }
  QDateEdit::wheelEvent(E);
}

bool TChampDate::focusNextPrevChild(bool Suivant) {
  // Tab leaves the field (it does not walk its parts).
  return QAbstractSpinBox::focusNextPrevChild(Suivant);
}

bool TChampDate::eventFilter(QObject* Objet, QEvent* E) {
  if (Objet == lineEdit() && SaisieEnCours()) {
    switch (E->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick: {
        // A click chooses a part and keeps what is typed.
        const auto* M = static_cast<QMouseEvent*>(E);
        ChoisirPartie(PartieDe(lineEdit()->cursorPositionAt(M->position().toPoint())));
        return true;
      }
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
      case QEvent::ContextMenu:
        return true;
      default: break;
    }
  }
  return QDateEdit::eventFilter(Objet, E);
}

QValidator::State TChampDate::validate(QString& Texte, int& Position) const {
  // The text typed is read when it is taken, as a whole.
  if (FEcriture || SaisieEnCours()) return QValidator::Intermediate;
  return QDateEdit::validate(Texte, Position);
}

void TChampDate::fixup(QString& Texte) const {
  if (FEcriture || SaisieEnCours()) return;
  QDateEdit::fixup(Texte);
}

void PrendreDatesSaisies(QWidget* Fenetre, bool Garder) {
  if (!Fenetre) return;
  for (TChampDate* C : Fenetre->findChildren<TChampDate*>()) {
    if (Garder)
      C->PrendreSaisie();
    else
      C->OublierSaisie();
  }
}
