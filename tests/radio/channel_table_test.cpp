// The channel table on disk: its shape as another dBase reader sees it, what
// survives a killed process, files it must refuse without touching them, and
// the Cyrillic character set of its text.
#include <gtest/gtest.h>
#include <shapefil.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "link/PlatformError.h"
#include "radio/ChannelTable.h"
#include "support/ChannelRecords.h"
#include "support/ErrorOf.h"

namespace {

class ChannelTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    table.setDirectory(dir.path());
  }

  void createAndOpen() {
    table.create();
    table.open();
  }

  void add(const QString& ch, const QString& rx, const QString& tx, const QString& title = {}) {
    addRecord(table, ch, rx, tx, title);
  }
  static QStringList rows(const ChannelTable& t) { return recordRows(t); }

  static QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir dir;
  ChannelTable table;
};

// Another dBase reader's view of the file: language driver, fields, live
// records.
QString readWithDbfread(const QString& path) {
  const char* script =
      "import sys, dbfread\n"
      "t = dbfread.DBF(sys.argv[1], encoding='cp1251', char_decode_errors='strict')\n"
      "print(t.header.language_driver)\n"
      "print(' '.join('%s:%s:%d' % (f.name, f.type, f.length) for f in t.fields))\n"
      "for r in t: print('|'.join(r.values()))\n";
  QProcess p;
  p.start(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"), QString::fromLatin1(script), path});
  if (!p.waitForFinished(30000) || p.exitCode() != 0)
    return QStringLiteral("dbfread failed: ") + QString::fromUtf8(p.readAllStandardError());
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST_F(ChannelTableTest, RecordsSurviveReopenAndReadBackInAnotherDbaseReader) {
  createAndOpen();
  EXPECT_EQ(table.count(), 0);
  EXPECT_EQ(table.current(), -1);
  EXPECT_EQ(table.field(ChannelTable::RXFREQ), std::nullopt);
  add("0", "433000000", "433000000");
  add("1", "145500000", "145600000", QStringLiteral("Привет"));
  add("2", "446006250", "446006250", QStringLiteral("PMR 1"));
  EXPECT_EQ(table.current(), 2);
  table.setCurrent(1);
  table.deleteCurrent();
  // The record after the deleted one takes its place as the current one.
  EXPECT_EQ(table.current(), 1);
  EXPECT_EQ(table.field(ChannelTable::CH), QStringLiteral("2"));
  table.close();

  ChannelTable again;
  again.setDirectory(dir.path());
  again.open();
  EXPECT_EQ(again.current(), 0);
  EXPECT_EQ(rows(again), (QStringList{"0|433000000|433000000|", "2|446006250|446006250|PMR 1"}));
  again.close();

  EXPECT_EQ(readWithDbfread(table.filePath()),
            QStringLiteral("201\n"
                           "CH:C:9 RXFREQ:C:9 TXFREQ:C:9 TITLE:C:32\n"
                           "0|433000000|433000000|\n"
                           "2|446006250|446006250|PMR 1\n"));
}

TEST_F(ChannelTableTest, CyrillicTitleRoundTripsAndOtherScriptsAreRefused) {
  createAndOpen();
  add("0", "433000000", "433000000", QStringLiteral("Привет, Ёж №5"));
  const QString tooLong = QStringLiteral("Канал номер один для проверки длины поля");
  table.setFieldAt(0, ChannelTable::CH, QStringLiteral("1234567890"));
  EXPECT_EQ(table.fieldAt(0, ChannelTable::CH), QStringLiteral("123456789"));

  const QString refused =
      errorOf([&] { table.setFieldAt(0, ChannelTable::TITLE, QStringLiteral("日本")); });
  EXPECT_TRUE(refused.contains(QStringLiteral("cannot store"))) << refused.toStdString();
  EXPECT_TRUE(refused.contains(QStringLiteral("日本"))) << refused.toStdString();
  table.close();
  table.open();
  EXPECT_EQ(table.field(ChannelTable::TITLE), QStringLiteral("Привет, Ёж №5"));

  table.setFieldAt(0, ChannelTable::TITLE, tooLong);
  table.close();
  table.open();
  EXPECT_EQ(table.field(ChannelTable::TITLE), tooLong.left(32).trimmed());
}

TEST_F(ChannelTableTest, PostedAndDeletedRecordsSurviveAKilledProcess) {
  createAndOpen();
  add("0", "433000000", "433000000");
  add("1", "145500000", "145500000");
  table.close();

  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ChannelTable t;
    t.setDirectory(dir.path());
    t.open();
    t.deleteCurrent();
    t.append();
    t.setField(ChannelTable::CH, QStringLiteral("7"));
    t.setField(ChannelTable::RXFREQ, QStringLiteral("438500000"));
    t.post();
    raise(SIGKILL);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  table.open();
  EXPECT_EQ(rows(table), (QStringList{"1|145500000|145500000|", "7|438500000||"}));
}

TEST_F(ChannelTableTest, RefusesFilesOfAnotherShapeWithoutChangingThem) {
  // A good table to cut short.
  table.create();
  table.open();
  for (int i = 0; i < 3; ++i) add(QString::number(i), "433000000", "433000000");
  table.close();
  const QByteArray good = bytesOf(table.filePath());

  const auto otherFields = [](const QString& path) {
    DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
    DBFAddField(h, "CH", FTString, 9, 0);
    DBFAddField(h, "RXFREQ", FTString, 9, 0);
    DBFAddField(h, "TXFREQ", FTString, 9, 0);
    DBFAddField(h, "NAME", FTString, 32, 0);
    DBFWriteStringAttribute(h, 0, 0, "0");
    DBFClose(h);
  };
  const auto wideTitle = [](const QString& path) {
    DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
    DBFAddField(h, "CH", FTString, 9, 0);
    DBFAddField(h, "RXFREQ", FTString, 9, 0);
    DBFAddField(h, "TXFREQ", FTString, 9, 0);
    DBFAddField(h, "TITLE", FTString, 40, 0);
    DBFClose(h);
  };
  const auto numericFreq = [](const QString& path) {
    DBFHandle h = DBFCreate(QFile::encodeName(path).constData());
    DBFAddField(h, "CH", FTString, 9, 0);
    DBFAddField(h, "RXFREQ", FTInteger, 9, 0);
    DBFAddField(h, "TXFREQ", FTString, 9, 0);
    DBFAddField(h, "TITLE", FTString, 32, 0);
    DBFClose(h);
  };
  const auto writeBytes = [](const QByteArray& bytes) {
    return [bytes](const QString& path) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(bytes);
    };
  };
  // The good table with bytes of its header replaced. The header: version,
  // date, count (4 bytes at 4), header length (2 at 8), record length (2 at
  // 10), then a 32-byte descriptor per field (name, type at +11, width at
  // +16, decimals at +17) and 0x0D at 160.
  const auto patched = [&](int offset, QByteArray bytes) {
    QByteArray damaged = good;
    damaged.replace(offset, bytes.size(), bytes);
    return writeBytes(damaged);
  };
  const auto le16 = [](int v) {
    QByteArray bytes(2, '\0');
    bytes[0] = char(v & 0xFF);
    bytes[1] = char(v >> 8);
    return bytes;
  };

  struct Case {
    const char* what;
    std::function<void(const QString&)> make;
    const char* message;
  };
  const Case cases[] = {
      {"text", writeBytes("# channels\nCH;RXFREQ;TXFREQ;TITLE\n0;433000000;433000000;\n"),
       "it is not a dBase table"},
      {"empty", writeBytes(QByteArray()), "it is not a dBase table"},
      {"cut in a record", writeBytes(good.left(good.size() - 30)), "it is truncated"},
      {"cut in the header", writeBytes(good.left(100)), "it is truncated"},
      {"other fields", otherFields, "its fields are not CH, RXFREQ, TXFREQ and TITLE"},
      {"wider title", wideTitle, "its fields are not CH, RXFREQ, TXFREQ and TITLE"},
      {"numeric field", numericFreq, "its fields are not CH, RXFREQ, TXFREQ and TITLE"},
      {"a header of 20 bytes", writeBytes(good.left(20)), "it is truncated"},
      {"count with its top bit set", patched(7, QByteArray(1, char(0x80))),
       "its record count is damaged"},
      {"count beyond the end of the file", patched(4, QByteArray("\x04", 1)), "it is truncated"},
      {"count of 2^31 - 1", patched(4, QByteArray("\xFF\xFF\xFF\x7F", 4)), "it is truncated"},
      {"header length beyond the end of the file", patched(8, le16(0xFFFF)), "it is truncated"},
      {"header length ending before the end mark", patched(8, le16(160)),
       "its header length does not fit its fields"},
      {"header length cutting a field in two", patched(8, le16(150)),
       "its header length does not fit its fields"},
      {"header length 0", patched(8, le16(0)), "its header length does not fit its fields"},
      {"no end mark", writeBytes(good.left(160) + QByteArray(good.size() - 160, 'x')),
       "its header has no end mark"},
      {"record length one short", patched(10, le16(59)),
       "its record length does not match its fields"},
      {"record length one long", patched(10, le16(61)),
       "its record length does not match its fields"},
      {"record length 0", patched(10, le16(0)), "its record length does not match its fields"},
      {"a field one wider, the record length to match",
       [&](const QString& path) {
         QByteArray damaged = good;
         damaged[32 + 16] = 10;
         damaged.replace(10, 2, le16(61));
         writeBytes(damaged)(path);
       },
       "its fields are not CH, RXFREQ, TXFREQ and TITLE"},
      // dbfread takes the decimals of a text field as the high byte of its
      // width: 9 + 256 wide.
      {"decimals on a text field", patched(32 + 17, QByteArray("\x01", 1)),
       "its fields are not CH, RXFREQ, TXFREQ and TITLE"},
      {"a field renamed", patched(32, QByteArray("XX", 2)),
       "its fields are not CH, RXFREQ, TXFREQ and TITLE"},
      {"version byte 0", patched(0, QByteArray(1, '\0')), "it is not a dBase table"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QFile::remove(table.filePath());
    c.make(table.filePath());
    const QByteArray before = bytesOf(table.filePath());

    const QString error = errorOf([&] { table.open(); });
    EXPECT_TRUE(error.contains(table.filePath())) << error.toStdString();
    EXPECT_TRUE(error.contains(QLatin1String(c.message))) << error.toStdString();
    EXPECT_FALSE(table.isOpen());
    // Creating over it is refused too.
    EXPECT_FALSE(errorOf([&] { table.create(); }).isEmpty());
    EXPECT_EQ(bytesOf(table.filePath()), before);
  }
}

TEST_F(ChannelTableTest, ATableThatIsNotOpenSaysSo) {
  const QString error = errorOf([&] { table.append(); });
  EXPECT_EQ(error, QStringLiteral("The channel table %1 is not open").arg(table.filePath()));
  EXPECT_FALSE(errorOf([&] { table.open(); }).isEmpty());  // no file yet
  EXPECT_FALSE(table.exists());
}

TEST_F(ChannelTableTest, APendingRecordIsPostedWhenFilledAndDroppedWhenNot) {
  createAndOpen();
  add("0", "433000000", "433000000");

  table.append();
  EXPECT_TRUE(table.hasPending());
  EXPECT_EQ(table.count(), 1);  // not stored before the post
  EXPECT_EQ(table.current(), 1);
  table.first();  // left unchanged: dropped
  EXPECT_FALSE(table.hasPending());
  EXPECT_EQ(table.count(), 1);

  table.append();
  table.setField(ChannelTable::TITLE, QStringLiteral("typed"));
  table.setCurrent(0);  // moving off a filled record posts it
  EXPECT_EQ(table.count(), 2);
  EXPECT_EQ(table.fieldAt(1, ChannelTable::TITLE), QStringLiteral("typed"));
  EXPECT_EQ(table.current(), 0);

  // Leaving without moving (the grid losing the focus) settles the same way.
  table.append();
  EXPECT_FALSE(table.pendingChanged());
  table.leavePending();
  EXPECT_FALSE(table.hasPending());
  EXPECT_EQ(table.count(), 2);
  EXPECT_EQ(table.current(), 0);
  table.append();
  table.setField(ChannelTable::CH, QStringLiteral("9"));
  EXPECT_TRUE(table.pendingChanged());
  table.leavePending();
  EXPECT_FALSE(table.hasPending());
  ASSERT_EQ(table.count(), 3);
  EXPECT_EQ(table.current(), 2);
  EXPECT_EQ(table.fieldAt(2, ChannelTable::CH), QStringLiteral("9"));
  table.leavePending();  // nothing pending: nothing happens
  EXPECT_EQ(table.count(), 3);

  ChannelTable closed;
  closed.leavePending();  // not even on a table that is not open
}

TEST_F(ChannelTableTest, SkipMarksLiveBesideTheTableAndFollowItsRecords) {
  createAndOpen();
  add("0", "433100000", "433100000");
  add("1", "433200000", "433200000");
  add("2", "433300000", "433300000");
  add("3", "433400000", "433400000");
  const QByteArray tableBefore = bytesOf(table.filePath());
  table.setSkipped(1, true);
  table.setSkipped(3, true);
  EXPECT_EQ(table.skipFilePath(), dir.path() + "/channel.skip");
  // The table itself is not touched: it keeps the four fields.
  EXPECT_EQ(bytesOf(table.filePath()), tableBefore);

  // Deleting a channel takes its mark along; the others stay with theirs.
  table.setCurrent(1);
  table.deleteCurrent();
  table.close();
  table.open();
  EXPECT_EQ(rows(table), (QStringList{"0|433100000|433100000|", "2|433300000|433300000|",
                                      "3|433400000|433400000||skip"}));

  // A mark counts only for a live record with the frequencies it was made
  // for: another tool may have deleted or rewritten the records.
  QFile side(table.skipFilePath());
  ASSERT_TRUE(side.open(QIODevice::WriteOnly | QIODevice::Truncate));
  side.write(
      "# hand-written\n"
      "0 433100000 433100000\n"  // counts
      "1 433200000 433200000\n"  // record 1 is deleted
      "2 433999000 433300000\n"  // record 2 is another channel now
      "garbage\n"
      "3 433400000\n");  // incomplete
  side.close();
  table.close();
  table.open();
  EXPECT_EQ((std::vector<bool>{table.isSkipped(0), table.isSkipped(1), table.isSkipped(2)}),
            (std::vector<bool>{true, false, false}));

  // The last mark gone, the side file goes too.
  table.setSkipped(0, false);
  EXPECT_FALSE(QFile::exists(table.skipFilePath()));
  EXPECT_EQ(errorOf([&] { table.setSkipped(7, true); }),
            "The channel table " + table.filePath() + " has no record 7");
}

TEST_F(ChannelTableTest, SkipMarksOfRecordsWithOddFrequencyFieldsSurviveReopening) {
  createAndOpen();
  // What the grid lets an operator type into the frequency fields.
  const struct {
    const char* rx;
    const char* tx;
  } records[] = {
      {"433100000", ""}, {"", ""}, {"433 200", "-"}, {"-", "%41"}, {"4331\n", "a\tb"},
  };
  for (const auto& r : records) add("1", r.rx, r.tx);
  for (int row = 0; row < table.count(); ++row) table.setSkipped(row, true);
  const QStringList before = rows(table);
  table.close();
  table.open();
  EXPECT_EQ(rows(table), before);
  for (int row = 0; row < table.count(); ++row) EXPECT_TRUE(table.isSkipped(row)) << row;
  // A record's frequency changed behind the program's back still loses it.
  table.close();
  QFile f(table.filePath());
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.seek(161 + 1 + 9));  // RXFREQ of the first record
  f.write("433999000");
  f.close();
  table.open();
  EXPECT_FALSE(table.isSkipped(0));
  EXPECT_TRUE(table.isSkipped(1));
}

TEST_F(ChannelTableTest, AppendAllAddsEveryRecordOrNone) {
  createAndOpen();
  add("0", "433000000", "433000000", "home");
  add("1", "145500000", "145500000");
  table.setCurrent(0);
  table.appendAll({{"2", "438650000", "431050000", "Repeater, hill", false},
                   {"3", "446006250", "446006250", "PMR 1", true}});
  EXPECT_EQ(rows(table), (QStringList{"0|433000000|433000000|home", "1|145500000|145500000|",
                                      "2|438650000|431050000|Repeater, hill",
                                      "3|446006250|446006250|PMR 1|skip"}));
  EXPECT_EQ(table.current(), 0);
  EXPECT_TRUE(table.isSkipped(3));
  EXPECT_FALSE(table.isSkipped(2));
  // Opened again, and a record added after them.
  table.close();
  table.open();
  EXPECT_EQ(table.count(), 4);
  EXPECT_TRUE(table.isSkipped(3));
  add("4", "433100000", "433100000");
  EXPECT_EQ(table.fieldAt(4, ChannelTable::RXFREQ), "433100000");

  // Cancelled while the records are prepared: nothing changes.
  const QByteArray before = bytesOf(table.filePath());
  std::vector<ChannelTable::Record> many(2500, {"9", "433000000", "433000000", {}, false});
  int calls = 0;
  table.appendAll(many, [&](int done, int total) {
    EXPECT_EQ(total, 2500);
    ++calls;
    return done < 2000;
  });
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(bytesOf(table.filePath()), before);
  EXPECT_EQ(table.count(), 5);
}

TEST_F(ChannelTableTest, AppendAllToAnEmptyTableStartsOnItsFirstRecord) {
  createAndOpen();
  ASSERT_EQ(table.current(), -1);
  table.appendAll(
      {{"0", "433000000", "433000000", "home", false}, {"1", "145500000", "145500000", {}, false}});
  EXPECT_EQ(table.current(), 0);
  EXPECT_EQ(table.field(ChannelTable::RXFREQ), "433000000");
  table.deleteCurrent();
  EXPECT_EQ(rows(table), (QStringList{"1|145500000|145500000|"}));
}

TEST_F(ChannelTableTest, AppendAllThatFailsHalfWayLeavesTheFileAsItWas) {
  createAndOpen();
  add("0", "433000000", "433000000");
  const QByteArray before = bytesOf(table.filePath());
  table.close();

  // A file size limit stops the writing part-way, as a full disk would.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    ChannelTable t;
    t.setDirectory(dir.path());
    t.open();
    const rlimit limit{rlim_t(before.size() + 100), rlim_t(before.size() + 100)};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::vector<ChannelTable::Record> many(50, {"1", "433000000", "433000000", {}, false});
    const QString error = errorOf([&] { t.appendAll(many); });
    const bool stillOpen = t.isOpen() && t.count() == 1;
    _exit(error.startsWith("Cannot add the channels to " + t.filePath() + ": ") && stillOpen ? 0
                                                                                             : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the error, or the table kept open with its one record";
  EXPECT_EQ(bytesOf(table.filePath()), before);

  // Records written beyond the header's count (a process killed before it
  // counted them in) are not part of the table, and the next record goes
  // over them.
  QFile f(table.filePath());
  ASSERT_TRUE(f.open(QIODevice::Append));
  f.write(QByteArray(60 * 3, 'x'));
  f.close();
  table.open();
  EXPECT_EQ(rows(table), (QStringList{"0|433000000|433000000|"}));
  add("1", "145500000", "145500000");
  table.close();
  table.open();
  EXPECT_EQ(rows(table), (QStringList{"0|433000000|433000000|", "1|145500000|145500000|"}));
}

TEST_F(ChannelTableTest, OnlyAStarMarksARecordDeletedAsShapelibReadsIt) {
  createAndOpen();
  for (int i = 0; i < 5; ++i) add(QString::number(i), "433000000", "433000000");
  table.close();
  // Deletion flags as other programs leave them: blank, '*', and bytes that
  // are neither.
  const char flags[] = {' ', '*', 'X', '\0', '\x1A'};
  QFile f(table.filePath());
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(f.seek(161 + 60 * i));
    f.write(&flags[i], 1);
  }
  f.close();

  // The dBase library's own answer, record by record.
  QStringList expected;
  DBFHandle h = DBFOpen(QFile::encodeName(table.filePath()).constData(), "rb");
  ASSERT_NE(h, nullptr);
  for (int i = 0; i < DBFGetRecordCount(h); ++i)
    if (!DBFIsRecordDeleted(h, i)) expected << QString::number(i);
  DBFClose(h);
  EXPECT_EQ(expected, (QStringList{"0", "2", "3", "4"}));

  table.open();
  QStringList live;
  for (int r = 0; r < table.count(); ++r) live << table.fieldAt(r, ChannelTable::CH).trimmed();
  EXPECT_EQ(live, expected);
}

// A large table is opened without reading it through: its records are found
// as they are asked for, and what is asked of a record far down is right.
TEST_F(ChannelTableTest, ALargeTableOpensWithoutReadingItThroughAndFindsRecordsAsAsked) {
  createAndOpen();
  // 600 stored records, CH their stored number, every tenth deleted: row r
  // is stored record r + r / 9, and 540 are live.
  table.appendAll(numberedRecords(0, 600));
  for (int i = 599; i >= 0; --i)
    if (i % 10 == 9) {
      table.setCurrent(i);
      table.deleteCurrent();
    }
  table.setSkipped(500, true);  // stored record 555
  table.close();

  table.open();
  // Its skip marks read too.
  EXPECT_FALSE(table.allRowsFound());
  EXPECT_LT(table.findRows(1), 540);
  EXPECT_TRUE(table.isSkipped(500));
  EXPECT_FALSE(table.isSkipped(499));
  const struct {
    int row;
    const char* ch;
  } expected[] = {{0, "0"},     {8, "8"},     {9, "10"},    {229, "254"}, {230, "255"},
                  {231, "256"}, {499, "554"}, {500, "555"}, {539, "598"}};
  for (const auto& e : expected)
    EXPECT_EQ(table.fieldAt(e.row, ChannelTable::CH).trimmed(), QLatin1String(e.ch)) << e.row;
  EXPECT_EQ(table.count(), 540);
  EXPECT_TRUE(table.allRowsFound());
  EXPECT_FALSE(errorOf([&] { table.fieldAt(540, ChannelTable::CH); }).isEmpty());

  // Deleting the last record found so far makes the next one current, found
  // then.
  table.close();
  table.open();
  const int last = table.findRows(1) - 1;
  table.setCurrent(last);
  const QString after = QString::number(last + 1 + (last + 1) / 9);
  table.deleteCurrent();
  EXPECT_EQ(table.current(), last);
  EXPECT_EQ(table.field(ChannelTable::CH).value_or(QString()).trimmed(), after);
  EXPECT_EQ(table.count(), 539);
}

TEST_F(ChannelTableTest, ATableOfAnotherNameIsTheOnlyFileWritten) {
  // The dBase library opens "<name>.dbf" whatever it is given; a file of
  // that name beside the table is not the table.
  const QString named = dir.path() + "/memories.tbl";
  const QString neighbour = dir.path() + "/memories.dbf";
  const QString codePage = dir.path() + "/memories.cpg";
  for (const QString& path : {neighbour, codePage}) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("someone else's\n");
  }
  table.setFilePath(named);
  createAndOpen();
  add("0", "433000000", "433000000", QStringLiteral("first"));
  table.close();
  table.open();
  EXPECT_EQ(rows(table), (QStringList{"0|433000000|433000000|first"}));
  table.close();
  EXPECT_EQ(bytesOf(named).left(1), QByteArray("\x03"));
  EXPECT_EQ(bytesOf(neighbour), QByteArray("someone else's\n"));
  EXPECT_EQ(bytesOf(codePage), QByteArray("someone else's\n"));
}
