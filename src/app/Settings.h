#pragma once
// What the program remembers between runs (QSettings, under ~/.config): the
// band, the last port, the selectors, the "Term" layout and the last VFO
// frequency. Nothing is stored before the first run ends, and a first run
// behaves as if there were no memory at all.
//
// The program's own choices (band, tuning step, scan speed, layout, zoom) come back
// at start. The radio's (squelch, IF width, shift, power) and the VFO
// frequency need the radio: the VFO frequency is what "CSQ" tunes on
// connecting, and the radio's settings follow once the radio has
// acknowledged that tuning.
#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

class QSettings;
class Station;

struct StoredSettings {
  std::optional<bool> uhf;
  QString port;
  std::optional<std::uint32_t> vfoHz;
  std::optional<int> squelch, ifWidth, step, shift, scanSpeed, power;
  std::optional<bool> logShown;
  std::optional<int> zoomPercent;
};

StoredSettings readSettings(QSettings& settings);

// Restores what was stored, and stores every change from then on.
class SettingsKeeper : public QObject {
 public:
  SettingsKeeper(Station& station, QSettings& settings, const StoredSettings& stored);

 private:
  void connected();
  void tuneAcknowledged();

  Station& station_;
  QSettings& settings_;
  StoredSettings stored_;
  bool radioSettingsPending_ = false;
};
