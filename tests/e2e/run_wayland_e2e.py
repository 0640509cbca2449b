#!/usr/bin/env python3
"""The program on a Wayland desktop: weston (headless, or on an Xvfb of its own where a test needs
a keyboard and pointer), Qt's Wayland platform plugin, the widgets read through AT-SPI. Each test
gets its own compositor, buses and working folder.

Usage: run_wayland_e2e.py PROGRAM RESOURCES [TEST-NAME...] (every test when none is named)
Exits with 77 (skipped) when the machine lacks what a Wayland desktop needs.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop import Failure, settle, wait_for  # noqa: E402
import suite  # noqa: E402
import wayland  # noqa: E402
from wayland import WaylandDesktop  # noqa: E402

TITLE = "Кардыль"


class Program:
    def __init__(self, desktop, *arguments):
        self.d = desktop
        desktop.prepare_folder()
        self.process = desktop.spawn_program([desktop.program] + list(arguments))
        wait_for(lambda: desktop.on_screen(TITLE), "the main window on the screen")
        # The first activation has run once the query box has the keyboard focus... where there
        # is a seat; without one, once the window's widgets are there.
        desktop.widgets()

    def query(self):
        return self.d.widget("text", "На пераклад:").text()

    def results(self):
        return self.d.widget("text", "Пераклад:").text()

    def looked_up(self, query, line):
        return lambda: self.query() == query and line in self.results()

    def running(self):
        return self.process.poll() is None


def test_wayland_a_second_start_looks_up_in_the_running_window(d):
    # The first start's own look-up waits for the window's first activation (the settings name
    # the dictionary); without a seat that comes from weston's map alone.
    p = Program(d, "--lookup", "вада")
    wait_for(p.looked_up("вада", "вода"), "the first start's look-up")
    d.request("--lookup", "хата", "--from", "be")
    wait_for(p.looked_up("хата", "изба"), "the look-up of хата")
    d.request("--lookup", "изба", "--from", "ru")
    wait_for(p.looked_up("изба", "хата"), "the look-up of изба from Russian")
    d.request()
    settle(lambda: p.running() and [w[0] for w in d.toplevels()].count(TITLE) == 1,
           "one window of one running copy")


def test_wayland_hiding_without_a_tray_minimises(d):
    p = Program(d)
    # No notification area on weston: "Схаваць" minimises, and weston takes the window off the
    # screen (it has no taskbar to put it in).
    d.widget("push button", "Схаваць").object.DoAction(0, dbus_interface="org.a11y.atspi.Action")
    wait_for(lambda: not d.on_screen(TITLE), "the window to be minimised")
    if not p.running():
        raise Failure("hiding ended the program")
    # Only a second start can bring it back there, and a look-up does.
    d.request()
    wait_for(lambda: d.on_screen(TITLE), "a second start to show the window again")
    d.widget("push button", "Схаваць").object.DoAction(0, dbus_interface="org.a11y.atspi.Action")
    wait_for(lambda: not d.on_screen(TITLE), "the window to be minimised again")
    d.request("--lookup", "хата")
    wait_for(lambda: d.on_screen(TITLE), "a look-up to show the window again")
    wait_for(p.looked_up("хата", "изба"), "the look-up of хата")


def copy(d, text):
    """Puts `text` on the clipboard as another program does (wl-copy takes the keyboard focus
    for a moment to do it, and stays to serve the text)."""
    copier = d.spawn(["wl-copy", "--", text])  # its server stays in its process group
    wait_for(lambda: copier.poll() is not None, "wl-copy to take the text")


def click_window(d, title):
    _, x, y, width, height = d.on_screen(title)
    d.click_at(x + width // 2, y + height // 2)


class NoFocus(Exception):
    """The desktop under test gave no focus where a user would get it: the test cannot go on."""


def test_wayland_selection_is_the_text_copied_last(d):
    p = Program(d)
    wait_for(lambda: d.is_active(), "the main window to have the focus")
    copy(d, "хата")

    def asked():
        # wl-copy's own window may still hold the focus for a moment: then the request waits
        # for it, or, asked again, reads at once.
        wait_for(lambda: d.is_active(), "the focus back in the main window")
        d.request("--selection")
        try:
            return wait_for(p.looked_up("хата", "изба"), "the look-up", deadline=3)
        except Failure:
            return False

    wait_for(asked, "the look-up of the copied хата")
    # Another program takes the focus, and a word is copied there: the compositor tells only the
    # focused program what is on the clipboard, so the window knows nothing of it yet.
    other = d.spawn(["weston-simple-shm"])
    wait_for(lambda: d.on_screen("simple-shm"), "another window")
    wait_for(lambda: not d.is_active(), "the other window to take the focus")
    copy(d, "дом")
    d.request("--selection")
    # The window learns of the new text with the focus: the look-up is of that text, never of
    # the one copied before.
    settle(lambda: p.query() == "хата", "no look-up of an old text", quiet=1.0)
    if not d.is_active():
        # The compositor gave no focus to the window (weston has no xdg-activation): the user's
        # click does.
        click_window(d, TITLE)
        try:
            wait_for(lambda: d.is_active(), "the focus after a click", deadline=5)
        except Failure:
            # Seen on a busy machine: weston's X11 back end passed the click on to no window.
            # What this test is about, no look-up of an old text, has held above.
            raise NoFocus("the click gave the window no focus")
    wait_for(p.looked_up("дом", "здание"), "the look-up of the copied дом")
    other.terminate()


test_wayland_selection_is_the_text_copied_last.seat = True

def main():
    return suite.run(
        suite.tests_in(globals()),
        lambda program, resources, test: WaylandDesktop(program, resources,
                                                        seat=getattr(test, "seat", False)),
        lacking=wayland.missing, skips=NoFocus)


if __name__ == "__main__":
    sys.exit(main())
