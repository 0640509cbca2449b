/*
 * Turns DSL lines into the text a reader sees. Comments are cut first with escapes left in place,
 * because the head-word and body parsers resolve the escapes themselves. Both parsers scan once
 * from left to right and use the next "]" to find where a tag ends. The only state carried from
 * one line to the next is the caller's open-comment flag.
 */
#include "tools/import/DslMarkup.h"

#include <algorithm>

#include "tools/import/NextByte.h"

namespace kardyl::import {

namespace {

// The tag's name: "m1" of "[m1]", "/c" of "[/c]", "lang" of "[lang id=2]".
std::string_view tagName(std::string_view inside) {
  const std::size_t end = inside.find_first_of(" \t");
  return inside.substr(0, end);
}

bool isMarginTag(std::string_view name) {
  return name.size() == 2 && name[0] == 'm' && name[1] >= '0' && name[1] <= '9';
}

}  // namespace

std::string withoutDslComments(std::string_view line, bool& open) {
  std::string out;
  out.reserve(line.size());
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (open) {
      if (line.compare(i, 2, "}}") == 0) open = false, ++i;
      continue;
    }
    // The backslash is kept with its character for the later parsers. In "\{{x" the first brace is
    // copied here, so the single one left opens no comment.
    if (line[i] == '\\' && i + 1 < line.size()) {
      out += line[i];
      out += line[++i];
      continue;
    }
    if (line.compare(i, 2, "{{") == 0) {
      open = true;
      ++i;
      continue;
    }
    out += line[i];
  }
  return out;
}

// Builds both spellings in one pass: full takes every kept character, brief only those at depth 0.
// "colo(u)r" gives "colour" and then "color"; "word()" gives equal strings and so one spelling.
std::vector<std::string> dslHeadwordSpellings(std::string_view line) {
  std::string full;
  std::string brief;
  bool optional = false;
  int depth = 0;
  NextByte nextClose(line, ']');
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '\\') {
      if (i + 1 < line.size()) {
        full += line[i + 1];
        if (depth == 0) brief += line[i + 1];
        ++i;
      }
      continue;
    }
    if (c == '{' || c == '(') {
      ++depth, optional = true;
      continue;
    }
    if (c == '}' || c == ')') {
      // A stray closing bracket must not take depth below 0, or the rest of the word would be
      // missing from brief.
      depth = std::max(0, depth - 1);
      continue;
    }
    // A tag is skipped up to its "]"; a "[" that is never closed falls through and is kept as a
    // character.
    if (c == '[') {
      const std::size_t close = nextClose.from(i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    full += c;
    if (depth == 0) brief += c;
  }
  std::vector<std::string> spellings{full};
  if (optional && brief != full) spellings.push_back(brief);
  return spellings;
}

EntryLine dslBodyLine(std::string_view line, std::string_view headword) {
  EntryLine out;
  std::string& text = out.text;
  text.reserve(line.size());
  std::size_t labelStart = std::string::npos;  // where the open "[p]" stands
  NextByte nextClose(line, ']');
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Past the largest entry the line is refused when it is counted: "~" repeated need not be
    // spelled out any further.
    if (text.size() > kLargestEntry) break;
    const char c = line[i];
    if (c == '\\') {
      if (i + 1 < line.size()) appendPlainText(text, line.substr(++i, 1));
      continue;
    }
    if (c == '~') {
      appendPlainText(text, headword);
      continue;
    }
    if ((c == '<' || c == '>') && i + 1 < line.size() && line[i + 1] == c) {
      ++i;
      continue;
    }
    if (c != '[') {
      // Brackets that belong to no tag become round, so they cannot be taken for the "[p]" labels
      // in the result.
      text += c == ']' ? ')' : c;
      continue;
    }
    const std::size_t close = nextClose.from(i);
    if (close == std::string_view::npos) {
      text += '(';
      continue;
    }
    const std::string_view name = tagName(line.substr(i + 1, close - i - 1));
    i = close;
    if (isMarginTag(name)) {
      // "[m0]" and "[m1]" both give level 1; when a line has several margin tags, the last one
      // counts.
      out.level = std::max(1, name[1] - '0');
    } else if (name == "p" && labelStart == std::string::npos) {
      labelStart = text.size();
      text += "[p]";
    } else if (name == "/p" && labelStart != std::string::npos) {
      // Three is the length of "[p]": if nothing was added since, the opening tag is taken back
      // out.
      if (text.size() == labelStart + 3)
        text.resize(labelStart);  // an empty label
      else
        text += "[/p]";
      labelStart = std::string::npos;
    } else if (name == "s" || name == "video") {
      // A sound or picture file name: nothing a reader sees.
      const std::string closing = "[/" + std::string(name) + "]";
      const std::size_t end = line.find(closing, i);
      // Stops on the closing tag's last byte because the loop still adds one; without a closing
      // tag the rest of the line is dropped.
      i = end == std::string_view::npos ? line.size() : end + closing.size() - 1;
    }
  }
  // A label left open is closed with its line, so each line's tags stay paired.
  if (labelStart != std::string::npos) {
    if (text.size() == labelStart + 3)
      text.resize(labelStart);
    else
      text += "[/p]";
  }
  return out;
}

}  // namespace kardyl::import
