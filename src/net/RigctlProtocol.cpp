#include "net/RigctlProtocol.h"

#include <QRegularExpression>
#include <array>
#include <cmath>
#include <optional>

#include "radio/Radio.h"

namespace {

using Error = RigctlProtocol::Error;

// Hamlib's numbers for what the radio has: the FM mode, its one VFO (which a
// client may call A or B), the squelch and transmit power levels.
constexpr unsigned kModeFm = 0x20;
constexpr unsigned kVfoMask = 0x3;
constexpr unsigned long long kLevelSql = 1ull << 5;
constexpr unsigned long long kLevelRfPower = 1ull << 12;

// IF widths by index of the radio's table, in Hz.
constexpr std::array<int, 3> kPassbandHz = {25000, 20000, 12500};
// The squelch levels by index (level bytes 3F, 27, 21, 00) on Hamlib's 0..1.
constexpr std::array<double, 4> kSquelch = {63 / 63.0, 39 / 63.0, 33 / 63.0, 0.0};

std::optional<double> number(const QString& text) {
  bool ok = false;
  const double value = text.toDouble(&ok);
  if (!ok || !std::isfinite(value)) return std::nullopt;
  return value;
}

// The index whose value lies nearest.
template <std::size_t N>
int nearest(const std::array<double, N>& values, double value) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(N); ++i)
    if (std::abs(values[i] - value) < std::abs(values[best] - value)) best = i;
  return best;
}

QString level(double value) { return QString::number(value, 'f', 6); }

// Levels a Hamlib client may ask for that this radio has no means to give.
bool knownLevel(const QString& name) {
  static const QStringList levels = {
      QStringLiteral("PREAMP"),  QStringLiteral("ATT"),      QStringLiteral("VOXDELAY"),
      QStringLiteral("AF"),      QStringLiteral("RF"),       QStringLiteral("IF"),
      QStringLiteral("APF"),     QStringLiteral("NR"),       QStringLiteral("PBT_IN"),
      QStringLiteral("PBT_OUT"), QStringLiteral("CWPITCH"),  QStringLiteral("MICGAIN"),
      QStringLiteral("KEYSPD"),  QStringLiteral("NOTCHF"),   QStringLiteral("COMP"),
      QStringLiteral("AGC"),     QStringLiteral("BKINDL"),   QStringLiteral("BALANCE"),
      QStringLiteral("METER"),   QStringLiteral("VOXGAIN"),  QStringLiteral("ANTIVOX"),
      QStringLiteral("RAWSTR"),  QStringLiteral("SQLSTAT"),  QStringLiteral("SWR"),
      QStringLiteral("ALC"),     QStringLiteral("STRENGTH"), QStringLiteral("RFPOWER_METER"),
  };
  return levels.contains(name);
}

// Commands of Hamlib's protocol that mean nothing to this radio: answered
// "not available", as rigctld answers what a rig cannot do.
bool knownCommand(const QString& name, bool longName) {
  static const QString shortNames = QStringLiteral("XxKkUuPpJjZzRrOoCcDdEeYyNnGwWb3*");
  static const QStringList longNames = {
      QStringLiteral("set_split_mode"),
      QStringLiteral("get_split_mode"),
      QStringLiteral("set_func"),
      QStringLiteral("get_func"),
      QStringLiteral("set_parm"),
      QStringLiteral("get_parm"),
      QStringLiteral("set_rit"),
      QStringLiteral("get_rit"),
      QStringLiteral("set_xit"),
      QStringLiteral("get_xit"),
      QStringLiteral("set_rptr_shift"),
      QStringLiteral("get_rptr_shift"),
      QStringLiteral("set_rptr_offs"),
      QStringLiteral("get_rptr_offs"),
      QStringLiteral("set_ctcss_tone"),
      QStringLiteral("get_ctcss_tone"),
      QStringLiteral("set_dcs_code"),
      QStringLiteral("get_dcs_code"),
      QStringLiteral("set_mem"),
      QStringLiteral("get_mem"),
      QStringLiteral("set_ant"),
      QStringLiteral("get_ant"),
      QStringLiteral("set_ts"),
      QStringLiteral("get_ts"),
      QStringLiteral("vfo_op"),
      QStringLiteral("reset"),
      QStringLiteral("send_cmd"),
      QStringLiteral("send_morse"),
      QStringLiteral("set_powerstat"),
      QStringLiteral("get_rig_info"),
      QStringLiteral("set_ctcss_sql"),
      QStringLiteral("get_ctcss_sql"),
      QStringLiteral("set_dcs_sql"),
      QStringLiteral("get_dcs_sql"),
      QStringLiteral("dump_conf"),
      QStringLiteral("set_split_freq_mode"),
      QStringLiteral("get_split_freq_mode"),
  };
  return longName ? longNames.contains(name) : name.size() == 1 && shortNames.contains(name[0]);
}

}  // namespace

// One command of the protocol: its names, its arguments (for the extended
// response's echo), and the labels of what it answers.
struct RigctlProtocol::Command {
  char shortName;  // 0: long name only
  const char* longName;
  int arguments;
  QStringList labels;
  enum Kind { Get, Set, Other } kind;
};

const RigctlProtocol::Command* RigctlProtocol::find(const QString& name, bool longName) {
  static const Command commands[] = {
      {'F', "set_freq", 1, {}, Command::Set},
      {'f', "get_freq", 0, {"Frequency"}, Command::Get},
      {'M', "set_mode", 2, {}, Command::Set},
      {'m', "get_mode", 0, {"Mode", "Passband"}, Command::Get},
      {'T', "set_ptt", 1, {}, Command::Set},
      {'t', "get_ptt", 0, {"PTT"}, Command::Get},
      {'L', "set_level", 2, {}, Command::Set},
      {'l', "get_level", 1, {""}, Command::Get},
      {'I', "set_split_freq", 1, {}, Command::Set},
      {'i', "get_split_freq", 0, {"TX Frequency"}, Command::Get},
      {'S', "set_split_vfo", 2, {}, Command::Set},
      {'s', "get_split_vfo", 0, {"Split", "TX VFO"}, Command::Get},
      {'V', "set_vfo", 1, {}, Command::Set},
      {'v', "get_vfo", 0, {"VFO"}, Command::Get},
      {0, "get_dcd", 0, {"DCD"}, Command::Get},
      {0, "chk_vfo", 0, {"ChkVFO"}, Command::Get},
      {0, "get_powerstat", 0, {"Power Status"}, Command::Get},
      {0, "get_lock_mode", 0, {"Locked"}, Command::Get},
      {0, "set_lock_mode", 1, {}, Command::Set},
      {0, "get_vfo_info", 1, {"Freq", "Mode", "Width", "Split", "SatMode"}, Command::Get},
      {'_', "get_info", 0, {"Info"}, Command::Get},
      {0, "dump_state", 0, {}, Command::Other},
      {'1', "dump_caps", 0, {}, Command::Other},
      {'q', "quit", 0, {}, Command::Other},
      {'Q', "quit", 0, {}, Command::Other},
  };
  for (const Command& c : commands) {
    if (longName ? name == QLatin1String(c.longName)
                 : (c.shortName != 0 && name.size() == 1 && name[0] == QLatin1Char(c.shortName)))
      return &c;
  }
  return nullptr;
}

RigctlProtocol::RigctlProtocol(Radio& radio) : radio_(radio) {}

RigctlProtocol::Reply RigctlProtocol::execute(const QByteArray& line, bool& keyedByClient) {
  QString text = QString::fromLatin1(line).trimmed();
  QChar extended;
  if (!text.isEmpty() && QStringLiteral("+;|,").contains(text[0])) {
    extended = text[0];
    text = text.mid(1).trimmed();
  }
  if (text.isEmpty()) return {};
  static const QRegularExpression blanks(QStringLiteral("\\s+"));
  QStringList words = text.split(blanks, Qt::SkipEmptyParts);
  QString name = words.takeFirst();
  const bool longName = name.startsWith(QLatin1Char('\\'));
  if (longName) name = name.mid(1);
  const Command* command = find(name, longName);
  if (!command) {
    // rigctld says nothing to a command it does not know; a client waiting
    // for an answer is better served by an error.
    Outcome refused;
    refused.error = knownCommand(name, longName) ? NotAvailable : InvalidArgument;
    return format(nullptr, words, refused, extended);
  }
  if (command->longName == QLatin1String("quit")) return {QByteArray("RPRT 0\n"), true};
  Outcome outcome;
  if (words.size() < command->arguments) {
    outcome.error = InvalidArgument;
  } else {
    outcome = run(*command, words, keyedByClient);
  }
  return format(command, words.mid(0, command->arguments), outcome, extended);
}

RigctlProtocol::Reply RigctlProtocol::failure(const QByteArray& line) const {
  QString text = QString::fromLatin1(line).trimmed();
  QChar extended;
  if (!text.isEmpty() && QStringLiteral("+;|,").contains(text[0])) extended = text[0];
  Outcome failed;
  failed.error = IoError;
  return format(nullptr, {}, failed, extended);
}

RigctlProtocol::Reply RigctlProtocol::format(const Command* command, const QStringList& args,
                                             const Outcome& outcome, QChar extended) {
  Reply reply;
  // The check of the VFO mode answers in one line, whichever protocol.
  if (command && command->longName == QLatin1String("chk_vfo") && !extended.isNull()) {
    reply.text = "ChkVFO: 0\n";
    return reply;
  }
  const bool plainGet = command && command->kind != Command::Set && extended.isNull();
  if (extended.isNull()) {
    // The default protocol: a get's values one a line, anything else (and
    // every failure) its RPRT line.
    if (plainGet && outcome.error == Ok) {
      for (const QString& v : outcome.values) reply.text += v.toLatin1() + '\n';
      if (command->longName == QLatin1String("dump_caps")) reply.text += "RPRT 0\n";
    } else {
      reply.text = QByteArray("RPRT ") + QByteArray::number(-outcome.error) + '\n';
    }
    return reply;
  }
  const QChar separator = extended == QLatin1Char('+') ? QLatin1Char('\n') : extended;
  QString out;
  if (command) {
    out = QLatin1String(command->longName) + QLatin1Char(':');
    for (const QString& a : args) out += QLatin1Char(' ') + a;
    out += separator;
    if (outcome.error == Ok) {
      for (qsizetype i = 0; i < outcome.values.size(); ++i) {
        const QString label = i < command->labels.size() ? command->labels[i] : QString();
        out += (label.isEmpty() ? QString() : label + QStringLiteral(": ")) + outcome.values[i] +
               separator;
      }
    }
  }
  out += QStringLiteral("RPRT ") + QString::number(-outcome.error) + QLatin1Char('\n');
  reply.text = out.toLatin1();
  return reply;
}

RigctlProtocol::Outcome RigctlProtocol::run(const Command& command, const QStringList& args,
                                            bool& keyedByClient) {
  const QString name = QLatin1String(command.longName);
  if (name == QLatin1String("get_freq")) return getFreq();
  if (name == QLatin1String("set_freq")) return setFreq(args);
  if (name == QLatin1String("get_mode")) return getMode();
  if (name == QLatin1String("set_mode")) return setMode(args);
  if (name == QLatin1String("get_ptt")) return getPtt();
  if (name == QLatin1String("set_ptt")) return setPtt(args, keyedByClient);
  if (name == QLatin1String("get_level")) return getLevel(args);
  if (name == QLatin1String("set_level")) return setLevel(args);
  if (name == QLatin1String("get_split_freq")) return getSplitFreq();
  if (name == QLatin1String("set_split_freq")) return setSplitFreq(args);
  if (name == QLatin1String("get_split_vfo")) return getSplitVfo();
  if (name == QLatin1String("set_split_vfo")) return setSplitVfo(args);
  if (name == QLatin1String("get_vfo")) return getVfo();
  if (name == QLatin1String("set_vfo")) return setVfo(args);
  if (name == QLatin1String("dump_state")) return dumpState();
  if (name == QLatin1String("dump_caps")) return dumpCaps();
  Outcome o;
  if (name == QLatin1String("get_dcd"))
    o.values << QString::number(radio_.isSignalPresent() ? 1 : 0);
  if (name == QLatin1String("chk_vfo")) o.values << QStringLiteral("0");
  if (name == QLatin1String("get_powerstat")) o.values << QStringLiteral("1");
  if (name == QLatin1String("get_lock_mode")) o.values << QStringLiteral("0");
  if (name == QLatin1String("set_lock_mode") && args[0] != QLatin1String("0"))
    o.error = NotAvailable;
  if (name == QLatin1String("get_vfo_info")) {
    const Outcome freq = getFreq();
    const Outcome mode = getMode();
    o.values << freq.values << mode.values << QString::number(radio_.shiftHz() != 0 ? 1 : 0)
             << QStringLiteral("0");
  }
  if (name == QLatin1String("get_info"))
    o.values << QStringLiteral("ribscan: GM-series radio on a radio interface box");
  return o;
}

// ---- frequency ----

RigctlProtocol::Outcome RigctlProtocol::getFreq() {
  Outcome o;
  // What the radio is tuned to; before any tuning, the VFO.
  o.values << QString::number(radio_.hasTuned() ? radio_.tunedRxHz() : radio_.rxHz());
  return o;
}

RigctlProtocol::Outcome RigctlProtocol::setFreq(const QStringList& args) {
  Outcome o;
  const auto hz = number(args[0]);
  if (!hz || *hz < 0 || *hz > 4e9) {
    o.error = InvalidArgument;
    return o;
  }
  const std::uint32_t channel =
      Radio::nearestChannelHz(static_cast<std::uint64_t>(std::llround(*hz)));
  if (!radio_.isConnected()) {
    o.error = IoError;
  } else if (!radio_.isInBand(channel)) {
    o.error = InvalidArgument;
  } else if (radio_.isBusy()) {
    o.error = BusBusy;
  } else {
    radio_.tuneVfo(channel);
  }
  return o;
}

RigctlProtocol::Outcome RigctlProtocol::getSplitFreq() {
  Outcome o;
  o.values << QString::number(radio_.hasTuned() ? radio_.tunedTxHz() : radio_.txHz());
  return o;
}

RigctlProtocol::Outcome RigctlProtocol::setSplitFreq(const QStringList& args) {
  Outcome o;
  const auto hz = number(args[0]);
  if (!hz || *hz < 0 || *hz > 4e9) {
    o.error = InvalidArgument;
    return o;
  }
  if (!radio_.isConnected()) {
    o.error = IoError;
    return o;
  }
  // The transmit frequency can only be one of the radio's shifts away.
  if (!radio_.setTransmitFrequency(
          Radio::nearestChannelHz(static_cast<std::uint64_t>(std::llround(*hz)))))
    o.error = InvalidArgument;
  return o;
}

RigctlProtocol::Outcome RigctlProtocol::getSplitVfo() {
  Outcome o;
  const bool split = radio_.shiftHz() != 0;
  o.values << QString::number(split ? 1 : 0)
           << (split ? QStringLiteral("VFOB") : QStringLiteral("VFOA"));
  return o;
}

RigctlProtocol::Outcome RigctlProtocol::setSplitVfo(const QStringList& args) {
  Outcome o;
  bool ok = false;
  const int split = args[0].toInt(&ok);
  if (!ok || (split != 0 && split != 1)) {
    o.error = InvalidArgument;
    return o;
  }
  // Split is the repeater shift: switching it off is shift 0.
  if (split == 0 && radio_.shiftHz() != 0) {
    if (!radio_.isConnected()) {
      o.error = IoError;
      return o;
    }
    radio_.setShift(3);
  }
  // Switching split on is taken: the shift that makes it real comes with
  // the transmit frequency (I), and s reports split once there is one.
  return o;
}

// ---- mode ----

RigctlProtocol::Outcome RigctlProtocol::getMode() {
  Outcome o;
  o.values << QStringLiteral("FM")
           << QString::number(kPassbandHz[static_cast<std::size_t>(
                  std::clamp(radio_.settings().ifWidth, 0, int(kPassbandHz.size()) - 1))]);
  return o;
}

RigctlProtocol::Outcome RigctlProtocol::setMode(const QStringList& args) {
  Outcome o;
  if (args[0] != QLatin1String("FM")) {
    o.error = args[0] == QLatin1String("AM") || args[0] == QLatin1String("USB") ||
                      args[0] == QLatin1String("LSB") || args[0] == QLatin1String("CW") ||
                      args[0] == QLatin1String("WFM") || args[0] == QLatin1String("RTTY") ||
                      args[0] == QLatin1String("PKTFM")
                  ? NotAvailable
                  : InvalidArgument;
    return o;
  }
  bool ok = false;
  const int passband = args[1].toInt(&ok);
  if (!ok) {
    o.error = InvalidArgument;
    return o;
  }
  // 0 is the normal width, -1 no change: the radio keeps its IF width.
  if (passband <= 0) return o;
  if (!radio_.isConnected()) {
    o.error = IoError;
    return o;
  }
  std::array<double, kPassbandHz.size()> widths{};
  for (std::size_t i = 0; i < widths.size(); ++i) widths[i] = kPassbandHz[i];
  radio_.setIfWidth(nearest(widths, passband));
  return o;
}

// ---- PTT ----

RigctlProtocol::Outcome RigctlProtocol::getPtt() {
  Outcome o;
  o.values << QString::number(radio_.isPttOn() ? 1 : 0);
  return o;
}

RigctlProtocol::Outcome RigctlProtocol::setPtt(const QStringList& args, bool& keyedByClient) {
  Outcome o;
  bool ok = false;
  const int ptt = args[0].toInt(&ok);
  // 1 and 2 and 3 are keying (by whatever means); 0 unkeys.
  if (!ok || ptt < 0 || ptt > 3) {
    o.error = InvalidArgument;
    return o;
  }
  if (!radio_.isConnected()) {
    o.error = IoError;
    return o;
  }
  if (ptt != 0) {
    radio_.keyTransmitter();
    keyedByClient = true;
  } else {
    radio_.unkeyTransmitter();
    keyedByClient = false;
  }
  return o;
}

// ---- levels ----

RigctlProtocol::Outcome RigctlProtocol::getLevel(const QStringList& args) {
  Outcome o;
  const QString name = args[0].toUpper();
  if (name == QLatin1String("SQL")) {
    o.values << level(
        kSquelch[static_cast<std::size_t>(std::clamp(radio_.settings().squelch, 0, 3))]);
  } else if (name == QLatin1String("RFPOWER")) {
    o.values << level(Radio::selectedPowerForIndex(radio_.settings().power) / 63.0);
  } else {
    o.error = knownLevel(name) ? NotAvailable : InvalidArgument;
  }
  return o;
}

RigctlProtocol::Outcome RigctlProtocol::setLevel(const QStringList& args) {
  Outcome o;
  const QString name = args[0].toUpper();
  const auto value = number(args[1]);
  if (name != QLatin1String("SQL") && name != QLatin1String("RFPOWER")) {
    o.error = knownLevel(name) ? NotAvailable : InvalidArgument;
    return o;
  }
  if (!value || *value < 0.0 || *value > 1.0) {
    o.error = InvalidArgument;
    return o;
  }
  if (!radio_.isConnected()) {
    o.error = IoError;
    return o;
  }
  if (name == QLatin1String("SQL")) {
    radio_.setSquelch(nearest(kSquelch, *value));
  } else {
    std::array<double, 4> powers{};
    for (int i = 0; i < 4; ++i)
      powers[static_cast<std::size_t>(i)] = Radio::selectedPowerForIndex(i) / 63.0;
    radio_.setPower(nearest(powers, *value));
  }
  return o;
}

// ---- VFO ----

RigctlProtocol::Outcome RigctlProtocol::getVfo() {
  Outcome o;
  o.values << QStringLiteral("VFOA");
  return o;
}

RigctlProtocol::Outcome RigctlProtocol::setVfo(const QStringList& args) {
  Outcome o;
  // One VFO, by any of the names a client may give it.
  static const QStringList accepted = {QStringLiteral("VFOA"), QStringLiteral("VFOB"),
                                       QStringLiteral("currVFO"), QStringLiteral("VFO"),
                                       QStringLiteral("Main")};
  if (!accepted.contains(args[0])) o.error = InvalidArgument;
  return o;
}

// ---- what the radio is ----

RigctlProtocol::Outcome RigctlProtocol::dumpState() {
  Outcome o;
  const QString fm = QStringLiteral("0x%1").arg(kModeFm, 0, 16);
  const QString vfo = QStringLiteral("0x%1").arg(kVfoMask, 0, 16);
  QStringList& v = o.values;
  v << QStringLiteral("1")   // protocol version
    << QStringLiteral("2")   // rig model: Hamlib NET rigctl
    << QStringLiteral("0");  // ITU region
  for (const char* range :
       {"136000000.000000 178000000.000000", "403000000.000000 470000000.000000"})
    v << QStringLiteral("%1 %2 -1 -1 %3 0x0").arg(QLatin1String(range), fm, vfo);
  v << QStringLiteral("0 0 0 0 0 0 0");
  for (const char* range :
       {"136000000.000000 178000000.000000", "403000000.000000 470000000.000000"})
    v << QStringLiteral("%1 %2 1000 25000 %3 0x0").arg(QLatin1String(range), fm, vfo);
  v << QStringLiteral("0 0 0 0 0 0 0");
  for (int step : {6250, 12500, 25000}) v << QStringLiteral("%1 %2").arg(fm).arg(step);
  v << QStringLiteral("0 0");
  for (int width : kPassbandHz) v << QStringLiteral("%1 %2").arg(fm).arg(width);
  v << QStringLiteral("0 0");
  v << QStringLiteral("0") << QStringLiteral("0") << QStringLiteral("0")  // RIT, XIT, IF shift
    << QStringLiteral("0")                                                // announces
    << QString() << QString();                                            // preamp, attenuator
  const QString levels = QStringLiteral("0x%1").arg(kLevelSql | kLevelRfPower, 0, 16);
  v << QStringLiteral("0x0") << QStringLiteral("0x0") << levels << levels << QStringLiteral("0x0")
    << QStringLiteral("0x0");
  // Protocol 1 goes on with what the client may ask of the rig, then "done".
  v << QStringLiteral("vfo_ops=0x0") << QStringLiteral("ptt_type=0x1")
    << QStringLiteral("targetable_vfo=0x0") << QStringLiteral("has_set_vfo=1")
    << QStringLiteral("has_get_vfo=1") << QStringLiteral("has_set_freq=1")
    << QStringLiteral("has_get_freq=1") << QStringLiteral("has_set_conf=0")
    << QStringLiteral("has_get_conf=0") << QStringLiteral("timeout=0")
    << QStringLiteral("rig_model=2") << QStringLiteral("done");
  return o;
}

RigctlProtocol::Outcome RigctlProtocol::dumpCaps() {
  Outcome o;
  o.values << QStringLiteral("Caps dump for model: 2") << QStringLiteral("Model name:\tribscan")
           << QStringLiteral("Mfg name:\tMotorola GM series via RIB")
           << QStringLiteral("Rig type:\tTransceiver") << QStringLiteral("Mode list:\tFM")
           << QStringLiteral("Frequency ranges:\t136-178 MHz, 403-470 MHz")
           << QStringLiteral("Tuning steps:\t6250 12500 25000")
           << QStringLiteral("Filters:\tFM 25000 20000 12500")
           << QStringLiteral("Get level:\tSQL(0..1) RFPOWER(0..1)")
           << QStringLiteral("Set level:\tSQL(0..1) RFPOWER(0..1)")
           << QStringLiteral("VFO list:\tVFOA") << QStringLiteral("Can set PTT:\tY")
           << QStringLiteral("Can get PTT:\tY") << QStringLiteral("Can get DCD:\tY")
           << QStringLiteral("Can set Split Freq:\tY (repeater shift)");
  return o;
}
