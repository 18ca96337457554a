#pragma once
// Reads the system's font configuration (fontconfig's files and caches) on a
// thread of its own. That is most of what the first text of a window costs,
// and Qt would do it on the main thread when the first window asks for a
// font. Made just before the QApplication, whose start takes longer, it is
// done by then, and on a machine with a core to spare it costs no time.
#include <thread>

class FontConfigPreload {
 public:
  FontConfigPreload();
  // Waits for the thread, as finish() does.
  ~FontConfigPreload();
  FontConfigPreload(const FontConfigPreload&) = delete;
  FontConfigPreload& operator=(const FontConfigPreload&) = delete;

  // Waits until the configuration is read. Call it before the first font is
  // asked for: Qt reading it at the same time would read it all again.
  void finish();

 private:
  std::thread thread_;
};
