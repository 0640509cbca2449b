/*
 * Splits a UTF-8 entry into level 1 lines, reading tags and entities unless the mark-up is plain.
 * A single scan decodes characters and passes them to LineBuilder, which converts them and appends
 * each finished line to the caller's vector. A line ends at a break tag, at a newline outside
 * HTML, or at the end of the text. While skipUntil holds a closing tag's name, the scan moves on
 * but puts nothing out.
 */
#include "tools/import/MarkupText.h"

#include <array>
#include <cctype>
#include <string>

#include "tools/import/NextByte.h"

namespace kardyl::import {

namespace {

struct Entity {
  std::string_view name;
  char32_t value;
};

constexpr std::array kEntities = {
    Entity{"amp", '&'},      Entity{"lt", '<'},        Entity{"gt", '>'},
    Entity{"quot", '"'},     Entity{"apos", '\''},     Entity{"nbsp", 0xA0},
    Entity{"ndash", 0x2013}, Entity{"mdash", 0x2014},  Entity{"laquo", 0xAB},
    Entity{"raquo", 0xBB},   Entity{"hellip", 0x2026}, Entity{"copy", 0xA9},
    Entity{"reg", 0xAE},     Entity{"deg", 0xB0},      Entity{"sect", 0xA7},
    Entity{"para", 0xB6},    Entity{"middot", 0xB7},   Entity{"bull", 0x2022},
    Entity{"lsquo", 0x2018}, Entity{"rsquo", 0x2019},  Entity{"ldquo", 0x201C},
    Entity{"rdquo", 0x201D}, Entity{"bdquo", 0x201E},  Entity{"euro", 0x20AC},
    Entity{"trade", 0x2122}, Entity{"shy", 0x00AD},    Entity{"plusmn", 0xB1},
};

// The character an entity after "&" stands for, and how many bytes it takes with its ";".
bool decodeEntity(std::string_view text, char32_t& value, std::size_t& length) {
  // Only the first bytes can hold the ";": a long entry of "&" without one is read once.
  const std::size_t end = text.substr(0, 11).find(';');
  // Without a ";" in reach, or with nothing before it, this is no entity and the caller writes the
  // "&" as it stands.
  if (end == std::string_view::npos || end == 0) return false;
  const std::string_view name = text.substr(0, end);
  length = end + 1;
  if (name[0] == '#') {
    const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
    const std::string_view digits = name.substr(hex ? 2 : 1);
    if (digits.empty()) return false;
    char32_t number = 0;
    for (const char c : digits) {
      const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                        : hex && std::isxdigit(static_cast<unsigned char>(c))
                            ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                            : -1;
      if (digit < 0) return false;
      // For "#x41" the number goes 4, then 4 * 16 + 1 = 65, which is "A". Checking the limit after
      // each digit also keeps the next multiplication within 32 bits.
      number = number * (hex ? 16u : 10u) + static_cast<char32_t>(digit);
      if (number > 0x10FFFF) return false;
    }
    value = number;
    return true;
  }
  // Names are compared with their case, so "&AMP;" is not decoded and stays in the text.
  for (const Entity& entity : kEntities)
    if (entity.name == name) {
      value = entity.value;
      return true;
    }
  return false;
}

std::string lowerName(std::string_view tag) {
  std::string name;
  for (const char c : tag) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '>') break;
    // A leading slash belongs to the name, a later one ends it: "/p" stays "/p", while "br/" gives
    // "br".
    if (c == '/' && !name.empty()) break;
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

// Opening and closing tags both break the line. "</p><p>" still leaves no empty line, since
// endLine drops blank ones.
bool endsHtmlLine(const std::string& name) {
  static constexpr std::array kBreaks = {"br", "p",   "/p", "div", "/div", "li",  "tr",  "/tr",
                                         "h1", "/h1", "h2", "/h2", "h3",   "/h3", "/li", "hr"};
  for (const char* b : kBreaks)
    if (name == b) return true;
  return false;
}

// Collects one output line at a time. It keeps references to the converter, the place and the
// vector, so all three must outlive it.
class LineBuilder {
 public:
  LineBuilder(TextConverter& text, const Place& where, std::vector<EntryLine>& lines)
      : text_(text), where_(where), lines_(lines) {}

  void character(char32_t c, bool collapseSpaces) {
    // Square brackets from the source become round, which leaves the square ones to the label tags
    // added below.
    if (c == '[') c = '(';
    if (c == ']') c = ')';
    if (collapseSpaces && (c == ' ' || c == '\t' || c == '\n' || c == '\r')) {
      // A run of blanks becomes one space, and blanks at the start of a line vanish.
      if (!current_.empty() && current_.back() != ' ') current_ += ' ';
      return;
    }
    text_.put(c, current_, where_);
  }
  void openLabel() {
    // A label inside an open label is ignored, so labels never nest.
    if (labelStart_ != std::string::npos) return;
    labelStart_ = current_.size();
    current_ += "[p]";
  }
  void closeLabel() {
    if (labelStart_ == std::string::npos) return;
    // If only the three bytes of "[p]" were added, the label is empty and its tag is removed.
    if (current_.size() == labelStart_ + 3)
      current_.resize(labelStart_);
    else
      current_ += "[/p]";
    labelStart_ = std::string::npos;
  }
  void endLine() {
    // Closing first keeps a label from running into the next line; an empty one is gone before the
    // blank check.
    closeLabel();
    if (current_.find_first_not_of(' ') != std::string::npos) {
      // The size has to be counted before the move, which leaves current_ unspecified.
      held_.add(current_.size(), where_);
      lines_.push_back(EntryLine{1, std::move(current_)});
    }
    // Needed after a move as well as after a blank line, so the next line starts empty.
    current_.clear();
  }

 private:
  TextConverter& text_;
  const Place& where_;
  std::vector<EntryLine>& lines_;
  std::string current_;
  EntryBudget held_;
  std::size_t labelStart_ = std::string::npos;
};

}  // namespace

void appendMarkupLines(std::string_view utf8, Markup markup, TextConverter& text,
                       const Place& where, std::vector<EntryLine>& lines) {
  LineBuilder out(text, where, lines);
  const bool html = markup == Markup::Html;
  std::string skipUntil;  // the closing tag whose content is dropped
  NextByte tagEnd(utf8, '>');
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char c = utf8[i];
    if (markup == Markup::Plain || (c != '<' && c != '&')) {
      const Utf8Character ch = decodeUtf8(utf8.substr(i));
      i += ch.length;
      if (!skipUntil.empty()) continue;
      if (ch.value == '\n' && !html)
        out.endLine();
      else
        out.character(ch.value, html);
      continue;
    }
    if (c == '&') {
      char32_t value = 0;
      std::size_t length = 0;
      if (decodeEntity(utf8.substr(i + 1), value, length)) {
        i += 1 + length;
        // Soft hyphens written as entities are dropped. Passing false keeps a space written as an
        // entity from being collapsed.
        if (skipUntil.empty() && value != 0xAD) out.character(value, false);
      } else {
        ++i;
        if (skipUntil.empty()) out.character('&', false);
      }
      continue;
    }
    // A tag, a comment or a stray "<".
    if (utf8.compare(i, 4, "<!--") == 0) {
      // Searching from i + 4 keeps the opening dashes from counting as the end; an unclosed
      // comment takes the rest of the entry.
      const std::size_t end = utf8.find("-->", i + 4);
      i = end == std::string_view::npos ? utf8.size() : end + 3;
      continue;
    }
    const std::size_t end = tagEnd.from(i);
    if (end == std::string_view::npos) {
      // With no ">" ahead, only the "<" itself is consumed and the text after it is read normally.
      ++i;
      if (skipUntil.empty()) out.character('<', html);
      continue;
    }
    const std::string name = lowerName(utf8.substr(i + 1, end - i - 1));
    i = end + 1;
    if (!skipUntil.empty()) {
      // Inside dropped content only the matching closing tag counts: for "<k>word</k>", "word" is
      // passed over until "/k" clears the skip.
      if (name == skipUntil) skipUntil.clear();
      continue;
    }
    // Tags not named in either branch disappear while their content stays.
    if (html) {
      if (name == "script" || name == "style") skipUntil = "/" + name;
      if (endsHtmlLine(name)) out.endLine();
    } else {
      if (name == "k") skipUntil = "/k";
      if (name == "br") out.endLine();
      if (name == "abr") out.openLabel();
      if (name == "/abr") out.closeLabel();
    }
  }
  // The last line usually has no break after it and would be lost without this call.
  out.endLine();
}

}  // namespace kardyl::import
