// The activity log reader on any file: it returns only records that started
// at or after the time asked for, with sound fields, and what it returns,
// written again as the log writes it, reads back to the same lines.
#include <QFile>
#include <cstdint>

#include "FuzzSupport.h"
#include "radio/ActivityLog.h"

namespace {

const QDateTime kSince(QDate(2026, 12, 17), QTime(0, 0), Qt::OffsetFromUTC, 3600);

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray linesOf(const std::vector<ActivityRecord>& records) {
  QByteArray text = QByteArray(ActivityLog::Header) + '\n';
  for (const ActivityRecord& r : records) text += ActivityLog::line(r) + '\n';
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::ensureApplication();
  const QString path = fuzz::scratchDirectory() + QStringLiteral("/activity.csv");
  if (!writeFile(path, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)))) return 0;
  const std::vector<ActivityRecord> records = ActivityLog::read(path, kSince);
  for (const ActivityRecord& r : records) {
    FUZZ_CHECK(r.start.isValid() && r.start >= kSince);
    FUZZ_CHECK(r.hz > 0 && r.durationMs >= 0);
    FUZZ_CHECK(r.title.size() <= 1024);
  }
  // Written as the log writes, read back, and written again: the same lines.
  const QByteArray once = linesOf(records);
  FUZZ_CHECK(writeFile(path, once));
  FUZZ_CHECK(linesOf(ActivityLog::read(path, kSince)) == once);
  return 0;
}
