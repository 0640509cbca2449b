#include <gtest/gtest.h>

#include "lookup/Encoding.h"
#include "lookup/TranslationCleaner.h"

namespace kardyl {
namespace {

TEST(Encoding, ShiftWrapsAroundAndRoundTrips) {
  EXPECT_EQ(decodeByte(0x00), 251);
  EXPECT_EQ(decodeByte(0x10), 0x0B);  // 0x10 + 251 - 256
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    EXPECT_EQ(decodeByte(encodeByte(byte)), byte);
  }
  // Only control characters are stored as line ends or 0x1A.
  for (const int stored : {0x0D, 0x0A, 0x1A})
    EXPECT_LT(decodeByte(static_cast<unsigned char>(stored)), 0x20);
}

struct CleanCase {
  std::string line;
  std::string shown;
  // The test's name shows the line; the cases hold printable ASCII only.
  friend void PrintTo(const CleanCase& c, std::ostream* os) { *os << '"' << c.line << '"'; }
};

class Cleaning : public ::testing::TestWithParam<CleanCase> {};

TEST_P(Cleaning, DropsFramingAndTagPairs) {
  EXPECT_EQ(cleanTranslationLine(GetParam().line), GetParam().shown) << GetParam().line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, Cleaning,
    ::testing::Values(CleanCase{"[m1][t]house[/t]", "house"},
                      CleanCase{"[m1][t][p]n.[/p] house[/t]", "n. house"},
                      CleanCase{"12345678901", ""},               // 11 characters: nothing left
                      CleanCase{"", ""}, CleanCase{"abc", ""},    // shorter than the framing
                      CleanCase{"1234567X1234", "X"},             // 12 characters: one left
                      CleanCase{"[m1][t]a [m1] b[/t]", "a ] b"},  // "[m1" goes, "]" stays
                      CleanCase{"[m1][t]a [x b[/t]", "a b"},  // a lone "[" takes 3 characters only
                      CleanCase{"[m1][t]ab[c[/t]", "ab"},  // deletion stops at the end of the text
                      CleanCase{"[m1][t]x[a]y[/a]z[b]w[/b]v[/t]", "xyzwv"},
                      CleanCase{"[m1][t][a][b]q[/b][/a][/t]", "]"}));

}  // namespace
}  // namespace kardyl
