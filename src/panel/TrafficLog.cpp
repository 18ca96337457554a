#include "panel/TrafficLog.h"

void TrafficLog::append(const QString& line) {
  if (lines_.size() >= MaxLines) {
    lines_.removeFirst();
    for (auto& f : removedFirst_) f();
  }
  lines_.append(line);
  for (auto& f : appended_) f(line);
}
