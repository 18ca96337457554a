// Program start: the command line, then the station on the machine's ports
// (or the simulated radio), then the three windows in the order the program
// has always made them.
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/PortSet.h"
#include "app/Station.h"
#include "ui/AboutDialog.h"
#include "ui/MainWindow.h"
#include "ui/MemoryWindow.h"
#include "ui/MessageBoxPrompter.h"
#include "widgets/Fonts.h"

namespace {

// Read before the windows' application exists, so that --help and a mistake
// need no display.
CommandLine::Result readCommandLine(int argc, char** argv) {
  QCoreApplication reading(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ribscan"));
  return CommandLine::parse(QCoreApplication::arguments());
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine::Result commandLine = readCommandLine(argc, argv);
  if (commandLine.exitCode) {
    std::fputs(commandLine.text.toLocal8Bit().constData(), *commandLine.exitCode ? stderr : stdout);
    return *commandLine.exitCode;
  }
  const CommandLineOptions& options = commandLine.options;

  QApplication app(argc, argv);
  registerBundledFonts();
  QApplication::setFont(uiFont());

  PortSet ports;
  MessageBoxPrompter prompter;
  Station station(ports.port(), prompter);
  Panel& panel = station.panel();
  // A device named on the command line is one more entry of the selector.
  QStringList portNames = PortSet::availableNames();
  if (options.port && !portNames.contains(*options.port))
    portNames.insert(portNames.size() - 1, *options.port);
  station.setPortNames(portNames);
  ports.followBandChoice(panel.state().uhfSelected);
  station.setApplicationTitle(initialApplicationTitle(QString::fromLocal8Bit(argv[0])));

  MainWindow mainWindow(panel);
  AboutDialog aboutDialog(panel.state(), panel.actions());
  MemoryWindow memoryWindow(panel.state(), panel.actions());
  // The table is set up before the main window shows; its box ("New
  // database created") may come first.
  if (options.table)
    station.openChannelTableFile(*options.table);
  else
    station.openChannelTable(QDir::currentPath());

  mainWindow.show();
  if (options.uhf) panel.actions().chooseBand(*options.uhf);
  if (options.port) panel.actions().choosePort(*options.port, int(portNames.indexOf(*options.port)));
  return app.exec();
}
