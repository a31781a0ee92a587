#pragma once
#include <QLineEdit>
#include <QString>
#include <QValidator>

// Free text: a character that the data file's code page cannot hold is
// refused as it is typed, so that nothing is lost at save.
class TValidateurCp1252 : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString& Texte, int& Position) const override;
};

// A line edit with an optional edit mask, as the screens write masks:
// "mask;keep literals;blank", with 0 9 # L l A a C c for required/optional
// digits, letters and characters, > < <> for case, \ for a literal, : and /
// for separators ("99;1; ": two optional digits, literals kept, blank a
// space). Without a mask the text is free, less what the data file cannot
// hold. The grid's in-place editor and the entry dialogs share it.
class TEditMasque : public QLineEdit {
  Q_OBJECT
public:
  explicit TEditMasque(QWidget* AOwner = nullptr);

  void SetMasque(const QString& Masque);
  const QString& Masque() const { return FMasque; }
  // The text as the mask keeps it (literals dropped when the mask says so).
  QString Texte() const;

  // The one translation of such a mask into the line edit's syntax.
  static QString ConvertirMasque(const QString& Masque, bool& GarderLitteraux);

private:
  QString FMasque;
  bool GarderLitteraux = true;
};
