/*
 * Reads the list of pairs to leave out and answers whether a given pair is on it. Both words are
 * stored as headwordFor and translationFor return them, so drops() matches only texts in that same
 * spelling. The reason must be present but is not kept, and one bad line ends the whole reading.
 */
#include "tools/apertium/Corrections.h"

#include <cerrno>
#include <fstream>
#include <optional>

#include "files/Error.h"
#include "files/OpenForReading.h"
#include "tools/apertium/Spelling.h"
#include "tools/apertium/Texts.h"

namespace kardyl::apertium {

namespace {

std::string badLine(std::size_t number) {
  return texts::kBadCorrectionLine + std::to_string(number);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  // getline leaves the "\r" of a CR LF line end in place.
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

}  // namespace

Corrections Corrections::read(std::istream& in) {
  Corrections out;
  std::string line;
  for (std::size_t number = 1; std::getline(in, line); ++number) {
    const std::string_view text = trimmed(line);
    if (text.empty() || text.front() == '#') continue;
    const std::size_t first = text.find('|');
    // With no first bar, `second` becomes npos as well, so one test below covers both.
    const std::size_t second = first == std::string_view::npos ? first : text.find('|', first + 1);
    if (second == std::string_view::npos) throw Error(badLine(number));
    const auto headword = headwordFor(trimmed(text.substr(0, first)));
    const auto russian = translationFor(trimmed(text.substr(first + 1, second - first - 1)));
    if (!headword || !russian || trimmed(text.substr(second + 1)).empty())
      throw Error(badLine(number));
    // A set, so a repeated pair is kept once.
    out.pairs_.emplace(*headword, *russian);
  }
  return out;
}

Corrections Corrections::readFile(const std::string& path) {
  {
    const ReadingFile refused(path);  // a FIFO or a device is refused at once, as everywhere
  }
  std::ifstream in(path);
  if (!in) throwErrno(errno == 0 ? ENOENT : errno, path);
  return read(in);
}

bool Corrections::drops(std::string_view headword, std::string_view russian) const {
  return pairs_.find(std::pair{std::string(headword), std::string(russian)}) != pairs_.end();
}

}  // namespace kardyl::apertium
