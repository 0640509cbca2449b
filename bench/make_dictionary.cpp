// Writes the benchmark dictionary: the plain CP1251 text and the stored form the program reads,
// then prints the words with a known place in it (UTF-8), one "name=word" a line.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include "bench/DictionaryGenerator.h"
#include "files/Cp1251.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4) {
    std::fprintf(stderr, "usage: %s PLAIN STORED [MEGABYTES]\n", argv[0]);
    return 2;
  }
  const long megabytes = argc == 4 ? std::strtol(argv[3], nullptr, 10) : 100;
  if (megabytes <= 0) {
    std::fprintf(stderr, "size must be a positive number of megabytes\n");
    return 2;
  }
  try {
    const std::size_t bytes =
        kardyl::bench::writeDictionary(static_cast<std::size_t>(megabytes) << 20, argv[1], argv[2]);
    const auto& w = kardyl::bench::benchWords();
    std::printf("bytes=%zu\ncommon=%s\nrare=%s\nabsent=%s\nmiddle=%s\nmissing=%s\n", bytes,
                kardyl::cp1251ToUtf8(w.common).c_str(), kardyl::cp1251ToUtf8(w.rare).c_str(),
                kardyl::cp1251ToUtf8(w.absent).c_str(), kardyl::cp1251ToUtf8(w.middleHead).c_str(),
                kardyl::cp1251ToUtf8(w.missingHead).c_str());
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
