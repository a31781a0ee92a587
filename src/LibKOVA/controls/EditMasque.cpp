/*
 * Lets a line edit take masks in the program's own notation. SetMasque has ConvertirMasque
 * translate the mask into Qt's syntax and note whether literals are kept; Texte then reads the
 * value back using that flag and the translated mask. The code page validator is attached only
 * while no mask is set.
 */
#include "LibKOVA/controls/EditMasque.h"

#include <QStringList>

#include "LibKOVA/core/Cp1252.h"

QValidator::State TValidateurCp1252::validate(QString& Texte, int&) const {
  // QLineEdit blocks an edit only on Invalid; Intermediate would let the character in.
  return EstRepresentableCp1252(Texte.toStdString()) ? Acceptable : Invalid;
}

TEditMasque::TEditMasque(QWidget* AOwner) : QLineEdit(AOwner) { setValidator(new TValidateurCp1252(this)); }

QString TEditMasque::ConvertirMasque(const QString& Masque, bool& Garder) {
  Garder = true;
  if (Masque.isEmpty()) return QString();
  // Fields: the mask, whether literals are kept, the blank character.
  QString Corps;
  int i = 0;
  for (; i < Masque.size(); ++i) {
    // An escaped semicolon belongs to the mask and does not end it. The backslash is copied too,
    // since the loop below needs it to tell a literal from a code.
    if (Masque[i] == QLatin1Char('\\') && i + 1 < Masque.size()) {
      Corps += Masque[i];
      Corps += Masque[++i];
      continue;
    }
    if (Masque[i] == QLatin1Char(';')) break;
    Corps += Masque[i];
  }
  const QStringList Reste = Masque.mid(i + 1).split(QLatin1Char(';'));
  // Only an exact 0 drops the literals; an absent or empty field keeps them.
  if (i < Masque.size() && !Reste.isEmpty() && Reste[0] == QLatin1String("0")) Garder = false;
  QChar Blanc = QLatin1Char('_');
  if (i < Masque.size() && Reste.size() >= 2 && !Reste[1].isEmpty()) Blanc = Reste[1][0];

  static const QString MetaQt = QStringLiteral("AaNnXx90DdHhBb#><![]{}\\");
  QString Q;
  for (int k = 0; k < Corps.size(); ++k) {
    const QChar c = Corps[k];
    switch (c.unicode()) {
      case '\\':
        if (k + 1 < Corps.size()) {
          const QChar l = Corps[++k];
          if (MetaQt.contains(l)) Q += QLatin1Char('\\');
          Q += l;
        }
        break;
      case '>':
        if (k + 1 < Corps.size() && Corps[k + 1] == QLatin1Char('<')) {
          Q += QLatin1Char('!');
          ++k;
        } else {
          Q += QLatin1Char('>');
        }
        break;
      case '<': Q += QLatin1Char('<'); break;
      case '!': break;  // leading blanks: nothing to do here
      case 'L': Q += QLatin1Char('A'); break;
      case 'l': Q += QLatin1Char('a'); break;
      case 'A': Q += QLatin1Char('N'); break;
      case 'a': Q += QLatin1Char('n'); break;
      case 'C': Q += QLatin1Char('X'); break;
      case 'c': Q += QLatin1Char('x'); break;
      // Qt gives these two digits the opposite meaning: its 9 is a required digit and its 0 an
      // optional one.
      case '0': Q += QLatin1Char('9'); break;
      case '9': Q += QLatin1Char('0'); break;
      case '#': Q += QLatin1Char('#'); break;
      case '_': Q += QLatin1Char(' '); break;
      default:
        // A literal that Qt would read as a code gets a backslash: H becomes \H.
        if (MetaQt.contains(c)) Q += QLatin1Char('\\');
        Q += c;
        break;
    }
  }
  // For example, "99;1; " becomes "00; " with literals kept.
  return Q + QLatin1Char(';') + Blanc;
}

void TEditMasque::SetMasque(const QString& Masque) {
  FMasque = Masque;
  const QString Q = ConvertirMasque(Masque, GarderLitteraux);
  setInputMask(Q);
  if (Q.isEmpty()) {
    if (!validator()) setValidator(new TValidateurCp1252(this));
  } else {
    setValidator(nullptr);
  }
}

QString TEditMasque::Texte() const {
  if (inputMask().isEmpty() || GarderLitteraux) return text();
  // Literals dropped: keep only what was typed in the mask's places.
  const QString Q = inputMask();
  const int Fin = Q.lastIndexOf(QLatin1Char(';'));
  const QString Corps = Fin >= 0 ? Q.left(Fin) : Q;
  const QChar Blanc = Fin >= 0 && Fin + 1 < Q.size() ? Q[Fin + 1] : QLatin1Char(' ');
  static const QString Places = QStringLiteral("AaNnXx90DdHhBb#");
  const QString Affiche = displayText();
  QString R;
  int Pos = 0;
  // Mask and displayed text advance together: case marks take no column, and an escaped literal
  // takes two mask characters but one column. With 00/00;_ showing 12/3_ the result is 123.
  for (int k = 0; k < Corps.size() && Pos < Affiche.size(); ++k) {
    const QChar c = Corps[k];
    if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) continue;
    if (c == QLatin1Char('\\')) {
      ++k;
      ++Pos;
      continue;
    }
    if (Places.contains(c) && Affiche[Pos] != Blanc) R += Affiche[Pos];
    ++Pos;
  }
  return R;
}
