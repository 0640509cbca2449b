#pragma once
// Command-line arguments of one command: options (anywhere before "--") and operands.
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/mzl/Output.h"

namespace kardyl::mzl {

struct OptionSpec {
  std::string_view name;  // "--from"
  bool takesValue = false;
};

// What a command accepts and how it explains itself.
struct CommandSyntax {
  std::string_view name;   // "lookup"
  std::string_view usage;  // "mzl lookup [--from be|ru] [--cp1251] DICT QUERY"
  std::string_view help;   // printed after the usage line by --help
  std::span<const OptionSpec> options;
  std::size_t minOperands = 0;
  std::size_t maxOperands = 0;
};

struct Arguments {
  std::vector<std::string> operands;
  std::map<std::string, std::string, std::less<>> options;  // flags map to ""

  bool has(std::string_view option) const { return options.find(option) != options.end(); }
  std::string value(std::string_view option, std::string fallback) const;
};

// A mistake in the arguments: reported with the command's usage line, exit status 2.
class UsageError : public std::runtime_error {
 public:
  UsageError(const std::string& message, std::string_view command, std::string_view usage)
      : std::runtime_error(message), command_(command), usage_(usage) {}
  const std::string& command() const noexcept { return command_; }
  const std::string& usage() const noexcept { return usage_; }

 private:
  std::string command_;
  std::string usage_;
};

// Parses a command's arguments. With --help it prints the help to standard output and returns
// nothing; a mistake throws UsageError.
std::optional<Arguments> parseArguments(const CommandSyntax& syntax,
                                        std::span<const std::string> args, Console& console);

// Throws UsageError for `syntax` with `message`.
[[noreturn]] void usageError(const CommandSyntax& syntax, const std::string& message);

}  // namespace kardyl::mzl
