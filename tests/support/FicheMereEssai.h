#pragma once
// A main window for the model's tests: no base, no configuration, a
// letterhead the test fills (the seal reads its manager's name). Install it
// with InstallerFicheMere(&fiche) and take it out with
// InstallerFicheMere(nullptr).
#include "LibKOVA/core/AccesShell.h"
#include "model/EnteteCourrier.h"

class TFicheMereEssai : public TAccesFicheMere {
public:
  TypeEnteteCourrier Entete;
  TKOVABase* GetBase(int) const override { return nullptr; }
  TypeEnteteCourrier* GetEnteteCourrier() const override { return const_cast<TypeEnteteCourrier*>(&Entete); }
  TParametreCFG* GetParametreCFG() const override { return nullptr; }
  TParametreLOG* GetParametreLOG() const override { return nullptr; }
};
