#pragma once
// The traffic log: the last 31 lines, starting with one empty line. Listeners
// hear of every appended line and every line dropped from the front.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

class TrafficLog {
 public:
  static constexpr int MaxLines = 31;

  const QStringList& lines() const { return lines_; }
  // Drops the first line when the log is full, then appends.
  void append(const QString& line);
  void onAppend(std::function<void(const QString&)> f) { appended_.push_back(std::move(f)); }
  void onRemoveFirst(std::function<void()> f) { removedFirst_.push_back(std::move(f)); }

 private:
  QStringList lines_{QString()};
  std::vector<std::function<void(const QString&)>> appended_;
  std::vector<std::function<void()>> removedFirst_;
};
