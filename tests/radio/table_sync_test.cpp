// Every change of the channel table is on the disk when the call returns, so
// that a power cut right after it loses nothing: the table's file is synced
// after the last byte of the change is written. This test program stands in
// for the C library's fsync and fdatasync to see what the file held when it
// was synced.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "radio/ChannelTable.h"
#include "support/ChannelRecords.h"

namespace {

struct Sync {
  ino_t inode;
  QByteArray content;
};
// Filled while a test watches; null otherwise.
std::vector<Sync>* watchedSyncs = nullptr;

void noteSync(int fd) {
  if (!watchedSyncs) return;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return;
  QByteArray content(qsizetype(st.st_size), '\0');
  if (::pread(fd, content.data(), std::size_t(st.st_size), 0) != st.st_size) return;
  watchedSyncs->push_back({st.st_ino, content});
}

}  // namespace

extern "C" int fsync(int fd) {
  noteSync(fd);
  return int(::syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fd) {
  noteSync(fd);
  return int(::syscall(SYS_fdatasync, fd));
}

namespace {

QByteArray bytesOf(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ino_t inodeOf(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
}

}  // namespace

TEST(ChannelTableSync, EveryChangeIsSyncedAfterItsLastWrite) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  ChannelTable table;
  table.setDirectory(dir.path());
  table.create();
  table.open();
  addRecord(table, "0", "433000000", "433000000");

  const struct {
    const char* what;
    std::function<void()> change;
  } changes[] = {
      {"Add", [&] { addRecord(table, "1", "145500000", "145600000", QStringLiteral("R1")); }},
      {"an edit in the grid",
       [&] { table.setFieldAt(0, ChannelTable::TITLE, QStringLiteral("home")); }},
      {"Del",
       [&] {
         table.setCurrent(0);
         table.deleteCurrent();
       }},
      {"many at once",
       [&] {
         table.appendAll({{"2", "438650000", "431050000", {}, false}});
       }},
  };
  for (const auto& c : changes) {
    SCOPED_TRACE(c.what);
    std::vector<Sync> syncs;
    watchedSyncs = &syncs;
    const QByteArray before = bytesOf(table.filePath());
    c.change();
    watchedSyncs = nullptr;
    const QByteArray after = bytesOf(table.filePath());
    ASSERT_NE(after, before);

    // The last sync of the table's file saw the file as the call left it.
    const ino_t inode = inodeOf(table.filePath());
    const Sync* last = nullptr;
    for (const Sync& s : syncs)
      if (s.inode == inode) last = &s;
    ASSERT_NE(last, nullptr) << "the table was not synced";
    EXPECT_EQ(last->content, after);
  }
}
