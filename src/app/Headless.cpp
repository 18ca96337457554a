#include "app/Headless.h"

#include <QCoreApplication>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/ExitSignals.h"
#include "app/PortSet.h"
#include "app/StationSetup.h"
#include "app/StderrPrompter.h"
#include "app/Station.h"

int runHeadless(QCoreApplication& app, const CommandLineOptions& options, const char* programPath) {
  PortSet ports;
  StderrPrompter prompter;
  Station station(ports.port(), prompter);
  prepareStation(station, ports, options, programPath);
  QString error;
  if (!startStation(station, options, &error)) {
    std::fputs(("ribscan: " + error + "\n").toLocal8Bit().constData(), stderr);
    return 1;
  }
  ExitSignals exits([&](int) {
    // As the window's closing does: DTR and RTS low, the port closed.
    station.panel().actions().closeMainWindow();
    app.quit();
  });
  return app.exec();
}
