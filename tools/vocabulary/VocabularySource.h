#pragma once
// Reads the core vocabulary's source: a UTF-8 text, one lemma a line,
//
//   lemma | part of speech, grammar, principal parts | translation, translation …
//
// with "#" starting a comment line. The file's own header describes the grammar it takes.
#include <cstddef>
#include <istream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tools/vocabulary/Lexeme.h"

namespace kardyl::vocabulary {

// A line the reader cannot take; what() is the complaint without the place.
class SourceError : public std::runtime_error {
 public:
  SourceError(std::size_t line, const std::string& message)
      : std::runtime_error(message), line_(line) {}
  std::size_t line() const noexcept { return line_; }

 private:
  std::size_t line_;
};

// Every lexeme in source order; each is inflected once here, so that a grammar its spelling does
// not fit is reported with its line. Throws SourceError at the first bad line. The check's
// exceptions ("! лемма лемма:форма,форма <tags> | reason") go to `exceptions` when given, one
// per form; each must name a lemma of the source and a form it has.
std::vector<Lexeme> readVocabulary(std::istream& in,
                                   std::vector<CheckException>* exceptions = nullptr);

// One line of the source, as readVocabulary takes it; throws SourceError with line number 1.
Lexeme readVocabularyLine(std::string_view line);

// The lexeme of line `number`, given without its line end; nothing for a blank or comment line.
// Throws SourceError when the line is bad.
std::optional<Lexeme> readVocabularyLine(std::string_view line, std::size_t number);

}  // namespace kardyl::vocabulary
