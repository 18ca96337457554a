#pragma once
// What the operator does, as calls: every click, key, wheel notch and choice
// of the three windows enters here, goes through the EventGate and becomes
// one call of the radio or a change of the panel. The windows call these and
// decide nothing themselves.
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "link/EventGate.h"
#include "link/PortEntry.h"
#include "panel/FrequencyEntry.h"
#include "radio/Radio.h"

class PanelState;
class Prompter;

class OperatorActions {
 public:
  OperatorActions(Radio& radio, PanelState& state, EventGate& gate, Prompter& prompter);

  // ---- port selector, band choice, closing ----
  void chooseBand(bool uhf);
  // The port selector changed: the text it shows and the entry chosen (-1
  // when the typed text names none). Connects in the chosen band; a text
  // that names no entry opens the port named last.
  void choosePort(const QString& text, int index);
  // The operator's typing changed the text but not the chosen entry.
  void editPortText(const QString& text);
  // The port selector shows a port (the one used last time) without
  // connecting: choosing it from the list connects.
  void suggestPort(const QString& name);
  // The ports present now, for the port selector's list.
  using PortLister = std::function<QList<PortEntry>()>;
  // Without one the list stays as it was filled.
  void setPortLister(PortLister lister);
  // The operator opens the port selector's list: it is filled afresh (an
  // adapter plugged in since shows, one pulled out goes), and the text the
  // selector shows stays.
  void openPortList();
  void closePort();
  // The main window closes: the port is released and the program ends.
  void closeMainWindow();

  // ---- toolbar ----
  void reset();
  void enterCarrierSquelch();
  void toggleLog();
  void toggleScan();
  // The scanner's way: the memory channels or the 1 MHz window.
  void toggleScanMode();
  void stepDown();
  void stepUp();
  void toggleLamp();
  void toggleKeyLight();
  void togglePriorityWatch();
  void toggleMemoryWindow();
  void copyMemoryToVfo();
  void toggleVfoMemory();
  void togglePtt();
  void showAbout();
  void queryModel();
  void toggleActivityWindow();

  // ---- view ----
  static constexpr int ZoomSteps[] = {100, 150, 200};
  // One of ZoomSteps; anything else is taken as the nearest.
  void setZoom(int percent);
  void zoomIn();
  void zoomOut();

  // ---- traffic log pane ----
  void toggleLogTimestamps();
  // Writes every line logged since the start (the last 100 000) to a file.
  void saveTrafficLog(const QString& path);

  // ---- activity window ----
  void closeActivityWindow();
  void showActivityByHits(bool hits);
  // A channel of the activity picture: the scanner stops and the VFO tunes
  // there.
  void tuneToHeardChannel(std::uint32_t hz);

  // ---- selectors ----
  void setSquelch(int position);
  void setIfWidth(int position);
  void setStep(int position);
  void setShift(int position);
  void setScanSpeed(int position);
  void setPower(int position);

  // ---- keyboard and wheel on the main window ----
  // Qt's key codes. Digits and the point build a frequency over the display,
  // Enter tunes it (a frequency outside the band is refused on the display),
  // Escape drops it, Backspace takes back a character. The space bar keys
  // the transmitter while it is held. A
  // held key repeats: the repeats (flagged, or a release followed at once by
  // a press, as some window systems send them) key nothing and unkey
  // nothing. A release unkeys once no press has followed it within
  // KeyRepeatGapMs.
  static constexpr int KeyRepeatGapMs = 60;
  void keyPressed(int key, bool autoRepeat = false);
  void keyReleased(int key, bool autoRepeat = false);
  void wheelUp();
  void wheelDown();
  // A box lists this many rows skipped by an import at most.
  static constexpr int SummaryLines = 20;
  // How long the display shows why a typed frequency was refused.
  static constexpr int EntryMessageMs = 1500;

  // ---- about window ----
  void closeAbout();
  // It went away by another way than "OK": the main window takes input again.
  void aboutClosedBySystem();

  // ---- memory window ----
  void hideMemoryWindow();
  void addChannel();
  void deleteChannel();
  void recallChannel();
  void selectChannel(int row);
  // Marks a channel for the memory scan to pass over, or unmarks it.
  void setChannelSkipped(int row, bool skip);
  // Ctrl+Delete in the grid: asks first; nothing on an empty grid.
  void deleteRowAfterAsking();
  // Down past the last row opens a new row to type into, storing one that was
  // typed into first; a new row left as it came stays the only one.
  void moveDownPastLastRow();
  // The grid lost its new row's cursor: stored when typed into, else dropped.
  void leaveNewRow();
  // A CHIRP channel list read into the table, all of it or nothing, and what
  // came of it in a box; progress(permille) answering false cancels.
  void importChannels(const QString& path, const std::function<bool(int permille)>& progress = {});
  // The table written to a CHIRP channel list, and a box that says so.
  void exportChannels(const QString& path);
  // An edit of the grid's cells, made through the gate.
  void editChannel(const std::function<void()>& edit);
  ChannelTable& channelTable();

 private:
  void enter(const std::function<void()>& handler);
  // Tunes the VFO to a frequency the operator gave, stopping the scanner; a
  // frequency off the band (or none) is refused on the display.
  void tuneVfoTo(std::optional<std::uint64_t> hz);
  // One operation of the radio, through the gate.
  template <class... Args>
  void radioDoes(void (Radio::*operation)(Args...), Args... args) {
    gate_.enter([=, this] { (radio_.*operation)(args...); });
  }

  void typeIntoEntry(QChar c);
  void eraseFromEntry();
  void cancelEntry();
  void tuneEntry();
  void showEntry();

  Radio& radio_;
  PanelState& state_;
  EventGate& gate_;
  Prompter& prompter_;
  QTimer spaceReleased_;
  FrequencyEntry entry_;
  QTimer entryMessage_;
  PortLister portLister_;
};
