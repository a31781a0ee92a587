#pragma once
#include <QDateEdit>
#include <string>

// The program's day field: "dd/MM/yyyy", typed part by part. What is typed
// stays as typed until the field is left or Enter is pressed; it becomes
// the field's date then (dateChanged once), or, when it is no day of the
// calendar (31/02) or lies outside the field's bounds (year 0311), it is
// refused in one box and the field shows its date again. Nothing is
// clamped, rounded to the month's last day or dropped on the way.
//
// A year typed with two digits is this century's ("3/2/25" is 3 February
// 2025), as every date the program reads (DecouperDateCourte).
//
// Typing: a digit fills the part being typed (day, month, year), from its
// right, and the next part follows once the part is full; "/" goes to the
// next part (a "/" just after a full part is that same step); the left and right arrows, Home and End choose a part;
// Backspace takes back the part's last digit. Typing over a selection that
// holds the whole date starts again at the day. The arrows up and down
// step the chosen part of the date taken (what is typed is taken first).
class TChampDate : public QDateEdit {
  Q_OBJECT
public:
  explicit TChampDate(QWidget* Parent = nullptr);

  // True while the field shows a date typed and not yet taken.
  bool SaisieEnCours() const;
  // The date typed becomes the field's date; False when it is refused
  // (the box shown, the field back on its date). True when nothing is
  // being typed.
  bool PrendreSaisie();
  // The date typed is forgotten: the field shows its date again.
  void OublierSaisie();

  // The box's text for a typed text that is not a day of the bounds;
  // empty when Texte ("dd/MM/yyyy", or "dd/MM/yy" for 20yy) is one.
  static std::string MotifRefus(const QString& Texte, const QDate& Minimum, const QDate& Maximum);

protected:
  void keyPressEvent(QKeyEvent* E) override;
  void focusInEvent(QFocusEvent* E) override;
  void focusOutEvent(QFocusEvent* E) override;
  void mousePressEvent(QMouseEvent* E) override;
  void wheelEvent(QWheelEvent* E) override;
  bool focusNextPrevChild(bool Suivant) override;
  bool eventFilter(QObject* Objet, QEvent* E) override;
  QValidator::State validate(QString& Texte, int& Position) const override;
  void fixup(QString& Texte) const override;

private:
  // The field is typed part by part only in its day format.
  bool FormatJour() const;
  void Chiffre(QChar C);
  void Reculer();
  void ChoisirPartie(int Partie);
  // Shows Texte as typed, the current part selected, without letting the
  // date edit read it.
  void Ecrire(const QString& Texte);
  void SelectionnerPartie();
  int PartieCourante() const;
  // The text typed as it is read: "dd/MM/yy" when two digits were typed in
  // the year (20yy), else "dd/MM/yyyy".
  QString TexteLu() const;

  QString FTexte;        // the text typed, when typing
  int FPartie = 0;       // 0 day, 1 month, 2 year
  int FChiffres = 0;     // digits typed in the current part
  bool FAvance = false;  // the last digit filled its part and moved on
  bool FEcriture = false;
  bool FPrise = false;   // a date being taken (its box may be showing)
  // The digits typed in the year, 0 when it was not typed.
  int FChiffresAnnee = 0;
};

// The dates still being typed in the day fields of a window: taken
// (Garder; a refused one told in its box, its field keeping its date) or
// forgotten. A window that closes calls it first, so that a date typed and
// not left counts as the user sees it.
void PrendreDatesSaisies(QWidget* Fenetre, bool Garder);
