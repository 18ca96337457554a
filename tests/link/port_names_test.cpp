// Port names: the selector's "COMn" entries and the USB adapters found,
// by the names the system gives them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

namespace {

void makeFile(const QString& path, const QByteArray& content = {}) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path())) << path.toStdString();
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(content);
}

void makeLink(const QString& target, const QString& link) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(link).path()));
  ASSERT_TRUE(QFile::link(target, link)) << link.toStdString();
}

}  // namespace

TEST(SerialPortNames, ComPortsFirstThenUsbAdaptersByTheirOwnNames) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString dev = root.filePath(QStringLiteral("dev"));
  const QString sys = root.filePath(QStringLiteral("sys"));
  const QString sysTty = sys + QStringLiteral("/class/tty");

  // What the kernel and udev make of each adapter, and the entry it gets.
  struct Adapter {
    const char* device;
    const char* byId;     // its /dev/serial/by-id link, or nullptr
    const char* product;  // its USB device's strings, or nullptr
    const char* manufacturer;
    const char* name;     // the entry: what opens it, under dev ("@" for dev)
    const char* caption;  // and what it shows ("@" for dev)
  };
  const Adapter adapters[] = {
      {"ttyUSB10", nullptr, nullptr, nullptr, "@/ttyUSB10", "@/ttyUSB10"},
      {"ttyUSB2", "usb-Prolific_USB-Serial_Controller-if00-port0", nullptr, nullptr,
       "@/serial/by-id/usb-Prolific_USB-Serial_Controller-if00-port0",
       "usb-Prolific_USB-Serial_Controller-if00-port0 (ttyUSB2)"},
      {"ttyACM0", nullptr, nullptr, "Arduino (www.arduino.cc)", "@/ttyACM0",
       "Arduino (www.arduino.cc) (ttyACM0)"},
      {"ttyUSB1", "usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "FT232R USB UART", "FTDI",
       "@/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "FT232R USB UART (ttyUSB1)"},
  };
  int bus = 1;
  for (const Adapter& a : adapters) {
    const QString device = QString::fromLatin1(a.device);
    makeFile(dev + QLatin1Char('/') + device);
    if (a.byId)
      makeLink(QStringLiteral("../../") + device,
               dev + QStringLiteral("/serial/by-id/") + QLatin1String(a.byId));
    if (!a.product && !a.manufacturer) continue;
    // The tty sits a few folders below its USB device, as in the kernel's
    // tree; the tty class holds a link to it.
    const QString usb = sys + QStringLiteral("/devices/usb1/1-%1").arg(bus++);
    makeFile(usb + QStringLiteral("/idVendor"), "0403\n");
    if (a.product) makeFile(usb + QStringLiteral("/product"), QByteArray(a.product) + '\n');
    if (a.manufacturer)
      makeFile(usb + QStringLiteral("/manufacturer"), QByteArray(a.manufacturer) + '\n');
    const QString tty =
        usb + QStringLiteral("/1-1:1.0/") + device + QStringLiteral("/tty/") + device;
    ASSERT_TRUE(QDir().mkpath(tty));
    makeLink(tty, sysTty + QLatin1Char('/') + device);
  }
  // Not adapters: a built-in port, the console, a folder and a link to
  // neither.
  makeFile(dev + QStringLiteral("/ttyS4"));
  ASSERT_TRUE(QDir().mkpath(dev + QStringLiteral("/ttyUSB9")));
  makeFile(dev + QStringLiteral("/console"));
  makeLink(QStringLiteral("../../console"), dev + QStringLiteral("/serial/by-id/usb-not-a-tty"));

  auto under = [&](const char* s) { return QString::fromLatin1(s).replace(QLatin1Char('@'), dev); };
  QList<PortEntry> expected;
  for (int i = 1; i <= 12; ++i)
    expected.append(PortEntry{QStringLiteral("COM%1").arg(i), QStringLiteral("COM%1").arg(i)});
  for (int i : {2, 3, 1, 0})  // ttyACM0, ttyUSB1, ttyUSB2, ttyUSB10
    expected.append(PortEntry{under(adapters[i].name), under(adapters[i].caption)});

  const QList<PortEntry> found = SerialComPort::availablePorts(dev, sysTty);
  ASSERT_EQ(found.size(), expected.size());
  for (qsizetype i = 0; i < found.size(); ++i) {
    EXPECT_EQ(found[i].name, expected[i].name) << i;
    EXPECT_EQ(found[i].caption, expected[i].caption) << i;
  }
}

TEST(SerialPortNames, AnEntryIsFoundByItsNameOrByAnyPathToItsDevice) {
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  const QString device = root.filePath(QStringLiteral("ttyUSB0"));
  const QString link = root.filePath(QStringLiteral("by-id/usb-FTDI-if00-port0"));
  makeFile(device);
  makeLink(QStringLiteral("../ttyUSB0"), link);
  const QList<PortEntry> entries = {
      {QStringLiteral("COM1"), QStringLiteral("COM1")},
      {link, QStringLiteral("FT232R USB UART (ttyUSB0)")},
      {QStringLiteral("SIM"), QStringLiteral("SIM")},
  };
  const struct {
    QString name;
    qsizetype index;
  } cases[] = {
      {QStringLiteral("COM1"), 0},
      {QStringLiteral("SIM"), 2},
      {link, 1},
      {device, 1},  // the adapter's path opens the adapter's entry
      {root.filePath(QStringLiteral("ttyUSB1")), -1},
      {QStringLiteral("COM2"), -1},
      {QStringLiteral("ttyUSB0"), -1},  // a relative name is no path here
  };
  for (const auto& c : cases)
    EXPECT_EQ(indexOfPort(entries, c.name), c.index) << c.name.toStdString();
}

TEST(SerialPortNames, SystemListStartsWithTheTwelveComPorts) {
  const QList<PortEntry> entries = SerialComPort::availablePorts();
  ASSERT_GE(entries.size(), 12);
  EXPECT_EQ(entries.first().name, QStringLiteral("COM1"));
  EXPECT_EQ(entries.at(11).name, QStringLiteral("COM12"));
  for (qsizetype i = 12; i < entries.size(); ++i) {
    const QString& name = entries[i].name;
    EXPECT_TRUE(name.startsWith(QStringLiteral("/dev/ttyUSB")) ||
                name.startsWith(QStringLiteral("/dev/ttyACM")) ||
                name.startsWith(QStringLiteral("/dev/serial/by-id/")))
        << name.toStdString();
  }
}
