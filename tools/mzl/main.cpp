#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "files/FileReplace.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/Mzl.h"

int main(int argc, char** argv) {
  // runMzl reports every failure of a command itself; this is for what fails around it.
  try {
    kardyl::removeUnfinishedFilesOnSignals();
    const std::vector<std::string> args(argv + 1, argv + argc);
    kardyl::mzl::FileOutput out(stdout, "standard output");
    kardyl::mzl::FileOutput err(stderr, "standard error");
    kardyl::mzl::Console console{out, err};
    return kardyl::mzl::runMzl(args, console);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "mzl: %s\n", e.what());
  } catch (...) {
    std::fputs("mzl: unexpected error\n", stderr);
  }
  return kardyl::mzl::kExitError;
}
