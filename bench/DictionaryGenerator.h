#pragma once
// A deterministic dictionary of realistic cards for the benchmarks: Belarusian-looking head-words,
// one to four framed translation lines of Russian-looking words with tags and parentheses. The
// same size always gives the same bytes, so timings from different runs compare.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kardyl::bench {

// Words with a known place in the generated dictionary (CP1251).
struct BenchWords {
  std::string common;       // Russian word in about one translation line out of 100
  std::string rare;         // Russian word in a handful of translation lines
  std::string absent;       // Russian word in no line at all
  std::string middleHead;   // head-word of the one card half-way through the file
  std::string missingHead;  // no head-word and no line equals it
};
const BenchWords& benchWords();

class DictionaryGenerator {
 public:
  // `bytes` is the plain size aimed at; the card half-way through and the rare word depend on it.
  explicit DictionaryGenerator(std::size_t bytes);

  // The next card's lines in plain CP1251 without line ends, the closing empty line included.
  // Empty once about `bytes` have been produced.
  const std::vector<std::string>& nextCard();

 private:
  std::uint64_t next();
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  std::string makeWord(bool belarusianLetters);
  std::string body();

  std::size_t target_;
  std::size_t written_ = 0;
  std::size_t rareEvery_;
  std::size_t lineCount_ = 0;
  bool middleDone_ = false;
  std::uint64_t state_ = 0x9E3779B97F4A7C15u;
  std::vector<std::string> vocabulary_;
  std::vector<std::string> card_;
};

// Writes a dictionary of about `bytes` plain bytes: the plain text (CP1251, CR LF line ends) to
// `plainPath` and the stored form the program reads to `storedPath`; an empty path is skipped.
// Returns the stored file's size. Throws std::runtime_error when a file cannot be written.
std::size_t writeDictionary(std::size_t bytes, const std::string& plainPath,
                            const std::string& storedPath);

}  // namespace kardyl::bench
