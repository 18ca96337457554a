#pragma once
// Start-up work the first window would otherwise wait for, done beside the
// main thread while it makes the application and builds the window:
// fontconfig's configuration and Qt's font database (FontPreload.h says why),
// and the session bus.
//
// Qt's accessibility bridge, which lets a screen reader read the windows,
// starts the first time a widget is named, given text or shown, and connects
// to the desktop's session bus as it starts: on the main thread, before the
// first window maps, waiting for the connection. Where no session bus runs,
// libdbus first tries to start one, which takes longer still, and where none
// can be started it is not even tried (SessionBusReach.h). Asked for beside
// the main thread before the application is made, the connection is made
// (or known to be missing) by the time the bridge asks for it, and the main
// thread connects to the display and builds the window meanwhile.
//
//   StartupPreload preload;
//   QApplication app(argc, argv);
//   preload.waitForFontConfiguration();
//   const std::jthread database = startupThread(fillFontDatabase);
//   ... build and show the window
#include <functional>
#include <latch>
#include <thread>

// Starts work on a thread of its own and returns the thread. Call it on the
// main thread: Qt takes the first thread that asks it anything for the
// program's main thread, so the calling thread asks first. Left to a thread
// that asks before the application is made, the application would warn that
// it "was not created in the main() thread", and Qt would take a thread that
// is about to end for its main one.
std::jthread startupThread(std::function<void()> work);

// Reads the font configuration, then connects the session bus, one after
// the other on one start-up thread. While the application is made, the main
// thread and the X server take turns on one processor; a second start-up
// thread beside the first would take the other and keep the X server
// waiting on a machine with two.
class StartupPreload {
 public:
  // Call on the main thread, before the application is made and before any
  // other thread starts.
  StartupPreload();

  // Returns once the font configuration is read. Call it before anything
  // asks Qt for a font, or Qt reads the configuration again itself.
  void waitForFontConfiguration();

 private:
  std::latch fontConfigurationRead_{1};
  std::jthread thread_;
};
