// The yardstick for bench/startup.py: the least a Qt Widgets program does to
// put a window on the screen, at the main window's own size (443 x 128), so
// that ribscan-window's start-up time and memory can be told as a ratio to
// it. It does nothing else: no fonts of its own, no pictures, no timers.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("empty"));
  window.setFixedSize(443, 128);
  window.show();
  return app.exec();
}
