#pragma once
// The program's one serial port: opens the simulated radio when the port name
// is "SIM", the real device otherwise. Events of either come out as its own.
#include "link/ComPort.h"

class RoutedComPort : public ComPort {
 public:
  static constexpr const char* SimName = "SIM";

  RoutedComPort(ComPort& serial, ComPort& sim);

  void open() override;
  void close() override;
  bool isOpen() const override;
  void write(const std::uint8_t* data, int count) override;
  int read(std::uint8_t* data, int count) override;
  void setDtr(bool on) override;
  void setRts(bool on) override;

 private:
  ComPort& active() const;
  ComPort& serial_;
  ComPort& sim_;
  // The backend opened last; it stays in charge until it is closed.
  ComPort* open_ = nullptr;
};
