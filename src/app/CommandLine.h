#pragma once
// The program's command line:
//   --port NAME    connect at start, as choosing NAME in the port selector
//                  would ("COM1".."COM12", "SIM" or a device path)
//   --band uhf|vhf choose the band first
//   --table PATH   the channel table file instead of channel.dbf in the
//                  working directory
//   --rigctld [ADDRESS:]PORT
//                  Hamlib's network protocol on that port, on the loopback
//                  address unless another is named
//   --headless     no window: messages go to standard error
//   --import FILE  a CHIRP CSV channel list added to the channel table, and
//                  the program ends (no window, no port)
//   --export FILE  the channel table written as a CHIRP CSV channel list,
//                  and the program ends
//   --help, --version
// A bad option, a bad band or a port that is neither a known name nor an
// existing device is one message and exit status 2.
#include <QString>
#include <QStringList>
#include <optional>

#include "net/IpAddress.h"

struct ListenAddress {
  IpAddress address = IpAddress::loopback();
  quint16 port = 0;
};

struct CommandLineOptions {
  std::optional<QString> port;
  std::optional<bool> uhf;
  std::optional<QString> table;
  std::optional<ListenAddress> rigctld;
  bool headless = false;
  std::optional<QString> importFile;
  std::optional<QString> exportFile;
};

class CommandLine {
 public:
  struct Result {
    CommandLineOptions options;
    // Set when the program is to end at once: with the text on standard
    // output (0: help, version) or standard error (2: a mistake).
    std::optional<int> exitCode;
    QString text;
  };

  // The arguments as QCoreApplication::arguments() gives them, the program
  // first. Needs a QCoreApplication for the help text.
  static Result parse(const QStringList& arguments);
  // "4532" (loopback), "0.0.0.0:4532", "[::1]:4532", "localhost:4532";
  // port 0 is any free port.
  static std::optional<ListenAddress> listenAddress(const QString& text);
};
