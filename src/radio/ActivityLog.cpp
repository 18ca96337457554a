#include "radio/ActivityLog.h"

#include <QFileInfo>
#include <cstring>
#include <optional>

#include "link/PlatformError.h"

namespace {

const char* sourceName(TunedSource s) {
  switch (s) {
    case TunedSource::Memory:
      return "memory";
    case TunedSource::Priority:
      return "priority";
    case TunedSource::Vfo:
      break;
  }
  return "vfo";
}

// A CSV field of one line: control characters (a line break another dBase
// tool left in a title) are written as blanks, and the field is quoted when
// it holds a comma or a quote.
QByteArray csvField(const QString& text) {
  QByteArray bytes = text.toUtf8();
  for (char& c : bytes)
    if ((c >= 0 && c < ' ') || c == '\x7F') c = ' ';
  if (!bytes.contains(',') && !bytes.contains('"')) return bytes;
  bytes.replace("\"", "\"\"");
  return '"' + bytes + '"';
}

// The fields of one CSV line (the log writes no line breaks inside a field).
QList<QByteArray> csvFields(const QByteArray& line) {
  QList<QByteArray> fields;
  QByteArray field;
  bool quoted = false;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',') {
      fields << field;
      field.clear();
    } else {
      field += c;
    }
  }
  fields << field;
  return fields;
}

bool endsMidLine(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly) || f.size() == 0 || !f.seek(f.size() - 1)) return false;
  char last = 0;
  return f.getChar(&last) && last != '\n';
}

// The digits of text[at, at + count) as a number; -1 when one is not a digit.
int digitsAt(const QByteArray& text, int at, int count) {
  int value = 0;
  for (int i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// A start as the log writes it, 2026-12-17T21:04:11+01:00 (or Z for UTC),
// read directly: the general ISO 8601 reader costs several microseconds a
// line, which a day of busy scanning turns into a noticeable wait at start.
// Any other form is left to the general reader.
QDateTime startTime(const QByteArray& text) {
  const bool utc = text.size() == 20 && text[19] == 'Z';
  const bool offset = text.size() == 25 && (text[19] == '+' || text[19] == '-') && text[22] == ':';
  if ((utc || offset) && text[4] == '-' && text[7] == '-' && text[10] == 'T' && text[13] == ':' &&
      text[16] == ':') {
    const QDate date(digitsAt(text, 0, 4), digitsAt(text, 5, 2), digitsAt(text, 8, 2));
    const QTime time(digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2));
    const int offsetHours = offset ? digitsAt(text, 20, 2) : 0;
    const int offsetMinutes = offset ? digitsAt(text, 23, 2) : 0;
    if (date.isValid() && time.isValid() && offsetHours >= 0 && offsetHours < 24 &&
        offsetMinutes >= 0 && offsetMinutes < 60) {
      if (utc) return QDateTime(date, time, Qt::UTC);
      const int seconds = (offsetHours * 3600 + offsetMinutes * 60) * (text[19] == '-' ? -1 : 1);
      return QDateTime(date, time, Qt::OffsetFromUTC, seconds);
    }
  }
  return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// The program writes a signal a day at a time; another program's line may
// claim more, but not beyond what a time can hold.
constexpr double kLongestSignalSeconds = 366.0 * 86400;

// One line of the log as a record; false for anything else.
bool parseRecord(QByteArray text, ActivityRecord& r) {
  text.chop(text.endsWith("\r\n") ? 2 : 1);
  const QList<QByteArray> f = csvFields(text);
  if (f.size() != 5) return false;
  r.start = startTime(f[0]);
  bool mhzOk = false;
  bool secondsOk = false;
  const double mhz = f[1].toDouble(&mhzOk);
  const double seconds = f[2].toDouble(&secondsOk);
  // Written the other way round, "nan" (which toDouble accepts) would pass.
  if (!r.start.isValid() || !mhzOk || !secondsOk || !(mhz > 0 && mhz < 4294) ||
      !(seconds >= 0 && seconds <= kLongestSignalSeconds))
    return false;
  r.hz = static_cast<std::uint32_t>(mhz * 1e6 + 0.5);
  r.durationMs = static_cast<qint64>(seconds * 1000 + 0.5);
  if (f[3] == "memory")
    r.source = TunedSource::Memory;
  else if (f[3] == "priority")
    r.source = TunedSource::Priority;
  else if (f[3] == "vfo")
    r.source = TunedSource::Vfo;
  else
    return false;
  r.title = QString::fromUtf8(f[4]);
  return true;
}

// Moves past the next line end a block at a time, without keeping what it
// passes; false when the file ends first.
bool skipRestOfLine(QFile& file) {
  char block[4096];
  for (;;) {
    const qint64 at = file.pos();
    const qint64 got = file.read(block, sizeof block);
    if (got <= 0) return false;
    if (const void* end = std::memchr(block, '\n', std::size_t(got)))
      return file.seek(at + (static_cast<const char*>(end) - block) + 1);
  }
}

// No record comes near this: a start, a frequency, a duration, a source and
// a title of 32 characters, each quoted and in UTF-8.
constexpr qint64 kLongestLine = 1024;

// The next line with its line end. A longer line than any record is passed
// over whole and given as a bare line end (no record); one cut short by the
// end of the file comes without a line end.
QByteArray nextLine(QFile& file) {
  const QByteArray text = file.readLine(kLongestLine);
  if (text.endsWith('\n') || file.atEnd()) return text;
  return skipRestOfLine(file) ? QByteArrayLiteral("\n") : QByteArray();
}

// Where the line after the one holding byte `at - 1` begins: the first line
// that starts at or after `at`.
qint64 lineStartFrom(QFile& file, qint64 at) {
  if (at <= 0) return 0;
  if (!file.seek(at - 1)) return file.size();
  skipRestOfLine(file);
  return file.pos();
}

// When the first record at or after `at` ended; none when no record follows
// within a few lines.
std::optional<QDateTime> endOfRecordFrom(QFile& file, qint64 at) {
  if (!file.seek(lineStartFrom(file, at))) return std::nullopt;
  for (int tries = 0; tries < 8 && !file.atEnd(); ++tries) {
    const QByteArray text = nextLine(file);
    ActivityRecord r;
    if (text.endsWith('\n') && parseRecord(text, r)) return r.start.addMSecs(r.durationMs);
  }
  return std::nullopt;
}

// Lines are appended as their signals end, so the file runs in order of the
// signals' ends: every record that started at or after `since` lies past the
// last line that ended a day before it (the day allows for a clock set back).
// Found by halving the file, so that a log kept for years costs no more at
// each start than the day's part of it.
constexpr qint64 kScanBytes = 64 * 1024;

qint64 whereTheDayBegins(QFile& file, const QDateTime& since) {
  const QDateTime before = since.addDays(-1);
  qint64 low = 0;  // every line before it ended before `before`
  qint64 high = file.size();
  while (high - low > kScanBytes) {
    const qint64 middle = low + (high - low) / 2;
    const std::optional<QDateTime> end = endOfRecordFrom(file, middle);
    if (end && *end < before)
      low = middle;
    else
      high = middle;
  }
  return lineStartFrom(file, low);
}

}  // namespace

QString ActivityLog::pathBeside(const QString& tableFilePath) {
  return QFileInfo(tableFilePath).absolutePath() + QLatin1Char('/') + QLatin1String(FileName);
}

QByteArray ActivityLog::line(const ActivityRecord& r) {
  // With its offset from UTC: Qt writes a local time without one, which would
  // leave the hour after a change of clocks, or a log read in another zone,
  // in doubt.
  const QDateTime start = r.start.toOffsetFromUtc(r.start.offsetFromUtc());
  return start.toString(Qt::ISODate).toLatin1() + ',' + QByteArray::number(r.hz / 1e6, 'f', 6) +
         ',' + QByteArray::number(double(r.durationMs) / 1000.0, 'f', 1) + ',' +
         sourceName(r.source) + ',' + csvField(r.title);
}

void ActivityLog::append(const ActivityRecord& record) {
  if (!file_.isOpen()) {
    file_.setFileName(path_);
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Append))
      throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(path_, file_.errorString()));
    if (file_.size() == 0) {
      file_.write(QByteArray(Header) + '\n');
    } else if (endsMidLine(path_)) {
      // The last run died writing a line: ours start on a line of their own.
      file_.write("\n");
    }
  }
  const QByteArray text = line(record) + '\n';
  if (file_.write(text) != text.size() || !file_.flush()) {
    const QString why = file_.errorString();
    file_.close();
    throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(path_, why));
  }
}

std::vector<ActivityRecord> ActivityLog::read(const QString& path, const QDateTime& since) {
  std::vector<ActivityRecord> records;
  // Compared in UTC: a comparison with a local time looks the time zone up
  // again (a stat of /etc/localtime) for every line.
  const QDateTime from = since.toUTC();
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly) || !file.seek(whereTheDayBegins(file, from))) return records;
  while (!file.atEnd()) {
    const QByteArray text = nextLine(file);
    if (!text.endsWith('\n')) break;  // cut short: the process died writing it
    // The day before `since` is passed over on its start alone.
    const qsizetype comma = text.indexOf(',');
    if (comma > 0) {
      const QDateTime start = startTime(text.left(comma));
      if (start.isValid() && start < from) continue;
    }
    ActivityRecord r;
    if (parseRecord(text, r) && r.start >= from) records.push_back(std::move(r));
  }
  return records;
}
