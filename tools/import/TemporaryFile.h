#pragma once
// An unnamed temporary file for an import's passing data, under TMPDIR (or /tmp, as other tools
// place theirs): it is gone from the folder at once and from the disk when closed.
namespace kardyl::import {

// A descriptor open for reading and writing; ImportError "temporary file: ..." when none can
// be made.
int openTemporaryFile();

// Throws that ImportError for the errno at hand.
[[noreturn]] void temporaryFileFailure();

}  // namespace kardyl::import
