#include <cstdio>
#include <string>
#include <vector>

#include "files/FileReplace.h"
#include "tools/mzl/Mzl.h"

int main(int argc, char** argv) {
  kardyl::removeUnfinishedFilesOnSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  kardyl::mzl::FileOutput out(stdout, "standard output");
  kardyl::mzl::FileOutput err(stderr, "standard error");
  kardyl::mzl::Console console{out, err};
  return kardyl::mzl::runMzl(args, console);
}
