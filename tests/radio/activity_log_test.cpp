// What the scanner heard: the records the receiver's signal reports leave in
// activity.csv beside the channel table, and reading them back.
#include <QFile>
#include <QTemporaryDir>
#include <memory>

#include "support/ChannelRecords.h"
#include "support/StationHarness.h"

namespace {

const QDateTime kStart =
    QDateTime::fromString(QStringLiteral("2026-12-17T21:04:11+01:00"), Qt::ISODate);

QString fileText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

struct TestClock {
  QDateTime now = kStart;
};

// A station with its table and log in a scratch folder, and a clock the test
// moves (made first, so that it outlives the station's last record).
struct Desk : TestClock, StationHarness {
  explicit Desk(const QString& dir) {
    connectBand();
    station.openChannelTable(dir);
    prompter.boxes.clear();
    station.activity().setClock([this] { return now; });
  }
  void tune(std::uint32_t hz, RadioMode mode = RadioMode::Vfo) {
    run([&] { radio.tuneTo(hz, hz, mode); });
  }
  void receive(const Frame& f) { port.receive(std::vector<std::uint8_t>(f.begin(), f.end())); }
  void signalFor(qint64 ms) {
    receive(StatSignalOn);
    now = now.addMSecs(ms);
    receive(StatSignalOff);
  }
};

class ActivityLogTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }
  QString logPath() const { return dir.path() + "/activity.csv"; }
  QTemporaryDir dir;
};

TEST_F(ActivityLogTest, EachSignalFromReportToEndIsOneLineWithWhatWasTuned) {
  Desk desk(dir.path());
  desk.tune(433025000);
  desk.signalFor(12400);
  desk.now = desk.now.addSecs(60);
  // A report of no signal while none is on the air records nothing.
  desk.receive(StatSignalOff);

  addRecord(desk.radio.channelTable(), "0", "433500000", "433500000", "Repeater, \"hill\"");
  desk.actions.recallChannel();
  desk.signalFor(3000);

  // With "HOME" on, the channel it watches.
  desk.run([&] { desk.radio.togglePriorityWatch(); });
  desk.tune(433500000, RadioMode::Memory);
  desk.signalFor(500);

  EXPECT_EQ(fileText(logPath()),
            "start,frequency_mhz,duration_s,source,title\n"
            "2026-12-17T21:04:11+01:00,433.025000,12.4,vfo,\n"
            "2026-12-17T21:05:23+01:00,433.500000,3.0,memory,\"Repeater, \"\"hill\"\"\"\n"
            "2026-12-17T21:05:26+01:00,433.500000,0.5,priority,\"Repeater, \"\"hill\"\"\"\n");
  EXPECT_TRUE(desk.prompter.boxes.isEmpty()) << desk.prompter.boxes;

  // Read back as written, and only from the time asked for.
  const auto all = ActivityLog::read(logPath(), kStart);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].hz, 433500000u);
  EXPECT_EQ(all[1].durationMs, 3000);
  EXPECT_EQ(all[1].source, TunedSource::Memory);
  EXPECT_EQ(all[1].title, "Repeater, \"hill\"");
  EXPECT_EQ(all[1].start, kStart.addSecs(72));
  EXPECT_EQ(ActivityLog::read(logPath(), kStart.addSecs(73)).size(), 1u);
}

TEST_F(ActivityLogTest, ASignalStillOnTheAirIsClosedAtTheEndOfTheLineOrTheProgram) {
  {
    Desk desk(dir.path());
    desk.tune(433500000);
    desk.receive(StatSignalOn);
    desk.now = desk.now.addSecs(5);
    desk.actions.closePort();
    desk.now = desk.now.addSecs(5);
    desk.connectBand();
    desk.tune(433600000);
    desk.receive(StatSignalOn);
    desk.now = desk.now.addSecs(7);
    // The program ends here.
  }
  EXPECT_EQ(fileText(logPath()),
            "start,frequency_mhz,duration_s,source,title\n"
            "2026-12-17T21:04:11+01:00,433.500000,5.0,vfo,\n"
            "2026-12-17T21:04:21+01:00,433.600000,7.0,vfo,\n");
}

TEST_F(ActivityLogTest, ASignalLongerThanADayIsRecordedADayAtATime) {
  Desk desk(dir.path());
  desk.tune(433500000);
  desk.signalFor((2 * 24 + 2) * 3600 * 1000LL);
  const auto records = ActivityLog::read(logPath(), kStart);
  ASSERT_EQ(records.size(), 3u);
  const qint64 day = 24 * 3600 * 1000LL;
  EXPECT_EQ(records[0].durationMs, day);
  EXPECT_EQ(records[1].start, kStart.addDays(1));
  EXPECT_EQ(records[1].durationMs, day);
  EXPECT_EQ(records[2].start, kStart.addDays(2));
  EXPECT_EQ(records[2].durationMs, 2 * 3600 * 1000LL);
}

TEST_F(ActivityLogTest, ALineCutShortByACrashLeavesTheEarlierRecordsAndTheNextRunsIntact) {
  {
    QFile f(logPath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(
        "start,frequency_mhz,duration_s,source,title\n"
        "2026-12-17T20:00:00+01:00,433.025000,1.5,vfo,\n"
        "2026-12-17T20:01:00+01:00,433.0");
  }
  const auto before = ActivityLog::read(logPath(), kStart.addDays(-1));
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].durationMs, 1500);

  Desk desk(dir.path());
  desk.tune(433100000);
  desk.signalFor(2000);
  const auto after = ActivityLog::read(logPath(), kStart.addDays(-1));
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[1].hz, 433100000u);
  EXPECT_TRUE(
      fileText(logPath()).startsWith("start,frequency_mhz,duration_s,source,title\n"
                                     "2026-12-17T20:00:00+01:00,433.025000,1.5,vfo,\n"
                                     "2026-12-17T20:01:00+01:00,433.0\n"));
}

TEST_F(ActivityLogTest, ALogThatCannotBeWrittenIsSaidOnceAndTheRecordsStillReachListeners) {
  QDir(dir.path()).mkdir("activity.csv");  // a folder where the file should go
  Desk desk(dir.path());
  std::vector<ActivityRecord> heard;
  QObject::connect(&desk.station.activity(), &ActivityRecorder::recorded,
                   [&](const ActivityRecord& r) { heard.push_back(r); });
  desk.tune(433025000);
  desk.signalFor(1000);
  desk.signalFor(1000);
  EXPECT_EQ(heard.size(), 2u);
  ASSERT_EQ(desk.prompter.boxes.size(), 1) << desk.prompter.boxes;
  EXPECT_TRUE(desk.prompter.boxes[0].contains("activity.csv")) << desk.prompter.boxes;
}

}  // namespace
