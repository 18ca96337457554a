#pragma once
// Turns readings of the CTS line into the edges that happened, in order. A
// reading is the line's level and, where the driver keeps one, its count of
// CTS changes: with the count, a pulse that came and went between two
// readings still gives both its edges; without it, only a changed level
// shows, and such a pulse is lost.
#include <optional>
#include <vector>

class CtsEdges {
 public:
  // More edges than this between two readings are not believed: the count
  // of a driver gone astray.
  static constexpr int MaxEdgesAtOnce = 64;

  // The line as found when the port opened.
  void start(bool level, std::optional<long> count);
  // The level after each edge since the last reading, oldest first; empty
  // when nothing happened. A reading older than the last one (a lower
  // count) changes nothing.
  std::vector<bool> reading(bool level, std::optional<long> count);
  bool level() const { return level_; }

 private:
  bool level_ = false;
  std::optional<long> count_;
};
