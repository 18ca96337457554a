#include "radio/ChannelLists.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <set>
#include <vector>

#include "link/PlatformError.h"
#include "radio/ChannelTable.h"
#include "radio/IntegerParse.h"

namespace {

QString counted(qsizetype n, const char* one, const char* many) {
  return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
}

// The lines of a list, at most listAtMost of them, and how many more.
void appendList(QStringList& out, const QStringList& items, int listAtMost) {
  for (int i = 0; i < items.size() && i < listAtMost; ++i) out << items[i];
  if (items.size() > listAtMost)
    out << QStringLiteral("... and %1 more").arg(items.size() - listAtMost);
}

// The largest number the nine characters of CH hold.
constexpr long long kHighestChannelNumber = 999999999;

// Numbers for `count` new channels: on from the highest channel number the
// table holds (CH is the operator's free text, so only the records whose CH
// is a number count), or, where that would run past what CH holds, the
// lowest numbers not in use.
std::vector<long long> newChannelNumbers(ChannelTable& table, std::size_t count) {
  std::set<long long> used;
  for (int row = 0; row < table.count(); ++row) {
    bool ok = false;
    const long long n = table.fieldAt(row, ChannelTable::CH).trimmed().toLongLong(&ok);
    if (ok) used.insert(n);
  }
  const long long next = used.empty() ? 0 : std::max(0LL, *used.rbegin() + 1);
  std::vector<long long> numbers;
  numbers.reserve(count);
  const bool fits = next + static_cast<long long>(count) - 1 <= kHighestChannelNumber;
  for (long long n = fits ? next : 0; numbers.size() < count; ++n)
    if (fits || !used.contains(n)) numbers.push_back(n);
  return numbers;
}

}  // namespace

ChannelImport importChirpFile(ChannelTable& table, const QString& path,
                              const std::function<bool(int)>& progress) {
  ChannelImport result;
  result.path = path;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw PlatformError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));
  if (file.size() > MaxChannelListBytes)
    throw PlatformError(QStringLiteral("%1 is too large for a channel list (%2 MB at most)")
                            .arg(path)
                            .arg(MaxChannelListBytes / (1024 * 1024)));
  const QByteArray bytes = file.read(MaxChannelListBytes + 1);
  if (file.error() != QFileDevice::NoError)
    throw PlatformError(QStringLiteral("Cannot read %1: %2").arg(path, file.errorString()));

  // Reading the file is most of the work; storing the records the rest.
  const auto reading = [&](qint64 done, qint64 total) {
    return !progress || progress(total > 0 ? int(done * 800 / total) : 800);
  };
  result.read = readChirpCsv(bytes, reading);
  if (!result.read.error.isEmpty())
    throw PlatformError(path + QLatin1Char(' ') + result.read.error);
  if (result.read.cancelled) {
    result.cancelled = true;
    return result;
  }

  std::vector<ChannelTable::Record> records;
  records.reserve(result.read.channels.size());
  const std::vector<long long> numbers = newChannelNumbers(table, result.read.channels.size());
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const ChannelEntry& c = result.read.channels[i];
    records.push_back({QString::number(numbers[i]), QString::number(c.rxHz),
                       QString::number(c.txHz), c.name, c.skip});
  }
  bool cancelled = false;
  table.appendAll(records, [&](int done, int total) {
    cancelled = progress && !progress(800 + (total > 0 ? done * 200 / total : 200));
    return !cancelled;
  });
  result.cancelled = cancelled;
  if (!cancelled) result.added = int(records.size());
  return result;
}

QString importSummary(const ChannelImport& import, int listAtMost) {
  const ChirpImport& read = import.read;
  QStringList out;
  if (import.added > 0)
    out << QStringLiteral("Added %1 from %2.")
               .arg(counted(import.added, "channel", "channels"), import.path);
  else
    out << QStringLiteral("No channel was added from %1.").arg(import.path);
  if (import.added > 0 && read.receiveOnly > 0)
    out << QStringLiteral(
               "%1 (Duplex off) stored with TX = RX: the table has no receive-only "
               "mark.")
               .arg(counted(read.receiveOnly, "receive-only channel", "receive-only channels"));
  if (import.added > 0 && read.transliterated > 0)
    out << QStringLiteral("%1 changed to fit the table's character set.")
               .arg(counted(read.transliterated, "name", "names"));
  if (!read.skipped.empty()) {
    out << QStringLiteral("Skipped %1:")
               .arg(counted(qsizetype(read.skipped.size()), "row", "rows"));
    QStringList rows;
    for (const SkippedRow& s : read.skipped)
      rows << QStringLiteral("line %1: %2").arg(s.line).arg(s.reason);
    appendList(out, rows, listAtMost);
  } else if (import.added == 0) {
    out << QStringLiteral("The list holds no channels.");
  }
  return out.join(QLatin1Char('\n'));
}

ChannelExport exportChirpFile(ChannelTable& table, const QString& path) {
  ChannelExport result;
  result.path = path;
  std::vector<ChannelEntry> entries;
  const int n = table.count();
  entries.reserve(std::size_t(n));
  for (int row = 0; row < n; ++row) {
    const QString rx = table.fieldAt(row, ChannelTable::RXFREQ).trimmed();
    const QString tx = table.fieldAt(row, ChannelTable::TXFREQ).trimmed();
    const IntegerParse rxHz = parseInteger(rx);
    const IntegerParse txHz = parseInteger(tx);
    const auto fits = [](const IntegerParse& p) {
      return p.ok && p.value >= 0 && p.value <= 0xFFFFFFFFLL;
    };
    if (!fits(rxHz) || !fits(txHz)) {
      result.leftOut << QStringLiteral("record %1 (CH %2): RXFREQ \"%3\", TXFREQ \"%4\"")
                            .arg(row + 1)
                            .arg(table.fieldAt(row, ChannelTable::CH).trimmed(), rx, tx);
      continue;
    }
    entries.push_back({table.fieldAt(row, ChannelTable::TITLE).trimmed(), std::uint32_t(rxHz.value),
                       std::uint32_t(txHz.value), table.isSkipped(row)});
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
  file.write(writeChirpCsv(entries));
  if (!file.commit())
    throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(path, file.errorString()));
  result.written = int(entries.size());
  return result;
}

QString exportSummary(const ChannelExport& exported, int listAtMost) {
  QStringList out;
  out << QStringLiteral("Wrote %1 to %2.")
             .arg(counted(exported.written, "channel", "channels"), exported.path);
  if (!exported.leftOut.isEmpty()) {
    out << QStringLiteral("Left out %1 whose frequencies are not numbers:")
               .arg(counted(exported.leftOut.size(), "record", "records"));
    appendList(out, exported.leftOut, listAtMost);
  }
  return out.join(QLatin1Char('\n'));
}
