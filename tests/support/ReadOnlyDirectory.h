#pragma once
// Runs a check in a child process to which a directory is read-only, and
// returns the text the check gave back. Root writes any file whatever its
// mode, so as root the child mounts the directory read-only in a mount
// namespace of its own; as another user it takes away the files' write
// permission. Returns an empty text when the child could do neither.
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QString>
#include <functional>

inline QString checkedReadOnly(const QString& dir, const std::function<QString()>& check) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return QString();
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipeFds[0]);
    bool readOnly = false;
    const QByteArray path = QFile::encodeName(dir);
    if (::geteuid() == 0) {
      readOnly = ::unshare(CLONE_NEWNS) == 0 &&
                 ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                 ::mount(path.constData(), path.constData(), nullptr, MS_BIND, nullptr) == 0 &&
                 ::mount(nullptr, path.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                         nullptr) == 0;
    } else {
      readOnly = true;
      for (const QString& name : QDir(dir).entryList(QDir::Files))
        readOnly = QFile::setPermissions(QDir(dir).filePath(name),
                                         QFile::ReadOwner | QFile::ReadGroup) &&
                   readOnly;
    }
    const QByteArray verdict = readOnly ? check().toUtf8() : QByteArray();
    if (::write(pipeFds[1], verdict.constData(), static_cast<size_t>(verdict.size()))) {
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  QByteArray verdict;
  char buffer[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0;) verdict.append(buffer, n);
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  return QString::fromUtf8(verdict);
}
