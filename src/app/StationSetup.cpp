#include "app/StationSetup.h"

#include <QDir>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/PortSet.h"
#include "app/Station.h"
#include "sim/SimulatedRadio.h"

void prepareStation(Station& station, PortSet& ports, const CommandLineOptions& options,
                    const char* programPath) {
  // A device named on the command line is one more entry of the selector.
  QStringList names = PortSet::availableNames();
  if (options.port && !names.contains(*options.port)) names.insert(names.size() - 1, *options.port);
  station.setPortNames(names);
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
    const QStringList& names = station.panel().state().portNames;
    actions.choosePort(*options.port, static_cast<int>(names.indexOf(*options.port)));
  }
  return true;
}
