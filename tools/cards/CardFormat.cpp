/*
 * Frames translation lines and turns plain card text into its stored bytes. The two steps are
 * separate: appendFramedLine builds a plain line, and the appendStored functions pass text byte by
 * byte through encodeByte. tryAppendStored does that work; appendStored turns its report into an
 * Error, and appendStoredLine adds the line end. unframedLine undoes the framing on plain text, so
 * it has to run before storing.
 */
#include "tools/cards/CardFormat.h"

#include <algorithm>

#include "files/Cp1251.h"
#include "files/Error.h"
#include "files/LineRules.h"
#include "lookup/Encoding.h"

namespace kardyl::cards {

namespace {

constexpr std::string_view kOpening = "[m1][t]";  // N in place of the 1
constexpr std::size_t kNumberAt = 2;
constexpr std::string_view kClosing = "[/t]";

}  // namespace

void appendFramedLine(std::string& out, std::size_t number, std::string_view body,
                      std::size_t indent) {
  out += "[m";
  // Clamping keeps the number to one digit: 0 becomes 1 and 12 becomes 9. unframedLine relies on
  // this fixed width.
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

std::string_view unframedLine(std::string_view line) {
  // The size test comes first: with at least 7 + 4 characters, line[kNumberAt] exists and the
  // opening cannot overlap the closing.
  const bool framed = line.size() >= kOpening.size() + kClosing.size() &&
                      line.substr(0, kNumberAt) == kOpening.substr(0, kNumberAt) &&
                      line[kNumberAt] >= '1' && line[kNumberAt] <= '9' &&
                      line.substr(kNumberAt + 1, kOpening.size() - kNumberAt - 1) ==
                          kOpening.substr(kNumberAt + 1) &&
                      line.substr(line.size() - kClosing.size()) == kClosing;
  if (!framed) throw Error("not a framed translation line: " + std::string(line));
  // The result is a view into `line`, so it lives no longer than the caller's text.
  return line.substr(kOpening.size(), line.size() - kOpening.size() - kClosing.size());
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
    // The test is on the shifted byte, since a harmless plain byte may turn into a CR or the end
    // mark.
    if (stored == lines::kCarriageReturn || stored == lines::kEndOfData) {
      // Cuts off the bytes already written, leaving `out` as the caller passed it.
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
  // The CR LF goes in as it is, not through encodeByte.
  out += kLineEnd;
}

}  // namespace kardyl::cards
