#pragma once
// TaskIcon: puts an icon in the notification area and turns the shell's mouse notifications into
// events.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "tray/IconObject.h"
#include "tray/MessageWindow.h"
#include "tray/NotifyShell.h"

namespace kardyl {

enum class MouseButton { Left, Right, Middle };
using ShiftState = unsigned;  // no keys held: 0

class TaskIcon {
 public:
  using NotifyEvent = std::function<void(TaskIcon& sender)>;
  using MouseEvent =
      std::function<void(TaskIcon& sender, MouseButton button, ShiftState shift, int x, int y)>;

  // The tip keeps at most this many bytes; the shell gets one less.
  static constexpr std::size_t kToolTipBytes = 64;

  explicit TaskIcon(NotifyShell& shell);
  // Removes the icon when it is shown.
  ~TaskIcon();
  TaskIcon(const TaskIcon&) = delete;
  TaskIcon& operator=(const TaskIcon&) = delete;

  bool Active() const noexcept { return active_; }
  // True adds the icon, false removes it; the value changes only when the shell agrees.
  void SetActive(bool value);

  // The component's own icon object. Changing the image inside it does not reach the shell.
  IconObject& Icon() noexcept { return icon_; }
  const IconObject& Icon() const noexcept { return icon_; }
  // Copies the image into the own icon object and updates a shown icon.
  void SetIcon(const IconObject& value);

  const std::string& ToolTip() const noexcept { return toolTip_; }
  void SetToolTip(std::string_view value);

  std::int32_t TaskIconID() const noexcept { return taskIconId_; }
  void SetTaskIconID(std::int32_t value);

  NotifyEvent OnClick;
  NotifyEvent OnDblClick;
  MouseEvent OnRightClick;

  // The window the shell's callbacks go to, created on first use.
  WindowHandle Handle();
  // The record filled for the last add.
  const NotifyIconData& keptRecord() const noexcept { return kept_; }

 private:
  void fillRecord(NotifyIconData& record);
  bool addIcon();
  bool deleteIcon();
  void modifyIcon();
  void windowMessage(std::uint32_t message, std::uint32_t wParam, std::int32_t lParam);

  NotifyShell& shell_;
  std::unique_ptr<MessageWindow> window_;
  bool active_ = false;
  IconObject icon_;
  std::string toolTip_;
  std::int32_t taskIconId_ = 0;
  NotifyIconData kept_{};
};

}  // namespace kardyl
