#include "panel/TrafficLog.h"

#include <QDir>
#include <QSaveFile>

#include "link/PlatformError.h"

namespace {

// The folder for the spool: the system's temporary folder, as TMPDIR names
// it. One that names no folder at all leaves Qt with an empty path, which
// would put the spool at the root of the file system: /tmp then.
QString spoolFolder() {
  const QString folder = QDir::tempPath();
  return folder.isEmpty() ? QStringLiteral("/tmp") : folder;
}

}  // namespace

TrafficLog::TrafficLog() = default;
TrafficLog::~TrafficLog() = default;

void TrafficLog::append(const QString& line) {
  const QDateTime at = now();
  if (lines_.size() >= MaxLines) {
    lines_.removeFirst();
    times_.removeFirst();
    for (auto& f : removedFirst_) f();
  }
  lines_.append(line);
  times_.append(at);
  spool(at, line);
  for (auto& f : appended_) f(line);
}

QString TrafficLog::timePrefix(const QDateTime& at) {
  return at.isValid() ? at.toString(QStringLiteral("HH:mm:ss.zzz  ")) : QString();
}

void TrafficLog::spool(const QDateTime& at, const QString& line) {
  // A spool that cannot be written (a full temporary folder) costs the saved
  // copy, never the log itself; the save says so.
  if (spoolFailed_) return;
  if (!newer_ || newerLines_ >= std::max(1, keptLines_ / 2)) {
    older_ = std::move(newer_);
    newer_ = std::make_unique<QTemporaryFile>(spoolFolder() +
                                              QStringLiteral("/ribscan-traffic-XXXXXX.log"));
    newerLines_ = 0;
    if (!newer_->open()) {
      spoolFailed_ = true;
      spoolLostLines_ = true;
      newer_.reset();
      return;
    }
  }
  const QByteArray text = at.toString(Qt::ISODateWithMs).toUtf8() + ' ' + line.toUtf8() + '\n';
  if (newer_->write(text) != text.size()) spoolLostLines_ = true;
  ++newerLines_;
}

void TrafficLog::saveTo(const QString& path) {
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly))
    throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(path, out.errorString()));
  for (QTemporaryFile* part : {older_.get(), newer_.get()}) {
    if (!part) continue;
    part->flush();
    QFile in(part->fileName());
    if (!in.open(QIODevice::ReadOnly))
      throw PlatformError(QStringLiteral("Cannot read the traffic log kept in %1: %2")
                              .arg(part->fileName(), in.errorString()));
    while (!in.atEnd()) out.write(in.read(1 << 16));
  }
  if (!out.commit())
    throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(path, out.errorString()));
  if (spoolLostLines_)
    throw PlatformError(QStringLiteral("%1 is saved, but lines of the traffic log are missing "
                                       "from it: the temporary folder %2 could not take them")
                            .arg(path, QDir::toNativeSeparators(spoolFolder())));
}
