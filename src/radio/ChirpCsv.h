#pragma once
// CHIRP's generic CSV memory lists, the files CHIRP and many other radio
// programming tools exchange, read into channel-table entries and written
// from them. Works on a file's bytes: opening, reading and writing the file
// is the caller's.
//
// Reading finds the columns by their names in the first line (only Location
// and Frequency are required; others may be missing, in any order, or unknown
// and ignored). Text is UTF-8, with or without a byte order mark; a file that
// is not valid UTF-8 is read as Windows-1252, as old CHIRP versions on Windows
// wrote it. Lines whose first field begins with '#' are comments, as in CHIRP,
// and blank lines are passed over.
//
// A refused file's error is a phrase that reads after the file's name, so the
// caller shows it as "<file> " + error:
//   "is empty"
//   "is not a CSV text file"
//   "has no Location and Frequency columns in its first line"
//   "has no Location column in its first line"
//   "has no Frequency column in its first line"
// A row that cannot become a channel is skipped with a reason that reads on
// its own, such as "145.1234567 is not a frequency" or
// "480.000000 MHz is outside 136-178 and 403-470 MHz".
#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <vector>

// One channel as the channel table stores it.
struct ChannelEntry {
  QString name;  // fits Windows-1251, at most 32 characters (the table's TITLE width)
  std::uint32_t rxHz = 0;
  std::uint32_t txHz = 0;
  bool skip = false;  // CHIRP's Skip "S": a channel the memory scan passes over
  bool operator==(const ChannelEntry&) const = default;
};

// A data row that did not become a channel.
struct SkippedRow {
  int line = 0;    // 1-based line in the file where the row starts (the header is line 1)
  QString reason;  // short, reads on its own
};

// What a file held.
struct ChirpImport {
  QString error;           // non-empty: the whole file is refused and nothing else is set
  bool cancelled = false;  // progress said stop: nothing is kept
  std::vector<ChannelEntry> channels;  // in file order
  std::vector<SkippedRow> skipped;     // in file order
  int receiveOnly = 0;                 // rows with Duplex "off", stored with TX = RX
  int transliterated = 0;              // names changed to fit Windows-1251
};

// The name column's width in the channel table.
inline constexpr int kChannelNameWidth = 32;

// Reads a CHIRP CSV file. A row imports when its Frequency lies in one of the
// radio's bands (136-178 or 403-470 MHz, each top edge excluded) and its
// transmit frequency, from Duplex and Offset, is not below zero and fits the
// table's nine digits of Hz. A transmit frequency outside the bands is kept.
// Names are trimmed, made to fit Windows-1251 and cut to 32 characters.
// Location is not read: the caller numbers the channels.
//
// progress(done, total) is called every thousand rows or so and once at the
// end, with the bytes read so far and the size of the file; returning false
// stops the reading: cancelled is set and channels, skipped and the counts
// are left empty.
ChirpImport readChirpCsv(const QByteArray& bytes,
                         const std::function<bool(qint64 done, qint64 total)>& progress = {});

// CHIRP's CSV file of the entries, as CHIRP itself writes one: its full
// header, one row per entry with Location numbered from 0, UTF-8 text, CRLF
// line ends and neutral values in the columns the table does not keep.
// Duplex and Offset follow CHIRP's own rule: a transmit frequency more than
// 70 MHz away from the receive frequency is written as a split, nearer ones
// as + or - with the offset, an equal one as simplex.
QByteArray writeChirpCsv(const std::vector<ChannelEntry>& entries);

// Text made to fit Windows-1251: accents dropped (é -> e, ñ -> n, Ł -> L),
// ligatures spelt out (ß -> ss, Æ -> AE), Greek transliterated to Latin
// (Αθήνα -> Athina), and anything else with no Latin form replaced by '?'.
// Everything Windows-1251 has, Cyrillic included, stays as it is; text that
// fits already comes back unchanged.
QString fitToCp1251(const QString& text);
