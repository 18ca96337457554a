#include "radio/ActivityLog.h"

#include <QFileInfo>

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

// A CSV field: quoted when it holds a comma, a quote or a line break.
QByteArray csvField(const QString& text) {
  QByteArray bytes = text.toUtf8();
  if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\n') &&
      !bytes.contains('\r'))
    return bytes;
  bytes.replace("\"", "\"\"");
  return '"' + bytes + '"';
}

// The fields of one CSV line (no line breaks inside: the log writes none
// that are not quoted, and a title holds none).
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

}  // namespace

QString ActivityLog::pathBeside(const QString& tableFilePath) {
  return QFileInfo(tableFilePath).absolutePath() + QLatin1Char('/') + QLatin1String(FileName);
}

QByteArray ActivityLog::line(const ActivityRecord& r) {
  return r.start.toString(Qt::ISODate).toLatin1() + ',' + QByteArray::number(r.hz / 1e6, 'f', 6) +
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
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return records;
  while (!file.atEnd()) {
    QByteArray text = file.readLine();
    if (!text.endsWith('\n')) break;  // cut short: the process died writing it
    text.chop(text.endsWith("\r\n") ? 2 : 1);
    const QList<QByteArray> f = csvFields(text);
    if (f.size() != 5) continue;
    ActivityRecord r;
    r.start = QDateTime::fromString(QString::fromLatin1(f[0]), Qt::ISODate);
    bool mhzOk = false;
    bool secondsOk = false;
    const double mhz = f[1].toDouble(&mhzOk);
    const double seconds = f[2].toDouble(&secondsOk);
    if (!r.start.isValid() || !mhzOk || !secondsOk || mhz <= 0 || mhz >= 4294 || seconds < 0)
      continue;
    r.hz = static_cast<std::uint32_t>(mhz * 1e6 + 0.5);
    r.durationMs = static_cast<qint64>(seconds * 1000 + 0.5);
    if (f[3] == "memory")
      r.source = TunedSource::Memory;
    else if (f[3] == "priority")
      r.source = TunedSource::Priority;
    else if (f[3] != "vfo")
      continue;
    r.title = QString::fromUtf8(f[4]);
    if (r.start >= since) records.push_back(std::move(r));
  }
  return records;
}
