#include "tools/mzl/DictionaryDecoder.h"

#include <cstdio>

#include "files/Cp1251.h"
#include "lookup/Encoding.h"
#include "tools/mzl/Failure.h"

namespace kardyl::mzl {

std::size_t decodeDictionary(DictionaryFile& dictionary, const std::string& name, TextForm form,
                             Output& out) {
  std::size_t lineNumber = 0;
  try {
    dictionary.reset();
    std::string plain;
    while (!dictionary.eof()) {
      const RawLine raw = dictionary.readRawLine();
      ++lineNumber;
      // A long line is read again in pieces and written as it comes.
      std::size_t column = 0;
      dictionary.forEachPiece(raw, [&](std::string_view stored) {
        plain = decodeBytes(stored);
        // Such a line would come back as two lines, or lose its CR to the line end.
        const std::size_t lineEnd = plain.find_first_of("\r\n");
        if (lineEnd != std::string::npos) {
          const auto byte = static_cast<unsigned char>(plain[lineEnd]);
          char storedByte[8];
          std::snprintf(storedByte, sizeof storedByte, "%02X", encodeByte(byte));
          throw placeFailure(name, lineNumber, column + lineEnd + 1,
                             std::string(byte == '\r' ? "CR" : "LF") +
                                 " inside the line cannot be written as text (stored byte 0x" +
                                 storedByte + ")");
        }
        writeText(out, plain, form);
        column += stored.size();
      });
      out.put('\n');
    }
  } catch (const kardyl::InOutError& e) {
    throw fileFailure(name, e);
  }
  return lineNumber;
}

}  // namespace kardyl::mzl
