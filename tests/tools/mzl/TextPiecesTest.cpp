// Readable text is split into lines and stored piece by piece as it is read, so that a line of
// any length costs no more memory than a piece: however the text is cut into pieces, the stored
// file is the same, and no piece handed on is larger than the piece read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/mzl/DictionaryEncoder.h"
#include "tools/mzl/Failure.h"
#include "tools/mzl/TextLines.h"

namespace kardyl {
namespace {

using mzl::TextForm;

// The text fed in pieces of `size` bytes, and the lines and largest piece handed on.
struct Split {
  std::vector<std::string> lines;
  std::size_t largestPiece = 0;
};

Split split(std::string_view text, std::size_t size) {
  Split out;
  std::string line;
  mzl::TextLineSplitter splitter([&](std::string_view piece, bool lineEnds) {
    out.largestPiece = std::max(out.largestPiece, piece.size());
    line += piece;
    if (lineEnds) out.lines.push_back(std::exchange(line, {}));
  });
  for (std::size_t at = 0; at < text.size(); at += size) splitter.feed(text.substr(at, size));
  splitter.finish();
  return out;
}

std::string encodeInPieces(std::string_view text, TextForm form, std::size_t size) {
  mzl::StringOutput out;
  mzl::DictionaryEncoder encoder(form, "text", out);
  mzl::TextLineSplitter splitter(
      [&](std::string_view piece, bool lineEnds) { encoder.addPiece(piece, lineEnds); });
  for (std::size_t at = 0; at < text.size(); at += size) splitter.feed(text.substr(at, size));
  splitter.finish();
  return out.text();
}

TEST(TextPieces, LinesAreTheSameHoweverTheTextIsCut) {
  const std::string text = "ab\r\ncd\r\r\n\ne\rf\n" + std::string(100, 'x') + "\r";
  const std::vector<std::string> lines = {"ab", "cd\r", "", "e\rf", std::string(100, 'x') + "\r"};
  for (std::size_t size = 1; size <= text.size(); ++size) {
    const Split got = split(text, size);
    EXPECT_EQ(got.lines, lines) << size;
    EXPECT_LE(got.largestPiece, size) << size;
  }
  EXPECT_EQ(split("", 4).lines, std::vector<std::string>{});
  EXPECT_EQ(split("a\n", 1).lines, std::vector<std::string>{"a"});
}

TEST(TextPieces, StoredBytesAreTheSameHoweverTheTextIsCut) {
  // Cyrillic letters of two bytes, a three-byte character and a byte-order mark, all cut at
  // every place.
  const std::string utf8 =
      "\xEF\xBB\xBF"
      "дом\r\n[m1][t]хата\u2116 ўзор[/t]\n\nкот";
  const std::string whole = mzl::encodeText(utf8, TextForm::Utf8);
  for (std::size_t size = 1; size <= utf8.size(); ++size)
    EXPECT_EQ(encodeInPieces(utf8, TextForm::Utf8, size), whole) << size;
}

TEST(TextPieces, RefusalsNameTheColumnInTheWholeLine) {
  const std::string utf8 = "дом\nабв\u65E5";
  for (std::size_t size = 1; size <= utf8.size(); ++size) {
    try {
      encodeInPieces(utf8, TextForm::Utf8, size);
      ADD_FAILURE() << size;
    } catch (const mzl::Failure& e) {
      EXPECT_STREQ(e.what(), "text:2:4: U+65E5 is not in CP1251") << size;
    }
  }
}

}  // namespace
}  // namespace kardyl
