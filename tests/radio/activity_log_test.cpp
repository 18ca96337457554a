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

TEST_F(ActivityLogTest, ATitleWithALineBreakStaysOnItsRecordsLine) {
  Desk desk(dir.path());
  // As another dBase tool may leave a title.
  addRecord(desk.radio.channelTable(), "0", "433500000", "433500000", "Rep\r\nhill\t1");
  desk.actions.recallChannel();
  desk.signalFor(3000);
  EXPECT_EQ(fileText(logPath()),
            "start,frequency_mhz,duration_s,source,title\n"
            "2026-12-17T21:04:11+01:00,433.500000,3.0,memory,Rep  hill 1\n");
  const auto all = ActivityLog::read(logPath(), kStart);
  ASSERT_EQ(all.size(), 1u);
  EXPECT_EQ(all[0].title, "Rep  hill 1");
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

// A log kept for a month is read from the day before `since` on, found by
// halving the file; what that finds must be exactly what reading every line
// would give, also where the clock was set back and a line of today was
// written before a long stretch of lines from yesterday evening.
TEST_F(ActivityLogTest, OnlyTheDaysRecordsAreReadFromALongLogAlsoAfterTheClockWasSetBack) {
  const QDateTime today(QDate(2026, 12, 17), QTime(0, 0));
  std::vector<ActivityRecord> written;
  QByteArray text = QByteArray(ActivityLog::Header) + '\n';
  auto write = [&](const QDateTime& start, std::uint32_t hz) {
    const ActivityRecord r{start, hz, 2500, TunedSource::Vfo, QStringLiteral("ch %1").arg(hz)};
    written.push_back(r);
    text += ActivityLog::line(r) + '\n';
  };
  // A month of old signals, then one just after midnight; then the clock
  // went three hours back and yesterday evening seemed to go on for a while
  // (lines enough that the halving lands among them), then today again.
  for (int i = 0; i < 3000; ++i) write(today.addDays(-30).addSecs(i * 800), 145000000u + i);
  write(today.addSecs(30 * 60), 433000000u);
  for (int i = 0; i < 2000; ++i) write(today.addSecs(-4 * 3600 + i * 7), 146000000u + i);
  write(today.addSecs(3600), 433100000u);
  write(today.addSecs(7200), 433200000u);
  QFile f(logPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  ASSERT_GT(text.size(), 3 * 64 * 1024);  // several halvings
  f.write(text);
  f.close();

  std::vector<ActivityRecord> expected;
  for (const ActivityRecord& r : written)
    if (r.start >= today) expected.push_back(r);
  ASSERT_EQ(expected.size(), 3u);
  EXPECT_EQ(ActivityLog::read(logPath(), today), expected);

  // Yesterday as `since`: the evening's lines are all there too, in order.
  const auto fromYesterday = ActivityLog::read(logPath(), today.addDays(-1));
  ASSERT_EQ(fromYesterday.size(), 2003u);
  EXPECT_EQ(fromYesterday.front().hz, 433000000u);
  EXPECT_EQ(fromYesterday[1].hz, 146000000u);
  EXPECT_EQ(fromYesterday.back().hz, 433200000u);
}

// The program's clock gives local times, which Qt writes without an offset;
// the log writes the offset, so that the hour after clocks go back (or a log
// read in another zone) is not in doubt. Lines an earlier version wrote
// without one are still read, as local time.
TEST_F(ActivityLogTest, LocalStartsAreWrittenWithTheirOffsetAndLinesWithoutOneAreStillRead) {
  const QDateTime local(QDate(2026, 12, 17), QTime(21, 4, 11), Qt::LocalTime);
  const int offset = local.offsetFromUtc();
  const QString zone = offset == 0
                           ? QStringLiteral("Z")
                           : QStringLiteral("%1%2:%3")
                                 .arg(offset < 0 ? '-' : '+')
                                 .arg(std::abs(offset) / 3600, 2, 10, QLatin1Char('0'))
                                 .arg(std::abs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
  const QByteArray line =
      ActivityLog::line({local, 433500000u, 12400, TunedSource::Memory, QStringLiteral("Hill")});
  EXPECT_EQ(line, "2026-12-17T21:04:11" + zone.toLatin1() + ",433.500000,12.4,memory,Hill");

  QFile f(logPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(ActivityLog::Header) + "\n2026-12-17T20:00:00,433.025000,1.5,vfo,\n" + line +
          "\n");
  f.close();
  const auto records = ActivityLog::read(logPath(), local.addDays(-1));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].start, QDateTime(QDate(2026, 12, 17), QTime(20, 0), Qt::LocalTime));
  EXPECT_EQ(records[1].start, local);
  EXPECT_EQ(records[1].title, QStringLiteral("Hill"));
}

// Another program's damage: a line far longer than any record (here 3 MB,
// once in the middle and once cut off at the end), and figures no signal can
// have, are passed over, and the records around them are read.
TEST_F(ActivityLogTest, DamagedLinesArePassedOver) {
  const QByteArray junk(3 * 1024 * 1024, 'x');
  QFile f(logPath());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray(ActivityLog::Header) + "\n2026-12-17T20:00:00+01:00,433.025000,1.5,vfo,\n" +
          junk + "\n2026-12-17T20:05:00+01:00,433.050000,2.0,memory,Hill\n" +
          "2026-12-17T20:06:00Z,nan,2.0,vfo,\n2026-12-17T20:06:00Z,433.1,inf,vfo,\n" +
          "2026-12-17T20:06:00Z,433.1,1e124,vfo,\n2026-12-17T20:06:00Z,433.1,-0.5,vfo,\n" + junk);
  f.close();
  const auto records = ActivityLog::read(logPath(), kStart.addDays(-1));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].hz, 433025000u);
  EXPECT_EQ(records[1].hz, 433050000u);
  EXPECT_EQ(records[1].title, QStringLiteral("Hill"));
}
