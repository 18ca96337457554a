// CHIRP channel lists through the channel table: what an import adds and
// says, that it adds everything or nothing, and that an export imports back
// as the same channels.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "radio/ChannelLists.h"
#include "radio/ChannelTable.h"
#include "support/ChannelRecords.h"
#include "support/ErrorOf.h"

namespace {

class ChannelListsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    table.setDirectory(dir.path());
    table.create();
    table.open();
  }
  void add(const QString& ch, const QString& rx, const QString& tx, const QString& title = {}) {
    addRecord(table, ch, rx, tx, title);
  }
  QString file(const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QLatin1String(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  static QStringList rows(const ChannelTable& t) { return recordRows(t); }
  QByteArray tableBytes() {
    QFile f(table.filePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  ChannelTable table;
};

// A repeater list as amateurs share them, with what does not fit the radio.
const QByteArray kRepeaters =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "Mode,TStep,Skip,Comment\r\n"
    "1,DB0ABC,439.275000,-,7.600000,Tone,67.0,88.5,023,NN,FM,12.50,,hill\r\n"
    "2,\"Hütte, Berg\",145.600000,-,0.600000,,88.5,88.5,023,NN,FM,12.50,S,\r\n"
    "3,Airband,118.100000,,0.000000,,88.5,88.5,023,NN,AM,25.00,,\r\n"
    "4,Москва,433.500000,,0.000000,,88.5,88.5,023,NN,FM,12.50,,\r\n"
    "5,PMR 1,446.006250,off,0.000000,,88.5,88.5,023,NN,NFM,6.25,,\r\n"
    "6,bad,4x3.5,,0,,88.5,88.5,023,NN,FM,12.50,,\r\n";

TEST_F(ChannelListsTest, ImportAddsAfterTheHighestChannelNumberAndSaysWhatItSkipped) {
  add("5", "433000000", "433000000", "home");
  add("x", "433100000", "433100000");
  add("12", "433200000", "433200000");
  const QString path = file("repeaters.csv", kRepeaters);
  const ChannelImport import = importChirpFile(table, path);
  EXPECT_EQ(import.added, 4);
  EXPECT_EQ(rows(table), (QStringList{
                             "5|433000000|433000000|home",
                             "x|433100000|433100000|",
                             "12|433200000|433200000|",
                             "13|439275000|431675000|DB0ABC",
                             "14|145600000|145000000|Hutte, Berg|skip",
                             "15|433500000|433500000|Москва",
                             "16|446006250|446006250|PMR 1",
                         }));
  EXPECT_EQ(importSummary(import, 20),
            "Added 4 channels from " + path +
                ".\n"
                "1 receive-only channel (Duplex off) stored with TX = RX: the table has no "
                "receive-only mark.\n"
                "1 name changed to fit the table's character set.\n"
                "Skipped 2 rows:\n"
                "line 4: 118.100000 MHz is outside 136-178 and 403-470 MHz\n"
                "line 7: 4x3.5 is not a frequency");
  EXPECT_EQ(
      importSummary(import, 1).split('\n').mid(4),
      (QStringList{"line 4: 118.100000 MHz is outside 136-178 and 403-470 MHz", "... and 1 more"}));

  // The same list once more: the numbers go on.
  importChirpFile(table, path);
  EXPECT_EQ(table.fieldAt(table.count() - 1, ChannelTable::CH), "20");
}

TEST_F(ChannelListsTest, NumbersThatWouldNotFitTheChannelFieldAreTakenFromTheFreeOnes) {
  // CH holds nine characters: after 999999999 the numbers go back to the
  // lowest ones not in use, never cut to a wrong and repeated number.
  add("999999998", "433000000", "433000000", "top");
  add("1", "433100000", "433100000");
  const QString path =
      file("three.csv", "Location,Name,Frequency\r\n0,a,433.1\r\n1,b,433.2\r\n2,c,433.3\r\n");
  EXPECT_EQ(importChirpFile(table, path).added, 3);
  EXPECT_EQ(rows(table), (QStringList{"999999998|433000000|433000000|top", "1|433100000|433100000|",
                                      "0|433100000|433100000|a", "2|433200000|433200000|b",
                                      "3|433300000|433300000|c"}));
}

TEST_F(ChannelListsTest, AFileThatIsNoListOrIsCancelledAddsNothing) {
  add("0", "433000000", "433000000");
  const QByteArray before = tableBytes();
  const struct {
    const char* name;
    QByteArray bytes;
    const char* error;  // after the path
  } refused[] = {
      {"photo.csv", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), " is not a CSV text file"},
      {"notes.csv", "shopping list\r\nmilk\r\n",
       " has no Location and Frequency columns in its first line"},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.name);
    const QString path = file(r.name, r.bytes);
    EXPECT_EQ(errorOf([&] { importChirpFile(table, path); }), path + QLatin1String(r.error));
  }
  EXPECT_EQ(errorOf([&] { importChirpFile(table, dir.filePath("missing.csv")); }),
            "Cannot read " + dir.filePath("missing.csv") + ": No such file or directory");
  const QString huge = dir.filePath("huge.csv");
  {
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(MaxChannelListBytes + 1));  // sparse: no disk is used
  }
  EXPECT_EQ(errorOf([&] { importChirpFile(table, huge); }),
            huge + " is too large for a channel list (64 MB at most)");

  // Cancelled while reading, and while storing: nothing is added.
  const QString path = file("repeaters.csv", kRepeaters);
  for (int stopAt : {0, 900}) {
    SCOPED_TRACE(stopAt);
    int last = -1;
    const ChannelImport import = importChirpFile(table, path, [&](int permille) {
      EXPECT_GE(permille, last);
      last = permille;
      return permille < stopAt;
    });
    EXPECT_TRUE(import.cancelled);
    EXPECT_EQ(import.added, 0);
  }
  EXPECT_EQ(tableBytes(), before);
  EXPECT_EQ(table.count(), 1);

  // A list whose rows all miss the radio adds nothing, and says why.
  const QString airband = file("air.csv", "Location,Frequency\n1,118.1\n");
  const ChannelImport none = importChirpFile(table, airband);
  EXPECT_EQ(none.added, 0);
  EXPECT_EQ(importSummary(none, 20), "No channel was added from " + airband +
                                         ".\nSkipped 1 row:\n"
                                         "line 2: 118.100000 MHz is outside 136-178 and "
                                         "403-470 MHz");
  EXPECT_EQ(tableBytes(), before);
}

TEST_F(ChannelListsTest, AnExportImportsBackAsTheSameChannels) {
  add("0", "439275000", "431675000", "DB0ABC");
  add("1", "145600000", "145000000", "Repeater, \"hill\"");
  add("2", "433500000", "433500000", "Москва");
  add("3", "438000000", "144800000", "cross band");
  add("4", "433.5", "433500000", "spoiled");
  table.setSkipped(1, true);
  const QString path = dir.filePath("out.csv");
  const ChannelExport exported = exportChirpFile(table, path);
  EXPECT_EQ(exported.written, 4);
  EXPECT_EQ(exportSummary(exported, 20),
            "Wrote 4 channels to " + path +
                ".\nLeft out 1 record whose frequencies are not numbers:\n"
                "record 5 (CH 4): RXFREQ \"433.5\", TXFREQ \"433500000\"");

  ChannelTable other;
  other.setFilePath(dir.filePath("other.dbf"));
  other.create();
  other.open();
  EXPECT_EQ(importChirpFile(other, path).added, 4);
  EXPECT_EQ(
      rows(other),
      (QStringList{"0|439275000|431675000|DB0ABC", "1|145600000|145000000|Repeater, \"hill\"|skip",
                   "2|433500000|433500000|Москва", "3|438000000|144800000|cross band"}));
  EXPECT_EQ(other.skipFilePath(), dir.filePath("other.skip"));
}

}  // namespace
