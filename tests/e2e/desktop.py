"""A private X desktop for driving the program as a user does: Xvfb, the openbox window manager,
optionally a notification area (trayer), and the program itself in a scratch working folder.

Everything waits for a condition with a deadline instead of sleeping a fixed time, so a slow
machine only makes the suite slower, not flaky.
"""
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

DEADLINE = 30.0  # seconds any single condition may take on a loaded machine


class Failure(AssertionError):
    pass


def wait_for(condition, what, deadline=DEADLINE):
    """Polls `condition` until it returns something true; that value is returned."""
    end = time.monotonic() + deadline
    delay = 0.02
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Failure("timed out waiting for " + what)
        time.sleep(delay)
        delay = min(delay * 2, 0.2)


def settle(condition, what, quiet=0.5, deadline=DEADLINE):
    """Waits until `condition` has held for `quiet` seconds without a break."""
    end = time.monotonic() + deadline
    since = None
    while time.monotonic() < end:
        if condition():
            since = since or time.monotonic()
            if time.monotonic() - since >= quiet:
                return
        else:
            since = None
        time.sleep(0.05)
    raise Failure("timed out waiting for " + what)


class Desktop:
    def __init__(self, program, resources, window_manager="openbox"):
        self.program = program
        self.resources = resources
        self.processes = []
        self.work = tempfile.mkdtemp(prefix="kardyl-e2e-")
        self.runtime = os.path.join(self.work, "runtime")
        os.mkdir(self.runtime, 0o700)
        self.env = dict(os.environ)
        for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS",
                     "SESSION_MANAGER", "QT_ACCESSIBILITY"):
            self.env.pop(name, None)
        self.env.update({"HOME": self.work, "XDG_RUNTIME_DIR": self.runtime,
                         "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
                         "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        self._start_display(window_manager)

    # --- the display, the window manager, the notification area ---------------------------

    def _start_display(self, window_manager):
        read, write = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
             "-noreset"], pass_fds=(write,), stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL, start_new_session=True)
        os.close(write)
        self.processes.append(xvfb)
        number = b""
        with os.fdopen(read, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number.decode()
        wait_for(lambda: self.run(["xprop", "-root"], check=False).returncode == 0, "the display")
        if not window_manager:
            return
        # Openbox with Debian's default settings: click to focus, Alt+F4 closes.
        self.spawn(["openbox", "--sm-disable"] if window_manager == "openbox"
                   else [window_manager])
        wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.root_property(
            "_NET_SUPPORTING_WM_CHECK"), "the window manager")

    def start_tray(self):
        self.spawn(["trayer", "--edge", "bottom", "--align", "right", "--widthtype", "pixel",
                    "--width", "64", "--height", "24", "--SetDockType", "true"])
        wait_for(lambda: re.search(r"window id # 0x[0-9a-f]+", self.root_property(
            "_NET_SYSTEM_TRAY_S0")) or self.selection_owned("_NET_SYSTEM_TRAY_S0"),
            "the notification area")

    def selection_owned(self, selection):
        # xdotool cannot ask for a selection owner; the tray's own window is named by trayer.
        out = self.run(["xdotool", "search", "--classname", "trayer"], check=False).stdout
        return bool(out.strip())

    # --- processes --------------------------------------------------------------------------

    def spawn(self, argv, cwd=None):
        process = subprocess.Popen(argv, env=self.env, cwd=cwd or self.work,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                   start_new_session=True)
        self.processes.append(process)
        return process

    def run(self, argv, check=True, timeout=DEADLINE):
        result = subprocess.run(argv, env=self.env, capture_output=True, text=True,
                                timeout=timeout)
        if check and result.returncode != 0:
            raise Failure("%s failed: %s" % (" ".join(argv), result.stderr.strip()))
        return result

    def close(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        for process in reversed(self.processes):
            try:
                process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        shutil.rmtree(self.work, ignore_errors=True)

    # --- the program ------------------------------------------------------------------------

    def prepare_folder(self, settings=True, schemes=True):
        shutil.copy(os.path.join(self.resources, "tamrokl.ico"), self.work)
        if schemes:
            shutil.copy(os.path.join(self.resources, "colors.clr"), self.work)
        if settings:
            dictionary = os.path.join(self.resources, "sample.mzl")
            lines = ["2", "1", "1", "1", dictionary, "0"]
            with open(os.path.join(self.work, "options.ini"), "wb") as ini:
                ini.write("".join(line + "\r\n" for line in lines).encode("cp1251"))

    def start_program(self):
        return self.spawn([self.program])

    def main_window(self):
        return self.find_window("^Кардыль$")

    def find_window(self, name, visible=True):
        argv = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", name]
        return wait_for(lambda: self.run(argv, check=False).stdout.split(), "window " + name)[0]

    def windows_named(self, name, visible=True):
        argv = ["xdotool", "search"] + (["--onlyvisible"] if visible else []) + ["--name", name]
        return self.run(argv, check=False).stdout.split()

    # --- looking at windows -----------------------------------------------------------------

    def root_property(self, name):
        return self.run(["xprop", "-root", name], check=False).stdout

    def property(self, window, name):
        return self.run(["xprop", "-id", window, name], check=False).stdout

    def atoms(self, window, name):
        text = self.property(window, name)
        return set(re.findall(r"_NET_WM_[A-Z_]+", text.split("=", 1)[-1])) if "=" in text else set()

    def motif_hints(self, window):
        text = self.property(window, "_MOTIF_WM_HINTS")
        if "=" not in text:
            return None
        return [int(v, 0) for v in text.split("=", 1)[1].replace(" ", "").split(",")]

    def is_mapped(self, window):
        return "IsViewable" in self.run(["xwininfo", "-id", window], check=False).stdout

    def wm_state(self, window):
        """'Normal', 'Iconic' or 'Withdrawn' as the window manager keeps it."""
        text = self.property(window, "WM_STATE")
        match = re.search(r"window state: (\w+)", text)
        return match.group(1) if match else "Withdrawn"

    def geometry(self, window):
        """Client area: x, y, width, height on the screen."""
        info = self.run(["xwininfo", "-id", window]).stdout
        value = lambda key: int(re.search(key + r":\s+(-?\d+)", info).group(1))
        return (value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                value("Height"))

    def frame_extents(self, window):
        """Left, right, top, bottom of the frame the window manager put around the window."""
        text = self.property(window, "_NET_FRAME_EXTENTS")
        if "=" not in text:
            return None
        return tuple(int(v) for v in text.split("=", 1)[1].replace(" ", "").split(","))

    def active_window(self):
        return self.run(["xdotool", "getactivewindow"], check=False).stdout.strip()

    def stacking(self):
        text = self.root_property("_NET_CLIENT_LIST_STACKING")
        return [str(int(v, 16)) for v in re.findall(r"0x[0-9a-f]+", text)]

    def root_children(self):
        """The root window's children, bottom first: the stacking order without a window
        manager, where the program's windows are the root's own children."""
        text = self.run(["xwininfo", "-root", "-children"]).stdout
        # xwininfo lists the children top first.
        return [str(int(v, 16)) for v in re.findall(r"^\s+(0x[0-9a-f]+)", text, re.M)][::-1]

    def above(self, upper, lower):
        """Whether window `upper` is stacked above `lower`."""
        order = self.stacking() or self.root_children()
        if upper not in order or lower not in order:
            order = self.root_children()
        return order.index(upper) > order.index(lower)

    # --- acting as the user -----------------------------------------------------------------

    def key(self, *keys, window=None):
        self.run(["xdotool", "key", "--clearmodifiers"] + list(keys))

    def click(self, window, x, y):
        """A left click at client position x, y of `window`."""
        self.run(["xdotool", "mousemove", "--sync", "--window", window, str(x), str(y)])
        self.run(["xdotool", "click", "1"])

    def activate(self, window):
        self.run(["xdotool", "windowactivate", "--sync", window], check=False)
        wait_for(lambda: self.active_window() == window, "window %s to be active" % window)
