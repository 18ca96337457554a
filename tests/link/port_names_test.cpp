// Port names: the selector's "COMn" entries and the USB adapters found.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "link/SerialComPort.h"

TEST(SerialPortNames, ComNamesMapToTtySAndOtherNamesArePaths) {
  const struct {
    const char* port;
    const char* device;
  } cases[] = {
      {"COM1", "/dev/ttyS0"},
      {"COM2", "/dev/ttyS1"},
      {"COM10", "/dev/ttyS9"},
      {"COM12", "/dev/ttyS11"},
      {"/dev/ttyUSB0", "/dev/ttyUSB0"},
      {"/dev/pts/7", "/dev/pts/7"},
      {"COM13", "COM13"},
      {"COM0", "COM0"},
      {"COM01", "COM01"},
      {"XCOM1", "XCOM1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SerialComPort::devicePathFor(QString::fromLatin1(c.port)),
              QString::fromLatin1(c.device))
        << c.port;
}

TEST(SerialPortNames, ComPortsFirstThenUsbDevicesInNaturalOrder) {
  QTemporaryDir dev;
  ASSERT_TRUE(dev.isValid());
  for (const char* name : {"ttyUSB10", "ttyS4", "ttyUSB2", "ttyACM0", "console", "ttyUSB1"}) {
    QFile file(QDir(dev.path()).filePath(QString::fromLatin1(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }

  QStringList expected;
  for (int i = 1; i <= 12; ++i) expected << QStringLiteral("COM%1").arg(i);
  for (const char* name : {"ttyACM0", "ttyUSB1", "ttyUSB2", "ttyUSB10"})
    expected << QDir(dev.path()).filePath(QString::fromLatin1(name));
  EXPECT_EQ(SerialComPort::availablePortNames(dev.path()), expected);
}

TEST(SerialPortNames, SystemListStartsWithTheTwelveComPorts) {
  const QStringList names = SerialComPort::availablePortNames();
  ASSERT_GE(names.size(), 12);
  EXPECT_EQ(names.first(), QStringLiteral("COM1"));
  EXPECT_EQ(names.at(11), QStringLiteral("COM12"));
  for (qsizetype i = 12; i < names.size(); ++i)
    EXPECT_TRUE(names[i].startsWith(QStringLiteral("/dev/ttyUSB")) ||
                names[i].startsWith(QStringLiteral("/dev/ttyACM")))
        << names[i].toStdString();
}
