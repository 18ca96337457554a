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

std::optional<ListenAddress> CommandLine::listenAddress(const QString& text) {
  QString host = QStringLiteral("127.0.0.1");
  QString port = text;
  const qsizetype colon = text.lastIndexOf(QLatin1Char(':'));
  if (colon >= 0) {
    host = text.left(colon);
    port = text.mid(colon + 1);
    if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']')))
      host = host.mid(1, host.size() - 2);
    else if (host.contains(QLatin1Char(':')))
      return std::nullopt;  // an IPv6 address goes in brackets
  }
  bool numeric = false;
  const uint number = port.toUInt(&numeric);
  if (!numeric || number > 65535) return std::nullopt;
  ListenAddress where;
  where.port = static_cast<quint16>(number);
  if (host == QLatin1String("localhost")) return where;  // no name is looked up
  const std::optional<IpAddress> address = IpAddress::fromString(host);
  if (!address) return std::nullopt;
  where.address = *address;
  return where;
}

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
  const QCommandLineOption rigctld(
      QStringLiteral("rigctld"),
      QStringLiteral("Answers Hamlib's network protocol (rigctld) on <port>, on 127.0.0.1 "
                     "unless an address is given: 4532, 0.0.0.0:4532, [::1]:4532. A transmitter "
                     "can be keyed through it: name another address only on a network you trust."),
      QStringLiteral("[address:]port"));
  const QCommandLineOption headless(
      QStringLiteral("headless"),
      QStringLiteral("Runs without a window; messages go to standard error, and SIGINT or "
                     "SIGTERM release the line and end the program."));
  const QCommandLineOption importList(
      QStringLiteral("import"),
      QStringLiteral("Adds the channels of a CHIRP CSV channel list <file> to the channel table "
                     "and ends; a summary goes to standard error."),
      QStringLiteral("file"));
  const QCommandLineOption exportList(
      QStringLiteral("export"),
      QStringLiteral("Writes the channel table as a CHIRP CSV channel list <file> and ends."),
      QStringLiteral("file"));
  parser.addOptions({help, version, port, band, table, rigctld, headless, importList, exportList});

  if (!parser.parse(arguments)) return mistake(parser.errorText());
  if (!parser.positionalArguments().isEmpty())
    return mistake(
        QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first()));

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
      return mistake(
          QStringLiteral("unknown band '%1': the bands are uhf and vhf").arg(parser.value(band)));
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
  if (parser.isSet(rigctld)) {
    const auto where = listenAddress(parser.value(rigctld));
    if (!where)
      return mistake(QStringLiteral("cannot listen on '%1': give a port (4532) or an address "
                                    "and a port (0.0.0.0:4532, [::1]:4532)")
                         .arg(parser.value(rigctld)));
    r.options.rigctld = *where;
  }
  r.options.headless = parser.isSet(headless);
  if (parser.isSet(importList) || parser.isSet(exportList)) {
    if (parser.isSet(importList) && parser.isSet(exportList))
      return mistake(QStringLiteral("--import and --export cannot be given together"));
    const char* which = parser.isSet(importList) ? "--import" : "--export";
    for (const QCommandLineOption* other : {&port, &band, &rigctld, &headless})
      if (parser.isSet(*other))
        return mistake(QStringLiteral("%1 works on the channel table alone: it goes with --table "
                                      "only, not with --%2")
                           .arg(QLatin1String(which), other->names().constFirst()));
    if (parser.isSet(importList)) r.options.importFile = parser.value(importList);
    if (parser.isSet(exportList)) r.options.exportFile = parser.value(exportList);
  }
  return r;
}
