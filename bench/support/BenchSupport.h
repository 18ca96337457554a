#pragma once
// What the benchmark programs share: the median of a run's times, and running
// the benchmarks once the program's own set-up (its application object, the
// tables it needs) is done, with the processors kept from idling.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <optional>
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

// Keeps the processors out of their idle states while it lives: zero
// latency asked of the kernel through /dev/cpu_dma_latency, as latency
// measurements do (it needs root). Every wake-up of an idle processor costs
// what waking it costs, and on a virtual machine that is a trip through the
// host: it would double the processor time a scan tick is charged, scatter
// it from run to run, and add to every latency measured.
class ProcessorsKeptAwake {
 public:
  ProcessorsKeptAwake() : handle_(::open("/dev/cpu_dma_latency", O_WRONLY | O_CLOEXEC)) {
    const std::int32_t none = 0;
    if (handle_ >= 0 && ::write(handle_, &none, sizeof none) != sizeof none) {
      ::close(handle_);
      handle_ = -1;
    }
    if (handle_ < 0)
      std::fprintf(stderr,
                   "note: the processors may idle while measuring: /dev/cpu_dma_latency: %s\n",
                   std::strerror(errno));
  }
  ~ProcessorsKeptAwake() {
    if (handle_ >= 0) ::close(handle_);
  }
  ProcessorsKeptAwake(const ProcessorsKeptAwake&) = delete;
  ProcessorsKeptAwake& operator=(const ProcessorsKeptAwake&) = delete;
  bool held() const { return handle_ >= 0; }

 private:
  int handle_;
};

// Runs the benchmarks the command line chooses, with the processors kept from
// idling unless it says --let-processors-idle; the report's head says which.
// 1 when the command line holds an option neither Google Benchmark nor Qt
// took.
inline int runBenchmarks(int argc, char** argv) {
  bool letIdle = false;
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--let-processors-idle") == 0)
      letIdle = true;
    else
      argv[kept++] = argv[i];
  }
  argc = kept;
  argv[argc] = nullptr;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  {
    std::optional<ProcessorsKeptAwake> awake;
    if (!letIdle) awake.emplace();
    benchmark::AddCustomContext("processors",
                                awake && awake->held() ? "kept from idling" : "left to idle");
    benchmark::RunSpecifiedBenchmarks();
  }
  benchmark::Shutdown();
  return 0;
}
