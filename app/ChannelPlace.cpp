#include "app/ChannelPlace.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace kardyl {

namespace {

bool absolute(const char* path) {
  return path && path[0] == '/';
}

std::string ownerText(uid_t owner) {
  return "belongs to user " + std::to_string(owner);
}

// Nobody but this user and root can rename or replace anything on the way to `folder`: every
// folder above it is theirs and writable by nobody else, unless it is sticky (as /tmp is).
std::string pathProblem(const std::string& folder) {
  char real[PATH_MAX];
  if (!::realpath(folder.c_str(), real)) return folder + ": " + std::strerror(errno);
  std::string above = real;
  while (above.size() > 1) {
    above.erase(above.find_last_of('/'));
    if (above.empty()) above = "/";
    struct stat info {};
    if (::lstat(above.c_str(), &info) != 0) return above + ": " + std::strerror(errno);
    if (info.st_uid != 0 && info.st_uid != ::geteuid()) return above + " " + ownerText(info.st_uid);
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) && !(info.st_mode & S_ISVTX))
      return above + " can be written by other users";
  }
  return {};
}

// Makes `folder` where missing and checks it: a real folder (no link), this user's, then closed
// to everybody else. Empty when it may hold the channel, else what is wrong.
std::string claim(const std::string& folder) {
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    return folder + ": " + std::strerror(errno);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    return folder + (errno == ENOTDIR || errno == ELOOP ? " is not a folder"
                                                        : ": " + std::string(std::strerror(errno)));
  }
  struct stat info {};
  std::string problem;
  if (::fstat(fd, &info) != 0)
    problem = folder + ": " + std::strerror(errno);
  else if (info.st_uid != ::geteuid())
    problem = folder + " " + ownerText(info.st_uid);
  else if ((info.st_mode & 077) && ::fchmod(fd, 0700) != 0)
    problem = folder + " is open to other users";
  ::close(fd);
  if (problem.empty()) problem = pathProblem(folder);
  return problem;
}

}  // namespace

ChannelFolder privateChannelFolder(const char* runtimeDir, const char* tempDir) {
  std::string firstProblem;
  if (absolute(runtimeDir)) {
    const std::string folder = std::string(runtimeDir) + "/kardyl";
    firstProblem = claim(folder);
    if (firstProblem.empty()) return {folder, {}};
  }
  const std::string temp = absolute(tempDir) ? tempDir : "/tmp";
  const std::string folder = temp + "/kardyl-" + std::to_string(::geteuid());
  std::string problem = claim(folder);
  if (problem.empty()) return {folder, {}};
  if (!firstProblem.empty()) problem = firstProblem + "; " + problem;
  return {{}, problem};
}

std::string foreignOwner(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0 || info.st_uid == ::geteuid()) return {};
  return path + " " + ownerText(info.st_uid);
}

bool peerIsThisUser(int fd, pid_t* pid) {
  ucred peer{};
  socklen_t size = sizeof peer;
  if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) return false;
  if (pid) *pid = peer.pid;
  return peer.uid == ::geteuid();
}

}  // namespace kardyl
