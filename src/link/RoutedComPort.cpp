#include "link/RoutedComPort.h"

RoutedComPort::RoutedComPort(ComPort& serial, ComPort& sim) : serial_(serial), sim_(sim) {
  for (ComPort* backend : {&serial_, &sim_}) {
    backend->onBytesReceived = [this](int count) { announceBytes(count); };
    backend->onCtsChanged = [this](bool on) { announceCts(on); };
    backend->onLost = [this](const QString& text) {
      open_ = nullptr;
      announceLost(text);
    };
  }
}

ComPort& RoutedComPort::active() const {
  if (open_) return *open_;
  return portName() == QLatin1String(SimName) ? sim_ : serial_;
}

void RoutedComPort::open() {
  if (open_ && open_->isOpen()) return;
  ComPort& backend = active();
  backend.setPortName(portName());
  backend.open();
  open_ = &backend;
}

void RoutedComPort::close() {
  if (!open_) return;
  ComPort* backend = open_;
  backend->close();
  open_ = nullptr;
}

bool RoutedComPort::isOpen() const { return open_ && open_->isOpen(); }
void RoutedComPort::write(const std::uint8_t* data, int count) { active().write(data, count); }
int RoutedComPort::read(std::uint8_t* data, int count) { return active().read(data, count); }
void RoutedComPort::setDtr(bool on) { active().setDtr(on); }
void RoutedComPort::setRts(bool on) { active().setRts(on); }
