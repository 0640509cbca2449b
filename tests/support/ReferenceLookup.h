#pragma once
// A deliberately plain look-up, written line by line from the reading rules, used to check that
// the fast searches give the same lines on any input.
#include <string>
#include <vector>

namespace kardyl::testing {

struct ReferenceResult {
  std::vector<std::string> lines;  // what the results list received, in order
  std::vector<std::string> statuses;
  bool found = false;
};

// `stored` is the whole dictionary file as bytes; `query` the cleaned query (plain CP1251).
ReferenceResult referenceFromBelarusian(const std::string& stored, const std::string& query);
ReferenceResult referenceFromRussian(const std::string& stored, const std::string& query);

}  // namespace kardyl::testing
