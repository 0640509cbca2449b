// Times a windowed program from outside, as its user sees it: starts it, waits for its window
// (found by its title) to be mapped, and with --close asks the window to close the way a
// window manager's close button does (WM_DELETE_WINDOW), then waits for the window to go and
// for the process to end. Prints, in milliseconds:
//
//   shown MS        from the start of the process to the window mapped
//   closed MS       from the close request to the window unmapped      (with --close)
//   ended MS        from the window unmapped to the process ended      (with --close)
//
//   kardyl_window_watch [--close] [--settle MS] TITLE PROGRAM [ARGS...]
//
// --settle waits that long after the window is shown before closing it, so that the start's
// own work (the activation, the tray icon) is over.
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

[[noreturn]] void fail(const std::string& why) {
  std::fprintf(stderr, "kardyl_window_watch: %s\n", why.c_str());
  std::exit(2);
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr),
      &std::free);
  return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::string titleOf(xcb_connection_t* c, xcb_window_t window, xcb_atom_t netName, xcb_atom_t utf8) {
  const std::pair<xcb_atom_t, xcb_atom_t> names[] = {{netName, utf8},
                                                     {XCB_ATOM_WM_NAME, XCB_ATOM_STRING}};
  for (const auto& [property, type] : names) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(c, xcb_get_property(c, 0, window, property, type, 0, 256), nullptr),
        &std::free);
    if (reply && xcb_get_property_value_length(reply.get()) > 0)
      return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                         static_cast<std::size_t>(xcb_get_property_value_length(reply.get())));
  }
  return {};
}

bool viewable(xcb_connection_t* c, xcb_window_t window) {
  Reply<xcb_get_window_attributes_reply_t> reply(
      xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr),
      &std::free);
  return reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
}

void watchWindow(xcb_connection_t* c, xcb_window_t window) {
  const std::uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &mask);
}

}  // namespace

int main(int argc, char** argv) {
  bool close = false;
  int settleMs = 0;
  int i = 1;
  for (; i < argc && argv[i][0] == '-'; ++i) {
    if (std::strcmp(argv[i], "--close") == 0)
      close = true;
    else if (std::strcmp(argv[i], "--settle") == 0 && i + 1 < argc)
      settleMs = std::atoi(argv[++i]);
    else
      fail(std::string("unknown option ") + argv[i]);
  }
  if (argc - i < 2) fail("usage: kardyl_window_watch [--close] [--settle MS] TITLE PROGRAM...");
  const std::string title = argv[i];
  char** program = argv + i + 1;

  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c)) fail("no display");
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t netName = atom(c, "_NET_WM_NAME");
  const xcb_atom_t utf8 = atom(c, "UTF8_STRING");
  const xcb_atom_t protocols = atom(c, "WM_PROTOCOLS");
  const xcb_atom_t deleteWindow = atom(c, "WM_DELETE_WINDOW");
  // Every new top-level window is reported here; each is then watched for its own map.
  const std::uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &rootMask);
  xcb_flush(c);

  const Clock::time_point started = Clock::now();
  const pid_t child = fork();
  if (child < 0) fail("cannot fork");
  if (child == 0) {
    execvp(program[0], program);
    _exit(127);
  }

  xcb_window_t main = XCB_WINDOW_NONE;
  Clock::time_point shown{};
  Clock::time_point closeAsked{};
  Clock::time_point gone{};
  Clock::time_point ended{};
  std::vector<xcb_window_t> candidates;
  int status = 0;
  const Clock::time_point deadline = started + std::chrono::seconds(60);

  const auto found = [&](xcb_window_t window) {
    if (main != XCB_WINDOW_NONE || titleOf(c, window, netName, utf8) != title) return false;
    main = window;
    shown = Clock::now();
    return true;
  };

  while (Clock::now() < deadline) {
    if (ended == Clock::time_point{}) {
      const pid_t done = waitpid(child, &status, WNOHANG);
      if (done == child) {
        ended = Clock::now();
        if (!close || gone != Clock::time_point{}) break;
      }
    }
    if (close && main != XCB_WINDOW_NONE && closeAsked == Clock::time_point{} &&
        msBetween(shown, Clock::now()) >= settleMs) {
      xcb_client_message_event_t message{};
      message.response_type = XCB_CLIENT_MESSAGE;
      message.format = 32;
      message.window = main;
      message.type = protocols;
      message.data.data32[0] = deleteWindow;
      message.data.data32[1] = XCB_CURRENT_TIME;
      closeAsked = Clock::now();
      xcb_send_event(c, 0, main, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
      xcb_flush(c);
    }
    if (!close && main != XCB_WINDOW_NONE) break;
    pollfd fd{xcb_get_file_descriptor(c), POLLIN, 0};
    poll(&fd, 1, 1);
    while (xcb_generic_event_t* raw = xcb_poll_for_event(c)) {
      std::unique_ptr<xcb_generic_event_t, decltype(&std::free)> event(raw, &std::free);
      switch (event->response_type & 0x7F) {
        case XCB_CREATE_NOTIFY: {
          const auto* e = reinterpret_cast<xcb_create_notify_event_t*>(raw);
          if (e->parent != root) break;
          watchWindow(c, e->window);
          candidates.push_back(e->window);
          xcb_flush(c);
          // Mapped before the watch took hold: looked at once.
          if (viewable(c, e->window)) found(e->window);
          break;
        }
        case XCB_MAP_NOTIFY: {
          const auto* e = reinterpret_cast<xcb_map_notify_event_t*>(raw);
          found(e->window);
          break;
        }
        case XCB_UNMAP_NOTIFY:
        case XCB_DESTROY_NOTIFY: {
          const auto window = (event->response_type & 0x7F) == XCB_UNMAP_NOTIFY
                                  ? reinterpret_cast<xcb_unmap_notify_event_t*>(raw)->window
                                  : reinterpret_cast<xcb_destroy_notify_event_t*>(raw)->window;
          if (window == main && closeAsked != Clock::time_point{} && gone == Clock::time_point{})
            gone = Clock::now();
          break;
        }
        default:
          break;
      }
    }
    if (close && gone != Clock::time_point{} && ended != Clock::time_point{}) break;
    if (xcb_connection_has_error(c)) fail("the display went away");
  }
  if (main == XCB_WINDOW_NONE) fail("no window titled \"" + title + "\" came up");
  std::printf("shown %.1f\n", msBetween(started, shown));
  if (close) {
    if (gone == Clock::time_point{}) fail("the window did not close");
    if (ended == Clock::time_point{}) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      fail("the process did not end");
    }
    std::printf("closed %.1f\n", msBetween(closeAsked, gone));
    std::printf("ended %.1f\n", msBetween(gone, ended));
  } else {
    kill(child, SIGTERM);
    waitpid(child, &status, 0);
  }
  xcb_disconnect(c);
  return 0;
}
