#include "app/StderrPrompter.h"

#include <cstdio>

namespace {
// One box, one line: "ribscan: warning: busy from RTX". The caption of an
// error box is the application's changing title, of no use in a log.
void say(const char* kind, const QString& text) {
  QString line = QStringLiteral("ribscan: ") + QLatin1String(kind) +
                 QString(text).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n');
  std::fputs(line.toLocal8Bit().constData(), stderr);
  std::fflush(stderr);
}
}  // namespace

void StderrPrompter::information(const QString&, const QString& text) { say("", text); }

void StderrPrompter::warning(const QString&, const QString& text) { say("warning: ", text); }

void StderrPrompter::error(const QString&, const QString& text) { say("", text); }

bool StderrPrompter::confirm(const QString&, const QString& text) {
  say("", text + QStringLiteral(" (answered no)"));
  return false;
}
