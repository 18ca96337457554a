#pragma once
// The radio and its interface box at the far end of the line, for working
// without a radio (port "SIM"). It behaves as the program sees a real RIB on
// a 9600-baud line:
// - every write comes back as its echo once its bytes have crossed the line
//   (10 bits a byte); writes queue on the line;
// - what crosses the line reaches the program as a real line hands it over:
//   in reads of one to five bytes, each as soon as its last byte has arrived
//   (split at random points, from a seed, so a run can be repeated);
// - CTS (bus busy) is asserted while a frame is on the bus and falls when
//   its last bit has crossed, however far the program is with reading it;
//   a rise and a fall that both happen while the program is busy (writing,
//   sleeping) are still two events, delivered in order;
// - a tidy line (LineBehaviour with both faults off) instead hands each frame
//   over whole and keeps CTS up until the program has read it;
// - a receive/transmit tuning pair is acknowledged with StatTuneAck, the model
//   query with the byte 'P';
// - tuned to an active channel the radio reports its carrier with
//   StatSignalOn / StatSignalOff as it comes and goes, and closes the squelch
//   (StatSignalOff) when tuned away. While the program keys its transmitter
//   (MsgPttOn until MsgPttOff) the receiver reports nothing.
// Everything runs from the event loop of the calling thread; events are never
// delivered from inside write() and never re-enter a running handler.
//
// The wire log records every byte and line change, in memory (the last
// WireLogLimit entries at most, or none when the record is switched off, as
// the program does) and, with RIBSCAN_WIRE_LOG naming a file, as text lines
// appended to that file.
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include "link/ComPort.h"
#include "sim/ActiveChannel.h"
#include "sim/WireEvent.h"

class SimulatedRadio : public ComPort {
 public:
  // Which channel numbering the program uses: the tuning frames carry
  // (frequency div 6250) - ChannelBase, and the base depends on the band.
  // Either: an active frequency counts in the band it lies in.
  enum class Band { Either, Uhf, Vhf };

  // How real the line is. Both faults are on unless a test asks for a tidy
  // line.
  struct LineBehaviour {
    bool splitReads = true;     // reads of 1..5 bytes at the line's pace
    bool ctsFollowsBus = true;  // CTS falls when the bus is free, not when read
    std::uint32_t seed = 1;     // where the read sizes come from
  };

  SimulatedRadio();
  ~SimulatedRadio() override;

  void open() override;
  void close() override;
  bool isOpen() const override { return connected_; }
  void write(const std::uint8_t* data, int count) override;
  int read(std::uint8_t* data, int count) override;
  void setDtr(bool on) override;
  void setRts(bool on) override;

  bool dtr() const { return dtr_; }
  bool rts() const { return rts_; }
  bool cts() const { return cts_; }

  void setLineBehaviour(const LineBehaviour& behaviour);
  const LineBehaviour& lineBehaviour() const { return behaviour_; }

  void setBand(Band band) { band_ = band; }
  Band band() const { return band_; }
  void setActiveChannels(std::vector<ActiveChannel> channels);
  const std::vector<ActiveChannel>& activeChannels() const { return channels_; }
  // A few channels around 433.5 and 145.5 MHz whose carriers come and go.
  static std::vector<ActiveChannel> defaultActiveChannels();

  const std::vector<WireEvent>& wireLog() const { return log_; }
  void clearWireLog() { log_.clear(); }
  // Past this many entries the older half of the record goes: a simulated
  // radio left running for a night must not grow.
  static constexpr std::size_t WireLogLimit = 20000;
  void setKeepsWireLog(bool keep);

  // Simulated time runs this many times faster than the clock (1: real
  // time), for long runs in little time; set before the port is opened.
  void setSpeedUp(int factor) { speedUp_ = factor > 0 ? factor : 1; }
  // The simulated clock, in microseconds since the radio was made.
  qint64 simulatedUs() const { return nowUs(); }

  // The channel number the program sends for a frequency in the given band;
  // Either: in the band the frequency lies in (UHF numbering outside both).
  static std::uint16_t channelNumber(std::uint32_t hz, Band band);

 private:
  // What the radio does once a chunk has been handed over.
  enum class Then { Nothing, AckTuning, AnswerModel, WatchCarrier };

  struct Scheduled {
    bool chunk = true;   // false: a look at the tuned carrier
    qint64 startUs = 0;  // the frame goes on the bus
    qint64 dueUs = 0;    // its last bit has arrived / the look is due
    std::vector<std::uint8_t> bytes;
    Then then = Then::Nothing;
    std::uint16_t channel = 0;  // AckTuning: the tuned receive channel
    std::uint64_t tuning = 0;   // WatchCarrier and looks: the tuning they belong to
  };

  qint64 nowUs() const;
  // Puts a chunk on the line no earlier than its startUs, after what is
  // queued there, and schedules its arrival.
  void putOnLine(Scheduled item);
  void schedule(Scheduled item);
  void radioSends(std::vector<std::uint8_t> bytes, qint64 atUs, Then then = Then::Nothing);
  void scheduleLook(qint64 atUs);

  void rearm();
  void dispatch();
  void deliver(Scheduled item);
  void announce();
  void setCts(bool on);
  bool busOccupied(qint64 atUs) const;
  // A real line's CTS: busy while a frame crosses the bus.
  bool busAt(qint64 atUs) const;
  qint64 nextBusChangeUs() const;

  void reactTo(const Scheduled& item);
  void lookAtCarrier(std::uint64_t tuning);
  // Index into channels_ of the carrier on the tuned channel, or -1.
  int activeIndexFor(std::uint16_t channel) const;
  static bool carrierOn(const ActiveChannel& c, qint64 atMs);
  // When the carrier next comes or goes; -1 if it never changes.
  static qint64 nextCarrierChangeMs(const ActiveChannel& c, qint64 atMs);

  void record(WireEvent::Kind kind, const std::uint8_t* data, int count);
  void recordLines();
  void append(WireEvent e);

  bool connected_ = false;
  bool dtr_ = false;
  bool rts_ = false;
  bool cts_ = false;
  Band band_ = Band::Either;
  std::vector<ActiveChannel> channels_;

  QElapsedTimer clock_;
  QTimer timer_;
  std::deque<Scheduled> queue_;  // ordered by dueUs
  qint64 lineFreeUs_ = 0;
  std::deque<std::uint8_t> waiting_;  // handed over, not yet read
  struct BusInterval {
    qint64 startUs;
    qint64 endUs;
  };
  std::deque<BusInterval> bus_;  // frames on the bus, oldest first
  qint64 ctsClockUs_ = 0;        // when CTS last changed
  LineBehaviour behaviour_;
  std::mt19937 random_;
  bool reannounce_ = false;
  int inHandler_ = 0;

  // The radio's side of the tuning.
  bool rxFrameSeen_ = false;
  std::uint16_t rxFrameChannel_ = 0;
  bool tuned_ = false;
  std::uint16_t tunedChannel_ = 0;
  std::uint64_t tuning_ = 0;
  bool signalReported_ = false;
  bool keyed_ = false;  // the program's transmitter

  std::vector<WireEvent> log_;
  bool keepsLog_ = true;
  int speedUp_ = 1;
  QFile logFile_;
};
