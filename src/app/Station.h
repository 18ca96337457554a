#pragma once
// The program put together on one serial port: the error boundary, the bus
// link, the radio model and the panel. The desktop program builds one on the
// port set of the machine; tests build one on a fake port.
#include <QString>
#include <QStringList>
#include <memory>

#include "app/ErrorBoundary.h"
#include "link/BusLink.h"
#include "link/Sleep.h"
#include "panel/Panel.h"
#include "radio/ActivityRecorder.h"
#include "radio/Radio.h"

class ComPort;
class IpAddress;
class Prompter;
class RigctlServer;

class Station {
 public:
  Station(ComPort& port, Prompter& prompter, SleepFn sleep = threadSleep);
  ~Station();
  Station(const Station&) = delete;
  Station& operator=(const Station&) = delete;

  Radio& radio() { return radio_; }
  Panel& panel() { return panel_; }
  BusLink& link() { return link_; }
  EventGate& gate() { return boundary_; }
  // What the scanner heard: recorded beside the channel table.
  ActivityRecorder& activity() { return activity_; }

  // The entries of the port selector, shown by the names they open.
  void setPortNames(const QStringList& names);
  // Where the port selector's entries come from: filled from it now, and
  // afresh each time the operator opens the list.
  void setPortLister(OperatorActions::PortLister lister);
  void setApplicationTitle(const QString& title);
  // Opens (or creates) the channel table "channel.dbf" in the directory, or
  // the table file given; a failure is reported like any other. The
  // activity log goes beside it.
  void openChannelTable(const QString& directory);
  void openChannelTableFile(const QString& filePath);
  // Starts the rigctld port; false, with the reason, when it cannot listen.
  bool startRigctld(const IpAddress& address, quint16 port, QString* error);
  // The port it listens on (the one chosen when asked for port 0); 0 when
  // it is not running.
  quint16 rigctldPort() const;
  // The rigctld port's server; null when it is not running.
  RigctlServer* rigctld() { return rigctld_.get(); }

 private:
  ErrorBoundary boundary_;
  BusLink link_;
  Radio radio_;
  Panel panel_;
  ActivityRecorder activity_{radio_, boundary_};
  std::unique_ptr<RigctlServer> rigctld_;
};

// The application title at start: the program file's name without its
// directory, cut at its first ".", every character after the first in lower
// case.
QString initialApplicationTitle(const QString& programPath);
