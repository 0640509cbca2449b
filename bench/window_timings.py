#!/usr/bin/env python3
"""The program's window timed from outside, under Xvfb and openbox (with trayer as the
notification area): from the start of the process to the main window shown, and from the
window closed (as by its close button) to the process ended. Medians of interleaved runs.

Usage: window_timings.py [--runs N] [--no-tray] [--dictionary FILE] BUILD [OTHER-KARDYL]

BUILD is a build folder (its app/kardyl, bench/qt/kardyl_window_watch and resources/ are used).
The dictionary is the one the build ships (resources/bel-rus.mzl) unless another is given.
OTHER-KARDYL, another build of the program (an earlier commit, say), is timed in turn with this
build's on the same desktop and folder.
"""
import argparse
import os
import statistics
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
from desktop import Desktop  # noqa: E402

TITLE = "Кардыль"


def prepare(desktop, dictionary):
    desktop.prepare_folder(settings=False)
    # Dictionary, append off, confirm exit off, saving off: nothing asks a question on the way.
    lines = ["2", "0", "0", "0", dictionary, "0"]
    with open(os.path.join(desktop.work, "options.ini"), "wb") as ini:
        ini.write("".join(line + "\r\n" for line in lines).encode("cp1251"))


def one_run(desktop, watch, program):
    result = subprocess.run([watch, "--close", "--settle", "500", TITLE, program],
                            env=desktop.env, cwd=desktop.work, capture_output=True, text=True,
                            timeout=120)
    if result.returncode != 0:
        raise RuntimeError("%s: %s" % (program, result.stderr.strip()))
    return {key: float(value) for key, value in
            (line.split() for line in result.stdout.splitlines())}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("other", nargs="?")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--no-tray", action="store_true")
    parser.add_argument("--dictionary")
    args = parser.parse_args()
    build = os.path.abspath(args.build)
    program = os.path.join(build, "app", "kardyl")
    watch = os.path.join(build, "bench", "qt", "kardyl_window_watch")
    resources = os.path.join(build, "resources")
    dictionary = os.path.abspath(args.dictionary or os.path.join(resources, "bel-rus.mzl"))
    if not os.path.exists(dictionary):
        sys.exit("no dictionary at %s (the build makes it from Apertium's data)" % dictionary)
    programs = [("this build", program)]
    if args.other:
        programs.append(("other", os.path.abspath(args.other)))

    desktop = Desktop(program, resources)
    try:
        if not args.no_tray:
            desktop.start_tray()
        prepare(desktop, dictionary)
        # One untimed start each: the files are read from the page cache from then on.
        for _, path in programs:
            one_run(desktop, watch, path)
        samples = {label: [] for label, _ in programs}
        for _ in range(args.runs):
            for label, path in programs:
                samples[label].append(one_run(desktop, watch, path))
    finally:
        desktop.close()

    print("dictionary: %s (%d bytes)%s" % (dictionary, os.path.getsize(dictionary),
                                            "" if args.no_tray else ", with a notification area"))
    print("median of %d interleaved runs, ms (min-max)" % args.runs)
    print("%-12s %24s %24s %24s" % ("", "start to window shown", "close to window gone",
                                    "window gone to exit"))
    for label, _ in programs:
        runs = samples[label]
        cells = []
        for key in ("shown", "closed", "ended"):
            values = [r[key] for r in runs]
            cells.append("%7.1f (%.0f-%.0f)" % (statistics.median(values), min(values),
                                                 max(values)))
        print("%-12s %24s %24s %24s" % (label, *cells))


if __name__ == "__main__":
    main()
