#pragma once
// One entry of the port selector: the name the port is opened by ("COM3",
// "SIM", a device path) and what the operator sees of it, which for a USB
// adapter is the adapter's own name.
#include <QList>
#include <QString>
#include <QStringList>

struct PortEntry {
  QString name;
  QString caption;
  bool operator==(const PortEntry&) const = default;
};

// Entries shown by the names they open.
QList<PortEntry> portEntriesNamed(const QStringList& names);
// The entry that opens the port a name means: the same name, or a path to the
// same device (/dev/ttyUSB0 and its /dev/serial/by-id/... link); -1 for none.
qsizetype indexOfPort(const QList<PortEntry>& entries, const QString& name);
