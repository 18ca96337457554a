// The simulated radio seen through the port interface, as the program sees it.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <algorithm>

#include "link/PlatformError.h"
#include "protocol/Checksum.h"
#include "protocol/FrameBuilders.h"
#include "protocol/Messages.h"
#include "sim/SimulatedRadio.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const Frame& f) { return Bytes(f.begin(), f.end()); }

// Whether a frame is anywhere in what was received.
bool holds(const Bytes& all, const Frame& f) {
  return std::search(all.begin(), all.end(), f.begin(), f.end()) != all.end();
}

Bytes join(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The two tuning frames the program sends for a receive frequency (no shift).
std::pair<Frame, Frame> tuningPair(std::uint32_t hz, SimulatedRadio::Band band) {
  const std::uint16_t ch = SimulatedRadio::channelNumber(hz, band);
  const auto hi = static_cast<std::uint8_t>(ch >> 8), lo = static_cast<std::uint8_t>(ch & 0xFF);
  return {withChecksum(RxTuneKind, hi, lo, TuneFrameByte3),
          withChecksum(TxTuneKind, hi, lo, TuneFrameByte3)};
}

// Plays the program's part on a tidy line (whole frames, CTS up until read):
// reads every chunk whole and notes what came.
class SimulatedRadioTest : public ::testing::Test {
 protected:
  struct Seen {
    qint64 ms;
    bool isChunk;
    Bytes chunk;  // chunk
    bool cts;     // CTS event: its state; chunk: the CTS line while handled
  };

  void SetUp() override {
    buildCrcTable(CrcSeed);
    sim.setActiveChannels({});
    sim.setLineBehaviour({false, false, 1});
    sim.onBytesReceived = [this](int count) {
      Bytes b(static_cast<std::size_t>(count));
      b.resize(static_cast<std::size_t>(sim.read(b.data(), count)));
      seen.push_back({clock.elapsed(), true, b, sim.cts()});
    };
    sim.onCtsChanged = [this](bool on) { seen.push_back({clock.elapsed(), false, {}, on}); };
    clock.start();
    sim.open();
    seen.clear();
  }

  void send(const Frame& f) {
    sim.write(f.data(), static_cast<int>(f.size()));
    QThread::msleep(5);  // the program's pause after each frame
  }

  std::vector<Bytes> chunks() const {
    std::vector<Bytes> out;
    for (const auto& s : seen)
      if (s.isChunk) out.push_back(s.chunk);
    return out;
  }
  // Waits until n chunks have come and the line is quiet again.
  void waitForChunks(std::size_t n, int timeoutMs = 2000) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return chunks().size() >= n && !sim.cts(); }, timeoutMs))
        << "chunks so far: " << chunks().size();
  }

  SimulatedRadio sim;
  QElapsedTimer clock;
  std::vector<Seen> seen;
};

TEST_F(SimulatedRadioTest, EchoIsOneChunkAfterTheLineTimeWithCtsAroundIt) {
  clock.restart();
  sim.write(MsgPttOn.data(), 5);
  EXPECT_TRUE(seen.empty()) << "nothing is delivered from inside write()";
  waitForChunks(1);
  QTest::qWait(30);

  ASSERT_EQ(seen.size(), 3u);
  EXPECT_FALSE(seen[0].isChunk);
  EXPECT_TRUE(seen[0].cts);
  EXPECT_TRUE(seen[1].isChunk);
  EXPECT_EQ(seen[1].chunk, bytesOf(MsgPttOn));
  EXPECT_GE(seen[1].ms, 5);
  EXPECT_TRUE(seen[1].cts) << "CTS stays up while the chunk is handled";
  EXPECT_FALSE(seen[2].isChunk);
  EXPECT_FALSE(seen[2].cts);
}

TEST_F(SimulatedRadioTest, AnswersTheProgramsExchanges) {
  const auto [rx, tx] = tuningPair(433025000, SimulatedRadio::Band::Uhf);
  struct Case {
    const char* name;
    std::vector<Frame> written;
    std::vector<Bytes> expected;
  } cases[] = {
      {"tuning pair", {rx, tx}, {bytesOf(rx), bytesOf(tx), bytesOf(StatTuneAck)}},
      {"model query", {MsgModelQuery}, {bytesOf(MsgModelQuery), {'P'}}},
      {"ptt needs only the echo", {MsgPttOn, MsgPttOff}, {bytesOf(MsgPttOn), bytesOf(MsgPttOff)}},
      {"a lone transmit frame is not a tuning", {tx}, {bytesOf(tx)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen.clear();
    for (const auto& f : c.written) send(f);
    waitForChunks(c.expected.size());
    QTest::qWait(40);
    EXPECT_EQ(chunks(), c.expected);
    // CTS rises before the first chunk and has fallen after the last.
    ASSERT_FALSE(seen.empty());
    EXPECT_FALSE(seen.front().isChunk);
    EXPECT_FALSE(seen.back().isChunk);
    EXPECT_FALSE(seen.back().cts);
  }
}

TEST_F(SimulatedRadioTest, ReportsTheCarrierOfAnActiveChannel) {
  const auto [rx, tx] = tuningPair(433025000, SimulatedRadio::Band::Uhf);
  const auto [rx2, tx2] = tuningPair(433050000, SimulatedRadio::Band::Uhf);
  const auto [vrx, vtx] = tuningPair(145250000, SimulatedRadio::Band::Vhf);

  // A carrier that comes on now and goes two seconds later, while tuned: on,
  // then off. Two seconds leave the radio time to report it even when the
  // machine holds the loop up; the phase is taken from the radio's own clock,
  // so that however long it took to get here the window starts now.
  constexpr int onMs = 2000, offMs = 60000;
  const auto nowMs = static_cast<int>(sim.simulatedUs() / 1000);
  sim.setActiveChannels({{433025000, onMs, offMs, (onMs + offMs) - nowMs % (onMs + offMs)}});
  send(rx);
  send(tx);
  waitForChunks(5, onMs + 5000);
  EXPECT_EQ(chunks(), (std::vector<Bytes>{bytesOf(rx), bytesOf(tx), bytesOf(StatTuneAck),
                                          bytesOf(StatSignalOn), bytesOf(StatSignalOff)}));

  // A carrier that never drops, in the other band: tuning away closes the
  // squelch before the new tuning is acknowledged.
  seen.clear();
  sim.setActiveChannels({{433100000, 0, 0, 0}, {145250000, 1000, 0, 0}});
  send(vrx);
  send(vtx);
  waitForChunks(4);
  send(rx2);
  send(tx2);
  waitForChunks(8);
  QTest::qWait(40);
  EXPECT_EQ(chunks(), (std::vector<Bytes>{bytesOf(vrx), bytesOf(vtx), bytesOf(StatTuneAck),
                                          bytesOf(StatSignalOn), bytesOf(rx2), bytesOf(tx2),
                                          bytesOf(StatSignalOff), bytesOf(StatTuneAck)}));
}

TEST_F(SimulatedRadioTest, BandDecidesWhichChannelNumbersMeanAnActiveFrequency) {
  // 145.25 MHz is channel 6760 with the VHF base; with the UHF base that
  // number is 417.25 MHz.
  const auto [rx, tx] = tuningPair(417250000, SimulatedRadio::Band::Uhf);
  sim.setActiveChannels({{145250000, 1000, 0, 0}});
  struct Case {
    SimulatedRadio::Band band;
    std::size_t chunks;
  } cases[] = {{SimulatedRadio::Band::Either, 4},
               {SimulatedRadio::Band::Vhf, 4},
               {SimulatedRadio::Band::Uhf, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.band));
    sim.setBand(c.band);
    sim.close();  // forgets the last report
    sim.open();
    seen.clear();
    send(rx);
    send(tx);
    waitForChunks(c.chunks);
    QTest::qWait(40);
    EXPECT_EQ(chunks().size(), c.chunks);
  }
}

TEST_F(SimulatedRadioTest, OpenAndCloseReportCtsOnceAndCloseDropsWhatIsUnderway) {
  sim.close();
  EXPECT_EQ(seen.size(), 1u);
  sim.close();
  sim.open();
  sim.open();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[0].cts);
  EXPECT_FALSE(seen[1].cts);
  EXPECT_FALSE(sim.dtr());
  EXPECT_FALSE(sim.rts());

  seen.clear();
  send(MsgModelQuery);
  sim.close();
  sim.open();
  QTest::qWait(40);
  EXPECT_TRUE(chunks().empty());
}

TEST_F(SimulatedRadioTest, ClosedPortFailsLikeTheRealOne) {
  sim.close();
  std::uint8_t b[5] = {};
  struct Case {
    std::function<void()> op;
    QString text;
  } cases[] = {
      {[&] { sim.write(b, 5); }, QStringLiteral("WriteFile function failed (win error code: 6)")},
      {[&] { sim.read(b, 5); }, QStringLiteral("ReadFile function failed (win error code: 6)")},
      {[&] { sim.setDtr(true); },
       QStringLiteral("EscapeCommFunction function failed (win error code: 6)")},
      {[&] { sim.setRts(true); },
       QStringLiteral("EscapeCommFunction function failed (win error code: 6)")},
  };
  for (const auto& c : cases) {
    try {
      c.op();
      ADD_FAILURE() << "no error for " << c.text.toStdString();
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.text(), c.text);
    }
  }
}

TEST_F(SimulatedRadioTest, UnreadBytesAreAnnouncedAgainAndHandlersAreNeverReentered) {
  int depth = 0, maxDepth = 0;
  std::vector<int> counts;
  sim.onBytesReceived = [&](int count) {
    counts.push_back(count);
    ++depth;
    maxDepth = std::max(maxDepth, depth);
    std::uint8_t b[2];
    sim.read(b, 2);
    // The first handler sends a frame of its own, as a handler answering a
    // report does: its echo is scheduled while the handler runs.
    if (counts.size() == 1) sim.write(MsgPttOff.data(), 5);
    // A modal box inside the handler runs a nested loop; the next chunk
    // becomes due meanwhile.
    QTest::qWait(20);
    --depth;
  };
  send(MsgPttOn);
  send(MsgPttOff);
  // Done once the three echoes have been read and the tidy line has let CTS
  // down.
  EXPECT_TRUE(QTest::qWaitFor([&] { return counts.size() >= 9 && !sim.cts(); }, 5000))
      << "calls so far: " << counts.size();
  EXPECT_EQ(maxDepth, 1);
  // Leftovers come first, then the next chunk, each call alone.
  EXPECT_EQ(counts, (std::vector<int>{5, 3, 1, 5, 3, 1, 5, 3, 1}));
}

TEST_F(SimulatedRadioTest, WireLogRecordsBytesAndLinesAndAppendsThemToTheFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("wire.log"));
  qputenv("RIBSCAN_WIRE_LOG", path.toLocal8Bit());
  SimulatedRadio logged;
  qunsetenv("RIBSCAN_WIRE_LOG");
  logged.setLineBehaviour({false, false, 1});
  logged.onBytesReceived = [&](int count) {
    std::uint8_t b[16];
    logged.read(b, count);
    logged.setDtr(false);
  };
  logged.open();
  logged.setDtr(true);
  logged.write(MsgPttOn.data(), 5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return logged.wireLog().size() >= 6; }, 2000));

  QStringList texts;
  for (const auto& e : logged.wireLog()) texts << e.text().section(QLatin1Char(' '), 1);
  EXPECT_EQ(texts, (QStringList{"lines DTR=1 RTS=0 CTS=0", "tx 05 01 01 57 DA",
                                "lines DTR=1 RTS=0 CTS=1", "rx 05 01 01 57 DA",
                                "lines DTR=0 RTS=0 CTS=1", "lines DTR=0 RTS=0 CTS=0"}));
  const auto& log = logged.wireLog();
  EXPECT_GE(log[3].ms - log[1].ms, 5);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
  QStringList fileLines = QString::fromLatin1(file.readAll()).split(QLatin1Char('\n'));
  fileLines.removeAll(QString());
  QStringList expected;
  for (const auto& e : log) expected << e.text();
  EXPECT_EQ(fileLines, expected);

  logged.clearWireLog();
  EXPECT_TRUE(logged.wireLog().empty());

  // A long run keeps only the newest entries in memory; the file gets all.
  for (std::size_t i = 0; i < SimulatedRadio::WireLogLimit + 10; ++i) logged.setRts(i % 2 == 0);
  EXPECT_LE(logged.wireLog().size(), SimulatedRadio::WireLogLimit);
  EXPECT_GE(logged.wireLog().size(), SimulatedRadio::WireLogLimit / 2);
  EXPECT_FALSE(logged.wireLog().back().rts) << "the last change is kept";
  // As the program runs it: nothing in memory, still everything in the file.
  logged.setKeepsWireLog(false);
  logged.setRts(true);
  EXPECT_TRUE(logged.wireLog().empty());
  file.seek(0);
  const QByteArray all = file.readAll();
  EXPECT_EQ(all.count('\n'), qsizetype(expected.size() + SimulatedRadio::WireLogLimit + 10 + 1));
  EXPECT_TRUE(all.endsWith("lines DTR=0 RTS=1 CTS=0\n"));
}

// The program's part on a real line: what it reads, and every CTS event.
class RealLine : public ::testing::Test {
 protected:
  void SetUp() override {
    buildCrcTable(CrcSeed);
    sim.setActiveChannels({});
    sim.onBytesReceived = [this](int count) {
      Bytes b(static_cast<std::size_t>(count));
      b.resize(static_cast<std::size_t>(sim.read(b.data(), count)));
      reads.push_back(b);
      events << QStringLiteral("rx %1").arg(b.size());
    };
    sim.onCtsChanged = [this](bool on) { events << (on ? "cts 1" : "cts 0"); };
    sim.open();
    events.clear();
  }
  Bytes received() const {
    Bytes all;
    for (const Bytes& r : reads) all.insert(all.end(), r.begin(), r.end());
    return all;
  }
  SimulatedRadio sim;
  std::vector<Bytes> reads;
  QStringList events;
};

TEST_F(RealLine, RepliesArriveInReadsOfOneToFiveBytesAndTheSameSeedSplitsThemAlike) {
  const auto pair = tuningPair(433025000, SimulatedRadio::Band::Uhf);
  std::vector<std::vector<std::size_t>> splits;
  for (int run = 0; run < 2; ++run) {
    sim.close();
    sim.setLineBehaviour({});  // a real line, seed 1
    sim.open();
    reads.clear();
    sim.write(pair.first.data(), 5);
    sim.write(pair.second.data(), 5);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received().size() >= 15 && !sim.cts(); }, 2000));
    EXPECT_EQ(received(), join({bytesOf(pair.first), bytesOf(pair.second), bytesOf(StatTuneAck)}));
    std::vector<std::size_t> sizes;
    for (const Bytes& r : reads) {
      EXPECT_GE(r.size(), 1u);
      EXPECT_LE(r.size(), 5u);
      sizes.push_back(r.size());
    }
    EXPECT_GT(sizes.size(), 3u) << "the frames came in pieces";
    splits.push_back(sizes);
  }
  EXPECT_EQ(splits[0], splits[1]);
}

TEST_F(RealLine, EveryBusyPulseIsARiseAndAFallEvenWhileTheProgramIsHeldUp) {
  // The program writes and then sleeps past the whole frame, as a handler
  // does: CTS went up and down meanwhile, and both edges come, in order,
  // with the echo's bytes before the fall.
  sim.write(MsgPttOn.data(), 5);
  QThread::msleep(15);
  ASSERT_TRUE(QTest::qWaitFor([&] { return events.contains("cts 0"); }, 2000));
  ASSERT_GE(events.size(), 3);
  EXPECT_EQ(events.first(), "cts 1");
  EXPECT_EQ(events.last(), "cts 0");
  EXPECT_EQ(events.filter("cts").size(), 2);
  EXPECT_EQ(received(), bytesOf(MsgPttOn));
}

TEST_F(RealLine, NoSignalIsReportedWhileTheProgramTransmits) {
  sim.setActiveChannels({{433025000, 1000, 0, 0}});  // a carrier that never drops
  const auto pair = tuningPair(433025000, SimulatedRadio::Band::Uhf);
  sim.write(MsgPttOn.data(), 5);
  sim.write(pair.first.data(), 5);
  sim.write(pair.second.data(), 5);
  // The radio looks at the carrier just after it has acknowledged the tuning.
  // A model query written once the acknowledgement is in is answered after
  // that look, and a report the look made would be on the line before the
  // answer: once the 'P' is in, the moment for a report has passed.
  ASSERT_TRUE(QTest::qWaitFor([&] { return holds(received(), StatTuneAck); }, 5000));
  sim.write(MsgModelQuery.data(), 5);
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        const Bytes all = received();
        const auto query =
            std::search(all.begin(), all.end(), MsgModelQuery.begin(), MsgModelQuery.end());
        return query != all.end() && std::find(query + 5, all.end(), 'P') != all.end();
      },
      5000));
  const Bytes keyed = received();
  EXPECT_EQ(std::search(keyed.begin(), keyed.end(), StatSignalOn.begin(), StatSignalOn.end()),
            keyed.end());
  sim.write(MsgPttOff.data(), 5);
  ASSERT_TRUE(QTest::qWaitFor([&] { return holds(received(), StatSignalOn); }, 2000))
      << "the signal is reported once the transmitter is unkeyed";
}

}  // namespace
