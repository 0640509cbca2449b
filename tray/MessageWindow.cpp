#include "tray/MessageWindow.h"

#include <unordered_map>
#include <utility>

namespace kardyl {

namespace {

// One user-interface thread: a plain table is enough.
std::unordered_map<WindowHandle, MessageWindow*>& windows() {
  static std::unordered_map<WindowHandle, MessageWindow*> table;
  return table;
}

WindowHandle nextHandle() {
  static WindowHandle last = 0x10000;
  return ++last;
}

}  // namespace

MessageWindow::MessageWindow(Handler handler)
    : handle_(nextHandle()), handler_(std::move(handler)) {
  windows().emplace(handle_, this);
}

MessageWindow::~MessageWindow() {
  windows().erase(handle_);
}

bool sendMessage(WindowHandle window, std::uint32_t message, std::uint32_t wParam,
                 std::int32_t lParam) {
  const auto found = windows().find(window);
  if (found == windows().end()) return false;
  // Copied: the handler may destroy the window it belongs to.
  const MessageWindow::Handler handler = found->second->handler_;
  if (handler) handler(message, wParam, lParam);
  return true;
}

}  // namespace kardyl
