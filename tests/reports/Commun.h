#pragma once
#include <QString>
#include <string>

#include "Enregistreur.h"
#include "LecturePDF.h"
#include "LibKOVA/core/AccesShell.h"
#include "model/EnteteCourrier.h"
#include "model/ParametreCFG.h"
#include "support/qt/SupportQt.h"

// A main window for the reports: the letterhead, the configuration and the
// open base they read.
class TFicheMereRapports : public TAccesFicheMere {
public:
  TypeEnteteCourrier Entete;
  TParametreCFG* CFG = nullptr;
  TKOVABase* Base = nullptr;
  TKOVABase* GetBase(int Index) const override { return Index == 0 ? Base : nullptr; }
  TypeEnteteCourrier* GetEnteteCourrier() const override { return const_cast<TypeEnteteCourrier*>(&Entete); }
  TParametreCFG* GetParametreCFG() const override { return CFG; }
  TParametreLOG* GetParametreLOG() const override { return nullptr; }
};

// The reports' fixture: one font for every text, so that widths do not
// depend on the machine, and the main window installed.
class TestRapports : public TestQt {
protected:
  void SetUp() override;
  void TearDown() override;
  TFicheMereRapports Fiche;
};

// A letterhead with the manager, the house, the address and the phone shown.
void RemplirEntete(TypeEnteteCourrier& E);
