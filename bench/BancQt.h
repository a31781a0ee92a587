#pragma once
// The main of the benchmarks of widgets: the application object on the
// offscreen platform (unless another is asked for), then the benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "LibKOVA/core/AccesShell.h"

class TKOVABase;

// The main window as the screens under measure reach it: the base they show
// and nothing else (no letter heading, no settings).
class TMereBanc : public TAccesFicheMere {
public:
  explicit TMereBanc(TKOVABase* B = nullptr) : Base(B) {}
  TKOVABase* Base;
  TKOVABase* GetBase(int Index) const override { return Index == 0 ? Base : nullptr; }
  TypeEnteteCourrier* GetEnteteCourrier() const override { return nullptr; }
  TParametreCFG* GetParametreCFG() const override { return nullptr; }
  TParametreLOG* GetParametreLOG() const override { return nullptr; }
};

inline int LancerBancQt(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
