#pragma once
// The notification-area service as the tray component sees it: one call taking a command and a
// notification record, and the mouse cursor's screen position.
#include <array>
#include <cstdint>

#include "tray/IconObject.h"
#include "tray/MessageWindow.h"

namespace kardyl {

enum class NotifyCommand : std::uint32_t { Add = 0, Modify = 1, Delete = 2 };

inline constexpr std::uint32_t kNotifyRecordBytes = 88;
inline constexpr std::uint32_t kNifMessage = 1;
inline constexpr std::uint32_t kNifIcon = 2;
inline constexpr std::uint32_t kNifTip = 4;
// The callback message the shell sends to the record's window.
inline constexpr std::uint32_t kTrayCallbackMessage = 0x400;
// Mouse events carried in the callback's lParam.
inline constexpr std::int32_t kLeftButtonUp = 0x202;
inline constexpr std::int32_t kLeftButtonDoubleClick = 0x203;
inline constexpr std::int32_t kRightButtonUp = 0x205;

// The shell's notification record in its first, 88-byte form.
struct NotifyIconData {
  std::uint32_t cbSize = 0;
  WindowHandle hWnd = 0;
  std::uint32_t uID = 0;
  std::uint32_t uFlags = 0;
  std::uint32_t uCallbackMessage = 0;
  IconHandle hIcon = 0;
  std::array<char, 64> szTip{};  // CP1251, NUL-terminated
};
static_assert(sizeof(NotifyIconData) == kNotifyRecordBytes);

struct ScreenPoint {
  int x = 0;
  int y = 0;
};

class NotifyShell {
 public:
  virtual ~NotifyShell() = default;
  // True when the shell accepted the request.
  virtual bool notify(NotifyCommand command, const NotifyIconData& record) = 0;
  virtual ScreenPoint cursorPos() = 0;
};

}  // namespace kardyl
