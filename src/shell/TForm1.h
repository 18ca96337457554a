#pragma once
// The main window: the radio's front panel with its display, lamps, band
// choice and port selector, six selectors, the toolbar and the traffic log.
// It shows the core's Panel and turns the operator's clicks, keys and wheel
// notches into calls of the core; it decides nothing itself.
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QToolButton;
class Rig;
class TDynaLED;
class TIAgaloLED;

class TForm1 : public QWidget {
  Q_OBJECT
 public:
  // Client sizes of the two layouts: the short one ends above the log pane.
  static constexpr int ClientWidth = 443;
  static constexpr int ShortHeight = 128;
  static constexpr int TallHeight = 220;

  explicit TForm1(Rig& rig, QWidget* parent = nullptr);
  ~TForm1() override;

  // Shows the traffic log's lines in the pane now (they follow within 200 ms
  // by themselves).
  void flushLog();

  Rig& rig;

  QLabel* Image1 = nullptr;
  std::vector<QLabel*> scaleLabels;  // Label1 .. Label22, in the order placed
  TDynaLED* DynaLED1 = nullptr;
  QWidget* ToolBar1 = nullptr;
  QToolButton* ToolButton1 = nullptr;   // "Term"
  QToolButton* ToolButton2 = nullptr;   // "SCAN"
  QToolButton* ToolButton3 = nullptr;   // "RST"
  QToolButton* ToolButton4 = nullptr;   // "<"
  QToolButton* ToolButton5 = nullptr;   // ">"
  QToolButton* ToolButton6 = nullptr;   // "?"
  QToolButton* ToolButton7 = nullptr;   // "CSQ"
  QToolButton* ToolButton9 = nullptr;   // "LAMP"
  QToolButton* ToolButton10 = nullptr;  // "KEY"
  QToolButton* ToolButton13 = nullptr;  // "HOME"
  QToolButton* ToolButton14 = nullptr;  // "MEM"
  QToolButton* ToolButton15 = nullptr;  // "*"
  QToolButton* ToolButton16 = nullptr;  // "V/M"
  QToolButton* ToolButton17 = nullptr;  // "PTT"
  QPlainTextEdit* Memo1 = nullptr;
  std::array<QSlider*, 7> TrackBar{};  // index 0 unused
  QComboBox* ComboBox1 = nullptr;
  QPushButton* Button3 = nullptr;  // "MODEL"
  TIAgaloLED* IAgaloLED1 = nullptr;
  TIAgaloLED* IAgaloLED2 = nullptr;
  TIAgaloLED* IAgaloLED3 = nullptr;
  QGroupBox* RadioGroup1 = nullptr;
  QRadioButton* RadioButton1 = nullptr;  // "VHF"
  QRadioButton* RadioButton2 = nullptr;  // "UHF"
  QButtonGroup* bandGroup = nullptr;
  QPushButton* Button1 = nullptr;  // "close"

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void createControls();
  void createToolBar();
  QToolButton* addToolButton(const char* name, const QString& caption, const QString& hint,
                             std::function<void()> click);
  void wireCore();
  void syncAll();
  // Runs one update of the widgets from the core. A control that loses its
  // focus by being disabled or hidden hands it to the window itself, as the
  // operator's key handlers expect.
  void mirror(const std::function<void()>& update);
  template <class T>
  void follow(T& prop, std::function<void()> update);

  void syncComboBox();
  void comboBoxChanged(int itemIndex);
  bool completeTypedCharacter(const QString& typed);
  void scrollLogToEnd();

  QTimer logTimer_;
  QStringList pendingLines_;  // appended to the log since the pane's last update
  int pendingRemovals_ = 0;   // first lines the log dropped since then
  int wheelRemainder_ = 0;
  bool centred_ = false;
  bool readingCombo_ = false;
};
