// The completing selector's entries replaced from outside: when its list is
// about to open, and without disturbing what the operator sees or typed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "widgets/CompletingComboBox.h"

namespace {

QStringList ports(std::initializer_list<const char*> names) {
  QStringList list;
  for (const char* n : names) list << QString::fromLatin1(n);
  return list;
}

}  // namespace

TEST(CompletingComboBox, NewEntriesLeaveTheTextTheCompletionAndTheChoiceAsTheyWere) {
  const struct {
    const char* what;
    QStringList entries;
    int index;  // the chosen entry afterwards
  } cases[] = {
      {"one added after it", ports({"COM1", "COM2", "FT232R (ttyUSB0)", "SIM"}), 1},
      {"one fewer, still there", ports({"COM1", "COM2"}), 1},
      {"fewer than it", ports({"COM1"}), -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CompletingComboBox combo;
    combo.addItems(ports({"COM1", "COM2", "SIM"}));
    combo.showChoice(QStringLiteral("COM2"), 1);
    QLineEdit* edit = combo.lineEdit();
    edit->setSelection(1, 3);  // "c" typed, "OM2" completed
    QSignalSpy chosen(&combo, &CompletingComboBox::choiceChanged);
    QSignalSpy completed(&combo, &CompletingComboBox::textCompleted);
    QSignalSpy indexChanged(&combo, &QComboBox::currentIndexChanged);

    combo.setEntries(c.entries);
    EXPECT_EQ(combo.entries(), c.entries);
    EXPECT_EQ(combo.currentIndex(), c.index);
    EXPECT_EQ(edit->text(), QStringLiteral("COM2"));
    EXPECT_EQ(edit->selectionStart(), 1);
    EXPECT_EQ(edit->selectedText(), QStringLiteral("OM2"));
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_TRUE(completed.isEmpty());
    EXPECT_TRUE(indexChanged.isEmpty());
  }
}

TEST(CompletingComboBox, TheListShowsTheEntriesSetAsItOpens) {
  CompletingComboBox combo;
  combo.addItems(ports({"COM1", "SIM"}));
  const QStringList present = ports({"COM1", "/dev/ttyACM0", "SIM"});
  int opening = 0;
  QObject::connect(&combo, &CompletingComboBox::listOpening, &combo, [&] {
    ++opening;
    EXPECT_FALSE(combo.view()->isVisible()) << "said before the list shows";
    combo.setEntries(present);
  });
  combo.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&combo));
  combo.showPopup();
  EXPECT_EQ(opening, 1);
  EXPECT_TRUE(combo.view()->isVisible());
  EXPECT_EQ(combo.view()->model()->rowCount(), 3);
  EXPECT_EQ(combo.view()->model()->index(1, 0).data().toString(), QStringLiteral("/dev/ttyACM0"));
  combo.hidePopup();
}
