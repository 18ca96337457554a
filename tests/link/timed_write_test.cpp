// The serial device's write and its time-out, on a line played by the test:
// a driver that takes bytes as the test says and a clock that moves only when
// the write waits.
#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "link/TimedWrite.h"
#include "support/ErrorOf.h"

namespace {

using Clock = WriteCalls::Clock;
using std::chrono::milliseconds;

struct FakeLine {
  // How many bytes each write call takes; -1 fails with `error`. When the
  // list runs out, the line is stuck: every write takes nothing.
  std::vector<int> takes;
  int error = EAGAIN;
  int drainError = 0;
  Clock::time_point now{};
  std::vector<int> waits;            // time-outs the write waited with
  std::vector<milliseconds> drains;  // limits the drain was given
  std::vector<std::uint8_t> taken;

  WriteCalls calls() {
    return {
        [this](int, const std::uint8_t* data, std::size_t size) -> ssize_t {
          if (takes.empty()) {
            errno = EAGAIN;
            return -1;
          }
          const int n = takes.front();
          takes.erase(takes.begin());
          if (n < 0) {
            errno = error;
            return -1;
          }
          const auto count = std::min<std::size_t>(static_cast<std::size_t>(n), size);
          taken.insert(taken.end(), data, data + count);
          return static_cast<ssize_t>(count);
        },
        [this](int, int timeoutMs) {
          waits.push_back(timeoutMs);
          now += milliseconds(timeoutMs);  // nothing frees the line
          return 0;
        },
        [this](int, Clock::duration limit) {
          drains.push_back(std::chrono::duration_cast<milliseconds>(limit));
          return drainError;
        },
        [this] { return now; },
    };
  }
};

const std::uint8_t kFrame[] = {0x03, 0x24, 0x40, 0x3F, 0xF7};

TEST(TimedWrite, AStuckLineGivesUpAfterItsTimeOutWithoutAnError) {
  for (int count : {1, 5}) {
    SCOPED_TRACE(count);
    FakeLine line;
    EXPECT_EQ(errorOf([&] { writeWithin(3, kFrame, count, line.calls()); }), QString());
    // It waited for the line exactly as long as the time-out of its bytes.
    int waited = 0;
    for (int w : line.waits) waited += w;
    EXPECT_EQ(waited, 1000 + 100 * count);
    EXPECT_TRUE(line.drains.empty()) << "nothing was handed over, nothing to drain";
  }
}

TEST(TimedWrite, BytesTakenInPiecesAreAllSentThenDrainedInTheTimeLeft) {
  FakeLine line;
  line.takes = {2, 0, 3};  // the driver's queue fills once, then takes the rest
  writeWithin(3, kFrame, 5, line.calls());
  EXPECT_EQ(line.taken, std::vector<std::uint8_t>(std::begin(kFrame), std::end(kFrame)));
  ASSERT_EQ(line.waits.size(), 1u);
  EXPECT_EQ(line.waits[0], 1500);
  // The wait used up the whole time-out: no time is left to drain in.
  EXPECT_TRUE(line.drains.empty());

  FakeLine quick;
  quick.takes = {5};
  writeWithin(3, kFrame, 5, quick.calls());
  EXPECT_EQ(quick.drains, std::vector<milliseconds>{milliseconds(1500)});
}

TEST(TimedWrite, DriverFailuresAreReportedWithTheirErrorNumber) {
  FakeLine refused;
  refused.takes = {-1};
  refused.error = EIO;
  EXPECT_EQ(errorOf([&] { writeWithin(3, kFrame, 5, refused.calls()); }),
            QStringLiteral("WriteFile function failed (win error code: 5)"));

  FakeLine interrupted;  // an interrupted call is tried again
  interrupted.takes = {-1, 5};
  interrupted.error = EINTR;
  EXPECT_EQ(errorOf([&] { writeWithin(3, kFrame, 5, interrupted.calls()); }), QString());
  EXPECT_EQ(interrupted.taken.size(), 5u);

  FakeLine drainFails;
  drainFails.takes = {5};
  drainFails.drainError = ENXIO;
  EXPECT_EQ(errorOf([&] { writeWithin(3, kFrame, 5, drainFails.calls()); }),
            QStringLiteral("WriteFile function failed (win error code: %1)").arg(ENXIO));
}

}  // namespace
