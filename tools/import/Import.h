#pragma once
// Converts a dictionary in a format that other dictionary programs read into the program's own
// dictionary file.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/import/CardWriter.h"
#include "tools/import/TextConverter.h"

namespace kardyl::import {

enum class Format { Dsl, StarDict, Dictd, Tab };

// "dsl", "stardict", "dictd", "tab".
std::optional<Format> formatNamed(std::string_view name);

struct ImportOptions {
  bool strict = false;       // refuse characters CP1251 lacks instead of writing "?"
  bool tabIsCp1251 = false;  // a tab-separated file in CP1251 rather than UTF-8
  bool anyGrowth = false;    // write the dictionary however much larger than its source
};

struct ImportSummary {
  CardCounts counts;
  std::size_t replaced = 0;        // characters written as "?"
  std::string firstReplaced;       // where the first of them stood
  std::vector<std::string> notes;  // what the user should know, complete messages
};

// Reads `in` (the .dsl or .dsl.dz file, the .ifo file, the .index file, the text file) and
// hands the stored dictionary to `sink` in pieces, only once the whole source has been read.
// Throws ImportError when the source cannot be read or holds no entry.
ImportSummary importDictionary(Format format, const std::string& in, const ImportOptions& options,
                               const std::function<void(std::string_view)>& sink);

// The readers, one per format: each adds every entry of its source to `cards`.
void readDsl(const std::string& path, CardWriter& cards, TextConverter& text);
void readStarDict(const std::string& ifoPath, CardWriter& cards, TextConverter& text);
void readDictd(const std::string& indexPath, CardWriter& cards, TextConverter& text);
void readTab(const std::string& path, bool cp1251, CardWriter& cards, TextConverter& text);

}  // namespace kardyl::import
