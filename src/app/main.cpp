// The program: reads the command line, then runs without a window
// (--headless) or starts the window program in its place. The window lives in
// a program of its own so that a headless station never loads the widget
// libraries and needs no display.
#include <unistd.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/ChannelListCommand.h"
#include "app/CommandLine.h"
#include "app/Headless.h"

namespace {

// Beside this program in the build tree, in libexec when installed.
QString windowProgram() {
  const QString here = QCoreApplication::applicationDirPath();
  const QString beside = here + QStringLiteral("/ribscan-window");
  if (QFileInfo(beside).isExecutable()) return beside;
  return here + QStringLiteral("/../libexec/ribscan/ribscan-window");
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("ribscan"));
  const CommandLine::Result commandLine = CommandLine::parse(QCoreApplication::arguments());
  if (commandLine.exitCode) {
    std::fputs(commandLine.text.toLocal8Bit().constData(), *commandLine.exitCode ? stderr : stdout);
    return *commandLine.exitCode;
  }
  const CommandLineOptions& options = commandLine.options;
  if (options.importFile || options.exportFile) return runChannelListCommand(options);
  if (options.headless) return runHeadless(app, options, argv[0]);

  const QByteArray window = QFile::encodeName(windowProgram());
  ::execv(window.constData(), argv);
  std::fprintf(stderr, "ribscan: cannot start the window program %s: %s\n", window.constData(),
               std::strerror(errno));
  return 1;
}
