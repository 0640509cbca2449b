#pragma once
// The application's error handler. Every handler the windows run goes through it: an exception
// ends that handler, its text is shown in an error box, and control returns to the event loop.
// Nothing is let through to Qt.
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace kardyl {

// Shows the error box for a failure: caption the application title, error icon, OK.
void showException(const std::exception_ptr& failure) noexcept;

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

}  // namespace kardyl
