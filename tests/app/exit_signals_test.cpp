// SIGINT and SIGTERM reach the program as a call on its main loop, and the
// default handling comes back when the program stops listening for them.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <csignal>
#include <vector>

#include "app/ExitSignals.h"

namespace {

bool handledByDefault(int signal) {
  struct sigaction current {};
  sigaction(signal, nullptr, &current);
  return current.sa_handler == SIG_DFL;
}

TEST(ExitSignals, ArriveOnTheMainLoopInTheOrderRaised) {
  std::vector<int> received;
  {
    ExitSignals exits([&](int signal) { received.push_back(signal); });
    std::raise(SIGTERM);
    std::raise(SIGINT);
    // Nothing runs inside the signal handler itself.
    EXPECT_TRUE(received.empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.size() == 2; }, 2000));
    EXPECT_EQ(received, (std::vector<int>{SIGTERM, SIGINT}));
  }
  EXPECT_TRUE(handledByDefault(SIGTERM));
  EXPECT_TRUE(handledByDefault(SIGINT));
}

}  // namespace
