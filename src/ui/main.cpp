// Program start: the station on the machine's ports (or the simulated radio),
// then the three windows in the order the program has always made them.
#include <QApplication>
#include <QDir>

#include "app/PortSet.h"
#include "app/Station.h"
#include "ui/AboutDialog.h"
#include "ui/MainWindow.h"
#include "ui/MemoryWindow.h"
#include "ui/MessageBoxPrompter.h"
#include "widgets/Fonts.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  registerBundledFonts();
  QApplication::setFont(uiFont());

  PortSet ports;
  MessageBoxPrompter prompter;
  Station station(ports.port(), prompter);
  Panel& panel = station.panel();
  station.setPortNames(PortSet::availableNames());
  ports.followBandChoice(panel.state().uhfSelected);
  station.setApplicationTitle(initialApplicationTitle(QString::fromLocal8Bit(argv[0])));

  MainWindow mainWindow(panel);
  AboutDialog aboutDialog(panel.state(), panel.actions());
  MemoryWindow memoryWindow(panel.state(), panel.actions());
  // The table is set up before the main window shows; its box ("New
  // database created") may come first.
  station.openChannelTable(QDir::currentPath());

  mainWindow.show();
  return app.exec();
}
