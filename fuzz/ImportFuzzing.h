#pragma once
// Shared by the import fuzz targets: source files in a scratch folder of the process (removed at
// exit), and the check every import must pass: it is refused with an ImportError, or it writes
// cards exactly as the program needs them.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

#include "files/Cp1251.h"
#include "lookup/Encoding.h"
#include "tools/import/Import.h"
#include "tools/import/ImportError.h"

namespace kardyl::fuzzing {

// The folder lives as long as the process; its name is kept in plain storage, which exit handlers
// can still read.
inline const char* importFolder() {
  static char folder[] = "/tmp/kardyl-fuzz-import-XXXXXX";
  [[maybe_unused]] static const bool made = [] {
    if (!mkdtemp(folder)) std::abort();
    std::atexit([] { std::filesystem::remove_all(folder); });
    return true;
  }();
  return folder;
}

// Writes `bytes` as NAME in the scratch folder; an empty `bytes` with `present` false removes it.
inline std::string putFile(const std::string& name, std::string_view bytes, bool present = true) {
  const std::string path = std::string(importFolder()) + "/" + name;
  std::remove(path.c_str());
  if (!present) return path;
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
  return path;
}

inline void require(bool ok) {
  if (!ok) std::abort();
}

// Every stored line is safe to store; cards are a head-word (lower case, no spaces, not seen
// before), translation lines of more than 11 bytes the first of which holds "[m1]", and an
// empty line.
inline void requireCards(std::string_view stored) {
  require(stored.empty() || stored.ends_with("\r\n\r\n"));
  std::unordered_set<std::string> headwords;
  enum { Head, First, More } state = Head;
  std::size_t at = 0;
  while (at < stored.size()) {
    const std::size_t end = stored.find("\r\n", at);
    require(end != std::string_view::npos);
    const std::string_view raw = stored.substr(at, end - at);
    at = end + 2;
    require(raw.find('\r') == std::string_view::npos && raw.find('\n') == std::string_view::npos &&
            raw.find('\x1A') == std::string_view::npos);
    const std::string line = decodeBytes(raw);
    switch (state) {
      case Head:
        require(!line.empty() && line.find(' ') == std::string::npos);
        require(cp1251Lower(line) == line && headwords.insert(line).second);
        state = First;
        break;
      case First:
        require(line.size() > 11 && line.starts_with("[m1][t]") && line.ends_with("[/t]"));
        state = More;
        break;
      case More:
        if (line.empty())
          state = Head;
        else
          require(line.size() > 11 && line.starts_with("[m") && line.ends_with("[/t]"));
        break;
    }
  }
  require(state == Head);
}

inline void importAndCheck(import::Format format, const std::string& in,
                           const import::ImportOptions& options = {}) {
  std::string stored;
  try {
    import::importDictionary(format, in, options, [&](std::string_view b) { stored += b;
  });
}
catch (const import::ImportError&) {
  return;
}
require(!stored.empty());
requireCards(stored);
}  // namespace kardyl::fuzzing

}  // namespace kardyl::fuzzing
