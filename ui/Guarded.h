#pragma once
// The application's error handler. Every handler the windows run goes through it: an exception
// ends that handler, its text is shown in an error box, and control returns to the event loop.
// Nothing is let through to Qt.
#include <QApplication>
#include <QObject>
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace kardyl {

// Shows the error box for a failure: caption the application title, error icon, OK.
void showException(const std::exception_ptr& failure) noexcept;

// Where error boxes go: `show` gets the text as the box words it. The running program sets it
// for as long as it runs; before that and after it, failures are dropped.
void setErrorBox(std::function<void(const QString& text)> show);

// Runs `handler`; whatever it throws is shown and swallowed.
template <class Handler>
void runGuarded(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    showException(std::current_exception());
  }
}

// Wraps a handler for connecting to a signal; the arguments it takes are passed on.
template <class Handler>
auto guarded(Handler handler) {
  return [handler = std::move(handler)](
      auto&&... args) mutable requires std::invocable<Handler&, decltype(args)...> {
    runGuarded([&] { handler(std::forward<decltype(args)>(args)...); });
  };
}

// Connects a signal to a handler of the window `context` through the error handler. Every
// handler the windows connect goes this way.
template <class Sender, class Signal, class Handler>
QMetaObject::Connection connectGuarded(Sender* sender, Signal signal, const QObject* context,
                                       Handler handler) {
  return QObject::connect(sender, signal, context, guarded(std::move(handler)));
}

// The application object with a last-resort catch: an exception that reaches Qt's event
// dispatch anyway is shown in the same error box instead of ending the program.
class GuardedApplication : public QApplication {
 public:
  using QApplication::QApplication;
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace kardyl
