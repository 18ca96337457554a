#pragma once
// Hamlib's rigctld text protocol over the radio model, one line at a time.
//
// A line holds one command, by its short name ("F 433050000") or its long
// one ("\set_freq 433050000"). Replies are those of Hamlib's rigctld: a get
// command answers its values one a line, a set command "RPRT 0", a failure
// "RPRT -n" with Hamlib's error number. A leading '+', ';', '|' or ','
// asks for the extended response: the command's long name and arguments,
// each value with its label, and always the RPRT line, separated by a
// newline ('+') or by the character itself.
//
// The radio is one FM receiver and transmitter on a 6.25 kHz raster in the
// band of the connection, with one VFO, a repeater shift for split, three IF
// widths, four squelch levels and four power levels. What it cannot do is
// answered with "not available" or "not implemented", never with a silent
// success.
#include <QByteArray>
#include <QString>
#include <QStringList>

class Radio;

class RigctlProtocol {
 public:
  // Hamlib's error numbers (sent negated).
  enum Error {
    Ok = 0,
    InvalidArgument = 1,  // RIG_EINVAL
    NotImplemented = 4,   // RIG_ENIMPL
    IoError = 6,          // RIG_EIO
    Protocol = 8,         // RIG_EPROTO
    Rejected = 9,         // RIG_ERJCTED
    NotAvailable = 11,    // RIG_ENAVAIL
    BusBusy = 14,         // RIG_BUSBUSY
  };

  struct Reply {
    QByteArray text;
    bool close = false;  // the client said goodbye ("q")
  };

  explicit RigctlProtocol(Radio& radio);

  // Carries out one line. keyedByClient is the client's own record of a
  // transmitter it keyed, kept across its lines.
  Reply execute(const QByteArray& line, bool& keyedByClient);
  // The reply to a line whose command failed on the port (the failure has
  // been reported where the program reports failures).
  Reply failure(const QByteArray& line) const;

 private:
  struct Outcome {
    int error = Ok;
    QStringList values;  // "label: value" pairs, label and value apart
    QStringList labels;
  };
  struct Command;

  Outcome run(const Command& command, const QStringList& args, bool& keyedByClient);
  static const Command* find(const QString& name, bool longName);
  static Reply format(const Command* command, const QStringList& args, const Outcome& outcome,
                      QChar extended);

  Outcome getFreq();
  Outcome setFreq(const QStringList& args);
  Outcome getMode();
  Outcome setMode(const QStringList& args);
  Outcome getPtt();
  Outcome setPtt(const QStringList& args, bool& keyedByClient);
  Outcome getLevel(const QStringList& args);
  Outcome setLevel(const QStringList& args);
  Outcome getSplitFreq();
  Outcome setSplitFreq(const QStringList& args);
  Outcome getSplitVfo();
  Outcome setSplitVfo(const QStringList& args);
  Outcome getVfo();
  Outcome setVfo(const QStringList& args);
  Outcome dumpState();
  Outcome dumpCaps();

  Radio& radio_;
};
