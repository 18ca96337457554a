// The edges of CTS from readings of its level and its change count.
#include <gtest/gtest.h>

#include "link/CtsEdges.h"

namespace {

TEST(CtsEdges, EveryEdgeBetweenTwoReadingsComesOutInOrder) {
  using Levels = std::vector<bool>;
  const struct {
    const char* name;
    bool startLevel;
    std::optional<long> startCount;
    bool level;
    std::optional<long> count;
    Levels edges;
  } cases[] = {
      {"a rise", false, 10, true, 11, {true}},
      {"a fall", true, 10, false, 11, {false}},
      {"a pulse that came and went", false, 10, false, 12, {true, false}},
      {"two pulses", false, 10, false, 14, {true, false, true, false}},
      {"a rise and a pulse", false, 10, true, 13, {true, false, true}},
      {"nothing", true, 10, true, 10, {}},
      {"a count that missed an edge: the level wins", false, 10, true, 12, {true, false, true}},
      {"a level the count did not see", false, 10, true, 10, {true}},
      {"an older reading", false, 10, true, 9, {}},
      {"a count gone astray", false, 10, false, 10000, {true, false}},
      {"no count: a changed level", false, std::nullopt, true, std::nullopt, {true}},
      {"no count: a pulse cannot be seen", false, std::nullopt, false, std::nullopt, {}},
  };
  for (const auto& c : cases) {
    CtsEdges edges;
    edges.start(c.startLevel, c.startCount);
    EXPECT_EQ(edges.reading(c.level, c.count), c.edges) << c.name;
    if (!c.edges.empty()) {
      EXPECT_EQ(edges.level(), c.edges.back()) << c.name;
    }
  }
}

TEST(CtsEdges, ReadingsGoOnFromWhereTheLastOneLeft) {
  CtsEdges edges;
  edges.start(false, 0);
  EXPECT_EQ(edges.reading(true, 1), std::vector<bool>{true});
  EXPECT_EQ(edges.reading(true, 3), (std::vector<bool>{false, true}));
  EXPECT_EQ(edges.reading(false, 4), std::vector<bool>{false});
  EXPECT_TRUE(edges.reading(false, 4).empty());
}

}  // namespace
