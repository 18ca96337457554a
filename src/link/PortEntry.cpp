#include "link/PortEntry.h"

#include <QFileInfo>

QList<PortEntry> portEntriesNamed(const QStringList& names) {
  QList<PortEntry> entries;
  entries.reserve(names.size());
  for (const QString& name : names) entries.append(PortEntry{name, name});
  return entries;
}

qsizetype indexOfPort(const QList<PortEntry>& entries, const QString& name) {
  for (qsizetype i = 0; i < entries.size(); ++i)
    if (entries[i].name == name) return i;
  // Only paths that lead to a file: "COM1" names no file here.
  if (!name.startsWith(QLatin1Char('/'))) return -1;
  const QString device = QFileInfo(name).canonicalFilePath();
  if (device.isEmpty()) return -1;
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const QString& other = entries[i].name;
    if (other.startsWith(QLatin1Char('/')) && QFileInfo(other).canonicalFilePath() == device)
      return i;
  }
  return -1;
}
