// Cost of the receive handler (reading the chunk, the 1 ms pause before it is
// handed on, DTR follow-up, the status checks and the traffic log line, shown
// in the visible log pane), with the link's pause as the program runs it
// (threadSleep, the station's default).
// - Against a saturated 9600-baud line, at most 960 bytes a second: one-byte
//   or five-byte frames arrive at the line's pace on a thread of their own
//   and are handed to the main thread as a driver hands them over: what
//   arrived while the program was busy comes in one read. Each benchmark
//   sums over all its seconds the main thread's processor time (handler,
//   pane, event loop; the line's thread is not counted), the handler's own
//   processor time and the time the handler held the main thread, and
//   reports them per chunk handled and as shares of the seconds.
// - The handler alone, chunk after chunk as fast as it goes: the processor
//   time per chunk, summed over all iterations.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>
#include <vector>

#include "app/Station.h"
#include "link/Sleep.h"
#include "protocol/Checksum.h"
#include "support/BenchSupport.h"
#include "support/FakeComPort.h"
#include "support/RecordingPrompter.h"
#include "ui/MainWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

// A saturated line may take this share of a core from the main thread, and a
// chunk this much processor time, its pause included (960 single-byte chunks
// a second then stay within the share).
constexpr double kShareGoalPercent = 5;
constexpr double kChunkGoalUs = 50;

double threadCpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

struct Setup {
  FakeComPort port;
  RecordingPrompter prompter;
  Station station{port, prompter};  // the link's own pause: threadSleep
  MainWindow window{station.panel()};
  // Summed over every chunk handled.
  long long chunks = 0, bytes = 0;
  double handlerCpu = 0, handlerWall = 0;

  explicit Setup(bool paneShown = true) {
    port.open();
    window.show();
    station.panel().state().logShown.set(paneShown);
    QObject::connect(&station.radio(), &Radio::bytesReceived, [this](const QByteArray& chunk) {
      ++chunks;
      bytes += chunk.size();
    });
    port.onBytesReceived = [this, handle = port.onBytesReceived](int count) {
      const double cpu0 = threadCpuSeconds();
      const Clock::time_point wall0 = Clock::now();
      handle(count);
      handlerWall += seconds(Clock::now() - wall0);
      handlerCpu += threadCpuSeconds() - cpu0;
    };
  }
};

// The far end of the line: a frame every period on a thread of its own,
// handed to the main thread as the driver would, everything that arrived
// since the last read in one.
class Line {
 public:
  Line(FakeComPort& port, std::vector<std::uint8_t> frame, int framesPerSecond)
      : port_(port),
        frame_(std::move(frame)),
        period_(std::chrono::nanoseconds(std::chrono::seconds(1)) / framesPerSecond) {}

  // Sends `count` frames at the line's pace; returns once the last has been
  // handed over.
  void run(int count) {
    std::atomic<bool> done{false};
    std::thread far([&] {
      const Clock::time_point start = Clock::now();
      for (int i = 0; i < count; ++i) {
        std::this_thread::sleep_until(start + period_ * (i + 1));
        std::lock_guard lock(mutex_);
        arrived_.insert(arrived_.end(), frame_.begin(), frame_.end());
        if (!announced_) {
          announced_ = true;
          QMetaObject::invokeMethod(
              qApp, [this] { handOver(); }, Qt::QueuedConnection);
        }
      }
      done = true;
      QMetaObject::invokeMethod(
          qApp, [] {}, Qt::QueuedConnection);  // wakes the loop below
    });
    while (!done || pending())
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    far.join();
  }

 private:
  bool pending() {
    std::lock_guard lock(mutex_);
    return announced_;
  }
  void handOver() {
    std::vector<std::uint8_t> bytes;
    {
      std::lock_guard lock(mutex_);
      bytes.swap(arrived_);
      announced_ = false;
    }
    if (!bytes.empty()) port_.receive(bytes);
  }

  FakeComPort& port_;
  std::vector<std::uint8_t> frame_;
  Clock::duration period_;
  std::mutex mutex_;
  std::vector<std::uint8_t> arrived_;
  bool announced_ = false;
};

void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

void saturatedLine(benchmark::State& state, std::vector<std::uint8_t> frame, int framesPerSecond,
                   bool paneShown = true) {
  Setup s(paneShown);
  double mainCpu = 0, lineSeconds = 0;
  for (auto _ : state) {
    const double cpu0 = threadCpuSeconds();
    const Clock::time_point wall0 = Clock::now();
    if (frame.empty())
      settle(1000);
    else
      Line(s.port, frame, framesPerSecond).run(framesPerSecond);
    const double second = seconds(Clock::now() - wall0);
    settle(250);  // the pane's last update (it takes new lines every 200 ms)
    mainCpu += threadCpuSeconds() - cpu0;
    lineSeconds += second;
    state.SetIterationTime(second);
  }
  // Per second of the line: what its bytes cost, the pane's last update
  // included.
  state.counters["core_percent"] = 100 * mainCpu / lineSeconds;
  if (frame.empty()) {
    state.SetLabel("the base of core_percent");
    return;
  }
  const double chunks = static_cast<double>(std::max<long long>(s.chunks, 1));
  state.counters["chunks_per_s"] = static_cast<double>(s.chunks) / lineSeconds;
  state.counters["bytes_per_s"] = static_cast<double>(s.bytes) / lineSeconds;
  state.counters["cpu_us_per_chunk"] = 1e6 * mainCpu / chunks;
  state.counters["handler_cpu_us_per_chunk"] = 1e6 * s.handlerCpu / chunks;
  state.counters["handler_holds_percent"] = 100 * s.handlerWall / lineSeconds;
  char label[64];
  std::snprintf(label, sizeof label, "goal: core_percent <= %.0f", kShareGoalPercent);
  state.SetLabel(label);
}

// The same seconds with a silent line: what the window and the event loop
// cost on their own.
void BM_QuietLine(benchmark::State& state) { saturatedLine(state, {}, 1); }
void BM_SaturatedLineOneByteChunks(benchmark::State& state) { saturatedLine(state, {0x50}, 960); }
void BM_SaturatedLineFiveByteChunks(benchmark::State& state) {
  saturatedLine(state, {0x01, 0x00, 0x01, 0x1D, 0xDC}, 192);
}
// With the log pane hidden: what the painting costs.
void BM_SaturatedLineOneByteChunksPaneHidden(benchmark::State& state) {
  saturatedLine(state, {0x50}, 960, false);
}
BENCHMARK(BM_QuietLine)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturatedLineOneByteChunksPaneHidden)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturatedLineOneByteChunks)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaturatedLineFiveByteChunks)
    ->UseManualTime()
    ->Iterations(5)
    ->Unit(benchmark::kMillisecond);

// The handler alone, chunk after chunk as fast as it goes (the pane updated
// by its timer as in the program). After each chunk the same pause is taken
// alone, so that the figure can be told apart from what the machine charges
// for a 1 ms sleep, which moves with the host.
void BM_HandlerPerChunk(benchmark::State& state) {
  Setup s;
  const std::vector<std::uint8_t> chunk{0x01, 0x00, 0x01, 0x1D, 0xDC};
  double chunkCpu = 0, pauseCpu = 0;
  for (auto _ : state) {
    const double cpu0 = threadCpuSeconds();
    const Clock::time_point wall0 = Clock::now();
    s.port.receive(chunk);
    QCoreApplication::processEvents();
    const double cpu1 = threadCpuSeconds();
    state.SetIterationTime(seconds(Clock::now() - wall0));
    threadSleep(1);
    pauseCpu += threadCpuSeconds() - cpu1;
    chunkCpu += cpu1 - cpu0;
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["cpu_us_per_chunk"] = 1e6 * chunkCpu / n;
  state.counters["handler_cpu_us_per_chunk"] = 1e6 * s.handlerCpu / n;
  state.counters["pause_alone_cpu_us"] = 1e6 * pauseCpu / n;
  state.counters["net_of_pause_cpu_us"] = 1e6 * (chunkCpu - pauseCpu) / n;
  char label[64];
  std::snprintf(label, sizeof label, "goal: cpu_us_per_chunk <= %.0f", kChunkGoalUs);
  state.SetLabel(label);
}
BENCHMARK(BM_HandlerPerChunk)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  buildCrcTable(CrcSeed);
  return runBenchmarks(argc, argv);
}
