// The rigctld port on loopback, against the simulated radio behind a line that
// paces the writes as a 9600-baud line does (support/PacedPort.h), with the
// real pauses of the link. The station runs on a thread of its own, as it
// runs on the main thread of the program; the clients are plain blocking
// sockets, as a Hamlib program's are.
// - "f": the round trip of a read, which the line never sees;
// - "F": the time until "RPRT 0", as a ratio to the line's floor for a
//   tuning pair (two 5-byte frames take 10.4 ms at 9600 baud, plus the two
//   5 ms pauses the bus needs: 20.4 ms), which the reply follows;
// - ten clients each polling "f" ten times a second: the processor time the
//   station's thread spends on them, as a share of one core, over what it
//   spends with no client at all.
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "app/Station.h"
#include "net/IpAddress.h"
#include "protocol/Checksum.h"
#include "sim/SimulatedRadio.h"
#include "support/BenchSupport.h"
#include "support/PacedPort.h"
#include "support/RecordingPrompter.h"

namespace {

constexpr double kFloorMs = 2 * 5 * 10 / 9.6 + 2 * 5;  // 20.4 ms
constexpr double kSetFreqGoal = 1.05;
// A read answers from the model: well within a poll's own round trip on a
// network.
constexpr double kGetFreqGoalMs = 1;
// Ten pollers are a busy evening of logging programs and panadapters.
constexpr double kTenClientsGoalPercent = 2;

// The station, its simulated radio and its rigctld port, on a thread that runs
// their event loop.
class StationThread : public QThread {
 public:
  StationThread() {
    start();
    while (port_ == 0) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  ~StationThread() override {
    quit();
    wait();
  }
  quint16 port() const { return port_; }
  // The processor time this thread has used so far.
  double cpuSeconds() const {
    clockid_t clock;
    timespec ts{};
    if (pthread_getcpuclockid(thread_, &clock) != 0 || clock_gettime(clock, &ts) != 0) return 0;
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
  }

 protected:
  void run() override {
    thread_ = pthread_self();
    SimulatedRadio sim;
    PacedPort line(sim);
    RecordingPrompter prompter;
    Station station(line, prompter);
    sim.setKeepsWireLog(false);  // as the program runs it
    sim.setActiveChannels({});
    station.setPortNames({"SIM"});
    station.panel().actions().choosePort("SIM", 0);
    station.panel().actions().enterCarrierSquelch();
    QString error;
    if (!station.startRigctld(IpAddress::loopback(), 0, &error)) {
      port_ = 1;  // the client's connect fails and says so
      return;
    }
    // The clients come once the port is open and the radio has settled.
    QTimer::singleShot(200, [&] { port_ = station.rigctldPort(); });
    exec();
  }

 private:
  std::atomic<quint16> port_{0};
  pthread_t thread_{};
};

// A client the way Hamlib's is: one blocking socket, a line out, a line back.
class Client {
 public:
  explicit Client(quint16 port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd_ < 0 || ::connect(fd_, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0)
      throw std::runtime_error("cannot connect to the rigctld port");
    const int one = 1;
    ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  }
  ~Client() { ::close(fd_); }
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  std::string ask(const std::string& line) {
    const std::string out = line + "\n";
    if (::send(fd_, out.data(), out.size(), 0) != static_cast<ssize_t>(out.size()))
      throw std::runtime_error("send failed");
    std::string reply;
    char c;
    while (::recv(fd_, &c, 1, 0) == 1) {
      if (c == '\n') return reply;
      reply += c;
    }
    throw std::runtime_error("the server closed the connection");
  }

 private:
  int fd_ = -1;
};

void BM_GetFreqRoundTrip(benchmark::State& state) {
  StationThread station;
  Client client(station.port());
  std::vector<double> ms;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    const std::string reply = client.ask("f");
    const double elapsed = t.nsecsElapsed() / 1e6;
    if (reply != "433000000") state.SkipWithError(("f answered " + reply).c_str());
    state.SetIterationTime(elapsed / 1000.0);
    ms.push_back(elapsed);
  }
  state.counters["median_ms"] = median(ms);
  char label[64];
  std::snprintf(label, sizeof label, "goal: median_ms <= %.1f", kGetFreqGoalMs);
  state.SetLabel(label);
}
BENCHMARK(BM_GetFreqRoundTrip)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

void BM_SetFreqToReply(benchmark::State& state) {
  StationThread station;
  Client client(station.port());
  std::vector<double> ms;
  bool up = false;
  for (auto _ : state) {
    up = !up;
    QElapsedTimer t;
    t.start();
    const std::string reply = client.ask(up ? "F 433050000.000000" : "F 433075000.000000");
    const double elapsed = t.nsecsElapsed() / 1e6;
    if (reply != "RPRT 0") {
      state.SkipWithError(("F answered " + reply).c_str());
      break;
    }
    state.SetIterationTime(elapsed / 1000.0);
    ms.push_back(elapsed);
    // Let the radio's acknowledgement clear the bus before the next one.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
  }
  state.counters["median_ms"] = median(ms);
  state.counters["median_ratio_to_floor"] = median(ms) / kFloorMs;
  state.counters["max_ratio_to_floor"] =
      ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()) / kFloorMs;
  char label[64];
  std::snprintf(label, sizeof label, "goal: median_ratio_to_floor <= %.2f", kSetFreqGoal);
  state.SetLabel(label);
}
BENCHMARK(BM_SetFreqToReply)->UseManualTime()->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_TenClientsPolling(benchmark::State& state) {
  StationThread station;
  constexpr double seconds = 5;
  for (auto _ : state) {
    // What the station costs with no client at all (the simulated radio and
    // the link's own timers run on the same thread).
    double cpu0 = station.cpuSeconds();
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    const double idle = station.cpuSeconds() - cpu0;

    std::atomic<int> answers{0};
    std::atomic<bool> failed{false};
    cpu0 = station.cpuSeconds();
    std::vector<std::thread> clients;
    for (int i = 0; i < 10; ++i)
      clients.emplace_back([&] {
        try {
          Client client(station.port());
          const auto end =
              std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
          while (std::chrono::steady_clock::now() < end) {
            if (client.ask("f") == "433000000") ++answers;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
          }
        } catch (const std::exception&) {
          failed = true;
        }
      });
    for (auto& c : clients) c.join();
    const double polled = station.cpuSeconds() - cpu0;
    if (failed) state.SkipWithError("a client failed");
    state.SetIterationTime(seconds);
    state.counters["answers"] = answers.load();
    state.counters["idle_core_percent"] = idle / seconds * 100;
    state.counters["polled_core_percent"] = polled / seconds * 100;
    state.counters["clients_core_percent"] = (polled - idle) / seconds * 100;
  }
  char label[64];
  std::snprintf(label, sizeof label, "goal: clients_core_percent <= %.0f", kTenClientsGoalPercent);
  state.SetLabel(label);
}
BENCHMARK(BM_TenClientsPolling)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  buildCrcTable(CrcSeed);
  return runBenchmarks(argc, argv);
}
