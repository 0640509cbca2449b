"""A private Wayland desktop: the weston compositor with its desktop shell, a session bus with the
accessibility bus behind it, and the program on Qt's Wayland platform plugin.

weston's headless back end has no seat: no keyboard, no pointer, so no window ever has the focus
and there is no clipboard. A test that needs them runs weston's X11 back end inside an Xvfb of its
own instead, whose keyboard and pointer become weston's seat; xdotool then clicks into weston's
window as a user clicks on the screen. No window manager runs on that Xvfb: weston's window is
its only window, at 0, 0, so screen and compositor positions are the same.

Windows are seen through weston's scene graph (weston --debug, weston-debug) and the program's
widgets through AT-SPI (atspi.py), as no X tool sees a Wayland window.
"""
import glob
import os
import re
import shutil
import subprocess

from atspi import ACTIVE, Accessibility
from desktop import Desktop, Failure, wait_for

SIZE = (1024, 768)
SOCKET = "wayland-kardyl"


def missing():
    """What this machine lacks for a Wayland desktop, or None."""
    for tool in ("weston", "weston-debug", "dbus-daemon", "Xvfb", "xdotool", "wl-copy"):
        if not shutil.which(tool):
            return tool
    if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
        return "Qt's Wayland platform plugin (qt6-wayland)"
    if not glob.glob("/usr/libexec/at-spi-bus-launcher"):
        return "at-spi2-core"
    try:
        import dbus  # noqa: F401
    except ImportError:
        return "python3-dbus"
    return None


class WaylandDesktop(Desktop):
    def __init__(self, program, resources, seat=False):
        self.seat = seat
        super().__init__(program, resources, window_manager=None)

    def _start_display(self, window_manager):
        argv = ["weston", "--no-config", "--debug", "--use-pixman", "--idle-time=0",
                "--socket=" + SOCKET, "--width=%d" % SIZE[0], "--height=%d" % SIZE[1]]
        if self.seat:
            super()._start_display(None)  # an Xvfb of our own for weston's window
            argv.append("--backend=x11-backend.so")
        else:
            argv.append("--backend=headless-backend.so")
            self.env.pop("DISPLAY", None)  # nothing here may reach an X display
        self.spawn(argv)
        self.env["WAYLAND_DISPLAY"] = SOCKET
        wait_for(lambda: os.path.exists(os.path.join(self.runtime, SOCKET)), "weston")
        wait_for(lambda: self.run(["weston-debug", "scene-graph"], check=False).returncode == 0
                 and "panel for output" in self.scene_graph(), "weston's desktop shell")
        self._start_session_bus()
        self.accessibility = Accessibility(self.env["DBUS_SESSION_BUS_ADDRESS"])
        # The program itself: Wayland only, with its widgets on the accessibility bus.
        self.program_env = dict(self.env)
        self.program_env.pop("DISPLAY", None)
        self.program_env.update({"QT_QPA_PLATFORM": "wayland",
                                 "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        # Under the sanitizers: what the Wayland client library keeps at the end is not ours.
        leaks = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wayland-leaks.supp")
        self.program_env["LSAN_OPTIONS"] = ":".join(
            filter(None, [os.environ.get("LSAN_OPTIONS"), "suppressions=" + leaks]))

    def _start_session_bus(self):
        read, write = os.pipe()
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                                "--print-address=%d" % write], pass_fds=(write,), env=self.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
        os.close(write)
        self.processes.append(bus)
        with os.fdopen(read, "rb") as pipe:
            address = pipe.readline().strip().decode()
        if not address:
            raise Failure("dbus-daemon did not start")
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address

    # --- the program ------------------------------------------------------------------------

    def spawn_program(self, argv, env=None):
        process = subprocess.Popen(argv, env=dict(self.program_env, **(env or {})),
                                   cwd=self.work, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.PIPE, start_new_session=True)
        self.processes.append(process)
        return process

    def start_program(self):
        return self.spawn_program([self.program])

    def request(self, *arguments, env=None):
        """A second start with `arguments`; its exit status."""
        second = self.spawn_program([self.program] + list(arguments), env)
        wait_for(lambda: second.poll() is not None, "the second start to end")
        if second.returncode != 0:
            raise Failure("kardyl %s ended with %d: %s" % (
                " ".join(arguments), second.returncode, second.stderr.read().decode()))

    def widgets(self, title="Кардыль"):
        """The window `title` through AT-SPI, waited for."""
        return wait_for(lambda: self.accessibility.window(title), "window " + title)

    def widget(self, role, name, title="Кардыль"):
        for node in self.widgets(title).walk():
            if node.role == role and node.accessible_name == name:
                return node
        raise Failure("no %s %r in %s" % (role, name, title))

    def is_active(self, title="Кардыль"):
        window = self.accessibility.window(title)
        return window is not None and ACTIVE in window.states()

    # --- the compositor's view ----------------------------------------------------------------

    def scene_graph(self):
        return self.run(["weston-debug", "scene-graph"], check=False).stdout

    def toplevels(self):
        """The top-level windows on the screen, top first: (title, x, y, width, height).
        A minimised window is on no layer and so not listed."""
        found = []
        for match in re.finditer(r"top-level window '([^']*)'.*\n\s*position: \((-?\d+), (-?\d+)\)"
                                 r" -> \((-?\d+), (-?\d+)\)", self.scene_graph()):
            title = match.group(1)
            x, y, right, bottom = (int(match.group(i)) for i in range(2, 6))
            found.append((title, x, y, right - x, bottom - y))
        return found

    def on_screen(self, title):
        return next((window for window in self.toplevels() if window[0] == title), None)

    def click_at(self, x, y):
        """A left click at screen position x, y (weston's X11 back end only)."""
        self.run(["xdotool", "mousemove", "--sync", str(x), str(y)])
        self.run(["xdotool", "click", "1"])
