// The main window: every control placed and wired to the core's state.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <memory>

#include "controls/TDynaLED.h"
#include "controls/TIAgaloLED.h"
#include "shell/TForm1.h"
#include "support/RigFixture.h"

namespace {

class MainWindowTest : public ::testing::Test, public RigHarness {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 12; ++i) rig.panel.ComboBox1Items << QStringLiteral("COM%1").arg(i);
    rig.panel.ComboBox1Items << QStringLiteral("SIM");
    form = std::make_unique<TForm1>(rig);
  }

  template <class W = QWidget>
  W* control(const char* name) const {
    auto* w = form->findChild<W*>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
  }

  void showAndActivate() {
    form->show();
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  }

  std::unique_ptr<TForm1> form;
};

QString textOf(const QWidget* w) {
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* c = qobject_cast<const QComboBox*>(w)) return c->currentText();
  return QString();
}

constexpr int kAny = -1;

struct Expected {
  const char* name;
  int x, y, w, h;    // kAny where the style decides (toolbar buttons)
  const char* text;  // nullptr: not checked
  const char* hint;
  bool enabled;  // enabled in itself (the toolbar disables its buttons as a whole)
  bool visible;
  int position;  // selectors only
};

}  // namespace

TEST_F(MainWindowTest, StartsAsDesigned) {
  const Expected table[] = {
      {"Image1", 0, 22, 313, 105, nullptr, "", true, true, kAny},
      {"DynaLED1", 64, 42, 145, 39, nullptr, "", true, true, kAny},
      {"ToolBar1", 0, 0, 443, 24, nullptr, "", false, true, kAny},
      {"ToolButton3", kAny, kAny, kAny, kAny, "RST", "Reset TRX", true, true, kAny},
      {"ToolButton7", kAny, kAny, kAny, kAny, "\"CSQ\"", "CSQ mode", true, true, kAny},
      {"ToolButton1", kAny, kAny, kAny, kAny, "Term", "Terminal", true, true, kAny},
      {"ToolButton2", kAny, kAny, kAny, kAny, "SCAN", "SCANNER 1MHz", true, true, kAny},
      {"ToolButton4", kAny, kAny, kAny, kAny, "<", "Down Freq", true, true, kAny},
      {"ToolButton5", kAny, kAny, kAny, kAny, ">", "Up Freq", true, true, kAny},
      {"ToolButton9", kAny, kAny, kAny, kAny, "LAMP", "Display lite", true, true, kAny},
      {"ToolButton10", kAny, kAny, kAny, kAny, "KEY", "Key Lite", true, true, kAny},
      {"ToolButton13", kAny, kAny, kAny, kAny, "HOME", "1st memory", true, true, kAny},
      {"ToolButton14", kAny, kAny, kAny, kAny, "MEM", "", true, true, kAny},
      {"ToolButton15", kAny, kAny, kAny, kAny, "*", "mem to VFO", false, true, kAny},
      {"ToolButton16", kAny, kAny, kAny, kAny, "V/M", "VFO / MEM", false, true, kAny},
      {"ToolButton17", kAny, kAny, kAny, kAny, "PTT", "", true, true, kAny},
      {"ToolButton6", kAny, kAny, kAny, kAny, "?", "", true, true, kAny},
      {"Memo1", 0, 128, 441, 89, nullptr, "RX TRxDATA and PC echo", true, false, kAny},
      {"TrackBar2", 384, 24, 25, 49, nullptr, "IF wide kHz", false, true, 0},
      {"TrackBar1", 296, 32, 25, 73, nullptr, "SQ level HEX value", false, true, 1},
      {"ComboBox1", 88, 88, 73, 21, "CommPort", "", true, true, kAny},
      {"Button3", 368, 128, 49, 17, "MODEL", "", true, true, kAny},
      {"TrackBar3", 336, 24, 25, 97, nullptr, "Step", true, true, 3},
      {"TrackBar4", 384, 72, 25, 49, nullptr, "Shift MHz", false, true, 3},
      {"IAgaloLED1", 11, 86, 19, 12, nullptr, "", true, true, kAny},
      {"TrackBar5", 208, 32, 25, 73, nullptr, "Speed Scan Sec", true, true, 0},
      {"IAgaloLED2", 11, 98, 19, 12, nullptr, "", true, true, kAny},
      {"IAgaloLED3", 11, 31, 19, 12, nullptr, "", true, true, kAny},
      {"TrackBar6", 256, 32, 25, 73, nullptr, "Power Level", false, true, 1},
      {"RadioGroup1", 8, 48, 57, 57, "MODEL", "Model Band", true, true, kAny},
      {"RadioButton1", 16, 64, 41, 17, "VHF", "", true, true, kAny},
      {"RadioButton2", 16, 80, 41, 17, "UHF", "", true, true, kAny},
      {"Button1", 104, 90, 41, 17, "close", "close COM", true, false, kAny},
      {"Label18", 232, 40, kAny, kAny, "0.1", "", true, true, kAny},
      {"Label21", 232, 88, kAny, kAny, "1", "", true, true, kAny},
      {"Label5", 321, 40, kAny, kAny, "3F", "", true, true, kAny},
      {"Label8", 320, 88, kAny, kAny, "00", "", true, true, kAny},
      {"Label17", 360, 24, kAny, kAny, "10M", "", true, true, kAny},
      {"Label11", 360, 104, kAny, kAny, "6.250", "", true, true, kAny},
      {"Label3", 408, 56, kAny, kAny, "12.5", "", true, true, kAny},
      {"Label13", 408, 85, kAny, kAny, "-7.6", "", true, true, kAny},
      {"Label22", 416, 96, kAny, kAny, "-0.6", "", true, true, kAny},
      {"Label14", 408, 104, kAny, kAny, "0", "", true, true, kAny},
  };
  form->show();  // lays the toolbar out
  for (const Expected& e : table) {
    SCOPED_TRACE(e.name);
    QWidget* w = control(e.name);
    ASSERT_NE(w, nullptr);
    const QRect g = w->geometry();
    if (e.x != kAny) {
      EXPECT_EQ(g.x(), e.x);
    }
    if (e.y != kAny) {
      EXPECT_EQ(g.y(), e.y);
    }
    if (e.w != kAny) {
      EXPECT_EQ(g.width(), e.w);
    }
    if (e.h != kAny) {
      EXPECT_EQ(g.height(), e.h);
    }
    if (e.text) {
      EXPECT_EQ(textOf(w), QString::fromUtf8(e.text));
    }
    EXPECT_EQ(w->toolTip(), QString::fromUtf8(e.hint));
    EXPECT_EQ(w->isEnabledTo(w->parentWidget()), e.enabled);
    EXPECT_EQ(w->isVisibleTo(form.get()), e.visible);
    if (e.position != kAny) {
      auto* s = qobject_cast<QSlider*>(w);
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->value(), e.position);
      EXPECT_EQ(s->orientation(), Qt::Vertical);
      EXPECT_TRUE(s->invertedAppearance()) << "position 0 is at the top";
    }
  }

  // Screen readers: every control with a caption or hint speaks it, the
  // display its text and each lamp what it shows.
  for (const Expected& e : table) {
    if (!e.text && !*e.hint) continue;
    const QString spoken = control(e.name)->accessibleName();
    EXPECT_TRUE(spoken == QString::fromUtf8(e.text ? e.text : "") ||
                spoken == QString::fromUtf8(e.hint) || (*e.hint == 0 && !spoken.isEmpty()))
        << e.name << ": " << spoken.toStdString();
  }
  EXPECT_EQ(control("DynaLED1")->accessibleName(), QStringLiteral(" Z            "));
  EXPECT_EQ(control("IAgaloLED1")->accessibleName(), QStringLiteral("signal: dark"));

  // The toolbar's entries run left to right in the design's order.
  int left = -1;
  for (const char* name :
       {"ToolButton3", "ToolButton7", "ToolButton8", "ToolButton1", "ToolButton2", "ToolButton4",
        "ToolButton5", "ToolButton11", "ToolButton9", "ToolButton10", "ToolButton13",
        "ToolButton12", "ToolButton14", "ToolButton15", "ToolButton16", "ToolButton17",
        "ToolButton6"}) {
    QWidget* w = control(name);
    ASSERT_NE(w, nullptr);
    EXPECT_GT(w->x(), left) << name;
    left = w->x();
  }
  EXPECT_EQ(control("ToolButton8")->width(), 7);
  EXPECT_EQ(control("ToolButton11")->width(), 11);
  EXPECT_EQ(control("ToolButton12")->width(), 8);

  EXPECT_EQ(form->size(), QSize(443, 128));
  EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(form->windowTitle(), QStringLiteral("GM1200 scanner"));
  EXPECT_EQ(control<TDynaLED>("DynaLED1")->Caption(), QStringLiteral(" Z            "));
  for (const char* lamp : {"IAgaloLED1", "IAgaloLED2", "IAgaloLED3"})
    EXPECT_FALSE(control<TIAgaloLED>(lamp)->LedOn()) << lamp;
  EXPECT_TRUE(form->RadioButton2->isChecked());
  EXPECT_FALSE(form->RadioButton1->isChecked());
  EXPECT_EQ(form->ComboBox1->currentIndex(), -1);
  EXPECT_EQ(form->ComboBox1->count(), 13);
  EXPECT_FALSE(form->ComboBox1->focusPolicy() & Qt::TabFocus) << "the port selector is no tab stop";
  EXPECT_FALSE(form->ToolButton1->isChecked());
  EXPECT_EQ(form->Memo1->document()->blockCount(), 1);
}

TEST_F(MainWindowTest, TermTwiceReturnsShortLayoutAndKeepsTheLog) {
  rig.panel.ToolbarEnabled.set(true);
  rig.panel.Memo1.append(QStringLiteral("03 24 40 3F F7"));
  rig.panel.Memo1.append(QStringLiteral("echo"));
  form->flushLog();
  const QString log = form->Memo1->toPlainText();

  form->ToolButton1->click();
  EXPECT_EQ(form->size(), QSize(443, 220));
  EXPECT_TRUE(form->Memo1->isVisibleTo(form.get()));
  EXPECT_TRUE(form->ToolButton1->isChecked());

  form->ToolButton1->click();
  EXPECT_EQ(form->size(), QSize(443, 128));
  EXPECT_FALSE(form->Memo1->isVisibleTo(form.get()));
  EXPECT_FALSE(form->ToolButton1->isChecked());
  EXPECT_EQ(form->Memo1->toPlainText(), log);
  EXPECT_EQ(log, rig.panel.Memo1.lines().join(QLatin1Char('\n')));
}

TEST_F(MainWindowTest, PressedLookFollowsTheCoreNotTheClick) {
  // The push-to-talk button on a closed port: the handler fails to send, and
  // the button must not stay pressed by itself.
  rig.panel.ToolbarEnabled.set(true);
  form->ToolButton17->click();
  EXPECT_EQ(form->ToolButton17->isChecked(), rig.panel.PttDown());
  rig.panel.PttDown.set(true);
  EXPECT_TRUE(form->ToolButton17->isChecked());
}

TEST_F(MainWindowTest, LogDropsItsFirstLineWithTheCore) {
  for (int i = 0; i < 40; ++i) rig.panel.Memo1.append(QStringLiteral("line %1").arg(i));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form->Memo1->toPlainText().startsWith("line 9"); }));
  EXPECT_EQ(form->Memo1->toPlainText(), rig.panel.Memo1.lines().join(QLatin1Char('\n')));
}

TEST_F(MainWindowTest, FocusStartsOnModelAndKeysReachTheWindowOnlyWhenItHoldsIt) {
  showAndActivate();
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->Button3));

  // A control holding the focus keeps the window's key handlers deaf.
  form->TrackBar[3]->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form->TrackBar[3]));
  QTest::keyPress(form.get(), Qt::Key_Space);
  EXPECT_FALSE(rig.PttOn);

  // Disabled while it holds the focus, it hands it to the window itself.
  rig.panel.TrackBar[3].Enabled.set(false);
  EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(form.get()));
  QTest::keyPress(form.get(), Qt::Key_Space);
  EXPECT_TRUE(rig.PttOn);
  QTest::keyRelease(form.get(), Qt::Key_Space);
  EXPECT_FALSE(rig.PttOn);
}

TEST_F(MainWindowTest, SelectorFollowsTheCoreWithoutRunningItsHandler) {
  QSlider* step = form->TrackBar[3];
  rig.StepHz = 777;
  rig.panel.TrackBar[3].Position.set(1);
  EXPECT_EQ(step->value(), 1);
  EXPECT_EQ(rig.StepHz, 777u) << "the core's own move must not run the handler again";

  step->setValue(4);  // as the operator's drag would
  EXPECT_EQ(rig.panel.TrackBar[3].Position(), 4);
  EXPECT_EQ(rig.StepHz, Tuner::stepForPosition(4));
}

TEST_F(MainWindowTest, PortSelectorFiresAsTheOperatorTypesAndChooses) {
  // A port that cannot be opened keeps the selector enabled, so every firing
  // shows as one attempt to open.
  port.failOpen = true;
  QLineEdit* edit = form->ComboBox1->lineEdit();
  showAndActivate();
  QTest::mouseClick(edit, Qt::LeftButton);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_TRUE(focused == form->ComboBox1 || focused == edit);
  edit->selectAll();

  struct Step {
    QTest::KeyAction action;
    Qt::Key key;
    char typed;
    int itemIndex;
    const char* shown;
    const char* opened;  // nullptr: the change did not fire
  };
  const Step steps[] = {
      // A typed character that begins an entry selects it and completes it.
      {QTest::Click, Qt::Key_C, 'c', 0, "cOM1", "open COM1"},
      // Completing the same entry again does not fire.
      {QTest::Click, Qt::Key_O, 'o', 0, "coM1", nullptr},
      {QTest::Click, Qt::Key_M, 'm', 0, "com1", nullptr},
      // Moving on to another entry fires.
      {QTest::Click, Qt::Key_1, '1', 0, "com1", nullptr},
      {QTest::Click, Qt::Key_0, '0', 9, "com10", "open COM10"},
      // Any other edit fires with no entry selected; the core empties the field.
      {QTest::Click, Qt::Key_Backspace, 0, -1, "", "open COM10"},
      // The arrow keys choose an entry.
      {QTest::Click, Qt::Key_Down, 0, 0, "COM1", "open COM1"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(QTest::toString(s.key));
    port.calls.clear();
    if (s.typed)
      QTest::keyClick(focused, s.typed);
    else
      QTest::keyClick(focused, s.key);
    EXPECT_EQ(rig.panel.ComboBox1ItemIndex(), s.itemIndex);
    EXPECT_EQ(form->ComboBox1->currentIndex(), s.itemIndex);
    EXPECT_EQ(edit->text(), QString::fromLatin1(s.shown));
    const QStringList opens = port.calls.filter(QStringLiteral("open"));
    if (s.opened) {
      EXPECT_EQ(opens, QStringList{QString::fromLatin1(s.opened)});
    } else {
      EXPECT_TRUE(opens.isEmpty()) << opens;
    }
  }
  EXPECT_TRUE(form->ComboBox1->isEnabled());
}

TEST_F(MainWindowTest, WheelNotchesStepTheFrequencyAndStayUnhandled) {
  connectBand(true);
  const std::uint32_t start = rig.RxFreq;
  struct Turn {
    int angle;
    std::int64_t change;
  };
  const Turn turns[] = {{240, 50000}, {-120, -25000}, {60, 0}, {60, 25000}};
  for (const Turn& t : turns) {
    SCOPED_TRACE(t.angle);
    const std::uint32_t before = rig.RxFreq;
    QWheelEvent wheel(QPointF(150, 60), QPointF(150, 60), QPoint(), QPoint(0, t.angle),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(form.get(), &wheel);
    EXPECT_FALSE(wheel.isAccepted());
    EXPECT_EQ(static_cast<std::int64_t>(rig.RxFreq) - before, t.change);
  }
  EXPECT_EQ(rig.RxFreq, start + 50000);
}

TEST_F(MainWindowTest, ClosingReleasesAnOpenPort) {
  connectBand(true);
  form->show();
  EXPECT_TRUE(form->close());
  EXPECT_EQ(port.calls, (QStringList{QStringLiteral("dtr 0"), QStringLiteral("rts 0"),
                                     QStringLiteral("close")}));
  EXPECT_FALSE(port.Connected());
}
