/*
 * Picks the command named by the first argument, runs it and turns whatever it throws into one
 * message and an exit status. Commands write to the shared Console and report failure mostly by
 * throwing; runMzl catches everything, so no exception gets past it. It then flushes the results
 * first and the message second, so that both appear in that order even when they go to the same
 * place.
 */
#include "tools/mzl/Mzl.h"

#include <algorithm>
#include <exception>
#include <new>
#include <string>

#include "tools/mzl/Arguments.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

namespace {

constexpr std::string_view kUsage = "usage: mzl COMMAND [OPTIONS] ARGUMENTS\n";

void writeToolHelp(Output& out) {
  out.write(kUsage);
  out.write(
      "\nBuilds, checks and searches the dictionary files of Kardyl, the Belarusian-Russian\n"
      "dictionary, with the program's own reading rules.\n\nCommands:\n");
  for (const Command& c : commandTable()) {
    out.write("  ");
    out.write(c.name);
    // Pads the names to a column of 16 and keeps at least one space: `lookup` (6 characters) gets
    // 10 spaces, `import-apertium` (15) gets 1.
    out.write(std::string(std::max<std::size_t>(1, 16 - c.name.size()), ' '));
    out.write(c.summary);
    out.put('\n');
  }
  out.write("\nRun 'mzl COMMAND --help' for what a command takes.\n");
}

// Covers mistakes made before a command is known, and returns the status instead of throwing;
// UsageError, by contrast, needs a command and its usage line.
int usage(Console& console, const std::string& message) {
  console.err.write("mzl: " + message + "\n");
  console.err.write(kUsage);
  console.err.write("Try 'mzl --help'.\n");
  return kExitError;
}

int dispatch(std::span<const std::string> args, Console& console) {
  if (args.empty()) return usage(console, "no command given");
  const std::string& name = args.front();
  if (name == "--help" || name == "-h") {
    writeToolHelp(console.out);
    return kExitOk;
  }
  const auto commands = commandTable();
  const auto command = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command& c) { return c.name == name; });
  if (command == commands.end()) return usage(console, "unknown command '" + name + "'");
  // The command's own name is cut off, so `lookup DICT QUERY` reaches the command as two
  // arguments.
  return command->run(args.subspan(1), console);
}

// The message for an exception none of the tool's own errors covers, from inside its handler.
std::string unexpectedFailure() {
  // Throws the current exception again to sort it by type, so it must be called while one is being
  // handled; otherwise the bare `throw` ends the program. std::bad_alloc comes first because it is
  // also a std::exception.
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return "mzl: out of memory\n";
  } catch (const std::exception& e) {
    return std::string("mzl: ") + e.what() + "\n";
  } catch (...) {
    return "mzl: unexpected error\n";
  }
}

}  // namespace

int runMzl(std::span<const std::string> args, Console& console) {
  // Starts as an error, so the handlers below need to set only the message; just a normal return
  // from dispatch changes it.
  int status = kExitError;
  std::string message;
  try {
    status = dispatch(args, console);
  } catch (const UsageError& e) {
    message = "mzl " + e.command() + ": " + e.what() + "\nusage: " + e.usage() + "\nTry 'mzl " +
              e.command() + " --help'.\n";
  } catch (const Failure& e) {
    message = std::string(e.what()) + "\n";
  } catch (const kardyl::Error& e) {
    message = "mzl: " + errorText(e) + "\n";
  } catch (...) {
    message = unexpectedFailure();
  }
  // Results come before the message that ends them.
  try {
    // Even a command that succeeded fails here if its last block cannot be delivered, for example
    // on a full disk. If a write failed earlier, the Output drops its data and this flush does
    // nothing, so the same failure is not reported twice.
    console.out.flush();
  } catch (const Failure& e) {
    message += std::string(e.what()) + "\n";
    status = kExitError;
  } catch (...) {
    message += unexpectedFailure();
    status = kExitError;
  }
  try {
    // An empty message writes nothing, but the flush is still needed for warnings a command wrote
    // earlier.
    console.err.write(message);
    console.err.flush();
  } catch (...) {
    // Nowhere left to say it; the exit status still tells.
  }
  return status;
}

}  // namespace kardyl::mzl
