// CHIRP's CSV memory lists: what reading takes from a file and what it skips
// (with the line and the reason), the files it refuses, a reading stopped early,
// the file writing makes as CHIRP writes one, and names made to fit the
// table's Windows-1251 text.
#include <gtest/gtest.h>

#include <QFile>
#include <cstdlib>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/Cp1251.h"
#include "radio/ChirpCsv.h"

namespace {

using namespace std::string_view_literals;

// ChannelEntry and SkippedRow with standard strings, so that a failure shows
// the values.
struct Channel {
  std::string name;
  std::uint32_t rxHz = 0;
  std::uint32_t txHz = 0;
  bool skip = false;
  bool operator==(const Channel&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Channel& c) {
    return os << '{' << '"' << c.name << "\", " << c.rxHz << ", " << c.txHz
              << (c.skip ? ", skip}" : "}");
  }
};

struct Skipped {
  int line = 0;
  std::string reason;
  bool operator==(const Skipped&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Skipped& s) {
    return os << "{line " << s.line << ": " << s.reason << '}';
  }
};

std::vector<Channel> channelsOf(const std::vector<ChannelEntry>& entries) {
  std::vector<Channel> out;
  for (const ChannelEntry& e : entries)
    out.push_back({e.name.toStdString(), e.rxHz, e.txHz, e.skip});
  return out;
}

std::vector<Skipped> skippedOf(const std::vector<SkippedRow>& rows) {
  std::vector<Skipped> out;
  for (const SkippedRow& r : rows) out.push_back({r.line, r.reason.toStdString()});
  return out;
}

QByteArray bytesOf(std::string_view text) {
  return QByteArray(text.data(), static_cast<qsizetype>(text.size()));
}

// ---------------------------------------------------------------------------
// Reading

struct ImportCase {
  const char* label;
  std::string_view csv;
  std::vector<Channel> channels;
  std::vector<Skipped> skipped = {};
  int receiveOnly = 0;
  int transliterated = 0;
};

const std::string kOutOfBand = " MHz is outside 136-178 and 403-470 MHz";

const ImportCase kImportCases[] = {
    {"EachDuplexKind",
     "Location,Name,Frequency,Duplex,Offset,Skip\n"
     "0,Simplex,433.050000,,0.600000,\n"
     "1,Plus,145.600000,+,0.600000,\n"
     "2,Minus,439.125000,-,7.600000,\n"
     "3,Split,145.800000,split,435.300000,\n"
     "4,Listen,433.500000,off,0.000000,\n",
     {{"Simplex", 433050000, 433050000},
      {"Plus", 145600000, 146200000},
      {"Minus", 439125000, 431525000},
      {"Split", 145800000, 435300000},
      {"Listen", 433500000, 433500000}},
     {},
     1},
    {"DuplexWordsInCapitals",
     "Location,Name,Frequency,Duplex,Offset\n"
     "0,Up,145.800000,SPLIT,435.300000\n"
     "1,Quiet,145.500000,Off,0.600000\n",
     {{"Up", 145800000, 435300000}, {"Quiet", 145500000, 145500000}},
     {},
     1},
    {"FrequenciesReadExactly",
     "Location,Frequency\n"
     "0,433.0125\n"
     "1,433.05\n"
     "2,433\n"
     "3,433.0500000\n"
     "4, 145.5 MHz \n"
     "5,433006.25 kHz\n"
     "6,145.999999\n"
     "7,145.000001\n",
     {{"", 433012500, 433012500},
      {"", 433050000, 433050000},
      {"", 433000000, 433000000},
      {"", 433050000, 433050000},
      {"", 145500000, 145500000},
      {"", 433006250, 433006250},
      {"", 145999999, 145999999},
      {"", 145000001, 145000001}}},
    {"OnlyLocationAndFrequency",
     "Location,Frequency\n"
     "0,433.025\n",
     {{"", 433025000, 433025000}}},
    {"ColumnsInAnotherOrderWithUnknownOnes",
     "Skip,Frequency,Comment,Name,Location,Offset,Duplex,Power\n"
     "S,145.650000,note,Relay,7,0.600000,-,5W\n"
     ",433.100000,,Home,8,0.000000,,50W\n",
     {{"Relay", 145650000, 145050000, true}, {"Home", 433100000, 433100000}}},
    {"RowsShorterThanTheHeaderAndWithoutLocation",
     "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq\n"
     "0,Short,433.000000\n"
     ",Nameless number,433.025000,+,1.000000\n",
     {{"Short", 433000000, 433000000}, {"Nameless number", 433025000, 434025000}}},
    {"QuotedNames",
     "Location,Name,Frequency\n"
     "0,\"Smith, John\",433.000000\n"
     "1,\"Say \"\"hi\"\"\",433.025000\n"
     "2,\"\",433.050000\n"
     "3,\"  Padded  \",433.075000\n"
     "4,\"Comma,\",\"433.100000\"\n"
     "5,\"Half\"quoted,433.125000\n",
     {{"Smith, John", 433000000, 433000000},
      {"Say \"hi\"", 433025000, 433025000},
      {"", 433050000, 433050000},
      {"Padded", 433075000, 433075000},
      {"Comma,", 433100000, 433100000},
      {"Halfquoted", 433125000, 433125000}}},
    // A name with doubled quotes is unquoted into a copy; more fields after
    // it than any row had before must not lose that copy.
    {"QuotedNameInARowWiderThanThoseBefore",
     "Name,Frequency,Location\n"
     "\"A \"\"B\"\"\",433.000000,0,x,x,x,x,x,x,x,x,x,x,x,x,x,x\n"
     "\"\"\"C\"\"\",433.025000,1,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x,x\n",
     {{"A \"B\"", 433000000, 433000000}, {"\"C\"", 433025000, 433025000}}},
    {"QuotedFieldsAcrossLinesKeepLineNumbers",
     "Location,Name,Frequency\n"  // 1
     "0,\"Two\n"                  // 2
     "lines\",433.000000\n"       // 3
     "1,Next,480.000000\n"        // 4
     "2,\"A\r\n"                  // 5
     "B\r"                        // 6
     "C\",145.500000\r\n"         // 7
     "3,Bad,abc\n"                // 8
     "4,\"Line \"\"one\"\"\n"     // 9
     "two\",145.600000\n"         // 10
     "5,Bad,xyz\n",               // 11
     {{"Two lines", 433000000, 433000000},
      {"A B C", 145500000, 145500000},
      {"Line \"one\" two", 145600000, 145600000}},
     {{4, "480.000000" + kOutOfBand},
      {8, "abc is not a frequency"},
      {11, "xyz is not a frequency"}}},
    {"CrlfAndByteOrderMark",
     "\xEF\xBB\xBFLocation,Name,Frequency,Duplex,Offset\r\n"
     "0,Один,433.000000,+,1.000000\r\n"
     "\r\n"
     "1,Два,145.500000,-,0.600000\r\n"
     "2,Bad,1.0,,\r\n",
     {{"Один", 433000000, 434000000}, {"Два", 145500000, 144900000}},
     {{5, "1.000000" + kOutOfBand}}},
    {"BandEdges",
     "Location,Frequency\n"
     "0,136.000000\n"
     "1,135.999999\n"
     "2,177.999999\n"
     "3,178.000000\n"
     "4,403.000000\n"
     "5,402.999999\n"
     "6,469.999999\n"
     "7,470.000000\n"
     "8,480\n"
     "9,1296.000000\n",
     {{"", 136000000, 136000000},
      {"", 177999999, 177999999},
      {"", 403000000, 403000000},
      {"", 469999999, 469999999}},
     {{3, "135.999999" + kOutOfBand},
      {5, "178.000000" + kOutOfBand},
      {7, "402.999999" + kOutOfBand},
      {9, "470.000000" + kOutOfBand},
      {10, "480.000000" + kOutOfBand},
      {11, "1296.000000" + kOutOfBand}}},
    {"UnusableRowsWithLineAndReason",
     "Location,Name,Frequency,Duplex,Offset\n"
     "0,A,145.1234567,,\n"
     "1,B,,,\n"
     "2,C,-145.5,,\n"
     "3,D,145.5.5,,\n"
     "4,E,433.000000,x,0.6\n"
     "5,F,433.000000,+,0.6x\n"
     "6,G,433.000000,split,\n"
     "7,H,145.000000,-,200.000000\n"
     "8,I,433.000000,split,1200.000000\n"
     "9,J,433.000000,+,567.000000\n"
     "10,K,433.000000,+,566.999999\n"
     "11,L,433.000000,+,100.000000\n"
     "12,M,1e3,,\n",
     {{"K", 433000000, 999999999}, {"L", 433000000, 533000000}},
     {{2, "145.1234567 is not a frequency"},
      {3, "the Frequency is empty"},
      {4, "-145.5 is not a frequency"},
      {5, "145.5.5 is not a frequency"},
      {6, "Duplex \"x\" is not +, -, split, off or empty"},
      {7, "the offset 0.6x is not a frequency"},
      {8, "Duplex split without a transmit frequency in Offset"},
      {9, "the transmit frequency -55.000000 MHz is below zero"},
      {10, "the transmit frequency 1.200000000 GHz does not fit the table"},
      {11, "the transmit frequency 1.000000000 GHz does not fit the table"},
      {14, "1e3 is not a frequency"}}},
    {"QuoteNeverClosed",
     "Location,Name,Frequency\n"
     "0,Fine,433.000000\n"
     "1,\"Open,433.025000\n"
     "2,Lost,433.050000\n",
     {{"Fine", 433000000, 433000000}},
     {{3, "a quoted field starts here and is never closed"}}},
    // The copy of a name with doubled quotes is reused by the next row's
    // field, which runs to the end of the file.
    {"QuoteWithDoubledQuotesNeverClosed",
     "Location,Name,Frequency\n"
     "0,\"Name with \"\"quotes\"\" in it\",433.000000\n"
     "1,\"Open \"\"here\"\" and never closed, with more text than the name before,433.025000\n",
     {{"Name with \"quotes\" in it", 433000000, 433000000}},
     {{3, "a quoted field starts here and is never closed"}}},
    {"BlankQuoteNeverClosed",
     "Location,Name,Frequency\n"
     "0,Fine,433.000000\n"
     "\"   ",
     {{"Fine", 433000000, 433000000}},
     {{3, "a quoted field starts here and is never closed"}}},
    {"CyrillicNamesKept",
     "Location,Name,Frequency\n"
     "0,Москва-1,433.000000\n"
     "1,Київ,433.025000\n"
     "2,Ёлка №5 «Север»,433.050000\n",
     {{"Москва-1", 433000000, 433000000},
      {"Київ", 433025000, 433025000},
      {"Ёлка №5 «Север»", 433050000, 433050000}}},
    {"AccentedAndGreekNamesTransliterated",
     "Location,Name,Frequency\n"
     "0,Café Señor,433.000000\n"
     "1,Łódź Straße,433.025000\n"
     "2,Ærø,433.050000\n"
     "3,Αθήνα,433.075000\n"
     "4,ΘΕΣΣΑΛΟΝΙΚΗ,433.100000\n"
     "5,Zürich Київ,433.125000\n"
     "6,中文 Relay,433.150000\n"
     "7,Plain,433.175000\n",
     {{"Cafe Senor", 433000000, 433000000},
      {"Lodz Strasse", 433025000, 433025000},
      {"AEro", 433050000, 433050000},
      {"Athina", 433075000, 433075000},
      {"THESSALONIKI", 433100000, 433100000},
      {"Zurich Київ", 433125000, 433125000},
      {"?? Relay", 433150000, 433150000},
      {"Plain", 433175000, 433175000}},
     {},
     0,
     7},
    {"NamesTrimmedAndCutToTheTitleWidth",
     "Location,Name,Frequency\n"
     "0,\"  Thirty-two characters, exactly!!  \",433.000000\n"
     "1,\"Thirty-three characters, exactly!\",433.025000\n"
     "2,\"Thirty-one characters, exactly! X\",433.050000\n",
     {{"Thirty-two characters, exactly!!", 433000000, 433000000},
      {"Thirty-three characters, exactly", 433025000, 433025000},
      {"Thirty-one characters, exactly!", 433050000, 433050000}}},
    {"SkipColumn",
     "Location,Frequency,Skip\n"
     "0,433.000000,S\n"
     "1,433.025000,s\n"
     "2,433.050000,P\n"
     "3,433.075000,\n",
     {{"", 433000000, 433000000, true},
      {"", 433025000, 433025000, true},
      {"", 433050000, 433050000, false},
      {"", 433075000, 433075000, false}}},
    {"Windows1252Text",
     "Location,Name,Frequency\r\n"
     "0,Caf\xE9,433.000000\r\n"
     "1,\x80uro \xABQ\xBB,433.025000\r\n",
     {{"Cafe", 433000000, 433000000}, {"€uro «Q»", 433025000, 433025000}},
     {},
     0,
     1},
    {"CommentsBlankLinesAndEmptyRows",
     "# Exported for the club\n"  // 1
     "\n"                         // 2
     "Location,Frequency\n"       // 3
     "0,433.000000\n"             // 4
     "# a note\n"                 // 5
     "\n"                         // 6
     "1,999.000000\n"             // 7
     ",,\n"                       // 8
     " , \n",                     // 9
     {{"", 433000000, 433000000}},
     {{7, "999.000000" + kOutOfBand}}},
    {"StrayControlByte",
     "Location,Name,Frequency\n"
     "0,Bell\x07Tower,433.000000\n",
     {{"Bell Tower", 433000000, 433000000}}},
    {"RowAsChirpWritesIt",
     "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
     "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
     "1,GB3WH,145.725000,-,0.600000,Tone,118.8,88.5,023,NN,023,Tone->Tone,FM,12.50,S,50W,"
     "Swindon,,,,\r\n",
     {{"GB3WH", 145725000, 145125000, true}}},
};

void PrintTo(const ImportCase& c, std::ostream* os) { *os << c.label; }

class ChirpCsvImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(ChirpCsvImport, ReadsTheRows) {
  const ImportCase& c = GetParam();
  const ChirpImport result = readChirpCsv(bytesOf(c.csv));
  EXPECT_EQ(result.error.toStdString(), "");
  EXPECT_FALSE(result.cancelled);
  EXPECT_EQ(channelsOf(result.channels), c.channels);
  EXPECT_EQ(skippedOf(result.skipped), c.skipped);
  EXPECT_EQ(result.receiveOnly, c.receiveOnly);
  EXPECT_EQ(result.transliterated, c.transliterated);
}

INSTANTIATE_TEST_SUITE_P(Files, ChirpCsvImport, ::testing::ValuesIn(kImportCases),
                         [](const auto& info) { return std::string(info.param.label); });

struct RefusedCase {
  const char* label;
  std::string_view bytes;
  const char* error;
};

const RefusedCase kRefusedCases[] = {
    {"NoFrequencyColumn", "Location,Name\r\n0,A\r\n", "has no Frequency column in its first line"},
    {"NoLocationColumn", "Name,Frequency\n0,433.000000\n",
     "has no Location column in its first line"},
    {"AnotherProgramsColumns", "Channel Number,Receive Frequency\n1,145.500000\n",
     "has no Location and Frequency columns in its first line"},
    {"PlainText", "Dear club members,\nthe repeater list follows.\n",
     "has no Location and Frequency columns in its first line"},
    {"Empty", "", "is empty"},
    {"OnlyBlankLinesAndComments", "\xEF\xBB\xBF\r\n\n# nothing here\n", "is empty"},
    {"PngImage", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0"sv,
     "is not a CSV text file"},
    {"ControlBytesWithoutNul", "Location,Frequency\n\x01\x02\x03\x04\x05\x06\x07\x08\x0e\x0f\x10",
     "is not a CSV text file"},
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.label; }

class ChirpCsvRefused : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(ChirpCsvRefused, SaysWhy) {
  const RefusedCase& c = GetParam();
  const ChirpImport result = readChirpCsv(bytesOf(c.bytes));
  EXPECT_EQ(result.error.toStdString(), c.error);
  EXPECT_TRUE(result.channels.empty());
  EXPECT_TRUE(result.skipped.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, ChirpCsvRefused, ::testing::ValuesIn(kRefusedCases),
                         [](const auto& info) { return std::string(info.param.label); });

// A file of 5000 good rows, 433.000000 MHz and up in 25 kHz steps.
QByteArray longFile() {
  QByteArray csv = "Location,Name,Frequency\r\n";
  for (int i = 0; i < 5000; ++i) {
    const int khz = 433000 + 25 * (i % 1000);
    csv += QByteArray::number(i) + ",Row " + QByteArray::number(i) + "," +
           QByteArray::number(khz / 1000) + "." +
           QByteArray::number(khz % 1000).rightJustified(3, '0') + "\r\n";
  }
  return csv;
}

TEST(ChirpCsvProgress, ReportsAlongTheWayAndAtTheEnd) {
  const QByteArray csv = longFile();
  std::vector<std::pair<qint64, qint64>> calls;
  const ChirpImport result = readChirpCsv(csv, [&](qint64 done, qint64 total) {
    calls.emplace_back(done, total);
    return true;
  });
  EXPECT_FALSE(result.cancelled);
  ASSERT_EQ(result.channels.size(), 5000u);
  EXPECT_EQ(channelsOf({result.channels[4999]}),
            (std::vector<Channel>{{"Row 4999", 457975000, 457975000}}));
  ASSERT_GE(calls.size(), 3u);  // not only at the end
  qint64 before = 0;
  for (const auto& [done, total] : calls) {
    EXPECT_EQ(total, csv.size());
    EXPECT_GE(done, before);
    EXPECT_LE(done, total);
    before = done;
  }
  EXPECT_LT(calls.front().first, csv.size());
  EXPECT_EQ(calls.back(), std::make_pair(qint64(csv.size()), qint64(csv.size())));
}

TEST(ChirpCsvProgress, FalseCancelsAndKeepsNothing) {
  const QByteArray csv = longFile() + "9999,Out,480.000000\r\n1,Listen,433.000000,off\r\n";
  int calls = 0;
  const ChirpImport result = readChirpCsv(csv, [&](qint64, qint64) { return ++calls < 2; });
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(result.error.isEmpty());
  EXPECT_TRUE(result.channels.empty());
  EXPECT_TRUE(result.skipped.empty());
}

TEST(ChirpCsvProgress, FalseAtTheLastReportStillCancels) {
  const ChirpImport result = readChirpCsv("Location,Frequency\n0,433.000000\n",
                                          [](qint64 done, qint64 total) { return done < total; });
  EXPECT_TRUE(result.cancelled);
  EXPECT_TRUE(result.channels.empty());
}

// ---------------------------------------------------------------------------
// Writing

TEST(ChirpCsvExport, WritesChirpsHeaderAndARowPerEntry) {
  const std::vector<ChannelEntry> entries = {
      {"Simplex", 433012500, 433012500, false},
      {"Smith, \"J\"", 145600000, 145000000, false},
      {"Москва", 439125000, 439725000, true},
      {"", 136000000, 206000000, false},       // 70 MHz up: still an offset
      {"Cross", 136000000, 206000001, false},  // further: a split
      {"Down", 470000000, 400000000, false},   // 70 MHz down
  };
  const QByteArray expected =
      "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
      "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n"
      "0,Simplex,433.012500,,0.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\r\n"
      "1,\"Smith, \"\"J\"\"\",145.600000,-,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,"
      "50W,,,,,\r\n"
      "2,Москва,439.125000,+,0.600000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,S,50W,,,,,\r\n"
      "3,,136.000000,+,70.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\r\n"
      "4,Cross,136.000000,split,206.000001,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\r\n"
      "5,Down,470.000000,-,70.000000,,88.5,88.5,023,NN,023,Tone->Tone,FM,5.00,,50W,,,,,\r\n";
  EXPECT_EQ(writeChirpCsv(entries).toStdString(), expected.toStdString());
}

TEST(ChirpCsvExport, NoEntriesIsTheHeaderAlone) {
  EXPECT_EQ(
      writeChirpCsv({}).toStdString(),
      "Location,Name,Frequency,Duplex,Offset,Tone,rToneFreq,cToneFreq,DtcsCode,DtcsPolarity,"
      "RxDtcsCode,CrossMode,Mode,TStep,Skip,Power,Comment,URCALL,RPT1CALL,RPT2CALL,DVCODE\r\n");
}

// The entries a file may carry there and back: every duplex kind, skip, names
// with commas, quotes and Cyrillic, the band edges.
const std::vector<ChannelEntry> kRoundTrip = {
    {"Simplex UHF", 433012500, 433012500, false},
    {"Repeater, \"Plus\"", 145600000, 146200000, false},
    {"Минус", 439125000, 431525000, false},
    {"Cross band", 145800000, 435300000, true},
    {"Київ-2 скан", 446006250, 446006250, true},
    {"", 136000000, 206000000, false},
    {"Up 70.000001", 136000000, 206000001, false},
    {"Thirty-two characters, exactly!!", 469999999, 469999999, false},
    {"\"Quoted\"", 177999999, 0, false},
    {"Ёж №1 «А»", 403000000, 999999999, false},
};

TEST(ChirpCsvExport, ReadsBackAsWritten) {
  const ChirpImport back = readChirpCsv(writeChirpCsv(kRoundTrip));
  EXPECT_TRUE(back.error.isEmpty());
  EXPECT_EQ(skippedOf(back.skipped), std::vector<Skipped>{});
  EXPECT_EQ(channelsOf(back.channels), channelsOf(kRoundTrip));
  EXPECT_TRUE(back.channels == kRoundTrip);
  EXPECT_EQ(back.receiveOnly, 0);
  EXPECT_EQ(back.transliterated, 0);
}

// The file chirp_reader_check.py loads with CHIRP's own reader; it holds the
// same entries written out in Python. Written only when RIBSCAN_CHIRP_EXPORT
// names where.
TEST(ChirpExportSample, WritesTheSampleWhereTheEnvironmentSays) {
  const char* path = std::getenv("RIBSCAN_CHIRP_EXPORT");
  if (path == nullptr || *path == '\0') GTEST_SKIP() << "RIBSCAN_CHIRP_EXPORT is not set";
  QFile file(QString::fromLocal8Bit(path));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path;
  const QByteArray csv = writeChirpCsv(kRoundTrip);
  ASSERT_EQ(file.write(csv), csv.size());
  ASSERT_TRUE(file.flush());
}

// ---------------------------------------------------------------------------
// Names made to fit

struct FitCase {
  const char* text;
  const char* fitted;
};

const FitCase kFitCases[] = {
    {"Привет, мир! 123", "Привет, мир! 123"},
    {"Ёж, Їжак, Ґанок, Ўзбек", "Ёж, Їжак, Ґанок, Ўзбек"},
    {"€ № «» – — … ° ± ©", "€ № «» – — … ° ± ©"},
    {"Café naïve Señor", "Cafe naive Senor"},
    {"Łódź, Gdańsk", "Lodz, Gdansk"},
    {"Straße ẞ", "Strasse SS"},
    {"Æsir æble Œuvre", "AEsir aeble OEuvre"},
    {"Ørsted ø Þór ð", "Orsted o Thor d"},
    {"Ħal Għaxaq", "Hal Ghaxaq"},
    {"ﬁre ² × ½", "fire 2 x 1/2"},
    {"Ǣ ǅ", "AE Dz"},
    {"Αθήνα", "Athina"},
    {"ΘΕΣΣΑΛΟΝΙΚΗ", "THESSALONIKI"},
    {"Θέση", "Thesi"},
    {"Ψυχή ΨΥΧΗ", "Psychi PSYCHI"},
    {"Ουρανός ΟΥΡΑΝΟΣ", "Ouranos OURANOS"},
    {"Ρόδος Κέρκυρα", "Rodos Kerkyra"},
    {"中文", "??"},
    {"📻 Net", "? Net"},
    {"", ""},
};

void PrintTo(const FitCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class FitToCp1251 : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitToCp1251, GivesTextWindows1251Holds) {
  const FitCase& c = GetParam();
  const QString fitted = fitToCp1251(QString::fromUtf8(c.text));
  EXPECT_EQ(fitted.toStdString(), c.fitted);
  EXPECT_TRUE(cp1251Encode(fitted).has_value());
}

INSTANTIATE_TEST_SUITE_P(Texts, FitToCp1251, ::testing::ValuesIn(kFitCases));

}  // namespace
