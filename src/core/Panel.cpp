#include "core/Panel.h"

void TrafficLog::append(const QString& line) {
  if (lines_.size() > 30) {
    lines_.removeFirst();
    for (auto& f : removedFirst_) f();
  }
  lines_.append(line);
  for (auto& f : appended_) f(line);
}
