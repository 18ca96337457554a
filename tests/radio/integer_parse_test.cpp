// The recall's integer parse: what it accepts, and the value it leaves behind
// when it stops early.
#include <gtest/gtest.h>

#include <limits>

#include "radio/IntegerParse.h"

namespace {
struct Case {
  const char* text;
  bool ok;
  std::int64_t value;
};

constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

const Case kCases[] = {
    {"433000000", true, 433000000},
    {" 433000000", true, 433000000},
    {"  \t+433000000", true, 433000000},
    {"-5", true, -5},
    {"$19CF0E40", true, 433000000},
    {"$19cf0e40", true, 433000000},
    {"0x19cf0e40", true, 433000000},
    {"0X19CF0E40", true, 433000000},
    {"x1F", true, 31},
    {"X1f", true, 31},
    {"-$10", true, -16},
    {"0", true, 0},
    {"007", true, 7},
    {"433.5", false, 433},
    {"433000000 ", false, 433000000},
    {"abc", false, 0},
    {"12abc", false, 12},
    {"$", false, 0},
    {"0x", false, 0},
    {"$1G", false, 1},
    {"+", false, 0},
    {"-", false, 0},
    {"+-5", false, 0},
    {"", false, 0},
    {"   ", false, 0},
    {"9223372036854775807", true, kMax},
    {"-9223372036854775808", true, kMin},
    {"$7FFFFFFFFFFFFFFF", true, kMax},
    // One digit too many: the value is what was read before it.
    {"9223372036854775808", false, 922337203685477580},
    {"-9223372036854775809", false, -922337203685477580},
    {"$8000000000000000", false, 0x800000000000000},
    {"99999999999999999999", false, 999999999999999999},
};
}  // namespace

TEST(IntegerParse, ReadsSignedDecimalAndHexadecimalText) {
  for (const Case& c : kCases) {
    const IntegerParse r = parseInteger(QString::fromUtf8(c.text));
    EXPECT_EQ(r.ok, c.ok) << '"' << c.text << '"';
    EXPECT_EQ(r.value, c.value) << '"' << c.text << '"';
  }
}
