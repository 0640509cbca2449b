/*
 * Turns the command line into a Command and carries it between two copies of the program as lines
 * of text. The sender encodes its Command; the receiver waits until requestLength() gives a length
 * other than 0, then decodes. Encoder, decoder and length count must agree on the number of lines
 * for each kind, so a change to one means a change to the others. A separate check tells from the
 * environment whether there is a desktop to open a window on.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <string_view>

namespace kardyl {

namespace {

// An environment variable that is empty counts as unset.
bool set(const char* value) {
  return value && *value;
}

// Without this list the "xcb" of "-platform xcb" would be read as an argument of its own and
// refused as unknown.
bool takesValue(const std::string& qtOption) {
  for (const char* option : {"-platform", "-platformpluginpath", "-platformtheme", "-plugin",
                             "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-display",
                             "-geometry", "-style", "-stylesheet", "-session", "-name", "-title"})
    if (qtOption == option) return true;
  return false;
}

// Starts from a fresh Command, so whatever was read before the mistake is dropped.
Command wrong(std::string error) {
  Command command;
  command.action = CommandAction::Wrong;
  command.error = std::move(error);
  return command;
}

}  // namespace

// Reads from left to right and stops at the first mistake, --help or --version; what stands after
// that is not looked at.
Command parseCommandLine(const std::vector<std::string>& arguments) {
  Command command;
  bool directionGiven = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    const bool hasNext = i + 1 < arguments.size();
    if (argument == "--help" || argument == "-h") {
      command.action = CommandAction::Help;
      return command;
    }
    if (argument == "--version") {
      command.action = CommandAction::Version;
      return command;
    }
    if (command.action != CommandAction::Start &&
        (argument == "--lookup" || argument == "--selection"))
      return wrong("--lookup and --selection go alone");
    if (argument == "--lookup") {
      if (!hasNext) return wrong("--lookup needs a word");
      command.action = CommandAction::LookUp;
      // The next argument is the word whatever it looks like: "--lookup --help" looks up "--help".
      command.word = arguments[++i];
    } else if (argument == "--selection") {
      command.action = CommandAction::Selection;
    } else if (argument == "--from") {
      if (!hasNext) return wrong("--from needs be or ru");
      const std::string& language = arguments[++i];
      if (language == "be")
        command.direction = CommandDirection::FromBelarusian;
      else if (language == "ru")
        command.direction = CommandDirection::FromRussian;
      else
        return wrong("--from takes be or ru, not '" + language + "'");
      directionGiven = true;
    } else if (argument.size() > 1 && argument[0] == '-' && argument[1] != '-') {
      // Qt's own options (-platform, -display, -style …) are Qt's to read.
      command.qtOptions.push_back(argument);
      if (takesValue(argument) && hasNext) command.qtOptions.push_back(arguments[++i]);
    } else {
      return wrong("unknown argument '" + argument + "'");
    }
  }
  // Checked after the loop, since --from may stand before the option it belongs to.
  if (directionGiven && command.action == CommandAction::Start)
    return wrong("--from goes with --lookup or --selection");
  return command;
}

namespace {

// Tokens are short printable strings; anything else is no token.
constexpr std::size_t kLongestToken = 256;

// Spaces and line breaks must stay out because they separate the parts of a request. Bytes above
// 127 fail too, whether char is signed or not.
bool usableToken(const std::string& token) {
  if (token.empty() || token.size() > kLongestToken) return false;
  for (const char c : token)
    if (c <= ' ' || c > '~') return false;
  return true;
}

// The kind of request, and the start's activation token after a space where it has one.
std::string kindLine(std::string_view kind, const Command& command) {
  std::string line(kind);
  if (usableToken(command.activationToken)) line += " " + command.activationToken;
  return line + "\n";
}

std::string requestLines(const Command& command) {
  const char* direction = command.direction == CommandDirection::FromBelarusian ? "be"
                          : command.direction == CommandDirection::FromRussian  ? "ru"
                                                                                : "-";
  switch (command.action) {
    case CommandAction::LookUp: {
      // One line: a word with line breaks in it is a word with spaces.
      std::string word = command.word;
      for (char& c : word)
        if (c == '\n' || c == '\r') c = ' ';
      std::string request = kindLine("lookup", command) + direction + "\n";
      // One byte is kept for the closing line break. With "lookup\nbe\n" (10 bytes) the word gets
      // 65536 - 10 - 1 = 65525 bytes. A token has at most 256 bytes, so the subtraction cannot go
      // below zero.
      std::size_t room = kMaxRequestBytes - request.size() - 1;
      if (word.size() > room) {
        // Not inside a UTF-8 character: back over its continuation bytes.
        while (room > 0 && (static_cast<unsigned char>(word[room]) & 0xC0) == 0x80) --room;
        word.resize(room);
      }
      return request + word + "\n";
    }
    case CommandAction::Selection:
      return kindLine("selection", command) + direction + "\n";
    default:
      return kindLine("show", command);
  }
}

// Expects the token to be cut off the first line already. A "lookup" without its third line is a
// plain start; lines beyond those needed are ignored.
Command decodeLines(const std::vector<std::string>& lines) {
  Command command;
  if (lines.size() < 2) return command;
  const std::string& direction = lines[1];
  if (direction == "be")
    command.direction = CommandDirection::FromBelarusian;
  else if (direction == "ru")
    command.direction = CommandDirection::FromRussian;
  else if (direction != "-")
    return Command{};
  if (lines[0] == "lookup" && lines.size() >= 3) {
    command.action = CommandAction::LookUp;
    command.word = lines[2];
  } else if (lines[0] == "selection") {
    command.action = CommandAction::Selection;
  } else {
    // A new Command, so that a direction already read does not stay on a plain start.
    return Command{};
  }
  return command;
}

}  // namespace

std::string encodeRequest(const Command& command) { return requestLines(command); }

// An empty word still makes a line of its own, so "lookup\nbe\n\n" is a look-up of nothing, not a
// plain start. A last line without its line break counts as well.
Command decodeRequest(const std::string& request) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < request.size()) {
    const std::size_t end = request.find('\n', start);
    if (end == std::string::npos) {
      lines.push_back(request.substr(start));
      break;
    }
    lines.push_back(request.substr(start, end - start));
    start = end + 1;
  }
  // The token stands on the kind's line, after a space; a word never counts as one.
  std::string token;
  if (!lines.empty()) {
    const std::size_t space = lines[0].find(' ');
    if (space != std::string::npos) {
      token = lines[0].substr(space + 1);
      lines[0].resize(space);
      // A bad token is dropped alone; the request itself still stands.
      if (!usableToken(token)) token.clear();
    }
  }
  Command command = decodeLines(lines);
  command.activationToken = token;
  return command;
}

std::size_t requestLength(std::string_view received) {
  const std::size_t firstEnd = received.find('\n');
  if (firstEnd == std::string_view::npos) return 0;
  // The kind ends at the first space or line break, whichever comes first, so a space in the word
  // further on does no harm. "lookup\nbe\ndom\n" gives 14, and 0 until its third line break is
  // there.
  const std::string_view kind = received.substr(0, std::min(firstEnd, received.find(' ')));
  const int lines = kind == "lookup" ? 3 : kind == "selection" ? 2 : 1;
  std::size_t end = firstEnd;
  for (int line = 1; line < lines; ++line) {
    end = received.find('\n', end + 1);
    if (end == std::string_view::npos) return 0;
  }
  return end + 1;
}

std::string usageText() {
  return "Usage: kardyl [--lookup WORD | --selection] [--from be|ru]\n"
         "       kardyl --help | --version\n"
         "\n"
         "Without options the dictionary window opens.\n"
         "  --lookup WORD   look WORD up in the running window (starting it if need be)\n"
         "  --selection     look up the text selected on the desktop (the primary selection on\n"
         "                  X11, the clipboard on Wayland)\n"
         "  --from be|ru    look up from Belarusian or from Russian (default: as the window is)\n"
         "  --help          show this text\n"
         "  --version       show the version\n";
}

std::string versionText() {
  return "kardyl 1.0\n";
}

// The first setting that is present decides: Qt's option, then the named platforms, then Wayland,
// then X.
bool desktopReachable(const Command& command, const char* qpaPlatform, const char* waylandDisplay,
                      const char* xDisplay, bool (*xDisplayAnswers)()) {
  for (const std::string& option : command.qtOptions)
    if (option == "-platform") return true;
  // A lambda, so that the display is asked only when the answer is needed.
  const auto xAnswers = [&] { return set(xDisplay) && xDisplayAnswers(); };
  if (set(qpaPlatform)) {
    // Qt tries the platforms named, in order; X11 only where its display answers (Qt aborts
    // where it does not). Wayland and any other platform are left to Qt.
    const std::string_view named(qpaPlatform);
    // `at` may equal the size, which makes an empty last entry count as a platform too; after the
    // last entry it is size + 1 and the loop ends. For "xcb;wayland" with no X answer, the second
    // entry gives true.
    for (std::size_t at = 0; at <= named.size();) {
      const std::size_t end = std::min(named.find(';', at), named.size());
      const std::string_view platform = named.substr(at, end - at);
      if (platform.substr(0, platform.find(':')) != "xcb" || xAnswers()) return true;
      at = end + 1;
    }
    return false;
  }
  if (set(waylandDisplay)) return true;
  return xAnswers();
}

}  // namespace kardyl
