#pragma once
// Hidden windows that only receive messages, addressed by a handle, as the shell's callbacks need.
#include <cstdint>
#include <functional>

namespace kardyl {

// 32 bits wide, as in the shell's notification record.
using WindowHandle = std::uint32_t;

class MessageWindow {
 public:
  using Handler =
      std::function<void(std::uint32_t message, std::uint32_t wParam, std::int32_t lParam)>;

  explicit MessageWindow(Handler handler);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // Never 0; never reused while the program runs.
  WindowHandle handle() const noexcept { return handle_; }

 private:
  WindowHandle handle_;
  Handler handler_;

  friend bool sendMessage(WindowHandle, std::uint32_t, std::uint32_t, std::int32_t);
};

// Delivers a message to the window at once. False when no window has that handle (any more).
bool sendMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                 std::int32_t lParam);

}  // namespace kardyl
