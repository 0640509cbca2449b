// clr: makes the colour-scheme file from its text form and lists one back.
//   clr build TEXT OUT   write OUT from the UTF-8 text TEXT (OUT appears only when complete)
//   clr list FILE        print FILE in the text form that `build` reads
// Exit status: 0 done, 2 refused or failed, with one message on standard error.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "colours/SchemeRecord.h"
#include "files/Error.h"
#include "files/FileReplace.h"
#include "files/OpenForReading.h"
#include "files/RecordFile.h"
#include "tools/clr/SchemeSource.h"

namespace {

using kardyl::SchemeRecord;

constexpr int kExitOk = 0;
constexpr int kExitFailed = 2;
constexpr char kStandardOutput[] = "standard output";

// A failure with the name of what it concerns: "clr: NAME: text".
struct Failed {
  std::string where;
  std::string text;
};

template <typename Step>
auto concerning(const std::string& where, Step step) {
  try {
    return step();
  } catch (const kardyl::Error& e) {
    throw Failed{where, e.what()};
  }
}

int usage() {
  std::cerr << "usage: clr build TEXT OUT\n"
               "       clr list FILE\n";
  return kExitFailed;
}

// The whole of a regular file; anything else (a folder, a device, a pipe) is refused.
std::string readWhole(const std::string& path) {
  return concerning(path, [&] {
    kardyl::ReadingFile in(path);
    std::string bytes;
    char block[65536];
    while (const std::size_t got = in.read(block, sizeof block)) bytes.append(block, got);
    return bytes;
  });
}

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) kardyl::throwErrno(n < 0 ? errno : ENOSPC, kStandardOutput);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

int build(const std::string& textPath, const std::string& outPath) {
  const auto schemes = kardyl::clr::parseSchemeSource(readWhole(textPath), textPath);
  // A file without schemes makes the program fail at every start.
  if (schemes.empty()) throw Failed{textPath, "no schemes; the colours file needs at least one"};
  std::string bytes;
  bytes.reserve(schemes.size() * kardyl::kSchemeRecordBytes);
  for (const SchemeRecord& s : schemes) {
    const auto record = kardyl::encodeSchemeRecord(s);
    bytes.append(record.begin(), record.end());
  }
  concerning(outPath,
             [&] { kardyl::replaceFileContents(outPath, bytes, kardyl::OtherTargets::WriteInto); });
  return kExitOk;
}

// Record by record, so that any size of file lists in little memory.
int list(const std::string& path) {
  kardyl::RecordFile file;
  concerning(path, [&] {
    file.assign(path);
    file.reset(kardyl::kSchemeRecordBytes);
  });
  const std::int64_t count = concerning(path, [&] { return file.recordCount(); });
  kardyl::SchemeRecordBytes record{};
  std::string text;
  for (std::int64_t i = 0; i < count; ++i) {
    text += concerning(path, [&] {
      file.read(record.data());
      return kardyl::clr::formatSchemeLine(
          {kardyl::schemeNameOf(record), kardyl::schemeColoursOf(record)},
          static_cast<std::size_t>(i));
    });
    if (text.size() >= (1u << 16) || i + 1 == count) {
      concerning(kStandardOutput, [&] { writeAll(STDOUT_FILENO, text); });
      text.clear();
    }
  }
  return kExitOk;
}

}  // namespace

int main(int argc, char** argv) {
  kardyl::removeUnfinishedFilesOnSignals();
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "build") return build(args[1], args[2]);
    if (args.size() == 2 && args[0] == "list") return list(args[1]);
    return usage();
  } catch (const Failed& e) {
    std::cerr << "clr: " << e.where << ": " << e.text << '\n';
  } catch (const std::exception& e) {
    std::cerr << "clr: " << e.what() << '\n';
  }
  return kExitFailed;
}
