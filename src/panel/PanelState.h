#pragma once
// What the operator sees of the program, as state: the main window's display,
// lamps, toolbar, selectors, port selector and band choice, the traffic log,
// and which of the three windows is shown or usable. The presenter and the
// operator actions write it; the windows mirror it and never write it
// themselves.
#include <QString>
#include <QStringList>

#include "link/PortEntry.h"
#include "panel/ActivityHistory.h"
#include "panel/Colors.h"
#include "panel/Observable.h"
#include "panel/TrafficLog.h"

// The display's prompt for the "CSQ" button, on connecting and when the radio
// asks for it.
inline const QString GoCsqText = QStringLiteral("go \"CSQ\" ");
// The display while no port is open, after "close".
inline const QString UnconnectedText = QStringLiteral("   comm   ");

// What the port selector shows: the text in its field and the chosen entry
// (-1: none).
struct PortChoice {
  QString text;
  int index = -1;
  bool operator==(const PortChoice&) const = default;
};

// One vertical selector: its position (0 at the top) and whether it may be
// moved.
struct SelectorState {
  SelectorState(int position, bool enabled) : position(position), enabled(enabled) {}
  Observable<int> position;
  Observable<bool> enabled;
};

class PanelState {
 public:
  PanelState();
  PanelState(const PanelState&) = delete;
  PanelState& operator=(const PanelState&) = delete;

  // The dot-matrix display as the radio side has it: its text and the colour
  // of its lit dots.
  Observable<QString> displayText{QStringLiteral(" Z            ")};
  Observable<Rgb> displayColor{Colors::lime};
  // A frequency the operator is typing, or a word about it, over the display
  // (empty: nothing), and its colour.
  Observable<QString> entryText;
  Observable<Rgb> entryColor{Colors::yellow};
  // What the display shows: the entry while there is one, the radio side's
  // text otherwise.
  Observable<QString> shownText{displayText()};
  Observable<Rgb> shownColor{displayColor()};

  // The lamps: signal received, transmitter keyed, radio bus busy.
  Observable<bool> signalLamp{false};
  Observable<bool> transmitLamp{false};
  Observable<bool> busyLamp{false};

  // The application's title (task bar, error boxes) and the main window's;
  // the program's own name, which the application title shows while no
  // port is open.
  Observable<QString> applicationTitle;
  QString programName;
  Observable<QString> windowTitle{QStringLiteral("GM1200 scanner")};

  // The toolbar as a whole, the buttons with a pressed look and the buttons
  // enabled on their own.
  Observable<bool> toolbarEnabled{false};
  Observable<bool> scanPressed{false};
  Observable<bool> priorityPressed{false};  // "HOME"
  Observable<bool> pttPressed{false};
  Observable<bool> priorityEnabled{true};
  Observable<bool> copyToVfoEnabled{false};  // "*"
  Observable<bool> vfoMemoryEnabled{false};  // "V/M"
  // The scanner's way: the memory channels ("MEM") or the 1 MHz window ("1M").
  Observable<bool> scanMemories{false};

  // The traffic log pane: shown, "Term" pressed and the tall layout together.
  Observable<bool> logShown{false};
  // Each line of the pane after the time it was logged.
  Observable<bool> logTimestamps{false};
  // The main window's size in percent of the design: 100, 150 or 200.
  Observable<int> zoomPercent{100};
  TrafficLog trafficLog;

  SelectorState squelch{1, false};
  SelectorState ifWidth{0, false};
  SelectorState step{3, true};
  SelectorState shift{3, false};
  SelectorState scanSpeed{0, true};
  SelectorState power{1, false};

  // The port selector: its entries, what it shows, and whether it takes
  // input; "close" over it; the band choice beside it.
  // The entries are filled afresh each time the operator opens the list.
  Observable<QList<PortEntry>> portEntries;
  Observable<PortChoice> portChoice{PortChoice{QStringLiteral("CommPort"), -1}};
  Observable<bool> portSelectorEnabled{true};
  Observable<bool> closeVisible{false};
  Observable<bool> bandChoiceVisible{true};
  Observable<bool> uhfSelected{true};

  // The windows: the main window taking input, the about window and the
  // memory window shown, and the memory window's title.
  Observable<bool> mainWindowEnabled{true};
  Observable<bool> aboutVisible{false};
  Observable<bool> memoryWindowVisible{false};
  Observable<QString> memoryWindowTitle{QStringLiteral("MEMORY")};
  // The activity window: shown, its bars by the number of signals rather
  // than by time on air, and what the scanner heard.
  Observable<bool> activityVisible{false};
  Observable<bool> activityByHits{false};
  ActivityHistory activity;

  // Focus requests: the main window itself (after a wheel notch), the signal
  // lamp (when the about window goes with "OK").
  Request focusMainWindow;
  Request focusSignalLamp;
};
