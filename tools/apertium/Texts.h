#pragma once
// The importer's messages. mzl talks to its user in English, so these are plain ASCII.

namespace kardyl::apertium::texts {

// followed by the line's number
inline constexpr char kBadDumpLine[] = "the lexicon dump holds an unreadable line: line ";
inline constexpr char kDumpLineTooLong[] = "the lexicon dump holds a line longer than 1 MiB";
inline constexpr char kLexiconTooLarge[] = "the lexicon is too large to import";
// followed by the tag, e.g. "<xyz>"
inline constexpr char kUnknownTag[] = "the analyser uses a tag the import does not know: ";
// followed by the line's number
inline constexpr char kBadFrequencyLine[] = "the frequency list holds an unreadable line: line ";
inline constexpr char kBadCorrectionLine[] = "the corrections hold an unreadable line: line ";
inline constexpr char kNoWords[] = "the lexicon holds no word that a dictionary card can take";
// "cannot start lt-print: No such file or directory"
inline constexpr char kCannotStart[] = "cannot start ";
// "lt-print failed with exit status 1"
inline constexpr char kFailedWithCode[] = " failed with exit status ";
// "lt-print wrote more output than any lexicon dump holds"
inline constexpr char kOutputTooLong[] = " wrote more output than any lexicon dump holds";
// "lt-print was stopped by signal 9"
inline constexpr char kKilledBySignal[] = " was stopped by signal ";

}  // namespace kardyl::apertium::texts
