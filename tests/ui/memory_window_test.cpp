// The memory window: its grid's columns and place, and the wiring of the
// double-click, Ctrl+Delete, the cursor, the window's shown state and the new
// row that Down adds past the last one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <memory>

#include "panel/ChannelTableModel.h"
#include "support/ChannelRecords.h"
#include "support/StationHarness.h"
#include "ui/MemoryWindow.h"

namespace {

class MemoryWindowTest : public ::testing::Test, public StationHarness {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    ChannelTable& table = radio.channelTable();
    table.setDirectory(dir.path());
    table.create();
    table.open();
    form = std::make_unique<MemoryWindow>(panel, actions);
    for (const char* rx : {"433000000", "438500000", "145500000"}) {
      table.append();
      table.setField(ChannelTable::RXFREQ, QLatin1String(rx));
      table.setField(ChannelTable::TXFREQ, QLatin1String(rx));
      table.post();
    }
  }

  QPoint cell(int row, int column) const {
    return form->grid()->visualRect(form->model()->index(row, column)).center();
  }

  QTemporaryDir dir;
  std::unique_ptr<MemoryWindow> form;
};

}  // namespace

TEST_F(MemoryWindowTest, GridShowsTheFourColumnsInPlace) {
  QTableView* grid = form->grid();
  EXPECT_EQ(grid->geometry(), QRect(0, 24, 377, 120));
  EXPECT_EQ(form->pos(), QPoint(109, 385));
  EXPECT_EQ(form->addButton()->text(), QStringLiteral("Add"));
  EXPECT_EQ(form->deleteButton()->text(), QStringLiteral("Del"));
  EXPECT_EQ(form->addButton()->height(), 21);

  struct Column {
    const char* title;
    int width;  // -1: the grid's choice
    bool editable;
    QColor colour;
  };
  const Column columns[] = {{"CH", 27, true, {}},
                            {"RXFREQ", -1, false, QColor(0, 0, 255)},
                            {"TXFREQ", 65, false, QColor(0, 128, 128)},
                            {"TITLE", 191, true, {}}};
  for (int c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    const QModelIndex at = grid->model()->index(0, c);
    EXPECT_EQ(grid->model()->headerData(c, Qt::Horizontal).toString(),
              QLatin1String(columns[c].title));
    if (columns[c].width > 0) {
      EXPECT_EQ(grid->columnWidth(c), columns[c].width);
    }
    EXPECT_EQ(bool(at.flags() & Qt::ItemIsEditable), columns[c].editable);
    EXPECT_EQ(at.data(Qt::ForegroundRole).value<QColor>(), columns[c].colour);
    EXPECT_EQ(grid->horizontalHeader()->sectionResizeMode(c), QHeaderView::Interactive);
  }
  EXPECT_GE(grid->columnWidth(1),
            grid->fontMetrics().horizontalAdvance(QStringLiteral("433000000")));

  // The SKIP check boxes come after the table's fields.
  EXPECT_EQ(grid->model()->headerData(4, Qt::Horizontal).toString(), QStringLiteral("SKIP"));
  EXPECT_TRUE(grid->model()->index(0, 4).flags() & Qt::ItemIsUserCheckable);

  // The grid grows with the window's height, and with its width only beyond
  // the designed width, where the SKIP column needs the room.
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  // The outer size is the designed one once the frame is known.
  EXPECT_EQ(form->frameGeometry().size(), QSize(387, 171));
  EXPECT_EQ(grid->geometry(), QRect(0, 24, 377, form->height() - 24));
  form->resize(form->width() + 50, form->height() + 40);
  EXPECT_EQ(grid->geometry(), QRect(0, 24, 427, form->height() - 24));
  form->resize(form->width() - 80, form->height());
  EXPECT_EQ(grid->geometry(), QRect(0, 24, 377, form->height() - 24));
}

TEST_F(MemoryWindowTest, CursorAndTableFollowEachOtherAndDoubleClickRecalls) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  QTableView* grid = form->grid();
  EXPECT_EQ(grid->currentIndex().row(), 2);  // the record just added

  radio.channelTable().first();
  EXPECT_EQ(grid->currentIndex().row(), 0);

  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(1, 1));
  EXPECT_EQ(radio.channelTable().current(), 1);
  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell(1, 1));
  EXPECT_EQ(radio.memoryRxHz(), 438500000u);
  EXPECT_EQ(radio.memoryTxHz(), 438500000u);
}

TEST_F(MemoryWindowTest, CtrlDeleteAsksBeforeDeleting) {
  radio.channelTable().setCurrent(1);
  prompter.answer = false;
  QTest::keyClick(form->grid(), Qt::Key_Delete, Qt::ControlModifier);
  EXPECT_EQ(prompter.boxes, QStringList{QStringLiteral("confirm Confirm: Delete record?")});
  EXPECT_EQ(radio.channelTable().count(), 3);

  prompter.answer = true;
  QTest::keyClick(form->grid(), Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(radio.channelTable().count(), 2);
  EXPECT_EQ(radio.channelTable().fieldAt(1, ChannelTable::RXFREQ), QStringLiteral("145500000"));
}

TEST_F(MemoryWindowTest, MirrorsCaptionAndShownStateAndCloseOnlyHides) {
  panel.memoryWindowTitle.set(QStringLiteral("/home/op\\channel.dbf"));
  EXPECT_EQ(form->windowTitle(), QStringLiteral("/home/op\\channel.dbf"));
  EXPECT_FALSE(form->isVisible());
  panel.memoryWindowVisible.set(true);
  EXPECT_TRUE(form->isVisible());
  EXPECT_FALSE(form->close());
  EXPECT_FALSE(form->isVisible());
  EXPECT_FALSE(panel.memoryWindowVisible());
  QTest::mouseClick(form->addButton(), Qt::LeftButton);  // "Add" still works hidden
  EXPECT_EQ(radio.channelTable().count(), 4);
}

TEST_F(MemoryWindowTest, DownPastTheLastRowOpensANewRowThatIsStoredOnlyWhenTypedInto) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTableView* grid = form->grid();
  ChannelTable& table = radio.channelTable();
  const auto fileBytes = [&] {
    QFile f(table.filePath());
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  };

  struct Leave {
    const char* how;
    std::function<void()> leave;
    int added;  // records the leaving itself stores
  };
  const Leave ways[] = {
      {"Up", [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); }, 0},
      {"click on another row",
       [&] { QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell(0, 1)); }, 0},
      {"focus elsewhere", [&] { form->deleteButton()->setFocus(); }, 0},
      {"window hidden", [&] { form->hide(); }, 0},
      {"Add", [&] { QTest::mouseClick(form->addButton(), Qt::LeftButton); }, 1},
  };
  for (const Leave& way : ways) {
    for (const bool typed : {false, true}) {
      SCOPED_TRACE(QStringLiteral("%1, %2")
                       .arg(QLatin1String(way.how), typed ? "typed" : "untouched")
                       .toStdString());
      form->show();
      ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
      // Shown again after a hide, the offscreen platform's window is still
      // its focus window, so nothing tells the widgets they are active.
      if (!form->isActiveWindow()) QApplication::setActiveWindow(form.get());
      const int before = table.count();
      grid->setCurrentIndex(form->model()->index(before - 1, ChannelTable::TITLE));
      grid->setFocus();
      const QByteArray bytes = fileBytes();

      QTest::keyClick(grid, Qt::Key_Down);
      ASSERT_TRUE(table.hasPending());
      EXPECT_EQ(grid->currentIndex().row(), before);
      EXPECT_EQ(form->model()->rowCount(), before + 1);
      if (typed) {
        // The first key opens the cell's editor; the rest go to it, and the
        // row is left with the editor still open.
        QTest::keyClick(grid, Qt::Key_H);
        ASSERT_TRUE(grid->viewport()->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ill"));
      } else {
        QTest::keyClick(grid, Qt::Key_Down);  // Down again adds no second row
        EXPECT_EQ(form->model()->rowCount(), before + 1);
      }
      way.leave();
      QCoreApplication::processEvents();

      EXPECT_FALSE(table.hasPending());
      ASSERT_EQ(table.count(), before + int(typed) + way.added);
      if (typed) {
        ChannelTable reread;
        reread.setDirectory(dir.path());
        reread.open();
        EXPECT_EQ(reread.fieldAt(before, ChannelTable::TITLE), QStringLiteral("hill"));
      } else if (way.added == 0) {
        EXPECT_EQ(fileBytes(), bytes);
      }
    }
  }
  EXPECT_TRUE(prompter.boxes.isEmpty()) << prompter.boxes;
}

TEST_F(MemoryWindowTest, DownInAnEmptyGridOpensARowAndDownAgainStoresItAndOpensTheNext) {
  ChannelTable& table = radio.channelTable();
  while (table.count() > 0) table.deleteCurrent();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTableView* grid = form->grid();
  grid->setFocus();

  QTest::keyClick(grid, Qt::Key_Down);
  ASSERT_TRUE(table.hasPending());
  EXPECT_EQ(grid->currentIndex().row(), 0);
  QTest::keyClick(grid, Qt::Key_7);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // from inside the editor
  EXPECT_EQ(table.count(), 1);
  EXPECT_TRUE(table.hasPending());
  EXPECT_EQ(grid->currentIndex().row(), 1);
  EXPECT_EQ(table.fieldAt(0, ChannelTable::CH), QStringLiteral("7"));
}

TEST_F(MemoryWindowTest, CtrlEndReachesTheLastRecordOfALargeTable) {
  ChannelTable& table = radio.channelTable();
  table.appendAll(numberedRecords(3, 997));
  table.close();
  table.open();  // as at start: the rows are found as they are asked for
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  QTableView* grid = form->grid();
  grid->setCurrentIndex(form->model()->index(0, ChannelTable::TITLE));
  grid->setFocus();

  QTest::keyClick(grid, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(grid->currentIndex().row(), 999);
  EXPECT_EQ(table.fieldAt(grid->currentIndex().row(), ChannelTable::CH).trimmed(),
            QStringLiteral("999"));
  // Down on the last record opens a new one there, and only there.
  QTest::keyClick(grid, Qt::Key_Down);
  EXPECT_TRUE(table.hasPending());
  EXPECT_EQ(grid->currentIndex().row(), 1000);
}

TEST_F(MemoryWindowTest, ImportAndExportGoThroughAFileAndSayWhatCameOfIt) {
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  EXPECT_EQ(form->importButton()->text(), QStringLiteral("Import\u2026"));
  EXPECT_EQ(form->exportButton()->text(), QStringLiteral("Export\u2026"));
  const QString list = dir.filePath("list.csv");
  {
    QFile f(list);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Location,Name,Frequency,Skip\n0,DB0ABC,439.275,\n1,far,480.0,\n2,quiet,433.1,S\n");
  }
  std::vector<bool> asked;
  QString answer = list;
  form->chooseListFile = [&](bool forWriting) {
    asked.push_back(forWriting);
    return answer;
  };
  QTest::mouseClick(form->importButton(), Qt::LeftButton);
  ChannelTable& table = radio.channelTable();
  ASSERT_EQ(table.count(), 5);
  EXPECT_EQ(table.fieldAt(3, ChannelTable::TITLE), "DB0ABC");
  EXPECT_EQ(form->model()->rowCount(), 5);
  EXPECT_EQ(form->model()->index(4, ChannelTableModel::SkipColumn).data(Qt::CheckStateRole),
            QVariant(Qt::Checked));
  ASSERT_EQ(prompter.boxes.size(), 1);
  EXPECT_TRUE(prompter.boxes[0].startsWith("warning Import: Added 2 channels from " + list))
      << prompter.boxes[0];

  // A check box in the grid marks a channel for the scan to pass over.
  form->model()->setData(form->model()->index(0, ChannelTableModel::SkipColumn), Qt::Checked,
                         Qt::CheckStateRole);
  EXPECT_TRUE(table.isSkipped(0));

  answer = dir.filePath("out.csv");
  QTest::mouseClick(form->exportButton(), Qt::LeftButton);
  EXPECT_EQ(asked, (std::vector<bool>{false, true}));
  EXPECT_EQ(prompter.boxes.last(), "information Export: Wrote 5 channels to " + answer + ".");
  QFile out(answer);
  ASSERT_TRUE(out.open(QIODevice::ReadOnly));
  EXPECT_EQ(out.readAll().count('\n'), 6);  // the header and five channels

  // Changing one's mind in the file dialog does nothing.
  answer.clear();
  QTest::mouseClick(form->importButton(), Qt::LeftButton);
  EXPECT_EQ(table.count(), 5);
  EXPECT_EQ(prompter.boxes.size(), 2);
}
