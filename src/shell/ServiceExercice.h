#pragma once
#include <QWidget>
#include <cstdint>
#include <functional>

// The fiscal-year selector of the accounting folder, lent to the screens of
// other folders (the expense editor's accounting page): the accounting
// installation fills it, beside its ServicesEcrans entries; a screen whose
// entry is empty shows no selector.
struct TServiceExercice {
  // Docks a selector into Hote showing the year of that Id; SurChoix
  // receives the Id of the year the user picks. Answers the selector, which
  // Liberer undocks and frees.
  std::function<QWidget*(QWidget* Hote, int32_t IdExercice, std::function<void(int32_t)> SurChoix)> Afficher;
  std::function<void(QWidget*& Selecteur)> Liberer;
};

// The program's one entry.
inline TServiceExercice& ServiceExercice() {
  static TServiceExercice S;
  return S;
}
