#ifndef QM_BENCH_GUIBENCHMAIN_H
#define QM_BENCH_GUIBENCHMAIN_H

// The main of the benchmarks that paint through Qt: an application object on
// the offscreen platform (unless another is asked for), then every benchmark.

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace qm::bench {

inline int RunGuiBenchmarks(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace qm::bench

#endif
