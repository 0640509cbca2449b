#pragma once
// What the program was asked to do on its command line. A plain start (no arguments) opens the
// window as always; the options add a look-up from anywhere and the usual --help and --version.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kardyl {

enum class CommandAction {
  Start,      // the window, as always
  Help,       // print the usage and exit
  Version,    // print the version and exit
  LookUp,     // look `word` up in the running window (started if need be)
  Selection,  // the same with the text the user has selected on the desktop
  Wrong,      // a mistake on the command line: `error` says what
};

enum class CommandDirection { Unchanged, FromBelarusian, FromRussian };

struct Command {
  CommandAction action = CommandAction::Start;
  std::string word;  // UTF-8, as given
  CommandDirection direction = CommandDirection::Unchanged;
  std::string error;
  std::vector<std::string> qtOptions;  // single-dash options, left to Qt
  // The Wayland desktop's permission to bring a window forward (XDG_ACTIVATION_TOKEN of the
  // start): the running copy needs it to come to the front for a later start.
  std::string activationToken;
};

// `arguments` without the program's name.
Command parseCommandLine(const std::vector<std::string>& arguments);

// What a later start sends the running copy, one request per connection: "show", or a look-up of
// a word or of the selection with the direction ("be", "ru" or "-" for unchanged), a line each;
// the kind's line also carries the start's activation token, after a space, where it has one.
// A word too long for a request is cut, between characters.
std::string encodeRequest(const Command& command);
// A request as received. Anything unreadable is a plain start: the window comes forward and
// nothing else happens.
Command decodeRequest(const std::string& request);

// The most a request holds: the running copy reads no more from a caller.
inline constexpr std::size_t kMaxRequestBytes = 64 * 1024;
// The length of the request at the start of `received`, once it is whole (its kind's lines are
// all there: one for "show", two for "selection", three for "lookup", one for anything else);
// 0 while more is to come.
std::size_t requestLength(std::string_view received);

// The running copy's answer once it has handled a request: carried out, or refused because a
// box of the program waits for the user (nothing was looked up). A line each.
inline constexpr std::string_view kAnswerDone = "done\n";
inline constexpr std::string_view kAnswerBusy = "busy\n";

std::string usageText();
std::string versionText();

// Whether a desktop can be reached at all, from the environment Qt looks at: a platform named
// outright, a Wayland display, or an X display that answers. `xDisplayAnswers` is asked only when
// nothing else settles it; a -platform option among Qt's settles it too.
bool desktopReachable(const Command& command, const char* qpaPlatform, const char* waylandDisplay,
                      const char* xDisplay, bool (*xDisplayAnswers)());

}  // namespace kardyl
