// The grid's view of the channel table: columns, what may be edited, colours,
// the row of a record being added, and edits reaching the file.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include "link/PlatformError.h"
#include "panel/ChannelTableModel.h"
#include "panel/Colors.h"
#include "support/ChannelRecords.h"

namespace {
class ChannelTableModelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    table.setDirectory(dir.path());
    table.create();
    table.open();
    for (const char* rx : {"433000000", "145500000"}) {
      table.append();
      table.setField(ChannelTable::RXFREQ, QLatin1String(rx));
      table.setField(ChannelTable::TXFREQ, QLatin1String(rx));
      table.post();
    }
  }
  QTemporaryDir dir;
  ChannelTable table;
};
}  // namespace

TEST_F(ChannelTableModelTest, ShowsFourColumnsWithFrequenciesReadOnlyAndColoured) {
  ChannelTableModel model(table);
  ASSERT_EQ(model.columnCount(), 5);  // and SKIP
  struct Column {
    const char* title;
    bool editable;
    QVariant colour;
  };
  const Column columns[] = {{"CH", true, {}},
                            {"RXFREQ", false, QVariant::fromValue<Rgb>(Colors::blue)},
                            {"TXFREQ", false, QVariant::fromValue<Rgb>(Colors::teal)},
                            {"TITLE", true, {}}};
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(model.headerData(c, Qt::Horizontal).toString(), QLatin1String(columns[c].title));
    EXPECT_EQ(bool(model.flags(model.index(0, c)) & Qt::ItemIsEditable), columns[c].editable);
    EXPECT_EQ(model.data(model.index(0, c), Qt::ForegroundRole), columns[c].colour);
  }
  EXPECT_EQ(model.rowCount(), 2);
  EXPECT_EQ(model.data(model.index(1, 1)).toString(), QStringLiteral("145500000"));
  // The record indicator marks the current record, the last one posted.
  EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), QStringLiteral("\u25B6"));
  EXPECT_EQ(model.headerData(0, Qt::Vertical).toString(), QString());
}

TEST_F(ChannelTableModelTest, FollowsTheTableAndWritesEditsAtOnce) {
  ChannelTableModel model(table);
  QSignalSpy current(&model, &ChannelTableModel::currentRowChanged);

  table.append();
  EXPECT_EQ(model.rowCount(), 3);
  EXPECT_EQ(model.headerData(2, Qt::Vertical).toString(), QStringLiteral("*"));
  EXPECT_TRUE(model.setData(model.index(2, 3), QStringLiteral("new one")));
  table.post();
  EXPECT_EQ(model.rowCount(), 3);
  ASSERT_FALSE(current.isEmpty());
  EXPECT_EQ(current.last().at(0).toInt(), 2);

  EXPECT_TRUE(model.setData(model.index(0, 0), QStringLiteral("A1")));
  EXPECT_FALSE(model.setData(model.index(0, 1), QStringLiteral("1")));
  table.first();
  EXPECT_EQ(current.last().at(0).toInt(), 0);
  table.deleteCurrent();
  EXPECT_EQ(model.rowCount(), 2);

  ChannelTable reread;
  reread.setDirectory(dir.path());
  reread.open();
  ASSERT_EQ(reread.count(), 2);
  EXPECT_EQ(reread.fieldAt(1, ChannelTable::TITLE), QStringLiteral("new one"));
}

TEST_F(ChannelTableModelTest, AFailedEditIsReportedThroughTheEditRunner) {
  ChannelTableModel model(table);
  QString reported;
  model.runEdit = [&](const std::function<void()>& edit) {
    try {
      edit();
    } catch (const PlatformError& e) {
      reported = e.text();
    }
  };
  EXPECT_FALSE(model.setData(model.index(0, 3), QStringLiteral("日本")));
  EXPECT_TRUE(reported.contains(QStringLiteral("cannot store")));
}

// A large table shows its first rows at once; the grid scrolling down finds
// more, and the rest are found as soon as the event loop is free, so that the
// grid's scroll bar and its Ctrl+End cover them all.
TEST_F(ChannelTableModelTest, ALargeTableShowsItsFirstRowsAtOnceAndTheRestSoonAfter) {
  table.appendAll(numberedRecords(2, 998));
  table.close();
  table.open();
  ChannelTableModel model(table);
  const int first = model.rowCount();
  EXPECT_GT(first, 20) << "a screenful at least";
  EXPECT_LT(first, 1000);
  EXPECT_FALSE(table.allRowsFound());
  ASSERT_TRUE(model.canFetchMore(QModelIndex()));
  model.fetchMore(QModelIndex());
  EXPECT_GT(model.rowCount(), first);

  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QCoreApplication::processEvents();
  EXPECT_EQ(model.rowCount(), 1000);
  EXPECT_EQ(inserted.count(), 1);
  EXPECT_FALSE(model.canFetchMore(QModelIndex()));
  EXPECT_EQ(model.data(model.index(999, ChannelTable::CH)).toString().trimmed(),
            QStringLiteral("999"));

  // A current record far down is among the rows shown at once.
  table.close();
  table.open();
  ChannelTableModel reopened(table);
  table.setCurrent(900);
  EXPECT_GT(reopened.rowCount(), 900);
  EXPECT_EQ(reopened.data(reopened.index(900, ChannelTable::CH)).toString().trimmed(),
            QStringLiteral("900"));
}
