/*
 * Makes up dictionary cards from a fixed starting state and writes them as plain text, in encoded
 * form, or both. The constructor fills a vocabulary of Russian-looking words; nextCard() then
 * invents a head-word for each ordinary card and has body() compose its lines from that
 * vocabulary, until the byte target is reached. writeDictionary() pulls the cards one by one and
 * sends both forms out in blocks. All draws share state_, so the order of the below() calls is
 * part of the output: adding, dropping or moving one changes what follows.
 */
#include "bench/DictionaryGenerator.h"

#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string_view>

#include "files/Cp1251.h"
#include "lookup/Encoding.h"

namespace kardyl::bench {

namespace {

// CP1251 has one byte per letter, so indexing a Letters string picks a whole letter; in UTF-8 it
// would pick half of one.
std::string cp(std::string_view utf8) {
  return utf8ToCp1251(utf8).text;
}

// Letters weighted by repetition, roughly as often as they come in running text.
struct Letters {
  // makeWord() draws the index evenly, so a letter written three times, such as н, comes three
  // times as often as ф, written once.
  std::string consonants;
  std::string vowels;
  std::vector<std::string> wordEnds;  // endings that make a word look like one of its language
};

const Letters& russian() {
  static const Letters letters{cp("нннтттсссрррлллвввккммддппбгзжхцчшщф"),
                               cp("аааеееиииоооооуыяюэё"),
                               {cp("ь"), cp("ый"), cp("ая"), cp("ое"), cp("ить"), cp("ать"),
                                cp("ение"), cp("ость"), cp("ка"), cp("ик")}};
  return letters;
}

const Letters& belarusian() {
  static const Letters letters{cp("нннтттсссрррлллвввккммддппбгзжхцчшўф"),
                               cp("аааааеееііііооуыяюэё"),
                               {cp("ць"), cp("ны"), cp("ая"), cp("ае"), cp("іць"), cp("аць"),
                                cp("енне"), cp("асць"), cp("ка"), cp("ік")}};
  return letters;
}

// Grammar labels put in "[p]…[/p]" tags at the start of some lines.
const std::vector<std::string>& labels() {
  static const std::vector<std::string> all = {cp("м."),     cp("ж."),    cp("н."),
                                               cp("мн."),    cp("разг."), cp("уст."),
                                               cp("перен."), cp("спец."), cp("кніжн.")};
  return all;
}

constexpr std::size_t kVocabulary = 30'000;
constexpr std::size_t kAverageLineBytes = 45;
constexpr std::size_t kRareLines = 5;
// A line averages 3 words outside parentheses and 0.3 inside (one line in five, 1.5 words), so one
// slot in 350 puts the common word in about one line of 106.
constexpr std::size_t kCommonOneIn = 350;  // word slots; a line has about three and a half

}  // namespace

const BenchWords& benchWords() {
  static const BenchWords words{cp("делать"), cp("вертолёт"), cp("зоопарк"), cp("кардыль"),
                                cp("неіснуючаеслова")};
  return words;
}

// For 100 MiB, rareEvery_ is 104857600 / 45 / 5 + 1 = 466034; the + 1 keeps body() from taking a
// remainder by zero at small sizes. The fixed Russian words are kept out of the vocabulary so that
// body() alone decides how often they occur.
DictionaryGenerator::DictionaryGenerator(std::size_t bytes)
    : target_(bytes), rareEvery_(bytes / kAverageLineBytes / kRareLines + 1) {
  const BenchWords& fixed = benchWords();
  vocabulary_.reserve(kVocabulary);
  while (vocabulary_.size() < kVocabulary) {
    std::string w = makeWord(false);
    if (w != fixed.common && w != fixed.rare && w != fixed.absent)
      vocabulary_.push_back(std::move(w));
  }
}

std::uint64_t DictionaryGenerator::next() {
  // splitmix64: the same sequence on every platform and compiler.
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

// A syllable is a consonant and a vowel, one time in five with a second consonant; half the words
// get an ending. That gives 2 to 13 letters, never an empty word.
std::string DictionaryGenerator::makeWord(bool belarusianLetters) {
  const Letters& l = belarusianLetters ? belarusian() : russian();
  std::string w;
  const std::size_t syllables = 1 + below(3);
  for (std::size_t s = 0; s < syllables; ++s) {
    w += l.consonants[below(l.consonants.size())];
    w += l.vowels[below(l.vowels.size())];
    if (below(5) == 0) w += l.consonants[below(l.consonants.size())];
  }
  if (below(2) == 0) w += l.wordEnds[below(l.wordEnds.size())];
  return w;
}

std::string DictionaryGenerator::body() {
  std::string text;
  if (below(10) < 3) text += "[p]" + labels()[below(labels().size())] + "[/p] ";
  auto pick = [&]() -> const std::string& {
    if (below(kCommonOneIn) == 0) return benchWords().common;
    // Squaring the draw makes a few words frequent and most of them rare.
    const std::size_t a = below(kVocabulary), b = below(kVocabulary);
    // The largest index is 29999 * 29999 / 30000 = 29998, inside the vocabulary; draws of 3000 and
    // 3000 give word 300.
    return vocabulary_[a * b / kVocabulary];
  };
  const std::size_t words = 1 + below(5);
  for (std::size_t i = 0; i < words; ++i) {
    if (i > 0) text += below(4) == 0 ? "; " : ", ";
    text += pick();
  }
  if (below(5) == 0) {
    text += " (";
    const std::size_t inside = 1 + below(2);
    for (std::size_t i = 0; i < inside; ++i) {
      if (i > 0) text += ' ';
      text += pick();
    }
    text += ')';
  }
  if (++lineCount_ % rareEvery_ == rareEvery_ / 2) text += ", " + benchWords().rare;
  return text;
}

// The result refers to card_, which the next call overwrites.
const std::vector<std::string>& DictionaryGenerator::nextCard() {
  card_.clear();
  if (written_ >= target_) return card_;
  const BenchWords& fixed = benchWords();
  if (!middleDone_ && written_ >= target_ / 2) {
    middleDone_ = true;
    card_ = {fixed.middleHead, "[m1][t]" + cp("[p]м.[/p] чертополох") + "[/t]", ""};
  } else {
    std::string head;
    do head = makeWord(true);
    while (head == fixed.middleHead);
    card_.push_back(std::move(head));
    const std::size_t lines = 1 + below(4);
    for (std::size_t i = 0; i < lines; ++i)
      card_.push_back("[m" + std::to_string(i + 1) + "][t]" + body() + "[/t]");
    card_.emplace_back();
  }
  // The 2 stands for the CR LF that writeDictionary() adds. The target is tested only between
  // cards, so the last card may run past it but is always whole.
  for (const auto& line : card_) written_ += line.size() + 2;
  return card_;
}

namespace {

// unique_ptr calls no deleter on null, so the null File of an empty path needs no special case.
struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File openForWriting(const std::string& path) {
  if (path.empty()) return nullptr;
  File f(std::fopen(path.c_str(), "wb"));
  if (!f) throw std::runtime_error("cannot write " + path);
  return f;
}

void put(std::FILE* f, const std::string& bytes, const std::string& path) {
  if (std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size())
    throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::size_t writeDictionary(std::size_t bytes, const std::string& plainPath,
                            const std::string& storedPath) {
  File plain = openForWriting(plainPath);
  File stored = openForWriting(storedPath);
  DictionaryGenerator generator(bytes);
  std::size_t storedBytes = 0;
  std::string plainBlock, storedBlock;
  auto flush = [&] {
    if (plain) put(plain.get(), plainBlock, plainPath);
    if (stored) put(stored.get(), storedBlock, storedPath);
    plainBlock.clear();
    storedBlock.clear();
  };
  for (;;) {
    const auto& card = generator.nextCard();
    if (card.empty()) break;
    for (const auto& line : card) {
      plainBlock += line;
      plainBlock += "\r\n";
      storedBlock += encodeBytes(line);
      storedBlock += "\r\n";
      // Counted from the plain line, so the returned size relies on encodeBytes() keeping the
      // length.
      storedBytes += line.size() + 2;
    }
    if (plainBlock.size() >= (std::size_t{1} << 20)) flush();
  }
  flush();
  // FileCloser drops the result of fclose, so a failure to write the last buffered bytes has to be
  // caught here.
  for (auto* f : {plain.get(), stored.get()})
    if (f && std::fflush(f) != 0) throw std::runtime_error("cannot write the dictionary");
  return storedBytes;
}

}  // namespace kardyl::bench
