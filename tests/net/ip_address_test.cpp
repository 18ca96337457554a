// Listen addresses as text: the numeric ones are taken and written back as
// they are usually written; names and anything else are refused without a
// lookup.
#include <gtest/gtest.h>

#include "net/IpAddress.h"

namespace {

TEST(IpAddress, NumericAddressesAreTakenAndWrittenBack) {
  const struct {
    const char* text;
    const char* written;
    bool ipv6;
  } cases[] = {
      {"127.0.0.1", "127.0.0.1", false},
      {"0.0.0.0", "0.0.0.0", false},
      {"192.168.1.20", "192.168.1.20", false},
      {"255.255.255.255", "255.255.255.255", false},
      {"::1", "::1", true},
      {"::", "::", true},
      {"0:0:0:0:0:0:0:1", "::1", true},
      {"FE80::A", "fe80::a", true},
      {"2001:db8::1", "2001:db8::1", true},
      {"::ffff:192.0.2.1", "::ffff:192.0.2.1", true},
      {"fe80::1%lo", "fe80::1%lo", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const std::optional<IpAddress> address = IpAddress::fromString(QString::fromLatin1(c.text));
    ASSERT_TRUE(address.has_value());
    EXPECT_EQ(address->toString(), QLatin1String(c.written));
    EXPECT_EQ(address->isIpv6(), c.ipv6);
  }
  EXPECT_EQ(IpAddress::loopback().toString(), "127.0.0.1");
  EXPECT_FALSE(IpAddress::loopback().isIpv6());
}

TEST(IpAddress, AnythingButANumericAddressIsRefused) {
  for (const char* text : {
           "",
           "localhost",  // the command line's word for 127.0.0.1, not an address
           "example.org",
           "127.0.0.1:4532",
           "[::1]",
           "127.1",      // shorthand the resolver would read as 127.0.0.1
           "010.0.0.1",  // ... and this as octal, 8.0.0.1
           "0x7f.0.0.1",
           "256.0.0.1",
           "1.2.3.4.5",
           " 127.0.0.1",
           "127.0.0.1 ",
           ":::1",
           "1::2::3",
           "2001:db8::g",
           "::1%",
       }) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(IpAddress::fromString(QString::fromLatin1(text)).has_value());
  }
  EXPECT_FALSE(IpAddress::fromString(QStringLiteral("127.0.0.1\u00e9")).has_value());
  EXPECT_FALSE(IpAddress::fromString(QString::fromLatin1("127.0.0.1\0garbage", 17)).has_value());
}

}  // namespace
