/*
 * Serves notification records with QSystemTrayIcon objects. notify checks the record size and
 * passes the record to add, modify or remove, which look in icons_ by window and identifier. When
 * the user activates an icon, the lambda connected in add turns Qt's reason into mouse events and
 * sends them to the record's window with sendMessage. Pictures travel as handles, which
 * iconImageData resolves to bytes.
 */
#include "tray/QtNotifyShell.h"

#include <QCursor>
#include <QPoint>
#include <cstring>
#include <string_view>

#include "files/Cp1251.h"
#include "tray/IconObject.h"
#include "tray/QtIcon.h"

namespace kardyl {

std::vector<std::int32_t> callbackEventsFor(QSystemTrayIcon::ActivationReason reason) {
  switch (reason) {
    case QSystemTrayIcon::Trigger:
      return {kLeftButtonUp};
    case QSystemTrayIcon::DoubleClick:
      // A double click is reported as two events, in this order, so a handler sees the button-up
      // after the double click.
      return {kLeftButtonDoubleClick, kLeftButtonUp};
    case QSystemTrayIcon::Context:
      return {kRightButtonUp};
    default:
      return {};
  }
}

namespace {

QIcon iconFor(IconHandle handle) {
  // The shared pointer holds the bytes while they are decoded; a handle with no live image gives a
  // null icon.
  const auto bytes = iconImageData(handle);
  return bytes ? iconFromBytes(*bytes) : QIcon();
}

QString tipOf(const NotifyIconData& record) {
  // Stops at the array's end, so a tip filling all 64 bytes needs no NUL.
  const std::size_t n = ::strnlen(record.szTip.data(), record.szTip.size());
  return QString::fromStdString(cp1251ToUtf8(std::string_view(record.szTip.data(), n)));
}

}  // namespace

QtNotifyShell::QtNotifyShell(QObject* parent)
    : QObject(parent), available_([] { return QSystemTrayIcon::isSystemTrayAvailable(); }) {}

QtNotifyShell::~QtNotifyShell() = default;

bool QtNotifyShell::notify(NotifyCommand command, const NotifyIconData& record) {
  if (record.cbSize != kNotifyRecordBytes) return false;
  switch (command) {
    case NotifyCommand::Add:
      return add(record);
    case NotifyCommand::Modify:
      return modify(record);
    case NotifyCommand::Delete:
      return remove(record);
  }
  return false;
}

void QtNotifyShell::update(QSystemTrayIcon& icon, const NotifyIconData& record) {
  // A field whose flag is not set keeps its present value, so a record may change the tip alone.
  if (record.uFlags & kNifIcon) icon.setIcon(iconFor(record.hIcon));
  if (record.uFlags & kNifTip) icon.setToolTip(tipOf(record));
}

bool QtNotifyShell::add(const NotifyIconData& record) {
  const Key key{record.hWnd, record.uID};
  if (icons_.count(key) != 0 || !available_ || !available_()) return false;
  auto* icon = new QSystemTrayIcon(this);
  update(*icon, record);
  Entry entry;
  entry.icon = icon;
  // 0 stands for no callback, and the activation handler then sends nothing.
  entry.callbackMessage = (record.uFlags & kNifMessage) ? record.uCallbackMessage : 0;
  icons_.emplace(key, entry);
  // The shell reports with the window and identifier the icon was added with.
  connect(icon, &QSystemTrayIcon::activated, this,
          [this, key](QSystemTrayIcon::ActivationReason reason) {
            try {
              for (const std::int32_t event : callbackEventsFor(reason)) {
                // Looked up anew for each event, because the handler of the first may remove the
                // icon or change its callback message.
                const auto found = icons_.find(key);
                if (found == icons_.end() || found->second.callbackMessage == 0) return;
                sendMessage(key.first, found->second.callbackMessage, key.second, event);
              }
            } catch (...) {
              if (failed_) failed_(std::current_exception());
            }
          });
  icon->show();
  return true;
}

bool QtNotifyShell::modify(const NotifyIconData& record) {
  const auto found = icons_.find(Key{record.hWnd, record.uID});
  if (found == icons_.end()) return false;
  update(*found->second.icon, record);
  if (record.uFlags & kNifMessage) found->second.callbackMessage = record.uCallbackMessage;
  return true;
}

bool QtNotifyShell::remove(const NotifyIconData& record) {
  const auto found = icons_.find(Key{record.hWnd, record.uID});
  if (found == icons_.end()) return false;
  QSystemTrayIcon* icon = found->second.icon;
  // The pointer was copied first, since erase makes found invalid.
  icons_.erase(found);
  icon->hide();
  // The removal may come from a handler of this icon's own signal.
  icon->deleteLater();
  return true;
}

ScreenPoint QtNotifyShell::cursorPos() {
  const QPoint at = QCursor::pos();
  return {at.x(), at.y()};
}

QSystemTrayIcon* QtNotifyShell::trayIcon(WindowHandle window, std::uint32_t id) const {
  const auto found = icons_.find(Key{window, id});
  return found == icons_.end() ? nullptr : found->second.icon;
}

}  // namespace kardyl
