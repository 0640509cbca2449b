#pragma once
// A look-up as the program makes it, on a dictionary file: the lines it puts in the results list.
#include <string>
#include <string_view>
#include <vector>

#include "files/Cp1251.h"
#include "lookup/LookupRequest.h"
#include "tests/support/Dict.h"
#include "tests/support/RecordingSinks.h"

namespace kardyl::apertium {

// The lines a look-up puts in the results list, as UTF-8.
inline std::vector<std::string> look(const std::string& dictionaryPath, std::string_view queryUtf8,
                                     Direction direction) {
  DictionaryFile dictionary;
  dictionary.assign(dictionaryPath);
  testing::RecordingResults results;
  testing::RecordingStatus status;
  runLookup(dictionary,
            LookupRequest{testing::cp(queryUtf8), false, direction, results, status, {}});
  std::vector<std::string> out;
  for (const auto& line : results.lines) out.push_back(cp1251ToUtf8(line));
  return out;
}

}  // namespace kardyl::apertium
