#pragma once
// The memory channels' dBase table "channel.dbf": four character fields CH,
// RXFREQ, TXFREQ (9) and TITLE (32), text in Windows-1251. Every change is on
// disk (data and header) when the call returns. A file that is not a table of
// that shape is never changed. A file the program may not write is opened
// read-only: its records read as always, and every change is refused.
// Failures throw PlatformError naming the file and the cause.
//
// Records are the live (not deleted) records in stored order, numbered
// 0..count()-1 here. The table keeps a current record, and at most one pending
// (appended, not yet posted) record.
//
// Which channels the memory scan passes over is kept in a side file beside
// the table ("channel.skip" for "channel.dbf"), so that the table keeps
// exactly the four fields every reader of it expects. A mark names the
// stored record and its two frequencies; a mark whose record has gone or
// whose frequencies another tool changed no longer counts.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class ChannelTable {
 public:
  static constexpr const char* FileName = "channel.dbf";
  enum Field { CH = 0, RXFREQ = 1, TXFREQ = 2, TITLE = 3 };

  ChannelTable();
  ~ChannelTable();
  ChannelTable(const ChannelTable&) = delete;
  ChannelTable& operator=(const ChannelTable&) = delete;

  // The table "channel.dbf" in a directory (a separator is added unless the
  // directory ends in one), or a table file anywhere, by any name: that file
  // and no other is read and written.
  void setDirectory(const QString& dir);
  void setFilePath(const QString& path);
  const QString& filePath() const;
  bool exists() const;
  // Creates the file with the four fields; throws if it cannot.
  void create();
  // Opens the file; throws (and leaves the file untouched) if it is missing,
  // not dBase, truncated, of another shape, or its header does not hold
  // together (a record count with its top bit set, no 0x0D after the
  // fields, a header length that ends before it, a record length that is
  // not the fields' widths and the deletion flag). The current record is
  // the first.
  void open();
  bool isOpen() const;
  // Opened from a file the program may not write: append, deleteCurrent and
  // setFieldAt throw "The channel table ... is read-only (reason): ...".
  bool isReadOnly() const;
  void close();

  // Number of live records stored (a pending record is not counted). The
  // first count after opening reads every record's deletion mark.
  int count() const;
  // The live records are found as they are asked for. This finds them until
  // at least `rows` are known or there are no more, and says how many are
  // known: min(rows, count()) or more. A grid asks for the rows it shows.
  int findRows(int rows) const;
  // Every live record has been found: findRows() gives count().
  bool allRowsFound() const;
  bool isEmpty() const;
  // The current record's number, -1 when there is none; while a record is
  // pending it is the pending record, numbered count().
  int current() const;
  // Moving the current record settles a pending record first, as a data
  // grid does when its cursor leaves a new row: posted when a field was set,
  // dropped when it was left unchanged. A row out of range goes to the
  // nearest record.
  void setCurrent(int row);
  void first();

  // Appends a pending record at the end (posting a pending edit first).
  void append();
  bool hasPending() const;
  // Whether a field of the pending record has been set.
  bool pendingChanged() const;
  // Settles the pending record as a data grid does when it loses the focus:
  // posted when a field was set, dropped when it was left unchanged. Without
  // a pending record it does nothing, even on a table that is not open.
  void leavePending();
  // Sets a field of the pending record (cut to the field's width). Text that
  // Windows-1251 cannot hold is refused here and in setFieldAt.
  void setField(Field field, const QString& text);
  // Writes the pending record; it becomes the current record.
  void post();
  // Drops the pending record.
  void cancel();
  // Deletes the current record (marked deleted as dBase does); the record
  // after it becomes current, or the one before at the end. A pending record
  // is dropped instead.
  void deleteCurrent();

  // A field of the current record; nullopt when blank or when there is no
  // record ("no value").
  std::optional<QString> field(Field field) const;
  // A field of any live record, for the grid (row count() is the pending
  // record).
  QString fieldAt(int row, Field field) const;
  // In-place edit of a stored record, written at once.
  void setFieldAt(int row, Field field, const QString& text);

  // A record to store, its fields as text.
  struct Record {
    QString ch, rxfreq, txfreq, title;
    bool skip = false;
  };
  // Appends the records all together or not at all (a pending record is
  // settled first). They are written after the last record and join the
  // table only when the header's count takes them in, as the last step: a
  // failure, or progress(done, total) answering false while they are
  // prepared, leaves the file as it was, and a process killed half-way leaves
  // a table that opens with its old records. The current record stays.
  void appendAll(const std::vector<Record>& records,
                 const std::function<bool(int done, int total)>& progress = {});

  // The memory scan passes over this record (a pending record never).
  bool isSkipped(int row) const;
  // Marks or unmarks a stored record, written to the side file at once.
  void setSkipped(int row, bool skip);
  // The side file of the skip marks.
  QString skipFilePath() const;

  // Told after every change of the records (count, contents, current).
  std::function<void()> onChanged;

 private:
  void requireOpen() const;
  void refuseIfReadOnly() const;
  int rowsThrough(int row) const;
  QString storedField(int stored, Field field) const;
  void loadSkipMarks();
  // Writes the marks to the side file in one piece; false when it cannot.
  bool saveSkipMarks(QString* error) const;
  struct Impl;
  Impl* d;
};
