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
#include <memory>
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

void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    // A stream the shell closed (">&-") has no file behind it; its error number says nothing.
    if (n < 0 && errno == EBADF) throw Failed{"standard output is closed", ""};
    if (n <= 0) kardyl::throwErrno(n < 0 ? errno : ENOSPC, kStandardOutput);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

// A scheme line is short; a longer one is refused before it is held whole.
constexpr std::size_t kLongestLine = std::size_t{64} << 10;

// The text is read a block at a time and each record written as its line is read, so that a
// text of any size costs the memory of a block and a line.
int build(const std::string& textPath, const std::string& outPath) {
  kardyl::FileReplacement out = concerning(
      outPath, [&] { return kardyl::FileReplacement(outPath, kardyl::OtherTargets::WriteInto); });
  std::string records;
  std::size_t count = 0;
  const auto flush = [&] {
    concerning(outPath, [&] { out.write(records); });
    records.clear();
  };
  std::string line;
  std::size_t lineNumber = 0;
  const auto take = [&] {
    ++lineNumber;
    if (const auto scheme = kardyl::clr::parseSchemeLine(line, lineNumber, textPath)) {
      const auto record = kardyl::encodeSchemeRecord(*scheme);
      records.append(record.begin(), record.end());
      ++count;
      if (records.size() >= (std::size_t{1} << 16)) flush();
    }
    line.clear();
  };
  const auto in =
      concerning(textPath, [&] { return std::make_unique<kardyl::ReadingFile>(textPath); });
  std::vector<char> block(std::size_t{1} << 16);
  while (const std::size_t got =
             concerning(textPath, [&] { return in->read(block.data(), block.size()); })) {
    for (std::string_view rest(block.data(), got); !rest.empty();) {
      const std::size_t end = rest.find('\n');
      line.append(rest.substr(0, end));
      if (line.size() > kLongestLine)
        throw kardyl::Error(textPath + ":" + std::to_string(lineNumber + 1) +
                            ": a line longer than 64 KiB");
      if (end == std::string_view::npos) break;
      take();
      rest.remove_prefix(end + 1);
    }
  }
  if (!line.empty()) take();
  // A file without schemes makes the program fail at every start.
  if (count == 0) throw Failed{textPath, "no schemes; the colours file needs at least one"};
  flush();
  concerning(outPath, [&] { out.commit(); });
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
    std::cerr << "clr: " << e.where << (e.text.empty() ? "" : ": ") << e.text << '\n';
  } catch (const std::exception& e) {
    std::cerr << "clr: " << e.what() << '\n';
  }
  return kExitFailed;
}
