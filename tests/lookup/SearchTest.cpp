/*
 * Checks the dictionary look-up in both directions, on two levels. Small hand-written dictionaries
 * go through runLookup by way of the Lookup fixture, so query cleaning, clearing the list, opening
 * the file and the status texts are covered along with the search. Long-line and random
 * dictionaries go straight to searchFromBelarusian and searchFromRussian on a TextFile, and the
 * outcome is compared with a reference that works on the same stored bytes in memory.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "files/Error.h"
#include "lookup/LookupRequest.h"
#include "lookup/Texts.h"
#include "tests/support/CaseName.h"
#include "tests/support/Dict.h"
#include "tests/support/RecordingSinks.h"
#include "tests/support/ReferenceLookup.h"
#include "tests/support/TempDir.h"
#include "tests/support/TestSize.h"

namespace kardyl {
namespace {

using testing::cp;
using testing::framed;
using testing::RecordingResults;
using testing::RecordingStatus;
using testing::storedLines;
using testing::TempDir;

// Expected lines with Cyrillic text must go through cp, because the results hold code-page bytes
// and not UTF-8. kNotFound is compared as it stands, so rows with it use a plain vector.
std::vector<std::string> cpLines(std::initializer_list<std::string_view> utf8) {
  std::vector<std::string> out;
  for (auto s : utf8) out.push_back(cp(s));
  return out;
}

const std::string kNotFound = texts::kNotFound;

// GoogleTest builds a new fixture for each test and each table row. Within a test the members are
// shared: a second look meets the lines the first one left, and after a throw the test can still
// read results and status.
class Lookup : public ::testing::Test {
 protected:
  struct Run {
    std::vector<std::string> lines;
    std::vector<std::string> statuses;
    std::string handedBack;
    bool found = false;
  };

  Run look(const std::string& stored, std::string_view queryUtf8, Direction direction,
           bool append = false) {
    dictionary.assign(dir.write("dict.mzl", stored));
    Run run;
    // Only the statuses are cleared here. Clearing results too would make append = true look the
    // same as false, and would lose a line the test put in beforehand.
    status.history.clear();
    const std::string query = cp(queryUtf8);
    const LookupRequest request{query,   append, direction,
                                results, status, [&](const std::string& q) { run.handedBack = q; }};
    run.found = runLookup(dictionary, request).found;
    run.lines = results.lines;
    run.statuses = status.history;
    return run;
  }

  TempDir dir;
  DictionaryFile dictionary;
  RecordingResults results;
  RecordingStatus status;
};

// The headword дом stands on two cards, so a search that went on after the first would also list
// "second". The closing empty line matters for words that are not found.
const std::string kBelarusian = storedLines({"дом", framed("house"), "[m2][t]home[/t]", "", "кот",
                                             framed("cat"), "", "дом", framed("second"), ""});

TEST_F(Lookup, FromBelarusianShowsTheFirstCardAndASeparator) {
  const Run run = look(kBelarusian, "дом", Direction::FromBelarusian);
  EXPECT_EQ(run.lines, (std::vector<std::string>{"house", "home", ""}));
  EXPECT_EQ(run.statuses, (std::vector<std::string>{texts::kStatusSearching, texts::kStatusDone}));
  EXPECT_TRUE(run.found);
}

struct BelarusianCase {
  const char* name;
  std::string stored;
  std::string query;  // UTF-8
  std::vector<std::string> lines;
  bool found;
  friend void PrintTo(const BelarusianCase& c, std::ostream* os) { *os << c.name; }
};

class FromBelarusian : public Lookup, public ::testing::WithParamInterface<BelarusianCase> {};

TEST_P(FromBelarusian, Table) {
  const auto& c = GetParam();
  const Run run = look(c.stored, c.query, Direction::FromBelarusian);
  EXPECT_EQ(run.lines, c.lines) << c.name;
  EXPECT_EQ(run.found, c.found) << c.name;
  // back() needs at least one status, so a row with an empty query cannot be added: such a look-up
  // leaves the history empty. A query of spaces is fine.
  EXPECT_EQ(run.statuses.back(), texts::kStatusDone) << c.name;
}

// A missing word gives kNotFound in kBelarusian, but no line at all in a file without a closing
// empty line or after a leading 0x1A, which ends the data. Spaces are removed first, so "   "
// matches the empty line after home; the three lines that follow, кот, cat and the empty one, give
// "", "cat" and "". A headword is not told from a translation: the home line matches as a whole,
// and only the separator is left to list.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromBelarusian,
    ::testing::Values(
        BelarusianCase{"missing word", kBelarusian, "сабака", {kNotFound}, false},
        BelarusianCase{
            "spaces only match the first empty line", kBelarusian, "   ", {"", "cat", ""}, true},
        BelarusianCase{"inner spaces are removed", kBelarusian, "к о т", {"cat", ""}, true},
        BelarusianCase{"no final empty line adds nothing",
                       storedLines({"дом", framed("house")}),
                       "кот",
                       {},
                       false},
        BelarusianCase{"empty file adds nothing", "", "кот", {}, false},
        BelarusianCase{"empty file, spaces only", "", " ", {kNotFound}, false},
        BelarusianCase{"0x1A first", "\x1A" + kBelarusian, "дом", {}, false},
        BelarusianCase{"0x1A mid-card ends the data",
                       storedLines({"дом", framed("house")}) + "\x1A" + kBelarusian,
                       "дом",
                       {"house", ""},
                       true},
        BelarusianCase{"lf-only file is one line", "a\nb\n", "a", {}, false},
        BelarusianCase{"match on a translation line", kBelarusian, "[m2][t]home[/t]", {""}, true},
        BelarusianCase{"last card without empty line ends at the end of data",
                       storedLines({"кот"}) + encodeBytes(framed("cat")),
                       "кот",
                       {"cat", ""},
                       true}),
    testing::CaseName());

TEST_F(Lookup, CleanedQueryIsHandedBackBeforeTheDictionaryOpens) {
  // This file is never written, so the open throws. By then the query has been cleaned and handed
  // back, which pins the order of the steps.
  dictionary.assign((dir.path() / "missing.mzl").string());
  std::string handedBack;
  const std::string query = cp("д о м");
  const LookupRequest request{query,   false,  Direction::FromBelarusian,
                              results, status, [&](const std::string& q) { handedBack = q; }};
  EXPECT_THROW(runLookup(dictionary, request), InOutError);
  EXPECT_EQ(handedBack, cp("дом"));
  EXPECT_TRUE(status.history.empty());  // the open failed before the status changed
}

// look passes append = false, which would clear the list, so the kept line shows that an empty
// query returns before the clearing. A query of spaces also becomes empty, yet it is searched for.
TEST_F(Lookup, EmptyQueryDoesNothing) {
  results.addLine("kept");
  const Run run = look(kBelarusian, "", Direction::FromBelarusian);
  EXPECT_EQ(run.lines, std::vector<std::string>{"kept"});
  EXPECT_TRUE(run.statuses.empty());
}

TEST_F(Lookup, AppendKeepsEarlierResultsAndClearingDoesNot) {
  look(kBelarusian, "дом", Direction::FromBelarusian, true);
  const Run both = look(kBelarusian, "кот", Direction::FromBelarusian, true);
  EXPECT_EQ(both.lines, (std::vector<std::string>{"house", "home", "", "cat", ""}));
  const Run fresh = look(kBelarusian, "кот", Direction::FromBelarusian, false);
  EXPECT_EQ(fresh.lines, (std::vector<std::string>{"cat", ""}));
}

// The list is cleared before the dictionary is opened, so "old" is gone even though the look-up
// failed.
TEST_F(Lookup, FailureAfterClearingLeavesTheListEmpty) {
  results.addLine("old");
  dictionary.assign("");
  const LookupRequest request{"x", false, Direction::FromRussian, results, status, {}};
  try {
    runLookup(dictionary, request);
    FAIL();
  } catch (const InOutError& e) {
    EXPECT_STREQ(e.what(), "File not found");
  }
  EXPECT_TRUE(results.lines.empty());
}

// One line for each way дом can stand: before a comma, inside parentheses, at the start of домы,
// at the end of a line, and followed by a second дом in guillemets. The first, fourth and fifth
// are hits.
const std::string kRussian =
    storedLines({"хата", framed("дом, жилище"), "[m2][t]изба (дом)[/t]", "", "дамы", framed("домы"),
                 "", "будынак", framed("здание; дом"), "[m2][t]дом «дом»[/t]", ""});

struct RussianCase {
  const char* name;
  std::string stored;
  std::string query;
  std::vector<std::string> lines;
  bool found;
  friend void PrintTo(const RussianCase& c, std::ostream* os) { *os << c.name; }
};

class FromRussian : public Lookup, public ::testing::WithParamInterface<RussianCase> {};

TEST_P(FromRussian, Table) {
  const auto& c = GetParam();
  const Run run = look(c.stored, c.query, Direction::FromRussian);
  EXPECT_EQ(run.lines, c.lines) << c.name;
  EXPECT_EQ(run.found, c.found) << c.name;
  EXPECT_EQ(run.statuses.back(), texts::kStatusDone) << c.name;
}

// Each expected list ends with an empty line, found or not, unlike the Belarusian table. Only the
// first дом in a line is judged: in "домик дом" it is followed by и, so the line is dropped
// although the second дом is a whole word. Place in the file decides what is read as a headword,
// so one missing [m1] or one extra empty line loses hits. The last two rows have their only hit on
// the last line, with a line end and without.
INSTANTIATE_TEST_SUITE_P(
    Cases, FromRussian,
    ::testing::Values(
        RussianCase{
            "whole words, not inside parentheses or longer words", kRussian, "дом",
            cpLines({"хата -- дом, жилище", "будынак -- здание; дом", "будынак -- дом «дом»", ""}),
            true},
        RussianCase{"prefix of a longer word", kRussian, "жилищ", {kNotFound, ""}, false},
        RussianCase{"spaces only", kRussian, "  ", {kNotFound, ""}, false},
        RussianCase{"empty file", "", "дом", {kNotFound, ""}, false},
        RussianCase{"latin letters and digits are boundaries",
                    storedLines({"а", framed("xдом1"), ""}), "дом", cpLines({"а -- xдом1", ""}),
                    true},
        RussianCase{"guillemets are letters",
                    storedLines({"а", framed("«дом»"), ""}),
                    "дом",
                    {kNotFound, ""},
                    false},
        RussianCase{"dash and no-break space are boundaries",
                    storedLines({"а", framed("—дом\u00A0"), ""}), "дом",
                    cpLines({"а -- —дом\u00A0", ""}), true},
        RussianCase{"only the first occurrence counts",
                    storedLines({"а", framed("домик дом"), ""}),
                    "дом",
                    {kNotFound, ""},
                    false},
        RussianCase{"capital letters do not match",
                    storedLines({"а", framed("Дом"), ""}),
                    "дом",
                    {kNotFound, ""},
                    false},
        RussianCase{"a line is listed once", storedLines({"а", framed("дом дом"), ""}), "дом",
                    cpLines({"а -- дом дом", ""}), true},
        RussianCase{"card without [m1] shifts the reading",
                    storedLines({"а", "[m2][t]дом[/t]", "б", framed("дом"), ""}), "дом",
                    cpLines({"б -- дом", ""}), true},
        RussianCase{"extra empty line at the start skips cards",
                    storedLines({"", "хата", framed("дом"), ""}),
                    "дом",
                    {kNotFound, ""},
                    false},
        RussianCase{"the last line of the file is never tested",
                    storedLines({"хата", framed("дом")}),
                    "дом",
                    {kNotFound, ""},
                    false},
        RussianCase{"last line without a line end is not tested either",
                    storedLines({"хата"}) + encodeBytes(cp(framed("дом"))),
                    "дом",
                    {kNotFound, ""},
                    false}),
    testing::CaseName());

// Lines far longer than the buffer, with the query and the bytes around it placed where the
// long-line search reads in windows: every answer must be the plain reading's.
TEST(LongLines, AreSearchedAndShownLikeAnyOther) {
  TempDir dir;
  const std::string word = cp("дом");
  const std::size_t window = std::size_t{256} << 10;  // where the pieces read back meet
  // Overwrites filler from index `at` on, so the length of text stays 2 * window + 1000. The index
  // does not count the 7 bytes of [m1][t] put in front.
  const auto line = [&](std::size_t at, const std::string& around) {
    std::string text(window * 2 + 1000, 'q');
    text.replace(at, around.size(), around);
    return "[m1][t]" + text + "[x]y[/x][/t]";
  };
  struct Case {
    const char* name;
    std::string plain;  // the translation line
  };
  // Counted within text, the first case has its space at window - 2, д at window - 1 and о at
  // window, so the word lies across the edge. In the second, with a word of 3 bytes, м is at
  // window - 1, the last byte before the edge. In the third я is that last byte and дом begins
  // right at the edge. The parenthesis is more than a window before the query.
  const Case cases[] = {
      {"query across the window edge", line(window - 2, " " + word + " ")},
      {"query at the very end of a window", line(window - word.size() - 1, " " + word + " ")},
      {"letter before the query across the edge", line(window - 1, cp("ядом ")) + " "},
      {"parenthesis far before the query",
       line(window + 500, " " + word + " ").replace(20, 1, "(")},
      {"query only in a later window", line(window * 2 + 10, " " + word + " ")},
      {"no query", line(0, "x")},
  };
  for (const Case& c : cases) {
    // The headword is longer than a window too, so the query from Belarusian is itself a long
    // line. The [m2] copy moves the same text 4 bytes along, and the short last card holds the one
    // hit of the "no query" case.
    const std::string head = cp("хата") + std::string(window, 'h');
    const std::string stored = encodeBytes(head) + "\r\n" + encodeBytes(c.plain) + "\r\n" +
                               encodeBytes("[m2]" + c.plain) + "\r\n\r\n" +
                               storedLines({"б", framed("дом"), ""});
    const std::string path = dir.write("long.mzl", stored);
    for (const auto& [direction, query] :
         {std::pair{Direction::FromRussian, word}, std::pair{Direction::FromBelarusian, head}}) {
      const auto expected = direction == Direction::FromRussian
                                ? testing::referenceFromRussian(stored, query)
                                : testing::referenceFromBelarusian(stored, query);
      // With 4096 bytes to a buffer, a long translation line spans more than 128 buffers. Without
      // runLookup, the test itself has to assign the name and then call reset.
      TextFile file(4096);
      file.assign(path);
      file.reset();
      RecordingResults results;
      RecordingStatus status;
      const bool found = direction == Direction::FromRussian
                             ? searchFromRussian(file, query, results, status)
                             : searchFromBelarusian(file, query, results, status);
      EXPECT_EQ(found, expected.found) << c.name;
      EXPECT_EQ(results.lines, expected.lines) << c.name;
    }
  }
}

// All the lines belong to one card, so a single match overflows the list. With five lines too
// many, a translation meets the limit and not just the separator. The lines added before the throw
// stay.
TEST_F(Lookup, ResultsListRefusesLinesBeyondItsCapacity) {
  std::string stored = storedLines({"а"});
  const std::string line = encodeBytes(cp(framed("х"))) + "\r\n";
  for (std::size_t i = 0; i < ResultsList::kCapacityLines + 5; ++i) stored += line;
  stored += "\r\n";
  try {
    look(stored, "а", Direction::FromBelarusian);
    FAIL() << "expected the list to overflow";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), texts::kResultsFull);
  }
  EXPECT_EQ(results.lines.size(), ResultsList::kCapacityLines);
}

// Random dictionaries full of odd corners, checked against the plain line-by-line reading.
TEST(LookupAgreement, FastSearchesAgreeWithPlainReading) {
  TempDir dir;
  // A fixed seed and plain rng() % n give the same dictionaries on each run, so the round number
  // in a failure message is enough to find one again.
  std::mt19937 rng(12345);
  const std::vector<std::string> pieces = {"a",    "b",    "ab",   " ",    "[",    "]",
                                           "(",    "[m1]", "[m2]", "\xE0", "\xE1", "\xA0",
                                           "\xA1", "\xBB", "\x97", "[t]",  "[/t]", "a\xE0"};
  // The last query is two literals side by side, because "\x05a" would be read as the one byte
  // 0x5A: a hex escape takes in every hex digit that follows.
  const std::vector<std::string> queries = {"a",
                                            "b",
                                            "ab",
                                            "\xE0",
                                            "a\xE0",
                                            "[m1]",
                                            "(",
                                            "",
                                            "\xA1",
                                            "\x08",
                                            "\x15",
                                            "\x05"
                                            "a"};
  // 400 random dictionaries; with KARDYL_SMALL_TESTS, 100.
  for (int round = 0; round < testing::testSize(400, 100); ++round) {
    std::string stored;
    const int lines = static_cast<int>(rng() % 30);
    for (int l = 0; l < lines; ++l) {
      std::string plain;
      const int n = static_cast<int>(rng() % 6);
      for (int k = 0; k < n; ++k) plain += pieces[rng() % pieces.size()];
      stored += encodeBytes(plain);
      // 16 of the 20 values give an ordinary CR LF. The ends are added after encodeBytes, so they
      // stand in the file just as written here.
      const auto r = rng() % 20;
      stored += r == 0 ? "\n" : r == 1 ? "\r" : r == 2 ? "\x1A" : r == 3 ? "\r\n\n" : "\r\n";
    }
    const std::string path = dir.write("r.mzl", stored);
    for (const auto& q : queries) {
      for (const Direction d : {Direction::FromBelarusian, Direction::FromRussian}) {
        const auto expected = d == Direction::FromBelarusian
                                  ? testing::referenceFromBelarusian(stored, q)
                                  : testing::referenceFromRussian(stored, q);
        // With 3 bytes to a buffer, a tag of 4 bytes such as [/t] cannot fit in one and crosses an
        // edge.
        for (const std::size_t block : {std::size_t{3}, TextFile::kBlockBytes}) {
          TextFile file(block);
          file.assign(path);
          RecordingResults results;
          RecordingStatus status;
          file.reset();
          const bool found = d == Direction::FromBelarusian
                                 ? searchFromBelarusian(file, q, results, status)
                                 : searchFromRussian(file, q, results, status);
          ASSERT_EQ(results.lines, expected.lines) << "round " << round << " query " << q;
          ASSERT_EQ(status.history, expected.statuses);
          ASSERT_EQ(found, expected.found);
        }
      }
    }
  }
}

}  // namespace
}  // namespace kardyl
