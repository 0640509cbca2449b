/*
 * Feeds short hand-written dumps to readAtt() and follows the arcs of the transducers it returns,
 * or checks the error it throws. Arcs hold symbol numbers, so the checks turn them into text
 * through the symbol table of the same dump.
 */
#include <gtest/gtest.h>

#include <string>

#include "files/Error.h"
#include "tests/support/CaseName.h"
#include "tools/apertium/AttTransducer.h"

namespace kardyl::apertium {
namespace {

TEST(AttReader, ReadsArcsFinalStatesAndSections) {
  // lt-print's own form (weight and a trailing TAB), the bare form, and a second transducer.
  const AttDump dump = readAtt(
      "0\t7\ta\tb\t0.000000\t\n"
      "7\t3\t<n>\t\xCE\xB5\n"
      "3\t0.000000\n"
      "--\n"
      "0\t1\t \t \t0.5\n"
      "1\n");
  ASSERT_EQ(dump.transducers.size(), 2u);

  // The second arc is reached through the first one's target, not through the dump's own state
  // numbers 0, 7 and 3, which leave gaps.
  const AttTransducer& first = dump.transducers[0];
  ASSERT_EQ(first.arcsFrom(first.start()).size(), 1u);
  const Arc a = first.arcsFrom(first.start())[0];
  EXPECT_EQ(dump.symbols.text(a.input), "a");
  EXPECT_EQ(dump.symbols.text(a.output), "b");
  const Arc tag = first.arcsFrom(a.to)[0];
  EXPECT_TRUE(dump.symbols.isTag(tag.input));
  // The bytes CE B5 are the Greek letter epsilon in UTF-8, which a dump writes where an arc has no
  // symbol.
  EXPECT_EQ(tag.output, kEpsilon);
  EXPECT_TRUE(first.isFinal(tag.to));
  EXPECT_FALSE(first.isFinal(a.to));

  const AttTransducer& second = dump.transducers[1];
  const Arc space = second.arcsFrom(second.start())[0];
  EXPECT_EQ(dump.symbols.text(space.input), " ");
  EXPECT_TRUE(second.isFinal(space.to));
}

// A tag needs both angle brackets and something between them: "<", ">" and "<>" are ordinary
// symbols, "<vblex>" is a tag.
TEST(AttReader, TellsTagsFromOrdinarySymbols) {
  const AttDump dump = readAtt("0\t1\t<\t<>\n1\t2\t<vblex>\t>\n");
  const AttTransducer& t = dump.transducers[0];
  const Arc first = t.arcsFrom(0)[0];
  const Arc second = t.arcsFrom(first.to)[0];
  EXPECT_FALSE(dump.symbols.isTag(first.input));
  EXPECT_FALSE(dump.symbols.isTag(first.output));
  EXPECT_TRUE(dump.symbols.isTag(second.input));
  EXPECT_FALSE(dump.symbols.isTag(second.output));
}

// State 5 is listed first, yet the start is state 0, whose only arc reads "a".
TEST(AttReader, StartsAtStateZeroWhereverItIsListed) {
  const AttDump dump = readAtt("5\t6\tb\tb\n0\t5\ta\ta\n");
  const AttTransducer& t = dump.transducers[0];
  ASSERT_EQ(t.arcsFrom(t.start()).size(), 1u);
  EXPECT_EQ(dump.symbols.text(t.arcsFrom(t.start())[0].input), "a");
}

TEST(AttReader, EmptyInputHasNoTransducer) {
  EXPECT_TRUE(readAtt("").transducers.empty());
  EXPECT_TRUE(readAtt("--\n").transducers.empty());
}

struct BadLine {
  const char* name;
  const char* text;
  friend void PrintTo(const BadLine& c, std::ostream* os) { *os << c.name; }
};

class AttReaderBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(AttReaderBadLine, NamesTheLine) {
  const std::string dump = std::string("0\t1\ta\ta\t0.0\t\n") + GetParam().text + "\n1\t0.0\n";
  try {
    readAtt(dump);
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "the lexicon dump holds an unreadable line: line 2");
  }
}

// A state may stand alone on its line, as "1" does above for a final state, so "hello" fails for
// not being a number and not for having a single field.
INSTANTIATE_TEST_SUITE_P(Lines, AttReaderBadLine,
                         ::testing::Values(BadLine{"three_fields", "1\t2\ta"},
                                           BadLine{"word_for_state", "x\t2\ta\ta"},
                                           BadLine{"word_for_target", "1\tx\ta\ta"},
                                           BadLine{"negative_state", "-1\t2\ta\ta"},
                                           BadLine{"empty_input", "1\t2\t\ta"},
                                           BadLine{"empty_output", "1\t2\ta\t"},
                                           BadLine{"seven_fields", "1\t2\ta\ta\t0\t0\t0"},
                                           BadLine{"state_too_big", "99999999999999999999999\t0.0"},
                                           BadLine{"text", "hello"}),
                         testing::CaseName{});

}  // namespace
}  // namespace kardyl::apertium
