#include "widgets/StartupThread.h"

#include <QThread>
#include <utility>

std::jthread startupThread(std::function<void()> work) {
  static_cast<void>(QThread::currentThread());
  return std::jthread(std::move(work));
}
