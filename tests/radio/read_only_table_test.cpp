// A channel table the program may not write: its channels still show and
// recall, and every change is refused with one clear message.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "radio/ChannelTable.h"
#include "support/ErrorOf.h"
#include "support/ReadOnlyDirectory.h"
#include "support/StationHarness.h"

namespace {

TEST(ReadOnlyTable, ChannelsShowAndRecallAndChangesAreRefused) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString file = dir.filePath("channel.dbf");
  {
    ChannelTable t;
    t.setFilePath(file);
    t.create();
    t.open();
    for (const char* rx : {"433500000", "145500000"}) {
      t.append();
      t.setField(ChannelTable::RXFREQ, QLatin1String(rx));
      t.setField(ChannelTable::TXFREQ, QLatin1String(rx));
      t.post();
    }
  }

  const QString verdict = checkedReadOnly(dir.path(), [&] {
    QStringList seen;
    ChannelTable t;
    t.setFilePath(file);
    seen << "open: " + errorOf([&] { t.open(); });
    seen << QStringLiteral("read-only: %1").arg(t.isReadOnly());
    seen << QStringLiteral("records: %1 %2").arg(t.count()).arg(t.fieldAt(1, ChannelTable::RXFREQ));
    seen << "add: " + errorOf([&] { t.append(); });
    seen << "delete: " + errorOf([&] { t.deleteCurrent(); });
    seen << "title: " + errorOf([&] { t.setFieldAt(0, ChannelTable::TITLE, "hill"); });
    seen << "skip: " + errorOf([&] { t.setSkipped(0, true); });

    // Through the program: the first channel recalls; "Add" gives one box.
    StationHarness h;
    h.station.openChannelTableFile(file);
    h.connectBand();
    h.actions.recallChannel();
    seen << "recall sends: " + h.port.written().join(" | ");
    h.actions.addChannel();
    seen << "boxes: " + h.prompter.boxes.join(" | ");
    return seen.join('\n');
  });
  if (verdict.isEmpty()) GTEST_SKIP() << "this machine cannot make a directory read-only";

  const QStringList seen = verdict.split('\n');
  ASSERT_EQ(seen.size(), 9) << verdict.toStdString();
  EXPECT_EQ(seen[0], "open: ");
  EXPECT_EQ(seen[1], "read-only: 1");
  EXPECT_EQ(seen[2], "records: 2 145500000");
  const QString refused = QStringLiteral("The channel table %1 is read-only (").arg(file);
  for (int i : {3, 4, 5, 6}) {
    EXPECT_TRUE(seen[i].contains(refused)) << seen[i].toStdString();
    EXPECT_TRUE(seen[i].endsWith("): it cannot be changed")) << seen[i].toStdString();
  }
  // 433.5 MHz receive and transmit.
  EXPECT_EQ(seen[7], "recall sends: 03 24 90 3F 16 | 02 24 90 3F C0");
  EXPECT_TRUE(seen[8].startsWith("boxes: error : " + refused)) << seen[8].toStdString();
  EXPECT_FALSE(seen[8].contains(" | ")) << "one box only";
}

}  // namespace
