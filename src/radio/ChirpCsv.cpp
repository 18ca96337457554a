#include "radio/ChirpCsv.h"

#include <QChar>
#include <array>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/Cp1251.h"
#include "radio/Band.h"

namespace {

// CHIRP's column names, in the order CHIRP writes them.
constexpr std::string_view kHeader =
    "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
    "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE";

// The table keeps a transmit frequency in nine decimal digits of Hz.
constexpr std::int64_t kTableLimitHz = 1000000000;
// CHIRP writes a transmit frequency further than this from the receive
// frequency as a split rather than an offset.
constexpr std::int64_t kSplitBeyondHz = 70000000;
// Past this many digits before the point a number is no frequency at all; it
// also keeps every sum below the range of 64 bits.
constexpr int kMaxIntegerDigits = 12;
// How many rows pass between two progress reports.
constexpr int kRowsPerProgress = 1000;
// How long a piece of a row may be when a reason quotes it.
constexpr qsizetype kQuotedTextWidth = 24;

// ---------------------------------------------------------------------------
// Text

// Windows-1252's characters for bytes 80..9F; the rest of its upper half is
// Latin-1. The five unassigned bytes keep their C1 code points.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98
};

QString decodeWindows1252(std::string_view bytes) {
  QString s(bytes.size(), Qt::Uninitialized);
  QChar* out = s.data();
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    *out++ = QChar(b >= 0x80 && b < 0xA0 ? kWindows1252High[b - 0x80] : char16_t(b));
  }
  return s;
}

// Whether the bytes are well-formed UTF-8: no stray continuation bytes, no
// overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUtf8(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* end = p + bytes.size();
  while (p < end) {
    const unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (b >= 0xC2 && b <= 0xDF) {
      more = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
      more = 2;
      if (b == 0xE0) low = 0xA0;
      if (b == 0xED) high = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      more = 3;
      if (b == 0xF0) low = 0x90;
      if (b == 0xF4) high = 0x8F;
    } else {
      return false;
    }
    if (end - p <= more) return false;
    if (p[1] < low || p[1] > high) return false;
    for (int i = 2; i <= more; ++i)
      if (p[i] < 0x80 || p[i] > 0xBF) return false;
    p += more + 1;
  }
  return true;
}

// A text file has no NUL bytes and few control characters; a binary file
// (an image, a spreadsheet in its own format, a radio's memory dump) shows
// many within its first few kilobytes. A stray one in a text is let through.
bool looksBinary(std::string_view bytes) {
  if (std::memchr(bytes.data(), 0, bytes.size()) != nullptr) return true;
  const std::string_view head = bytes.substr(0, 4096);
  qsizetype controls = 0;
  for (char c : head) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 && b != '\t' && b != '\n' && b != '\r' && b != '\f' && b != '\v' && b != 0x1A)
      ++controls;
  }
  return controls * 16 > static_cast<qsizetype>(head.size());
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = char(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = char(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool endsWithIgnoringCase(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() &&
         equalsIgnoringCase(s.substr(s.size() - suffix.size()), suffix);
}

// ---------------------------------------------------------------------------
// CSV records

// One record's fields. A field is a view of the file's text, or of a buffer
// of the record's when its quotes had to be taken out; views and buffers keep
// their room from row to row, so a long file costs no allocation per field.
struct Record {
  std::vector<std::string_view> fields;
  // The unquoted copies some fields are views of. A deque, because growing
  // it must not move them: a short string lives inside its object, and a
  // vector that grows moves its strings and leaves those views dangling.
  std::deque<std::string> buffers;
  int count = 0;
  int firstLine = 0;           // where the record starts, 1-based
  bool unclosedQuote = false;  // a quoted field ran to the end of the file

  std::string_view field(int index) const {
    return index >= 0 && index < count ? fields[size_t(index)] : std::string_view();
  }
  // Nothing but commas, blanks and tabs: a blank line, or a spreadsheet's
  // empty row.
  bool isBlank() const {
    if (unclosedQuote) return false;  // it has a quote at least
    for (int i = 0; i < count; ++i)
      for (char c : fields[size_t(i)])
        if (c != ' ' && c != '\t') return false;
    return true;
  }
};

// Splits text into CSV records the way Python's csv module (and so CHIRP)
// reads them: commas between fields, a field opened with a quote runs to the
// next lone quote and may hold commas, line ends and doubled quotes; CRLF, LF
// and a lone CR all end a line.
class CsvRecords {
 public:
  explicit CsvRecords(std::string_view text) : text_(text) {}

  qsizetype position() const { return static_cast<qsizetype>(pos_); }

  bool next(Record& record) {
    const char* data = text_.data();
    const size_t size = text_.size();
    if (pos_ >= size) return false;
    record.firstLine = line_;
    record.count = 0;
    record.unclosedQuote = false;
    for (;;) {
      const size_t index = size_t(record.count++);
      if (record.fields.size() <= index) {
        record.fields.emplace_back();
        record.buffers.emplace_back();
      }
      if (pos_ < size && data[pos_] == '"') {
        if (!readQuoted(record, index)) {
          record.unclosedQuote = true;
          return true;
        }
      } else {
        const size_t start = pos_;
        while (pos_ < size && !endsField(data[pos_])) ++pos_;
        record.fields[index] = std::string_view(data + start, pos_ - start);
      }
      if (pos_ >= size) return true;
      const char c = data[pos_++];
      if (c == ',') continue;
      if (c == '\r' && pos_ < size && data[pos_] == '\n') ++pos_;
      ++line_;
      return true;
    }
  }

 private:
  static bool endsField(char c) { return c == ',' || c == '\n' || c == '\r'; }

  // Reads a quoted field from its opening quote at pos_ to past its closing
  // quote and the unquoted text that may follow it; false when the file ends
  // inside the quotes.
  bool readQuoted(Record& record, size_t index) {
    const char* data = text_.data();
    const size_t size = text_.size();
    const size_t start = ++pos_;
    // Most quoted fields hold no doubled quote and end at their closing
    // quote: those are a view of the text.
    int lines = 0;
    while (pos_ < size && data[pos_] != '"') {
      const char c = data[pos_++];
      if (c == '\n' || (c == '\r' && (pos_ >= size || data[pos_] != '\n'))) ++lines;
    }
    // A quote never closed: the field is what follows it, so that no view of
    // an earlier record is left in its place.
    if (pos_ >= size) {
      record.fields[index] = std::string_view(data + start, size - start);
      line_ += lines;
      return false;
    }
    const size_t close = pos_++;
    if (pos_ >= size || endsField(data[pos_])) {
      record.fields[index] = std::string_view(data + start, close - start);
      line_ += lines;
      return true;
    }

    // The others are copied with their quotes taken out.
    std::string& buffer = record.buffers[index];
    buffer.clear();
    pos_ = start;
    for (;;) {
      const size_t from = pos_;
      while (pos_ < size && data[pos_] != '"') {
        const char c = data[pos_++];
        if (c == '\n' || (c == '\r' && (pos_ >= size || data[pos_] != '\n'))) ++line_;
      }
      buffer.append(data + from, pos_ - from);
      if (pos_ >= size) {
        record.fields[index] = buffer;
        return false;
      }
      ++pos_;
      if (pos_ < size && data[pos_] == '"') {
        buffer += '"';
        ++pos_;
        continue;
      }
      break;
    }
    const size_t tail = pos_;
    while (pos_ < size && !endsField(data[pos_])) ++pos_;
    buffer.append(data + tail, pos_ - tail);
    record.fields[index] = buffer;
    return true;
  }

  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
};

// ---------------------------------------------------------------------------
// Numbers

// A frequency written in MHz ("433.0125", "433", ".5", "433.05 MHz") or in
// kHz ("433050 kHz") read exactly to whole Hz, in decimal: digits past the
// Hz place may only be zeros. Nothing when the text is no such number.
std::optional<std::int64_t> parseFrequency(std::string_view text) {
  text = trimmed(text);
  int decimals = 6;
  if (endsWithIgnoringCase(text, "MHz")) {
    text = trimmed(text.substr(0, text.size() - 3));
  } else if (endsWithIgnoringCase(text, "kHz")) {
    text = trimmed(text.substr(0, text.size() - 3));
    decimals = 3;
  }
  std::int64_t whole = 0;
  size_t i = 0;
  int digits = 0, integerDigits = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    whole = whole * 10 + (text[i] - '0');
    ++digits;
    if (whole != 0 && ++integerDigits > kMaxIntegerDigits) return std::nullopt;
  }
  std::int64_t fraction = 0;
  int fractionDigits = 0;
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      ++digits;
      if (fractionDigits < decimals) {
        fraction = fraction * 10 + (text[i] - '0');
        ++fractionDigits;
      } else if (text[i] != '0') {
        return std::nullopt;  // finer than a hertz
      }
    }
  }
  if (digits == 0 || i != text.size()) return std::nullopt;
  for (; fractionDigits < decimals; ++fractionDigits) fraction *= 10;
  const std::int64_t scale = decimals == 6 ? 1000000 : 1000;
  return whole * scale + fraction;
}

void appendDigits(QByteArray& out, std::uint64_t value, int width) {
  char buffer[24];
  int n = 0;
  do {
    buffer[n++] = char('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = n; i < width; ++i) out += '0';
  while (n > 0) out += buffer[--n];
}

// "433.012500", as CHIRP writes a frequency.
void appendMegahertz(QByteArray& out, std::uint64_t hz) {
  appendDigits(out, hz / 1000000, 1);
  out += '.';
  appendDigits(out, hz % 1000000, 6);
}

QString megahertzText(std::int64_t hz) {
  const std::uint64_t magnitude = hz < 0 ? std::uint64_t(-hz) : std::uint64_t(hz);
  QByteArray text;
  if (hz < 0) text += '-';
  appendMegahertz(text, magnitude);
  return QString::fromLatin1(text) + QStringLiteral(" MHz");
}

QString gigahertzText(std::int64_t hz) {
  QByteArray text;
  appendDigits(text, std::uint64_t(hz) / 1000000000, 1);
  text += '.';
  appendDigits(text, std::uint64_t(hz) % 1000000000, 9);
  return QString::fromLatin1(text) + QStringLiteral(" GHz");
}

bool inBand(std::int64_t hz, const Band& band) {
  return hz >= std::int64_t(band.lowHz) && hz < std::int64_t(band.highHz);
}

QString bandsText() {
  const Band vhf = Band::vhf(), uhf = Band::uhf();
  return QStringLiteral("%1-%2 and %3-%4 MHz")
      .arg(vhf.lowHz / 1000000)
      .arg(vhf.highHz / 1000000)
      .arg(uhf.lowHz / 1000000)
      .arg(uhf.highHz / 1000000);
}

// ---------------------------------------------------------------------------
// Transliteration

// Letters that no decomposition takes apart into a Latin letter and accents.
struct Spelling {
  char16_t from;
  const char* to;
};
constexpr Spelling kLatinSpellings[] = {
    {u'ß', "ss"}, {u'ẞ', "SS"}, {u'Æ', "AE"}, {u'æ', "ae"}, {u'Œ', "OE"}, {u'œ', "oe"}, {u'Ø', "O"},
    {u'ø', "o"},  {u'Ł', "L"},  {u'ł', "l"},  {u'Đ', "D"},  {u'đ', "d"},  {u'Ð', "D"},  {u'ð', "d"},
    {u'Þ', "Th"}, {u'þ', "th"}, {u'ı', "i"},  {u'Ħ', "H"},  {u'ħ', "h"},  {u'Ŧ', "T"},  {u'ŧ', "t"},
    {u'Ŀ', "L"},  {u'ŀ', "l"},  {u'Ŋ', "N"},  {u'ŋ', "n"},  {u'ĸ', "k"},  {u'ƒ', "f"},  {u'×', "x"},
    {u'¡', "!"},  {u'¿', "?"},  {u'‐', "-"},  {u'‑', "-"},  {u'‒', "-"},  {u'−', "-"},  {u'′', "'"},
    {u'″', "\""}, {u'ˆ', "^"},  {u'˜', "~"},  {u'⁄', "/"},
};

// Greek after ELOT 743, the Greek standard for Latin spellings, letter by
// letter; accents are taken off before the lookup.
constexpr Spelling kGreekSpellings[] = {
    {u'Α', "A"},  {u'Β', "V"},  {u'Γ', "G"}, {u'Δ', "D"},  {u'Ε', "E"},  {u'Ζ', "Z"},  {u'Η', "I"},
    {u'Θ', "Th"}, {u'Ι', "I"},  {u'Κ', "K"}, {u'Λ', "L"},  {u'Μ', "M"},  {u'Ν', "N"},  {u'Ξ', "X"},
    {u'Ο', "O"},  {u'Π', "P"},  {u'Ρ', "R"}, {u'Σ', "S"},  {u'Τ', "T"},  {u'Υ', "Y"},  {u'Φ', "F"},
    {u'Χ', "Ch"}, {u'Ψ', "Ps"}, {u'Ω', "O"}, {u'α', "a"},  {u'β', "v"},  {u'γ', "g"},  {u'δ', "d"},
    {u'ε', "e"},  {u'ζ', "z"},  {u'η', "i"}, {u'θ', "th"}, {u'ι', "i"},  {u'κ', "k"},  {u'λ', "l"},
    {u'μ', "m"},  {u'ν', "n"},  {u'ξ', "x"}, {u'ο', "o"},  {u'π', "p"},  {u'ρ', "r"},  {u'σ', "s"},
    {u'ς', "s"},  {u'τ', "t"},  {u'υ', "y"}, {u'φ', "f"},  {u'χ', "ch"}, {u'ψ', "ps"}, {u'ω', "o"},
};

template <size_t N>
const char* lookUp(const Spelling (&table)[N], QChar c) {
  for (const Spelling& s : table)
    if (s.from == c.unicode()) return s.to;
  return nullptr;
}

// Whether Windows-1251 has the character. ASCII and the Russian letters
// answer at once; the rest from one bit per character of the first plane, set
// once from the character set's own table, so a long file's names are checked
// without a search per character.
bool fits(QChar c) {
  const char16_t u = c.unicode();
  if (u < 0x80 || (u >= 0x0410 && u <= 0x044F)) return true;
  static const auto held = [] {
    std::array<std::uint64_t, 0x10000 / 64> bits{};
    for (int byte = 0x80; byte < 0x100; ++byte) {
      const char16_t v = cp1251ToUnicode(static_cast<std::uint8_t>(byte)).unicode();
      if (unicodeToCp1251(QChar(v))) bits[v / 64] |= std::uint64_t(1) << (v % 64);
    }
    return bits;
  }();
  return (held[u / 64] >> (u % 64)) & 1;
}

// The text with its compatibility forms taken apart (ﬁ -> fi, ² -> 2) and
// its accents dropped.
QString withoutAccents(const QString& piece) {
  QString out;
  for (QChar c : piece.normalized(QString::NormalizationForm_KD)) {
    const auto category = c.category();
    if (category != QChar::Mark_NonSpacing && category != QChar::Mark_SpacingCombining &&
        category != QChar::Mark_Enclosing)
      out += c;
  }
  return out;
}

// The letter under each accented one of a block (U+00C0..U+024F for Latin,
// U+0370..U+03FF for Greek), worked out once: taking a character apart costs
// far more than looking it up. 0 where a character has no single base letter.
template <char16_t First, char16_t Last>
char16_t baseLetter(char16_t u) {
  static const auto table = [] {
    std::array<char16_t, Last - First + 1> bases{};
    for (char16_t v = First; v <= Last; ++v) {
      const QString bare = withoutAccents(QString(QChar(v)));
      if (bare.size() == 1 && bare[0] != QChar(v) && bare[0].isLetter())
        bases[v - First] = bare[0].unicode();
    }
    return bases;
  }();
  return u >= First && u <= Last ? table[u - First] : 0;
}

char16_t bareLatin(QChar c) {
  const char16_t base = baseLetter<0x00C0, 0x024F>(c.unicode());
  return base < 0x80 ? base : 0;
}

QChar greekBase(QChar c) {
  const char16_t u = c.unicode();
  if (u >= 0x1F00 && u <= 0x1FFF) {  // polytonic letters, seldom seen
    const QString base = withoutAccents(QString(c));
    return base.isEmpty() ? c : base[0];
  }
  const char16_t base = baseLetter<0x0370, 0x03FF>(u);
  return base != 0 ? QChar(base) : c;
}

// A Greek letter spelt with two Latin ones (Θ, Χ, Ψ) is all capitals within
// a word in capitals: ΘΕΣΗ -> THESI but Θέση -> Thesi.
bool inCapitals(const QString& text, qsizetype i) {
  if (i + 1 < text.size() && text[i + 1].isLetter()) return text[i + 1].isUpper();
  return i > 0 && text[i - 1].isLetter() && text[i - 1].isUpper();
}

// Appends the Latin form of the Greek letter at text[i] (accents taken off
// already: base) and returns how many characters of text it used, 0 when it
// is no Greek letter.
qsizetype appendGreek(QString& out, const QString& text, qsizetype i, QChar base) {
  // ου is the sound u, spelt ou.
  if ((base == u'ο' || base == u'Ο') && i + 1 < text.size()) {
    const QChar next = greekBase(text[i + 1]);
    if (next == u'υ' || next == u'Υ') {
      out += base == u'ο' ? QStringLiteral("ou")
                          : (next == u'Υ' ? QStringLiteral("OU") : QStringLiteral("Ou"));
      return 2;
    }
  }
  if (base.unicode() < 0x0391 || base.unicode() > 0x03C9) return 0;
  const char* latin = lookUp(kGreekSpellings, base);
  if (latin == nullptr) return 0;
  const bool capitals = latin[1] != '\0' && base.isUpper() && inCapitals(text, i);
  for (const char* p = latin; *p != '\0'; ++p)
    out += QLatin1Char(capitals && *p >= 'a' && *p <= 'z' ? char(*p - 'a' + 'A') : *p);
  return 1;
}

// ---------------------------------------------------------------------------
// Reading

struct Columns {
  int name = -1, frequency = -1, duplex = -1, offset = -1, skip = -1;
};

QString quoteForReason(const QString& text) {
  if (text.size() <= kQuotedTextWidth) return text;
  return text.left(kQuotedTextWidth) + QChar(0x2026);
}

class RowReader {
 public:
  RowReader(bool utf8, const Columns& columns, ChirpImport& result)
      : utf8_(utf8), columns_(columns), result_(result) {}

  void read(const Record& record) {
    if (record.unclosedQuote) {
      skip(record, QStringLiteral("a quoted field starts here and is never closed"));
      return;
    }
    const std::string_view frequencyText = trimmed(record.field(columns_.frequency));
    if (frequencyText.empty()) {
      skip(record, QStringLiteral("the Frequency is empty"));
      return;
    }
    const auto rx = parseFrequency(frequencyText);
    if (!rx) {
      skip(record, QStringLiteral("%1 is not a frequency").arg(text(frequencyText)));
      return;
    }
    if (!inBand(*rx, Band::vhf()) && !inBand(*rx, Band::uhf())) {
      skip(record, QStringLiteral("%1 is outside %2").arg(megahertzText(*rx), bandsText()));
      return;
    }

    const std::string_view duplex = trimmed(record.field(columns_.duplex));
    const std::string_view offsetText = trimmed(record.field(columns_.offset));
    std::int64_t tx = *rx;
    bool receiveOnly = false;
    if (duplex == "+" || duplex == "-" || equalsIgnoringCase(duplex, "split")) {
      const bool split = duplex.size() > 1;
      if (split && offsetText.empty()) {
        skip(record, QStringLiteral("Duplex split without a transmit frequency in Offset"));
        return;
      }
      const auto offset =
          offsetText.empty() ? std::optional<std::int64_t>(0) : parseFrequency(offsetText);
      if (!offset) {
        skip(record, QStringLiteral("the offset %1 is not a frequency").arg(text(offsetText)));
        return;
      }
      tx = split ? *offset : duplex == "+" ? *rx + *offset : *rx - *offset;
    } else if (equalsIgnoringCase(duplex, "off")) {
      receiveOnly = true;
    } else if (!duplex.empty()) {
      skip(record,
           QStringLiteral("Duplex \"%1\" is not +, -, split, off or empty").arg(text(duplex)));
      return;
    }
    if (tx < 0) {
      skip(record,
           QStringLiteral("the transmit frequency %1 is below zero").arg(megahertzText(tx)));
      return;
    }
    if (tx >= kTableLimitHz) {
      skip(record, QStringLiteral("the transmit frequency %1 does not fit the table")
                       .arg(gigahertzText(tx)));
      return;
    }

    ChannelEntry entry;
    entry.rxHz = std::uint32_t(*rx);
    entry.txHz = std::uint32_t(tx);
    entry.name = name(record.field(columns_.name));
    const std::string_view skipText = trimmed(record.field(columns_.skip));
    entry.skip = equalsIgnoringCase(skipText, "S");
    if (receiveOnly) ++result_.receiveOnly;
    result_.channels.push_back(std::move(entry));
  }

 private:
  QString text(std::string_view bytes) const {
    return quoteForReason(utf8_ ? QString::fromUtf8(bytes.data(), qsizetype(bytes.size()))
                                : decodeWindows1252(bytes));
  }

  QString name(std::string_view bytes) {
    if (bytes.empty()) return {};
    QString s =
        utf8_ ? QString::fromUtf8(bytes.data(), qsizetype(bytes.size())) : decodeWindows1252(bytes);
    // A name is one line on the display: a line end or a tab becomes a space.
    s.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : s)
      if (c.unicode() < 0x20) c = u' ';
    s = s.trimmed();
    const QString fitted = fitToCp1251(s);
    if (fitted != s) ++result_.transliterated;
    return fitted.left(kChannelNameWidth).trimmed();
  }

  void skip(const Record& record, QString reason) {
    result_.skipped.push_back({record.firstLine, std::move(reason)});
  }

  bool utf8_;
  Columns columns_;
  ChirpImport& result_;
};

// Where the columns are, from the header's names; missing ones stay -1.
Columns findColumns(const Record& header, int& location) {
  Columns columns;
  location = -1;
  auto find = [&](int& index, std::string_view name) {
    for (int i = 0; i < header.count && index < 0; ++i)
      if (equalsIgnoringCase(trimmed(header.field(i)), name)) index = i;
  };
  find(location, "Location");
  find(columns.name, "Name");
  find(columns.frequency, "Frequency");
  find(columns.duplex, "Duplex");
  find(columns.offset, "Offset");
  find(columns.skip, "Skip");
  return columns;
}

bool isComment(const Record& record) {
  return record.count > 0 && record.fields[0].substr(0, 1) == "#";
}

// ---------------------------------------------------------------------------
// Writing

// A field as Python's csv writer (and so CHIRP) writes it: quoted only when it
// holds a comma, a quote or a line end, with its quotes doubled.
void appendField(QByteArray& out, const QByteArray& field) {
  bool quote = false;
  for (char c : field)
    if (c == ',' || c == '"' || c == '\n' || c == '\r') quote = true;
  if (!quote) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

ChirpImport readChirpCsv(const QByteArray& bytes,
                         const std::function<bool(qint64 done, qint64 total)>& progress) {
  ChirpImport result;
  const qint64 total = bytes.size();
  std::string_view text(bytes.constData(), size_t(bytes.size()));
  qsizetype start = 0;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") {
    text.remove_prefix(3);
    start = 3;
  }
  if (looksBinary(text)) {
    result.error = QStringLiteral("is not a CSV text file");
    return result;
  }
  const bool utf8 = isValidUtf8(text);

  CsvRecords records(text);
  Record record;
  bool haveHeader = false;
  while (!haveHeader && records.next(record)) haveHeader = !record.isBlank() && !isComment(record);
  if (!haveHeader) {
    result.error = QStringLiteral("is empty");
    return result;
  }
  int location = -1;
  const Columns columns = findColumns(record, location);
  if (location < 0 || columns.frequency < 0) {
    result.error = location < 0 && columns.frequency < 0
                       ? QStringLiteral("has no Location and Frequency columns in its first line")
                   : location < 0 ? QStringLiteral("has no Location column in its first line")
                                  : QStringLiteral("has no Frequency column in its first line");
    return result;
  }

  auto cancel = [&result] {
    result = ChirpImport();
    result.cancelled = true;
    return result;
  };
  RowReader rows(utf8, columns, result);
  int rowsSinceProgress = 0;
  while (records.next(record)) {
    if (!record.isBlank() && !isComment(record)) rows.read(record);
    if (progress && ++rowsSinceProgress == kRowsPerProgress) {
      rowsSinceProgress = 0;
      if (!progress(start + records.position(), total)) return cancel();
    }
  }
  if (progress && !progress(total, total)) return cancel();
  return result;
}

QByteArray writeChirpCsv(const std::vector<ChannelEntry>& entries) {
  QByteArray out;
  out.reserve(qsizetype(kHeader.size() + 2 + entries.size() * 112));
  out.append(kHeader.data(), qsizetype(kHeader.size()));
  out += "\r\n";
  std::uint64_t location = 0;
  for (const ChannelEntry& e : entries) {
    appendDigits(out, location++, 1);
    out += ',';
    appendField(out, e.name.toUtf8());
    out += ',';
    appendMegahertz(out, e.rxHz);
    const std::int64_t difference = std::int64_t(e.txHz) - std::int64_t(e.rxHz);
    if (difference > kSplitBeyondHz || difference < -kSplitBeyondHz) {
      out += ",split,";
      appendMegahertz(out, e.txHz);
    } else if (difference > 0) {
      out += ",+,";
      appendMegahertz(out, std::uint64_t(difference));
    } else if (difference < 0) {
      out += ",-,";
      appendMegahertz(out, std::uint64_t(-difference));
    } else {
      out += ",,0.000000";
    }
    // No tone, CHIRP's own defaults for the tone values, FM, a 5 kHz step.
    out += ",,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,";
    if (e.skip) out += 'S';
    // CHIRP needs a power level in its Power column; 50 W is what it assumes
    // for a CSV memory that has none.
    out += ",50W,,,,,\r\n";
  }
  return out;
}

QString fitToCp1251(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && fits(text[i])) ++i;
  if (i == text.size()) return text;

  QString out = text.left(i);
  out.reserve(text.size() + 8);
  while (i < text.size()) {
    const QChar c = text[i];
    if (fits(c)) {
      out += c;
      ++i;
      continue;
    }
    if (const char16_t bare = bareLatin(c)) {
      out += QChar(bare);
      ++i;
      continue;
    }
    if (const char* latin = lookUp(kLatinSpellings, c)) {
      out += QLatin1StringView(latin);
      ++i;
      continue;
    }
    const QChar greek = greekBase(c);
    if (const qsizetype used = appendGreek(out, text, i, greek)) {
      i += used;
      continue;
    }
    // A character outside the first plane takes two; it is still one '?'.
    const qsizetype width =
        c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
    const QString piece = text.mid(i, width);
    const QString bare = withoutAccents(piece);
    i += width;
    if (bare.isEmpty() || bare == piece) {
      out += u'?';
      continue;
    }
    for (QChar b : bare) {
      if (fits(b)) {
        out += b;
      } else if (const char* latin = lookUp(kLatinSpellings, b)) {
        out += QLatin1StringView(latin);
      } else {
        out += u'?';
      }
    }
  }
  return out;
}
