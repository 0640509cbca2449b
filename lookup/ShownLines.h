#pragma once
// Builds the lines a look-up adds to the results list, the one place that does: decoded,
// cleaned and, from Russian, headed by the head-word. Lines held in memory are built in reused
// strings; a line too long for the file's buffer goes to the list in pieces read again from the
// file, so that no line is ever held whole.
#include <string>
#include <string_view>

#include "files/TextFile.h"
#include "lookup/Sinks.h"

namespace kardyl {

// A line's stored bytes as a search holds them: in place, or by its place in the file.
struct HeldLine {
  std::string_view bytes;  // when the line is not long
  RawLine longLine;        // when longLine.isLong()

  static HeldLine of(const RawLine& line) {
    return line.isLong() ? HeldLine{{}, line} : HeldLine{line.view(), {}};
  }
  bool isLong() const noexcept { return longLine.isLong(); }
};

class ShownLines {
 public:
  ShownLines(const TextFile& file, ResultsList& results) : file_(file), results_(results) {}

  // From Belarusian: the cleaned translation line.
  void addTranslation(const HeldLine& translation);
  // From Russian: the head-word, " -- " and the cleaned translation line.
  void addHit(const HeldLine& head, const HeldLine& translation);

 private:
  template <class Take>
  void forEachPiece(const HeldLine& line, Take&& take) const {
    if (line.isLong())
      file_.forEachPiece(line.longLine, take);
    else
      take(line.bytes);
  }
  // Adds the cleaned translation line to the line being added in pieces.
  void addCleanedPieces(const HeldLine& translation);

  const TextFile& file_;
  ResultsList& results_;
  std::string shown_;
  std::string decoded_;
};

}  // namespace kardyl
