/*
 * Keeps the screens' objects in one map for the whole program, by the base's address and then by
 * class, drops a base's objects together, and reads the source a kept table is compared with.
 */
#include "model/livres/GardesEcrans.h"

#include <unordered_map>

#include "model/Exercice.h"
#include "model/KOVABase.h"

namespace {

using TGardesBase = std::unordered_map<std::type_index, std::shared_ptr<void>>;

std::unordered_map<const TKOVABase*, TGardesBase>& GardesDesBases() {
  static std::unordered_map<const TKOVABase*, TGardesBase> Gardes;
  return Gardes;
}

}  // namespace

std::shared_ptr<void>& EmplacementGarde(const TKOVABase& Base, std::type_index Genre) {
  // Both lookups insert an empty place when there is none; the reference stays good until
  // OublierGardes erases the base.
  return GardesDesBases()[&Base][Genre];
}

void OublierGardes(const TKOVABase& Base) {
  auto& Gardes = GardesDesBases();
  const auto it = Gardes.find(&Base);
  if (it == Gardes.end()) return;
  // Taken out first: what a kept object frees may not find itself kept.
  TGardesBase Liberees = std::move(it->second);
  Gardes.erase(it);
}

TSourceEcran SourceEcran(const TKOVABase& Base) {
  TSourceEcran s;
  s.Livres = Base.EstampilleLivres();
  s.ReleveTVA = Base.ReleveTVA;
  s.NombreExercices = Base.TableExercice->Nombre();
  return s;
}
