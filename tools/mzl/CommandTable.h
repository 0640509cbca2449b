#pragma once
// The tool's commands by name. A new command is one new file defining its run function plus one
// line in the table (CommandTable.cpp) and its source in CMakeLists.txt.
#include <span>
#include <string>
#include <string_view>

#include "tools/mzl/Output.h"

namespace kardyl::mzl {

// Exit statuses shared by all commands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitNegative = 1;  // nothing found, or problems found
inline constexpr int kExitError = 2;

// Runs a command with the arguments after its name; returns the exit status.
using CommandFunction = int (*)(std::span<const std::string> args, Console& console);

struct Command {
  std::string_view name;
  std::string_view summary;  // one line for the tool's help
  CommandFunction run;
};

std::span<const Command> commandTable();

}  // namespace kardyl::mzl
