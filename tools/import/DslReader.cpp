// DSL source files (.dsl, .dsl.dz): UTF-16LE with or without a byte-order mark, UTF-8, or the
// single-byte code page the header names.
#include <algorithm>
#include <cctype>
#include <optional>

#include "tools/cards/CardFormat.h"
#include "tools/import/CodePages.h"
#include "tools/import/DslMarkup.h"
#include "tools/import/Import.h"
#include "tools/import/Sources.h"

namespace kardyl::import {

namespace {

enum class DslEncoding { Utf8, Utf16Le, SingleByte };

DslEncoding detectEncoding(const std::string& path) {
  auto source = openSource(path);
  unsigned char head[2] = {};
  std::size_t got = 0;
  while (got < 2) {
    const std::size_t n = source->read(reinterpret_cast<char*>(head) + got, 2 - got);
    if (n == 0) break;
    got += n;
  }
  if (got < 2) return DslEncoding::Utf8;
  if (head[0] == 0xFF && head[1] == 0xFE) return DslEncoding::Utf16Le;
  if (head[0] == 0xFE && head[1] == 0xFF) fail(Place{path}, "UTF-16 big-endian is not supported");
  if (head[0] != 0 && head[1] == 0) return DslEncoding::Utf16Le;
  return DslEncoding::SingleByte;  // UTF-8 unless the header names a code page
}

// The quoted value of a header line: "#NAME "Words"" gives Words.
std::string_view headerValue(std::string_view line) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  if (open == std::string_view::npos || close <= open) return {};
  return line.substr(open + 1, close - open - 1);
}

bool startsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// The entries of a DSL file as its lines come: head-word lines in a row share the body below
// them; a body line "@ phrase" opens a sub-entry of its own, which a line "@" closes.
class DslEntries {
 public:
  explicit DslEntries(CardWriter& cards) : cards_(cards) {}

  void headword(std::string_view cp1251, const Place& where) {
    if (inBody_) finish();
    held_.add(2 * cp1251.size(), where);  // a spelling with and one without its optional parts
    if (main_.headwords.empty()) tilde_ = dslHeadwordSpellings(cp1251).back();
    for (std::string& spelling : dslHeadwordSpellings(cp1251))
      main_.headwords.push_back(std::move(spelling));
  }
  void body(std::string_view cp1251, const Place& where) {
    if (main_.headwords.empty()) return;  // body lines before any head-word belong to nothing
    inBody_ = true;
    if (cp1251.starts_with('@')) {
      inSubEntry_ = false;  // "@" alone only closes the open sub-entry
      const std::string_view phrase = cp1251.substr(1);
      if (phrase.find_first_not_of(' ') != std::string_view::npos) {
        inSubEntry_ = true;
        // Counted as spelled out: "~" may make a short phrase long.
        const std::string spelled = withHeadword(phrase);
        held_.add(2 * spelled.size(), where);
        subEntries_.push_back(Entry{dslHeadwordSpellings(spelled), {}});
      }
      return;
    }
    Entry& entry = inSubEntry_ ? subEntries_.back() : main_;
    entry.lines.push_back(dslBodyLine(cp1251, tilde_));
    held_.add(entry.lines.back().text.size(), where);
  }
  void finish() {
    add(main_);
    for (const Entry& sub : subEntries_) add(sub);
    main_ = Entry{};
    subEntries_.clear();
    inSubEntry_ = false;
    inBody_ = false;
    held_.reset();
  }

 private:
  struct Entry {
    std::vector<std::string> headwords;
    std::vector<EntryLine> lines;
  };

  // A sub-entry's phrase with "~" standing for the head-word (escapes stay for later).
  std::string withHeadword(std::string_view phrase) const {
    std::string out;
    for (std::size_t i = 0; i < phrase.size() && out.size() <= kLargestEntry; ++i) {
      if (phrase[i] == '\\' && i + 1 < phrase.size()) {
        out += phrase.substr(i++, 2);
      } else if (phrase[i] == '~') {
        out += tilde_;
      } else {
        out += phrase[i];
      }
    }
    return out;
  }

  void add(const Entry& entry) {
    std::vector<std::string> done;  // spellings that fall on one card are added once
    for (const std::string& word : entry.headwords) {
      std::string key = cards::headwordKey(word);
      if (std::find(done.begin(), done.end(), key) != done.end()) continue;
      cards_.add(word, entry.lines);
      done.push_back(std::move(key));
    }
  }

  CardWriter& cards_;
  Entry main_;
  std::vector<Entry> subEntries_;
  std::string tilde_;
  EntryBudget held_;  // the head-words and lines of the entries not yet added
  bool inBody_ = false;
  bool inSubEntry_ = false;
};

}  // namespace

void readDsl(const std::string& path, CardWriter& cards, TextConverter& text) {
  const DslEncoding encoding = detectEncoding(path);
  cards.countInput(path);
  auto source = openSource(path);
  if (encoding == DslEncoding::Utf16Le) source = utf16ToUtf8(std::move(source));
  LineReader lines(std::move(source), path);

  std::optional<CodePage> codePage;
  bool inHeader = true;
  bool commentOpen = false;
  DslEntries entries(cards);
  std::string plain;
  std::string_view line;
  while (lines.next(line)) {
    cards.countInputBytes(line.size() + 1);
    if (lines.lineNumber() == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
    if (inHeader && line.starts_with("#")) {
      if (encoding == DslEncoding::SingleByte &&
          (startsWithNoCase(line, "#source_code_page") || startsWithNoCase(line, "#codepage"))) {
        codePage = dslCodePage(headerValue(line));
        if (!codePage)
          fail(Place{path, lines.lineNumber()},
               "unknown code page \"" + std::string(headerValue(line)) + "\"");
      }
      continue;
    }
    inHeader = false;
    const Place where{path, lines.lineNumber()};
    plain.clear();
    if (codePage)
      text.appendSingleByte(line, *codePage, plain, where);
    else
      text.appendUtf8(line, plain, where);
    // Tabs became spaces: a body line starts with a blank, a head-word line does not.
    const bool isBody = !plain.empty() && plain.front() == ' ';
    const std::string content = withoutDslComments(plain, commentOpen);
    if (content.find_first_not_of(' ') == std::string::npos) continue;
    if (isBody)
      entries.body(content.substr(content.find_first_not_of(' ')), where);
    else
      entries.headword(content, where);
  }
  entries.finish();
}

}  // namespace kardyl::import
