#pragma once
// Where the look-up channel between starts of the program lives, and who may be at its other
// end. Its socket and lock lie in a folder of the user's own that nobody else can enter or
// replace; a socket, lock or peer of another user is never trusted.
#include <sys/types.h>

#include <string>

namespace kardyl {

struct ChannelFolder {
  std::string path;     // empty when no safe folder could be had
  std::string problem;  // then why not, for a one-line message
};

// "kardyl" in the user's runtime folder (`runtimeDir`, XDG_RUNTIME_DIR), else "kardyl-UID" in
// the temporary folder (`tempDir`, TMPDIR, or /tmp when that is unset or relative). Each is made
// with mode 0700 where missing and used only when it is a real folder of this user's that
// nobody else can write to, on a path nobody else can change.
ChannelFolder privateChannelFolder(const char* runtimeDir, const char* tempDir);

// Why the file at `path` is not one of this user's (empty when it is, or when there is none).
std::string foreignOwner(const std::string& path);

// Whether the process at the other end of the connected socket `fd` runs as this user; its
// process id goes to `pid` when asked for.
bool peerIsThisUser(int fd, pid_t* pid = nullptr);

}  // namespace kardyl
