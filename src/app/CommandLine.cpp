#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QFileInfo>

#include "app/PortSet.h"

#ifndef RIBSCAN_VERSION
#define RIBSCAN_VERSION "unknown"
#endif

namespace {

CommandLine::Result mistake(const QString& what) {
  CommandLine::Result r;
  r.exitCode = 2;
  r.text = QStringLiteral("ribscan: %1\nTry 'ribscan --help' for the options.\n").arg(what);
  return r;
}

}  // namespace

CommandLine::Result CommandLine::parse(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral(
      "Turns a GM-series radio on a radio interface box into a receiver and scanner."));
  const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                QStringLiteral("Shows these options."));
  const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Shows the program's version."));
  const QCommandLineOption port(
      QStringLiteral("port"),
      QStringLiteral("Connects at start to <name>: COM1 to COM12 (/dev/ttyS0 to /dev/ttyS11), "
                     "SIM (the simulated radio) or a device path such as /dev/ttyUSB0."),
      QStringLiteral("name"));
  const QCommandLineOption band(QStringLiteral("band"),
                                QStringLiteral("Chooses the band: uhf (403-470 MHz) or vhf "
                                               "(136-178 MHz)."),
                                QStringLiteral("uhf|vhf"));
  const QCommandLineOption table(
      QStringLiteral("table"),
      QStringLiteral("Keeps the memory channels in <path> instead of channel.dbf in the "
                     "working directory."),
      QStringLiteral("path"));
  parser.addOptions({help, version, port, band, table});

  if (!parser.parse(arguments)) return mistake(parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return mistake(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));

  Result r;
  if (parser.isSet(help)) {
    r.exitCode = 0;
    r.text = parser.helpText();
    return r;
  }
  if (parser.isSet(version)) {
    r.exitCode = 0;
    r.text = QStringLiteral("ribscan " RIBSCAN_VERSION "\n");
    return r;
  }
  if (parser.isSet(band)) {
    const QString value = parser.value(band).toLower();
    if (value != QLatin1String("uhf") && value != QLatin1String("vhf"))
      return mistake(QStringLiteral("unknown band '%1': the bands are uhf and vhf").arg(parser.value(band)));
    r.options.uhf = value == QLatin1String("uhf");
  }
  if (parser.isSet(port)) {
    const QString name = parser.value(port);
    if (!PortSet::isPortName(name))
      return mistake(QStringLiteral("unknown port '%1': give COM1 to COM12, SIM or the path of a "
                                    "serial device that exists")
                         .arg(name));
    r.options.port = name;
  }
  if (parser.isSet(table)) r.options.table = parser.value(table);
  return r;
}
