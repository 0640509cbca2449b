/*
 * Searches a stored dictionary in memory from front to back, a character and a line at a time,
 * keeping nothing between searches. Both searches read decoded lines through PlainReader, compare
 * them with the query, and gather shown lines and statuses in the order a results list would
 * receive them; translations pass through cleaned() first.
 */
#include "tests/support/ReferenceLookup.h"

#include "lookup/Encoding.h"
#include "lookup/Texts.h"

namespace kardyl::testing {

namespace {

// Every byte shifted back by the dictionary's addend, one at a time.
std::string decoded(const std::string& stored) {
  std::string plain;
  for (const char c : stored)
    plain += static_cast<char>((static_cast<unsigned char>(c) + kByteAddend) % 256);
  return plain;
}

// The displayed form, step by step as the reading rules give it: the framing goes, then while a
// "[" is left, 3 characters go from the first "[" and, if one is still left, 4 from the next.
std::string cleaned(const std::string& line) {
  // Seven characters of framing in front and four behind make 11. The count is signed because an
  // unsigned one would wrap round to a huge length for a shorter line; such a line gives an empty
  // text instead.
  const std::ptrdiff_t kept = static_cast<std::ptrdiff_t>(line.size()) - 11;
  std::string text = kept > 0 ? line.substr(7, static_cast<std::size_t>(kept)) : std::string();
  while (text.find('[') != std::string::npos) {
    text.erase(text.find('['), 3);
    if (text.find('[') != std::string::npos) text.erase(text.find('['), 4);
  }
  return text;
}

class PlainReader {
 public:
  explicit PlainReader(const std::string& bytes) : data_(bytes.substr(0, bytes.find('\x1A'))) {}
  bool eof() const { return pos_ >= data_.size(); }
  // At the end of the data this gives an empty line, which ends a card just as a blank one does. A
  // line feed is skipped only right after a carriage return.
  std::string line() {
    std::string out;
    while (pos_ < data_.size() && data_[pos_] != '\r') out += data_[pos_++];
    if (pos_ < data_.size()) {
      ++pos_;
      if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }
    return decoded(out);
  }

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

bool wholeWord(const std::string& t, const std::string& q) {
  if (q.empty()) return false;
  // Only the first occurrence is judged: in "домик, дом" the query "дом" fails at "домик", because
  // the letter after it is a byte above 160.
  const std::size_t p = t.find(q);
  if (p == std::string::npos) return false;
  if (p > 0 && static_cast<unsigned char>(t[p - 1]) > 160) return false;
  if (p + q.size() < t.size() && static_cast<unsigned char>(t[p + q.size()]) > 160) return false;
  const std::size_t paren = t.find('(');
  if (paren != std::string::npos && p >= paren) return false;
  return true;
}

}  // namespace

ReferenceResult referenceFromBelarusian(const std::string& stored, const std::string& query) {
  ReferenceResult r;
  PlainReader in(stored);
  std::string h = query;
  for (;;) {
    if (in.eof()) {
      if (h.empty()) r.lines.push_back(texts::kNotFound);
      r.statuses.push_back(texts::kStatusDone);
      return r;
    }
    h = in.line();
    if (h == query) break;
  }
  r.found = true;
  for (;;) {
    const std::string t = in.line();
    if (t.empty()) {
      r.statuses.push_back(texts::kStatusDone);
      r.lines.push_back("");
      return r;
    }
    r.lines.push_back(cleaned(t));
  }
}

ReferenceResult referenceFromRussian(const std::string& stored, const std::string& query) {
  ReferenceResult r;
  PlainReader in(stored);
  while (!in.eof()) {
    const std::string h = in.line();
    std::string t = in.line();
    if (t.find("[m1]") == std::string::npos) continue;
    // The end is tested before the line is, so a line with nothing after it in the data is read
    // but not compared.
    while (!in.eof() && !t.empty()) {
      if (wholeWord(t, query)) {
        r.lines.push_back(h + texts::kHeadwordSeparator + cleaned(t));
        r.found = true;
      }
      t = in.line();
    }
  }
  r.statuses.push_back(texts::kStatusDone);
  if (!r.found) r.lines.push_back(texts::kNotFound);
  r.lines.push_back("");
  return r;
}

}  // namespace kardyl::testing
