#include "app/PortSet.h"

PortSet::PortSet() = default;

QStringList PortSet::availableNames() {
  return SerialComPort::availablePortNames() << QLatin1String(RoutedComPort::SimName);
}

void PortSet::followBandChoice(Observable<bool>& uhfSelected) {
  auto follow = [this](bool uhf) {
    simulator_.setBand(uhf ? SimulatedRadio::Band::Uhf : SimulatedRadio::Band::Vhf);
  };
  follow(uhfSelected());
  uhfSelected.onChange(follow);
}
