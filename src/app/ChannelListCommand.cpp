#include "app/ChannelListCommand.h"

#include <QDir>
#include <cstdio>
#include <limits>

#include "app/CommandLine.h"
#include "link/PlatformError.h"
#include "radio/ChannelLists.h"
#include "radio/ChannelTable.h"

namespace {

void say(const QString& text) {
  std::fputs((QStringLiteral("ribscan: ") + text + QLatin1Char('\n')).toLocal8Bit().constData(),
             stderr);
}

}  // namespace

int runChannelListCommand(const CommandLineOptions& options) {
  ChannelTable table;
  if (options.table)
    table.setFilePath(*options.table);
  else
    table.setDirectory(QDir::currentPath());
  try {
    if (options.importFile) {
      if (!table.exists()) {
        table.create();
        say(QStringLiteral("created the channel table %1").arg(table.filePath()));
      }
      table.open();
      const ChannelImport import = importChirpFile(table, *options.importFile);
      say(importSummary(import, std::numeric_limits<int>::max()));
      return import.added > 0 ? 0 : 1;
    }
    if (!table.exists()) {
      say(QStringLiteral("there is no channel table %1 to export").arg(table.filePath()));
      return 1;
    }
    table.open();
    const ChannelExport exported = exportChirpFile(table, *options.exportFile);
    say(exportSummary(exported, std::numeric_limits<int>::max()));
    return 0;
  } catch (const PlatformError& e) {
    // The one-shot program's error boundary: the failure is its outcome.
    say(e.text());
    return 1;
  }
}
