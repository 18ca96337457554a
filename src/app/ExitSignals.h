#pragma once
// SIGINT and SIGTERM, turned into a call on the main thread: the program
// then ends as it does when its window is closed.
#include <QObject>
#include <functional>

class QSocketNotifier;

class ExitSignals : public QObject {
  Q_OBJECT

 public:
  // Only one may exist at a time.
  explicit ExitSignals(std::function<void(int signal)> onSignal, QObject* parent = nullptr);
  ~ExitSignals() override;

 private:
  std::function<void(int)> onSignal_;
  QSocketNotifier* notifier_ = nullptr;
};
