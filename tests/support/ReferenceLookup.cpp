#include "tests/support/ReferenceLookup.h"

#include "lookup/DictionaryLine.h"
#include "lookup/Encoding.h"
#include "lookup/Texts.h"

namespace kardyl::testing {

namespace {

class PlainReader {
 public:
  explicit PlainReader(const std::string& bytes) : data_(bytes.substr(0, bytes.find('\x1A'))) {}
  bool eof() const { return pos_ >= data_.size(); }
  std::string line() {
    std::string out;
    while (pos_ < data_.size() && data_[pos_] != '\r') out += data_[pos_++];
    if (pos_ < data_.size()) {
      ++pos_;
      if (pos_ < data_.size() && data_[pos_] == '\n') ++pos_;
    }
    return decodeBytes(out);
  }

 private:
  std::string data_;
  std::size_t pos_ = 0;
};

bool wholeWord(const std::string& t, const std::string& q) {
  if (q.empty()) return false;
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
    r.lines.push_back(cleanTranslationLine(t));
  }
}

ReferenceResult referenceFromRussian(const std::string& stored, const std::string& query) {
  ReferenceResult r;
  PlainReader in(stored);
  while (!in.eof()) {
    const std::string h = in.line();
    std::string t = in.line();
    if (t.find("[m1]") == std::string::npos) continue;
    while (!in.eof() && !t.empty()) {
      if (wholeWord(t, query)) {
        r.lines.push_back(h + texts::kHeadwordSeparator + cleanTranslationLine(t));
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
