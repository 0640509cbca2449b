/*
 * Looks up colour scheme names held as single-byte Cyrillic text and checks the index that comes
 * back. The table-driven cases share one constant list, so each expected number is a position in
 * it, and -1 stands for no match. A separate test passes an empty list.
 */
#include <gtest/gtest.h>

#include "colours/SchemeNames.h"
#include "tests/support/CaseName.h"

namespace kardyl {
namespace {

// "Белы", "Шэры", "Ўзор", "Іней", "Blue", "Белы" again, an empty name.
const std::vector<std::string> kNames = {"\xC1\xE5\xEB\xFB",
                                         "\xD8\xFD\xF0\xFB",
                                         "\xA1\xE7\xEE\xF0",
                                         "\xB2\xED\xE5\xE9",
                                         "Blue",
                                         "\xC1\xE5\xEB\xFB",
                                         ""};

struct FindCase {
  const char* name;
  std::string text;
  int expected;
  friend void PrintTo(const FindCase& c, std::ostream* os) { *os << c.name; }
};

class FindSchemeName : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindSchemeName, IgnoresLetterCase) {
  EXPECT_EQ(findSchemeName(kNames, GetParam().text), GetParam().expected);
}

// Case pairs lie at different distances: Б to б is C1 to E1, but Ў to ў is A1 to A2 and І to і is
// B2 to B3, so folding by a fixed 0x20 would fail short_u and belarusian_i. "Белы" stands at 0 and
// 5, and the lower index must win.
INSTANTIATE_TEST_SUITE_P(
    Table, FindSchemeName,
    ::testing::Values(FindCase{"exact", "\xD8\xFD\xF0\xFB", 1},
                      FindCase{"upper_cyrillic", "\xD8\xDD\xD0\xDB", 1},  // "ШЭРЫ"
                      FindCase{"short_u", "\xA2\xC7\xCE\xD0", 2},         // "ўЗОР"
                      FindCase{"belarusian_i", "\xB3\xCD\xC5\xC9", 3},    // "іНЕЙ"
                      FindCase{"latin", "bLUE", 4},
                      FindCase{"first_of_two_equal", "\xE1\xE5\xEB\xFB", 0},  // "белы"
                      FindCase{"prefix_is_not_enough", "\xD8\xFD", -1},
                      FindCase{"longer_is_not_enough", "Blues", -1},
                      FindCase{"inner_space_counts", "Bl ue", -1},
                      FindCase{"no_such_name", "Green", -1}),
    testing::CaseName());

TEST(FindSchemeName, EmptyListFindsNothing) {
  EXPECT_EQ(findSchemeName({}, "Blue"), -1);
}

}  // namespace
}  // namespace kardyl
