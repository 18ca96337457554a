#pragma once
// Records of a channel table for tests: one added as the grid's new row is,
// many numbered ones to add at once, and every record read back as
// "CH|RXFREQ|TXFREQ|TITLE", with "|skip" after a record marked to skip.
#include <QString>
#include <QStringList>
#include <vector>

#include "radio/ChannelTable.h"

inline void addRecord(ChannelTable& table, const QString& ch, const QString& rx, const QString& tx,
                      const QString& title = {}) {
  table.append();
  table.setField(ChannelTable::CH, ch);
  table.setField(ChannelTable::RXFREQ, rx);
  table.setField(ChannelTable::TXFREQ, tx);
  if (!title.isEmpty()) table.setField(ChannelTable::TITLE, title);
  table.post();
}

// `count` records on 433 MHz, their CH numbers `first`, first + 1, ...
inline std::vector<ChannelTable::Record> numberedRecords(int first, int count) {
  std::vector<ChannelTable::Record> records(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i)
    records[std::size_t(i)] = {QString::number(first + i), QStringLiteral("433000000"),
                               QStringLiteral("433000000"), QString()};
  return records;
}

inline QStringList recordRows(const ChannelTable& table) {
  QStringList out;
  for (int r = 0; r < table.count(); ++r) {
    QStringList f;
    for (int c = 0; c < 4; ++c) f << table.fieldAt(r, ChannelTable::Field(c));
    if (table.isSkipped(r)) f << QStringLiteral("skip");
    out << f.join(QLatin1Char('|'));
  }
  return out;
}
