// Tab-separated word lists: "head-word TAB translation", one entry a line; more tabs separate
// more translation lines, and "\n" inside a translation starts a new line too ("\\" is a
// backslash).
#include "files/Cp1251.h"
#include "tools/import/Import.h"
#include "tools/import/Sources.h"

namespace kardyl::import {

namespace {

const CodePage& cp1251Page() {
  static const CodePage page = [] {
    CodePage p{};
    for (std::size_t b = 0; b < p.size(); ++b)
      p[b] = cp1251ToUnicode(static_cast<unsigned char>(b));
    return p;
  }();
  return page;
}

}  // namespace

void readTab(const std::string& path, bool cp1251, CardWriter& cards, TextConverter& text) {
  LineReader lines(openSource(path), path);
  cards.countInput(path);
  EntryBudget held;
  std::string_view line;
  std::string plain;
  std::vector<EntryLine> entry;
  while (lines.next(line)) {
    if (lines.lineNumber() == 1 && !cp1251 && line.starts_with("\xEF\xBB\xBF"))
      line.remove_prefix(3);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    const Place where{path, lines.lineNumber()};
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos)
      fail(where, "no tab between the head-word and its translation");
    // Lines that end with a bare CR would all run into one entry here.
    if (line.find('\r') != std::string_view::npos)
      fail(where, "a CR inside the line (lines end with LF or CR LF)");
    // Tabs and escapes are found in the source bytes, which CP1251 and UTF-8 share for ASCII.
    entry.clear();
    entry.emplace_back();
    held.reset();
    // An empty line costs more than its tab: a line of tabs is held within the entry budget.
    const auto nextLine = [&] {
      held.add(entry.back().text.size(), where);
      entry.emplace_back();
    };
    const auto convert = [&](std::string_view bytes, std::string& out) {
      if (cp1251)
        text.appendSingleByte(bytes, cp1251Page(), out, where);
      else
        text.appendUtf8(bytes, out, where);
    };
    std::string_view rest = line.substr(tab + 1);
    std::size_t runStart = 0;
    const auto flush = [&](std::size_t end) {
      plain.clear();
      convert(rest.substr(runStart, end - runStart), plain);
      appendPlainText(entry.back().text, plain);
    };
    for (std::size_t i = 0; i < rest.size(); ++i) {
      if (rest[i] == '\t') {
        flush(i);
        nextLine();
        runStart = i + 1;
      } else if (rest[i] == '\\' && i + 1 < rest.size() &&
                 (rest[i + 1] == 'n' || rest[i + 1] == '\\')) {
        flush(i);
        if (rest[i + 1] == 'n')
          nextLine();
        else
          entry.back().text += '\\';
        runStart = i + 2;
        ++i;
      }
    }
    flush(rest.size());
    plain.clear();
    convert(line.substr(0, tab), plain);
    cards.add(plain, entry);
  }
}

}  // namespace kardyl::import
