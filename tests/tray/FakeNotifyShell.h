#pragma once
// A notification area for tests: records every request, refuses on demand, and sends mouse
// events back the way the shell does, with the window and identifier of the last accepted add.
#include <vector>

#include "tray/NotifyShell.h"

namespace kardyl::testing {

struct NotifyCall {
  NotifyCommand command;
  NotifyIconData record;
};

class FakeNotifyShell : public NotifyShell {
 public:
  bool notify(NotifyCommand command, const NotifyIconData& record) override {
    calls.push_back({command, record});
    const bool refused = (command == NotifyCommand::Add && refuseAdd) ||
                         (command == NotifyCommand::Modify && refuseModify) ||
                         (command == NotifyCommand::Delete && refuseDelete);
    if (refused) return false;
    if (command == NotifyCommand::Add) {
      added = record;
      shown = true;
    } else if (command == NotifyCommand::Delete) {
      shown = false;
    }
    return true;
  }
  ScreenPoint cursorPos() override { return cursor; }

  // A mouse event over the shown icon; false when no icon is shown or its window is gone.
  bool mouse(std::int32_t event) const {
    if (!shown) return false;
    return sendMessage(added.hWnd, added.uCallbackMessage, added.uID, event);
  }

  std::vector<NotifyCommand> commands() const {
    std::vector<NotifyCommand> out;
    for (const auto& call : calls) out.push_back(call.command);
    return out;
  }

  std::vector<NotifyCall> calls;
  bool refuseAdd = false;
  bool refuseModify = false;
  bool refuseDelete = false;
  ScreenPoint cursor{};
  NotifyIconData added{};
  bool shown = false;
};

}  // namespace kardyl::testing
