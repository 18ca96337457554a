#include "link/RoutedComPort.h"

RoutedComPort::RoutedComPort(ComPort& serial, ComPort& sim) : serial_(serial), sim_(sim) {
  for (ComPort* backend : {&serial_, &sim_}) {
    backend->OnRxChar = [this](int count) { emitRxChar(count); };
    backend->OnCTSChange = [this](bool on) { emitCTSChange(on); };
    backend->OnLost = [this](const QString& text) {
      open_ = nullptr;
      emitLost(text);
    };
  }
}

ComPort& RoutedComPort::active() const {
  if (open_) return *open_;
  return Port() == QLatin1String(SimName) ? sim_ : serial_;
}

void RoutedComPort::open() {
  if (open_ && open_->Connected()) return;
  ComPort& backend = active();
  backend.setPort(Port());
  backend.open();
  open_ = &backend;
}

void RoutedComPort::close() {
  if (!open_) return;
  ComPort* backend = open_;
  backend->close();
  open_ = nullptr;
}

bool RoutedComPort::Connected() const { return open_ && open_->Connected(); }
void RoutedComPort::write(const std::uint8_t* data, int count) { active().write(data, count); }
int RoutedComPort::read(std::uint8_t* data, int count) { return active().read(data, count); }
void RoutedComPort::setDTR(bool on) { active().setDTR(on); }
void RoutedComPort::setRTS(bool on) { active().setRTS(on); }
