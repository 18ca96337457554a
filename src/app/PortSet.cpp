#include "app/PortSet.h"

#include <QFileInfo>

PortSet::PortSet() = default;

QList<PortEntry> PortSet::availablePorts() {
  const QString sim = QLatin1String(RoutedComPort::SimName);
  return SerialComPort::availablePorts() << PortEntry{sim, sim};
}

bool PortSet::isPortName(const QString& name) {
  if (name == QLatin1String(RoutedComPort::SimName)) return true;
  const QString device = SerialComPort::devicePathFor(name);
  if (device != name) return true;  // one of COM1..COM12
  return QFileInfo::exists(name);
}

void PortSet::followBandChoice(Observable<bool>& uhfSelected) {
  auto follow = [this](bool uhf) {
    simulator_.setBand(uhf ? SimulatedRadio::Band::Uhf : SimulatedRadio::Band::Vhf);
  };
  follow(uhfSelected());
  uhfSelected.onChange(follow);
}
