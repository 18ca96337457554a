#include "app/ExitSignals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <csignal>

namespace {
// The handler may only write to a descriptor: the main loop reads it.
int signalPipe[2] = {-1, -1};

void forward(int signal) {
  const unsigned char number = static_cast<unsigned char>(signal);
  if (::write(signalPipe[1], &number, 1)) {
  }
}
}  // namespace

ExitSignals::ExitSignals(std::function<void(int)> onSignal, QObject* parent)
    : QObject(parent), onSignal_(std::move(onSignal)) {
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0) return;
  notifier_ = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, [this] {
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) == 1 && onSignal_) onSignal_(number);
  });
  struct sigaction action {};
  action.sa_handler = forward;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

ExitSignals::~ExitSignals() {
  signal(SIGINT, SIG_DFL);
  signal(SIGTERM, SIG_DFL);
  if (signalPipe[0] != -1) ::close(signalPipe[0]);
  if (signalPipe[1] != -1) ::close(signalPipe[1]);
  signalPipe[0] = signalPipe[1] = -1;
}
