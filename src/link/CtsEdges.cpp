#include "link/CtsEdges.h"

void CtsEdges::start(bool level, std::optional<long> count) {
  level_ = level;
  count_ = count;
}

std::vector<bool> CtsEdges::reading(bool level, std::optional<long> count) {
  long edges = level != level_ ? 1 : 0;
  if (count && count_) {
    if (*count < *count_) return {};  // taken before the last one
    edges = *count - *count_;
    // An odd number of edges changes the level, an even one keeps it; when
    // the two disagree the count missed one, and the level is the truth.
    if ((edges % 2 == 1) != (level != level_)) ++edges;
    if (edges > MaxEdgesAtOnce) edges = level != level_ ? 1 : 2;
  }
  if (count) count_ = count;
  std::vector<bool> out;
  out.reserve(static_cast<std::size_t>(edges));
  for (long i = 0; i < edges; ++i) {
    level_ = !level_;
    out.push_back(level_);
  }
  return out;
}
