// Tab-separated word lists.
#include <gtest/gtest.h>

#include "files/Cp1251.h"
#include "tests/support/TempDir.h"
#include "tests/tools/import/ImportFixtures.h"
#include "tools/import/ImportError.h"

namespace kardyl::import {
namespace {

using testing::importText;
using testing::TempDir;

// What importing `path` refuses with, or "" when it is imported.
std::string refusalOf(const std::string& path, const ImportOptions& options = {}) {
  try {
    // Only ImportError counts as a refusal; any other exception leaves this function and fails the
    // test.
    importText(Format::Tab, path, options);
  } catch (const ImportError& e) {
    return e.what();
  }
  return {};
}

ImportOptions strictOptions() {
  ImportOptions strict;
  strict.strict = true;
  return strict;
}

TEST(TabImport, LinesTabsAndEscapes) {
  TempDir dir;
  // In the file, "\\n" is a backslash and an n, which splits a translation in two, and the doubled
  // backslash stands for one. A second tab starts another translation, but the trailing tab after
  // "золата" adds no empty line. The last line has no line end and is still read.
  const std::string words =
      "\xEF\xBB\xBF"
      "Хата\tизба\r\n"
      "\n"
      "дом\tдом\tжилище\\nздание \\\\ [1]\n"
      "хата\tзо\xCC\x81лата\t\n"
      "  \t  \n"
      "\tno head-word\n"
      "Рэч Паспалітая\tРечь Посполитая";
  const auto imported = importText(Format::Tab, dir.write("words.txt", words));
  EXPECT_EQ(imported.text,
            "хата\n[m1][t]изба[/t]\n[m1][t]золата[/t]\n\n"
            "дом\n[m1][t]дом[/t]\n[m1][t]жилище[/t]\n[m1][t]здание \\ (1)[/t]\n\n"
            "рэчпаспалітая\n[m1][t]Речь Посполитая[/t]\n\n");
  // Two lines have a blank head-word, but only one of them is counted as skipped.
  EXPECT_EQ(imported.summary.counts.skipped, 1u);
  // The stress mark is dropped, not replaced, so it does not count.
  EXPECT_EQ(imported.summary.replaced, 0u);
}

TEST(TabImport, Cp1251AndStrict) {
  TempDir dir;
  // Byte A1 is Ў in CP1251, and the control byte 01 after it is dropped without being counted.
  const std::string path =
      dir.write("cp.txt", utf8ToCp1251("Хата\tизба\n").text + "x\t\xA1\x01y\n");
  ImportOptions cp1251;
  cp1251.tabIsCp1251 = true;
  const auto imported = importText(Format::Tab, path, cp1251);
  EXPECT_EQ(imported.text, "хата\n[m1][t]изба[/t]\n\nx\n[m1][t]Ўy[/t]\n\n");
  EXPECT_EQ(imported.summary.replaced, 0u);

  // The bytes E2 84 96 are №, which CP1251 has, so the refusal must name the character after it.
  const std::string utf8 = dir.write("u.txt", "a\tb\nc\td\xE2\x84\x96\xE4\xB8\xAD\n");
  EXPECT_EQ(refusalOf(utf8, strictOptions()),
            utf8 + ":2: character U+4E2D is not in CP1251 (--strict)");
}

TEST(TabImport, BrokenUtf8IsReplacedByteByByteAndCountedOrRefused) {
  TempDir dir;
  // "\xC1\x81" is an overlong "A": two broken bytes, never the letter.
  const std::string path = dir.write("b.txt",
                                     "\xC1\x81"
                                     "bc\t0x302010\t0xF0F0F0\n");
  const auto imported = importText(Format::Tab, path);
  EXPECT_EQ(imported.text, "??bc\n[m1][t]0x302010[/t]\n[m1][t]0xF0F0F0[/t]\n\n");
  EXPECT_EQ(imported.summary.replaced, 2u);

  // Broken bytes form no character, so this message has no U+ number.
  EXPECT_EQ(refusalOf(path, strictOptions()), path + ":1: broken UTF-8 (--strict)");
}

TEST(TabImport, RefusesALineWithoutATab) {
  TempDir dir;
  const std::string path = dir.write("w.txt", "a\tb\n\nno tab here\n");
  EXPECT_EQ(refusalOf(path), path + ":3: no tab between the head-word and its translation");
}

}  // namespace
}  // namespace kardyl::import
