// What runs before the application is made is tested in a program of its
// own, whose main makes no application first.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <latch>

#include "widgets/StartupPreload.h"

namespace {

QStringList messages;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& text) { messages << text; }

}  // namespace

TEST(StartupThread, LeavesTheCallingThreadTheMainThread) {
  // The start-up thread asks Qt for its thread (any QObject does) before the
  // application is made, and is still running when it is.
  std::latch asked(1), applicationMade(1);
  std::jthread startup = startupThread([&] {
    const QObject asking;
    asked.count_down();
    applicationMade.wait();
  });
  asked.wait();
  qInstallMessageHandler(keepMessage);
  int argc = 1;
  char name[] = "test_startup";
  char* argv[] = {name, nullptr};
  const QCoreApplication app(argc, argv);
  qInstallMessageHandler(nullptr);
  applicationMade.count_down();
  startup.join();
  EXPECT_TRUE(messages.filter(QStringLiteral("main() thread")).isEmpty())
      << messages.join(u'\n').toStdString();
}
