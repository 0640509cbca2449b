#pragma once
// How much the tests that go through many files do. Under the sanitizers, which run the code
// many times slower, KARDYL_SMALL_TESTS asks for fewer and smaller files: the same cases, so the
// same threads meet and the same code runs, in less time.
#include <cstdlib>

namespace kardyl::testing {

inline bool smallTests() {
  static const bool small = std::getenv("KARDYL_SMALL_TESTS") != nullptr;
  return small;
}

// `full` normally, `small` when KARDYL_SMALL_TESTS is set.
template <class T>
T testSize(T full, T small) {
  return smallTests() ? small : full;
}

}  // namespace kardyl::testing
