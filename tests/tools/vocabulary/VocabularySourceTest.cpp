// The core vocabulary's source reader: what a line holds, and the lines it refuses with their
// number.
#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>

#include "tools/vocabulary/VocabularySource.h"

namespace kardyl::vocabulary {
namespace {

// Leaves out the second argument, so exceptions are not collected. Lines that begin with "!" are
// checked all the same, as the refused ones below show.
std::vector<Lexeme> read(const std::string& text) {
  std::istringstream in(text);
  return readVocabulary(in);
}

TEST(VocabularySource, ReadsLemmaGrammarAndTranslationsInOrder) {
  const auto lexemes = read(
      "# a comment\n"
      "\n"
      "тэчка | n f gen.pl=тэчак | папка,  подшивка \n"
      "калі ласка | ij | пожалуйста\n");
  // An assertion that stops the test, because the lines below index into the list.
  ASSERT_EQ(lexemes.size(), 2u);
  EXPECT_EQ(lexemes[0].lemma, "тэчка");
  EXPECT_EQ(lexemes[0].tag, "<n>");
  // The grammar field is split three ways: its first word becomes the tag, bare marks become
  // flags, and key=form pairs go to parts.
  EXPECT_EQ(lexemes[0].flags, (std::set<std::string>{"f"}));
  EXPECT_EQ(lexemes[0].parts.at("gen.pl"), "тэчак");
  // The spaces around a translation are trimmed, both the two after the comma and the one at the
  // end of the field.
  EXPECT_EQ(lexemes[0].translations, (std::vector<std::string>{"папка", "подшивка"}));
  EXPECT_EQ(lexemes[0].line, 3u);
  EXPECT_EQ(lexemes[1].lemma, "калі ласка");
  EXPECT_EQ(lexemes[1].tag, "<ij>");
  EXPECT_EQ(lexemes[1].line, 4u);
}

TEST(VocabularySource, ReadsWrittenOutForms) {
  const auto lexemes = read("я | prn мяне<p1><mf><sg><gen> мне<p1><mf><sg><dat> | я\n");
  ASSERT_EQ(lexemes.size(), 1u);
  // A word followed by tags becomes a form, split at its first "<", and is not taken for a mark or
  // a part.
  ASSERT_EQ(lexemes[0].forms.size(), 2u);
  EXPECT_EQ(lexemes[0].forms[1].text, "мне");
  EXPECT_EQ(lexemes[0].forms[1].tags, "<p1><mf><sg><dat>");
}

struct BadLine {
  const char* line;
  const char* complaint;  // part of the message
  // Cases are described by the complaint because many of the lines begin with the same lemma and
  // some have none.
  friend void PrintTo(const BadLine& c, std::ostream* os) { *os << c.complaint; }
};

class BadLines : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadLines, StopTheReadingWithTheirNumber) {
  try {
    read("файл | n m | файл\n# fine so far\n" + std::string(GetParam().line) + "\n");
    // Reached just when nothing was thrown. An exception of another type is not caught here and
    // fails the test through GoogleTest.
    FAIL() << "no error for " << GetParam().line;
  } catch (const SourceError& e) {
    EXPECT_EQ(e.line(), 3u);
    EXPECT_NE(std::string(e.what()).find(GetParam().complaint), std::string::npos) << e.what();
  }
}

// Each case must get past the checks that come before the one it names. The line with 2sg=чытаю,
// for example, gives all three required parts, so it is refused for the ending and not for a
// missing part.
INSTANTIATE_TEST_SUITE_P(
    Refused, BadLines,
    ::testing::Values(
        BadLine{"файл n m файл", "expected 'lemma | grammar | translations'"},
        BadLine{"файл | n m | файл | лишнее", "found 4 fields"},
        BadLine{" | n m | файл", "no lemma"}, BadLine{"файл |  | файл", "no part of speech"},
        BadLine{"файл | noun m | файл", "unknown part of speech 'noun'"},
        BadLine{"файл | n | файл", "a noun needs one gender"},
        BadLine{"файл | n m f | файл", "a noun needs one gender"},
        BadLine{"файл | n m soft | файл", "'soft' is not a grammar mark of <n>"},
        BadLine{"файл | n m 1sg=файлу | файл", "'1sg=' is not a principal part"},
        BadLine{"файл | n m gen.sg= | файл", "without a form"},
        BadLine{"файл | n m | ", "an empty translation"},
        BadLine{"файл | n m | файл,, папка", "an empty translation"},
        BadLine{"фaйл | n m | файл", "not a Cyrillic letter"},  // Latin "a"
        BadLine{"файл | n m | file", "not a Cyrillic letter"},
        BadLine{"я | prn мяне<p1 | я", "a written-out form is a word and its tags"},
        BadLine{"чытаць | vblex aj | читать", "a verb needs one aspect"},
        BadLine{"чытаць | vblex impf | читать", "needs 1sg=, 2sg= and 3pl="},
        BadLine{"чытаць | vblex impf 1sg=чытаю 2sg=чытаю 3pl=чытаюць | читать", "2sg must end in"},
        BadLine{"чытаць | vblex impf aj past=чытаў,чытала | читать", "past= needs four forms"},
        BadLine{"стол | vblex impf aj | стол", "a verb must end in"},
        BadLine{"файл | n nt | файл", "fits no declension"},
        BadLine{"акно | n f | окно", "fits no declension"},
        BadLine{"вялікая | adj | большая", "an adjective must end in"},
        BadLine{"сіні | adj end | синий", "a soft adjective with a stressed"},
        BadLine{"дзверы | n pl | двери", "a plural-only noun needs gen.pl="},
        BadLine{"дзверы | n f pl gen.pl=дзвярэй | двери", "a plural-only noun (pl) takes no"},
        BadLine{"дзверка | n pl gen.pl=дзверак | дверца", "a plural-only noun must end in"},
        BadLine{"! файл", "expected '! lemma lemma:form,form <tags>"},
        BadLine{"! файл | ", "expected '! lemma lemma:form,form <tags>"},
        BadLine{"! файл: | reason", "is not 'lemma' or 'lemma:form,form'"},
        BadLine{"! файл:файла,,файлу | reason", "is not 'lemma' or 'lemma:form,form'"},
        BadLine{"! <pprs><adv | reason", "is not a list of tags"},
        BadLine{"! акно | reason", "'акно' is no lemma of this source"},
        BadLine{"! файл:файлом | reason", "'файлом' is no form of 'файл'"}));

TEST(VocabularySource, ReadsTheExceptionsOfTheCheck) {
  // The exceptions stand above the entries they name, so their lemmas can be looked up only once
  // the whole source has been read.
  std::istringstream in(
      "! значэньне вада:вод,водах | neither source has it\n"
      "! <pprs><adv> | few participles in either\n"
      "вада | n f end nom.pl=воды | вода\n"
      "значэньне | n nt | значение\n");
  std::vector<CheckException> exceptions;
  EXPECT_EQ(readVocabulary(in, &exceptions).size(), 2u);
  // The first line gives three exceptions, one for the bare lemma and one for each form after the
  // colon, and the second line gives one for its tags.
  ASSERT_EQ(exceptions.size(), 4u);
  EXPECT_EQ(exceptions[0].lemma, "значэньне");
  // A lemma written without a colon leaves the form empty.
  EXPECT_EQ(exceptions[0].form, "");
  EXPECT_EQ(exceptions[1].lemma, "вада");
  EXPECT_EQ(exceptions[1].form, "вод");
  // The reason after the bar belongs to the whole line, so it is also found on an exception that
  // is not the first of its line.
  EXPECT_EQ(exceptions[1].reason, "neither source has it");
  EXPECT_EQ(exceptions[2].form, "водах");
  EXPECT_EQ(exceptions[3].tags, "<pprs><adv>");
  EXPECT_EQ(exceptions[3].line, 2u);
}

}  // namespace
}  // namespace kardyl::vocabulary
