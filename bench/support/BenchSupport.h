#pragma once
// What the benchmark programs share: the median of a run's times, and running
// the benchmarks once the program's own set-up (its application object, the
// tables it needs) is done.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

// The middle of the times (the upper middle for an even count); 0 for none.
inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Reports the median of a run's times as `medianName` and, for every case
// but the base case (the argument `base`, run before the others), its ratio
// to the base case's median as `ratioName`, with the goal it is held to
// (ratio <= goal). The base case's label says what it is the base of, or
// gives its own goal (baseGoal) when it has one. `key` tells the benchmarks
// of a program apart.
inline void reportAgainstBase(benchmark::State& state, const std::string& key,
                              const std::vector<double>& times, const char* medianName, long base,
                              const char* ratioName, double goal,
                              const std::string& baseGoal = {}) {
  static std::map<std::string, double> bases;
  const double m = median(times);
  state.counters[medianName] = m;
  char label[128];
  if (state.range(0) == base) {
    bases[key] = m;
    if (baseGoal.empty())
      std::snprintf(label, sizeof label, "the base of %s (goal <= %.1f)", ratioName, goal);
    else
      std::snprintf(label, sizeof label, "goal: %s", baseGoal.c_str());
  } else {
    if (bases.count(key) && bases[key] > 0) state.counters[ratioName] = m / bases[key];
    std::snprintf(label, sizeof label, "goal: %s <= %.1f", ratioName, goal);
  }
  state.SetLabel(label);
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
