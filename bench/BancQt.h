#pragma once
// The main of the benchmarks of widgets: the application object on the
// offscreen platform (unless another is asked for), then the benchmarks.
#include <benchmark/benchmark.h>

#include <QApplication>

inline int LancerBancQt(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
