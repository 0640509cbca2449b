// Random settings files read both ways, and random lines through the scheme-index conversion.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/ScratchFile.h"
#include "settings/SettingsFile.h"

namespace {

void checkIndexLine(std::string_view line) {
  const std::int32_t value = kardyl::parseSchemeIndex(line);
  // What the writer stores for a value reads back as that value.
  if (kardyl::parseSchemeIndex(std::to_string(value)) != value) std::abort();
  // Leading spaces never matter.
  if (kardyl::parseSchemeIndex(" " + std::string(line)) != value) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  kardyl::fuzzing::writeScratchFile(bytes.data(), bytes.size());
  kardyl::SettingsFile file;
  file.assign(kardyl::fuzzing::scratchPath());
  const auto withIndex = file.read(true);
  const auto withoutIndex = file.read(false);
  if (!withIndex || !withoutIndex || !withIndex->schemeIndex || withoutIndex->schemeIndex)
    std::abort();
  if (withIndex->values.dictionaryPath != withoutIndex->values.dictionaryPath) std::abort();

  std::string_view rest(bytes);
  while (!rest.empty()) {
    const std::size_t end = rest.find('\r');
    checkIndexLine(rest.substr(0, end));
    rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
  }
  return 0;
}
