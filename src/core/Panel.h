#pragma once
// What the operator sees of the main window (and the two other windows' being
// shown), as state. The logic reads and writes only this; the shell's widgets
// mirror it (with their own signals blocked) and turn the operator's actions
// into calls of the core.
#include <cstdint>
#include <QString>
#include <QStringList>
#include <array>

#include "core/Prop.h"

// A 24-bit colour as 0xAARRGGBB (the same layout as Qt's QRgb).
using Rgb = std::uint32_t;

namespace Colors {
inline constexpr Rgb clLime = 0xFF00FF00;
inline constexpr Rgb clAqua = 0xFF00FFFF;
inline constexpr Rgb clFuchsia = 0xFFFF00FF;
inline constexpr Rgb clBlack = 0xFF000000;
inline constexpr Rgb clGreen = 0xFF008000;
inline constexpr Rgb clRed = 0xFFFF0000;
inline constexpr Rgb clBlue = 0xFF0000FF;
inline constexpr Rgb clTeal = 0xFF008080;
inline constexpr Rgb clNavy = 0xFF000080;
inline constexpr Rgb clSilver = 0xFFC0C0C0;
}  // namespace Colors

// The display's prompt for the "CSQ" button, on connecting and when the radio
// asks for it.
inline const QString GoCsqText = QStringLiteral("go \"CSQ\" ");

// One vertical selector (track bar): position 0 at the top.
struct Selector {
  Selector(int position, bool enabled) : Position(position), Enabled(enabled) {}
  Prop<int> Position;
  Prop<bool> Enabled;
};

// The traffic log pane: at most 31 lines; starts with one empty line.
class TrafficLog {
 public:
  const QStringList& lines() const { return lines_; }
  // Deletes the first line when more than 30 are held, then appends.
  void append(const QString& line);
  void onAppend(std::function<void(const QString&)> f) { appended_.push_back(std::move(f)); }
  void onRemoveFirst(std::function<void()> f) { removedFirst_.push_back(std::move(f)); }

 private:
  QStringList lines_{QString()};
  std::vector<std::function<void(const QString&)>> appended_;
  std::vector<std::function<void()>> removedFirst_;
};

class Panel {
 public:
  // The dot-matrix display DynaLED1: its caption and lit colour.
  Prop<QString> DisplayCaption{QStringLiteral(" Z            ")};
  Prop<Rgb> DisplayForeColor{Colors::clLime};

  // Lamps: IAgaloLED1 signal (lime), IAgaloLED2 transmit (red), IAgaloLED3
  // bus busy (aqua).
  Prop<bool> SignalLamp{false};
  Prop<bool> TxLamp{false};
  Prop<bool> BusyLamp{false};

  // The application title (task bar) and the main window's caption.
  Prop<QString> ApplicationTitle;
  Prop<QString> WindowCaption{QStringLiteral("GM1200 scanner")};

  // The toolbar as a whole, the buttons with a pressed look and the buttons
  // enabled on their own.
  Prop<bool> ToolbarEnabled{false};
  Prop<bool> ScanDown{false};  // "SCAN"
  Prop<bool> HomeDown{false};  // "HOME"
  Prop<bool> PttDown{false};   // "PTT"
  Prop<bool> HomeEnabled{true};
  Prop<bool> StarEnabled{false};  // "*"
  Prop<bool> VmEnabled{false};    // "V/M"

  // The log pane "Term": shown, "Term" pressed and the tall layout together.
  Prop<bool> TermVisible{false};
  TrafficLog Memo1;

  // TrackBar1 squelch, 2 IF width, 3 step, 4 shift, 5 scan speed, 6 power;
  // index 0 is unused so the numbers match the controls.
  std::array<Selector, 7> TrackBar{{{0, false},
                                    {1, false},
                                    {0, false},
                                    {3, true},
                                    {3, false},
                                    {0, true},
                                    {1, false}}};

  // The port selector ComboBox1 and the band choice.
  Prop<bool> ComboBox1Enabled{true};
  Prop<QString> ComboBox1Text{QStringLiteral("CommPort")};
  Prop<int> ComboBox1ItemIndex{-1};
  QStringList ComboBox1Items;
  Prop<bool> CloseVisible{false};       // "close" Button1
  Prop<bool> BandChoiceVisible{true};   // RadioGroup1 with its two buttons
  Prop<bool> UhfSelected{true};         // RadioButton2; RadioButton1 is the other

  // Windows: the main window's input, the about window and the memory window.
  Prop<bool> Form1Enabled{true};
  Prop<bool> Form2Visible{false};
  Prop<bool> Form3Visible{false};
  Prop<QString> Form3Caption{QStringLiteral("MEMORY")};

  // Focus requests: the main window itself (mouse wheel), the signal lamp
  // ("OK" of the about window).
  Request FocusForm1;
  Request FocusLamp1;
};
