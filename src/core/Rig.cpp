#include "core/Rig.h"

#include <QFileInfo>

Rig::Rig(ComPort& port, Prompter& p, SleepFn sleep)
    : ComPort1(port),
      prompter(p),
      Sleep(std::move(sleep)),
      link(*this),
      receiver(*this),
      tuner(*this),
      scanner(*this),
      transmit(*this),
      commands(*this),
      memory(*this),
      connection(*this),
      form(*this) {
  Timer1.onTimer([this] { run([this] { link.Timer1Timer(); }); });
  Timer2.onTimer([this] { run([this] { scanner.Timer2Timer(); }); });
  Timer3.onTimer([this] { run([this] { form.Timer3Timer(); }); });
  ComPort1.OnRxChar = [this](int count) { run([this, count] { receiver.ComPort1RxChar(count); }); };
  ComPort1.OnCTSChange = [this](bool on) {
    // Inside open and close the port calls the CTS handler directly: its error
    // then ends the handler that opened or closed the port.
    if (portCallDepth_ > 0)
      link.ComPort1CTSChange(on);
    else
      run([this, on] { link.ComPort1CTSChange(on); });
  };
  ComPort1.OnLost = [this](const QString& text) { run([this, text] { connection.portLost(text); }); };
}

void Rig::run(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const PlatformError& e) {
    showError(e.text());
  }
}

void Rig::openPort() {
  ++portCallDepth_;
  try {
    ComPort1.open();
  } catch (...) {
    --portCallDepth_;
    throw;
  }
  --portCallDepth_;
}

void Rig::closePort() {
  ++portCallDepth_;
  try {
    ComPort1.close();
  } catch (...) {
    --portCallDepth_;
    throw;
  }
  --portCallDepth_;
}

void Rig::showError(const QString& text) { prompter.error(panel.ApplicationTitle(), text); }

QString initialApplicationTitle(const QString& programPath) {
  QString name = QFileInfo(programPath).fileName();
  const int dot = name.indexOf(QLatin1Char('.'));
  if (dot >= 0) name.truncate(dot);
  if (name.size() > 1) name = name.left(1) + name.mid(1).toLower();
  return name;
}
