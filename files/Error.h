#pragma once
// Failures carry the exact text the user sees in the error box.
#include <stdexcept>
#include <string>

namespace kardyl {

// Any failure the program reports to the user; what() is the message text (CP1251 bytes).
class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failed file operation, identified by the numeric code the user sees ("I/O error 102").
class InOutError : public Error {
 public:
  explicit InOutError(int code);
  int code() const noexcept { return code_; }

 private:
  int code_;
};

// The file-service error codes the program relies on.
namespace io {
inline constexpr int kFileNotFound = 2;
inline constexpr int kPathNotFound = 3;
inline constexpr int kTooManyOpenFiles = 4;
inline constexpr int kAccessDenied = 5;
inline constexpr int kWriteProtected = 19;
inline constexpr int kReadFault = 30;
inline constexpr int kNegativeSeek = 131;
inline constexpr int kReadBeyondEnd = 100;
inline constexpr int kDiskFull = 101;
inline constexpr int kNotAssigned = 102;
inline constexpr int kNotOpen = 103;
inline constexpr int kNotOpenForInput = 104;
inline constexpr int kNotOpenForOutput = 105;
}  // namespace io

// The message shown for a file-service error code.
std::string inOutMessage(int code);

// The file-service code for an operating-system error number met while working on `path`.
int inOutCodeForErrno(int errnoValue, const std::string& path);

[[noreturn]] void throwInOut(int code);
[[noreturn]] void throwErrno(int errnoValue, const std::string& path);

}  // namespace kardyl
