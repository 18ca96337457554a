#pragma once
// Channel lists in CHIRP's CSV format, in and out of the channel table: the
// repeater lists and channel plans radio amateurs share, and a way to take
// the table's channels to another radio.
#include <QString>
#include <QStringList>
#include <functional>

#include "radio/ChirpCsv.h"

class ChannelTable;

struct ChannelImport {
  QString path;
  ChirpImport read;  // what the file held: its channels, the rows skipped and why
  int added = 0;
  bool cancelled = false;
};

// Larger files are refused rather than read into memory.
inline constexpr qint64 MaxChannelListBytes = 64 * 1024 * 1024;

// Reads a CHIRP CSV file and appends its channels to the table, all of them
// or none: each a record with its name as TITLE, numbered in CH on from the
// highest number the table has, marked SKIP when the list says "S".
// progress(permille) is asked now and then; false cancels, and nothing is
// added. Throws PlatformError when the file cannot be read, is too large or
// is not a CHIRP list, and when the table cannot take the channels.
ChannelImport importChirpFile(ChannelTable& table, const QString& path,
                              const std::function<bool(int permille)>& progress = {});

// What an import did, in words for the operator, listing at most listAtMost
// of the rows skipped.
QString importSummary(const ChannelImport& import, int listAtMost);

struct ChannelExport {
  QString path;
  int written = 0;
  // Records whose frequencies are not numbers, which no list can hold: the
  // row in the table and why.
  QStringList leftOut;
};

// Writes every live record of the table as a CHIRP CSV file, in one piece:
// a file that cannot be written completely is not written at all. Throws
// PlatformError when it cannot.
ChannelExport exportChirpFile(ChannelTable& table, const QString& path);

QString exportSummary(const ChannelExport& exported, int listAtMost);
