// The traffic log beyond the pane: time stamps on its lines, and saving every
// line since the start, up to the last ones kept.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "support/StationHarness.h"
#include "ui/TrafficLogPane.h"

namespace {

const QDateTime kStart =
    QDateTime::fromString(QStringLiteral("2026-12-17T21:04:11.000+01:00"), Qt::ISODateWithMs);

// TMPDIR set to a path for as long as it lives, then as it was.
class TemporaryFolderSetTo {
 public:
  explicit TemporaryFolderSetTo(const QString& path) : before_(qgetenv("TMPDIR")) {
    qputenv("TMPDIR", QFile::encodeName(path));
  }
  ~TemporaryFolderSetTo() {
    if (before_.isNull())
      qunsetenv("TMPDIR");
    else
      qputenv("TMPDIR", before_);
  }
  TemporaryFolderSetTo(const TemporaryFolderSetTo&) = delete;
  TemporaryFolderSetTo& operator=(const TemporaryFolderSetTo&) = delete;

 private:
  const QByteArray before_;
};

class TrafficLogTest : public ::testing::Test, public StationHarness {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    panel.trafficLog.now = [this] { return clock = clock.addMSecs(250); };
  }
  QDateTime clock = kStart;
  QTemporaryDir dir;
};

TEST_F(TrafficLogTest, ThePaneShowsTimeStampsWhenAskedAndKeepsShowingThemForNewLines) {
  TrafficLogPane pane(panel.trafficLog);
  panel.trafficLog.append("03 24 40 3F F7");
  pane.flush();
  EXPECT_EQ(pane.toPlainText(), "\n03 24 40 3F F7");
  pane.setTimestamps(true);
  EXPECT_EQ(pane.toPlainText(), "\n21:04:11.250  03 24 40 3F F7");
  panel.trafficLog.append("echo");
  pane.flush();
  EXPECT_EQ(pane.toPlainText(), "\n21:04:11.250  03 24 40 3F F7\n21:04:11.500  echo");
  pane.setTimestamps(false);
  EXPECT_EQ(pane.toPlainText(), "\n03 24 40 3F F7\necho");
}

TEST_F(TrafficLogTest, ASaveWritesEveryLineSinceTheStartUpToTheLastOnesKept) {
  panel.trafficLog.setKeptLines(10);
  for (int i = 1; i <= 25; ++i) panel.trafficLog.append(QStringLiteral("line %1").arg(i));
  const QString path = dir.path() + "/traffic.log";
  actions.saveTrafficLog(path);
  EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes;
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 10) << lines;
  EXPECT_EQ(lines.first(), "2026-12-17T21:04:15.000+01:00 line 16");
  EXPECT_EQ(lines.last(), "2026-12-17T21:04:17.250+01:00 line 25");
}

TEST_F(TrafficLogTest, ASaveThatCannotBeWrittenSaysSo) {
  panel.trafficLog.append("line");
  actions.saveTrafficLog(dir.path() + "/no such folder/traffic.log");
  ASSERT_EQ(prompter.boxes.size(), 1);
  EXPECT_TRUE(prompter.boxes[0].contains("Cannot write")) << prompter.boxes;
}

TEST_F(TrafficLogTest, ASaveMissingLinesTheTemporaryFolderCouldNotTakeSaysSo) {
  // The spool turns to a new file every line, and the temporary folder is
  // no folder at all (as root, a folder without rights would still take it).
  panel.trafficLog.setKeptLines(2);
  const QString notAFolder = dir.path() + "/file";
  QFile file(notAFolder);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.close();
  {
    const TemporaryFolderSetTo temporaryFolder(notAFolder);
    panel.trafficLog.append("line 1");
    panel.trafficLog.append("line 2");
  }
  const QString path = dir.path() + "/traffic.log";
  actions.saveTrafficLog(path);
  ASSERT_EQ(prompter.boxes.size(), 1) << prompter.boxes;
  EXPECT_TRUE(prompter.boxes[0].contains(path + " is saved, but lines of the traffic log are "
                                                "missing from it"))
      << prompter.boxes;
  EXPECT_TRUE(QFile::exists(path));
}

TEST_F(TrafficLogTest, ATemporaryFolderThatIsNotThereLeavesTheSpoolInTmpNotAtTheRoot) {
  // The spool's files get their names when a save reads them: look then.
  panel.trafficLog.setKeptLines(2);
  const auto atRoot = [] {
    return QDir(QStringLiteral("/")).entryList({QStringLiteral("ribscan-traffic-*")}, QDir::Files);
  };
  const QString path = dir.path() + "/traffic.log";
  const QStringList atRootBefore = atRoot();
  QStringList atRootAfter;
  {
    const TemporaryFolderSetTo temporaryFolder(dir.path() + "/not there");
    panel.trafficLog.append("line 1");
    panel.trafficLog.append("line 2");
    actions.saveTrafficLog(path);
    atRootAfter = atRoot();
  }

  EXPECT_EQ(atRootAfter, atRootBefore);
  EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes;
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts).size(), 2);
}

}  // namespace
