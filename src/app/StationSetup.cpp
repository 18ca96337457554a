#include "app/StationSetup.h"

#include <QDir>
#include <cstdio>
#include <optional>

#include "app/CommandLine.h"
#include "app/PortSet.h"
#include "app/Station.h"
#include "sim/SimulatedRadio.h"

void prepareStation(Station& station, PortSet& ports, const CommandLineOptions& options,
                    const char* programPath) {
  // A device named on the command line is one more entry of the selector,
  // before "SIM", unless an adapter's entry opens it already.
  const std::optional<QString> named = options.port;
  station.setPortLister([named] {
    QList<PortEntry> entries = PortSet::availablePorts();
    if (named && indexOfPort(entries, *named) < 0)
      entries.insert(entries.size() - 1, PortEntry{*named, *named});
    return entries;
  });
  // Nothing in the program reads the simulated line's record: a night on
  // "SIM" must not fill memory with it (RIBSCAN_WIRE_LOG still gets it all).
  ports.simulator().setKeepsWireLog(false);
  ports.followBandChoice(station.panel().state().uhfSelected);
  station.setApplicationTitle(initialApplicationTitle(QString::fromLocal8Bit(programPath)));
}

bool startStation(Station& station, const CommandLineOptions& options, QString* error) {
  // The table first: its box ("New database created") may come first.
  if (options.table)
    station.openChannelTableFile(*options.table);
  else
    station.openChannelTable(QDir::currentPath());
  OperatorActions& actions = station.panel().actions();
  if (options.uhf) actions.chooseBand(*options.uhf);
  if (options.rigctld) {
    if (!station.startRigctld(options.rigctld->address, options.rigctld->port, error)) return false;
    const QString where = QStringLiteral("ribscan: rigctld listening on %1 port %2\n")
                              .arg(options.rigctld->address.toString())
                              .arg(station.rigctldPort());
    std::fputs(where.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
  }
  if (options.port) {
    // Shown as its entry shows it ("FT232R USB UART (ttyUSB0)" for the
    // adapter's path).
    const QList<PortEntry> entries = station.panel().state().portEntries();
    const int index = static_cast<int>(indexOfPort(entries, *options.port));
    actions.choosePort(index >= 0 ? entries[index].caption : *options.port, index);
  }
  return true;
}
