// Source text to CP1251: what is kept, dropped, replaced and refused.
#include <gtest/gtest.h>

#include "files/Cp1251.h"
#include "tools/import/CodePages.h"
#include "tools/import/ImportError.h"
#include "tools/import/TextConverter.h"

namespace kardyl::import {
namespace {

struct Case {
  const char* utf8;
  const char* expected;  // UTF-8 of the CP1251 result
  std::size_t replaced;
};

TEST(TextConverter, ConvertsDropsAndReplaces) {
  const Case cases[] = {
      {"хата ў вёсцы", "хата ў вёсцы", 0},
      {"Ґанак «№ 5» — €", "Ґанак «№ 5» — €", 0},
      {"зо\xCC\x81лата", "золата", 0},  // stress mark dropped
      {"a\tb\x01\x7F"
       "c",
       "a bc", 0},  // tab is a space, controls go
      {"\xEF\xBB\xBF"
       "x",
       "x", 0},                          // a byte-order mark inside text
      {"中文 ą", "?? ?", 3},             // not in CP1251
      {"a\xC3(b\xE2\x82", "a?(b??", 3},  // broken UTF-8: one "?" per bad byte
      {"\xED\xA0\x80", "???", 3},        // a surrogate is broken UTF-8 too
  };
  for (const Case& c : cases) {
    TextConverter text;
    const std::string out = text.fromUtf8(c.utf8, Place{"f", 3});
    EXPECT_EQ(cp1251ToUtf8(out), c.expected) << c.utf8;
    EXPECT_EQ(text.replaced(), c.replaced) << c.utf8;
  }
}

TEST(TextConverter, RemembersTheFirstReplacedPlace) {
  TextConverter text;
  text.fromUtf8("ok", Place{"words.txt", 1});
  text.fromUtf8("ą", Place{"words.txt", 2});
  text.fromUtf8("ę", Place{"words.idx", 0, "żaba"});
  EXPECT_EQ(text.replaced(), 2u);
  EXPECT_EQ(text.firstReplaced(), "words.txt:2");
}

TEST(TextConverter, StrictRefusesWithThePlace) {
  TextConverter text(true);
  EXPECT_EQ(text.fromUtf8("зо\xCC\x81лата", Place{"f", 1}), "\xE7\xEE\xEB\xE0\xF2\xE0");
  try {
    text.fromUtf8("łódź", Place{"words.idx", 0, "lodz"});
    FAIL() << "no refusal";
  } catch (const ImportError& e) {
    EXPECT_STREQ(e.what(), "words.idx: entry 'lodz': character U+0142 is not in CP1251 (--strict)");
  }
  EXPECT_THROW(text.fromUtf8("\xFF", Place{"f", 9}), ImportError);
}

TEST(TextConverter, SingleByteCodePages) {
  const auto cyrillic = dslCodePage("Cyrillic");
  const auto latin = dslCodePage("latin");
  ASSERT_TRUE(cyrillic && latin);
  EXPECT_FALSE(dslCodePage("Klingon"));
  TextConverter text;
  std::string out;
  text.appendSingleByte("\xF5\xE0\xF2\xE0", *cyrillic, out, Place{"f", 1});
  EXPECT_EQ(cp1251ToUtf8(out), "хата");
  // Every byte of CP1251 is kept as it is, 0x98 (no character) included.
  for (int b = 0x80; b <= 0xFF; ++b) {
    out.clear();
    text.appendSingleByte(std::string(1, static_cast<char>(b)), *cyrillic, out, Place{"f", 1});
    EXPECT_EQ(out, std::string(1, static_cast<char>(b))) << b;
  }
  EXPECT_EQ(text.replaced(), 0u);
  out.clear();
  text.appendSingleByte("caf\xE9 \x80", *latin, out, Place{"f", 1});  // é is not in CP1251
  EXPECT_EQ(cp1251ToUtf8(out), "caf? €");
  EXPECT_EQ(text.replaced(), 1u);
}

}  // namespace
}  // namespace kardyl::import
