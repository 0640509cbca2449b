/*
 * Keeps one notification-area icon in step with its properties and turns the shell's callback
 * messages into events. Setters store a value and, while the icon is shown, send the shell a
 * freshly filled record. Clicks return through the message window to windowMessage, which picks
 * the handler.
 */
#include "tray/TaskIcon.h"

#include <algorithm>

namespace kardyl {

TaskIcon::TaskIcon(NotifyShell& shell) : shell_(shell) {}

TaskIcon::~TaskIcon() {
  // A destructor must not throw; a removal the shell refuses is simply not reported.
  try {
    if (active_) SetActive(false);
  } catch (...) {
  }
}

WindowHandle TaskIcon::Handle() {
  if (!window_) {
    window_ = std::make_unique<MessageWindow>(
        [this](std::uint32_t message, std::uint32_t wParam, std::int32_t lParam) {
          windowMessage(message, wParam, lParam);
        });
  }
  return window_->handle();
}

void TaskIcon::fillRecord(NotifyIconData& record) {
  record = NotifyIconData{};
  record.cbSize = kNotifyRecordBytes;
  record.hWnd = Handle();
  record.uID = static_cast<std::uint32_t>(taskIconId_);
  record.uFlags = kNifMessage | kNifIcon | kNifTip;
  record.uCallbackMessage = kTrayCallbackMessage;
  record.hIcon = icon_.handle();
  // One byte is held back for the terminator, so a longer tip is cut to fit.
  const std::size_t n = std::min(toolTip_.size(), record.szTip.size() - 1);
  std::copy_n(toolTip_.begin(), n, record.szTip.begin());
  record.szTip[n] = '\0';
}

bool TaskIcon::addIcon() {
  fillRecord(kept_);
  return shell_.notify(NotifyCommand::Add, kept_);
}

bool TaskIcon::deleteIcon() {
  // The record from the add still names the icon by its original identifier, even if taskIconId_
  // has changed since.
  return shell_.notify(NotifyCommand::Delete, kept_);
}

void TaskIcon::modifyIcon() {
  NotifyIconData fresh;
  fillRecord(fresh);
  shell_.notify(NotifyCommand::Modify, fresh);
}

void TaskIcon::SetActive(bool value) {
  if (value == active_) return;
  if (value) {
    // A refused add leaves active_ false, so a later SetActive(true) tries again.
    if (addIcon()) active_ = true;
  } else {
    if (deleteIcon()) active_ = false;
  }
}

void TaskIcon::SetIcon(const IconObject& value) {
  // Passing Icon() back in does nothing, not even a Modify.
  if (&value == &icon_) return;
  icon_.assign(value);
  if (active_) modifyIcon();
}

void TaskIcon::SetTaskIconID(std::int32_t value) {
  if (value == taskIconId_) return;
  taskIconId_ = value;
  if (active_) modifyIcon();
}

void TaskIcon::SetToolTip(std::string_view value) {
  const std::string_view kept = value.substr(0, std::min(value.size(), kToolTipBytes));
  // Compared after the cut: a 70-byte tip whose first 64 bytes match the stored one sends nothing.
  if (kept == toolTip_) return;
  toolTip_ = std::string(kept);
  if (active_) modifyIcon();
}

void TaskIcon::windowMessage(std::uint32_t message, std::uint32_t wParam, std::int32_t lParam) {
  if (message != kTrayCallbackMessage) return;
  if (wParam != static_cast<std::uint32_t>(taskIconId_)) return;
  switch (lParam) {
    case kLeftButtonUp:
      if (OnClick) OnClick(*this);
      break;
    case kLeftButtonDoubleClick:
      if (OnDblClick) OnDblClick(*this);
      break;
    case kRightButtonUp:
      if (OnRightClick) {
        // The callback carries no position, so the cursor is asked for when the click is handled.
        const ScreenPoint at = shell_.cursorPos();
        OnRightClick(*this, MouseButton::Right, 0, at.x, at.y);
      }
      break;
    default:
      break;
  }
}

}  // namespace kardyl
