#pragma once
// The fuzz targets read their input from a file, as the program does: one scratch file per
// process, rewritten for every input. It is unlinked at once and reached through its open
// descriptor, so nothing is left behind however the process ends.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace kardyl::fuzzing {

inline const std::string& scratchPath() {
  static const std::string path = [] {
    char pattern[] = "/tmp/kardyl-fuzz-XXXXXX";
    const int fd = mkstemp(pattern);
    if (fd < 0) std::abort();
    unlink(pattern);
    return "/proc/self/fd/" + std::to_string(fd);
  }();
  return path;
}

// Replaces the scratch file's contents and returns its name.
inline const std::string& writeScratchFile(const void* data, std::size_t size) {
  if (FILE* f = std::fopen(scratchPath().c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  }
  return scratchPath();
}

}  // namespace kardyl::fuzzing
