#include "tools/cards/CardFormat.h"

#include <algorithm>

#include "files/Cp1251.h"
#include "files/Error.h"
#include "files/LineRules.h"
#include "lookup/Encoding.h"

namespace kardyl::cards {

void appendFramedLine(std::string& out, std::size_t number, std::string_view body,
                      std::size_t indent) {
  out += "[m";
  out += static_cast<char>('0' + std::clamp<std::size_t>(number, 1, 9));
  out += "][t]";
  out.append(indent, ' ');
  out += body;
  out += "[/t]";
}

std::string framedLine(std::size_t number, std::string_view body) {
  std::string line;
  appendFramedLine(line, number, body);
  return line;
}

std::string headwordKey(std::string_view cp1251) {
  std::string key;
  key.reserve(cp1251.size());
  for (const char c : cp1251)
    if (c != ' ' && c != '\xA0')
      key += static_cast<char>(cp1251Lower(static_cast<unsigned char>(c)));
  return key;
}

std::optional<UnstorableByte> tryAppendStored(std::string& out, std::string_view plain) {
  const std::size_t from = out.size();
  out.resize(from + plain.size());
  for (std::size_t i = 0; i < plain.size(); ++i) {
    const unsigned char stored = encodeByte(static_cast<unsigned char>(plain[i]));
    if (stored == lines::kCarriageReturn || stored == lines::kEndOfData) {
      out.resize(from);
      return UnstorableByte{
          i, stored == lines::kCarriageReturn ? Unstorable::AsLineEnd : Unstorable::AsEndOfData};
    }
    out[from + i] = static_cast<char>(stored);
  }
  return std::nullopt;
}

void appendStored(std::string& out, std::string_view plain) {
  if (const auto unstorable = tryAppendStored(out, plain))
    throw Error(unstorable->why == Unstorable::AsLineEnd
                    ? "a card line holds a byte that would be read as a line end"
                    : "a card line holds a byte that would be read as the end of the data");
}

void appendStoredLine(std::string& out, std::string_view plain) {
  appendStored(out, plain);
  out += kLineEnd;
}

}  // namespace kardyl::cards
