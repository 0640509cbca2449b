// dictd databases: base-64 index, the database's own entries, the head-word line, .dict.dz.
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tests/tools/import/ImportFixtures.h"
#include "tools/import/ImportError.h"

namespace kardyl::import {
namespace {

using testing::importText;
using testing::TempDir;

// One stored definition. The text is the whole block as it lies in the data, including its
// head-word line where it has one.
struct Definition {
  std::string headword;
  std::string text;
};

// Writes NAME.index and NAME.dict (or NAME.dict.dz in chunks of 64 bytes); the index lists the
// definitions in `order`, which may differ from the order of the data.
std::string writeDictd(const TempDir& dir, const std::string& name,
                       const std::vector<Definition>& definitions,
                       const std::vector<std::size_t>& order, bool compressed) {
  std::string dict;
  std::vector<std::pair<std::size_t, std::size_t>> places;
  for (const Definition& d : definitions) {
    // The offset is taken before the text is appended, so it marks where this definition starts.
    // Places are kept by definition number, which lets the index list them in another order.
    places.emplace_back(dict.size(), d.text.size());
    dict += d.text;
  }
  std::string index;
  for (const std::size_t i : order)
    index += definitions[i].headword + "\t" + testing::base64Number(places[i].first) + "\t" +
             testing::base64Number(places[i].second) + "\n";
  if (compressed)
    dir.write(name + ".dict.dz", testing::dictzip(dict, 64));
  else
    dir.write(name + ".dict", dict);
  // The index path is what the import gets; the data file is found beside it by its name.
  return dir.write(name + ".index", index);
}

// The letters b and a after the phonetic bytes are written as escapes too, since as plain hex
// digits they would be read into the escape before them. The entry single has one line and no line
// end: that line differs from its head-word, so it must be kept as text. The two entries starting
// with 00 must give no cards.
const std::vector<Definition> kDefinitions = {
    {"00-database-info", "00-database-info\nThis is a test database.\n"},
    {"about", "about /\xC9\x99\x62\x61\x75t/\n1. о\n2. приблизительно, примерно\n"},
    {"abu zabi", "Abu Zabi /\xCB\x88\x61\x62u/ <pn>\nАбу-Даби\n  (geografia) stolica ZEA;\n"},
    {"about", "about\n   около\n\n"},
    {"single", "только одна строка"},
    {"00databaseurl", "00-database-url\nhttp://example.org\n"},
};

// What comes out when the index follows the data. Lines repeating the head-word are gone,
// pronunciation included, the two about entries share a card, and empty lines and indents are
// dropped.
const char* const kCards =
    "about\n[m1][t]1. о[/t]\n[m1][t]2. приблизительно, примерно[/t]\n[m1][t]около[/t]\n\n"
    "abuzabi\n[m1][t]Абу-Даби[/t]\n[m1][t](geografia) stolica ZEA;[/t]\n\n"
    "single\n[m1][t]только одна строка[/t]\n\n";

TEST(DictdImport, PlainAndCompressedDataInAnyOrder) {
  TempDir dir;
  for (const bool compressed : {false, true}) {
    // Both forms are written to the same folder, so each gets its own name; otherwise a .dict and
    // a .dict.dz would lie beside one index.
    const std::string name = compressed ? "packed" : "plain";
    const auto imported = importText(
        Format::Dictd, writeDictd(dir, name, kDefinitions, {5, 0, 3, 1, 2, 4}, compressed));
    // The index lists definition 3 before definition 1, so около now leads its card: the index
    // decides the order, not the data.
    EXPECT_EQ(imported.text,
              "about\n[m1][t]около[/t]\n[m1][t]1. о[/t]\n[m1][t]2. приблизительно, "
              "примерно[/t]\n\n"
              "abuzabi\n[m1][t]Абу-Даби[/t]\n[m1][t](geografia) stolica ZEA;[/t]\n\n"
              "single\n[m1][t]только одна строка[/t]\n\n")
        << name;
    EXPECT_EQ(importText(Format::Dictd,
                         writeDictd(dir, name + "2", kDefinitions, {0, 1, 2, 3, 4, 5}, compressed))
                  .text,
              kCards)
        << name;
  }
}

TEST(DictdImport, RefusesWhatItCannotRead) {
  TempDir dir;
  const std::string base = dir.path().string() + "/";
  const auto refusal = [](const std::string& in) { return testing::refusalOf(Format::Dictd, in); };
  const std::string good = writeDictd(dir, "d", kDefinitions, {1, 2}, false);
  dir.write("d.index", "about\tA\tB\nbroken line\n");
  EXPECT_EQ(refusal(good), base + "d.index:2: expected head-word, offset and size");
  dir.write("d.index", "about\tA\tB\nword\tA!\tB\n");
  EXPECT_EQ(refusal(good), base + "d.index:2: offset and size must be base-64 numbers");
  // Every A after the B multiplies the number by 64, which takes it past what 64 bits hold. It
  // must be refused, not wrapped round to a small offset that looks valid.
  dir.write("d.index", "about\tA\tB\nword\tBAAAAAAAAAAA\tB\n");
  EXPECT_EQ(refusal(good), base + "d.index:2: offset and size must be base-64 numbers");
  // C is 2, and four slashes are four digits of 63: 64 to the fourth less one, or 16777215.
  dir.write("d.index", "about\tA\tB\nword\tC\t////\n");
  EXPECT_EQ(refusal(good), base +
                               "d.index:2: entry 'word': offset 2 and size 16777215 run "
                               "past the end of the data (268 bytes)");
  const std::string packed = writeDictd(dir, "z", kDefinitions, {1, 2}, true);
  // BAAA is 64 cubed, 262144. The limit is the unpacked size of 268 bytes, not the size of the .dz
  // file.
  dir.write("z.index", "about\tA\tB\nword\tB\tBAAA\n");
  EXPECT_EQ(refusal(packed), base +
                                 "z.index:2: entry 'word': offset 1 and size 262144 run past "
                                 "the end of the data (268 bytes) in " +
                                 base + "z.dict.dz");
  const std::string truncated = writeDictd(dir, "t", kDefinitions, {1, 2, 3}, true);
  const std::string bytes = dir.read("t.dict.dz");
  // Keeps the start and the last eight bytes, where gzip stores its checksum and length. The
  // middle is missing, yet the file still ends with a proper trailer.
  dir.write("t.dict.dz", bytes.substr(0, 60) + bytes.substr(bytes.size() - 8));
  EXPECT_NE(refusal(truncated), "no refusal");
  EXPECT_EQ(refusal(dir.write("alone.index", "a\tA\tB\n")),
            base + "alone.index: missing companion file " + base + "alone.dict.dz");
  dir.write("db.dict", "00-database-info\nabout\n");
  // Both places lie inside the 23 bytes of data (W is 22), so the refusal is not about offsets:
  // once the database's own entries are left out, nothing remains.
  EXPECT_EQ(refusal(dir.write("db.index", "00-database-info\tA\tW\n00databaseurl\tA\tB\n")),
            base + "db.index: no entry with a head-word and a translation");
}

}  // namespace
}  // namespace kardyl::import
