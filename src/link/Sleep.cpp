#include "link/Sleep.h"

#include <QThread>

void threadSleep(int ms) {
  if (ms > 0) QThread::msleep(static_cast<unsigned long>(ms));
}
