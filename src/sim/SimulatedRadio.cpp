#include "sim/SimulatedRadio.h"

#include <algorithm>
#include <limits>

#include "link/PlatformError.h"
#include "protocol/Messages.h"

namespace {

// 9600 baud, one start bit, eight data bits, one stop bit.
constexpr qint64 kUsPerTenBytes = 10 * 10 * 1000000 / 9600;
qint64 lineTimeUs(std::size_t bytes) { return static_cast<qint64>(bytes) * kUsPerTenBytes / 10; }

// How long the radio takes to answer what it has just heard on the bus.
constexpr qint64 kTuneAckDelayUs = 3000;
constexpr qint64 kSquelchCloseDelayUs = 2000;
constexpr qint64 kModelAnswerDelayUs = 2000;
constexpr qint64 kCarrierLookDelayUs = 2000;

constexpr std::uint32_t kUhfLow = 403000000, kUhfHigh = 470000000;
constexpr std::uint32_t kVhfLow = 136000000, kVhfHigh = 178000000;
constexpr std::uint16_t kUhfChannelBase = 60000;
constexpr std::uint16_t kVhfChannelBase = 16480;
constexpr std::uint32_t kChannelSpacingHz = 6250;

// Windows' "invalid handle": what the real port reports on a closed handle.
constexpr int kInvalidHandle = 6;

SimulatedRadio::Band bandOf(std::uint32_t hz) {
  if (hz >= kUhfLow && hz < kUhfHigh) return SimulatedRadio::Band::Uhf;
  if (hz >= kVhfLow && hz < kVhfHigh) return SimulatedRadio::Band::Vhf;
  return SimulatedRadio::Band::Either;
}

// Counts the handlers of the program that are running on our call, so that
// no event of ours starts inside one of them (their nested event loops would
// otherwise let our timer deliver the next chunk in the middle of the last).
class HandlerScope {
 public:
  explicit HandlerScope(int& depth) : depth_(depth) { ++depth_; }
  ~HandlerScope() { --depth_; }
  HandlerScope(const HandlerScope&) = delete;
  HandlerScope& operator=(const HandlerScope&) = delete;

 private:
  int& depth_;
};

}  // namespace

SimulatedRadio::SimulatedRadio() : channels_(defaultActiveChannels()), random_(behaviour_.seed) {
  ComPort::setPortName(QStringLiteral("SIM"));
  clock_.start();
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer_, &QTimer::timeout, [this] { dispatch(); });
  const QString path = qEnvironmentVariable("RIBSCAN_WIRE_LOG");
  if (!path.isEmpty()) {
    logFile_.setFileName(path);
    logFile_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
  }
}

SimulatedRadio::~SimulatedRadio() = default;

std::vector<ActiveChannel> SimulatedRadio::defaultActiveChannels() {
  // Carriers of 2.5 to 5 s with pauses of 3 to 8 s: a 100 ms scan of
  // 433-434 MHz (4 s a sweep) meets one of the three within a sweep or two.
  return {
      {433100000, 3000, 5000, 0},   {433500000, 4000, 4000, 1500}, {433800000, 2500, 6000, 3000},
      {145250000, 3000, 5000, 500}, {145500000, 4000, 3000, 2000}, {145700000, 5000, 8000, 4000},
  };
}

void SimulatedRadio::setLineBehaviour(const LineBehaviour& behaviour) {
  behaviour_ = behaviour;
  random_.seed(behaviour.seed);
}

void SimulatedRadio::setActiveChannels(std::vector<ActiveChannel> channels) {
  channels_ = std::move(channels);
}

std::uint16_t SimulatedRadio::channelNumber(std::uint32_t hz, Band band) {
  if (band == Band::Either) band = bandOf(hz);
  const std::uint16_t base = band == Band::Vhf ? kVhfChannelBase : kUhfChannelBase;
  return static_cast<std::uint16_t>(hz / kChannelSpacingHz - base);
}

qint64 SimulatedRadio::nowUs() const { return clock_.nsecsElapsed() / 1000 * speedUp_; }

void SimulatedRadio::setKeepsWireLog(bool keep) {
  keepsLog_ = keep;
  if (!keep) {
    log_.clear();
    log_.shrink_to_fit();
  }
}

// ---- the port as the program sees it ----

void SimulatedRadio::open() {
  if (connected_) return;
  connected_ = true;
  dtr_ = rts_ = cts_ = false;
  {
    HandlerScope scope(inHandler_);
    announceCts(cts_);
  }
  rearm();
}

void SimulatedRadio::close() {
  if (!connected_) return;
  // Whatever the CTS handler does (it may even send a last frame), the port
  // ends up closed and nothing of the old session is delivered later.
  struct Finish {
    SimulatedRadio& s;
    ~Finish() {
      s.timer_.stop();
      s.queue_.clear();
      s.waiting_.clear();
      s.reannounce_ = false;
      s.lineFreeUs_ = 0;
      s.bus_.clear();
      s.ctsClockUs_ = 0;
      s.keyed_ = false;
      s.rxFrameSeen_ = false;
      ++s.tuning_;  // stale carrier looks stay silent
      s.signalReported_ = false;
      s.connected_ = false;
      if (s.dtr_ || s.rts_) {
        s.dtr_ = s.rts_ = false;
        s.recordLines();
      }
    }
  } finish{*this};
  if (cts_) {
    cts_ = false;
    recordLines();
  }
  HandlerScope scope(inHandler_);
  announceCts(false);
}

void SimulatedRadio::write(const std::uint8_t* data, int count) {
  if (!connected_) throw PlatformError(portErrorText("WriteFile function failed", kInvalidHandle));
  if (count <= 0) return;
  record(WireEvent::Kind::Tx, data, count);

  Scheduled echo;
  echo.bytes.assign(data, data + count);
  const bool tuneFrame = count == 5 && data[3] == TuneFrameByte3;
  if (tuneFrame && data[0] == RxTuneKind) {
    rxFrameSeen_ = true;
    rxFrameChannel_ = static_cast<std::uint16_t>(data[1] << 8 | data[2]);
  } else if (tuneFrame && data[0] == TxTuneKind && rxFrameSeen_) {
    // The radio takes a tuning only as the pair: receive, then transmit.
    echo.then = Then::AckTuning;
    echo.channel = rxFrameChannel_;
    rxFrameSeen_ = false;
  } else {
    rxFrameSeen_ = false;
    if (count == 5 && std::equal(data, data + 5, MsgModelQuery.begin()))
      echo.then = Then::AnswerModel;
    // Keyed, the radio transmits and its receiver reports nothing; unkeyed,
    // it looks at the carrier again.
    if (count == 5 && std::equal(data, data + 5, MsgPttOn.begin())) keyed_ = true;
    if (count == 5 && std::equal(data, data + 5, MsgPttOff.begin())) {
      keyed_ = false;
      echo.then = Then::WatchCarrier;
      echo.tuning = tuning_;
    }
  }
  echo.startUs = nowUs();
  putOnLine(std::move(echo));
  rearm();
}

int SimulatedRadio::read(std::uint8_t* data, int count) {
  if (!connected_) throw PlatformError(portErrorText("ReadFile function failed", kInvalidHandle));
  int n = 0;
  while (n < count && !waiting_.empty()) {
    data[n++] = waiting_.front();
    waiting_.pop_front();
  }
  return n;
}

void SimulatedRadio::setDtr(bool on) {
  if (!connected_)
    throw PlatformError(portErrorText("EscapeCommFunction function failed", kInvalidHandle));
  if (dtr_ == on) return;
  dtr_ = on;
  recordLines();
}

void SimulatedRadio::setRts(bool on) {
  if (!connected_)
    throw PlatformError(portErrorText("EscapeCommFunction function failed", kInvalidHandle));
  if (rts_ == on) return;
  rts_ = on;
  recordLines();
}

// ---- the line ----

void SimulatedRadio::putOnLine(Scheduled item) {
  item.chunk = true;
  item.startUs = std::max(item.startUs, lineFreeUs_);
  item.dueUs = item.startUs + lineTimeUs(item.bytes.size());
  lineFreeUs_ = item.dueUs;
  bus_.push_back({item.startUs, item.dueUs});
  if (!behaviour_.splitReads || item.bytes.size() <= 1) {
    schedule(std::move(item));
    return;
  }
  // The bytes reach the program as the line brings them: a read of one to
  // five bytes as soon as its last byte has arrived. What the radio does in
  // answer waits for the whole frame.
  std::uniform_int_distribution<std::size_t> pieceSize(1, 5);
  std::size_t offset = 0;
  while (offset < item.bytes.size()) {
    const std::size_t size = std::min(pieceSize(random_), item.bytes.size() - offset);
    Scheduled piece;
    piece.chunk = true;
    piece.startUs = item.startUs;
    piece.bytes.assign(item.bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                       item.bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
    offset += size;
    piece.dueUs = item.startUs + lineTimeUs(offset);
    piece.tuning = item.tuning;
    piece.channel = item.channel;
    if (offset == item.bytes.size()) piece.then = item.then;
    schedule(std::move(piece));
  }
}

bool SimulatedRadio::busAt(qint64 atUs) const {
  return std::any_of(bus_.begin(), bus_.end(),
                     [atUs](const BusInterval& b) { return b.startUs <= atUs && atUs < b.endUs; });
}

qint64 SimulatedRadio::nextBusChangeUs() const {
  // The first moment after the last change delivered at which the bus turns
  // busy or free.
  qint64 next = std::numeric_limits<qint64>::max();
  for (const BusInterval& b : bus_) {
    for (const qint64 at : {b.startUs, b.endUs}) {
      if (at <= ctsClockUs_ || at >= next) continue;
      if (busAt(at) != cts_) next = at;
    }
  }
  return next;
}

void SimulatedRadio::schedule(Scheduled item) {
  // Equal times keep their order of scheduling, as bytes on a line would.
  auto at = std::upper_bound(queue_.begin(), queue_.end(), item.dueUs,
                             [](qint64 due, const Scheduled& s) { return due < s.dueUs; });
  queue_.insert(at, std::move(item));
}

void SimulatedRadio::radioSends(std::vector<std::uint8_t> bytes, qint64 atUs, Then then) {
  Scheduled report;
  report.bytes = std::move(bytes);
  report.startUs = atUs;
  report.then = then;
  report.tuning = tuning_;
  putOnLine(std::move(report));
}

void SimulatedRadio::scheduleLook(qint64 atUs) {
  Scheduled look;
  look.chunk = false;
  look.startUs = look.dueUs = atUs;
  look.tuning = tuning_;
  schedule(std::move(look));
}

bool SimulatedRadio::busOccupied(qint64 atUs) const {
  return std::any_of(queue_.begin(), queue_.end(),
                     [atUs](const Scheduled& s) { return s.chunk && s.startUs <= atUs; });
}

void SimulatedRadio::rearm() {
  // A handler of the program is running on our call: we go on when it returns.
  if (inHandler_ > 0) return;
  if (!connected_) {
    timer_.stop();
    return;
  }
  qint64 next = std::numeric_limits<qint64>::max();
  const qint64 now = nowUs();
  if (reannounce_) next = now;
  if (!queue_.empty()) next = std::min(next, queue_.front().dueUs);
  if (behaviour_.ctsFollowsBus) {
    next = std::min(next, nextBusChangeUs());
  } else if (!cts_) {
    for (const auto& s : queue_)
      if (s.chunk) next = std::min(next, s.startUs);
  }
  if (next == std::numeric_limits<qint64>::max()) {
    timer_.stop();
    return;
  }
  // In real time a wait is rounded up to the timer's millisecond; sped up,
  // down, so that events a fraction of a millisecond apart are not each held
  // back a whole one (the timer then fires again until they are due).
  const qint64 realUs = (next - now) / speedUp_;
  const qint64 waitMs =
      std::max<qint64>(0, speedUp_ > 1 ? realUs / 1000 : (next - now + 999) / 1000);
  timer_.start(static_cast<int>(std::min<qint64>(waitMs, std::numeric_limits<int>::max())));
}

void SimulatedRadio::dispatch() {
  if (inHandler_ > 0 || !connected_) return;
  const qint64 now = nowUs();
  if (reannounce_) {
    reannounce_ = false;
    announce();
  } else {
    qint64 ctsUs = std::numeric_limits<qint64>::max();
    if (behaviour_.ctsFollowsBus) {
      const qint64 change = nextBusChangeUs();
      if (change <= now) ctsUs = change;
    } else if (!cts_) {
      for (const auto& s : queue_)
        if (s.chunk && s.startUs <= now) ctsUs = std::min(ctsUs, s.startUs);
    }
    const bool frontDue = !queue_.empty() && queue_.front().dueUs <= now;
    // In time order, each change of CTS on its own; a chunk and a CTS change
    // found at the same moment come receive first.
    if (ctsUs != std::numeric_limits<qint64>::max() &&
        (!frontDue || ctsUs < queue_.front().dueUs)) {
      ctsClockUs_ = ctsUs;
      setCts(!cts_);
      // Intervals the bus has left behind are of no more use.
      while (!bus_.empty() && bus_.front().endUs <= ctsClockUs_) bus_.pop_front();
    } else if (frontDue) {
      Scheduled item = std::move(queue_.front());
      queue_.pop_front();
      if (item.chunk)
        deliver(std::move(item));
      else
        lookAtCarrier(item.tuning);
    }
  }
  rearm();
}

void SimulatedRadio::deliver(Scheduled item) {
  waiting_.insert(waiting_.end(), item.bytes.begin(), item.bytes.end());
  record(WireEvent::Kind::Rx, item.bytes.data(), static_cast<int>(item.bytes.size()));
  reactTo(item);
  announce();
}

void SimulatedRadio::announce() {
  const std::size_t before = waiting_.size();
  if (before > 0 && onBytesReceived) {
    HandlerScope scope(inHandler_);
    announceBytes(static_cast<int>(before));
  }
  if (!connected_) return;
  // Bytes the handler left unread are announced again, as long as it takes
  // some each time.
  reannounce_ = !waiting_.empty() && waiting_.size() < before;
  // A tidy line keeps the bus busy until the program has read what crossed it.
  if (!behaviour_.ctsFollowsBus && cts_ && !busOccupied(nowUs())) setCts(false);
}

void SimulatedRadio::setCts(bool on) {
  cts_ = on;
  recordLines();
  HandlerScope scope(inHandler_);
  announceCts(on);
}

// ---- the radio ----

void SimulatedRadio::reactTo(const Scheduled& item) {
  switch (item.then) {
    case Then::Nothing:
      break;
    case Then::AckTuning:
      ++tuning_;
      tuned_ = true;
      tunedChannel_ = item.channel;
      if (signalReported_) {
        // Retuning closes the squelch.
        signalReported_ = false;
        radioSends({StatSignalOff.begin(), StatSignalOff.end()}, item.dueUs + kSquelchCloseDelayUs);
      }
      radioSends({StatTuneAck.begin(), StatTuneAck.end()}, item.dueUs + kTuneAckDelayUs,
                 Then::WatchCarrier);
      break;
    case Then::AnswerModel:
      radioSends({'P'}, item.dueUs + kModelAnswerDelayUs);
      break;
    case Then::WatchCarrier:
      if (item.tuning == tuning_) scheduleLook(item.dueUs + kCarrierLookDelayUs);
      break;
  }
}

void SimulatedRadio::lookAtCarrier(std::uint64_t tuning) {
  if (tuning != tuning_ || !tuned_ || keyed_) return;
  const int index = activeIndexFor(tunedChannel_);
  if (index < 0) return;
  const ActiveChannel& c = channels_[static_cast<std::size_t>(index)];
  // The radio's clock runs on even when the program held the loop up: look
  // at the carrier as it is now, not as it was when the look was due.
  const qint64 now = nowUs();
  const qint64 nowMs = now / 1000;
  const bool on = carrierOn(c, nowMs);
  if (on != signalReported_) {
    signalReported_ = on;
    const Frame& report = on ? StatSignalOn : StatSignalOff;
    radioSends({report.begin(), report.end()}, now);
  }
  const qint64 changeMs = nextCarrierChangeMs(c, nowMs);
  if (changeMs >= 0) scheduleLook(changeMs * 1000);
}

int SimulatedRadio::activeIndexFor(std::uint16_t channel) const {
  for (std::size_t i = 0; i < channels_.size(); ++i) {
    const Band b = band_ == Band::Either ? bandOf(channels_[i].hz) : band_;
    if (b == Band::Either) continue;  // outside both bands: never tuned
    if (channelNumber(channels_[i].hz, b) == channel) return static_cast<int>(i);
  }
  return -1;
}

namespace {
qint64 carrierPosition(const ActiveChannel& c, qint64 atMs) {
  const qint64 period = static_cast<qint64>(c.onMs) + c.offMs;
  return ((atMs + c.phaseMs) % period + period) % period;
}
}  // namespace

bool SimulatedRadio::carrierOn(const ActiveChannel& c, qint64 atMs) {
  if (c.onMs <= 0) return false;
  if (c.offMs <= 0) return true;
  return carrierPosition(c, atMs) < c.onMs;
}

qint64 SimulatedRadio::nextCarrierChangeMs(const ActiveChannel& c, qint64 atMs) {
  if (c.onMs <= 0 || c.offMs <= 0) return -1;
  const qint64 pos = carrierPosition(c, atMs);
  return atMs + (pos < c.onMs ? c.onMs - pos : static_cast<qint64>(c.onMs) + c.offMs - pos);
}

// ---- the wire log ----

void SimulatedRadio::record(WireEvent::Kind kind, const std::uint8_t* data, int count) {
  WireEvent e;
  e.ms = nowUs() / 1000;
  e.kind = kind;
  e.bytes.assign(data, data + count);
  e.dtr = dtr_;
  e.rts = rts_;
  e.cts = cts_;
  append(std::move(e));
}

void SimulatedRadio::recordLines() {
  WireEvent e;
  e.ms = nowUs() / 1000;
  e.kind = WireEvent::Kind::Lines;
  e.dtr = dtr_;
  e.rts = rts_;
  e.cts = cts_;
  append(std::move(e));
}

void SimulatedRadio::append(WireEvent e) {
  if (logFile_.isOpen()) {
    logFile_.write((e.text() + QLatin1Char('\n')).toLatin1());
    logFile_.flush();
  }
  if (!keepsLog_) return;
  if (log_.size() >= WireLogLimit)
    log_.erase(log_.begin(), log_.begin() + static_cast<std::ptrdiff_t>(WireLogLimit / 2));
  log_.push_back(std::move(e));
}
