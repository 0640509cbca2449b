// Reading hunspell dictionaries as words with their forms: the rule mechanics on small fixtures,
// and whole Russian paradigms on Debian's hunspell-ru when it is installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "files/Error.h"
#include "tools/hunspell/SpellingDictionary.h"

namespace kardyl::hunspell {
namespace {

// Parses both texts from memory, affix rules first and word list second. The two streams end with
// this call, so the dictionary handed back must not go on reading from them.
SpellingDictionary dictionaryOf(const std::string& aff, const std::string& dic) {
  std::istringstream affIn(aff);
  std::istringstream dicIn(dic);
  return SpellingDictionary::read(affIn, dicIn);
}

// Works on its own copy, so the caller's list keeps its order. Duplicates stay in, which means a
// form produced twice still makes a comparison fail.
std::vector<std::string> sorted(std::vector<std::string> words) {
  std::sort(words.begin(), words.end());
  return words;
}

using Words = std::vector<std::string>;

// For city, rule two applies because t is not a vowel: y goes and ies comes, giving cities. In day
// the y follows a vowel and rule one refuses a final y, so no rule fits. bus fails rule one on its
// s and takes es from rule three.
TEST(HunspellRules, SuffixStripsAddsAndChecksItsCondition) {
  const auto d = dictionaryOf(
      "SET UTF-8\n"
      "SFX A Y 3\n"
      "SFX A   0     s     [^sy]\n"      // cat -> cats, not bus
      "SFX A   y     ies   [^aeiou]y\n"  // city -> cities, not day
      "SFX A   0     es    s\n"
      "SFX B Y 2\n"  // letters of two bytes
      "SFX B   ть    л     [ау]ть\n"
      "SFX B   ть    ла    [^у]ть\n",
      "5\ncat/A\ncity/A\nday/A\nbus/A\nзнать/B\n");
  // These lists are compared unsorted, so the order is checked too: the stem comes first and its
  // forms follow in the order of the rules.
  EXPECT_EQ(d.formsOf("cat"), (Words{"cat", "cats"}));
  EXPECT_EQ(d.formsOf("city"), (Words{"city", "cities"}));
  EXPECT_EQ(d.formsOf("day"), (Words{"day"}));
  EXPECT_EQ(d.formsOf("bus"), (Words{"bus", "buses"}));
  // Stripping ть removes two letters but four bytes, leaving зна. The letter before ть is а, which
  // fits both [ау] and [^у], so both rules apply. The classes have to match whole characters:
  // taken byte by byte, a bracket would compare halves of letters.
  EXPECT_EQ(d.formsOf("знать"), (Words{"знать", "знал", "знала"}));
  // An unknown word gives an empty list, not a list holding the word itself.
  EXPECT_EQ(d.formsOf("dog"), Words{});
}

TEST(HunspellRules, PrefixesCombineWithSuffixesOnlyWhereBothAllowIt) {
  // The Y or N in a rule's header says whether it may join a rule of the other kind. U and D say
  // Y, so undoed exists; R and G say N, so redoed, undoing and redoing must not appear.
  const auto d = dictionaryOf(
      "SET UTF-8\n"
      "PFX U Y 1\n"
      "PFX U 0 un .\n"
      "PFX R N 1\n"
      "PFX R 0 re .\n"
      "SFX D Y 1\n"
      "SFX D 0 ed [^e]\n"
      "SFX G N 1\n"
      "SFX G 0 ing .\n",
      "2\ndo/URDG\nlock/UD\n");
  // Both sides are sorted because this test is about which forms exist, not their order.
  EXPECT_EQ(sorted(d.formsOf("do")), sorted({"do", "undo", "redo", "doed", "undoed", "doing"}));
  EXPECT_EQ(sorted(d.formsOf("lock")), sorted({"lock", "unlock", "locked", "unlocked"}));
  // Read back: the stems a form comes from.
  EXPECT_EQ(d.stemsOf("unlocked"), Words{"lock"});
  EXPECT_EQ(d.stemsOf("redoing"), Words{});  // R and G do not combine
  EXPECT_EQ(d.stemsOf("lock"), Words{"lock"});
}

TEST(HunspellRules, FlagTypesAndAliases) {
  // One set of rules serves several flag types. Aa and 12 are each two characters long for FLAG
  // long, while FLAG num reads 12 as one number and must still load the file although Aa is not a
  // number.
  const std::string rules = "SFX Aa Y 1\nSFX Aa 0 x .\nSFX 12 Y 1\nSFX 12 0 y .\n";
  EXPECT_EQ(dictionaryOf("FLAG long\n" + rules, "1\nw/Aa\n").formsOf("w"), (Words{"w", "wx"}));
  // The flags are 7 and 12, split at the comma. No rule is named 7, so it adds nothing, and 12
  // gives wy.
  EXPECT_EQ(dictionaryOf("FLAG num\n" + rules, "1\nw/7,12\n").formsOf("w"), (Words{"w", "wy"}));
  // Я takes two bytes in UTF-8 but must count as one flag.
  EXPECT_EQ(dictionaryOf("FLAG UTF-8\nSFX Я Y 1\nSFX Я 0 я .\n", "1\nw/Я\n").formsOf("w"),
            (Words{"w", "wя"}));
  // With an AF table the number after the slash picks an alias by its place, counted from 1. So
  // w/1 means the first alias, Aa, and not a flag called 1.
  EXPECT_EQ(dictionaryOf("FLAG long\nAF 1\nAF Aa\n" + rules, "1\nw/1\n").formsOf("w"),
            (Words{"w", "wx"}));
}

TEST(HunspellRules, HomographsAndSlashesAndMorphologyFields) {
  const auto d = dictionaryOf("SFX A Y 1\nSFX A 0 a .\nSFX B Y 1\nSFX B 0 b .\n",
                              "3\nw/A\nw/B po:noun\na\\/b\n");
  // The two lines for w act as one stem with the flags of both, and po:noun ends up in neither the
  // word nor its flags.
  EXPECT_EQ(d.formsOf("w"), (Words{"w", "wa", "wb"}));
  // The dictionary text holds a\/b. The backslash keeps the slash as part of the word, where a
  // bare slash would start the flags.
  EXPECT_TRUE(d.hasStem("a/b"));
  // Three lines but two stems, since the repeated w counts once.
  EXPECT_EQ(d.stemCount(), 2u);
}

TEST(HunspellRules, RefusesWhatItCannotRead) {
  EXPECT_THROW(dictionaryOf("SET KOI8-R\n", "0\n"), Error);
  // The added text a/B carries a flag of its own, which would call for a second round of rules on
  // the result. It is refused rather than read as plain text.
  EXPECT_THROW(dictionaryOf("SFX A Y 1\nSFX A 0 a/B .\n", "0\n"), Error);
  EXPECT_THROW(dictionaryOf("SFX A Y 1\nSFX A 0 a [ab\n", "0\n"), Error);
  // The field after the flag must be Y or N.
  EXPECT_THROW(dictionaryOf("SFX A Q 1\n", "0\n"), Error);
  EXPECT_THROW(SpellingDictionary::open("/nonexistent/ru_RU"), InOutError);
}

// Debian's Russian dictionary: verbs stand as their infinitive, nouns and adjectives as their
// nominative, and the flags give the rest.
constexpr char kRussian[] = "/usr/share/hunspell/ru_RU";

class RussianParadigms : public ::testing::Test {
 protected:
  // Loads the dictionary once for the whole suite, as the tests only query it. If the .dic file is
  // absent the pointer stays null, which SetUp takes as the sign to skip.
  static void SetUpTestSuite() {
    if (std::filesystem::exists(std::string(kRussian) + ".dic"))
      dictionary_ = new SpellingDictionary(SpellingDictionary::open(kRussian));
  }
  // Deleting null is harmless when nothing was loaded. Clearing the pointer matters if the suite
  // runs again in the same process: SetUp would otherwise take a freed dictionary for a loaded
  // one.
  static void TearDownTestSuite() {
    delete dictionary_;
    dictionary_ = nullptr;
  }
  // A skip here keeps the test body from running, so the tests use dictionary_ without checking it
  // for null.
  void SetUp() override {
    if (!dictionary_) GTEST_SKIP() << "hunspell-ru is not installed";
  }
  static SpellingDictionary* dictionary_;
};

SpellingDictionary* RussianParadigms::dictionary_ = nullptr;

TEST_F(RussianParadigms, LemmasGiveTheirWholeParadigm) {
  struct Case {
    const char* lemma;
    Words forms;
  };
  // Each list is a sample that must be present. Further forms from the dictionary do not fail the
  // test.
  const Case cases[] = {
      {"знать",
       {"знаю", "знаешь", "знает", "знаем", "знаете", "знают", "знал", "знала", "знало", "знали",
        "знай", "знайте", "зная"}},
      {"читать", {"читаю", "читает", "читают", "читал", "читала", "читай", "читая"}},
      {"говорить", {"говорю", "говоришь", "говорит", "говорят", "говорил", "говори", "говоря"}},
      {"видеть", {"вижу", "видишь", "видит", "видят", "видел", "видела"}},
      {"любить", {"люблю", "любишь", "любит", "любил", "люби"}},
      {"писать", {"пишу", "пишет", "пишут", "писал", "пиши"}},
      {"сказать", {"скажу", "скажет", "сказал", "сказала"}},
      {"найти", {"найду", "найдёшь", "найдёт"}},
      {"окно", {"окна", "окну", "окном", "окне", "окнам", "окнами", "окнах"}},
      {"дом", {"дома", "дому", "домом", "доме", "домов", "домам", "домами", "домах"}},
      {"хороший",
       {"хорошего", "хорошему", "хорошим", "хорошем", "хорошая", "хорошей", "хорошую", "хорошее",
        "хорошие", "хороших", "хорошими"}},
  };
  for (const auto& c : cases) {
    const auto forms = dictionary_->formsOf(c.lemma);
    // Must be an ASSERT: front() on an empty vector is undefined, so the test has to stop here.
    ASSERT_FALSE(forms.empty()) << c.lemma;
    EXPECT_EQ(forms.front(), c.lemma);
    for (const auto& form : c.forms)
      EXPECT_NE(std::find(forms.begin(), forms.end(), form), forms.end())
          << c.lemma << " lacks " << form;
  }
}

TEST_F(RussianParadigms, IrregularFormsStandAsStemsOfTheirOwn) {
  // Not made from their verb: a caller must not read these stems as lemmas.
  for (const char* form : {"шёл", "нашёл", "выбери"}) {
    EXPECT_TRUE(dictionary_->hasStem(form)) << form;
    // The form leads back to itself alone and not to its infinitive, so a caller cannot reach
    // найти from нашёл this way.
    EXPECT_EQ(dictionary_->stemsOf(form), Words{form}) << form;
  }
  const auto find = dictionary_->formsOf("найти");
  EXPECT_EQ(std::find(find.begin(), find.end(), "нашёл"), find.end());
  EXPECT_EQ(dictionary_->stemsOf("знаю"), Words{"знать"});
  EXPECT_EQ(dictionary_->stemsOf("окнами"), Words{"окно"});
}

}  // namespace
}  // namespace kardyl::hunspell
