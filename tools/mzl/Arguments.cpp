/*
 * Sorts arguments from left to right into operands and options, checked against the command's
 * CommandSyntax, and throws UsageError at the first mistake. Operands are counted only after the
 * loop, so an unknown option is reported before a missing operand.
 */
#include "tools/mzl/Arguments.h"

#include <algorithm>

namespace kardyl::mzl {

std::string Arguments::value(std::string_view option, std::string fallback) const {
  // A flag that was given yields its stored "", not `fallback`.
  const auto it = options.find(option);
  return it == options.end() ? fallback : it->second;
}

void usageError(const CommandSyntax& syntax, const std::string& message) {
  throw UsageError(message, syntax.name, syntax.usage);
}

std::optional<Arguments> parseArguments(const CommandSyntax& syntax,
                                        std::span<const std::string> args, Console& console) {
  Arguments parsed;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // A lone "-" and an empty argument are operands too.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.operands.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Help wins over mistakes further on, but one before it has already thrown.
    if (arg == "--help") {
      console.out.write("usage: ");
      console.out.write(syntax.usage);
      console.out.write("\n\n");
      console.out.write(syntax.help);
      return std::nullopt;
    }
    const std::size_t equals = arg.find('=');
    // Without "=" `equals` is npos and the whole argument is the name.
    const std::string name = arg.substr(0, equals);
    const auto option = std::find_if(syntax.options.begin(), syntax.options.end(),
                                     [&](const OptionSpec& o) { return o.name == name; });
    if (option == syntax.options.end()) usageError(syntax, "unknown option '" + name + "'");
    std::string value;
    if (option->takesValue) {
      if (equals != std::string::npos) {
        value = arg.substr(equals + 1);
      } else if (i + 1 < args.size()) {
        value = args[++i];
      } else {
        usageError(syntax, "option '" + name + "' needs a value");
      }
    } else if (equals != std::string::npos) {
      usageError(syntax, "option '" + name + "' takes no value");
    }
    // A repeated option keeps its last value.
    parsed.options[name] = value;
  }
  if (parsed.operands.size() < syntax.minOperands) usageError(syntax, "missing arguments");
  // Operands count from 0, so index maxOperands is the first one too many.
  if (parsed.operands.size() > syntax.maxOperands)
    usageError(syntax, "unexpected argument '" + parsed.operands[syntax.maxOperands] + "'");
  return parsed;
}

}  // namespace kardyl::mzl
