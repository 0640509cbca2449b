// The code page against iconv's table (tests/files/cp1251-iconv.txt), and the one UTF-8 decoder
// that every conversion goes through.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "files/Cp1251.h"
#include "files/Cp1251Literal.h"
#include "files/Utf8.h"
#include "tests/support/CaseName.h"

namespace kardyl {
namespace {

// The conversion happens while compiling: these hold before any test runs.
static_assert(sizeof(cp1251<u8"Кардыль">) == 8);
// The seven letters take one byte each, so К is at 0, ь at 6 and the terminator at 7, which makes
// the size 8.
static_assert(cp1251<u8"Кардыль">[0] == '\xCA' && cp1251<u8"Кардыль">[6] == '\xFC');
static_assert(cp1251<u8"Кардыль">[7] == '\0');
// An empty text still has its terminator, hence one byte and not zero.
static_assert(sizeof(cp1251<u8"">) == 1);
static_assert(std::string_view(cp1251<u8"Ok (*.mzl)">) == "Ok (*.mzl)");
// The same text is one object, however often it is written.
static_assert(&cp1251<u8"Ўў"> == &cp1251<u8"Ўў">);

// One row of the table. A byte without a character keeps assigned false and character 0, so a
// search by character must test assigned first, or it would take such a row for U+0000.
struct IconvRow {
  bool assigned = false;
  char32_t character = 0;
  unsigned char lower = 0;
};

// The committed table, by byte.
std::array<IconvRow, 256> iconvTable() {
  std::ifstream in(KARDYL_CP1251_ICONV_TABLE);
  std::array<IconvRow, 256> rows{};
  std::array<bool, 256> seen{};
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // A row is tried as "byte, character, lower case" first. On a row with "-" in place of the
    // character that format stops at the U and yields 1 instead of 3, so the second format gets
    // its turn. The width of 2 keeps a byte written in hex digits within the 256 rows.
    unsigned byte = 0, character = 0, lower = 0;
    IconvRow row;
    if (std::sscanf(line.c_str(), "0x%2X U+%X 0x%2X", &byte, &character, &lower) == 3) {
      row = {true, static_cast<char32_t>(character), static_cast<unsigned char>(lower)};
    } else if (std::sscanf(line.c_str(), "0x%2X - 0x%2X", &byte, &lower) == 2) {
      row = {false, 0, static_cast<unsigned char>(lower)};
    } else {
      // The failure is recorded without leaving the function, so the remaining rows are still
      // read. The fatal ASSERT macros can't be used here because the function returns a value.
      ADD_FAILURE() << "unreadable row: " << line;
      continue;
    }
    rows[byte] = row;
    seen[byte] = true;
  }
  // A row that was never read looks just like one without a character, so seen is kept apart from
  // rows to tell a gap in the file from a free byte.
  for (unsigned b = 0; b < 256; ++b) EXPECT_TRUE(seen[b]) << "no row for byte " << b;
  return rows;
}

TEST(Cp1251, EveryByteIsTheCharacterIconvGives) {
  const auto table = iconvTable();
  for (unsigned b = 0; b < 256; ++b) {
    const auto byte = static_cast<unsigned char>(b);
    const char32_t expected = table[b].assigned ? table[b].character : char32_t{b};
    // The one byte the code page leaves free keeps its own value, as a C1 control.
    EXPECT_EQ(cp1251ToUnicode(byte), expected) << "byte " << b;
    // The way back must give the same byte, which also proves that no two bytes share a character.
    // An empty result compares unequal to a byte and fails here too.
    EXPECT_EQ(unicodeToCp1251(expected), byte) << "byte " << b;
  }
}

TEST(Cp1251, LowerCaseIsUnicodesLowerCaseWhereTheCodePageHasIt) {
  const auto table = iconvTable();
  for (unsigned b = 0; b < 256; ++b)
    EXPECT_EQ(cp1251Lower(static_cast<unsigned char>(b)), table[b].lower) << "byte " << b;
}

// Several of these are close neighbours of characters the code page does have: U+0400 comes before
// Ё, U+045D before ў, U+2015 after the em dash and U+20AD after the euro sign. A lookup by rough
// ranges would let them through.
TEST(Cp1251, CharactersOutsideTheCodePageHaveNoByte) {
  for (const char32_t c : {0x0100u, 0x0400u, 0x045Du, 0x2015u, 0x20ACu + 1, 0xFFFDu, 0x1F600u})
    EXPECT_FALSE(unicodeToCp1251(c).has_value()) << codePointName(c);
}

// The expected bytes are built without the conversion under test: each character is decoded and
// then searched for in the table. Ў, for example, is two bytes of UTF-8 and leads to row A1. The
// text is written twice because the template takes a literal, and both copies must stay the same.
TEST(Cp1251Literal, GivesTheBytesOfIconvsTable) {
  const auto table = iconvTable();
  constexpr std::u8string_view kText = u8"Ўўёі «Кардыль» №€ ҐґЄєЇїЈј…—\x7F";
  const std::string got = cp1251<u8"Ўўёі «Кардыль» №€ ҐґЄєЇїЈј…—\x7F">;
  std::string expected;
  for (std::size_t at = 0; at < kText.size();) {
    const Utf8Character c = decodeUtf8(kText.data() + at, kText.size() - at);
    ASSERT_FALSE(c.broken);
    // b ends at 256 when no row matches, and the assertion after the loop must catch that before b
    // is used as a byte.
    unsigned b = 0;
    while (b < 256 && !(table[b].assigned && table[b].character == c.value)) ++b;
    ASSERT_LT(b, 256u) << codePointName(c.value);
    expected += static_cast<char>(b);
    at += c.length;
  }
  EXPECT_EQ(got, expected);
  // 29 counts characters, not UTF-8 bytes, since each character becomes one byte. It has to change
  // along with the text.
  EXPECT_EQ(got.size(), 29u);
}

// ---- the decoder ------------------------------------------------------------------------------

struct DecodeCase {
  const char* name;
  std::string utf8;
  char32_t value;  // kReplacementCharacter: broken
  std::size_t length;
  friend void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }
};

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, TakesOneCharacterOrOneBrokenByte) {
  const DecodeCase& c = GetParam();
  const Utf8Character got = decodeUtf8(c.utf8);
  EXPECT_EQ(got.value, c.value);
  EXPECT_EQ(got.length, c.length);
  // The value alone can't tell broken input from a real U+FFFD. The real one is EF BF BD with
  // length 3, while a broken byte is reported with length 1.
  EXPECT_EQ(got.broken, c.value == kReplacementCharacter && c.length == 1);
}

// The overlong cases would give a plausible character if the bits were merely joined: C1 81 gives
// 0x41, "A", and C0 AF gives 0x2F, "/". ED A0 80 would be the surrogate U+D800 and F4 90 80 80
// would be U+110000. All broken cases expect length 1, so a caller moves on by one byte and the z
// in "cut short by ascii" is not swallowed.
INSTANTIATE_TEST_SUITE_P(
    Cp1251, Utf8Decoding,
    ::testing::Values(DecodeCase{"ascii", "a", 'a', 1},
                      DecodeCase{"two bytes", "\xD0\x81", 0x401, 2},
                      DecodeCase{"three bytes", "\xE2\x84\x96", 0x2116, 3},
                      DecodeCase{"four bytes", "\xF0\x9F\x98\x80", 0x1F600, 4},
                      DecodeCase{"highest", "\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
                      DecodeCase{"a real replacement character", "\xEF\xBF\xBD", 0xFFFD, 3},
                      DecodeCase{"overlong A", "\xC1\x81", kReplacementCharacter, 1},
                      DecodeCase{"overlong slash", "\xC0\xAF", kReplacementCharacter, 1},
                      DecodeCase{"overlong in three", "\xE0\x81\x81", kReplacementCharacter, 1},
                      DecodeCase{"overlong in four", "\xF0\x80\x81\x81", kReplacementCharacter, 1},
                      DecodeCase{"surrogate", "\xED\xA0\x80", kReplacementCharacter, 1},
                      DecodeCase{"past U+10FFFF", "\xF4\x90\x80\x80", kReplacementCharacter, 1},
                      DecodeCase{"lead past F4", "\xF5\x80\x80\x80", kReplacementCharacter, 1},
                      DecodeCase{"lone continuation", "\x81", kReplacementCharacter, 1},
                      DecodeCase{"cut short", "\xD0", kReplacementCharacter, 1},
                      DecodeCase{"cut short by ascii", "\xE2\x84z", kReplacementCharacter, 1},
                      DecodeCase{"byte FF", "\xFF", kReplacementCharacter, 1}),
    testing::CaseName());

TEST(Cp1251, ConversionRefusesBrokenUtf8AndNamesWhereItStands) {
  // The first literal is split because b and c are hex digits and would otherwise be read as part
  // of the \x81 escape.
  for (const std::string_view broken : {"\xC1\x81"
                                        "bc",
                                        "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xD0"}) {
    // А in front takes two bytes, so the bad place is at offset 2, and the text converted up to
    // there is the single byte C0.
    const std::string utf8 = "\xD0\x90" + std::string(broken);
    const Utf8Conversion got = utf8ToCp1251(utf8);
    EXPECT_FALSE(got.ok) << utf8;
    EXPECT_TRUE(got.broken) << utf8;
    EXPECT_EQ(got.badOffset, 2u) << utf8;
    EXPECT_EQ(got.badCharacter, kReplacementCharacter);
    EXPECT_EQ(got.text, "\xC0");
  }
  // Here the UTF-8 is sound but the code page lacks the character. So broken stays false and
  // badCharacter carries the decoded U+65E5, not the replacement character.
  const Utf8Conversion missing = utf8ToCp1251("ab\xE6\x97\xA5");
  EXPECT_FALSE(missing.ok);
  EXPECT_FALSE(missing.broken);
  EXPECT_EQ(missing.badOffset, 2u);
  EXPECT_EQ(missing.badCharacter, 0x65E5u);
}

// The string includes byte 0 and the byte without a character, so both directions must go by
// length and let the free byte through.
TEST(Cp1251, EveryByteRoundTripsThroughUtf8) {
  std::string all;
  for (unsigned b = 0; b < 256; ++b) all += static_cast<char>(b);
  const Utf8Conversion back = utf8ToCp1251(cp1251ToUtf8(all));
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.text, all);
}

}  // namespace
}  // namespace kardyl
