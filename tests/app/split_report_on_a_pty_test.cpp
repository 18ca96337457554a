// The program on a serial device (one end of a pseudo-terminal pair), chosen
// as the operator would: a signal report the far end writes in two pieces
// is recognised.
#include <gtest/gtest.h>

#include <QTest>

#include "app/PortSet.h"
#include "app/Station.h"
#include "support/Pty.h"
#include "support/RecordingPrompter.h"

TEST(SplitReportOnAPty, TheSignalIsSeen) {
  Pty pty;
  ASSERT_TRUE(pty.ok());
  PortSet ports;
  RecordingPrompter prompter;
  Station station(ports.port(), prompter);
  station.setPortNames({pty.slavePath()});
  OperatorActions& actions = station.panel().actions();
  actions.choosePort(pty.slavePath(), 0);
  ASSERT_TRUE(station.radio().isConnected()) << prompter.boxes.join(" | ").toStdString();

  // The second piece goes only once the program has read the first: sent
  // any sooner, both could be read at once and the report would arrive whole.
  const TrafficLog& traffic = station.panel().state().trafficLog;
  pty.send(QByteArray("\x01\x00\x01", 3));
  ASSERT_TRUE(QTest::qWaitFor([&] { return traffic.lines().last().startsWith("01 00 01 "); }, 5000))
      << traffic.lines().join(" | ").toStdString();
  pty.send(QByteArray("\x1D\xDC", 2));
  EXPECT_TRUE(QTest::qWaitFor([&] { return station.radio().isSignalPresent(); }, 2000));
  EXPECT_TRUE(station.panel().state().signalLamp());
  // Each read has its own line in the traffic log.
  const QStringList log = station.panel().state().trafficLog.lines();
  ASSERT_GE(log.size(), 3);
  EXPECT_TRUE(log[log.size() - 2].startsWith("01 00 01 ")) << log.join(" | ").toStdString();
  EXPECT_TRUE(log.last().startsWith("1D DC ")) << log.join(" | ").toStdString();
  actions.closePort();
}
