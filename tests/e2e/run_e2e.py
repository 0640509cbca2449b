#!/usr/bin/env python3
"""The program under a real window manager: Xvfb, openbox and, where a test needs one, a
notification area (trayer), driven with xdotool as a user drives it. Each test gets its own
display, window manager and working folder.

Usage: run_e2e.py PROGRAM RESOURCES [TEST-NAME...] (every test when none is named)
RESOURCES holds tamrokl.ico, colors.clr and sample.mzl (the build's resources folder).
"""
import os
import re
import signal
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Desktop, Failure, settle, wait_for  # noqa: E402
import suite  # noqa: E402

MAIN_CLIENT_HEIGHT = 243
# The Motif hints' flags (functions and decorations given), functions and decorations.
MOTIF_MAIN = [0x3, 0x4 | 0x20, 0x2 | 0x8 | 0x10]  # move, close; border, title, window menu
MOTIF_DIALOG = [0x3, 0x4, 0x2 | 0x8]  # move; border, title


class Program:
    """The program in its window, with the positions of its controls."""

    def __init__(self, desktop, tray=False):
        self.d = desktop
        if tray:
            desktop.start_tray()
        desktop.prepare_folder()
        self.process = desktop.start_program()
        self.window = desktop.main_window()
        # Up, framed and active: the first activation has run.
        settle(lambda: desktop.frame_extents(self.window) is not None
               and desktop.active_window() == self.window, "the main window to come up")
        self.menu = desktop.geometry(self.window)[3] - MAIN_CLIENT_HEIGHT

    def click_client(self, x, y, window=None):
        """Clicks at a position of the main window's client area (below the menu bar)."""
        self.d.click(window or self.window, x, y + self.menu)

    def open_dialog(self, name, steps):
        """Runs `steps` until the dialog `name` shows: on a loaded machine the window manager
        may still be busy with the main window when the first click or key arrives, and then
        that input is lost. Once the dialog is up the main window takes no input, so a repeat
        can do no harm."""
        argv = ["xdotool", "search", "--onlyvisible", "--name", name]

        tries = []

        def attempt():
            if self.d.active_window() != self.window:
                self.d.activate(self.window)
            settle(lambda: self.d.active_window() == self.window, "the main window to be active")
            if tries:  # a menu the lost input left open is closed first
                self.d.key("Escape")
                self.d.key("Escape")
            tries.append(1)
            steps()
            try:
                return wait_for(lambda: self.d.run(argv, check=False).stdout.split(),
                                "window " + name, deadline=5)[0]
            except Failure:
                return None

        return wait_for(attempt, "window " + name)

    def open_about(self):
        # Label5, "ЗРН "ТАМРОК""
        return self.open_dialog('^Пра ЗРН "Тамрок"$', lambda: self.click_client(450, 205))

    def open_colours(self):
        # Файл, then across to Опцыі, whose first item is already current; the second is Колеры.
        def steps():
            self.d.click(self.window, 12, self.menu // 2)
            self.d.key("Right")
            self.d.key("Down")
            self.d.key("Return")
        return self.open_dialog("^Колеры$", steps)

    def open_settings(self):
        # Файл, then across to Опцыі, whose first item, Настройки, is already current.
        def steps():
            self.d.click(self.window, 12, self.menu // 2)
            self.d.key("Right")
            self.d.key("Return")
        return self.open_dialog("^Опцыі$", steps)

    def running(self):
        return self.process.poll() is None


def click_close_button(d, window):
    """A click on the close button openbox draws at the right end of the window's title bar."""
    x, y, width, height = d.geometry(window)
    left, right, top, bottom = d.frame_extents(window)
    d.run(["xdotool", "mousemove", "--sync", str(x + width + right - 12), str(y - top // 2)])
    d.run(["xdotool", "click", "1"])


def gone(d, window):
    return lambda: not d.is_mapped(window)


def test_colours_dialog_has_the_keyboard_focus(d):
    p = Program(d)
    colours = p.open_colours()
    settle(lambda: d.active_window() == colours, "the colours dialog to be active")
    # Tab goes to the combo box; Enter there presses nothing.
    d.key("Tab")
    d.key("Return")
    settle(lambda: d.is_mapped(colours), "the colours dialog to stay open")
    # Back on "Прыняць", Space presses it: the scheme shown is accepted and the dialog closes.
    d.key("shift+Tab")
    d.key("space")
    wait_for(gone(d, colours), "Space on Прыняць to close the dialog")
    # Opened again, Enter on the button closes it too.
    colours = p.open_colours()
    settle(lambda: d.active_window() == colours, "the colours dialog to be active")
    d.key("Return")
    wait_for(gone(d, colours), "Enter on Прыняць to close the dialog")


def test_main_window_cannot_be_closed_while_a_dialog_is_open(d):
    p = Program(d)
    about = p.open_about()
    settle(lambda: d.active_window() == about, "the about box to be active")
    # A click on the main window, then Alt+F4, as a user tries it; then the main window's own
    # close button on its title bar, so that the close request surely goes to it. (The main
    # window cannot be made the active one: a click on it brings the dialog forward.)
    p.click_client(200, 180)
    d.key("alt+F4")
    click_close_button(d, p.window)
    settle(lambda: p.running() and d.is_mapped(p.window) and d.is_mapped(about),
           "the program to keep running with its dialog", quiet=1.0)
    # The dialog stays in front of the main window.
    stacking = d.stacking()
    if stacking.index(about) < stacking.index(p.window):
        raise Failure("the about box went behind the main window")
    if d.property(about, "WM_TRANSIENT_FOR").split("#")[-1].strip() != hex(int(p.window)):
        raise Failure("the about box is not a dialog of the main window")
    # Its own button still closes it, and the main window then closes as before.
    d.activate(about)
    d.key("Return")
    wait_for(gone(d, about), "Ok to close the about box")
    d.activate(p.window)
    click_close_button(d, p.window)
    wait_for(lambda: not p.running(), "the close button to end the program")


def test_title_bar_buttons(d):
    p = Program(d)
    if d.motif_hints(p.window)[:3] != MOTIF_MAIN:
        raise Failure("main window asks for %s" % d.motif_hints(p.window))
    about = p.open_about()
    if d.motif_hints(about)[:3] != MOTIF_DIALOG:
        raise Failure("about box asks for %s" % d.motif_hints(about))
    for window in (p.window, about):
        allowed = d.atoms(window, "_NET_WM_ALLOWED_ACTIONS")
        if {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_RESIZE"} & allowed:
            raise Failure("window %s may be resized: %s" % (window, sorted(allowed)))
    if "_NET_WM_WINDOW_TYPE_DIALOG" not in d.atoms(about, "_NET_WM_WINDOW_TYPE"):
        raise Failure("the about box is no dialog")


def test_windows_are_centred_frame_included(d):
    p = Program(d)
    for window in (p.window, p.open_about()):
        settle(lambda: d.frame_extents(window) is not None, "the frame")
        x, y, width, height = d.geometry(window)
        left, right, top, bottom = d.frame_extents(window)
        frame = (x - left, y - top, width + left + right, height + top + bottom)
        expected = (max(0, (1024 - frame[2]) // 2), max(0, (768 - frame[3]) // 2))
        if frame[:2] != expected:
            raise Failure("frame at %s, centred would be %s" % (frame[:2], expected))


def tray_icon(d):
    """The program's icon inside the notification area."""
    icons = d.run(["xdotool", "search", "--class", "kardyl"], check=False).stdout.split()
    for icon in icons:
        x, y, width, height = d.geometry(icon)
        if width <= 32 and height <= 32 and y >= 768 - 32 and d.is_mapped(icon):
            return icon
    return None


def test_tray_toggle_after_the_no_tray_fallback(d):
    p = Program(d)
    p.click_client(300, 72)  # "Схаваць" without a notification area minimises
    wait_for(lambda: d.wm_state(p.window) == "Iconic", "the window to be minimised")
    d.run(["xdotool", "windowactivate", p.window], check=False)  # restored from the taskbar
    wait_for(lambda: d.wm_state(p.window) == "Normal" and d.is_mapped(p.window), "restore")
    d.start_tray()
    # Coming back from a dialog runs the activation, which adds the icon.
    about = p.open_about()
    d.activate(about)
    d.key("Return")
    wait_for(gone(d, about), "the about box to close")
    icon = wait_for(lambda: tray_icon(d), "the tray icon")
    for click in range(1, 5):
        d.click(icon, 4, 4)
        if click % 2:
            wait_for(gone(d, p.window), "click %d to hide the window" % click)
        else:
            wait_for(lambda: d.is_mapped(p.window) and d.wm_state(p.window) == "Normal",
                     "click %d to show the window" % click)


def test_second_start_brings_the_running_window_to_the_front(d):
    p = Program(d, tray=True)
    icon = wait_for(lambda: tray_icon(d), "the tray icon")
    d.click(icon, 4, 4)
    wait_for(gone(d, p.window), "the window to hide to the tray")
    second = d.start_program()
    wait_for(lambda: second.poll() is not None, "the second start to end")
    if second.returncode != 0:
        raise Failure("the second start ended with %d" % second.returncode)
    wait_for(lambda: d.is_mapped(p.window) and d.active_window() == p.window,
             "the running window to come to the front")
    if len(d.windows_named("^Кардыль$")) != 1 or not p.running():
        raise Failure("not exactly one running copy")


def dialog_in_front(d, p, dialog, what):
    """The dialog is above the main window, linked to it, and has the keyboard focus."""
    wait_for(lambda: d.is_mapped(p.window) and d.is_mapped(dialog), what + ": both windows shown")
    settle(lambda: d.active_window() == dialog and d.above(dialog, p.window),
           what + ": the dialog in front with the focus")
    if d.property(dialog, "WM_TRANSIENT_FOR").split("#")[-1].strip() != hex(int(p.window)):
        raise Failure(what + ": the dialog is no longer a dialog of the main window")


def test_an_open_dialog_stays_in_front_when_the_main_window_comes_back(d):
    p = Program(d, tray=True)
    icon = wait_for(lambda: tray_icon(d), "the tray icon")
    settings = p.open_settings()
    dialog_in_front(d, p, settings, "opened")
    for rounds in range(2):
        d.click(icon, 4, 4)
        wait_for(gone(d, p.window), "a tray click to hide the main window")
        if not d.is_mapped(settings):
            raise Failure("hiding the main window took the dialog with it")
        d.click(icon, 4, 4)
        dialog_in_front(d, p, settings, "a tray click to show the main window")
    # A click on the grey main window brings the dialog forward.
    p.click_client(200, 180)
    dialog_in_front(d, p, settings, "a click on the main window")
    # A second start in the same folder, with the main window hidden and shown.
    d.click(icon, 4, 4)
    wait_for(gone(d, p.window), "a tray click to hide the main window")
    second = d.start_program()
    wait_for(lambda: second.poll() is not None, "the second start to end")
    dialog_in_front(d, p, settings, "a second start")
    # Its own button still closes it.
    d.click(settings, 50, 180)  # Ok
    wait_for(gone(d, settings), "Ok to close the settings")
    settle(lambda: d.active_window() == p.window, "the main window to take the focus back")


def test_a_minimised_dialog_comes_back_with_the_main_window(d):
    p = Program(d)
    about = p.open_about()
    settle(lambda: d.active_window() == about, "the about box to be active")
    d.run(["xdotool", "windowminimize", about])
    settle(lambda: d.wm_state(about) == "Normal" and d.wm_state(p.window) == "Normal"
           and d.is_mapped(about) and d.is_mapped(p.window), "both windows back on the screen",
           quiet=1.0)
    dialog_in_front(d, p, about, "after the minimise")


def test_message_boxes_ask_for_a_dialog_frame(d):
    p = Program(d)
    d.key("alt+x")  # "Зачыніць праграму?"
    box = d.find_window("^Увага!$")
    settle(lambda: d.frame_extents(box) is not None, "the message box's frame")
    if d.motif_hints(box)[:3] != MOTIF_DIALOG:
        raise Failure("message box asks for %s" % d.motif_hints(box))
    allowed = d.atoms(box, "_NET_WM_ALLOWED_ACTIONS")
    if {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_RESIZE"} & allowed:
        raise Failure("the message box may be resized: %s" % sorted(allowed))
    # Wide enough for the caption beside the buttons a window manager may draw anyway.
    if d.geometry(box)[2] < 200:
        raise Failure("the message box is only %d pixels wide" % d.geometry(box)[2])
    d.key("Escape")
    wait_for(gone(d, box), "Escape to cancel the question")
    if not p.running():
        raise Failure("Cancel ended the program")


def test_a_minimised_message_box_comes_back(d):
    """Openbox draws minimise on a box the user must answer; minimised, it comes straight back
    instead of leaving a main window that takes no input."""
    p = Program(d)
    d.key("alt+x")  # "Зачыніць праграму?"
    box = d.find_window("^Увага!$")
    settle(lambda: d.frame_extents(box) is not None, "the message box's frame")
    d.run(["xdotool", "windowminimize", box])
    settle(lambda: d.wm_state(box) == "Normal" and d.is_mapped(box), "the box back on the screen",
           quiet=1.0)
    d.activate(box)
    d.key("Escape")
    wait_for(gone(d, box), "Escape to cancel the question")
    if not p.running():
        raise Failure("Cancel ended the program")


def test_a_minimised_dictionary_chooser_comes_back(d):
    d.prepare_folder(settings=False)  # the preset dictionary path names no file
    d.start_program()
    chooser = d.find_window("^Адкрыццё кардыля$")
    settle(lambda: d.frame_extents(chooser) is not None, "the chooser's frame")
    d.run(["xdotool", "windowminimize", chooser])
    settle(lambda: d.wm_state(chooser) == "Normal" and d.is_mapped(chooser),
           "the chooser back on the screen", quiet=1.0)
    d.activate(chooser)
    d.key("Escape")
    wait_for(gone(d, chooser), "Escape to close the chooser")


def test_without_a_window_manager_the_file_dialog_is_on_top(d):
    d.prepare_folder(settings=False)  # the preset dictionary path names no file
    d.start_program()
    dialog = d.find_window("^Адкрыццё кардыля$")
    main = d.main_window()
    settle(lambda: d.above(dialog, main), "the file dialog above the main window", quiet=1.0)


test_without_a_window_manager_the_file_dialog_is_on_top.window_manager = None


def test_second_start_shows_a_window_minimised_without_a_tray(d):
    p = Program(d)
    p.click_client(300, 72)  # "Схаваць" without a notification area minimises
    wait_for(lambda: d.wm_state(p.window) == "Iconic", "the window to be minimised")
    second = d.start_program()
    wait_for(lambda: second.poll() is not None, "the second start to end")
    wait_for(lambda: d.wm_state(p.window) == "Normal" and d.is_mapped(p.window)
             and d.active_window() == p.window, "the second start to show the window")


def test_a_look_up_from_outside_reaches_the_hidden_window(d):
    p = Program(d, tray=True)
    icon = wait_for(lambda: tray_icon(d), "the tray icon")
    d.click(icon, 4, 4)
    wait_for(gone(d, p.window), "the window to hide to the tray")
    for argv in ([d.program, "--lookup", "дом", "--from", "be"], [d.program, "--selection"]):
        second = d.spawn(argv)
        wait_for(lambda: second.poll() is not None, "the second start to end")
        if second.returncode != 0:
            raise Failure("%s ended with %d" % (argv[1], second.returncode))
        wait_for(lambda: d.is_mapped(p.window) and d.active_window() == p.window,
                 "the window to come forward for " + argv[1])
    if len(d.windows_named("^Кардыль$")) != 1 or not p.running():
        raise Failure("not exactly one running copy")


def client_windows(d):
    """The windows the window manager manages that are on the screen."""
    text = d.root_property("_NET_CLIENT_LIST")
    return {str(int(v, 16)) for v in re.findall(r"0x[0-9a-f]+", text)
            if d.is_mapped(str(int(v, 16)))}


def look_up_while_a_box_waits(d, main, box, what):
    """`kardyl --lookup` twice while `box` waits for the user: each start is refused (status 1)
    with nothing looked up and no box added, and the box stays in front with the focus."""
    settle(lambda: d.active_window() == box, what + ": the box to have the focus")
    windows = client_windows(d)
    for attempt in range(2):
        start = d.spawn([d.program, "--lookup", "хата"])
        wait_for(lambda: start.poll() is not None, what + ": the look-up start to end")
        if start.returncode != 1:
            raise Failure("%s: the look-up start ended with %d" % (what, start.returncode))
    settle(lambda: d.is_mapped(box) and d.active_window() == box and d.above(box, main)
           and client_windows(d) == windows,
           what + ": the box in front with the focus, and no window added", quiet=1.0)


def test_a_look_up_waits_for_the_dictionary_chooser(d):
    d.prepare_folder(settings=False)  # the preset dictionary path names no file
    d.start_program()
    chooser = d.find_window("^Адкрыццё кардыля$")
    main = d.main_window()
    look_up_while_a_box_waits(d, main, chooser, "the dictionary chooser")


def test_a_look_up_waits_for_the_exit_question(d):
    p = Program(d)
    d.key("alt+x")  # "Зачыніць праграму?"
    look_up_while_a_box_waits(d, p.window, d.find_window("^Увага!$"), "the exit question")
    d.key("Escape")
    wait_for(lambda: not d.windows_named("^Увага!$"), "Escape to cancel the question")
    # With the question answered, a look-up goes through again.
    start = d.spawn([d.program, "--lookup", "хата"])
    wait_for(lambda: start.poll() is not None, "the look-up start to end")
    if start.returncode != 0:
        raise Failure("the look-up after the question ended with %d" % start.returncode)


def test_the_tray_icon_hides_and_shows_while_the_exit_question_waits(d):
    """The question has no owner window: the tray icon goes on hiding and showing the main
    window, and the question stays on the screen, in front once the window is back."""
    p = Program(d, tray=True)
    icon = wait_for(lambda: tray_icon(d), "the tray icon")
    d.key("alt+x")  # "Зачыніць праграму?"
    box = d.find_window("^Увага!$")
    settle(lambda: d.active_window() == box, "the question to have the focus")
    d.click(icon, 4, 4)
    wait_for(gone(d, p.window), "a tray click to hide the main window")
    if not d.is_mapped(box):
        raise Failure("hiding the main window took the question with it")
    d.click(icon, 4, 4)
    settle(lambda: d.is_mapped(p.window) and d.is_mapped(box) and d.above(box, p.window)
           and d.active_window() == box, "the main window back, the question in front of it")
    d.key("Escape")
    wait_for(gone(d, box), "Escape to cancel the question")
    if not p.running():
        raise Failure("Cancel ended the program")
    settle(lambda: d.active_window() == p.window, "the main window to take the focus back")


def test_a_look_up_waits_for_an_error_box(d):
    d.prepare_folder()
    os.remove(os.path.join(d.work, "tamrokl.ico"))  # the first activation reports it
    d.start_program()
    main = d.main_window()
    box = wait_for(lambda: [w for w in client_windows(d) if w != main], "the error box")[0]
    look_up_while_a_box_waits(d, main, box, "the error box")


def test_a_start_right_after_the_close_button_shows_a_window(d):
    """The close button, then at once a second start: it must end with a window on the screen,
    the old copy's or its own, never with none. Every other time the closing copy is held
    still for a second, as on a busy machine, while the restart asks it."""
    rounds = int(os.environ.get("KARDYL_E2E_CLOSE_ROUNDS", "8"))
    d.prepare_folder()
    lost = []
    for round_ in range(rounds):
        first = d.start_program()
        window = d.main_window()
        settle(lambda: d.frame_extents(window) is not None and d.active_window() == window,
               "the main window to come up", quiet=0.2)
        # xdotool's --sync waits for the pointer to move: it must not be there already.
        d.run(["xdotool", "mousemove", "0", "0"])
        if round_ % 2:
            # A copy slow to take the close (a loaded machine): held still from just before the
            # click until the restart has asked.
            os.kill(first.pid, signal.SIGSTOP)
            click_close_button(d, window)
            second = d.start_program()
            time.sleep(1.0)
            os.kill(first.pid, signal.SIGCONT)
        else:
            click_close_button(d, window)
            second = d.start_program()
        wait_for(lambda: first.poll() is not None, "the close button to end the program")
        try:
            settle(lambda: d.windows_named("^Кардыль$"), "a window after the restart", quiet=0.5,
                   deadline=15)
        except Failure:
            lost.append((round_, second.poll()))
        for process in (first, second):
            if process.poll() is None:
                process.terminate()
                process.wait(timeout=10)
        wait_for(lambda: not d.windows_named("^Кардыль$"), "the windows to go")
    print("restarts after the close button with no window: %d of %d" % (len(lost), rounds),
          flush=True)
    if lost:
        raise Failure("no window after rounds (round, second start's status): %s" % lost)


def test_a_start_beside_a_stopped_copy_opens_its_own_window(d):
    p = Program(d)
    os.kill(p.process.pid, signal.SIGSTOP)
    try:
        second = d.start_program()
        # The stopped copy never answers: after a few seconds the start opens its own window.
        wait_for(lambda: len(d.windows_named("^Кардыль$")) == 2 or second.poll() is not None,
                 "the second start to open a window or end")
        if second.poll() is not None:
            raise Failure("the second start ended with %d and no window of its own"
                          % second.returncode)
    finally:
        os.kill(p.process.pid, signal.SIGCONT)


def main():
    return suite.run(
        suite.tests_in(globals()),
        lambda program, resources, test: Desktop(program, resources,
                                                 getattr(test, "window_manager", "openbox")))


if __name__ == "__main__":
    sys.exit(main())
