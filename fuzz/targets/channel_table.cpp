// The channel table opener on any file: a file it refuses is left exactly as
// it was; a file it opens reads in full, takes a new record and gives it up
// again, and opens again afterwards with the records it had.
#include <QFile>
#include <cstdint>

#include "FuzzSupport.h"
#include "link/PlatformError.h"
#include "radio/ChannelTable.h"

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList rowsOf(const ChannelTable& table) {
  QStringList rows;
  for (int r = 0; r < table.count(); ++r) {
    QStringList fields;
    for (int f = 0; f < 4; ++f) fields << table.fieldAt(r, ChannelTable::Field(f));
    rows << fields.join(QLatin1Char('|'));
  }
  return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString dir = fuzz::scratchDirectory();
  const QString path = dir + QStringLiteral("/channel.dbf");
  QFile::remove(path);
  QFile::remove(dir + QStringLiteral("/channel.skip"));
  {
    QFile f(path);
    FUZZ_CHECK(f.open(QIODevice::WriteOnly));
    FUZZ_CHECK(f.write(reinterpret_cast<const char*>(data), qint64(size)) == qint64(size));
  }
  const QByteArray original = bytesOf(path);

  ChannelTable table;
  table.setFilePath(path);
  try {
    table.open();
  } catch (const PlatformError& e) {
    FUZZ_CHECK(!table.isOpen());
    FUZZ_CHECK(e.text().startsWith(QStringLiteral("Cannot open ") + path + QStringLiteral(": ")));
    FUZZ_CHECK(bytesOf(path) == original);
    return 0;
  }

  const QStringList rows = rowsOf(table);
  const int count = table.count();
  table.append();
  table.setField(ChannelTable::CH, QStringLiteral("7"));
  table.setField(ChannelTable::RXFREQ, QStringLiteral("433050000"));
  table.setField(ChannelTable::TITLE, QStringLiteral("Добавлен"));
  table.post();
  FUZZ_CHECK(table.count() == count + 1);
  FUZZ_CHECK(table.current() == count);
  FUZZ_CHECK(table.fieldAt(count, ChannelTable::RXFREQ) == QStringLiteral("433050000"));
  FUZZ_CHECK(table.fieldAt(count, ChannelTable::TITLE) == QStringLiteral("Добавлен"));
  if (count > 0) table.setSkipped(0, true);
  table.deleteCurrent();
  FUZZ_CHECK(table.count() == count);
  table.close();

  table.open();
  FUZZ_CHECK(rowsOf(table) == rows);
  FUZZ_CHECK(count == 0 || table.isSkipped(0));
  table.close();
  return 0;
}
