#include "widgets/StartupPreload.h"

#include <QDBusConnection>
#include <QThread>
#include <utility>

#include "widgets/FontPreload.h"
#include "widgets/SessionBusReach.h"

namespace {

// Connects Qt's shared session bus connection, the one the accessibility
// bridge uses. Asking for it is what connects it; whether a bus answered is
// the bridge's business.
void connectSessionBus() { static_cast<void>(QDBusConnection::sessionBus()); }

}  // namespace

std::jthread startupThread(std::function<void()> work) {
  static_cast<void>(QThread::currentThread());
  return std::jthread(std::move(work));
}

StartupPreload::StartupPreload() {
  // Before the first thread: it changes the environment.
  disableUnreachableSessionBus();
  thread_ = startupThread([this] {
    readFontConfiguration();
    fontConfigurationRead_.count_down();
    connectSessionBus();
  });
}

void StartupPreload::waitForFontConfiguration() { fontConfigurationRead_.wait(); }
