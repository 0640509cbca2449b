/*
 * Asks the window manager for frame behaviour in two ways: by writing X11 properties on native
 * windows, and by event filters that correct a window after its position or state has changed. The
 * property writers first fetch Qt's own X connection and do nothing when there is none. Each
 * filter object is a child of the window it watches, so the window owns it and callers keep no
 * pointer to it.
 */
#include "ui/WindowFrame.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <cstring>

#include "ui/WindowStyle.h"

namespace kardyl {

namespace {

// The Motif window-manager hints' bits.
constexpr std::uint32_t kHintFunctions = 1u << 0;
constexpr std::uint32_t kHintDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kFunctionClose = 1u << 5;
constexpr std::uint32_t kDecorBorder = 1u << 1;
constexpr std::uint32_t kDecorTitle = 1u << 3;
constexpr std::uint32_t kDecorMenu = 1u << 4;

// The second argument, 0, makes the server create the atom if no client has named it yet. Waits
// for the reply, which is allocated by xcb and must be freed here; a failed request gives a null
// reply and so XCB_ATOM_NONE.
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name) {
  const auto cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (!reply) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

// The program's connection to the X server; none on another desktop.
xcb_connection_t* x11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// Centres once when first shown and once more when the frame's size becomes known.
class FirstShowCentring : public QObject {
 public:
  explicit FirstShowCentring(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != &window_) return false;
    if (event->type() == QEvent::Show && !shown_) {
      shown_ = true;
      centreOnScreen(window_);
    } else if (shown_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
                          event->type() == QEvent::WindowActivate)) {
      // The two sizes are equal until the frame is known. A 400x300 window framed to 402x325
      // passes this test and is centred again by the larger size.
      if (window_.frameGeometry().size() != window_.size()) {
        centreOnScreen(window_);
        window_.removeEventFilter(this);
        // Deleted later, not at once, because this object's own eventFilter is still running.
        deleteLater();
      }
    } else if (event->type() == QEvent::Hide && shown_) {
      // Never framed (no window manager): the first centring stands.
      window_.removeEventFilter(this);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget& window_;
  bool shown_ = false;
};

// Unlike the centring filter, this one stays installed for the window's whole life, so each
// minimising is undone.
class ComeBackWhenMinimised : public QObject {
 public:
  explicit ComeBackWhenMinimised(QWidget& window) : QObject(&window), window_(window) {
    window.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &window_ && event->type() == QEvent::WindowStateChange &&
        window_.isVisible() && window_.isMinimized())
      QTimer::singleShot(0, &window_, [this] { comeBack(); });
    return false;
  }

 private:
  void comeBack() {
    // Checked again, as the window may have been hidden or restored since the call was queued.
    if (!window_.isVisible() || !window_.isMinimized()) return;
    // Clears the minimised bit alone, so a maximised window comes back maximised.
    window_.setWindowState(window_.windowState() & ~Qt::WindowMinimized);
    window_.raise();
    window_.activateWindow();
  }

  QWidget& window_;
};

}  // namespace

void comeBackWhenMinimised(QWidget& window) {
  new ComeBackWhenMinimised(window);
}

std::array<std::uint32_t, 5> motifHints(TitleBarButtons buttons) {
  switch (buttons) {
    case TitleBarButtons::None:
      // Gives {3, 4, 10, 0, 0}; the CloseOnly case below gives {3, 36, 26, 0, 0}.
      return {kHintFunctions | kHintDecorations, kFunctionMove, kDecorBorder | kDecorTitle, 0, 0};
    case TitleBarButtons::CloseOnly:
      return {kHintFunctions | kHintDecorations, kFunctionMove | kFunctionClose,
              kDecorBorder | kDecorTitle | kDecorMenu, 0, 0};
  }
  return {};
}

void askForTitleBarButtons(QWidget& window, TitleBarButtons buttons) {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return;
  const xcb_atom_t atom = internAtom(connection, "_MOTIF_WM_HINTS");
  if (atom == XCB_ATOM_NONE) return;
  const auto hints = motifHints(buttons);
  // The atom serves as both the property's name and its type. The length counts 32-bit items, five
  // here, not bytes.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      atom, atom, 32, static_cast<std::uint32_t>(hints.size()), hints.data());
  xcb_flush(connection);
}

void renewTransientFor(QWidget& dialog, QWidget& owner) {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return;
  const auto ownerWindow = static_cast<xcb_window_t>(owner.winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(dialog.winId()),
                      XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &ownerWindow);
  // xcb buffers requests; the flush sends this one now.
  xcb_flush(connection);
}

bool xDisplayAnswers() {
  // Opens a connection of its own, so it needs no QGuiApplication. xcb_connect reports failure
  // through the error state of the object it returns, and that object has to be disconnected too.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  const bool answers = connection && xcb_connection_has_error(connection) == 0;
  if (connection) xcb_disconnect(connection);
  return answers;
}

void centreOnFirstShow(QWidget& window) {
  // Placed before showing, so the window does not first open elsewhere; the filter then handles
  // the showing and the frame.
  centreOnScreen(window);
  new FirstShowCentring(window);
}

}  // namespace kardyl
