#pragma once
// How an error box words a failure.
#include <string>
#include <string_view>

namespace kardyl {

// The message with a full stop added when its last byte sorts after "." ("File not found" becomes
// "File not found."; "I/O error 102" gets one too, "Увага!" does not). Bytes compare unsigned.
std::string errorBoxText(std::string_view message);

}  // namespace kardyl
