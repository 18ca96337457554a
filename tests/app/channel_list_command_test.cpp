// ribscan --import and --export: the table they work on, and the status that
// tells a script whether they did their work.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "app/ChannelListCommand.h"
#include "app/CommandLine.h"
#include "radio/ChannelTable.h"

namespace {

TEST(ChannelListCommand, ImportCreatesTheTableAndTheStatusSaysWhetherChannelsWereAdded) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString table = dir.filePath("memories.dbf");
  const auto write = [&](const char* name, const QByteArray& bytes) {
    QFile f(dir.filePath(QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return f.fileName();
  };
  const QString good = write("good.csv", "Location,Name,Frequency\n0,a,433.1\n1,b,145.5\n");
  const QString airband = write("air.csv", "Location,Name,Frequency\n0,tower,118.1\n");
  const QString photo = write("photo.csv", QByteArray("\x89PNG\0\0", 6));

  CommandLineOptions options;
  options.table = table;
  options.exportFile = dir.filePath("out.csv");
  EXPECT_EQ(runChannelListCommand(options), 1) << "no table to export yet";
  EXPECT_FALSE(QFile::exists(*options.exportFile));

  options.exportFile.reset();
  const struct {
    QString file;
    int status;
    int channels;  // in the table afterwards
  } runs[] = {{good, 0, 2}, {airband, 1, 2}, {photo, 1, 2}, {dir.filePath("none.csv"), 1, 2}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.file.toStdString());
    options.importFile = run.file;
    EXPECT_EQ(runChannelListCommand(options), run.status);
    ChannelTable t;
    t.setFilePath(table);
    t.open();
    EXPECT_EQ(t.count(), run.channels);
  }

  options.importFile.reset();
  options.exportFile = dir.filePath("out.csv");
  EXPECT_EQ(runChannelListCommand(options), 0);
  QFile out(*options.exportFile);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll().count('\n'), 3);
}

}  // namespace
