#pragma once
// The program's command line:
//   --port NAME    connect at start, as choosing NAME in the port selector
//                  would ("COM1".."COM12", "SIM" or a device path)
//   --band uhf|vhf choose the band first
//   --table PATH   the channel table file instead of channel.dbf in the
//                  working directory
//   --help, --version
// A bad option, a bad band or a port that is neither a known name nor an
// existing device is one message and exit status 2.
#include <QString>
#include <QStringList>
#include <optional>

struct CommandLineOptions {
  std::optional<QString> port;
  std::optional<bool> uhf;
  std::optional<QString> table;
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
};
