#include "widgets/StartupPreload.h"

#include <QThread>
#include <utility>

#include "widgets/FontPreload.h"
#include "widgets/SessionBusPreload.h"

std::jthread startupThread(std::function<void()> work) {
  static_cast<void>(QThread::currentThread());
  return std::jthread(std::move(work));
}

StartupPreload::StartupPreload()
    : thread_(startupThread([this] {
        readFontConfiguration();
        fontConfigurationRead_.count_down();
        connectSessionBus();
      })) {}

void StartupPreload::waitForFontConfiguration() { fontConfigurationRead_.wait(); }
