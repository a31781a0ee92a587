#pragma once
// Typing into a day field (TChampDate) as the user does, and the cases
// every screen's day field must pass: what is typed is the date taken when
// the field is left or on Enter, or one box says why not and the field
// keeps its date.
#include <QApplication>
#include <QDate>
#include <QTest>
#include <optional>
#include <vector>

#include "LibKOVA/controls/ChampDate.h"

// The keys of a script: digits and "/" as typed; '<' Backspace, '[' and
// ']' the left and right arrows, '*' Ctrl+A (the whole date selected), '^'
// Escape, '+' the up arrow.
inline void TaperDansChampDate(QDateEdit* C, const char* Script) {
  for (const char* K = Script; *K; ++K) {
    switch (*K) {
      case '<': QTest::keyClick(C, Qt::Key_Backspace); break;
      case '[': QTest::keyClick(C, Qt::Key_Left); break;
      case ']': QTest::keyClick(C, Qt::Key_Right); break;
      case '*': QTest::keyClick(C, Qt::Key_A, Qt::ControlModifier); break;
      case '^': QTest::keyClick(C, Qt::Key_Escape); break;
      case '+': QTest::keyClick(C, Qt::Key_Up); break;
      default: QTest::keyClick(C, *K); break;
    }
  }
}

// How the field is left once the script is typed.
enum class TSortieDate { Tab, Entree, Clic };

inline void QuitterChampDate(QDateEdit* C, TSortieDate Sortie, QWidget* Ailleurs) {
  switch (Sortie) {
    case TSortieDate::Tab: QTest::keyClick(C, Qt::Key_Tab); break;
    case TSortieDate::Entree: QTest::keyClick(C, Qt::Key_Return); break;
    case TSortieDate::Clic: QTest::mouseClick(Ailleurs, Qt::LeftButton, {}, QPoint(4, Ailleurs->height() / 2)); break;
  }
  QCoreApplication::processEvents();
}

// The field's window made active and the field given the focus as Tab
// gives it (its day part selected).
inline void EntrerDansChampDate(QDateEdit* C) {
  QApplication::setActiveWindow(C->window());
  if (C->hasFocus()) C->clearFocus();
  C->setFocus(Qt::TabFocusReason);
  QCoreApplication::processEvents();
}

struct TCasSaisieDate {
  const char* Nom;
  const char* Script;
  TSortieDate Sortie;
  std::optional<QDate> Prise;  // the date taken; none: the date kept
  const char* Refus = nullptr;  // a piece of the one box's text; nullptr: no box
};

// From 05/03/2026, in bounds holding 2026 to 2028 and not the year 311.
inline std::vector<TCasSaisieDate> CasSaisieDate() {
  constexpr const char* Absente = "n'existe pas";
  constexpr const char* Dehors = "est en dehors de la période permise";
  using S = TSortieDate;
  return {
      {"tapée, Tab", "15062026", S::Tab, QDate(2026, 6, 15)},
      {"tapée, Entrée", "15062026", S::Entree, QDate(2026, 6, 15)},
      {"tapée, clic ailleurs", "15062026", S::Clic, QDate(2026, 6, 15)},
      {"\"/\" seul", "/", S::Tab, std::nullopt},
      {"\"/\" deux fois, Entrée", "//", S::Entree, std::nullopt},
      {"\"/\" puis le mois", "/07", S::Tab, QDate(2026, 7, 5)},
      {"parties courtes", "1/3/2027", S::Entree, QDate(2027, 3, 1)},
      {"année 0311, Tab", "01/11/0311", S::Tab, std::nullopt, Dehors},
      {"année 0311, Entrée", "01110311", S::Entree, std::nullopt, Dehors},
      {"31 février, Tab", "31/02/2026", S::Tab, std::nullopt, Absente},
      {"31 février, Entrée", "31022026", S::Entree, std::nullopt, Absente},
      {"29 février 2028", "29022028", S::Tab, QDate(2028, 2, 29)},
      {"29 février 2027, clic ailleurs", "29/02/2027", S::Clic, std::nullopt, Absente},
      {"jour 00", "00/05/2026", S::Tab, std::nullopt, Absente},
      {"mois 13", "15/13/2026", S::Entree, std::nullopt, Absente},
      {"sur la date sélectionnée", "*20032026", S::Tab, QDate(2026, 3, 20)},
      {"un chiffre repris", "1<2", S::Tab, QDate(2026, 3, 2)},
      {"flèches jusqu'à l'année", "]]2027", S::Tab, QDate(2027, 3, 5)},
      {"Échap", "15062026^", S::Tab, std::nullopt},
      {"année à deux chiffres, Tab", "3/2/27", S::Tab, QDate(2027, 2, 3)},
      {"année à deux chiffres, Entrée", "1/7/26", S::Entree, QDate(2026, 7, 1)},
      {"année à deux chiffres, puis le jour repris", "3/2/27[[5", S::Tab, QDate(2027, 2, 5)},
      {"année à deux chiffres, un chiffre repris", "3/2/27<8", S::Tab, QDate(2028, 2, 3)},
      {"29 février 27", "29/02/27", S::Tab, std::nullopt, Absente},
  };
}
