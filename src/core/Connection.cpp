#include "core/Connection.h"

#include "core/Rig.h"
#include "link/crc.h"

namespace {
struct Band {
  std::uint32_t low;
  std::uint32_t high;
  std::uint16_t channelBase;
  std::uint32_t defaultHz;
  const char* captionText;
};
constexpr Band kUhf{403000000, 470000000, 60000, 433000000, " UHF 403-470 MHz"};
constexpr Band kVhf{136000000, 178000000, 16480, 145500000, " VHF 136-178 MHz"};
constexpr std::uint32_t kConnectStepHz = 25000;
const QString kComm = QStringLiteral("   comm   ");

// The toolbar and the four selectors that talk to the radio.
void setRadioControlsEnabled(Panel& p, bool on) {
  p.ToolbarEnabled.set(on);
  for (int i : {1, 2, 4, 6}) p.TrackBar[i].Enabled.set(on);
}
}  // namespace

void Connection::ComboBox1Change() {
  Panel& p = r.panel;
  // The band is read afresh on every attempt; the caption grows every time,
  // failed attempts included.
  const Band& band = p.UhfSelected() ? kUhf : kVhf;
  r.BandLow = band.low;
  r.BandHigh = band.high;
  r.ChannelBase = band.channelBase;
  p.WindowCaption.set(p.WindowCaption() + QLatin1String(band.captionText));
  p.BandChoiceVisible.set(false);

  const int index = p.ComboBox1ItemIndex();
  if (index < 0 || index >= p.ComboBox1Items.size()) {
    // Typed text that names no entry: the port keeps the name it had.
    p.ComboBox1Text.set(QString());
  } else {
    r.closePort();
    r.ComPort1.setPort(p.ComboBox1Items[index]);
  }
  r.openPort();
  r.Sleep(1);
  r.ComPort1.setDTR(false);
  p.CloseVisible.set(true);
  BuildCrcTable(CrcSeed);
  r.StepHz = kConnectStepHz;
  r.RxFreq = (p.UhfSelected() ? kUhf : kVhf).defaultHz;
  r.TxFreq = r.RxFreq;
  p.DisplayCaption.set(GoCsqText);
  setRadioControlsEnabled(p, true);
  p.ComboBox1Enabled.set(false);
}

void Connection::showUnconnected() {
  Panel& p = r.panel;
  p.CloseVisible.set(false);
  p.ComboBox1Enabled.set(true);
  p.BandChoiceVisible.set(true);
  p.DisplayCaption.set(kComm);
  p.ComboBox1ItemIndex.set(-1);
  p.ComboBox1Text.set(QString());
  setRadioControlsEnabled(p, false);
  // A scanner left running would only fail on the closed port: stop it, and
  // show it stopped.
  r.Timer2.setEnabled(false);
  p.ScanDown.set(false);
  p.TrackBar[3].Enabled.set(true);
}

void Connection::Button1Click() {
  r.ComPort1.setDTR(false);
  r.ComPort1.setRTS(false);
  showUnconnected();
  if (r.ComPort1.Connected()) r.closePort();
}

void Connection::FormClose() {
  if (!r.ComPort1.Connected()) return;
  // The program ends whatever happens here (a device that has gone fails
  // every call): try every step, then report the first failure.
  std::optional<PlatformError> failure;
  auto attempt = [&failure](const auto& step) {
    try {
      step();
    } catch (const PlatformError& e) {
      if (!failure) failure = e;
    }
  };
  attempt([this] { r.ComPort1.setDTR(false); });
  attempt([this] { r.ComPort1.setRTS(false); });
  attempt([this] { r.closePort(); });
  if (failure) throw *failure;
}

void Connection::portLost(const QString& text) {
  // The device is gone and the port already released: no line to drive.
  r.Busy = false;
  r.panel.BusyLamp.set(false);
  r.TxKeyed = false;
  showUnconnected();
  r.showError(text);
}
