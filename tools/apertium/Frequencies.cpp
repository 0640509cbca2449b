/*
 * Reads a table of word counts and answers how common a word or phrase is. Reading and lookup both
 * pass their text through withoutYo, so a word finds its entry whether or not it is written with
 * ё. The map is filled once while reading and is only searched afterwards.
 */
#include "tools/apertium/Frequencies.h"

#include <cerrno>
#include <charconv>
#include <fstream>

#include "files/Cp1251.h"
#include "files/Error.h"
#include "files/OpenForReading.h"
#include "tools/apertium/Spelling.h"
#include "tools/apertium/Texts.h"

namespace kardyl::apertium {

namespace {

std::string badLine(std::size_t number) {
  return texts::kBadFrequencyLine + std::to_string(number);
}

}  // namespace

Frequencies Frequencies::read(std::istream& in) {
  Frequencies out;
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    if (tab == std::string::npos || tab == 0) throw Error(badLine(number));
    unsigned count = 0;
    const char* end = line.data() + line.size();
    const auto [at, error] = std::from_chars(line.data() + tab + 1, end, count);
    // The number must fill the rest of the line: an empty count, a leading space, a minus sign, a
    // second tab or a value too big for unsigned all end here.
    if (error != std::errc() || at != end) throw Error(badLine(number));
    Utf8Conversion lemma = utf8ToCp1251(std::string_view(line).substr(0, tab));
    if (!lemma.ok) continue;  // a word no card can spell
    // Adding, not assigning, joins lemmas that differ only in ё: counts of 5 and 7 become one
    // entry of 12.
    out.counts_[withoutYo(lemma.text)] += count;
  }
  return out;
}

Frequencies Frequencies::readFile(const std::string& path) {
  {
    const ReadingFile refused(path);  // a FIFO or a device is refused at once, as everywhere
  }
  std::ifstream in(path);
  if (!in) throwErrno(errno == 0 ? ENOENT : errno, path);
  return read(in);
}

unsigned Frequencies::of(std::string_view russian) const {
  const std::string text = withoutYo(russian);
  std::string_view rest(text);
  bool any = false;
  unsigned least = 0;
  while (!rest.empty()) {
    const std::size_t space = rest.find(' ');
    std::string_view word = rest.substr(0, space);
    rest = space == std::string_view::npos ? std::string_view() : rest.substr(space + 1);
    while (!word.empty() && (word.back() == ',' || word.back() == '.' || word.back() == ')'))
      word.remove_suffix(1);
    while (!word.empty() && word.front() == '(') word.remove_prefix(1);
    // Two spaces in a row, or a word of punctuation alone, leave nothing to look up and must not
    // count as 0.
    if (word.empty()) continue;
    const auto found = counts_.find(std::string(word));
    const unsigned count = found == counts_.end() ? 0 : found->second;
    // The first word sets the minimum, since least starts at 0: counts 50 and 8 give 50, then 8.
    least = any ? std::min(least, count) : count;
    any = true;
  }
  return least;
}

}  // namespace kardyl::apertium
