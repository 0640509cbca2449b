#pragma once
// Names table-driven test cases after their `name` field.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace kardyl::testing {

struct CaseName {
  template <class Param>
  std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
    std::string n = param.param.name;
    for (char& ch : n)
      if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return n;
  }
};

}  // namespace kardyl::testing
