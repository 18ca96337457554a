// A yardstick for bench/startup.py: the empty window with one line of text in
// the program's own font, started the way the program starts (the font
// configuration and the session bus read and connected ahead, the font
// database filled while the window is built). An empty window never loads a
// font at all; this one pays what any window that shows a word pays, and
// nothing more, so the ratio to it tells how much of the program's start is
// its own.
#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <thread>

#include "widgets/FontPreload.h"
#include "widgets/Fonts.h"
#include "widgets/StartupPreload.h"

int main(int argc, char** argv) {
  StartupPreload preload;
  QApplication app(argc, argv);
  preload.waitForFontConfiguration();
  const std::jthread fontDatabase = startupThread(fillFontDatabase);
  QWidget window;
  window.setWindowTitle(QStringLiteral("text"));
  window.setFixedSize(443, 128);
  QLabel label(QStringLiteral("433.0250"), &window);
  label.setFont(uiFont());
  label.adjustSize();
  window.show();
  return app.exec();
}
