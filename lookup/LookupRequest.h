#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "lookup/DictionaryLine.h"
#include "lookup/RangePlan.h"
#include "lookup/Sinks.h"

namespace kardyl {

enum class Direction { FromBelarusian, FromRussian };

struct LookupRequest {
  std::string_view query;  // as typed (CP1251, already lower case)
  bool append = true;      // keep earlier results and add below them
  Direction direction = Direction::FromBelarusian;
  ResultsList& results;
  StatusLine& status;
  // Receives the query without its spaces before the dictionary is opened.
  std::function<void(const std::string&)> handBackQuery;
};

// What the search found: the head-word (from Belarusian) or at least one line (from Russian).
struct LookupOutcome {
  bool found = false;
};

// Runs one look-up against the dictionary bound to `dictionary`, reading it from its first line;
// a large one is cut into ranges as `ranges` says.
LookupOutcome runLookup(DictionaryFile& dictionary, const LookupRequest& request,
                        const RangePolicy& ranges = RangePolicy::byProcessors());

// The two searches; each starts right after the dictionary has been opened and the status line
// shows that a search runs. `query` is the cleaned query (no spaces).
bool searchFromBelarusian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                          StatusLine& status,
                          const RangePolicy& ranges = RangePolicy::byProcessors());
bool searchFromRussian(DictionaryFile& dictionary, std::string_view query, ResultsList& results,
                       StatusLine& status, const RangePolicy& ranges = RangePolicy::byProcessors());

}  // namespace kardyl
