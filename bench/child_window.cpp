// A yardstick for bench/startup.py between the empty window and the window
// with text: the empty window with one bare child widget, no text, no font.
// Showing a window's children starts Qt's accessibility bridge (it connects
// to the session bus, and where none runs libdbus first tries to start one)
// before the window maps. The empty window has no child and starts the bridge
// only once it has mapped, so a window with something in it pays what this
// one pays over the empty window, unless it connects the bus ahead, beside
// its main thread, as ribscan-window does.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("child"));
  window.setFixedSize(443, 128);
  QWidget child(&window);
  child.setGeometry(0, 0, 16, 16);
  window.show();
  return app.exec();
}
