#include "widgets/SessionBusPreload.h"

#include <QDBusConnection>

void connectSessionBus() {
  // Asking for it is what connects it; whether a bus answered is the
  // bridge's business.
  static_cast<void>(QDBusConnection::sessionBus());
}
