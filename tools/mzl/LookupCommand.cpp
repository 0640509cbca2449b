// mzl lookup: one look-up with the program's own search, its results list printed.
#include <array>

#include "files/Cp1251.h"
#include "files/QueryText.h"
#include "lookup/LookupRequest.h"
#include "tools/mzl/Arguments.h"
#include "tools/mzl/CommandTable.h"
#include "tools/mzl/Failure.h"
#include "tools/mzl/ResultsOutput.h"

namespace kardyl::mzl {

namespace {

// `--from` takes an argument; `--cp1251` is a plain switch that affects only how the lines are
// printed, not how QUERY is read.
constexpr std::array kOptions = {OptionSpec{"--from", true}, OptionSpec{"--cp1251"}};

constexpr std::string_view kHelp =
    "Looks QUERY up in the dictionary file DICT exactly as the program does with a fresh\n"
    "results list, and prints every line the list receives, the empty separator line and\n"
    "the not-found message included, one per output line, as the lines are found.\n"
    "\n"
    "QUERY is UTF-8; it is taken into CP1251 and lower case as the query box does, look-alikes\n"
    "of the apostrophe (U+2019, U+02BC, U+02B9, ` and U+00B4) become ', and its spaces are\n"
    "removed. From Belarusian the head-word must equal QUERY; from Russian every\n"
    "translation line holding QUERY as a whole word is listed with its head-word. Like the\n"
    "program's results box, the output stops with the box's full-list error after 200000\n"
    "lines or 64 MiB of text in all, a single line of more than 64 MiB included. Control\n"
    "bytes in a line are printed as \\xHH and a backslash as \\\\, so that each line of the\n"
    "list stays one output line.\n"
    "\n"
    "Options:\n"
    "  --from be|ru   search from Belarusian (the default) or from Russian\n"
    "  --cp1251       print the exact CP1251 bytes of each line rather than UTF-8\n"
    "  --             end of options (for a QUERY that begins with '-')\n"
    "  --help         show this help\n"
    "\n"
    "Exit status: 0 the head-word (from Belarusian) or at least one line (from Russian) was\n"
    "found, 1 nothing was found, 2 failed (the program's error text on standard error).\n";

constexpr CommandSyntax kSyntax{
    "lookup", "mzl lookup [--from be|ru] [--cp1251] DICT QUERY", kHelp, kOptions, 2, 2};

// The apostrophe look-alikes are replaced while the text is still UTF-8, because some of them,
// such as U+02BC, do not exist in CP1251 and would be refused. Lower case comes last, since
// cp1251Lower works on the converted bytes. Spaces are not touched here.
std::string queryInCp1251(const std::string& query) {
  const Utf8Conversion converted = utf8ToCp1251(withPlainApostrophes(query));
  // Tested before `ok`, because broken bytes form no character that the second message could name.
  if (converted.broken) usageError(kSyntax, "QUERY is not valid UTF-8");
  if (!converted.ok) {
    usageError(kSyntax,
               "QUERY holds " + codePointName(converted.badCharacter) + ", which is not in CP1251");
  }
  return cp1251Lower(converted.text);
}

}  // namespace

// Prepares the query and the output, then leaves the search to the program's own function. Wrong
// options and a QUERY that cannot be converted are reported before the dictionary is touched.
int runLookup(std::span<const std::string> args, Console& console) {
  const auto parsed = parseArguments(kSyntax, args, console);
  if (!parsed) return kExitOk;
  const std::string from = parsed->value("--from", "be");
  // `be` is the fallback, so only an explicit value can fail here. The direction below tests for
  // `be` alone and relies on `ru` being the only other value left.
  if (from != "be" && from != "ru")
    usageError(kSyntax, "--from takes be or ru, not '" + from + "'");
  const std::string& name = parsed->operands[0];
  const std::string query = queryInCp1251(parsed->operands[1]);

  DictionaryFile dictionary;
  dictionary.assign(name);
  // Takes the lines as the search finds them and passes them to console.out, so they are not
  // collected first.
  ResultsOutput results(console.out, parsed->has("--cp1251") ? TextForm::Cp1251 : TextForm::Utf8);
  SilentStatus status;
  const LookupRequest request{
      query,   false,  from == "be" ? Direction::FromBelarusian : Direction::FromRussian,
      results, status, {}};
  try {
    // This is the search function of the same name, chosen by its argument types, not a call of
    // this command. Its `found` decides the status rather than the number of lines printed,
    // because the not-found message is itself a line of the list.
    return runLookup(dictionary, request).found ? kExitOk : kExitNegative;
  } catch (const InOutError& e) {
    // Lines found before the error have already gone to console.out; runMzl flushes them ahead of
    // this message.
    throw fileFailure(name, e);
  }
}

}  // namespace kardyl::mzl
