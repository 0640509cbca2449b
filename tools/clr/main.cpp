// clr: makes the colour-scheme file from its text form and lists one back.
//   clr build TEXT OUT   write OUT from the UTF-8 text TEXT (OUT appears only when complete)
//   clr list FILE        print FILE in the text form that `build` reads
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

int usage() {
  std::cerr << "usage: clr build TEXT OUT\n"
               "       clr list FILE\n";
  return 2;
}

std::string readWhole(const std::string& path) {
  try {
    kardyl::ReadingFile in(path);
    std::string bytes;
    char block[65536];
    while (const std::size_t got = in.read(block, sizeof block)) bytes.append(block, got);
    return bytes;
  } catch (const kardyl::InOutError& e) {
    throw kardyl::Error(path + ": " + e.what());
  }
}

int build(const std::string& textPath, const std::string& outPath) {
  const auto schemes = kardyl::clr::parseSchemeSource(readWhole(textPath), textPath);
  std::string bytes;
  bytes.reserve(schemes.size() * kardyl::kSchemeRecordBytes);
  for (const SchemeRecord& s : schemes) {
    const auto record = kardyl::encodeSchemeRecord(s);
    bytes.append(record.begin(), record.end());
  }
  kardyl::replaceFileContents(outPath, bytes);
  return 0;
}

int list(const std::string& path) {
  kardyl::RecordFile file;
  file.assign(path);
  file.reset(kardyl::kSchemeRecordBytes);
  const std::int64_t count = file.recordCount();
  std::vector<SchemeRecord> schemes;
  kardyl::SchemeRecordBytes record{};
  for (std::int64_t i = 0; i < count; ++i) {
    file.read(record.data());
    schemes.push_back({kardyl::schemeNameOf(record), kardyl::schemeColoursOf(record)});
  }
  std::cout << kardyl::clr::formatSchemeSource(schemes) << std::flush;
  return std::cout ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  try {
    if (args.size() == 3 && args[0] == "build") return build(args[1], args[2]);
    if (args.size() == 2 && args[0] == "list") return list(args[1]);
    return usage();
  } catch (const kardyl::InOutError& e) {
    std::cerr << "clr: " << (args.size() > 1 ? args.back() : "") << ": " << e.what() << '\n';
  } catch (const std::exception& e) {
    std::cerr << "clr: " << e.what() << '\n';
  }
  return 1;
}
