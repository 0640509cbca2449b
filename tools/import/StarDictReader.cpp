// StarDict dictionaries: the .ifo file names the format; .idx (or .idx.gz) lists head-words with
// the offset and size of their data in .dict (or .dict.dz); .syn, when present, lists synonyms.
#include <sys/stat.h>

#include <vector>

#include "tools/import/DataFile.h"
#include "tools/import/Import.h"
#include "tools/import/MarkupText.h"
#include "tools/import/RecordReader.h"
#include "tools/import/Sources.h"

namespace kardyl::import {

namespace {

struct IfoInfo {
  std::size_t offsetBytes = 4;
  std::string types;  // sametypesequence; empty: every entry names its own types
};

std::optional<Markup> markupOf(char type) {
  switch (type) {
    case 'm':  // plain text
    case 't':  // phonetic transcription
    case 'y':  // Chinese or Japanese reading
      return Markup::Plain;
    case 'h':  // HTML
    case 'g':  // Pango mark-up, HTML-like
      return Markup::Html;
    case 'x':  // XDXF
      return Markup::Xdxf;
    default:
      return std::nullopt;
  }
}

std::string typeRefusal(char type) {
  return std::string("entry type '") + type +
         "' is not supported (only m, t, y: text; h, g: HTML; x: XDXF)";
}

IfoInfo readIfo(const std::string& path) {
  LineReader lines(openSource(path), path);
  std::string_view line;
  if (!lines.next(line) || line != "StarDict's dict ifo file")
    fail(Place{path, 1},
         "not a StarDict .ifo file (its first line must be \"StarDict's dict ifo file\")");
  IfoInfo info;
  while (lines.next(line)) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view key = line.substr(0, equals);
    const std::string_view value = line.substr(equals + 1);
    const Place where{path, lines.lineNumber()};
    if (key == "idxoffsetbits") {
      if (value == "64")
        info.offsetBytes = 8;
      else if (value != "32")
        fail(where, "idxoffsetbits must be 32 or 64");
    } else if (key == "sametypesequence") {
      for (const char type : value)
        if (!markupOf(type)) fail(where, typeRefusal(type));
      info.types = value;
    }
  }
  return info;
}

std::string withoutSuffix(const std::string& path, std::string_view suffix) {
  return path.ends_with(suffix) ? path.substr(0, path.size() - suffix.size()) : path;
}

// The first of the names that exists; ImportError naming the first when none does.
std::string companion(const std::string& ifoPath, const std::string& base,
                      std::initializer_list<std::string_view> suffixes, bool required) {
  for (const std::string_view suffix : suffixes)
    if (fileExists(base + std::string(suffix))) return base + std::string(suffix);
  if (required)
    fail(Place{ifoPath}, "missing companion file " + base + std::string(*suffixes.begin()));
  return {};
}

// The translation lines of one entry's data.
class EntryData {
 public:
  EntryData(const IfoInfo& info, TextConverter& text) : info_(info), text_(text) {}

  std::vector<EntryLine> lines(std::string_view data, const Place& where) {
    std::vector<EntryLine> out;
    if (!info_.types.empty()) {
      for (std::size_t t = 0; t < info_.types.size(); ++t) {
        const bool last = t + 1 == info_.types.size();
        field(info_.types[t], data, last, where, out);
      }
    } else {
      while (!data.empty()) {
        const char type = data.front();
        data.remove_prefix(1);
        if (!markupOf(type)) fail(where, typeRefusal(type));
        field(type, data, false, where, out);
      }
    }
    return out;
  }

 private:
  // Takes one text field off the front of `data`: up to its NUL, or all of it when it is last.
  void field(char type, std::string_view& data, bool last, const Place& where,
             std::vector<EntryLine>& out) {
    std::size_t end = last ? data.size() : data.find('\0');
    if (end == std::string_view::npos) end = data.size();
    appendMarkupLines(data.substr(0, end), *markupOf(type), text_, where, out);
    data.remove_prefix(std::min(data.size(), end + 1));
  }

  const IfoInfo& info_;
  TextConverter& text_;
};

}  // namespace

void readStarDict(const std::string& ifoPath, CardWriter& cards, TextConverter& text) {
  const IfoInfo info = readIfo(ifoPath);
  const std::string base = withoutSuffix(ifoPath, ".ifo");
  const std::string idxPath = companion(ifoPath, base, {".idx", ".idx.gz", ".idx.dz"}, true);
  const std::string dictPath = companion(ifoPath, base, {".dict", ".dict.dz"}, true);
  const std::string synPath = companion(ifoPath, base, {".syn", ".syn.dz"}, false);
  if (synPath.empty()) {
    // A .syn that is no regular file (a folder, a FIFO, a device) is not read, but said.
    for (const char* suffix : {".syn", ".syn.dz"}) {
      struct stat st {};
      if (::stat((base + suffix).c_str(), &st) == 0)
        cards.note(base + suffix + ": not a regular file; its synonyms are left out");
    }
  }

  auto data = openDataFile(dictPath);
  for (const std::string* read : {&ifoPath, &idxPath, &dictPath, &synPath}) cards.countInput(*read);
  EntryData entryData(info, text);
  struct Location {
    std::uint64_t offset;
    std::uint64_t size;
  };
  std::vector<Location> locations;  // by entry number, for synonyms
  RecordReader idx(openSource(idxPath), idxPath);
  std::string word;
  std::string headword;
  while (idx.word(word)) {
    const Place where{idxPath, 0, word};
    const std::uint64_t offset = idx.number(info.offsetBytes, where);
    const std::uint64_t size = idx.number(4, where);
    locations.push_back({offset, size});
    headword.clear();
    text.appendUtf8(word, headword, where);
    cards.add(headword, entryData.lines(data->read(offset, size, where), where));
  }
  if (synPath.empty()) return;
  RecordReader syn(openSource(synPath), synPath);
  while (syn.word(word)) {
    const Place where{synPath, 0, word};
    const std::uint64_t entry = syn.number(4, where);
    if (entry >= locations.size())
      fail(where, "synonym of entry " + std::to_string(entry) + ", but the index has " +
                      std::to_string(locations.size()));
    const Location& at = locations[entry];
    headword.clear();
    text.appendUtf8(word, headword, where);
    cards.add(headword, entryData.lines(data->read(at.offset, at.size, where), where));
  }
}

}  // namespace kardyl::import
