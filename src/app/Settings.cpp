#include "app/Settings.h"

#include <QPointer>
#include <QSettings>

#include "app/Station.h"
#include "link/ComPort.h"

namespace {

const struct {
  const char* key;
  std::optional<int> StoredSettings::*stored;
  SelectorState PanelState::*selector;
} kSelectors[] = {
    {"selectors/squelch", &StoredSettings::squelch, &PanelState::squelch},
    {"selectors/ifWidth", &StoredSettings::ifWidth, &PanelState::ifWidth},
    {"selectors/step", &StoredSettings::step, &PanelState::step},
    {"selectors/shift", &StoredSettings::shift, &PanelState::shift},
    {"selectors/scanSpeed", &StoredSettings::scanSpeed, &PanelState::scanSpeed},
    {"selectors/power", &StoredSettings::power, &PanelState::power},
};

std::optional<int> readInt(QSettings& s, const char* key, int lowest, int highest) {
  bool ok = false;
  const int v = s.value(QLatin1String(key)).toInt(&ok);
  if (!ok || v < lowest || v > highest) return std::nullopt;
  return v;
}

std::optional<bool> readBool(QSettings& s, const char* key) {
  const QVariant v = s.value(QLatin1String(key));
  if (!v.isValid()) return std::nullopt;
  return v.toBool();
}

}  // namespace

StoredSettings readSettings(QSettings& s) {
  StoredSettings stored;
  const QString band = s.value(QStringLiteral("radio/band")).toString();
  if (band == QLatin1String("UHF")) stored.uhf = true;
  if (band == QLatin1String("VHF")) stored.uhf = false;
  stored.port = s.value(QStringLiteral("radio/port")).toString();
  bool ok = false;
  const qulonglong hz = s.value(QStringLiteral("radio/vfoHz")).toULongLong(&ok);
  if (ok && hz > 0 && hz <= 0xFFFFFFFFull) stored.vfoHz = std::uint32_t(hz);
  // Positions out of a selector's range (an edited file) are left out.
  const int highest[] = {3, 2, 5, 3, 3, 3};
  for (std::size_t i = 0; i < std::size(kSelectors); ++i)
    stored.*kSelectors[i].stored = readInt(s, kSelectors[i].key, 0, highest[i]);
  stored.logShown = readBool(s, "view/log");
  stored.zoomPercent = readInt(s, "view/zoom", 100, 200);
  return stored;
}

SettingsKeeper::SettingsKeeper(Station& station, QSettings& settings, const StoredSettings& stored)
    : station_(station), settings_(settings), stored_(stored) {
  PanelState& state = station_.panel().state();
  OperatorActions& actions = station_.panel().actions();

  // The program's own choices come back at once.
  if (stored_.uhf) actions.chooseBand(*stored_.uhf);
  if (stored_.step) actions.setStep(*stored_.step);
  if (stored_.scanSpeed) actions.setScanSpeed(*stored_.scanSpeed);
  if (stored_.logShown && *stored_.logShown != state.logShown()) actions.toggleLog();
  if (!stored_.port.isEmpty()) actions.suggestPort(stored_.port);
  if (stored_.zoomPercent) actions.setZoom(*stored_.zoomPercent);

  // From now on every change is stored. The panel keeps its listeners for
  // the whole run, longer than this keeper: they leave it alone once it has
  // gone.
  QPointer<SettingsKeeper> self(this);
  auto store = [self](const QString& key, const QVariant& value) {
    if (self) self->settings_.setValue(key, value);
  };
  state.uhfSelected.onChange([store](const bool& uhf) {
    store(QStringLiteral("radio/band"), uhf ? QStringLiteral("UHF") : QStringLiteral("VHF"));
  });
  for (const auto& s : kSelectors) {
    const QString key = QLatin1String(s.key);
    (state.*s.selector).position.onChange([store, key](const int& p) { store(key, p); });
  }
  state.zoomPercent.onChange(
      [store](const int& percent) { store(QStringLiteral("view/zoom"), percent); });
  state.logShown.onChange([store](const bool& shown) { store(QStringLiteral("view/log"), shown); });
  Radio& radio = station_.radio();
  connect(&radio, &Radio::connected, this, &SettingsKeeper::connected);
  connect(&radio, &Radio::tuneAcknowledged, this, &SettingsKeeper::tuneAcknowledged);
}

void SettingsKeeper::connected() {
  Radio& radio = station_.radio();
  settings_.setValue(QStringLiteral("radio/port"), station_.link().port().portName());
  // A connection starts at the band's own step; the step chosen last time
  // holds instead.
  if (stored_.step) radio.setStep(station_.panel().state().step.position());
  // "CSQ" tunes where the VFO was left, if that is in this band.
  if (stored_.vfoHz && radio.isInBand(*stored_.vfoHz)) radio.setVfo(*stored_.vfoHz, *stored_.vfoHz);
  radioSettingsPending_ = true;
}

void SettingsKeeper::tuneAcknowledged() {
  Radio& radio = station_.radio();
  if (radio.mode() == RadioMode::Vfo)
    settings_.setValue(QStringLiteral("radio/vfoHz"), qulonglong(radio.tunedRxHz()));
  if (!radioSettingsPending_) return;
  // The radio answers: now it takes the settings it had last time.
  radioSettingsPending_ = false;
  PanelState& state = station_.panel().state();
  OperatorActions& actions = station_.panel().actions();
  const struct {
    std::optional<int> StoredSettings::*stored;
    SelectorState PanelState::*selector;
    void (OperatorActions::*set)(int);
  } radioSide[] = {
      {&StoredSettings::squelch, &PanelState::squelch, &OperatorActions::setSquelch},
      {&StoredSettings::ifWidth, &PanelState::ifWidth, &OperatorActions::setIfWidth},
      {&StoredSettings::power, &PanelState::power, &OperatorActions::setPower},
      {&StoredSettings::shift, &PanelState::shift, &OperatorActions::setShift},
  };
  for (const auto& r : radioSide) {
    const std::optional<int>& position = stored_.*r.stored;
    if (position && *position != (state.*r.selector).position()) (actions.*r.set)(*position);
  }
}
