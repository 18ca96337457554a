#include "radio/ChannelTable.h"

#include <fcntl.h>
#include <shapefil.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "link/PlatformError.h"
#include "protocol/Cp1251.h"

namespace {

struct FieldDef {
  const char* name;
  int width;
};
constexpr std::array<FieldDef, 4> kFields = {
    {{"CH", 9}, {"RXFREQ", 9}, {"TXFREQ", 9}, {"TITLE", 32}}};
// One deletion flag byte and the four fields.
constexpr int kRecordLength = 1 + 9 + 9 + 9 + 32;
// Language driver 201 marks the text as Windows-1251.
constexpr const char* kCodePage = "LDID/201";

// shapelib reports its problems through a hook; we keep the last message so
// that our own error text can carry it, and keep stderr quiet.
QString lastLibraryMessage;
void keepLibraryMessage(const char* message) {
  lastLibraryMessage = QString::fromLocal8Bit(message);
}

// shapelib opens "<name without its extension>.dbf" (or ".DBF") whatever
// name it is given, reads a ".cpg" file beside it and removes one when it
// creates a table. The table is the file the operator named and nothing else:
// the library's file hooks open that file for the table's name, and no other
// file at all.
QByteArray libraryTablePath;

SAFile openTableOnly(const char* name, const char* access) {
  const std::size_t n = std::strlen(name);
  const bool tableName =
      n >= 4 && (std::strcmp(name + n - 4, ".dbf") == 0 || std::strcmp(name + n - 4, ".DBF") == 0);
  if (!tableName || libraryTablePath.isEmpty()) {
    errno = ENOENT;
    return nullptr;
  }
  return reinterpret_cast<SAFile>(std::fopen(libraryTablePath.constData(), access));
}

int removeNothing(const char*) { return 0; }

SAHooks quietHooks(const QString& path) {
  SAHooks hooks;
  SASetupDefaultHooks(&hooks);
  hooks.Error = keepLibraryMessage;
  hooks.FOpen = openTableOnly;
  hooks.Remove = removeNothing;
  libraryTablePath = QFile::encodeName(path);
  lastLibraryMessage.clear();
  return hooks;
}

DBFHandle openDbf(const QString& path, const char* access) {
  SAHooks hooks = quietHooks(path);
  return DBFOpenLL(libraryTablePath.constData(), access, &hooks);
}

std::uint32_t littleEndian32(const unsigned char* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
         std::uint32_t(p[3]) << 24;
}

// The version bytes of dBase III and later, FoxBASE and Visual FoxPro tables.
bool isDbaseVersion(unsigned char v) {
  // clang-format off
  switch (v) {
    case 0x02: case 0x03: case 0x04: case 0x05: case 0x30: case 0x31: case 0x32:
    case 0x43: case 0x63: case 0x83: case 0x8B: case 0xCB: case 0xF5: case 0xFB:
      return true;
    default:
      return false;
  }
  // clang-format on
}

// The start of a table, as far as its header can reach (its length is 16
// bits): the first block, which holds the header of any table of a few
// fields, and the rest only when the fields' end mark is not in it.
QByteArray readHeader(QFile& file) {
  constexpr int kFirst = 4096, kMost = 65536;
  QByteArray head = file.read(kFirst);
  int end = 32;
  while (end < head.size() && head[end] != '\x0D') end += 32;
  if (end >= kFirst) head += file.read(kMost - kFirst);
  return head;
}

// Why a file is not a channel table, or nothing when it is one. The whole
// header is checked here, read-only, because the library believes whatever
// the header says: a count with its top bit set, a header length that cuts a
// field in two or a record length that is not the sum of the fields would
// have it read and write at the wrong places. head holds the start of the
// file as readHeader gives it: at least up to the fields' end mark, or the
// 65 535 bytes a header can have, or the whole file.
std::optional<QString> headerProblem(const QByteArray& head, qint64 fileSize) {
  const auto at = [&head](int i) { return static_cast<unsigned char>(head[i]); };
  if (head.isEmpty() || !isDbaseVersion(at(0))) return QStringLiteral("it is not a dBase table");
  if (head.size() < 32) return QStringLiteral("it is truncated");
  const std::uint32_t count =
      littleEndian32(reinterpret_cast<const unsigned char*>(head.data()) + 4);
  const int headerLength = at(8) | at(9) << 8;
  const int recordLength = at(10) | at(11) << 8;
  // dBase keeps the count in 31 bits; the library would read a top bit as
  // a negative count or drop it.
  if (count & 0x80000000u) return QStringLiteral("its record count is damaged");
  if (headerLength > fileSize) return QStringLiteral("it is truncated");

  // Field descriptors of 32 bytes each follow the first 32 bytes, and a
  // 0x0D ends them, inside the header.
  int end = 32;
  while (end < head.size() && at(end) != 0x0D) end += 32;
  if (end >= head.size()) return QStringLiteral("its header has no end mark");
  if (end >= headerLength) return QStringLiteral("its header length does not fit its fields");
  struct Descriptor {
    QByteArray name;
    char type;
    int width;
    int decimals;
  };
  std::vector<Descriptor> fields;
  for (int offset = 32; offset < end; offset += 32) {
    const char* d = head.constData() + offset;
    fields.push_back(
        {QByteArray(d, int(qstrnlen(d, 11))), d[11], at(offset + 16), at(offset + 17)});
  }
  int widths = 0;
  for (const Descriptor& f : fields) widths += f.width;
  if (recordLength != 1 + widths)
    return QStringLiteral("its record length does not match its fields");

  bool ours = fields.size() == kFields.size();
  for (std::size_t i = 0; ours && i < fields.size(); ++i)
    ours = fields[i].name == kFields[i].name && fields[i].type == 'C' &&
           fields[i].width == kFields[i].width && fields[i].decimals == 0;
  if (!ours) return QStringLiteral("its fields are not CH, RXFREQ, TXFREQ and TITLE");

  if (qint64(headerLength) + qint64(count) * recordLength > fileSize)
    return QStringLiteral("it is truncated");
  return std::nullopt;
}

}  // namespace

struct ChannelTable::Impl {
  QString path;
  bool readOnly = false;
  QString readOnlyReason;
  DBFHandle h = nullptr;
  // Stored record numbers of the live records found so far, in stored order.
  std::vector<int> live;
  // The records of the file as opened whose deletion marks have been read;
  // records added later are in `live` from the start.
  int looked = 0;
  int storedAtOpen = 0;
  int cur = -1;
  bool pending = false;
  bool pendingModified = false;
  std::array<QString, 4> pendingValues;
  // Stored record numbers the memory scan passes over.
  std::set<int> skipped;

  // Reads the deletion marks of the next records not yet looked at.
  void lookFurther();
};

ChannelTable::ChannelTable() : d(new Impl) {}

ChannelTable::~ChannelTable() {
  close();
  delete d;
}

void ChannelTable::setDirectory(const QString& dir) {
  QString path = dir;
  if (!path.endsWith(QLatin1Char('/'))) path += QLatin1Char('/');
  d->path = path + QLatin1String(FileName);
}

void ChannelTable::setFilePath(const QString& path) { d->path = path; }

const QString& ChannelTable::filePath() const { return d->path; }

bool ChannelTable::isReadOnly() const { return d->readOnly; }

void ChannelTable::refuseIfReadOnly() const {
  if (d->readOnly)
    throw PlatformError(
        QStringLiteral("The channel table %1 is read-only (%2): it cannot be changed")
            .arg(filePath(), d->readOnlyReason));
}

bool ChannelTable::exists() const { return QFileInfo::exists(filePath()); }

void ChannelTable::create() {
  const QString path = filePath();
  // Creating truncates: never do that to a file someone already has.
  if (QFileInfo::exists(path))
    throw PlatformError(QStringLiteral("Cannot create %1: the file already exists").arg(path));
  SAHooks hooks = quietHooks(path);
  errno = 0;
  DBFHandle h = DBFCreateLL(libraryTablePath.constData(), kCodePage, &hooks);
  if (!h) {
    const QString why = errno ? QString::fromLocal8Bit(std::strerror(errno)) : lastLibraryMessage;
    throw PlatformError(QStringLiteral("Cannot create %1: %2").arg(path, why));
  }
  bool ok = true;
  for (const auto& f : kFields) ok = ok && DBFAddField(h, f.name, FTString, f.width, 0) >= 0;
  DBFClose(h);
  if (!ok) {
    // The half-made file is ours from a moment ago; leaving it would make
    // every later start refuse it.
    QFile::remove(path);
    throw PlatformError(QStringLiteral("Cannot create %1: %2").arg(path, lastLibraryMessage));
  }
  // The new file and its name in the directory reach the disk before the
  // first record is written to it.
  const auto sync = [](const QString& name) {
    const int fd = ::open(QFile::encodeName(name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd == -1) return;
    ::fsync(fd);
    ::close(fd);
  };
  sync(path);
  sync(QFileInfo(path).absolutePath());
}

void ChannelTable::open() {
  close();
  const QString path = filePath();
  const QFileInfo info(path);
  if (!info.exists())
    throw PlatformError(QStringLiteral("Cannot open %1: the file does not exist").arg(path));

  // Look at the file read-only first: a file of any other shape is refused
  // before anything could write to it.
  {
    QFile raw(path);
    if (!raw.open(QIODevice::ReadOnly))
      throw PlatformError(QStringLiteral("Cannot open %1: %2").arg(path, raw.errorString()));
    const QByteArray head = readHeader(raw);
    if (const auto problem = headerProblem(head, raw.size()))
      throw PlatformError(QStringLiteral("Cannot open %1: %2").arg(path, *problem));
  }

  // A file we may not write (a read-only file system, another user's file)
  // is still worth reading: its channels show and recall, and changes are
  // refused with the reason. The library's own open tries other files too,
  // so the reason is asked of the system directly.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CLOEXEC);
  const int writeError = fd == -1 ? errno : 0;
  if (fd != -1) ::close(fd);
  const bool readOnly = writeError == EACCES || writeError == EPERM || writeError == EROFS;
  if (writeError && !readOnly)
    throw PlatformError(QStringLiteral("Cannot open %1 for writing: %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(writeError))));
  DBFHandle h = openDbf(path, readOnly ? "rb" : "r+b");
  if (!h) throw PlatformError(QStringLiteral("Cannot open %1: %2").arg(path, lastLibraryMessage));
  // The file may have changed since it was checked; what the library has read
  // must still be the shape checked, or nothing is written through it.
  if (DBFGetFieldCount(h) != int(kFields.size()) || h->nRecordLength != kRecordLength ||
      h->nRecords < 0 ||
      qint64(h->nHeaderLength) + qint64(h->nRecords) * kRecordLength > QFileInfo(path).size()) {
    DBFClose(h);
    throw PlatformError(QStringLiteral("Cannot open %1: it is truncated or damaged").arg(path));
  }
  d->h = h;
  d->readOnly = readOnly;
  d->readOnlyReason = readOnly ? QString::fromLocal8Bit(std::strerror(writeError)) : QString();
  const int n = DBFGetRecordCount(h);
  d->live.clear();
  // The live records are found as they are asked for: a table of 100 000
  // channels opens as fast as one of ten, and its marks are read once, when
  // something needs them all (a count, the memory scan, an Add).
  d->looked = 0;
  d->storedAtOpen = n;
  d->cur = findRows(1) > 0 ? 0 : -1;
  loadSkipMarks();
  if (onChanged) onChanged();
}

void ChannelTable::Impl::lookFurther() {
  // The deletion mark is the first byte of each record, at the offsets the
  // library has read from the header; the records are read a block at a
  // time, and their marks picked out. Only '*' marks a deleted record, as
  // the library reads the mark (DBFIsRecordDeleted) and dBase writes it; a
  // record with any other byte there is live. (dbfread lists such a record
  // neither as live nor as deleted; every file the program writes has ' ' or
  // '*'.) Every change the program makes is flushed to the file at once, so
  // reading the file beside the library's stream sees it.
  constexpr int kRecordsPerRead = 256;
  const int wanted = std::min(kRecordsPerRead, storedAtOpen - looked);
  const qint64 recordLength = h->nRecordLength;
  QByteArray block(qsizetype(wanted * recordLength), '\0');
  const int fd = fileno(reinterpret_cast<FILE*>(h->fp));
  const qint64 offset = h->nHeaderLength + looked * recordLength;
  qint64 got = 0;
  while (got < block.size()) {
    const ssize_t r =
        ::pread(fd, block.data() + got, std::size_t(block.size() - got), offset + got);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) break;
    got += r;
  }
  const int records = int(got / recordLength);
  for (int i = 0; i < records; ++i)
    if (block[qsizetype(i * recordLength)] != '*') live.push_back(looked + i);
  looked += records;
  // A file cut short under the program ends where it ends.
  if (records < wanted) storedAtOpen = looked;
  // Room for the channels the operator adds in this session, so that an Add
  // does not copy the whole index of a large table.
  if (looked == storedAtOpen) live.reserve(live.size() + live.size() / 4 + 64);
}

int ChannelTable::findRows(int rows) const {
  requireOpen();
  while (int(d->live.size()) < rows && d->looked < d->storedAtOpen) d->lookFurther();
  return int(d->live.size());
}

bool ChannelTable::allRowsFound() const { return !d->h || d->looked >= d->storedAtOpen; }

bool ChannelTable::isEmpty() const { return findRows(1) == 0; }

// The rows up to and including `row` that exist, found first.
int ChannelTable::rowsThrough(int row) const {
  return findRows(row < 0 ? 1 : row == INT_MAX ? row : row + 1);
}

void ChannelTable::requireOpen() const {
  if (!d->h)
    throw PlatformError(QStringLiteral("The channel table %1 is not open").arg(filePath()));
}

bool ChannelTable::isOpen() const { return d->h != nullptr; }

void ChannelTable::close() {
  if (!d->h) return;
  DBFClose(d->h);
  d->h = nullptr;
  d->live.clear();
  d->looked = d->storedAtOpen = 0;
  d->cur = -1;
  d->pending = false;
  d->pendingModified = false;
  d->readOnly = false;
  d->skipped.clear();
}

int ChannelTable::count() const { return findRows(INT_MAX); }

int ChannelTable::current() const {
  if (d->pending) return int(d->live.size());
  return d->cur;
}

// Leaving a pending record posts it when something was typed into it and
// drops it otherwise, as a data grid does when the cursor moves on.
static void settlePending(ChannelTable& t, bool modified) {
  if (!t.hasPending()) return;
  if (modified)
    t.post();
  else
    t.cancel();
}

void ChannelTable::setCurrent(int row) {
  requireOpen();
  if (d->pending && row == count()) return;
  settlePending(*this, d->pendingModified);
  // Found up to the row, or all of them when it is past the end.
  const int n = rowsThrough(row);
  const int target = n == 0 ? -1 : std::clamp(row, 0, n - 1);
  if (target == d->cur) return;
  d->cur = target;
  if (onChanged) onChanged();
}

void ChannelTable::first() {
  requireOpen();
  settlePending(*this, d->pendingModified);
  const int target = isEmpty() ? -1 : 0;
  if (target == d->cur) return;
  d->cur = target;
  if (onChanged) onChanged();
}

void ChannelTable::append() {
  count();
  refuseIfReadOnly();
  settlePending(*this, d->pendingModified);
  d->pending = true;
  d->pendingModified = false;
  d->pendingValues = {};
  if (onChanged) onChanged();
}

bool ChannelTable::hasPending() const { return d->pending; }

bool ChannelTable::pendingChanged() const { return d->pending && d->pendingModified; }

void ChannelTable::leavePending() { settlePending(*this, d->pendingModified); }

// The bytes stored for a text: cut to the field's width, in Windows-1251.
static QByteArray storedBytes(const QString& path, ChannelTable::Field field, const QString& text) {
  const QString cut = text.left(kFields[field].width);
  const auto bytes = cp1251Encode(cut);
  if (!bytes) {
    QString bad;
    for (QChar c : cut)
      if (!unicodeToCp1251(c)) bad += c;
    throw PlatformError(QStringLiteral("The %1 contains characters that %2 cannot store: %3")
                            .arg(field == ChannelTable::TITLE
                                     ? QStringLiteral("title")
                                     : QString::fromLatin1(kFields[field].name),
                                 QFileInfo(path).fileName(), bad));
  }
  return *bytes;
}

void ChannelTable::setField(Field field, const QString& text) {
  requireOpen();
  if (!d->pending)
    throw PlatformError(
        QStringLiteral("The channel table %1 has no new record to fill in").arg(filePath()));
  storedBytes(filePath(), field, text);  // refuse what could not be posted
  d->pendingValues[field] = text.left(kFields[field].width);
  d->pendingModified = true;
  if (onChanged) onChanged();
}

// Every change goes to the file at once: the record and the header with its
// record count, out of the stream's buffer, so that a process killed right
// after the call loses nothing, and onto the disk, so that a power cut does
// not either. fdatasync leaves out only the times of the file.
static void commit(DBFHandle h, const QString& path) {
  DBFUpdateHeader(h);
  auto* fp = reinterpret_cast<FILE*>(h->fp);
  if (std::fflush(fp) != 0 || std::ferror(fp) || ::fdatasync(fileno(fp)) != 0) {
    std::clearerr(fp);
    throw PlatformError(QStringLiteral("Cannot write %1: %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
  }
}

void ChannelTable::post() {
  count();
  if (!d->pending)
    throw PlatformError(
        QStringLiteral("The channel table %1 has no new record to post").arg(filePath()));
  const QString path = filePath();
  std::array<QByteArray, 4> bytes;
  for (int f = 0; f < 4; ++f) bytes[f] = storedBytes(path, Field(f), d->pendingValues[f]);
  const int record = DBFGetRecordCount(d->h);
  bool ok = true;
  for (int f = 0; f < 4; ++f)
    ok = DBFWriteStringAttribute(d->h, record, f, bytes[f].constData()) && ok;
  commit(d->h, path);
  if (!ok) throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(path, lastLibraryMessage));
  d->live.push_back(record);
  d->cur = int(d->live.size()) - 1;
  d->pending = false;
  d->pendingModified = false;
  d->pendingValues = {};
  if (onChanged) onChanged();
}

void ChannelTable::cancel() {
  if (!d->pending) return;
  d->pending = false;
  d->pendingModified = false;
  d->pendingValues = {};
  if (onChanged) onChanged();
}

void ChannelTable::deleteCurrent() {
  requireOpen();
  refuseIfReadOnly();
  if (d->pending) {
    cancel();
    return;
  }
  if (d->cur < 0)
    throw PlatformError(
        QStringLiteral("Cannot delete: the channel table %1 is empty").arg(filePath()));
  const int stored = d->live[d->cur];
  if (!DBFMarkRecordDeleted(d->h, stored, 1))
    throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(filePath(), lastLibraryMessage));
  commit(d->h, filePath());
  d->live.erase(d->live.begin() + d->cur);
  // A mark left behind for a deleted record no longer counts when the table
  // is next opened, so a side file that cannot be written here does no harm.
  if (d->skipped.erase(stored)) saveSkipMarks(nullptr);
  // The record after the deleted one becomes current, or the one before at
  // the end of the table.
  if (d->cur >= rowsThrough(d->cur)) d->cur = int(d->live.size()) - 1;
  if (onChanged) onChanged();
}

std::optional<QString> ChannelTable::field(Field field) const {
  requireOpen();
  if (d->pending) {
    const QString v = d->pendingValues[field].trimmed();
    if (v.isEmpty()) return std::nullopt;
    return v;
  }
  if (d->cur < 0) return std::nullopt;
  const QString v = fieldAt(d->cur, field);
  if (v.isEmpty()) return std::nullopt;
  return v;
}

QString ChannelTable::fieldAt(int row, Field field) const {
  requireOpen();
  if (d->pending && row == count()) return d->pendingValues[field];
  if (row < 0 || row >= rowsThrough(row))
    throw PlatformError(
        QStringLiteral("The channel table %1 has no record %2").arg(filePath()).arg(row));
  return storedField(d->live[row], field);
}

QString ChannelTable::storedField(int stored, Field field) const {
  const char* text = DBFReadStringAttribute(d->h, stored, field);
  if (!text)
    throw PlatformError(QStringLiteral("Cannot read %1: %2").arg(filePath(), lastLibraryMessage));
  return cp1251Decode(QByteArray(text));
}

void ChannelTable::setFieldAt(int row, Field field, const QString& text) {
  requireOpen();
  refuseIfReadOnly();
  if (d->pending && row == count()) {
    setField(field, text);
    return;
  }
  if (row < 0 || row >= rowsThrough(row))
    throw PlatformError(
        QStringLiteral("The channel table %1 has no record %2").arg(filePath()).arg(row));
  const QString path = filePath();
  const QByteArray bytes = storedBytes(path, field, text);
  const bool ok = DBFWriteStringAttribute(d->h, d->live[row], field, bytes.constData());
  commit(d->h, path);
  if (!ok) throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(path, lastLibraryMessage));
  // A mark names the channel's frequencies: it follows their change.
  if ((field == RXFREQ || field == TXFREQ) && d->skipped.count(d->live[row])) {
    QString error;
    if (!saveSkipMarks(&error))
      throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(skipFilePath(), error));
  }
  if (onChanged) onChanged();
}

// ---- many records at once ----

namespace {

// Writes all of a buffer at an offset of a file.
bool writeAt(int fd, const char* data, qint64 size, qint64 offset) {
  while (size > 0) {
    const ssize_t n = ::pwrite(fd, data, static_cast<size_t>(size), offset);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= n;
    offset += n;
  }
  return true;
}

}  // namespace

void ChannelTable::appendAll(const std::vector<Record>& records,
                             const std::function<bool(int, int)>& progress) {
  count();
  refuseIfReadOnly();
  settlePending(*this, d->pendingModified);
  const QString path = filePath();
  const int total = int(records.size());

  // The records as the file holds them: a blank deletion flag, then each
  // field left-aligned and padded with blanks to its width.
  QByteArray data;
  data.reserve(qsizetype(total) * kRecordLength + 1);
  for (int i = 0; i < total; ++i) {
    if (progress && i % 1000 == 0 && !progress(i, total)) return;
    const Record& r = records[std::size_t(i)];
    data += ' ';
    const QString* fields[4] = {&r.ch, &r.rxfreq, &r.txfreq, &r.title};
    for (int f = 0; f < 4; ++f) {
      const QByteArray bytes = storedBytes(path, Field(f), *fields[f]);
      data += bytes;
      data += QByteArray(kFields[f].width - bytes.size(), ' ');
    }
  }
  if (progress && !progress(total, total)) return;
  if (total == 0) return;
  data += '\x1A';  // dBase's end of file

  // Everything the library holds goes to the file, and the file is taken
  // over as bytes.
  const int current = d->cur;
  std::set<int> skipped = d->skipped;
  DBFClose(d->h);
  d->h = nullptr;
  const auto reopen = [&] {
    open();
    // A table that was empty has no record to go back to: it starts on its
    // first, as opening puts it.
    if (current >= 0) d->cur = std::clamp(current, -1, rowsThrough(current) - 1);
  };

  const QByteArray encoded = QFile::encodeName(path);
  const int fd = ::open(encoded.constData(), O_RDWR | O_CLOEXEC);
  const auto fail = [&](const QString& why) {
    reopen();
    throw PlatformError(QStringLiteral("Cannot add the channels to %1: %2").arg(path, why));
  };
  if (fd == -1) fail(QString::fromLocal8Bit(std::strerror(errno)));
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};

  unsigned char header[12] = {};
  const qint64 size = QFileInfo(path).size();
  if (::pread(fd, header, sizeof header, 0) != qint64(sizeof header))
    fail(QStringLiteral("its header cannot be read"));
  const std::uint32_t stored = littleEndian32(header + 4);
  const qint64 headerLength = header[8] | header[9] << 8;
  const qint64 end = headerLength + qint64(stored) * kRecordLength;
  // What lies after the records now (the end-of-file mark), to put back if
  // the new records cannot all be written.
  QByteArray tail(int(std::max<qint64>(size - end, 0)), '\0');
  if (!tail.isEmpty() && ::pread(fd, tail.data(), tail.size(), end) != tail.size())
    fail(QStringLiteral("it cannot be read"));
  const auto undo = [&](const QString& why) {
    const int saved = errno;
    if (::ftruncate(fd, size) == 0 && !tail.isEmpty())
      writeAt(fd, tail.constData(), tail.size(), end);
    ::fsync(fd);
    errno = saved;
    fail(why);
  };
  if (!writeAt(fd, data.constData(), data.size(), end) || ::fsync(fd) != 0)
    undo(QString::fromLocal8Bit(std::strerror(errno)));

  // The records are on the disk; the count makes them part of the table.
  const std::uint32_t newCount = stored + std::uint32_t(total);
  const unsigned char countBytes[4] = {
      static_cast<unsigned char>(newCount), static_cast<unsigned char>(newCount >> 8),
      static_cast<unsigned char>(newCount >> 16), static_cast<unsigned char>(newCount >> 24)};
  if (!writeAt(fd, reinterpret_cast<const char*>(countBytes), 4, 4) || ::fsync(fd) != 0)
    undo(QString::fromLocal8Bit(std::strerror(errno)));

  reopen();
  for (int i = 0; i < total; ++i)
    if (records[std::size_t(i)].skip) skipped.insert(int(stored) + i);
  if (skipped != d->skipped) {
    d->skipped = skipped;
    QString error;
    if (!saveSkipMarks(&error))
      throw PlatformError(
          QStringLiteral("The channels were added to %1, but their SKIP marks could not be "
                         "written to %2: %3")
              .arg(path, skipFilePath(), error));
  }
  if (onChanged) onChanged();
}

// ---- skip marks ----

// A frequency field as a word of the side file: digits as they are, a blank
// field as "-", and any other byte that could split or end the word (a blank
// inside, a line end, a '-') percent-encoded, so that every mark reads back.
static QByteArray markWord(const QString& field) {
  const QString text = field.trimmed();
  if (text.isEmpty()) return QByteArrayLiteral("-");
  return text.toUtf8().toPercentEncoding(QByteArray(), QByteArrayLiteral("-"));
}

QString ChannelTable::skipFilePath() const {
  QString path = filePath();
  if (path.endsWith(QLatin1String(".dbf"), Qt::CaseInsensitive)) path.chop(4);
  return path + QLatin1String(".skip");
}

void ChannelTable::loadSkipMarks() {
  d->skipped.clear();
  QFile file(skipFilePath());
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return;  // none kept yet
  while (!file.atEnd()) {
    const QList<QByteArray> words = file.readLine().simplified().split(' ');
    if (words.size() != 3 || words[0].startsWith('#')) continue;
    bool ok = false;
    const int stored = words[0].toInt(&ok);
    if (!ok) continue;
    // The record has gone.
    if (stored < 0 || stored >= DBFGetRecordCount(d->h) || DBFIsRecordDeleted(d->h, stored))
      continue;
    // Another tool may have rewritten the table: a mark counts only for the
    // channel it was made for.
    if (markWord(storedField(stored, RXFREQ)) != words[1] ||
        markWord(storedField(stored, TXFREQ)) != words[2])
      continue;
    d->skipped.insert(stored);
  }
}

bool ChannelTable::saveSkipMarks(QString* error) const {
  const QString path = skipFilePath();
  if (d->skipped.empty()) {
    if (!QFile::exists(path) || QFile::remove(path)) return true;
    if (error) *error = QStringLiteral("cannot remove %1").arg(path);
    return false;
  }
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
    if (error) *error = file.errorString();
    return false;
  }
  QByteArray text = "# Channels of " + QFile::encodeName(QFileInfo(filePath()).fileName()) +
                    " that the memory scan passes over: record, RXFREQ, TXFREQ\n";
  for (const int stored : d->skipped)
    text += QByteArray::number(stored) + ' ' + markWord(storedField(stored, RXFREQ)) + ' ' +
            markWord(storedField(stored, TXFREQ)) + '\n';
  file.write(text);
  if (!file.commit()) {
    if (error) *error = file.errorString();
    return false;
  }
  return true;
}

bool ChannelTable::isSkipped(int row) const {
  requireOpen();
  if (row < 0 || row >= rowsThrough(row)) return false;
  return d->skipped.count(d->live[row]) != 0;
}

void ChannelTable::setSkipped(int row, bool skip) {
  requireOpen();
  refuseIfReadOnly();
  if (row < 0 || row >= rowsThrough(row))
    throw PlatformError(
        QStringLiteral("The channel table %1 has no record %2").arg(filePath()).arg(row));
  const int stored = d->live[row];
  if (skip == (d->skipped.count(stored) != 0)) return;
  if (skip)
    d->skipped.insert(stored);
  else
    d->skipped.erase(stored);
  QString error;
  if (!saveSkipMarks(&error)) {
    if (skip)
      d->skipped.erase(stored);
    else
      d->skipped.insert(stored);
    throw PlatformError(QStringLiteral("Cannot write %1: %2").arg(skipFilePath(), error));
  }
  if (onChanged) onChanged();
}
