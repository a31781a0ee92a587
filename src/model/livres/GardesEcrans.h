#pragma once
// What the screens keep of an open base: a display table brought up to date
// from one look to the next (the general ledger of a fiscal year) rather
// than made anew each time a screen is built. One object of each class per
// base, made on first use and freed when the base goes, before its tables.
#include <memory>
#include <typeindex>
#include <typeinfo>

class TKOVABase;

// The place of the base's object of that class (empty until made).
std::shared_ptr<void>& EmplacementGarde(const TKOVABase& Base, std::type_index Genre);
// Every object kept for the base freed (the base's destructor calls it).
void OublierGardes(const TKOVABase& Base);

template <class T>
T& GardeEcran(const TKOVABase& Base) {
  std::shared_ptr<void>& g = EmplacementGarde(Base, std::type_index(typeid(T)));
  if (!g) g = std::make_shared<T>();
  return *static_cast<T*>(g.get());
}
