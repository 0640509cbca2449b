/*
 * Ties each command name to its help summary and run function in one constant table, which callers
 * get as a span. The functions are defined in files of their own and meet the table only through
 * the declarations here, so an entry links only if a definition with the same namespace and
 * parameters exists.
 */
#include "tools/mzl/CommandTable.h"

#include <array>

namespace kardyl::mzl {

int runEncode(std::span<const std::string> args, Console& console);
int runDecode(std::span<const std::string> args, Console& console);
int runCheck(std::span<const std::string> args, Console& console);
int runLookup(std::span<const std::string> args, Console& console);
int runImportApertium(std::span<const std::string> args, Console& console);
int runImport(std::span<const std::string> args, Console& console);
int runInflect(std::span<const std::string> args, Console& console);

std::span<const Command> commandTable() {
  // Static, because the returned span only points at the array and must stay valid after the call.
  static constexpr std::array kCommands = {
      Command{"encode", "store readable card text as a dictionary file", runEncode},
      Command{"decode", "write a dictionary file as readable card text", runDecode},
      Command{"check", "report what would hide cards or show them wrongly", runCheck},
      Command{"lookup", "look a word up as the program does", runLookup},
      Command{"import-apertium", "build a dictionary from Apertium's bel-rus lexicon",
              runImportApertium},
      Command{"import", "convert a DSL, StarDict, dictd or tab-separated dictionary", runImport},
      Command{"inflect", "print the forms of the core vocabulary's lemmas", runInflect},
  };
  return kCommands;
}

}  // namespace kardyl::mzl
