// The application's title at start, from the program file's name.
#include <gtest/gtest.h>

#include "app/Station.h"

TEST(ApplicationTitle, IsTheFileNameCutAtItsFirstDot) {
  EXPECT_EQ(initialApplicationTitle("/usr/bin/ribscan"), "ribscan");
  EXPECT_EQ(initialApplicationTitle("/opt/RibScan.Bin.exe"), "Ribscan");
}
