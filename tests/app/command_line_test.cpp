// The command line: what each option gives, and one clear message with exit
// status 2 for every mistake.
#include <gtest/gtest.h>

#include <QTemporaryFile>

#include "app/CommandLine.h"

namespace {

CommandLine::Result parse(QStringList arguments) {
  arguments.prepend(QStringLiteral("ribscan"));
  return CommandLine::parse(arguments);
}

TEST(CommandLine, OptionsAreReadAsGiven) {
  QTemporaryFile device;
  ASSERT_TRUE(device.open());
  const struct {
    QStringList arguments;
    std::optional<QString> port;
    std::optional<bool> uhf;
    std::optional<QString> table;
  } cases[] = {
      {{}, std::nullopt, std::nullopt, std::nullopt},
      {{"--port", "SIM"}, QString("SIM"), std::nullopt, std::nullopt},
      {{"--port", "COM12"}, QString("COM12"), std::nullopt, std::nullopt},
      {{"--port", device.fileName()}, device.fileName(), std::nullopt, std::nullopt},
      {{"--port=COM1", "--band", "vhf"}, QString("COM1"), false, std::nullopt},
      {{"--band", "UHF"}, std::nullopt, true, std::nullopt},
      {{"--table", "/tmp/repeaters.dbf"},
       std::nullopt,
       std::nullopt,
       QString("/tmp/repeaters.dbf")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine::Result r = parse(c.arguments);
    EXPECT_FALSE(r.exitCode.has_value()) << r.text.toStdString();
    EXPECT_EQ(r.options.port, c.port);
    EXPECT_EQ(r.options.uhf, c.uhf);
    EXPECT_EQ(r.options.table, c.table);
  }
}

TEST(CommandLine, MistakesEndWithOneMessageAndStatusTwo) {
  const struct {
    QStringList arguments;
    const char* says;
  } cases[] = {
      {{"--frequency", "433"}, "Unknown option 'frequency'"},
      {{"--port"}, "Missing value after '--port'"},
      {{"--port", "COM13"}, "unknown port 'COM13'"},
      {{"--port", "/dev/ribscan-no-such-device"}, "unknown port '/dev/ribscan-no-such-device'"},
      {{"--band", "hf"}, "unknown band 'hf'"},
      {{"SIM"}, "unexpected argument 'SIM'"},
      {{"--import", "a.csv", "--export", "b.csv"},
       "--import and --export cannot be given together"},
      {{"--import", "a.csv", "--port", "SIM"}, "--import works on the channel table alone"},
      {{"--export", "b.csv", "--headless"}, "not with --headless"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const CommandLine::Result r = parse(c.arguments);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_TRUE(r.text.startsWith("ribscan: ")) << r.text.toStdString();
    EXPECT_TRUE(r.text.contains(QLatin1String(c.says))) << r.text.toStdString();
    EXPECT_EQ(r.text.count('\n'), 2) << "one message and where to look";
  }
}

TEST(CommandLine, RigctldListensWhereItIsTold) {
  const struct {
    const char* given;
    const char* address;
    quint16 port;
  } cases[] = {
      {"4532", "127.0.0.1", 4532},
      {"0", "127.0.0.1", 0},
      {"localhost:4532", "127.0.0.1", 4532},
      {"127.0.0.1:4532", "127.0.0.1", 4532},
      {"0.0.0.0:4532", "0.0.0.0", 4532},
      {"192.168.1.20:65535", "192.168.1.20", 65535},
      {"[::1]:4532", "::1", 4532},
      {"[::]:0", "::", 0},
      {"[0:0:0:0:0:0:0:1]:4532", "::1", 4532},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    const CommandLine::Result r = parse({"--rigctld", c.given});
    EXPECT_FALSE(r.exitCode.has_value()) << r.text.toStdString();
    ASSERT_TRUE(r.options.rigctld.has_value());
    EXPECT_EQ(r.options.rigctld->address.toString(), QLatin1String(c.address));
    EXPECT_EQ(r.options.rigctld->port, c.port);
  }
  EXPECT_FALSE(parse({}).options.rigctld.has_value());
}

TEST(CommandLine, ARigctldPlaceThatIsNoNumericAddressAndPortIsAMistake) {
  for (const char* given : {
           "",
           "port",
           "65536",
           "-1",
           "4532x",
           ":4532",
           "127.0.0.1:",
           "::1:4532",  // an IPv6 address goes in brackets
           "[::1]",
           "[::1:4532",
           "shack.example:4532",  // no name is looked up
           "localhost6:4532",
           "127.1:4532",
           "1.2.3.4.5:4532",
           "256.0.0.1:4532",
       }) {
    SCOPED_TRACE(given);
    const CommandLine::Result r = parse({"--rigctld", given});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.text, QStringLiteral("ribscan: cannot listen on '%1': give a port (4532) or an "
                                     "address and a port (0.0.0.0:4532, [::1]:4532)\n"
                                     "Try 'ribscan --help' for the options.\n")
                          .arg(QLatin1String(given)));
  }
}

TEST(CommandLine, ImportAndExportWorkOnTheTableAlone) {
  const CommandLine::Result in = parse({"--import", "repeaters.csv", "--table", "t.dbf"});
  EXPECT_FALSE(in.exitCode.has_value()) << in.text.toStdString();
  EXPECT_EQ(in.options.importFile, QString("repeaters.csv"));
  EXPECT_EQ(in.options.exportFile, std::nullopt);
  EXPECT_EQ(in.options.table, QString("t.dbf"));
  const CommandLine::Result out = parse({"--export=channels.csv"});
  EXPECT_EQ(out.options.exportFile, QString("channels.csv"));
  EXPECT_EQ(out.options.importFile, std::nullopt);
}

TEST(CommandLine, HelpAndVersionAnswerAndEnd) {
  const CommandLine::Result help = parse({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--port <name>", "--band <uhf|vhf>", "--table <path>", "--version"})
    EXPECT_TRUE(help.text.contains(QLatin1String(option))) << option;
  const CommandLine::Result version = parse({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.text, "ribscan 1.0\n");
}

}  // namespace
