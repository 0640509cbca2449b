#pragma once
// The mzl tool as a function: the command line in, output and exit status out.
#include <span>
#include <string>

#include "tools/mzl/Output.h"

namespace kardyl::mzl {

// `args` are the arguments after the program name. Everything written goes to `console`, which
// is flushed before returning.
int runMzl(std::span<const std::string> args, Console& console);

}  // namespace kardyl::mzl
