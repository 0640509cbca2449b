#pragma once
// The notification area through QSystemTrayIcon. Icons are kept per window and identifier, the
// way the shell keeps them, and the tray's activations come back as callback messages.
#include <QObject>
#include <QSystemTrayIcon>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "tray/NotifyShell.h"

namespace kardyl {

// The callback mouse events one tray activation stands for. Qt reports the first release of a
// double click on its own (Trigger), so DoubleClick adds the double click and the last release.
std::vector<std::int32_t> callbackEventsFor(QSystemTrayIcon::ActivationReason reason);

class QtNotifyShell : public QObject, public NotifyShell {
  Q_OBJECT

 public:
  explicit QtNotifyShell(QObject* parent = nullptr);
  ~QtNotifyShell() override;

  // Whether the desktop has a notification area; QSystemTrayIcon's answer unless replaced.
  void setTrayAvailable(std::function<bool()> available) { available_ = std::move(available); }
  // Receives whatever a click's handler throws: nothing escapes into Qt's event dispatch. Without
  // one, the failure is dropped.
  void setFailureHandler(std::function<void(std::exception_ptr)> handler) {
    failed_ = std::move(handler);
  }

  bool notify(NotifyCommand command, const NotifyIconData& record) override;
  ScreenPoint cursorPos() override;

  // The icon shown for this window and identifier, or null.
  QSystemTrayIcon* trayIcon(WindowHandle window, std::uint32_t id) const;

 private:
  struct Entry {
    QSystemTrayIcon* icon = nullptr;
    std::uint32_t callbackMessage = 0;
  };
  using Key = std::pair<WindowHandle, std::uint32_t>;

  bool add(const NotifyIconData& record);
  bool modify(const NotifyIconData& record);
  bool remove(const NotifyIconData& record);
  static void update(QSystemTrayIcon& icon, const NotifyIconData& record);

  std::function<bool()> available_;
  std::function<void(std::exception_ptr)> failed_;
  std::map<Key, Entry> icons_;
};

}  // namespace kardyl
