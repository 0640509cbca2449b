// StarDict dictionaries: entry types, 64-bit offsets, synonyms, compressed companions, refusals.
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "tests/tools/import/ImportFixtures.h"
#include "tools/import/ImportError.h"

namespace kardyl::import {
namespace {

using testing::bigEndian;
using testing::importText;
using testing::TempDir;

// One index entry: the head-word, and the exact bytes stored for it in the .dict file, including
// any type letters and NULs the layout calls for.
struct Entry {
  std::string word;
  std::string data;
};

// The tests fill this by position, as in Layout{"m", true, false, false}. Reordering the three
// flags would still compile but would silently change which layout a test writes.
struct Layout {
  std::string types = "m";  // sametypesequence; empty: none
  bool offsets64 = false;
  bool dictzip = false;
  bool gzipIndex = false;
  // Each pair is the synonym and the position, counted from 0, of the entry it repeats.
  std::vector<std::pair<std::string, std::uint32_t>> synonyms = {};
};

// Writes NAME.ifo, NAME.idx and NAME.dict (compressed as asked) and returns the .ifo path.
std::string writeStarDict(const TempDir& dir, const std::string& name,
                          const std::vector<Entry>& entries, const Layout& layout = {}) {
  std::string dict;
  std::string idx;
  for (const Entry& e : entries) {
    // The offset is the size of the data gathered so far, so the index record must be built before
    // the entry's data is appended. With kPlain the first entry has offset 0 and size 28, and the
    // second therefore starts at 28. Only the offset widens to 8 bytes; the size stays at 4.
    idx += e.word + '\0' + bigEndian(dict.size(), layout.offsets64 ? 8 : 4) +
           bigEndian(e.data.size(), 4);
    dict += e.data;
  }
  std::string ifo = "StarDict's dict ifo file\nversion=3.0.0\nbookname=test\nwordcount=" +
                    std::to_string(entries.size()) + "\n";
  if (!layout.types.empty()) ifo += "sametypesequence=" + layout.types + "\n";
  if (layout.offsets64) ifo += "idxoffsetbits=64\n";
  // Only one of the two forms is written, so the import has to read the packed one when asked for.
  // With 16-byte chunks the 28-byte first entry of kPlain crosses a chunk boundary.
  if (layout.dictzip)
    dir.write(name + ".dict.dz", testing::dictzip(dict, 16));
  else
    dir.write(name + ".dict", dict);
  if (layout.gzipIndex)
    dir.write(name + ".idx.gz", testing::gzip(idx));
  else
    dir.write(name + ".idx", idx);
  if (!layout.synonyms.empty()) {
    std::string syn;
    // A synonym's index takes 4 bytes even when the offsets take 8.
    for (const auto& [word, index] : layout.synonyms) syn += word + '\0' + bigEndian(index, 4);
    dir.write(name + ".syn", syn);
  }
  return dir.write(name + ".ifo", ifo);
}

// "Дом" and "дом" are one head-word once lower-cased, yet another entry stands between them. The
// texts also hold square brackets, an empty line, an indented line and an em dash, each of which
// the import has to treat in its own way.
const std::vector<Entry> kPlain = {
    {"Дом", "дом\nжилище [дом]"},
    {"хата", "изба\n\n  хата \xE2\x80\x94 дом"},
    {"дом", "здание"},
};

// The lines of the third entry join the card made by the first. Square brackets become round ones
// so that they cannot be taken for tags, and the empty line and the indentation are gone.
const char* const kPlainCards =
    "дом\n[m1][t]дом[/t]\n[m1][t]жилище (дом)[/t]\n[m1][t]здание[/t]\n\n"
    "хата\n[m1][t]изба[/t]\n[m1][t]хата — дом[/t]\n\n";

TEST(StarDictImport, PlainTextInEveryLayout) {
  TempDir dir;
  // Each layout has its own file name; with a shared one, the .dict written for an earlier layout
  // would still lie beside the .dict.dz of a later one.
  const std::vector<std::pair<std::string, Layout>> layouts = {
      {"plain", Layout{}},
      {"wide", Layout{"m", true, false, false}},
      {"packed", Layout{"m", false, true, true}},
      {"widepacked", Layout{"m", true, true, false}},
  };
  for (const auto& [name, layout] : layouts) {
    const auto imported = importText(Format::StarDict, writeStarDict(dir, name, kPlain, layout));
    EXPECT_EQ(imported.text, kPlainCards) << name;
    // Entries are counted as they are read, before merging: 3 here, although two cards come out.
    EXPECT_EQ(imported.summary.counts.entries, 3u) << name;
  }
}

TEST(StarDictImport, SynonymsRepeatTheirEntry) {
  TempDir dir;
  Layout layout;
  // "хатка" is a new word and gets a card with the lines of entry 1. "ДОМ" lower-cases to an
  // existing card, so the two lines of entry 0 are added to it a second time, after "здание",
  // giving five lines.
  layout.synonyms = {{"хатка", 1}, {"ДОМ", 0}};
  EXPECT_EQ(importText(Format::StarDict, writeStarDict(dir, "syn", kPlain, layout)).text,
            "дом\n[m1][t]дом[/t]\n[m1][t]жилище (дом)[/t]\n[m1][t]здание[/t]\n"
            "[m1][t]дом[/t]\n[m1][t]жилище (дом)[/t]\n\n"
            "хата\n[m1][t]изба[/t]\n[m1][t]хата — дом[/t]\n\n"
            "хатка\n[m1][t]изба[/t]\n[m1][t]хата — дом[/t]\n\n");
}

TEST(StarDictImport, HtmlAndXdxfBecomePlainLines) {
  TempDir dir;
  // The <br> tags inside the script and the comment must not break a line, and a newline in the
  // source counts as a space. Both numeric entities are ё, since 0x451 is 1105. Decoded
  // "&lt;м&gt;" is text and is not read as a tag, while the unknown entity and the bare "&" stay
  // as written.
  const auto html =
      writeStarDict(dir, "html",
                    {{"дом",
                      "<b>дом</b>&nbsp;&lt;м&gt;<br/>жилище,\n  здание &#1105;&#x451; &bogus; a&b"
                      "<script>x<br></script><!-- <br> --><p>[1] &laquo;цитата&raquo;</p>"}},
                    Layout{"h", false, false, false});
  EXPECT_EQ(importText(Format::StarDict, html).text,
            "дом\n[m1][t]дом\xC2\xA0<м>[/t]\n[m1][t]жилище, здание ёё &bogus; a&b[/t]\n"
            "[m1][t](1) «цитата»[/t]\n\n");
  // Unlike in HTML, a newline ends a line here. The <k> element only repeats the head-word and
  // leaves no line, and <abr> becomes a [p] tag.
  const auto xdxf = writeStarDict(
      dir, "xdxf",
      {{"дом", "<k>дом</k>\n<abr>м.</abr> <dtrn>жилище</dtrn>\n<ex>мой &amp; твой</ex><br/>end"}},
      Layout{"x", false, false, false});
  EXPECT_EQ(importText(Format::StarDict, xdxf).text,
            "дом\n[m1][t][p]м.[/p] жилище[/t]\n[m1][t]мой & твой[/t]\n[m1][t]end[/t]\n\n");
  // With no sametypesequence, a field is a type letter, its text and a NUL. The letters choose the
  // conversion field by field, so the <i> tags vanish from the 'h' field.
  std::string mixed = "m";
  mixed += std::string("text") + '\0' + "h" + "<i>html</i>" + '\0';
  const auto inlineTypes =
      writeStarDict(dir, "inline", {{"w", mixed}}, Layout{"", false, false, false});
  EXPECT_EQ(importText(Format::StarDict, inlineTypes).text,
            "w\n[m1][t]text[/t]\n[m1][t]html[/t]\n\n");
  // The first field ends at its NUL, but the last has none and ends with the size given in the
  // index. The two bytes C9 99 are one character outside CP1251, so they give a single "?".
  const auto twoTypes =
      writeStarDict(dir, "tm", {{"w", std::string("w\xC9\x99rd") + '\0' + "word"}},
                    Layout{"tm", false, false, false});
  const auto imported = importText(Format::StarDict, twoTypes);
  EXPECT_EQ(imported.text, "w\n[m1][t]w?rd[/t]\n[m1][t]word[/t]\n\n");
  // A binary index has no line numbers, so the place is given by entry name.
  EXPECT_EQ(imported.summary.firstReplaced, dir.path().string() + "/tm.idx: entry 'w'");
}

TEST(StarDictImport, RefusesWhatItCannotRead) {
  TempDir dir;
  const std::string base = dir.path().string() + "/";
  const auto refusal = [](const std::string& in) {
    return testing::refusalOf(Format::StarDict, in);
  };
  EXPECT_EQ(refusal(writeStarDict(dir, "wav", kPlain, Layout{"mW", false, false, false})),
            base +
                "wav.ifo:5: entry type 'W' is not supported (only m, t, y: text; h, g: HTML; "
                "x: XDXF)");
  // Here the type letter stands in the data and not in the .ifo file, so the message names the
  // entry instead of a line.
  EXPECT_EQ(refusal(writeStarDict(dir, "inl", {{"w", "r" + std::string("x.png")}},
                                  Layout{"", false, false, false})),
            base +
                "inl.idx: entry 'w': entry type 'r' is not supported (only m, t, y: text; h, "
                "g: HTML; x: XDXF)");
  EXPECT_EQ(refusal(dir.write("bad.ifo", "hello\n")),
            base +
                "bad.ifo:1: not a StarDict .ifo file (its first line must be \"StarDict's "
                "dict ifo file\")");
  EXPECT_EQ(refusal(dir.write("bits.ifo", "StarDict's dict ifo file\nidxoffsetbits=16\n")),
            base + "bits.ifo:2: idxoffsetbits must be 32 or 64");
  EXPECT_EQ(refusal(dir.write("alone.ifo", "StarDict's dict ifo file\n")),
            base + "alone.ifo: missing companion file " + base + "alone.idx");
  EXPECT_EQ(refusal(base + "none.ifo"), base + "none.ifo: File not found");

  const std::string cut = writeStarDict(dir, "cut", kPlain);
  // The index still promises 28 bytes for the first entry, but the data now has only 5.
  dir.write("cut.dict", "short");
  EXPECT_EQ(refusal(cut), base +
                              "cut.idx: entry 'Дом': offset 0 and size 28 run past the end of "
                              "the data (5 bytes)");
  const std::string cutZ = writeStarDict(dir, "cutz", kPlain, Layout{"m", false, true, false});
  std::string packed = dir.read("cutz.dict.dz");
  // This drops 12 bytes of packed data but keeps the 8-byte gzip trailer, so the checksum and
  // length are still there while the data before them is short. Only the fact of a refusal is
  // checked, not its wording.
  dir.write("cutz.dict.dz",
            packed.substr(0, packed.size() - 20) + packed.substr(packed.size() - 8));
  EXPECT_NE(refusal(cutZ), "no refusal");
  const std::string idxCut = writeStarDict(dir, "idxcut", kPlain);
  const std::string idx = dir.read("idxcut.idx");
  // The last record ends in 8 bytes of offset and size. Losing 3 leaves its word whole, so the
  // message can still name the entry.
  dir.write("idxcut.idx", idx.substr(0, idx.size() - 3));
  EXPECT_EQ(refusal(idxCut), base + "idxcut.idx: entry 'дом': the file " + base +
                                 "idxcut.idx ends inside the entry (truncated file?)");
  Layout badSynonym;
  // With three entries, the valid indexes are 0 to 2.
  badSynonym.synonyms = {{"x", 7}};
  EXPECT_EQ(refusal(writeStarDict(dir, "syn", kPlain, badSynonym)),
            base + "syn.syn: entry 'x': synonym of entry 7, but the index has 3");
}

}  // namespace
}  // namespace kardyl::import
