// DSL source files: encodings, head-word lines, body mark-up.
#include <gtest/gtest.h>

#include "files/Cp1251.h"
#include "tests/support/TempDir.h"
#include "tests/tools/import/ImportFixtures.h"
#include "tools/import/DslMarkup.h"
#include "tools/import/ImportError.h"

namespace kardyl::import {
namespace {

using testing::importText;
using testing::TempDir;

std::string cp(const char* utf8) {
  return utf8ToCp1251(utf8).text;
}

// The p label is the one tag that survives: it is closed at the end of the line if left open, and
// dropped when empty, nested or stray. Sound and video go with their content. A missing level or
// m0 gives 1. Brackets left as text turn into parentheses, so they cannot be taken for tags in the
// card.
TEST(DslMarkup, BodyLines) {
  struct Case {
    const char* line;
    int level;
    const char* text;
  } cases[] = {
      {"[m1][p]ж.[/p] [trn]изба, дом[/trn][/m]", 1, "[p]ж.[/p] изба, дом"},
      {"[m3][b]bold[/b] [i]it[/i] [c red]col[/c] [lang id=2]en[/lang]", 3, "bold it col en"},
      {"[m0][ex][*]example[/*][/ex] [com]note[/com]", 1, "example note"},
      {"see <<дом>> and [ref]хата[/ref]", 1, "see дом and хата"},
      {"[s]sound.wav[/s]say[s]x.ogg[/s] [video]v.avi[/video]", 1, "say "},
      {"\\[1\\] a\\~b \\\\ c\\", 1, "(1) a~b \\ c"},
      {"~ з краю, ~у", 1, "хата з краю, хатау"},
      {"[p]open label", 1, "[p]open label[/p]"},
      {"[p][/p]empty [/p]stray [p]a[p]b[/p][/p]", 1, "empty stray [p]ab[/p]"},
      {"[']стра[/']ss broken [tag", 1, "страss broken (tag"},
      {"a ] b", 1, "a ) b"},
  };
  for (const auto& c : cases) {
    // The second argument is what a bare tilde stands for: ~у becomes хатау, while an escaped
    // tilde stays a tilde.
    const EntryLine line = dslBodyLine(cp(c.line), cp("хата"));
    EXPECT_EQ(line.level, c.level) << c.line;
    EXPECT_EQ(cp1251ToUtf8(line.text), c.text) << c.line;
  }
}

TEST(DslMarkup, HeadwordSpellingsAndComments) {
  using Spellings = std::vector<std::string>;
  // A part in braces or parentheses is optional and gives two spellings, the longer one first.
  // Escaped ones are ordinary characters and give a single spelling.
  EXPECT_EQ(dslHeadwordSpellings("colo{u}r"), (Spellings{"colour", "color"}));
  EXPECT_EQ(dslHeadwordSpellings("(to )go"), (Spellings{"to go", "go"}));
  EXPECT_EQ(dslHeadwordSpellings("a\\{b\\} \\(c\\)"), (Spellings{"a{b} (c)"}));
  EXPECT_EQ(dslHeadwordSpellings("[b]word[/b]"), (Spellings{"word"}));
  // Carries the comment state from one line to the next. The first call ends inside {{d and sets
  // it, so the second drops its text up to }} and clears it. An escaped \{{ opens nothing, and its
  // backslash stays for the steps that follow.
  bool open = false;
  EXPECT_EQ(withoutDslComments("a{{b}}c{{d", open), "ac");
  EXPECT_TRUE(open);
  EXPECT_EQ(withoutDslComments("still}}e \\{{f", open), "e \\{{f");
  EXPECT_FALSE(open);
}

// Хата and хатка share one body, a comment runs across two lines, and хата returns later with more
// text. The bytes after зо are a combining accent, which the cards leave out.
const char* const kSource =
    "#NAME \"Test\"\n"
    "#INDEX_LANGUAGE \"Belarusian\"\n"
    "\n"
    "Хата\n"
    "хатка\n"
    "\t[m1][p]ж.[/p] [trn]изба[/trn]\n"
    "  [m2][ex]~ з краю[/ex] {{a comment\n"
    "  over two lines}}\n"
    "\n"
    "colo{u}r\n"
    "\tзо\xCC\x81лата ą\n"
    "хата\n"
    " другое\n";

// The tilde gives Хата in the card of хатка as well: it stands for the first head-word of the
// group, with its capital kept, while the card's own name is in lower case.
const char* const kCards =
    "хата\n"
    "[m1][t][p]ж.[/p] изба[/t]\n"
    "[m2][t]  Хата з краю[/t]\n"
    "[m1][t]другое[/t]\n"
    "\n"
    "хатка\n"
    "[m1][t][p]ж.[/p] изба[/t]\n"
    "[m2][t]  Хата з краю[/t]\n"
    "\n"
    "colour\n"
    "[m1][t]золата ?[/t]\n"
    "\n"
    "color\n"
    "[m1][t]золата ?[/t]\n"
    "\n";

// Turns UTF-8 into UTF-16 with the low byte first and no byte order mark; callers put the mark in
// front where they want one.
std::string utf16le(const std::string& utf8) {
  std::string out;
  std::size_t i = 0;
  while (i < utf8.size()) {
    const Utf8Character ch = decodeUtf8(std::string_view(utf8).substr(i));
    i += ch.length;
    char32_t c = ch.value;
    // Characters above U+FFFF need a surrogate pair. For U+1F600 the rest is F600: its top ten
    // bits give D83D and its low ten DE00, stored as 3D D8 00 DE.
    if (c >= 0x10000) {
      c -= 0x10000;
      const char32_t high = 0xD800 + (c >> 10), low = 0xDC00 + (c & 0x3FF);
      out += static_cast<char>(high & 0xFF), out += static_cast<char>(high >> 8);
      out += static_cast<char>(low & 0xFF), out += static_cast<char>(low >> 8);
      continue;
    }
    out += static_cast<char>(c & 0xFF);
    out += static_cast<char>(c >> 8);
  }
  return out;
}

TEST(DslImport, EveryEncodingGivesTheSameCards) {
  TempDir dir;
  const std::string utf8 = kSource;
  // The same text in six wrappings. The file without a byte order mark has to be recognised as
  // UTF-16 from its content.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"utf8.dsl", utf8},
      {"bom.dsl", "\xEF\xBB\xBF" + utf8},
      {"utf16.dsl", "\xFF\xFE" + utf16le(utf8)},
      {"utf16-no-bom.dsl", utf16le(utf8)},
      {"utf16.dsl.dz", testing::dictzip("\xFF\xFE" + utf16le(utf8), 100)},
      {"utf8.dsl.gz", testing::gzip(utf8)},
  };
  for (const auto& [name, bytes] : files) {
    const auto imported = importText(Format::Dsl, dir.write(name, bytes));
    EXPECT_EQ(imported.text, kCards) << name;
    EXPECT_EQ(imported.summary.replaced, 1u) << name;  // "ą" once, though two cards show it
    EXPECT_EQ(imported.summary.firstReplaced, dir.path().string() + "/" + name + ":11") << name;
    // Head-word spellings are counted, not bodies: two for the first group, two for colo{u}r and
    // one for the later хата.
    EXPECT_EQ(imported.summary.counts.entries, 5u) << name;
  }
}

TEST(DslImport, SubEntriesBecomeCardsOfTheirOwn) {
  TempDir dir;
  // A line with @ and a name starts a sub-entry, and its tilde takes the parent's head-word. A
  // lone @ goes back to the parent, so жилище belongs to хата. The unindented дом starts a new
  // entry.
  const std::string source =
      "хата\n\tдом\n\t@ ~ з краю\n\t[m2]изба с краю\n\t@\n\tжилище\n\t@ хатка\n\tизбушка\n"
      "дом\n\tдом\n";
  // The parent's lines stay together ahead of its sub-entries, although the source mixes them. The
  // [m2] line opens its own card and is therefore written as m1.
  EXPECT_EQ(importText(Format::Dsl, dir.write("sub.dsl", source)).text,
            "хата\n[m1][t]дом[/t]\n[m1][t]жилище[/t]\n\n"
            "хатазкраю\n[m1][t]изба с краю[/t]\n\n"
            "хатка\n[m1][t]избушка[/t]\n\n"
            "дом\n[m1][t]дом[/t]\n\n");
}

TEST(DslImport, CodePageFromTheHeader) {
  TempDir dir;
  const std::string source = "#NAME \"x\"\n#SOURCE_CODE_PAGE \"Cyrillic\"\n" + cp("Хата\n\tизба\n");
  EXPECT_EQ(importText(Format::Dsl, dir.write("cp.dsl", source)).text, "хата\n[m1][t]изба[/t]\n\n");
  // Byte E9 is é in the Latin page, a letter CP1251 lacks. It becomes a question mark in both
  // head-word and text, hence the count of 2 below.
  const std::string latin = "#CODEPAGE \"Latin\"\ncaf\xE9\n\tcoffee \xE9\n";
  const auto imported = importText(Format::Dsl, dir.write("latin.dsl", latin));
  EXPECT_EQ(imported.text, "caf?\n[m1][t]coffee ?[/t]\n\n");
  EXPECT_EQ(imported.summary.replaced, 2u);
}

TEST(DslImport, RefusesWhatItCannotRead) {
  TempDir dir;
  const auto refusal = [&](const std::string& name, const std::string& bytes) {
    return testing::refusalOf(Format::Dsl, dir.write(name, bytes));
  };
  const std::string base = dir.path().string() + "/";
  EXPECT_EQ(refusal("cp.dsl", "#CODEPAGE \"Klingon\"\n"),
            base + "cp.dsl:1: unknown code page \"Klingon\"");
  EXPECT_EQ(refusal("be.dsl", "\xFE\xFF\0#"), base + "be.dsl: UTF-16 big-endian is not supported");
  // A head-word without a body makes no card, so this file ends in the same refusal as an empty
  // one.
  EXPECT_EQ(refusal("empty.dsl", "#NAME \"x\"\nword\n"),
            base + "empty.dsl: no entry with a head-word and a translation");
  std::string broken = testing::gzip(kSource);
  // Half the file is cut off, so the compressed stream stops before its end mark and trailer.
  broken.resize(broken.size() / 2);
  EXPECT_EQ(refusal("cut.dsl.dz", broken),
            base + "cut.dsl.dz: the compressed data ends early (truncated file?)");
  broken = testing::gzip(kSource);
  // The XOR flips four bits in each of two bytes, so both are sure to change. Which error follows
  // depends on the compressed data, so the test asks for a refusal without fixing its wording.
  broken[20] = static_cast<char>(broken[20] ^ 0x55);
  broken[21] = static_cast<char>(broken[21] ^ 0x55);
  EXPECT_NE(refusal("bad.dsl.dz", broken), "no refusal");
  EXPECT_EQ(refusal("none.dsl", ""),
            base + "none.dsl: no entry with a head-word and a translation");
  // The path was never written. FAIL covers an import that returns normally, and an exception of
  // another type would escape the catch and fail the test as well.
  try {
    importText(Format::Dsl, base + "nothing.dsl");
    FAIL() << "no refusal";
  } catch (const ImportError& e) {
    EXPECT_EQ(std::string(e.what()), base + "nothing.dsl: File not found");
  }
}

}  // namespace
}  // namespace kardyl::import
