#pragma once
// How the tools write dictionary cards, in one place: a card is its head-word line, its
// translation lines and an empty line that ends it; every line is stored shifted and ended by
// CR LF; a translation line is framed as "[mN][t]" … "[/t]", the first of a card holding "[m1]".
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kardyl::cards {

inline constexpr std::string_view kLineEnd = "\r\n";

// Appends "[mN][t]", `indent` spaces, `body` and "[/t]". N is `number`, 1 … 9: a larger one stays
// 9 so that the framing keeps its 7 characters.
void appendFramedLine(std::string& out, std::size_t number, std::string_view body,
                      std::size_t indent = 0);
std::string framedLine(std::size_t number, std::string_view body);
// What a framed line holds inside its framing: the indent and body given to appendFramedLine.
// `line` is one it wrote; anything else is refused with Error.
std::string_view unframedLine(std::string_view line);

// The head-word as a query finds it: lower case, without spaces (the program removes them from
// queries) and without no-break spaces; empty when nothing is left.
std::string headwordKey(std::string_view cp1251);

// A plain byte whose stored form would be read as a line end or as the end of the data.
enum class Unstorable { AsLineEnd, AsEndOfData };
struct UnstorableByte {
  std::size_t at;
  Unstorable why;
};
// Appends the stored form of plain line text; when a byte cannot be stored, appends nothing and
// says which.
std::optional<UnstorableByte> tryAppendStored(std::string& out, std::string_view plain);
// The same, refusing with Error.
void appendStored(std::string& out, std::string_view plain);
// The same, then the line end.
void appendStoredLine(std::string& out, std::string_view plain);

}  // namespace kardyl::cards
