// The window program (started by ribscan): the command line, the station on
// the machine's ports (or the simulated radio), then the main window; the
// activity, about and memory windows are made when first shown.
#include <QApplication>
#include <QSettings>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "app/ChannelListCommand.h"
#include "app/CommandLine.h"
#include "app/PortSet.h"
#include "app/Settings.h"
#include "app/Station.h"
#include "app/StationSetup.h"
#include "ui/AboutDialog.h"
#include "ui/ActivityWindow.h"
#include "ui/MainWindow.h"
#include "ui/MemoryWindow.h"
#include "ui/MessageBoxPrompter.h"
#include "ui/WindowOnDemand.h"
#include "ui/WindowPlaces.h"
#include "widgets/FontPreload.h"
#include "widgets/Fonts.h"
#include "widgets/StartupPreload.h"

namespace {

// Read before the windows' application exists, so that --help and a mistake
// need no display. Only the help text, whose usage line names the program as
// it was started, needs an application to read it: making one costs every
// start a quarter of a millisecond, so the usual start goes without.
CommandLine::Result readCommandLine(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  CommandLine::Result result = CommandLine::parse(arguments);
  if (result.exitCode == 0) {
    QCoreApplication reading(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ribscan"));
    result = CommandLine::parse(QCoreApplication::arguments());
  }
  return result;
}

// Makes a window of the panel at its place of the last run, before it
// first shows.
template <class Window>
std::function<std::unique_ptr<Window>()> madeInItsPlace(Panel& panel, WindowPlaces& places,
                                                        const QString& key) {
  return [&panel, &places, key] {
    auto window = std::make_unique<Window>(panel.state(), panel.actions());
    places.keep(window.get(), key);
    return window;
  };
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine::Result commandLine = readCommandLine(argc, argv);
  if (commandLine.exitCode) {
    std::fputs(commandLine.text.toLocal8Bit().constData(), *commandLine.exitCode ? stderr : stdout);
    return *commandLine.exitCode;
  }
  const CommandLineOptions& options = commandLine.options;
  // Started by itself rather than through ribscan: the same one-shot work.
  if (options.importFile || options.exportFile) return runChannelListCommand(options);

  // The font configuration is read and the session bus connected while the
  // application connects to the display, the font database filled while the
  // window is being built.
  StartupPreload preload;
  QApplication app(argc, argv);
  preload.waitForFontConfiguration();
  const std::jthread fontDatabase = startupThread(fillFontDatabase);
  QGuiApplication::setDesktopFileName(QStringLiteral(RIBSCAN_APP_ID));
  QApplication::setFont(uiFont());

  PortSet ports;
  MessageBoxPrompter prompter;
  Station station(ports.port(), prompter);
  Panel& panel = station.panel();
  prepareStation(station, ports, options, argv[0]);
  // What the last run left (~/.config/ribscan/ribscan.conf); the command
  // line still has the last word.
  QSettings settings(QStringLiteral("ribscan"), QStringLiteral("ribscan"));
  SettingsKeeper keeper(station, settings, readSettings(settings));

  MainWindow mainWindow(panel);
  WindowPlaces places(settings);
  if (places.keep(&mainWindow, QStringLiteral("windows/main"))) mainWindow.keepPlace();
  WindowOnDemand<AboutDialog> aboutWindow(panel.state().aboutVisible, [&panel] {
    return std::make_unique<AboutDialog>(panel.state(), panel.actions());
  });
  WindowOnDemand<ActivityWindow> activityWindow(
      panel.state().activityVisible,
      madeInItsPlace<ActivityWindow>(panel, places, QStringLiteral("windows/activity")));
  WindowOnDemand<MemoryWindow> memoryWindow(
      panel.state().memoryWindowVisible,
      madeInItsPlace<MemoryWindow>(panel, places, QStringLiteral("windows/memory")));
  QObject::connect(&app, &QCoreApplication::aboutToQuit, [&places] { places.store(); });
  QString error;
  if (!startStation(station, options, &error)) prompter.error(QStringLiteral("ribscan"), error);
  mainWindow.show();
  return app.exec();
}
