// Our core vocabulary joined to Apertium's words: through the collector on the small lexicon
// fixture, through `mzl import-apertium --supplement`, and on the dictionary the build ships.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "lookup/Encoding.h"
#include "lookup/LookupRequest.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Dict.h"
#include "tests/support/RecordingSinks.h"
#include "tests/support/TempDir.h"
#include "tests/support/WithinMemory.h"
#include "tests/tools/apertium/LookUp.h"
#include "tests/tools/mzl/RunMzl.h"
#include "tools/apertium/Supplement.h"
#include "tools/vocabulary/VocabularySource.h"

namespace kardyl::apertium {
namespace {

using testing::cp;
using testing::RecordingResults;
using testing::RecordingStatus;
using testing::TempDir;

// Parses vocabulary text given inline, through the same readVocabulary that reads the repository's
// source, so a test needs no file. The lexemes come back in the order of the lines, and tests rely
// on that when they index them.
std::vector<vocabulary::Lexeme> vocabularyOf(const std::string& text) {
  std::istringstream in(text);
  return vocabulary::readVocabulary(in);
}

// Finds a card by its exact headword, which the cards hold in the encoding that cp gives, not in
// UTF-8. The result points into `cards`, so the vector must outlive it and stay unchanged. It is
// null when no card has that headword.
const Card* cardFor(const std::vector<Card>& cards, std::string_view headwordUtf8) {
  const std::string headword = cp(headwordUtf8);
  const auto it = std::find_if(cards.begin(), cards.end(),
                               [&](const Card& card) { return card.headword == headword; });
  return it == cards.end() ? nullptr : &*it;
}

// True when one of the card's lines contains the text, anywhere in the line. A null card gives
// false, so the result of cardFor can be passed straight in and a missing card fails the
// expectation instead of crashing the test.
bool holds(const Card* card, std::string_view utf8) {
  if (card == nullptr) return false;
  const std::string text = cp(utf8);
  return std::any_of(card->lines.begin(), card->lines.end(),
                     [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// Each source line shows one rule for the detail tags. A noun gets its gender and then animacy:
// `f` becomes <f><nn>, and `m an` becomes <m><aa>. A verb keeps its aspect, while its class `aj`
// leaves no tag. An interjection has no detail at all.
TEST(CoreVocabulary, PairsAreTaggedAsTheLexiconTagsThem) {
  const auto lexemes = vocabularyOf(
      "тэчка | n f gen.pl=тэчак | папка\n"
      "карыстальнік | n m an | пользователь\n"
      "чытаць | vblex impf aj | читать\n"
      "дзякуй | ij | спасибо\n");
  const LemmaPair folder = supplementPair(lexemes[0], "папка");
  EXPECT_EQ(folder.sourceTag, "<n>");
  EXPECT_EQ(folder.sourceDetail, "<f><nn>");
  EXPECT_TRUE(folder.fromSupplement);
  EXPECT_EQ(supplementPair(lexemes[1], "пользователь").sourceDetail, "<m><aa>");
  EXPECT_EQ(supplementPair(lexemes[2], "читать").sourceDetail, "<impf>");
  EXPECT_EQ(supplementPair(lexemes[3], "спасибо").sourceDetail, "");
}

// Follows three lexemes from source text to finished cards: pairs give the lemmas their
// translations, forms then give the inflected words cards of their own, and takeCards hands over
// the result.
TEST(CoreVocabulary, GivesCardsToLemmasAndTheirForms) {
  CardCollector collector;
  const auto lexemes = vocabularyOf(
      "тэчка | n f gen.pl=тэчак | папка, подшивка\n"
      "чытаць | vblex impf aj | читать\n"
      "калі ласка | ij | пожалуйста\n");
  // One pair for each translation, not for each lexeme: two for тэчка, one for чытаць and one for
  // калі ласка make 4.
  EXPECT_EQ(addSupplementPairs(lexemes, collector), 4u);
  EXPECT_EQ(addSupplementForms(lexemes, collector), 13u + 14u);  // тэчкай and тэчкаю
  const auto cards = collector.takeCards();
  const Card* folder = cardFor(cards, "тэчка");
  // An ASSERT, because the next check reads through the pointer.
  ASSERT_NE(folder, nullptr);
  // the grammar, then the main sense first, as the source writes it
  EXPECT_EQ(folder->lines, (std::vector<std::string>{cp("[m1][t](ж.)[/t]"), cp("[m2][t]папка[/t]"),
                                                     cp("[m3][t]подшивка[/t]")}));
  // тэчак is spelt out in the source as gen.pl, while тэчцы and тэчкамі have to be built from the
  // lemma. Each has its own card that carries the lemma's translation.
  for (const char* form : {"тэчцы", "тэчак", "тэчкамі"})
    EXPECT_TRUE(holds(cardFor(cards, form), "папка")) << form;
  // One form from each part of the verb's paradigm: present, past, imperative and adverbial
  // participle. The source line gives none of them, just the class `aj`.
  for (const char* form : {"чытаюць", "чыталі", "чытай", "чытаючы"})
    EXPECT_TRUE(holds(cardFor(cards, form), "читать")) << form;
  // The headword is stored without the space: калі ласка is filed under каліласка, so cardFor has
  // to be asked for the joined spelling.
  EXPECT_TRUE(holds(cardFor(cards, "каліласка"), "пожалуйста"));
}

TEST(CoreVocabulary, JoinsApertiumsCardsWithoutRepeats) {
  // Apertium has хата: дом and хата: изба; ours says хата: дом again and adds a form.
  CardCollector collector;
  const auto lexemes = vocabularyOf("хата | n f | дом\n");
  // Our pairs go in before Apertium's, so хата: дом is already in the collector when the same pair
  // arrives again below.
  addSupplementPairs(lexemes, collector);
  LemmaPair pair;
  pair.source = "хата";
  pair.target = "дом";
  // Tags written as our own pair for an inanimate feminine noun would be, so the two differ in
  // origin and not in grammar.
  pair.sourceTag = pair.targetTag = "<n>";
  pair.sourceDetail = "<f><nn>";
  // This repeats what the supplement has given. The card below must still list дом once, and the
  // grammar line once.
  collector.add(pair);
  pair.target = "изба";
  // The same object is added again with a new target, so its source word and tags stay those of
  // хата.
  collector.add(pair);
  // Forms come last, after the pairs of both origins. The check on хатамі depends on it carrying
  // изба, a sense that came from Apertium's pair and not from our source line.
  addSupplementForms(lexemes, collector);
  const auto cards = collector.takeCards();
  const Card* hut = cardFor(cards, "хата");
  ASSERT_NE(hut, nullptr);
  // Three lines from three added pairs: the gender, дом from both origins merged into one sense,
  // then изба as the next sense.
  EXPECT_EQ(hut->lines, (std::vector<std::string>{cp("[m1][t](ж.)[/t]"), cp("[m2][t]дом[/t]"),
                                                  cp("[m3][t]изба[/t]")}));
  EXPECT_TRUE(holds(cardFor(cards, "хатамі"), "изба"));
}

// Builds a pair that explains a form. The inflected form is the source and the lemma is the
// target, so the part of speech and the grammar tags sit on the target side. The source tags stay
// at their defaults.
LemmaPair analysisOf(const char* form, const char* lemma, const char* tag, const char* tags) {
  LemmaPair analysis;
  analysis.source = form;
  analysis.target = lemma;
  analysis.targetTag = tag;
  analysis.targetDetail = tags;
  return analysis;
}

struct Overruling {
  LemmaPair analysis;
  bool contradicts;
};

// An analysis is contradicted when our paradigm has the same lemma and part of speech, gives a
// form for the same tags, and spells it differently. When one of these conditions fails,
// Apertium's analysis stands, as the second half of the table shows.
TEST(CoreVocabulary, OurParadigmOverrulesApertiumsOtherSpellingsOfTheSameTags) {
  // The source gives just the nominative plural галовы, yet the accusative plural галавы is
  // contradicted too, since an inanimate noun has the same form in both cases. For дзверы the
  // genitive is given as дзвярэй, so дзверы with genitive tags is contradicted.
  const CoreParadigms ours(
      vocabularyOf("галава | n f end nom.pl=галовы | голова\n"
                   "дзверы | n pl gen.pl=дзвярэй | двери\n"));
  const Overruling cases[] = {
      // the plural ours spells галовы
      {analysisOf("галавы", "галава", "<n>", "<f><nn><pl><nom>"), true},
      {analysisOf("галавы", "галава", "<n>", "<f><nn><pl><acc>"), true},
      {analysisOf("галавы", "галава²", "<n>", "<f><nn><pl><nom>"), true},  // a sense number
      {analysisOf("дзверы", "дзверы", "<n>", "<mfn><nn><pl><gen>"), true},
      // spelt as ours, or tags ours does not give, or not our lemma and part of speech
      {analysisOf("галавы", "галава", "<n>", "<f><nn><sg><gen>"), false},
      {analysisOf("галовы", "галава", "<n>", "<f><nn><pl><nom>"), false},
      {analysisOf("галавою", "галава", "<n>", "<f><nn><sg><ins>"), false},
      {analysisOf("галаво", "галава", "<n>", "<f><nn><sg><voc>"), false},
      {analysisOf("галавы", "галава", "<np>", "<f><nn><pl><nom>"), false},
      {analysisOf("рукі", "рука", "<n>", "<f><nn><pl><nom>"), false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ours.contradicts(c.analysis), c.contradicts)
        << c.analysis.source << " " << c.analysis.target << c.analysis.targetTag
        << c.analysis.targetDetail;
  // With an empty vocabulary there is no paradigm to disagree with, so even the first case, which
  // is contradicted above, is left alone.
  EXPECT_FALSE(CoreParadigms({}).contradicts(cases[0].analysis));
}

// Writes the text byte for byte: binary mode keeps line ends, broken UTF-8 and NUL bytes as given.
// The stream is a temporary that closes at the end of its statement, so the file is complete
// before its path is returned.
std::string writeFile(const TempDir& dir, const std::string& name, const std::string& text) {
  const std::string path = (dir.path() / name).string();
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

TEST(CoreVocabulary, ABadSourceLineStopsTheImportWithItsPlace) {
  TempDir dir;
  const std::string source = writeFile(dir, "core.txt",
                                       "# core\n"
                                       "файл | n m | файл\n"
                                       "памяць | n | память\n");
  const std::string out = (dir.path() / "out.mzl").string();
  const auto run = testing::runMzl(
      {"import-apertium", "--lexicon", KARDYL_APERTIUM_FIXTURE, "--supplement", source, out});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, source + ":3: a noun needs one gender: m, f or nt (or pl)\n");
  // `out` was merely named and not created by the test. If it exists now, the import wrote a
  // dictionary despite the error.
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CoreVocabulary, AMissingSourceIsAFileError) {
  TempDir dir;
  const std::string source = (dir.path() / "none.txt").string();
  const std::string out = (dir.path() / "out.mzl").string();
  const auto run = testing::runMzl(
      {"import-apertium", "--lexicon", KARDYL_APERTIUM_FIXTURE, "--supplement", source, out});
  EXPECT_EQ(run.status, 2);
  // A failure of the file itself has no line to point at, so the message starts with the program's
  // name, unlike the SOURCE:LINE: form used for bad text.
  EXPECT_EQ(run.err, "mzl: " + source + ": File not found\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

// What is no vocabulary text is refused with its line, before it is held whole.
struct BadSource {
  // Becomes the last part of the test's name, so it must be unique in the list and hold just
  // characters that GoogleTest accepts in names.
  const char* name;
  // A std::string and not a C string, so that a NUL byte can stand inside the text.
  std::string text;
  // Starts with the line number, so that the whole message reads SOURCE:LINE: and then the reason.
  std::string complaint;  // after "SOURCE:"
  // GoogleTest finds this by argument-dependent lookup and prints the name, instead of dumping the
  // bytes of the struct.
  friend void PrintTo(const BadSource& c, std::ostream* os) { *os << c.name; }
};

class BadSources : public ::testing::TestWithParam<BadSource> {};

// Each case goes through the whole command, so it checks the exit status, the exact message and
// that no dictionary is left behind, not just the reader's exception.
TEST_P(BadSources, AreRefusedWithTheirLine) {
  TempDir dir;
  const std::string source = writeFile(dir, "core.txt", GetParam().text);
  const std::string out = (dir.path() / "out.mzl").string();
  const auto run = testing::runMzl(
      {"import-apertium", "--lexicon", KARDYL_APERTIUM_FIXTURE, "--supplement", source, out});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, source + ":" + GetParam().complaint + "\n");
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Positions count bytes from 1, not characters. In CutShortUtf8, файл takes 8 bytes, the two
// separators and `n m` 9 more, and ф 2, so the cut sequence starts at byte 20. In BrokenUtf8, фа
// fills bytes 1 to 4, and \xD0 at byte 5 is followed by a bracket instead of a continuation byte.
// LongLine exceeds the limit by the two bytes of its `# `. Broken UTF-8 is refused even in a
// comment.
INSTANTIATE_TEST_SUITE_P(
    CoreVocabulary, BadSources,
    ::testing::Values(
        BadSource{"NotInCp1251", "# core\nфайл | n m | файл\nЀжа | n f | еж\n",
                  "3: U+0400 is not in CP1251"},
        BadSource{"BrokenUtf8", "файл | n m | файл\nфа\xD0(л | n m | файл\n",
                  "2: broken UTF-8 \\xD0 at byte 5"},
        BadSource{"CutShortUtf8", "файл | n m | ф\xE2\x82",
                  "1: broken UTF-8 \\xE2\\x82 at byte 20"},
        BadSource{"BrokenInAComment", "# \xFF\n", "1: broken UTF-8 \\xFF at byte 3"},
        BadSource{"Nul", "файл | n m | файл\nфайл | n m |" + std::string(1, '\0') + " файл\n",
                  "2: a NUL byte at byte 17"},
        BadSource{"LongLine", "# " + std::string(kLongestSupplementLine, 'x') + "\n",
                  "1: a line longer than 16 KiB"}),
    [](const ::testing::TestParamInfo<BadSource>& c) { return std::string(c.param.name); });

// A comment may hold what CP1251 lacks; only the words go into the dictionary.
TEST(CoreVocabulary, ACommentMayHoldAnyCharacter) {
  TempDir dir;
  const std::string source = writeFile(dir, "core.txt", "# → Ѐ\nфайл | n m | файл\n");
  // The comment line holds Ѐ, the same letter that is refused in a headword above. The one lexeme
  // is файл, as a comment line yields none.
  EXPECT_EQ(readSupplement(source).size(), 1u);
}

// Only a regular file is read: a FIFO is not waited on, a device not read without end, and a
// folder is no empty vocabulary.
TEST(CoreVocabulary, WhatIsNoRegularFileIsRefused) {
  TempDir dir;
  const std::string fifo = (dir.path() / "fifo").string();
  // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would wait
  // forever.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string out = (dir.path() / "out.mzl").string();
  for (const std::string& source : {fifo, dir.path().string(), std::string("/dev/zero")}) {
    // Runs in a child process so that a hang or a runaway read can be ended without taking the
    // test program along. The lambda's return value is the child's exit status.
    const auto end = testing::runInChild([&] {
      ::alarm(20);  // a wait for a writer ends the child instead of the test
      const auto run = testing::runMzl(
          {"import-apertium", "--lexicon", KARDYL_APERTIUM_FIXTURE, "--supplement", source, out});
      // The outcome is folded into 0 or 1, because an expectation that failed inside the child
      // would not be recorded in the parent.
      return run.status == 2 && run.err == "mzl: " + source + ": File access denied\n" ? 0 : 1;
    });
    // Both parts are needed: a child ended by the alarm has not exited by itself, and the message
    // then shows which signal stopped it.
    EXPECT_TRUE(end.exited && end.status == 0) << source << " signal " << end.signal;
  }
  // One check after the loop is enough, since all three sources were given the same output path.
  EXPECT_FALSE(std::filesystem::exists(out));
}

// A line without end (a sparse gigabyte) is refused in the memory of one line.
TEST(CoreVocabulary, AnEndlessLineIsRefusedInBoundedMemory) {
  TempDir dir;
  const std::string source = writeFile(dir, "core.txt", "файл | n m | файл\n");
  // Extends the file to 1 GiB with a hole that reads as zero bytes. The first line keeps its
  // newline, so the zeros form a second line that never ends.
  ASSERT_EQ(::truncate(source.c_str(), off_t{1} << 30), 0);
  // The bound is a quarter of the file's size, so a reader that collected the whole line before
  // checking its length would run out of memory.
  EXPECT_TRUE(testing::withinMemory(std::size_t{256} << 20, [&] {
    try {
      readSupplement(source);
    } catch (const vocabulary::SourceError& e) {
      // The second line consists of NUL bytes, yet the complaint is about its length: the limit
      // must be noticed before the content is judged.
      return e.line() == 2 && std::string(e.what()) == "a line longer than 16 KiB";
    }
    // Reached when the source was read without an error, which counts as a failure here.
    return false;
  }));
}

TEST(CoreVocabulary, TheRepositorysSourceReads) {
  std::ifstream in(KARDYL_CORE_VOCABULARY);
  // Stops here if the file cannot be opened, so that a wrong path is not mistaken for missing
  // words.
  ASSERT_TRUE(in);
  const std::vector<vocabulary::Lexeme> lexemes = vocabulary::readVocabulary(in);
  // Words the lexicon lacks, as the source gives them: lemma, part of speech, main sense.
  for (const auto& [lemma, tag, sense] :
       {std::tuple{"чытаць", "<vblex>", "читать"}, std::tuple{"дзякуй", "<ij>", "спасибо"}}) {
    const auto it = std::find_if(lexemes.begin(), lexemes.end(),
                                 [&](const vocabulary::Lexeme& l) { return l.lemma == lemma; });
    // Must come before `it` is read. It ends the whole test, so a missing first word also leaves
    // the second unchecked.
    ASSERT_NE(it, lexemes.end()) << lemma;
    EXPECT_EQ(it->tag, tag) << lemma;
    ASSERT_FALSE(it->translations.empty()) << lemma;
    // The first translation is the main sense, so the order in the source matters and not just the
    // presence of the word.
    EXPECT_EQ(it->translations.front(), sense) << lemma;
  }
}

// --- the shipped dictionary ---

struct EverydayWord {
  Direction direction;
  // Typed as a reader would type it, in UTF-8 and with the space in калі ласка, although that
  // headword is stored joined.
  const char* query;
  const char* expected;  // somewhere in one of the lines found, whatever the layout
};

// Short names that keep the table below readable. The failure message also compares with kBe to
// label the direction.
constexpr auto kBe = Direction::FromBelarusian;
constexpr auto kRu = Direction::FromRussian;

// Everyday words and forms a reader looks up first; each must reach its translation.
const EverydayWord kEverydayWords[] = {
    // greetings, courtesy, particles and small words
    {kBe, "дзякуй", "спасибо"},
    {kBe, "прабачце", "извините"},
    {kBe, "калі ласка", "пожалуйста"},
    {kBe, "прывітанне", "привет"},
    {kBe, "так", "да"},
    {kBe, "не", "не"},
    {kBe, "але", "но"},
    {kBe, "або", "или"},
    {kBe, "каб", "чтобы"},
    {kBe, "бо", "потому что"},
    {kBe, "толькі", "только"},
    {kBe, "вось", "вот"},
    {kBe, "ужо", "уже"},
    {kBe, "яшчэ", "ещё"},
    {kBe, "тут", "здесь"},
    {kBe, "цяпер", "теперь"},
    {kBe, "сёння", "сегодня"},
    {kBe, "заўтра", "завтра"},
    {kBe, "трэба", "надо"},
    {kBe, "вельмі", "очень"},
    {kBe, "чаму", "почему"},
    {kBe, "дзе", "где"},
    {kBe, "твой", "твой"},
    {kBe, "хто", "кто"},
    {kBe, "што", "что"},
    {kBe, "пяць", "пять"},
    {kBe, "дзесяць", "десять"},
    // verbs and their forms
    {kBe, "рабіць", "делать"},
    {kBe, "робіць", "делать"},
    {kBe, "раблю", "делать"},
    {kBe, "зрабіць", "сделать"},
    {kBe, "зробім", "сделать"},
    {kBe, "зрабіла", "сделать"},
    {kBe, "казаць", "говорить"},
    {kBe, "кажа", "говорить"},
    {kBe, "сказаў", "сказать"},
    {kBe, "гаварыць", "говорить"},
    {kBe, "гаворыць", "говорить"},
    {kBe, "ведаць", "знать"},
    {kBe, "ведаю", "знать"},
    {kBe, "бачыць", "видеть"},
    {kBe, "бачылі", "видеть"},
    {kBe, "любіць", "любить"},
    {kBe, "люблю", "любить"},
    {kBe, "есці", "есть"},
    {kBe, "ясі", "есть"},
    {kBe, "спаць", "спать"},
    {kBe, "спіць", "спать"},
    {kBe, "чытаць", "читать"},
    {kBe, "чытаў", "читать"},
    {kBe, "пісаць", "писать"},
    {kBe, "пішу", "писать"},
    {kBe, "працаваць", "работать"},
    {kBe, "працуе", "работать"},
    {kBe, "думаць", "думать"},
    {kBe, "думаю", "думать"},
    {kBe, "мець", "иметь"},
    {kBe, "маю", "иметь"},
    {kBe, "меў", "иметь"},
    {kBe, "даць", "дать"},
    {kBe, "дасць", "дать"},
    {kBe, "хачу", "хотеть"},
    {kBe, "можаш", "мочь"},
    {kBe, "ідзе", "идти"},
    {kBe, "з'яўляецца", "являться"},
    {kBe, "падтрымліваецца", "поддерживаться"},
    {kBe, "паказаць", "показать"},
    {kBe, "знайсці", "найти"},
    {kBe, "знойдзе", "найти"},
    {kBe, "адкрыць", "открыть"},
    {kBe, "выдаліць", "удалить"},
    {kBe, "захаваць", "сохранить"},
    // nouns and adjectives and their forms
    {kBe, "файл", "файл"},
    {kBe, "файла", "файл"},
    {kBe, "файлаў", "файл"},
    {kBe, "памяць", "память"},
    {kBe, "памяці", "память"},
    {kBe, "акно", "окно"},
    {kBe, "вокны", "окно"},
    {kBe, "сайт", "сайт"},
    {kBe, "налады", "настройка"},
    {kBe, "паведамленне", "сообщение"},
    {kBe, "паведамленні", "сообщение"},
    {kBe, "тэчцы", "папка"},
    {kBe, "памылка", "ошибка"},
    {kBe, "карыстальнік", "пользователь"},
    {kBe, "гарбата", "чай"},
    {kBe, "кава", "кофе"},
    {kBe, "кнізе", "книга"},
    {kBe, "людзі", "человек"},
    {kBe, "дня", "день"},
    {kBe, "малы", "маленький"},
    {kBe, "малога", "маленький"},
    {kBe, "новая", "новый"},
    {kBe, "апошняга", "последний"},
    {kBe, "колькасць", "количество"},
    {kBe, "значэньне", "значение"},
    // from Russian: the word reaches its Belarusian head-word
    {kRu, "делать", "рабіць"},
    {kRu, "говорить", "гаварыць"},
    {kRu, "знать", "ведаць"},
    {kRu, "видеть", "бачыць"},
    {kRu, "читать", "чытаць"},
    {kRu, "писать", "пісаць"},
    {kRu, "спасибо", "дзякуй"},
    {kRu, "пожалуйста", "каліласка"},
    {kRu, "работать", "працаваць"},
    {kRu, "думать", "думаць"},
    {kRu, "любить", "любіць"},
    {kRu, "спать", "спаць"},
    {kRu, "иметь", "мець"},
    {kRu, "сделать", "зрабіць"},
    {kRu, "файл", "файл"},
    {kRu, "память", "памяць"},
    {kRu, "окно", "акно"},
    {kRu, "папка", "тэчка"},
    {kRu, "сообщение", "паведамленне"},
    {kRu, "ошибка", "памылка"},
    {kRu, "пользователь", "карыстальнік"},
    {kRu, "чай", "гарбата"},
    {kRu, "настройка", "налада"},
    {kRu, "сайт", "сайт"},
    {kRu, "человек", "чалавек"},
    {kRu, "маленький", "малы"},
    {kRu, "последний", "апошні"},
    {kRu, "сегодня", "сёння"},
};

TEST(ShippedDictionary, AnswersEverydayWordsInBothDirections) {
#ifndef KARDYL_SHIPPED_DICTIONARY
  // The dictionary depends on data and a tool that a build machine may lack, so the test is
  // skipped there and not failed.
  GTEST_SKIP() << "the build made no dictionary (no apertium-bel-rus or lt-print)";
#else
  for (const auto& word : kEverydayWords) {
    const auto lines = look(KARDYL_SHIPPED_DICTIONARY, word.query, word.direction);
    // A word passes as soon as one line contains the expected text. This is a substring match, so
    // short entries such as но would also be met inside a longer word.
    const bool found = std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find(word.expected) != std::string::npos;
    });
    // The first line found is added to help with a failure. The check for an empty result is
    // needed because front() on an empty vector is undefined.
    EXPECT_TRUE(found) << (word.direction == kBe ? "be " : "ru ") << word.query << " -> "
                       << word.expected << "; got " << (lines.empty() ? "" : lines.front());
  }
#endif
}

// Our paradigm wins over Apertium's: a form the core spells otherwise is no plural of the lemma
// there, and plural-only nouns and suppletive plurals are found with their forms.
TEST(ShippedDictionary, TeachesTheCoresPlurals) {
#ifndef KARDYL_SHIPPED_DICTIONARY
  GTEST_SKIP() << "the build made no dictionary (no apertium-bel-rus or lt-print)";
#else
  // The line of `form`'s card that names `lemma` ("(галава: Р. адз.) голова").
  const auto lineOf = [](const char* form, const std::string& lemma) {
    // The colon in the prefix makes the lemma match as a whole: the line for рака is not confused
    // with one for a longer lemma that begins the same way. The first matching line wins.
    for (const auto& line : look(KARDYL_SHIPPED_DICTIONARY, form, Direction::FromBelarusian))
      if (line.starts_with("(" + lemma + ":")) return line;
    // An empty string means that no line names the lemma. It satisfies the first check below,
    // since the form is then no plural of it, and fails the second.
    return std::string();
  };
  struct Plural {
    // Must be spelt as the card's line names it, since lineOf compares it with the start of the
    // line.
    const char* lemma;
    const char* apertiums;  // Apertium's nominative plural, which the core spells otherwise
    const char* ours;
  };
  const Plural plurals[] = {
      {"галава", "галавы", "галовы"}, {"нага", "нагі", "ногі"},    {"сястра", "сястры", "сёстры"},
      {"вясна", "вясны", "вёсны"},    {"сцяна", "сцяны", "сцены"}, {"рака", "ракі", "рэкі"},
      {"гара", "гары", "горы"},       {"цана", "цаны", "цэны"},    {"дачка", "дачкі", "дочкі"},
      {"сям'я", "сям'і", "сем'і"},    {"сяло", "сялы", "сёлы"}};
  for (const auto& p : plurals) {
    // The form may still belong to the lemma in another role: галавы is also the genitive singular
    // of галава, and such a line is fine as long as it has no plural mark.
    EXPECT_EQ(lineOf(p.apertiums, p.lemma).find(" мн."), std::string::npos)
        << p.apertiums << ": " << lineOf(p.apertiums, p.lemma);
    // The counterpart: our spelling must have a line for the lemma, and that line must carry the
    // plural mark.
    EXPECT_NE(lineOf(p.ours, p.lemma).find(" мн."), std::string::npos)
        << p.ours << ": " << lineOf(p.ours, p.lemma);
  }
  // plural-only nouns and plurals of another stem, with their forms
  const std::pair<const char*, const char*> found[] = {
      {"людзі", "человек"},  {"людзьмі", "человек"}, {"дзверы", "двери"},
      {"дзвярыма", "двери"}, {"грошы", "деньги"},    {"грашам", "деньги"},
      {"акуляры", "очки"},   {"акулярамі", "очки"},  {"нажніц", "ножницы"},
      {"штаноў", "брюки"},   {"сані", "сани"},       {"канікулах", "каникулы"},
      {"дзеці", "дитя"},     {"дзяцей", "дитя"},     {"налады", "настройка"}};
  for (const auto& [form, russian] : found) {
    // Here just the translation is checked, not the lemma or the grammar, because a plural may
    // belong to a lemma of another stem: людзі has to lead to человек, and дзеці to дитя.
    const auto lines = look(KARDYL_SHIPPED_DICTIONARY, form, Direction::FromBelarusian);
    EXPECT_TRUE(std::any_of(
        lines.begin(), lines.end(),
        [&](const std::string& line) { return line.find(russian) != std::string::npos; }))
        << form << " -> " << russian;
  }
#endif
}

}  // namespace
}  // namespace kardyl::apertium
