#pragma once
// Runs the mzl tool in-process and keeps what it printed.
#include <initializer_list>
#include <string>
#include <vector>

#include "tools/mzl/Mzl.h"

namespace kardyl::testing {

struct MzlRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline MzlRun runMzl(std::vector<std::string> args) {
  mzl::StringOutput out;
  mzl::StringOutput err;
  mzl::Console console{out, err};
  MzlRun run;
  run.status = mzl::runMzl(args, console);
  run.out = out.text();
  run.err = err.text();
  return run;
}

}  // namespace kardyl::testing
