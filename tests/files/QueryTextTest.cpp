// The rules a query follows wherever it comes from: the apostrophe and a selection's first word.
#include "files/QueryText.h"

#include <gtest/gtest.h>

#include <string>

namespace kardyl {
namespace {

// Five look-alikes, among them U+2019, the backtick and U+02BC, must each come out as the ASCII
// apostrophe.
TEST(QueryText, ApostropheLookAlikesBecomeTheApostrophe) {
  EXPECT_EQ(withPlainApostrophes("сям’я сям`я сямʼя сямʹя сям´я"), "сям'я сям'я сям'я сям'я сям'я");
  EXPECT_EQ(withPlainApostrophes("дом \xFF"), "дом \xFF");  // broken UTF-8 is left alone
}

// The suite passes name on unchanged as the test's name, so it may hold only letters, digits and
// underscores. For None and TooLong, word is expected to be empty.
struct WordCase {
  const char* name;
  std::string selection;
  SelectedWord::Kind kind;
  std::string word;
};

class FirstSelectedWord : public ::testing::TestWithParam<WordCase> {};

TEST_P(FirstSelectedWord, Gives) {
  const SelectedWord got = firstSelectedWord(GetParam().selection);
  EXPECT_EQ(got.kind, GetParam().kind);
  EXPECT_EQ(got.word, GetParam().word);
}

using K = SelectedWord::Kind;
// The explicit length in controls_separate keeps the NUL inside the string: 1 byte for \x01, 4 for
// "ха", 1 for the NUL and 2 for "т" make 8. The limit itself is allowed: kLongestSelectedWord
// bytes still make a word, while one more gives TooLong and no shortened word.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstSelectedWord,
    ::testing::Values(
        WordCase{"one_word", "хата", K::Word, "хата"},
        WordCase{"phrase", "  хата з краю\n", K::Word, "хата"},
        WordCase{"no_break_space", "хата\u00A0з", K::Word, "хата"},
        WordCase{"controls_separate", std::string("\x01ха\0та", 8), K::Word, "ха"},
        WordCase{"end_of_file_byte", "\x1A" "хата\x1A", K::Word, "хата"},
        WordCase{"punctuation_off_the_ends", "(«сям'я»)...", K::Word, "сям'я"},
        WordCase{"hyphen_inside_stays", "па-беларуску,", K::Word, "па-беларуску"},
        WordCase{"empty", "", K::None, ""},
        WordCase{"only_spaces_and_marks", " \t\r\n , \x01", K::None, ""},
        WordCase{"longest_word", std::string(kLongestSelectedWord, 'a') + " b", K::Word,
                 std::string(kLongestSelectedWord, 'a')},
        WordCase{"too_long", std::string(kLongestSelectedWord + 1, 'a'), K::TooLong, ""},
        WordCase{"nine_megabytes", std::string(9'000'000, 'a'), K::TooLong, ""}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace kardyl
