#pragma once
// What the benchmark programs share: the median of a run's times, and running
// the benchmarks once the program's own set-up (its application object, the
// tables it needs) is done.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

// The middle of the times (the upper middle for an even count); 0 for none.
inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Runs the benchmarks the command line chooses; 1 when it holds an option
// neither Google Benchmark nor Qt took.
inline int runBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
